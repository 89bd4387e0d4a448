// What UiSystem::Draw puts in an ImGui draw list: sprites with v flipped
// (texture row 0 is the bottom), horizontal fill, tints, only active
// elements; text in the pixel font at whole pixels, each texel a whole
// block of them.

#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PixelFont.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace dl::uitest {
namespace {

// The vertices drawn with one texture, in order.
struct Batch {
    // The handle passed to ImGui. With the test engine's renderer it is the address of the
    // PixelTexture itself, which is how the tests recognise a sprite's batch.
    ImTextureID texture;
    std::vector<ImDrawVert> vertices;
};

// Draws the UI into the background list of one ImGui frame and copies out
// what it holds.
std::vector<Batch> DrawUi(testkit::TestEngine& t, Renderer& renderer) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(t.window().x, t.window().y);
    // ImGui requires a positive time step on every frame after the first.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    // Layout goes before Draw, so that the drawing uses rectangles worked out for the scene as the
    // test has just left it.
    t.toolkit().Layout(t.scene(), t.window());
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    t.toolkit().Draw(t.scene(), list, renderer);
    std::vector<Batch> batches;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        // ImGui can leave a command without elements in the list; it draws nothing and would only
        // add an empty batch.
        if (cmd.ElemCount == 0) continue;
        // Triangles share corners, so a quad has six indices but four vertices. The set keeps each
        // vertex once, and its ascending order is the order in which the vertices were added,
        // which the "drawn last" checks depend on.
        std::set<ImDrawIdx> used;
        for (unsigned i = 0; i < cmd.ElemCount; ++i) used.insert(list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]);
        Batch b{cmd.TextureId, {}};
        // Indices are relative to the command's vertex offset, which is not zero once ImGui splits
        // a large list.
        for (ImDrawIdx index : used) b.vertices.push_back(list.VtxBuffer[static_cast<int>(cmd.VtxOffset + index)]);
        batches.push_back(std::move(b));
    }
    ImGui::Render();
    // The batches hold copies, so they stay valid when the next frame clears the draw list.
    return batches;
}

std::vector<ImDrawVert> WithTexture(const std::vector<Batch>& batches, ImTextureID texture) {
    std::vector<ImDrawVert> out;
    for (const Batch& b : batches) {
        if (b.texture == texture) out.insert(out.end(), b.vertices.begin(), b.vertices.end());
    }
    return out;
}

// Looks across all textures by exact colour. This finds solid images, glyphs and carets, so scenes
// give the things they tell apart different colours.
std::vector<ImDrawVert> WithColor(const std::vector<Batch>& batches, ImU32 col) {
    std::vector<ImDrawVert> out;
    for (const Batch& b : batches) {
        for (const ImDrawVert& v : b.vertices) {
            if (v.col == col) out.push_back(v);
        }
    }
    return out;
}

// Compares positions exactly, which works because the expected corners are whole pixels. The
// result points into the given vector, so that must outlive it; it is null when no vertex sits
// there.
const ImDrawVert* At(const std::vector<ImDrawVert>& vs, float x, float y) {
    for (const ImDrawVert& v : vs) {
        if (v.pos.x == x && v.pos.y == y) return &v;
    }
    return nullptr;
}

// Window 540x960, scale 0.5. "Picture" spans (170, 430)-(370, 530) and
// shows the 16x8 block at (8, 4) of a 32x16 sheet.
constexpr const char* DRAW_SCENE = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Picture", "components": [{"class": "UiRect", "sizeDelta": [400, 200]},
       {"class": "Image", "sprite": {"texture": "UiTest/Sheet", "rect": [8, 4, 16, 8]},
        "color": [1, 0.5, 0.25, 1]}]},
    {"name": "Bar", "components": [{"class": "UiRect", "anchoredPosition": [0, -400], "sizeDelta": [400, 40]},
       {"class": "Image", "color": [0, 1, 0, 1], "fillAmount": 0.25}]},
    {"name": "Off", "active": false, "components": [{"class": "UiRect", "sizeDelta": [400, 400]},
       {"class": "Image", "color": [1, 0, 0, 1]}]},
    {"name": "Fade", "components": [{"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
       "sizeDelta": [0, 0]}, {"class": "Image", "raycastTarget": false, "color": [0, 0, 0, 0.5]}]}
  ]}
]})";

class UiDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // The texture is registered before the load because the scene refers to it by path.
        t.AddTexture("UiTest/Sheet", PixelTexture(32, 16));
        auto st = t.LoadSceneJson("Test", DRAW_SCENE);
        ASSERT_TRUE(st) << st.error().message;
        picture = t.scene().Find("Canvas/Picture")->GetComponent<Image>();
        // ImTextureID is a pointer to non-const data, hence the cast; the address is only
        // compared.
        sheet = const_cast<PixelTexture*>(picture->sprite().texture.get());
    }

    // The gui option is on because DrawUi calls ImGui and makes no context of its own.
    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit, .gui = true}};
    Image* picture = nullptr;
    ImTextureID sheet = nullptr;
};

TEST_F(UiDrawing, SpriteTopEdgeTakesTheTopRowsOfItsBlock) {
    const auto vs = WithTexture(DrawUi(t, t.renderer()), sheet);
    ASSERT_EQ(vs.size(), 4u);
    const ImDrawVert* topLeft = At(vs, 170, 430);
    const ImDrawVert* bottomRight = At(vs, 370, 530);
    ASSERT_TRUE(topLeft && bottomRight);
    // The block covers columns 8 to 24 and rows 4 to 12 of the sheet. Row 0 is the bottom, so the
    // top left corner on screen takes column 8 and row 12, and the bottom right one column 24 and
    // row 4.
    EXPECT_FLOAT_EQ(topLeft->uv.x, 8.0f / 32);
    EXPECT_FLOAT_EQ(topLeft->uv.y, 12.0f / 16);  // row 4 + 8: the block's top
    EXPECT_FLOAT_EQ(bottomRight->uv.x, 24.0f / 32);
    EXPECT_FLOAT_EQ(bottomRight->uv.y, 4.0f / 16);
    // The tint is rounded to bytes: 0.5 * 255 = 127.5 gives 128 and 0.25 * 255 = 63.75 gives 64.
    EXPECT_EQ(topLeft->col, IM_COL32(255, 128, 64, 255));
}

TEST_F(UiDrawing, FillCutsTheSpriteAndTheSolidBarFromTheRight) {
    picture->fillAmount = 0.25f;
    const auto batches = DrawUi(t, t.renderer());
    const auto vs = WithTexture(batches, sheet);
    ASSERT_EQ(vs.size(), 4u);
    // The right edge moves to 170 + 200 * 0.25 = 220, and u is cut by the same share: 8 + 16 *
    // 0.25 = 12 columns. Moving only the edge would squeeze the whole block into the quarter.
    const ImDrawVert* bottomRight = At(vs, 220, 530);
    ASSERT_NE(bottomRight, nullptr) << "a quarter of the 200-pixel width";
    EXPECT_FLOAT_EQ(bottomRight->uv.x, 12.0f / 32) << "a quarter of the block, not all of it squeezed";

    const auto bar = WithColor(batches, IM_COL32(0, 255, 0, 255));
    ASSERT_FALSE(bar.empty());
    // Bar has the same width and centre as Picture, so a quarter of it also ends at x = 220.
    for (const ImDrawVert& v : bar) {
        EXPECT_GE(v.pos.x, 170.0f);
        EXPECT_LE(v.pos.x, 220.0f);
    }

    picture->fillAmount = 0.0f;
    // Nothing at all is expected at zero, not even a quad without width.
    EXPECT_TRUE(WithTexture(DrawUi(t, t.renderer()), sheet).empty());
}

