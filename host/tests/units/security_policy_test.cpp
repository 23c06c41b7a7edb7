/*
 * Checks how script hashes are merged into a Content-Security-Policy text. The function under test
 * takes the configured policy, the hashes of script files and those of inline scripts, and
 * rewrites only script-src, leaving other directives' sources alone. With hashes it completes that
 * directive or adds it; without any it removes 'unsafe-inline' instead.
 */
#include "assets/security_policy.hpp"

#include <gtest/gtest.h>

#include <array>

#include "app/app_config.hpp"

namespace talvera::assets {
namespace {

// Short made-up hashes, distinct per list, so that the expected texts show which list each came
// from and in what order.
constexpr std::array<std::string_view, 2> kFiles{"'sha256-F1='", "'sha256-F2='"};
constexpr std::array<std::string_view, 1> kInline{"'sha256-I1='"};

TEST(SecurityPolicy, ConfiguredPolicyGetsFileThenDocumentHashesInScriptSrc) {
  EXPECT_EQ(policyWithScriptHashes(app::configuredPolicy(), kFiles, kInline),
            "default-src 'self'; img-src 'self' data: blob:; style-src 'self' 'unsafe-inline'; "
            "script-src 'self' 'unsafe-inline' 'sha256-F1=' 'sha256-F2=' 'sha256-I1='; worker-src 'self'; font-src 'self'; "
            "connect-src 'self' ipc: ipc://localhost");
}

TEST(SecurityPolicy, SelfIsAddedOnlyWhenMissing) {
  // A missing 'self' goes after the configured sources and before the hashes.
  EXPECT_EQ(policyWithScriptHashes("script-src 'unsafe-inline'", {}, kInline),
            "script-src 'unsafe-inline' 'self' 'sha256-I1='");
  // Without a script-src, a new one is appended at the end; default-src keeps its 'none'.
  EXPECT_EQ(policyWithScriptHashes("default-src 'none'", kFiles, {}),
            "default-src 'none'; script-src 'self' 'sha256-F1=' 'sha256-F2='");
  // "'self'" inside another source's text does not count as present.
  EXPECT_EQ(policyWithScriptHashes("script-src 'selfish'", {}, kInline), "script-src 'selfish' 'self' 'sha256-I1='");
}

// 'unsafe-inline' in script-src is inert only beside hashes: a policy without any loses it, and
// keeps the rest as configured (style-src's own 'unsafe-inline' included).
TEST(SecurityPolicy, WithoutHashesScriptSrcLosesUnsafeInline) {
  // Sources are compared whole, so 'unsafe-inline-x' stays. A script-src left without sources
  // remains as a bare name, which allows no script, and no 'self' is added. Where script-src is
  // missing, none is created. Doubled spaces between directives shrink to one.
  const std::pair<const char*, const char*> cases[] = {
      {"default-src 'self';  script-src 'self' 'unsafe-inline'", "default-src 'self'; script-src 'self'"},
      {"script-src 'unsafe-inline' 'self'", "script-src 'self'"},
      {"style-src 'self' 'unsafe-inline'; script-src 'unsafe-inline'", "style-src 'self' 'unsafe-inline'; script-src"},
      {"script-src 'self' 'unsafe-inline-x'", "script-src 'self' 'unsafe-inline-x'"},
      {"default-src 'self'", "default-src 'self'"},
  };
  for (const auto& [configured, expected] : cases) {
    EXPECT_EQ(policyWithScriptHashes(configured, {}, {}), expected) << configured;
  }
  const auto shipped = policyWithScriptHashes(app::configuredPolicy(), {}, {});
  // The "; " right after 'self' shows that no other source is left in the directive.
  EXPECT_NE(shipped.find("script-src 'self'; "), std::string::npos) << shipped;
  EXPECT_NE(shipped.find("style-src 'self' 'unsafe-inline'"), std::string::npos) << shipped;
}

// Browsers obey the first of two directives with the same name and ignore the later one, so hashes
// in the second would have no effect.
TEST(SecurityPolicy, OnlyTheFirstScriptSrcIsCompleted) {
  EXPECT_EQ(policyWithScriptHashes("script-src 'self'; script-src 'none'", {}, kInline),
            "script-src 'self' 'sha256-I1='; script-src 'none'");
}

}  // namespace
}  // namespace talvera::assets
