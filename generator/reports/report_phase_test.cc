#include "generator/reports/report_phase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_exit.h"
#include "console/terminal.h"
#include "viewer/screen_decoder.h"

namespace tly {
namespace {

struct Production {
  std::string stem, label, title;
};

// Production order, console labels and the titles that a new configuration gives as headers.
const Production kExpectedOrder[] = {
    {"TLY_AREA", "Most Active MSG Areas ", "Most Active Message Areas"},
    {"TLY_ULKB", "Best Uploaders (KB)   ", "Best Uploaders (KB)"},
    {"TLY_DLKB", "Best Downloaders (KB) ", "Best Downloaders (KB)"},
    {"TLY_ULTM", "Best Uploaders (Times)", "Best Uploaders (Times)"},
    {"TLY_DLTM", "Best Downloaders (TM) ", "Best Downloaders (Times)"},
    {"TLY_CALL", "Best Callers          ", "Best Callers (Times)"},
    {"TLY_MSGS", "Best Message Writers  ", "Best Message Writers"},
    {"TLY_LAST", "Last Users (Date/Time)", "Last Callers (Date/Time)"},
    {"TLY_FILE", "The File Report       ", "The File Report"},
    {"TLY_SYST", "The System Report     ", "The System Report"},
    {"TLY_SECL", "The Security Report   ", "The Security Report"},
};

std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class ReportPhaseTest : public testing::Test {
 protected:
  ReportPhaseTest() {
    run.Config = NewConfigRecord();
    run.Config.BbsName.Assign("Harbour Light");
    run.Config.ScreenDir.Assign("/BBS/SCREENS/");
    run.BbsNameLine = MakeBbsNameLine(run.Config);
    run.Tables.ClearAll(run.Config);
    run.Totals.UserCount = 3;
    files.AddDirectory("/BBS/SCREENS");
  }
  std::string File(const std::string& name) const {
    const std::vector<std::uint8_t> bytes = files.FileBytes("/BBS/SCREENS/" + name);
    return std::string(bytes.begin(), bytes.end());
  }

  RunState run;
  MemoryFileSystem files;
  ScriptedTerminal plain{false};
  GeneratorConsole console{plain};
};

TEST_F(ReportPhaseTest, ProductionOrderAndLabels) {
  ASSERT_EQ(kProductionOrder.size(), std::size(kExpectedOrder));
  for (std::size_t i = 0; i < kProductionOrder.size(); ++i) {
    EXPECT_EQ(Info(kProductionOrder[i].screen).stem, kExpectedOrder[i].stem);
    EXPECT_EQ(kProductionOrder[i].label, kExpectedOrder[i].label);
    EXPECT_EQ(kProductionOrder[i].label.size(), 22u);
  }
}

TEST_F(ReportPhaseTest, EverySelectedScreenInEveryEncodingInOrder) {
  RunReportPhase(run, files, console);
  std::vector<std::string> expected_lines;
  for (const Production& p : kExpectedOrder) {
    expected_lines.push_back(Trimmed(p.label));
    for (const char* ext : {".ASC", ".ANS", ".AVT"}) {
      const std::string file = File(p.stem + ext);
      ASSERT_FALSE(file.empty()) << p.stem << ext;
      // Each file is its own report: the title line carries the screen's header.
      const Screen shown = ScreenAtPause(file);
      EXPECT_EQ(shown.Text(3, 2, static_cast<int>(p.title.size())), p.title) << p.stem << ext;
    }
    EXPECT_EQ(File(p.stem + ".ASC").substr(0, 1), "\xd5");
    EXPECT_EQ(File(p.stem + ".ANS").substr(0, 3), "\x05\x0c\x1b");
    EXPECT_EQ(File(p.stem + ".AVT").substr(0, 3), "\x05\x0c\x16");
  }
  EXPECT_EQ(plain.Lines(), expected_lines);
}

TEST_F(ReportPhaseTest, SelectionAndMakeBytes) {
  run.Config.Selected.fill(0);
  run.Config.Selected[Info(ScreenId::kSyst).selected_index] = 2;  // any non-zero value is yes
  run.Config.Selected[Info(ScreenId::kUlkb).selected_index] = 1;
  run.Config.MakeAsc = 0;
  run.Config.MakeAns = 255;
  run.Config.MakeAvt = 0;
  RunReportPhase(run, files, console);
  EXPECT_EQ(plain.Lines(), (std::vector<std::string>{"Best Uploaders (KB)", "The System Report"}));
  EXPECT_FALSE(files.HasFile("/BBS/SCREENS/TLY_ULKB.ASC"));
  EXPECT_FALSE(files.HasFile("/BBS/SCREENS/TLY_ULKB.AVT"));
  EXPECT_TRUE(files.HasFile("/BBS/SCREENS/TLY_ULKB.ANS"));
  EXPECT_TRUE(files.HasFile("/BBS/SCREENS/TLY_SYST.ANS"));
  EXPECT_FALSE(files.HasFile("/BBS/SCREENS/TLY_AREA.ANS"));
}

TEST_F(ReportPhaseTest, NoEncodingShowsTheLabelsAndWritesNothing) {
  run.Config.MakeAsc = run.Config.MakeAns = run.Config.MakeAvt = 0;
  RunReportPhase(run, files, console);
  ASSERT_EQ(plain.Lines().size(), std::size(kExpectedOrder));
  for (const Production& p : kExpectedOrder) {
    for (const char* ext : {".ASC", ".ANS", ".AVT"}) {
      EXPECT_FALSE(files.HasFile("/BBS/SCREENS/" + p.stem + ext));
    }
  }
}

TEST_F(ReportPhaseTest, FullScreenShowsTheLabelInRedAndTheMarkerWithoutPlainLines) {
  ScriptedTerminal full{true};
  GeneratorConsole full_console{full};
  run.Config.Selected.fill(0);
  run.Config.Selected[Info(ScreenId::kFile).selected_index] = 1;
  RunReportPhase(run, files, full_console);
  EXPECT_TRUE(full.Lines().empty());
  const Screen& s = full.Presented();
  EXPECT_EQ(s.Text(10, 11, 22), "The File Report       ");
  for (int c = 10; c < 32; ++c) EXPECT_EQ(s.At(c, 11).attr, Attr(4, 0));
  // The last file written was the AVT one.
  EXPECT_EQ(s.Text(6, 13, 28), "ASC         ANS       AVT \x0f ");
}

TEST_F(ReportPhaseTest, DosDirectoryTextsAreJoinedDirectly) {
  files.AddDrive('C');
  files.AddDirectory("C:\\RA\\TXT");
  run.Config.ScreenDir.Assign("C:\\RA\\TXT\\");
  run.Config.Selected.fill(0);
  run.Config.Selected[Info(ScreenId::kSecl).selected_index] = 1;
  RunReportPhase(run, files, console);
  EXPECT_TRUE(files.HasFile("C:\\RA\\TXT\\TLY_SECL.ASC"));
  EXPECT_TRUE(files.HasFile("C:/ra/txt/tly_secl.avt"));
}

TEST_F(ReportPhaseTest, MissingScreenDirectoryEndsInTheErrorBoxBeforeAnyFile) {
  run.Config.ScreenDir.Assign("/BBS/NOWHERE/");
  plain.SetKeyboard(false);
  try {
    RunReportPhase(run, files, console);
    FAIL() << "the phase went on";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 3);
  }
  EXPECT_EQ(plain.ErrorLines().size(), 1u);
  EXPECT_EQ(plain.Lines(), std::vector<std::string>{"Most Active MSG Areas"});
}

}  // namespace
}  // namespace tly
