#pragma once
// PanelFavorite: the favourites panel. Each slot image shows the front of
// the head of one favourite skin, slot i the i-th stored favourite (oldest
// first); slots past the list are empty (grey, no picture). The slots are
// rebuilt from the store on every Show() and not updated while the panel
// stays open. A favourite whose skin resource cannot be loaded leaves its
// slot empty (one log line). Visible exactly while its own object is
// active. Main thread only.

#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;
class FavoriteManager;
class Image;
class PixelTexture;

class PanelFavorite : public Component {
public:
    static constexpr Color EMPTY_TINT{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Color FILLED_TINT{1.0f, 1.0f, 1.0f, 1.0f};

    // Scene fields.
    std::vector<Image*> skinImages;
    FavoriteManager* favoriteManager = nullptr;

    static void Describe(ClassBuilder<PanelFavorite>& c);

    // Gives `image` the 8x8 front of the head of `texture`: (8, 48) on a
    // 64-high skin, (8, 16) on any other (the legacy 64x32 layout); pivot
    // at the bottom-left, one texture pixel per unit. The texture is shared,
    // not copied.
    static void SetHeadPicture(Image& image, std::shared_ptr<const PixelTexture> texture);

    // Empties every slot, fills one per stored favourite, then activates
    // the panel.
    void Show();
    void Hide();
};

}  // namespace dl
