// The desktop bridge answers the external storage folder and nothing else.

#include <gtest/gtest.h>

#include "platform/desktop/DesktopBridge.h"

namespace dl {
namespace {

// The space and the trailing slash are there on purpose: the path must come back character for
// character, without being normalised.
TEST(DesktopBridge, ExternalStorageIsTheStorageRootUnchanged) {
    DesktopBridge bridge("/home/u/.local/share/game dir/");
    auto folder = bridge.CallStatic("android.os.Environment", "getExternalStorageDirectory");
    ASSERT_TRUE(folder.ok()) << folder.error().message;
    // A successful result still wraps a pointer, so it is checked before it is dereferenced.
    ASSERT_NE(folder.value(), nullptr);
    auto path = folder.value()->CallString("getAbsolutePath");
    ASSERT_TRUE(path.ok()) << path.error().message;
    EXPECT_EQ(path.value(), "/home/u/.local/share/game dir/");
}

TEST(DesktopBridge, UnknownClassesAndMethodsAreErrorsNamingThem) {
    DesktopBridge bridge("/root");
    // The method name is a valid one, which leaves the class as the only reason to fail.
    auto noClass = bridge.CallStatic("android.os.Build", "getExternalStorageDirectory");
    ASSERT_FALSE(noClass.ok());
    EXPECT_NE(noClass.error().message.find("android.os.Build"), std::string::npos);

    auto noStatic = bridge.CallStatic("android.os.Environment", "getDataDirectory");
    ASSERT_FALSE(noStatic.ok());
    EXPECT_NE(noStatic.error().message.find("getDataDirectory"), std::string::npos);

    // An instance method can only be tried on a real folder object, so this call has to succeed
    // first.
    auto folder = bridge.CallStatic("android.os.Environment", "getExternalStorageDirectory");
    ASSERT_TRUE(folder.ok());
    auto noMethod = folder.value()->CallString("getCanonicalPath");
    ASSERT_FALSE(noMethod.ok());
    EXPECT_NE(noMethod.error().message.find("getCanonicalPath"), std::string::npos);

    // Each message must fit on one line; the loop takes pointers to avoid copying the strings.
    for (const auto* message : {&noClass.error().message, &noStatic.error().message,
                                &noMethod.error().message})
        EXPECT_EQ(message->find('\n'), std::string::npos) << *message;
}

}  // namespace
}  // namespace dl
