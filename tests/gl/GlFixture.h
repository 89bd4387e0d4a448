#pragma once
// Drawing tests on a real GL context: one small offscreen window (SDL's
// "offscreen" video driver, Mesa through EGL) per test suite, and a fresh
// headless engine and GlRenderer per test. Without a context the tests are
// skipped.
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

// Window pixels of the test window, phone-shaped like the real one.
inline constexpr glm::ivec2 kWindowSize{180, 320};

// Creates the suite's window once; the reason it could not, or "".
SdlWindow* SharedWindow(std::string* failure = nullptr);
void CloseSharedWindow();

class GlScene : public ::testing::Test {
protected:
    static void TearDownTestSuite() { CloseSharedWindow(); }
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
