// tlyview --html as a script or a nightly job runs it: pages written whole into real folders,
// on standard output without -o, and clear refusals of options that make no sense.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/process_runner.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunPiped;

class TlyviewHtmlTest : public ::testing::Test {
 protected:
  TlyviewHtmlTest() {
    Write("TLY_CALL.ANS", "\x05\x0c\x1b[1;37;44m\xd5\xcd\xb8\r\nfirst\x01\x0c\r\n");
    Write("MENU.AVT", "\x0c\x16\x01\x1emenu\r\n");
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  ProcessResult Tlyview(std::vector<std::string> args) {
    args.insert(args.begin(), TLYVIEW_BIN);
    return RunPiped(args, {}, folder_.string());
  }

  testing::TempFolder temp_;
  const fs::path& folder_ = temp_.path();
};

TEST_F(TlyviewHtmlTest, OnePageForSeveralScreensToAFileOrStandardOutput) {
  const ProcessResult piped = Tlyview({"--html", "--title", "Stats", "TLY_CALL.ANS", "MENU.AVT"});
  ASSERT_EQ(piped.exit_code, 0) << piped.err;
  EXPECT_EQ(piped.out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(piped.out.find("<h1>Stats</h1>"), std::string::npos);
  EXPECT_LT(piped.out.find(">TLY_CALL.ANS</h2>"), piped.out.find(">MENU.AVT</h2>"));
  EXPECT_NE(piped.out.find("first"), std::string::npos);
  EXPECT_NE(piped.out.find("<span class=\"f14 b1\">menu"), std::string::npos);

  Write("stats.html", "an old page that is longer than nothing");
  const ProcessResult written =
      Tlyview({"--html", "--title", "Stats", "-o", "stats.html", "TLY_CALL.ANS", "MENU.AVT"});
  ASSERT_EQ(written.exit_code, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(Read(folder_ / "stats.html"), piped.out);
  // Nothing but the sources and the page: no temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3);
}

TEST_F(TlyviewHtmlTest, EachScreenItsOwnPageBesideAnIndex) {
  fs::create_directory(folder_ / "www");
  const ProcessResult result =
      Tlyview({"--html", "--each", "-o", "www/index.html", "TLY_CALL.ANS", "MENU.AVT"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::string index = Read(folder_ / "www" / "index.html");
  EXPECT_NE(index.find("<a href=\"TLY_CALL.ANS.html\">TLY_CALL.ANS</a>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"MENU.AVT.html\">MENU.AVT</a>"), std::string::npos);
  const std::string call = Read(folder_ / "www" / "TLY_CALL.ANS.html");
  EXPECT_NE(call.find("<h1 id=\"screen1\">TLY_CALL.ANS</h1>"), std::string::npos);
  EXPECT_EQ(call.find("menu"), std::string::npos);
  EXPECT_NE(Read(folder_ / "www" / "MENU.AVT.html").find("menu"), std::string::npos);
}

TEST_F(TlyviewHtmlTest, RefusalsAndFailuresSayWhy) {
  struct Case {
    std::vector<std::string> args;
    int exit_code;  // 64: the command line makes no sense
    const char* says;
  };
  const Case cases[] = {
      {{"--html", "--each", "TLY_CALL.ANS"}, 64, "tlyview: --each needs -o INDEX"},
      {{"-o", "x.html", "TLY_CALL.ANS"}, 64, "go with --html"},
      {{"--html", "--cell", "wide", "TLY_CALL.ANS"}, 64, "--cell needs a size"},
      {{"--html", "--bogus", "TLY_CALL.ANS"}, 64, "unknown option --bogus"},
      {{"--html", "-o"}, 64, "-o needs a file name"},
      {{"--html", "MISSING.ANS"}, 1, "tlyview: cannot read MISSING.ANS (DOS error 2)"},
      {{"--html", "-o", "no/such/folder/x.html", "TLY_CALL.ANS"},
       1,
       "tlyview: cannot write no/such/folder/x.html (DOS error "},
  };
  for (const Case& c : cases) {
    const ProcessResult result = Tlyview(c.args);
    EXPECT_EQ(result.exit_code, c.exit_code) << c.says;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << c.says;
  }
}

TEST_F(TlyviewHtmlTest, HelpNamesEveryOptionOnLinesOfTheirOwn) {
  const ProcessResult help = Tlyview({"--help"});
  ASSERT_EQ(help.exit_code, 0);
  for (const char* line :
       {"\n       tlyview --html [-o PAGE]", "\n  --text ", "\n  --html ",
        "\n  -o PAGE, --output PAGE", "\n  --each ", "\n  --title TEXT ", "\n  --cell WxH "}) {
    EXPECT_NE(help.out.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(help.out.find("\u25d9"), std::string::npos);  // a line end drawn as a character
}

}  // namespace
}  // namespace tly
