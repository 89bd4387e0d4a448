// Dear ImGui through the window and the renderer, frame by frame as the app
// loop runs it: images of textures by TextureHandle(), drawn over the
// scene, and the pointer of InputState reaching ImGui's widgets.

#include <gtest/gtest.h>

#include <imgui.h>

#include <functional>
#include <limits>
#include <optional>

#include "platform/ui/PixelFont.h"
#include "tests/platform/gl/GlFixture.h"
#include "tests/support/SkinImages.h"

namespace dl::gltest {
namespace {

using testkit::Describe;


class ImGuiFrames : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(t.LoadEmptyScene());
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ASSERT_TRUE(window->InitImGui());
        ASSERT_TRUE(renderer->InitImGui());
    }
    void TearDown() override {
        if (ImGui::GetCurrentContext()) {
            renderer->ShutdownImGui();
            window->ShutdownImGui();
            ImGui::DestroyContext();
        }
        GlScene::TearDown();
    }

    // One frame: `ui` builds a full-screen, undecorated ImGui window; the
    // empty scene is drawn, then the UI over it. At a framebuffer `scale`
    // above 1 (a high-DPI screen's), ImGui's window pixels are that many
    // framebuffer pixels on a side.
    PixelTexture UiFrame(const InputState& input, const std::function<void()>& ui,
                         float scale = 1) {
        window->BeginImGuiFrame(input);
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(io.DisplaySize.x / scale, io.DisplaySize.y / scale);
        io.DisplayFramebufferScale = ImVec2(scale, scale);
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("test", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
        ui();
        ImGui::End();
        ImGui::Render();
        renderer->DrawScene(t.scene(), window->drawableSize());
        renderer->RenderImGui(ImGui::GetDrawData());
        auto shot = renderer->ReadPixels();
        EXPECT_TRUE(shot);
        return shot ? std::move(shot.value()) : PixelTexture{};
    }

    // An upright image of `texture` with its top-left corner at (20, 20).
    void Image(const PixelTexture& texture) {
        ImGui::SetCursorScreenPos(ImVec2(20, 20));
        // GL holds row 0, the texture's bottom, at v = 0.
        ImGui::Image(renderer->TextureHandle(texture), ImVec2(64, 64), ImVec2(0, 1), ImVec2(1, 0));
    }

    // A pixel of the screen by window pixels from the top-left corner.
    Color32 Screen(const PixelTexture& shot, int x, int y) {
        return shot.GetPixel(x, shot.height() - 1 - y);
    }

    // White pixel-font text 39 pixels tall (multiple 3) in kTextBox, in
    // the fixture's context: ImGui's own ProggyClean at 13 pixels, as
    // UiContext builds it.
    static inline const ScreenRect kTextBox{{10, 10}, {170, 60}};
    static void Text() {
        pixel_font::Draw(*ImGui::GetWindowDrawList(), kTextBox, "Hi! 42", {.pixels = 39, .color = {1, 1, 1, 1}});
    }
    struct Pixels {
        int text = 0;   // the text's colour
        int other = 0;  // neither the text's colour nor what is there without it
    };
    Pixels InTextBox(const PixelTexture& shot, const PixelTexture& blank) {
        Pixels p;
        for (int y = static_cast<int>(kTextBox.min.y); y < static_cast<int>(kTextBox.max.y); ++y) {
            for (int x = static_cast<int>(kTextBox.min.x); x < static_cast<int>(kTextBox.max.x); ++x) {
                const Color32 c = Screen(shot, x, y);
                if (c == kWhite) {
                    ++p.text;
                } else if (c != Screen(blank, x, y)) {
                    ++p.other;
                }
            }
        }
        return p;
    }
};

TEST_F(ImGuiFrames, TextureHandleShowsTheTextureUprightInAnImage) {
    PixelTexture texture(2, 2);
    texture.SetPixel(0, 0, kRed);  // bottom left
    texture.SetPixel(1, 0, kGreen);
    texture.SetPixel(0, 1, kBlue);  // top left
    texture.SetPixel(1, 1, kWhite);
    texture.SetFilterMode(FilterMode::Point);
    const PixelTexture shot = UiFrame({}, [&] { Image(texture); });
    EXPECT_EQ(Screen(shot, 36, 36), kBlue) << Describe(Screen(shot, 36, 36));
    EXPECT_EQ(Screen(shot, 68, 36), kWhite);
    EXPECT_EQ(Screen(shot, 36, 68), kRed);
    EXPECT_EQ(Screen(shot, 68, 68), kGreen);
    EXPECT_EQ(renderer->TextureHandle(texture), renderer->TextureHandle(texture));
}

TEST_F(ImGuiFrames, ImagesFollowTheirTexturesPixelsEvenAtAReusedAddress) {
    std::optional<PixelTexture> texture;
    texture.emplace(1, 1);
    texture->SetPixel(0, 0, kRed);
    EXPECT_EQ(Screen(UiFrame({}, [&] { Image(*texture); }), 50, 50), kRed);
    // Same address and version, other pixels: what a freed and remade
    // texture looks like to the renderer.
    texture.emplace(1, 1);
    texture->SetPixel(0, 0, kGreen);
    EXPECT_EQ(Screen(UiFrame({}, [&] { Image(*texture); }), 50, 50), kGreen);
    // Edited in place without Apply: a UI image still shows what it holds.
    texture->SetPixel(0, 0, kBlue);
    EXPECT_EQ(Screen(UiFrame({}, [&] { Image(*texture); }), 50, 50), kBlue);
}

TEST_F(ImGuiFrames, WidgetsSeeThePointerOfTheInputState) {
    bool clicked = false;
    auto ui = [&] {
        ImGui::SetCursorScreenPos(ImVec2(20, 120));
        clicked = ImGui::Button("Tap", ImVec2(100, 40));
    };
    // Set by hand, as scripted input is: hover, press, release.
    InputState input;
    input.pointer = {70, 140};
    UiFrame(input, ui);
    input.pointerPressed = input.pointerHeld = true;
    UiFrame(input, ui);
    EXPECT_FALSE(clicked);
    input.pointerPressed = input.pointerHeld = false;
    UiFrame(input, ui);
    EXPECT_TRUE(clicked);

    // A press elsewhere does not click it.
    input.pointer = {150, 250};
    for (bool down : {true, false}) {
        input.pointerPressed = input.pointerHeld = down;
        UiFrame(input, ui);
        EXPECT_FALSE(clicked);
    }
}

// Each font pixel is a solid 3x3 block: the atlas is sampled nearest, so
// no edge is blended with what lies beneath.
TEST_F(ImGuiFrames, PixelFontTextIsSolidBlocksOfItsMultiple) {
    const PixelTexture blank = UiFrame({}, [] {});
    const Pixels p = InTextBox(UiFrame({}, Text), blank);
    EXPECT_GT(p.text, 0);
    EXPECT_EQ(p.text % 9, 0) << p.text << " text pixels";
    EXPECT_EQ(p.other, 0) << "blended pixels";
}

// The area of `shot` in `color`, in framebuffer pixels from the top-left
// corner, and how many pixels have the colour.
struct Area {
    glm::ivec2 min{std::numeric_limits<int>::max()};
    glm::ivec2 max{-1};  // inclusive
    int pixels = 0;
};
Area AreaOf(const PixelTexture& shot, Color32 color) {
    Area a;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.GetPixel(x, shot.height() - 1 - y) != color) continue;
            a.min = glm::min(a.min, glm::ivec2(x, y));
            a.max = glm::max(a.max, glm::ivec2(x, y));
            ++a.pixels;
        }
    }
    return a;
}

