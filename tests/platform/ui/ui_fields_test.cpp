// How scene descriptions set the UI's own field types: sprites and text
// alignment, and the one-line errors for bad values.

#include <gtest/gtest.h>

#include <string>

#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

namespace dl::uitest {
namespace {

// Pastes its argument into the scene unquoted, so a caller passes finished JSON: an object, the
// word null, or a string with its own quotes. The scene has a single object, "Icon", with one
// Image, which the tests look up by that name.
std::string ImageScene(const std::string& sprite) {
    return R"({"objects": [{"name": "Icon", "components": [{"class": "Image", "sprite": )" + sprite + "}]}]}";
}

// Each test starts with a 32x16 texture stored as "UiTest/Sheet". The expected rects and the
// "32x16" in an error text rest on that size, so changing it means changing the cases too.
class UiFieldCodecs : public ::testing::Test {
protected:
    void SetUp() override { t.AddTexture("UiTest/Sheet", PixelTexture(32, 16)); }
    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
};

TEST_F(UiFieldCodecs, SpriteDefaultsToTheWholeTexture) {
    auto st = t.LoadSceneJson("Test", ImageScene(R"({"texture": "UiTest/Sheet"})"));
    ASSERT_TRUE(st) << st.error().message;
    // The scene and its components own what this reference points into, so it is read before
    // another load.
    const Sprite& s = t.scene().Find("Icon")->GetComponent<Image>()->sprite();
    ASSERT_NE(s.texture, nullptr);
    EXPECT_EQ(s.rect, (PixelRect{0, 0, 32, 16}));
    EXPECT_EQ(s.pivot, glm::vec2(0.5f));
    EXPECT_EQ(s.pixelsPerUnit, 100.0f);
}

TEST_F(UiFieldCodecs, SpriteTakesItsBlockPivotAndDensity) {
    // The block ends exactly on the texture's far edges, 8 + 24 = 32 and 4 + 12 = 16, so this also
    // pins that touching the edge still counts as inside.
    auto st = t.LoadSceneJson("Test", 
        ImageScene(R"({"texture": "UiTest/Sheet", "rect": [8, 4, 24, 12], "pivot": [0, 1], "pixelsPerUnit": 16})"));
    ASSERT_TRUE(st) << st.error().message;
    const Sprite& s = t.scene().Find("Icon")->GetComponent<Image>()->sprite();
    EXPECT_EQ(s.rect, (PixelRect{8, 4, 24, 12}));
    EXPECT_EQ(s.pivot, glm::vec2(0, 1));
    EXPECT_EQ(s.pixelsPerUnit, 16.0f);
}

TEST_F(UiFieldCodecs, NullSpriteIsASolidImage) {
    // A bare null is a valid sprite value meaning no texture. It differs from an object whose
    // "texture" is null, which the table of bad sprites expects to be refused.
    ASSERT_TRUE(t.LoadSceneJson("Test", ImageScene("null")));
    EXPECT_EQ(t.scene().Find("Icon")->GetComponent<Image>()->sprite().texture, nullptr);
}

TEST_F(UiFieldCodecs, BadSpritesFailTheLoadWithTheirReason) {
    // Each reason is only a fragment of the message. The first out-of-bounds rect starts inside
    // but ends at 24 + 16 = 40, past the width of 32; the next has no width, and the third starts
    // at -1.
    const struct {
        const char* sprite;
        const char* reason;
    } cases[] = {
        {R"("UiTest/Sheet")", "expected a sprite"},
        {R"({"rect": [0, 0, 1, 1]})", "expected a sprite"},
        {R"({"texture": "UiTest/Missing"})", "sprite: "},
        {R"({"texture": null})", "'texture' must name a texture"},
        {R"({"texture": "UiTest/Sheet", "rect": [24, 0, 16, 16]})", "does not lie inside the 32x16 texture"},
        {R"({"texture": "UiTest/Sheet", "rect": [0, 0, 0, 4]})", "does not lie inside"},
        {R"({"texture": "UiTest/Sheet", "rect": [-1, 0, 4, 4]})", "does not lie inside"},
        {R"({"texture": "UiTest/Sheet", "rect": [0, 0, 4.5, 4]})", "[x, y, width, height] in whole pixels"},
        {R"({"texture": "UiTest/Sheet", "rect": [0, 0, 4]})", "[x, y, width, height]"},
        {R"({"texture": "UiTest/Sheet", "pivot": 0.5})", "'pivot'"},
        {R"({"texture": "UiTest/Sheet", "pixelsPerUnit": 0})", "a number above 0"},
        {R"({"texture": "UiTest/Sheet", "border": 2})", "unknown key 'border'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        auto st = t.LoadSceneJson("Test", ImageScene(c.sprite));
        ASSERT_FALSE(st);
        // The message must name both the object and the field before it gives the reason. The two
        // parts are searched for separately, so text between them may change without breaking the
        // test.
        EXPECT_NE(st.error().message.find("object 'Icon': field 'sprite': "), std::string::npos)
            << st.error().message;
        EXPECT_NE(st.error().message.find(c.reason), std::string::npos) << st.error().message;
    }
}

TEST_F(UiFieldCodecs, TextAlignmentIsOneOfThreeWords) {
    // For rows with ok false the align value is a filler that is never compared. "Center" and 1
    // are there to show that the match is case-sensitive and that a number is not accepted.
    const struct {
        const char* value;
        bool ok;
        TextAlign align;
    } cases[] = {{R"("left")", true, TextAlign::Left},    {R"("center")", true, TextAlign::Center},
                 {R"("right")", true, TextAlign::Right},  {R"("middle")", false, TextAlign::Left},
                 {R"("Center")", false, TextAlign::Left}, {"1", false, TextAlign::Left}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        auto st = t.LoadSceneJson("Test", std::string(R"({"objects": [{"name": "L", "components": [{"class": "Text",
                                  "alignment": )") + c.value + "}]}]}");
        // This must be an ASSERT: the branches below look up the object or read the error
        // according to c.ok, which is only valid once the load is known to have gone that way.
        ASSERT_EQ(st.ok(), c.ok) << (st.ok() ? "" : st.error().message);
        if (c.ok) {
            EXPECT_EQ(t.scene().Find("L")->GetComponent<Text>()->alignment, c.align);
        } else {
            EXPECT_NE(st.error().message.find(R"(expected "left", "center" or "right")"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace dl::uitest
