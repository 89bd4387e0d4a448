// The showcase figure (Character) loading catalogue skins into its body.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/Material.h"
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

// ADD_FAILURE marks the test failed but lets it run on, and unlike the ASSERT macros it may stand
// in a function that returns a value. The blank 64x64 image returned then only gives the caller
// something to compare with.
PixelTexture ShippedTemplate() {
    auto t = testkit::DecodePngFile(std::filesystem::path(DL_TEST_ASSETS) / "Templates" /
                                    "EmptySkin.png");
    if (!t) {
        ADD_FAILURE() << "cannot read the empty skin template";
        return PixelTexture(64, 64);
    }
    return *t;
}

// Cuts the rectangle each surface names for itself out of the skin and compares it with that
// surface's own face texture. With no parts in the body the loops check nothing, so a caller must
// know that the body has been set up.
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
    // A fatal failure here keeps the test body from running, so the tests use character and body
    // without checking them for null.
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
    // Compares the two handles, not the pixels: an equal copy would fail here. It relies on a
    // second load of the same path handing back the same texture object.
    EXPECT_EQ(body->skinTexture, resource.value()) << "a 64x64 skin must not be copied";
    const PixelTexture file = CatalogueSkin(7);
    // Guards the premise. Were skin 7 only 32 high, it would be a legacy skin and would have to be
    // converted, not shown as it is.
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
    // The expected image is worked out from the two source images, without asking the figure for
    // anything.
    const PixelTexture expected = ExpectedConversion(legacy, &shipped);
    EXPECT_TRUE(SameImage(*body->skinTexture, expected));
    ExpectFacesShow(*body, expected);
    // A second check on the head's front, taken straight from the 64x32 picture, so it does not
    // lean on the expected conversion above.
    EXPECT_TRUE(SameImage(*body->head->front->faceTexture,
                          ExpectedBlock(legacy, testkit::ExpectedHeadPicture(legacy.height()))));
}

TEST_F(ShowcaseFigure, LoadSkinClearsTheNameAndShowsTheTexture) {
    // Gives skinName a value first, so that the empty name expected below shows a change.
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
    // Without this, a null texture before and after would compare equal, and the dereference of
    // shown below would be invalid.
    ASSERT_NE(shown, nullptr);
    // Drops earlier messages, so the count of one below belongs to the failed load.
    t.ClearLog();

    character->LoadSkinResource("Skins/99999");
    // The name follows the last request even when it fails, so after a failure skinName and
    // skinTexture no longer describe the same skin.
    EXPECT_EQ(character->skinName, "Skins/99999");
    EXPECT_EQ(body->skinTexture, shown);
    ExpectFacesShow(*body, *shown);
    ASSERT_EQ(t.logLines().size(), 1u);
    EXPECT_NE(t.logLines()[0].find("Skins/99999"), std::string::npos) << t.logLines()[0];
}

// ---- The swords in the right hand ----

// The right arm in its own space, figure pixels about its centre: 12 high
// and 4 deep, 4 wide (classic) or 3 (slim), the figure facing -z. Its
// lowest 4 pixels are the hand.
struct HeldIn {
    const char* arms;
    bool slim;
    // Half the arm's width, 4 / 2 = 2 or 3 / 2 = 1.5, used as the limit for x on both sides of the
    // arm's centre.
    float halfWidth;
};

// Where a sword sprite's pixel lies in the arm's space: the Voxel mesh puts
// pixel (x, y) of a w x h sprite about (x + 1/2 - w/2, y + 1/2 - h/2, 0).
glm::vec3 InArm(const glm::mat4& spriteToArm, const PixelTexture& sprite, glm::ivec2 pixel) {
    // For a 16x16 sprite, pixel (3, 3) gives 3 + 0.5 - 8 = -4.5 on both axes, and pixel (14, 14)
    // gives 6.5.
    const glm::vec2 centre = glm::vec2(pixel) + 0.5f - glm::vec2(sprite.width(), sprite.height()) * 0.5f;
    return glm::vec3(spriteToArm * glm::vec4(centre, 0.0f, 1.0f));
}

