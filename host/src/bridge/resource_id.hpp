#pragma once
// The one reader of resource ids in command arguments: a whole number that fits an id, never
// a value cut down to one.
#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/resource_table.hpp"
#include "common/result.hpp"

namespace talvera::bridge {

Result<ResourceId> readResourceId(const nlohmann::json& args, std::string_view key);

// The failure text when a table is full.
std::string resourcesFullText(const ResourceTable& table);

}  // namespace talvera::bridge
