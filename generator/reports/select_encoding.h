#pragma once
// Making an encoding current: the flags, the palette and the marker on the progress screen
// that shows which encoding is being written.

#include <string>

#include "generator/generator_console.h"
#include "generator/reports/colour_palette.h"
#include "generator/reports/encoding.h"
#include "generator/reports/frame_pieces.h"

namespace tly {

// The current encoding's modes, palette and frame pieces, owned by the report phase and read
// by the writers.
struct ReportStyle {
  EncodingModes modes;
  ColourPalette palette;
  const FramePieces* frame = &FramePiecesOf(Encoding::kAsc);
};

// The marker text for column 6 of row 13: the three names at columns 6, 18 and 28 and the sun
// (0x0F) one blank after the name being written.
std::string EncodingMarkerText(Encoding encoding);

// Sets the flags, draws the marker in light cyan on black and fills the whole palette and the
// frame pieces.
void SelectEncoding(ReportStyle& style, Encoding encoding, GeneratorConsole& console);

}  // namespace tly
