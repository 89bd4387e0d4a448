#pragma once
// Runtime permissions, named as the platform names them
// ("android.permission.WRITE_EXTERNAL_STORAGE"). Request() hands the question
// to the system and returns at once; the answer shows only in later Has()
// calls. Main thread only.

#include <string>
#include <vector>

#include "platform/RecordRing.h"

namespace dl {

class Permissions {
public:
    virtual ~Permissions() = default;
    virtual bool Has(const std::string& permission) const = 0;
    virtual void Request(const std::string& permission) = 0;
};

// Holds every permission or none, as told; remembers the latest requests.
class FixedPermissions : public Permissions {
public:
    explicit FixedPermissions(bool held) : held_(held) {}
    bool Has(const std::string&) const override { return held_; }
    void Request(const std::string& permission) override { requests_.Add(permission); }
    void SetHeld(bool held) { held_ = held; }
    std::vector<std::string> requests() const { return requests_.items(); }

private:
    bool held_;
    RecordRing<std::string> requests_;
};

}  // namespace dl
