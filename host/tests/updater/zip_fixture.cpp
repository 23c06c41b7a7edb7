/*
 * Builds a zip archive as a file in a temporary folder and returns its bytes, throwing
 * std::runtime_error when a libzip step fails.
 */
#include "zip_fixture.hpp"

#include <zip.h>

#include <stdexcept>

#include "test_support.hpp"

namespace talvera::updater::test {

std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  TempFolder folder;
  const auto file = folder.path() / "archive.zip";
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  if (archive == nullptr) throw std::runtime_error("zip_open failed");
  for (const auto& [name, content] : entries) {
    // The final 0 means libzip neither copies nor frees the buffer; it reads it at zip_close, so
    // entries must stay alive until then.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      throw std::runtime_error("zip_file_add failed");
    }
  }
  // Only this call writes the archive out, so the file is read after it.
  if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
  return readFile(file);
}

}  // namespace talvera::updater::test