TEST_F(UiDrawing, InactiveElementsAreNotDrawnAndTheFadeIsDrawnOverAll) {
    const auto batches = DrawUi(t, t.renderer());
    EXPECT_TRUE(WithColor(batches, IM_COL32(255, 0, 0, 255)).empty());
    const auto fade = WithColor(batches, IM_COL32(0, 0, 0, 128));
    // Anchors from 0 to 1 with no extra size stretch Fade over the canvas, so its corners are
    // those of the window.
    EXPECT_TRUE(At(fade, 0, 0) && At(fade, 540, 960));
    // Fade is the last child, and later siblings are drawn over earlier ones.
    EXPECT_EQ(batches.back().vertices.back().col, IM_COL32(0, 0, 0, 128)) << "drawn last";
}

TEST_F(UiDrawing, ButtonStateTintsItsImage) {
    // The state tint multiplies the image's own colour instead of replacing it: pressing scales
    // 255, 127.5 and 63.75 by about 0.78, to 199, 99 and 50, and leaves alpha alone. Disabled
    // scales the colour alike and also halves alpha.
    auto& button = t.scene().Find("Canvas/Picture")->AddComponent<Button>();
    const struct {
        const char* state;
        bool interactable, pressed;
        ImU32 col;
    } cases[] = {
        {"normal", true, false, IM_COL32(255, 128, 64, 255)},
        {"pressed", true, true, IM_COL32(199, 99, 50, 255)},
        {"disabled", false, false, IM_COL32(199, 99, 50, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        button.interactable = c.interactable;
        // Called on the component directly, so no pointer position or hit test is involved.
        if (c.pressed) button.PointerDown();
        const auto vs = WithTexture(DrawUi(t, t.renderer()), sheet);
        ASSERT_FALSE(vs.empty());
        EXPECT_EQ(vs.front().col, c.col);
        // Ends the press so that the next case does not start from a held button.
        button.PointerUp(false);
    }
}

TEST_F(UiDrawing, RoundedCornersStayInsideTheRect) {
    picture->cornerRadius = 20;
    picture->fillAmount = 0.1f;  // narrower than two radii
    const auto vs = WithTexture(DrawUi(t, t.renderer()), sheet);
    // A plain quad has four vertices; more of them show that the corners were really rounded.
    EXPECT_GT(vs.size(), 4u);
    // Within the anti-aliased fringe of half a pixel.
    for (const ImDrawVert& v : vs) {
        // The fill leaves 200 * 0.1 = 20 pixels, x 170 to 190, at the full height of 430 to 530.
        // The limits add the fringe of 0.5 and a little slack for float error.
        EXPECT_GE(v.pos.x, 169.4f);
        EXPECT_LE(v.pos.x, 190.6f);
        EXPECT_GE(v.pos.y, 429.4f);
        EXPECT_LE(v.pos.y, 530.6f);
    }
}

TEST_F(UiDrawing, NoHandleFromTheRendererDrawsNoSprite) {
    // Stands in for a renderer that has no handle for the sprite. The sprite must then be left
    // out, while Bar, which needs no texture from the renderer, still appears.
    NullRenderer none;
    const auto batches = DrawUi(t, none);
    EXPECT_TRUE(WithTexture(batches, sheet).empty());
    EXPECT_FALSE(WithColor(batches, IM_COL32(0, 255, 0, 255)).empty()) << "solid images still draw";
}

// What lets every multiple land on whole pixels: one texel per font pixel,
// each fully on or off, and glyph corners and advances on whole texels.
// Hidden sprites readied ahead of their panels: a frame of DrawHidden()
// alone; the textures drawn and where they are clipped to.
std::vector<std::pair<ImTextureID, ImVec4>> DrawHiddenFrame(testkit::TestEngine& t) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(t.window().x, t.window().y);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // Neither Layout nor Draw runs in this frame, so whatever is in the list comes from
    // DrawHidden.
    t.toolkit().DrawHidden(t.scene(), list, t.renderer());
    std::vector<std::pair<ImTextureID, ImVec4>> drawn;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.ElemCount > 0) drawn.emplace_back(cmd.TextureId, cmd.ClipRect);
    }
    ImGui::Render();
    return drawn;
}

