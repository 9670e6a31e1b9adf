/*
 * Runs tables of fixed cases against the two text helpers of the error box: the message looked up
 * for an error number in the generator's and the editor's table, and the centring of a text in 32
 * columns.
 */
#include "common/error_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace tly {
namespace {

struct MessageCase {
  int error;
  // The texts expected from kGenerator and kEditor for the same number. They differ for 2, which
  // only the generator's table knows, and for unknown numbers, where only the generator's text
  // carries the number.
  std::string generator, editor;
};

TEST(ErrorMessage, GivesEachProgramsTextForTheNumber) {
  const MessageCase cases[] = {
      {2, "File Not Found!", "Unknow Error!"},
      {3, "Can't find directory!", "Can't find directory!"},
      {5, "Access denied!", "Access denied!"},
      {15, "Invalid driveletter specified!", "Invalid driveletter specified!"},
      {100, "Disk read error!", "Disk read error!"},
      {101, "Disk write error!", "Disk write error!"},
      {150, "Disk is write protected!", "Disk is write protected!"},
      {152, "Drive not ready!", "Drive not ready!"},
      {154, "CRC read error!", "CRC read error!"},
      {156, "Disk seek error!", "Disk seek error!"},
      {158, "Sector not found!", "Sector not found!"},
      {162, "Drive failure!", "Drive failure!"},
      // Numbers the table does not know.
      {0, "Unknow Error #0!", "Unknow Error!"},
      {4, "Unknow Error #4!", "Unknow Error!"},
      {103, "Unknow Error #103!", "Unknow Error!"},
      {255, "Unknow Error #255!", "Unknow Error!"},
  };
  for (const MessageCase& c : cases) {
    EXPECT_EQ(ErrorMessage(ErrorTable::kGenerator, c.error), c.generator) << c.error;
    EXPECT_EQ(ErrorMessage(ErrorTable::kEditor, c.error), c.editor) << c.error;
  }
}

TEST(CentreIn32, PutsTheSmallerHalfOfThePaddingOnTheLeft) {
  struct Case {
    std::string text;
    std::size_t left, right;
  };
  // The padding is 32 less the length, and an odd column goes to the right: 15 characters leave
  // 17, split 8 and 9.
  const Case cases[] = {
      {"Access denied!", 9, 9},   // 14 characters
      {"File Not Found!", 8, 9},  // 15 characters
      {"", 16, 16},
      {"X", 15, 16},
      {"Invalid driveletter specified!", 1, 1},  // 30, the longest of the table
      {std::string(31, 'a'), 0, 1},
      {std::string(32, 'a'), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentreIn32(c.text), std::string(c.left, ' ') + c.text + std::string(c.right, ' '))
        << '"' << c.text << '"';
  }
}

// At 40 characters there is nothing left to pad, and the text must not be cut to 32 either.
TEST(CentreIn32, LeavesALongerTextWhole) {
  const std::string text(40, 'z');
  EXPECT_EQ(CentreIn32(text), text);
}

}  // namespace
}  // namespace tly
