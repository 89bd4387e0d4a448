#pragma once
// The block figure's six boxes: each body part's size and place on the
// figure, and where its faces lie in a 64x64 skin, for both layers, for
// either arm model. The catalogue figure's meshes (FigureMesh.h), the
// showcase figure's prefab and its arms (tools/figuregen, Body.h), the
// layout's regions (SkinLayout.h) and the painted catalogue (tools/skingen)
// are all made from this one table.
//
// Coordinates:
//   skin    PixelTexture's, as in SkinLayout.h: x from the left, y up from
//           the bottom row of a 64-row skin; a block (x, y, width, height)
//           starts at its bottom-left texel.
//   figure  figure pixels, as the Animator poses them (AnimationClip.h):
//           origin between the feet, y up, the figure facing -z with its
//           right side toward -x, 32 pixels tall.
//
// A box w x h x d of one layer unfolds into a block 2(w + d) wide and
// h + d high, its net, whose bottom-left texel is `net` of that layer. The
// lower h rows hold the four sides, the upper d rows the top and the bottom:
//
//            x+d    x+d+w  x+d+2w
//             +------+------+
//             | top  |bottom|          d rows
//      +------+------+------+------+   y+h
//      | right| front| left | back |   h rows
//      +------+------+------+------+
//    (x, y)    widths d, w, d, w
//
// Each face shows its whole block, unturned; the quad it is drawn on
// (FACE_TURNS in platform/Mesh.h) decides which edge is up, and FaceUv
// whether the block lies on it mirrored. Both layers' boxes have the same
// size: the second layer is drawn `secondLayerGap` pixels out from each face
// of the first.

#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/Mesh.h"
#include "platform/PixelTexture.h"

namespace dl::skin {

// The arm model a skin is painted for (ArmModelOf in SkinLayout.h tells
// which): classic arms are 4 pixels wide, slim arms 3.
enum class ArmModel { Classic, Slim };

// The body parts, in SKIN_BOXES order.
enum class Part { Head, Body, RightArm, LeftArm, RightLeg, LeftLeg };
enum class SkinLayer { First, Second };
// A box's faces, in FACE_TURNS order: left is the figure's left (+x).
enum class Face { Front, Back, Left, Right, Top, Bottom };

struct SkinBox {
    const char* bone;               // the Animator's name for the part (FIGURE_BONES)
    glm::ivec3 size;                // width (x), height (y), depth (z)
    glm::ivec3 minCorner;           // on the figure
    std::array<glm::ivec2, 2> net;  // by SkinLayer
    float secondLayerGap;
};

// The classic figure: arms 4 pixels wide.
inline constexpr std::array<SkinBox, 6> SKIN_BOXES{{
    {"Head", {8, 8, 8}, {-4, 24, -4}, {{{0, 48}, {32, 48}}}, 0.5f},
    {"Body", {8, 12, 4}, {-4, 12, -2}, {{{16, 32}, {16, 16}}}, 0.25f},
    {"RightArm", {4, 12, 4}, {-8, 12, -2}, {{{40, 32}, {40, 16}}}, 0.25f},
    {"LeftArm", {4, 12, 4}, {4, 12, -2}, {{{32, 0}, {48, 0}}}, 0.25f},
    {"RightLeg", {4, 12, 4}, {-4, 0, -2}, {{{0, 32}, {0, 16}}}, 0.25f},
    {"LeftLeg", {4, 12, 4}, {0, 0, -2}, {{{16, 0}, {0, 0}}}, 0.25f},
}};

// The slim figure: arms 3 pixels wide, each still against the body, their
// nets (two columns narrower) starting where the classic arms' do; the rest
// as the classic figure.
inline constexpr std::array<SkinBox, 6> SLIM_SKIN_BOXES{{
    {"Head", {8, 8, 8}, {-4, 24, -4}, {{{0, 48}, {32, 48}}}, 0.5f},
    {"Body", {8, 12, 4}, {-4, 12, -2}, {{{16, 32}, {16, 16}}}, 0.25f},
    {"RightArm", {3, 12, 4}, {-7, 12, -2}, {{{40, 32}, {40, 16}}}, 0.25f},
    {"LeftArm", {3, 12, 4}, {4, 12, -2}, {{{32, 0}, {48, 0}}}, 0.25f},
    {"RightLeg", {4, 12, 4}, {-4, 0, -2}, {{{0, 32}, {0, 16}}}, 0.25f},
    {"LeftLeg", {4, 12, 4}, {0, 0, -2}, {{{16, 0}, {0, 0}}}, 0.25f},
}};

constexpr const std::array<SkinBox, 6>& SkinBoxesOf(ArmModel model) {
    return model == ArmModel::Slim ? SLIM_SKIN_BOXES : SKIN_BOXES;
}

// The classic box is also the whole region the layout keeps for the part.
constexpr const SkinBox& BoxOf(Part part, ArmModel model = ArmModel::Classic) {
    return SkinBoxesOf(model)[static_cast<std::size_t>(part)];
}

// The whole unfolded box of `layer`.
constexpr PixelRect NetRect(const SkinBox& box, SkinLayer layer) {
    const glm::ivec2 at = box.net[static_cast<std::size_t>(layer)];
    const int w = box.size.x, h = box.size.y, d = box.size.z;
    return {at.x, at.y, 2 * (w + d), h + d};
}

constexpr PixelRect FaceRect(const SkinBox& box, SkinLayer layer, Face face) {
    const glm::ivec2 at = box.net[static_cast<std::size_t>(layer)];
    const int x = at.x, y = at.y;
    const int w = box.size.x, h = box.size.y, d = box.size.z;
    switch (face) {
        case Face::Front: return {x + d, y, w, h};
        case Face::Back: return {x + 2 * d + w, y, w, h};
        case Face::Left: return {x + d + w, y, d, h};
        case Face::Right: return {x, y, d, h};
        case Face::Top: return {x + d, y + h, w, d};
        case Face::Bottom: return {x + d + w, y + h, w, d};
    }
    return {};
}

// Where face `face` puts its block: the block's corners in the texture
// coordinates of the face's quad (FACE_TURNS), as fractions of the block,
// `min` at the quad's bottom-left corner. The catalogue figure's meshes and
// the showcase figure's face quads both take it from here.
//
// The game's layout: seen from outside, the front, back and sides read as
// their blocks read in the PNG, the block's top row up. The top has its
// block's top row at the back and its left column at the figure's right.
// The bottom has its block's top row at the back as well, and its left
// column at the figure's right: seen from below it is its block mirrored
// top to bottom, the one face mirrored against the others, which no turn of
// its quad can give. That quad (FACE_TURNS' bottom turn) has its top edge at
// the front and its left edge at the figure's right, so the bottom's block
// runs from its top row at the quad's bottom edge to its bottom row at the
// quad's top edge.
constexpr UvRect FaceUv(Face face) {
    if (face == Face::Bottom) return {{0.0f, 1.0f}, {1.0f, 0.0f}};
    return {{0.0f, 0.0f}, {1.0f, 1.0f}};
}

inline constexpr std::array<Face, 6> FACES{Face::Front, Face::Back, Face::Left,
                                           Face::Right, Face::Top,  Face::Bottom};

}  // namespace dl::skin
