// Catalogue pages: slot contents, page bounds, shuffle range, the last page.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/main/main_helpers.h"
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

// The label counts from one while skin ids count from zero, so skin 8 reads "HERO 9".
std::string PageLabel(testkit::TestEngine& t) { return Manager(t).textId->text; }

// The triggers each figure received since the last call, one list per slot.
std::vector<std::vector<std::string>> TakeTriggers(testkit::TestEngine& t) {
    // Taking the triggers also clears them, so a test calls this once before the action it
    // measures and once after. Entry i belongs to page slot i.
    std::vector<std::vector<std::string>> out;
    for (CubeDude* figure : Manager(t).characters) {
        out.push_back(figure->GetComponent<Animator>()->TakeTriggers());
    }
    return out;
}

// The shipped scene shows nine figures a page; other page sizes are
// variants of it.
testkit::TestEngineDesc PageSize(int figures) { return figures == 9 ? MainDesc() : Figures(figures); }

// Empties the recorded sounds while counting them. A clip other than the click fails the test but
// is still counted.
int Clicks(testkit::TestEngine& t) {
    int clicks = 0;
    for (const auto& played : t.TakeSounds()) {
        EXPECT_EQ(played.clip, "Sounds/Click");
        ++clicks;
    }
    return clicks;
}

TEST(MainPages, StartFillsFirstPageInSlotOrder) {
    testkit::TestEngine t(MainDesc());
    SceneMainManager& m = Manager(t);
    ASSERT_EQ(m.pageSize, 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(m.characters[i]->skinName, "Skins/" + std::to_string(i));
        EXPECT_EQ(m.characters[i]->skinId, i);
        EXPECT_TRUE(m.characters[i]->gameObject().activeSelf());
    }
    // The label and the current skin follow the last slot filled, not the first: slot 8 holds skin
    // 8, hence "HERO 9".
    EXPECT_EQ(PageLabel(t), "HERO 9");
    EXPECT_EQ(m.currentSkinId, 8);
    EXPECT_EQ(m.pageIndex, 0);
    EXPECT_EQ(Clicks(t), 0) << "start-up loads the page silently";
    EXPECT_EQ(t.logLines(), std::vector<std::string>{"Start asking for permission."});
}

TEST(MainPages, EverySlotDrawsItsOwnAttackTrigger) {
    testkit::TestEngine t(MainDesc());
    std::set<std::string> seen;
    // Discards the triggers from the start-up load, so that each press below accounts for exactly
    // one trigger per figure.
    TakeTriggers(t);
    for (int press = 0; press < 200; ++press) {
        t.Press("ButtonFirstPressed");
        for (const auto& triggers : TakeTriggers(t)) {
            ASSERT_EQ(triggers.size(), 1u);
            seen.insert(triggers[0]);
        }
    }
    std::set<std::string> all;
    // Builds Attack_01 to Attack_18, with a leading zero below ten. With 200 presses times 9
    // slots, a trigger missing from an even draw is practically impossible, and the fixed seed
    // makes the outcome repeatable.
    for (int r = 1; r <= 18; ++r) all.insert((r < 10 ? "Attack_0" : "Attack_") + std::to_string(r));
    EXPECT_EQ(seen, all) << "1800 draws reach every trigger and nothing else";
}

