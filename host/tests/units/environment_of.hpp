#pragma once
// An environment for the start-up units: the given variables, every other one unset.
#include <map>
#include <optional>
#include <string>

#include "app/startup.hpp"

namespace talvera::app {

inline EnvironmentReader environmentOf(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name) -> std::optional<std::string> {
    const auto found = values.find(name);
    return found != values.end() ? std::optional<std::string>(found->second) : std::nullopt;
  };
}

}  // namespace talvera::app
