#include "updater/installer_payload.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <zip.h>

namespace talvera::updater {
namespace {

constexpr std::array<std::uint8_t, 8> kCompoundFileSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool startsWithText(std::span<const std::uint8_t> bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin(), [](char c, std::uint8_t b) {
           return static_cast<std::uint8_t>(c) == b;
         });
}

// The installer kind named by an entry's extension, in any letter case.
std::optional<InstallerKind> kindOfEntryName(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "exe") return InstallerKind::Executable;
  if (extension == "msi") return InstallerKind::MsiPackage;
  return std::nullopt;
}

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

std::string zipError(zip_error_t* error) {
  std::string text = "invalid Zip archive: ";
  text += zip_error_strerror(error);
  return text;
}

Result<Archive> openArchive(std::span<const std::uint8_t> bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    auto text = zipError(&error);
    zip_error_fini(&error);
    return fail(text);
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive == nullptr) {
    zip_source_free(source);
    auto text = zipError(&error);
    zip_error_fini(&error);
    return fail(text);
  }
  zip_error_fini(&error);
  return Archive(archive);
}

Result<std::vector<std::uint8_t>> readEntry(zip_t* archive, zip_uint64_t index, std::uint64_t maxEntrySize) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0) return fail(zipError(zip_get_error(archive)));
  if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > maxEntrySize) {
    return fail("invalid Zip archive: the installer entry is larger than an update may be");
  }
  Entry entry(zip_fopen_index(archive, index, 0));
  if (!entry) return fail(zipError(zip_get_error(archive)));
  std::vector<std::uint8_t> bytes(stat.size);
  const zip_int64_t read = zip_fread(entry.get(), bytes.data(), bytes.size());
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) return fail(zipError(zip_file_get_error(entry.get())));
  return bytes;
}

Result<InstallerPayload> readFromArchive(std::span<const std::uint8_t> bytes, std::uint64_t maxEntrySize) {
  const auto archive = openArchive(bytes);
  if (!archive) return archive.failure();
  zip_t* zip = archive.value().get();
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
    if (name == nullptr) continue;
    const auto kind = kindOfEntryName(name);
    if (!kind) continue;
    auto entry = readEntry(zip, static_cast<zip_uint64_t>(index), maxEntrySize);
    if (!entry) return entry.failure();
    return InstallerPayload{*kind, std::move(entry).value()};
  }
  return fail("specified file not found in archive");
}

}  // namespace

std::string_view installerExtension(InstallerKind kind) {
  switch (kind) {
    case InstallerKind::MsiPackage:
      return ".msi";
    case InstallerKind::DebianPackage:
      return ".deb";
    case InstallerKind::Executable:
      break;
  }
  return ".exe";
}

Result<InstallerPayload> readInstallerPayload(std::span<const std::uint8_t> download, std::uint64_t maxEntrySize) {
  if (startsWithText(download, "MZ")) {
    return InstallerPayload{InstallerKind::Executable, {download.begin(), download.end()}};
  }
  if (startsWith(download, kCompoundFileSignature)) {
    return InstallerPayload{InstallerKind::MsiPackage, {download.begin(), download.end()}};
  }
  // A Debian package: an ar archive whose first member is "debian-binary".
  if (startsWithText(download, "!<arch>\ndebian-binary")) {
    return InstallerPayload{InstallerKind::DebianPackage, {download.begin(), download.end()}};
  }
  if (startsWithText(download, "PK")) return readFromArchive(download, maxEntrySize);
  return fail("invalid updater binary format");
}

}  // namespace talvera::updater
