#pragma once
// A chart of a board's figures as inline SVG for its web page: bars or lines over a row of
// labels (days, weeks, months), with a value axis of round steps, grid lines and labels, in the
// board's 16 text-mode colours on black so that it sits beside the screens. Each chart carries
// its own text alternative: the SVG is an image named by its title and a one-line summary, and
// a table beside it holds every figure for a screen reader. Nothing is scripted or fetched; the
// picture scales to the width it is given, down to a phone's 360 pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace tly {

enum class ChartKind { kBars, kLines };

struct ChartSeries {
  std::string name;  // UTF-8: the legend and the table's column ("All areas", "General Chat")
  int colour = 11;   // a text-mode colour, 1 to 15
  std::vector<std::int64_t> values;  // one per label; a negative value is drawn as 0
};

struct Chart {
  std::string id;          // unique in the page: the ids of the chart's parts begin with it
  std::string title;       // UTF-8: "Calls per day, last 90 days"
  std::string label_name;  // what the labels are: "Day", "Month"
  ChartKind kind = ChartKind::kBars;
  std::vector<std::string> labels;  // UTF-8, one per point, oldest first
  std::vector<ChartSeries> series;
};

// The value axis: from 0 to top in steps of step (1, 2 or 5 times a power of ten), at most five
// steps, top at or above the largest value.
struct ValueScale {
  std::int64_t top = 1;
  std::int64_t step = 1;
};
ValueScale ValueScaleFor(std::int64_t largest);

// The chart as an HTML fragment: a <figure> holding the caption, the <svg> and the table of its
// figures.
std::string SvgChart(const Chart& chart);

// The style rules the charts need, for the page's <style>: the table of figures is kept for
// screen readers and out of sight.
std::string ChartStyle();

}  // namespace tly
