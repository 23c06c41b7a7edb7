#include "updater/installer_file.hpp"

#include <utility>

namespace talvera::updater {

// The Windows build does not write installers yet: it needs a folder made with a random name
// under GetTempPathW and files opened with CreateFileW(CREATE_NEW). Until then the command
// fails cleanly and nothing is written.
Result<std::filesystem::path> createUpdateFolder(const std::filesystem::path& /*tempDir*/, std::string_view product,
                                                 std::string_view /*version*/) {
  return fail("writing the installer of " + std::string(product) + " is not available in this build");
}

Result<ExclusiveFile> ExclusiveFile::create(const std::filesystem::path& path) {
  return fail("writing " + path.string() + " is not available in this build");
}

ExclusiveFile::ExclusiveFile(ExclusiveFile&& other) noexcept
    : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, -1)) {}

ExclusiveFile::~ExclusiveFile() = default;

Status ExclusiveFile::write(std::span<const std::uint8_t> /*bytes*/) { return fail("not available in this build"); }

Status ExclusiveFile::finish() { return fail("not available in this build"); }

}  // namespace talvera::updater
