// Fuzzes the whole answer to an update check, from the manifest text to the text the page
// receives: an "update found" record as JSON text, or an error message. Either is valid UTF-8,
// the record reads back as JSON with only the page's fields, and nothing nests deeper than the
// manifest limit allows. Inputs must be long enough to nest deep (see scripts/fuzz.sh).
#include <cstdint>
#include <string_view>

#include "bridge/reply_text.hpp"
#include "common/json_depth.hpp"
#include "common/utf8_text.hpp"
#include "fuzz_input.hpp"
#include "updater/update.hpp"

namespace {

using talvera::fuzz::require;
using namespace talvera::updater;

void requireErrorText(const std::string& message) {
  require(talvera::isValidUtf8(talvera::bridge::replyErrorText(message)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  auto manifest = parseManifest(body);
  if (!manifest) {
    requireErrorText(manifest.error());
    return 0;
  }
  auto installer = chooseInstallerEntry(manifest.value().raw, PlatformChoice{"linux-x86_64", "deb", false});
  if (!installer) {
    requireErrorText(installer.error());
    return 0;
  }
  Update update;
  update.currentVersion = "1.0.0";
  update.manifest = std::move(manifest).value();
  update.installer = std::move(installer).value();
  const std::string text = talvera::bridge::replyJson(updateFoundRecord(update, 1));
  require(talvera::isValidUtf8(text));
  require(talvera::jsonNestingDepth(text) <= 1);
  const auto record = talvera::bridge::Json::parse(text, nullptr, false);
  require(record.is_object() && record.size() == 5 && record["version"] == update.manifest.version.text());
  return 0;
}
