// Desktop permissions: only storage writing has a meaning, decided by the
// mode and, in auto mode, by whether the storage root can be written.

#include <gtest/gtest.h>

#include "platform/desktop/DesktopPermissions.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {
namespace fs = std::filesystem;

// The only permission the table expects to be held. Any other name stays false there, even in
// granted mode.
constexpr const char* kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

TEST(DesktopPermissions, HeldByModeAndByTheStorageRoot) {
    testkit::TempDir dir("dl-perm");
    // A regular file in the way makes "file/games" a root that no one can create, whichever user
    // runs the tests. Taking away write rights would not stop a privileged user.
    testkit::WriteTextFile(dir / "file", "x");
    struct Case {
        const char* what;
        fs::path root;
        PermissionMode mode;
        const char* permission;
        bool held;
    };
    // Each row differs from a neighbour in one respect, so a failure points at the mode, the root
    // or the permission. In the second row three levels of the root are missing, yet it counts as
    // writable.
    const Case cases[] = {
        {"auto, writable root", dir.path(), PermissionMode::Auto, kWrite, true},
        {"auto, missing root under a writable folder", dir / "not/yet/installed",
         PermissionMode::Auto, kWrite, true},
        {"auto, root under a regular file", dir / "file/games", PermissionMode::Auto, kWrite,
         false},
        {"auto, empty root", "", PermissionMode::Auto, kWrite, false},
        {"granted, root under a regular file", dir / "file/games", PermissionMode::Granted,
         kWrite, true},
        {"denied, writable root", dir.path(), PermissionMode::Denied, kWrite, false},
        {"granted, another permission", dir.path(), PermissionMode::Granted,
         "android.permission.CAMERA", false},
        {"auto, another permission", dir.path(), PermissionMode::Auto,
         "android.permission.READ_EXTERNAL_STORAGE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopPermissions permissions(c.root.string(), c.mode);
        EXPECT_EQ(permissions.Has(c.permission), c.held);
    }
}

TEST(DesktopPermissions, RequestsAreRecordedAndChangeNothing) {
    DesktopPermissions permissions("/", PermissionMode::Denied);
    permissions.Request(kWrite);
    permissions.Request("android.permission.CAMERA");
    EXPECT_FALSE(permissions.Has(kWrite));
    // requests() has to leave the list in place, since TakeRequests() below must still return both
    // entries in the order they were made. Only the latter empties it.
    EXPECT_EQ(permissions.requests(),
              (std::vector<std::string>{kWrite, "android.permission.CAMERA"}));
    EXPECT_EQ(permissions.TakeRequests().items,
              (std::vector<std::string>{kWrite, "android.permission.CAMERA"}));
    EXPECT_TRUE(permissions.requests().empty());
}

TEST(DesktopPermissions, ParsesModes) {
    EXPECT_EQ(ParsePermissionMode("auto").value(), PermissionMode::Auto);
    EXPECT_EQ(ParsePermissionMode("granted").value(), PermissionMode::Granted);
    EXPECT_EQ(ParsePermissionMode("denied").value(), PermissionMode::Denied);
    // "Granted" and "auto " show that the match is exact, with no case folding and no trimming.
    for (const char* bad : {"", "yes", "Granted", "auto "}) {
        auto mode = ParsePermissionMode(bad);
        ASSERT_FALSE(mode.ok()) << bad;
        // The message must quote the rejected text. For the empty input that means two quote marks
        // side by side.
        EXPECT_NE(mode.error().message.find(std::string("\"") + bad + "\""), std::string::npos)
            << mode.error().message;
    }
}

}  // namespace
}  // namespace dl
