#pragma once
// Helpers shared by the updater tests: private temporary folders, files and child programs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace talvera::updater::test {

// A fresh private folder under the system's temporary directory, removed with its contents.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& file, const std::string& bytes);
std::string readFile(const std::filesystem::path& file);
std::vector<std::uint8_t> bytesOf(const std::string& text);

// Runs a program without a shell, output into `log`; returns its exit status (-1 if it could not run).
int runProgram(const std::vector<std::string>& argv, const std::filesystem::path& log);

}  // namespace talvera::updater::test