// Each sprite of the scene, shown or not, is drawn once, a frame at a time
// from the third frame on, clipped to outside the window; then nothing.
TEST_F(UiDrawing, HiddenSpritesAreEachDrawnOnceOutOfSight) {
    t.AddTexture("UiTest/Other", PixelTexture(8, 8));
    t.AddTexture("UiTest/Third", PixelTexture(5, 3));
    // Sheet is used twice, once by a shown image and once by a hidden one. C has no sprite, and D
    // is inactive inside a panel that is inactive too.
    ASSERT_TRUE(t.LoadSceneJson("Hidden", R"({"objects": [
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Shown", "components": [{"class": "UiRect"}, {"class": "Image", "sprite": {"texture": "UiTest/Sheet"}}]},
        {"name": "Panel", "active": false, "children": [
          {"name": "A", "components": [{"class": "UiRect"}, {"class": "Image", "sprite": {"texture": "UiTest/Other"}}]},
          {"name": "B", "components": [{"class": "UiRect"}, {"class": "Image", "sprite": {"texture": "UiTest/Sheet"}}]},
          {"name": "C", "components": [{"class": "UiRect"}, {"class": "Image", "color": [1, 0, 0, 1]}]},
          {"name": "D", "active": false, "components": [{"class": "UiRect"},
             {"class": "Image", "sprite": {"texture": "UiTest/Third"}}]}]}]}]})"));
    EXPECT_TRUE(DrawHiddenFrame(t).empty()) << "before PrepareImages";
    t.toolkit().PrepareImages();
    EXPECT_TRUE(DrawHiddenFrame(t).empty());
    EXPECT_TRUE(DrawHiddenFrame(t).empty());
    std::vector<ImTextureID> textures;
    // Ten frames are more than three textures need, so the spare ones would expose a texture drawn
    // a second time.
    for (int frame = 0; frame < 10; ++frame) {
        const auto drawn = DrawHiddenFrame(t);
        EXPECT_LE(drawn.size(), static_cast<std::size_t>(UiSystem::HIDDEN_PER_FRAME));
        for (const auto& [texture, clip] : drawn) {
            textures.push_back(texture);
            // The clip rectangle holds left, top, right and bottom in x, y, z and w. A right and
            // bottom edge at or below zero puts it off the window's top left corner, so no pixel
            // shows.
            EXPECT_LE(clip.z, 0.0f) << "clipped to outside the window";
            EXPECT_LE(clip.w, 0.0f);
        }
    }
    EXPECT_FALSE(t.toolkit().preparingImages());
    auto texture = [&](const char* path) {
        return static_cast<ImTextureID>(const_cast<PixelTexture*>(t.resources().LoadTexture(path).value().get()));
    };
    // Three entries for four sprites: Sheet is drawn once for both its users, C adds nothing, and
    // D counts although it is inactive twice over. The order is that of the scene.
    EXPECT_EQ(textures, (std::vector<ImTextureID>{texture("UiTest/Sheet"), texture("UiTest/Other"),
                                                  texture("UiTest/Third")}));
}

