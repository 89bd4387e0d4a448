/*
 * Draws the whole list again in each GUI pass and acts on a press in the same pass. The scroll
 * offset goes into BeginScrollView and its result is stored for the next pass.
 */
#include "preview/Animation_view.h"

#include <string>

#include "platform/Animator.h"
#include "platform/ComponentClass.h"
#include "platform/Gui.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace dl {

void Animation_view::Describe(ClassBuilder<Animation_view>& c) {
    c.Field("scrollPosition", &Animation_view::scrollPosition);
}

void Animation_view::Started() { animationController = GetComponent<Animator>(); }

void Animation_view::OnGui() {
    Gui& gui = services().gui;
    gui.Box({10, 10, 170, 300}, "");
    // The content height 975 is 39 names times ROW (25): the last button starts at 950 and ends
    // exactly there.
    scrollPosition = gui.BeginScrollView({20, 20, 150, 280}, scrollPosition, {0, 0, 100, 975});
    for (std::size_t k = 0; k < ANIMATION_NAMES.size(); ++k) {
        const std::string_view name = ANIMATION_NAMES[k];
        // Each button fills its row, so a press anywhere down the list picks
        // the animation under it.
        const Rect button{0, ROW * static_cast<float>(k), 130, ROW};
        // Button comes first in the condition, so the list is drawn even without an animator.
        if (gui.Button(button, name) && animationController) {
            animationController->SetBool(std::string(name), true);
        }
    }
    gui.EndScrollView();
}

}  // namespace dl
