#pragma once
// Where each box of the character lives in a skin texture, from the box
// table (skin/SkinBoxes.h). Coordinates here are the usual skin-artist
// ones: u to the right, v down from the top row.

#include <optional>

#include "skin/SkinBoxes.h"

namespace skingen {

using Part = dl::skin::Part;
enum class Layer { Base, Outer };
// The painting code names the layers this briefly.
inline constexpr Layer B = Layer::Base;
inline constexpr Layer O = Layer::Outer;
using Face = dl::skin::Face;
using ArmModel = dl::skin::ArmModel;

inline constexpr Part kAllParts[] = {Part::Head,    Part::Body,     Part::RightArm,
                                     Part::LeftArm, Part::RightLeg, Part::LeftLeg};
inline constexpr Face kAllFaces[] = {Face::Top,   Face::Bottom, Face::Right,
                                     Face::Front, Face::Left,   Face::Back};

enum class Format {
    Modern,  // 64x64 with both layers on every part
    Legacy,  // 64x32: one arm and one leg, shared by both sides; only the hat as second layer
};

// A w x h x d box whose unfolded faces start at texel (u, v).
struct Box {
    int u = 0, v = 0, w = 0, h = 0, d = 0;
};

// A face's rectangle in the texture.
struct Area {
    int u = 0, v = 0, w = 0, h = 0;
};

// The box of a skin with arms `arms`; nothing when the format has no such
// box.
std::optional<Box> FindBox(Format format, ArmModel arms, Part part, Layer layer);
// Where the face lies in a format that has the box.
Area FaceArea(ArmModel arms, Part part, Layer layer, Face face);
int TextureHeight(Format format);

}  // namespace skingen