TEST(PixelFont, EveryGlyphPixelIsFullyOnOrOffAndOnTheGrid) {
    UiContext context;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // The atlas owns the pixel buffer, so it is valid only while the context above lives.
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    const ImFont& font = *atlas.Fonts[0];
    EXPECT_EQ(font.FontSize, static_cast<float>(pixel_font::DESIGN_SIZE));
    int grey = 0;
    int lit = 0;
    for (const ImFontGlyph& g : font.Glyphs) {
        for (float v : {g.X0, g.Y0, g.X1, g.Y1, g.AdvanceX}) EXPECT_EQ(v, std::round(v)) << "glyph " << g.Codepoint;
        // Glyph corners are stored as fractions of the atlas; multiplying by its size gives
        // texels, and rounding removes the float error.
        const int x0 = static_cast<int>(std::lround(g.U0 * w)), x1 = static_cast<int>(std::lround(g.U1 * w));
        const int y0 = static_cast<int>(std::lround(g.V0 * h)), y1 = static_cast<int>(std::lround(g.V1 * h));
        EXPECT_EQ(static_cast<float>(x1 - x0), g.X1 - g.X0) << "one texel per pixel";
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Four bytes per texel, of which the fourth is alpha, the coverage of the glyph.
                const unsigned char a = pixels[(y * w + x) * 4 + 3];
                grey += a != 0 && a != 255;
                lit += a == 255;
            }
        }
    }
    EXPECT_EQ(grey, 0);
    // Without this an atlas with no glyph pixels would pass the grey check.
    EXPECT_GT(lit, 0);
}

TEST(PixelFont, PicksTheNearestWholeMultiple) {
    const struct {
        float pixels, size;
    } cases[] = {{1, 13}, {13, 13}, {19, 13}, {20, 26}, {26, 26}, {45, 39}, {100, 104}, {500, 104}, {-3, 13}};
    // The size is 13 times the nearest whole number, held between 1 and 8: 19 / 13 = 1.46 gives
    // 13, 20 / 13 = 1.54 gives 26, 500 stops at 8 * 13 = 104, and -3 still gives 13.
    for (const auto& c : cases) EXPECT_EQ(pixel_font::SizeFor(c.pixels), c.size) << c.pixels;
}

TEST(PixelFont, RoundingUpNeverWrapsOrClipsWhatFitsAtTheAskedSize) {
    UiContext context;
    // "Shuffle" is 7 advances of 7 font pixels: 98 window pixels at 26.
    const struct {
        const char* name;
        const char* text;
        glm::vec2 box;
        float pixels, size;
    } cases[] = {
        {"rounded up, room to spare", "Shuffle", {200, 40}, 19.5f, 26},
        {"rounded up, one line would wrap", "Shuffle", {97.5f, 40}, 19.5f, 13},
        {"rounded up, too tall for the box", "Shuffle", {200, 21}, 19.5f, 13},
        {"rounded up by half a multiple", "Shuffle", {180, 80}, 45.5f, 39},
        {"rounded down is left alone, clipped or not", "Shuffle", {90, 40}, 30, 26},
        {"exact", "Shuffle", {98, 26}, 26, 26},
        {"as many lines as at the asked size", "Save to Pictures", {120, 200}, 19.5f, 26},
        {"a word split by the larger size", "Save to Pictures", {100, 200}, 19.5f, 13},
        {"empty text", "", {1, 1}, 19.5f, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The box starts at (10, 10) and not at the origin, so a mix-up of its far corner with its
        // size would show.
        EXPECT_EQ(pixel_font::FittedSize(c.text, {{10, 10}, glm::vec2(10) + c.box}, c.pixels), c.size);
    }
}

// Window 540x960, scale 0.5: "Label" spans (70, 430)-(470, 530).
class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        auto st = t.LoadSceneJson("Test", R"({"objects": [
          {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
            {"name": "Label", "components": [{"class": "UiRect", "sizeDelta": [800, 200]},
               {"class": "Text", "text": "Steve", "fontSize": 52, "color": [1, 1, 1, 1]}]}]}
        ]})");
        ASSERT_TRUE(st) << st.error().message;
        text = t.scene().Find("Canvas/Label")->GetComponent<Text>();
    }
    // Finds the text by its colour, white unless a test asks for another, and lays out and draws
    // anew on every call, so changes to the text take effect.
    std::vector<ImDrawVert> Glyphs(ImU32 col = IM_COL32_WHITE) { return WithColor(DrawUi(t, t.renderer()), col); }

    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit, .gui = true}};
    Text* text = nullptr;
};

