#include "bridge/resources_service.hpp"

namespace talvera::bridge {

Result<Json> ResourcesService::call(std::string_view operation, CallContext& context) {
  if (operation != "close") return fail("unknown operation resources|" + std::string(operation));
  const auto rid = context.args().find("rid");
  if (rid == context.args().end() || !rid->is_number_unsigned()) return fail("missing resource id `rid`");
  if (!context.resources().close(rid->get<ResourceId>())) return fail("resource id " + rid->dump() + " is invalid");
  return Json(nullptr);
}

}  // namespace talvera::bridge
