// The built-in meshes, checked against the contracts written in Mesh.h and
// the skin layout, without drawing: where faces sit, which way they face and
// wind, and which texels each corner samples.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <glm/gtc/epsilon.hpp>

#include "platform/AnimationClip.h"
#include "platform/Mesh.h"
#include "platform/ResourceStore.h"

#include "tests/support/TestEngine.h"

namespace dl {
namespace {

bool Same(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-5f)); }
bool Same(glm::vec2 a, glm::vec2 b) { return glm::all(glm::epsilonEqual(a, b, 1e-5f)); }

// Every triangle winds counter-clockwise seen from where its normal points,
// with x right and y up as a camera sees: in the right-handed arithmetic
// glm does, its cross product points against the normal.
void ExpectOutwardWinding(const Mesh& mesh, const char* name) {
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_LT(glm::dot(cross, a.normal), 0) << name << " triangle " << i / 3;
        EXPECT_TRUE(Same(a.normal, b.normal) && Same(a.normal, c.normal)) << name;
    }
}

TEST(BuiltInMeshes, QuadIsAUnitSquareFacingMinusZWithVUp) {
    const Mesh quad = BuildQuad();
    ASSERT_EQ(quad.vertices.size(), 4u);
    for (const MeshVertex& v : quad.vertices) {
        EXPECT_TRUE(Same(v.normal, {0, 0, -1}));
        EXPECT_EQ(v.position.z, 0);
        // u along +x, v along +y, (0, 0) at the bottom-left corner.
        EXPECT_TRUE(Same(v.uv, glm::vec2(v.position) + 0.5f)) << v.position.x << ", " << v.position.y;
        EXPECT_EQ(std::abs(v.position.x), 0.5f);
        EXPECT_EQ(std::abs(v.position.y), 0.5f);
        EXPECT_EQ(v.bone, -1);
    }
    ExpectOutwardWinding(quad, "Quad");
}

TEST(BuiltInMeshes, EveryFaceOfEveryBoxWindsOutward) {
    PixelTexture sprite(3, 2);
    for (glm::ivec2 p : {glm::ivec2(0, 0), {1, 0}, {2, 0}, {0, 1}}) sprite.SetPixel(p.x, p.y, {9, 9, 9, 255});
    ExpectOutwardWinding(BuildCube(), "Cube");
    ExpectOutwardWinding(BuildCubeDude(), "CubeDude");
    ExpectOutwardWinding(BuildVoxel(sprite), "Voxel");
    // Outward also means away from the middle of the cube.
    for (const MeshVertex& v : BuildCube().vertices) EXPECT_GT(glm::dot(v.position, v.normal), 0.49f);
}

// ---- The catalogue figure ----

