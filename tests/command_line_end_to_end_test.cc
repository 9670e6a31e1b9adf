// Every built program answers --help and --version the way Linux tools do: plain text on
// standard output and exit 0, an unknown option refused on standard error with exit 64.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/version.h"
#include "tests/process_runner.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

struct Program {
  // The name the program must call itself in its output, also used as the test's suffix; the path
  // comes from a macro set by the build.
  const char* name;
  const char* path;
};

const Program kPrograms[] = {
    {"tly", TLY_BIN},
    {"tlycfg", TLYCFG_BIN},
    {"tlyview", TLYVIEW_BIN},
    {"mkboard", MKBOARD_BIN},
};

class ProgramOptions : public ::testing::TestWithParam<Program> {
 protected:
  // Runs the program with this single option, giving it the temporary folder that belongs to this
  // one test.
  testing::ProcessResult Run(const std::string& option) {
    return testing::RunPiped({GetParam().path, option}, {}, folder_.path().string());
  }

 private:
  testing::TempFolder folder_;
};

TEST_P(ProgramOptions, VersionIsOneLineWithThePackageAndItsVersion) {
  const testing::ProcessResult result = Run("--version");
  EXPECT_EQ(result.exit_code, 0);
  // Compares the whole output, so an extra line or a missing newline fails as well.
  EXPECT_EQ(result.out,
            std::string(GetParam().name) + " (tallyboard) " + std::string(kPackageVersion) + "\n");
  EXPECT_EQ(result.err, "");
}

TEST_P(ProgramOptions, HelpIsTheUsageOnStandardOutput) {
  const testing::ProcessResult result = Run("--help");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(result.out.starts_with("Usage: " + std::string(GetParam().name))) << result.out;
  // No escape byte may appear, since the output goes to a pipe and must stay plain text.
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(result.err, "");
}

// The suffix makes failures readable, as in .../tlycfg. GoogleTest accepts only letters, digits
// and underscores there and wants each name once, which binds new entries of kPrograms.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramOptions, ::testing::ValuesIn(kPrograms),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ProgramOptions, AnUnknownOptionIsRefusedWithTheUsageOnStandardError) {
  testing::TempFolder folder;
  for (const char* path : {TLY_BIN, TLYCFG_BIN}) {
    SCOPED_TRACE(path);
    const testing::ProcessResult result =
        testing::RunPiped({path, "--colour"}, {}, folder.path().string());
    // 64 is EX_USAGE of sysexits.h, the code for a wrongly used command.
    EXPECT_EQ(result.exit_code, 64);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("--colour"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Usage: "), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace tly
