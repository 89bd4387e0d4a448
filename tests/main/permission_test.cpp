// The storage permission and its dialog in the main scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "tests/main/main_helpers.h"

namespace dl::maintest {
namespace {

// Drives the main scene against a test permission service and checks when the permission is
// requested and when the dialog is on show. Each case builds its own engine, which starts with the
// permission held; the cases that need it missing take it away and start the scene again. Frames
// and button presses then move the scene on, and the list of requests made so far, together with
// the dialog's active flag, shows how it reacted.
constexpr const char* kDialog = "Canvas/PanelPermission";

const std::vector<std::string> kOneRequest{"android.permission.WRITE_EXTERNAL_STORAGE"};

// The main scene started again without the permission.
void StartWithoutPermission(testkit::TestEngine& t) {
    t.permissions().SetHeld(false);
    t.Restart();
}

TEST(StoragePermission, HeldAtStartAsksNothingAndHidesTheDialog) {
    testkit::TestEngine t(MainDesc());
    EXPECT_TRUE(t.Logged("Start asking for permission."));
    EXPECT_TRUE(t.permissions().requests().empty());
    // Opened by hand so that the frame has something to hide; a dialog that was never opened would
    // pass the check below anyway.
    t.object(kDialog).SetActive(true);
    t.RunFrame();
    EXPECT_FALSE(t.object(kDialog).activeSelf());
}

TEST(StoragePermission, MissingAsksOnceAndShowsTheDialogUntilGranted) {
    testkit::TestEngine t(MainDesc());
    StartWithoutPermission(t);
    // Several frames, so that a request repeated on each frame would show up as a longer list.
    for (int i = 0; i < 3; ++i) t.RunFrame();
    EXPECT_EQ(t.permissions().requests(), kOneRequest);
    EXPECT_TRUE(t.object(kDialog).activeSelf());

    t.permissions().SetHeld(true);  // granted through the system's prompt
    t.RunFrame();
    EXPECT_FALSE(t.object(kDialog).activeSelf());
    EXPECT_EQ(t.permissions().requests(), kOneRequest);

    t.permissions().SetHeld(false);  // revoked in the system settings
    t.RunFrame();
    EXPECT_TRUE(t.object(kDialog).activeSelf());
}

TEST(StoragePermission, TheDialogsButtonAsksAgain) {
    testkit::TestEngine t(MainDesc());
    StartWithoutPermission(t);
    t.RunFrame();
    t.Press("RequestWritePermission");
    // One request from the start and one from the button.
    EXPECT_EQ(t.permissions().requests().size(), 2u);
}

TEST(StoragePermission, ADismissedDialogStaysAwayUntilTheMinecraftExportAsksAgain) {
    testkit::TestEngine t(MainDesc());
    StartWithoutPermission(t);
    t.RunFrame();
    t.Press("ButtonDismissPermissionPressed");
    for (int i = 0; i < 3; ++i) t.RunFrame();
    EXPECT_FALSE(t.object(kDialog).activeSelf());
    EXPECT_EQ(t.permissions().requests(), kOneRequest);

    TapSlot(t, 0);
    t.Press("ButtonSavePressed");
    t.Press("ButtonSaveGalleryPressed");
    EXPECT_FALSE(t.object(kDialog).activeSelf()) << "only the Minecraft export asks";
    CloseAlert(t);
    t.Press("ButtonSavePressed");
    t.Press("ButtonSaveMCPEPressed");
    t.RunFrame();
    EXPECT_TRUE(t.object(kDialog).activeSelf());
    // The start's request and the Minecraft export's; the gallery export between them added none.
    EXPECT_EQ(t.permissions().requests().size(), 2u);
}

}  // namespace
}  // namespace dl::maintest
