/*
 * Gives one face of a box figure its own texture and fills it from a rectangle of a skin. Created
 * and SetRect both bring faceRect in line with the integer fields; MakeFaceTexture then sizes the
 * texture from faceRect, and Load takes the block's corner from faceRect but its size from the
 * texture. So faceRect has to be current before a texture is made, and the texture has to exist
 * before Load can succeed.
 */
#include "skin/Surface.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/ComponentClass.h"
#include "platform/Material.h"
#include "skin/SkinBoxes.h"

namespace dl {

void Surface::Describe(ClassBuilder<Surface>& c) {
    c.Field("x", &Surface::x)
        .Field("y", &Surface::y)
        .Field("width", &Surface::width)
        .Field("height", &Surface::height)
        .Field("faceRenderer", &Surface::faceRenderer, FieldAccess::Code);
}

void Surface::Created() {
    faceRenderer = GetComponent<MeshRenderer>();
    faceRect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                static_cast<float>(height)};
    MakeFaceTexture();
}

std::shared_ptr<PixelTexture> Surface::BlankFaceTexture(int w, int h) {
    auto texture = std::make_shared<PixelTexture>(w, h, true);
    texture->SetFilterMode(FilterMode::Point);
    return texture;
}

void Surface::MakeFaceTexture() {
    faceTexture = BlankFaceTexture(static_cast<int>(faceRect.width), static_cast<int>(faceRect.height));
    if (faceRenderer) faceRenderer->material().mainTexture = faceTexture;
}

// Walks the first-layer boxes of both arm models; the set keeps each width and height pair once,
// so faces of equal size share one texture in the result, ordered by width and then height.
std::vector<std::shared_ptr<const PixelTexture>> FaceTextureSizes() {
    std::set<std::pair<int, int>> sizes;
    for (const skin::ArmModel model : {skin::ArmModel::Classic, skin::ArmModel::Slim}) {
        for (const skin::SkinBox& box : skin::SkinBoxesOf(model)) {
            for (const skin::Face face : skin::FACES) {
                const PixelRect r = skin::FaceRect(box, skin::SkinLayer::First, face);
                sizes.insert({r.width, r.height});
            }
        }
    }
    std::vector<std::shared_ptr<const PixelTexture>> textures;
    for (const auto& [w, h] : sizes) textures.push_back(Surface::BlankFaceTexture(w, h));
    return textures;
}

void Surface::SetRect(PixelRect rect) {
    x = rect.x;
    y = rect.y;
    width = rect.width;
    height = rect.height;
    faceRect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                static_cast<float>(height)};
    // A rectangle of the same size keeps its texture, and with it the old pixels until the next
    // Load. Before Created there is no texture to replace, and Created will size one from the
    // fields set here.
    if (faceTexture && (faceTexture->width() != width || faceTexture->height() != height)) {
        MakeFaceTexture();
    }
}

bool Surface::Load(const PixelTexture& skin) {
    if (!faceTexture) return false;
    // Truncation toward zero, as a float-to-int conversion does.
    const PixelRect block{static_cast<int>(faceRect.x), static_cast<int>(faceRect.y),
                          faceTexture->width(), faceTexture->height()};
    const bool ok = faceTexture->CopyBlock(skin, block, 0, 0).ok();
    if (!ok) {
        // Nothing of an earlier skin may stay on the figure.
        std::vector<Color32> clear(faceTexture->pixels().size());
        (void)faceTexture->SetPixels(clear);
    }
    // Runs after a failed copy too, so the cleared pixels are applied as well.
    faceTexture->Apply();
    return ok;
}

}  // namespace dl
