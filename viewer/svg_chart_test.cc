/*
 * Renders charts with SvgChart and reads numbers back out of the markup, so that bars and dots are
 * compared with the drawing's own grid lines instead of fixed pixel positions. Elements collects
 * attributes with regular expressions, and Num and GridY turn them into coordinates. The rounding
 * of the axis is tested on its own through ValueScaleFor; the drawing tests then rely on the tops
 * it yields.
 */
#include "viewer/svg_chart.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace tly {
namespace {

using Attributes = std::map<std::string, std::string>;

// The attributes of every element of the tag and class, in document order.
std::vector<Attributes> Elements(const std::string& svg, const std::string& tag,
                                 const std::string& cls) {
  std::vector<Attributes> found;
  // The class must come straight after the tag and match whole: an element written in another
  // order is not found. The match ends at the first '>', so one inside an attribute value would
  // cut the rest off.
  const std::regex element("<" + tag + " class=\"" + cls + "\"([^>]*)>");
  const std::regex attribute(R"(([a-z0-9-]+)="([^"]*)\")");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
       it != std::sregex_iterator(); ++it) {
    Attributes attributes;
    // A named copy, because the regex iterator keeps iterators into the string it searches; a
    // temporary would be gone before the loop ends.
    const std::string inside = (*it)[1];
    for (auto a = std::sregex_iterator(inside.begin(), inside.end(), attribute);
         a != std::sregex_iterator(); ++a) {
      attributes[(*a)[1]] = (*a)[2];
    }
    found.push_back(attributes);
  }
  return found;
}

double Num(const Attributes& a, const std::string& name) { return std::stod(a.at(name)); }

// The y of the grid line of a value.
double GridY(const std::string& svg, std::int64_t value) {
  for (const Attributes& line : Elements(svg, "line", "grid")) {
    if (line.at("data-value") == std::to_string(value)) return Num(line, "y1");
  }
  // gtest's fatal assertions need a function that returns void, so the failure is recorded and the
  // caller goes on with 0.
  ADD_FAILURE() << "no grid line at " << value;
  return 0;
}

Chart Calls(ChartKind kind, std::vector<std::int64_t> values) {
  Chart chart{.id = "calls",
              .title = "Calls per day",
              .label_name = "Day",
              .kind = kind,
              .labels = {},
              .series = {{.name = "Calls", .colour = 11, .values = values}}};
  for (std::size_t i = 0; i < values.size(); ++i) {
    // One label per value, counting up from 2026-12-10. With 400 values the last is 2026-12-409:
    // the labels are plain text and need not be real dates.
    chart.labels.push_back("2026-12-" + std::to_string(10 + i));
  }
  return chart;
}

TEST(ValueScaleFor, RoundStepsReachingTheLargestValueInAtMostFive) {
  // The steps expected are 1, 2 or 5 times a power of ten, the smallest that reaches the value in
  // five or fewer: 57 would take six steps of 10, so it gets three of 20 and a top of 60. Zero and
  // negative values get a top of 1, so the axis still has a height.
  const std::pair<std::int64_t, ValueScale> cases[] = {
      {0, {1, 1}},
      {1, {1, 1}},
      {5, {5, 1}},
      {7, {8, 2}},
      {10, {10, 2}},
      {11, {15, 5}},
      {57, {60, 20}},
      {100, {100, 20}},
      {1234, {1500, 500}},
      {-3, {1, 1}},
      {4000000, {4000000, 1000000}},
  };
  for (const auto& [largest, scale] : cases) {
    SCOPED_TRACE(largest);
    const ValueScale got = ValueScaleFor(largest);
    EXPECT_EQ(got.top, scale.top);
    EXPECT_EQ(got.step, scale.step);
  }
}

// A bar rises from the zero line to the height of its value on the value axis; a negative
// value stands at zero. Bars go left to right in the order of their labels.
TEST(SvgChart, BarsStandOnTheZeroLineAtTheHeightOfTheirValues) {
  const std::string svg = SvgChart(Calls(ChartKind::kBars, {0, 5, 10, 3, -4}));
  const std::vector<Attributes> bars = Elements(svg, "rect", "bar");
  // Fatal, since the loop below indexes `values` by bar and would run past its end if there were
  // more than five.
  ASSERT_EQ(bars.size(), 5u);
  const double zero = GridY(svg, 0);
  const double ten = GridY(svg, 10);  // the scale's top: 10 in steps of 2
  const std::int64_t values[] = {0, 5, 10, 3, 0};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bars[i].at("data-value"), std::to_string(values[i]));
    EXPECT_NEAR(Num(bars[i], "y") + Num(bars[i], "height"), zero, 0.11);
    // In SVG y grows downwards, so `zero - ten` is the positive height of a value of 10, and a 3
    // gets three tenths of it.
    EXPECT_NEAR(Num(bars[i], "height"), (zero - ten) * static_cast<double>(values[i]) / 10, 0.11);
    if (i > 0) {
      EXPECT_GT(Num(bars[i], "x"), Num(bars[i - 1], "x") + Num(bars[i - 1], "width"));
    }
  }
  EXPECT_EQ(Elements(svg, "line", "grid").size(), 6u);  // 0, 2, 4, 6, 8, 10
}

