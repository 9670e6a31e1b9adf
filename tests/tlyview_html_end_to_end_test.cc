// tlyview --html as a script or a nightly job runs it: pages written whole into real folders,
// on standard output without -o, the times in the board's own zone, and clear refusals of
// options that make no sense.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// Runs the built tlyview on three small screens in a temporary folder and checks the pages, the
// messages and the exit codes it gives back. The constructor writes the screens and sets their
// file times to a fixed moment; Tlyview() runs the program in that folder with a fixed zone and a
// fixed "made" time, so that dates on the pages can be compared as exact text. Each test gets a
// fixture of its own, so a page written by one cannot be seen by another. Pages come back either
// as the captured standard output or through Read().
class TlyviewHtmlTest : public ::testing::Test {
 protected:
  TlyviewHtmlTest() {
    // The prompt between the two 0x01/0x0C codes and the first row is there so that a test can
    // prove it is dropped from the page while "firstrow" stays.
    Write("TLY_CALL.ANS",
          "\x05\x0c\x1b[1;37;44m\xd5\xcd\xb8\r\nfirstrow\r\nPress [ENTER]\x01\x0c\r\n");
    // The AVATAR sequence 0x16 0x01 takes an attribute byte: 0x1E is background 1 and foreground
    // 14, which the page must show as the classes "f14 b1".
    Write("MENU.AVT", "\x0c\x16\x01\x1emenurow\r\n");
    Write("BYE.ASC", "byerow\r\n");
    // Written on 25 December 2026 at 13:00 in the board's zone (UTC+1).
    for (const char* name : {"TLY_CALL.ANS", "MENU.AVT", "BYE.ASC"}) {
      // Access time and modification time, in that order. This must come after the Write() calls,
      // since writing a file sets its modification time anew.
      const timespec times[2] = {{kWritten, 0}, {kWritten, 0}};
      ::utimensat(AT_FDCWD, (folder_ / name).c_str(), times, 0);
    }
  }
  // 12:00:00 UTC on 25 December 2026. SOURCE_DATE_EPOCH in Tlyview() is 40000 seconds later,
  // 11:06:40, which carries the local time past midnight into the 26th.
  static constexpr time_t kWritten = 1798200000;
  // The stream is a temporary, closed at the end of the statement, so the bytes are on disk before
  // tlyview starts. Binary mode keeps them exactly as given.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, so a page that was not written fails
  // the caller's searches for its text.
  std::string Read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  ProcessResult Tlyview(std::vector<std::string> args) {
    // The program's path goes in front as the first argument; tests pass only what a user would
    // type after the name.
    args.insert(args.begin(), TLYVIEW_BIN);
    // The board's zone is an hour east of Greenwich; the pages count as made on
    // 26 December 2026 at 00:06:40 there.
    return RunPiped(args, {{"TZ", "XST-1"}, {"SOURCE_DATE_EPOCH", "1798240000"}}, folder_.string());
  }

  // Declared before folder_, which refers to its path: members are built in this order, and the
  // folder outlives the reference.
  testing::TempFolder temp_;
  const fs::path& folder_ = temp_.path();
};

