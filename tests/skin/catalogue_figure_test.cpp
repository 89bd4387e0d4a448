// The catalogue figure (CubeDude): flattening a skin into its display
// texture, merging a layer, and loading skins in a scene, at start-up and
// when the main screen fills it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Material.h"
#include "platform/SceneObject.h"
#include "skin/CubeDude.h"
#include "skin/FigureMesh.h"

#include "../support/PngFiles.h"
#include "../support/SkinImages.h"
#include "../support/TestEngine.h"

namespace dl {
namespace {

using testkit::ClearSecondLayer;
using testkit::Describe;
using testkit::ExpectedBlock;
using testkit::ExpectedConversion;
using testkit::ExpectedFlatten;
using testkit::kLayerRegions;
using testkit::MakeSlim;
using testkit::SameImage;
using testkit::TaggedTexture;

using testkit::CatalogueSkin;

// Checks how a 64x64 or 64x32 skin becomes a separate display texture and how that texture reaches
// a figure's renderer. The first tests call the static FlattenSkin and MergeLayer on generated
// pixels and compare the result with images computed by the testkit helpers. The scene tests place
// a figure, load skins into it and read the result back through Display, without running a frame.
// The start-up tests put skinName into scene JSON and run frames, so that the load comes from the
// component's own start. A refused load shows up as a new log line beside an unchanged texture.
std::shared_ptr<PixelTexture> Flatten(const PixelTexture& skin) {
    auto flat = CubeDude::FlattenSkin(skin);
    if (!flat) {
        ADD_FAILURE() << flat.error().message;
        return nullptr;
    }
    return flat.value();
}

// ---- Flattening ----

TEST(FlattenSkin, SkinWithClearSecondLayerComesOutUnchanged) {
    PixelTexture skin = TaggedTexture(64, 64, 1);
    // With every overlay alpha at 0 the merge has nothing to copy, so the whole image must match,
    // including pixels outside the layer regions.
    ClearSecondLayer(skin);
    auto flat = Flatten(skin);
    ASSERT_NE(flat, nullptr);
    EXPECT_TRUE(SameImage(*flat, skin));
}

// One base pixel, the overlay pixel above it and the first-layer pixel expected afterwards. The
// rule is replacement, not blending: {10, 20, 30, 128} over an opaque base gives exactly {10, 20,
// 30, 128}, with the overlay's alpha carried along.
struct OverlayCase {
    const char* name;
    Color32 base;
    Color32 overlay;
    Color32 expected;
};

TEST(FlattenSkin, EachOverlayPixelLandsOnItsOwnFirstLayerPixel) {
    const OverlayCase cases[] = {
        {"alpha 1/255 replaces whole", {200, 100, 50, 255}, {10, 20, 30, 1}, {10, 20, 30, 1}},
        {"alpha 128 replaces whole", {200, 100, 50, 255}, {10, 20, 30, 128}, {10, 20, 30, 128}},
        {"opaque replaces", {200, 100, 50, 255}, {1, 2, 3, 255}, {1, 2, 3, 255}},
        {"alpha 0 white keeps base", {200, 100, 50, 255}, {255, 255, 255, 0}, {200, 100, 50, 255}},
        {"alpha 0 colour keeps base", {200, 100, 50, 77}, {12, 34, 56, 0}, {200, 100, 50, 77}},
        {"alpha 0 over clear stays clear", {0, 0, 0, 0}, {9, 9, 9, 0}, {0, 0, 0, 0}},
        {"overlay over a clear base", {0, 0, 0, 0}, {9, 8, 7, 6}, {9, 8, 7, 6}},
    };
    for (const auto& region : kLayerRegions) {
        const int w = region.first.width, h = region.first.height;
        // The four corners catch offsets that are one off or mirrored, and (5, 3) catches x and y
        // being swapped. The spots need a region at least 6 wide and 4 high.
        const std::pair<int, int> spots[] = {{0, 0}, {w - 1, h - 1}, {w - 1, 0}, {0, h - 1}, {5, 3}};
        for (const auto& c : cases) {
            for (auto [dx, dy] : spots) {
                SCOPED_TRACE(std::string(region.name) + ", " + c.name + ", at +(" +
                             std::to_string(dx) + ", " + std::to_string(dy) + ")");
                PixelTexture skin = TaggedTexture(64, 64, 2);
                ClearSecondLayer(skin);
                skin.SetPixel(region.first.x + dx, region.first.y + dy, c.base);
                skin.SetPixel(region.second.x + dx, region.second.y + dy, c.overlay);
                // Copied after both pixels are set, so the overlay pixel is expected to stay in
                // the second layer. The single difference from the skin is the first-layer pixel
                // set on the next line.
                PixelTexture expected = skin;
                expected.SetPixel(region.first.x + dx, region.first.y + dy, c.expected);

                auto flat = Flatten(skin);
                ASSERT_NE(flat, nullptr);
                EXPECT_TRUE(SameImage(*flat, expected));
            }
        }
    }
}

TEST(FlattenSkin, FullSecondLayerCoversTheFirstAndStaysAsItWas) {
    const PixelTexture skin = TaggedTexture(64, 64, 3);  // opaque everywhere
    auto flat = Flatten(skin);
    ASSERT_NE(flat, nullptr);
    for (const auto& region : kLayerRegions) {
        EXPECT_TRUE(SameImage(ExpectedBlock(*flat, region.second), ExpectedBlock(skin, region.second)))
            << region.name << " second layer changed";
        // The first-layer block of the result is compared with the second-layer block of the
        // input: where the overlay is opaque, nothing of the base may remain.
        EXPECT_TRUE(SameImage(ExpectedBlock(*flat, region.first), ExpectedBlock(skin, region.second)))
            << region.name << " first layer not covered";
    }
    EXPECT_TRUE(SameImage(*flat, ExpectedFlatten(skin)));
}

TEST(FlattenSkin, MixedAlphasMatchThePixelByPixelMerge) {
    // The fixed seed repeats the same skin on every run, so a failure can be reproduced. Braced
    // initialisers are evaluated left to right, which also fixes the order of the four draws per
    // pixel.
    std::mt19937 rng(1234);
    // Zero is listed three times so that about 3 in 7 pixels keep their base; with evenly spread
    // alpha bytes only about 1 in 256 would.
    const std::uint8_t alphas[] = {0, 0, 0, 1, 128, 254, 255};
    PixelTexture skin(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            skin.SetPixel(x, y, {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                                 static_cast<std::uint8_t>(rng()), alphas[rng() % 7]});
        }
    }
    auto flat = Flatten(skin);
    ASSERT_NE(flat, nullptr);
    EXPECT_TRUE(SameImage(*flat, ExpectedFlatten(skin)));
}

TEST(FlattenSkin, DisplayTextureIsANewApplied64x64PointTextureWithoutMipmaps) {
    const PixelTexture skin = TaggedTexture(64, 64, 4);
    auto flat = Flatten(skin);
    ASSERT_NE(flat, nullptr);
    EXPECT_NE(flat.get(), &skin);
    EXPECT_EQ(flat->width(), 64);
    EXPECT_EQ(flat->height(), 64);
    EXPECT_FALSE(flat->mipmaps());
    EXPECT_EQ(flat->filterMode(), FilterMode::Point);
    EXPECT_GE(flat->version(), 1u) << "not applied";
    // The input is checked against a second texture generated from the same arguments, which
    // relies on TaggedTexture giving the same pixels each time.
    EXPECT_TRUE(SameImage(skin, TaggedTexture(64, 64, 4))) << "the skin passed in was changed";
}

TEST(FlattenSkin, LegacySkinIsConvertedOverAClearBase) {
    const PixelTexture legacy = TaggedTexture(64, 32, 5);
    auto flat = Flatten(legacy);
    ASSERT_NE(flat, nullptr);
    // The expected image takes two steps: the 64x32 skin is converted to 64x64 with no base skin
    // (nullptr), then its layers are merged. FlattenSkin has to do both in one call.
    EXPECT_TRUE(SameImage(*flat, ExpectedFlatten(ExpectedConversion(legacy, nullptr))));
}

TEST(FlattenSkin, OtherSizesAreRefused) {
    // Near misses of the two accepted sizes, 64x64 and 64x32: one pixel too many or too few, a
    // height between the two, the legacy size turned on its side, doubled sizes and an empty
    // texture.
    const std::pair<int, int> sizes[] = {{32, 32}, {64, 48}, {65, 64}, {128, 128},
                                         {64, 63}, {0, 0},   {32, 64}, {128, 32}};
    for (auto [w, h] : sizes) {
        auto flat = CubeDude::FlattenSkin(TaggedTexture(w, h, 6));
        EXPECT_FALSE(flat) << w << "x" << h;
    }
}

struct MergeCase {
    const char* name;
    std::vector<Color32> base, overlay, expected;
};

TEST(MergeLayer, ReplacesWhereverTheOverlayAlphaIsNotZero) {
    // The bases have alpha 4, 255 and 0, to show that the base's alpha plays no part in the
    // choice; the overlay's alpha alone decides.
    const Color32 b0{1, 2, 3, 4}, b1{5, 6, 7, 255}, b2{0, 0, 0, 0};
    const MergeCase cases[] = {
        {"empty lists", {}, {}, {}},
        {"all overlay alpha 0", {b0, b1, b2}, {{9, 9, 9, 0}, {255, 255, 255, 0}, {1, 1, 1, 0}}, {b0, b1, b2}},
        {"alpha 1 carries its alpha", {b0, b1}, {{7, 7, 7, 1}, {0, 0, 0, 1}}, {{7, 7, 7, 1}, {0, 0, 0, 1}}},
        {"mixed", {b0, b1, b2}, {{0, 0, 0, 0}, {40, 50, 60, 200}, {70, 80, 90, 255}},
         {b0, {40, 50, 60, 200}, {70, 80, 90, 255}}},
        {"clear black overlay keeps base", {b1}, {{0, 0, 0, 0}}, {b1}},
    };
    for (const auto& c : cases) {
        // MergeLayer writes into its first argument, so it gets a copy and the case table stays
        // const.
        std::vector<Color32> base = c.base;
        CubeDude::MergeLayer(base, c.overlay);
        EXPECT_EQ(base, c.expected) << c.name;
    }
}

TEST(MergeLayer, ShorterOverlayLeavesTheRestOfTheBase) {
    std::vector<Color32> base = {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}};
    // Merging stops at the end of the overlay: index 0 is replaced, while 1 and 2 have no overlay
    // pixel and keep their values.
    CubeDude::MergeLayer(base, {{9, 9, 9, 9}});
    EXPECT_EQ(base, (std::vector<Color32>{{9, 9, 9, 9}, {2, 2, 2, 2}, {3, 3, 3, 3}}));
}

