#pragma once
// The directory prompt of the Directories screen and its test that the directory can be
// entered.

#include <string_view>

#include "common/counted_string.h"
#include "editor/field_end.h"
#include "editor/field_kit.h"
#include "os/file_system.h"

namespace tly {

// Edits the directory at (3, row), width 30, until it names a directory that can be entered. A
// DOS text is turned to upper case as typed; a Linux path (one that begins with "/") keeps its
// case, since on Linux another case names another folder. A text that ends with neither "\" nor "/"
// gets "\" appended, within 30 characters. ESC ends the field at once, the directory as it was.
[[nodiscard]] FieldEnd DirectoryField(FieldKit& kit, FileSystem& files, int row,
                                      std::string_view prompt, CountedString<30>& directory);

// Whether the directory can be made current; when it cannot, the "Can't find directory!" box
// waits for Enter. The current directory is the same afterwards. A directory of separators only
// stands for the current one and succeeds; "X:" succeeds when the drive exists.
bool DirectoryExists(FieldKit& kit, FileSystem& files, std::string_view directory);

}  // namespace tly
