/*
 * Answers permission checks by exact string comparison, without asking the browser.
 */
#include "platform/web/WebPermissions.h"

namespace dl {

bool WebPermissions::Has(const std::string& permission) const {
    return permission == "android.permission.WRITE_EXTERNAL_STORAGE";
}

}  // namespace dl
