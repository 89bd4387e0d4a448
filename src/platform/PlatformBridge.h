#pragma once
// The bridge to named platform classes: a static method of a class named by
// its full name ("android.os.Environment") yields an object, whose methods
// are called by name in turn. Which classes and methods exist depends on the
// backend; anything unknown is an Error the caller logs. Main thread only.

#include <memory>
#include <string>

#include "platform/Result.h"

namespace dl {

class BridgeObject {
public:
    virtual ~BridgeObject() = default;
    // Calls method `method` (no arguments) and returns its text.
    virtual Result<std::string> CallString(const std::string& method) = 0;
};

class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;
    // Calls static method `method` of class `className`; never a null object.
    virtual Result<std::shared_ptr<BridgeObject>> CallStatic(const std::string& className,
                                                             const std::string& method) = 0;
};

// Knows no class at all.
class NoPlatformBridge : public PlatformBridge {
public:
    Result<std::shared_ptr<BridgeObject>> CallStatic(const std::string& className,
                                                     const std::string& method) override {
        return Error{"no platform class " + className + " (calling " + method + ")"};
    }
};

}  // namespace dl
