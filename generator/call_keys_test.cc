#include "generator/call_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal.h"

namespace tly {
namespace {

struct ParseCase {
  std::string text;
  std::int32_t value;
  int error_position;  // 0: a valid integer
};

TEST(ParseInteger, ReadsAWholeIntegerOrNamesWhereItFails) {
  const std::vector<ParseCase> cases = {
      {"911231", 911231, 0},
      {"0905", 905, 0},
      {"  12", 12, 0},
      {"+7", 7, 0},
      {"-5", -5, 0},
      {"0", 0, 0},
      {"2147483647", 2147483647, 0},
      {"-2147483648", -2147483647 - 1, 0},
      {"", 0, 1},     // nothing: just past the end
      {"   ", 0, 4},  // all spaces: just past the end
      {"-", 0, 2},    // a sign without digits
      {" +", 0, 3},
      {"ab", 0, 1},
      {"  x9", 0, 3},  // positions count the skipped spaces
      {"12a", 0, 3},
      {"1 2", 0, 2},
      {"12 ", 0, 3},  // trailing spaces are not part of a number
      {"--1", 0, 2},
      {"1-2", 0, 2},
      {"2147483648", 0, 10},  // the digit that leaves 32 bits
      {"-2147483649", 0, 11},
      {"99999999999", 0, 10},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    const IntegerText result = ParseInteger(c.text);
    EXPECT_EQ(result.value, c.value);
    EXPECT_EQ(result.error_position, c.error_position);
    EXPECT_EQ(result.Valid(), c.error_position == 0);
  }
}

struct KeyCase {
  std::string text;
  std::string key_text;
  std::int32_t value;
  int error_position;
};

TEST(DateKey, MovesTheYearToTheFront) {
  const std::vector<KeyCase> cases = {
      {"12-31-91", "911231", 911231, 0},
      {"03-05-91", "910305", 910305, 0},
      {"01-01-00", "000101", 101, 0},
      {"1-2-91", "9112", 9112, 0},
      {"ab-cd-ef", "efabcd", 0, 1},
      {"12-31-9x", "9x1231", 0, 2},
      {"", "", 0, 1},
      {"5", "5", 5, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(DateKeyText(c.text), c.key_text);
    const IntegerText key = DateKeyOf(c.text);
    EXPECT_EQ(key.value, c.value);
    EXPECT_EQ(key.error_position, c.error_position);
  }
}

TEST(TimeKey, DropsTheColon) {
  const std::vector<KeyCase> cases = {
      {"09:05", "0905", 905, 0},
      {"23:59", "2359", 2359, 0},
      {"9:30", "930", 930, 0},
      {"00:00", "0000", 0, 0},
      {"ab:cd", "abcd", 0, 1},
      {"12:3x", "123x", 0, 4},
      {"", "", 0, 1},
      {"  :  ", "    ", 0, 5},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(TimeKeyText(c.text), c.key_text);
    const IntegerText key = TimeKeyOf(c.text);
    EXPECT_EQ(key.value, c.value);
    EXPECT_EQ(key.error_position, c.error_position);
  }
}

std::uint64_t Pack(std::string_view text) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  }
  return word;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every byte value at every place of a plain text: the quick readers take exactly the texts
// of the form (digits where the form has digits, its separators elsewhere) and give the key
// the general conversion gives.
TEST(PlainKeys, TakeExactlyTheirFormAndAgreeWithTheGeneralWay) {
  struct Form {
    std::string sample;
    std::string shape;  // 'd' a digit, else the character itself
    bool date;
  };
  const std::vector<Form> forms = {{"12-31-91", "dd-dd-dd", true}, {"09:05", "dd:dd", false}};
  for (const Form& form : forms) {
    for (std::size_t at = 0; at < form.sample.size(); ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string text = form.sample;
        text[at] = static_cast<char>(byte);
        SCOPED_TRACE("\"" + text + "\"");
        bool of_form = true;
        for (std::size_t i = 0; i < text.size(); ++i) {
          of_form &= form.shape[i] == 'd' ? IsDigit(text[i]) : text[i] == form.shape[i];
        }
        const IntegerText general = form.date ? DateKeyOf(text) : TimeKeyOf(text);
        std::int32_t date_key = -1;
        std::uint16_t time_key = 0xFFFF;
        const bool plain = form.date ? PlainDateKey(Pack(text), date_key)
                                     : PlainTimeKey(Pack(text) | 0xABCDEF0000000000, time_key);
        ASSERT_EQ(plain, of_form);
        if (plain) {
          EXPECT_TRUE(general.Valid());
          EXPECT_EQ(form.date ? date_key : time_key, general.value);
        }
      }
    }
  }
}

TEST(PlainKeys, DatesInTheOrderOfTheirKeys) {
  const std::vector<std::string> dates = {"01-01-00", "12-31-00", "01-01-01", "02-28-91",
                                          "12-31-91", "01-01-92", "06-15-99", "99-99-99",
                                          "00-00-00", "10-09-09", "09-10-09"};
  for (const std::string& a : dates) {
    SCOPED_TRACE(a);
    const std::int32_t key_a = DateKeyOf(a).value;
    EXPECT_EQ(PlainDateOrderOfKey(key_a), PlainDateOrder(Pack(a)));
    for (const std::string& b : dates) {
      const std::int32_t key_b = DateKeyOf(b).value;
      EXPECT_EQ(PlainDateOrder(Pack(a)) < PlainDateOrder(Pack(b)), key_a < key_b) << b;
    }
  }
}

TEST(TimeKey, KeepsSixteenBits) {
  ScriptedTerminal terminal(false);
  GeneratorConsole console(terminal);
  EXPECT_EQ(TimeKey("99999", console), 99999 % 65536);
  EXPECT_EQ(TimeKey("-1:00", console), 65536 - 100);
  EXPECT_TRUE(terminal.Lines().empty());
}

TEST(CallKeys, ATextThatIsNoNumberWritesTheErrorLineAndGivesZero) {
  ScriptedTerminal terminal(false);
  GeneratorConsole console(terminal);
  EXPECT_EQ(DateKey("12-31-91", console), 911231);
  EXPECT_EQ(TimeKey("09:05", console), 905);
  EXPECT_TRUE(terminal.Lines().empty());

  EXPECT_EQ(DateKey("12-3x-91", console), 0);  // "91123x"
  EXPECT_EQ(TimeKey("ab:cd", console), 0);
  EXPECT_EQ(TimeKey("", console), 0);
  EXPECT_EQ(terminal.Lines(),
            (std::vector<std::string>{"Error at Position: 6", "Error at Position: 1",
                                      "Error at Position: 1"}));
}

TEST(CallKeys, OnAFullScreenTheErrorLineGoesToTheCursor) {
  ScriptedTerminal terminal(true);
  GeneratorConsole console(terminal);
  console.screen().SetCursor(1, 20);
  EXPECT_EQ(DateKey("xx-xx-xx", console), 0);
  const std::string line = "Error at Position: 1";
  EXPECT_EQ(terminal.Presented().Text(1, 20, static_cast<int>(line.size())), line);
  EXPECT_EQ(terminal.Presented().At(1, 20).attr, Attr(11, 0));
  EXPECT_EQ(console.screen().CursorRow(), 21);
  EXPECT_TRUE(terminal.Lines().empty());
}

}  // namespace
}  // namespace tly
