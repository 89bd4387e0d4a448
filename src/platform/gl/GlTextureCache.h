#pragma once
// GL copies of PixelTextures, uploaded on first use and again whenever the
// pixels changed, with the texture's filter mode and mipmap chain.
//
// Point filtering stays exact: GL_NEAREST when magnified, and
// GL_NEAREST_MIPMAP_NEAREST when minified with mipmaps. Bilinear is
// GL_LINEAR, and GL_LINEAR_MIPMAP_NEAREST with mipmaps. Edges clamp.
// A tiled copy (GetTiled) repeats at its edges and always has the whole
// mipmap chain, so a far-off stretch of ground shows its mean colour rather
// than a shimmer of single texels (filtered as with mipmaps above: blending
// two levels cost 0.4 ms a frame of ground on llvmpipe's one core).
//
// A texture is known by its address, and a freed texture's address is soon
// reused by a new one, so each entry also checks it still has the same
// texture: through the owner when the caller shares ownership (materials),
// by comparing the pixels otherwise (UI images, which are small). Entries
// whose owner is gone, and unowned entries not asked for since the last
// Sweep(), are freed by Sweep().
//
// Main thread only, with the GL context current; destroy before the
// context.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/PixelTexture.h"

namespace dl {

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture showing `texture` now; a 1x1 white texture for null or
    // empty (0x0) ones. Re-uploads when version() moved on since the last
    // upload.
    GLuint Get(const std::shared_ptr<const PixelTexture>& texture);
    // The same for a texture the caller only lends; re-uploads whenever the
    // pixels differ from the last upload.
    GLuint GetLent(const PixelTexture& texture);
    // The tiled copy of `texture`, kept apart from the one Get gives.
    GLuint GetTiled(const std::shared_ptr<const PixelTexture>& texture);

    void Sweep();
    std::size_t size() const { return owned_.size() + lent_.size() + tiled_.size(); }

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t version = 0;
        FilterMode filter = FilterMode::Bilinear;
        std::weak_ptr<const PixelTexture> owner;  // owned entries
        std::vector<Color32> pixels;              // lent entries: what was uploaded
        bool asked = false;                       // lent entries: since the last Sweep
        bool tiled = false;
    };
    GLuint GetOwned(std::unordered_map<const PixelTexture*, Entry>& entries,
                    const std::shared_ptr<const PixelTexture>& texture, bool tiled);
    static void Upload(Entry& entry, const PixelTexture& texture);
    static void ApplyFilter(Entry& entry, const PixelTexture& texture);

    GLuint white_ = 0;
    std::unordered_map<const PixelTexture*, Entry> owned_;
    std::unordered_map<const PixelTexture*, Entry> lent_;
    std::unordered_map<const PixelTexture*, Entry> tiled_;
};

}  // namespace dl
