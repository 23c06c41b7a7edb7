/*
 * Answers the "restart" operation by asking the lifecycle for a restart, and fails on any other
 * operation name.
 */
#include "process/process_service.hpp"

namespace talvera::process {

Result<bridge::Json> ProcessService::call(std::string_view operation, bridge::CallContext& /*context*/) {
  if (operation != "restart") return fail("the process service has no operation " + std::string(operation));
  lifecycle_.requestRestart();
  return bridge::Json(nullptr);
}

}  // namespace talvera::process
