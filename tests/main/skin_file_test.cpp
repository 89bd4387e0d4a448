// The skin view on a skin file: what the body wears, the skin on show that
// the exports read, and what a file that is no skin leaves alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"
#include "skin/Body.h"
#include "tests/main/main_helpers.h"
#include "tests/support/PngFiles.h"
#include "tests/support/SkinImages.h"

namespace dl::maintest {
namespace {
namespace fs = std::filesystem;

// Writes catalogue skins out as PNG files, opens them in the skin view and compares three things:
// the texture on the showcase body, the skin on show that the exports read, and the label and
// buttons around it. The body may wear a converted copy while the skin on show keeps the file's
// own pixels, so the two are checked apart. The manager's current catalogue skin is separate
// state, which opening a file must not change.
const Body& ShowcaseBodyOf(testkit::TestEngine& t) { return *Manager(t).showBody->gameObject().GetComponent<Body>(); }

std::string NumberLabel(testkit::TestEngine& t) {
    return t.object("Showcase/NumberCanvas/Number").GetComponent<Text>()->text;
}

TEST(MainSkinFile, TheBodyWearsTheFilesSkinAndALegacyOneConverted) {
    for (const int id : {40, 3}) {  // 3 is a legacy 64x32 skin
        SCOPED_TRACE(id);
        testkit::TestEngine t(MainDesc());
        const PixelTexture skin = testkit::CatalogueSkin(id);
        // The name on show is the file name without its extension, here "Mine".
        const fs::path file = t.dir() / "Mine.png";
        ASSERT_TRUE(testkit::WritePngFile(file, skin));
        Manager(t).ShowSkinFile(file.string());

        const Body& body = ShowcaseBodyOf(t);
        // Skin 3 is 32 pixels high, so the body needs the converted image, built with the body's
        // own empty template; skin 40 is worn as it is.
        const PixelTexture expected =
            id == 3 ? testkit::ExpectedConversion(skin, body.emptySkinTemplate.get()) : skin;
        ASSERT_TRUE(body.skinTexture);
        EXPECT_TRUE(testkit::SameImage(*body.skinTexture, expected));
        const ShownSkin& shown = Manager(t).shownSkin();
        ASSERT_TRUE(shown.texture);
        EXPECT_TRUE(testkit::SameImage(*shown.texture, skin)) << "the exports get the file's own size";
        EXPECT_EQ(shown.name, "Mine");
        EXPECT_FALSE(shown.fromCatalogue());
    }
}

TEST(MainSkinFile, TheSkinOnShowFollowsTheViewAndTheCatalogueKeepsItsOwn) {
    testkit::TestEngine t(MainDesc());
    SceneMainManager& m = Manager(t);
    // A catalogue skin comes first, so that there is a current id for the file to leave alone.
    m.ShowSkin(13);
    t.TakeSounds();

    const fs::path file = t.dir() / "Steve.png";
    ASSERT_TRUE(testkit::WritePngFile(file, testkit::CatalogueSkin(40)));
    m.ShowSkinFile(file.string());
    EXPECT_EQ(m.shownSkin().name, "Steve");
    EXPECT_EQ(NumberLabel(t), "Steve");
    EXPECT_EQ(m.currentSkinId, 13) << "the catalogue's current skin stays";
    EXPECT_FALSE(m.buttonFavorite->activeSelf());
    EXPECT_FALSE(m.buttonReport->activeSelf());
    EXPECT_TRUE(t.TakeSounds().empty()) << "no button was pressed";

    // A file that is no skin: the alert, and the skin on show as it was.
    m.ShowSkinFile((t.dir() / "gone.png").string());
    const Alert a = ShownAlert(t);
    EXPECT_TRUE(a.shown);
    EXPECT_FALSE(a.success);
    EXPECT_EQ(a.detail, "File not found.");
    EXPECT_EQ(m.shownSkin().name, "Steve");
    EXPECT_EQ(NumberLabel(t), "Steve");
    // The body is checked as well as the name: a failed load must not leave the old name over a
    // new texture.
    EXPECT_TRUE(testkit::SameImage(*ShowcaseBodyOf(t).skinTexture, testkit::CatalogueSkin(40)));
    CloseAlert(t);

    m.ShowSkin(2);
    EXPECT_TRUE(m.shownSkin().fromCatalogue());
    // Catalogue labels count from one, so id 2 reads "# 3".
    EXPECT_EQ(NumberLabel(t), "# 3");
    EXPECT_TRUE(m.buttonFavorite->activeSelf());
    EXPECT_TRUE(m.buttonReport->activeSelf());
}

}  // namespace
}  // namespace dl::maintest
