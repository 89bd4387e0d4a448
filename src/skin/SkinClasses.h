#pragma once
// Registers the skin model's component classes under their own names.

namespace dl {

class ComponentRegistry;
void RegisterSkinClasses(ComponentRegistry& registry);

}  // namespace dl
