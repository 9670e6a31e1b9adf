#include "generator/reports/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace tly {
namespace {

std::string Sp(int n) { return std::string(n, ' '); }

struct PerUserCase {
  std::int64_t value, users;
  int width;
  std::int64_t scale;
  std::string expected;
};

TEST(PerUserTextTest, TwoDecimalsRightAlignedInTheWidth) {
  const PerUserCase cases[] = {
      {1234, 100, 15, 100, Sp(10) + "12.34"},
      {5, 100, 15, 100, Sp(11) + "0.05"},
      {0, 100, 15, 100, Sp(11) + "0.00"},
      {42, 100, 15, 100, Sp(11) + "0.42"},
      {1, 8, 15, 100, Sp(11) + "0.13"},         // 12.5 hundredths: halves away from zero
      {16, 10, 15, 100, Sp(11) + "1.60"},       // divided by every record
      {23, 40, 13, 100, Sp(9) + "0.58"},        // exactly 57.5 hundredths
      {45, 120, 13, 10000, Sp(8) + "37.50"},    // a percentage
      {120, 120, 13, 10000, Sp(7) + "100.00"},  // 100 per cent in a wide field
      {7, 200, 5, 10000, " 3.50"},
      {200, 200, 5, 10000, "100.0"},  // q = 10000 with width 5: cut to the field
      {1, 3, 15, 100, Sp(11) + "0.33"},
      {2, 3, 15, 100, Sp(11) + "0.67"},
  };
  for (const PerUserCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.value << "/" << c.users << " w" << c.width << " x" << c.scale);
    EXPECT_EQ(PerUserText(c.value, c.users, c.width, c.scale), c.expected);
  }
}

TEST(PerUserTextTest, FiguresLongerThanTheFieldFollowThePointRules) {
  // Width 5: q of 5 digits keeps one decimal, of 6 ends with the point, of 7 has no point.
  EXPECT_EQ(PerUserText(12345, 100, 5, 100), "123.4");
  EXPECT_EQ(PerUserText(123456, 100, 5, 100), "1234.");
  EXPECT_EQ(PerUserText(1234567, 100, 5, 100), "1234567");
  // 64-bit sums keep the rules far beyond 32 bits: 15 digits in 15 keep one decimal.
  EXPECT_EQ(PerUserText(std::int64_t{1} << 40, 1, 15, 100), "1099511627776.0");
  EXPECT_EQ(PerUserText(std::numeric_limits<std::int64_t>::max(), 1, 15, 100),
            "922337203685477580700");
}

TEST(PerUserTextTest, NegativeFigureIsTheMinusSignBeforeTheFigureOfItsAbsoluteValue) {
  EXPECT_EQ(PerUserText(-1234, 100, 15, 100), Sp(9) + "-12.34");
  EXPECT_EQ(PerUserText(-5, 100, 15, 100), Sp(10) + "-0.05");
  EXPECT_EQ(PerUserText(-1, 8, 15, 100), Sp(10) + "-0.13");
  EXPECT_EQ(PerUserText(-200, 200, 5, 10000), "-100.0");
  EXPECT_EQ(PerUserText(-1, 1000, 15, 100), Sp(11) + "0.00");  // rounds to zero: no sign
  EXPECT_EQ(PerUserText(std::numeric_limits<std::int64_t>::min(), 1, 15, 100),
            "-922337203685477580800");
}

TEST(PerUserTextTest, ZeroUsersGiveZeroOverZeroAndNotAvailableOtherwiseRightAligned) {
  EXPECT_EQ(PerUserText(0, 0, 15, 100), Sp(11) + "0.00");
  EXPECT_EQ(PerUserText(7, 0, 15, 100), Sp(12) + "n/a");
  EXPECT_EQ(PerUserText(-7, 0, 13, 10000), Sp(10) + "n/a");
  EXPECT_EQ(PerUserText(0, 0, 5, 10000), " 0.00");
  EXPECT_EQ(PerUserText(3, 0, 5, 10000), "  n/a");
}

struct RatioCase {
  std::int64_t a, b;
  std::string expected;
};

TEST(RatioTextTest, TwoDecimalsLeftAlignedInWidthLessOne) {
  const RatioCase cases[] = {
      {300, 120, "2.50   "},       {120, 120, "1.00   "},   {0, 120, "0.00   "},
      {1, 8, "0.13   "},           {12345, 10, "1234.50"},  {-300, 120, "-2.50  "},
      {300, -120, "-2.50  "},      {0, 0, "0.00   "},        // zero divisor over zero
      {5, 0, "n/a    "},                                     // zero divisor
      {-5, 0, "n/a    "},          {100000, 1, "100000.0"},  // eight digits keep one decimal
      {1000000, 1, "1000000."},                              // nine end with the point
      {10000000, 1, "1000000000"},
  };
  for (const RatioCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ":" << c.b);
    EXPECT_EQ(RatioText(c.a, c.b, 8), c.expected);
  }
}

TEST(PaddingTest, FiguresAndTextsArePaddedButNeverCut) {
  EXPECT_EQ(PaddedNumber(42, 6), "    42");
  EXPECT_EQ(PaddedNumber(1234567, 6), "1234567");
  EXPECT_EQ(PaddedNumber(-5, 9), "       -5");
  EXPECT_EQ(PadRight("Ann", 5), "Ann  ");
  EXPECT_EQ(PadRight("Annabel", 5), "Annabel");
  EXPECT_EQ(PadLeft("Annabel", 5), "Annabel");
}

}  // namespace
}  // namespace tly
