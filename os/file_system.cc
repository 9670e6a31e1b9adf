// One file replaced through a batch of its own; bytes given whole are a file of one piece.

#include "os/file_system.h"

namespace tly {

// The lambda copies the span, not the bytes, so the caller's buffer must stay valid while the
// content runs.
WriteResult ReplaceBatch::Stage(std::string_view path, std::span<const std::uint8_t> bytes) {
  return StageMade(path, [bytes](const PieceWriter& write) { write(bytes); });
}

WriteResult FileSystem::ReplaceFile(std::string_view path, std::span<const std::uint8_t> bytes,
                                    TurnWait wait) {
  return ReplaceFileMade(
      path, [bytes](const PieceWriter& write) { write(bytes); }, std::move(wait));
}

WriteResult FileSystem::ReplaceFileMade(std::string_view path, const FileContent& content,
                                        TurnWait wait) {
  std::unique_ptr<ReplaceBatch> batch = BeginReplace(std::move(wait));
  const WriteResult staged = batch->StageMade(path, content);
  // Returning here drops the batch without a Commit, so the target keeps its old contents.
  if (staged.error != 0) return staged;
  const CommitResult committed = batch->Commit();
  // Reported with created set to true, since staging had succeeded; the path may be the folder's
  // when its sync failed.
  if (committed.error != 0) return WriteResult::WriteFailed(committed.error, committed.path);
  return WriteResult::Written();
}

std::string FailureFolder(std::string_view path) {
  const std::string_view folder = FolderPart(path);
  return std::string(folder.empty() ? path : folder);
}

}  // namespace tly
