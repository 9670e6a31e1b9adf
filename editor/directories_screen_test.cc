/*
 * Walks through the screen with Enter alone and checks texts, prompts and the stored directories.
 * Each prompt is looked at on the screen of its own key, since a later prompt is not drawn until
 * the field before it has been accepted.
 */
#include "editor/directories_screen.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"
#include "editor/title_screen.h"

namespace tly {
namespace {

class DirectoriesScreenTest : public EditorSessionTest {};

TEST_F(DirectoriesScreenTest, TextsAndTheThreePrompts) {
  session_.record.SystemDir.Assign("C:\\RA");
  session_.record.MsgBaseDir.Assign("C:\\RA\\");
  session_.record.ScreenDir.Assign("c:\\ra\\");
  // The screen begins by restoring the work frame, so the frame must exist first; the text written
  // over it next has to disappear.
  DrawWorkFrame(session_);
  session_.screen.Write(3, 12, "left from the screen before", Attr(15, 0));
  Enters(3);
  EXPECT_FALSE(DirectoriesScreen(session_).escaped);
  const Screen& s = AtKey(0);
  EXPECT_EQ(s.Text(3, 12, 27), std::string(27, ' '));  // the work frame was restored
  ExpectText(s, 34, 5, " Directories ", Attr(12, 0));
  ExpectText(s, 3, 8, "Now you can enter directories which contain various RemoteAccess<tm> System",
             Attr(4, 0));
  ExpectText(s, 3, 9, "Files. The defaults are from your RemoteAccess<tm> Config.Ra file.",
             Attr(4, 0));
  EXPECT_EQ(s.Text(3, 11, 45), "BBS System Directory (contain .RA files)   : ");
  // The backslash is added only after Enter, so the sixth cell still holds the padding.
  EXPECT_EQ(s.Text(48, 11, 6), "C:\\RA\xFA");
  EXPECT_EQ(AtKey(1).Text(3, 13, 45), "Messagebase directory (contain .BBS files) : ");
  EXPECT_EQ(AtKey(2).Text(3, 15, 45), "Directory contain ANS/ASC/AVT files        : ");
  EXPECT_EQ(AtKey(2).Text(48, 15, 6), "C:\\RA\\");  // upper-cased for editing
  EXPECT_EQ(session_.record.SystemDir.View(), "C:\\RA\\");
  EXPECT_EQ(session_.record.ScreenDir.View(), "C:\\RA\\");
}

}  // namespace
}  // namespace tly