TEST_F(TextDrawing, GlyphsSitOnWholePixelsInBlocksOfTheirMultiple) {
    const auto vs = Glyphs();
    ASSERT_EQ(vs.size(), 5u * 4) << "four corners per glyph";
    const ImVec2 atlas(static_cast<float>(ImGui::GetIO().Fonts->TexWidth),
                       static_cast<float>(ImGui::GetIO().Fonts->TexHeight));
    for (std::size_t i = 0; i < vs.size(); i += 4) {
        const ImDrawVert& a = vs[i];
        // ImGui writes a glyph's corners clockwise from the top left, so the vertex two further on
        // is the bottom right one.
        const ImDrawVert& c = vs[i + 2];
        EXPECT_EQ(a.pos.x, std::round(a.pos.x));
        EXPECT_EQ(a.pos.y, std::round(a.pos.y));
        EXPECT_EQ(c.pos.x, std::round(c.pos.x));
        EXPECT_EQ(c.pos.y, std::round(c.pos.y));
        // Font size 52 at scale 0.5 is 26 pixels, twice the design size of 13, so each texel must
        // cover two pixels each way.
        EXPECT_NEAR(c.pos.x - a.pos.x, 2 * (c.uv.x - a.uv.x) * atlas.x, 1e-3f) << "2x2 pixels a texel";
        EXPECT_NEAR(c.pos.y - a.pos.y, 2 * (c.uv.y - a.uv.y) * atlas.y, 1e-3f);
    }
    // 26 window pixels: multiple 2, on a centred line.
    float top = 1e9f, bottom = -1e9f;
    for (const ImDrawVert& v : vs) {
        top = std::min(top, v.pos.y);
        bottom = std::max(bottom, v.pos.y);
    }
    // The box is centred on y = 480 and the line is 26 pixels high, so the glyphs lie between 467
    // and 493.
    EXPECT_GE(top, 480.0f - 13);
    EXPECT_LE(bottom, 480.0f + 13);
}

TEST_F(TextDrawing, AlignmentPlacesTheLineInTheBox) {
    auto span = [&](TextAlign align) {
        text->alignment = align;
        const auto vs = Glyphs();
        // The start values lie far outside the window, so if no glyph is drawn they remain and the
        // position checks fail.
        float lo = 1e9f, hi = -1e9f;
        for (const ImDrawVert& v : vs) {
            lo = std::min(lo, v.pos.x);
            hi = std::max(hi, v.pos.x);
        }
        return std::pair{lo, hi};
    };
    // The slack of one advance is there because a glyph's quad can be narrower than its advance
    // and so start or end short of the box edge.
    const float glyph = 7.0f * 2;  // one advance at multiple 2
    const auto [leftLo, leftHi] = span(TextAlign::Left);
    EXPECT_NEAR(leftLo, 70.0f, glyph);
    const auto [rightLo, rightHi] = span(TextAlign::Right);
    EXPECT_NEAR(rightHi, 470.0f, glyph);
    const auto [midLo, midHi] = span(TextAlign::Center);
    EXPECT_NEAR((midLo + midHi) / 2, 270.0f, glyph);
    // Compares left edges of the same text, so its width cancels out: centred text starts midway
    // between the other two. One pixel is allowed for the snap to whole pixels.
    EXPECT_NEAR(rightLo - midLo, midLo - leftLo, 1.0f);
}

TEST_F(TextDrawing, LongTextWrapsInsideTheBox) {
    // 59 characters at 14 pixels each make 826 pixels, over twice the width of the 400-pixel box.
    text->text = "the quick brown fox jumps over the lazy dog again and again";
    const auto vs = Glyphs();
    std::set<float> lineTops;
    for (std::size_t i = 0; i < vs.size(); i += 4) {
        // Sorts glyph tops into bands of 26 pixels counted from the top of the box, since glyphs
        // of one line differ in height. A top at 461 is 31 below 430, so it loses 5 and falls in
        // the band at 456.
        lineTops.insert(vs[i].pos.y - std::fmod(vs[i].pos.y - 430.0f, 26.0f));
        EXPECT_GE(vs[i].pos.x, 70.0f);
        EXPECT_LE(vs[i + 2].pos.x, 470.0f);
    }
    EXPECT_GE(lineTops.size(), 2u);
}

