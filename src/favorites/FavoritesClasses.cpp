/*
 * Ties the two favourites component types to the string names under which the registry is given
 * them.
 */
#include "favorites/FavoritesClasses.h"

#include "favorites/FavoriteManager.h"
#include "favorites/PanelFavorite.h"
#include "platform/ComponentClass.h"

namespace dl {

void RegisterFavoritesClasses(ComponentRegistry& registry) {
    registry.Register<FavoriteManager>("FavoriteManager");
    registry.Register<PanelFavorite>("PanelFavorite");
}

}  // namespace dl
