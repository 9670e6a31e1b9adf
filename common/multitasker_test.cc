/*
 * Pins the multitasker check to its absent answer, with both version numbers at 0 as well.
 */
#include "common/multitasker.h"

#include <gtest/gtest.h>

namespace tly {
namespace {

TEST(DetectDesqview, ReportsItAbsent) {
  const MultitaskerInfo info = DetectDesqview();
  EXPECT_EQ(info.DesqviewPresent, 0);
  EXPECT_EQ(info.DesqviewMajor, 0);
  EXPECT_EQ(info.DesqviewMinor, 0);
}

}  // namespace
}  // namespace tly
