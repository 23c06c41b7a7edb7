/*
 * Runs a real nginx for the updater tests. The constructor makes the certificates with a script,
 * then start() picks two ports, fills in the configuration template, spawns nginx and polls until
 * both ports answer. The process id is the state that ties this together: it is positive only
 * while there is a child to stop, and the destructor relies on that.
 */
#include "https_test_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace talvera::updater::test {
namespace {

// The search goes on after the inserted text, so a value that contains its own marker is not
// replaced again and the loop ends.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// A loopback connection succeeds only when something listens on the port, which makes this a
// readiness probe that needs no HTTP or TLS.
bool accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

}  // namespace

int freeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Port 0 lets the kernel choose a free port; getsockname then reads back which one it was.
  address.sin_port = 0;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("no free loopback port");
  }
  ::close(fd);
  // The socket is already closed here, so the port is free for nginx but also for any other
  // process until nginx binds it.
  return ntohs(address.sin_port);
}

// root_ is built from folder_, which therefore has to stay declared before it in the class.
HttpsTestServer::HttpsTestServer() : root_(folder_.path() / "www") {
  std::filesystem::create_directory(root_);
  const auto log = folder_.path() / "setup.log";
  if (runProgram({"bash", TEST_SERVER_SCRIPTS "/make-certificates.sh", folder_.path().string()}, log) != 0) {
    throw std::runtime_error("making the test certificates failed, see " + log.string());
  }
  start();
}

void HttpsTestServer::start() {
  // A port can be taken between the probe and nginx's bind; try a few pairs.
  for (int attempt = 0; attempt < 5; ++attempt) {
    httpsPort_ = freeLoopbackPort();
    httpPort_ = freeLoopbackPort();
    std::string config = readFile(TEST_SERVER_SCRIPTS "/nginx.conf.in");
    replaceAll(config, "@PREFIX@", folder_.path().string());
    replaceAll(config, "@ROOT@", root_.string());
    replaceAll(config, "@CERTS@", folder_.path().string());
    replaceAll(config, "@HTTPS_PORT@", std::to_string(httpsPort_));
    replaceAll(config, "@HTTP_PORT@", std::to_string(httpPort_));
    const auto configFile = folder_.path() / "nginx.conf";
    writeFile(configFile, config);

    std::vector<std::string> words{NGINX_PROGRAM, "-p", folder_.path().string(), "-c", configFile.string(),
                                   "-e", (folder_.path() / "error.log").string()};
    std::vector<char*> argv;
    // posix_spawn takes writable char pointers. They point into the strings of words, which must
    // not grow or go away before the call, and the list must end with a null pointer.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, NGINX_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) {
      throw std::runtime_error("nginx could not start");
    }
    bool exited = false;
    // One hundred rounds of 50 ms give nginx about five seconds per pair of ports.
    for (int wait = 0; wait < 100 && !exited; ++wait) {
      if (accepts(httpsPort_) && accepts(httpPort_)) return;
      // WNOHANG returns at once while nginx still runs. When it has exited, this call also reaps
      // it, so the id must not be signalled or waited for again.
      exited = ::waitpid(pid_, nullptr, WNOHANG) == pid_;  // nginx gave up, probably on a port
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!exited) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    // Marks that no child is left, so a later failure or the destructor does not signal an id that
    // may belong to another process.
    pid_ = -1;
  }
  throw std::runtime_error("nginx did not start, see " + (folder_.path() / "error.log").string());
}

HttpsTestServer::~HttpsTestServer() {
  // Waiting for the exit matters: folder_ is destroyed after this body, and nginx must no longer
  // be using its files by then.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::string HttpsTestServer::httpsUrl(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(httpsPort_) + path;
}

std::string HttpsTestServer::httpUrl(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(httpPort_) + path;
}

}  // namespace talvera::updater::test
