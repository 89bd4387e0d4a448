#pragma once
// Read-only resources of the app, by path: "Skins/41" is the texture in
// <root>/Skins/41.png, "Sounds/Click" the sound in <root>/Sounds/Click.wav.
// A resource is decoded on first use and then shared, read-only, by
// everyone who asks for it; the store keeps it for its own lifetime. A
// missing or unreadable resource is an Error (not cached, so a later call
// tries again). Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Audio.h"
#include "platform/AnimationClip.h"
#include "platform/PixelTexture.h"
#include "platform/Result.h"

namespace dl {

class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    // `path` is a relative resource path of letters, digits, '_', '-', '.'
    // and '/' separators; anything else (absolute paths, "..") names no
    // resource.
    Result<std::shared_ptr<const PixelTexture>> LoadTexture(std::string_view path);
    // A 16-bit PCM mono WAV (Wav.h); the clip is named `path`.
    Result<std::shared_ptr<const AudioClip>> LoadSound(std::string_view path);

    // Textures held.
    // The animation controller "animations/<name>.json", parsed once and
    // shared by every animator that names it.
    Result<std::shared_ptr<const AnimatorController>> LoadAnimatorController(std::string_view name);

    std::size_t cachedCount() const { return textures_.size(); }

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const PixelTexture>, std::less<>> textures_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> sounds_;
};

}  // namespace dl