TEST_F(TlyviewHtmlTest, OnePageForSeveralScreensToAFileOrStandardOutput) {
  // --heading names only the file after it: MENU.AVT becomes "Main menu", while TLY_CALL.ANS, with
  // none, is headed by its file name.
  const ProcessResult piped =
      Tlyview({"--html", "--title", "Stats", "TLY_CALL.ANS", "--heading", "Main menu", "MENU.AVT"});
  ASSERT_EQ(piped.exit_code, 0) << piped.err;
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(piped.out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(piped.out.find("<title>Stats</title>"), std::string::npos);
  EXPECT_NE(piped.out.find("<h1>Stats</h1>"), std::string::npos);
  EXPECT_LT(piped.out.find(">TLY_CALL.ANS</h2>"), piped.out.find(">Main menu</h2>"));
  EXPECT_NE(piped.out.find("firstrow"), std::string::npos);
  EXPECT_EQ(piped.out.find("Press"), std::string::npos);  // the pause prompt means nothing here
  EXPECT_NE(piped.out.find("<span class=\"f14 b1\">menurow"), std::string::npos);
  EXPECT_NE(piped.out.find("Screen written <time datetime=\"2026-12-25T13:00:00+01:00\">25 "
                           "December 2026, 13:00 (UTC+1)</time>"),
            std::string::npos);
  EXPECT_NE(piped.out.find("Page made <time datetime=\"2026-12-26T00:06:40+01:00\">"),
            std::string::npos);

  // An existing page must be replaced as a whole; any rest of this text would break the comparison
  // with the piped page.
  Write("stats.html", "an old page that is longer than nothing");
  const ProcessResult written = Tlyview({"--html", "--title", "Stats", "-o", "stats.html",
                                         "TLY_CALL.ANS", "--heading", "Main menu", "MENU.AVT"});
  ASSERT_EQ(written.exit_code, 0) << written.err;
  EXPECT_EQ(written.out, "");
  // The same bytes both ways. That can hold across two runs only because the page's time comes
  // from SOURCE_DATE_EPOCH and not from the clock.
  EXPECT_EQ(Read(folder_ / "stats.html"), piped.out);
  // Nothing but the sources and the page: no temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 4);
}

TEST_F(TlyviewHtmlTest, EachScreenItsOwnPageBesideAnIndex) {
  fs::create_directory(folder_ / "www");
  const ProcessResult result = Tlyview({"--html", "--each", "-o", "www/index.html", "TLY_CALL.ANS",
                                        "--heading", "Main menu", "MENU.AVT", "BYE.ASC"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::string index = Read(folder_ / "www" / "index.html");
  // Each search starts where the last one matched, so the parts must appear in this order and not
  // merely somewhere in the index.
  std::size_t at = 0;
  for (const char* part :
       {"<h1>BBS screens</h1>", "<a href=\"TLY_CALL.ANS.html\">",
        "<span class=\"name\">TLY_CALL.ANS<",
        "Written <time datetime=\"2026-12-25T13:00:00+01:00\">", "<a href=\"MENU.AVT.html\">",
        "<span class=\"name\">Main menu<", "<a href=\"BYE.ASC.html\">",
        "Page made <time datetime=\"2026-12-26T00:06:40+01:00\">"}) {
    const std::size_t found = index.find(part, at);
    ASSERT_NE(found, std::string::npos) << part;
    at = found;
  }
  struct Case {
    const char* page;
    const char* heading;
    const char* nav;  // the links above the heading
    const char* shows;
  };
  // The first page has no "prev" link and the last no "next"; the one in the middle has both, with
  // the neighbours named by their headings where they have one.
  const Case cases[] = {
      {"TLY_CALL.ANS.html", "TLY_CALL.ANS",
       "<nav><a href=\"index.html\" rel=\"index\">All screens of BBS screens</a>"
       "<a href=\"MENU.AVT.html\" rel=\"next\">Next: Main menu</a></nav>",
       "firstrow"},
      {"MENU.AVT.html", "Main menu",
       "<nav><a href=\"index.html\" rel=\"index\">All screens of BBS screens</a>"
       "<a href=\"TLY_CALL.ANS.html\" rel=\"prev\">Previous: TLY_CALL.ANS</a>"
       "<a href=\"BYE.ASC.html\" rel=\"next\">Next: BYE.ASC</a></nav>",
       "menurow"},
      {"BYE.ASC.html", "BYE.ASC",
       "<nav><a href=\"index.html\" rel=\"index\">All screens of BBS screens</a>"
       "<a href=\"MENU.AVT.html\" rel=\"prev\">Previous: Main menu</a></nav>",
       "byerow"},
  };
  for (const Case& c : cases) {
    const std::string page = Read(folder_ / "www" / c.page);
    // The links and the heading are searched as one string, which also proves that nothing stands
    // between them but a line end.
    EXPECT_NE(page.find(std::string(c.nav) + "\n<h1>" + c.heading + "</h1>"), std::string::npos)
        << c.page;
    EXPECT_NE(page.find(c.shows), std::string::npos) << c.page;
    for (const char* other : {"firstrow", "menurow", "byerow"}) {
      // The view makes this a comparison of characters; two plain pointers would be compared by
      // address.
      if (std::string_view(other) != c.shows) {
        EXPECT_EQ(page.find(other), std::string::npos) << c.page << " shows " << other;
      }
    }
  }
}

TEST_F(TlyviewHtmlTest, RefusalsAndFailuresSayWhy) {
  struct Case {
    std::vector<std::string> args;
    int exit_code;  // 64: the command line makes no sense
    const char* says;
  };
  // Exit code 64 goes with arguments that are refused, 1 with files that cannot be read or
  // written. The last text stops before the error's number, so any number is accepted there.
  const Case cases[] = {
      {{"--html", "--each", "TLY_CALL.ANS"}, 64, "tlyview: --each needs -o INDEX"},
      {{"-o", "x.html", "TLY_CALL.ANS"}, 64, "go with --html"},
      {{"--heading", "Menu", "MENU.AVT"}, 64, "go with --html"},
      {{"--html", "MENU.AVT", "--heading", "Menu"}, 64, "--heading needs a FILE after its text"},
      {{"--html", "--heading", "", "MENU.AVT"}, 64, "--heading needs a text"},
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
    // A failure leaves standard output empty, so a script that redirects it does not get half a
    // page.
    EXPECT_EQ(result.out, "") << c.says;
  }
}

TEST_F(TlyviewHtmlTest, HelpNamesEveryOptionOnLinesOfTheirOwn) {
  const ProcessResult help = Tlyview({"--help"});
  ASSERT_EQ(help.exit_code, 0);
  // The line end in front of each text pins it to the start of a line; an option merely mentioned
  // in a sentence does not match.
  for (const char* line : {"\n       tlyview --html [-o PAGE]", "\n  --text ", "\n  --html ",
                           "\n  -o PAGE, --output PAGE", "\n  --each ", "\n  --title TEXT ",
                           "\n  --heading TEXT ", "\n  --cell WxH "}) {
    EXPECT_NE(help.out.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(help.out.find("\u25d9"), std::string::npos);  // a line end drawn as a character
}

}  // namespace
}  // namespace tly
