#pragma once
// The host's files under the path rules of os/file_system.h.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "os/environment.h"
#include "os/file_system.h"

namespace tly {

// The host's files, under the path rules above.
// A folder that has been resolved once is not walked again: the resolved folders are kept
// until the current directory changes.
class HostFileSystem : public FileSystem {
 public:
  explicit HostFileSystem(const Environment& environment) : environment_(environment) {}
  OpenResult OpenRead(std::string_view path, Share share) override;
  bool Exists(std::string_view path) override;
  std::unique_ptr<ReplaceBatch> BeginReplace(TurnWait wait = {}) override;
  std::string CurrentDirectory() override;
  int ChangeDirectory(std::string_view path) override;
  std::string HostPathOf(std::string_view path) override;

  // For crash tests: called after every step of a batch that changes the disk (a temporary
  // file created, written, synced, renamed, removed; a folder synced).
  void SetStepHook(std::function<void()> hook) { step_hook_ = std::move(hook); }

  // A path text resolved to a host folder and the name in it.
  struct Resolved {
    int error = 0;              // 15 for an unmapped drive, 3 for a path beyond the system's limits
    std::string folder;         // the host folder, "" for the current directory
    std::string name;           // the last name, as found on disk when it exists in any case
    bool folder_exists = true;  // every folder on the way to the last name exists
    std::string Path() const;
  };
  Resolved Resolve(std::string_view text);

 private:
  class Batch;
  friend class Batch;
  std::string ResolveFolder(const std::string& start, const std::vector<std::string>& names,
                            std::size_t count, bool& exists);

  const Environment& environment_;
  // start and names as given -> host folder
  std::map<std::string, std::string, std::less<>> folders_;
  std::function<void()> step_hook_;
};

}  // namespace tly
