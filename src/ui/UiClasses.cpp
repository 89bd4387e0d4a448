#include "ui/UiClasses.h"

#include "platform/ComponentClass.h"
#include "ui/Floater.h"
#include "ui/Rotator.h"

namespace dl {

void RegisterInterfaceClasses(ComponentRegistry& registry) {
    registry.Register<Helper::Rotator>("Rotator");
    registry.Register<Helper::Floater>("Floater");
}

}  // namespace dl
