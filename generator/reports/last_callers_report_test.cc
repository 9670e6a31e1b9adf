/*
 * Checks the last callers screen, first the two text functions alone and then whole files. The
 * screen tests size the table with Clear, fill it with Add and write it in one encoding. Header,
 * Rule and Entry rebuild the expected ASC lines from their column widths, independently of the
 * literals in the report.
 */
#include "generator/reports/last_callers_report.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/reports/report_test_fixture.h"

namespace tly {
namespace {

using namespace report_test;

class LastCallersReportTest : public testing::Test {
 protected:
  std::string Write(Encoding encoding) {
    return fixture.Write(encoding,
                         [](const ReportInput& target) { return WriteLastCallersReport(target); });
  }
  void Add(int position, std::string_view name, std::int32_t date, std::uint16_t time) {
    // Positions count from 1 and the array from 0. Add leaves the table's count alone, so Clear
    // has to come first, and an entry can be placed beyond the count on purpose.
    RankEntry& e = fixture.run.tables.LastCallersTable.entries[position - 1];
    e.Name = CountedString<35>(name);
    e.Date = date;
    e.Time = time;
  }
  // Layout: position in 5 and 6, name 10 to 44, date 46 to 53, time 57 to 61.
  static std::string Entry(const std::string& position, const std::string& name,
                           const std::string& date, const std::string& time) {
    // 3 + 2 + 3 + 35 + 1 + 8 + 3 + 5 + 1 makes the 61 characters between the borders.
    return AscBodyLine(Blanks(3) + Padded(position, 2) + Blanks(3) + Filled(name, 35) + " " + date +
                       Blanks(3) + time + " ");
  }
  static std::string Header() {
    return AscBodyLine(Blanks(3) + "N\xa7" + Blanks(3) + "Username" + Blanks(30) + "Date" +
                       Blanks(5) + "Time " + " ");
  }
  static std::string Rule() {
    return AscBodyLine(Blanks(2) + Chars('\xc4', 3) + Blanks(3) + Chars('\xc4', 35) + " " +
                       Chars('\xc4', 8) + Blanks(3) + Chars('\xc4', 5) + " ");
  }

  ReportFixture fixture;
};

TEST_F(LastCallersReportTest, DateAndTimeTexts) {
  struct Case {
    std::int32_t date;
    std::string text;
  };
  // As numbers, dates from 2000 to 2009 lose their leading zero: 50115 stands for 050115 and 11231
  // for 011231.
  for (const Case& c : {Case{910315, "03-15-91"}, Case{50115, "01-15-05"}, Case{11231, "12-31-01"},
                        Case{991231, "12-31-99"}}) {
    EXPECT_EQ(LastCallDateText(c.date), c.text) << c.date;
  }
  struct TimeCase {
    std::uint16_t time;
    std::string text;
  };
  // 5 needs three zeros before the colon can go in, and 12345 shows that the text stays at five
  // characters.
  for (const TimeCase& c : {TimeCase{930, "09:30"}, TimeCase{0, "00:00"}, TimeCase{2359, "23:59"},
                            TimeCase{5, "00:05"}, TimeCase{12345, "12:34"}}) {
    EXPECT_EQ(LastCallTimeText(c.time), c.text) << c.time;
  }
}

TEST_F(LastCallersReportTest, CompletePlainFileLineByLine) {
  fixture.run.tables.LastCallersTable.Clear(10);
  Add(1, "Ann Lee", 910315, 930);
  Add(2, "Bob Stone", 910314, 2359);
  // Midnight is the time 0 and is still printed, since only a zero date marks an entry as empty.
  // The lines follow table order; the report does not sort them by date.
  Add(3, "Cy Young", 50115, 0);
  const std::string expected = AscHead("Last Callers (Date/Time)", Blanks(17) + "Harbour Light") +
                               Header() + Rule() + Entry("1", "Ann Lee", "03-15-91", "09:30") +
                               Entry("2", "Bob Stone", "03-14-91", "23:59") +
                               Entry("3", "Cy Young", "01-15-05", "00:00") + AscBottom();
  EXPECT_EQ(Write(Encoding::kAsc), expected);
}

TEST_F(LastCallersReportTest, EmptyTableAndTheCountLimit) {
  fixture.run.tables.LastCallersTable.Clear(10);
  EXPECT_EQ(Write(Encoding::kAsc),
            AscHead("Last Callers (Date/Time)", Blanks(17) + "Harbour Light") + Header() + Rule() +
                AscBottom());

  // Each missing name has its own cause: Bob Stone is within the count but has no date, and Cy
  // Young has a date but stands at position 3 of 2.
  fixture.run.tables.LastCallersTable.Clear(2);
  Add(1, "Ann Lee", 910315, 930);
  Add(2, "Bob Stone", 0, 930);  // date 0: an empty entry
  Add(3, "Cy Young", 910313, 930);
  const std::string file = Write(Encoding::kAsc);
  EXPECT_NE(file.find("Ann Lee"), std::string::npos);
  EXPECT_EQ(file.find("Bob Stone"), std::string::npos);
  EXPECT_EQ(file.find("Cy Young"), std::string::npos);
}

// A run of 35 would fit AVATAR's repeat command, so this pins the rule to written-out characters
// and to a single frame colour up to the border.
TEST_F(LastCallersReportTest, TheRuleIsPlainInAvatarToo) {
  fixture.run.tables.LastCallersTable.Clear(10);
  Add(1, "Ann Lee", 910315, 930);
  Add(2, "Bob Stone", 910314, 2359);
  const std::string frame = "\x16\x01\x1f";
  const std::string shadow = std::string("\x16\x01\x01", 3);
  const std::string avt = Write(Encoding::kAvt);
  EXPECT_NE(
      avt.find(frame + kV + Blanks(2) + Chars('\xc4', 3) + Blanks(3) + Chars('\xc4', 35) + " " +
               Chars('\xc4', 8) + Blanks(3) + Chars('\xc4', 5) + " " + kV + shadow + kShadowEnd),
      std::string::npos);
  // The leader has attribute 1E followed by the blink command 16 02; the second line has attribute
  // 1B and no blink.
  EXPECT_NE(avt.find(frame + kV + Blanks(3) + "\x16\x01\x1e\x16\x02 1   Ann Lee"),
            std::string::npos);
  EXPECT_NE(avt.find(frame + kV + Blanks(3) + "\x16\x01\x1b 2   Bob Stone"), std::string::npos);
}

}  // namespace
}  // namespace tly
