/*
 * Answers the page's storage check in JSON, with a cause only when the storage is not reached.
 */
#include "app/storage_service.hpp"

#include <string>

namespace talvera::app {

Result<bridge::Json> StorageService::call(std::string_view operation, bridge::CallContext&) {
  if (operation != "verifier") return fail("unknown operation stockage|" + std::string(operation));
  // Examined anew on each call, so a disk that has since filled up is noticed.
  const StorageReach reach = checkStorage(folders_, examine_);
  if (reach == StorageReach::Reached) return bridge::Json{{"atteint", true}};
  return bridge::Json{{"atteint", false}, {"cause", std::string(storageReachName(reach))}};
}

}  // namespace talvera::app
