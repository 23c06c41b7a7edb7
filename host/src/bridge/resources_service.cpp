#include "bridge/resources_service.hpp"

#include "bridge/resource_id.hpp"

namespace talvera::bridge {

Result<Json> ResourcesService::call(std::string_view operation, CallContext& context) {
  if (operation != "close") return fail("unknown operation resources|" + std::string(operation));
  const auto rid = readResourceId(context.args(), "rid");
  if (!rid) return rid.failure();
  if (!context.resources().close(rid.value())) {
    return fail("resource id " + std::to_string(rid.value()) + " is invalid");
  }
  return Json(nullptr);
}

}  // namespace talvera::bridge
