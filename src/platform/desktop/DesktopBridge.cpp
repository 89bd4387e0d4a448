/*
 * Answers by-name calls in two steps: CallStatic matches a class and a method name and hands back
 * an object, whose CallString then yields a string. A name unknown at either step comes back as an
 * Error value that quotes it.
 */
#include "platform/desktop/DesktopBridge.h"

namespace dl {
namespace {

constexpr const char* kEnvironment = "android.os.Environment";
constexpr const char* kStorageDirectory = "getExternalStorageDirectory";

// The folder object getExternalStorageDirectory() yields.
class StorageFolder : public BridgeObject {
public:
    explicit StorageFolder(std::string path) : path_(std::move(path)) {}
    Result<std::string> CallString(const std::string& method) override {
        if (method == "getAbsolutePath") return path_;
        return Error{"no method " + method + " on the result of " + kEnvironment + "." +
                     kStorageDirectory};
    }

private:
    std::string path_;
};

}  // namespace

Result<std::shared_ptr<BridgeObject>> DesktopBridge::CallStatic(const std::string& className,
                                                                const std::string& method) {
    if (className != kEnvironment)
        return Error{"no platform class " + className + " (calling " + method + ")"};
    if (method != kStorageDirectory)
        return Error{"no static method " + method + " in platform class " + className};
    // The folder object gets its own copy of the root, so it stays usable after the bridge is
    // gone.
    return std::shared_ptr<BridgeObject>(std::make_shared<StorageFolder>(storageRoot_));
}

}  // namespace dl
