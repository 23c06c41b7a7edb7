#pragma once
// Zip archives made with libzip for the tests.
#include <string>
#include <utility>
#include <vector>

namespace talvera::updater::test {

// A zip archive holding the given (name, content) entries in this order.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace talvera::updater::test
