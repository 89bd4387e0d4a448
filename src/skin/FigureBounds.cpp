/*
 * Collects the corner points of the two figures by taking their boxes, face quads and voxel
 * sprites through the transforms that place them. FigureCorners and ShowcaseCorners read the scene
 * as it stands at the call and return loose world points, which go stale once the figure moves.
 * ClipReach needs no scene object: it samples a controller's clips over the box table and folds
 * the posed corners into one box, still in figure pixels.
 */
#include "skin/FigureBounds.h"

#include <cstddef>
#include <limits>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Material.h"
#include "platform/PixelTexture.h"
#include "platform/ResourceStore.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "skin/Body.h"
#include "skin/Character.h"
#include "skin/CubeDude.h"
#include "skin/FaceQuad.h"
#include "skin/FigureMesh.h"
#include "skin/SkinBoxes.h"

namespace dl {
namespace {

constexpr std::string_view VOXEL_PREFIX = "Voxel:";

Bounds3 BoxOf(const skin::SkinBox& box) {
    const glm::vec3 min(box.minCorner);
    return {min, min + glm::vec3(box.size)};
}

void AddCorners(std::vector<glm::vec3>& out, const glm::mat4& toWorld, const Bounds3& box) {
    for (const glm::vec3& c : box.Corners()) out.emplace_back(toWorld * glm::vec4(c, 1.0f));
}

// A voxel mesh is a unit cube per opaque pixel of its sprite, centred
// (Mesh.h); each row's span from its first opaque pixel to its last holds
// that row's cubes.
void AddVoxelRows(std::vector<glm::vec3>& out, const glm::mat4& toWorld, const PixelTexture& sprite) {
    // Halving the size puts the sprite's centre at the origin. In a sprite 16 wide, a row opaque
    // from x = 3 to 5 spans -5 to -2: the right edge uses last + 1 because pixel 5's cube ends
    // where pixel 6 begins. Gaps inside a row are covered too, and a blank row adds nothing.
    const float halfW = static_cast<float>(sprite.width()) * 0.5f;
    const float halfH = static_cast<float>(sprite.height()) * 0.5f;
    for (int y = 0; y < sprite.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < sprite.width(); ++x) {
            if (sprite.GetPixel(x, y).a == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        const float bottom = static_cast<float>(y) - halfH;
        AddCorners(out, toWorld,
                   {{static_cast<float>(first) - halfW, bottom, -0.5f},
                    {static_cast<float>(last + 1) - halfW, bottom + 1, 0.5f}});
    }
}

// Walks the tree depth first, handing each object's world matrix down to its children. An inactive
// object ends the walk there, so its active children are left out as well.
void AddFaces(std::vector<glm::vec3>& out, const SceneObject& object, const glm::mat4& parentToWorld,
              ResourceStore& resources) {
    if (!object.activeSelf()) return;
    const glm::mat4 toWorld = parentToWorld * object.transform().LocalMatrix();
    if (const auto* renderer = object.GetComponent<MeshRenderer>()) {
        const std::string_view mesh = renderer->mesh;
        // Both quads have the same four corners in the z = 0 plane; they differ only in texture
        // coordinates.
        if (mesh == "Quad" || mesh == skin::MIRRORED_QUAD_MESH) {
            for (glm::vec2 c : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(-0.5f, 0.5f),
                                glm::vec2(0.5f, 0.5f)}) {
                out.emplace_back(toWorld * glm::vec4(c, 0.0f, 1.0f));
            }
        } else if (mesh.starts_with(VOXEL_PREFIX)) {
            // What follows the prefix names the sprite to load; when loading fails the object adds
            // no points, but its children are still visited.
            if (auto sprite = resources.LoadTexture(mesh.substr(VOXEL_PREFIX.size()))) {
                AddVoxelRows(out, toWorld, *sprite.value());
            }
        }
    }
    for (const auto& child : object.children()) AddFaces(out, *child, toWorld, resources);
}

}  // namespace

std::array<glm::vec3, 8> Bounds3::Corners() const {
    std::array<glm::vec3, 8> corners;
    // Each bit of i picks min or max on one axis: i = 5 (binary 101) gives max x, min y, max z.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        corners[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    }
    return corners;
}

std::vector<glm::vec3> FigureCorners(const CubeDude& figure) {
    const SceneObject& object = figure.gameObject();
    const bool slim = figure.renderer && figure.renderer->mesh == SLIM_FIGURE_MESH;
    const auto& boxes = slim ? skin::SLIM_SKIN_BOXES : skin::SKIN_BOXES;
    const auto* animator = object.GetComponent<Animator>();
    // Read from the right: the bone pose works in figure pixels, so scaling to scene units must
    // come after it and before the object's own transform.
    const glm::mat4 toWorld =
        object.transform().LocalToWorldMatrix() * glm::scale(glm::mat4(1.0f), glm::vec3(FIGURE_PIXEL));
    std::vector<glm::vec3> corners;
    corners.reserve(boxes.size() * 8);
    for (const skin::SkinBox& box : boxes) {
        const glm::mat4 pose = animator ? animator->BoneMatrix(box.bone) : glm::mat4(1.0f);
        AddCorners(corners, toWorld * pose, BoxOf(box));
    }
    return corners;
}

Bounds3 ClipReach(const AnimatorController& controller, float step, float slack) {
    // Starts inside out, so the first point taken sets both ends.
    Bounds3 reach{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    auto take = [&](const AnimationClip* clip, float time) {
        // The body's pose is sampled for every box because BonePoseMatrix combines it with the
        // bone's own.
        const BonePose body = clip ? clip->Sample("Body", time) : BonePose{};
        for (const skin::SkinBox& box : skin::SKIN_BOXES) {
            const BonePose own = clip ? clip->Sample(box.bone, time) : BonePose{};
            const glm::mat4 pose = BonePoseMatrix(box.bone, own, body);
            for (const glm::vec3& c : BoxOf(box).Corners()) {
                const glm::vec3 p(pose * glm::vec4(c, 1.0f));
                reach.min = glm::min(reach.min, p);
                reach.max = glm::max(reach.max, p);
            }
        }
    };
    // The rest pose is taken in before any clip, so the bounds hold real points even when the
    // controller names no clip that is found.
    take(nullptr, 0);
    auto sweep = [&](std::string_view name) {
        const AnimationClip* clip = controller.Find(name);
        if (!clip) return;
        // `step` must be above zero or the loop cannot advance. A clip of length 1 with step 0.4
        // is sampled at 0, 0.4 and 0.8, then at 1 by the call below.
        for (float t = 0; t < clip->length; t += step) take(clip, t);
        take(clip, clip->length);
    };
    sweep(controller.idle);
    for (const auto& [trigger, clip] : controller.triggers) sweep(clip);
    return {reach.min - slack, reach.max + slack};
}

std::vector<glm::vec3> ShowcaseCorners(const Character& figure, ResourceStore& resources) {
    std::vector<glm::vec3> corners;
    if (!figure.body) return corners;
    const SceneObject& body = figure.body->gameObject();
    const SceneObject* parent = body.parent();
    // AddFaces applies the body's local matrix itself, so it must start from the parent's world
    // matrix; the body's own would count that transform twice.
    AddFaces(corners, body, parent ? parent->transform().LocalToWorldMatrix() : glm::mat4(1.0f), resources);
    return corners;
}

}  // namespace dl
