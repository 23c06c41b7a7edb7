#include "app/rendering_mode.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "environment_of.hpp"

namespace talvera::app {
namespace {

namespace fs = std::filesystem;

class RenderingModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs side by side out of each other's folder. SetUp
    // clears leftovers but creates nothing, so a missing folder is itself a tested case.
    dri_ = fs::temp_directory_path() /
           ("talvera-dri-" + std::to_string(getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dri_);
  }
  void TearDown() override { fs::remove_all(dri_); }
  // Nodes are ordinary one-byte files, so the choice under test has to work from their names and
  // not from their being devices.
  void addNode(const std::string& name) {
    fs::create_directories(dri_);
    std::ofstream(dri_ / name).put('\0');
  }
  fs::path dri_;
};

TEST_F(RenderingModeTest, WithoutARenderNodeThePageIsPaintedWithoutCompositing) {
  EXPECT_EQ(chooseRenderingMode(environmentOf({}), dri_), RenderingMode::WithoutCompositing);
  // A display controller alone (card0) renders nothing.
  addNode("card0");
  EXPECT_EQ(chooseRenderingMode(environmentOf({}), dri_), RenderingMode::WithoutCompositing);
}

TEST_F(RenderingModeTest, WithARenderNodeWebKitKeepsItsDefault) {
  addNode("card0");
  addNode("renderD128");
  EXPECT_EQ(chooseRenderingMode(environmentOf({}), dri_), RenderingMode::WebKitDefault);
}

TEST_F(RenderingModeTest, TheUsersOwnCompositingSettingIsLeftToWebKit) {
  // No render node exists here, so without the variable the answer would be WithoutCompositing.
  // Its presence alone decides: "0" and even the empty text count as set.
  for (const char* value : {"0", "1", ""}) {
    EXPECT_EQ(chooseRenderingMode(environmentOf({{"WEBKIT_DISABLE_COMPOSITING_MODE", value}}), dri_),
              RenderingMode::WebKitDefault)
        << "WEBKIT_DISABLE_COMPOSITING_MODE=" << value;
  }
}

}  // namespace
}  // namespace talvera::app
