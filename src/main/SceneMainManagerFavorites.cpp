// The favourite toggle and the favourites panel of SceneMainManager.

#include <vector>

#include "favorites/FavoriteManager.h"
#include "favorites/PanelFavorite.h"
#include "main/SceneMainManager.h"
#include "ui/PanelAlert.h"

namespace dl {

void SceneMainManager::ButtonAddFavoritePressed() {
    if (!wired_) return;
    // Removal is tested before capacity, so a skin can still be taken out of a full list. Only an
    // addition can meet the "Too many skins!" alert.
    if (favoriteManager->SkinIdIsInFavorite(currentSkinId)) {
        favoriteManager->RemoveSkinId(currentSkinId);
        panelAlert->Show(true, "Skin Removed!", "It's removed from favorite.");
    } else if (favoriteManager->FullCapacity()) {
        panelAlert->Show(false, "Can't favorite skin!", "Too many skins!");
    } else {
        PlaySuccessSound();
        favoriteManager->AddSkinId(currentSkinId);
        // The alert is handed the way to the favourites panel as a callback; the panel is not
        // opened here.
        panelAlert->Show(true, "Skin is added!", "Skin is added to favorite.", [this] { ShowFavoritePanel(); });
    }
}

void SceneMainManager::ShowFavoritePanel() {
    if (!wired_) return;
    panelFavorite->Show();
}

void SceneMainManager::ButtonShowFavoritePressed() {
    if (!wired_) return;
    panelFavorite->Show();
    PlayClickSound();
}

void SceneMainManager::ButtonClosePanelFavoritePressed() {
    if (!wired_) return;
    panelFavorite->Hide();
    PlayClickSound();
}

void SceneMainManager::ButtonFavoriteSkinPresssed(int index) {
    if (!wired_) return;
    const std::vector<int> ids = favoriteManager->FavoritedSkinIds();
    // The index is a position in the favourites, not a skin id: with ids {4, 17}, index 1 shows
    // skin 17 and index 2 is ignored. An empty list ignores every index.
    if (index < 0 || index >= static_cast<int>(ids.size())) return;
    ShowSkin(ids[index]);
    panelFavorite->Hide();
    PlayClickSound();
}

}  // namespace dl
