/*
 * Adds both preview components to the registry, each under a string spelled like its class.
 */
#include "preview/PreviewClasses.h"

#include "platform/ComponentClass.h"
#include "preview/Animation_view.h"
#include "preview/Blue_CameraControll.h"

namespace dl {

void RegisterPreviewClasses(ComponentRegistry& registry) {
    registry.Register<Animation_view>("Animation_view");
    registry.Register<Blue_CameraControll>("Blue_CameraControll");
}

}  // namespace dl
