/*
 * Keeps one GL window for the whole process and builds a fresh renderer on its context for each
 * test. SetUp has to succeed before anything is drawn, since Frame and Pixel use the window and
 * Frame the renderer. A test then loads a scene, steps and draws it with Frame, and looks up
 * colours in the returned image at positions computed by Pixel.
 */
#include "tests/platform/gl/GlFixture.h"

#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "platform/Material.h"
#include "platform/SceneObject.h"
#include "skin/FaceQuad.h"
#include "skin/FigureMesh.h"

namespace dl::gltest {
namespace {

SdlWindow* shared = nullptr;
std::string sharedFailure;

}  // namespace

SdlWindow* SharedWindow(std::string* failure) {
    // A recorded failure message stops later calls from trying to create the window again.
    if (!shared && sharedFailure.empty()) {
        // Must come before Create, because SDL reads the variable when it starts its video
        // subsystem.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto w = SdlWindow::Create({"dressloft test", kWindowSize});
        if (w) {
            shared = w.value().release();
        } else {
            sharedFailure = w.error().message;
        }
    }
    if (shared) shared->MakeCurrent();
    if (failure) *failure = sharedFailure;
    return shared;
}

void GlScene::SetUp() {
    std::string failure;
    window = SharedWindow(&failure);
    // The skip returns from SetUp with renderer still null, so a derived SetUp must check
    // IsSkipped before going on.
    if (!window) GTEST_SKIP() << "no GL context: " << failure;
    auto r = GlRenderer::Create(t.log(), t.resources());
    ASSERT_TRUE(r) << r.error().message;
    renderer = std::move(r.value());
    auto added = AddSkinMeshes(renderer->meshes());
    ASSERT_TRUE(added) << added.error().message;
}

void GlScene::WriteController(const std::string& name, std::string_view json) {
    t.WriteAsset("animations/" + name + ".json", json);
}

void GlScene::HideAllButBoxes(std::string_view path) {
    SceneObject* top = t.scene().Find(path);
    ASSERT_NE(top, nullptr) << path;
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        // Objects without a MeshRenderer are only passed through; one with another mesh is
        // switched off with its whole subtree.
        if (auto* r = o.GetComponent<MeshRenderer>();
            r && r->mesh != "Quad" && r->mesh != skin::MIRRORED_QUAD_MESH && r->mesh != "CubeDude") {
            o.SetActive(false);
            return;
        }
        for (const auto& child : o.children()) visit(*child);
    };
    visit(*top);
}

bool GlScene::Load(std::string_view json) {
    auto st = t.LoadSceneJson("GlTest", json);
    EXPECT_TRUE(st) << (st ? "" : st.error().message);
    return st.ok();
}

PixelTexture GlScene::Frame() {
    t.RunFrame();
    renderer->DrawScene(t.scene(), window->drawableSize());
    auto shot = renderer->ReadPixels();
    EXPECT_TRUE(shot) << (shot ? "" : shot.error().message);
    return shot ? std::move(shot.value()) : PixelTexture{};
}

glm::ivec2 GlScene::Pixel(const Camera& camera, glm::vec3 world) const {
    const glm::ivec2 size = window->drawableSize();
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::vec4 clip = camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * glm::vec4(world, 1);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to pixels with y upwards, matching the image's bottom-first rows: in a 180 x 320
    // drawable, (0, 0) gives (90, 160).
    return glm::ivec2(glm::floor((ndc * 0.5f + 0.5f) * glm::vec2(size)));
}

Camera& GlScene::CameraAt(std::string_view path) {
    SceneObject* o = t.scene().Find(path);
    Camera* c = o ? o->GetComponent<Camera>() : nullptr;
    if (!c) {
        ADD_FAILURE() << "no camera at " << path;
        // A reference cannot be null, so the test is ended by an exception.
        throw std::logic_error("no camera");
    }
    return *c;
}

Color32 At(const PixelTexture& image, glm::ivec2 pixel) { return image.GetPixel(pixel.x, pixel.y); }

bool Near(Color32 a, Color32 b, int tolerance) {
    auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

}  // namespace dl::gltest
