/*
 * Keeps GL textures for PixelTextures the caller lends, keyed by address, beside one white 1x1
 * texture that stands in for empty ones. GetLent compares the pixels with its stored copy, then
 * uploads, changes the filter or does nothing. It also marks the entry as asked for, and Sweep
 * reads and clears that mark, so an id is good until a Sweep that finds it unasked.
 */
#include "platform/gl/GlTextureCache.h"

#include <utility>

#include "platform/gl/GlMipmaps.h"

namespace dl {
namespace {

static_assert(sizeof(Color32) == 4, "Color32 uploads as tightly packed RGBA8");

bool Empty(const PixelTexture& texture) { return texture.width() <= 0 || texture.height() <= 0; }

}  // namespace

GlTextureCache::GlTextureCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const Color32 white{255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : lent_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

// The comparison walks the whole image when nothing changed, so the cost of a call grows with the
// texture's size. A change of filter alone needs no upload, and Upload sets the filter itself.
GLuint GlTextureCache::GetLent(const PixelTexture& texture) {
    if (Empty(texture)) return white_;
    Entry& entry = lent_[&texture];
    entry.asked = true;
    if (entry.id == 0 || entry.pixels != texture.pixels()) {
        entry.pixels = texture.pixels();
        Upload(entry, texture);
    } else if (entry.filter != texture.filterMode()) {
        ApplyFilter(entry, texture);
    }
    return entry.id;
}

void GlTextureCache::Sweep() {
    for (auto it = lent_.begin(); it != lent_.end();) {
        // Asked for before one Sweep and not again, an entry survives that Sweep with its mark
        // cleared and is deleted by the next.
        if (!std::exchange(it->second.asked, false)) {
            glDeleteTextures(1, &it->second.id);
            it = lent_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlTextureCache::Upload(Entry& entry, const PixelTexture& texture) {
    if (entry.id == 0) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row 0 of a PixelTexture is its bottom, which is where GL puts the
    // first row it is given.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels().data());
    const std::vector<GlMipLevel> chain = MipChain(texture, texture.mipmapCount());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, chain[i].width,
                     chain[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, chain[i].pixels.data());
    }
    // A chain of 3 smaller levels gives levels 0 to 3. GL's default maximum is far higher, and a
    // mipmapped filter would then find the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(chain.size()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ApplyFilter(entry, texture);
}

void GlTextureCache::ApplyFilter(Entry& entry, const PixelTexture& texture) {
    const bool point = texture.filterMode() == FilterMode::Point;
    GLint minify = point ? GL_NEAREST : GL_LINEAR;
    if (texture.mipmaps()) minify = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    entry.filter = texture.filterMode();
}

}  // namespace dl
