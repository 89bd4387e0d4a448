/*
 * Keeps an editable UTF-8 string well formed and draws it with a caret. A new string from SetText,
 * a value from the scene description and typed input all end up in Type, which applies the
 * encoding, control-character and length rules before it appends. Backspace and the character
 * count depend on that: they find character boundaries just by telling continuation bytes from the
 * rest. Draw puts the caret where the pixel font reports that the text ended.
 */
#include "platform/ui/InputField.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "platform/ComponentClass.h"
#include "platform/ui/PixelFont.h"
#include "platform/ui/UiDraw.h"

namespace dl {

namespace {

// Length of the well-formed UTF-8 sequence at the front of `s`, 0 when it
// is not one.
std::size_t SequenceLength(std::string_view s) {
    // Reads the first byte, so `s` must not be empty; Type's loop condition ensures that.
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) {
        n = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point that needs n bytes, indexed by n, so overlong forms are refused: C0 80
    // decodes to 0, which is below 0x80. Surrogates and values above 0x10FFFF are refused as well.
    static constexpr std::uint32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MIN_FOR_LENGTH[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    if (cp >= 0x80 && cp < 0xA0) return 0;  // C1 control characters
    return n;
}

std::size_t CountCharacters(std::string_view s) {
    std::size_t count = 0;
    for (unsigned char c : s) count += (c & 0xC0) != 0x80;
    return count;
}

}  // namespace

void InputField::Describe(ClassBuilder<InputField>& c) {
    c.Field("text", &InputField::text_)
        .Field("placeholder", &InputField::placeholder)
        .Field("fontSize", &InputField::fontSize)
        .Field("color", &InputField::color)
        .Field("characterLimit", &InputField::characterLimit);
}

// `text` must not view text_, which is cleared first; Created() passes a copy for this reason.
void InputField::SetText(std::string_view text) {
    text_.clear();
    Type(text);
}

void InputField::Type(std::string_view typed) {
    std::size_t count = CountCharacters(text_);
    while (!typed.empty()) {
        const std::size_t n = SequenceLength(typed);
        if (n == 0) {  // a stray byte: dropped
            typed.remove_prefix(1);
            continue;
        }
        const auto lead = static_cast<unsigned char>(typed[0]);
        const bool control = n == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control) {
            // The rest of the input is dropped here: with a limit of 3, "ab" plus typed "cde"
            // gives "abc".
            if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) return;
            text_.append(typed.substr(0, n));
            ++count;
        }
        typed.remove_prefix(n);
    }
}

void InputField::Backspace(int count) {
    for (int i = 0; i < count && !text_.empty(); ++i) {
        // Steps back over continuation bytes to the lead byte: for C3 A9 at the end, both bytes go
        // as one character.
        std::size_t cut = text_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
        text_.erase(cut);
    }
}

void InputField::Draw(UiDraw& d, const ScreenRect& box) const {
    // Text sits PADDING font pixels in from every edge; the caret is a bar
    // one font pixel wide after the text.
    const float pixels = fontSize * d.scale;
    // Window pixels per font pixel: 40 pixels round to 39, so unit is 3 and the padding 12.
    const float unit = pixel_font::SizeFor(pixels) / pixel_font::DESIGN_SIZE;
    const glm::vec2 padding(PADDING * unit);
    const ScreenRect inner{box.min + padding, glm::max(box.max - padding, box.min + padding)};
    const TextStyle style{pixels, color, TextAlign::Left, false, true};
    pixel_font::TextEnd end;
    if (text_.empty()) {
        pixel_font::Draw(d.list, inner, placeholder, {pixels, {color.r, color.g, color.b, color.a * 0.5f},
                                                      TextAlign::Left, false, true});
        // The placeholder's end is ignored; drawing an empty text yields the caret position of a
        // first character.
        end = pixel_font::Draw(d.list, inner, "", style);
    } else {
        end = pixel_font::Draw(d.list, inner, text_, style);
    }
    if (!focused_) return;
    // Leaves a gap of one font pixel after the text, but keeps the caret inside the right edge
    // when the line is full.
    const float x = std::min(end.at.x + unit, inner.max.x - unit);
    const ImU32 col = ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
    d.list.AddRectFilled(ImVec2(x, end.at.y), ImVec2(x + unit, end.at.y + end.lineHeight), col);
}

}  // namespace dl
