/*
 * Checks how the states of three nested folders become one verdict on whether storage reaches the
 * disk, and how that verdict is named and answered to the page. The table cases hand checkStorage
 * a lookup in a map in place of the disk, so they touch no real folder; the examineFolder test
 * alone looks at the real temporary directory. The service tests inject a fixed folder state in
 * the same way and read the JSON that a call gives back.
 */
#include "app/storage_check.hpp"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "app/app_config.hpp"
#include "app/storage_service.hpp"

namespace talvera::app {
namespace {

namespace fs = std::filesystem;

const fs::path kProfile = "/p";
const fs::path kWebView = "/p/webview";
const fs::path kLocal = "/p/webview/localstorage";

struct ReachCase {
  std::string name;
  std::map<fs::path, FolderState> folders;  // a folder not listed does not exist
  StorageReach expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so a failing case
// shows its name instead of the bytes of the struct.
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

// The table's amounts of room are multiples of the program's own minimum or stand one byte below
// it, so the boundary cases move with that constant.
constexpr std::uint64_t kRoom = kMinimumStorageRoom;
constexpr FolderState kFine{true, 50 * kRoom};

class StorageCheck : public testing::TestWithParam<ReachCase> {};

TEST_P(StorageCheck, TellsWhetherTheStorageReachesTheDisk) {
  const auto& folders = GetParam().folders;
  const FolderExaminer examine = [&](const fs::path& folder) -> std::optional<FolderState> {
    const auto found = folders.find(folder);
    if (found == folders.end()) return std::nullopt;
    return found->second;
  };
  EXPECT_EQ(checkStorage({kProfile, kWebView, kLocal}, examine), GetParam().expected);
}

// The boundary is inclusive: a profile with exactly kRoom bytes free is Reached, and kRoom - 1 is
// Full. A missing profile is Unreachable even when the folder below it is fine, while missing
// lower folders do no harm.
INSTANTIATE_TEST_SUITE_P(
    Folders, StorageCheck,
    testing::Values(
        ReachCase{"all fine", {{kProfile, kFine}, {kWebView, kFine}, {kLocal, kFine}}, StorageReach::Reached},
        // The engine creates its folders at its first write.
        ReachCase{"first start", {{kProfile, kFine}}, StorageReach::Reached},
        ReachCase{"no profile", {{kWebView, kFine}}, StorageReach::Unreachable},
        ReachCase{"profile full", {{kProfile, {true, 0}}, {kWebView, {true, 0}}, {kLocal, {true, 0}}},
                  StorageReach::Full},
        ReachCase{"just enough room", {{kProfile, {true, kRoom}}}, StorageReach::Reached},
        ReachCase{"one byte short", {{kProfile, {true, kRoom - 1}}}, StorageReach::Full},
        // A small full file system mounted on the storage folder only.
        ReachCase{"storage folder full", {{kProfile, kFine}, {kWebView, kFine}, {kLocal, {true, 4096}}},
                  StorageReach::Full},
        ReachCase{"storage folder read-only", {{kProfile, kFine}, {kWebView, kFine}, {kLocal, {false, 50 * kRoom}}},
                  StorageReach::ReadOnly},
        // Read-only wins: making room would not help.
        ReachCase{"full and read-only", {{kProfile, {true, 0}}, {kWebView, {false, 0}}}, StorageReach::ReadOnly}));

TEST(StorageCheckNames, AreThoseThePageReads) {
  // Reached has an empty name because a good answer carries no cause; the other names appear
  // unchanged as "cause" in the service answers below.
  EXPECT_EQ(storageReachName(StorageReach::Reached), "");
  EXPECT_EQ(storageReachName(StorageReach::Full), "plein");
  EXPECT_EQ(storageReachName(StorageReach::ReadOnly), "lecture-seule");
  EXPECT_EQ(storageReachName(StorageReach::Unreachable), "inaccessible");
}

TEST(ExamineFolder, ReadsAWritableFolderWithItsRoom) {
  const fs::path folder = testing::TempDir();
  const auto state = examineFolder(folder);
  ASSERT_TRUE(state.has_value());
  EXPECT_TRUE(state->writable);
  EXPECT_GT(state->freeBytes, 0u);
  EXPECT_FALSE(examineFolder(folder / "absent-folder").has_value());
}

TEST(StorageServiceAnswer, SaysReachedOrTheCause) {
  bridge::ResourceTable resources;
  const auto answer = [&](std::optional<FolderState> profile, std::string_view operation = "verifier") {
    // The examiner ignores the path it is given, so the one state passed in decides the whole
    // answer.
    StorageService service({kProfile}, [&](const fs::path&) { return profile; });
    bridge::CallContext context(bridge::Json::object(), resources, [](bridge::ChannelPacket) {});
    return service.call(operation, context);
  };
  EXPECT_EQ(answer(kFine).value(), (bridge::Json{{"atteint", true}}));
  EXPECT_EQ(answer(FolderState{true, 0}).value(), (bridge::Json{{"atteint", false}, {"cause", "plein"}}));
  // This state has no room and is not writable; the answer names read-only, the same precedence as
  // in the table.
  EXPECT_EQ(answer(FolderState{false, 0}).value(), (bridge::Json{{"atteint", false}, {"cause", "lecture-seule"}}));
  EXPECT_EQ(answer(std::nullopt).value(), (bridge::Json{{"atteint", false}, {"cause", "inaccessible"}}));
  // An operation name the service does not have gives a failed result, not an answer with
  // "atteint" false.
  EXPECT_FALSE(answer(kFine, "ecrire").ok());
}

TEST(StorageServiceAnswer, IsGrantedToTheMainWindowOnly) {
  const auto permissions = pagePermissions();
  EXPECT_TRUE(permissions.allows("main", "plugin:stockage|verifier"));
  EXPECT_FALSE(permissions.allows("other", "plugin:stockage|verifier"));
}

}  // namespace
}  // namespace talvera::app
