#pragma once
// Text: a label drawn in the pixel font (PixelFont.h) inside its element's
// rectangle. `fontSize` is the glyph height in reference pixels; the drawn
// size is a whole multiple of the font's design size in window pixels, the
// nearest one unless rounding up would wrap or clip the label
// (pixel_font::FittedSize). Lines wrap at the rectangle's width and are
// centred vertically. Text never takes pointer events. Main thread only.
//
// "alignment" in a scene description: "left", "center" or "right".

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/FieldCodec.h"
#include "platform/ui/PixelFont.h"

namespace dl {

template <class T>
class ClassBuilder;
struct UiDraw;

template <>
struct FieldCodec<TextAlign> {
    static Status Read(TextAlign& v, const nlohmann::json& j, FieldResolver&);
    static void Write(TextAlign v, nlohmann::json& out);
};

class Text : public Component {
public:
    std::string text;
    float fontSize = 40.0f;
    Color color;
    TextAlign alignment = TextAlign::Left;
    bool shadow = false;  // the Minecraft-style drop shadow (TextStyle)

    static void Describe(ClassBuilder<Text>& c);

    void Draw(UiDraw& d, const ScreenRect& box) const;
};

}  // namespace dl
