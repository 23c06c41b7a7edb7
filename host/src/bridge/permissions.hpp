#pragma once
// The operations each window may call. Everything not granted is refused before any service runs.
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace talvera::bridge {

class Permissions {
 public:
  void grant(std::string_view windowLabel, std::string_view command);
  bool allows(std::string_view windowLabel, std::string_view command) const;

 private:
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> granted_;
};

}  // namespace talvera::bridge
