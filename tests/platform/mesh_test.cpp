// The built-in meshes, checked against the contracts written in Mesh.h
// without drawing: where faces sit, which way they face and wind, and which
// texels each corner samples; and the library that holds them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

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
    ExpectOutwardWinding(BuildVoxel(sprite), "Voxel");
    // Outward also means away from the middle of the cube.
    for (const MeshVertex& v : BuildCube().vertices) EXPECT_GT(glm::dot(v.position, v.normal), 0.49f);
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
    for (const char* name : {"Cube", "Voxel:MeshTest/Sprite"}) {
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

TEST(MeshLibrary, GivesAnAddedMeshAndNeverChangesAnAnswer) {
    testkit::TestEngine t;
    MeshLibrary library(t.resources());
    Mesh triangle;
    triangle.vertices.resize(3);
    triangle.indices = {0, 1, 2};
    ASSERT_TRUE(library.Add("Triangle", triangle));
    auto added = library.Get("Triangle");
    ASSERT_TRUE(added) << added.error().message;
    EXPECT_EQ(added.value()->indices, triangle.indices);

    // A name already answered, built, added or failed, keeps its answer.
    ASSERT_TRUE(library.Get("Quad"));
    ASSERT_FALSE(library.Get("Teapot"));
    for (const char* name : {"Triangle", "Quad", "Teapot"}) {
        auto again = library.Add(name, BuildCube());
        ASSERT_FALSE(again) << name;
        EXPECT_EQ(again.error().message,
                  "mesh '" + std::string(name) + "' is already in the library");
    }
    EXPECT_EQ(library.Get("Triangle").value(), added.value());
    EXPECT_EQ(library.Get("Quad").value()->vertices.size(), 4u);
    EXPECT_FALSE(library.Get("Teapot"));
}

}  // namespace
}  // namespace dl
