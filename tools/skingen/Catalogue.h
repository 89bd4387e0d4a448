#pragma once
// The catalogue: which character each index is, in which format, and the
// finished pixels. Everything follows from the index alone, so a skin is
// the same on every build and machine.

#include "platform/PixelTexture.h"
#include "skin/SkinBoxes.h"

namespace skingen {

inline constexpr int kSkinCount = 980;

// Skin `index`; every tenth one (index % 10 == 3) uses the old 64x32 layout.
dl::PixelTexture MakeSkin(int index);
// The arms skin `index` is painted for: about a third of the catalogue is
// slim, as in the wild; legacy skins are classic.
dl::skin::ArmModel ArmModelOf(int index);
// A fully transparent 64x64 skin for artists to start from.
dl::PixelTexture EmptySkin();

}  // namespace skingen
