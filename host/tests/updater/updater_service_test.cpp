// The "updater" service end to end: a real nginx over TLS, manifests and installers signed by
// the real minisign tool, the service called as the bridge calls it.
#include "updater/updater_service.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <stop_token>
#include <thread>

#include "https_test_server.hpp"
#include "minisign_tool.hpp"
#include "test_support.hpp"
#include "updater/base64.hpp"
#include "updater/request_options.hpp"
#include "updater/semver.hpp"
#include "updater/update.hpp"
#include "zip_fixture.hpp"

namespace talvera::updater {
namespace {

using bridge::Json;

// Shared by the tests of this program and null until SetUp has run, so no initializer at namespace
// scope may read them. What a test writes under the server's root stays there for the tests after
// it: a name served once goes on being served until it is overwritten.
test::HttpsTestServer* server = nullptr;
test::TempFolder* keys = nullptr;
test::MinisignKey* releaseKey = nullptr;
test::MinisignKey* otherKey = nullptr;

class ServerEnvironment : public ::testing::Environment {
 public:
  // Runs once before the first test, because starting nginx and making keys is too much to repeat
  // for each one. Clearing SYSTEMROOT gives the tests the same environment whatever the calling
  // shell had set.
  void SetUp() override {
    server = new test::HttpsTestServer();
    keys = new test::TempFolder();
    releaseKey = new test::MinisignKey(test::makeMinisignKey(keys->path(), "release"));
    otherKey = new test::MinisignKey(test::makeMinisignKey(keys->path(), "other"));
    ::unsetenv("SYSTEMROOT");
  }
  // Runs once after the last test and frees in the reverse order of creation, so the key records
  // go before the folder that holds their files.
  void TearDown() override {
    delete otherKey;
    delete releaseKey;
    delete keys;
    delete server;
  }
};
// There is no main here, so the registration hangs on the initialization of this variable, which
// takes place before the tests are run. GoogleTest owns the environment from then on and deletes
// it; nothing here may do so.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

// The default trusted comment of publish(). It fits an offer of 1.0.3 for Windows whose download
// is an .exe; a test that offers another version, system or file type has to pass its own comment,
// or the installer is refused.
const std::string kSignedAs103 = "timestamp:1700000000\tfile:Talvera-windows-x86_64.exe\tversion:1.0.3";

// GoogleTest makes a new fixture for each test, so the temporary folder, the held resources and
// the records start empty. The resource table belongs to the fixture and not to a service, which
// lets an id given by one service object be used through another.
class UpdaterServiceTest : public ::testing::Test {
 protected:
  // Describes a Windows x86_64 program at 1.0.2 whatever system the tests run on. `endpoints`
  // matters to "check" alone: a held update brings its own download address, so the install calls
  // below pass an empty list. The space in the second program argument is there to show how
  // arguments are quoted.
  UpdaterSettings settings(std::vector<std::string> endpoints) const {
    UpdaterSettings s;
    s.endpoints = std::move(endpoints);
    s.publicKey = releaseKey->publicKeyBase64;
    s.currentVersion = "1.0.2";
    s.os = "windows";
    s.arch = "x86_64";
    s.installerKind = "nsis";
    s.programArguments = {"--profil", "C:/dossiers/a b"};
    s.userAgent = "talvera-updater/1.0.2";
    s.caFile = server->caFile().string();
    // Downloads and installers land in this folder, which is what lets nothingWritten() and
    // heldFolders() see them.
    s.tempFolder = installFolder_.path();
    return s;
  }

  // Starts no process. The command is recorded before the failure is looked at, so started_ also
  // counts the starts that fail. Both functions hold `this`, so a service made with them must not
  // outlive the fixture.
  InstallerLauncher launcher() {
    return {[this](const InstallerCommand& command) -> Status {
              started_.push_back(command);
              if (startFailure_) return fail(*startFailure_);
              return Done{};
            },
            [this](int status) { exits_.push_back(status); }};
  }

  // Makes a new service for this one call. A service remembers that it has started an installer,
  // so tests about a second start must keep one service and use callOn() instead.
  Result<Json> call(const UpdaterSettings& s, std::string_view operation, Json args) {
    UpdaterService service(s, launcher());
    return callOn(service, operation, std::move(args));
  }

  // The message is stored first and the hook runs after it, so a hook may inspect or clear
  // events_. There is no lock around events_: tests that call from several threads build their own
  // contexts and do not come through here.
  Result<Json> callOn(UpdaterService& service, std::string_view operation, Json args) {
    bridge::CallContext context(std::move(args), resources_, [this](bridge::ChannelPacket packet) {
      events_.push_back(packet.message);
      if (onEvent_) onEvent_(packet.message);
    });
    return service.call(operation, context);
  }

  // A file under the server root, its signature (by `key`), and its https address.
  struct Published {
    std::string url;
    std::string signature;
  };
  // The trusted comment is the publisher's: the release's version and the product and target.
  Published publish(const std::string& name, const std::string& bytes, const test::MinisignKey& key,
                    const std::string& trustedComment = kSignedAs103) {
    // The signature covers the bytes as they are at this moment. Rewriting the file afterwards,
    // under the same address, is how a test gets a download that no longer matches its signature.
    const auto file = server->root() / name;
    test::writeFile(file, bytes);
    const auto signature = test::signWithMinisign(key, file, trustedComment);
    return {server->httpsUrl("/" + name), signature};
  }

  // A second call with the same name replaces the manifest, which the tests with loops rely on to
  // reuse one address.
  std::string serveManifest(const std::string& name, const Json& manifest) {
    test::writeFile(server->root() / name, manifest.dump());
    return server->httpsUrl("/" + name);
  }

  // The key is the first one the search tries for these settings, so the fallback to the bare
  // "windows-x86_64" is not involved.
  static Json windowsEntry(const Published& installer) {
    return {{"windows-x86_64-nsis", {{"url", installer.url}, {"signature", installer.signature}}}};
  }

  // Checks a manifest offering `installer` as `version` and returns the update's resource id.
  std::uint32_t checkOffering(const Published& installer, const std::string& manifestName,
                              const std::string& version = "1.0.3") {
    // `version` must be newer than the running 1.0.2. Otherwise the check succeeds with null, and
    // there is no "rid" to read from it.
    const auto endpoint =
        serveManifest(manifestName, {{"version", version}, {"platforms", windowsEntry(installer)}});
    const auto found = call(settings({endpoint}), "check", Json::object());
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile in a
    // function that returns one. The id 0 stands in for the missing result, and the test goes on
    // with a failure already recorded.
    EXPECT_TRUE(found) << found.error();
    return found ? found.value()["rid"].get<std::uint32_t>() : 0;
  }

  // A channel reaches the host as this marker text with a number. The number has no effect here,
  // since the recorder in callOn() takes the packets whatever channel they name.
  Json channelArgs(std::uint32_t rid) const { return {{"rid", rid}, {"onEvent", "__CHANNEL__:7"}}; }

  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& event : events_) names.push_back(event["event"]);
    return names;
  }

  // An empty folder means that nothing was written or that what was written has been removed
  // again; the tests accept both.
  bool nothingWritten() const { return std::filesystem::is_empty(installFolder_.path()); }

  // How many private update folders the temporary folder holds, each with only its download;
  // anything else there counts as many.
  std::size_t heldFolders() const {
    std::size_t folders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(installFolder_.path())) {
      // The empty braces are the end iterator, so this counts the entries of the folder. A plain
      // file in place of a folder makes the iterator throw, which fails the test too.
      const auto files = std::distance(std::filesystem::directory_iterator(entry.path()), {});
      const auto mode = std::filesystem::status(entry.path()).permissions();
      // 1000 is far from the counts the tests expect, so a folder with a second file, or one that
      // others than its owner may enter, fails the comparison.
      if (files != 1 || mode != std::filesystem::perms::owner_all) return 1000;
      ++folders;
    }
    return folders;
  }

  test::TempFolder installFolder_;
  // Declared after installFolder_ and so destroyed before it: downloads still held at the end of a
  // test can remove their files while the folder is there.
  bridge::ResourceTable resources_;
  std::vector<Json> events_;
  std::vector<InstallerCommand> started_;
  std::vector<int> exits_;
  // While this is set, the launcher fails with this text and the page is expected to receive it
  // unchanged.
  std::optional<std::string> startFailure_;
  std::function<void(const Json&)> onEvent_;  // runs on each channel message, as it is sent
};

// The first two bytes make this an .exe to the host. The text before the padding is 24 bytes long,
// so the whole is 200,024 bytes, well over the limit of 1000 used further down. A \x escape takes
// in all the hex digits that follow it, so the space after \x90 has to stay.
const std::string kExe = "MZ\x90 the 1.0.3 installer " + std::string(200000, 'x');

