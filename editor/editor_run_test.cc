/*
 * Runs the editor from lookup to closing message against an in-memory file system, a fake clock
 * and a terminal that replays scripted keys and records its screens. The keys are queued before
 * RunEditor is called; afterwards the tests look at the exit code, the bytes of the configuration
 * file and the screens recorded at keys and tones. Since the keys are fixed in advance, a sequence
 * has to match the order and number of the editor's questions: a question added to a screen shifts
 * the keys behind it into the wrong fields. The fixture supplies the RA variable and a readable
 * CONFIG.RA, without which a run ends before its first screen.
 */
#include "editor/editor_run.h"

#include <gtest/gtest.h>

#include "common/config_record.h"
#include "editor/editor_test_fixture.h"
#include "testing/fake_clock.h"
#include "testing/map_environment.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"
#include "tests/board_fixture.h"

namespace tly {
namespace {

using Keys = std::vector<int>;

// Takes the left side by value, so the shared constants below can be joined into longer sequences
// without being changed themselves.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The parentheses matter: Keys{n, k} would be a list of the two numbers instead of n copies of k.
Keys Repeat(int k, int n) { return Keys(n, k); }
Keys Text(std::string_view text) { return Keys(text.begin(), text.end()); }

// The keys that accept every offered value, screen by screen, for a file whose screens are all
// selected.
const Keys kAcceptVarious = Repeat(key::kEnter, 5);  // name, BBS name, three encodings
const Keys kAcceptDirectories = Repeat(key::kEnter, 3);
const Keys kEndList = {key::kF10};
// Eight screens with a count (question, count, header), then three without (question, header).
const Keys kAcceptSelection = Repeat(key::kEnter, 8 * 3 + 3 * 2);
// Comes to 5 + 3 + 1 + 30 + 1 = 40 keys. It has to stand below its parts, because constants of one
// source file are initialized in the order of their definition.
const Keys kAcceptAll =
    kAcceptVarious + kAcceptDirectories + kEndList + kAcceptSelection + kEndList;

// Holds one fake platform per test, with a current folder that has no configuration file, so a run
// starts from the new-file values unless the test adds one.
class EditorRunTest : public ::testing::Test {
 protected:
  // The directories are given in mixed forms on purpose: one in lower case without a closing
  // backslash, one in upper case, one in lower case that already ends in a backslash. The run has
  // to bring them to the same form, for example c:\ra to C:\RA\, without doubling the backslash of
  // the third. The folders themselves are created here too.
  EditorRunTest() {
    files_.AddDrive('C');
    files_.AddDirectory("C:\\RA\\MSGBASE");
    files_.AddDirectory("C:\\RA\\TXT");
    files_.AddDirectory("/work");
    files_.ChangeDirectory("/work");
    ra_.system_name = "Harbour Light BBS";
    ra_.system_dir = "c:\\ra";
    ra_.msg_base_dir = "C:\\RA\\MSGBASE";
    ra_.display_dir = "c:\\ra\\txt\\";
    environment_.Set("RA", "C:\\RA");
    files_.AddFile("C:\\RA\\CONFIG.RA", fixture::EncodeRaConfig(ra_));
  }

