#include "updater/manifest.hpp"

#include "common/json_depth.hpp"

namespace talvera::updater {
namespace {

Result<std::optional<std::string>> optionalText(const Json& object, const char* field) {
  const auto it = object.find(field);
  // Missing and null both count as not set, which is a success with no value. Only a present value
  // of another type is a failure.
  if (it == object.end() || it->is_null()) return std::optional<std::string>();
  if (!it->is_string()) return fail(std::string("the `") + field + "` field of the updater response is not a string");
  return std::optional<std::string>(it->get<std::string>());
}

// Builds on optionalText, so a wrong type keeps its own error text and differs from a field that
// was not set.
Result<std::string> requiredText(const Json& object, const char* field) {
  auto text = optionalText(object, field);
  if (!text) return text.failure();
  if (!text.value()) return fail(std::string("the `") + field + "` field was not set on the updater response");
  return *std::move(text).value();
}

Result<InstallerEntry> entryFrom(const Json& object) {
  if (!object.is_object()) return fail("the platform entry of the updater response is not an object");
  auto url = requiredText(object, "url");
  if (!url) return url.failure();
  auto signature = requiredText(object, "signature");
  if (!signature) return signature.failure();
  return InstallerEntry{std::move(url).value(), std::move(signature).value()};
}

// ["a", "b"] as the fallback error text lists the tried keys.
std::string quotedList(const std::vector<std::string>& keys) {
  std::string text = "[";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) text += ", ";
    text += "\"" + keys[i] + "\"";
  }
  return text + "]";
}


}  // namespace

Result<Manifest> parseManifest(std::string_view body) {
  // Nothing deep is ever built: copying or printing a JSON value recurses once per level.
  if (jsonNestingDepth(body) > kMaxManifestDepth) {
    return fail("the updater response nests deeper than " + std::to_string(kMaxManifestDepth) + " levels");
  }
  Manifest manifest;
  try {
    manifest.raw = Json::parse(body);
  } catch (const Json::exception& error) {
    // Syntax errors and out-of-range numbers ("1e999") alike: the reader's own text.
    return fail(error.what());
  }
  if (!manifest.raw.is_object()) return fail("the updater response is not a JSON object");

  // "name" stands in for a missing (or null) "version".
  const auto version = manifest.raw.find("version");
  const char* versionField = version != manifest.raw.end() && !version->is_null() ? "version" : "name";
  const auto versionText = requiredText(manifest.raw, versionField);
  if (!versionText) return versionText.failure();
  auto parsed = parseReleaseVersion(versionText.value());
  if (!parsed) return parsed.failure();
  manifest.version = std::move(parsed).value();

  auto notes = optionalText(manifest.raw, "notes");
  if (!notes) return notes.failure();
  manifest.notes = std::move(notes).value();

  const auto dateText = optionalText(manifest.raw, "pub_date");
  if (!dateText) return dateText.failure();
  if (dateText.value()) {
    auto date = parseRfc3339(*dateText.value());
    if (!date) return fail("invalid value for `pub_date`: " + date.error());
    manifest.pubDate = std::move(date).value();
  }
  return manifest;
}

Result<InstallerEntry> chooseInstallerEntry(const Json& raw, const PlatformChoice& choice) {
  const auto platforms = raw.find("platforms");
  // Without a platforms object the manifest itself serves as the entry, so its top level must hold
  // the url and signature.
  if (platforms == raw.end() || platforms->is_null()) return entryFrom(raw);
  if (!platforms->is_object()) return fail("the `platforms` field of the updater response is not an object");

  if (choice.explicitTarget) {
    // A target named by the caller is looked up exactly as given, with no kind suffix and no
    // fallback.
    const auto entry = platforms->find(choice.target);
    if (entry == platforms->end()) {
      return fail("the platform `" + choice.target + "` was not found in the response `platforms` object");
    }
    return entryFrom(*entry);
  }
  std::vector<std::string> keys;
  // The more specific key comes first. Target windows-x86_64 with kind msi tries
  // windows-x86_64-msi, then windows-x86_64; kind unknown tries only the latter.
  if (choice.installerKind != "unknown") keys.push_back(choice.target + "-" + choice.installerKind);
  keys.push_back(choice.target);
  for (const auto& key : keys) {
    // The first key that exists is final: if its entry is malformed, that failure is returned and
    // the next key is not tried.
    if (const auto entry = platforms->find(key); entry != platforms->end()) return entryFrom(*entry);
  }
  return fail("None of the fallback platforms `" + quotedList(keys) +
              "` were found in the response `platforms` object");
}

}  // namespace talvera::updater
