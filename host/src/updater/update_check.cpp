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
  std::optional<std::string> transportError;
  for (const auto& endpoint : settings.endpoints) {
    auto request = buildRequest(settings, fillUrlTemplate(endpoint, values), options.request, "application/json",
                                AcceptRule::UnlessPageGaveOne, manifestLimits(settings.limits));
    // A redirect to a plain address is refused like a plain endpoint.
    request.insecureText = kNotHttps;
    const auto response = httpsGet(request);
    if (!response) {
      transportError = response.error();
      continue;
    }
    if (response.value().status == kNoContent) return std::optional<std::string>();
    if (!isSuccessStatus(response.value().status)) continue;
    const auto& body = response.value().body;
    return std::optional<std::string>(std::string(body.begin(), body.end()));
  }
  return fail(transportError.value_or("Could not fetch a valid release JSON from the remote"));
}

bool isWanted(const Version& release, const Version& current, bool allowDowngrades) {
  const auto order = compareVersions(release, current);
  return allowDowngrades ? order != 0 : order > 0;
}

}  // namespace

Result<std::optional<Update>> checkForUpdate(const UpdaterSettings& settings, const CheckOptions& options) {
  if (settings.endpoints.empty()) return fail("Updater does not have any endpoints set.");
  for (const auto& endpoint : settings.endpoints) {
    if (!isHttpsUrl(endpoint)) return fail(kNotHttps);
  }
  const auto current = parseVersion(settings.currentVersion);
  if (!current) return fail(current.error());

  const auto body = fetchManifest(settings, options);
  if (!body) return fail(body.error());
  if (!body.value()) return std::optional<Update>();

  auto manifest = parseManifest(*body.value());
  if (!manifest) return fail(manifest.error());
  if (!isWanted(manifest.value().version, current.value(), options.allowDowngrades)) return std::optional<Update>();

  const PlatformChoice choice{options.target.value_or(settings.target()), settings.installerKind,
                              options.target.has_value()};
  auto installer = chooseInstallerEntry(manifest.value().raw, choice);
  if (!installer) return fail(installer.error());

  Update update;
  update.currentVersion = settings.currentVersion;
  update.manifest = std::move(manifest).value();
  update.installer = std::move(installer).value();
  update.target = choice.target;
  update.allowDowngrades = options.allowDowngrades;
  update.programArguments = settings.programArguments;
  update.installMode = settings.installMode;
  update.installerArguments = settings.installerArguments;
  return std::optional<Update>(std::move(update));
}

}  // namespace talvera::updater
