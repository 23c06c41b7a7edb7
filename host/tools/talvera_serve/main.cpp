// talvera-serve: serves the compiled-in page on the loopback interface with the same resolution,
// content types and security policy as the window, for browser tests and for opening the page
// in an ordinary browser (without host features).
// Usage: talvera-serve [--port N]   (N = 0 picks a free port; the URL is printed on stdout)
#include <httplib.h>

#include <charconv>
#include <cstring>
#include <iostream>
#include <string>

#include "app/app_config.hpp"
#include "assets/asset_store.hpp"

namespace {

constexpr const char* kLoopback = "127.0.0.1";

bool parsePort(int argc, char** argv, int& port) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
      const std::string_view text = argv[++i];
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
      if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talvera;
  int port = 8790;
  if (!parsePort(argc, argv, port)) {
    std::cerr << "usage: talvera-serve [--port N]\n";
    return 2;
  }
  httplib::Server server;
  const int bound = port == 0 ? server.bind_to_any_port(kLoopback) : (server.bind_to_port(kLoopback, port) ? port : -1);
  if (bound < 0) {
    std::cerr << "talvera-serve: cannot listen on " << kLoopback << ":" << port << '\n';
    return 1;
  }
  const std::string origin = std::string("http://") + kLoopback + ":" + std::to_string(bound);
  const auto created = assets::AssetStore::create(assets::compiledAssetTable(), origin, app::configuredPolicy());
  if (!created) {
    std::cerr << "talvera-serve: " << created.error() << '\n';
    return 1;
  }
  const assets::AssetStore& store = created.value();

  server.Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
    // Every answer is a whole asset: the server would otherwise cut a Range out of the body and
    // still send the asset's own status. The request object is the server's own, not a constant.
    const_cast<httplib::Request&>(request).ranges.clear();
    const assets::AssetResponse asset = store.respond(origin + request.target);
    response.status = asset.status;
    for (const auto& [name, value] : asset.headers) response.set_header(name, value);
    response.set_content(asset.body, asset.contentType);
  });
  std::cout << "talvera-serve: " << origin << "/" << std::endl;
  return server.listen_after_bind() ? 0 : 1;
}