// The sprites (tools/swordgen) are 16x16, the blade on the diagonal from the
// pommel at the bottom left: the grip's middle is pixels (3, 3) and (4, 4),
// the point (14, 14).
TEST_F(ShowcaseFigure, EverySwordSitsInTheRightFistPointingForwardAndUp) {
    constexpr HeldIn kHands[] = {{"classic", false, 2.0f}, {"slim", true, 1.5f}};
    for (const HeldIn& hand : kHands) {
        // A new skin for each kind of arm, since MakeSlim changes the image in place.
        auto skin = SharedTagged(64, 64, 5);
        if (hand.slim) testkit::MakeSlim(*skin);
        character->LoadSkin(skin);
        const Transform& arm = body->rightArm->transform();
        SceneObject* node = body->rightArm->gameObject().Find("SwordNode");
        ASSERT_NE(node, nullptr);
        // With no swords under the node the loop below would pass without checking one.
        ASSERT_GT(node->childCount(), 0);
        for (int i = 0; i < node->childCount(); ++i) {
            const SceneObject& sword = *node->GetChild(i);
            const std::string what = std::string(hand.arms) + " " + sword.name();
            const auto* renderer = sword.GetComponent<MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << what;
            ASSERT_TRUE(renderer->mesh.starts_with("Voxel:")) << what << ": " << renderer->mesh;
            // The mesh name is the six characters "Voxel:" followed by the texture's path, so the
            // rest of the string loads the sprite.
            auto sprite = t.resources().LoadTexture(renderer->mesh.substr(6));
            ASSERT_TRUE(sprite) << what << ": " << sprite.error().message;
            const PixelTexture& art = *sprite.value();
            ASSERT_EQ(art.width(), 16) << what;
            // From the sword's space to the world and back into the arm's, so where the figure
            // stands and how the arm is turned cancel out.
            const glm::mat4 toArm =
                glm::inverse(arm.LocalToWorldMatrix()) * sword.transform().LocalToWorldMatrix();

            for (glm::ivec2 grip : {glm::ivec2(3, 3), glm::ivec2(4, 4)}) {
                // A transparent pixel has no part of the sword in it, so its position would prove
                // nothing about the grip.
                ASSERT_NE(art.GetPixel(grip.x, grip.y).a, 0) << what << ": no grip there";
                const glm::vec3 at = InArm(toArm, art, grip);
                // The arm reaches from y = -6 to 6 about its centre. Its lowest 4 pixels are y
                // from -6 to -2, and its depth of 4 leaves z between -2 and 2.
                EXPECT_TRUE(at.y > -6.0f && at.y < -2.0f && std::abs(at.z) < 2.0f &&
                            std::abs(at.x) < hand.halfWidth)
                    << what << ": the grip at (" << at.x << ", " << at.y << ", " << at.z
                    << ") is not in the hand";
            }
            for (int y = 0; y < art.height(); ++y) {
                for (int x = 0; x < art.width(); ++x) {
                    if (art.GetPixel(x, y).a == 0) continue;
                    const glm::vec3 at = InArm(toArm, art, {x, y});
                    EXPECT_GE(at.y, -6.0f) << what << ": pixel (" << x << ", " << y
                                           << ") hangs below the fist";
                }
            }
            const glm::vec3 point = InArm(toArm, art, {14, 14});
            const glm::vec3 grip = InArm(toArm, art, {4, 4});
            // The arm's front is at z = -2, as the figure faces -z, so the point must lie more
            // than 4 pixels beyond it, past z = -6.
            EXPECT_LT(point.z, -2.0f - 4.0f) << what << ": the point is not ahead of the arm";
            EXPECT_GT(point.y, grip.y + 3.0f) << what << ": the blade does not rise";
        }
    }
}

TEST(ShowcaseFigureScene, DoesNothingAtStartWhateverItsSkinName) {
    testkit::TestEngine t;
    auto st = t.LoadSceneJson("Showcase", R"({"objects": [
        {"prefab": "ShowcaseFigure", "name": "Showcase",
         "overrides": {"#Character.skinName": "5"}}]})");
    ASSERT_TRUE(st) << st.error().message;
    auto* character = t.scene().Find("Showcase")->GetComponent<Character>();
    ASSERT_NE(character, nullptr);
    // Frames must run before the checks, or the component would not have started and an untouched
    // body would prove nothing.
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
    // Setup waits for activation, so a figure loaded inactive has a Body component whose list of
    // parts is still empty.
    EXPECT_TRUE(body->parts.empty()) << "the body was set up while hidden";

    object->SetActive(true);
    // No frame runs after SetActive, so the parts must exist as soon as it returns. The count also
    // makes sure that the face check below has something to loop over.
    ASSERT_EQ(body->parts.size(), 12u);
    character->LoadSkinResource("Skins/8");
    ExpectFacesShow(*body, CatalogueSkin(8));
}

}  // namespace
}  // namespace dl
