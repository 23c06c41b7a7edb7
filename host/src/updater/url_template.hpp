#pragma once
// Fills the variables of an endpoint URL template.
#include <string>
#include <string_view>

namespace talvera::updater {

struct TemplateValues {
  std::string currentVersion;
  std::string target;
  std::string arch;
  std::string bundleType;
};

// Replaces "{{current_version}}", "{{target}}", "{{arch}}" and "{{bundle_type}}" wherever they
// occur, first their percent-encoded forms ("%7B%7Btarget%7D%7D"), then the plain ones. Values
// are percent-encoded, so a value can never add a path segment, a query or a fragment.
std::string fillUrlTemplate(std::string_view urlTemplate, const TemplateValues& values);

// True when the address uses the https scheme (any letter case).
bool isHttpsUrl(std::string_view url);

// True when the address's host lies in the reserved domain "invalid" (RFC 6761), which never
// resolves: the mark of a build whose update address was never configured.
bool hasReservedInvalidHost(std::string_view url);

}  // namespace talvera::updater
