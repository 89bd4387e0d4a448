#pragma once
// Registers the welcome scene's controller ("SceneWelcomeManager").

namespace dl {

class ComponentRegistry;
void RegisterWelcomeClasses(ComponentRegistry& registry);

}  // namespace dl
