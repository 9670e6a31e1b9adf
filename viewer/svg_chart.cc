/*
 * Builds a chart as one string of HTML. LayoutOf first fixes the value scale, the legend rows and
 * the plot area; the Append functions then write the parts into the same string, and SVG paints
 * later parts over earlier ones. Drawing, summary and table read their figures through ValueAt, so
 * they agree on short series and negative values, and the number of labels decides how many points
 * there are. Names, labels and titles pass through HtmlEscaped on their way into the markup.
 */
#include "viewer/svg_chart.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "viewer/html_page.h"

namespace tly {
namespace {

// The drawing's own units; the page scales them to the width it has.
constexpr double kWidth = 400;
constexpr double kPlotHeight = 160;
constexpr double kTop = 10;
constexpr double kRight = 8;
constexpr double kFontSize = 12;
// Text is never measured, so widths are estimated from this; it is 0.6 of kFontSize and has to
// change with it.
constexpr double kCharWidth = 7.2;  // of the monospace font at kFontSize
constexpr double kLabelRow = 16;    // the labels under the plot
constexpr double kLegendRow = 15;
// Beyond this many points a line has no dot on each of them: the line alone shows the figures
// of a long history, and the table holds them.
constexpr std::size_t kMostDots = 120;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The leading space lets calls be chained straight after a tag name or another attribute.
std::string Attribute(std::string_view name, double value) {
  return " " + std::string(name) + "=\"" + Number(value) + "\"";
}

std::string Hex(int colour) { return std::string(ColourHex(colour)); }

std::size_t Points(const Chart& chart) { return chart.labels.size(); }

// A series shorter than the labels reads as 0 for the rest, so callers may loop over all the
// points without checking its length.
std::int64_t ValueAt(const ChartSeries& series, std::size_t i) {
  return i < series.values.size() ? std::max<std::int64_t>(series.values[i], 0) : 0;
}

// How the chart's figures map onto the drawing.
struct Layout {
  ValueScale scale;
  double left = 0, right = 0, top = 0, bottom = 0;  // the plot area
  double height = 0;                                // of the whole drawing
  std::vector<std::vector<std::size_t>> legend_rows;

  // The maximum with 1 avoids dividing by zero when there are no labels.
  double Slot(std::size_t points) const {
    return (right - left) / std::max<std::size_t>(points, 1);
  }
  // SVG's y grows downwards, hence the subtraction. With the plot from 10 to 170 and a scale top
  // of 8, the value 4 lands at 90. The scale's top must not be 0, which ValueScaleFor ensures.
  double Y(std::int64_t value) const {
    return bottom - (bottom - top) * static_cast<double>(value) / static_cast<double>(scale.top);
  }
};

double TextWidth(std::string_view utf8) {
  // Code points, not bytes: a continuation byte adds nothing.
  const auto chars = std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  });
  return static_cast<double>(chars) * kCharWidth;
}

Layout LayoutOf(const Chart& chart) {
  Layout layout;
  std::int64_t largest = 0;
  for (const ChartSeries& series : chart.series) {
    // Stops at the last label, so surplus values that are not drawn cannot stretch the axis.
    for (std::size_t i = 0; i < Points(chart); ++i) largest = std::max(largest, ValueAt(series, i));
  }
  layout.scale = ValueScaleFor(largest);
  // A legend only where there is more than one series, its entries wrapped into rows.
  if (chart.series.size() > 1) {
    double used = 0;
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
      // The 16 covers the key square and its gap, the 12 the space before the next entry;
      // AppendLegend advances x by the same sum, so change both together. Names of 12 letters take
      // 114.4 units each, so three fit in a row and the fourth wraps.
      const double entry = 16 + TextWidth(chart.series[s].name) + 12;
      if (layout.legend_rows.empty() || used + entry > kWidth - 8) {
        layout.legend_rows.emplace_back();
        used = 8;
      }
      layout.legend_rows.back().push_back(s);
      used += entry;
    }
  }
  // The top value has the most digits of all the ticks, so its width sets the left margin: a top
  // of 100 gives 8 + 21.6 + 4 = 33.6.
  layout.left = 8 + TextWidth(std::to_string(layout.scale.top)) + 4;
  layout.right = kWidth - kRight;
  layout.top = kTop + kLegendRow * static_cast<double>(layout.legend_rows.size()) +
               (layout.legend_rows.empty() ? 0 : 8);
  // With one legend row the plot runs from 33 to 193 and the drawing is 215 high; without a legend
  // it runs from 10 to 170.
  layout.bottom = layout.top + kPlotHeight;
  layout.height = layout.bottom + kLabelRow + 6;
  return layout;
}

