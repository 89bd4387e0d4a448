// The renderer on an OpenGL ES 3.0 context, the GL a browser's WebGL 2
// offers: its own offscreen window (Mesa through EGL), kept for the run like
// the desktop one. Every shader program builds with the ES header, and a
// lit scene of both figures on grass, shadowed and fogged, with the UI
// drawn over it, draws as it does on the desktop context, on either without
// reading GL state back once the first frame is drawn.

#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/SceneObject.h"
#include "platform/gl/GlParticles.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlSurfaceShader.h"
#include "platform/gl/GlWorld.h"
#include "platform/ui/PixelFont.h"
#include "platform/ui/UiContext.h"
#include "skin/Character.h"
#include "skin/CubeDude.h"
#include "skin/FigureMesh.h"

#include "tests/platform/gl/GlFixture.h"
#include "tests/support/SkinImages.h"

namespace dl::gltest {
namespace {

struct EsWindowContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// Created on first use and never closed, for the reason SharedWindow gives;
// made current. Null (and the reason in `failure`) when SDL cannot make an
// ES 3.0 context here.
EsWindowContext* SharedEsWindow(std::string* failure) {
    static EsWindowContext es;
    static std::string why;
    if (!es.context && why.empty()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = std::string("cannot start SDL video: ") + SDL_GetError();
        } else {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            es.window = SDL_CreateWindow("dressloft es test", 0, 0, kWindowSize.x, kWindowSize.y,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            es.context = es.window ? SDL_GL_CreateContext(es.window) : nullptr;
            if (!es.context) {
                why = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
            } else if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
                why = "asked for OpenGL ES 3.0, got " +
                      std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
                es.context = nullptr;
            }
        }
    }
    if (es.context) SDL_GL_MakeCurrent(es.window, es.context);
    if (failure) *failure = why;
    return es.context ? &es : nullptr;
}

// Lit by a low sun, fogged beyond the figures, the catalogue figure (opaque, with its blob
// shadow) beside the showcase figure (its second layer cutout) on tiled
// grass.
constexpr const char* kEsLitScene = R"({"objects": [
  {"name": "Cam", "position": [0, 1.2, -7], "euler": [5, 0, 0],
   "components": [{"class": "Camera", "fieldOfView": 40, "farClip": 40, "clearColor": [0, 0, 0]}]},
  {"name": "Sun", "euler": [40, 30, 0],
   "components": [{"class": "DirectionalLight", "intensity": 1, "ambient": [0.4, 0.4, 0.45]}]},
  {"name": "Sky", "components": [{"class": "Sky", "color": [0.5, 0.7, 1], "fogStart": 10, "fogEnd": 30}]},
  {"name": "Ground", "position": [0, -0.5, 0], "scale": [20, 1, 20],
   "components": [{"class": "MeshRenderer", "mesh": "Cube", "material": "Grass"}]},
  {"prefab": "CatalogueFigure", "name": "Left", "position": [-0.7, 0, 0]},
  {"prefab": "ShowcaseFigure", "name": "Right", "position": [0.7, 0, 0]}
]})";

constexpr const char* kEsStandStill = R"({"idle": "Rest", "blend": 0,
    "clips": {"Rest": {"length": 1, "loop": true, "bones": {}}}})";

// Counts the GL state queries made while it lives, through epoxy's entry
// points (each resolved once first, so that epoxy's resolver does not
// overwrite the counting one).
class StateQueryCounter {
public:
    StateQueryCounter() {
        GLint i[4];
        GLboolean b[4];
        GLfloat f[4];
        glGetIntegerv(GL_VIEWPORT, i);
        glGetBooleanv(GL_COLOR_WRITEMASK, b);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, f);
        (void)glIsEnabled(GL_BLEND);
        count_ = 0;
        integers_ = epoxy_glGetIntegerv;
        booleans_ = epoxy_glGetBooleanv;
        floats_ = epoxy_glGetFloatv;
        enabled_ = epoxy_glIsEnabled;
        epoxy_glGetIntegerv = [](GLenum name, GLint* data) { ++count_, integers_(name, data); };
        epoxy_glGetBooleanv = [](GLenum name, GLboolean* data) { ++count_, booleans_(name, data); };
        epoxy_glGetFloatv = [](GLenum name, GLfloat* data) { ++count_, floats_(name, data); };
        epoxy_glIsEnabled = [](GLenum cap) { return ++count_, enabled_(cap); };
    }
    ~StateQueryCounter() {
        epoxy_glGetIntegerv = integers_;
        epoxy_glGetBooleanv = booleans_;
        epoxy_glGetFloatv = floats_;
        epoxy_glIsEnabled = enabled_;
    }
    StateQueryCounter(const StateQueryCounter&) = delete;
    StateQueryCounter& operator=(const StateQueryCounter&) = delete;

    int count() const { return count_; }

