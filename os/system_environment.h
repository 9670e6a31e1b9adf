#pragma once
// The environment of this process.

#include <optional>
#include <string>
#include <string_view>

#include "os/environment.h"

namespace tly {

class SystemEnvironment : public Environment {
 public:
  std::optional<std::string> Get(std::string_view name) const override;
};

}  // namespace tly
