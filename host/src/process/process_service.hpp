#pragma once
// The "process" bridge service: "restart" relaunches the program.
#include "bridge/service.hpp"
#include "process/lifecycle.hpp"

namespace talvera::process {

class ProcessService : public bridge::Service {
 public:
  explicit ProcessService(Lifecycle& lifecycle) : lifecycle_(lifecycle) {}

  Result<bridge::Json> call(std::string_view operation, bridge::CallContext& context) override;

 private:
  Lifecycle& lifecycle_;
};

}  // namespace talvera::process
