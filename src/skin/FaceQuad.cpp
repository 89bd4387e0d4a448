#include "skin/FaceQuad.h"

#include "platform/Mesh.h"
#include "platform/Transform.h"

namespace dl::skin {

FaceQuad FaceQuadOf(const SkinBox& box, SkinLayer layer, Face face) {
    const float gap = layer == SkinLayer::Second ? box.secondLayerGap : 0.0f;
    const glm::vec3 size = glm::vec3(box.size) + 2.0f * gap;
    const glm::vec3 euler = FACE_TURNS[static_cast<std::size_t>(face)];
    const glm::quat turn = Transform::EulerToQuat(euler);
    // The quad's own axes on the box: u and v along two of its sides, n out.
    const glm::vec3 u = glm::abs(glm::round(turn * glm::vec3(1, 0, 0)));
    const glm::vec3 v = glm::abs(glm::round(turn * glm::vec3(0, 1, 0)));
    const glm::vec3 n = glm::round(turn * glm::vec3(0, 0, -1));
    return {n * glm::dot(glm::abs(n), size) * 0.5f, euler,
            {glm::dot(u, size), glm::dot(v, size), 1.0f}};
}

}  // namespace dl::skin
