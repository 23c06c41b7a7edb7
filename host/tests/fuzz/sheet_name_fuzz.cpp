// Fuzzes "plugin:fiche|nommer" as the page sends it, and the name it builds: any message is
// answered without a throw, and the name the print dialog then proposes is "fiche" or a plain
// "fiche-…" name of at most 96 letters, digits, "-" and "_" (never a path, never a hidden file).
// The whole input is also tried as the page's text itself.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "app/sheet_file_name.hpp"
#include "app/sheet_name_service.hpp"
#include "bridge/bridge_message.hpp"
#include "bridge/resource_table.hpp"
#include "fuzz_input.hpp"

namespace {

bool isPlainSheetName(const std::string& name) {
  if (name == "fiche") return true;
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
  return plain && name.starts_with("fiche-") && name.size() > 6 && name.size() <= 96;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvera;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::string direct = app::sheetBaseName(input);
  fuzz::require(isPlainSheetName(direct));
  // A plain name the page sent is kept as it is.
  if (isPlainSheetName(std::string(input))) fuzz::require(direct == input);

  auto message = bridge::readBridgeMessage(input);
  if (!message.args.is_object()) return 0;
  const auto name = std::make_shared<app::SheetName>();
  app::SheetNameService service(name);
  bridge::ResourceTable resources;
  bridge::CallContext context(std::move(message.args), resources, [](bridge::ChannelPacket) {});
  const auto answer = service.call("nommer", context);
  const std::string taken = name->take();
  fuzz::require(isPlainSheetName(taken));
  // A refused call leaves the default name; the name is taken once.
  if (!answer) fuzz::require(taken == "fiche");
  fuzz::require(name->take() == "fiche");
  return 0;
}
