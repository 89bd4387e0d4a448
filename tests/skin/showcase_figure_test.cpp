// The showcase figure (Character) loading catalogue skins into its body.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/SceneObject.h"
#include "skin/Body.h"
#include "skin/BodyPart.h"
#include "skin/Character.h"
#include "skin/Surface.h"

#include "../support/PngFiles.h"
#include "../support/SkinImages.h"
#include "../support/TestEngine.h"

namespace dl {
namespace {

using testkit::ExpectedBlock;
using testkit::ExpectedConversion;
using testkit::SameImage;
using testkit::SharedTagged;
using testkit::ShowsBlock;

using testkit::CatalogueSkin;

PixelTexture ShippedTemplate() {
    auto t = testkit::DecodePngFile(std::filesystem::path(DL_TEST_ASSETS) / "Templates" /
                                    "EmptySkin.png");
    if (!t) {
        ADD_FAILURE() << "cannot read the empty skin template";
        return PixelTexture(64, 64);
    }
    return *t;
}

void ExpectFacesShow(const Body& body, const PixelTexture& skin) {
    for (BodyPart* part : body.parts) {
        for (Surface* s : part->surfaces) {
            EXPECT_TRUE(ShowsBlock(*s->faceTexture, skin, {s->x, s->y, s->width, s->height}))
                << s->gameObject().Path();
        }
    }
}

class ShowcaseFigure : public ::testing::Test {
protected:
    void SetUp() override {
        auto st = t.LoadEmptyScene();
        ASSERT_TRUE(st) << st.error().message;
        auto placed = t.Instantiate("ShowcaseFigure");
        ASSERT_TRUE(placed) << placed.error().message;
        character = placed.value()->GetComponent<Character>();
        ASSERT_NE(character, nullptr);
        ASSERT_NE(character->body, nullptr);
        body = character->body;
    }

    testkit::TestEngine t;
    Character* character = nullptr;
    Body* body = nullptr;
};

TEST_F(ShowcaseFigure, LoadSkinResourceShowsTheResourceItselfAndKeepsThePath) {
    character->LoadSkinResource("Skins/7");
    EXPECT_EQ(character->skinName, "Skins/7");

    auto resource = t.resources().LoadTexture("Skins/7");
    ASSERT_TRUE(resource);
    EXPECT_EQ(body->skinTexture, resource.value()) << "a 64x64 skin must not be copied";
    const PixelTexture file = CatalogueSkin(7);
    ASSERT_EQ(file.height(), 64);
    EXPECT_TRUE(SameImage(*body->skinTexture, file));
    ExpectFacesShow(*body, file);
    EXPECT_TRUE(t.logLines().empty());
}

TEST_F(ShowcaseFigure, LegacyCatalogueSkinIsConvertedOverTheShippedTemplate) {
    // Skin 3 of the catalogue is one of the legacy 64x32 skins.
    const PixelTexture legacy = CatalogueSkin(3);
    ASSERT_EQ(legacy.width(), 64);
    ASSERT_EQ(legacy.height(), 32);
    const PixelTexture shipped = ShippedTemplate();

    character->LoadSkinResource("Skins/3");
    ASSERT_NE(body->skinTexture, nullptr);
    const PixelTexture expected = ExpectedConversion(legacy, &shipped);
    EXPECT_TRUE(SameImage(*body->skinTexture, expected));
    ExpectFacesShow(*body, expected);
    EXPECT_TRUE(SameImage(*body->head->front->faceTexture,
                          ExpectedBlock(legacy, testkit::ExpectedHeadPicture(legacy.height()))));
}

TEST_F(ShowcaseFigure, LoadSkinClearsTheNameAndShowsTheTexture) {
    character->LoadSkinResource("Skins/7");
    auto skin = SharedTagged(64, 64, 33);
    character->LoadSkin(skin);
    EXPECT_EQ(character->skinName, "");
    EXPECT_EQ(body->skinTexture, skin);
    ExpectFacesShow(*body, *skin);
}

TEST_F(ShowcaseFigure, MissingResourceKeepsWhatTheBodyShowedAndIsLogged) {
    character->LoadSkinResource("Skins/12");
    const auto shown = body->skinTexture;
    ASSERT_NE(shown, nullptr);
    t.ClearLog();

    character->LoadSkinResource("Skins/99999");
    EXPECT_EQ(character->skinName, "Skins/99999");
    EXPECT_EQ(body->skinTexture, shown);
    ExpectFacesShow(*body, *shown);
    ASSERT_EQ(t.logLines().size(), 1u);
    EXPECT_NE(t.logLines()[0].find("Skins/99999"), std::string::npos) << t.logLines()[0];
}

TEST(ShowcaseFigureScene, DoesNothingAtStartWhateverItsSkinName) {
    testkit::TestEngine t;
    auto st = t.LoadSceneJson("Showcase", R"({"objects": [
        {"prefab": "ShowcaseFigure", "name": "Showcase",
         "overrides": {"#Character.skinName": "5"}}]})");
    ASSERT_TRUE(st) << st.error().message;
    auto* character = t.scene().Find("Showcase")->GetComponent<Character>();
    ASSERT_NE(character, nullptr);
    t.RunFrames(3);
    EXPECT_TRUE(character->started());
    EXPECT_EQ(character->skinName, "5");
    EXPECT_EQ(character->body->skinTexture, nullptr);
    EXPECT_TRUE(t.logLines().empty());
}

TEST(ShowcaseFigureScene, ActivatingAHiddenFigureBuildsItsFacesBeforeTheFirstLoad) {
    testkit::TestEngine t;
    auto st = t.LoadSceneJson("Hidden", R"({"objects": [
        {"prefab": "ShowcaseFigure", "name": "Showcase", "active": false}]})");
    ASSERT_TRUE(st) << st.error().message;
    SceneObject* object = t.scene().Find("Showcase");
    auto* character = object->GetComponent<Character>();
    ASSERT_NE(character, nullptr);
    Body* body = character->body;
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->parts.empty()) << "the body was set up while hidden";

    object->SetActive(true);
    ASSERT_EQ(body->parts.size(), 12u);
    character->LoadSkinResource("Skins/8");
    ExpectFacesShow(*body, CatalogueSkin(8));
}

}  // namespace
}  // namespace dl
