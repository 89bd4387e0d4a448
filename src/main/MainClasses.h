#pragma once
// Registers the main scene's controller ("SceneMainManager").

namespace dl {

class ComponentRegistry;
void RegisterMainClasses(ComponentRegistry& registry);

}  // namespace dl
