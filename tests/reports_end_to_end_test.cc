// The statistic screens as the built generator writes them into a real folder, with its output
// going to a pipe, and as the screen viewer shows them.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/statistic_screens.h"
#include "tests/board_fixture.h"
#include "tests/process_runner.h"
#include "tests/pty_session.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::PtySession;
using testing::RunPiped;

// Tests change `board_` first and then call RunTly, which writes the board to disk and runs the
// generator on it; ScreenFiles and Read then look at what is in SCREENS. A change made after the
// run has no effect until the next one.
class ReportsEndToEndTest : public ::testing::Test {
 protected:
  ReportsEndToEndTest() {
    board_.areas = {"General Chat", "Sysop Corner"};
    // The counts agree with each other: 12 + 3 = 15 active messages, numbered 1 to 15.
    board_.msg_info.ActivePerArea[0] = 12;
    board_.msg_info.ActivePerArea[1] = 3;
    board_.msg_info.FirstMsgNumber = 1;
    board_.msg_info.LastMsgNumber = 15;
    board_.msg_info.ActiveTotal = 15;
    board_.SystemCalls = 42;
    // Only Ann has uploads, which puts her first in the upload list that the viewer tests look at.
    board_.users.push_back({.UserName = "Ann Lee", .CallCount = 3, .UploadedKb = 120});
    board_.users.push_back({.UserName = "Bob Ray", .CallCount = 5, .DownloadedKb = 300});
    // Everything is deselected first, so that exactly the two screens chosen below are written.
    board_.config.Selected.fill(0);
    board_.config.Selected[Info(ScreenId::kUlkb).selected_index] = 1;
    board_.config.Selected[Info(ScreenId::kSyst).selected_index] = 1;
    // Two encodings for two screens make four files; tests that need .ANS files switch MakeAns on
    // themselves.
    board_.config.MakeAsc = 1;
    board_.config.MakeAns = 0;
    board_.config.MakeAvt = 1;
  }
  ProcessResult RunTly() {
    // Written anew on every call, so a second run in one test sees the changes made to `board_` in
    // between.
    fixture::WriteBoard(board_, folder_);
    return RunPiped({TLY_BIN, "tly.cfg"}, {}, folder_.string());
  }
  // A set, because a directory is listed in no particular order.
  std::set<std::string> ScreenFiles() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "SCREENS")) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / "SCREENS" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  testing::TempFolder temp_;
  // Refers into `temp_`, which therefore has to be declared before it.
  const fs::path& folder_ = temp_.path();
  fixture::Board board_;
};

TEST_F(ReportsEndToEndTest, WritesExactlyTheSelectedFilesWithTheirLabelsInPlainMode) {
  const ProcessResult result = RunTly();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(ScreenFiles(), (std::set<std::string>{"TLY_ULKB.ASC", "TLY_ULKB.AVT", "TLY_SYST.ASC",
                                                  "TLY_SYST.AVT"}));
  const std::string sequence[] = {"Best Uploaders (KB)\n", "The System Report\n",
                                  "\xe2\x96\xa0 Done...\n"};
  std::size_t at = 0;
  for (const std::string& line : sequence) {
    // Each search starts at the previous hit, so the lines must come in this order, with other
    // text allowed between them.
    at = result.out.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " in\n" << result.out;
  }
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos);

  // Plain text begins with the top corner; AVATAR with the screen start and the frame colour.
  EXPECT_EQ(Read("TLY_ULKB.ASC").substr(0, 1), "\xd5");
  // The last byte, 0x1f, is the attribute: background 1 and foreground 15, the same colours the
  // terminal test finds in the frame's corner.
  EXPECT_EQ(Read("TLY_ULKB.AVT").substr(0, 5), "\x05\x0c\x16\x01\x1f");
}

TEST_F(ReportsEndToEndTest, ASecondRunReplacesTheFilesWhole) {
  ASSERT_EQ(RunTly().exit_code, 0);
  const std::string first = Read("TLY_SYST.ASC");
  {
    std::ofstream out(folder_ / "SCREENS" / "TLY_SYST.ASC", std::ios::binary | std::ios::trunc);
    // Twice the length of the real file, so a run that overwrote without truncating would leave
    // x's at the end.
    out << std::string(first.size() * 2, 'x');
  }
  board_.SystemCalls = 4242;
  const ProcessResult second = RunTly();
  ASSERT_EQ(second.exit_code, 0) << second.err;
  const std::string replaced = Read("TLY_SYST.ASC");
  EXPECT_EQ(replaced.find('x'), std::string::npos);
  EXPECT_NE(replaced.find("4242"), std::string::npos);
  EXPECT_EQ(replaced.size(), first.size());  // the calls and their average fit their fields
  EXPECT_EQ(ScreenFiles().size(), 4u);       // nothing left behind
}

