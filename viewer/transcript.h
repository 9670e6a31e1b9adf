#pragma once
// Everything a caller saw of a screen file, row by row with colours: what the plain text and
// the web page are both made of. In order: the rows that scrolled off the top, each screen
// just before it was cleared, and the screen at the end, each screen without the rows at its
// end that show nothing. Pauses do not wait.
//
// A picture taller than the row limit keeps its last rows: a file of a million line feeds
// makes a transcript of the limit's size, in time proportional to the file.

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/screen.h"
#include "viewer/screen_decoder.h"
#include "viewer/screen_rows.h"

namespace tly {

inline constexpr std::size_t kDefaultRowLimit = 10000;

struct Transcript {
  std::vector<CellRow> rows;   // at most the row limit, the last ones
  std::uint64_t left_out = 0;  // the rows before them that the limit left out
};

// Whether the row shows anything: a character other than a blank, or a coloured background.
bool RowShowsSomething(const CellRow& row);

// What becomes of the row that the cursor is on when the board pauses: a caller's terminal
// shows it (the pause prompt); a web page, which has nothing to wait for, leaves it out.
enum class PauseLines { kShown, kLeftOut };

// A transcript of bytes that come in pieces.
class TranscriptBuilder {
 public:
  explicit TranscriptBuilder(Codes codes, std::size_t row_limit = kDefaultRowLimit,
                             PauseLines pause_lines = PauseLines::kShown);
  TranscriptBuilder(const TranscriptBuilder&) = delete;
  TranscriptBuilder& operator=(const TranscriptBuilder&) = delete;

  void Feed(std::string_view bytes) { decoder_.Feed(bytes); }
  // The end of the input.
  Transcript Finish();
  // The screen, the cursor and the colours as the bytes so far left them.
  const ScreenDecoder& Decoder() const { return decoder_; }

 private:
  // The row of the screen, kept as its one blank cell where it is a blanked row.
  void Add(const ScreenRows& rows, int row);
  void AddScreen(const ScreenRows& rows);

  struct Kept {
    bool blank = false;  // every cell is `cells[0]`; the rest are not set
    CellRow cells;
  };

  std::size_t limit_;
  std::vector<Kept> rows_;  // a ring once it holds `limit_` rows; `next_` is the oldest
  std::size_t next_ = 0;
  std::uint64_t added_ = 0;
  ScreenDecoder decoder_;
};

// The transcript of the whole bytes under the default row limit.
std::vector<CellRow> TranscriptRows(std::string_view bytes, Codes codes = Codes::kAnsi,
                                    PauseLines pause_lines = PauseLines::kShown);

}  // namespace tly
