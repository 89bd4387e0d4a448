/*
 * Draws a scene by walking its object tree once, gathering cameras, light, sky, shadow casters,
 * particles and mesh instances, and then replaying the uploaded batches for each camera. Collect
 * fills the per-frame lists through AddItem, and DrawScene uploads them before UseShader and
 * DrawGroups issue the surface draws. A scene given to PrepareScene is also drawn ahead in small,
 * time-limited steps into a second batch, readied_, so that instances_ keeps the current frame. GL
 * state is shared by these steps, so their order within a frame matters.
 */
#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Environment.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/ParticleBurst.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/gl/GlImGui.h"
#include "platform/gl/GlInstances.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlParticles.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlSceneTarget.h"
#include "platform/gl/GlSurfaceShader.h"
#include "platform/gl/GlTextureArrays.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/gl/GlWorld.h"

namespace dl {
namespace {

// One shared instance for renderers without a material; it lives until the program ends, so its
// address can be kept.
const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

using SurfaceKind = GlSurfaceShader::Kind;

}  // namespace

// Builds everything that can fail before handing the renderer out; on an error the partly built
// renderer is destroyed on return.
Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(Log& log, ResourceStore& resources,
                                                       Multisampling multisampling) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(log, resources));
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A null driver name is passed to the software test as an empty string. Without target_,
    // DrawScene draws straight into the bound framebuffer.
    if (multisampling == Multisampling::Always ||
        (multisampling == Multisampling::OnHardware && !GlSceneTarget::Software(name ? name : ""))) {
        r->target_ = std::make_unique<GlSceneTarget>();
    }
    for (SurfaceKind kind : {SurfaceKind::Opaque, SurfaceKind::Cutout, SurfaceKind::Tiled}) {
        auto shader = GlSurfaceShader::Build(kind);
        if (!shader) return shader.error();
        // The kind's numeric value is the index, and later lookups rely on the same mapping.
        r->surfaces_[static_cast<std::size_t>(kind)] =
            std::make_unique<GlSurfaceShader>(std::move(shader.value()));
    }
    // The particles borrow this mesh's buffers from the cache, so meshes_ has to outlive their
    // use.
    auto cube = r->meshes_->Get("Cube");
    if (!cube) return cube.error();
    auto particles = GlParticles::Create(*cube.value());
    if (!particles) return particles.error();
    r->particles_ = std::make_unique<GlParticles>(std::move(particles.value()));
    auto shadows = GlShadows::Create();
    if (!shadows) return shadows.error();
    r->shadows_ = std::make_unique<GlShadows>(std::move(shadows.value()));
    return r;
}

GlRenderer::GlRenderer(Log& log, ResourceStore& resources)
    : log_(log),
      library_(resources),
      meshes_(std::make_unique<GlMeshCache>(library_)),
      arrays_(std::make_unique<GlTextureArrays>()),
      textures_(std::make_unique<GlTextureCache>()),
      instances_(std::make_unique<GlInstances>()),
      readied_(std::make_unique<GlInstances>()) {}

GlRenderer::~GlRenderer() {
    ShutdownImGui();
}

// insert reports true only for a new key, so a message that would repeat each frame is logged
// once. Keys name the mesh or shader, so a second renderer with the same missing mesh stays
// silent.
void GlRenderer::WarnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) log_.Write(message);
}

// Walks depth first, parents before children. An inactive object hides its whole subtree, and the
// first light and the first sky met are the ones used.
void GlRenderer::Collect(SceneObject& object, const glm::mat4& parentToWorld) {
    if (!object.activeSelf()) return;
    const glm::mat4 toWorld = parentToWorld * object.transform().LocalMatrix();
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (auto* camera = dynamic_cast<Camera*>(c)) {
            cameras_.push_back(camera);
        } else if (auto* light = dynamic_cast<DirectionalLight*>(c)) {
            if (!light_) light_ = light;
        } else if (auto* sky = dynamic_cast<Sky*>(c)) {
            if (!sky_) sky_ = sky;
        } else if (auto* shadow = dynamic_cast<BlobShadow*>(c)) {
            // Casters are only noted here because their shadows need the light's direction, and
            // the light may come later in the walk.
            casters_.push_back({shadow, toWorld});
        } else if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) {
            AddItem(*renderer, toWorld, *instances_);
        } else if (auto* burst = dynamic_cast<ParticleBurst*>(c)) {
            particles_->Add(*burst);
        }
    }
    for (const auto& child : object.children()) Collect(*child, toWorld);
}

