#pragma once
// The figure's moves: an idle loop and 39 fighting moves, written out in
// figure space (AnimationClip.h). The sword is in the right fist, pointing
// forward along -z while the arm hangs, as a block figure holds an item.

#include "platform/AnimationClip.h"

namespace animgen {

// Every clip, the idle loop, the attack triggers and one parameter per move.
dl::AnimatorController FigureController();

// `clip` mirrored across the figure's middle: right and left limbs swap,
// turns about y and z and moves along x change sign.
dl::AnimationClip Mirrored(const dl::AnimationClip& clip);

}  // namespace animgen
