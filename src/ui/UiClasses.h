#pragma once
// Registers the interface components (Helper::Rotator, Helper::Floater, …).

namespace dl {

class ComponentRegistry;
void RegisterInterfaceClasses(ComponentRegistry& registry);

}  // namespace dl
