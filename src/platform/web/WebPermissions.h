#pragma once
// WebPermissions: what the program saves reaches the user as a download,
// which needs no permission, so android.permission.WRITE_EXTERNAL_STORAGE
// is always held and every other permission never is. Requests change
// nothing; the latest ones are remembered (RecordRing.h). Main thread only.

#include <string>
#include <vector>

#include "platform/Permissions.h"
#include "platform/RecordRing.h"

namespace dl {

class WebPermissions : public Permissions {
public:
    bool Has(const std::string& permission) const override;
    void Request(const std::string& permission) override { requests_.Add(permission); }

    // The requests kept, oldest first.
    std::vector<std::string> requests() const { return requests_.items(); }
    Recorded<std::string> TakeRequests() { return requests_.Take(); }

private:
    RecordRing<std::string> requests_;
};

}  // namespace dl
