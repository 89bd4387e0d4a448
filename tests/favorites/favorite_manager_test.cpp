// FavoriteManager: the exact stored strings, that every change saves the store,
// the capacity line, duplicates, bad entries, and the list surviving a
// restart on the same data folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favorites/FavoriteManager.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "tests/support/TestEngine.h"

namespace dl::test {
namespace {

constexpr const char* FAVORITES_SCENE = R"({"objects": [
  {"name": "Favorites", "components": [{"class": "FavoriteManager", "skinCount": 980}]}
]})";

class FavoriteManagerTest : public ::testing::Test {
protected:
    FavoriteManagerTest() { Start(); }
    void Start() { favorites_ = t.object("Favorites").GetComponent<FavoriteManager>(); }
    // A new engine with a new settings store read from the same data folder,
    // as after a restart of the app.
    void Restart() {
        t.Restart();
        Start();
    }
    // Writes `text` as the list and saves it, as an earlier run would have.
    void Stored(const std::string& text) {
        t.settings().SetString(FavoriteManager::KEY_FAV_IDS, text);
        ASSERT_TRUE(t.settings().Save().ok());
    }
    std::string InMemory() { return t.settings().GetString(FavoriteManager::KEY_FAV_IDS, "<missing>"); }
    // What a fresh store reads from the settings file.
    std::string OnDisk() const { return t.StoredString(FavoriteManager::KEY_FAV_IDS, "<missing>"); }

    testkit::TestEngine t{{.builtAssets = false,
                           .assets = {{"scenes/Favorites.json", FAVORITES_SCENE}},
                           .scene = "Favorites"}};
    FavoriteManager* favorites_ = nullptr;
};

TEST_F(FavoriteManagerTest, EmptyStoreIsAnEmptyListThatIsNotFull) {
    EXPECT_TRUE(favorites_->FavoritedSkinIds().empty());
    EXPECT_FALSE(favorites_->FullCapacity());
    EXPECT_FALSE(favorites_->SkinIdIsInFavorite(0));
}

TEST_F(FavoriteManagerTest, FirstAddIsSavedAtOnce) {
    favorites_->AddSkinId(7);
    EXPECT_EQ(InMemory(), "7");
    EXPECT_EQ(OnDisk(), "7");
    EXPECT_EQ(favorites_->FavoritedSkinIds(), std::vector<int>{7});
}

TEST_F(FavoriteManagerTest, ChangesWriteTheExactStringAndSave) {
    const struct {
        const char* before;
        bool add;
        int id;
        const char* after;
    } cases[] = {
        {"7", true, 12, "7,12"},
        {"7,12", true, 979, "7,12,979"},
        {"7,12,3", false, 12, "7,3"},
        {"7,12,3", false, 7, "12,3"},
        {"7", false, 7, ""},
        {"7,12,7", false, 7, "12,7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.add ? " add " : " remove ") + std::to_string(c.id));
        Stored(c.before);
        if (c.add) {
            favorites_->AddSkinId(c.id);
        } else {
            favorites_->RemoveSkinId(c.id);
        }
        EXPECT_EQ(InMemory(), c.after);
        EXPECT_EQ(OnDisk(), c.after);
    }
}

TEST_F(FavoriteManagerTest, RemovingAnAbsentIdWritesNothing) {
    Stored("7,12,3");
    t.settings().SetString(FavoriteManager::KEY_FAV_IDS, "7,,12,3");  // unsaved, to see whether a Save happens
    favorites_->RemoveSkinId(5);
    EXPECT_EQ(InMemory(), "7,,12,3");
    EXPECT_EQ(OnDisk(), "7,12,3");
}

TEST_F(FavoriteManagerTest, DuplicateIsFoundAndOnlyItsFirstOccurrenceRemoved) {
    Stored("4,9,4");
    EXPECT_TRUE(favorites_->SkinIdIsInFavorite(4));
    favorites_->RemoveSkinId(4);
    EXPECT_EQ(favorites_->FavoritedSkinIds(), (std::vector<int>{9, 4}));
    EXPECT_TRUE(favorites_->SkinIdIsInFavorite(4));
}

TEST_F(FavoriteManagerTest, FullFromSixteenEntriesAndAddStillAppendsASeventeenth) {
    std::string list;
    for (int id = 0; id < FavoriteManager::CAPACITY - 1; ++id) list += (id ? "," : "") + std::to_string(id * 10);
    Stored(list);
    EXPECT_FALSE(favorites_->FullCapacity());
    favorites_->AddSkinId(500);
    EXPECT_TRUE(favorites_->FullCapacity());
    favorites_->AddSkinId(600);
    EXPECT_EQ(favorites_->FavoritedSkinIds().size(), 17u);
    EXPECT_EQ(favorites_->FavoritedSkinIds().back(), 600);
    EXPECT_TRUE(favorites_->FullCapacity());
}

TEST_F(FavoriteManagerTest, ReadingSkipsEmptyPartsAndBadEntriesWithOneLogLineEach) {
    const struct {
        const char* stored;
        std::vector<int> ids;
        size_t logLines;
    } cases[] = {
        {"7,,12", {7, 12}, 0},
        {",7,12,", {7, 12}, 0},
        {"-3,0", {0}, 1},
        {"-5,99999,979,980", {979}, 3},
        {"7,abc,12", {7, 12}, 1},
        {"7, 12,12x,+5", {7}, 3},
        {"99999999999,3", {3}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Stored(c.stored);
        t.ClearLog();
        EXPECT_EQ(favorites_->FavoritedSkinIds(), c.ids);
        EXPECT_EQ(t.logLines().size(), c.logLines);
    }
}

TEST_F(FavoriteManagerTest, AddingToAListWithBadEntriesDropsThem) {
    Stored("7,abc");
    favorites_->AddSkinId(12);
    EXPECT_EQ(OnDisk(), "7,12");
}

TEST_F(FavoriteManagerTest, ListSurvivesARestartOnTheSameDataFolder) {
    favorites_->AddSkinId(7);
    favorites_->AddSkinId(12);
    favorites_->AddSkinId(3);
    favorites_->RemoveSkinId(12);
    Restart();
    EXPECT_EQ(favorites_->FavoritedSkinIds(), (std::vector<int>{7, 3}));
    EXPECT_TRUE(favorites_->SkinIdIsInFavorite(3));
    EXPECT_FALSE(favorites_->SkinIdIsInFavorite(12));
}

// Restart() reads the file afresh without saving what was in memory: a
// crash or a kill right after the add.
TEST_F(FavoriteManagerTest, TheFirstAddSurvivesACrash) {
    favorites_->AddSkinId(7);
    Restart();
    EXPECT_EQ(favorites_->FavoritedSkinIds(), std::vector<int>{7});
}

}  // namespace
}  // namespace dl::test
