/*
 * Reads and writes text alignment as a word, and draws a label in two steps: the size is first
 * fitted to the box, then the text is drawn at that size.
 */
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentClass.h"
#include "platform/ui/UiDraw.h"

namespace dl {

Status FieldCodec<TextAlign>::Read(TextAlign& v, const nlohmann::json& j, FieldResolver&) {
    // A value that isn't a string becomes "", matches no word and ends in the same error.
    const std::string s = j.is_string() ? j.get<std::string>() : "";
    if (s == "left") {
        v = TextAlign::Left;
    } else if (s == "center") {
        v = TextAlign::Center;
    } else if (s == "right") {
        v = TextAlign::Right;
    } else {
        return Error{"expected \"left\", \"center\" or \"right\", got " + j.dump()};
    }
    return {};
}

void FieldCodec<TextAlign>::Write(TextAlign v, nlohmann::json& out) {
    switch (v) {
        case TextAlign::Center: out = "center"; return;
        case TextAlign::Right: out = "right"; return;
        case TextAlign::Left: break;
    }
    out = "left";
}

void Text::Describe(ClassBuilder<Text>& c) {
    c.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("shadow", &Text::shadow);
}

void Text::Draw(UiDraw& d, const ScreenRect& box) const {
    // Draw rounds this size again, which changes nothing: FittedSize already returns a whole
    // multiple of the design size within the allowed range.
    const float pixels = pixel_font::FittedSize(text, box, fontSize * d.scale);
    pixel_font::Draw(d.list, box, text, {pixels, color, alignment, shadow, false});
}

}  // namespace dl
