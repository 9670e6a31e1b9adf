#include "generator/reports/select_encoding.h"

#include "model/screen.h"

namespace tly {

std::string EncodingMarkerText(Encoding encoding) {
  // Offsets from column 6: the names at 0, 12 and 22, the sun one blank after the current one.
  std::string text(encoding == Encoding::kAvt ? 28 : 27, ' ');
  text.replace(0, 3, "ASC");
  text.replace(12, 3, "ANS");
  text.replace(22, 3, "AVT");
  const int name = encoding == Encoding::kAsc ? 0 : encoding == Encoding::kAns ? 12 : 22;
  text[name + 4] = '\x0f';
  return text;
}

void SelectEncoding(ReportStyle& style, Encoding encoding, GeneratorConsole& console) {
  style.modes = ModesOf(encoding);
  // The marker has no plain form.
  if (console.FullScreen()) console.Draw(6, 13, EncodingMarkerText(encoding), Attr(11, 0));
  style.palette = PaletteOf(encoding);
  style.frame = &FramePiecesOf(encoding);
}

}  // namespace tly
