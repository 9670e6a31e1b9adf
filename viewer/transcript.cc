#include "viewer/transcript.h"

#include <algorithm>

namespace tly {

bool RowShowsSomething(const CellRow& row) {
  return std::any_of(row.begin(), row.end(),
                     [](const Cell& cell) { return cell.ch != ' ' || (cell.attr & 0x70) != 0; });
}

TranscriptBuilder::TranscriptBuilder(Codes codes, std::size_t row_limit)
    : limit_(std::max<std::size_t>(row_limit, 1)),
      decoder_(screen_,
               DecoderHooks{
                   {},
                   [this](const ScreenRows& rows) { AddScreen(rows); },
                   [this](const CellRow& row) { Add(row); },
               },
               codes) {}

void TranscriptBuilder::Add(const CellRow& row) {
  ++added_;
  if (rows_.size() < limit_) {
    rows_.push_back(row);
    return;
  }
  rows_[next_] = row;
  next_ = next_ + 1 == limit_ ? 0 : next_ + 1;
}

void TranscriptBuilder::AddScreen(const ScreenRows& rows) {
  int last = kScreenRows;
  while (last > 0 && !(rows.MayShow(last) && RowShowsSomething(rows.Row(last)))) --last;
  for (int row = 1; row <= last; ++row) Add(rows.Row(row));
}

Transcript TranscriptBuilder::Finish() {
  decoder_.Finish();
  AddScreen(decoder_.Rows());
  Transcript out;
  std::rotate(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(next_), rows_.end());
  next_ = 0;
  out.left_out = added_ - rows_.size();
  out.rows = std::move(rows_);
  rows_.clear();
  added_ = 0;
  return out;
}

std::vector<CellRow> TranscriptRows(std::string_view bytes, Codes codes) {
  TranscriptBuilder builder(codes);
  builder.Feed(bytes);
  return builder.Finish().rows;
}

}  // namespace tly
