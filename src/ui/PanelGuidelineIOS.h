#pragma once
// PanelGuidelineIOS: a guide shown as a slideshow, one picture (`sprites`)
// and one line (`texts`) per page; the number of pages is sprites' length.
// Visible exactly while its own object is active. Show() restarts the count
// at page 0 and ticks RotateGuideline every 2 s from then on; the first tick
// shows page 1, so the scene is expected to draw page 0 itself. Hide() leaves
// the timer running (a hidden tick only changes the hidden picture and
// text); the next Show() replaces it. A scene with fewer texts than sprites
// keeps the line unchanged on pages without one; with no sprites a tick does
// nothing. Handlers are for the scene's buttons. Main thread only.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Sprite.h"

namespace dl {

template <class T>
class ClassBuilder;
class Image;
class Text;

class PanelGuidelineIOS : public Component {
public:
    static constexpr float ROTATE_INTERVAL = 2.0f;

    std::vector<Sprite> sprites;
    std::vector<std::string> texts;
    Image* imageGuideline = nullptr;
    Text* textGuideline = nullptr;

    static void Describe(ClassBuilder<PanelGuidelineIOS>& c);

    void Show();
    void Hide();
    // Only rewinds the count; the page on screen stays until the next tick.
    void ResetGuideline();
    void RotateGuideline();

    int index() const { return guidelineIndex_; }

private:
    int guidelineIndex_ = 0;
};

}  // namespace dl
