/*
 * Looks variables up with getenv, keeping an unset one (nullopt) apart from one set to nothing.
 */
#include "os/system_environment.h"

#include <cstdlib>
#include <string>

namespace tly {

std::optional<std::string> SystemEnvironment::Get(std::string_view name) const {
  // A string_view need not end in a NUL, which getenv needs, hence the copy.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace tly
