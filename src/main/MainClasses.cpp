/*
 * Makes the main scene's three component classes known to the registry, each under the name string
 * given beside its type.
 */
#include "main/MainClasses.h"

#include "main/CameraFraming.h"
#include "main/PermissionManager.h"
#include "main/SceneMainManager.h"
#include "platform/ComponentClass.h"

namespace dl {

void RegisterMainClasses(ComponentRegistry& registry) {
    registry.Register<SceneMainManager>("SceneMainManager");
    registry.Register<PermissionManager>("PermissionManager");
    registry.Register<CameraFraming>("CameraFraming");
}

}  // namespace dl
