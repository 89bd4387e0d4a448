#pragma once
// Registers the favourites components with the scene loader.

namespace dl {

class ComponentRegistry;

void RegisterFavoritesClasses(ComponentRegistry& registry);

}  // namespace dl
