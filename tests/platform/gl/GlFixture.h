#pragma once
// Drawing tests on a real GL context: one small offscreen window (SDL's
// "offscreen" video driver, Mesa through EGL) for the whole test run, and a
// fresh headless engine and GlRenderer per test. Without a context the
// tests are skipped.
//
//   TEST_F(GlScene, ...) {
//       ASSERT_TRUE(Load(R"({"objects": [ ... a Camera ... ]})"));
//       PixelTexture shot = Frame();       // one engine frame, drawn and read back
//       Color32 c = At(shot, Pixel(*camera, {0, 1, 0}));
//   }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/Camera.h"
#include "platform/PixelTexture.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/TestEngine.h"

namespace dl::gltest {

// Plain colours the drawing tests paint with and look for.
inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kGreen{0, 255, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};

// Window pixels of the test window, phone-shaped like the real one.
inline constexpr glm::ivec2 kWindowSize{180, 320};

// The run's window, created on first use and never closed: closing the
// last GL window unloads the driver, whose global allocations a leak check
// would then report. Its context is made current. Null (and the reason in
// `failure`) when there is no GL to be had.
SdlWindow* SharedWindow(std::string* failure = nullptr);

class GlScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { renderer.reset(); }

    // Writes animations/<name>.json for the scenes loaded after it; the
    // built controllers stay beside it unless replaced.
    void WriteController(const std::string& name, std::string_view json);
    // Loads a scene written as JSON; false (and a failure) on error.
    bool Load(std::string_view json);
    // Deactivates whatever is drawn below `path` but the figure's own boxes
    // (quads and the CubeDude mesh): items held in a hand, say.
    void HideAllButBoxes(std::string_view path);
    // One engine frame, then the scene drawn at the window's drawable size
    // and read back (row 0 at the bottom).
    PixelTexture Frame();
    // Where `world` lands in the drawable as `camera` sees it: a pixel of
    // the read-back image.
    glm::ivec2 Pixel(const Camera& camera, glm::vec3 world) const;
    Camera& CameraAt(std::string_view path);

    SdlWindow* window = nullptr;
    testkit::TestEngine t;
    std::unique_ptr<GlRenderer> renderer;
};

Color32 At(const PixelTexture& image, glm::ivec2 pixel);
// Channels differ by at most `tolerance`.
bool Near(Color32 a, Color32 b, int tolerance);

}  // namespace dl::gltest