TEST_F(TextDrawing, ShadowIsADarkCopyOneFontPixelDownRight) {
    text->shadow = true;
    const auto batches = DrawUi(t, t.renderer());
    const auto lit = WithColor(batches, IM_COL32_WHITE);
    const auto shade = WithColor(batches, IM_COL32(64, 64, 64, 255));
    // Must hold before the loop, which pairs the vertices of both copies by index.
    ASSERT_EQ(shade.size(), lit.size());
    for (std::size_t i = 0; i < lit.size(); ++i) {
        // One font pixel is two window pixels at this size, so the shadow is offset by 2 and not
        // by 1.
        EXPECT_EQ(shade[i].pos.x, lit[i].pos.x + 2);
        EXPECT_EQ(shade[i].pos.y, lit[i].pos.y + 2);
    }
}

TEST(InputFieldDrawing, CaretShowsOnlyWhileFocused) {
    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit, .gui = true}};
    ASSERT_TRUE(t.LoadSceneJson("Test", R"({"objects": [
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Field", "components": [{"class": "UiRect", "sizeDelta": [800, 100]},
           {"class": "InputField", "text": "abc", "color": [0, 0, 1, 1]}]}]}
    ]})"));
    auto* field = t.scene().Find("Canvas/Field")->GetComponent<InputField>();
    // Text and caret share the field's colour, so this counts the glyphs of "abc" alone, and any
    // growth once focused is the caret.
    const std::size_t idle = WithColor(DrawUi(t, t.renderer()), IM_COL32(0, 0, 255, 255)).size();
    field->SetFocused(true);
    const std::size_t focused = WithColor(DrawUi(t, t.renderer()), IM_COL32(0, 0, 255, 255)).size();
    EXPECT_EQ(focused, idle + 4) << "one more quad";
    field->SetText("");
    field->placeholder = "Type here";
    EXPECT_EQ(WithColor(DrawUi(t, t.renderer()), IM_COL32(0, 0, 255, 255)).size(), 4u) << "only the caret";
    // The placeholder is drawn at half the text's alpha, which keeps it out of the count of full
    // blue above.
    EXPECT_FALSE(WithColor(DrawUi(t, t.renderer()), IM_COL32(0, 0, 255, 128)).empty()) << "faded placeholder";
}

TEST(InputFieldDrawing, CaretMovesPastATypedSpace) {
    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit, .gui = true}};
    ASSERT_TRUE(t.LoadSceneJson("Test", R"({"objects": [
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Field", "components": [{"class": "UiRect", "sizeDelta": [800, 100]},
           {"class": "InputField", "color": [0, 0, 1, 1]}]}]}
    ]})"));
    auto* field = t.scene().Find("Canvas/Field")->GetComponent<InputField>();
    field->SetFocused(true);
    auto caretX = [&](const char* text) {
        field->SetText(text);
        // The last vertex is the same corner of the caret's quad on each call, so the x values can
        // be compared with one another.
        const auto vs = WithColor(DrawUi(t, t.renderer()), IM_COL32(0, 0, 255, 255));
        return vs.empty() ? -1.0f : vs.back().pos.x;  // the caret is drawn last
    };
    const float ab = caretX("ab");
    // A space has no visible pixels, so the caret has to follow the advance of the text and not
    // the edge of the last glyph drawn.
    EXPECT_GT(caretX("ab "), ab);
    EXPECT_GT(caretX("ab c"), caretX("ab "));
}

}  // namespace
}  // namespace dl::uitest
