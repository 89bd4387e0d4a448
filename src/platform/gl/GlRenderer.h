#pragma once
// GlRenderer: the Renderer (Renderer.h) on OpenGL 3.3 core or OpenGL ES 3.0
// (WebGL 2), drawing into the back buffer of the current context
// (SdlWindow's). It uses only what both have (no polygon modes, border
// colours, texture readback or filtered float textures) and sets the GL
// state it needs each frame rather than reading it back. On a GPU the 3D is
// drawn with 4x multisampling into a target of its own and resolved into
// the back buffer at the end of DrawScene (GlSceneTarget); the interface
// goes straight to the back buffer.
//
// DrawScene, for each active Camera in depth order (Camera.h), draws every
// MeshRenderer on an object active in the hierarchy: its mesh
// (Mesh.h) with the renderer's own material if it has one, else the shared
// one (white and opaque when there is neither), the material's main
// texture (white when none) times its colour, lit by the scene's
// DirectionalLight (Lambert plus ambient, times the block faces' shading
// FACE_SHADES; unlit without one) and fogged by its Sky (Environment.h).
// Shader "opaque" ignores texel alpha; "cutout" drops texels whose alpha
// is 0, so the first layer shows through a second layer's clear pixels;
// "tiled" lays its texture on in world space (Material.h). All test and
// write depth. A mesh with bones (a block figure's) on an object with
// an Animator takes the Animator's pose; without one it stands at rest. An
// unknown mesh is skipped and an unknown shader drawn as "opaque", each
// logged once. The BlobShadows (GlWorld.h) are drawn after the opaque
// meshes, and the particles of every ParticleBurst last, over what each
// camera drew (GlParticles). With no camera the drawable is
// cleared to black.
//
// Textures upload on first use and again when they change, as layers of
// texture arrays (GlTextureArrays); each mesh has one vertex array shared by
// all its renderers (GlMeshCache). Renderers that share a mesh, a shader, a
// texture array (textures of one size and mipmap chain), a sampler (filter
// mode, and repeating for "tiled") and a winding are drawn together: one
// instanced draw call per such group and camera (GlInstances carries each
// one's transform, colour, texture layer and pose), all shadows one more and
// all particles one more per camera. Within a group, renderers are drawn in
// scene order.
//
// Preparation: a GL driver does much of its work on first use (a software
// one compiles a shader variant for each new combination of program,
// texture and state at the first draw), which would make the first frame
// that shows a hidden panel or figure stall. PrepareScene(scene), called
// when a scene has been loaded, has the frames after its first one each
// spend up to PREPARE_BUDGET_MS readying every MeshRenderer of the scene,
// active or not: its mesh and texture uploaded and one draw of it with its
// shader and state, into a single pixel that the frame's clear then wipes,
// and one draw of the particles' program likewise. The first two frames do
// none of it: the first shows as soon as it can, and the second is left to
// what a scene does as it starts (the main scene's first save, say). A renderer whose texture its
// component makes only once created is readied with the texture it has
// then; the textures handed to PrepareTextures stand in for such ones.
//
// Per frame, in the app loop, with the window's context current:
//   window.BeginImGuiFrame(input); ImGui::NewFrame();
//   engine.RunFrame(dt, input), whose draw hook (step 8) calls
//       DrawScene(scene, window.drawableSize()); then the UI's ImGui drawing;
//       ImGui::Render(); RenderImGui(ImGui::GetDrawData());
//   window.Swap();
// TextureHandle() may be called anywhere in the frame before RenderImGui();
// a handle stays valid while its texture lives and is asked for once a
// frame. ReadPixels() reads what is drawn so far, before Swap().
//
// Main thread only. Create and destroy it while the context is current;
// the log and the resource store outlive it.

#include <array>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Mesh.h"
#include "platform/Renderer.h"

struct ImDrawData;

namespace dl {

class BlobShadow;
class Camera;
class DirectionalLight;
class Log;
class MeshRenderer;
class ResourceStore;
class SceneObject;
class Sky;
class GlImGui;
class GlInstances;
class GlMeshCache;
class GlParticles;
class GlSceneTarget;
class GlShadows;
class GlTextureArrays;
class GlTextureCache;
struct GlSurfaceShader;

class GlRenderer : public Renderer {
public:
    // Where the 3D is multisampled in a target of the renderer's own: on a
    // GPU, not on a software GL (llvmpipe and its kind), where it more than
    // doubles the frame; always; or never, where the window's own
    // framebuffer is multisampled (a browser's antialiased canvas).
    enum class Multisampling { OnHardware, Always, Never };

    // Fails when a shader does not build on this context.
    static Result<std::unique_ptr<GlRenderer>> Create(
        Log& log, ResourceStore& resources, Multisampling multisampling = Multisampling::OnHardware);
    ~GlRenderer() override;

    // Milliseconds a frame spends on preparation at most (an item under way
    // is finished first).
    static constexpr double PREPARE_BUDGET_MS = 4.0;

