/*
 * Checks the command lines that start a downloaded installer, for executable and MSI packages. Two
 * quoting functions are tested alone first, since each installer kind reads quotation marks
 * differently. The command tests then use them through whole argument lists built from the same
 * options, varying the install mode, the relaunch flag and the system root.
 */
#include "updater/installer_command.hpp"

#include <gtest/gtest.h>

namespace talvera::updater {
namespace {

using Strings = std::vector<std::string>;

// Quotes are added for an empty argument, a space, a tab or a leading slash. Quotation marks
// inside are escaped with a backslash whether or not quotes are added.
TEST(InstallerCommandTest, ExecutableInstallerQuoting) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},
      {"", R"("")"},
      {"two words", R"("two words")"},
      {"tab\there", "\"tab\there\""},
      {"/flag", R"("/flag")"},
      {"C:/Program Files/Talvera", R"("C:/Program Files/Talvera")"},
      {R"(say"hi")", R"(say\"hi\")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(back\slash)", R"(back\slash)"},
      {R"(end\)", R"(end\)"},
      {R"(a b\)", R"("a b\\")"},           // backslashes before the closing quote are doubled
      {R"(a\"b)", R"(a\\\"b)"},             // one backslash before a quote: doubled, then \"
      {R"(x \\"y)", R"("x \\\\\"y")"},      // two before a quote: four, then \"
      {"-key=value", "-key=value"},
      {"-key=two words", R"("-key=two words")"},
  };
  for (const auto& [argument, written] : cases) {
    EXPECT_EQ(quoteForExecutableInstaller(argument), written) << argument;
  }
}

// The result is placed inside a quoted property value, where a quotation mark is written twice. So
// the quotes around a value appear as "" and one inside it as """". For an argument of the form
// "-key=value" only the value is quoted; without the leading dash or the "=" the whole argument
// is.
TEST(InstallerCommandTest, MsiPropertyQuoting) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},
      {"", R"("""")"},
      {"/flag", "/flag"},
      {"tab\there", "tab\there"},  // only a space or a quotation mark asks for quotes
      {"two words", R"(""two words"")"},
      {R"(say"hi)", R"(""say""""hi"")"},
      {R"(back\slash x)", R"(""back\slash x"")"},
      {"-key=value", "-key=value"},
      {"-key=two words", R"(-key=""two words"")"},
      {R"(-key=a"b)", R"(-key=""a""""b"")"},
      {"-k=a=b c", R"(-k=""a=b c"")"},  // only the first "=" splits
      {"key=two words", R"(""key=two words"")"},
      {"-flag two", R"(""-flag two"")"},
  };
  for (const auto& [argument, written] : cases) EXPECT_EQ(quoteForMsiProperty(argument), written) << argument;
}

// The launch arguments cover a plain word, a path with a space and an empty string, so both
// quoting styles show in the full commands. "/EXTRA" is an argument for the installer itself.
InstallerOptions optionsWith(InstallMode mode, bool relaunch, std::optional<std::string> systemRoot = {}) {
  return InstallerOptions{mode, {"/EXTRA"}, relaunch, {"--open", "C:/dossiers/a b.json", ""}, std::move(systemRoot)};
}

// Launch arguments follow "/ARGS", and the installer's extra ones come last. BasicUi has no mode
// switch and leaves out "/R" even when a relaunch is asked for, but still passes "/ARGS". Without
// a relaunch both are left out.
TEST(InstallerCommandTest, ExecutableInstallerArguments) {
  const std::pair<InstallerOptions, Strings> cases[] = {
      {optionsWith(InstallMode::Passive, true),
       {"/P", "/UPDATE", "/R", "/ARGS", "--open", R"("C:/dossiers/a b.json")", R"("")", "/EXTRA"}},
      {optionsWith(InstallMode::Quiet, true),
       {"/S", "/UPDATE", "/R", "/ARGS", "--open", R"("C:/dossiers/a b.json")", R"("")", "/EXTRA"}},
      {optionsWith(InstallMode::BasicUi, true),
       {"/UPDATE", "/ARGS", "--open", R"("C:/dossiers/a b.json")", R"("")", "/EXTRA"}},
      {optionsWith(InstallMode::Passive, false), {"/P", "/UPDATE", "/EXTRA"}},
  };
  for (const auto& [options, arguments] : cases) {
    const auto command = executableInstallerCommand("C:\\Temp\\Talvera-1.0.3-installer.exe", options);
    EXPECT_EQ(command.program, "C:\\Temp\\Talvera-1.0.3-installer.exe");
    EXPECT_EQ(command.arguments, arguments);
  }
}

TEST(InstallerCommandTest, MsiInstallerArguments) {
  // The three launch arguments are joined by spaces inside one property. The path gets doubled
  // quotes, the empty argument becomes four quotation marks, and one more closes the property.
  const std::string launchArgs = R"(LAUNCHAPPARGS="--open ""C:/dossiers/a b.json"" """"")";
  // With a system root msiexec is named by its full path; without one the bare name is left for
  // the system to find. Without a relaunch neither property is written.
  const std::tuple<InstallerOptions, const char*, Strings> cases[] = {
      {optionsWith(InstallMode::Passive, true, "C:\\Windows"), "C:\\Windows\\System32\\msiexec.exe",
       {"/i", "C:\\Temp\\T.msi", "/passive", "/promptrestart", "/EXTRA", "AUTOLAUNCHAPP=True", launchArgs}},
      {optionsWith(InstallMode::Quiet, true), "msiexec.exe",
       {"/i", "C:\\Temp\\T.msi", "/quiet", "/promptrestart", "/EXTRA", "AUTOLAUNCHAPP=True", launchArgs}},
      {optionsWith(InstallMode::BasicUi, false), "msiexec.exe",
       {"/i", "C:\\Temp\\T.msi", "/qb+", "/promptrestart", "/EXTRA"}},
  };
  for (const auto& [options, program, arguments] : cases) {
    const auto command = msiInstallerCommand("C:\\Temp\\T.msi", options);
    EXPECT_EQ(command.program, program);
    EXPECT_EQ(command.arguments, arguments);
  }
}

// The path carries its own quotes in the argument list, and joinArguments puts only spaces between
// the arguments. Without those quotes msiexec would read the path as two arguments, split after
// "Jean".
TEST(InstallerCommandTest, PackagePathWithASpaceStaysOneArgument) {
  const auto command =
      msiInstallerCommand("C:\\Users\\Jean Dupont\\Temp\\T.msi", optionsWith(InstallMode::Passive, false));
  EXPECT_EQ(command.arguments[1], "\"C:\\Users\\Jean Dupont\\Temp\\T.msi\"");
  EXPECT_EQ(joinArguments(command.arguments),
            "/i \"C:\\Users\\Jean Dupont\\Temp\\T.msi\" /passive /promptrestart /EXTRA");
}

}  // namespace
}  // namespace talvera::updater