TEST_F(UpdaterServiceTest, OnlyAStrictlyNewerReleaseIsAnUpdate) {
  // Build metadata does not lift 1.0.2+zzz above 1.0.2, and a pre-release stands below its own
  // release only: 1.0.2-beta.1 is older than 1.0.2, while 1.1.0-rc.1 is newer.
  const std::pair<const char*, bool> cases[] = {
      {"1.0.2", false}, {"vv1.0.2", false}, {"1.0.1", false}, {"0.9.9", false}, {"1.0.2-beta.1", false},
      {"1.0.2+zzz", false}, {"v1.0.2+build.9", false}, {"1.0.1+zzz", false},
      {"1.0.3", true},  {"v1.0.3", true},   {"1.1.0-rc.1", true}, {"2.0.0", true},
  };
  for (const auto& [version, isUpdate] : cases) {
    // The address leads nowhere and the signature is a filler. The check still succeeds, because
    // it neither fetches the installer nor verifies its signature; both wait for the download.
    const Json manifest = {{"version", version}, {"url", "https://example.invalid/x.exe"}, {"signature", "c2ln"}};
    const auto endpoint = serveManifest("versions.json", manifest);
    const auto found = call(settings({endpoint}), "check", Json::object());
    ASSERT_TRUE(found) << version << ": " << found.error();
    // "No update" is a success whose value is null, not an error, so the two tests of the result
    // have to stay apart.
    EXPECT_EQ(!found.value().is_null(), isUpdate) << version;
  }
}

TEST_F(UpdaterServiceTest, UpdateFoundRecord) {
  const Json manifest = {{"version", "v1.0.3"},
                         {"notes", "Corrections"},
                         {"pub_date", "2026-03-01t09:30:00.5+01:00"},
                         {"channel", "stable"},
                         {"platforms",
                          {{"windows-x86_64", {{"url", "https://a.invalid/t.exe"}, {"signature", "c2ln"}}}}}};
  const auto found = call(settings({serveManifest("record.json", manifest)}), "check", Json::object());
  ASSERT_TRUE(found) << found.error();
  const auto& record = found.value();
  EXPECT_EQ(record["currentVersion"], "1.0.2");
  EXPECT_EQ(record["version"], "1.0.3");
  // The date comes back in its normal form, with the lower-case "t" raised, while the half second
  // and the offset are kept and not converted to UTC.
  EXPECT_EQ(record["date"], "2026-03-01T09:30:00.5+01:00");
  EXPECT_EQ(record["body"], "Corrections");
  // Only the fields the page reads: the manifest's other members stay in the host.
  EXPECT_EQ(record.size(), 5u) << record.dump();
  EXPECT_FALSE(record.contains("rawJson"));
  // The target-only entry was chosen and is held under the record's resource id.
  const auto held = resources_.get<Update>(record["rid"].get<std::uint32_t>());
  ASSERT_TRUE(held);
  EXPECT_EQ(held->installer.url, "https://a.invalid/t.exe");
  EXPECT_EQ(held->programArguments, (std::vector<std::string>{"--profil", "C:/dossiers/a b"}));

  // The smallest usable manifest: "name" in place of "version" and the flat form without
  // "platforms". The missing date and notes reach the page as null.
  const Json bare = {{"name", "1.0.3"}, {"url", "https://a.invalid/t.exe"}, {"signature", "c2ln"}};
  const auto minimal = call(settings({serveManifest("bare.json", bare)}), "check", Json::object());
  ASSERT_TRUE(minimal) << minimal.error();
  EXPECT_TRUE(minimal.value()["date"].is_null());
  EXPECT_TRUE(minimal.value()["body"].is_null());
}

TEST_F(UpdaterServiceTest, CheckFailuresReachThePageWithTheirTexts) {
  const Json otherSystems = {{"version", "1.0.3"},
                             {"platforms", {{"linux-x86_64", {{"url", "https://a.invalid/l"}, {"signature", "c2ln"}}},
                                            {"darwin-aarch64",
                                             {{"url", "https://a.invalid/d"}, {"signature", "c2ln"}}}}}};
  const auto otherSystemsUrl = serveManifest("other-systems.json", otherSystems);
  // Written as text, because serveManifest() dumps a Json value and so can't produce broken JSON.
  test::writeFile(server->root() / "broken.json", R"({"version": "1.0.3",)");
  const auto badDate = serveManifest("bad-date.json", {{"version", "1.0.3"}, {"pub_date", "01/03/2026"}});
  const auto badVersion = serveManifest("bad-version.json", {{"version", "1.0"}});

  struct Case {
    std::vector<std::string> endpoints;
    Json args;
    std::string error;  // the whole text, or its start when `prefix`
    bool prefix = false;
  };
  // Without arguments the search goes through two keys and the error lists both. A "target" from
  // the page replaces that search by one exact key, so the second case names that key alone, with
  // no installer kind added. A 404 gives the general text about the release JSON, while a manifest
  // that did arrive gives the error of its own fault.
  const Case cases[] = {
      {{otherSystemsUrl}, Json::object(),
       "None of the fallback platforms `[\"windows-x86_64-nsis\", \"windows-x86_64\"]` were found in the response "
       "`platforms` object"},
      {{otherSystemsUrl}, {{"target", "windows-aarch64"}},
       "the platform `windows-aarch64` was not found in the response `platforms` object"},
      {{}, Json::object(), "Updater does not have any endpoints set."},
      {{server->httpUrl("/other-systems.json")}, Json::object(),
       "The configured updater endpoint must use a secure protocol like `https`."},
      {{server->httpsUrl("/missing.json")}, Json::object(), "Could not fetch a valid release JSON from the remote"},
      {{server->httpsUrl("/broken.json")}, Json::object(), "[json.exception.parse_error", true},
      {{badDate}, Json::object(), "invalid value for `pub_date`: ", true},
      {{badVersion}, Json::object(), "unexpected version", true},
  };
  for (const auto& failure : cases) {
    const auto found = call(settings(failure.endpoints), "check", failure.args);
    ASSERT_FALSE(found) << failure.error;
    // Texts that go on with details from a reader are compared by their start; those the updater
    // writes in full are compared whole.
    if (failure.prefix) {
      EXPECT_TRUE(found.error().starts_with(failure.error)) << found.error();
    } else {
      EXPECT_EQ(found.error(), failure.error);
    }
  }
}

