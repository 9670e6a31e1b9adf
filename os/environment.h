#pragma once
// The process environment.

#include <optional>
#include <string>
#include <string_view>

namespace tly {

class Environment {
 public:
  virtual ~Environment() = default;
  // The variable's value; nullopt when it is not set.
  virtual std::optional<std::string> Get(std::string_view name) const = 0;
};

}  // namespace tly
