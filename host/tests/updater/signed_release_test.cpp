/*
 * Checks how a signature's trusted comment ties an installer to one release. The comment is read
 * into a version and a file name, the name is matched against product and target, and both are
 * compared with the update on offer. Each step has its own tests, and the last one runs
 * checkSignedRelease over whole cases built with offered(), comparing the full error texts.
 */
#include "updater/signed_release.hpp"

#include <gtest/gtest.h>

namespace talvera::updater {
namespace {

// Fields are separated by tabs and may come in either order. Only the first colon splits a field,
// so file:Talvera-windows-x86_64:x keeps ":x" in its value, and a word without a colon, such as
// hashed, is passed over.
TEST(SignedReleaseTest, ReadsVersionAndFileAmongTheFields) {
  const auto release = readSignedRelease("timestamp:1700000000\tfile:Talvera-windows-x86_64.exe\tversion:1.0.3");
  ASSERT_TRUE(release) << release.error();
  EXPECT_EQ(release.value().version, "1.0.3");
  EXPECT_EQ(release.value().file, "Talvera-windows-x86_64.exe");
  // A value may hold a colon; unknown fields are ignored.
  const auto spaced = readSignedRelease("version:2.0.0-rc.1\thashed\tfile:Talvera-windows-x86_64:x");
  ASSERT_TRUE(spaced) << spaced.error();
  EXPECT_EQ(spaced.value().file, "Talvera-windows-x86_64:x");
}

// Both fields must be there, filled and given once. A repeated field is refused instead of
// resolved: taking the first or the last of version:1.0.3 and version:9.9.9 would let one
// signature stand for two releases.
TEST(SignedReleaseTest, RefusesACommentThatDoesNotNameTheRelease) {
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

// In these cases the name has to be product, dash and target, followed by nothing or by an
// extension, with letter case counting. "-old.exe" fails because the target is not followed by a
// dot, and "windows-x86" because it is just the start of the target.
TEST(SignedReleaseTest, FileNamesProductAndTarget) {
  const std::pair<const char*, bool> cases[] = {
      {"Talvera-windows-x86_64", true},        {"Talvera-windows-x86_64.exe", true},
      {"Talvera-windows-x86_64.msi", true},    {"Talvera-windows-aarch64.exe", false},
      {"Talvera-windows-x86_64-old.exe", false}, {"Autre-windows-x86_64.exe", false},
      {"talvera-windows-x86_64.exe", false},   {"setup.exe", false},
      {"Talvera-windows-x86", false},          {"xTalvera-windows-x86_64.exe", false},
  };
  for (const auto& [file, names] : cases) {
    EXPECT_EQ(namesProductAndTarget(file, "Talvera", "windows-x86_64"), names) << file;
  }
}

// Builds an update from the running version 1.0.2 to the given one. The text must be a valid
// version, since value() is taken without looking at the result first.
Update offered(const char* version, bool allowDowngrades = false) {
  Update update;
  update.currentVersion = "1.0.2";
  update.manifest.version = parseReleaseVersion(version).value();
  update.target = "windows-x86_64";
  update.allowDowngrades = allowDowngrades;
  return update;
}

TEST(SignedReleaseTest, BindsTheSignedReleaseToTheUpdate) {
  struct Case {
    SignedRelease release;
    Update update;
    const char* error;  // nullptr when the release matches
  };
  // The signed version is compared with the announced one, then with the running one. Build text
  // counts, so 1.0.3+b is not 1.0.3, but a leading v does not. Version 1.0.1 matches its
  // announcement and is still refused for being older than 1.0.2, until allowDowngrades is true.
  const Case cases[] = {
      {{"1.0.3", "Talvera-windows-x86_64.exe"}, offered("1.0.3"), nullptr},
      {{"v1.0.3", "Talvera-windows-x86_64"}, offered("1.0.3"), nullptr},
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
    const auto checked = checkSignedRelease(release, update, "Talvera");
    if (error == nullptr) {
      EXPECT_TRUE(checked) << release.version << " " << release.file << ": " << checked.error();
    } else {
      // Has to stop the test when the check passes, because error() is read on the next line.
      ASSERT_FALSE(checked) << release.version << " " << release.file;
      EXPECT_EQ(checked.error(), error);
    }
  }
}

}  // namespace
}  // namespace talvera::updater
