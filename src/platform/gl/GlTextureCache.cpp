#include "platform/gl/GlTextureCache.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace dl {
namespace {

static_assert(sizeof(Color32) == 4, "Color32 uploads as tightly packed RGBA8");

bool Empty(const PixelTexture& texture) { return texture.width() <= 0 || texture.height() <= 0; }

struct Level {
    int width = 0, height = 0;
    std::vector<Color32> pixels;  // bottom row first
};

// The next mipmap level, sides halved as GL halves them: each texel the mean
// of the 2x2 block it covers (a side of 1 repeats its one row or column),
// its colour weighted by alpha so that clear texels do not darken the edges
// of what is visible.
Level Halve(int width, int height, const std::vector<Color32>& pixels) {
    Level to{std::max(1, width / 2), std::max(1, height / 2), {}};
    to.pixels.resize(static_cast<std::size_t>(to.width) * to.height);
    for (int y = 0; y < to.height; ++y) {
        for (int x = 0; x < to.width; ++x) {
            unsigned r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = std::min(2 * x + dx, width - 1);
                    const int sy = std::min(2 * y + dy, height - 1);
                    const Color32 c = pixels[static_cast<std::size_t>(sy) * width + sx];
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            auto channel = [a](unsigned weighted) {
                return static_cast<std::uint8_t>(a ? (weighted + a / 2) / a : 0);
            };
            to.pixels[static_cast<std::size_t>(y) * to.width + x] = {
                channel(r), channel(g), channel(b), static_cast<std::uint8_t>((a + 2) / 4)};
        }
    }
    return to;
}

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
    for (auto* entries : {&owned_, &lent_, &tiled_}) {
        for (auto& [texture, entry] : *entries) glDeleteTextures(1, &entry.id);
    }
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const std::shared_ptr<const PixelTexture>& texture) {
    return GetOwned(owned_, texture, false);
}

GLuint GlTextureCache::GetTiled(const std::shared_ptr<const PixelTexture>& texture) {
    return GetOwned(tiled_, texture, true);
}

GLuint GlTextureCache::GetOwned(std::unordered_map<const PixelTexture*, Entry>& entries,
                                const std::shared_ptr<const PixelTexture>& texture, bool tiled) {
    if (!texture || Empty(*texture)) return white_;
    Entry& entry = entries[texture.get()];
    entry.tiled = tiled;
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
    for (auto* entries : {&owned_, &tiled_}) {
        for (auto it = entries->begin(); it != entries->end();) {
            if (it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = entries->erase(it);
            } else {
                ++it;
            }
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
    // The chain is built here rather than by glGenerateMipmap, which a
    // software GL runs as a pass of draws per level: far slower for the
    // many small face textures that change together.
    int levels = texture.mipmapCount();
    if (entry.tiled) {
        levels = 1;
        for (int side = std::max(texture.width(), texture.height()); side > 1; side /= 2) ++levels;
    }
    Level level;
    for (int i = 1; i < levels; ++i) {
        level = i == 1 ? Halve(texture.width(), texture.height(), texture.pixels())
                       : Halve(level.width, level.height, level.pixels);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    const GLint wrap = entry.tiled ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.version();
    ApplyFilter(entry, texture);
}

void GlTextureCache::ApplyFilter(Entry& entry, const PixelTexture& texture) {
    const bool point = texture.filterMode() == FilterMode::Point;
    GLint minify = point ? GL_NEAREST : GL_LINEAR;
    if (entry.tiled || texture.mipmaps()) {
        minify = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    }
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    entry.filter = texture.filterMode();
}

}  // namespace dl
