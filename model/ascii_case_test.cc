#include "model/ascii_case.h"

#include <gtest/gtest.h>

namespace tly {
namespace {

TEST(AsciiCaseTest, OnlyLettersAToZChange) {
  // 0x84 is a code page 437 letter (a with diaeresis): DOS names keep it as it is.
  EXPECT_EQ(AsciiUpperCase("abz AZ 09 \x84{`"), "ABZ AZ 09 \x84{`");
  EXPECT_EQ(AsciiUpperCase(""), "");
  EXPECT_EQ(AsciiUpper('a'), 'A');
  EXPECT_EQ(AsciiUpper('z'), 'Z');
  EXPECT_EQ(AsciiUpper('@'), '@');
  EXPECT_EQ(AsciiUpper('{'), '{');
}

}  // namespace
}  // namespace tly