// A number too large for a double is a manifest error with the reader's text; the check
// answers instead of ending the process.
TEST_F(UpdaterServiceTest, NumberOverflowIsAManifestError) {
  // Written as text, since a Json value holds its numbers as doubles and could not carry 1e999
  // into the file.
  test::writeFile(server->root() / "overflow.json",
                  R"({"version":"1.0.3","url":"https://a.invalid/t.exe","signature":"c2ln","size":1e999})");
  const auto found = call(settings({server->httpsUrl("/overflow.json")}), "check", Json::object());
  ASSERT_FALSE(found);
  EXPECT_TRUE(found.error().starts_with("[json.exception.out_of_range.406]")) << found.error();
  EXPECT_NE(found.error().find("number overflow"), std::string::npos) << found.error();
}

TEST_F(UpdaterServiceTest, EndpointLoop) {
  const Json manifest = {{"version", "1.0.3"}, {"url", "https://a.invalid/t.exe"}, {"signature", "c2ln"}};
  const auto good = serveManifest("loop.json", manifest);
  // A port without a listener refuses the connection, which gives an error of the transport,
  // before any HTTP status exists.
  const auto refused = "https://127.0.0.1:" + std::to_string(test::freeLoopbackPort()) + "/latest.json";

  // A 404 moves on to the next endpoint.
  auto found = call(settings({server->httpsUrl("/missing.json"), good}), "check", Json::object());
  ASSERT_TRUE(found) << found.error();
  EXPECT_EQ(found.value()["version"], "1.0.3");
  // A transport error moves on too, and is the error when no endpoint gives a manifest.
  found = call(settings({refused, good}), "check", Json::object());
  ASSERT_TRUE(found) << found.error();
  // The order matters: the 404 comes last, and its general text must not replace the transport
  // error met first. The transport's wording depends on the library, so the test asks only that
  // the text is a different one and not empty.
  found = call(settings({refused, server->httpsUrl("/missing.json")}), "check", Json::object());
  ASSERT_FALSE(found);
  EXPECT_NE(found.error(), "Could not fetch a valid release JSON from the remote");
  EXPECT_FALSE(found.error().empty());
  // 204 ends the check at once with no update, before the next endpoint.
  found = call(settings({server->httpsUrl("/status/204"), good}), "check", Json::object());
  ASSERT_TRUE(found) << found.error();
  // The second endpoint would have given 1.0.3, so null shows that the loop stopped at the 204.
  EXPECT_TRUE(found.value().is_null());
}

TEST_F(UpdaterServiceTest, HttpsOnEveryHopWithTheTestAuthorityOnly) {
  const Json manifest = {{"version", "1.0.3"}, {"url", "https://a.invalid/t.exe"}, {"signature", "c2ln"}};
  serveManifest("hops.json", manifest);

  auto found = call(settings({server->httpsUrl("/moved/hops.json")}), "check", Json::object());
  ASSERT_TRUE(found) << found.error();
  EXPECT_EQ(found.value()["version"], "1.0.3");

  // A redirect to plain http is refused like a plain endpoint, and the next endpoint is still tried.
  found = call(settings({server->httpsUrl("/to-http/hops.json")}), "check", Json::object());
  // The error and its cause are those of an endpoint written with http, although the address in
  // the settings is https: the rule looks at where a redirect leads.
  ASSERT_FALSE(found);
  EXPECT_EQ(found.error(), "The configured updater endpoint must use a secure protocol like `https`.");
  EXPECT_EQ(found.cause(), ErrorCause::InsecureAddress);
  found = call(settings({server->httpsUrl("/to-http/hops.json"), server->httpsUrl("/hops.json")}), "check",
               Json::object());
  ASSERT_TRUE(found) << found.error();

  // The address is the one that has just worked, so what fails below is the trust in the
  // certificate. Neither a missing authority file nor an empty setting lets the check through.
  auto untrusting = settings({server->httpsUrl("/hops.json")});
  untrusting.caFile = (keys->path() / "no-such-ca.pem").string();
  found = call(untrusting, "check", Json::object());
  EXPECT_FALSE(found);
  untrusting.caFile.clear();  // the system's store does not know the test authority
  found = call(untrusting, "check", Json::object());
  EXPECT_FALSE(found);
}

// A server that accepts the connection and then says nothing cannot hold the check.
TEST_F(UpdaterServiceTest, SilentServerTimesOut) {
  // The port is left at zero, so the system picks a free one at bind() and getsockname() reads it
  // back. accept() is never called: the kernel completes the TCP connection from the listen queue
  // and nobody answers the TLS greeting.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

  auto silent = settings({"https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/latest.json"});
  // Since the TCP connection succeeds, this limit ends the check only if it covers the TLS
  // handshake as well. The 5 seconds allowed below leave room for a slow machine, yet stay far
  // under the other default limits.
  silent.limits.connectTimeoutSeconds = 1;
  const auto begin = std::chrono::steady_clock::now();
  const auto found = call(silent, "check", Json::object());
  const auto elapsed = std::chrono::steady_clock::now() - begin;
  ::close(listener);
  ASSERT_FALSE(found);
  EXPECT_NE(found.error().find("timeout"), std::string::npos) << found.error();
  EXPECT_LT(elapsed, std::chrono::seconds(5));
}

TEST_F(UpdaterServiceTest, SendsAcceptUserAgentAndThePagesHeaders) {
  const auto installer = publish("headers.exe", kExe, *releaseKey);
  // The same file under another path, so the signature made for it still holds.
  const Published viaHeaders{server->httpsUrl("/download-headers/headers.exe"), installer.signature};
  serveManifest("headers.json", {{"version", "1.0.3"}, {"platforms", windowsEntry(viaHeaders)}});

  const auto found = call(settings({server->httpsUrl("/manifest-headers/headers.json")}), "check", Json::object());
  ASSERT_TRUE(found) << found.error();
  const auto rid = found.value()["rid"].get<std::uint32_t>();
  // The page's own Accept header stands for the manifest but never replaces the installer's.
  auto args = channelArgs(rid);
  args["headers"] = {{"Accept", "text/html"}};
  const auto installed = call(settings({}), "download_and_install", args);
  ASSERT_TRUE(installed) << installed.error();

  // This path gives the manifest only to a request with the page's test header. The first call,
  // without it, fails; the two after it succeed, which shows that both ways of writing headers
  // reach the server.
  const auto pageOnly = server->httpsUrl("/page-header/headers.json");
  EXPECT_EQ(call(settings({pageOnly}), "check", Json::object()).error(),
            "Could not fetch a valid release JSON from the remote");
  // As a list of [name, value] pairs, or as an object of names.
  const auto pairs = call(settings({pageOnly}), "check",
                          {{"headers", Json::array({Json::array({"X-Talvera-Test", "page"})})}});
  EXPECT_TRUE(pairs) << pairs.error();
  const auto named = call(settings({pageOnly}), "check", {{"headers", {{"X-Talvera-Test", "page"}}}});
  EXPECT_TRUE(named) << named.error();
  // A line break in a value would start a header of its own in the request, and a name may neither
  // be empty nor hold a space. The written type of the first element fixes the type of the list,
  // so the other two can be plain braces.
  for (const auto& [name, value] : {std::pair<std::string, std::string>{"X-Test", "a\r\nHost: evil"},
                                    {"X Test", "page"}, {"", "page"}}) {
    const auto refused = call(settings({pageOnly}), "check", {{"headers", {{name, value}}}});
    EXPECT_EQ(refused.error(), "invalid argument `headers`: expected valid header names and values") << name;
  }
}

TEST_F(UpdaterServiceTest, DownloadsVerifiesAndStartsTheExecutableInstaller) {
  const auto rid = checkOffering(publish("good.exe", kExe, *releaseKey), "good.json");
  const auto installed = call(settings({}), "download_and_install", channelArgs(rid));
  ASSERT_TRUE(installed) << installed.error();

  // At least "Started", one "Progress" and "Finished"; this also keeps front() and back() valid.
  ASSERT_GE(events_.size(), 3u);
  EXPECT_EQ(events_.front(), (Json{{"event", "Started"}, {"data", {{"contentLength", kExe.size()}}}}));
  EXPECT_EQ(events_.back(), (Json{{"event", "Finished"}}));
  std::size_t received = 0;
  // Goes over what lies between the first and the last event. `i + 1 < size` avoids a subtraction
  // on an unsigned size. A chunk length is the size of that piece, not a running total, so the
  // pieces must add up to 200,024.
  for (std::size_t i = 1; i + 1 < events_.size(); ++i) {
    ASSERT_EQ(events_[i]["event"], "Progress");
    received += events_[i]["data"]["chunkLength"].get<std::size_t>();
  }
  EXPECT_EQ(received, kExe.size());

  ASSERT_EQ(started_.size(), 1u);
  // The path is <temporary folder>/Talvera-1.0.3-updater-<suffix>/Talvera-1.0.3-installer.exe.
  // Both names come from the version and the file type; the published name "good.exe" appears
  // nowhere.
  const std::filesystem::path program = started_[0].program;
  EXPECT_EQ(program.filename(), "Talvera-1.0.3-installer.exe");
  EXPECT_TRUE(program.parent_path().filename().string().starts_with("Talvera-1.0.3-updater-"));
  EXPECT_EQ(program.parent_path().parent_path(), installFolder_.path());
  EXPECT_EQ(test::readFile(program), kExe);
  // "/R" asks for the restart and what follows "/ARGS" is for the restarted program, so "/ARGS"
  // has to come after the installer's own switches. The argument with a space is quoted, the one
  // without is left as it is.
  EXPECT_EQ(started_[0].arguments,
            (std::vector<std::string>{"/P", "/UPDATE", "/R", "/ARGS", "--profil", "\"C:/dossiers/a b\""}));
  // The program is asked to exit once, with status 0, and only after a successful start; the tests
  // of failed starts expect this list to stay empty.
  EXPECT_EQ(exits_, std::vector<int>{0});
}

TEST_F(UpdaterServiceTest, BodyWithoutContentLengthStartsWithNull) {
  const auto installer = publish("chunked.exe", kExe, *releaseKey);
  const auto rid = checkOffering({server->httpsUrl("/chunked/chunked.exe"), installer.signature}, "chunked.json");
  const auto installed = call(settings({}), "download_and_install", channelArgs(rid));
  ASSERT_TRUE(installed) << installed.error();
  ASSERT_FALSE(events_.empty());
  // An unknown length is null and not 0, since 0 is the honest length of an empty body, as a test
  // below shows.
  EXPECT_EQ(events_.front(), (Json{{"event", "Started"}, {"data", {{"contentLength", nullptr}}}}));
  EXPECT_EQ(events_.back(), (Json{{"event", "Finished"}}));
  // at() throws when nothing was started, which ends the test as a failure instead of reading past
  // the end.
  EXPECT_EQ(test::readFile(started_.at(0).program), kExe);
}

TEST_F(UpdaterServiceTest, RefusedDownloadsFailAfterFinishedAndWriteNothing) {
  const auto good = publish("base.exe", kExe, *releaseKey);
  const auto otherKeys = publish("other-key.exe", kExe, *otherKey);
  auto tampered = publish("tampered.exe", kExe, *releaseKey);
  // One byte more than what was signed, under the address already published.
  test::writeFile(server->root() / "tampered.exe", kExe + "!");
  std::string commentText = decodeBase64(good.signature).value();
  // 18 is the length of "\ntrusted comment: ", line break and last space included, so the "x"
  // becomes the first character of the comment itself. Minisign signs the trusted comment with a
  // second signature; the one over the file still holds, and the case fails on the comment.
  const auto commentAt = commentText.find("\ntrusted comment: ") + 18;
  commentText.insert(commentAt, "x");
  // Signed correctly with the right key: what stops it is its first bytes, which belong to no
  // installer type.
  const auto notInstaller = publish("script.exe", "#!/bin/sh\necho not an installer\n", *releaseKey);

  const std::tuple<const char*, Published, std::string> cases[] = {
      {"other key", otherKeys, "The signature was created with a different key than the one provided"},
      {"tampered body", tampered, "The signature verification failed"},
      {"bad trusted comment", {good.url, test::toBase64(commentText)}, "The signature verification failed"},
      {"not an installer", notInstaller, "invalid updater binary format"},
  };
  for (const auto& [name, installer, error] : cases) {
    events_.clear();
    const auto rid = checkOffering(installer, "refused.json");
    const auto installed = call(settings({}), "download_and_install", channelArgs(rid));
    ASSERT_FALSE(installed) << name;
    EXPECT_EQ(installed.error(), error) << name;
    ASSERT_FALSE(events_.empty()) << name;
    // The signature covers the whole body, so it can be judged only after the transfer has ended.
    // The page therefore sees "Finished" even for a download that is then refused, and must take
    // the result of the call as the verdict.
    EXPECT_EQ(events_.back(), (Json{{"event", "Finished"}})) << name;
    EXPECT_TRUE(nothingWritten()) << name;
  }
  EXPECT_TRUE(started_.empty());
  EXPECT_TRUE(exits_.empty());
}

TEST_F(UpdaterServiceTest, SignatureThatIsNotBase64IsNamed) {
  // The check hands out an update with this signature without complaint; the text is decoded for
  // the first time when the download is asked for.
  const auto rid = checkOffering({publish("b64.exe", kExe, *releaseKey).url, "pas du base64 !"}, "b64.json");
  const auto installed = call(settings({}), "download_and_install", channelArgs(rid));
  ASSERT_FALSE(installed);
  EXPECT_TRUE(installed.error().starts_with("The signature pas du base64 ! could not be decoded as Base64"))
      << installed.error();
  EXPECT_TRUE(nothingWritten());
}

TEST_F(UpdaterServiceTest, ZipWithAnMsiEntryStartsMsiexec) {
  const std::string msi = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + " package 1.0.3";
  // The text file in front shows that the package is looked for among the entries and not simply
  // taken as the first. The package's name climbs out of the folder if it is used as a path.
  const auto zip = test::makeZip({{"LISEZMOI.txt", "notes"}, {"../../evil/Talvera_1.0.3_x64_fr-FR.msi", msi}});
  // The signed name ends in ".zip": it must match the file that was downloaded, not the .msi
  // packed inside it.
  const auto rid = checkOffering(
      publish("bundle.zip", zip, *releaseKey, "timestamp:1\tfile:Talvera-windows-x86_64.zip\tversion:1.0.3"),
      "zip.json");
  const auto installed = call(settings({}), "download_and_install", channelArgs(rid));
  ASSERT_TRUE(installed) << installed.error();

  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0].program, "msiexec.exe");
  const auto& arguments = started_[0].arguments;
  // The package path is read by index below, so the count has to be settled first.
  ASSERT_EQ(arguments.size(), 6u);
  const std::filesystem::path package = arguments[1];
  EXPECT_EQ(package.filename(), "Talvera-1.0.3-installer.msi");  // named by the host, not by the archive
  EXPECT_EQ(package.parent_path().parent_path(), installFolder_.path());
  EXPECT_EQ(test::readFile(package), msi);
  // Within the quoted value a quote is written twice: --profil "C:/dossiers/a b" becomes "--profil
  // ""C:/dossiers/a b""" and stays one property for msiexec, spaces included.
  EXPECT_EQ(arguments, (std::vector<std::string>{"/i", package.string(), "/passive", "/promptrestart",
                                                 "AUTOLAUNCHAPP=True",
                                                 "LAUNCHAPPARGS=\"--profil \"\"C:/dossiers/a b\"\"\""}));
  EXPECT_EQ(exits_, std::vector<int>{0});
}

