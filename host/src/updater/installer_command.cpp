/*
 * Builds the program and argument list that start a downloaded installer: the executable itself,
 * or msiexec with the package. Both builders turn the options into switches and, when a relaunch
 * is asked for, pass the current program arguments through the quoting rule for their route. The
 * executable route adds each quoted argument as its own list element, while the MSI route joins
 * them into one property value. Nothing here starts a process.
 */
#include "updater/installer_command.hpp"

namespace talvera::updater {

std::string quoteForExecutableInstaller(std::string_view argument) {
  const bool quote = argument.empty() || argument.find_first_of(" \t/") != std::string_view::npos;
  std::string written = quote ? "\"" : "";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
    } else {
      // The run of backslashes is already written, so adding the same number plus one doubles it
      // and escapes the mark: a\"b becomes a\\\"b.
      if (c == '"') written.append(backslashes + 1, '\\');
      backslashes = 0;
    }
    written += c;
  }
  if (quote) {
    // Without this doubling, a final backslash would escape the closing quotation mark. Unquoted
    // text has no closing mark, so its trailing backslashes stay as they are.
    written.append(backslashes, '\\');
    written += '"';
  }
  return written;
}

std::string quoteForMsiProperty(std::string_view argument) {
  if (argument.empty()) return "\"\"\"\"";
  if (argument.find_first_of(" \"") == std::string_view::npos) return std::string(argument);
  std::string escaped;
  for (const char c : argument) {
    if (c == '"') {
      escaped += "\"\"\"\"";
    } else {
      escaped += c;
    }
  }
  // The option name must stay outside the quotation marks: -k=a b becomes -k=""a b"". The split is
  // at the first equals sign, so later ones belong to the value.
  const auto equals = escaped.find('=');
  if (escaped.front() == '-' && equals != std::string::npos) {
    return escaped.substr(0, equals + 1) + "\"\"" + escaped.substr(equals + 1) + "\"\"";
  }
  return "\"\"" + escaped + "\"\"";
}

std::string joinArguments(const std::vector<std::string>& arguments) {
  std::string line;
  for (const auto& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  return line;
}

InstallerCommand executableInstallerCommand(const std::string& installerPath, const InstallerOptions& options) {
  InstallerCommand command{installerPath, {}};
  auto& arguments = command.arguments;
  if (options.mode == InstallMode::Passive) arguments.emplace_back("/P");
  if (options.mode == InstallMode::Quiet) arguments.emplace_back("/S");
  arguments.emplace_back("/UPDATE");
  if (options.relaunch) {
    if (options.mode != InstallMode::BasicUi) arguments.emplace_back("/R");
    arguments.emplace_back("/ARGS");
    for (const auto& argument : options.programArguments) arguments.push_back(quoteForExecutableInstaller(argument));
  }
  // Extra arguments are not quoted here, so the caller must supply them ready for a command line.
  arguments.insert(arguments.end(), options.extraArguments.begin(), options.extraArguments.end());
  return command;
}

InstallerCommand msiInstallerCommand(const std::string& packagePath, const InstallerOptions& options) {
  InstallerCommand command;
  command.program = options.systemRoot ? *options.systemRoot + "\\System32\\msiexec.exe" : "msiexec.exe";
  auto& arguments = command.arguments;
  arguments.emplace_back("/i");
  // A Windows path cannot hold a quotation mark, so quotes around it keep it one argument even
  // when the temporary folder's path holds a space.
  const bool hasBlank = packagePath.find_first_of(" \t") != std::string::npos;
  arguments.push_back(hasBlank ? "\"" + packagePath + "\"" : packagePath);
  switch (options.mode) {
    case InstallMode::Passive: arguments.emplace_back("/passive"); break;
    case InstallMode::Quiet: arguments.emplace_back("/quiet"); break;
    case InstallMode::BasicUi: arguments.emplace_back("/qb+"); break;
  }
  arguments.emplace_back("/promptrestart");
  arguments.insert(arguments.end(), options.extraArguments.begin(), options.extraArguments.end());
  if (options.relaunch) {
    arguments.emplace_back("AUTOLAUNCHAPP=True");
    std::vector<std::string> written;
    for (const auto& argument : options.programArguments) written.push_back(quoteForMsiProperty(argument));
    // The outer quotation marks hold the whole list as one property value, which is why marks
    // inside it are written doubled.
    arguments.push_back("LAUNCHAPPARGS=\"" + joinArguments(written) + "\"");
  }
  return command;
}

}  // namespace talvera::updater
