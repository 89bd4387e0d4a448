#pragma once
// A colour of four float components, 0..1, used for tints and material
// colours. Pixels of a texture are Color32 (PixelTexture.h).

namespace dl {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace dl
