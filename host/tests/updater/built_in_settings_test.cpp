// The settings this build was configured with (the shipped default address under the reserved
// domain "invalid"): updates are off, and a check answers "nothing newer" without any request.
#include <gtest/gtest.h>

#include <chrono>
#include <string_view>

#include "bridge/resource_table.hpp"
#include "updater/updater_service.hpp"
#include "updater/updater_settings.hpp"

namespace talvera::updater {
namespace {

TEST(BuiltInSettingsTest, AnUnconfiguredAddressTurnsUpdatesOff) {
  if (std::string_view(CONFIGURED_ENDPOINT).starts_with("https://") &&
      std::string_view(CONFIGURED_ENDPOINT).find(".invalid/") == std::string_view::npos) {
    GTEST_SKIP() << "a publisher's build: its update address is configured";
  }
  const auto settings = builtInUpdaterSettings({});
  EXPECT_TRUE(settings.updatesOff);
  EXPECT_TRUE(settings.endpoints.empty());

  UpdaterService service(settings, {[](const InstallerCommand&) -> Status { return fail("never started"); },
                                    [](int) {}});
  bridge::ResourceTable resources;
  bridge::CallContext context(bridge::Json::object(), resources, [](bridge::ChannelPacket) {});
  const auto started = std::chrono::steady_clock::now();
  const auto found = service.call("check", context);
  ASSERT_TRUE(found) << found.error();
  EXPECT_TRUE(found.value().is_null());
  // No resolver was asked: the answer comes at once.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50));
}

}  // namespace
}  // namespace talvera::updater