void AppendLegend(std::string& out, const Chart& chart, const Layout& layout) {
  for (std::size_t row = 0; row < layout.legend_rows.size(); ++row) {
    double x = 8;
    const double y = kTop + kLegendRow * static_cast<double>(row);
    for (std::size_t s : layout.legend_rows[row]) {
      const ChartSeries& series = chart.series[s];
      out += "<rect class=\"key\"" + Attribute("x", x) + Attribute("y", y) +
             " width=\"10\" height=\"10\" fill=\"" + Hex(series.colour) + "\"/>";
      // A text's y is its baseline, so adding 9 sets the name level with the 10-unit key square.
      out += "<text" + Attribute("x", x + 14) + Attribute("y", y + 9) + " fill=\"" + Hex(7) +
             "\">" + HtmlEscaped(series.name) + "</text>\n";
      x += 16 + TextWidth(series.name) + 12;
    }
  }
}

void AppendValueAxis(std::string& out, const Layout& layout) {
  // The top is a whole number of steps, so the last grid line falls exactly on the plot's upper
  // edge.
  for (std::int64_t value = 0; value <= layout.scale.top; value += layout.scale.step) {
    const double y = layout.Y(value);
    out += "<line class=\"grid\" data-value=\"" + std::to_string(value) + "\"" +
           Attribute("x1", layout.left) + Attribute("x2", layout.right) + Attribute("y1", y) +
           Attribute("y2", y) + " stroke=\"" + Hex(value == 0 ? 7 : 8) +
           "\" stroke-width=\"0.6\"/>";
    out += "<text class=\"tick\" text-anchor=\"end\"" + Attribute("x", layout.left - 4) +
           Attribute("y", y + 4) + " fill=\"" + Hex(7) + "\">" + std::to_string(value) +
           "</text>\n";
  }
  out += "<line class=\"axis\"" + Attribute("x1", layout.left) + Attribute("x2", layout.left) +
         Attribute("y1", layout.top) + Attribute("y2", layout.bottom) + " stroke=\"" + Hex(7) +
         "\" stroke-width=\"0.6\"/>\n";
}

// As many labels as fit side by side, spread evenly, the first and the last always among them.
void AppendLabels(std::string& out, const Chart& chart, const Layout& layout) {
  const std::size_t n = Points(chart);
  if (n == 0) return;
  double widest = 0;
  for (const std::string& label : chart.labels) widest = std::max(widest, TextWidth(label));
  // Each label is given the widest one's width plus a gap of 10. A plot 358.4 wide with labels of
  // five characters (36 units) has room for 7; a label too wide for the plot still counts as one.
  const std::size_t room = std::max<std::size_t>(
      1, static_cast<std::size_t>((layout.right - layout.left) / (widest + 10)));
  const std::size_t shown = std::min(n, room);
  const double slot = layout.Slot(n);
  for (std::size_t k = 0; k < shown; ++k) {
    // Adding half the divisor rounds to the nearest point. For 90 points and 7 labels, k of 0, 1
    // and 6 give the indices 0, 15 and 89. A single label is handled apart because the divisor
    // would be 0.
    const std::size_t i = shown == 1 ? 0 : (k * (n - 1) + (shown - 1) / 2) / (shown - 1);
    const double centre = layout.left + slot * (static_cast<double>(i) + 0.5);
    // The outer labels keep inside the drawing.
    const double half = TextWidth(chart.labels[i]) / 2;
    const double x = std::clamp(centre, layout.left + half, layout.right - half);
    out += "<text class=\"label\" data-index=\"" + std::to_string(i) + "\" text-anchor=\"middle\"" +
           Attribute("x", x) + Attribute("y", layout.bottom + 14) + " fill=\"" + Hex(7) + "\">" +
           HtmlEscaped(chart.labels[i]) + "</text>\n";
  }
}