// ImGui's background list, a window's and the foreground list are each
// drawn from their own vertices and indices, in that order.
TEST_F(ImGuiFrames, EachDrawListDrawsItsOwnShapesInOrder) {
    const PixelTexture shot = UiFrame({}, [] {
        // A filled circle's indices are not a rectangle's 0, 1, 2, 0, 2, 3:
        // a list drawn with the circle's indices shows it.
        ImGui::GetBackgroundDrawList()->AddCircleFilled(ImVec2(40, 40), 20,
                                                        IM_COL32(0, 0, 255, 255));
        ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(30, 100), ImVec2(60, 120),
                                                  IM_COL32(255, 0, 0, 255));
        ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(50, 110), ImVec2(70, 140),
                                                      IM_COL32(0, 255, 0, 255));
    });
    EXPECT_EQ(Screen(shot, 40, 40), kBlue) << Describe(Screen(shot, 40, 40));
    const Area red = AreaOf(shot, kRed), green = AreaOf(shot, kGreen);
    EXPECT_EQ(green.min, glm::ivec2(50, 110));
    EXPECT_EQ(green.max, glm::ivec2(69, 139));
    EXPECT_EQ(green.pixels, 20 * 30);
    EXPECT_EQ(red.min, glm::ivec2(30, 100));
    EXPECT_EQ(red.max, glm::ivec2(59, 119));
    EXPECT_EQ(red.pixels, 30 * 20 - 10 * 10);  // less the corner under the green
}

