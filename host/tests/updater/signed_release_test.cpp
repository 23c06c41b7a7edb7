/*
 * Checks the step that ties a signature to one release. The signature's trusted comment is read
 * into a version and a file name, the downloaded bytes give an extension, and checkSignedRelease
 * compares these with the update on offer. The three functions are tested one by one on
 * hand-written values, with no real signature, file or network. Of the two tests of
 * checkSignedRelease, the first varies the file name, target and extension, the second mainly the
 * versions.
 */
#include "updater/signed_release.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace talvera::updater {
namespace {

TEST(SignedReleaseTest, ReadsVersionAndFileAmongTheFields) {
  // Fields are separated by tabs and a field's name ends at its colon; their order does not
  // matter, as the next text shows with the version first.
  const auto release = readSignedRelease("timestamp:1700000000\tfile:Talvera-windows-x86_64.exe\tversion:1.0.3");
  ASSERT_TRUE(release) << release.error();
  EXPECT_EQ(release.value().version, "1.0.3");
  EXPECT_EQ(release.value().file, "Talvera-windows-x86_64.exe");
  // A value may hold a colon; unknown fields are ignored.
  const auto spaced = readSignedRelease("version:2.0.0-rc.1\thashed\tfile:Talvera-windows-x86_64:x");
  ASSERT_TRUE(spaced) << spaced.error();
  // The first colon alone splits name from value, so the second one stays in the file name.
  // "hashed" has no colon at all and is skipped without an error.
  EXPECT_EQ(spaced.value().file, "Talvera-windows-x86_64:x");
}

TEST(SignedReleaseTest, RefusesACommentThatDoesNotNameTheRelease) {
  // Both fields must be there exactly once and the version must not be empty. A repeated field is
  // refused even when one of the two values would fit, so the outcome never depends on which of
  // them is read.
  for (const char* comment : {"", "timestamp:1700000000\tfile:installer", "version:1.0.3", "talvera 9.9.9",
                              "version:\tfile:Talvera-windows-x86_64.exe",
                              "version:1.0.3\tversion:9.9.9\tfile:Talvera-windows-x86_64.exe",
                              "version:1.0.3\tfile:a\tfile:Talvera-windows-x86_64.exe",
                              "version 1.0.3\tfile Talvera-windows-x86_64.exe"}) {
    const auto release = readSignedRelease(comment);
    ASSERT_FALSE(release) << comment;
    EXPECT_TRUE(release.error().starts_with("The installer's signature does not say which release it is")) << comment;
  }
}

// Declared ahead of its definition so that the default arguments are known to the tests above it;
// C++ forbids giving them a second time at the definition.
Update offered(const char* version, bool allowDowngrades = false, const char* target = "windows-x86_64");

// The signed name is "<product>-<target>" and the extension of what was downloaded, which must
// be an installer the target's system installs.
TEST(SignedReleaseTest, FileNamesProductTargetAndTheDownloadsExtension) {
  struct Case {
    const char* file;
    const char* target;
    const char* extension;  // of the download, from its first bytes
    bool names;
  };
  // The match is exact and case-sensitive: "Talvera-windows-x86_64" plus ".exe" accepts neither
  // ".EXE", nor "-old.exe", nor a leading "x". Agreement between name and download is not enough
  // either: ".exe" for Linux, ".deb" for Windows and ".app" for macOS agree with themselves and
  // are still refused.
  const Case cases[] = {
      {"Talvera-windows-x86_64.exe", "windows-x86_64", ".exe", true},
      {"Talvera-windows-x86_64.msi", "windows-x86_64", ".msi", true},
      {"Talvera-windows-x86_64.zip", "windows-x86_64", ".zip", true},
      {"Talvera-linux-x86_64.deb", "linux-x86_64", ".deb", true},
      {"Talvera-linux-x86_64.exe", "linux-x86_64", ".deb", false},    // a .deb signed as an .exe
      {"Talvera-linux-x86_64.exe", "linux-x86_64", ".exe", false},    // Linux installs no .exe
      {"Talvera-windows-x86_64.deb", "windows-x86_64", ".deb", false},
      {"Talvera-windows-x86_64.exe", "windows-x86_64", ".msi", false},
      {"Talvera-windows-x86_64.msi", "windows-x86_64", ".exe", false},
      {"Talvera-windows-x86_64", "windows-x86_64", ".exe", false},     // no extension at all
      {"Talvera-linux-x86_64", "linux-x86_64", ".deb", false},
      {"Talvera-windows-x86_64.EXE", "windows-x86_64", ".exe", false},
      {"Talvera-windows-x86_64.exe.deb", "windows-x86_64", ".exe", false},
      {"Talvera-windows-aarch64.exe", "windows-x86_64", ".exe", false},
      {"Talvera-windows-x86_64-old.exe", "windows-x86_64", ".exe", false},
      {"Autre-windows-x86_64.exe", "windows-x86_64", ".exe", false},
      {"talvera-windows-x86_64.exe", "windows-x86_64", ".exe", false},
      {"setup.exe", "windows-x86_64", ".exe", false},
      {"Talvera-windows-x86", "windows-x86_64", ".exe", false},
      {"xTalvera-windows-x86_64.exe", "windows-x86_64", ".exe", false},
      {"Talvera-macos-x86_64.app", "macos-x86_64", ".app", false},
  };
  for (const auto& c : cases) {
    // Signed and announced version are both 1.0.3, newer than the running 1.0.2, so the file name
    // is the one thing that can fail here.
    const auto checked = checkSignedRelease({"1.0.3", c.file}, offered("1.0.3", false, c.target), "Talvera", c.extension);
    EXPECT_EQ(checked.ok(), c.names) << c.file << " for " << c.target << " downloaded as " << c.extension;
    // error() is read only from a result that did fail; a wrong success has already been reported
    // by the line above.
    if (!c.names && !checked.ok()) {
      EXPECT_EQ(checked.error(), std::string("The installer is signed as `") + c.file +
                                     "`, not as an installer of Talvera for " + c.target);
    }
  }
}

TEST(SignedReleaseTest, ExtensionOfTheDownloadFromItsFirstBytes) {
  const auto bytes = [](std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
  };
  EXPECT_EQ(downloadExtension(bytes("MZ\x90")).value(), ".exe");
  EXPECT_EQ(downloadExtension(bytes(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))).value(), ".msi");
  EXPECT_EQ(downloadExtension(bytes("!<arch>\ndebian-binary   ")).value(), ".deb");
  EXPECT_EQ(downloadExtension(bytes("PK\x03\x04")).value(), ".zip");
  // Unknown first bytes are an error and not a default extension, so a script can't pass as an
  // installer.
  EXPECT_EQ(downloadExtension(bytes("#!/bin/sh")).error(), "invalid updater binary format");
}

