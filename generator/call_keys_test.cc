#include "generator/call_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/scripted_terminal.h"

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

// Each case through both forms of one key: the text it converts and the number it gives.
void ExpectKeys(const std::vector<KeyCase>& cases, std::string (*key_text)(std::string_view),
                IntegerText (*key_of)(std::string_view)) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(key_text(c.text), c.key_text);
    const IntegerText key = key_of(c.text);
    EXPECT_EQ(key.value, c.value);
    EXPECT_EQ(key.error_position, c.error_position);
  }
}

TEST(DateKey, MovesTheYearToTheFront) {
  const std::vector<KeyCase> cases = {
      {"12-31-91", "911231", 911231, 0},
      {"03-05-91", "910305", 910305, 0},
      {"01-01-00", "000101", 101, 0},
      {"1-2-91", "9112", 9112, 0},
      {"12-31-9", "19123", 19123, 0},  // "12319"
      {"00-00-00", "000000", 0, 0},    // digits only are asked for
      {"ab-cd-ef", "efabcd", 0, 1},
      {"12-31-9x", "9x1231", 0, 2},
      {"12-31-9 ", "9 1231", 0, 2},
      {" 1-02-91", "91 102", 0, 3},
      {"+1-31-91", "91+131", 0, 3},
      {"12/31/91", "9112/31/", 0, 5},
      {"", "", 0, 1},
      {"5", "5", 5, 0},
  };
  ExpectKeys(cases, DateKeyText, DateKeyOf);
}

TEST(TimeKey, DropsTheColon) {
  const std::vector<KeyCase> cases = {
      {"09:05", "0905", 905, 0}, {"23:59", "2359", 2359, 0},
      {"9:30", "930", 930, 0},   {" 9:30", " 930", 930, 0},
      {"+9:05", "+905", 905, 0}, {"24:99", "2499", 2499, 0},  // digits only are asked for
      {"00:00", "0000", 0, 0},   {"ab:cd", "abcd", 0, 1},
      {"12:3x", "123x", 0, 4},   {"", "", 0, 1},
      {"  :  ", "    ", 0, 5},
  };
  ExpectKeys(cases, TimeKeyText, TimeKeyOf);
}

// Every byte value at every place of the forms the BBS writes, which the user pass reads
// straight from their digits: the keys and error lines are those of the general conversion.
TEST(CallKeys, ThePlainFormsGiveTheKeysOfTheGeneralWay) {
  struct Form {
    std::string sample;
    bool date;
  };
  for (const Form& form : {Form{"12-31-91", true}, Form{"09:05", false}}) {
    for (std::size_t at = 0; at < form.sample.size(); ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string text = form.sample;
        text[at] = static_cast<char>(byte);
        SCOPED_TRACE("\"" + text + "\"");
        ScriptedTerminal terminal(false);
        GeneratorConsole console(terminal);
        const IntegerText general = form.date ? DateKeyOf(text) : TimeKeyOf(text);
        const std::int32_t key = form.date ? DateKey(text, console) : TimeKey(text, console);
        if (general.Valid()) {
          EXPECT_EQ(key, form.date ? general.value : general.value & 0xFFFF);
          EXPECT_TRUE(terminal.Lines().empty());
        } else {
          EXPECT_EQ(key, 0);
          EXPECT_EQ(terminal.Lines(),
                    std::vector<std::string>{ErrorAtPositionLine(general.error_position)});
        }
      }
    }
  }
}

// The word-at-a-time check of the plain forms, case by case: the bytes on either side of the
// digits and of the separators, bytes with the high bit set, a byte that would carry into
// the next one, and texts one character short or long.
TEST(CallKeys, TheWordCheckTakesExactlyThePlainForms) {
  struct FormCase {
    std::string text;
    bool plain;
  };
  const std::vector<FormCase> dates = {
      {"12-31-91", true},
      {"00-00-00", true},
      {"99-99-99", true},
      {"1/-31-91", false},
      {"12-3:-91", false},
      {"12-31-9/", false},
      {":2-31-91", false},
      {"12/31/91", false},
      {"12-31+91", false},
      {"12,31-91", false},
      {"12-31-9", false},
      {"12-31-911", false},
      {"", false},
      {"1 -31-91", false},
      {"±"
       "2-31-91",
       false},
      {"12-31-ú"
       "1",
       false},
      {std::string("12-31-9\0", 8), false},
      {"12-31-9?", false},
      {"12-31-9", false},
  };
  for (const FormCase& c : dates) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(call_keys_detail::IsPlainDate(c.text), c.plain);
  }
  const std::vector<FormCase> times = {
      {"09:05", true},
      {"00:00", true},
      {"99:99", true},
      {"09;05", false},
      {"09:0:", false},
      {"/9:05", false},
      {"09-05", false},
      {"9:05", false},
      {"09:050", false},
      {"", false},
      {"09:ú"
       "5",
       false},
      {"°"
       "9:05",
       false},
      {"09:5 ", false},
  };
  for (const FormCase& c : times) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(call_keys_detail::IsPlainTime(c.text), c.plain);
  }
}

TEST(CallKeys, PlainFormsAreReadFromTheirDigits) {
  using namespace call_keys_detail;
  EXPECT_EQ(PlainDateValue("12-31-91"), 911231);
  EXPECT_EQ(PlainDateValue("01-02-03"), 30102);
  EXPECT_EQ(PlainDateValue("99-99-99"), 999999);
  EXPECT_EQ(PlainTimeValue("09:05"), 905);
  EXPECT_EQ(PlainTimeValue("99:99"), 9999);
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
