// The scenes the program ships load fully wired: the load writes no log
// line, every reference a component keeps is set once the scene has
// started, and every button's call reaches a handler of its object.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/Component.h"
#include "platform/ComponentClass.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/TestEngine.h"

namespace dl {
namespace {

// A field written as null, or as a list holding a null, is a reference
// (object, component, texture, material, sound) left empty.
bool HoldsNull(const nlohmann::json& value) {
    if (value.is_null()) return true;
    if (!value.is_array()) return false;
    for (const auto& element : value) {
        if (element.is_null()) return true;
    }
    return false;
}

class ShippedScene : public testing::TestWithParam<const char*> {};

TEST_P(ShippedScene, LoadsFullyWired) {
    const std::string name = GetParam();
    testkit::TestEngine t({.ui = testkit::Ui::Toolkit, .devices = true});
    const Status loaded = t.LoadScene(name);
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(t.logLines(), std::vector<std::string>{}) << "the load";
    t.RunFrame();  // started: controllers set the references they pick themselves

    for (Component* c : t.scene().AllComponents()) {
        const ComponentClass& cls = *c->componentClass();
        const std::string where = c->gameObject().Path() + "#" + cls.name;
        for (const FieldInfo& field : cls.fields) {
            // An image without a sprite is a block of its colour.
            if (field.access != FieldAccess::Scene || (cls.name == "Image" && field.name == "sprite")) continue;
            nlohmann::json value;
            field.write(*c, value);
            EXPECT_FALSE(HoldsNull(value)) << where << "." << field.name << " is " << value.dump();
        }
        const auto* button = dynamic_cast<const Button*>(c);
        if (!button) continue;
        for (const auto* calls : {&button->onPress, &button->onRelease, &button->onClick}) {
            for (const HandlerCall& call : *calls) {
                ASSERT_NE(call.object, nullptr) << where << " calls " << call.handler << " on nothing";
                bool found = false;
                for (const auto& target : call.object->components()) {
                    const HandlerInfo* handler = target->componentClass()->FindHandler(call.handler);
                    found = found || handler != nullptr;
                }
                EXPECT_TRUE(found) << where << " calls " << call.handler << " on " << call.object->Path();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShippedScene, testing::Values("Main", "Welcome", "Preview", "Figures"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace dl
