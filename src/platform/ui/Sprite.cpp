/*
 * Converts sprites between their JSON description and the Sprite struct. Read resolves the texture
 * first, because the default rectangle and the bounds check need its size, and fills a local
 * sprite that replaces the caller's only once every key has passed. Write gives null for a sprite
 * without a texture, which Read takes back as an empty sprite.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace dl {

namespace {

// Checks only the shape, four integers, and leaves `out` alone on failure; the caller checks the
// range against the texture.
Status ReadPixelRect(PixelRect& out, const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 4 ||
        !std::all_of(j.begin(), j.end(), [](const nlohmann::json& e) { return e.is_number_integer(); })) {
        return Error{"'rect': expected [x, y, width, height] in whole pixels, got " + j.dump()};
    }
    out = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>()};
    return {};
}

}  // namespace

Status FieldCodec<Sprite>::Read(Sprite& v, const nlohmann::json& j, FieldResolver& r) {
    if (j.is_null()) {
        v = Sprite{};
        return {};
    }
    if (!j.is_object() || !j.contains("texture")) {
        return Error{"expected a sprite { \"texture\": path, ... } or null, got " + j.dump()};
    }
    static constexpr std::array<const char*, 4> KEYS{"texture", "rect", "pivot", "pixelsPerUnit"};
    // An unknown key is an error, so a misspelled optional key can't quietly fall back to its
    // default.
    for (const auto& [key, value] : j.items()) {
        (void)value;
        if (std::find(KEYS.begin(), KEYS.end(), key) == KEYS.end()) {
            return Error{"sprite: unknown key '" + key + "'"};
        }
    }

    Sprite s;
    if (auto st = FieldCodec<std::shared_ptr<const PixelTexture>>::Read(s.texture, j["texture"], r); !st) {
        return Error{"sprite: " + st.error().message};
    }
    if (!s.texture) return Error{"sprite: 'texture' must name a texture"};
    s.rect = {0, 0, s.texture->width(), s.texture->height()};
    if (auto it = j.find("rect"); it != j.end()) {
        if (auto st = ReadPixelRect(s.rect, *it); !st) return Error{"sprite: " + st.error().message};
        const PixelRect& b = s.rect;
        // Touching the far edge is allowed: in a 16x16 texture [8, 0, 8, 16] passes, as 8 + 8 =
        // 16, while [9, 0, 8, 16] fails.
        if (b.width <= 0 || b.height <= 0 || b.x < 0 || b.y < 0 || b.x + b.width > s.texture->width() ||
            b.y + b.height > s.texture->height()) {
            return Error{"sprite: 'rect' " + it->dump() + " does not lie inside the " +
                         std::to_string(s.texture->width()) + "x" +
                         std::to_string(s.texture->height()) + " texture"};
        }
    }
    if (auto it = j.find("pivot"); it != j.end()) {
        if (auto st = FieldCodec<glm::vec2>::Read(s.pivot, *it, r); !st) {
            return Error{"sprite: 'pivot': " + st.error().message};
        }
    }
    if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
        // Tested as a float, the type stored, so a positive number too small for a float becomes 0
        // and is refused.
        if (!it->is_number() || !(it->get<float>() > 0)) {
            return Error{"sprite: 'pixelsPerUnit': expected a number above 0, got " + it->dump()};
        }
        s.pixelsPerUnit = it->get<float>();
    }
    v = std::move(s);
    return {};
}

void FieldCodec<Sprite>::Write(const Sprite& v, nlohmann::json& out) {
    if (!v.texture) {
        out = nullptr;
        return;
    }
    // This assignment replaces the whole value, so "texture" has to be added after it.
    out = {{"rect", {v.rect.x, v.rect.y, v.rect.width, v.rect.height}},
           {"pivot", {v.pivot.x, v.pivot.y}},
           {"pixelsPerUnit", v.pixelsPerUnit}};
    FieldCodec<std::shared_ptr<const PixelTexture>>::Write(v.texture, out["texture"]);
}

}  // namespace dl
