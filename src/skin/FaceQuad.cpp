#include "skin/FaceQuad.h"

#include "platform/Transform.h"

namespace dl::skin {
namespace {

constexpr bool SameUv(UvRect a, UvRect b) { return a.min == b.min && a.max == b.max; }

constexpr UvRect kUpright{{0.0f, 0.0f}, {1.0f, 1.0f}};
constexpr UvRect kMirroredTopToBottom{{0.0f, 1.0f}, {1.0f, 0.0f}};

// Those are the only two quads a face is drawn on.
static_assert([] {
    for (Face face : FACES) {
        if (!SameUv(FaceUv(face), kUpright) && !SameUv(FaceUv(face), kMirroredTopToBottom)) {
            return false;
        }
    }
    return true;
}());

}  // namespace

Mesh BuildMirroredQuad() {
    Mesh mesh;
    // As BuildQuad: the front face of a unit box centred half a unit behind
    // the origin.
    AddBoxFace(mesh, 0, {0.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 1.0f}, kMirroredTopToBottom, -1);
    return mesh;
}

FaceQuad FaceQuadOf(const SkinBox& box, SkinLayer layer, Face face) {
    const float gap = layer == SkinLayer::Second ? box.secondLayerGap : 0.0f;
    const glm::vec3 size = glm::vec3(box.size) + 2.0f * gap;
    const glm::vec3 euler = FACE_TURNS[static_cast<std::size_t>(face)];
    const glm::quat turn = Transform::EulerToQuat(euler);
    // The quad's own axes on the box: u and v along two of its sides, n out.
    const glm::vec3 u = glm::abs(glm::round(turn * glm::vec3(1, 0, 0)));
    const glm::vec3 v = glm::abs(glm::round(turn * glm::vec3(0, 1, 0)));
    const glm::vec3 n = glm::round(turn * glm::vec3(0, 0, -1));
    const char* mesh = SameUv(FaceUv(face), kUpright) ? "Quad" : MIRRORED_QUAD_MESH;
    return {n * glm::dot(glm::abs(n), size) * 0.5f, euler,
            {glm::dot(u, size), glm::dot(v, size), 1.0f}, mesh};
}

}  // namespace dl::skin
