/*
 * Asks once at start, then lets each GUI pass work out the dialog's visibility from the
 * permission's present state and the dismissed flag, so no handler has to report a grant.
 */
#include "main/PermissionManager.h"

#include "platform/ComponentClass.h"
#include "platform/Log.h"
#include "platform/Permissions.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace dl {

void PermissionManager::Describe(ClassBuilder<PermissionManager>& c) {
    c.Field("dialog", &PermissionManager::dialog);
    c.Handler("RequestWritePermission", &PermissionManager::RequestWritePermission);
    c.Handler("ButtonDismissPermissionPressed", &PermissionManager::ButtonDismissPermissionPressed);
}

void PermissionManager::Started() {
    services().log.Write("Start asking for permission.");
    if (!HasWritePermission()) RequestWritePermission();
}

void PermissionManager::OnGui() {
    if (!dialog) return;
    dialog->SetActive(!HasWritePermission() && !dismissed_);
}

bool PermissionManager::HasWritePermission() const { return services().permissions.Has(WRITE_PERMISSION); }

void PermissionManager::RequestWritePermission() { services().permissions.Request(WRITE_PERMISSION); }

void PermissionManager::ButtonDismissPermissionPressed() {
    dismissed_ = true;
    // Hides the dialog at once; the next GUI pass would reach the same state from the flag.
    if (dialog) dialog->SetActive(false);
}

void PermissionManager::AskAgain() {
    // Without this the next GUI pass would keep the dialog hidden.
    dismissed_ = false;
    RequestWritePermission();
}

}  // namespace dl