// ---- In a scene ----

// What the figure's renderer shows now (null before anything was set).
std::shared_ptr<const PixelTexture> Display(CubeDude& dude) {
    // hasOwnMaterial is asked before material(), so a figure that has not been given its own
    // material answers null. Tests use that null to tell "nothing loaded yet" from a texture.
    if (!dude.renderer || !dude.renderer->hasOwnMaterial()) return nullptr;
    return dude.renderer->material().mainTexture;
}

// Gives each test an empty scene with one placed figure. A failed ASSERT in SetUp makes gtest skip
// the test body, so the tests can use dude without checking it again.
class CatalogueFigure : public ::testing::Test {
protected:
    void SetUp() override {
        auto st = t.LoadEmptyScene();
        ASSERT_TRUE(st) << st.error().message;
        dude = Place("FigureA");
        ASSERT_NE(dude, nullptr);
        ASSERT_EQ(dude->renderer, dude->gameObject().GetComponent<MeshRenderer>());
    }
    // Returns null both when the prefab cannot be instantiated and when it carries no CubeDude, so
    // callers assert on the result before using it.
    CubeDude* Place(const std::string& name) {
        auto placed = t.Instantiate("CatalogueFigure");
        if (!placed) {
            ADD_FAILURE() << placed.error().message;
            return nullptr;
        }
        placed.value()->SetName(name);
        return placed.value()->GetComponent<CubeDude>();
    }

