#pragma once
// The program and argument list that start a downloaded installer, and the two quoting rules
// that carry the current program arguments through it to the relaunched program.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvera::updater {

enum class InstallMode { Passive, Quiet, BasicUi };

struct InstallerOptions {
  InstallMode mode = InstallMode::Passive;
  std::vector<std::string> extraArguments;    // appended as given
  bool relaunch = true;                       // ask the installer to start the new version
  std::vector<std::string> programArguments;  // this process's arguments, program name excluded
  std::optional<std::string> systemRoot;      // the "SYSTEMROOT" folder, when set
};

struct InstallerCommand {
  std::string program;
  std::vector<std::string> arguments;
};

// Windows command-line rule for the executable installer: quoted when empty or containing a
// space, a tab or "/"; backslashes before a quotation mark (or the closing quote) are doubled and
// each quotation mark gets one backslash.
std::string quoteForExecutableInstaller(std::string_view argument);

// Rule for a value inside the MSI property LAUNCHAPPARGS: empty gives four quotation marks; text
// without a space or a quotation mark is unchanged; otherwise each quotation mark becomes four and
// the text is wrapped in two quotation marks on each side ("-key=value" wraps only the value).
std::string quoteForMsiProperty(std::string_view argument);

InstallerCommand executableInstallerCommand(const std::string& installerPath, const InstallerOptions& options);
InstallerCommand msiInstallerCommand(const std::string& packagePath, const InstallerOptions& options);

// The arguments as one line, separated by single spaces.
std::string joinArguments(const std::vector<std::string>& arguments);

}  // namespace talvera::updater
