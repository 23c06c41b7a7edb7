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

constexpr std::uint64_t kPieceSize = 1 << 20;
constexpr std::array<std::uint8_t, 8> kCompoundFileSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool startsWithText(std::span<const std::uint8_t> bytes, std::string_view prefix) {
  // The cast compares as unsigned bytes, since char may be signed.
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin(), [](char c, std::uint8_t b) {
           return static_cast<std::uint8_t>(c) == b;
         });
}

// The installer kind named by an entry's extension, in any letter case.
std::optional<InstallerKind> kindOfEntryName(std::string_view name) {
  // The last dot in the whole entry path counts: bin/Setup.EXE gives exe, while a.exe/readme gives
  // exe/readme and matches nothing.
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
  // The archive is only read, so it is discarded instead of closed with zip_close, which would try
  // to write changes back.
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

// Opens the archive that `source` reads; takes the source in every case.
Result<Archive> openArchive(zip_source_t* source, zip_error_t* error) {
  if (source == nullptr) return fail(zipError(error));
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, error);
  if (archive == nullptr) {
    zip_source_free(source);
    return fail(zipError(error));
  }
  return Archive(archive);
}

Result<Archive> openArchive(std::span<const std::uint8_t> bytes) {
  zip_error_t error;
  zip_error_init(&error);
  auto archive = openArchive(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), &error);
  zip_error_fini(&error);
  return archive;
}

Result<Archive> openArchive(const std::filesystem::path& file) {
  zip_error_t error;
  zip_error_init(&error);
  auto archive = openArchive(zip_source_file_create(file.c_str(), 0, -1, &error), &error);
  zip_error_fini(&error);
  return archive;
}

// Reads one entry a piece at a time, no more than its announced size and the limit.
Status copyEntry(zip_t* archive, zip_uint64_t index, std::uint64_t maxEntrySize, const PieceWriter& write) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0) return fail(zipError(zip_get_error(archive)));
  if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > maxEntrySize) {
    return fail("invalid Zip archive: the installer entry is larger than an update may be");
  }
  Entry entry(zip_fopen_index(archive, index, 0));
  if (!entry) return fail(zipError(zip_get_error(archive)));
  std::vector<std::uint8_t> piece(std::min<std::uint64_t>(stat.size, kPieceSize));
  std::uint64_t copied = 0;
  while (copied < stat.size) {
    const auto wanted = std::min<std::uint64_t>(stat.size - copied, piece.size());
    const zip_int64_t read = zip_fread(entry.get(), piece.data(), wanted);
    if (read <= 0) return fail(zipError(zip_file_get_error(entry.get())));
    const auto written = write({piece.data(), static_cast<std::size_t>(read)});
    if (!written) return written;
    copied += static_cast<std::uint64_t>(read);
  }
  return Done{};
}

Result<InstallerKind> copyFirstInstaller(zip_t* zip, std::uint64_t maxEntrySize, const PieceWriter& write) {
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
    if (name == nullptr) continue;
    const auto kind = kindOfEntryName(name);
    if (!kind) continue;
    const auto copied = copyEntry(zip, static_cast<zip_uint64_t>(index), maxEntrySize, write);
    if (!copied) return copied.failure();
    return *kind;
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
  // Executable leaves the switch and gets its extension here, which also gives a value outside the
  // enumeration a defined result.
  return ".exe";
}

Result<DownloadKind> downloadKindOf(std::span<const std::uint8_t> download) {
  if (startsWithText(download, "MZ")) return DownloadKind{false, InstallerKind::Executable};
  if (startsWith(download, kCompoundFileSignature)) return DownloadKind{false, InstallerKind::MsiPackage};
  // A Debian package: an ar archive whose first member is "debian-binary".
  if (startsWithText(download, "!<arch>\ndebian-binary")) return DownloadKind{false, InstallerKind::DebianPackage};
  if (startsWithText(download, "PK")) return DownloadKind{true, InstallerKind::Executable};
  return fail("invalid updater binary format");
}

Result<InstallerKind> extractInstallerEntry(const std::filesystem::path& archive, std::uint64_t maxEntrySize,
                                            const PieceWriter& write) {
  const auto opened = openArchive(archive);
  if (!opened) return opened.failure();
  return copyFirstInstaller(opened.value().get(), maxEntrySize, write);
}

Result<InstallerPayload> readInstallerPayload(std::span<const std::uint8_t> download, std::uint64_t maxEntrySize) {
  const auto kind = downloadKindOf(download);
  if (!kind) return kind.failure();
  if (!kind.value().zipArchive) return InstallerPayload{kind.value().installer, {download.begin(), download.end()}};
  const auto archive = openArchive(download);
  if (!archive) return archive.failure();
  InstallerPayload payload;
  const auto collect = [&](std::span<const std::uint8_t> piece) {
    payload.bytes.insert(payload.bytes.end(), piece.begin(), piece.end());
    return Status(Done{});
  };
  const auto entryKind = copyFirstInstaller(archive.value().get(), maxEntrySize, collect);
  if (!entryKind) return entryKind.failure();
  payload.kind = entryKind.value();
  return payload;
}

}  // namespace talvera::updater