    testkit::TestEngine t;
    CubeDude* dude = nullptr;
};

TEST_F(CatalogueFigure, LoadSkinResourceShowsTheFlattenedSkinAndKeepsTheWholePath) {
    dude->LoadSkinResource("Skins/7");
    EXPECT_EQ(dude->skinName, "Skins/7");
    auto shown = Display(*dude);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(SameImage(*shown, ExpectedFlatten(CatalogueSkin(7))));
    EXPECT_FALSE(shown->mipmaps());
    EXPECT_EQ(shown->filterMode(), FilterMode::Point);
    auto resource = t.resources().LoadTexture("Skins/7");
    ASSERT_TRUE(resource);
    EXPECT_NE(shown, resource.value()) << "the resource itself is shown, not a flattened copy";
    EXPECT_TRUE(t.logLines().empty());
}

TEST_F(CatalogueFigure, LoadSkinClearsTheNameAndShowsTheFlattenedTexture) {
    // Loaded first so that skinName is not empty; otherwise the check that LoadSkin clears it
    // would prove nothing.
    dude->LoadSkinResource("Skins/7");
    PixelTexture skin = TaggedTexture(64, 64, 21, 200);
    skin.SetPixel(40, 50, {1, 2, 3, 0});  // a clear hat pixel over the face
    dude->LoadSkin(skin);
    EXPECT_EQ(dude->skinName, "");
    auto shown = Display(*dude);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(SameImage(*shown, ExpectedFlatten(skin)));
}

