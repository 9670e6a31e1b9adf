/*
 * Turns the cell rows that TranscriptRows yields into plain strings, one byte per cell without
 * attributes; a row of nothing but spaces becomes an empty string.
 */
#include "viewer/screen_text.h"

namespace tly {

std::string TrimmedText(const CellRow& row) {
  std::size_t end = row.size();
  while (end > 0 && row[end - 1].ch == ' ') --end;
  std::string text(end, ' ');
  for (std::size_t i = 0; i < end; ++i) text[i] = static_cast<char>(row[i].ch);
  return text;
}

std::vector<std::string> TranscriptLines(std::string_view bytes, Codes codes) {
  std::vector<std::string> lines;
  for (const CellRow& row : TranscriptRows(bytes, codes)) lines.push_back(TrimmedText(row));
  return lines;
}

}  // namespace tly
