/*
 * Packs textures of one size and level count as layers of shared GL arrays, so that draws can
 * share a binding. Get finds or makes a texture's entry, Place gives it a layer, growing or adding
 * an array when layers run out, and UploadLayer sends its pixels. Entries hold their textures
 * weakly, and Sweep hands back the layers of freed ones for reuse. Uploads and growth rebind
 * GL_TEXTURE_2D_ARRAY, so a draw's own binding has to come after its Get.
 */
#include "platform/gl/GlTextureArrays.h"

#include <algorithm>

#include "platform/gl/GlMipmaps.h"

namespace dl {
namespace {

std::shared_ptr<const PixelTexture> WhiteTexel() {
    auto white = std::make_shared<PixelTexture>(1, 1);
    white->SetPixel(0, 0, {255, 255, 255, 255});
    white->SetFilterMode(FilterMode::Point);
    return white;
}

// A sampler object overrides the filtering and wrapping of the texture it is bound with, so one
// array can serve several modes. With mipmaps, both filters read the one nearest level and do not
// blend two.
GLuint MakeSampler(bool point, bool mipmaps, bool repeat) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    GLint minify = point ? GL_NEAREST : GL_LINEAR;
    if (mipmaps) minify = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minify);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

}  // namespace

GlTextureArrays::GlTextureArrays() : white_(WhiteTexel()) {
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers_);
    // Three point samplers, then three linear, each run in the order plain, mipmapped, mipmapped
    // and repeating. SamplerFor counts the same way: linear and tiled is 3 + 2 = 5.
    for (int i = 0; i < 6; ++i) samplers_[i] = MakeSampler(i < 3, i % 3 != 0, i % 3 == 2);
}

GlTextureArrays::~GlTextureArrays() {
    for (auto& [shape, arrays] : arrays_) {
        for (auto& array : arrays) glDeleteTextures(1, &array->gl.id);
    }
    glDeleteSamplers(6, samplers_);
}

GLuint GlTextureArrays::SamplerFor(FilterMode filter, bool mipmaps, bool tiled) const {
    return samplers_[(filter == FilterMode::Point ? 0 : 3) + (tiled ? 2 : mipmaps ? 1 : 0)];
}

GlTextureLayer GlTextureArrays::Get(const std::shared_ptr<const PixelTexture>& texture,
                                    bool tiled) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return Get(white_, false);
    // A tiled texture's whole chain: the count a texture of its size has
    // with mipmaps.
    const int levels = tiled ? PixelTexture(texture->width(), texture->height(), true).mipmapCount()
                             : texture->mipmapCount();
    const Shape shape{texture->width(), texture->height(), levels};
    // A texture used both plain and tiled has two entries and two layers, as the level counts can
    // differ.
    const Key key{texture.get(), tiled};
    auto [it, added] = entries_.try_emplace(key);
    Entry& entry = it->second;
    if (!added && (entry.owner.lock() != texture || entry.shape != shape)) {
        // A new texture at a freed one's address, or one that was assigned
        // another size.
        Release(entry);
        added = true;
    }
    if (added) {
        entry.owner = texture;
        entry.shape = shape;
        Place(entry, key, *texture);
    } else if (entry.version != texture->version()) {
        UploadLayer(entry.array->gl, entry.layer, *texture);
        entry.version = texture->version();
    }
    // The array's address stays good while it grows, because each Array has its own allocation,
    // but its GL id changes then, so the id has to be read when drawing. The filter mode is read
    // on each call, so changing it needs no upload.
    return {&entry.array->gl, entry.layer, SamplerFor(texture->filterMode(), levels > 1, tiled)};
}

void GlTextureArrays::Place(Entry& entry, const Key& key, const PixelTexture& texture) {
    std::vector<std::unique_ptr<Array>>& arrays = arrays_[entry.shape];
    Array* home = nullptr;
    for (auto& array : arrays) {
        if (!array->free.empty() ||
            static_cast<int>(array->layers.size()) < array->gl.capacity) {
            home = array.get();
            break;
        }
    }
    // A further array is begun only once the last is at the driver's limit, so the last is the
    // only one that can still grow.
    if (!home && !arrays.empty() && arrays.back()->gl.capacity < maxLayers_) {
        home = arrays.back().get();
        Grow(*home);
    }
    if (!home) {
        auto array = std::make_unique<Array>();
        array->gl.width = texture.width();
        array->gl.height = texture.height();
        array->gl.levels = entry.shape.levels;
        home = arrays.emplace_back(std::move(array)).get();
        Grow(*home);
    }
    if (!home->free.empty()) {
        entry.layer = home->free.back();
        home->free.pop_back();
        home->layers[static_cast<std::size_t>(entry.layer)] = key;
    } else {
        entry.layer = static_cast<int>(home->layers.size());
        home->layers.push_back(key);
    }
    entry.array = home;
    UploadLayer(home->gl, entry.layer, texture);
    entry.version = texture.version();
}

void GlTextureArrays::Release(Entry& entry) {
    // The old pixels stay in GL until the layer is reused; the null key makes Grow skip them.
    entry.array->layers[static_cast<std::size_t>(entry.layer)] = {nullptr, false};
    entry.array->free.push_back(entry.layer);
}

void GlTextureArrays::Grow(Array& array) {
    GlTextureArray& gl = array.gl;
    // Doubling keeps full re-uploads rare: 0 becomes 1, 4 becomes 8, and 1024 under a limit of
    // 1500 becomes 1500.
    gl.capacity = std::min(std::max(1, gl.capacity * 2), static_cast<int>(maxLayers_));
    if (gl.id) glDeleteTextures(1, &gl.id);
    glGenTextures(1, &gl.id);
    glBindTexture(GL_TEXTURE_2D_ARRAY, gl.id);
    for (int level = 0, w = gl.width, h = gl.height; level < gl.levels; ++level) {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, w, h, gl.capacity, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    // GL's default maximum level is 1000, so without this a chain that stops short of 1x1 would
    // count as incomplete under a mipmapped sampler.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, gl.levels - 1);
    // The new storage starts blank: every live layer goes up again.
    for (std::size_t i = 0; i < array.layers.size(); ++i) {
        if (!array.layers[i].texture) continue;
        auto it = entries_.find(array.layers[i]);
        if (it == entries_.end()) continue;
        const std::shared_ptr<const PixelTexture> owner = it->second.owner.lock();
        if (!owner) continue;  // freed by the next Sweep, and drawn by no one
        UploadLayer(gl, static_cast<int>(i), *owner);
        it->second.version = owner->version();
    }
}

void GlTextureArrays::UploadLayer(const GlTextureArray& array, int layer,
                                  const PixelTexture& texture) {
    glBindTexture(GL_TEXTURE_2D_ARRAY, array.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row 0 of a PixelTexture is its bottom, which is where GL puts the
    // first row it is given.
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, texture.width(), texture.height(), 1,
                    GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
    const std::vector<GlMipLevel> chain = MipChain(texture, array.levels);
    // Level 0 went up above, so chain[0] is level 1.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(i + 1), 0, 0, layer,
                        chain[i].width, chain[i].height, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        chain[i].pixels.data());
    }
}

void GlTextureArrays::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            // Release needs the entry's array and layer, so it comes before the erase. The array
            // keeps its storage for later textures of the same shape.
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace dl
