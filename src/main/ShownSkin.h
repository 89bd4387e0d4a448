#pragma once
// ShownSkin: the skin the skin view shows, and the one every export of the
// save panel writes, whether it came from the catalogue or from a file the
// player opened.

#include <memory>
#include <optional>
#include <string>

#include "platform/PixelTexture.h"

namespace dl {

struct ShownSkin {
    // At its own size, 64x64 or legacy 64x32, as its PNG holds it; null for
    // a catalogue skin whose resource could not be loaded.
    std::shared_ptr<const PixelTexture> texture;
    // "HERO <id + 1>" for a catalogue skin, the file's name without its
    // extension for a file's.
    std::string name;
    // The 0-based catalogue id; none for a file's skin.
    std::optional<int> catalogueId;

    bool fromCatalogue() const { return catalogueId.has_value(); }
};

}  // namespace dl
