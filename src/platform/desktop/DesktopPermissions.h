#pragma once
// DesktopPermissions: the one runtime permission a desktop has a meaning
// for, android.permission.WRITE_EXTERNAL_STORAGE; every other permission is
// never held. Requests change nothing, since a desktop has no one to ask;
// the latest ones are remembered (RecordRing.h). Main thread only.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Permissions.h"
#include "platform/RecordRing.h"
#include "platform/Result.h"

namespace dl {

enum class PermissionMode {
    // Held while the storage root is writable. A root that does not exist
    // yet is judged by the nearest existing folder above it, so a missing
    // game folder is reported by whatever writes there, not by a permission
    // prompt.
    Auto,
    Granted,
    Denied,
};

// Reads "auto", "granted" or "denied".
Result<PermissionMode> ParsePermissionMode(std::string_view text);

class DesktopPermissions : public Permissions {
public:
    DesktopPermissions(std::string storageRoot, PermissionMode mode)
        : storageRoot_(std::move(storageRoot)), mode_(mode) {}

    bool Has(const std::string& permission) const override;
    void Request(const std::string& permission) override { requests_.Add(permission); }

    // The requests kept, oldest first.
    std::vector<std::string> requests() const { return requests_.items(); }
    Recorded<std::string> TakeRequests() { return requests_.Take(); }

private:
    std::string storageRoot_;
    PermissionMode mode_;
    RecordRing<std::string> requests_;
};

}  // namespace dl
