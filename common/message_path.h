#pragma once
// The one line a program without a terminal writes on standard error for a failure.

#include <string>
#include <string_view>

namespace tly {

// A line for standard error: "tly: File Not Found! (/srv/bbs/msgbase/USERS.BBS)", the
// program, what happened and, when there is one, the path with one kind of separator.
std::string ProgramLine(std::string_view program, std::string_view what, std::string_view path);

// For a path still on a DOS drive after the host lookup ("C:\RA\TLY.CFG": no TLY_DRIVE_C
// maps it), the line that names the variable to set; empty for any other path.
std::string UnmappedDriveLine(std::string_view program, std::string_view path);

}  // namespace tly
