#include "assets/asset_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_config.hpp"
#include "fixture_table.hpp"

namespace talvera::assets {
namespace {

constexpr const char* kIndex = "<!doctype html><html><head><script>a()</script></head></html>";
constexpr const char* kRoute = "<!doctype html><html><p>dossiers</p></html>";

class AssetStoreTest : public ::testing::Test {
 protected:
  // The three arguments are the assets by key, the hashes put in each document's policy, and
  // further hashes for single documents. /dossiers/index.html has no entry in the last one, which
  // the route test below relies on. The icon's length is spelled out because its first byte is
  // NUL: without the 6 the string would be empty.
  testing::FixtureTable fixture{{{"/index.html", kIndex},
                                 {"/200.html", kIndex},
                                 {"/dossiers/index.html", kRoute},
                                 {"/_kesto/app.js", "export const a = 1"},
                                 {"/_kesto/style.css", "body{margin:0}"},
                                 {"/logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
                                 {"/favicon.ico", std::string("\x00\x00\x01\x00\x01\x00", 6)}},
                                {"'sha256-APP='"},
                                {{"/index.html", {"'sha256-IDX='"}}, {"/200.html", {"'sha256-IDX='"}}}};
  // Must stay declared after `fixture`: members are initialised in declaration order and the store
  // is created from its table.
  AssetStore store = AssetStore::create(fixture.table(), "talvera://localhost", app::configuredPolicy()).value();

  // An absent header and an empty one both give "", so the tests use "" to mean that the header is
  // not there. Names are compared exactly, case included.
  static std::string header(const AssetResponse& response, const std::string& name) {
    const auto it = std::find_if(response.headers.begin(), response.headers.end(),
                                 [&](const auto& header) { return header.first == name; });
    return it == response.headers.end() ? "" : it->second;
  }
};

struct ServedCase {
  const char* url;
  const char* servedKey;
  const char* contentType;
  // gtest finds this by argument-dependent lookup and prints the address of a failing case instead
  // of the struct's raw bytes.
  friend void PrintTo(const ServedCase& c, std::ostream* os) { *os << c.url; }
};

// Both TEST_P bodies below use this suite, so an address added to the list is checked for its
// resolution and for its policy.
class Served : public AssetStoreTest, public ::testing::WithParamInterface<ServedCase> {};

TEST_P(Served, ResolvesWithFallbacks) {
  const auto response = store.respond(GetParam().url);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.servedKey, GetParam().servedKey) << GetParam().url;
  EXPECT_EQ(response.contentType, GetParam().contentType) << GetParam().url;
}

// An address matches a key as written, without its ".html" (/200) or as a folder (/dossiers);
// otherwise the application document answers, still with status 200. The query plays no part in
// the match: app.js?v=1 serves /_kesto/app.js. Dot segments are not resolved to another asset:
// /_kesto/../favicon.ico gives /index.html, not the icon.
INSTANTIATE_TEST_SUITE_P(
    Urls, Served,
    ::testing::Values(ServedCase{"talvera://localhost", "/index.html", "text/html"},
                      ServedCase{"talvera://localhost/", "/index.html", "text/html"},
                      ServedCase{"talvera://localhost/index", "/index.html", "text/html"},
                      ServedCase{"talvera://localhost/200", "/200.html", "text/html"},
                      ServedCase{"talvera://localhost/dossiers", "/dossiers/index.html", "text/html"},
                      ServedCase{"talvera://localhost/client/route/42", "/index.html", "text/html"},
                      ServedCase{"talvera://localhost/_kesto/app.js?v=1", "/_kesto/app.js", "text/javascript"},
                      ServedCase{"talvera://localhost/_kesto/gone.js", "/index.html", "text/html"},
                      ServedCase{"talvera://localhost/_kesto/style.css", "/_kesto/style.css", "text/css"},
                      ServedCase{"talvera://localhost/favicon.ico", "/favicon.ico", "image/vnd.microsoft.icon"},
                      ServedCase{"talvera://localhost/%69ndex.html", "/index.html", "text/html"},
                      ServedCase{"talvera://localhost/_kesto/../favicon.ico", "/index.html", "text/html"},
                      ServedCase{"talvera://localhost/./favicon.ico", "/index.html", "text/html"},
                      // A trailing "/" names a folder: its index document or the application's,
                      // never a file of that name under another type.
                      ServedCase{"talvera://localhost/dossiers/", "/dossiers/index.html", "text/html"},
                      ServedCase{"talvera://localhost/_kesto/app.js/", "/index.html", "text/html"},
                      ServedCase{"talvera://localhost/_kesto/style.css/?v=1", "/index.html", "text/html"},
                      ServedCase{"talvera://localhost/favicon.ico/", "/index.html", "text/html"},
                      ServedCase{"talvera://localhost/200/", "/index.html", "text/html"},
                      // An SVG asset is typed by its extension; a path ending in ".svg" that names
                      // no asset is answered with the application document, typed as one.
                      ServedCase{"talvera://localhost/logo.svg", "/logo.svg", "image/svg+xml"},
                      ServedCase{"talvera://localhost/x.svg", "/index.html", "text/html"},
                      ServedCase{"talvera://localhost/_kesto/gone.svg?v=1", "/index.html", "text/html"},
                      ServedCase{"talvera://localhost/dossiers.svg", "/index.html", "text/html"},
                      // An escaped letter in the extension is the same file under its own type.
                      ServedCase{"talvera://localhost/_kesto/app.j%73", "/_kesto/app.js", "text/javascript"}));

// Whatever the address, a response typed as a document carries the policy.
TEST_P(Served, DocumentsCarryThePolicy) {
  const auto response = store.respond(GetParam().url);
  // Addresses served under another type pass without a check here; OtherResponsesHaveNoPolicy
  // looks at those.
  if (response.contentType == "text/html") {
    EXPECT_NE(header(response, "Content-Security-Policy"), "") << GetParam().url;
  }
}

TEST_F(AssetStoreTest, BodiesAreDecompressed) {
  // The body must equal the text the fixture was given, whatever form the table keeps it in.
  EXPECT_EQ(store.respond("talvera://localhost/").body, kIndex);
  EXPECT_EQ(store.respond("talvera://localhost/_kesto/app.js").body, "export const a = 1");
}

TEST_F(AssetStoreTest, HtmlResponsesCarryThePolicyWithFileAndDocumentHashes) {
  const auto response = store.respond("talvera://localhost/");
  EXPECT_EQ(header(response, "Access-Control-Allow-Origin"), "talvera://localhost");
  const auto policy = header(response, "Content-Security-Policy");
  // The closing ";" is part of the searched text, so the list must end there: the shared hash
  // first, then the one of /index.html, and no other after them.
  EXPECT_NE(policy.find("script-src 'self' 'unsafe-inline' 'sha256-APP=' 'sha256-IDX=';"), std::string::npos) << policy;
}

TEST_F(AssetStoreTest, RoutesWithoutInlineHashesStillGetTheFileHashes) {
  const auto policy = header(store.respond("talvera://localhost/dossiers"), "Content-Security-Policy");
  // With ";" right after the shared hash, this fails if a hash of another document, such as
  // 'sha256-IDX=', slips into the route's policy.
  EXPECT_NE(policy.find("script-src 'self' 'unsafe-inline' 'sha256-APP=';"), std::string::npos) << policy;
}

TEST_F(AssetStoreTest, OtherResponsesHaveNoPolicy) {
  for (const char* url : {"talvera://localhost/_kesto/app.js", "talvera://localhost/favicon.ico"}) {
    const auto response = store.respond(url);
    EXPECT_EQ(header(response, "Content-Security-Policy"), "") << url;
    // The origin header does not depend on the type: a script and an icon carry it as documents
    // do.
    EXPECT_EQ(header(response, "Access-Control-Allow-Origin"), "talvera://localhost") << url;
  }
}

TEST(AssetStoreTable, RefusesATableWithoutIndex) {
  testing::FixtureTable fixture{{{"/a.js", "1"}}, {}, {}};
  const auto store = AssetStore::create(fixture.table(), "talvera://localhost", "");
  // Fatal on purpose of order: error() on the next line is read only once the result is known to
  // be a failure.
  ASSERT_FALSE(store.ok());
  EXPECT_NE(store.error().find("/index.html"), std::string::npos) << store.error();
}

}  // namespace
}  // namespace talvera::assets
