/*
 * Passes a tap on to the handler only when two separate UI checks both find nothing under the
 * pointer; with no handler set, the tap leaves just a log line.
 */
#include "skin/FigureTap.h"

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UiEvents.h"

namespace dl {

bool PointerOverUi(const Services& services) { return services.ui.IsPointerOverUiElement(); }

bool RaycastHitsUi(const Services& services) {
    return services.ui.RaycastAll(services.input.pointer) > 0;
}

void HandleFigureTap(const Services& services, const std::function<void(int)>& handler, int skinId) {
    if (PointerOverUi(services)) return;
    if (RaycastHitsUi(services)) return;
    if (handler) {
        handler(skinId);
    } else {
        services.log.Write("Clicked is not registered");
    }
}

}  // namespace dl
