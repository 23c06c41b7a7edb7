/*
 * Checks how verified installer bytes are written to disk. Three kinds of installer are written
 * below one temporary folder, then their names, their parent folders, the folder permissions and
 * the content are compared; a second test covers a base folder that does not exist.
 */
#include "updater/installer_file.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace talvera::updater {
namespace {

TEST(InstallerFileTest, WritesIntoAFreshPrivateFolderUnderHostNames) {
  test::TempFolder temp;
  const auto bytes = test::bytesOf("MZ verified bytes");
  const auto exe = writeInstallerFile(temp.path(), "Talvera", "1.0.3", InstallerKind::Executable, bytes);
  const auto msi = writeInstallerFile(temp.path(), "Talvera", "1.0.3", InstallerKind::MsiPackage, bytes);
  const auto deb = writeInstallerFile(temp.path(), "Talvera", "1.0.3", InstallerKind::DebianPackage, bytes);
  ASSERT_TRUE(exe) << exe.error();
  ASSERT_TRUE(msi) << msi.error();
  ASSERT_TRUE(deb) << deb.error();
  EXPECT_EQ(deb.value().filename(), "Talvera-1.0.3-installer.deb");

  EXPECT_EQ(exe.value().filename(), "Talvera-1.0.3-installer.exe");
  EXPECT_EQ(msi.value().filename(), "Talvera-1.0.3-installer.msi");
  EXPECT_EQ(exe.value().parent_path().parent_path(), temp.path());
  // The same name and version still get a folder of their own for each call, so one download
  // cannot overwrite another.
  EXPECT_NE(exe.value().parent_path(), msi.value().parent_path());
  const auto folderName = exe.value().parent_path().filename().string();
  EXPECT_TRUE(folderName.starts_with("Talvera-1.0.3-updater-")) << folderName;
  // Something must follow the fixed prefix, as that suffix is what tells the folders apart.
  EXPECT_GT(folderName.size(), std::string("Talvera-1.0.3-updater-").size());

  struct stat folderStat {};
  ASSERT_EQ(::stat(exe.value().parent_path().c_str(), &folderStat), 0);
  // The mask drops the file type bits and keeps the permissions. Only the owner may enter the
  // folder, so other users cannot swap the installer before it runs.
  EXPECT_EQ(folderStat.st_mode & 0777, 0700u);
  EXPECT_EQ(test::readFile(exe.value()), "MZ verified bytes");
}

// The missing base folder is not created on the way; the call fails and passes on the system's own
// error text.
TEST(InstallerFileTest, FailsWithTheSystemErrorWhenTheFolderCannotBeMade) {
  const auto file = writeInstallerFile("/nonexistent/talvera", "Talvera", "1.0.3", InstallerKind::Executable,
                                       test::bytesOf("MZ"));
  ASSERT_FALSE(file);
  EXPECT_NE(file.error().find("No such file or directory"), std::string::npos) << file.error();
}

}  // namespace
}  // namespace talvera::updater
