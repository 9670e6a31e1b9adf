#pragma once
// Texts that come from the board's files (user and area names, the BBS name, the headers and
// security descriptions of the configuration) as a screen may carry them. Anyone can register
// a user name, and a caller's terminal obeys what it is sent: a name holding ESC [ 2 J or the
// AVATAR attribute command would clear or recolour the screen of everyone who views the
// statistics. So every control byte becomes a blank; the text keeps its length, and the
// columns of the box stay where they are. The codes the report writer puts in itself are not
// board text and never pass through here.

#include <span>
#include <string>
#include <string_view>

namespace tly {

// The text with each byte below 0x20 and the byte 0x7F replaced by a blank; code page 437
// characters (0x20 to 0x7E and 0x80 to 0xFF) are kept as they are.
std::string BoardText(std::string_view text);
// The same in place, for text already copied where it goes.
void MakeBoardText(std::span<char> text);

}  // namespace tly
