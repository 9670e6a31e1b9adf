// tlyview --text and --html as scripts use them on the board's art: files and pipes, the
// codes each kind of file is written in, the SAUCE at the end, pictures taller than the row
// limit.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/process_runner.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

using testing::ProcessResult;
using testing::RunPiped;

// A SAUCE record laid out by its offsets: "SAUCE00", then the title in 35 bytes.
std::string SauceRecord(std::string title) {
  std::string record(128, '\0');
  record.replace(0, 7, "SAUCE00");
  title.resize(35, ' ');
  record.replace(7, 35, title);
  return record;
}

class TlyviewTextTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(temp_.path() / name, std::ios::binary) << bytes;
  }
  ProcessResult Tlyview(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), TLYVIEW_BIN);
    return RunPiped(args, {}, temp_.path().string(), input);
  }

  testing::TempFolder temp_;
};

TEST_F(TlyviewTextTest, StandardInputAsAFile) {
  const std::string art = "\x1b[1;33mhello\r\nworld\r\n";
  Write("ART.ANS", art);
  const ProcessResult from_file = Tlyview({"--text", "ART.ANS"});
  ASSERT_EQ(from_file.exit_code, 0) << from_file.err;
  EXPECT_EQ(from_file.out, "hello\nworld\n");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--text", "-"}, {"--text", "/dev/stdin"}, {"--text"}}) {
    const ProcessResult piped = Tlyview(args, art);
    EXPECT_EQ(piped.exit_code, 0) << piped.err;
    EXPECT_EQ(piped.out, from_file.out) << args.back();
  }
  // `cat x.ans | tlyview --html`: the same page as of the file, headed "stdin".
  const ProcessResult page = Tlyview({"--html"}, art);
  ASSERT_EQ(page.exit_code, 0) << page.err;
  EXPECT_NE(page.out.find(">stdin</h1>"), std::string::npos);
  EXPECT_NE(page.out.find("hello"), std::string::npos);
}

TEST_F(TlyviewTextTest, AvatarCommandsOnlyInAvtFilesOrWhenAsked) {
  const std::string bytes = "\x41\x19\x42\x03\x43\x16\x44\r\n";
  for (const char* name : {"A.ANS", "A.ASC", "A.AVT", "a.avt"}) Write(name, bytes);
  // 0x19, 0x03 and 0x16 as code page 437 shows them, in UTF-8: an arrow, a heart, a bar.
  const std::string as_ansi = "A\u2193B\u2665C\u25acD\n";
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--text", "A.ANS"}, as_ansi},
      {{"--text", "A.ASC"}, as_ansi},
      {{"--text", "A.AVT"}, "ABBBC\n"},
      {{"--text", "a.avt"}, "ABBBC\n"},
      {{"--text", "--avatar", "A.ANS"}, "ABBBC\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = Tlyview(c.args);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, c.out) << c.args.back();
  }
}

TEST_F(TlyviewTextTest, TheSauceIsNeverShown) {
  Write("WITH.ANS", "art\r\n\x1a" + SauceRecord("Welcome screen"));
  // A record without the 0x1A before it is found at the end all the same.
  Write("BARE.ANS", "art\r\n" + SauceRecord("Welcome screen"));
  for (const char* name : {"WITH.ANS", "BARE.ANS"}) {
    const ProcessResult result = Tlyview({"--text", name});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "art\n") << name;
  }
}

TEST_F(TlyviewTextTest, ATallPictureKeepsItsLastRowsAndSaysSo) {
  std::string tall;
  for (int i = 1; i <= 5; ++i) tall += "row " + std::to_string(i) + "\r\n";
  Write("TALL.ANS", tall);
  const ProcessResult result = Tlyview({"--text", "--rows", "3", "TALL.ANS"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "row 3\nrow 4\nrow 5\n");
  EXPECT_EQ(result.err,
            "tlyview: TALL.ANS: the first 2 rows are left out, the last 3 shown (--rows N shows "
            "more)\n");
  EXPECT_EQ(Tlyview({"--text", "TALL.ANS"}).err, "");

  for (const char* rows : {"0", "100001", "many", "-1"}) {
    const ProcessResult refused = Tlyview({"--text", "--rows", rows, "TALL.ANS"});
    EXPECT_EQ(refused.exit_code, 64) << rows;
    EXPECT_NE(refused.err.find("--rows needs a number of rows from 1 to 100000"), std::string::npos)
        << refused.err;
  }
}

}  // namespace
}  // namespace tly
