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
}

void PermissionManager::Started() {
    services().log.Write("Start asking for permission.");
    if (!services().permissions.Has(WRITE_PERMISSION)) RequestWritePermission();
}

void PermissionManager::OnGui() {
    if (!dialog) return;
    dialog->SetActive(!services().permissions.Has(WRITE_PERMISSION));
}

void PermissionManager::RequestWritePermission() { services().permissions.Request(WRITE_PERMISSION); }

}  // namespace dl
