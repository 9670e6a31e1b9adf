/*
 * Answers the prompts of VariousScreen with Enter and looks at the picture that stood at each key:
 * 0 is the file name, 1 the BBS name, 2 to 4 the three questions. The tests cover the texts and
 * fields, the loading of an existing file, and a file that fails at the open or at the read.
 */
#include "editor/various_screen.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"
#include "editor/title_screen.h"

namespace tly {
namespace {

class VariousScreenTest : public EditorSessionTest {
 protected:
  // The BBS name must not be empty, since the screen repeats that prompt until it has one and
  // Enter alone would not get past it.
  VariousScreenTest() {
    session_.record.BbsName.Assign("Harbour Light BBS");
    DrawWorkFrame(session_);
  }
};

TEST_F(VariousScreenTest, TextsPromptsAndFields) {
  // One Enter for each prompt: two text fields and three questions.
  Enters(5);
  const ScreenEnd end = VariousScreen(session_);
  EXPECT_FALSE(end.escaped);
  EXPECT_FALSE(end.fault);
  const Screen& s = AtKey(0);
  ExpectText(s, 36, 5, " Various ", Attr(12, 0));
  ExpectText(s, 3, 8, "With RemoteAccess<tm> Tallyboard you can use diferent Configuration",
             Attr(3, 0));
  ExpectText(s, 3, 9, "Files. Now you can enter the name of the Configuration File you want to",
             Attr(3, 0));
  ExpectText(s, 3, 10, "create or edit.", Attr(3, 0));
  ExpectText(s, 3, 12, "Enter the name of the Configuration File   : ", Attr(15, 0));
  // The prompt takes 45 columns from column 3, so the field starts at 48. The 0xFA after the name
  // pads the unused part.
  EXPECT_EQ(s.Text(48, 12, 8), "TLY.CFG\xFA");
  EXPECT_EQ(s.At(77, 12), (Cell{0xFA, Attr(0, 7)}));  // 30 columns from 48
  EXPECT_EQ(s.At(78, 12).ch, ' ');

  const Screen& bbs = AtKey(1);
  EXPECT_EQ(bbs.Text(3, 14, 45), "Please enter the name of your BBS          : ");
  EXPECT_EQ(bbs.Text(48, 14, 17), "Harbour Light BBS");
  EXPECT_EQ(bbs.At(48, 14).attr, Attr(0, 7));

  const char* questions[] = {"Do you want TLY to create ASC files ?      : ",
                             "Do you want TLY to create ANS files ?      : ",
                             "Do you want TLY to create AVT files ?      : "};
  for (int i = 0; i < 3; ++i) {
    const Screen& q = AtKey(2 + i);
    EXPECT_EQ(q.Text(3, 16 + i, 45), questions[i]);
    EXPECT_EQ(q.Text(48, 16 + i, 7), "Yes  No");
    // The answer on offer is shown in black on grey: "Yes" at column 48 here, while "No" at 53
    // stays plain.
    EXPECT_EQ(q.At(48, 16 + i).attr, Attr(0, 7));
    EXPECT_EQ(q.At(53, 16 + i).attr, Attr(7, 0));
  }
}

TEST_F(VariousScreenTest, AnExistingNameLoadsTheFile) {
  // Differs from the session's record in the BBS name and the AVT flag, so both show whether the
  // values came from the file.
  ConfigRecord on_disk = NewConfigRecord();
  on_disk.BbsName.Assign("From Disk");
  on_disk.MakeAvt = 0;
  const auto bytes = EncodeConfigRecord(on_disk);
  files_.AddFile("/TLY.CFG", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  Enters(5);
  const ScreenEnd end = VariousScreen(session_);
  EXPECT_FALSE(end.escaped);
  EXPECT_FALSE(end.fault);
  // The load happens between the first and the second key, so the BBS field already offers the
  // name from the file.
  EXPECT_EQ(AtKey(1).Text(48, 14, 9), "From Disk");
  EXPECT_EQ(AtKey(4).At(53, 18).attr, Attr(0, 7));  // AVT offered as "No"
  EXPECT_EQ(session_.record.MakeAvt, 0);
  EXPECT_EQ(files_.OpenFiles(), 0);
}

// The fault of a configuration file that exists but cannot be read ends the screen there.
class UnreadableFileTest : public VariousScreenTest {
 protected:
  // One Enter accepts the offered file name, which is enough to reach the load. The fault must
  // carry the given error code and the name as it stands in the field, without the leading slash
  // of the stored path.
  void ExpectFault(int error) {
    Enters(1);
    const FileFault fault = VariousScreen(session_).fault;
    EXPECT_EQ(fault.kind, FileFault::Kind::kErrorBox);
    EXPECT_EQ(fault.error, error);
    EXPECT_EQ(fault.path, "TLY.CFG");
    EXPECT_EQ(terminal_.KeysLeft(), 0u);                             // the BBS name is not asked
    EXPECT_EQ(terminal_.Bells(), 0);                                 // the box is the run's to show
    EXPECT_EQ(session_.record.BbsName.View(), "Harbour Light BBS");  // nothing was taken
    EXPECT_EQ(files_.OpenFiles(), 0);
  }
};

TEST_F(UnreadableFileTest, AtTheOpen) {
  files_.AddFile("/TLY.CFG", std::vector<std::uint8_t>(1279, 1));
  files_.FailOpen("/TLY.CFG", 5);
  ExpectFault(5);
}

TEST_F(UnreadableFileTest, AtTheRead) {
  files_.AddFile("/TLY.CFG", std::vector<std::uint8_t>(1279, 1));
  // The open succeeds and the reads fail from the first one on, so here the check for open files
  // also proves that the file is closed after a failed read.
  files_.FailReadsFromNth("/TLY.CFG", 1, 100);
  ExpectFault(100);
}

}  // namespace
}  // namespace tly
