/*
 * Asks for a directory until one can be entered: the text is edited as a copy, stored with its
 * closing backslash, redrawn and then tested by changing into it and back. A failed test shows a
 * box, and the prompt returns with the rejected text.
 */
#include "editor/directory_field.h"

#include <string>

#include "editor/line_editor.h"
#include "model/dos_path.h"
#include "ui/error_box.h"
#include "ui/wait_for_enter.h"

namespace tly {
namespace {

void ShowMissingDirectoryBox(FieldKit& kit) {
  DrawErrorBox(kit.screen, "", "     Press Enter to Continue!     ");
  kit.screen.Write(29, 12, "Can't find directory!", Attr(0, 7));
  kit.terminal.Present(kit.screen);
  WaitForEnter(kit.terminal);
  kit.screen.CloseWindow();
  kit.terminal.Present(kit.screen);
}

}  // namespace

bool DirectoryExists(FieldKit& kit, FileSystem& files, std::string_view directory) {
  // "C:\RA\" is tried as "C:\RA"; a text of separators only becomes empty and passes without a
  // change of directory.
  std::string copy(directory);
  while (!copy.empty() && IsPathSeparator(copy.back())) copy.pop_back();
  if (copy.empty()) return true;
  const std::string remembered = files.CurrentDirectory();
  const bool entered = files.ChangeDirectory(copy) == 0;
  if (!entered) ShowMissingDirectoryBox(kit);
  // Runs after success and failure alike, so the caller's current directory is kept.
  files.ChangeDirectory(remembered);
  return entered;
}

FieldEnd DirectoryField(FieldKit& kit, FileSystem& files, int row, std::string_view prompt,
                        CountedString<30>& directory) {
  for (;;) {
    std::string text = directory.Str();
    const int column = WritePrompt(kit.screen, 3, row, prompt);
    const FieldEnd end = EditLine(kit, column, row, 30, text, LineInput::kDirectory);
    if (end.Escaped()) return end;
    directory.Assign(text);
    // An empty text must not go on to the test, which accepts it.
    if (directory.Empty()) continue;
    directory.Assign(WithClosingBackslash(directory.View(), 30));
    DrawField(kit, column, row, 30, directory.View());  // with the backslash it may have got
    if (DirectoryExists(kit, files, directory.View())) return end;
  }
}

}  // namespace tly
