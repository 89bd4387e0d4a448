// The skin view: switching views, the body's spin, the camera rig and the
// swords.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "tests/main/main_helpers.h"
#include "platform/ParticleBurst.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"
#include "skin/Body.h"
#include "skin/BodyPart.h"
#include "skin/Character.h"
#include "skin/CubeDude.h"
#include "skin/SkinLayout.h"
#include "skin/Surface.h"
#include "tests/support/PngFiles.h"
#include "tests/support/SkinImages.h"
#include "ui/Rotator.h"

namespace dl::maintest {
namespace {

// Whether `t` faces `yaw` degrees about the vertical axis and nothing else.
testing::AssertionResult FacesYaw(const Transform& t, float yaw) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 0.99999 lets through about half a degree. The absolute value is needed because q and -q are
    // the same rotation. Comparing quaternions also spares callers any wrapping at 360 degrees,
    // and a tilt about another axis lowers the match too.
    const float match = std::abs(glm::dot(t.rotation(), Transform::EulerToQuat({0.0f, yaw, 0.0f})));
    if (match > 0.99999f) return testing::AssertionSuccess();
    const glm::vec3 e = t.eulerAngles();
    return testing::AssertionFailure()
           << "faces (" << e.x << ", " << e.y << ", " << e.z << "), not yaw " << yaw;
}

// Taking the sounds also empties the record, so a test that calls TakeSounds first sees only what
// was played after that call.
std::vector<std::string> SoundNames(testkit::TestEngine& t) {
    std::vector<std::string> names;
    for (const auto& played : t.TakeSounds()) names.push_back(played.clip);
    return names;
}

// The yaw of a transform that turns about the vertical axis alone (degrees).
float Yaw(const Transform& t) { return t.eulerAngles().y; }

TEST(MainSkinView, TapOpensTheSkinOfThatSlot) {
    testkit::TestEngine t(MainDesc());
    SceneMainManager& m = Manager(t);
    t.Press("ButtonNextPressed");
    t.Press("ButtonNextPressed");
    t.TakeSounds();
    TapSlot(t, 3);

    // A page holds nine skins, so two presses of next lead to the page that starts at 18. Slot 3
    // is then 18 + 3 = 21, while loading the page ended on 18 + 8 = 26.
    EXPECT_EQ(m.currentSkinId, 21) << "the page had left it at 26";
    EXPECT_EQ(m.characterShow->skinName, "Skins/21");
    // Ids count from zero and the label from one, so id 21 reads 22.
    EXPECT_EQ(t.object("Showcase/NumberCanvas/Number").GetComponent<Text>()->text, "# 22");
    EXPECT_FALSE(m.panelIndex->activeSelf());
    EXPECT_TRUE(m.panelShow->activeSelf());
    for (CubeDude* figure : m.characters) EXPECT_FALSE(figure->gameObject().activeSelf());
    EXPECT_TRUE(m.characterShow->gameObject().activeSelf());
    // The grid and the plane both go down for the skin view, with the grid 0.01 above the plane.
    // On the page both lie at zero.
    EXPECT_EQ(m.grid->position(), glm::vec3(0.0f, -2.39f, 0.0f));
    EXPECT_EQ(m.plane->position(), glm::vec3(0.0f, -2.4f, 0.0f));
    EXPECT_TRUE(FacesYaw(*m.showBody, 45.0f));
    EXPECT_EQ(SoundNames(t), std::vector<std::string>{"Sounds/Click"});
}

// The skin view shows one skin after another on the one showcase figure,
// its arms those of the skin on show.
TEST(MainSkinView, TheShowcaseTakesTheArmsOfEachSkinOpened) {
    testkit::TestEngine t(MainDesc());
    SceneMainManager& m = Manager(t);
    const Body& body = *m.characterShow->body;
    std::set<skin::ArmModel> seen;
    for (int slot = 0; slot < 5; ++slot) {
        TapSlot(t, slot);
        // The expected arms are worked out from the catalogue image of the skin just opened, not
        // from a fixed list: slim arms are 3 wide, the others 4.
        const skin::ArmModel arms = skin::ArmModelOf(testkit::CatalogueSkin(m.currentSkinId));
        seen.insert(arms);
        EXPECT_EQ(body.armModel(), arms) << "skin " << m.currentSkinId;
        EXPECT_EQ(body.rightArm->front->width, arms == skin::ArmModel::Slim ? 3 : 4);
        EXPECT_EQ(body.leftArm2->front->width, arms == skin::ArmModel::Slim ? 3 : 4);
        // The page's figures are inactive while a skin is on show, so each round goes home before
        // the next slot is tapped.
        t.Press("ButtonHomePressed");
    }
    // Without both kinds among the five skins, a figure that never changed its arms could pass the
    // loop above.
    EXPECT_EQ(seen.size(), 2u) << "the first page holds both kinds of arms";
}

TEST(MainSkinView, ATapOnAButtonOpensNoSkin) {
    testkit::TestEngine t(MainDesc());
    SceneMainManager& m = Manager(t);
    const auto next = t.toolkit().FindButtonsBoundTo(t.scene(), "ButtonNextPressed");
    ASSERT_EQ(next.size(), 1u);
    // The tap is given to the first figure, but at a screen point in the middle of the next
    // button. The figure has to leave such a tap alone, so the page stays open.
    t.Tap(m.characters[0]->gameObject(), next[0].rect.center());
    EXPECT_TRUE(m.panelIndex->activeSelf());
    EXPECT_FALSE(m.characterShow->gameObject().activeSelf());
}

// What the exports read: the catalogue skin at its own size (13 is a
// legacy 64x32 one), named as the page names it.
TEST(MainSkinView, TheSkinOnShowIsTheOpenedCatalogueSkin) {
    testkit::TestEngine t(MainDesc());
    Manager(t).ShowSkin(13);
    const ShownSkin& shown = Manager(t).shownSkin();
    EXPECT_EQ(shown.name, "HERO 14");
    EXPECT_EQ(shown.catalogueId, 13);
    EXPECT_TRUE(shown.fromCatalogue());
    // An assertion that ends the test, because the next line dereferences the texture.
    ASSERT_TRUE(shown.texture);
    EXPECT_TRUE(testkit::SameImage(*shown.texture, testkit::CatalogueSkin(13)));
}

TEST(MainSkinView, ShowBodyIsTheBodyInsideTheShowcase) {
    testkit::TestEngine t(MainDesc());
    // Compares addresses, so another object that is also named Body would not pass.
    EXPECT_EQ(&Manager(t).showBody->gameObject(), &t.object("Showcase/Figure/Body"));
}

TEST(MainSkinView, HomeReturnsToThePageAsItWas) {
    testkit::TestEngine t(MainDesc());
    SceneMainManager& m = Manager(t);
    t.Press("ButtonNextPressed");
    TapSlot(t, 2);
    t.TakeSounds();
    t.Press("ButtonHomePressed");

    EXPECT_TRUE(m.panelIndex->activeSelf());
    EXPECT_FALSE(m.panelShow->activeSelf());
    for (CubeDude* figure : m.characters) EXPECT_TRUE(figure->gameObject().activeSelf());
    EXPECT_FALSE(m.characterShow->gameObject().activeSelf());
    EXPECT_EQ(m.grid->position(), glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m.plane->position(), glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m.characters[0]->skinName, "Skins/9") << "the page is not reloaded";
    // The id stays that of the opened skin, 9 + 2 = 11. Loading the page again would have moved it
    // to the page's last skin, 17.
    EXPECT_EQ(m.currentSkinId, 11);
    EXPECT_EQ(m.pageIndex, 1);
    EXPECT_EQ(SoundNames(t), std::vector<std::string>{"Sounds/Click"});
}

// One combination of held buttons and the signed turn expected from it; a positive turn is to the
// right.
struct SpinCase {
    bool right;
    bool left;
    float turn;  // degrees over one second
};

class MainSpin : public testing::TestWithParam<SpinCase> {};

// Both held at once is two fingers: the toolkit presses the second button
// while the first stays down.
TEST_P(MainSpin, HeldButtonsTurnTheBodyByFrameTime) {
    const SpinCase c = GetParam();
    // The same second is cut into 4 frames of 0.25 s and then into 60 short ones. Equal turns show
    // that the spin follows the frame time and not the number of frames.
    for (const int frames : {4, 60}) {
        testkit::TestEngine t(MainDesc());
        TapSlot(t, 0);
        t.TakeSounds();
        if (c.right) t.Press("ButtonRotateRightHold");
        if (c.left) t.Press("ButtonRotateLeftHold");
        // Read after the presses, since a press can itself take clock time in which the body
        // already turns.
        const float held = Yaw(*Manager(t).showBody);
        for (int i = 0; i < frames; ++i) t.RunFrame(1.0f / static_cast<float>(frames));
        EXPECT_TRUE(FacesYaw(*Manager(t).showBody, held + c.turn)) << frames << " frames";
        EXPECT_TRUE(t.TakeSounds().empty()) << "holding makes no sound";
    }
}

// The spin is 147 degrees per second either way. With both buttons held the right one wins; the
// two do not cancel out.
INSTANTIATE_TEST_SUITE_P(Buttons, MainSpin,
                         testing::Values(SpinCase{false, false, 0.0f}, SpinCase{true, false, 147.0f},
                                         SpinCase{false, true, -147.0f},
                                         SpinCase{true, true, 147.0f}));

TEST(MainSkinView, LettingGoStopsTheSpin) {
    testkit::TestEngine t(MainDesc());
    TapSlot(t, 0);
    t.Press("ButtonRotateRightHold");
    t.RunFrame(0.5f);
    t.Press("ButtonRotateRightUnhold");
    const float released = Yaw(*Manager(t).showBody);
    t.RunFrame(0.5f);
    EXPECT_TRUE(FacesYaw(*Manager(t).showBody, released));
}

// One finger lets go of the right button while another holds the left: the
// toolkit's single pointer would let go of both, so the right one's
// handler is called alone.
TEST(MainSkinView, ReleasingRightWhileLeftIsHeldReverses) {
    testkit::TestEngine t(MainDesc());
    TapSlot(t, 0);
    t.Press("ButtonRotateRightHold");
    t.Press("ButtonRotateLeftHold");
    const float held = Yaw(*Manager(t).showBody);
    t.RunFrame(0.5f);
    Manager(t).ButtonRotateRightUnhold();
    t.RunFrame(0.25f);
    // Both held for 0.5 s turn the body right by 147 * 0.5 = 73.5 degrees. The left one alone then
    // takes back 147 * 0.25 = 36.75 in the next quarter second.
    EXPECT_TRUE(FacesYaw(*Manager(t).showBody, held + 73.5f - 36.75f));
    t.Press("ButtonRotateLeftUnhold");
    t.RunFrame(0.25f);
    EXPECT_TRUE(FacesYaw(*Manager(t).showBody, held + 73.5f - 36.75f));
}

TEST(MainSkinView, OpeningAnotherSkinResetsOnlyTheBody) {
    testkit::TestEngine t(MainDesc());
    SceneMainManager& m = Manager(t);
    TapSlot(t, 0);
    t.Press("ButtonToggleRotationPressed");  // the camera turns
    t.Press("ButtonRotateRightHold");
    t.RunFrame(0.5f);
    t.Press("ButtonRotateRightUnhold");
    // The angle and the clock are read together, so the expected turn below covers whatever time
    // the home press and the tap take, without the test having to know it.
    const float rig = Yaw(m.cameraRotator->transform());
    const double at = t.engine().clock().time();
    t.Press("ButtonHomePressed");
    TapSlot(t, 4);
    EXPECT_TRUE(FacesYaw(*m.showBody, 45.0f));
    EXPECT_EQ(m.cameraRotator->rotateSpeed, SceneMainManager::CAMERA_ROTATE_SPEED);
    const float turned = SceneMainManager::CAMERA_ROTATE_SPEED * static_cast<float>(t.engine().clock().time() - at);
    EXPECT_TRUE(FacesYaw(m.cameraRotator->transform(), rig + turned)) << "the camera turned on through it all";
}

// The shipped camera stands until the first press; a press while it turns
// stops it facing straight ahead.
TEST(MainSkinView, ToggleRotationTurnsThenStopsAtZero) {
    testkit::TestEngine t(MainDesc());
    SceneMainManager& m = Manager(t);
    Transform& rig = m.cameraRotator->transform();
    TapSlot(t, 0);
    t.RunFrame(0.5f);
    EXPECT_TRUE(FacesYaw(rig, 0.0f));
    t.TakeSounds();

    t.Press("ButtonToggleRotationPressed");
    EXPECT_EQ(m.cameraRotator->rotateSpeed, SceneMainManager::CAMERA_ROTATE_SPEED);
    // Taken after the press, which may already have moved the rig a little.
    const float started = Yaw(rig);
    t.RunFrame(0.5f);
    // Half a second at 40 degrees per second.
    EXPECT_TRUE(FacesYaw(rig, started + 20.0f));

    t.Press("ButtonToggleRotationPressed");
    EXPECT_EQ(m.cameraRotator->rotateSpeed, 0.0f);
    // The rig is back at zero as soon as the press is done, and the frame that follows must not
    // move it again.
    EXPECT_TRUE(FacesYaw(rig, 0.0f));
    t.RunFrame(0.5f);
    EXPECT_TRUE(FacesYaw(rig, 0.0f));
    EXPECT_EQ(SoundNames(t), (std::vector<std::string>{"Sounds/Click", "Sounds/Click"}));
}

// Returns every active child and not just the first, so that two swords shown at once, or none,
// fail the comparison.
std::vector<int> ActiveSwords(testkit::TestEngine& t) {
    std::vector<int> active;
    SceneObject& node = t.object(kSwordNode);
    for (int i = 0; i < node.childCount(); ++i) {
        if (node.GetChild(i)->activeSelf()) active.push_back(i);
    }
    return active;
}

// Looks only at direct children of the scene root, by the name inside the prefab's JSON and not
// its file name. A burst parented to the sword node would not be found. The pointers hold only
// until the burst is destroyed.
std::vector<SceneObject*> Bursts(testkit::TestEngine& t) {
    std::vector<SceneObject*> bursts;
    for (const auto& child : t.scene().root().children()) {
        if (child->name() == "Burst") bursts.push_back(child.get());
    }
    return bursts;
}

TEST(MainSwords, PressesFollowChildOrderAndWrap) {
    testkit::TestEngine t(MainDesc());
    TapSlot(t, 0);
    ASSERT_EQ(t.object(kSwordNode).childCount(), 5);
    // Sword 0 is the one in hand at the start, so the first press shows 1. The fifth press wraps
    // from 4 to 0, and the sixth shows that the cycle goes on.
    for (const int expected : {1, 2, 3, 4, 0, 1}) {
        t.Press("ButtonRandomSwordPressed");
        EXPECT_EQ(ActiveSwords(t), std::vector<int>{expected});
        EXPECT_EQ(Manager(t).swordIndex, expected);
    }
}

TEST(MainSwords, OneChildIsShownEveryTime) {
    testkit::TestEngine t(MainDesc());
    TapSlot(t, 0);
    SceneObject& node = t.object(kSwordNode);
    // A frame runs after each Destroy, so that the child is gone by the time the loop reads the
    // count again.
    while (node.childCount() > 1) {  // a hand holding a single sword
        t.scene().Destroy(*node.GetChild(node.childCount() - 1));
        t.RunFrame();
    }
    // Hidden first, so that the press has to switch it on. With one child the old and the new
    // index are both 0, and hiding the old sword after showing the new one would leave the hand
    // empty.
    node.GetChild(0)->SetActive(false);
    t.Press("ButtonRandomSwordPressed");
    t.Press("ButtonRandomSwordPressed");
    EXPECT_EQ(ActiveSwords(t), std::vector<int>{0});
    EXPECT_EQ(Manager(t).swordIndex, 0);
}

// A burst that outlives the controller's own two seconds, so that the
// controller's timing is what the test sees.
constexpr const char* kLongBurst = R"({
  "name": "Burst",
  "components": [{"class": "ParticleBurst", "count": 4, "lifetime": 60}]
})";

