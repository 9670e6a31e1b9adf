#pragma once
// A path as the programs' messages name it: with one kind of separator. The file layer takes
// "\" and "/" alike, so a path that holds a "/" (a Linux path, perhaps with the "\" a DOS rule
// appended to its folder) reads with "/" throughout; a DOS path keeps its "\".

#include <string>
#include <string_view>

namespace tly {

std::string PathForMessage(std::string_view path);

// The separator to append to a folder text that ends with none: "/" for a text that uses "/"
// and no "\", else "\".
char SeparatorFor(std::string_view folder);

// A line for standard error: "tly: File Not Found! (/srv/bbs/msgbase/USERS.BBS)", the
// program, what happened and, when there is one, the path with one kind of separator.
std::string ProgramLine(std::string_view program, std::string_view what, std::string_view path);

// For a path still on a DOS drive after the host lookup ("C:\RA\TLY.CFG": no TLY_DRIVE_C
// maps it), the line that names the variable to set; empty for any other path.
std::string UnmappedDriveLine(std::string_view program, std::string_view path);

}  // namespace tly
