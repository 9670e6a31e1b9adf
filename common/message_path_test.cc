/*
 * Checks the exact failure line with a path and without one, where an empty path must drop the
 * brackets and their leading space.
 */
#include "common/message_path.h"

#include <gtest/gtest.h>

#include <string>

namespace tly {
namespace {

TEST(ProgramLine, ProgramWhatAndThePathInBrackets) {
  EXPECT_EQ(ProgramLine("tly", "Access denied!", "/srv/bbs/txt/"),
            "tly: Access denied! (/srv/bbs/txt/)");
  EXPECT_EQ(ProgramLine("tlycfg", "ERROR: RA environment variable not found", ""),
            "tlycfg: ERROR: RA environment variable not found");
}

}  // namespace
}  // namespace tly
