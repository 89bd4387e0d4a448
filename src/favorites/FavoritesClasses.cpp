#include "favorites/FavoritesClasses.h"

#include "favorites/FavoriteManager.h"
#include "platform/ComponentClass.h"

namespace dl {

void RegisterFavoritesClasses(ComponentRegistry& registry) { registry.Register<FavoriteManager>("FavoriteManager"); }

}  // namespace dl
