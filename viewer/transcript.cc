#include "viewer/transcript.h"

#include <algorithm>

namespace tly {

bool RowShowsSomething(const CellRow& row) {
  return std::any_of(row.begin(), row.end(),
                     [](const Cell& cell) { return cell.ch != ' ' || (cell.attr & 0x70) != 0; });
}

TranscriptBuilder::TranscriptBuilder(Codes codes, std::size_t row_limit, PauseLines pause_lines)
    : limit_(std::max<std::size_t>(row_limit, 1)),
      decoder_(DecoderHooks{
                   {},
                   [this](const ScreenRows& rows) { AddScreen(rows); },
                   [this](const ScreenRows& rows) { Add(rows, 1); },
               },
               codes) {
  // Room for the rows of a few screens at once, so that the ring seldom grows row by row.
  rows_.reserve(std::min<std::size_t>(limit_, 1024));
  if (pause_lines == PauseLines::kLeftOut) {
    // The prompt's row is blanked where it stands: what follows keeps its place, and a prompt
    // at the end leaves no empty rows behind.
    decoder_.SetPauseHook([this](const ScreenRows&) { decoder_.BlankRow(decoder_.Row()); });
  }
}

void TranscriptBuilder::Add(const ScreenRows& rows, int row) {
  ++added_;
  Kept* kept = nullptr;
  if (rows_.size() < limit_) {
    kept = &rows_.emplace_back();
  } else {
    kept = &rows_[next_];
    next_ = next_ + 1 == limit_ ? 0 : next_ + 1;
  }
  if (const std::optional<Cell> blank = rows.Uniform(row)) {
    kept->blank = true;
    kept->cells[0] = *blank;
  } else {
    kept->blank = false;
    kept->cells = rows.Row(row);
  }
}

void TranscriptBuilder::AddScreen(const ScreenRows& rows) {
  int last = kScreenRows;
  while (last > 0 && !(rows.MayShow(last) && RowShowsSomething(rows.Row(last)))) --last;
  for (int row = 1; row <= last; ++row) Add(rows, row);
}

Transcript TranscriptBuilder::Finish() {
  decoder_.Finish();
  AddScreen(decoder_.Rows());
  Transcript out;
  out.rows.resize(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Kept& kept = rows_[(next_ + i) % rows_.size()];
    if (kept.blank) {
      ScreenRows::FillCells(out.rows[i].data(), kScreenColumns, kept.cells[0]);
    } else {
      out.rows[i] = kept.cells;
    }
  }
  out.left_out = added_ - rows_.size();
  rows_.clear();
  next_ = 0;
  added_ = 0;
  return out;
}

std::vector<CellRow> TranscriptRows(std::string_view bytes, Codes codes, PauseLines pause_lines) {
  TranscriptBuilder builder(codes, kDefaultRowLimit, pause_lines);
  builder.Feed(bytes);
  return builder.Finish().rows;
}

}  // namespace tly
