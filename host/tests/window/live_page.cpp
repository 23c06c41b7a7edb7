/*
 * Runs JavaScript in the live page by exchanging files with the probe, one request at a time per
 * folder, since the file names are fixed.
 */
#include "live_page.hpp"

#include <fstream>
#include <iostream>
#include <iterator>

#include "x11_window.hpp"

namespace talvera::window_test {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<std::string> LivePage::evaluate(const std::string& expression) const {
  const fs::path answer = probe_ / "response.txt";
  // An answer left by an earlier request would otherwise be taken for this one.
  fs::remove(answer);
  {
    std::ofstream out(probe_ / "request.part");
    // The expression becomes an arrow function's body, so text opening with a brace runs as a
    // block and needs its own return.
    out << "JSON.stringify((() => " << expression << ")())";
  }
  // Renamed only once the stream is closed, so request.js never appears half written.
  fs::rename(probe_ / "request.part", probe_ / "request.js");
  if (!waitFor([&] { return fs::exists(answer); }, std::chrono::seconds(10))) return std::nullopt;
  std::string text = readText(answer);
  fs::remove(answer);
  if (!text.empty() && text[0] == '!') {
    std::cerr << "page script failed: " << text << '\n';
    return std::nullopt;
  }
  return text;
}

nlohmann::json LivePage::evaluateJson(const std::string& expression) const {
  const auto text = evaluate(expression);
  if (!text || text->empty() || *text == "undefined") return nullptr;
  // With exceptions off, malformed text gives a discarded value instead of throwing.
  return nlohmann::json::parse(*text, nullptr, false);
}

}  // namespace talvera::window_test