// Finishes a start tag that the caller has left open, then adds a title that browsers show as a
// tooltip; the caller must write the matching end tag. The series is named only when there are
// several to tell apart.
std::string Mark(const Chart& chart, std::size_t s, std::size_t i) {
  const std::string value = std::to_string(ValueAt(chart.series[s], i));
  return " data-series=\"" + std::to_string(s) + "\" data-index=\"" + std::to_string(i) +
         "\" data-value=\"" + value + "\" fill=\"" + Hex(chart.series[s].colour) + "\"><title>" +
         HtmlEscaped(chart.labels[i]) + ": " + value +
         (chart.series.size() > 1 ? " (" + HtmlEscaped(chart.series[s].name) + ")" : "") +
         "</title>";
}

void AppendBars(std::string& out, const Chart& chart, const Layout& layout) {
  const double slot = layout.Slot(Points(chart));
  // The bars of one point share 80% of its slot, and the 0.1 offset below leaves a tenth free on
  // either side. With two series each bar is 0.4 of a slot wide.
  const double width =
      slot * 0.8 / static_cast<double>(std::max<std::size_t>(chart.series.size(), 1));
  for (std::size_t i = 0; i < Points(chart); ++i) {
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
      const double x =
          layout.left + slot * (static_cast<double>(i) + 0.1) + width * static_cast<double>(s);
      // The top edge of the bar; its height reaches down to the axis, so a value of 0 still yields
      // a rect, of height 0.
      const double y = layout.Y(ValueAt(chart.series[s], i));
      out += "<rect class=\"bar\"" + Attribute("x", x) + Attribute("y", y) +
             Attribute("width", width) + Attribute("height", layout.bottom - y) +
             Mark(chart, s, i) + "</rect>\n";
    }
  }
}

void AppendLines(std::string& out, const Chart& chart, const Layout& layout) {
  const double slot = layout.Slot(Points(chart));
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    std::string points;
    for (std::size_t i = 0; i < Points(chart); ++i) {
      // Points sit at the middle of their slots, as the labels do, so the two line up.
      if (!points.empty()) points += ' ';
      points += Number(layout.left + slot * (static_cast<double>(i) + 0.5)) + "," +
                Number(layout.Y(ValueAt(chart.series[s], i)));
    }
    out += "<polyline class=\"line\" data-series=\"" + std::to_string(s) +
           "\" fill=\"none\" stroke=\"" + Hex(chart.series[s].colour) +
           "\" stroke-width=\"1.5\" stroke-linejoin=\"round\" points=\"" + points + "\"/>\n";
    // The polyline is already written by now; only the dots, and the tooltips they carry, are left
    // out.
    if (Points(chart) > kMostDots) continue;
    for (std::size_t i = 0; i < Points(chart); ++i) {
      out += "<circle class=\"point\"" +
             Attribute("cx", layout.left + slot * (static_cast<double>(i) + 0.5)) +
             Attribute("cy", layout.Y(ValueAt(chart.series[s], i))) + " r=\"2\"" +
             Mark(chart, s, i) + "</circle>\n";
    }
  }
}

// The one-line summary the image is known by: the span, and each series' total and peak.
std::string Summary(const Chart& chart) {
  const std::size_t n = Points(chart);
  if (n == 0) return "No figures yet.";
  // A chart with one point, or with equal first and last labels, names that label once instead of
  // as a span.
  std::string out = chart.labels.front() == chart.labels.back()
                        ? chart.labels.front()
                        : chart.labels.front() + " to " + chart.labels.back();
  out += ".";
  for (const ChartSeries& series : chart.series) {
    std::int64_t total = 0;
    std::size_t peak = 0;
    for (std::size_t i = 0; i < n; ++i) {
      total += ValueAt(series, i);
      // The strict comparison keeps the earliest of equal peaks; a series of zeros reports the
      // first label.
      if (ValueAt(series, i) > ValueAt(series, peak)) peak = i;
    }
    // Names and labels go in raw, because SvgChart escapes the finished summary as a whole;
    // escaping here too would do it twice.
    out += " " + series.name + ": " + std::to_string(total) + " in all, at most " +
           std::to_string(ValueAt(series, peak)) + " (" + chart.labels[peak] + ").";
  }
  return out;
}

