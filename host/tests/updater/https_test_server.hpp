#pragma once
// A real nginx serving HTTPS on 127.0.0.1 for the integration tests, with a certificate
// authority made for the run. Everything lives in a private temporary folder.
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "test_support.hpp"

namespace talvera::updater::test {

class HttpsTestServer {
 public:
  // Makes the certificates, writes the configuration and starts nginx; throws when it cannot.
  HttpsTestServer();
  // Stops nginx and removes the folder.
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  const std::filesystem::path& root() const { return root_; }  // the served files
  std::filesystem::path caFile() const { return folder_.path() / "ca.pem"; }
  // One line per request served under "/counted/".
  std::filesystem::path countedLog() const { return folder_.path() / "counted.log"; }
  std::string httpsUrl(const std::string& path) const;  // path starts with "/"
  std::string httpUrl(const std::string& path) const;

 private:
  void start();

  TempFolder folder_;
  std::filesystem::path root_;
  int httpsPort_ = 0;
  int httpPort_ = 0;
  pid_t pid_ = -1;
};

// A loopback port that nothing listens on at the moment of the call.
int freeLoopbackPort();

}  // namespace talvera::updater::test
