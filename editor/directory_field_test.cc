/*
 * Types directories into the field against an in-memory file system and checks the stored text,
 * the screen and the current directory. Screens are picked by the number of the key about to be
 * read, counted from 0 over all scripted keys, so adding or removing a key in a script shifts the
 * AtKey numbers after it.
 */
#include "editor/directory_field.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"

namespace tly {
namespace {

class DirectoryFieldTest : public FieldKitTest {
 protected:
  // The current directory is one that no test types, so a test that forgot to change back from a
  // typed directory would show up as something other than "/work".
  DirectoryFieldTest() {
    files_.AddDrive('C');
    files_.AddDirectory("C:\\RA");
    files_.AddDirectory("/srv/bbs/ra");
    // Exactly 30 characters with its slash, the full width of the field. The case below types it
    // with small letters and still expects it to be found.
    files_.AddDirectory("/" + std::string(29, 'D'));
    files_.AddDirectory("/work");
    files_.ChangeDirectory("/work");
  }
  void Type(std::string_view text) {
    // Alt-D comes first so that the typed text replaces what the field already holds instead of
    // mixing with it.
    terminal_.AddKeys({key::kAltD});
    terminal_.AddText(text);
    terminal_.AddKeys({key::kEnter});
  }
  static constexpr std::string_view kPrompt = "BBS System Directory (contain .RA files)   : ";
  // The prompt starts at column 3 and has 45 characters, so the field begins at column 48.
  static constexpr int kField = 3 + 45;

  MemoryFileSystem files_;
  CountedString<30> directory_ = CountedString<30>("OLD\\");
};

TEST_F(DirectoryFieldTest, AcceptedTexts) {
  // "C:" is stored as "C:\", but a text that already fills all 30 characters stays as typed
  // because a backslash would not fit.
  struct Case {
    const char* name;
    std::string typed;
    std::string stored;
  } cases[] = {
      {"a single backslash", "\\", "\\"},
      {"a mapped drive alone", "C:", "C:\\"},
      {"a dos directory in lower case", "c:\\ra", "C:\\RA\\"},
      {"a dos directory with its backslash", "C:\\RA\\", "C:\\RA\\"},
      {"a linux directory gets the backslash and keeps its case", "/srv/bbs/ra", "/srv/bbs/ra\\"},
      {"a slash already ends a linux directory", "/srv/BBS/ra/", "/srv/BBS/ra/"},
      {"30 characters get no backslash", "/" + std::string(29, 'd'), "/" + std::string(29, 'd')},
      {"a dos text typed after a linux one is upper-cased again",
       std::string("/x") + char(key::kHome) + char(key::kDelete) + "c:\\ra", "C:\\RA\\"},
  };
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    Screen screen;
    FieldKit kit(screen, terminal);
    terminal.AddKeys({key::kAltD});
    terminal.AddText(c.typed);
    terminal.AddKeys({key::kEnter});
    CountedString<30> directory("OLD\\");
    EXPECT_FALSE(DirectoryField(kit, files_, 11, kPrompt, directory).Escaped());
    EXPECT_EQ(directory.View(), c.stored) << c.name;
    // The field shows the text as stored, with the backslash it may have got.
    EXPECT_EQ(screen.Text(kField, 11, 30),
              c.stored + std::string(30 - c.stored.size(), static_cast<char>(kDotPadChar)))
        << c.name;
    // An accepted directory must leave no error box open.
    EXPECT_EQ(screen.OpenWindows(), 0) << c.name;
    EXPECT_EQ(files_.CurrentDirectory(), "/work") << c.name;
  }
}

TEST_F(DirectoryFieldTest, AMissingDirectoryShowsTheBoxAndThePromptAgain) {
  Type("c:\\nope");
  terminal_.AddKeys({'x', key::kEnter});  // 'x' does not close the box, Enter does
  Type("C:\\RA");
  EXPECT_FALSE(DirectoryField(kit_, files_, 11, kPrompt, directory_).Escaped());
  EXPECT_EQ(directory_.View(), "C:\\RA\\");

  // Keys: Alt-D, 7 characters, Enter, then the box.
  const Screen& box = AtKey(9);
  EXPECT_EQ(box.At(22, 10), (Cell{0xC9, Attr(0, 7)}));
  EXPECT_EQ(box.At(57, 16), (Cell{0xBC, Attr(0, 7)}));
  EXPECT_EQ(box.Text(32, 10, 14), " Error Report ");
  EXPECT_EQ(box.Text(29, 12, 21), "Can't find directory!");
  EXPECT_EQ(box.At(29, 12).attr, Attr(0, 7));
  EXPECT_EQ(box.Text(23, 15, 34), "     Press Enter to Continue!     ");
  EXPECT_EQ(box.At(23, 15).attr, Attr(12, 0));
  EXPECT_EQ(AtKey(10).Text(32, 10, 14), " Error Report ");  // still there after 'x'

  // Back at the prompt, the box gone and the text shown with its backslash.
  const Screen& again = AtKey(11);
  // Keys 9 and 10 are the 'x' and the Enter at the box, so key 11 is the Alt-D that starts the
  // second text. The rejected directory is still in the field at that moment.
  EXPECT_EQ(again.Text(kField, 11, 8), "C:\\NOPE\\");
  EXPECT_EQ(again.At(32, 10), Cell{});
  EXPECT_EQ(files_.CurrentDirectory(), "/work");
}

TEST_F(DirectoryFieldTest, AnUnmappedDriveOrAnEmptyTextIsAskedAgain) {
  Type("D:");
  terminal_.AddKeys({key::kEnter});
  Type("");
  Type("C:");
  EXPECT_FALSE(DirectoryField(kit_, files_, 13, kPrompt, directory_).Escaped());
  EXPECT_EQ(directory_.View(), "C:\\");
  // Alt-D, "D", ":" and Enter are keys 0 to 3, so key 4 is read at the box. The empty text then
  // takes keys 5 and 6, and key 7 is the Alt-D before "C:".
  EXPECT_EQ(AtKey(4).Text(29, 12, 21), "Can't find directory!");
  // The empty text shows no box: its Enter is followed by the next Alt-D at the prompt.
  EXPECT_EQ(AtKey(7).At(29, 12), Cell{});
}

TEST_F(DirectoryFieldTest, EscEndsTheFieldAsItWas) {
  // No Alt-D here: the field has been changed but not accepted when ESC arrives, and the stored
  // directory must not take over any of it.
  terminal_.AddText("C:");
  terminal_.AddKeys({key::kEsc});
  EXPECT_TRUE(DirectoryField(kit_, files_, 11, kPrompt, directory_).Escaped());
  EXPECT_EQ(directory_.View(), "OLD\\");
}

TEST_F(DirectoryFieldTest, DirectoryExistsAnswers) {
  // Two backslashes leave nothing after stripping, so this succeeds without entering a directory.
  EXPECT_TRUE(DirectoryExists(kit_, files_, "\\\\"));
  EXPECT_TRUE(DirectoryExists(kit_, files_, "C:\\RA\\\\"));
  EXPECT_TRUE(DirectoryExists(kit_, files_, "/srv/bbs/ra/"));
  EXPECT_EQ(files_.CurrentDirectory(), "/work");
  // Only the missing directory needs a key, the Enter that closes its box; the calls above read
  // none.
  terminal_.AddKeys({key::kEnter});
  EXPECT_FALSE(DirectoryExists(kit_, files_, "C:\\RA\\MISSING\\"));
  EXPECT_EQ(files_.CurrentDirectory(), "/work");
  EXPECT_EQ(screen_.OpenWindows(), 0);
}

}  // namespace
}  // namespace tly
