/*
 * Claims profile folders under a temporary root and checks that one holder at a time gets each,
 * and that a later launch can reach that holder. The holder's lifetime drives both tests: while
 * the returned lock lives, further claims come back empty and requests are delivered; once it is
 * reset, the folder can be claimed again and requests find nobody.
 */
#include "app/profile_lock.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace talvera::app {
namespace {

namespace fs = std::filesystem;

class ProfileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so it needs a writable string, and
    // root can be taken from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "talvera-lock-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }

  // Separates the two ways of not getting a lock. An error is recorded as a test failure, while an
  // empty result without an error means the profile is already held. EXPECT_FALSE(claim(...))
  // therefore cannot pass on an error unnoticed.
  std::optional<ProfileLock> claim(const fs::path& profile) {
    auto claimed = claimProfile(profile);
    if (!claimed) {
      ADD_FAILURE() << claimed.error();
      return std::nullopt;
    }
    return std::move(claimed.value());
  }

  fs::path root;
};

TEST_F(ProfileLockTest, OneHolderPerProfileFolder) {
  const fs::path profile = root / "data" / "fr.solvik.talvera";
  auto first = claim(profile);
  ASSERT_TRUE(first);
  // Neither the folder nor its parent "data" existed before the claim, which creates both and
  // leaves the profile open to its owner alone.
  EXPECT_EQ(fs::status(profile).permissions(), fs::perms::owner_all);
  // Both claims come from this one process, so the lock must also exclude a second claim by its
  // own holder's process.
  EXPECT_FALSE(claim(profile));
  // Another profile folder is another program.
  EXPECT_TRUE(claim(root / "other" / "fr.solvik.talvera"));
  // Once the holder ends, the next launch holds the profile.
  first.reset();
  EXPECT_TRUE(claim(profile));
}

TEST_F(ProfileLockTest, ALaterLaunchAsksTheHolderForItsWindow) {
  const fs::path profile = root / "fr.solvik.talvera";
  EXPECT_FALSE(askHolderToPresent(profile));
  auto holder = claim(profile);
  ASSERT_TRUE(holder);
  ASSERT_GE(holder->presentRequests(), 0);
  EXPECT_FALSE(holder->takePresentRequests());
  EXPECT_TRUE(askHolderToPresent(profile));
  EXPECT_TRUE(askHolderToPresent(profile));
  // Two requests were sent, yet one take consumes both: the answer says whether any came, not how
  // many, and the next take finds none.
  EXPECT_TRUE(holder->takePresentRequests());
  EXPECT_FALSE(holder->takePresentRequests());
  holder.reset();
  // The profile folder is still there, so the answer depends on a living holder, not on what is
  // left on disk.
  EXPECT_FALSE(askHolderToPresent(profile));
}

}  // namespace
}  // namespace talvera::app
