#pragma once
// The kinds of character in the catalogue. Each recipe picks its own
// palette and options from the random stream, so two skins of one kind
// share a silhouette and a style but rarely a colour scheme.

#include "Canvas.h"
#include "Prng.h"

namespace skingen {

enum class Archetype {
    Knight,
    Archer,
    Ninja,
    Robot,
    Mage,
    Undead,
    Pirate,
    Soldier,
    Viking,
    Samurai,
    Assassin,
    Astronaut,
    Streetwear,
    Elemental,
};
inline constexpr int kArchetypeCount = 14;

void PaintArchetype(Canvas& c, Archetype kind, Prng& rng);

}  // namespace skingen
