#pragma once
// The page of a test build that links the live probe (backup_window/live_probe.cpp), read while
// the program runs: a script is written to <probe folder>/request.js and its result comes back
// in response.txt.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace talvera::window_test {

class LivePage {
 public:
  explicit LivePage(std::filesystem::path probeFolder) : probe_(std::move(probeFolder)) {}

  // The value of a JavaScript expression, as JSON text; nothing when the page did not answer.
  std::optional<std::string> evaluate(const std::string& expression) const;
  // The same value parsed; null when the page did not answer or the value is undefined.
  nlohmann::json evaluateJson(const std::string& expression) const;
  // True when the expression's value is true.
  bool says(const std::string& expression) const { return evaluateJson(expression) == true; }

 private:
  std::filesystem::path probe_;
};

std::string readText(const std::filesystem::path& path);

}  // namespace talvera::window_test