TEST_F(UpdaterServiceTest, DownloadThenInstallByResourceIds) {
  const auto rid = checkOffering(publish("split.exe", kExe, *releaseKey), "split.json");
  // "download" returns the id of the verified file and starts nothing; the file stays on disk
  // until "install" uses it or the id is closed.
  const auto bytes = call(settings({}), "download", channelArgs(rid));
  ASSERT_TRUE(bytes) << bytes.error();
  // The held download is its file in one private folder, and nothing else.
  EXPECT_EQ(heldFolders(), 1u);
  EXPECT_EQ(events_.back(), (Json{{"event", "Finished"}}));

  // This call runs in another service object than the download did, which works because both ids
  // live in the fixture's table.
  const auto installed = call(settings({}), "install",
                              {{"updateRid", rid}, {"bytesRid", bytes.value()}, {"restartAfterInstall", false}});
  ASSERT_TRUE(installed) << installed.error();
  ASSERT_EQ(started_.size(), 1u);
  // Without a restart there is nothing to hand arguments to, so "/R", "/ARGS" and the program's
  // own arguments all fall away.
  EXPECT_EQ(started_[0].arguments, (std::vector<std::string>{"/P", "/UPDATE"}));
  EXPECT_EQ(test::readFile(started_[0].program), kExe);

  // An update id is not a bytes id, and a closed id is gone.
  EXPECT_FALSE(call(settings({}), "install", {{"updateRid", rid}, {"bytesRid", rid}}));
  ASSERT_TRUE(resources_.close(rid));
  EXPECT_FALSE(call(settings({}), "download_and_install", channelArgs(rid)));
}

TEST_F(UpdaterServiceTest, DownloadStatusStartFailureAndSizeLimit) {
  const auto missing = checkOffering({server->httpsUrl("/no-such.exe"), "c2ln"}, "missing.json");
  auto result = call(settings({}), "download_and_install", channelArgs(missing));
  EXPECT_EQ(result.error(), "Download request failed with status: 404");
  // A status other than success ends the download before "Started", so the page gets the error
  // alone.
  EXPECT_TRUE(events_.empty());

  const auto installer = publish("limit.exe", kExe, *releaseKey);
  auto small = settings({});
  small.limits.maxDownloadBytes = 1000;
  // The same body with and without an announced length. Without one the excess can show only while
  // the bytes are counted, and the page must get the same text in both cases.
  for (const auto& url : {installer.url, server->httpsUrl("/chunked/limit.exe")}) {
    const auto rid = checkOffering({url, installer.signature}, "limit.json");
    result = call(small, "download_and_install", channelArgs(rid));
    EXPECT_EQ(result.error(), "the response is larger than the limit of 1000 bytes") << url;
  }

  startFailure_ = "could not start xdg-open: No such file or directory";
  const auto rid = checkOffering(installer, "start.json");
  result = call(settings({}), "download_and_install", channelArgs(rid));
  EXPECT_EQ(result.error(), *startFailure_);
  // No exit is asked for after a failed start, so the program goes on running and the page can
  // show the error.
  EXPECT_TRUE(exits_.empty());

  // The call lacks its channel and is refused for the argument, although the start would fail as
  // well.
  result = call(settings({}), "download_and_install", {{"rid", rid}});
  EXPECT_EQ(result.error(), "invalid argument `onEvent`: expected a channel");
}

// Every failed start removes the folder it wrote; the page gets the start's error each time.
TEST_F(UpdaterServiceTest, FailedStartsLeaveNoFolderBehind) {
  const auto installer = publish("unstartable.exe", kExe, *releaseKey);
  startFailure_ = "the desktop could not open the installer";
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto rid = checkOffering(installer, "unstartable.json");
    const auto result = call(settings({}), "download_and_install", channelArgs(rid));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), *startFailure_);
    // The launcher records a command before it fails, so this count shows that every attempt got
    // as far as the start and that the empty folder below is the result of a cleanup.
    ASSERT_EQ(started_.size(), static_cast<std::size_t>(attempt + 1));
    EXPECT_TRUE(nothingWritten()) << "after attempt " << attempt + 1;
  }
  EXPECT_TRUE(exits_.empty());
}

