#pragma once
// Registers the animation preview's components.

namespace dl {

class ComponentRegistry;
void RegisterPreviewClasses(ComponentRegistry& registry);

}  // namespace dl