TEST_F(CatalogueFigure, FiguresSharingAMaterialEachShowTheirOwnSkin) {
    CubeDude* other = Place("FigureB");
    ASSERT_NE(other, nullptr);
    // Precondition of the test: if the two renderers did not start from one shared material,
    // separate textures would say nothing about how a load treats that material.
    ASSERT_EQ(dude->renderer->sharedMaterial(), other->renderer->sharedMaterial());
    dude->LoadSkinResource("Skins/1");
    other->LoadSkinResource("Skins/2");
    ASSERT_NE(Display(*dude), nullptr);
    ASSERT_NE(Display(*other), nullptr);
    EXPECT_NE(&dude->renderer->material(), &other->renderer->material());
    EXPECT_TRUE(SameImage(*Display(*dude), ExpectedFlatten(CatalogueSkin(1))));
    EXPECT_TRUE(SameImage(*Display(*other), ExpectedFlatten(CatalogueSkin(2))));
    EXPECT_EQ(dude->renderer->sharedMaterial()->mainTexture, nullptr)
        << "the shared material was changed";
}

TEST_F(CatalogueFigure, EachLoadReplacesAndReleasesThePreviousDisplayTexture) {
    dude->LoadSkinResource("Skins/1");
    // A weak pointer watches the texture without keeping it alive. The shared pointer returned by
    // Display is gone at the end of this statement, so afterwards the texture lives only if
    // something else still holds it.
    std::weak_ptr<const PixelTexture> first = Display(*dude);
    ASSERT_FALSE(first.expired());
    dude->LoadSkinResource("Skins/1");  // the same skin again still makes a new one
    EXPECT_TRUE(first.expired()) << "the previous display texture is still held";
    std::weak_ptr<const PixelTexture> second = Display(*dude);
    dude->LoadSkin(TaggedTexture(64, 64, 3));
    EXPECT_TRUE(second.expired());
}