// The release script's manifest and signature are what the program accepts.
TEST_F(UpdaterServiceTest, PublishedReleaseInstalls) {
  const auto release = server->root() / "release";
  std::filesystem::create_directory(release);
  test::writeFile(release / "setup.exe", kExe);
  // No shell reads these words, so the quotes, the line break, the tab and the accent in the notes
  // reach the script as written. It then has to escape them in the JSON, and the check below must
  // give back the same text.
  const int status = test::runProgram({"bash", PUBLISH_SCRIPT, "-k", releaseKey->secretKeyFile.string(), "-u",
                                       server->httpsUrl("/release/setup.exe"), "-n", "Notes \"1.0.3\"\n\tdétail",
                                       (release / "setup.exe").string(), "v1.0.3"},
                                      keys->path() / "publish.log");
  ASSERT_EQ(status, 0) << test::readFile(keys->path() / "publish.log");

  // The script leaves "latest.json" beside the installer, in the folder the server offers as
  // /release/.
  const auto found = call(settings({server->httpsUrl("/release/latest.json")}), "check", Json::object());
  ASSERT_TRUE(found) << found.error();
  // The script was given "v1.0.3"; the page sees the version without the "v".
  EXPECT_EQ(found.value()["version"], "1.0.3");
  EXPECT_EQ(found.value()["body"], "Notes \"1.0.3\"\n\tdétail");
  const auto held = resources_.get<Update>(found.value()["rid"].get<std::uint32_t>());
  ASSERT_TRUE(held);
  // The Windows entry can be found under the bare target, the second key the search tries for an
  // nsis program.
  EXPECT_TRUE(held->manifest.raw["platforms"].contains("windows-x86_64"));
  const auto installed = call(settings({}), "download_and_install", channelArgs(found.value()["rid"]));
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(test::readFile(started_.at(0).program), kExe);
}

// On Linux the release is the Debian package: published for the Linux target, recognised by its
// first bytes and handed to the desktop's opener under a ".deb" name.
TEST_F(UpdaterServiceTest, PublishedLinuxPackageInstalls) {
  const auto release = server->root() / "release-linux";
  std::filesystem::create_directory(release);
  // The beginning is what the host recognises a package by; the rest is padding and not a package
  // that could be unpacked.
  const std::string deb = "!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n2.0\n" +
                          std::string(100000, 'd');
  test::writeFile(release / "talvera_1.0.3_amd64.deb", deb);
  const int status = test::runProgram({"bash", PUBLISH_SCRIPT, "-k", releaseKey->secretKeyFile.string(), "-u",
                                       server->httpsUrl("/release-linux/talvera_1.0.3_amd64.deb"), "-p", "linux",
                                       (release / "talvera_1.0.3_amd64.deb").string(), "1.0.3"},
                                      keys->path() / "publish-linux.log");
  ASSERT_EQ(status, 0) << test::readFile(keys->path() / "publish-linux.log");

  // The fixture's settings describe Windows, so system and installer kind have to be changed both
  // for the check and for the install further down.
  auto linux = settings({server->httpsUrl("/release-linux/latest.json")});
  linux.os = "linux";
  linux.installerKind = "deb";
  const auto found = call(linux, "check", Json::object());
  ASSERT_TRUE(found) << found.error();
  const auto held = resources_.get<Update>(found.value()["rid"].get<std::uint32_t>());
  ASSERT_TRUE(held);
  // For Linux the key includes the kind of installer, and no Windows entry is written along with
  // it.
  EXPECT_TRUE(held->manifest.raw["platforms"].contains("linux-x86_64-deb"));
  EXPECT_FALSE(held->manifest.raw["platforms"].contains("windows-x86_64"));
  auto installLinux = settings({});
  installLinux.os = "linux";
  installLinux.installerKind = "deb";
  const auto installed = call(installLinux, "download_and_install", channelArgs(found.value()["rid"]));
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(std::filesystem::path(started_.at(0).program).extension(), ".deb");
  EXPECT_EQ(test::readFile(started_.at(0).program), deb);

  // Anything else published for Linux is refused before it is signed.
  test::writeFile(release / "setup.exe", kExe);
  const int refused = test::runProgram({"bash", PUBLISH_SCRIPT, "-k", releaseKey->secretKeyFile.string(), "-u",
                                        server->httpsUrl("/release-linux/setup.exe"), "-p", "linux",
                                        (release / "setup.exe").string(), "1.0.4"},
                                       keys->path() / "publish-linux.log");
  // The exit status says that the script refused; the missing .minisig file below says that it did
  // so before the key was used.
  EXPECT_NE(refused, 0);
  EXPECT_FALSE(std::filesystem::exists(release / "setup.exe.minisig"));
}

// The release script refuses a version the program would refuse, and build metadata (two builds
// of one version would be the same release to the program), before signing anything.
TEST_F(UpdaterServiceTest, PublishRefusesVersionsTheProgramRefuses) {
  const auto folder = server->root() / "refused-release";
  std::filesystem::create_directory(folder);
  test::writeFile(folder / "setup.exe", kExe);
  // The first five are not valid versions: a leading zero, an empty identifier, empty metadata, a
  // missing patch number, a letter outside ASCII. The last one is valid, and the script refuses it
  // by a rule of its own.
  for (const char* version : {"1.0.3-01", "1.0.3-rc..1", "1.0.3+", "1.0", "1.0.3-é", "1.0.3+build.7"}) {
    const int status = test::runProgram({"bash", PUBLISH_SCRIPT, "-k", releaseKey->secretKeyFile.string(), "-u",
                                         server->httpsUrl("/refused-release/setup.exe"),
                                         (folder / "setup.exe").string(), version},
                                        keys->path() / "refused.log");
    EXPECT_NE(status, 0) << version;
    // The folder is the same for all the versions, so a file left behind by one of them would fail
    // the cases after it as well.
    EXPECT_FALSE(std::filesystem::exists(folder / "latest.json")) << version;
    EXPECT_FALSE(std::filesystem::exists(folder / "setup.exe.minisig")) << version;
  }
}

// An error page is just its status, even when it announces a body over the manifest limit.
TEST_F(UpdaterServiceTest, ErrorPageOverTheLimitIsItsStatus) {
  auto tiny = settings({server->httpsUrl("/never-served.json")});
  tiny.limits.maxManifestBytes = 16;  // nginx's 404 page is larger
  auto found = call(tiny, "check", Json::object());
  ASSERT_FALSE(found);
  // The status is judged before the size; in the other order this would be the text about the
  // limit of 16 bytes.
  EXPECT_EQ(found.error(), "Could not fetch a valid release JSON from the remote");

  // The notes alone are 100 bytes, so this manifest breaks the limit of 16 however the rest is
  // written. It arrives with a good status, and now the size is the error.
  serveManifest("over-limit.json", {{"version", "1.0.3"}, {"notes", std::string(100, 'n')}});
  tiny.endpoints = {server->httpsUrl("/over-limit.json")};
  found = call(tiny, "check", Json::object());
  ASSERT_FALSE(found);
  EXPECT_EQ(found.error(), "the response is larger than the limit of 16 bytes");
  EXPECT_EQ(found.cause(), ErrorCause::TooLarge);
}

// Installer addresses are https on every hop as well.
TEST_F(UpdaterServiceTest, DownloadOverPlainHttpIsRefused) {
  const auto installer = publish("plain.exe", kExe, *releaseKey);
  for (const auto& url : {server->httpUrl("/plain.exe"), server->httpsUrl("/to-http/plain.exe")}) {
    events_.clear();
    // The check accepts both addresses, since it does not fetch the installer; the rule is applied
    // when the download is asked for.
    const auto rid = checkOffering({url, installer.signature}, "plain.json");
    const auto installed = call(settings({}), "download_and_install", channelArgs(rid));
    ASSERT_FALSE(installed) << url;
    EXPECT_EQ(installed.error(), "The update download address must use a secure protocol like `https`.") << url;
    // Neither address gets as far as "Started": for the second one the refusal falls on the
    // redirect, before a body is taken.
    EXPECT_TRUE(events_.empty()) << url;
  }
  EXPECT_TRUE(nothingWritten());
}

// An empty body has no chunk: "Started" (with the announced length) and "Finished" only.
TEST_F(UpdaterServiceTest, EmptyBodyIsStartedOnceThenFinished) {
  const auto empty = publish("empty.exe", "", *releaseKey);
  const auto rid = checkOffering(empty, "empty.json");
  const auto installed = call(settings({}), "download_and_install", channelArgs(rid));
  ASSERT_FALSE(installed);
  // The signature of the empty file is genuine. What is missing are first bytes to tell the
  // installer type from.
  EXPECT_EQ(installed.error(), "invalid updater binary format");
  EXPECT_EQ(events_, (std::vector<Json>{{{"event", "Started"}, {"data", {{"contentLength", 0}}}},
                                        {{"event", "Finished"}}}));
  EXPECT_TRUE(nothingWritten());
}

