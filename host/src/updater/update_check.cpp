/*
 * Asks the configured endpoints for a release manifest and turns a wanted release into an Update.
 * checkForUpdate validates the endpoints and the running version before any request, fetchManifest
 * tries the endpoints in order, and isWanted decides on the version. An empty optional means there
 * is nothing to install; an error means the check itself failed.
 */
#include "updater/update_check.hpp"

#include "updater/url_template.hpp"

namespace talvera::updater {
namespace {

constexpr long kNoContent = 204;
constexpr const char* kNotHttps = "The configured updater endpoint must use a secure protocol like `https`.";

// The manifest text from the first endpoint that gives one; nothing after a 204.
Result<std::optional<std::string>> fetchManifest(const UpdaterSettings& settings, const CheckOptions& options) {
  const TemplateValues values{settings.currentVersion, options.target.value_or(settings.target()), settings.arch,
                              settings.installerKind};
  // Holds the latest transport failure only; it is reported if no later endpoint gives an answer
  // that ends the search.
  std::optional<Error> transportError;
  for (const auto& endpoint : settings.endpoints) {
    auto request = buildRequest(settings, fillUrlTemplate(endpoint, values), options.request, "application/json",
                                AcceptRule::UnlessPageGaveOne, manifestLimits(settings.limits));
    const auto response = httpsGet(request);
    if (!response) {
      // A redirect to a plain address is refused like a plain endpoint; the next one is tried.
      transportError = response.cause() == ErrorCause::InsecureAddress ? fail(ErrorCause::InsecureAddress, kNotHttps)
                                                                        : response.failure();
      continue;
    }
    // An endpoint that answers 204 has spoken for all: the search ends with no update instead of
    // asking the next one.
    if (response.value().status == kNoContent) return std::optional<std::string>();
    // An unsuccessful status moves on without being recorded, so if every endpoint answers 404 the
    // general message below is given.
    if (!isSuccessStatus(response.value().status)) continue;
    const auto& body = response.value().body;
    return std::optional<std::string>(std::string(body.begin(), body.end()));
  }
  if (transportError) return *transportError;
  return fail("Could not fetch a valid release JSON from the remote");
}

// Allowing downgrades accepts any release of different precedence: 1.0.2 is then wanted over a
// running 1.0.3. Versions that differ only in build metadata compare equal and are not wanted
// either way.
bool isWanted(const Version& release, const Version& current, bool allowDowngrades) {
  const auto order = compareVersions(release, current);
  return allowDowngrades ? order != 0 : order > 0;
}

}  // namespace

Result<std::optional<Update>> checkForUpdate(const UpdaterSettings& settings, const CheckOptions& options) {
  if (settings.endpoints.empty()) return fail("Updater does not have any endpoints set.");
  // One plain address fails the whole check, even when an earlier endpoint would have answered.
  for (const auto& endpoint : settings.endpoints) {
    if (!isHttpsUrl(endpoint)) return fail(ErrorCause::InsecureAddress, kNotHttps);
  }
  const auto current = parseVersion(settings.currentVersion);
  if (!current) return current.failure();

  const auto body = fetchManifest(settings, options);
  if (!body) return body.failure();
  if (!body.value()) return std::optional<Update>();

  auto manifest = parseManifest(*body.value());
  if (!manifest) return manifest.failure();
  if (!isWanted(manifest.value().version, current.value(), options.allowDowngrades)) return std::optional<Update>();

  // The last member records whether the target was named in the options or taken from the
  // settings.
  const PlatformChoice choice{options.target.value_or(settings.target()), settings.installerKind,
                              options.target.has_value()};
  // Reads the manifest's raw data, so it must come before the manifest is moved into the update
  // below.
  auto installer = chooseInstallerEntry(manifest.value().raw, choice);
  if (!installer) return installer.failure();

  Update update;
  update.currentVersion = settings.currentVersion;
  update.manifest = std::move(manifest).value();
  update.installer = std::move(installer).value();
  update.target = choice.target;
  // Kept with the update because checkSignedRelease applies the same choice again to the signed
  // version.
  update.allowDowngrades = options.allowDowngrades;
  update.programArguments = settings.programArguments;
  update.installMode = settings.installMode;
  update.installerArguments = settings.installerArguments;
  return std::optional<Update>(std::move(update));
}

}  // namespace talvera::updater
