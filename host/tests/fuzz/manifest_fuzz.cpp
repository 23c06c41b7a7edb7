// Fuzzes the update manifest and the choice of its installer entry: any text is a manifest or
// a manifest error, never a throw or a crash; a read version writes back to itself.
#include <cstdint>

#include "fuzz_input.hpp"
#include "updater/manifest.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvera::updater;
  const auto parts = talvera::fuzz::splitInput(data, size, 2);
  const auto manifest = parseManifest(parts[1]);
  if (!manifest) return 0;
  const auto& version = manifest.value().version;
  const auto again = parseVersion(version.text());
  talvera::fuzz::require(again && compareVersions(again.value(), version) == 0);
  const std::string target(parts[0]);
  for (const auto& choice : {PlatformChoice{"windows-x86_64", "nsis", false}, PlatformChoice{target, "msi", true},
                             PlatformChoice{target, "unknown", false}}) {
    chooseInstallerEntry(manifest.value().raw, choice);
  }
  return 0;
}