// The page may release the update while its download runs; the download still finishes from
// the host's own reference, and the bytes id it gives is a bytes id only.
TEST_F(UpdaterServiceTest, ReleasingTheUpdateDuringItsDownload) {
  const auto rid = checkOffering(publish("released.exe", kExe, *releaseKey), "released.json");
  // The hook runs inside the call, while the transfer is under way, and closes the id at the first
  // event. The download must therefore hold the update by itself and not look it up again later.
  onEvent_ = [&](const Json& event) {
    if (event["event"] == "Started") {
      EXPECT_TRUE(resources_.close(rid));
    }
  };
  const auto bytes = call(settings({}), "download", channelArgs(rid));
  // The hook refers to local variables of this test, and the fixture outlives them.
  onEvent_ = nullptr;
  ASSERT_TRUE(bytes) << bytes.error();
  EXPECT_FALSE(resources_.get<Update>(rid));

  const auto bytesRid = bytes.value().get<std::uint32_t>();
  // An id is tied to the type of what it holds, so a bytes id is not accepted where an update is
  // meant. In the last case the bytes id is right and the update's id is the one that was closed
  // during the download.
  const std::pair<const char*, Json> wrongIds[] = {
      {"download", channelArgs(bytesRid)},
      {"download_and_install", channelArgs(bytesRid)},
      {"install", {{"updateRid", bytesRid}, {"bytesRid", bytesRid}}},
      {"install", {{"updateRid", rid}, {"bytesRid", bytesRid}}},  // the update is gone
  };
  for (const auto& [operation, args] : wrongIds) {
    const auto refused = call(settings({}), operation, args);
    ASSERT_FALSE(refused) << operation << " " << args;
    EXPECT_TRUE(refused.error().ends_with("is not held by the host")) << refused.error();
  }
  EXPECT_TRUE(started_.empty());
  // Only the held download is on disk, and it goes with its id.
  EXPECT_EQ(heldFolders(), 1u);
  // Closing the id drops the last hold on the download, and its file and folder go with it; the
  // page needs no separate step to clean up.
  EXPECT_TRUE(resources_.close(bytesRid));
  EXPECT_TRUE(nothingWritten());
}

// Once an installer has started, no second one is: not from the same bytes, not from others.
TEST_F(UpdaterServiceTest, InstallingTwiceStartsOneInstaller) {
  const auto rid = checkOffering(publish("twice.exe", kExe, *releaseKey), "twice.json");
  // One service for the whole test, because the memory of a started installer is kept in the
  // service.
  UpdaterService service(settings({}), launcher());
  const auto bytes = callOn(service, "download", channelArgs(rid));
  ASSERT_TRUE(bytes) << bytes.error();
  const Json args = {{"updateRid", rid}, {"bytesRid", bytes.value()}};

  ASSERT_TRUE(callOn(service, "install", args));
  const auto again = callOn(service, "install", args);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), "an update installer has already been started");
  // Being refused does not depend on the bytes: a new download of the same update is turned away
  // as well. The counts below confirm one start and one exit.
  EXPECT_FALSE(callOn(service, "download_and_install", channelArgs(rid)));
  EXPECT_EQ(started_.size(), 1u);
  EXPECT_EQ(exits_, std::vector<int>{0});
}

// A failed start leaves the way open for another attempt; installs running side by side start
// exactly one installer.
TEST_F(UpdaterServiceTest, ConcurrentInstallsStartOneInstaller) {
  const auto rid = checkOffering(publish("race.exe", kExe, *releaseKey), "race.json");
  UpdaterService service(settings({}), launcher());
  const auto bytes = callOn(service, "download", channelArgs(rid));
  ASSERT_TRUE(bytes) << bytes.error();
  const Json args = {{"updateRid", rid}, {"bytesRid", bytes.value()}};

  // The failed start must not use up the held bytes, since the threads below install from the same
  // two ids.
  startFailure_ = "no shell";
  EXPECT_EQ(callOn(service, "install", args).error(), "no shell");
  startFailure_.reset();
  // The launcher has recorded the failed start too; without this the count at the end would be 2.
  started_.clear();

  std::vector<std::thread> racers;
  std::atomic<int> succeeded = 0;
  std::mutex recording;
  // A launcher of its own, with a lock, because the fixture's one appends to started_ without any
  // and here several threads may reach it.
  UpdaterService shared(settings({}), {[&](const InstallerCommand& command) -> Status {
                                         std::lock_guard lock(recording);
                                         started_.push_back(command);
                                         return Done{};
                                       },
                                       [](int) {}});
  for (int i = 0; i < 4; ++i) {
    racers.emplace_back([&] {
      // Each thread has its own context with a channel that drops its messages, so events_ is not
      // touched from several threads.
      bridge::CallContext context(args, resources_, [](bridge::ChannelPacket) {});
      if (shared.call("install", context)) ++succeeded;
    });
  }
  // After the joins no thread is left that writes to started_ or uses the locals captured by
  // reference, so both can be read without the lock.
  for (auto& racer : racers) racer.join();
  // Exactly one, not at least one: the losers must get an error even if they ask before the
  // winner's start has returned.
  EXPECT_EQ(succeeded.load(), 1);
  EXPECT_EQ(started_.size(), 1u);
}

// Rollback, mix-and-match and wrong-software installs: a genuinely signed installer passes only
// as the release its signature names, for this product and target, and newer than this one.
TEST_F(UpdaterServiceTest, SignedReleaseMustBeTheAnnouncedOne) {
  const std::string exe = "MZ an older, genuinely signed installer";
  struct Case {
    const char* name;
    std::string trustedComment;
    std::string announced;
    std::string error;
  };
  // Each installer here carries a valid signature of the release key; what varies is the release
  // named in the trusted comment. An empty `error` marks the case that ends at the check, where an
  // equal version is no update and there is nothing to download.
  const Case cases[] = {
      {"1.0.0 announced as 9.9.9", "timestamp:1\tfile:Talvera-windows-x86_64.exe\tversion:1.0.0", "9.9.9",
       "The installer is signed as version 1.0.0, not as the announced version 9.9.9"},
      {"this very version", "timestamp:1\tfile:Talvera-windows-x86_64.exe\tversion:1.0.2", "1.0.2",
       ""},  // not offered at all: equal versions are no update
      {"another system's installer", "timestamp:1\tfile:Talvera-linux-x86_64\tversion:1.0.3", "1.0.3",
       "The installer is signed as `Talvera-linux-x86_64`, not as an installer of Talvera for windows-x86_64"},
      {"another program", "timestamp:1\tfile:Autre-windows-x86_64.exe\tversion:1.0.3", "1.0.3",
       "The installer is signed as `Autre-windows-x86_64.exe`, not as an installer of Talvera for windows-x86_64"},
      {"no release named", "timestamp:1700000000\tfile:setup.exe", "1.0.3",
       "The installer's signature does not say which release it is: its trusted comment needs one `version:` and "
       "one `file:`"},
  };
  for (const auto& c : cases) {
    events_.clear();
    // The same file name is published again with the comment of the case, so file, signature and
    // manifest are renewed together in each round.
    const auto installer = publish("old.exe", exe, *releaseKey, c.trustedComment);
    const auto endpoint =
        serveManifest("announced.json", {{"version", c.announced}, {"platforms", windowsEntry(installer)}});
    const auto found = call(settings({endpoint}), "check", Json::object());
    ASSERT_TRUE(found) << c.name << ": " << found.error();
    if (c.error.empty()) {
      EXPECT_TRUE(found.value().is_null()) << c.name;
      continue;
    }
    const auto installed = call(settings({}), "download_and_install", channelArgs(found.value()["rid"]));
    ASSERT_FALSE(installed) << c.name;
    EXPECT_EQ(installed.error(), c.error) << c.name;
    // The cause sets this apart from a signature that does not verify: here the signature is good,
    // but it speaks of another release.
    EXPECT_EQ(installed.cause(), ErrorCause::SignedRelease) << c.name;
    EXPECT_EQ(events_.back(), (Json{{"event", "Finished"}})) << c.name;
    EXPECT_TRUE(nothingWritten()) << c.name;
  }
  EXPECT_TRUE(started_.empty());
  EXPECT_TRUE(exits_.empty());
}

