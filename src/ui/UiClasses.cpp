/*
 * Enters each interface component in the registry under its class name without the namespace, so
 * Helper::Rotator is registered as plain "Rotator" and Helper::Floater as "Floater".
 */
#include "ui/UiClasses.h"

#include "platform/ComponentClass.h"
#include "ui/Fader.h"
#include "ui/Floater.h"
#include "ui/PanelAlert.h"
#include "ui/PanelGuidelineIOS.h"
#include "ui/PanelWaiting.h"
#include "ui/Rotator.h"

namespace dl {

void RegisterInterfaceClasses(ComponentRegistry& registry) {
    registry.Register<Helper::Rotator>("Rotator");
    registry.Register<Helper::Floater>("Floater");
    registry.Register<Fader>("Fader");
    registry.Register<PanelAlert>("PanelAlert");
    registry.Register<PanelWaiting>("PanelWaiting");
    registry.Register<PanelGuidelineIOS>("PanelGuidelineIOS");
}

}  // namespace dl