TEST_F(CatalogueFigure, LegacyCatalogueSkinIsFlattenedOverAClearBase) {
    const PixelTexture legacy = CatalogueSkin(13);
    ASSERT_EQ(legacy.height(), 32);
    dude->LoadSkinResource("Skins/13");
    auto shown = Display(*dude);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(SameImage(*shown, ExpectedFlatten(ExpectedConversion(legacy, nullptr))));
}

TEST_F(CatalogueFigure, SkinThatCannotBeLoadedKeepsWhatWasShownAndIsLogged) {
    dude->LoadSkinResource("Skins/4");
    const auto shown = Display(*dude);
    ASSERT_NE(shown, nullptr);
    // A copy of the pixels, kept beside the pointer: comparing pointers shows that the texture was
    // not swapped, and comparing pixels at the end shows that it was not overwritten in place.
    const PixelTexture before = *shown;
    t.ClearLog();

    dude->LoadSkinResource("Skins/99999");
    // skinName takes the requested path even when the load fails, so after a failure it no longer
    // names the skin on display.
    EXPECT_EQ(dude->skinName, "Skins/99999");
    EXPECT_EQ(Display(*dude), shown);
    ASSERT_EQ(t.logLines().size(), 1u);
    EXPECT_NE(t.logLines()[0].find("Skins/99999"), std::string::npos) << t.logLines()[0];

    dude->LoadSkin(TaggedTexture(32, 32, 1));  // not a skin size
    EXPECT_EQ(Display(*dude), shown);
    EXPECT_EQ(t.logLines().size(), 2u);

    // Here the resource exists but has the wrong size, so loading succeeds and flattening refuses
    // it. With the missing resource and the bad texture above, that makes three kinds of failure
    // and one log line for each.
    const std::string odd = t.AddTexture("Test/Odd", TaggedTexture(64, 48, 2));
    dude->LoadSkinResource(odd);
    EXPECT_EQ(Display(*dude), shown);
    EXPECT_EQ(t.logLines().size(), 3u);
    ASSERT_NE(Display(*dude), nullptr);
    EXPECT_TRUE(SameImage(*Display(*dude), before));
}

// ---- Arms ----

// One skin after another on the same figure, as a page view refills its
// figures: each shown skin brings the mesh of its arms, and one that cannot
// be shown leaves the mesh with the texture.
TEST_F(CatalogueFigure, EachSkinShownBringsTheMeshOfItsArms) {
    PixelTexture slim = TaggedTexture(64, 64, 40);
    MakeSlim(slim);
    // The order matters, because the figure keeps its state between steps. The refused 32x32 skin
    // follows a slim one, so a fall back to the classic mesh would show; the legacy skin after it
    // must then switch to classic.
    const struct {
        const char* what;
        PixelTexture skin;
        const char* mesh;
    } steps[] = {
        {"slim", slim, SLIM_FIGURE_MESH},
        {"classic", TaggedTexture(64, 64, 41), FIGURE_MESH},
        {"slim again", slim, SLIM_FIGURE_MESH},
        {"not a skin size", TaggedTexture(32, 32, 42), SLIM_FIGURE_MESH},
        {"legacy", TaggedTexture(64, 32, 43), FIGURE_MESH},
    };
    for (const auto& step : steps) {
        dude->LoadSkin(step.skin);
        EXPECT_EQ(dude->renderer->mesh, step.mesh) << step.what;
    }
}

// ---- Start-up load ----

std::string SceneWith(const std::string& figures) { return R"({"objects": [)" + figures + "]}"; }
// The override puts skinName in place before the component starts. The strings go into the JSON
// unescaped, so they must not contain quotes or backslashes.
std::string Figure(const std::string& name, const std::string& skinName, bool active = true) {
    return R"({"prefab": "CatalogueFigure", "name": ")" + name + R"(", "active": )" +
           (active ? "true" : "false") + R"(, "overrides": {"#CubeDude.skinName": ")" + skinName +
           R"("}})";
}

