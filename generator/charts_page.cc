/*
 * Builds the trends page as one HTML string from the figures that BoardTrends works out.
 * ChartsPage fills a frame with the title, description, time and style, then joins it to the body:
 * the recent charts, the tables of best users, and the charts of the whole history. The charts go
 * through ChartOf, which picks bars or lines and converts the series' names from code page 437 to
 * UTF-8. The page's text is UTF-8, so board and user names are converted before they are put in.
 */
#include "generator/charts_page.h"

#include <span>
#include <string_view>
#include <vector>

#include "generator/reports/board_text.h"
#include "model/cp437.h"
#include "viewer/html_page.h"
#include "viewer/page_frame.h"
#include "viewer/svg_chart.h"

namespace tly {
namespace {

// The colours of the series, in order: the screens' own light colours on black.
constexpr int kMessageColours[] = {15, 14, 10, 13, 12, 9};

// Ends the id of each chart and is itself the id of the section's heading, so the same chart can
// stand on the page twice: "calls-day-recent" and "calls-day-all".
std::string RangeId(TrendRange range) { return range == TrendRange::kRecent ? "recent" : "all"; }

// Bars read best for a single series of a few dozen points; a long history or several series
// read as lines.
ChartKind KindFor(const TrendFigures& figures) {
  constexpr std::size_t kMostBars = 120;
  // Both conditions must hold: a single series with 120 labels gives bars, while 121 labels or a
  // second series gives lines.
  return figures.series.size() == 1 && figures.labels.size() <= kMostBars ? ChartKind::kBars
                                                                          : ChartKind::kLines;
}

std::string ChartOf(const TrendFigures& figures, std::string id, std::string title,
                    std::string label_name, std::span<const int> colours) {
  Chart chart{.id = std::move(id),
              .title = std::move(title),
              .label_name = std::move(label_name),
              .kind = KindFor(figures),
              .labels = figures.labels,
              .series = {}};
  for (std::size_t s = 0; s < figures.series.size(); ++s) {
    // The colours start over when the series outnumber them: with six colours, the seventh series
    // takes the first again. The list must not be empty, as the remainder divides by its size.
    chart.series.push_back(ChartSeries{.name = Cp437ToUtf8(BoardText(figures.series[s].name)),
                                       .colour = colours[s % colours.size()],
                                       .values = figures.series[s].values});
  }
  return SvgChart(chart);
}

// The range picks the figures and the ids alike, so both sections hold the same six charts. The
// heading goes into the markup as it stands, so it has to be text that needs no escaping.
std::string Section(const BoardTrends& trends, TrendRange range, std::string_view heading) {
  const std::string r = RangeId(range);
  constexpr int kCalls[] = {11};
  constexpr int kActive[] = {10};
  constexpr int kNew[] = {14};
  std::string out = "<section aria-labelledby=\"" + r + "\">\n<h2 id=\"" + r + "\">" +
                    std::string(heading) + "</h2>\n<div class=\"charts\">\n";
  out += ChartOf(trends.CallsPer(TrendBucket::kDay, range), "calls-day-" + r, "Calls per day",
                 "Day", kCalls);
  out += ChartOf(trends.CallsPer(TrendBucket::kMonth, range), "calls-month-" + r, "Calls per month",
                 "Month", kCalls);
  // The busiest areas and the line of all areas together make up to 5 + 1 = 6 series, as many as
  // kMessageColours has entries. A larger kBusiestAreas needs more colours there, or two lines
  // will share one.
  out += ChartOf(trends.MessagesPer(TrendBucket::kDay, range, kBusiestAreas), "messages-day-" + r,
                 "Messages posted per day", "Day", kMessageColours);
  out += ChartOf(trends.MessagesPer(TrendBucket::kMonth, range, kBusiestAreas),
                 "messages-month-" + r, "Messages posted per month", "Month", kMessageColours);
  out += ChartOf(trends.ActiveCallersPerWeek(range), "callers-week-" + r, "Callers active per week",
                 "Week from", kActive);
  out += ChartOf(trends.NewUsersPerMonth(range), "new-users-month-" + r, "New users per month",
                 "Month", kNew);
  out += "</div>\n</section>\n";
  return out;
}

// Converts first and escapes last, so the text that is escaped is the very text that goes into the
// cell.
std::string Utf8(std::string_view cp437) { return HtmlEscaped(Cp437ToUtf8(BoardText(cp437))); }

// One list of users: place, name and figure.
std::string BestTable(std::string_view caption, const std::vector<BestUser>& users) {
  // The caption is not escaped, unlike the names in the rows, so callers pass plain words.
  std::string out = "<table class=\"best\"><caption>" + std::string(caption) +
                    "</caption>\n<thead><tr><th scope=\"col\">N\u00ba</th><th "
                    "scope=\"col\">Name</th><th scope=\"col\">Total</th></tr></thead>\n<tbody>\n";
  // An empty list still gets a row, one cell across the three columns, so the table never stands
  // without a body.
  if (users.empty()) out += "<tr><td colspan=\"3\">Nobody yet</td></tr>\n";
  // The place is the index plus 1: the list's own order decides it, and users with equal totals
  // still get different places.
  for (std::size_t i = 0; i < users.size(); ++i) {
    out += "<tr><td>" + std::to_string(i + 1) + "</td><td>" + Utf8(users[i].name) + "</td><td>" +
           std::to_string(users[i].value) + "</td></tr>\n";
  }
  out += "</tbody></table>\n";
  return out;
}

std::string BestSection(const BoardTrends& trends) {
  // Both results are held in locals because Pair keeps references to their lists; they must live
  // until the loop over the pairs is done.
  const PeriodBest month = trends.Best();
  const PeriodBest ever = trends.AllTimeBest();
  struct Pair {
    std::string_view what;
    const std::vector<BestUser>& now;
    const std::vector<BestUser>& ever;
  };
  const Pair pairs[] = {
      {"Uploaders (KB)", month.uploaders, ever.uploaders},
      {"Downloaders (KB)", month.downloaders, ever.downloaders},
      {"Callers", month.callers, ever.callers},
      {"Message writers", month.writers, ever.writers},
  };
  std::string out = "<section aria-labelledby=\"best\">\n<h2 id=\"best\">This month's best</h2>\n";
  if (month.before_history) {
    out += "<p>The history began this month: its figures count from its first day.</p>\n";
  }
  for (const Pair& pair : pairs) {
    // One "pair" box holds a figure's two tables, which the style sets side by side and wraps on a
    // narrow screen.
    out += "<div class=\"pair\">\n" + BestTable(std::string(pair.what) + ", this month", pair.now) +
           BestTable(std::string(pair.what) + ", all time", pair.ever) + "</div>\n";
  }
  out += "</section>\n";
  return out;
}

}  // namespace

std::string ChartsPageBody(const BoardTrends& trends) {
  return Section(trends, TrendRange::kRecent, "The last 90 days") + BestSection(trends) +
         Section(trends, TrendRange::kWhole, "The whole history");
}

// The order of the last rules matters. The "Nobody yet" cell is also its row's last child, and the
// td[colspan] rule is no more specific than the one that aligns last cells right, so it wins only
// by coming later.
std::string ChartsPageStyle() {
  return ":root{--page-width:72rem}" + ChartStyle() +
         // Two charts side by side where they fit at a readable size, one under the other on
         // a phone.
         ".charts{display:grid;grid-template-columns:repeat(auto-fill,minmax(min(100%,30rem),1fr));"
         "gap:0 2rem}"
         ".pair{display:flex;flex-wrap:wrap;gap:0 2rem}"
         ".best{border-collapse:collapse;margin:0 0 1rem;min-width:15rem}"
         ".best caption{text-align:left;color:#55ff55}"
         ".best th,.best td{padding:0 .5rem 0 0;text-align:left}"
         ".best td:last-child,.best th:last-child{text-align:right}"
         ".best td[colspan]{text-align:left}";
}

std::string ChartsPage(const BoardTrends& trends, std::string_view bbs_name,
                       const RunMoment& made) {
  const std::string board = Cp437ToUtf8(BoardText(bbs_name));
  PageFrame frame;
  frame.title = SiteName("Trends", board);
  frame.heading = frame.title;
  // An empty board name gives "How the board is doing", so the sentence stays whole.
  frame.description = "How " + (board.empty() ? std::string("the board") : board) +
                      " is doing: calls, messages, active callers and new users over the last 90 "
                      "days and the whole history, and this month's best users.";
  frame.board_name = board;
  // One moment serves both the line under the heading and the frame's own time, so the two cannot
  // disagree.
  const LocalTime when{made.date.year,   made.date.month,  made.date.day,          made.time.hour,
                       made.time.minute, made.time.second, made.utc_offset_minutes};
  frame.under_heading = "<p>Figures of " + TimeElement(when) + "</p>";
  frame.style = ChartsPageStyle();
  frame.made = when;
  return FramedPage(frame, ChartsPageBody(trends));
}

}  // namespace tly
