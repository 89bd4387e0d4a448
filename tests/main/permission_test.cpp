// The storage permission and its dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/PermissionManager.h"
#include "tests/main/main_helpers.h"
#include "platform/SceneObject.h"

namespace dl::maintest {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Dialog", "active": false},
  {"name": "Permissions", "components": [{"class": "PermissionManager", "dialog": "Dialog"}]}
]})";

const std::vector<std::string> kOneRequest{"android.permission.WRITE_EXTERNAL_STORAGE"};

TEST(StoragePermission, HeldAtStartAsksNothingAndHidesTheDialog) {
    testkit::TestEngine t(MainDesc());
    t.permissions().SetHeld(true);
    t.ClearLog();
    ASSERT_TRUE(t.LoadSceneJson("Permission", kScene));
    t.object("Dialog").SetActive(true);
    t.RunFrame();
    EXPECT_TRUE(t.Logged("Start asking for permission."));
    EXPECT_TRUE(t.permissions().requests().empty());
    EXPECT_FALSE(t.object("Dialog").activeSelf());
}

TEST(StoragePermission, MissingAsksOnceAndShowsTheDialogUntilGranted) {
    testkit::TestEngine t(MainDesc());
    t.permissions().SetHeld(false);
    ASSERT_TRUE(t.LoadSceneJson("Permission", kScene));
    for (int i = 0; i < 3; ++i) t.RunFrame();
    EXPECT_EQ(t.permissions().requests(), kOneRequest);
    EXPECT_TRUE(t.object("Dialog").activeSelf());

    t.permissions().SetHeld(true);  // granted through the system's prompt
    t.RunFrame();
    EXPECT_FALSE(t.object("Dialog").activeSelf());
    EXPECT_EQ(t.permissions().requests(), kOneRequest);

    t.permissions().SetHeld(false);  // revoked in the system settings
    t.RunFrame();
    EXPECT_TRUE(t.object("Dialog").activeSelf());
}

TEST(StoragePermission, TheDialogsButtonAsksAgain) {
    testkit::TestEngine t(MainDesc());
    t.permissions().SetHeld(false);
    ASSERT_TRUE(t.LoadSceneJson("Permission", kScene));
    t.RunFrame();
    auto& manager = *t.object("Permissions").GetComponent<PermissionManager>();
    ASSERT_TRUE(manager.componentClass()->Invoke(manager, "RequestWritePermission"));
    EXPECT_EQ(t.permissions().requests().size(), 2u);
}

TEST(StoragePermission, ADismissedDialogStaysAwayUntilAskedAgain) {
    testkit::TestEngine t(MainDesc());
    t.permissions().SetHeld(false);
    ASSERT_TRUE(t.LoadSceneJson("Permission", kScene));
    t.RunFrame();
    auto& manager = *t.object("Permissions").GetComponent<PermissionManager>();
    ASSERT_TRUE(manager.componentClass()->Invoke(manager, "ButtonDismissPermissionPressed"));
    for (int i = 0; i < 3; ++i) t.RunFrame();
    EXPECT_FALSE(t.object("Dialog").activeSelf());
    EXPECT_EQ(t.permissions().requests(), kOneRequest);

    manager.AskAgain();
    t.RunFrame();
    EXPECT_TRUE(t.object("Dialog").activeSelf());
    EXPECT_EQ(t.permissions().requests().size(), 2u);
}

}  // namespace
}  // namespace dl::maintest
