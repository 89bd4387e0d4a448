#include "platform/ui/Image.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/ComponentClass.h"
#include "platform/Renderer.h"
#include "platform/ui/UiDraw.h"

namespace dl {

void Image::Describe(ClassBuilder<Image>& c) {
    c.Field("sprite", &Image::sprite_)
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("raycastTarget", &Image::raycastTarget);
}

void Image::Draw(UiDraw& d, const ScreenRect& box, const Color& tint) const {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (!(fill > 0.0f)) return;
    // Whole-pixel edges keep sprite pixels and borders sharp.
    const ImVec2 p0(std::round(box.min.x), std::round(box.min.y));
    const ImVec2 p1(std::round(box.min.x + box.size().x * fill), std::round(box.max.y));
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    const ImU32 col = ImGui::ColorConvertFloat4ToU32(
        ImVec4(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a));
    const float rounding = std::max(0.0f, cornerRadius * d.scale);

    const PixelTexture* texture = sprite_.texture.get();
    if (!texture) {
        d.list.AddRectFilled(p0, p1, col, rounding);
        return;
    }
    void* handle = d.renderer.TextureHandle(*texture);
    if (!handle || texture->width() <= 0 || texture->height() <= 0) return;
    // Texture row 0 is the bottom row and is uploaded first, so v = 0 is
    // the bottom of the picture: the top edge on screen takes the larger v.
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    const PixelRect& r = sprite_.rect;
    const ImVec2 uvTopLeft(static_cast<float>(r.x) / w, static_cast<float>(r.y + r.height) / h);
    const ImVec2 uvBottomRight((static_cast<float>(r.x) + static_cast<float>(r.width) * fill) / w,
                               static_cast<float>(r.y) / h);
    d.list.AddImageRounded(handle, p0, p1, uvTopLeft, uvBottomRight, col, rounding);
}

}  // namespace dl
