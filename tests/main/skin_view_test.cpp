// The skin view: switching views, the body's spin, the camera rig and the
// swords.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "main_fixture.h"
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
#include "ui/Rotator.h"

namespace dl::maintest {
namespace {

// Whether `t` faces `yaw` degrees about the vertical axis and nothing else.
testing::AssertionResult FacesYaw(const Transform& t, float yaw) {
    const float match = std::abs(glm::dot(t.rotation(), Transform::EulerToQuat({0.0f, yaw, 0.0f})));
    if (match > 0.99999f) return testing::AssertionSuccess();
    const glm::vec3 e = t.eulerAngles();
    return testing::AssertionFailure()
           << "faces (" << e.x << ", " << e.y << ", " << e.z << "), not yaw " << yaw;
}

std::vector<std::string> SoundNames(MainEngine& t) {
    std::vector<std::string> names;
    for (const auto& played : t.TakeSounds()) names.push_back(played.clip);
    return names;
}

// Open the skin view the way a tap does: through the figure's callback.
void TapSlot(MainEngine& t, int slot) {
    CubeDude* figure = t.manager().characters[slot];
    figure->clickedHandler(figure->skinId);
}

TEST(MainSkinView, TapOpensTheSkinOfThatSlot) {
    MainEngine t;
    SceneMainManager& m = t.manager();
    t.Press("ButtonNextPressed");
    t.Press("ButtonNextPressed");
    t.TakeSounds();
    TapSlot(t, 3);

    EXPECT_EQ(m.currentSkinId, 13) << "the page had left it at 14";
    EXPECT_EQ(m.characterShow->skinName, "Skins/13");
    EXPECT_EQ(t.object("Showcase/Number").GetComponent<Text>()->text, "# 14");
    EXPECT_FALSE(m.panelIndex->activeSelf());
    EXPECT_TRUE(m.panelShow->activeSelf());
    for (CubeDude* figure : m.characters) EXPECT_FALSE(figure->gameObject().activeSelf());
    EXPECT_TRUE(m.characterShow->gameObject().activeSelf());
    EXPECT_EQ(m.grid->position(), glm::vec3(0.0f, -2.39f, 0.0f));
    EXPECT_EQ(m.plane->position(), glm::vec3(0.0f, -2.4f, 0.0f));
    EXPECT_TRUE(FacesYaw(*m.showBody, 45.0f));
    EXPECT_EQ(SoundNames(t), std::vector<std::string>{"Sounds/Click"});
}

// The skin view shows one skin after another on the one showcase figure,
// its arms those of the skin on show.
TEST(MainSkinView, TheShowcaseTakesTheArmsOfEachSkinOpened) {
    MainEngine t;
    SceneMainManager& m = t.manager();
    const Body& body = *m.characterShow->body;
    std::set<skin::ArmModel> seen;
    for (int slot = 0; slot < 5; ++slot) {
        TapSlot(t, slot);
        const skin::ArmModel arms = skin::ArmModelOf(testkit::CatalogueSkin(m.currentSkinId));
        seen.insert(arms);
        EXPECT_EQ(body.armModel(), arms) << "skin " << m.currentSkinId;
        EXPECT_EQ(body.rightArm->front->width, arms == skin::ArmModel::Slim ? 3 : 4);
        EXPECT_EQ(body.leftArm2->front->width, arms == skin::ArmModel::Slim ? 3 : 4);
        t.Press("ButtonHomePressed");
    }
    EXPECT_EQ(seen.size(), 2u) << "the first page holds both kinds of arms";
}

TEST(MainSkinView, ShowBodyIsTheBodyInsideTheShowcase) {
    MainEngine t;
    EXPECT_EQ(&t.manager().showBody->gameObject(), &t.object("Showcase/Figure/Body"));
}

TEST(MainSkinView, HomeReturnsToThePageAsItWas) {
    MainEngine t;
    SceneMainManager& m = t.manager();
    t.Press("ButtonNextPressed");
    TapSlot(t, 2);
    t.TakeSounds();
    t.Press("ButtonHomePressed");

    EXPECT_TRUE(m.panelIndex->activeSelf());
    EXPECT_FALSE(m.panelShow->activeSelf());
    for (CubeDude* figure : m.characters) EXPECT_TRUE(figure->gameObject().activeSelf());
    EXPECT_FALSE(m.characterShow->gameObject().activeSelf());
    EXPECT_EQ(m.grid->position(), glm::vec3(0.0f, 0.1f, 0.0f));
    EXPECT_EQ(m.plane->position(), glm::vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m.characters[0]->skinName, "Skins/5") << "the page is not reloaded";
    EXPECT_EQ(m.currentSkinId, 7);
    EXPECT_EQ(m.pageIndex, 1);
    EXPECT_EQ(SoundNames(t), std::vector<std::string>{"Sounds/Click"});
}

struct SpinCase {
    bool right;
    bool left;
    float turn;  // degrees over one second
};

class MainSpin : public testing::TestWithParam<SpinCase> {};

TEST_P(MainSpin, HeldButtonsTurnTheBodyByFrameTime) {
    const SpinCase c = GetParam();
    for (const int frames : {4, 60}) {
        MainEngine t;
        TapSlot(t, 0);
        t.TakeSounds();
        if (c.right) t.Press("ButtonRotateRightHold");
        if (c.left) t.Press("ButtonRotateLeftHold");
        for (int i = 0; i < frames; ++i) t.RunFrame(1.0f / static_cast<float>(frames));
        EXPECT_TRUE(FacesYaw(*t.manager().showBody, 45.0f + c.turn)) << frames << " frames";
        EXPECT_TRUE(t.TakeSounds().empty()) << "holding makes no sound";
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainSpin,
                         testing::Values(SpinCase{false, false, 0.0f}, SpinCase{true, false, 147.0f},
                                         SpinCase{false, true, -147.0f},
                                         SpinCase{true, true, 147.0f}));

TEST(MainSkinView, ReleasingRightWhileLeftIsHeldReverses) {
    MainEngine t;
    TapSlot(t, 0);
    t.Press("ButtonRotateRightHold");
    t.Press("ButtonRotateLeftHold");
    t.RunFrame(0.5f);
    t.Press("ButtonRotateRightUnhold");
    t.RunFrame(0.25f);
    EXPECT_TRUE(FacesYaw(*t.manager().showBody, 45.0f + 73.5f - 36.75f));
    t.Press("ButtonRotateLeftUnhold");
    t.RunFrame(0.25f);
    EXPECT_TRUE(FacesYaw(*t.manager().showBody, 45.0f + 73.5f - 36.75f));
}

TEST(MainSkinView, OpeningAnotherSkinResetsOnlyTheBody) {
    MainEngine t;
    SceneMainManager& m = t.manager();
    TapSlot(t, 0);
    t.Press("ButtonRotateRightHold");
    t.RunFrame(0.5f);
    t.Press("ButtonRotateRightUnhold");
    const glm::quat rig = m.cameraRotator->transform().rotation();
    t.Press("ButtonHomePressed");
    TapSlot(t, 4);
    EXPECT_TRUE(FacesYaw(*m.showBody, 45.0f));
    EXPECT_EQ(m.cameraRotator->transform().rotation(), rig);
    EXPECT_EQ(m.cameraRotator->rotateSpeed, 40.0f);
}

TEST(MainSkinView, ToggleRotationStopsAtZeroThenTurnsFromThere) {
    MainEngine t;
    SceneMainManager& m = t.manager();
    Transform& rig = m.cameraRotator->transform();
    t.RunFrame(0.5f);
    EXPECT_FALSE(FacesYaw(rig, 30.0f)) << "the rig turns before the first press";
    t.TakeSounds();

    t.Press("ButtonToggleRotationPressed");
    EXPECT_EQ(m.cameraRotator->rotateSpeed, 0.0f);
    EXPECT_TRUE(FacesYaw(rig, 0.0f));
    t.RunFrame(0.5f);
    EXPECT_TRUE(FacesYaw(rig, 0.0f));

    t.Press("ButtonToggleRotationPressed");
    EXPECT_EQ(m.cameraRotator->rotateSpeed, 40.0f);
    t.RunFrame(0.5f);
    EXPECT_TRUE(FacesYaw(rig, 20.0f));
    EXPECT_EQ(SoundNames(t), (std::vector<std::string>{"Sounds/Click", "Sounds/Click"}));
}

std::vector<int> ActiveSwords(MainEngine& t) {
    std::vector<int> active;
    SceneObject& node = t.object("Swords");
    for (int i = 0; i < node.childCount(); ++i) {
        if (node.GetChild(i)->activeSelf()) active.push_back(i);
    }
    return active;
}

std::vector<SceneObject*> Bursts(MainEngine& t) {
    std::vector<SceneObject*> bursts;
    for (const auto& child : t.scene().root().children()) {
        if (child->name() == "Burst") bursts.push_back(child.get());
    }
    return bursts;
}

TEST(MainSwords, PressesFollowChildOrderAndWrap) {
    MainEngine t;
    for (const int expected : {1, 2, 0, 1}) {
        t.Press("ButtonRandomSwordPressed");
        EXPECT_EQ(ActiveSwords(t), std::vector<int>{expected});
        EXPECT_EQ(t.manager().swordIndex, expected);
    }
}

TEST(MainSwords, OneChildIsShownEveryTime) {
    MainEngine t(Swords(1));
    t.object("Swords/Sword0").SetActive(false);
    t.Press("ButtonRandomSwordPressed");
    t.Press("ButtonRandomSwordPressed");
    EXPECT_EQ(ActiveSwords(t), std::vector<int>{0});
    EXPECT_EQ(t.manager().swordIndex, 0);
}

TEST(MainSwords, BurstsAppearAtTheNodeAndLastTwoSecondsEach) {
    MainEngine t;
    t.TakeSounds();
    t.Press("ButtonRandomSwordPressed");
    ASSERT_EQ(Bursts(t).size(), 1u);
    const Transform& burst = Bursts(t)[0]->transform();
    EXPECT_EQ(burst.position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(FacesYaw(burst, 0.0f)) << "unrotated, whatever the node's angle";
    EXPECT_EQ(SoundNames(t), std::vector<std::string>{"Sounds/Click"});

    t.RunFrame(1.0f);
    t.Press("ButtonRandomSwordPressed");
    t.RunFrame(0.5f);
    EXPECT_EQ(Bursts(t).size(), 2u) << "overlapping bursts both live";
    t.RunFrame(0.75f);
    EXPECT_EQ(Bursts(t).size(), 1u) << "the first is gone after 2 seconds";
    t.RunFrame(1.0f);
    EXPECT_TRUE(Bursts(t).empty());
}

// The scene's own burst removes itself sooner than the controller does.
TEST(MainSwords, BurstGoneBeforeItsDelayedDestroyIsHarmless) {
    MainEngine t;
    t.manager().swordParticlePrefab = "SwordBurst";
    t.Press("ButtonRandomSwordPressed");
    t.ClearLog();
    for (int i = 0; i < 6; ++i) t.RunFrame(0.5f);
    for (const auto& child : t.scene().root().children()) EXPECT_NE(child->name(), "SwordBurst");
    EXPECT_EQ(t.logLines(), std::vector<std::string>{});
}

TEST(MainSwords, MissingBurstPrefabStillChangesTheSword) {
    MainEngine t;
    t.manager().swordParticlePrefab = "NoSuchBurst";
    t.TakeSounds();
    t.ClearLog();
    t.Press("ButtonRandomSwordPressed");
    EXPECT_EQ(ActiveSwords(t), std::vector<int>{1});
    EXPECT_EQ(t.logLines().size(), 1u);
    EXPECT_EQ(SoundNames(t), std::vector<std::string>{"Sounds/Click"});
}

}  // namespace
}  // namespace dl::maintest
