#include "assets/security_policy.hpp"

#include <vector>

namespace talvera::assets {
namespace {

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> splitDirectives(std::string_view policy) {
  std::vector<std::string> directives;
  std::size_t start = 0;
  while (start <= policy.size()) {
    const auto end = std::min(policy.find(';', start), policy.size());
    const auto directive = trim(policy.substr(start, end - start));
    if (!directive.empty()) directives.emplace_back(directive);
    start = end + 1;
  }
  return directives;
}

// Compares whole space-separated words, so a source that merely contains the wanted text does not
// count.
bool hasSource(std::string_view directive, std::string_view source) {
  std::size_t start = 0;
  while (start < directive.size()) {
    const auto end = std::min(directive.find(' ', start), directive.size());
    if (directive.substr(start, end - start) == source) return true;
    start = end + 1;
  }
  return false;
}

std::string withoutSource(std::string_view directive, std::string_view source) {
  std::string kept;
  std::size_t start = 0;
  while (start < directive.size()) {
    const auto end = std::min(directive.find(' ', start), directive.size());
    const auto word = directive.substr(start, end - start);
    if (!word.empty() && word != source) {
      if (!kept.empty()) kept += ' ';
      kept += word;
    }
    start = end + 1;
  }
  return kept;
}

std::string joinDirectives(const std::vector<std::string>& directives) {
  std::string policy;
  for (const auto& directive : directives) {
    if (!policy.empty()) policy += "; ";
    policy += directive;
  }
  return policy;
}

}  // namespace

std::string policyWithScriptHashes(std::string_view configured, std::span<const std::string_view> fileHashes,
                                   std::span<const std::string_view> documentHashes) {
  auto directives = splitDirectives(configured);
  std::string* scriptSrc = nullptr;
  for (auto& directive : directives) {
    if (directive == "script-src" || directive.starts_with("script-src ")) {
      scriptSrc = &directive;  // the first one is the one browsers apply
      break;
    }
  }
  if (fileHashes.empty() && documentHashes.empty()) {
    // 'unsafe-inline' is inert only beside hashes: without them it would let any inline script
    // and event-handler attribute run, so it goes.
    if (scriptSrc != nullptr) *scriptSrc = withoutSource(*scriptSrc, "'unsafe-inline'");
    return joinDirectives(directives);
  }
  if (scriptSrc == nullptr) {
    directives.emplace_back("script-src");
    scriptSrc = &directives.back();
  }
  if (!hasSource(*scriptSrc, "'self'")) *scriptSrc += " 'self'";
  for (const auto hash : fileHashes) *scriptSrc += " " + std::string(hash);
  for (const auto hash : documentHashes) *scriptSrc += " " + std::string(hash);
  return joinDirectives(directives);
}

}  // namespace talvera::assets
