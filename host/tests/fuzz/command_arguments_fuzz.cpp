// Fuzzes the reading of the page's command arguments: any JSON gives arguments or a refusal,
// and no header that passes can end its line early.
#include <cstdint>
#include <string_view>

#include "bridge/resource_id.hpp"
#include "fuzz_input.hpp"
#include "updater/command_arguments.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvera;
  const auto args = nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
  if (!args.is_object()) return 0;
  const auto options = updater::readRequestOptions(args);
  if (options) {
    for (const auto& [name, value] : options.value().headers) {
      fuzz::require(!name.empty() && name.find_first_of(":\r\n ") == std::string::npos);
      fuzz::require(value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    }
    if (options.value().timeoutMilliseconds) fuzz::require(*options.value().timeoutMilliseconds >= 0);
  }
  updater::readOptionalText(args, "target");
  updater::readOptionalFlag(args, "allowDowngrades");
  const auto rid = bridge::readResourceId(args, "rid");
  if (rid) fuzz::require(args["rid"].get<std::uint64_t>() == rid.value());
  return 0;
}