// Adds one renderer to the given batch, or nothing when its mesh is missing or has no indices.
// Collect uses it for the frame and Prepare for drawing ahead, so callers must allow for a batch
// that stays empty.
void GlRenderer::AddItem(MeshRenderer& renderer, const glm::mat4& toWorld, GlInstances& batch) {
    auto mesh = meshes_->Get(renderer.mesh);
    if (!mesh) {
        WarnOnce("mesh " + renderer.mesh,
                 "mesh renderer " + renderer.gameObject().Path() + ": " + mesh.error().message);
        return;
    }
    if (mesh.value()->indexCount == 0) return;

    // The renderer's own material wins over the shared one, and the default stands in when neither
    // exists.
    const Material* material = renderer.hasOwnMaterial() ? &renderer.material()
                                                         : renderer.sharedMaterial().get();
    if (!material) material = &DefaultMaterial();
    SurfaceKind surface = SurfaceKind::Opaque;
    if (material->shader == "cutout") {
        surface = SurfaceKind::Cutout;
    } else if (material->shader == "tiled") {
        surface = SurfaceKind::Tiled;
    } else if (material->shader != "opaque") {
        WarnOnce("shader " + material->shader, "material '" + material->name +
                                                    "': no shader named '" + material->shader +
                                                    "', drawn as opaque");
    }

    // pose_ is reused between renderers. Without the clear, the previous renderer's bones would
    // come first; left empty, it means the mesh has no bones.
    pose_.clear();
    const std::vector<std::string>& boneNames = mesh.value()->mesh->bones;
    if (!boneNames.empty()) {
        // The Animator poses in figure pixels; a mesh is in scene units.
        const glm::mat4 toMesh = glm::scale(glm::mat4(1.0f), glm::vec3(FIGURE_PIXEL));
        const glm::mat4 toPixels = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / FIGURE_PIXEL));
        const Animator* animator = renderer.GetComponent<Animator>();
        for (const std::string& bone : boneNames) {
            // Read from right to left: mesh units to pixels, the pose, then back to mesh units.
            // Rotations come out unchanged, while a shift of 10 pixels becomes 10 * FIGURE_PIXEL
            // units. Without an Animator each bone gets the identity, which keeps the bone count
            // right.
            pose_.push_back(animator ? toMesh * animator->BoneMatrix(bone) * toPixels
                                     : glm::mat4(1.0f));
        }
    }

    const glm::mat3 linear(toWorld);
    const GlTextureLayer texture =
        arrays_->Get(material->mainTexture, surface == SurfaceKind::Tiled);
    GlInstance instance;
    instance.model = toWorld;
    // Keeps normals perpendicular under uneven scale: a scale of (2, 1, 1) gives normals a factor
    // of (0.5, 1, 1).
    instance.normalMatrix = glm::inverseTranspose(linear);
    instance.color = Rgb(material->color);
    instance.layer = texture.layer;
    // A negative determinant means the winding is flipped. Scale (-1, 1, 1) has determinant -1 and
    // counts as mirrored; (-1, -1, 1) has 1 and does not.
    batch.Add({surface, mesh.value(), texture.array, texture.sampler, glm::determinant(linear) < 0},
              instance, pose_);
}

