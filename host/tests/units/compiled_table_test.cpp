// Checks the table generated from the real page build.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "app/app_config.hpp"
#include "assets/asset_store.hpp"
#include "inline_scripts.hpp"

namespace talvera::assets {
namespace {

// Stands for the one generated table in every test below, so they all check the same entries.
const AssetTable& table() { return compiledAssetTable(); }

// Gives the value of the first header with exactly this name; the comparison is case-sensitive.
// Without such a header it gives an empty text, in which countOf finds nothing, so a missing
// policy shows up as a count of zero.
std::string policyOf(const AssetResponse& response) {
  for (const auto& [name, value] : response.headers) {
    if (name == "Content-Security-Policy") return value;
  }
  return "";
}

// The search resumes one character after the last match, not after its end, so overlapping matches
// count too: "aa" is found twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& needle) {
  std::size_t count = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
  return count;
}

TEST(CompiledTable, HoldsThePageFiles) {
  for (const char* key : {"/index.html", "/200.html", "/404.html", "/favicon.ico",
                          "/fonts/plus-jakarta-sans-var.woff2", "/fonts/plusjakartasans-OFL.txt",
                          "/fonts/talvera-symboles.woff"}) {
    EXPECT_NE(table().find(key), nullptr) << key;
  }
  // The part of the name between prefix and suffix is left open, so the style sheet is recognised
  // by its shape rather than looked up by key. Two sheets fail the test just as none does.
  const auto styleSheets = std::count_if(table().entries.begin(), table().entries.end(), [](const AssetEntry& entry) {
    return entry.key.starts_with("/_kesto/style.") && entry.key.ends_with(".css");
  });
  EXPECT_EQ(styleSheets, 1);
  for (const auto& entry : table().entries) {
    // A key ending in ".mjs" does not end in ".js", so module files are not held to this folder.
    if (entry.key.ends_with(".js")) {
      EXPECT_TRUE(entry.key.starts_with("/_kesto/")) << entry.key;
    }
  }
}

TEST(CompiledTable, TheThreeDocumentsShareOneStoredBody) {
  const auto* index = table().find("/index.html");
  EXPECT_EQ(table().find("/200.html")->data, index->data);
  EXPECT_EQ(table().find("/404.html")->data, index->data);
}

TEST(CompiledTable, IndexPolicyHashesEveryScriptFileAndEveryInlineScript) {
  const AssetStore store = AssetStore::create(table(), app::kAssetOrigin, app::configuredPolicy()).value();
  const auto response = store.respond("talvera://localhost/index.html");
  const auto scriptFiles = std::count_if(table().entries.begin(), table().entries.end(),
                                         [](const AssetEntry& entry) {
                                           // The PDF reader's worker is a module script (.mjs).
                                           return entry.key.ends_with(".js") || entry.key.ends_with(".mjs");
                                         });
  const auto inlineScripts = pack::inlineScripts(response.body);
  // An assertion, because the exact count below would say little about inline scripts if the page
  // had lost them.
  ASSERT_GE(inlineScripts.size(), 2U);  // theme bootstrap and runtime configuration
  const std::string policy = policyOf(response);
  // The count must match exactly, so a hash too many fails as well as one too few: five script
  // files and two inline scripts need seven hashes. The policy is printed on failure to show which
  // side is off.
  EXPECT_EQ(countOf(policy, "'sha256-"), static_cast<std::size_t>(scriptFiles) + inlineScripts.size()) << policy;
  // The hashes stored at build time are those of the text the web view will see.
  for (const auto& script : inlineScripts) {
    // The count alone would accept a wrong hash; this looks for the hash of each inline script as
    // it stands in the served body.
    EXPECT_NE(policy.find(pack::sha256Source(script)), std::string::npos) << script;
  }
}

TEST(CompiledTable, ContentTypesOfThePageFiles) {
  const AssetStore store = AssetStore::create(table(), app::kAssetOrigin, app::configuredPolicy()).value();
  EXPECT_EQ(store.respond("talvera://localhost/fonts/plus-jakarta-sans-var.woff2").contentType,
            "application/font-woff");
  EXPECT_EQ(store.respond("talvera://localhost/fonts/talvera-symboles.woff").contentType, "application/font-woff");
  EXPECT_EQ(store.respond("talvera://localhost/favicon.ico").contentType, "image/vnd.microsoft.icon");
  EXPECT_EQ(store.respond("talvera://localhost/fonts/plusjakartasans-OFL.txt").contentType, "text/plain");
  for (const auto& entry : table().entries) {
    const auto type = store.respond("talvera://localhost" + std::string(entry.key)).contentType;
    if (entry.key.ends_with(".css")) {
      EXPECT_EQ(type, "text/css") << entry.key;
    } else if (entry.key.ends_with(".js") || entry.key.ends_with(".mjs")) {
      EXPECT_EQ(type, "text/javascript") << entry.key;
    }
  }
}

TEST(CompiledTable, DocumentCarriesTheHostVersion) {
  const AssetStore store = AssetStore::create(table(), app::kAssetOrigin, app::configuredPolicy()).value();
  const auto body = store.respond("talvera://localhost/").body;
  // The closing quote is part of the text searched for, so a page carrying 1.2.3 does not pass for
  // a host at 1.2. The match also relies on compact JSON, with no space after the colon.
  EXPECT_NE(body.find("\"version\":\"" + app::appConfig().version + "\""), std::string::npos)
      << "the page and the host must carry the same version";
}

}  // namespace
}  // namespace talvera::assets