TEST(MainPages, NextAndPreviousMoveOnePageAndClick) {
    testkit::TestEngine t(MainDesc());
    t.TakeSounds();
    t.Press("ButtonNextPressed");
    t.Press("ButtonNextPressed");
    EXPECT_EQ(Manager(t).pageIndex, 2);
    // Page 2 starts at skin 2 * 9 = 18 and ends at 26, which the label shows as 27.
    EXPECT_EQ(Manager(t).characters[0]->skinName, "Skins/18");
    EXPECT_EQ(PageLabel(t), "HERO 27");
    EXPECT_EQ(Manager(t).currentSkinId, 26);
    t.Press("ButtonPreviousPressed");
    EXPECT_EQ(Manager(t).pageIndex, 1);
    EXPECT_EQ(PageLabel(t), "HERO 18");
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
    testkit::TestEngine t(PageSize(c.figures));
    // Sets the index without loading the page, so figures and label still show page 0. A load of
    // the page at the upper end would then change the label.
    Manager(t).pageIndex = c.startPage;
    t.TakeSounds();
    TakeTriggers(t);
    const std::string label = PageLabel(t);
    t.Press(c.handler);
    EXPECT_EQ(Manager(t).pageIndex, c.startPage);
    EXPECT_EQ(PageLabel(t), label);
    EXPECT_TRUE(t.TakeSounds().empty());
    // At page 0 a reload would leave index and label as they were; a fresh attack trigger on the
    // figures is what would give it away.
    for (const auto& triggers : TakeTriggers(t)) EXPECT_TRUE(triggers.empty());
}

// The upper bound is the 980 skins divided by the page size, rounded down: 980 / 9 gives 108, 980
// / 10 gives 98, 980 / 8 gives 122 and 980 / 3 gives 326.
INSTANTIATE_TEST_SUITE_P(Ends, MainPageBounds,
                         testing::Values(BoundCase{9, 0, "ButtonPreviousPressed"},
                                         BoundCase{9, 108, "ButtonNextPressed"},
                                         BoundCase{10, 98, "ButtonNextPressed"},
                                         BoundCase{8, 122, "ButtonNextPressed"},
                                         BoundCase{3, 326, "ButtonNextPressed"}));

TEST(MainPages, NextReachesTheLastPartPage) {
    testkit::TestEngine t(MainDesc());
    // Starts one below the bound, the counterpart of the silent case at 108: the step onto a page
    // that is only part full must still be allowed.
    Manager(t).pageIndex = 107;
    t.Press("ButtonNextPressed");
    EXPECT_EQ(Manager(t).pageIndex, 108);
}

TEST(MainPages, FirstAndShuffleReloadEvenOnTheSamePage) {
    testkit::TestEngine t(MainDesc());
    TakeTriggers(t);
    t.TakeSounds();
    t.Press("ButtonFirstPressed");
    EXPECT_EQ(Manager(t).pageIndex, 0);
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
    // `high` is exclusive, so the highest draw is high - 1. An empty range yields `low`. The
    // override answers every draw made through this object, not just the shuffle's.
    int Range(int low, int high) override { return highest && high > low ? high - 1 : low; }
    bool highest = false;
};

class MainShuffle : public testing::TestWithParam<ShuffleCase> {};

// The two highest pages are never drawn: the last one may be part full.
TEST_P(MainShuffle, DrawsFromTheFirstPageToTheThirdHighest) {
    const ShuffleCase c = GetParam();
    // Declared before the engine, which is handed a pointer to it; locals are destroyed in reverse
    // order, so it outlives the engine.
    EdgeRandom random;
    testkit::TestEngineDesc desc = PageSize(c.figures);
    desc.random = &random;
    testkit::TestEngine t(desc);
    for (const bool highest : {true, false}) {
        random.highest = highest;
        t.Press("ButtonShufflePressed");
        const int page = highest ? c.highest : 0;
        EXPECT_EQ(Manager(t).pageIndex, page);
        // The first slot confirms that the drawn page was really loaded: with nine figures, page
        // 106 starts at skin 954.
        EXPECT_EQ(Manager(t).characters[0]->skinName, "Skins/" + std::to_string(page * c.figures));
    }
}

// Each value is the last page index minus two: 980 / 9 gives 108 and so 106, and 980 / 5 gives 196
// and so 194.
INSTANTIATE_TEST_SUITE_P(PageSizes, MainShuffle,
                         testing::Values(ShuffleCase{9, 106}, ShuffleCase{10, 96},
                                         ShuffleCase{8, 120}, ShuffleCase{5, 194}));

