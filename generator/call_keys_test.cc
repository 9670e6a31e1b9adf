#include "generator/call_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// The last call's two fields as a record holds them: each a length byte and its characters.
std::array<std::uint8_t, 15> LastCallFields(std::string_view time, std::string_view date,
                                            int time_length, int date_length) {
  std::array<std::uint8_t, 15> fields{};
  fields[0] = static_cast<std::uint8_t>(time_length);
  std::copy(time.begin(), time.end(), fields.begin() + 1);
  fields[6] = static_cast<std::uint8_t>(date_length);
  std::copy(date.begin(), date.end(), fields.begin() + 7);
  return fields;
}

std::vector<std::uint8_t> RecordWith(const std::array<std::uint8_t, 15>& fields) {
  std::vector<std::uint8_t> record(kUserRecordSize, 0);
  std::copy(fields.begin(), fields.end(), record.begin() + UserRecordLayout::LastCallTime.offset);
  return record;
}

// Every byte value at every place of the two fields, length bytes included, around the forms
// the BBS writes, which the user pass reads straight from their digits: the keys and error
// lines are those of the general conversion of the texts the record holds.
TEST(LastCallKeys, ThePlainFormsGiveTheKeysOfTheGeneralWay) {
  const std::array<std::uint8_t, 15> sample = LastCallFields("09:05", "12-31-91", 5, 8);
  for (std::size_t at = 0; at < sample.size(); ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      std::array<std::uint8_t, 15> fields = sample;
      fields[at] = static_cast<std::uint8_t>(byte);
      const std::vector<std::uint8_t> bytes = RecordWith(fields);
      const UserRecord user(bytes);
      SCOPED_TRACE("\"" + std::string(user.LastCallTime()) + "\" \"" +
                   std::string(user.LastCallDate()) + "\" at " + std::to_string(at));
      ScriptedTerminal terminal(false);
      GeneratorConsole console(terminal);
      const LastCallKeys keys(user, console);

      const IntegerText date = DateKeyOf(user.LastCallDate());
      const IntegerText time = TimeKeyOf(user.LastCallTime());
      std::vector<std::string> lines;
      for (const IntegerText& key : {date, time}) {
        if (!key.Valid()) lines.push_back(ErrorAtPositionLine(key.error_position));
      }
      EXPECT_EQ(keys.Date(), date.value);
      EXPECT_EQ(keys.Time(), time.value & 0xFFFF);
      EXPECT_EQ(terminal.Lines(), lines);
    }
  }
}

// The check of both fields at once, case by case: the bytes on either side of the digits and
// of the separators, bytes with the high bit set, a byte that would carry into the next one,
// and length bytes one short or long. Any other length byte takes the general way.
TEST(LastCallKeys, TheWordCheckTakesExactlyThePlainForms) {
  struct FormCase {
    std::string time, date;
    bool plain;
    int time_length = 5, date_length = 8;
  };
  const std::vector<FormCase> cases = {
      {"09:05", "12-31-91", true},
      {"00:00", "00-00-00", true},
      {"99:99", "99-99-99", true},
      {"09:05", "1/-31-91", false},
      {"09:05", "12-3:-91", false},
      {"09:05", "12-31-9/", false},
      {"09:05", ":2-31-91", false},
      {"09:05", "/2-31-91", false},
      {"09:05", "12/31/91", false},
      {"09:05", "12-31+91", false},
      {"09:05", "12,31-91", false},
      {"09:05", "1 -31-91", false},
      {"09:05",
       "\xB1"
       "2-31-91",
       false},
      {"09:05",
       "12-31-\xA3"
       "1",
       false},
      {"09:05", std::string("12-31-9\0", 8), false},
      {"09:05", "12-31-9?", false},
      {"09;05", "12-31-91", false},
      {"09:0:", "12-31-91", false},
      {"/9:05", "12-31-91", false},
      {"09-05", "12-31-91", false},
      {"09:\xA3"
       "5",
       "12-31-91", false},
      {"\xF8"
       "9:05",
       "12-31-91", false},
      {"09:5 ", "12-31-91", false},
      {"09:05", "12-31-91", false, 4},
      {"09:05", "12-31-91", false, 6},
      {"09:05", "12-31-91", false, 5, 7},
      {"09:05", "12-31-91", false, 5, 9},
      {"09:05", "12-31-91", false, 0, 8},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE("\"" + c.time + "\" \"" + c.date + "\" " + std::to_string(c.time_length) + " " +
                 std::to_string(c.date_length));
    const std::array<std::uint8_t, 15> fields =
        LastCallFields(c.time, c.date, c.time_length, c.date_length);
    EXPECT_EQ(call_keys_detail::LastCallWords(fields).Plain(), c.plain);
  }
}

TEST(LastCallKeys, PlainFormsAreReadFromTheirDigits) {
  struct DigitsCase {
    std::string time, date;
    std::int32_t date_key;
    std::uint16_t time_key;
  };
  const std::vector<DigitsCase> cases = {
      {"09:05", "12-31-91", 911231, 905},
      {"00:00", "01-02-03", 30102, 0},
      {"99:99", "99-99-99", 999999, 9999},
      {"23:59", "00-00-00", 0, 2359},
  };
  for (const DigitsCase& c : cases) {
    SCOPED_TRACE(c.time + " " + c.date);
    const call_keys_detail::LastCallWords words(LastCallFields(c.time, c.date, 5, 8));
    ASSERT_TRUE(words.Plain());
    EXPECT_EQ(words.DateKey(), c.date_key);
    EXPECT_EQ(words.TimeKey(), c.time_key);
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