class CatalogueFigureStart : public ::testing::Test {
protected:
    // Returns before any frame has run, so a test can look at the figure or fill it between
    // loading and start. A scene that fails to load is reported and gives null.
    CubeDude* Load(const std::string& skinName, bool active = true) {
        auto st = t.LoadSceneJson("Cells", SceneWith(Figure("Cell", skinName, active)));
        if (!st) {
            ADD_FAILURE() << st.error().message;
            return nullptr;
        }
        return t.scene().Find("Cell")->GetComponent<CubeDude>();
    }
    testkit::TestEngine t;
};

TEST_F(CatalogueFigureStart, BareSkinNameInTheSceneIsLoadedAtStart) {
    CubeDude* dude = Load("5");
    ASSERT_NE(dude, nullptr);
    EXPECT_EQ(Display(*dude), nullptr) << "loaded before its start";
    t.RunFrame();
    EXPECT_EQ(dude->skinName, "Skins/5");
    auto shown = Display(*dude);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(SameImage(*shown, ExpectedFlatten(CatalogueSkin(5))));
    t.RunFrames(3);
    // Every load makes a new display texture, so the same pointer after three more frames proves
    // that no second load took place.
    EXPECT_EQ(Display(*dude), shown) << "the start-up load ran again";
    EXPECT_TRUE(t.logLines().empty());
}

TEST_F(CatalogueFigureStart, EmptySkinNameLoadsNothing) {
    CubeDude* dude = Load("");
    ASSERT_NE(dude, nullptr);
    t.RunFrames(2);
    EXPECT_EQ(Display(*dude), nullptr);
    EXPECT_EQ(dude->skinName, "");
    EXPECT_TRUE(t.logLines().empty());
}

TEST_F(CatalogueFigureStart, MissingSkinAtStartIsLoggedAndShowsNothing) {
    CubeDude* dude = Load("99999");
    ASSERT_NE(dude, nullptr);
    t.RunFrames(2);
    EXPECT_EQ(Display(*dude), nullptr);
    // Exactly one line after two frames: a missing skin is not tried again on each frame.
    ASSERT_EQ(t.logLines().size(), 1u);
    EXPECT_NE(t.logLines()[0].find("Skins/99999"), std::string::npos) << t.logLines()[0];
}

// The scene asks for skin 5, but the figure is filled with something else before its start runs.
// The start-up load must then leave the filled skin alone, whether it came by path or as a
// texture.
TEST_F(CatalogueFigureStart, FigureFilledBeforeItsStartKeepsTheFilledSkin) {
    const struct {
        const char* name;
        bool active;
        bool byTexture;
    } cases[] = {{"resource, active", true, false},
                 {"texture, active", true, true},
                 {"resource, hidden until after the fill", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CubeDude* dude = Load("5", c.active);
        ASSERT_NE(dude, nullptr);
        t.ClearLog();
        const PixelTexture texture = TaggedTexture(64, 64, 30);
        if (c.byTexture) {
            dude->LoadSkin(texture);
        } else {
            dude->LoadSkinResource("Skins/9");
        }
        // A hidden figure is filled first and activated afterwards, so its start comes after the
        // fill here too.
        if (!c.active) dude->gameObject().SetActive(true);
        t.RunFrames(2);

        // Shows that the start really ran; without it the test would also pass if the start-up
        // load had simply never had its chance.
        EXPECT_TRUE(dude->started());
        EXPECT_EQ(dude->skinName, c.byTexture ? "" : "Skins/9");
        auto shown = Display(*dude);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(SameImage(*shown, ExpectedFlatten(c.byTexture ? texture : CatalogueSkin(9))));
        // The streamed message is evaluated only when the expectation fails, so front() is never
        // called on an empty log.
        EXPECT_TRUE(t.logLines().empty()) << t.logLines().front();
    }
}

}  // namespace
}  // namespace dl