TEST(MainSwords, BurstsAppearAtTheNodeAndLastTwoSecondsEach) {
    testkit::TestEngine t(MainDesc());
    // Written before the first press, which is what loads it. The controller names the prefab
    // without its folder and extension.
    t.WriteAsset("prefabs/LongBurst.json", kLongBurst);
    Manager(t).swordParticlePrefab = "LongBurst";
    TapSlot(t, 0);
    const Transform& node = t.object(kSwordNode).transform();
    // If the node faced zero itself, the check that the burst is unrotated would prove nothing.
    ASSERT_FALSE(FacesYaw(node, 0.0f)) << "the node turns with the body";
    t.TakeSounds();
    const glm::vec3 at = node.position();
    t.Press("ButtonRandomSwordPressed");
    ASSERT_EQ(Bursts(t).size(), 1u);
    const Transform& burst = Bursts(t)[0]->transform();
    EXPECT_EQ(burst.position(), at);
    EXPECT_TRUE(FacesYaw(burst, 0.0f)) << "unrotated, whatever the node's angle";
    EXPECT_EQ(SoundNames(t), std::vector<std::string>{"Sounds/Click"});

    // Leaving aside any time the presses take, the second burst starts at 1.0 s. Both live at 1.5
    // s; at 2.25 s the first is over and the second is 1.25 s old; at 3.25 s the second is over
    // too.
    t.RunFrame(1.0f);
    t.Press("ButtonRandomSwordPressed");
    t.RunFrame(0.5f);
    EXPECT_EQ(Bursts(t).size(), 2u) << "overlapping bursts both live";
    t.RunFrame(0.75f);
    EXPECT_EQ(Bursts(t).size(), 1u) << "the first is gone after 2 seconds";
    t.RunFrame(1.0f);
    EXPECT_TRUE(Bursts(t).empty());
}