// The running version is fixed at 1.0.2, which the expected texts below repeat. `version` must
// parse, since value() is taken without a check; leading "v"s are dropped on the way.
Update offered(const char* version, bool allowDowngrades, const char* target) {
  Update update;
  update.currentVersion = "1.0.2";
  update.manifest.version = parseReleaseVersion(version).value();
  update.target = target;
  update.allowDowngrades = allowDowngrades;
  return update;
}

TEST(SignedReleaseTest, BindsTheSignedReleaseToTheUpdate) {
  struct Case {
    SignedRelease release;
    Update update;
    const char* error;  // nullptr when the release matches
  };
  // Two rules meet here. The signed version must equal the announced one, build metadata included:
  // 1.0.3+b does not match 1.0.3. It must also be newer than 1.0.2 by precedence, where metadata
  // does not count, so 1.0.2+zzz passes only with downgrades allowed. The match comes first: 1.0.0
  // announced as 9.9.9 is reported as a mismatch, not as too old.
  const Case cases[] = {
      {{"1.0.3", "Talvera-windows-x86_64.exe"}, offered("1.0.3"), nullptr},
      {{"v1.0.3", "Talvera-windows-x86_64.exe"}, offered("1.0.3"), nullptr},
      {{"1.0.3+b", "Talvera-windows-x86_64.exe"}, offered("1.0.3+b"), nullptr},
      {{"1.0.3", "Talvera-windows-x86_64.exe"}, offered("1.0.3+b"),
       "The installer is signed as version 1.0.3, not as the announced version 1.0.3+b"},
      {{"1.0.2+zzz", "Talvera-windows-x86_64.exe"}, offered("1.0.2+zzz", true), nullptr},
      {{"1.0.2+zzz", "Talvera-windows-x86_64.exe"}, offered("1.0.2+zzz"),
       "The installer is signed as version 1.0.2+zzz, which is not newer than the running version 1.0.2"},
      {{"1.0.0", "Talvera-windows-x86_64.exe"}, offered("9.9.9"),
       "The installer is signed as version 1.0.0, not as the announced version 9.9.9"},
      {{"1.0.3+b", "Talvera-windows-x86_64.exe"}, offered("1.0.3"),
       "The installer is signed as version 1.0.3+b, not as the announced version 1.0.3"},
      {{"1.0.2", "Talvera-windows-x86_64.exe"}, offered("1.0.2"),
       "The installer is signed as version 1.0.2, which is not newer than the running version 1.0.2"},
      {{"1.0.1", "Talvera-windows-x86_64.exe"}, offered("1.0.1"),
       "The installer is signed as version 1.0.1, which is not newer than the running version 1.0.2"},
      {{"1.0.1", "Talvera-windows-x86_64.exe"}, offered("1.0.1", true), nullptr},
      {{"1.0.3", "Talvera-linux-x86_64"}, offered("1.0.3"),
       "The installer is signed as `Talvera-linux-x86_64`, not as an installer of Talvera for windows-x86_64"},
      {{"1.0.3", "Other-windows-x86_64.exe"}, offered("1.0.3"),
       "The installer is signed as `Other-windows-x86_64.exe`, not as an installer of Talvera for windows-x86_64"},
      {{"1.0", "Talvera-windows-x86_64.exe"}, offered("1.0.3"),
       "The installer is signed with a version that is not valid: unexpected version \"1.0\", expected "
       "major.minor.patch"},
  };
  for (const auto& [release, update, error] : cases) {
    const auto checked = checkSignedRelease(release, update, "Talvera", ".exe");
    if (error == nullptr) {
      EXPECT_TRUE(checked) << release.version << " " << release.file << ": " << checked.error();
    } else {
      ASSERT_FALSE(checked) << release.version << " " << release.file;
      EXPECT_EQ(checked.error(), error);
    }
  }
}

}  // namespace
}  // namespace talvera::updater
