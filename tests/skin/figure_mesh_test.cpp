// The catalogue figure's meshes, classic and slim, checked against the skin
// layout written out here apart from the code: where each box sits, which
// way its faces point and wind, which texel each corner samples, and the
// bones it moves by.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>

#include <glm/gtc/epsilon.hpp>

#include "platform/AnimationClip.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/SceneObject.h"
#include "skin/FaceQuad.h"
#include "skin/FigureMesh.h"
#include "skin/SkinLayout.h"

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
using MeshBoxes = std::array<MeshBox, 6>;
const MeshBoxes kMeshBoxes = {{
    {"Head", {-4, 24, -4}, {4, 32, 4}, {0, 0}},
    {"Body", {-4, 12, -2}, {4, 24, 2}, {16, 16}},
    {"RightArm", {-8, 12, -2}, {-4, 24, 2}, {40, 16}},
    {"LeftArm", {4, 12, -2}, {8, 24, 2}, {32, 48}},
    {"RightLeg", {-4, 0, -2}, {0, 12, 2}, {0, 16}},
    {"LeftLeg", {0, 0, -2}, {4, 12, 2}, {16, 48}},
}};
// Slim arms are 3 pixels wide, each against the body, on the same nets.
const MeshBoxes kSlimMeshBoxes = {{
    kMeshBoxes[0],
    kMeshBoxes[1],
    {"RightArm", {-7, 12, -2}, {-4, 24, 2}, {40, 16}},
    {"LeftArm", {4, 12, -2}, {7, 24, 2}, {32, 48}},
    kMeshBoxes[4],
    kMeshBoxes[5],
}};

struct MeshModelCase {
    skin::ArmModel model;
    const MeshBoxes* boxes;
};
void PrintTo(const MeshModelCase& c, std::ostream* os) { *os << skin::ArmModelName(c.model); }
class FigureMeshes : public ::testing::TestWithParam<MeshModelCase> {};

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
    // Top and bottom alike: the block's top row at the back, its left column
    // at the figure's right.
    if (normal.y > 0) return {{u + d, v}, {b.min.x, b.max.y, b.max.z}, {1, 0, 0}, {0, 0, -1}};
    return {{u + d + w, v}, {b.min.x, b.min.y, b.max.z}, {1, 0, 0}, {0, 0, -1}};
}

TEST_P(FigureMeshes, EveryCornerSamplesTheTexelTheSkinLayoutPutsThere) {
    const Mesh mesh = BuildFigureMesh(GetParam().model);
    const MeshBoxes& boxes = *GetParam().boxes;
    ASSERT_EQ(mesh.bones.size(), FIGURE_BONES.size());
    std::map<int, int> corners;  // per bone
    std::map<int, glm::vec3> low, high;  // per bone, figure pixels
    for (const MeshVertex& v : mesh.vertices) {
        ASSERT_GE(v.bone, 0);
        ASSERT_LT(v.bone, 6);
        const MeshBox& box = boxes[static_cast<std::size_t>(v.bone)];
        ++corners[v.bone];
        const glm::vec3 p = v.position * 16.0f;  // figure pixels
        low.try_emplace(v.bone, p);
        high.try_emplace(v.bone, p);
        low[v.bone] = glm::min(low[v.bone], p);
        high[v.bone] = glm::max(high[v.bone], p);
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
    for (std::size_t b = 0; b < 6; ++b) {
        const int bone = static_cast<int>(b);
        EXPECT_EQ(corners[bone], 24) << boxes[b].bone << ": six faces";
        // The faces span the whole box.
        EXPECT_EQ(low[bone], boxes[b].min) << boxes[b].bone;
        EXPECT_EQ(high[bone], boxes[b].max) << boxes[b].bone;
    }
}

TEST_P(FigureMeshes, BonesAreTheAnimatorsInOrder) {
    const Mesh mesh = BuildFigureMesh(GetParam().model);
    ASSERT_EQ(mesh.bones.size(), FIGURE_BONES.size());
    for (std::size_t i = 0; i < FIGURE_BONES.size(); ++i) {
        EXPECT_EQ(mesh.bones[i], FIGURE_BONES[i]);
        EXPECT_STREQ((*GetParam().boxes)[i].bone, mesh.bones[i].c_str());
    }
}

TEST_P(FigureMeshes, EveryFaceWindsOutward) {
    const Mesh mesh = BuildFigureMesh(GetParam().model);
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

INSTANTIATE_TEST_SUITE_P(ArmModels, FigureMeshes,
                         ::testing::Values(MeshModelCase{skin::ArmModel::Classic, &kMeshBoxes},
                                           MeshModelCase{skin::ArmModel::Slim, &kSlimMeshBoxes}),
                         [](const auto& info) { return std::string(skin::ArmModelName(info.param.model)); });

bool SameMesh(const Mesh& a, const Mesh& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices || a.bones != b.bones) return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        if (a.vertices[i].position != b.vertices[i].position || a.vertices[i].uv != b.vertices[i].uv) return false;
    }
    return true;
}

TEST(FigureMesh, BothAreAddedTheClassicUnderTheNameTheCatalogueFigureDraws) {
    testkit::TestEngine t;
    auto st = t.LoadEmptyScene();
    ASSERT_TRUE(st) << st.error().message;
    auto figure = t.Instantiate("CatalogueFigure");
    ASSERT_TRUE(figure) << figure.error().message;
    auto* renderer = figure.value()->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh, FigureMeshName(skin::ArmModel::Classic));

    MeshLibrary library(t.resources());
    ASSERT_TRUE(AddSkinMeshes(library));
    for (const skin::ArmModel model : {skin::ArmModel::Classic, skin::ArmModel::Slim}) {
        auto mesh = library.Get(FigureMeshName(model));
        ASSERT_TRUE(mesh) << mesh.error().message;
        EXPECT_TRUE(SameMesh(*mesh.value(), BuildFigureMesh(model))) << skin::ArmModelName(model);
    }
    EXPECT_STRNE(FigureMeshName(skin::ArmModel::Classic), FigureMeshName(skin::ArmModel::Slim));
    auto mirrored = library.Get(skin::MIRRORED_QUAD_MESH);
    ASSERT_TRUE(mirrored) << mirrored.error().message;
    EXPECT_TRUE(SameMesh(*mirrored.value(), skin::BuildMirroredQuad()));
    EXPECT_FALSE(AddSkinMeshes(library)) << "a second figure mesh replaced the first";
}

// The showcase figure draws its bottom faces on it: the "Quad" corner for
// corner, each corner's texture row taken from the other end.
TEST(FigureMesh, MirroredQuadIsTheQuadWithItsTextureUpsideDown) {
    const Mesh quad = BuildQuad();
    const Mesh mirrored = skin::BuildMirroredQuad();
    ASSERT_EQ(mirrored.vertices.size(), quad.vertices.size());
    EXPECT_EQ(mirrored.indices, quad.indices);
    for (std::size_t i = 0; i < quad.vertices.size(); ++i) {
        const MeshVertex& q = quad.vertices[i];
        const MeshVertex& m = mirrored.vertices[i];
        EXPECT_EQ(m.position, q.position) << "corner " << i;
        EXPECT_EQ(m.normal, q.normal) << "corner " << i;
        EXPECT_EQ(m.uv, glm::vec2(q.uv.x, 1.0f - q.uv.y)) << "corner " << i;
    }
}

}  // namespace
}  // namespace dl
