#pragma once
// Materials' textures on the GPU as layers of 2D texture arrays, so that
// renderers whose textures differ but share a shape can be drawn in one
// instanced draw. Textures of the same width, height and mipmap chain share
// an array (up to GL_MAX_ARRAY_TEXTURE_LAYERS layers, then another); a layer
// is uploaded, with its mipmap chain, on first use and again when the
// texture's version() moved on.
//
// A tiled texture (a "tiled" material's) is a layer of its own, apart from
// the same texture untiled: it always has the whole mipmap chain, so a
// far-off stretch of ground shows its mean colour rather than a shimmer of
// single texels, and its sampler repeats at the edges.
//
// Filtering is a sampler's, not the array's: Get() hands back the sampler
// for the texture's filter mode now. Point filtering stays exact:
// GL_NEAREST when magnified, GL_NEAREST_MIPMAP_NEAREST when minified with
// mipmaps; bilinear is GL_LINEAR, and GL_LINEAR_MIPMAP_NEAREST with mipmaps
// (blending two levels of a tiled ground cost 0.4 ms a frame on llvmpipe's
// one core). Edges clamp, except a tiled texture's. Bind the sampler with
// the array and unbind it (0) before anything else samples that unit.
//
// A texture is known by its address and checked through its owner, since a
// freed texture's address is soon reused by a new one. Sweep() frees the
// layers of textures whose owner is gone; an array grows (doubling, every
// live layer uploaded again) when it is full and keeps its size.
//
// Main thread only, with the GL context current; destroy before the
// context.

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/PixelTexture.h"

namespace dl {

// One texture array. Its id changes when it grows, so draws read it at
// draw time.
struct GlTextureArray {
    GLuint id = 0;
    int width = 0, height = 0, levels = 1;
    int capacity = 0;  // layers allocated
};

struct GlTextureLayer {
    const GlTextureArray* array = nullptr;
    int layer = 0;
    GLuint sampler = 0;
};

class GlTextureArrays {
public:
    GlTextureArrays();
    ~GlTextureArrays();
    GlTextureArrays(const GlTextureArrays&) = delete;
    GlTextureArrays& operator=(const GlTextureArrays&) = delete;

    // Where `texture` is now, uploaded, as is or `tiled`; a 1x1 white layer
    // for null or empty (0x0) ones.
    GlTextureLayer Get(const std::shared_ptr<const PixelTexture>& texture, bool tiled);
    void Sweep();

private:
    struct Shape {
        int width, height, levels;
        auto operator<=>(const Shape&) const = default;
    };
    struct Key {
        const PixelTexture* texture;
        bool tiled;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<const PixelTexture*>()(key.texture) ^ static_cast<std::size_t>(key.tiled);
        }
    };
    struct Array {
        GlTextureArray gl;
        std::vector<Key> layers;  // texture null: free
        std::vector<int> free;
    };
    struct Entry {
        std::weak_ptr<const PixelTexture> owner;
        Shape shape{};
        Array* array = nullptr;
        int layer = 0;
        std::uint64_t version = 0;
    };

    void Place(Entry& entry, const Key& key, const PixelTexture& texture);
    void Release(Entry& entry);
    void Grow(Array& array);
    static void UploadLayer(const GlTextureArray& array, int layer, const PixelTexture& texture);
    GLuint SamplerFor(FilterMode filter, bool mipmaps, bool tiled) const;

    GLint maxLayers_ = 256;
    // Point, bilinear; each without mipmaps, with them, then tiled.
    GLuint samplers_[6] = {};
    std::map<Shape, std::vector<std::unique_ptr<Array>>> arrays_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::shared_ptr<const PixelTexture> white_;
};

}  // namespace dl
