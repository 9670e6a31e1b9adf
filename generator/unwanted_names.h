#pragma once
// The configuration's ten unwanted users, whom the sums and the tables leave out.

#include <algorithm>
#include <array>
#include <bitset>
#include <string_view>

#include "common/config_record.h"

namespace tly {

// The ten unwanted names, compared with a user's name as whole counted strings: an empty name
// matches an empty entry. Most names have a length no entry has, which settles them at once.
class UnwantedNames {
 public:
  explicit UnwantedNames(const ConfigRecord& config) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      names_[i] = config.UnwantedUsers[i].View();
      lengths_.set(names_[i].size());
    }
  }

  bool Contains(std::string_view name) const {
    if (!lengths_[name.size()]) return false;  // a name is at most 35 characters
    return std::find(names_.begin(), names_.end(), name) != names_.end();
  }

 private:
  std::array<std::string_view, kUnwantedUserCount> names_;  // views into the configuration
  std::bitset<36> lengths_;                                 // the lengths of the entries, 0 to 35
};

}  // namespace tly
