#include "editor/config_file.h"

#include <array>

#include "common/error_box.h"

namespace tly {

void LoadConfigFile(EditorSession& session) {
  OpenResult opened = session.files.OpenRead(session.file_name.View(), Share::kDenyNone);
  if (opened.error != 0) {
    ShowErrorBox(session.screen, session.terminal, ErrorTable::kEditor, opened.error);
  }
  std::array<std::uint8_t, kConfigRecordSize> bytes{};
  const ReadResult read = opened.file->ReadAt(0, bytes);
  opened.file.reset();
  if (read.error != 0) {
    ShowErrorBox(session.screen, session.terminal, ErrorTable::kEditor, read.error);
  }
  session.record =
      DecodeConfigRecord(std::span<const std::uint8_t>(bytes.data(), read.bytes), session.record);
}

void WriteConfigFile(EditorSession& session) {
  const std::array<std::uint8_t, kConfigRecordSize> bytes = EncodeConfigRecord(session.record);
  const WriteResult written = session.files.ReplaceFile(session.file_name.View(), bytes);
  if (written.error != 0) {
    ShowErrorBox(session.screen, session.terminal, ErrorTable::kEditor, written.error);
  }
}

}  // namespace tly
