/*
 * Registers the welcome scene's controller under its class name, through one registry call.
 */
#include "welcome/WelcomeClasses.h"

#include "platform/ComponentClass.h"
#include "welcome/SceneWelcomeManager.h"

namespace dl {

void RegisterWelcomeClasses(ComponentRegistry& registry) {
    registry.Register<SceneWelcomeManager>("SceneWelcomeManager");
}

}  // namespace dl