// Clears last frame's lists, collects, uploads, and then draws the cameras. The uploads come
// before the camera loop because all cameras draw from the same buffers.
void GlRenderer::DrawScene(Scene& scene, glm::ivec2 size) {
    drawCalls_ = 0;
    size_ = size;
    textures_->Sweep();
    arrays_->Sweep();
    cameras_.clear();
    light_ = nullptr;
    sky_ = nullptr;
    casters_.clear();
    shadows_->Clear();
    instances_->Clear();
    particles_->Clear();
    // Returns only after the lists are cleared and size_ is stored, so no pointers from the last
    // frame remain and ReadPixels reports an error.
    if (size.x <= 0 || size.y <= 0) return;
    Collect(scene.root(), glm::mat4(1.0f));
    instances_->Upload();
    particles_->Upload();
    Lighting lighting;
    if (light_) {
        // The light's direction is the way it shines; shading wants the way back toward it.
        lighting.toLight = -light_->direction();
        lighting.color = Rgb(light_->color) * light_->intensity;
        lighting.ambient = Rgb(light_->ambient);
        lighting.faceShades = FACE_SHADES;
    }
    if (sky_) {
        const Sky& sky = *sky_;
        lighting.fogColor = Rgb(sky.color);
        // Fog is kept as its start and the inverse of its length: 10 to 30 gives {10, 0.05}. An
        // end at or before the start counts as a length of 0.001, which avoids dividing by zero.
        const float start = std::max(sky.fogStart, 0.0f);
        lighting.fog = {start, 1.0f / std::max(sky.fogEnd - start, 1e-3f)};
    }
    for (const Caster& caster : casters_) {
        if (light_) shadows_->Add(*caster.shadow, caster.toWorld, light_->direction());
    }
    shadows_->Upload();
    // Lower depth draws first. The stable sort keeps scene order between cameras of equal depth,
    // so the one that clears the colour does not change from frame to frame.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    if (target_) {
        std::string why;
        target_->Begin(size, &why);
        if (!why.empty()) log_.Write(why);
    }
    // The scissor test and the write masks also limit glClear, so they are reset before the clears
    // below, not just before the draws.
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE0);

    // Without a camera the frame still becomes black and is resolved, instead of showing old
    // contents.
    if (cameras_.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (target_) target_->Resolve();
        return;
    }
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    // Runs after the state and lighting are set but before the first camera clears, so that
    // whatever it draws is wiped.
    if (prepare_.pending && prepare_.scene == &scene) {
        if (prepare_.framesToWait > 0) {
            --prepare_.framesToWait;
        } else {
            const Camera& first = *cameras_.front();
            PrepareFrame(scene, first.ProjectionMatrix(aspect) * first.ViewMatrix(), lighting);
        }
    }
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        const Camera& camera = *cameras_[i];
        const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
        lighting.cameraPosition = camera.transform().position();
        // Only the first camera clears colour; the others clear depth alone and so draw on top of
        // the picture so far.
        if (i == 0) {
            const Color& c = sky_ ? sky_->color : camera.clearColor;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        lighting.viewDirection = camera.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        for (SurfaceKind kind : {SurfaceKind::Opaque, SurfaceKind::Tiled}) {
            const GlSurfaceShader& shader = *surfaces_[static_cast<std::size_t>(kind)];
            UseShader(shader, viewProjection, lighting);
            drawCalls_ += DrawGroups(*instances_, shader);
        }
        // Shadows come after the opaque and tiled surfaces but before the cutout ones, so within
        // one camera's pass no shadow is painted over a cutout surface.
        if (!shadows_->empty()) {
            shadows_->Draw(viewProjection, lighting.cameraPosition, lighting.viewDirection,
                           lighting.fog);
            ++drawCalls_;
        }
        const GlSurfaceShader& cutout = *surfaces_[static_cast<std::size_t>(SurfaceKind::Cutout)];
        UseShader(cutout, viewProjection, lighting);
        drawCalls_ += DrawGroups(*instances_, cutout);
        if (!particles_->empty()) {
            particles_->Draw(viewProjection, lighting.toLight);
            ++drawCalls_;
        }
    }
    glBindVertexArray(0);
    // A bound sampler object overrides the texture's own filtering and wrapping, so it must not
    // stay on unit 0 for later drawing.
    glBindSampler(0, 0);
    glFrontFace(GL_CCW);
    if (target_) target_->Resolve();
}

