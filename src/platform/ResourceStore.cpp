/*
 * Turns resource paths and names into shared, read-only textures, sounds and animator controllers.
 * The three loaders take the same route: look in their own cache, check the path, read and decode
 * the file below the root, then store the result and hand out that same pointer from then on. The
 * cache can be asked before the check because a path gets in only after passing it. Failures
 * return before anything is stored.
 */
#include "platform/ResourceStore.h"

#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Wav.h"

namespace dl {

// Checks one '/'-separated part at a time: "Skins/41" gives "Skins" (0 to 5), then "41" (6 to 8),
// and start becomes 9, past the size of 8, which ends the loop. "a//b" fails on its empty part.
static bool IsResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

Result<std::shared_ptr<const PixelTexture>> ResourceStore::LoadTexture(std::string_view path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    if (!IsResourcePath(path)) return Error{"no such resource: " + std::string(path)};

    // The extension is appended as text, so a dot in the last part stays: "a.b" gives a.b.png.
    const std::filesystem::path file = root_ / (std::string(path) + ".png");
    auto bytes = ReadFileBytes(file);
    if (!bytes) return Error{"no such resource: " + std::string(path)};
    auto tex = DecodePng(bytes.value());
    if (!tex) return Error{"resource " + std::string(path) + ": " + tex.error().message};

    // The app's resources are pixel art: never smoothed.
    tex.value().SetFilterMode(FilterMode::Point);
    auto shared = std::make_shared<const PixelTexture>(std::move(tex.value()));
    textures_.emplace(std::string(path), shared);
    return shared;
}

Result<std::shared_ptr<const AudioClip>> ResourceStore::LoadSound(std::string_view path) {
    if (auto it = sounds_.find(path); it != sounds_.end()) return it->second;
    if (!IsResourcePath(path)) return Error{"no such resource: " + std::string(path)};

    auto bytes = ReadFileBytes(root_ / (std::string(path) + ".wav"));
    if (!bytes) return Error{"no such resource: " + std::string(path)};
    auto clip = DecodeWav(bytes.value(), std::string(path));
    if (!clip) return Error{"resource " + std::string(path) + ": " + clip.error().message};

    auto shared = std::make_shared<const AudioClip>(std::move(clip.value()));
    sounds_.emplace(std::string(path), shared);
    return shared;
}

Result<std::shared_ptr<const AnimatorController>> ResourceStore::LoadAnimatorController(
    std::string_view name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    if (!IsResourcePath(name)) return Error{"no such resource: animations/" + std::string(name)};
    // The dl:: is needed: inside this member its own name hides the free function.
    auto loaded = dl::LoadAnimatorController(root_ / "animations" / (std::string(name) + ".json"));
    if (!loaded) return loaded.error();
    auto shared = std::make_shared<const AnimatorController>(std::move(loaded.value()));
    controllers_.emplace(std::string(name), shared);
    return shared;
}

}  // namespace dl
