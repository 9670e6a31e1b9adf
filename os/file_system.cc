// One file replaced through a batch of its own.

#include "os/file_system.h"

namespace tly {

WriteResult FileSystem::ReplaceFile(std::string_view path, std::span<const std::uint8_t> bytes,
                                    TurnWait wait) {
  std::unique_ptr<ReplaceBatch> batch = BeginReplace(std::move(wait));
  const WriteResult staged = batch->Stage(path, bytes);
  if (staged.error != 0) return staged;
  const CommitResult committed = batch->Commit();
  if (committed.error != 0) return WriteResult::WriteFailed(committed.error, committed.path);
  return WriteResult::Written();
}

std::string FailureFolder(std::string_view path) {
  const std::string_view folder = FolderPart(path);
  return std::string(folder.empty() ? path : folder);
}

}  // namespace tly
