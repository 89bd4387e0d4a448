#pragma once
// Sprite: a pixel rectangle of a texture, as Image draws it.
//
// `rect` is in PixelTexture coordinates ((x, y) its bottom-left pixel, y
// from the bottom row). `pivot` (0..1 inside the rectangle) and
// `pixelsPerUnit` travel with the sprite for code that places sprites in
// world units; UI drawing stretches the rectangle over the element.
//
// In a scene description (FieldCodec<Sprite>):
//   "sprite": { "texture": "Ui/Button", "rect": [0, 0, 16, 16],
//               "pivot": [0.5, 0.5], "pixelsPerUnit": 100 }
// where only "texture" (a resource path) is required: "rect" defaults to
// the whole texture, and must lie inside it. null is no sprite.

#include <memory>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/FieldCodec.h"
#include "platform/PixelTexture.h"

namespace dl {

struct Sprite {
    std::shared_ptr<const PixelTexture> texture;  // null: no sprite
    PixelRect rect;
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = 100.0f;
};

template <>
struct FieldCodec<Sprite> {
    static Status Read(Sprite& v, const nlohmann::json& j, FieldResolver& r);
    static void Write(const Sprite& v, nlohmann::json& out);
};

}  // namespace dl
