#pragma once
// What the broker is told when the program refuses to start: what is wrong and what to do, in
// a dialog titled kStartRefusalTitle (the same cause also goes to the error output).
#include <filesystem>
#include <string>
#include <string_view>

namespace talvera::app {

inline constexpr const char* kStartRefusalTitle = "Talvera ne peut pas démarrer";

struct StartRefusal {
  std::string wrong;  // what is wrong, one sentence
  std::string toDo;   // what to do about it
};

// Another process holds the profile's lock and no Talvera window answers the request to come
// to the front.
StartRefusal profileHeldRefusal(const std::filesystem::path& profile);
// The profile folder or its lock file cannot be used (a read-only folder, a folder or a link in
// the lock file's place); cause is the system's reason.
StartRefusal profileRefusal(const std::filesystem::path& profile, std::string_view cause);
// Any other cause: the display, the assets, the window.
StartRefusal otherStartRefusal(std::string_view cause);

// The cause written to the error output when the profile is held and nobody answers.
std::string profileHeldCause(const std::filesystem::path& profile);

}  // namespace talvera::app
