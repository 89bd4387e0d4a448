#pragma once
// Animation_view: a scrolling list of 39 buttons in the GUI pass, one per
// animation of the figure it sits on; pressing one sets the animator's
// boolean parameter of the same name to true (never back to false).
// The animator is looked up when the component starts. Main thread only.

#include <array>
#include <glm/glm.hpp>
#include <string_view>

#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;
class Animator;

class Animation_view : public Component {
public:
    static constexpr float ROW = 25.0f;  // GUI units from one button's top to the next

    static constexpr std::array<std::string_view, 39> ANIMATION_NAMES{
        "Attack_01",       "Attack_02",       "Attack_03",       "Attack_04",
        "Attack_05",       "Attack_06",       "Attack_07",       "Attack_08",
        "Attack_09",       "Attack_10",       "Attack_11",       "Attack_12",
        "Attack_13",       "Attack_14",       "Attack_15",       "Attack_16",
        "Attack_17",       "Attack_18",       "Combo_01",        "Combo_02",
        "Damage_01",       "Damage_02",       "Damage_Left_01",  "Damage_Left_02",
        "Damage_Right_01", "Damage_Right_02", "Dash",            "Dead_01",
        "Dead_02",         "Dead_03",         "Dead_04",         "Rolling_Back_01",
        "Rolling_Back_02", "Rolling_Front",   "Rolling_Left",    "Rolling_Right",
        "Step_Back",       "Step_Left",       "Step_Right"};

    glm::vec2 scrollPosition{0.0f};

    static void Describe(ClassBuilder<Animation_view>& c);

protected:
    void Started() override;
    void OnGui() override;

private:
    Animator* animationController = nullptr;
};

}  // namespace dl