  // Queues the keys, runs the editor and returns its exit code. Left-over keys mean that a screen
  // took fewer than planned, which fails the test even if the exit code is right. The check does
  // not stop the test, so the code is still returned for the caller to compare.
  int Run(const Keys& keys) {
    for (int k : keys) terminal_.AddKeys({k});
    const int code = RunEditor(terminal_, clock_, files_, environment_);
    EXPECT_EQ(terminal_.KeysLeft(), 0u) << "the run ended before its keys did";
    return code;
  }
  std::vector<std::uint8_t> Written(std::string_view name = "/WORK/TLY.CFG") const {
    return files_.FileBytes(name);
  }
  // A configuration file with values that differ from the new-file ones.
  static ConfigRecord LoadedRecord() {
    // Starts from the new-file values, so only the fields set below differ. The directories are
    // already in upper case with their backslash, so accepting them on the directories screen
    // leaves the record unchanged, and tests can compare it as a whole.
    ConfigRecord r = NewConfigRecord();
    r.BbsName.Assign("Loaded Board");
    r.SystemDir.Assign("C:\\RA\\");
    r.MsgBaseDir.Assign("C:\\RA\\MSGBASE\\");
    r.ScreenDir.Assign("C:\\RA\\TXT\\");
    r.UnwantedUsers[0].Assign("Sysop");
    r.UnwantedUsers[4].Assign("Guest User");
    r.MakeAns = 0;
    // CALL is switched off but still gets its own count and header, so a test can tell whether
    // these survive while the screen is off. The two indexes are separate because only eight of
    // the eleven screens have a count.
    r.Selected[Info(ScreenId::kCall).selected_index] = 0;
    r.TopCount[Info(ScreenId::kCall).top_count_index] = 7;
    r.Header[Info(ScreenId::kCall).selected_index].Assign("Callers");
    r.TopCount[Info(ScreenId::kUlkb).top_count_index] = 25;
    r.Header[Info(ScreenId::kUlkb).selected_index].Assign("Top Up");
    r.SecLevel[0] = 10;
    r.SecDescription[0].Assign("New Callers");
    r.SecTime[0] = 30;
    r.SecDlKb[0] = 100;
    // A level of 500 does not fit in one byte, so it also shows that both bytes of the number are
    // kept.
    r.SecLevel[3] = 500;  // numbers without a description
    r.SecTime[3] = 5;
    return r;
  }
  // Static, with the file system as a parameter, so that tests which build their own
  // MemoryFileSystem can use it too; the overload below serves the fixture's.
  static void AddFile(MemoryFileSystem& files, std::string_view name, const ConfigRecord& record) {
    const auto bytes = EncodeConfigRecord(record);
    files.AddFile(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  void AddFile(std::string_view name, const ConfigRecord& record) { AddFile(files_, name, record); }

  ScriptedTerminal terminal_;
  FakeClock clock_{{1994, 5, 17}, {10, 0, 0}};
  MemoryFileSystem files_;
  MapEnvironment environment_;
  // Kept as a member so that a test can change a value and encode it again. Changing it alone has
  // no effect, because the constructor has already stored the encoded CONFIG.RA.
  fixture::BoardRaConfig ra_;
};

// Reads a string stored as a length byte followed by its characters. For "Harbour Light BBS" at
// offset 0, b[0] is 17 and the text is bytes 1 to 17. The offset is not checked, so callers should
// assert the size of the file first.
std::string Counted(const std::vector<std::uint8_t>& b, std::size_t offset) {
  return std::string(b.begin() + offset + 1, b.begin() + offset + 1 + b[offset]);
}

// Pins the layout of the file byte by byte, without the decoder, so an error made alike in
// encoding and decoding would still show. The size check is fatal because the offsets below rely
// on it.
TEST_F(EditorRunTest, AcceptingEveryValueWritesTheNewFileValues) {
  ASSERT_EQ(Run(kAcceptAll), 0);
  const std::vector<std::uint8_t> b = Written();
  ASSERT_EQ(b.size(), 1279u);
  EXPECT_EQ(Counted(b, 0), "Harbour Light BBS");
  EXPECT_EQ(Counted(b, 31), "C:\\RA\\");  // upper case, the backslash appended
  EXPECT_EQ(Counted(b, 62), "C:\\RA\\MSGBASE\\");
  EXPECT_EQ(Counted(b, 93), "C:\\RA\\TXT\\");
  // Ten names at 36 bytes each fill 124 to 483; a length byte of 0 marks an unused entry.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(b[124 + 36 * i], 0) << "user " << i;
  // Fourteen flags: the three encodings at 484 to 486, then one selection byte for each of the
  // eleven screens at 487 to 497. The eight counts follow directly.
  for (int i = 484; i <= 497; ++i) EXPECT_EQ(b[i], 1) << "byte " << i;
  for (int i = 498; i <= 505; ++i) EXPECT_EQ(b[i], 10) << "count " << i;
  const char* titles[] = {
      "Best Uploaders (KB)",      "Best Downloaders (KB)", "Best Uploaders (Times)",
      "Best Downloaders (Times)", "Best Callers (Times)",  "Last Callers (Date/Time)",
      "Best Message Writers",     "The Security Report",   "Most Active Message Areas",
      "The File Report",          "The System Report"};
  // Headers are 28 bytes apart, so the eleven of them end at 506 + 28 * 11 = 814, where the levels
  // begin.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Counted(b, 506 + 28 * i), titles[i]);
  // Fifteen levels of two bytes make 30 bytes, up to 843. The fifteen descriptions of 26 bytes
  // then reach 1233, and the remaining 45 bytes hold the times and limits, three bytes for each
  // level.
  for (int i = 814; i < 844; ++i) EXPECT_EQ(b[i], 0) << "level byte " << i;
  for (int i = 0; i < 15; ++i) EXPECT_EQ(b[844 + 26 * i], 0) << "description " << i;
  for (int i = 1234; i < 1279; ++i) EXPECT_EQ(b[i], 0) << "time or limit byte " << i;

  const Screen& end = terminal_.Presented();
  EXPECT_EQ(end.Text(3, 6, 43), "\xFE TLY Configuration File (TLY.CFG) Created.");
  EXPECT_EQ(end.At(3, 6).attr, Attr(11, 0));
  EXPECT_EQ(end.Text(3, 7, 36), "\xFE Thanks for using the TLY -Package!");
  // The text is 36 characters wide and starts in column 3, so column 38 is its last cell; the
  // colour has to reach that far.
  EXPECT_EQ(end.At(38, 7).attr, Attr(11, 0));
  EXPECT_EQ(end.At(1, 1).ch, 0xD5);  // on the title band
  EXPECT_EQ(end.CursorColumn(), 1);
  EXPECT_EQ(end.CursorRow(), 10);
}

// Beside /srv/bbs the folder /srv/BBS may exist: a Linux path offered by the lookup keeps its
// case, while a DOS one is still upper-cased.
TEST_F(EditorRunTest, ALinuxDirectoryGetsItsBackslashAndKeepsItsCase) {
  // Both spellings exist as folders, so the directory has to be the one with the case that was
  // given. The closing backslash is expected even behind a path with forward slashes.
  files_.AddDirectory("/srv/bbs/ra");
  files_.AddDirectory("/srv/BBS/ra");
  files_.AddDirectory("C:\\MSG");
  ra_.system_dir = "/srv/bbs/ra";
  ra_.msg_base_dir = "c:\\msg";
  // Replaces the CONFIG.RA stored by the constructor, which still holds the old directories.
  files_.AddFile("C:\\RA\\CONFIG.RA", fixture::EncodeRaConfig(ra_));
  ASSERT_EQ(Run(kAcceptAll), 0);
  EXPECT_EQ(Counted(Written(), 31), "/srv/bbs/ra\\");
  EXPECT_EQ(Counted(Written(), 62), "C:\\MSG\\");
}

TEST_F(EditorRunTest, ALowerCaseNameIsUsedInUpperCase) {
  // Alt-D empties the field, so the typed name replaces TLY.CFG instead of being added to it. Of
  // the five Enters the first ends the name, and the other four accept the BBS name and the
  // encodings.
  ASSERT_EQ(Run(Keys{key::kAltD} + Text("my.cfg") + Repeat(key::kEnter, 5) + kAcceptDirectories +
                kEndList + kAcceptSelection + kEndList),
            0);
  EXPECT_EQ(Written("/WORK/MY.CFG").size(), 1279u);
  // The default name must not be written as well.
  EXPECT_FALSE(files_.HasFile("/WORK/TLY.CFG"));
  EXPECT_EQ(terminal_.Presented().Text(3, 6, 42), "\xFE TLY Configuration File (MY.CFG) Created.");
}

TEST_F(EditorRunTest, RequiredTextsAreAskedAgainWhileEmpty) {
  // In each of the three places Alt-D empties the text and the first Enter is refused, so the
  // characters that follow still land in the same field. If an empty text were accepted, they
  // would go to the next field and the rest of the sequence would no longer fit.
  const Keys keys = Keys{key::kAltD, key::kEnter} + Text("X.CFG") + Keys{key::kEnter} +  // name
                    Keys{key::kAltD, key::kEnter, 'B', key::kEnter} +                    // BBS
                    Repeat(key::kEnter, 3) + kAcceptDirectories + kEndList +
                    Keys{key::kEnter, key::kEnter, key::kAltD, key::kEnter, 'H', key::kEnter} +
                    Repeat(key::kEnter, 7 * 3 + 3 * 2) + kEndList;
  ASSERT_EQ(Run(keys), 0);
  const ConfigRecord r = DecodeConfigRecord(Written("/WORK/X.CFG"));
  EXPECT_EQ(r.BbsName.View(), "B");
  EXPECT_EQ(r.HeaderOf(ScreenId::kArea).View(), "H");
}

TEST_F(EditorRunTest, ALoadedFileIsOfferedAndNoKeepsCountAndHeader) {
  AddFile("/WORK/BOARD.CFG", LoadedRecord());
  // A screen answered with No takes no keys for its count and header, so ULKB uses two keys
  // instead of three or more. The sequence has no closing F10 for the security grid, because SECL
  // is answered with No and the grid is never opened.
  const Keys keys = Keys{key::kAltD} + Text("board.cfg") + Keys{key::kEnter} +  // keys 0-10
                    Repeat(key::kEnter, 4) + kAcceptDirectories + kEndList +
                    Repeat(key::kEnter, 3) +              // AREA
                    Keys{key::kRight, key::kEnter} +      // ULKB: No
                    Repeat(key::kEnter, 3 * 3) +          // DLKB, ULTM, DLTM
                    Keys{key::kLeft, key::kEnter} +       // CALL, off in the file: Yes
                    Repeat(key::kEnter, 2) +              // its count and header as loaded
                    Repeat(key::kEnter, 2 * 3 + 2 * 2) +  // MSGS, LAST, FILE, SYST
                    Keys{key::kRight, key::kEnter};       // SECL: No
  ASSERT_EQ(Run(keys), 0);

  // The loaded values stand in the fields.
  EXPECT_EQ(terminal_.ScreensAtKeys()[11].Text(48, 14, 12), "Loaded Board");
  // ScreensAtKeys is indexed by key number: 0 to 10 are the name, 11 the BBS name, 12 to 14 the
  // encodings, 15 to 17 the directories and 18 the F10 that ends the name list. Adding a key
  // earlier in the sequence moves these indexes.
  const Screen& encodings = terminal_.ScreensAtKeys()[13];
  EXPECT_EQ(encodings.At(53, 17).attr, Attr(0, 7));  // ANS offered as "No"
  const Screen& names = terminal_.ScreensAtKeys()[18];
  EXPECT_EQ(names.Text(14, 10, 5), "Sysop");
  EXPECT_EQ(names.Text(14, 14, 10), "Guest User");

  // Only three selection bytes may differ from the loaded file. The count and header of ULKB stay
  // although it is now off, and CALL comes back with the values it had while it was off.
  ConfigRecord expected = LoadedRecord();
  expected.Selected[Info(ScreenId::kUlkb).selected_index] = 0;
  expected.Selected[Info(ScreenId::kCall).selected_index] = 1;
  expected.Selected[Info(ScreenId::kSecl).selected_index] = 0;  // its table stays as loaded
  const std::vector<std::uint8_t> written = Written("/WORK/BOARD.CFG");
  ASSERT_EQ(written.size(), 1279u);
  const ConfigRecord r = DecodeConfigRecord(written);
  EXPECT_EQ(r, expected);
  // Already covered by the comparison above; these checks name the field that went wrong.
  EXPECT_EQ(r.TopCountOf(ScreenId::kUlkb), 25);
  EXPECT_EQ(r.HeaderOf(ScreenId::kUlkb).View(), "Top Up");
  EXPECT_EQ(r.TopCountOf(ScreenId::kCall), 7);
  EXPECT_EQ(r.SecDescription[0].View(), "New Callers");
  EXPECT_EQ(r.SecLevel[3], 500);
}

TEST_F(EditorRunTest, AShortFileKeepsTheNewFileValuesBehindIt) {
  ConfigRecord start = NewConfigRecord();
  start.BbsName.Assign("Short File BBS");
  start.SystemDir.Assign("C:\\RA\\");
  start.MsgBaseDir.Assign("C:\\RA\\");
  start.ScreenDir.Assign("C:\\RA\\");  // ends at byte 99
  start.MakeAsc = 0;                   // beyond the file: not loaded
  const auto whole = EncodeConfigRecord(start);
  // The last directory begins at byte 93 with its length, 6, and its characters fill 94 to 99. A
  // file of 100 bytes therefore ends exactly behind it, before the encoding flags at 484.
  files_.AddFile("/WORK/TLY.CFG", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 100));
  ASSERT_EQ(Run(kAcceptAll), 0);
  // Built afresh rather than copied from start, so that MakeAsc keeps its new-file value. The name
  // from the file also has to win over the one from CONFIG.RA.
  ConfigRecord expected = NewConfigRecord();
  expected.BbsName.Assign("Short File BBS");
  expected.SystemDir.Assign("C:\\RA\\");
  expected.MsgBaseDir.Assign("C:\\RA\\");
  expected.ScreenDir.Assign("C:\\RA\\");
  const std::vector<std::uint8_t> written = Written();
  ASSERT_EQ(written.size(), 1279u);
  EXPECT_EQ(DecodeConfigRecord(written), expected);
}

// CALL is off in this file, so accepting its No skips both the count and the header, and the
// selection screen takes 30 - 2 = 28 keys.
TEST_F(EditorRunTest, SavingOverALongerFileLeavesExactlyOneRecord) {
  const auto record = EncodeConfigRecord(LoadedRecord());
  std::vector<std::uint8_t> longer(record.begin(), record.end());
  longer.resize(4000, 0xEE);  // whatever lay behind the record is not kept
  files_.AddFile("/WORK/TLY.CFG", longer);
  // The loaded file has the Best Callers screen off: its question takes one key less.
  ASSERT_EQ(Run(kAcceptVarious + kAcceptDirectories + kEndList +
                Repeat(key::kEnter, 8 * 3 + 3 * 2 - 2) + kEndList),
            0);
  const std::vector<std::uint8_t> written = Written();
  EXPECT_EQ(written.size(), 1279u);
  // Loading, accepting everything and saving has to give back the same bytes, including the
  // numbers of the security row that has no description.
  EXPECT_EQ(written, std::vector<std::uint8_t>(record.begin(), record.end()));
}

TEST_F(EditorRunTest, WithoutTheSecurityScreenTheRunGoesStraightToWriting) {
  // 28 Enters pass the eight screens with a count and the two without one that come before SECL;
  // Right and Enter then answer its question with No. No key is left for the grid, so a run that
  // opened it would not fit the sequence.
  const Keys keys = kAcceptVarious + kAcceptDirectories + kEndList +
                    Repeat(key::kEnter, 8 * 3 + 2 * 2) + Keys{key::kRight, key::kEnter};
  ASSERT_EQ(Run(keys), 0);
  const std::vector<std::uint8_t> b = Written();
  ASSERT_EQ(b.size(), 1279u);
  // SECL is the eighth screen: its flag is at 487 + 7 = 494 and its header at 506 + 28 * 7 = 702.
  // The header is written even though the screen is off.
  EXPECT_EQ(b[494], 0);  // the security screen's selection byte
  EXPECT_EQ(Counted(b, 702), "The Security Report");
}

TEST_F(EditorRunTest, EscWritesNothing) {
  const Keys to_selection = kAcceptVarious + kAcceptDirectories + kEndList;
  // With the new-file values this leaves two of the 30 selection keys unused, so the next key
  // meets the SECL question.
  const Keys to_last_question = to_selection + Repeat(key::kEnter, 8 * 3 + 2 * 2);
  struct Case {
    const char* name;
    Keys keys;
  } cases[] = {
      {"at the file name", {key::kEsc}},
      {"at the BBS name", {key::kEnter, key::kEsc}},
      {"at an encoding choice", {key::kEnter, key::kEnter, key::kRight, key::kEsc}},
      {"at a directory", kAcceptVarious + Keys{key::kEnter, key::kEsc}},
      {"in the name list", kAcceptVarious + kAcceptDirectories + Keys{key::kDown, key::kEsc}},
      {"at a selection question", to_selection + Keys{key::kEsc}},
      {"at a count", to_selection + Keys{key::kEnter, key::kEsc}},
      {"at a header", to_selection + Keys{key::kEnter, key::kEnter, key::kEsc}},
      {"at the last question", to_last_question + Keys{key::kEsc}},
      {"in the security grid", to_last_question + Keys{key::kEnter, key::kTab, key::kEsc}},
  };
  for (const Case& c : cases) {
    // Each place is tried without a file, where none may appear, and with one, which has to keep
    // its contents.
    for (bool loaded : {false, true}) {
      // A new terminal for each run, because leftover keys or recorded screens would spoil the
      // next one. The file system is shared, so the configuration file is removed before each run.
      ScriptedTerminal terminal;
      MemoryFileSystem& files = files_;
      files.Remove("/WORK/TLY.CFG");
      const ConfigRecord before = LoadedRecord();
      if (loaded) AddFile("/WORK/TLY.CFG", before);
      for (int k : c.keys) terminal.AddKeys({k});
      EXPECT_EQ(RunEditor(terminal, clock_, files, environment_), 0) << c.name;
      EXPECT_EQ(terminal.KeysLeft(), 0u) << c.name;
      EXPECT_EQ(terminal.Presented().Text(14, 6, 47),
                "<ESC> Pressed, Installation Procedure Canceled!")
          << c.name;
      if (loaded) {
        EXPECT_EQ(DecodeConfigRecord(files.FileBytes("/WORK/TLY.CFG")), before) << c.name;
      } else {
        EXPECT_FALSE(files.HasFile("/WORK/TLY.CFG")) << c.name;
      }
    }
  }
}

// ESC in a field: the title band is on the terminal while the four tones sound, the message
// only after them, and the run ends with 0.
TEST_F(EditorRunTest, EscShowsTheCancelScreenAfterItsTones) {
  ASSERT_EQ(Run(kAcceptVarious + Keys{key::kEsc}), 0);
  const std::vector<std::pair<int, int>> tones = {{1200, 200}, {600, 200}, {1200, 200}, {600, 200}};
  EXPECT_EQ(terminal_.Tones(), tones);
  // Fatal, since the loop below would pass without checking anything if no screens had been
  // recorded.
  ASSERT_EQ(terminal_.ScreensAtTones().size(), 4u);
  for (const Screen& during : terminal_.ScreensAtTones()) {
    EXPECT_EQ(during.At(1, 1).ch, 0xD5);
    EXPECT_EQ(during.Text(3, 11, 10), std::string(10, ' '));  // the directory prompt is gone
    EXPECT_EQ(during.Text(14, 6, 5), "     ");
  }
  const Screen& shown = terminal_.Presented();
  EXPECT_EQ(shown.Text(14, 6, 47), "<ESC> Pressed, Installation Procedure Canceled!");
  EXPECT_EQ(shown.At(14, 6).attr, 0x9E);
  // The message is 47 characters wide from column 14, so its last cell is column 60.
  EXPECT_EQ(shown.At(60, 6).attr, 0x9E);
  EXPECT_EQ(shown.At(1, 1).ch, 0xD5);  // the title band
  EXPECT_EQ(shown.Text(3, 11, 10), std::string(10, ' '));
  EXPECT_EQ(shown.CursorColumn(), 1);
  EXPECT_EQ(shown.CursorRow(), 8);
  EXPECT_FALSE(files_.HasFile("/WORK/TLY.CFG"));
}

TEST_F(EditorRunTest, KeysTypedDuringTheTitleReachTheFirstField) {
  // ESC is queued before the run begins, so it is already waiting while the title is shown. It
  // must neither be swallowed nor cut the pause short; it has to cancel at the file name.
  ASSERT_EQ(Run({key::kEsc}), 0);
  // The one key was read at the first field, after the title's three seconds.
  ASSERT_EQ(terminal_.ScreensAtKeys().size(), 1u);
  EXPECT_EQ(terminal_.ScreensAtKeys()[0].Text(3, 12, 9), "Enter the");
  EXPECT_GE(clock_.SleptMilliseconds(), 2000);
  EXPECT_FALSE(files_.HasFile("/WORK/TLY.CFG"));
}

TEST_F(EditorRunTest, ErrorBoxesEndWithTheErrorNumber) {
  struct Case {
    const char* name;
    int error;
    bool at_open;         // else at writing
    std::string centred;  // in 32 columns, the smaller half of the padding on the left
    int read_fault = 0;   // with at_open: the file opens, and reads fail from this one on
  } cases[] = {
      {"open denied", 5, true, "         Access denied!         "},
      {"open says file not found", 2, true, "         Unknow Error!          "},
      {"the read fails", 100, true, "        Disk read error!        ", 1},
      {"create on a write-protected disk", 150, false, "    Disk is write protected!    "},
      {"write fails", 101, false, "       Disk write error!        "},
  };
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    // Built anew for each case so that an injected failure does not carry over. No current folder
    // is set here, so the configuration file is /TLY.CFG rather than /WORK/TLY.CFG.
    MemoryFileSystem files;
    files.AddDrive('C');
    files.AddDirectory("C:\\RA\\MSGBASE");
    files.AddDirectory("C:\\RA\\TXT");
    files.AddFile("C:\\RA\\CONFIG.RA", fixture::EncodeRaConfig(ra_));
    if (c.at_open) {
      AddFile(files, "/TLY.CFG", LoadedRecord());
      if (c.read_fault != 0) {
        files.FailReadsFromNth("/TLY.CFG", c.read_fault, c.error);
      } else {
        files.FailOpen("/TLY.CFG", c.error);
      }
      // The first Enter accepts the name and runs into the fault. The box then has to ignore the x
      // and close only on the second Enter.
      terminal.AddKeys({key::kEnter, 'x', key::kEnter});
    } else {
      // Only these two numbers inject a failure, so a new write case with another number needs its
      // own line here. The Enter added after kAcceptAll closes the box.
      if (c.error == 150) files.FailCreate("/TLY.CFG", c.error);
      if (c.error == 101) files.FailWrite("/TLY.CFG", c.error);
      for (int k : kAcceptAll) terminal.AddKeys({k});
      terminal.AddKeys({key::kEnter});
    }
    EXPECT_EQ(RunEditor(terminal, clock_, files, environment_), c.error) << c.name;
    EXPECT_EQ(terminal.KeysLeft(), 0u) << c.name;
    EXPECT_EQ(terminal.Bells(), 1) << c.name;
    // The last key read is the Enter that closes the box, so the last recorded screen still shows
    // it.
    const Screen& box = terminal.ScreensAtKeys().back();
    EXPECT_EQ(box.Text(32, 10, 14), " Error Report ") << c.name;
    EXPECT_EQ(box.Text(23, 12, 32), c.centred) << c.name;
    EXPECT_EQ(box.Text(23, 15, 33), "      Press Enter to Abort!      ") << c.name;
    // After Enter the box is gone and the screen under it is back.
    EXPECT_NE(terminal.Presented().Text(32, 10, 14), " Error Report ") << c.name;
    // The file has to be closed on the failing paths too, also when it opened and a later read or
    // write failed.
    EXPECT_EQ(files.OpenFiles(), 0) << c.name;
    if (c.at_open) {
      // The box stands over the file name field, the run went no further, the file is as it was.
      EXPECT_EQ(box.Text(3, 12, 9), "Enter the") << c.name;
      EXPECT_EQ(box.Text(3, 14, 11), std::string(11, ' ')) << c.name;
      const auto record = EncodeConfigRecord(LoadedRecord());
      EXPECT_EQ(files.FileBytes("/TLY.CFG"),
                std::vector<std::uint8_t>(record.begin(), record.end()))
          << c.name;
    }
  }
}

TEST_F(EditorRunTest, LookupFailuresEndBeforeTheTitle) {
  struct Case {
    const char* name;
    std::optional<std::string> ra;
    std::size_t config_size;
    int code;
    std::string line;
  } cases[] = {
      {"no RA", std::nullopt, 3186, 1, "\xFE ERROR: RA environment variable not found"},
      {"CONFIG.RA nowhere", "C:\\NONE", 3186, 2, "\xFE ERROR: C:\\NONE\\CONFIG.RA not found"},
      {"CONFIG.RA nowhere under a Linux folder", "/srv/none", 3186, 2,
       "\xFE ERROR: /srv/none/CONFIG.RA not found"},
      {"CONFIG.RA of 3000 bytes", "C:\\RA", 3000, 100, "\xFE ERROR: Cannot read C:\\RA\\CONFIG.RA"},
  };
  // The line and the code come first, whatever the terminal: on a terminal the console line,
  // without one the same on standard error, naming the program.
  const struct {
    const char* name;
    bool full_screen, keyboard;
  } terminals[] = {
      {"full screen", true, true}, {"plain", false, true}, {"no keyboard", true, false}};
  using Lines = std::vector<std::string>;
  for (const Case& c : cases) {
    for (const auto& t : terminals) {
      ScriptedTerminal terminal(t.full_screen);
      terminal.SetKeyboard(t.keyboard);
      MapEnvironment environment;
      // Without a value RA stays unset, which is not the same as being set to an empty text.
      if (c.ra) environment.Set("RA", *c.ra);
      std::vector<std::uint8_t> config = fixture::EncodeRaConfig(ra_);
      // Cuts or pads the encoded file to the wanted size. The cases that fail for another reason
      // use 3186, so that a short CONFIG.RA cannot be the cause.
      config.resize(c.config_size);
      files_.AddFile("C:\\RA\\CONFIG.RA", config);
      EXPECT_EQ(RunEditor(terminal, clock_, files_, environment), c.code)
          << c.name << ", " << t.name;
      // Only the full-screen property chooses the stream. A full-screen terminal without a
      // keyboard still gets the plain console line, because the keyboard is not asked about until
      // the lookup has passed.
      if (t.full_screen) {
        EXPECT_EQ(terminal.Lines(), Lines{c.line}) << c.name << ", " << t.name;
        EXPECT_TRUE(terminal.ErrorLines().empty()) << c.name << ", " << t.name;
      } else {
        EXPECT_TRUE(terminal.Lines().empty()) << c.name << ", " << t.name;
        // substr(2) drops the mark and the space behind it, which the line on standard error does
        // not carry.
        EXPECT_EQ(terminal.ErrorLines(), Lines{"tlycfg: " + c.line.substr(2)}) << c.name;
      }
      EXPECT_EQ(terminal.Presents(), 0) << c.name << ", " << t.name;
    }
  }
}

TEST_F(EditorRunTest, WithoutAFullScreenTerminalTheEditorRefusesToStart) {
  // The fixture's lookup succeeds here, so the refusal comes from the terminal check alone. Either
  // a missing full screen or a missing keyboard is enough for it, and nothing may have been drawn
  // or written by then.
  ScriptedTerminal plain(false);
  EXPECT_EQ(RunEditor(plain, clock_, files_, environment_), kExitNoTerminal);
  EXPECT_EQ(plain.ErrorLines().size(), 1u);
  EXPECT_EQ(plain.Presents(), 0);
  ScriptedTerminal no_keyboard;
  no_keyboard.SetKeyboard(false);
  EXPECT_EQ(RunEditor(no_keyboard, clock_, files_, environment_), kExitNoTerminal);
  EXPECT_FALSE(files_.HasFile("/WORK/TLY.CFG"));
}

}  // namespace
}  // namespace tly