private:
    static inline int count_ = 0;
    static inline PFNGLGETINTEGERVPROC integers_ = nullptr;
    static inline PFNGLGETBOOLEANVPROC booleans_ = nullptr;
    static inline PFNGLGETFLOATVPROC floats_ = nullptr;
    static inline PFNGLISENABLEDPROC enabled_ = nullptr;
};

class Es : public ::testing::Test {
protected:
    void SetUp() override {
        std::string failure;
        if (!SharedEsWindow(&failure)) GTEST_SKIP() << failure;
    }
    void TearDown() override {
        // Back to the desktop context the other drawing tests expect.
        SharedWindow();
    }

    // kEsLitScene drawn by a renderer of its own on the current context, after
    // one engine frame of `t`, with EsUi over it; the frames after the first
    // read no GL state back (a WebGL state query waits on the GPU process).
    PixelTexture DrawLitScene(testkit::TestEngine& t, glm::ivec2 size) {
        const UiContext ui;
        auto r = GlRenderer::Create(t.log(), t.resources());
        if (!r) {
            ADD_FAILURE() << r.error().message;
            return {};
        }
        std::unique_ptr<GlRenderer> renderer = std::move(r.value());
        if (auto added = AddSkinMeshes(renderer->meshes()); !added) {
            ADD_FAILURE() << added.error().message;
            return {};
        }
        if (!renderer->InitImGui()) {
            ADD_FAILURE() << "the UI's drawing did not start";
            return {};
        }
        auto frame = [&] {
            ImGuiIO& io = ImGui::GetIO();
            io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
            io.DeltaTime = 1.0f / 60.0f;
            ImGui::NewFrame();
            t.RunFrame();
            renderer->DrawScene(t.scene(), size);
            EsUi(*renderer);
            ImGui::Render();
            renderer->RenderImGui(ImGui::GetDrawData());
        };
        frame();
        {
            const StateQueryCounter queries;
            frame();
            EXPECT_EQ(queries.count(), 0) << "GL state queries in a frame";
        }
        auto shot = renderer->ReadPixels();
        if (!shot) {
            ADD_FAILURE() << shot.error().message;
            return {};
        }
        return std::move(shot.value());
    }

