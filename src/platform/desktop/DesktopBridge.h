#pragma once
// DesktopBridge: the named platform classes a desktop can answer. The only
// one is the external storage folder (android.os.Environment
// .getExternalStorageDirectory().getAbsolutePath()), which is the storage
// root given at construction. Anything else is an Error naming what is
// unknown. Main thread only.

#include <string>
#include <utility>

#include "platform/PlatformBridge.h"

namespace dl {

class DesktopBridge : public PlatformBridge {
public:
    explicit DesktopBridge(std::string storageRoot) : storageRoot_(std::move(storageRoot)) {}
    Result<std::shared_ptr<BridgeObject>> CallStatic(const std::string& className,
                                                     const std::string& method) override;

private:
    std::string storageRoot_;
};

}  // namespace dl
