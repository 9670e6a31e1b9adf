#include "viewer/page_screen.h"

#include "model/cp437.h"
#include "viewer/sauce.h"

namespace tly {
namespace {

// The cells from column `first` to `last` (1-based) as UTF-8, without blanks around them.
std::string TrimmedUtf8(const CellRow& row, int first, int last) {
  while (first <= last && row[first - 1].ch == ' ') ++first;
  while (last >= first && row[last - 1].ch == ' ') --last;
  std::string text;
  for (int column = first; column <= last; ++column) {
    text += Utf8Encode(Cp437ToUnicode(row[column - 1].ch));
  }
  return text;
}

bool Run(const CellRow& row, int first, int last, std::uint8_t ch) {
  for (int column = first; column <= last; ++column) {
    if (row[column - 1].ch != ch) return false;
  }
  return true;
}

// The head of a statistic screen: the top border ╒═...═╕ of the 63-column box, the title line
// │ header (columns 3 to 29), the board's name (32 to 61) │, the banner that starts "TLY " and
// the separator │─...─│.
bool IsStatisticScreen(const std::vector<CellRow>& rows) {
  if (rows.size() < 4) return false;
  const CellRow& top = rows[0];
  const CellRow& title = rows[1];
  const CellRow& banner = rows[2];
  const CellRow& separator = rows[3];
  return top[0].ch == 0xd5 && Run(top, 2, 62, 0xcd) && top[62].ch == 0xb8 && title[0].ch == 0xb3 &&
         title[62].ch == 0xb3 && banner[0].ch == 0xb3 && banner[2].ch == 'T' &&
         banner[3].ch == 'L' && banner[4].ch == 'Y' && banner[5].ch == ' ' &&
         separator[0].ch == 0xb3 && Run(separator, 2, 62, 0xc4) && separator[62].ch == 0xb3;
}

}  // namespace

PageScreen ScreenForPage(std::string_view name, std::string_view bytes, std::string_view title) {
  const SauceSplit split = SplitSauce(bytes);
  return ScreenForPage(name,
                       TranscriptRows(split.picture, CodesForName(name), PauseLines::kLeftOut),
                       split.sauce, title);
}

PageScreen ScreenForPage(std::string_view name, std::vector<CellRow> rows,
                         const std::optional<Sauce>& sauce, std::string_view title) {
  PageScreen screen;
  screen.name = std::string(name);
  screen.rows = std::move(rows);
  if (IsStatisticScreen(screen.rows)) {
    screen.title = TrimmedUtf8(screen.rows[1], 3, 29);
    screen.board_name = TrimmedUtf8(screen.rows[1], 32, 61);
  }
  if (!title.empty()) screen.title = std::string(title);
  if (screen.title.empty() && sauce) screen.title = Cp437ToUtf8(sauce->title);
  if (screen.title.empty()) screen.title = screen.name;
  return screen;
}

}  // namespace tly
