// The catalogue figure's mesh, checked against the skin layout written out
// here apart from the code: where each box sits, which way its faces point
// and wind, which texel each corner samples, and the bones it moves by.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <glm/gtc/epsilon.hpp>

#include "platform/AnimationClip.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/SceneObject.h"
#include "skin/FigureMesh.h"

#include "tests/support/TestEngine.h"

namespace dl {
namespace {

bool Same(glm::vec2 a, glm::vec2 b) { return glm::all(glm::epsilonEqual(a, b, 1e-5f)); }

// Written out here from the layout, apart from the code: each box in figure
// pixels and its texture origin in PNG terms.
struct MeshBox {
    const char* bone;
    glm::vec3 min, max;
    glm::ivec2 origin;
};
const MeshBox kMeshBoxes[] = {
    {"Head", {-4, 24, -4}, {4, 32, 4}, {0, 0}},
    {"Body", {-4, 12, -2}, {4, 24, 2}, {16, 16}},
    {"RightArm", {-8, 12, -2}, {-4, 24, 2}, {40, 16}},
    {"LeftArm", {4, 12, -2}, {8, 24, 2}, {32, 48}},
    {"RightLeg", {-4, 0, -2}, {0, 12, 2}, {0, 16}},
    {"LeftLeg", {0, 0, -2}, {4, 12, 2}, {16, 48}},
};

// A face as the skin maps it: its block (PNG terms, y down), the corner of
// the box at the block's top-left texel, and the box directions in which
// the block's x and y grow.
struct FaceMap {
    glm::ivec2 block;
    glm::vec3 corner;
    glm::vec3 along, down;
};

FaceMap MapOf(const MeshBox& b, glm::vec3 normal) {
    const glm::ivec3 s(b.max - b.min);
    const int u = b.origin.x, v = b.origin.y, w = s.x, d = s.z;
    if (normal.z < 0) return {{u + d, v + d}, {b.min.x, b.max.y, b.min.z}, {1, 0, 0}, {0, -1, 0}};
    if (normal.z > 0) return {{u + 2 * d + w, v + d}, {b.max.x, b.max.y, b.max.z}, {-1, 0, 0}, {0, -1, 0}};
    // The figure's right side, at -x: read from its back to its front.
    if (normal.x < 0) return {{u, v + d}, {b.min.x, b.max.y, b.max.z}, {0, 0, -1}, {0, -1, 0}};
    if (normal.x > 0) return {{u + d + w, v + d}, {b.max.x, b.max.y, b.min.z}, {0, 0, 1}, {0, -1, 0}};
    // Top: the block's bottom row at the front. Bottom: its top row at the front.
    if (normal.y > 0) return {{u + d, v}, {b.min.x, b.max.y, b.max.z}, {1, 0, 0}, {0, 0, -1}};
    return {{u + d + w, v}, {b.min.x, b.min.y, b.min.z}, {1, 0, 0}, {0, 0, 1}};
}

TEST(FigureMesh, EveryCornerSamplesTheTexelTheSkinLayoutPutsThere) {
    const Mesh mesh = BuildFigureMesh();
    ASSERT_EQ(mesh.bones.size(), FIGURE_BONES.size());
    std::map<int, int> corners;  // per bone
    for (const MeshVertex& v : mesh.vertices) {
        ASSERT_GE(v.bone, 0);
        ASSERT_LT(v.bone, 6);
        const MeshBox& box = kMeshBoxes[v.bone];
        ++corners[v.bone];
        const glm::vec3 p = v.position * 16.0f;  // figure pixels
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, box.min - 1e-4f)) &&
                    glm::all(glm::lessThanEqual(p, box.max + 1e-4f)))
            << box.bone << " corner outside its box";
        const FaceMap f = MapOf(box, v.normal);
        const glm::vec2 png = glm::vec2(f.block) +
                              glm::vec2(glm::dot(p - f.corner, f.along), glm::dot(p - f.corner, f.down));
        const glm::vec2 uv{png.x / 64, 1 - png.y / 64};
        EXPECT_TRUE(Same(v.uv, uv)) << box.bone << " face (" << v.normal.x << ", " << v.normal.y
                                    << ", " << v.normal.z << ") corner (" << p.x << ", " << p.y
                                    << ", " << p.z << "): uv (" << v.uv.x << ", " << v.uv.y
                                    << "), expected PNG texel corner (" << png.x << ", " << png.y << ")";
    }
    for (int b = 0; b < 6; ++b) EXPECT_EQ(corners[b], 24) << kMeshBoxes[b].bone << ": six faces";
}

TEST(FigureMesh, BonesAreTheAnimatorsInOrder) {
    const Mesh mesh = BuildFigureMesh();
    ASSERT_EQ(mesh.bones.size(), FIGURE_BONES.size());
    for (std::size_t i = 0; i < FIGURE_BONES.size(); ++i) {
        EXPECT_EQ(mesh.bones[i], FIGURE_BONES[i]);
        EXPECT_STREQ(kMeshBoxes[i].bone, mesh.bones[i].c_str());
    }
}

TEST(FigureMesh, EveryFaceWindsOutward) {
    const Mesh mesh = BuildFigureMesh();
    ASSERT_EQ(mesh.indices.size(), 6u * 6u * 6u);
    // Counter-clockwise seen from where the normal points: in glm's
    // right-handed arithmetic the cross product points against the normal.
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_LT(glm::dot(cross, a.normal), 0) << "triangle " << i / 3;
    }
}

TEST(FigureMesh, IsAddedUnderTheNameTheCatalogueFigureDraws) {
    testkit::TestEngine t;
    auto st = t.LoadEmptyScene();
    ASSERT_TRUE(st) << st.error().message;
    auto figure = t.Instantiate("CatalogueFigure");
    ASSERT_TRUE(figure) << figure.error().message;
    auto* renderer = figure.value()->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);

    MeshLibrary library(t.resources());
    ASSERT_TRUE(AddSkinMeshes(library));
    auto mesh = library.Get(renderer->mesh);
    ASSERT_TRUE(mesh) << mesh.error().message;
    EXPECT_EQ(mesh.value()->vertices.size(), BuildFigureMesh().vertices.size());
    EXPECT_FALSE(AddSkinMeshes(library)) << "a second figure mesh replaced the first";
}

}  // namespace
}  // namespace dl