// Written out here from the layout, apart from the code: each box in figure
// pixels and its texture origin in PNG terms.
struct Box {
    const char* bone;
    glm::vec3 min, max;
    glm::ivec2 origin;
};
const Box kBoxes[] = {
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

FaceMap MapOf(const Box& b, glm::vec3 normal) {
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

TEST(CubeDudeMesh, EveryCornerSamplesTheTexelTheSkinLayoutPutsThere) {
    const Mesh mesh = BuildCubeDude();
    ASSERT_EQ(mesh.bones.size(), FIGURE_BONES.size());
    std::map<int, int> corners;  // per bone
    for (const MeshVertex& v : mesh.vertices) {
        ASSERT_GE(v.bone, 0);
        ASSERT_LT(v.bone, 6);
        const Box& box = kBoxes[v.bone];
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
    for (int b = 0; b < 6; ++b) EXPECT_EQ(corners[b], 24) << kBoxes[b].bone << ": six faces";
}

TEST(CubeDudeMesh, BonesAreTheAnimatorsInOrder) {
    const Mesh mesh = BuildCubeDude();
    ASSERT_EQ(mesh.bones.size(), FIGURE_BONES.size());
    for (std::size_t i = 0; i < FIGURE_BONES.size(); ++i) {
        EXPECT_EQ(mesh.bones[i], FIGURE_BONES[i]);
        EXPECT_STREQ(kBoxes[i].bone, mesh.bones[i].c_str());
    }
}

// ---- Voxel meshes from sprites ----

struct VoxelCase {
    const char* name;
    int width, height;
    std::vector<glm::ivec2> solid;
    std::size_t faces;  // front and back of each pixel, plus sides with no neighbour
};

TEST(VoxelMesh, OneCubePerSolidPixelWithOnlyItsOuterFaces) {
    const VoxelCase cases[] = {
        {"nothing solid", 4, 4, {}, 0},
        {"one pixel", 1, 1, {{0, 0}}, 6},
        {"two side by side", 2, 1, {{0, 0}, {1, 0}}, 10},
        {"an L of three", 2, 2, {{0, 0}, {1, 0}, {0, 1}}, 14},
        {"a full 2x2", 2, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 16},
        {"diagonal pixels do not join", 2, 2, {{0, 0}, {1, 1}}, 12},
    };
    for (const VoxelCase& c : cases) {
        PixelTexture sprite(c.width, c.height);
        for (glm::ivec2 p : c.solid) sprite.SetPixel(p.x, p.y, {200, 10, 10, 1});
        const Mesh mesh = BuildVoxel(sprite);
        EXPECT_EQ(mesh.vertices.size(), c.faces * 4) << c.name;
        EXPECT_EQ(mesh.indices.size(), c.faces * 6) << c.name;
        for (const MeshVertex& v : mesh.vertices) {
            // Every face samples the centre of its own pixel.
            const glm::ivec2 pixel(glm::floor(v.uv * glm::vec2(c.width, c.height)));
            EXPECT_TRUE(Same(v.uv, (glm::vec2(pixel) + 0.5f) / glm::vec2(c.width, c.height))) << c.name;
            EXPECT_NE(sprite.GetPixel(pixel.x, pixel.y).a, 0) << c.name << ": a face of a clear pixel";
            // The pixel's cube: x and y from the sprite's middle, z +-1/2.
            const glm::vec2 low = glm::vec2(pixel) - glm::vec2(c.width, c.height) * 0.5f;
            EXPECT_TRUE(v.position.x >= low.x - 1e-5f && v.position.x <= low.x + 1 + 1e-5f) << c.name;
            EXPECT_TRUE(v.position.y >= low.y - 1e-5f && v.position.y <= low.y + 1 + 1e-5f) << c.name;
            EXPECT_EQ(std::abs(v.position.z), 0.5f) << c.name;
        }
    }
}

// ---- The library ----

TEST(MeshLibrary, BuildsEachNameOnceAndRemembersFailures) {
    testkit::TestEngine t;
    PixelTexture sprite(2, 2);
    sprite.SetPixel(0, 0, {1, 2, 3, 255});
    t.AddTexture("MeshTest/Sprite", sprite);
    MeshLibrary library(t.resources());

    auto quad = library.Get("Quad");
    ASSERT_TRUE(quad);
    EXPECT_EQ(library.Get("Quad").value(), quad.value());
    for (const char* name : {"Cube", "CubeDude", "Voxel:MeshTest/Sprite"}) {
        auto mesh = library.Get(name);
        ASSERT_TRUE(mesh) << name << ": " << mesh.error().message;
        EXPECT_FALSE(mesh.value()->vertices.empty()) << name;
    }
    EXPECT_EQ(library.Get("Voxel:MeshTest/Sprite").value()->vertices.size(), 24u);

    auto unknown = library.Get("Teapot");
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().message, "no built-in mesh named 'Teapot'");
    auto missing = library.Get("Voxel:MeshTest/Missing");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("mesh 'Voxel:MeshTest/Missing': "), std::string::npos)
        << missing.error().message;
    // The sprite appearing later does not change the answer.
    t.AddTexture("MeshTest/Missing", sprite);
    EXPECT_FALSE(library.Get("Voxel:MeshTest/Missing"));
}

}  // namespace
}  // namespace dl
