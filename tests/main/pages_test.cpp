// Catalogue pages: slot contents, page bounds, shuffle range, the last page.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "main_fixture.h"
#include "platform/Random.h"
#include "platform/Animator.h"
#include "platform/Material.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "skin/CubeDude.h"
#include "skin/FigureMesh.h"
#include "skin/SkinLayout.h"
#include "tests/support/PngFiles.h"

namespace dl::maintest {
namespace {

std::string PageLabel(MainEngine& t) { return t.manager().textId->text; }

// The triggers each figure received since the last call, one list per slot.
std::vector<std::vector<std::string>> TakeTriggers(MainEngine& t) {
    std::vector<std::vector<std::string>> out;
    for (CubeDude* figure : t.manager().characters) {
        out.push_back(figure->GetComponent<Animator>()->TakeTriggers());
    }
    return out;
}

int Clicks(MainEngine& t) {
    int clicks = 0;
    for (const auto& played : t.TakeSounds()) {
        EXPECT_EQ(played.clip, "Sounds/Click");
        ++clicks;
    }
    return clicks;
}

TEST(MainPages, StartFillsFirstPageInSlotOrder) {
    MainEngine t;
    SceneMainManager& m = t.manager();
    ASSERT_EQ(m.pageSize, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.characters[i]->skinName, "Skins/" + std::to_string(i));
        EXPECT_EQ(m.characters[i]->skinId, i);
        EXPECT_TRUE(m.characters[i]->gameObject().activeSelf());
    }
    EXPECT_EQ(PageLabel(t), "HERO 5");
    EXPECT_EQ(m.currentSkinId, 4);
    EXPECT_EQ(m.pageIndex, 0);
    EXPECT_EQ(Clicks(t), 0) << "start-up loads the page silently";
    EXPECT_EQ(t.logLines(), std::vector<std::string>{});
}

TEST(MainPages, EverySlotDrawsItsOwnAttackTrigger) {
    MainEngine t;
    std::set<std::string> seen;
    TakeTriggers(t);
    for (int press = 0; press < 200; ++press) {
        t.Press("ButtonFirstPressed");
        for (const auto& triggers : TakeTriggers(t)) {
            ASSERT_EQ(triggers.size(), 1u);
            seen.insert(triggers[0]);
        }
    }
    std::set<std::string> all;
    for (int r = 1; r <= 18; ++r) all.insert((r < 10 ? "Attack_0" : "Attack_") + std::to_string(r));
    EXPECT_EQ(seen, all) << "1000 draws reach every trigger and nothing else";
}

TEST(MainPages, NextAndPreviousMoveOnePageAndClick) {
    MainEngine t;
    t.TakeSounds();
    t.Press("ButtonNextPressed");
    t.Press("ButtonNextPressed");
    EXPECT_EQ(t.manager().pageIndex, 2);
    EXPECT_EQ(t.manager().characters[0]->skinName, "Skins/10");
    EXPECT_EQ(PageLabel(t), "HERO 15");
    EXPECT_EQ(t.manager().currentSkinId, 14);
    t.Press("ButtonPreviousPressed");
    EXPECT_EQ(t.manager().pageIndex, 1);
    EXPECT_EQ(PageLabel(t), "HERO 10");
    EXPECT_EQ(Clicks(t), 3);
}

struct BoundCase {
    int figures;
    int startPage;
    const char* handler;
};

class MainPageBounds : public testing::TestWithParam<BoundCase> {};

// At either end the button does nothing at all: no page load, no sound.
TEST_P(MainPageBounds, ButtonAtTheEndIsSilent) {
    const BoundCase c = GetParam();
    MainEngine t(Figures(c.figures));
    t.manager().pageIndex = c.startPage;
    t.TakeSounds();
    TakeTriggers(t);
    const std::string label = PageLabel(t);
    t.Press(c.handler);
    EXPECT_EQ(t.manager().pageIndex, c.startPage);
    EXPECT_EQ(PageLabel(t), label);
    EXPECT_TRUE(t.TakeSounds().empty());
    for (const auto& triggers : TakeTriggers(t)) EXPECT_TRUE(triggers.empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, MainPageBounds,
                         testing::Values(BoundCase{5, 0, "ButtonPreviousPressed"},
                                         BoundCase{5, 196, "ButtonNextPressed"},
                                         BoundCase{10, 98, "ButtonNextPressed"},
                                         BoundCase{8, 122, "ButtonNextPressed"},
                                         BoundCase{3, 326, "ButtonNextPressed"}));

TEST(MainPages, NextReachesTheLastPartPage) {
    MainEngine t(Figures(3));
    t.manager().pageIndex = 325;
    t.Press("ButtonNextPressed");
    EXPECT_EQ(t.manager().pageIndex, 326);
}

TEST(MainPages, FirstAndShuffleReloadEvenOnTheSamePage) {
    MainEngine t;
    TakeTriggers(t);
    t.TakeSounds();
    t.Press("ButtonFirstPressed");
    EXPECT_EQ(t.manager().pageIndex, 0);
    for (const auto& triggers : TakeTriggers(t)) EXPECT_EQ(triggers.size(), 1u);
    EXPECT_EQ(Clicks(t), 1);
}

struct ShuffleCase {
    int figures;
    int highest;  // the highest page a shuffle may draw
};

// Draws the lowest or the highest number of whatever range is asked.
class EdgeRandom : public Random {
public:
    EdgeRandom() : Random(0) {}
    int Range(int low, int high) override { return highest && high > low ? high - 1 : low; }
    bool highest = false;
};

class MainShuffle : public testing::TestWithParam<ShuffleCase> {};

// The two highest pages are never drawn: the last one may be part full.
TEST_P(MainShuffle, DrawsFromTheFirstPageToTheThirdHighest) {
    const ShuffleCase c = GetParam();
    EdgeRandom random;
    MainSetup setup = Figures(c.figures);
    setup.random = &random;
    MainEngine t(setup);
    for (const bool highest : {true, false}) {
        random.highest = highest;
        t.Press("ButtonShufflePressed");
        const int page = highest ? c.highest : 0;
        EXPECT_EQ(t.manager().pageIndex, page);
        EXPECT_EQ(t.manager().characters[0]->skinName, "Skins/" + std::to_string(page * c.figures));
    }
}

INSTANTIATE_TEST_SUITE_P(PageSizes, MainShuffle,
                         testing::Values(ShuffleCase{10, 96}, ShuffleCase{8, 120},
                                         ShuffleCase{5, 194}));

TEST(MainPages, ShuffleLogsThePageLoadsItAndClicks) {
    MainEngine t;
    t.TakeSounds();
    t.ClearLog();
    t.Press("ButtonShufflePressed");
    const int page = t.manager().pageIndex;
    EXPECT_EQ(t.logLines(), std::vector<std::string>{">>>> " + std::to_string(page)});
    EXPECT_EQ(t.manager().characters[0]->skinName, "Skins/" + std::to_string(page * 5));
    EXPECT_EQ(Clicks(t), 1);
}

// Page 326 of three figures holds skins 978 and 979 and one slot past the
// catalogue: that slot is hidden, in the page view and after returning to
// it, and leaves the label and current skin at the last real one.
TEST(MainPages, SlotPastTheCatalogueIsHidden) {
    MainEngine t(Figures(3));
    SceneMainManager& m = t.manager();
    m.pageIndex = 325;
    t.Press("ButtonNextPressed");
    EXPECT_EQ(m.characters[0]->skinName, "Skins/978");
    EXPECT_EQ(m.characters[1]->skinName, "Skins/979");
    EXPECT_TRUE(m.characters[1]->gameObject().activeSelf());
    EXPECT_FALSE(m.characters[2]->gameObject().activeSelf());
    EXPECT_EQ(PageLabel(t), "HERO 980");
    EXPECT_EQ(m.currentSkinId, 979);

    m.characters[0]->clickedHandler(978);
    t.Press("ButtonHomePressed");
    EXPECT_TRUE(m.characters[1]->gameObject().activeSelf());
    EXPECT_FALSE(m.characters[2]->gameObject().activeSelf());

    t.Press("ButtonPreviousPressed");
    EXPECT_TRUE(m.characters[2]->gameObject().activeSelf());
    EXPECT_EQ(m.characters[2]->skinName, "Skins/977");
}

// The page view gives its figures new skins, and each takes that skin's
// arms: over ten pages every slot shows both kinds.
TEST(MainPages, EachFigureTakesTheArmsOfEverySkinItIsGiven) {
    MainEngine t;
    std::vector<std::set<std::string>> meshes(t.manager().characters.size());
    for (int page = 0; page < 10; ++page) {
        for (std::size_t slot = 0; slot < meshes.size(); ++slot) {
            CubeDude* figure = t.manager().characters[slot];
            const PixelTexture skin = testkit::CatalogueSkin(figure->skinId);
            EXPECT_EQ(figure->renderer->mesh, FigureMeshName(skin::ArmModelOf(skin)))
                << "skin " << figure->skinId;
            meshes[slot].insert(figure->renderer->mesh);
        }
        t.Press("ButtonNextPressed");
    }
    for (std::size_t slot = 0; slot < meshes.size(); ++slot) {
        EXPECT_EQ(meshes[slot].size(), 2u) << "slot " << slot;
    }
}

TEST(MainPages, LoadInTheSkinViewKeepsFiguresHidden) {
    MainEngine t;
    SceneMainManager& m = t.manager();
    m.characters[1]->clickedHandler(1);
    m.LoadPage();
    for (CubeDude* figure : m.characters) EXPECT_FALSE(figure->gameObject().activeSelf());
}

}  // namespace
}  // namespace dl::maintest
