/*
 * Fills the slot images from the stored favourite ids. Show() resets the slots, then loads one
 * skin texture per id and passes it to SetHeadPicture(), which picks out the head with a sprite
 * rectangle. Activation comes last, once the slots are filled.
 */
#include "favorites/PanelFavorite.h"

#include <algorithm>
#include <string>

#include "favorites/FavoriteManager.h"
#include "platform/ComponentClass.h"
#include "platform/Log.h"
#include "platform/ResourceStore.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/ui/Image.h"

namespace dl {

void PanelFavorite::Describe(ClassBuilder<PanelFavorite>& c) {
    c.Field("skinImages", &PanelFavorite::skinImages).Field("favoriteManager", &PanelFavorite::favoriteManager);
    c.Handler("Show", &PanelFavorite::Show).Handler("Hide", &PanelFavorite::Hide);
}

void PanelFavorite::SetHeadPicture(Image& image, std::shared_ptr<const PixelTexture> texture) {
    // Rows count from the bottom here: the face ends 16 rows below the top edge, so y is 64 - 16 =
    // 48 or 32 - 16 = 16.
    const int y = texture->height() == 64 ? 48 : 16;
    Sprite sprite;
    sprite.rect = {8, y, 8, 8};
    sprite.texture = std::move(texture);
    sprite.pivot = {0.0f, 0.0f};
    sprite.pixelsPerUnit = 1.0f;
    image.SetSprite(std::move(sprite));
}

void PanelFavorite::Show() {
    for (Image* image : skinImages) {
        if (!image) continue;
        image->color = EMPTY_TINT;
        image->SetSprite({});
    }
    const std::vector<int> ids = favoriteManager ? favoriteManager->FavoritedSkinIds() : std::vector<int>{};
    if (!favoriteManager) services().log.Write("PanelFavorite: 'favoriteManager' is not wired");
    // With 16 ids and 9 slots the 9 oldest are shown; with 3 ids the other slots keep the grey set
    // above.
    const std::size_t shown = std::min(ids.size(), skinImages.size());
    for (std::size_t i = 0; i < shown; ++i) {
        Image* image = skinImages[i];
        // A null slot still uses up its id, so later pictures keep their index.
        if (!image) continue;
        auto texture = services().resources.LoadTexture("Skins/" + std::to_string(ids[i]));
        if (!texture) {
            services().log.Write("favourite " + std::to_string(ids[i]) + " left empty: " +
                                 texture.error().message);
            continue;
        }
        SetHeadPicture(*image, texture.value());
        image->color = FILLED_TINT;
    }
    gameObject().SetActive(true);
}

void PanelFavorite::Hide() { gameObject().SetActive(false); }

}  // namespace dl