    // The UI's kinds of drawing in the top-left corner, over the sky: a
    // window with a button, pixel-font text on the background list and an
    // image of a red and blue texture, its red half from (8, 44) to (23, 59).
    void EsUi(GlRenderer& renderer) {
        ImGui::SetNextWindowPos(ImVec2(4, 4));
        ImGui::SetNextWindowSize(ImVec2(90, 36));
        ImGui::Begin("es", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::Button("Tap", ImVec2(60, 20));
        ImGui::End();
        pixel_font::Draw(*ImGui::GetBackgroundDrawList(), {{100, 4}, {176, 30}}, "Hi 42",
                         {.pixels = 13, .color = {1, 1, 1, 1}});
        ImGui::GetForegroundDrawList()->AddImage(renderer.TextureHandle(image_), ImVec2(8, 44),
                                                 ImVec2(40, 60));
    }
    const PixelTexture image_ = [] {
        PixelTexture image(2, 1);
        image.SetPixel(0, 0, kRed);
        image.SetPixel(1, 0, kBlue);
        image.SetFilterMode(FilterMode::Point);
        return image;
    }();

    // A test engine holding kEsLitScene, each figure in the tagged skin.
    static void LoadLitScene(testkit::TestEngine& t) {
        t.WriteAsset("animations/Figure.json", kEsStandStill);
        auto st = t.LoadSceneJson("EsTest", kEsLitScene);
        ASSERT_TRUE(st) << st.error().message;
        PixelTexture skin = testkit::TaggedTexture(64, 64, 1);
        t.scene().Find("Left")->GetComponent<CubeDude>()->LoadSkin(skin);
        t.scene().Find("Right")->GetComponent<Character>()->LoadSkin(
            std::make_shared<PixelTexture>(skin));
    }
};

TEST_F(Es, EveryShaderProgramBuildsWithTheEsHeader) {
    EXPECT_EQ(GlslHeader().substr(0, 16), "#version 300 es\n");
    for (auto kind : {GlSurfaceShader::Kind::Opaque, GlSurfaceShader::Kind::Cutout,
                      GlSurfaceShader::Kind::Tiled}) {
        auto shader = GlSurfaceShader::Build(kind);
        EXPECT_TRUE(shader) << shader.error().message;
    }
    auto shadows = GlShadows::Create();
    EXPECT_TRUE(shadows) << shadows.error().message;
    testkit::TestEngine t;
    auto renderer = GlRenderer::Create(t.log(), t.resources());
    EXPECT_TRUE(renderer) << renderer.error().message;  // the particles' program too
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Es, ALitSceneOfBothFiguresUnderTheUiDrawsAsOnTheDesktopWithoutStateQueries) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(SharedEsWindow(nullptr)->window, &width, &height);
    const glm::ivec2 size(width, height);
    testkit::TestEngine onEs;
    LoadLitScene(onEs);
    if (HasFatalFailure()) return;
    const PixelTexture es = DrawLitScene(onEs, size);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    std::string failure;
    if (!SharedWindow(&failure)) GTEST_SKIP() << "no desktop context to compare with: " << failure;
    testkit::TestEngine onDesktop;
    LoadLitScene(onDesktop);
    if (HasFatalFailure()) return;
    const PixelTexture desktop = DrawLitScene(onDesktop, size);
    ASSERT_EQ(es.width(), desktop.width());
    ASSERT_EQ(es.height(), desktop.height());

    // The same image but for rounding, and not an empty one: sky above,
    // grass and figures below.
    int differing = 0, sky = 0;
    const Color32 skyColor{128, 179, 255, 255};
    for (int y = 0; y < es.height(); ++y) {
        for (int x = 0; x < es.width(); ++x) {
            const Color32 a = es.GetPixel(x, y), b = desktop.GetPixel(x, y);
            if (!Near(a, b, 2)) {
                if (++differing <= 5) {
                    ADD_FAILURE() << "(" << x << ", " << y << "): ES " << testkit::Describe(a)
                                  << ", desktop " << testkit::Describe(b);
                }
            }
            if (Near(a, skyColor, 2)) ++sky;
        }
    }
    EXPECT_EQ(differing, 0);
    // The UI was drawn: the image's red half shows, nothing else's colour.
    for (glm::ivec2 at : {glm::ivec2(8, 44), glm::ivec2(23, 59)}) {
        const Color32 seen = es.GetPixel(at.x, es.height() - 1 - at.y);
        EXPECT_EQ(seen, kRed) << at.x << ", " << at.y << ": " << testkit::Describe(seen);
    }
    const int pixels = es.width() * es.height();
    EXPECT_GT(sky, pixels / 10);
    EXPECT_LT(sky, pixels * 9 / 10);
    // The catalogue figure's chest shows its skin's body front, lit: a
    // tagged texel's tag stays dark blue, its x and y redder and greener.
    const Camera& camera = *onEs.scene().Find("Cam")->GetComponent<Camera>();
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::vec4 clip =
        camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * glm::vec4(-0.7f, 1.1f, -0.2f, 1.0f);
    const glm::ivec2 chest(glm::floor((glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size)));
    const Color32 seen = At(es, chest);
    EXPECT_LT(seen.b, 16) << testkit::Describe(seen);
    EXPECT_GT(seen.r + seen.g, 16) << testkit::Describe(seen);
}

}  // namespace
}  // namespace dl::gltest
