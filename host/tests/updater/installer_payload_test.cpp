/*
 * Checks how downloaded bytes are recognised as an installer. Plain bytes are classified by how
 * they begin and returned unchanged; a zip archive is opened and its first installer entry is
 * returned in place of the archive. The size limit is passed with each call, so one test can lower
 * it.
 */
#include "updater/installer_payload.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"
#include "zip_fixture.hpp"

namespace talvera::updater {
namespace {

using test::bytesOf;

constexpr std::uint64_t kLimit = 1024 * 1024;
// The length is given by hand: eight signature bytes and the eight characters of " package" make
// 16. Changing the text means changing the number, or the string would be cut or read past its
// literal.
const std::string kMsiStart("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 package", 16);

TEST(InstallerPayloadTest, KindFromTheFirstBytes) {
  const std::pair<std::string, InstallerKind> cases[] = {
      {"MZ\x90\x00 executable", InstallerKind::Executable},
      {"MZ", InstallerKind::Executable},
      {kMsiStart, InstallerKind::MsiPackage},
      {"!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n2.0\n", InstallerKind::DebianPackage},
  };
  for (const auto& [bytes, kind] : cases) {
    const auto payload = readInstallerPayload(bytesOf(bytes), kLimit);
    ASSERT_TRUE(payload) << payload.error();
    EXPECT_EQ(payload.value().kind, kind);
    EXPECT_EQ(payload.value().bytes, bytesOf(bytes));
  }
}

// These cases include starts that are too short or only half right: one byte of "MZ", four of the
// eight MSI signature bytes, and an ar archive whose first member is not "debian-binary". All get
// the same error.
TEST(InstallerPayloadTest, AnythingElseIsNotAnInstaller) {
  for (const std::string& bytes : {std::string(), std::string("M"), std::string("mz lower case"),
                                  std::string("#!/bin/sh\n"), std::string("\xD0\xCF\x11\xE0 short", 10),
                                  std::string("\x7F" "ELF"), std::string("!<arch>\nother-archive")}) {
    const auto payload = readInstallerPayload(bytesOf(bytes), kLimit);
    ASSERT_FALSE(payload);
    EXPECT_EQ(payload.error(), "invalid updater binary format");
  }
}

// The order in the archive decides, not the kind: the MSI wins here because it comes before the
// executable. Extensions match in any letter case, and an entry inside a folder counts too.
TEST(InstallerPayloadTest, ZipGivesItsFirstInstallerEntry) {
  const auto zip = test::makeZip({{"readme.txt", "lisez-moi"},
                                  {"Talvera_1.0.3_x64_fr-FR.MSI", kMsiStart},
                                  {"Talvera_1.0.3_x64-setup.exe", "MZ setup"}});
  const auto payload = readInstallerPayload(bytesOf(zip), kLimit);
  ASSERT_TRUE(payload) << payload.error();
  EXPECT_EQ(payload.value().kind, InstallerKind::MsiPackage);
  EXPECT_EQ(payload.value().bytes, bytesOf(kMsiStart));

  const auto exeFirst = test::makeZip({{"dir/setup.exe", "MZ setup"}, {"b.msi", kMsiStart}});
  const auto exePayload = readInstallerPayload(bytesOf(exeFirst), kLimit);
  ASSERT_TRUE(exePayload) << exePayload.error();
  EXPECT_EQ(exePayload.value().kind, InstallerKind::Executable);
  EXPECT_EQ(exePayload.value().bytes, bytesOf("MZ setup"));
}

TEST(InstallerPayloadTest, ZipFaults) {
  // Only the last extension counts, so "setup.exe.txt" is passed over even though its content
  // starts with "MZ".
  const auto noInstaller = test::makeZip({{"readme.txt", "x"}, {"setup.exe.txt", "MZ"}});
  EXPECT_EQ(readInstallerPayload(bytesOf(noInstaller), kLimit).error(), "specified file not found in archive");

  // A zip file keeps its directory at the end, so the first 100 bytes have lost it.
  const auto truncated = test::makeZip({{"setup.exe", std::string(4000, 'M')}}).substr(0, 100);
  const auto broken = readInstallerPayload(bytesOf(truncated), kLimit);
  ASSERT_FALSE(broken);
  EXPECT_TRUE(broken.error().starts_with("invalid Zip archive: ")) << broken.error();

  // The entry unpacks to 5000 bytes against a limit of 4096. This is reported with the same prefix
  // as a damaged archive.
  const auto large = test::makeZip({{"setup.exe", std::string(5000, 'M')}});
  const auto tooLarge = readInstallerPayload(bytesOf(large), 4096);
  ASSERT_FALSE(tooLarge);
  EXPECT_TRUE(tooLarge.error().starts_with("invalid Zip archive: ")) << tooLarge.error();
}

}  // namespace
}  // namespace talvera::updater