// The signed name carries the extension of the installer that was downloaded, one the target's
// system installs: a Debian package signed as an ".exe" (or an executable for Linux) is refused.
TEST_F(UpdaterServiceTest, SignedNameCarriesTheInstallersOwnExtension) {
  const std::string deb = "!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n2.0\n" +
                          std::string(5000, 'd');
  auto linux = settings({});
  linux.os = "linux";
  linux.installerKind = "deb";
  struct Case {
    const char* name;
    std::string bytes;
    std::string signedFile;
    bool installs;
  };
  // The third case is consistent in itself, an executable signed as an ".exe", and is refused
  // because Linux does not install that type.
  const Case cases[] = {
      {"a package signed as an exe", deb, "Talvera-linux-x86_64.exe", false},
      {"a package signed without extension", deb, "Talvera-linux-x86_64", false},
      {"an exe signed for Linux", kExe, "Talvera-linux-x86_64.exe", false},
      {"a package signed as a package", deb, "Talvera-linux-x86_64.deb", true},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so the records are emptied for each of them; otherwise a start
    // in one case would be counted in the next.
    events_.clear();
    started_.clear();
    exits_.clear();
    // The published name has no extension, so the type of the download can come only from its
    // bytes, and that is what the signed name is held against.
    const auto installer = publish("linux-installer", c.bytes, *releaseKey,
                                   "timestamp:1\tfile:" + c.signedFile + "\tversion:1.0.3");
    linux.endpoints = {serveManifest(
        "linux.json",
        {{"version", "1.0.3"},
         {"platforms", {{"linux-x86_64-deb", {{"url", installer.url}, {"signature", installer.signature}}}}}})};
    const auto found = call(linux, "check", Json::object());
    ASSERT_TRUE(found) << c.name << ": " << found.error();
    const auto installed = call(linux, "download_and_install", channelArgs(found.value()["rid"]));
    if (c.installs) {
      ASSERT_TRUE(installed) << c.name << ": " << installed.error();
      EXPECT_EQ(std::filesystem::path(started_.at(0).program).extension(), ".deb");
      continue;
    }
    ASSERT_FALSE(installed) << c.name;
    EXPECT_EQ(installed.error(), "The installer is signed as `" + c.signedFile +
                                     "`, not as an installer of Talvera for linux-x86_64")
        << c.name;
    EXPECT_EQ(installed.cause(), ErrorCause::SignedRelease) << c.name;
    EXPECT_TRUE(nothingWritten()) << c.name;
    EXPECT_TRUE(started_.empty()) << c.name;
  }
}

// Even when the page asks for downgrades, the signed version must be the announced one.
TEST_F(UpdaterServiceTest, AnAllowedDowngradeIsStillTheSignedVersion) {
  const auto older = publish("older.exe", kExe, *releaseKey,
                             "timestamp:1\tfile:Talvera-windows-x86_64.exe\tversion:1.0.1");
  const auto endpoint = serveManifest("downgrade.json", {{"version", "1.0.1"}, {"platforms", windowsEntry(older)}});
  // The permission is given here and not repeated at the install: the held update carries it along
  // to the comparison with the running version.
  auto found = call(settings({endpoint}), "check", {{"allowDowngrades", true}});
  ASSERT_TRUE(found) << found.error();
  ASSERT_TRUE(call(settings({}), "download_and_install", channelArgs(found.value()["rid"])));
  EXPECT_EQ(started_.size(), 1u);

  // The same file with the same signature under a lower version. Downgrades are allowed, so being
  // older is no obstacle, yet 1.0.1 is not the announced 1.0.0.
  const auto relabelled = serveManifest("relabelled.json", {{"version", "1.0.0"}, {"platforms", windowsEntry(older)}});
  found = call(settings({relabelled}), "check", {{"allowDowngrades", true}});
  ASSERT_TRUE(found) << found.error();
  EXPECT_EQ(call(settings({}), "download_and_install", channelArgs(found.value()["rid"])).error(),
            "The installer is signed as version 1.0.1, not as the announced version 1.0.0");
}

// Bytes verified for one update are never installed under another.
TEST_F(UpdaterServiceTest, BytesOfOneUpdateAreNotInstalledUnderAnother) {
  const auto genuine = checkOffering(publish("genuine.exe", kExe, *releaseKey), "genuine.json");
  const auto bytes = call(settings({}), "download", channelArgs(genuine));
  ASSERT_TRUE(bytes) << bytes.error();
  // Other bytes with a signature of their own that matches 9.9.9, so both updates are valid by
  // themselves and only the pairing of ids below is wrong.
  const auto other = publish("other.exe", kExe + "other", *releaseKey,
                             "timestamp:1\tfile:Talvera-windows-x86_64.exe\tversion:9.9.9");
  const auto announced = checkOffering(other, "other.json", "9.9.9");

  // The refusal leaves the held download untouched: the last call installs the same bytes under
  // the update they were verified for.
  const auto installed = call(settings({}), "install", {{"updateRid", announced}, {"bytesRid", bytes.value()}});
  ASSERT_FALSE(installed);
  EXPECT_EQ(installed.error(),
            "the downloaded installer was verified for another update and is not installed under this one");
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(heldFolders(), 1u);  // the held download only
  // Under its own update they install.
  EXPECT_TRUE(call(settings({}), "install", {{"updateRid", genuine}, {"bytesRid", bytes.value()}}));
}

// The resident set of this process, now ("VmRSS") or at its peak since the last reset ("VmHWM"),
// in bytes.
std::uint64_t residentBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // A line reads like "VmRSS:     2048 kB". The name and its colon are cut off, stoull skips the
    // blanks and stops before "kB", and the factor 1024 turns 2048 into 2,097,152 bytes.
    if (line.starts_with(field + ":")) return std::stoull(line.substr(field.size() + 1)) * 1024;
  }
  // Reached when the field is not listed; the result is then 0 and not an error.
  return 0;
}

// Starts a new peak of the resident set at its present size.
void resetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// An installer of several hundred megabytes streams to its file as it arrives: memory stays
// within a few tens of megabytes over the size limit as within it, and the signature is still
// checked before anything starts.
TEST_F(UpdaterServiceTest, LargeDownloadsStreamToTheirFile) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  constexpr std::uint64_t kLarge = 300 * kMiB;
  // Well below the 300 MiB of the file, so a transfer that kept the body in memory would go past
  // it.
  constexpr std::uint64_t kMemoryBound = 64 * kMiB;
  // "MZ" and then zeros, sparse on the server's disk; sent without a length under /chunked/.
  const auto large = server->root() / "large.exe";
  test::writeFile(large, "MZ");
  // Growing a file this way fills it with zeros, so the content is defined and can be signed
  // without writing 300 MiB from memory.
  std::filesystem::resize_file(large, kLarge);
  const auto signature = test::signWithMinisign(*releaseKey, large, kSignedAs103);
  // Same size as the signed file and different from it in the third byte alone. It is offered with
  // the signature of large.exe, so nothing but the verification of the content can tell the two
  // apart.
  const auto tampered = server->root() / "tampered.exe";
  test::writeFile(tampered, "MZ!");
  std::filesystem::resize_file(tampered, kLarge);
  // A large transfer sends a great many progress messages. Kept in events_, they would take memory
  // in this very process and be counted against the bound.
  onEvent_ = [this](const Json&) { events_.clear(); };

  struct Case {
    const char* name;
    std::uint64_t limit;
    const char* error;  // nullptr: installed
  };
  // The case that installs comes last, because the refused ones expect started_ to be empty. The
  // limit in the first text is 200 * 1024 * 1024 = 209,715,200 bytes, less than the file's 300
  // MiB.
  const Case cases[] = {
      {"large.exe", 200 * kMiB, "the response is larger than the limit of 209715200 bytes"},
      {"tampered.exe", 512 * kMiB, "The signature verification failed"},
      {"large.exe", 512 * kMiB, nullptr},
  };
  for (const auto& c : cases) {
    const auto rid = checkOffering({server->httpsUrl(std::string("/chunked/") + c.name), signature}, "large.json");
    auto limited = settings({});
    limited.limits.maxDownloadBytes = c.limit;
    // The present size is read and the peak reset after the check and right before the download,
    // so that what went before does not count. The difference in the message below is worked out
    // only on failure, when the peak is the larger number and the unsigned subtraction can't wrap.
    const auto before = residentBytes("VmRSS");
    resetResidentPeak();
    const auto result = call(limited, "download_and_install", channelArgs(rid));
    const auto peak = residentBytes("VmHWM");
    EXPECT_LT(peak, before + kMemoryBound) << c.name << ": " << (peak - before) / kMiB << " MiB more at the peak";
    if (c.error != nullptr) {
      EXPECT_EQ(result.error(), c.error) << c.name;
      EXPECT_TRUE(started_.empty()) << c.name;
      EXPECT_TRUE(nothingWritten()) << c.name;
    } else {
      ASSERT_TRUE(result) << result.error();
      ASSERT_EQ(started_.size(), 1u);
      // The size is compared and not the content, which spares the test from reading 300 MiB into
      // memory.
      EXPECT_EQ(std::filesystem::file_size(started_[0].program), kLarge);
    }
  }
}

// A server that trickles bytes below the minimum rate is abandoned after the slow period, even
// when it sends more than a byte per second.
TEST_F(UpdaterServiceTest, ATricklingServerIsAbandoned) {
  // The long notes keep the slow transfer going past the period set below; a short manifest would
  // arrive before the rate is judged.
  serveManifest("trickle.json", {{"version", "1.0.3"}, {"notes", std::string(4000, 'n')},
                                 {"url", "https://a.invalid/t.exe"}, {"signature", "c2ln"}});
  auto slow = settings({server->httpsUrl("/slow/trickle.json")});
  // Shortens the period from its default of 30 seconds; the minimum rate stays at 1024 bytes per
  // second.
  slow.limits.slowSeconds = 2;
  const auto begin = std::chrono::steady_clock::now();
  const auto found = call(slow, "check", Json::object());
  const auto elapsed = std::chrono::steady_clock::now() - begin;
  ASSERT_FALSE(found);
  EXPECT_NE(found.error().find("Operation too slow"), std::string::npos) << found.error();
  EXPECT_LT(elapsed, std::chrono::seconds(6));
}

