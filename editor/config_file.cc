#include "editor/config_file.h"

#include <array>
#include <string>
#include <utility>

#include "common/turn_wait.h"
#include "editor/title_band.h"

namespace tly {

FileFault LoadConfigFile(EditorSession& session) {
  const std::string path = session.file_name.Str();
  const OpenResult opened = session.files.OpenRead(path, Share::kDenyNone);
  if (opened.error != 0) return FileFault::ErrorBox(opened.error, path);
  std::array<std::uint8_t, kConfigRecordSize> bytes{};
  const ReadResult read = opened.file->ReadAt(0, bytes);
  // Nothing of a file that failed part-way is taken.
  if (read.error != 0) return FileFault::ErrorBox(read.error, path);
  session.record =
      DecodeConfigRecord(std::span<const std::uint8_t>(bytes.data(), read.bytes), session.record);
  return {};
}

FileFault WriteConfigFile(EditorSession& session) {
  const std::string path = session.file_name.Str();
  const std::array<std::uint8_t, kConfigRecordSize> bytes = EncodeConfigRecord(session.record);
  // Another program writing in the file's folder (a run of tly, another editor) goes first;
  // the screen says so while the editor waits.
  TurnWait wait = WaitForTurn(session.clock, [&session](std::string_view) {
    TitleBand(session.screen);
    session.screen.Write(3, 6, "\xFE Waiting for another program to finish...", Attr(11, 0));
    session.terminal.Present(session.screen);
  });
  const WriteResult written = session.files.ReplaceFile(path, bytes, std::move(wait));
  if (written.error != 0) return FileFault::ErrorBox(written.error, path);
  return {};
}

}  // namespace tly
