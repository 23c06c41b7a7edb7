#pragma once
// The Content-Security-Policy of an HTML response: the configured policy with the hash sources
// of the scripts the document may run added to script-src. Without any hash, script-src loses
// 'unsafe-inline': no policy lets inline scripts run unhashed.
#include <span>
#include <string>
#include <string_view>

namespace talvera::assets {

std::string policyWithScriptHashes(std::string_view configured, std::span<const std::string_view> fileHashes,
                                   std::span<const std::string_view> documentHashes);

}  // namespace talvera::assets