// The defaults: a manifest within 2 minutes, an installer within 30, at least 1 KiB/s over 30 s.
TEST_F(UpdaterServiceTest, DefaultLimitsBoundEveryTransfer) {
  const NetworkLimits limits;
  EXPECT_EQ(limits.manifestDeadlineSeconds, 120);
  EXPECT_EQ(limits.downloadDeadlineSeconds, 30 * 60);
  EXPECT_EQ(limits.minimumBytesPerSecond, 1024);
  EXPECT_EQ(limits.slowSeconds, 30);
  // buildRequest() sends nothing, so the limits can be read off the request it returns. Empty
  // options leave the deadline to the limits: 120 seconds become 120,000 milliseconds.
  const auto manifest = buildRequest(settings({}), "https://a.invalid/", {}, "application/json",
                                     AcceptRule::UnlessPageGaveOne, manifestLimits(limits));
  EXPECT_EQ(manifest.deadlineMilliseconds, 120'000);
  // The shorter of the page's timeout and the limit wins: 5,000 against 1,800,000 gives 5,000,
  // while the hour asked for below, 3,600,000, is cut to 1,800,000. A page can shorten a transfer
  // and not lengthen it.
  RequestOptions shorter;
  shorter.timeoutMilliseconds = 5000;
  const auto installer = buildRequest(settings({}), "https://a.invalid/", shorter, "application/octet-stream",
                                      AcceptRule::Always, downloadLimits(limits));
  EXPECT_EQ(installer.deadlineMilliseconds, 5000);
  shorter.timeoutMilliseconds = 3'600'000;  // longer than the deadline: the deadline stands
  EXPECT_EQ(buildRequest(settings({}), "https://a.invalid/", shorter, "application/octet-stream", AcceptRule::Always,
                         downloadLimits(limits))
                .deadlineMilliseconds,
            1'800'000);
}

// A server fast enough for the rate rule but too slow overall ends at the deadline; the page's
// shorter timeout ends it sooner.
TEST_F(UpdaterServiceTest, DeadlinesEndSteadySlowTransfers) {
  serveManifest("paced.json", {{"version", "1.0.3"}, {"notes", std::string(40 * 1024, 'n')},
                               {"url", "https://a.invalid/t.exe"}, {"signature", "c2ln"}});
  auto paced = settings({server->httpsUrl("/paced/paced.json")});
  // The period for the rate rule is still 30 seconds, so within this test only the deadline can
  // end the transfer.
  paced.limits.manifestDeadlineSeconds = 2;
  auto begin = std::chrono::steady_clock::now();
  auto found = call(paced, "check", Json::object());
  auto elapsed = std::chrono::steady_clock::now() - begin;
  ASSERT_FALSE(found);
  EXPECT_NE(found.error().find("timed out"), std::string::npos) << found.error();
  // The lower bound shows that the transfer ran until its deadline and did not fail early for some
  // other reason.
  EXPECT_GE(elapsed, std::chrono::milliseconds(1900));
  EXPECT_LT(elapsed, std::chrono::seconds(5));

  // Back at the default, so that the page's timeout of 1000 milliseconds is what ends the next
  // check.
  paced.limits.manifestDeadlineSeconds = 120;
  begin = std::chrono::steady_clock::now();
  found = call(paced, "check", {{"timeout", 1000u}});
  elapsed = std::chrono::steady_clock::now() - begin;
  ASSERT_FALSE(found);
  EXPECT_NE(found.error().find("timed out"), std::string::npos) << found.error();
  EXPECT_LT(elapsed, std::chrono::seconds(3));

  const auto installer = publish("paced.exe", kExe, *releaseKey);
  const auto rid = checkOffering({server->httpsUrl("/paced/paced.exe"), installer.signature}, "paced-offer.json");
  auto hurried = settings({});
  // The download has a deadline apart from the manifest's. The update was offered under unchanged
  // limits, so the check before it is not affected.
  hurried.limits.downloadDeadlineSeconds = 1;
  begin = std::chrono::steady_clock::now();
  const auto installed = call(hurried, "download_and_install", channelArgs(rid));
  ASSERT_FALSE(installed);
  EXPECT_NE(installed.error().find("timed out"), std::string::npos) << installed.error();
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(4));
  // A transfer cut off midway leaves no partial file behind.
  EXPECT_TRUE(nothingWritten());
}

// Checks asked at the same time with the same arguments make one request to the server; each
// caller still gets its own resource id.
TEST_F(UpdaterServiceTest, ConcurrentIdenticalChecksShareOneRequest) {
  serveManifest("shared.json", {{"version", "1.0.3"}, {"notes", std::string(3 * 1024, 'n')},
                                {"url", "https://a.invalid/t.exe"}, {"signature", "c2ln"}});
  // The log has one line for each request, so counting line breaks counts requests. It is read
  // before and after, because earlier tests may have written to it.
  const auto requestsSoFar = [] {
    const auto log = test::readFile(server->countedLog());
    return std::count(log.begin(), log.end(), '\n');
  };
  const auto before = requestsSoFar();
  UpdaterService service(settings({server->httpsUrl("/counted/shared.json")}), launcher());
  // Sized in advance, so each thread writes to a slot of its own and the vector neither moves nor
  // needs a lock. The optional marks a slot that was not filled.
  std::vector<std::optional<Result<Json>>> results(6);
  std::vector<std::thread> callers;
  for (std::size_t i = 0; i < results.size(); ++i) {
    // `i` is captured by value: the loop changes it while the threads run, and by reference they
    // could write to the wrong slot.
    callers.emplace_back([&, i] {
      bridge::CallContext context(Json::object(), resources_, [](bridge::ChannelPacket) {});
      results[i] = service.call("check", context);
    });
  }
  for (auto& caller : callers) caller.join();
  std::set<std::uint32_t> rids;
  for (const auto& result : results) {
    ASSERT_TRUE(result && result->ok()) << (result ? result->error() : "no result");
    EXPECT_EQ(result->value()["version"], "1.0.3");
    rids.insert(result->value()["rid"].get<std::uint32_t>());
  }
  // A set drops duplicates, so equal sizes mean that no two callers were given the same id. Were
  // an id shared, one caller closing its update would take it away from another.
  EXPECT_EQ(rids.size(), results.size());
  EXPECT_EQ(requestsSoFar() - before, 1);
}

// The host holds a bounded number of objects for the page; past it a check says so.
TEST_F(UpdaterServiceTest, HeldUpdatesAreCapped) {
  const Json manifest = {{"version", "1.0.3"}, {"url", "https://a.invalid/t.exe"}, {"signature", "c2ln"}};
  const auto endpoint = serveManifest("capped.json", manifest);
  // A table with room for two objects. The updates found below are never closed, so the first two
  // fill it and the third check meets the limit.
  bridge::ResourceTable small(2);
  UpdaterService service(settings({endpoint}), launcher());
  for (int i = 0; i < 3; ++i) {
    bridge::CallContext context(Json::object(), small, [](bridge::ChannelPacket) {});
    const auto found = service.call("check", context);
    if (i < 2) {
      EXPECT_TRUE(found) << found.error();
    } else {
      ASSERT_FALSE(found);
      EXPECT_EQ(found.error(), "the host already holds 2 objects for the page; release some with resources|close");
    }
  }
}

// Closing the program cancels a transfer in progress through the call's stop token.
TEST_F(UpdaterServiceTest, AStopRequestCancelsARunningCheck) {
  serveManifest("stopped.json", {{"version", "1.0.3"}, {"notes", std::string(4000, 'n')},
                                 {"url", "https://a.invalid/t.exe"}, {"signature", "c2ln"}});
  UpdaterService service(settings({server->httpsUrl("/slow/stopped.json")}), launcher());
  std::stop_source stop;
  // Written by the thread and read after join(), which makes the order certain without a lock.
  std::optional<Result<Json>> result;
  std::thread caller([&] {
    bridge::CallContext context(Json::object(), resources_, [](bridge::ChannelPacket) {}, stop.get_token());
    result = service.call("check", context);
  });
  // Gives the check time to connect and start receiving, so that the stop meets a transfer in
  // progress. The slow path and the long notes keep it from being finished by then.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto begin = std::chrono::steady_clock::now();
  stop.request_stop();
  caller.join();
  // The rate rule needs 30 seconds by default and the manifest's deadline is 120, so an end within
  // 3 seconds comes from the stop request.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(3));
  ASSERT_TRUE(result);
  ASSERT_FALSE(*result);
  EXPECT_EQ(result->error(), kCancelledText);
  // A cancelled check has a cause of its own, so a caller can tell it from a network failure
  // without comparing texts.
  EXPECT_EQ(result->cause(), ErrorCause::Cancelled);
}

}  // namespace
}  // namespace talvera::updater
