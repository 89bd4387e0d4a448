#include "Catalogue.h"

#include "Archetypes.h"
#include "Canvas.h"
#include "Prng.h"

namespace skingen {

namespace {
// Changing this reshuffles the whole catalogue.
constexpr std::uint64_t kCatalogueSeed = 0x5D2E'8A41'C09B'7F13ull;
// Share of modern skins given a second layer; the rest leave it empty, so
// the catalogue shows both kinds.
constexpr int kOuterLayerPercent = 88;
// Share of modern skins painted for slim arms, about a third of the whole
// catalogue. The choice has a stream of its own, so the classic skins come
// out as they would without it.
constexpr std::uint64_t kArmSeed = 0x3B71'C2E0'9D54'A86Full;
constexpr int kSlimPercent = 37;

bool IsLegacy(int index) { return index % 10 == 3; }

}  // namespace

ArmModel ArmModelOf(int index) {
    if (IsLegacy(index)) return ArmModel::Classic;
    Prng rng(Mix64(kArmSeed ^ static_cast<std::uint64_t>(index)));
    return rng.Chance(kSlimPercent) ? ArmModel::Slim : ArmModel::Classic;
}

dl::PixelTexture MakeSkin(int index) {
    Prng rng(Mix64(kCatalogueSeed ^ static_cast<std::uint64_t>(index)));
    const auto kind = static_cast<Archetype>(rng.Below(kArchetypeCount));
    const Format format = IsLegacy(index) ? Format::Legacy : Format::Modern;
    // Legacy skins keep their hat layer; FindBox already drops the rest.
    const bool outer = format == Format::Legacy || rng.Chance(kOuterLayerPercent);
    Canvas canvas(format, ArmModelOf(index), outer, rng.Next());
    PaintArchetype(canvas, kind, rng);
    return canvas.Finish();
}

dl::PixelTexture EmptySkin() { return dl::PixelTexture(64, 64); }

}  // namespace skingen
