// Each program's --help, its manual page and its shell completion name the same options, and
// the help and the page the same exit codes, so that none can change without the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "tests/process_runner.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

struct Program {
  const char* name;
  const char* path;
  const char* completion;  // the completion function
};

const Program kPrograms[] = {
    {"tly", TLY_BIN, "_tly"},
    {"tlycfg", TLYCFG_BIN, "_tlycfg"},
    {"tlyview", TLYVIEW_BIN, "_tlyview"},
    {"tly-demo-board", DEMO_BOARD_BIN, "_tly_demo_board"},
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a manual page's section, from its .SH to the next one.
std::string Section(const std::string& page, const std::string& name) {
  const std::string start = "\n.SH " + name + "\n";
  const std::size_t from = page.find(start);
  if (from == std::string::npos) return "";
  const std::size_t body = from + start.size();
  const std::size_t end = page.find("\n.SH ", body);
  return page.substr(body, end == std::string::npos ? std::string::npos : end - body);
}

// Roff's minus signs as the terminal shows them, the font changes left out.
std::string Plain(std::string roff) {
  roff = std::regex_replace(roff, std::regex(R"(\\-)"), "-");
  return std::regex_replace(roff, std::regex(R"(\\f[BIRP])"), "");
}

// Every option word in a text: "-o", "--each", not a hyphen inside a word nor a bare "--".
std::set<std::string> Options(const std::string& text) {
  std::set<std::string> found;
  const std::regex option(R"((^|[\s"\[|,(])(--?[a-z][a-z-]*))");
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) {
    found.insert((*it)[2]);
  }
  return found;
}

std::set<int> Numbers(const std::string& text) {
  std::set<int> found;
  const std::regex number(R"(\b[0-9]+\b)");
  for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it) {
    found.insert(std::stoi(it->str()));
  }
  return found;
}

// The tags of the OPTIONS section: the line after each .TP.
std::set<std::string> ManualOptions(const std::string& page) {
  const std::string section = Section(page, "OPTIONS");
  std::string tags;
  const std::regex tag(R"(\.TP\n([^\n]*))");
  for (std::sregex_iterator it(section.begin(), section.end(), tag), end; it != end; ++it) {
    tags += Plain((*it)[1]) + "\n";
  }
  return Options(tags);
}

// The first column of the EXIT STATUS table ("0@...", "3, 5, 15, ...@T{").
std::set<int> ManualExitCodes(const std::string& page) {
  const std::string section = Section(page, "EXIT STATUS");
  std::string first_column;
  const std::regex row(R"((^|\n)([0-9][0-9, .]*)@)");
  for (std::sregex_iterator it(section.begin(), section.end(), row), end; it != end; ++it) {
    first_column += (*it)[2].str() + "\n";
  }
  return Numbers(first_column);
}

// What the help says from "Exit codes:" to its end.
std::set<int> HelpExitCodes(const std::string& help) {
  const std::size_t from = help.find("Exit codes:");
  return from == std::string::npos ? std::set<int>{} : Numbers(help.substr(from));
}

class HelpAndManual : public ::testing::TestWithParam<Program> {
 protected:
  testing::ProcessResult Run(const std::string& option) {
    return testing::RunPiped({GetParam().path, option}, {}, folder_.path().string());
  }
  std::string Page() {
    return ReadFile(std::string(TLY_MAN_DIR) + "/" + GetParam().name + ".1.in");
  }

 private:
  testing::TempFolder folder_;
};

TEST_P(HelpAndManual, NameTheSameOptions) {
  const std::string help = Run("--help").out;
  const std::set<std::string> manual = ManualOptions(Page());
  ASSERT_TRUE(manual.contains("--help")) << "no OPTIONS section found";
  EXPECT_EQ(Options(help), manual) << help;
}

TEST_P(HelpAndManual, NameTheSameExitCodes) {
  const std::string help = Run("--help").out;
  const std::set<int> manual = ManualExitCodes(Page());
  ASSERT_TRUE(manual.contains(0)) << "no EXIT STATUS table found";
  EXPECT_EQ(HelpExitCodes(help), manual) << help;
}

// What bash offers for "PROGRAM -", with the completion file loaded as bash-completion loads
// it (here without bash-completion's own helpers).
TEST_P(HelpAndManual, CompletionOffersTheOptionsOfTheHelp) {
  const std::string script = std::string("source ") + TLY_COMPLETION_FILE + "; COMP_WORDS=(" +
                             GetParam().name + " -); COMP_CWORD=1; " + GetParam().completion +
                             "; printf '%s\\n' \"${COMPREPLY[@]}\"";
  const testing::ProcessResult completed = testing::RunPiped({"/bin/bash", "-c", script}, {}, "");
  ASSERT_EQ(completed.exit_code, 0) << completed.err;
  EXPECT_EQ(completed.err, "");
  EXPECT_EQ(Options(completed.out), Options(Run("--help").out)) << completed.out;
}

TEST_P(HelpAndManual, ShortHelpIsTheHelp) {
  const testing::ProcessResult help = Run("--help");
  const testing::ProcessResult short_help = Run("-h");
  EXPECT_EQ(short_help.exit_code, 0);
  EXPECT_EQ(short_help.out, help.out);
  EXPECT_EQ(short_help.err, "");
}

// A test's name takes letters, digits and "_" only.
INSTANTIATE_TEST_SUITE_P(Programs, HelpAndManual, ::testing::ValuesIn(kPrograms),
                         [](const auto& c) {
                           std::string name = c.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace tly
