// The trends page as headless Chromium draws it, from a history of five days of a small board
// recorded by the run itself (real SQLite, the fake clock for each day): every bar and point
// stands where its figure says on the chart's own value axis, the figures are those of the
// board's days, the text alternative holds them, and the page fits a phone and a desktop
// without sideways scrolling. The test skips, saying why, where no Chromium is installed.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "generator/run.h"
#include "testing/fake_clock.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"
#include "tests/board_fixture.h"
#include "tests/headless_browser.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Values = std::vector<std::int64_t>;

constexpr const char* kPage = "/www/trends.html";

// The board on each day: the system's calls, three users' calls (Bob joins on the 4th) and
// the active messages of its two areas.
struct Day {
  CalendarDate date;
  std::int32_t system_calls;
  std::uint16_t ann_calls, bob_calls, cy_calls;
  std::uint16_t general, files;
};
const Day kDays[] = {
    {{2026, 12, 1}, 1000, 10, 0, 3, 100, 50},
    {{2026, 12, 2}, 1012, 12, 0, 3, 103, 50},
    {{2026, 12, 4}, 1020, 12, 2, 3, 104, 54},
    {{2026, 12, 5}, 1021, 13, 2, 4, 104, 54},
};

// What the page must show of those days, chart by chart: the series' figures, oldest first.
// The last 90 days of a five-day history are its days; 1 December is a Tuesday, so all of them
// fall in the week of Monday 30 November.
const std::map<std::string, std::vector<Values>> kExpected = {
    {"calls-day-recent", {{0, 12, 0, 8, 1}}},
    {"calls-month-recent", {{21}}},
    // All areas, then General and Files (equal, so in the order of their numbers).
    {"messages-day-recent", {{0, 3, 0, 5, 0}, {0, 3, 0, 1, 0}, {0, 0, 0, 4, 0}}},
    {"messages-month-recent", {{8}, {4}, {4}}},
    {"callers-week-recent", {{3}}},  // Ann, Bob (new) and Cy
    {"new-users-month-recent", {{1}}},
    {"calls-day-all", {{0, 12, 0, 8, 1}}},
    {"new-users-month-all", {{1}}},
};

class ChartsInBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (chromium_.empty()) {
      GTEST_SKIP() << "Chromium is not installed (Debian: apt-get install chromium); the trends "
                      "page was not checked in a browser";
    }
    fixture::Board board;
    board.areas = {"General", "Files"};
    board.config.UnwantedUsers[0].Assign("Sysop");
    files_.AddDirectory("/www");
    for (const Day& day : kDays) {
      board.SystemCalls = day.system_calls;
      board.users = {
          {.UserName = "Ann", .PostedCount = 5, .CallCount = day.ann_calls},
          {.UserName = "Cy", .CallCount = day.cy_calls},
          {.UserName = "Sysop", .CallCount = static_cast<std::uint16_t>(day.ann_calls * 9)}};
      if (day.bob_calls > 0) board.users.push_back({.UserName = "Bob", .CallCount = day.bob_calls});
      board.msg_info.ActivePerArea[0] = day.general;
      board.msg_info.ActivePerArea[1] = day.files;
      fixture::WriteBoard(board, files_);
      FakeClock clock(day.date, {3, 0, 0});
      ScriptedTerminal terminal(false);
      terminal.SetKeyboard(false);
      const int code = RunGenerator(
          {"--history", (temp_.path() / "board.history").string(), "--charts", kPage, "TLY.CFG"},
          terminal, clock, files_);
      ASSERT_EQ(code, 0) << ::testing::PrintToString(terminal.ErrorLines());
    }
    const std::vector<std::uint8_t> bytes = files_.FileBytes(kPage);
    ASSERT_FALSE(bytes.empty());
    page_ = temp_.path() / "trends.html";
    std::ofstream(page_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  Json Evaluate(const std::string& expression, int width) {
    const std::string text = browser_.Evaluate(page_, "JSON.stringify(" + expression + ")", width);
    EXPECT_FALSE(text.empty()) << "the browser gave nothing at " << width
                               << " px: " << browser_.Failure();
    return text.empty() ? Json() : Json::parse(text);
  }

  const std::string chromium_ = testing::FindChromium();
  testing::TempFolder temp_;
  testing::HeadlessBrowser browser_{chromium_, temp_.path()};
  MemoryFileSystem files_;
  fs::path page_;
};

// Every chart's parts where the browser put them, in the window's pixels.
const char* const kCharts = R"js([...document.querySelectorAll('figure.chart')].map(f => {
  const box = e => e.getBoundingClientRect();
  const middle = e => (box(e).top + box(e).bottom) / 2;
  return {
    id: f.id,
    grid: [...f.querySelectorAll('line.grid')].map(l => ({v: +l.dataset.value, y: middle(l)})),
    ticks: [...f.querySelectorAll('text.tick')].map(t => ({text: t.textContent, y: middle(t)})),
    marks: [...f.querySelectorAll('rect.bar, circle.point')].map(m => ({
      s: +m.dataset.series, i: +m.dataset.index, v: +m.dataset.value, bar: m.tagName == 'rect',
      top: box(m).top, bottom: box(m).bottom, y: middle(m), x: (box(m).left + box(m).right) / 2})),
    labels: [...f.querySelectorAll('text.label')].map(t => ({i: +t.dataset.index,
      x: (box(t).left + box(t).right) / 2})),
    rows: [...f.querySelectorAll('table.figures tbody tr')].map(
      tr => [...tr.children].map(c => c.textContent)),
    named: f.querySelector('svg').getAttribute('aria-labelledby').split(' ').map(
      id => document.getElementById(id).textContent).join(' ')
  };
}))js";

