// Fuzzes the choice of the installer inside a download: any bytes starting "PK" give an
// installer no larger than the limit, or an error; never a crash.
#include <cstdint>
#include <vector>

#include "fuzz_input.hpp"
#include "updater/installer_payload.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvera::updater;
  constexpr std::uint64_t kMaxEntry = 1 << 20;
  std::vector<std::uint8_t> download{'P', 'K'};
  download.insert(download.end(), data, data + size);
  const auto payload = readInstallerPayload(download, kMaxEntry);
  if (payload) talvera::fuzz::require(payload.value().bytes.size() <= kMaxEntry);
  return 0;
}
