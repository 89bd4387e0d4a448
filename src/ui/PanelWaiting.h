#pragma once
// PanelWaiting: a one-line message shown while a request is under way. It
// has no close control; the code that shows it hides it. Visible exactly
// while its own object is active. `text` is set in the scene; without it
// Show() only activates the panel. Main thread only.

#include <string>

#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;
class Text;

class PanelWaiting : public Component {
public:
    Text* text = nullptr;

    static void Describe(ClassBuilder<PanelWaiting>& c);

    // Activates the panel, then shows `message` (replacing any shown one).
    void Show(const std::string& message);
    void Hide();
};

}  // namespace dl