    void DrawScene(Scene& scene, glm::ivec2 size) override;
    // Readies `scene`'s renderers over its coming frames (see above), from
    // the third DrawScene on; forgets any scene being readied before.
    void PrepareScene(Scene& scene);
    // Textures like those that surfaces not made yet will show (a hidden
    // figure's, made when it is first shown): every scene's preparation
    // draws each of them once on a quad with each surface shader. Kept
    // until replaced.
    void PrepareTextures(std::vector<std::shared_ptr<const PixelTexture>> textures) {
        standIns_ = std::move(textures);
    }
    // Whether renderers of the scene given to PrepareScene are still to be
    // readied.
    bool preparing() const { return prepare_.pending; }
    // The GLuint of the texture's GL copy, as an ImTextureID. Texture row 0
    // (the bottom) is at v = 0, so an upright image takes v = 1 at its top.
    void* TextureHandle(const PixelTexture& texture) override;
    // The drawable of the last DrawScene, row 0 at the bottom.
    Result<PixelTexture> ReadPixels() override;
    int drawCalls() const override { return drawCalls_; }
    bool multisampled() const { return target_ != nullptr; }

    // The meshes MeshRenderer::mesh names. Add the program's own
    // (MeshLibrary::Add) before the first DrawScene.
    MeshLibrary& meshes() { return library_; }

    // Dear ImGui's drawing (GlImGui), for the current ImGui context,
    // outside an ImGui frame. InitImGui uploads the font atlas at once,
    // sampled nearest (the pixel font draws its glyphs at whole multiples),
    // and frees the atlas's CPU copy; ImGui builds that again only if asked.
    // False, and a log line, when the UI's shader or atlas fails.
    // RenderImGui draws over what DrawScene drew and leaves the GL state it
    // set (DrawScene sets its own again).
    bool InitImGui();
    void ShutdownImGui();
    void RenderImGui(ImDrawData* data);

private:
    struct Lighting {
        glm::vec3 toLight{0.0f, 0.0f, -1.0f};
        glm::vec3 color{0.0f};
        glm::vec3 ambient{1.0f};
        glm::vec4 faceShades{1.0f};  // FACE_SHADES when lit
        glm::vec3 cameraPosition{0.0f};
        glm::vec3 viewDirection{0.0f, 0.0f, 1.0f};
        glm::vec3 fogColor{0.0f};
        glm::vec2 fog{0.0f};  // (start, 1 / (end - start)); (0, 0): none
    };

    struct Caster {
        const BlobShadow* shadow;
        glm::mat4 toWorld;
    };

    GlRenderer(Log& log, ResourceStore& resources);
    // Readying the renderers of a loaded scene, a few each frame.
    struct Preparation {
        const Scene* scene = nullptr;
        bool pending = false;
        int framesToWait = 0;  // DrawScene calls before readying begins
        std::set<const MeshRenderer*> done;
        bool particles = false;  // the particles' program drawn once
        std::size_t standIns = 0;  // draws of standIns_ made, two each
    };

    void Collect(SceneObject& object, const glm::mat4& parentToWorld);
    // Adds the renderer's instance to `batch`; nothing for an unknown or
    // empty mesh.
    void AddItem(MeshRenderer& renderer, const glm::mat4& toWorld, GlInstances& batch);
    // The uploaded draws of `batch` of `shader`'s kind, with the shader in
    // use; the draw calls made.
    int DrawGroups(const GlInstances& batch, const GlSurfaceShader& shader);
    void UseShader(const GlSurfaceShader& shader, const glm::mat4& viewProjection,
                   const Lighting& lighting);
    // Readies renderers below `object` (whether active or not) until the
    // budget is spent; false when it ran out before the whole tree was done.
    bool Prepare(SceneObject& object, const glm::mat4& parentToWorld, const glm::mat4& viewProjection,
                 const Lighting& lighting, std::chrono::steady_clock::time_point deadline);
    void PrepareFrame(Scene& scene, const glm::mat4& viewProjection, const Lighting& lighting);
    // Draws stand-ins until the budget is spent; false when it ran out first.
    bool PrepareStandIns(const glm::mat4& viewProjection, const Lighting& lighting,
                         std::chrono::steady_clock::time_point deadline);
    void WarnOnce(const std::string& key, const std::string& message);

    Log& log_;
    MeshLibrary library_;
    // The GL side lives behind pointers so that this header needs no GL
    // headers.
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextureArrays> arrays_;
    std::unique_ptr<GlTextureCache> textures_;  // the UI's
    std::unique_ptr<GlInstances> instances_;    // this frame's renderers
    std::unique_ptr<GlInstances> readied_;      // one renderer being readied
    std::unique_ptr<GlSceneTarget> target_;  // null: the 3D goes straight to the back buffer
    // By GlSurfaceShader::Kind; set by Create().
    std::array<std::unique_ptr<GlSurfaceShader>, 3> surfaces_;
    std::unique_ptr<GlParticles> particles_;  // set by Create()
    std::unique_ptr<GlShadows> shadows_;      // set by Create()
    std::set<std::string> warned_;
    std::unique_ptr<GlImGui> imgui_;  // between InitImGui and ShutdownImGui
    Preparation prepare_;
    std::vector<std::shared_ptr<const PixelTexture>> standIns_;

    // This frame's scene, gathered once and drawn by every camera.
    std::vector<Camera*> cameras_;
    DirectionalLight* light_ = nullptr;
    Sky* sky_ = nullptr;
    std::vector<Caster> casters_;
    std::vector<glm::mat4> pose_;  // scratch: one renderer's bones

    glm::ivec2 size_{0};
    int drawCalls_ = 0;
};

}  // namespace dl
