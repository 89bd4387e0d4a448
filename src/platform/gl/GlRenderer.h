#pragma once
// GlRenderer: the Renderer (Renderer.h) on OpenGL 3.3 core, drawing into the
// back buffer of the current context (SdlWindow's). On a GPU the 3D is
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
// logged once. The BlobShadows (GlWorld.h) and the particles of every
// ParticleBurst (GlParticles) are drawn too. With no camera the drawable is
// cleared to black.
//
// Textures upload on first use and again when they change (GlTextureCache);
// each mesh has one vertex array shared by all its renderers
// (GlMeshCache); each renderer is one draw call, all shadows one more and
// all particles one more per camera.
//
// Per frame, in the app loop, with the window's context current:
//   window.BeginImGuiFrame(input); renderer.BeginImGuiFrame(); ImGui::NewFrame();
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
#include <memory>
#include <set>
#include <string>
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
class GlMeshCache;
class GlParticles;
class GlSceneTarget;
class GlShadows;
class GlTextureCache;
struct GlMesh;
struct GlSurfaceShader;

class GlRenderer : public Renderer {
public:
    // Where the 3D is multisampled: on a GPU, not on a software GL (llvmpipe
    // and its kind), where it more than doubles the frame; or always.
    enum class Multisampling { OnHardware, Always };

    // Fails when a shader does not build on this context.
    static Result<std::unique_ptr<GlRenderer>> Create(
        Log& log, ResourceStore& resources, Multisampling multisampling = Multisampling::OnHardware);
    ~GlRenderer() override;

    void DrawScene(Scene& scene, glm::ivec2 size) override;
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

    // Dear ImGui's OpenGL side, for the current ImGui context, outside an
    // ImGui frame. It uploads the font atlas at once, sampled nearest (the
    // pixel font draws its glyphs at whole multiples), and frees the
    // atlas's CPU copy; ImGui builds that again only if a backend asks.
    bool InitImGui();
    void ShutdownImGui();
    void BeginImGuiFrame();
    void RenderImGui(ImDrawData* data);

private:
    // A material's shader: GlSurfaceShader's forms, in its Kind's order.
    enum class Surface { Opaque, Cutout, Tiled };

    struct Item {
        const GlMesh* mesh;
        unsigned int texture;  // GLuint
        Surface surface;
        bool mirrored;  // the model matrix turns the winding inside out
        glm::vec3 color;
        glm::mat4 model;
        glm::mat3 normalMatrix;
        int firstBone;  // into bones_, or -1 for a mesh without bones
    };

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
    void Collect(SceneObject& object, const glm::mat4& parentToWorld);
    void AddItem(MeshRenderer& renderer, const glm::mat4& toWorld);
    void DrawItems(Surface surface, const glm::mat4& viewProjection, const Lighting& lighting);
    void WarnOnce(const std::string& key, const std::string& message);

    Log& log_;
    MeshLibrary library_;
    // The GL side lives behind pointers so that this header needs no GL
    // headers.
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlSceneTarget> target_;  // null: the 3D goes straight to the back buffer
    std::array<std::unique_ptr<GlSurfaceShader>, 3> surfaces_;  // by Surface; set by Create()
    std::unique_ptr<GlParticles> particles_;                   // set by Create()
    std::unique_ptr<GlShadows> shadows_;                       // set by Create()
    std::set<std::string> warned_;
    bool imgui_ = false;

    // This frame's scene, gathered once and drawn by every camera.
    std::vector<Camera*> cameras_;
    DirectionalLight* light_ = nullptr;
    Sky* sky_ = nullptr;
    std::vector<Caster> casters_;
    std::vector<Item> items_;
    std::vector<glm::mat4> bones_;

    glm::ivec2 size_{0};
    int drawCalls_ = 0;
};

}  // namespace dl
