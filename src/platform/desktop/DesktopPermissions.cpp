/*
 * Turns a mode word into a PermissionMode and answers whether a permission is held, either fixed
 * by the mode or, in Auto, by probing the disk anew at each call.
 */
#include "platform/desktop/DesktopPermissions.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace dl {
namespace {
namespace fs = std::filesystem;

constexpr std::string_view kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

// Whether `root`, or the nearest existing folder above it, may be written.
bool WritableOrCreatable(const std::string& root) {
    if (root.empty()) return false;
    fs::path p = root;
    // Climbs only while the path is missing: for /a/b/c with just /a present it tests /a/b/c,
    // /a/b, then /a.
    while (::access(p.c_str(), W_OK) != 0) {
        if (errno != ENOENT) return false;
        fs::path up = p.parent_path();
        // A relative path runs out of parents at its first component; the working folder comes
        // next.
        if (up.empty()) up = ".";
        // The top is its own parent, so this ends the climb.
        if (up == p) return false;
        p = up;
    }
    return true;
}

}  // namespace

Result<PermissionMode> ParsePermissionMode(std::string_view text) {
    if (text == "auto") return PermissionMode::Auto;
    if (text == "granted") return PermissionMode::Granted;
    if (text == "denied") return PermissionMode::Denied;
    return Error{"permission mode must be auto, granted or denied, not \"" + std::string(text) +
                 "\""};
}

bool DesktopPermissions::Has(const std::string& permission) const {
    if (permission != kWriteStorage) return false;
    switch (mode_) {
        case PermissionMode::Granted: return true;
        case PermissionMode::Denied: return false;
        case PermissionMode::Auto: return WritableOrCreatable(storageRoot_);
    }
    return false;
}

}  // namespace dl
