/*
 * Runs SelectionScreen with scripted answers and checks the questions, the values offered and the
 * record. A wanted screen with a count takes three fields (question, count, header), one without a
 * count takes two, and an unwanted one just its question. The number of scripted keys and the
 * index of each captured screen follow from this, so a change to the fields asked shifts both.
 */
#include "editor/selection_screen.h"

#include <gtest/gtest.h>

#include "editor/editor_test_fixture.h"
#include "editor/title_screen.h"

namespace tly {
namespace {

class SelectionScreenTest : public EditorSessionTest {
 protected:
  // SelectionScreen begins by restoring the work frame, so the frame has to be drawn beforehand.
  SelectionScreenTest() { DrawWorkFrame(session_); }
};

TEST_F(SelectionScreenTest, QuestionsInTheirOrderWithCountAndHeader) {
  // Every screen answered "Yes" with its offered count and header.
  Enters(8 * 3 + 3 * 2);
  // The 30 Enters serve eight screens with a count at three each and three without at two each.
  EXPECT_FALSE(SelectionScreen(session_).escaped);
  const Screen& s = AtKey(0);
  ExpectText(s, 26, 5, " Statistic Screen Selection ", Attr(12, 0));
  EXPECT_EQ(s.Text(3, 8, 67),
            "Now you can select which statistics the RemoteAccess<tm> Tallyboard");
  ExpectText(s, 3, 9, "should be processed with this TLY Configuration File.", Attr(4, 0));

  struct Asked {
    std::string question;
    bool count;
    std::string header;
  } asked[] = {
      {"Do you want TLY to create 'Most Active Message Areas' ?  : ", true,
       "Most Active Message Areas"},
      {"Do you want TLY to create 'Best Uploaders (KB)' ?  : ", true, "Best Uploaders (KB)"},
      {"Do you want TLY to create 'Best Downloaders (KB)' ?  : ", true, "Best Downloaders (KB)"},
      {"Do you want TLY to create 'Best Uploaders (Times)' ?  : ", true, "Best Uploaders (Times)"},
      {"Do you want TLY to create 'Best Downloaders (Times)' ?  : ", true,
       "Best Downloaders (Times)"},
      {"Do you want TLY to create 'Best Callers (Times)' ?  : ", true, "Best Callers (Times)"},
      {"Do you want TLY to create 'Best Message Writers' ?  : ", true, "Best Message Writers"},
      {"Do you want TLY to create 'Last Callers' ?  : ", true, "Last Callers (Date/Time)"},
      {"Do you want TLY to create 'The File Report' ?  : ", false, "The File Report"},
      {"Do you want TLY to create 'The System Report' ?  : ", false, "The System Report"},
      {"Do you want TLY to create 'The Security Report' ?  : ", false, "The Security Report"},
  };
  // Advances once for each question, count and header, in step with the keys, so a missing or
  // extra field would upset the checks after it.
  std::size_t k = 0;
  for (const Asked& a : asked) {
    const Screen& q = AtKey(k++);
    const int width = static_cast<int>(a.question.size());
    EXPECT_EQ(q.Text(3, 12, width), a.question);
    EXPECT_EQ(q.Text(3 + width, 12, 7), "Yes  No") << a.question;
    // The previous question's lines are gone.
    EXPECT_EQ(q.Text(3, 13, 30), std::string(30, ' ')) << a.question;
    EXPECT_EQ(q.Text(3, 14, 30), std::string(30, ' ')) << a.question;
    int header_row = 13;
    if (a.count) {
      const Screen& c = AtKey(k++);
      EXPECT_EQ(c.Text(3, 13, 36), "\xFE  How many items (Top X)         : ") << a.question;
      // The prompt is 36 characters long and starts at column 3, which puts the field at 3 + 36 =
      // 39.
      EXPECT_EQ(c.Text(39, 13, 2), "10") << a.question;
      header_row = 14;
    }
    const Screen& h = AtKey(k++);
    EXPECT_EQ(h.Text(3, header_row, 36), "\xFE  Enter the header of the screen : ") << a.question;
    EXPECT_EQ(h.Text(39, header_row, static_cast<int>(a.header.size())), a.header);
    EXPECT_EQ(h.At(39, header_row).attr, Attr(0, 7));
  }
}

TEST_F(SelectionScreenTest, AnsweringNoKeepsCountAndHeaderAndYesTurnsAScreenOn) {
  ConfigRecord& r = session_.record;
  // CALL is the sixth screen asked and AREA the first, so the test has one change at the start and
  // one in the middle.
  const int call = Info(ScreenId::kCall).selected_index;
  const int area = Info(ScreenId::kArea).selected_index;
  r.Selected[call] = 0;
  r.TopCount[Info(ScreenId::kArea).top_count_index] = 0;  // shown as 1, the minimum
  r.Header[area].Assign("Areas");
  // AREA: No. ULKB to DLTM: Yes. CALL: Yes with count 1 (typed) and its header. Rest: Yes.
  terminal_.AddKeys({key::kRight, key::kEnter});
  Enters(4 * 3);
  // CALL was set to 0 and is offered as "No", so Left is needed to reach "Yes". Alt-D clears the
  // offered count before the 1 is typed.
  terminal_.AddKeys({key::kLeft, key::kEnter, key::kAltD, '1', key::kEnter, key::kEnter});
  // What remains after CALL: two screens with a count and three without.
  Enters(2 * 3 + 3 * 2);
  EXPECT_FALSE(SelectionScreen(session_).escaped);
  EXPECT_EQ(r.Selected[area], 0);
  // Opening the count field and pressing Enter would have turned this 0 into 1, as the next test
  // shows.
  EXPECT_EQ(r.TopCount[Info(ScreenId::kArea).top_count_index], 0);  // never asked
  EXPECT_EQ(r.Header[area].View(), "Areas");
  EXPECT_EQ(r.Selected[call], 1);
  EXPECT_EQ(r.TopCountOf(ScreenId::kCall), 1);
  // The keys come out even, so the "No" for AREA skipped both its count and its header.
  EXPECT_EQ(terminal_.KeysLeft(), 0u);
}

TEST_F(SelectionScreenTest, ACountOfZeroIsOfferedAsOne) {
  session_.record.TopCount[Info(ScreenId::kArea).top_count_index] = 0;
  Enters(8 * 3 + 3 * 2);
  EXPECT_FALSE(SelectionScreen(session_).escaped);
  // Key 1 is read by the count field of AREA, the first screen. Behind the single digit stands the
  // pad character 250, which is 0xFA.
  EXPECT_EQ(AtKey(1).Text(39, 13, 2), "1\xFA");
  // Enter alone stores the offered minimum, without a digit typed.
  EXPECT_EQ(session_.record.TopCountOf(ScreenId::kArea), 1);
}

}  // namespace
}  // namespace tly