// The shipped burst: its particles are gone well before the controller's
// destroy, and the object lives until then.
TEST(MainSwords, TheShippedBurstLivesUntilTheControllerDestroysIt) {
    testkit::TestEngine t(MainDesc());
    ASSERT_EQ(Manager(t).swordParticlePrefab, "SwordBurst");
    TapSlot(t, 0);
    t.Press("ButtonRandomSwordPressed");
    t.ClearLog();
    // Searches the scene anew on each call, because a pointer kept from an earlier call would
    // dangle once the burst is destroyed.
    auto placed = [&]() -> ParticleBurst* {
        for (const auto& child : t.scene().root().children()) {
            if (child->name() == "SwordBurst") return child->GetComponent<ParticleBurst>();
        }
        return nullptr;
    };
    ASSERT_NE(placed(), nullptr);
    EXPECT_FALSE(placed()->particles().empty());
    t.RunFrame(1.5f);
    ASSERT_NE(placed(), nullptr) << "still there after 1.5 s";
    EXPECT_TRUE(placed()->particles().empty()) << "its particles are gone";
    // The frames add up to 1.75 s here and to 2.05 s after the next one, which brackets the two
    // seconds closely.
    t.RunFrame(0.25f);
    EXPECT_NE(placed(), nullptr);
    t.RunFrame(0.3f);
    EXPECT_EQ(placed(), nullptr) << "destroyed 2 s after the press";
    // The log was cleared after the press, so this covers the burst's whole life and its removal.
    EXPECT_EQ(t.logLines(), std::vector<std::string>{});
}

TEST(MainSwords, MissingBurstPrefabStillChangesTheSword) {
    testkit::TestEngine t(MainDesc());
    Manager(t).swordParticlePrefab = "NoSuchBurst";
    TapSlot(t, 0);
    t.TakeSounds();
    // Drops what start-up and the tap may have logged, so that the one line counted below comes
    // from the press.
    t.ClearLog();
    t.Press("ButtonRandomSwordPressed");
    // The sword and the click must not depend on the burst: a prefab that fails to load costs one
    // log line and nothing else.
    EXPECT_EQ(ActiveSwords(t), std::vector<int>{1});
    EXPECT_EQ(t.logLines().size(), 1u);
    EXPECT_EQ(SoundNames(t), std::vector<std::string>{"Sounds/Click"});
}

}  // namespace
}  // namespace dl::maintest
