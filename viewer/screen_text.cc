#include "viewer/screen_text.h"

namespace tly {

std::string TrimmedText(const CellRow& row) {
  std::string text;
  for (const Cell& cell : row) text += static_cast<char>(cell.ch);
  const std::size_t end = text.find_last_not_of(' ');
  text.resize(end == std::string::npos ? 0 : end + 1);
  return text;
}

std::vector<std::string> TranscriptLines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (const CellRow& row : TranscriptRows(bytes)) lines.push_back(TrimmedText(row));
  return lines;
}

}  // namespace tly
