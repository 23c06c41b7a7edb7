/*
 * Turns a command argument into a resource id and words the error for a full table.
 */
#include "bridge/resource_id.hpp"

#include <limits>

namespace talvera::bridge {

Result<ResourceId> readResourceId(const nlohmann::json& args, std::string_view key) {
  const auto value = args.find(key);
  // Negative numbers and fractions fail the unsigned test. The range test must precede the
  // narrowing below, or 4294967297 would become id 1.
  if (value == args.end() || !value->is_number_unsigned() ||
      value->get<std::uint64_t>() > std::numeric_limits<ResourceId>::max()) {
    return fail(ErrorCause::BadArgument, "invalid argument `" + std::string(key) + "`: expected a resource id");
  }
  return value->get<ResourceId>();
}

std::string resourcesFullText(const ResourceTable& table) {
  return "the host already holds " + std::to_string(table.capacity()) +
         " objects for the page; release some with resources|close";
}

}  // namespace talvera::bridge