// Writes a row for every point, including those whose label or dot the drawing leaves out.
void AppendTable(std::string& out, const Chart& chart) {
  out += "<table class=\"figures\"><caption>" + HtmlEscaped(chart.title) +
         "</caption>\n<thead><tr><th scope=\"col\">" + HtmlEscaped(chart.label_name) + "</th>";
  for (const ChartSeries& series : chart.series) {
    out += "<th scope=\"col\">" + HtmlEscaped(series.name) + "</th>";
  }
  out += "</tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < Points(chart); ++i) {
    out += "<tr><th scope=\"row\">" + HtmlEscaped(chart.labels[i]) + "</th>";
    for (const ChartSeries& series : chart.series) {
      out += "<td>" + std::to_string(ValueAt(series, i)) + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody></table>\n";
}

}  // namespace

// Tries steps of 1, 2, 5, 10, 20 and so on, and the first that needs five or fewer wins. For 37
// the counts are 37, 19, 8 and 4, giving a step of 10 and a top of 40. With nothing above 0 the
// scale is 1 by 1, which keeps Layout::Y from dividing by zero.
ValueScale ValueScaleFor(std::int64_t largest) {
  if (largest <= 0) return ValueScale{1, 1};
  // The smallest round step that reaches the largest value in at most five steps.
  for (std::int64_t power = 1;; power *= 10) {
    for (std::int64_t factor : {1, 2, 5}) {
      const std::int64_t step = factor * power;
      // Rounds up, so the top is never below the largest value.
      const std::int64_t steps = (largest + step - 1) / step;
      if (steps <= 5) return ValueScale{steps * step, step};
    }
  }
}

std::string SvgChart(const Chart& chart) {
  const Layout layout = LayoutOf(chart);
  // The aria-labelledby below refers to the ids ending in -title and -summary, so those suffixes
  // have to match the figcaption and the desc.
  const std::string id = HtmlEscaped(chart.id);
  std::string out = "<figure class=\"chart\" id=\"" + id + "\">\n<figcaption id=\"" + id +
                    "-title\">" + HtmlEscaped(chart.title) + "</figcaption>\n";
  out += "<svg viewBox=\"0 0 " + Number(kWidth) + " " + Number(layout.height) + "\"" +
         Attribute("width", kWidth) + Attribute("height", layout.height) +
         " role=\"img\" aria-labelledby=\"" + id + "-title " + id +
         "-summary\" font-family=\"monospace\"" + Attribute("font-size", kFontSize) + ">\n";
  out += "<desc id=\"" + id + "-summary\">" + HtmlEscaped(Summary(chart)) + "</desc>\n";
  // The background comes before the other shapes, or it would cover them.
  out += "<rect width=\"100%\" height=\"100%\" fill=\"" + Hex(0) + "\"/>\n";
  AppendLegend(out, chart, layout);
  AppendValueAxis(out, layout);
  if (chart.kind == ChartKind::kBars) {
    AppendBars(out, chart, layout);
  } else {
    AppendLines(out, chart, layout);
  }
  AppendLabels(out, chart, layout);
  out += "</svg>\n";
  // The table stands outside the svg because role="img" presents the drawing as a single image,
  // whose inner parts screen readers skip.
  AppendTable(out, chart);
  out += "</figure>\n";
  return out;
}

// Hiding the table with display:none would take it away from screen readers as well, so it is
// clipped to a single pixel instead.
std::string ChartStyle() {
  return ".chart{margin:0 0 1rem;max-width:50rem}"
         ".chart figcaption{margin:0 0 .3rem;color:#ffffff}"
         ".chart svg{display:block;width:100%;height:auto}"
         // Out of sight, still read: the usual clip of an element for screen readers only.
         ".chart .figures{position:absolute;width:1px;height:1px;overflow:hidden;"
         "clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap}";
}

}  // namespace tly
