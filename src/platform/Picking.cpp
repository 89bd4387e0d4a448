/*
 * Turns a screen point into a world ray and finds the closest box collider it meets. PickCollider
 * walks the scene from its root through Collect, which tests each box with RayHitsBox and carries
 * the best hit so far by reference. Distances are compared in world units, so boxes under
 * differently scaled objects rank correctly.
 */
#include "platform/Picking.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ComponentClass.h"
#include "platform/Scene.h"

namespace dl {

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) {
    c.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

Ray ScreenRay(const Transform& camera, float fovDegrees, glm::vec2 screen, glm::vec2 viewport) {
    // A viewport side below 1 counts as 1, which keeps the divisions below defined.
    const float w = std::max(viewport.x, 1.0f);
    const float h = std::max(viewport.y, 1.0f);
    const float ndcX = 2.0f * screen.x / w - 1.0f;
    // Screen y grows downward and camera y upward, hence the flip. In a 200x100 viewport, (150,
    // 25) gives 0.5 on both axes; with a 90 degree field of view, local is (1, 0.5, 1) before
    // normalizing.
    const float ndcY = 1.0f - 2.0f * screen.y / h;
    const float t = std::tan(glm::radians(fovDegrees) * 0.5f);
    const glm::vec3 local{ndcX * t * (w / h), ndcY * t, 1.0f};
    return {camera.position(), glm::normalize(camera.rotation() * local)};
}

std::optional<float> RayHitsBox(const Ray& ray, const glm::mat4& toWorld, glm::vec3 center,
                                glm::vec3 size) {
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // The origin has w = 1 and takes the translation; the direction has w = 0 and does not.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 lo = center - glm::abs(size) * 0.5f;
    const glm::vec3 hi = center + glm::abs(size) * 0.5f;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    // Narrows the range of t inside the box one axis at a time. From z = -5 along +z, a unit box
    // at the origin gives 4.5 to 5.5; an empty range is a miss.
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two sides never crosses them, so it misses unless it starts
        // between them; dividing could give NaN.
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    // The box lies wholly behind the origin. A ray starting inside has a negative tNear and gets
    // distance 0.
    if (tFar < 0) return std::nullopt;
    // Back to world distance: the local direction may be scaled.
    const float tLocal = std::max(tNear, 0.0f);
    const glm::vec3 hit = glm::vec3(toWorld * glm::vec4(o + d * tLocal, 1.0f));
    return glm::length(hit - ray.origin);
}

static void Collect(SceneObject& o, const Ray& ray, SceneObject*& best, float& bestDistance) {
    // An inactive object hides its whole subtree from picking.
    if (!o.activeSelf()) return;
    for (const auto& c : o.components()) {
        auto* box = dynamic_cast<BoxCollider*>(c.get());
        if (!box) continue;
        auto d = RayHitsBox(ray, o.transform().LocalToWorldMatrix(), box->center, box->size);
        // On equal distances the first box visited stays, a parent before its children.
        if (d && *d < bestDistance) {
            bestDistance = *d;
            best = &o;
        }
    }
    for (const auto& child : o.children()) Collect(*child, ray, best, bestDistance);
}

SceneObject* PickCollider(Scene& scene, const Ray& ray) {
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    Collect(scene.root(), ray, best, bestDistance);
    return best;
}

}  // namespace dl
