/*
 * Fills the registry with the component classes, the platform's and the UI toolkit's first and the
 * app's after them.
 */
#include "app/AppClasses.h"

#include "favorites/FavoritesClasses.h"
#include "main/MainClasses.h"
#include "platform/ComponentClass.h"
#include "platform/ui/UiKit.h"
#include "preview/PreviewClasses.h"
#include "skin/SkinClasses.h"
#include "ui/UiClasses.h"
#include "welcome/WelcomeClasses.h"

namespace dl {

void RegisterAppClasses(ComponentRegistry& registry) {
    RegisterPlatformClasses(registry);
    RegisterUiClasses(registry);
    // Marks what is registered so far, so an app class registered above this line would be marked
    // too.
    registry.MarkAllAsPlatform();
    RegisterSkinClasses(registry);
    RegisterInterfaceClasses(registry);
    RegisterPreviewClasses(registry);
    RegisterFavoritesClasses(registry);
    RegisterMainClasses(registry);
    RegisterWelcomeClasses(registry);
}

}  // namespace dl
