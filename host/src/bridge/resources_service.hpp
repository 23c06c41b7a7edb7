#pragma once
// "plugin:resources|close": releases a host-held object by its resource id.
#include "bridge/service.hpp"

namespace talvera::bridge {

class ResourcesService final : public Service {
 public:
  Result<Json> call(std::string_view operation, CallContext& context) override;
};

}  // namespace talvera::bridge