// Translucent UI is mixed with the scene beneath by its alpha.
TEST_F(ImGuiFrames, TranslucentShapesBlendOverTheScene) {
    const PixelTexture shot = UiFrame({}, [] {
        ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(10, 10), ImVec2(30, 30),
                                                      IM_COL32(255, 255, 255, 128));
    });
    const Color32 seen = Screen(shot, 20, 20);
    EXPECT_TRUE(Near(seen, Color32{128, 128, 128, 255}, 1)) << Describe(seen);  // over black
}

// Shapes and clip rectangles are in window pixels, counted from the top:
// on the framebuffer they are that many times the framebuffer scale.
TEST_F(ImGuiFrames, ShapesAndClipRectanglesLandAtTheirWindowPixelsTimesTheScale) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const PixelTexture shot = UiFrame({}, [] {
            ImDrawList& list = *ImGui::GetBackgroundDrawList();
            list.AddRectFilled(ImVec2(50, 40), ImVec2(60, 45), IM_COL32(0, 255, 0, 255));
            list.PushClipRect(ImVec2(10, 20), ImVec2(40, 30));
            list.AddRectFilled(ImVec2(0, 0), ImVec2(50, 50), IM_COL32(255, 0, 0, 255));
            list.PopClipRect();
        }, static_cast<float>(scale));
        const Area green = AreaOf(shot, kGreen), red = AreaOf(shot, kRed);
        EXPECT_EQ(green.min, glm::ivec2(50, 40) * scale);
        EXPECT_EQ(green.max, glm::ivec2(60, 45) * scale - 1);
        EXPECT_EQ(green.pixels, 10 * 5 * scale * scale);
        EXPECT_EQ(red.min, glm::ivec2(10, 20) * scale);
        EXPECT_EQ(red.max, glm::ivec2(40, 30) * scale - 1);
        EXPECT_EQ(red.pixels, 30 * 10 * scale * scale);
    }
}

// Past the 64K vertices that 16-bit indices reach, a draw list goes on
// from a vertex offset; every rectangle lands where it was put.
TEST_F(ImGuiFrames, ADrawListPastSixtyFourThousandVerticesDrawsAllOfIt) {
    constexpr int kRects = 17000;  // four vertices each, one pixel each
    const int width = kWindowSize.x;
    const PixelTexture shot = UiFrame({}, [&] {
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        for (int i = 0; i < kRects; ++i) {
            const ImVec2 at(static_cast<float>(i % width), static_cast<float>(i / width));
            list.AddRectFilled(at, ImVec2(at.x + 1, at.y + 1), IM_COL32(0, 255, 0, 255));
        }
        EXPECT_GT(list.VtxBuffer.Size, 1 << 16);
        EXPECT_GT(list.CmdBuffer.back().VtxOffset, 0u);
    });
    const Area green = AreaOf(shot, kGreen);
    EXPECT_EQ(green.pixels, kRects);
    EXPECT_EQ(green.min, glm::ivec2(0, 0));
    EXPECT_EQ(green.max, glm::ivec2(width - 1, (kRects - 1) / width));
}

// Once uploaded, the atlas is kept in GL alone; a later start of the GUI
// builds and uploads it again.
TEST_F(ImGuiFrames, TheFontAtlasLivesInGlAloneAndComesBackAfterARestart) {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
    const PixelTexture blank = UiFrame({}, [] {});
    const int before = InTextBox(UiFrame({}, Text), blank).text;

    renderer->ShutdownImGui();
    ASSERT_TRUE(renderer->InitImGui());
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
    const Pixels after = InTextBox(UiFrame({}, Text), blank);
    EXPECT_EQ(after.text, before);
    EXPECT_EQ(after.other, 0);
}

}  // namespace
}  // namespace dl::gltest