TEST_F(ChartsInBrowserTest, BarsAndPointsStandWhereTheirFiguresSay) {
  for (const int width : {360, 1280}) {
    SCOPED_TRACE(width);
    const Json charts = Evaluate(kCharts, width);
    ASSERT_EQ(charts.size(), 12u);  // six charts for each of the two ranges
    std::size_t checked = 0;
    for (const Json& chart : charts) {
      SCOPED_TRACE(chart["id"].get<std::string>());
      // The value axis: the zero line and the top line, in pixels.
      double zero = 0, top = 0, top_value = 0;
      for (const Json& line : chart["grid"]) {
        if (line["v"] == 0) zero = line["y"];
        if (line["v"].get<double>() > top_value) top_value = line["v"], top = line["y"];
      }
      ASSERT_GT(top_value, 0);
      // Each grid line is labelled with its value, beside it.
      ASSERT_EQ(chart["ticks"].size(), chart["grid"].size());
      for (std::size_t t = 0; t < chart["grid"].size(); ++t) {
        EXPECT_EQ(chart["ticks"][t]["text"], std::to_string(chart["grid"][t]["v"].get<int>()));
        EXPECT_NEAR(chart["ticks"][t]["y"].get<double>(), chart["grid"][t]["y"].get<double>(), 3.0);
      }
      ASSERT_LT(top, zero);                      // the axis goes up
      std::map<int, std::map<int, Json>> marks;  // by series, then index
      for (const Json& mark : chart["marks"]) {
        const double at = zero - (zero - top) * mark["v"].get<double>() / top_value;
        if (mark["bar"]) {
          EXPECT_NEAR(mark["bottom"].get<double>(), zero, 1.0);
          EXPECT_NEAR(mark["top"].get<double>(), at, 1.0);
        } else {
          EXPECT_NEAR(mark["y"].get<double>(), at, 1.0);
        }
        marks[mark["s"]][mark["i"]] = mark;
      }
      // Left to right in the order of the labels, each label under its own mark.
      for (const auto& [series, by_index] : marks) {
        double x = -1;
        for (const auto& [index, mark] : by_index) {
          EXPECT_GT(mark["x"].get<double>(), x);
          x = mark["x"];
        }
      }
      double label_x = -1;
      for (const Json& label : chart["labels"]) {
        EXPECT_GT(label["x"].get<double>(), label_x);
        label_x = label["x"];
      }
      // The figures of the board's days, in the marks and in the table beside the chart.
      const auto expected = kExpected.find(chart["id"]);
      if (expected == kExpected.end()) continue;
      ++checked;
      ASSERT_EQ(marks.size(), expected->second.size());
      for (std::size_t s = 0; s < expected->second.size(); ++s) {
        const Values& values = expected->second[s];
        ASSERT_EQ(marks[static_cast<int>(s)].size(), values.size()) << "series " << s;
        ASSERT_EQ(chart["rows"].size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
          EXPECT_EQ(marks[static_cast<int>(s)][static_cast<int>(i)]["v"], values[i]);
          EXPECT_EQ(chart["rows"][i][s + 1], std::to_string(values[i]));
        }
      }
    }
    EXPECT_EQ(checked, kExpected.size());
  }
}

TEST_F(ChartsInBrowserTest, TheTextAlternativeNamesEachChartAndHoldsItsFigures) {
  const Json charts = Evaluate(kCharts, 1280);
  ASSERT_FALSE(charts.empty());
  const Json& calls = charts[0];
  EXPECT_EQ(calls["id"], "calls-day-recent");
  EXPECT_EQ(calls["named"],
            "Calls per day 2026-12-01 to 2026-12-05. Calls: 21 in all, at most 12 (2026-12-02).");
  EXPECT_EQ(calls["rows"], Json::parse(R"([["2026-12-01", "0"], ["2026-12-02", "12"],
      ["2026-12-03", "0"], ["2026-12-04", "8"], ["2026-12-05", "1"]])"));
  // This month's best beside the all-time best, the unwanted Sysop left out of both.
  const Json best = Evaluate(
      R"js([...document.querySelectorAll('table.best')].filter(t =>
        t.caption.textContent.startsWith('Callers')).map(t => [t.caption.textContent,
        [...t.tBodies[0].rows].map(r => [...r.cells].map(c => c.textContent))]))js",
      1280);
  EXPECT_EQ(best, Json::parse(R"([
      ["Callers, this month", [["1", "Ann", "3"], ["2", "Bob", "2"], ["3", "Cy", "1"]]],
      ["Callers, all time", [["1", "Ann", "13"], ["2", "Cy", "4"], ["3", "Bob", "2"]]]])"));
}

TEST_F(ChartsInBrowserTest, ThePageFitsAPhoneAndADesktop) {
  const std::string fits =
      "document.documentElement.scrollWidth <= innerWidth && [...document.querySelectorAll("
      "'svg, table.best')].every(e => e.getBoundingClientRect().right <= innerWidth && "
      "e.getBoundingClientRect().width > 0)";
  for (const int width : {360, 1280}) {
    EXPECT_EQ(Evaluate(fits, width), true) << width;
  }
  // Nothing is fetched and nothing runs: no script, no address outside the page.
  const std::string html = testing::UnescapedDom(std::string(
      std::istreambuf_iterator<char>(std::ifstream(page_, std::ios::binary).rdbuf()), {}));
  EXPECT_EQ(html.find("<script"), std::string::npos);
  for (const char* fetching : {"src=", "href=\"http", "url(http", "rel=\"stylesheet\""}) {
    EXPECT_EQ(html.find(fetching), std::string::npos) << fetching;
  }
}

}  // namespace
}  // namespace tly