// Uniforms belong to the program in use, so glUseProgram comes first and the values are set anew
// for each shader and camera. Locations of -1 are ignored by GL.
void GlRenderer::UseShader(const GlSurfaceShader& shader, const glm::mat4& viewProjection,
                           const Lighting& lighting) {
    glUseProgram(shader.program.id());
    glUniformMatrix4fv(shader.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(shader.lightDirection, 1, glm::value_ptr(lighting.toLight));
    glUniform3fv(shader.lightColor, 1, glm::value_ptr(lighting.color));
    glUniform3fv(shader.ambient, 1, glm::value_ptr(lighting.ambient));
    glUniform4fv(shader.faceShades, 1, glm::value_ptr(lighting.faceShades));
    glUniform3fv(shader.cameraPosition, 1, glm::value_ptr(lighting.cameraPosition));
    glUniform3fv(shader.viewDirection, 1, glm::value_ptr(lighting.viewDirection));
    glUniform3fv(shader.fogColor, 1, glm::value_ptr(lighting.fogColor));
    glUniform2fv(shader.fog, 1, glm::value_ptr(lighting.fog));
}

// Draws the groups of the batch that match the shader's kind and returns the number of draw calls.
// The caller must have put the shader in use.
int GlRenderer::DrawGroups(const GlInstances& batch, const GlSurfaceShader& shader) {
    batch.BindBones();
    int calls = 0;
    const GlMesh* bound = nullptr;
    bool mirrored = false;
    glFrontFace(GL_CCW);
    for (const GlInstances::Draw& draw : batch.draws()) {
        const GlDrawGroup& group = draw.group;
        if (group.surface != shader.kind) continue;
        if (group.mesh != bound) {
            glBindVertexArray(group.mesh->vertexArray);
            bound = group.mesh;
        }
        // Instance attributes are stored in the mesh's vertex array, which other draws and the
        // other batch use too. They are therefore set for each draw, after the array is bound.
        batch.Bind(draw.first);
        if (group.mirrored != mirrored) {
            glFrontFace(group.mirrored ? GL_CW : GL_CCW);
            mirrored = group.mirrored;
        }
        glBindTexture(GL_TEXTURE_2D_ARRAY, group.array->id);
        glBindSampler(0, group.sampler);
        glDrawElementsInstanced(GL_TRIANGLES, group.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(draw.count));
        ++calls;
    }
    return calls;
}

// Starts over, dropping progress on an earlier scene. With a wait of 2, the first two frames of
// this scene that have a camera only count down, and work begins in the third.
void GlRenderer::PrepareScene(Scene& scene) {
    prepare_ = Preparation{};
    prepare_.scene = &scene;
    prepare_.pending = true;
    prepare_.framesToWait = 2;
}

// Does one frame's share of the preparation within PREPARE_BUDGET_MS. The particle draw happens
// once, outside the time check.
void GlRenderer::PrepareFrame(Scene& scene, const glm::mat4& viewProjection, const Lighting& lighting) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double, std::milli>(PREPARE_BUDGET_MS));
    // One pixel, which the first camera's clear wipes.
    glViewport(0, 0, 1, 1);
    if (!prepare_.particles) {
        particles_->DrawOnce(viewProjection, lighting.toLight);
        prepare_.particles = true;
    }
    const bool finished = PrepareStandIns(viewProjection, lighting, deadline) &&
                          Prepare(scene.root(), glm::mat4(1.0f), viewProjection, lighting, deadline);
    // Puts back the full viewport and the winding, which the camera loop does not set up again in
    // full.
    glViewport(0, 0, size_.x, size_.y);
    glFrontFace(GL_CCW);
    if (finished) prepare_ = Preparation{};
}

