/*
 * Answers lookups from a map of its own, so that code written for an Environment can be tested
 * without touching the variables of the process.
 */
#pragma once
// An environment of given variables, for tests.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "os/environment.h"

namespace tly {

class MapEnvironment : public Environment {
 public:
  MapEnvironment() = default;
  explicit MapEnvironment(std::map<std::string, std::string> values) : values_(std::move(values)) {}
  // Setting a name again replaces its value.
  void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
  std::optional<std::string> Get(std::string_view name) const override {
    // Names match in their exact case; a name never set gives nullopt, one set to empty text gives
    // that text.
    auto it = values_.find(std::string(name));
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace tly
