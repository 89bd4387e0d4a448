#include "platform/gl/GlTextureCache.h"

#include <utility>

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
    for (auto* entries : {&owned_, &lent_}) {
        for (auto& [texture, entry] : *entries) glDeleteTextures(1, &entry.id);
    }
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const std::shared_ptr<const PixelTexture>& texture) {
    if (!texture || Empty(*texture)) return white_;
    Entry& entry = owned_[texture.get()];
    if (entry.owner.lock() != texture) {
        // New here, or a new texture at a freed one's address.
        entry.owner = texture;
        Upload(entry, *texture);
    } else if (entry.version != texture->version()) {
        Upload(entry, *texture);
    } else if (entry.filter != texture->filterMode()) {
        ApplyFilter(entry, *texture);
    }
    return entry.id;
}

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
    for (auto it = owned_.begin(); it != owned_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = owned_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = lent_.begin(); it != lent_.end();) {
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture.mipmaps() ? 1000 : 0);
    if (texture.mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.version = texture.version();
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