// Counts steps in prepare_.standIns, two for each texture: step 4 is texture 2 as opaque, step 5
// the same texture as cutout. The count survives between frames, so work resumes where it stopped.
// A missing Quad mesh counts as finished, so it cannot hold up the scene.
bool GlRenderer::PrepareStandIns(const glm::mat4& viewProjection, const Lighting& lighting,
                                 std::chrono::steady_clock::time_point deadline) {
    if (prepare_.standIns >= 2 * standIns_.size()) return true;
    auto quad = meshes_->Get("Quad");
    if (!quad) return true;
    // Each stand-in with each shader is one step: a software driver may
    // compile for each.
    for (; prepare_.standIns < 2 * standIns_.size(); ++prepare_.standIns) {
        // Time is checked before a step, so one slow step can overrun the deadline but is not cut
        // short.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        const std::size_t i = prepare_.standIns / 2;
        const SurfaceKind kind = prepare_.standIns % 2 ? SurfaceKind::Cutout : SurfaceKind::Opaque;
        const GlTextureLayer texture = arrays_->Get(standIns_[i], false);
        GlInstance instance;
        instance.layer = texture.layer;
        readied_->Clear();
        readied_->Add({kind, quad.value(), texture.array, texture.sampler, false}, instance, {});
        readied_->Upload();
        const GlSurfaceShader& shader = *surfaces_[static_cast<std::size_t>(kind)];
        UseShader(shader, viewProjection, lighting);
        DrawGroups(*readied_, shader);
    }
    return true;
}

// Unlike Collect, this walk includes inactive objects, so they are readied before they first
// appear. It restarts at the root each frame and skips the renderers in prepare_.done. Returns
// false as soon as time runs out.
bool GlRenderer::Prepare(SceneObject& object, const glm::mat4& parentToWorld,
                         const glm::mat4& viewProjection, const Lighting& lighting,
                         std::chrono::steady_clock::time_point deadline) {
    const glm::mat4 toWorld = parentToWorld * object.transform().LocalMatrix();
    for (const auto& component : object.components()) {
        auto* renderer = dynamic_cast<MeshRenderer*>(component.get());
        if (!renderer || prepare_.done.count(renderer)) continue;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Marked before drawing, so a renderer whose mesh fails to load is not tried again.
        prepare_.done.insert(renderer);
        readied_->Clear();
        AddItem(*renderer, toWorld, *readied_);
        readied_->Upload();
        // AddItem may have added nothing, and front() needs at least one draw.
        if (readied_->draws().empty()) continue;
        const SurfaceKind kind = readied_->draws().front().group.surface;
        const GlSurfaceShader& shader = *surfaces_[static_cast<std::size_t>(kind)];
        UseShader(shader, viewProjection, lighting);
        DrawGroups(*readied_, shader);
    }
    for (const auto& child : object.children()) {
        if (!Prepare(*child, toWorld, viewProjection, lighting, deadline)) return false;
    }
    return true;
}

void* GlRenderer::TextureHandle(const PixelTexture& texture) {
    const GLuint id = textures_->GetLent(texture);
    // The pointer is just the GL texture name widened to pointer size; it must not be
    // dereferenced.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
}

// Reads the bound framebuffer at the size of the last DrawScene. GL delivers the bottom row first,
// and four bytes per pixel fit the pack alignment of 4 without padding.
Result<PixelTexture> GlRenderer::ReadPixels() {
    if (size_.x <= 0 || size_.y <= 0) return Error{"nothing has been drawn yet"};
    std::vector<Color32> pixels(static_cast<std::size_t>(size_.x) * size_.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    PixelTexture image(size_.x, size_.y);
    if (auto st = image.SetPixels(pixels); !st) return st.error();
    return image;
}

bool GlRenderer::InitImGui() {
    // A repeated call returns true without building again; without an ImGui context it returns
    // false.
    if (imgui_ || !ImGui::GetCurrentContext()) return imgui_ != nullptr;
    auto ui = GlImGui::Create();
    if (!ui) {
        log_.Write("cannot draw the GUI: " + ui.error().message);
        return false;
    }
    imgui_ = std::move(ui.value());
    return true;
}

void GlRenderer::ShutdownImGui() {
    if (!imgui_) return;
    // Detach is called only while an ImGui context exists; the GUI renderer itself is released
    // either way.
    if (ImGui::GetCurrentContext()) imgui_->Detach();
    imgui_.reset();
}

void GlRenderer::RenderImGui(ImDrawData* data) {
    if (imgui_ && data) imgui_->Draw(*data);
}

}  // namespace dl