TEST(SvgChart, LinesHaveADotOnEachPointUnlessTheHistoryIsLong) {
  const std::string short_line = SvgChart(Calls(ChartKind::kLines, {4, 0, 8}));
  const std::vector<Attributes> dots = Elements(short_line, "circle", "point");
  ASSERT_EQ(dots.size(), 3u);
  const double zero = GridY(short_line, 0);
  // The largest value, 8, is itself the top of the scale and so has a grid line; 4 lies halfway
  // between it and zero.
  const double eight = GridY(short_line, 8);
  EXPECT_NEAR(Num(dots[0], "cy"), (zero + eight) / 2, 0.11);
  EXPECT_NEAR(Num(dots[1], "cy"), zero, 0.11);
  EXPECT_NEAR(Num(dots[2], "cy"), eight, 0.11);

  const std::string long_line =
      SvgChart(Calls(ChartKind::kLines, std::vector<std::int64_t>(400, 2)));
  EXPECT_TRUE(Elements(long_line, "circle", "point").empty());
  const std::vector<Attributes> lines = Elements(long_line, "polyline", "line");
  ASSERT_EQ(lines.size(), 1u);
  const std::string& points = lines[0].at("points");
  // A point is written as x,y, so one comma stands for one point: the long line loses its dots but
  // keeps its 400 points.
  EXPECT_EQ(std::count(points.begin(), points.end(), ','), 400);
}

// The image is named by its caption and a summary; the table beside it holds every figure,
// escaped as HTML text, one row per label and one column per series.
TEST(SvgChart, TheTextAlternativeHoldsEveryFigure) {
  Chart chart{.id = "msgs",
              .title = "Messages per month",
              .label_name = "Month",
              .kind = ChartKind::kLines,
              .labels = {"2026-10", "2026-11", "2026-12"},
              .series = {{.name = "All areas", .colour = 15, .values = {30, 12, 45}},
                         {.name = "Q&A <Help>", .colour = 14, .values = {3, 0, 9}}}};
  const std::string html = SvgChart(chart);
  EXPECT_NE(html.find("aria-labelledby=\"msgs-title msgs-summary\""), std::string::npos);
  EXPECT_NE(html.find("<figcaption id=\"msgs-title\">Messages per month</figcaption>"),
            std::string::npos);
  // The sums come from the values above: 30 + 12 + 45 = 87 and 3 + 0 + 9 = 12.
  EXPECT_NE(html.find("<desc id=\"msgs-summary\">2026-10 to 2026-12. All areas: 87 in all, at "
                      "most 45 (2026-12). Q&amp;A &lt;Help&gt;: 12 in all, at most 9 (2026-12)."
                      "</desc>"),
            std::string::npos);
  EXPECT_NE(html.find("<thead><tr><th scope=\"col\">Month</th><th scope=\"col\">All areas</th>"
                      "<th scope=\"col\">Q&amp;A &lt;Help&gt;</th></tr></thead>"),
            std::string::npos);
  for (const char* row : {"<tr><th scope=\"row\">2026-10</th><td>30</td><td>3</td></tr>",
                          "<tr><th scope=\"row\">2026-11</th><td>12</td><td>0</td></tr>",
                          "<tr><th scope=\"row\">2026-12</th><td>45</td><td>9</td></tr>"}) {
    EXPECT_NE(html.find(row), std::string::npos) << row;
  }
  // Two series: a legend, one key in each colour.
  EXPECT_EQ(Elements(html, "rect", "key").size(), 2u);
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

TEST(SvgChart, AnEmptyChartStillHasItsAxisAndSaysSo) {
  const std::string html = SvgChart(Calls(ChartKind::kBars, {}));
  EXPECT_TRUE(Elements(html, "rect", "bar").empty());
  // The same scale as ValueScaleFor gives for 0: a top of 1 in one step.
  EXPECT_EQ(Elements(html, "line", "grid").size(), 2u);  // 0 and 1
  EXPECT_NE(html.find("No figures yet."), std::string::npos);
}

}  // namespace
}  // namespace tly
