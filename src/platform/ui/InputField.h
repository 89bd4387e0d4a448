#pragma once
// InputField: an editable line of text, for instance the text of a report.
//
// A press on the field focuses it and a press anywhere else unfocuses it
// (UiSystem); while focused and active, typed text is appended and
// backspace removes whole characters from the end. The text never holds
// more than characterLimit characters (0: no limit) nor control
// characters; counts are in Unicode characters, text is UTF-8.
//
// Drawn in the pixel font inside its rectangle: the text, or the
// placeholder at half opacity while the text is empty, then a caret while
// focused, PADDING font pixels in from every edge. Long text wraps, and when it overflows the last lines show. An
// Image on the same object makes its background. The field takes pointer
// events over its whole rectangle. Main thread only.

#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/ui/UiRect.h"

namespace dl {

template <class T>
class ClassBuilder;
struct UiDraw;

class InputField : public Component {
public:
    static constexpr float PADDING = 4;

    std::string placeholder;
    float fontSize = 40.0f;  // reference pixels, as Text
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    int characterLimit = 0;

    static void Describe(ClassBuilder<InputField>& c);

    const std::string& text() const { return text_; }
    // Sets the text, cut to the limit and cleaned as typing would be.
    void SetText(std::string_view text);

    bool focused() const { return focused_; }
    void SetFocused(bool focused) { focused_ = focused; }

    // Editing (UiSystem::HandleText); applies whether or not focused.
    void Type(std::string_view typed);
    void Backspace(int count);

    void Draw(UiDraw& d, const ScreenRect& box) const;

protected:
    // A text set in the scene description obeys the same rules.
    void Created() override { SetText(std::string(text_)); }

private:
    std::string text_;
    bool focused_ = false;
};

}  // namespace dl