TEST_F(ReportsEndToEndTest, AMissingScreenDirectoryEndsInTheErrorBox) {
  board_.config.ScreenDir.Assign("NOWHERE/");
  fixture::WriteBoard(board_, folder_);
  // The folder has to be gone after the board is written and before the generator starts, which is
  // why this test does not use RunTly.
  fs::remove_all(folder_ / "NOWHERE");
  const ProcessResult result = RunPiped({TLY_BIN, "tly.cfg"}, {}, folder_.string());
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_NE(result.err.find("Can't find directory!"), std::string::npos) << result.err;
  // The generator must report the missing folder, not create it.
  EXPECT_FALSE(fs::exists(folder_ / "NOWHERE"));
}

TEST_F(ReportsEndToEndTest, TheViewerShowsTheSameCharactersForEveryEncoding) {
  board_.config.MakeAns = 1;
  ASSERT_EQ(RunTly().exit_code, 0);
  const fs::path screens = folder_ / "SCREENS";
  std::string shown[3];
  int i = 0;
  for (const char* ext : {".ASC", ".ANS", ".AVT"}) {
    const ProcessResult view =
        RunPiped({TLYVIEW_BIN, (screens / ("TLY_ULKB" + std::string(ext))).string()}, {}, "");
    ASSERT_EQ(view.exit_code, 0) << view.err;
    shown[i++] = view.out;
  }
  // The .ASC output, at index 0, is the reference for the other two.
  EXPECT_EQ(shown[1], shown[0]);
  EXPECT_EQ(shown[2], shown[0]);
  // UTF-8 box characters, the name column and the value column of the first entry.
  EXPECT_EQ(shown[0].substr(0, 3), "\u2552");
  // In columns: the frame is at 1, the position at 6, the name from 10, the value ends at 56, the
  // right side is at 63 and the shadow at 64 and 65.
  EXPECT_NE(shown[0].find("\u2502    1   Ann Lee" + std::string(28, ' ') + std::string(6, ' ') +
                          "   120" + std::string(5, ' ') + " \u2502\u2591\u2591\n"),
            std::string::npos)
      << shown[0];
  EXPECT_NE(shown[0].find("Press [ENTER] to continue.\n"), std::string::npos);

  const ProcessResult text =
      RunPiped({TLYVIEW_BIN, "--text", (screens / "TLY_SYST.AVT").string()}, {}, "");
  EXPECT_EQ(text.exit_code, 0);
  EXPECT_NE(text.out.find("Number of Connects" + std::string(23, ' ') + "42"), std::string::npos)
      << text.out;

  // A failure has to name the file on standard error as well as give a non-zero code.
  const ProcessResult missing = RunPiped({TLYVIEW_BIN, (screens / "NONE.ASC").string()}, {}, "");
  EXPECT_NE(missing.exit_code, 0);
  EXPECT_NE(missing.err.find("NONE.ASC"), std::string::npos);
}

TEST_F(ReportsEndToEndTest, InATerminalTheViewerShowsTheColoursAndWaitsAtThePrompt) {
  board_.config.MakeAns = 1;
  ASSERT_EQ(RunTly().exit_code, 0);
  PtySession::Options options;
  options.argv = {TLYVIEW_BIN, (folder_ / "SCREENS" / "TLY_ULKB.ANS").string()};
  PtySession view(options);
  // The viewer stops at this prompt, so the cells can be looked at while the program is still
  // running.
  ASSERT_TRUE(view.WaitForText("Press [ENTER] to continue."));
  const testing::VtCell corner = view.CellAt(1, 1);
  EXPECT_EQ(corner.text, "\u2552");
  EXPECT_EQ(corner.fg, 15);
  EXPECT_EQ(corner.bg, 1);
  const testing::VtCell leader = view.CellAt(6, 7);  // position 1 of the list
  EXPECT_EQ(leader.text, "1");
  EXPECT_EQ(leader.fg, 11);
  EXPECT_TRUE(leader.blink);
  // Column 64 is the first one to the right of the frame.
  EXPECT_EQ(view.CellAt(64, 2).fg, 1);  // the shadow
  // Enter lets the viewer go on from the prompt and end normally.
  view.Send("\r");
  EXPECT_EQ(view.WaitForExit(), 0);
}

}  // namespace
}  // namespace tly