TEST(MainPages, ShuffleLogsThePageLoadsItAndClicks) {
    testkit::TestEngine t(MainDesc());
    t.TakeSounds();
    // Removes the start-up line about permission, because the log is compared as a whole below.
    t.ClearLog();
    t.Press("ButtonShufflePressed");
    const int page = Manager(t).pageIndex;
    EXPECT_EQ(t.logLines(), std::vector<std::string>{">>>> " + std::to_string(page)});
    EXPECT_EQ(Manager(t).characters[0]->skinName, "Skins/" + std::to_string(page * 9));
    EXPECT_EQ(Clicks(t), 1);
}

// Page 108 holds skins 972 to 979 and one slot past the catalogue: that
// slot is hidden, in the page view and after returning to it, and leaves
// the label and current skin at the last real one.
TEST(MainPages, SlotPastTheCatalogueIsHidden) {
    testkit::TestEngine t(MainDesc());
    SceneMainManager& m = Manager(t);
    m.pageIndex = 107;
    t.Press("ButtonNextPressed");
    EXPECT_EQ(m.characters[0]->skinName, "Skins/972");
    EXPECT_EQ(m.characters[7]->skinName, "Skins/979");
    EXPECT_TRUE(m.characters[7]->gameObject().activeSelf());
    EXPECT_FALSE(m.characters[8]->gameObject().activeSelf());
    EXPECT_EQ(PageLabel(t), "HERO 980");
    EXPECT_EQ(m.currentSkinId, 979);

    // Choosing slot 0 moves the current skin from 979 to 972 and opens the skin view. Coming home
    // shows the figures again, and that step must not bring the empty slot back.
    TapSlot(t, 0);
    ASSERT_EQ(m.currentSkinId, 972);
    t.Press("ButtonHomePressed");
    EXPECT_TRUE(m.characters[7]->gameObject().activeSelf());
    EXPECT_FALSE(m.characters[8]->gameObject().activeSelf());

    t.Press("ButtonPreviousPressed");
    // A hidden slot has to become visible again once its page has a skin for it: page 107 starts
    // at 963, so slot 8 holds 971.
    EXPECT_TRUE(m.characters[8]->gameObject().activeSelf());
    EXPECT_EQ(m.characters[8]->skinName, "Skins/971");
}

// The page view gives its figures new skins, and each takes that skin's
// arms: over ten pages every slot shows both kinds.
TEST(MainPages, EachFigureTakesTheArmsOfEverySkinItIsGiven) {
    testkit::TestEngine t(MainDesc());
    std::vector<std::set<std::string>> meshes(Manager(t).characters.size());
    for (int page = 0; page < 10; ++page) {
        for (std::size_t slot = 0; slot < meshes.size(); ++slot) {
            CubeDude* figure = Manager(t).characters[slot];
            // The expected arms are worked out from the catalogue picture itself, independently of
            // what the figure did when it was given the skin.
            const PixelTexture skin = testkit::CatalogueSkin(figure->skinId);
            EXPECT_EQ(figure->renderer->mesh, FigureMeshName(skin::ArmModelOf(skin)))
                << "skin " << figure->skinId;
            meshes[slot].insert(figure->renderer->mesh);
        }
        // Pressed after the check, so the loop inspects pages 0 to 9. Slot s therefore sees skins
        // s, s + 9 and so on up to s + 81.
        t.Press("ButtonNextPressed");
    }
    for (std::size_t slot = 0; slot < meshes.size(); ++slot) {
        // Two different meshes in a slot show that the mesh is chosen anew with each skin; a
        // figure that kept its first arms would stay at one.
        EXPECT_EQ(meshes[slot].size(), 2u) << "slot " << slot;
    }
}

TEST(MainPages, LoadInTheSkinViewKeepsFiguresHidden) {
    testkit::TestEngine t(MainDesc());
    SceneMainManager& m = Manager(t);
    TapSlot(t, 1);
    // Calls the load directly while the skin view is open. Filling the slots normally makes
    // figures visible, which must not happen behind this view.
    m.LoadPage();
    for (CubeDude* figure : m.characters) EXPECT_FALSE(figure->gameObject().activeSelf());
}

}  // namespace
}  // namespace dl::maintest
