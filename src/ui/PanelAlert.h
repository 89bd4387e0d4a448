#pragma once
// PanelAlert: the panel that reports the outcome of an operation with a
// success or failure icon, a title line and a detail line, and carries at
// most one follow-up action that runs when the user closes the alert.
//
// The panel is visible exactly while its own object is active. Show()
// activates it; Hide() — the action of the alert's close button, bound to
// the handler "Hide" in the scene — deactivates it and then runs the
// pending callback once. The callback is taken off the panel before it
// runs, so a callback that shows a new alert with a callback of its own
// leaves that one pending. There is no queue: a Show() while shown
// overwrites the icon and both lines.
//
// successIcon, failIcon, line1 and line2 are set in the scene; a missing
// one is skipped. The panel does not own what a callback refers to. Main
// thread only.

#include <functional>
#include <string>

#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;
class Text;

using AlertCallback = std::function<void()>;

class PanelAlert : public Component {
public:
    SceneObject* successIcon = nullptr;
    SceneObject* failIcon = nullptr;
    Text* line1 = nullptr;
    Text* line2 = nullptr;
    AlertCallback closeCallback;

    static void Describe(ClassBuilder<PanelAlert>& c);

    // Exactly one icon active (successIcon when `success`), the two lines
    // set, the panel shown. A pending callback stays pending.
    void Show(bool success, const std::string& title, const std::string& detail);
    // As above, with `callback` replacing the pending one (an empty
    // callback clears it).
    void Show(bool success, const std::string& title, const std::string& detail,
              AlertCallback callback);
    void Hide();
};

}  // namespace dl
