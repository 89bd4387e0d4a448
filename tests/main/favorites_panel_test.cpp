// The favourite toggle of the skin view and the favourites panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favorites/PanelFavorite.h"
#include "tests/main/main_helpers.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"

namespace dl::maintest {
namespace {

// The object at FavoriteSlot(i) must carry an Image, since the result is dereferenced at once. The
// reference is to the live component, so it shows what the slot holds at the time of each read.
Image& Slot(testkit::TestEngine& t, int i) {
    return *t.object(FavoriteSlot(i)).GetComponent<Image>();
}

std::string Stored(testkit::TestEngine& t) { return t.settings().GetString("favorited_ids", "<none>"); }

// The ids are pasted between quotes without escaping, so pass plain digits and commas: "7,12"
// gives {"favorited_ids": "7,12"}.
testkit::TestEngineDesc WithFavorites(const std::string& ids) {
    return Settings(R"({"favorited_ids": ")" + ids + R"("})");
}

// Ids(3) gives "100,101,102" and Ids(0) gives "". Ids have three digits as long as count stays at
// 900 or below.
std::string Ids(int count) {
    std::string ids;
    for (int i = 0; i < count; ++i) ids += (i ? "," : "") + std::to_string(100 + i);
    return ids;
}

TEST(FavoriteToggle, AddsThenRemovesTheSkinOnShow) {
    testkit::TestEngine t(MainDesc());
    Manager(t).ShowSkin(41);
    // Drops the sounds made on the way to the skin view, so the clips checked below come from the
    // toggle alone.
    t.TakeSounds();
    t.Press("ButtonAddFavoritePressed");
    EXPECT_EQ(Stored(t), "41");
    Alert a = ShownAlert(t);
    EXPECT_TRUE(a.shown && a.success);
    EXPECT_EQ(a.title, "Skin is added!");
    EXPECT_EQ(a.detail, "Skin is added to favorite.");
    EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Success"});

    CloseAlert(t);  // which opens the favourites panel
    t.Press("ButtonClosePanelFavoritePressed");
    t.TakeSounds();
    t.Press("ButtonAddFavoritePressed");
    EXPECT_EQ(Stored(t), "");
    a = ShownAlert(t);
    EXPECT_TRUE(a.shown && a.success);
    EXPECT_EQ(a.title, "Skin Removed!");
    EXPECT_EQ(a.detail, "It's removed from favorite.");
    EXPECT_TRUE(t.TakeClips().empty()) << "removal is silent";
}

// Two ids are stored beforehand, so the new skin must land behind them in slot 2, and slot 3 is
// the first that stays empty.
TEST(FavoriteToggle, ClosingTheAddedAlertOpensThePanelWithTheNewSkin) {
    testkit::TestEngine t(WithFavorites("7,12"));
    Manager(t).ShowSkin(41);
    t.Press("ButtonAddFavoritePressed");
    EXPECT_FALSE(t.object(kPanelFavorite).activeSelf()) << "not before the alert is closed";
    CloseAlert(t);
    EXPECT_TRUE(t.object(kPanelFavorite).activeSelf());
    EXPECT_EQ(Slot(t, 2).color, PanelFavorite::FILLED_TINT);
    // Compares texture pointers, so it passes only if loading the same path twice yields the same
    // texture object.
    EXPECT_EQ(Slot(t, 2).sprite().texture.get(), t.engine().services().resources.LoadTexture("Skins/41")->get());
    EXPECT_EQ(Slot(t, 3).color, PanelFavorite::EMPTY_TINT);
}

// The list holds 100 to 115, which fills the 16 slots. The limit may only stop additions: toggling
// skin 100, already listed, has to remove it.
TEST(FavoriteToggle, ASeventeenthIsRefusedButRemovingFromAFullListWorks) {
    testkit::TestEngine t(WithFavorites(Ids(16)));
    Manager(t).ShowSkin(41);
    t.TakeSounds();
    t.Press("ButtonAddFavoritePressed");
    EXPECT_EQ(Stored(t), Ids(16));
    Alert a = ShownAlert(t);
    EXPECT_FALSE(a.success);
    EXPECT_EQ(a.title, "Can't favorite skin!");
    EXPECT_EQ(a.detail, "Too many skins!");
    EXPECT_TRUE(t.TakeClips().empty());

    CloseAlert(t);
    Manager(t).ShowSkin(100);
    t.Press("ButtonAddFavoritePressed");
    EXPECT_EQ(ShownAlert(t).title, "Skin Removed!");
    // Cuts the first four characters, "100,", which leaves "101" to "115" in their old order.
    EXPECT_EQ(Stored(t), Ids(16).substr(4));
}

TEST(FavoritePanel, SlotsShowHeadsInOrderAndTheRestStayEmpty) {
    // 3 is a legacy 64x32 skin; 5000 is no skin of the catalogue and is
    // skipped when the list is read.
    testkit::TestEngine t(WithFavorites("3,41,5000,7"));
    // Only lines logged from here on count, so the message about 5000 has to come from opening the
    // panel and not from the start of the app.
    t.ClearLog();
    t.Press("ButtonShowFavoritePressed");
    EXPECT_TRUE(t.object(kPanelFavorite).activeSelf());
    struct Expect {
        bool filled;
        PixelRect rect;
    };
    // The head square is 8x8 and starts 8 pixels below the top edge. With y counted from the
    // bottom, that is 32 - 8 - 8 = 16 for the legacy skin and 64 - 8 - 8 = 48 for the other two.
    const Expect expected[] = {{true, {8, 16, 8, 8}}, {true, {8, 48, 8, 8}}, {true, {8, 48, 8, 8}}};
    for (int i = 0; i < kFavoriteSlots; ++i) {
        const Image& slot = Slot(t, i);
        // Three skins are left of the four ids, so only indices 0 to 2 may read the array. Later
        // slots take the unfilled default.
        const Expect e = i < 3 ? expected[i] : Expect{false, {}};
        EXPECT_EQ(slot.color, e.filled ? PanelFavorite::FILLED_TINT : PanelFavorite::EMPTY_TINT) << "slot " << i;
        EXPECT_EQ(slot.sprite().texture != nullptr, e.filled) << "slot " << i;
        if (!e.filled) continue;
        EXPECT_EQ(slot.sprite().rect, e.rect) << "slot " << i;
        EXPECT_EQ(slot.sprite().pivot, glm::vec2(0.0f)) << "slot " << i;
        EXPECT_EQ(slot.sprite().pixelsPerUnit, 1.0f) << "slot " << i;
    }
    EXPECT_TRUE(t.Logged("5000"));
    EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"});
}

TEST(FavoritePanel, PicturesMoveUpAfterTheFirstIsRemoved) {
    testkit::TestEngine t(WithFavorites("41,7"));
    t.Press("ButtonShowFavoritePressed");
    t.Press("ButtonFavoriteSkinPresssed", 0);  // skin 41
    t.Press("ButtonAddFavoritePressed");       // and off the list
    CloseAlert(t);
    t.Press("ButtonHomePressed");
    t.Press("ButtonShowFavoritePressed");
    EXPECT_EQ(Slot(t, 0).sprite().texture.get(), t.engine().services().resources.LoadTexture("Skins/7")->get());
    EXPECT_EQ(Slot(t, 1).color, PanelFavorite::EMPTY_TINT);
    // Slot 1 held skin 7 when the panel was first open, so its old picture has to be cleared as
    // well as its tint.
    EXPECT_EQ(Slot(t, 1).sprite().texture, nullptr);
}

TEST(FavoritePanel, PickingASlotOpensThatSkinAndEmptySlotsDoNothing) {
    testkit::TestEngine t(WithFavorites("7,41"));
    t.Press("ButtonShowFavoritePressed");
    t.TakeSounds();
    // Only slots 0 and 1 are filled, so slot 5 must neither leave the panel nor make a sound.
    t.Press("ButtonFavoriteSkinPresssed", 5);
    EXPECT_TRUE(t.object(kPanelFavorite).activeSelf());
    EXPECT_TRUE(t.TakeClips().empty());

    t.Press("ButtonFavoriteSkinPresssed", 1);
    EXPECT_EQ(Manager(t).currentSkinId, 41);
    EXPECT_TRUE(t.object(kPanelShow).activeSelf());
    EXPECT_FALSE(t.object(kPanelFavorite).activeSelf());
    // One pick plays the click twice. The outer parentheses keep the macro from splitting the
    // braced list at its comma.
    EXPECT_EQ(t.TakeClips(), (std::vector<std::string>{"Sounds/Click", "Sounds/Click"}));
}

TEST(FavoritePanel, CloseHidesAndClicks) {
    testkit::TestEngine t(MainDesc());
    t.Press("ButtonShowFavoritePressed");
    t.TakeSounds();
    t.Press("ButtonClosePanelFavoritePressed");
    EXPECT_FALSE(t.object(kPanelFavorite).activeSelf());
    EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"});
}

}  // namespace
}  // namespace dl::maintest
