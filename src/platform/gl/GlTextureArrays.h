#pragma once
// Materials' textures on the GPU as layers of 2D texture arrays, so that
// renderers whose textures differ but share a shape can be drawn in one
// instanced draw. Textures of the same width, height and mipmaps share an
// array (up to GL_MAX_ARRAY_TEXTURE_LAYERS layers, then another); a layer is
// uploaded, with its mipmap chain, on first use and again when the
// texture's version() moved on.
//
// Filtering is a sampler's, not the array's: Get() hands back the sampler
// for the texture's filter mode now. Point filtering stays exact:
// GL_NEAREST when magnified, GL_NEAREST_MIPMAP_NEAREST when minified with
// mipmaps; bilinear is GL_LINEAR, and GL_LINEAR_MIPMAP_NEAREST with mipmaps.
// Edges clamp. Bind the sampler with the array and unbind it (0) before
// anything else samples that unit.
//
// A texture is known by its address and checked through its owner, since a
// freed texture's address is soon reused by a new one. Sweep() frees the
// layers of textures whose owner is gone; an array grows (doubling, every
// live layer uploaded again) when it is full and keeps its size.
//
// Main thread only, with the GL context current; destroy before the
// context.

#include <epoxy/gl.h>

#include <cstdint>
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

    // Where `texture` is now, uploaded; a 1x1 white layer for null or empty
    // (0x0) ones.
    GlTextureLayer Get(const std::shared_ptr<const PixelTexture>& texture);
    void Sweep();

private:
    struct Shape {
        int width, height;
        bool mipmaps;
        auto operator<=>(const Shape&) const = default;
    };
    struct Array {
        GlTextureArray gl;
        std::vector<const PixelTexture*> layers;  // null: free
        std::vector<int> free;
    };
    struct Entry {
        std::weak_ptr<const PixelTexture> owner;
        Shape shape{};
        Array* array = nullptr;
        int layer = 0;
        std::uint64_t version = 0;
    };

    void Place(Entry& entry, const PixelTexture& texture);
    void Release(Entry& entry);
    void Grow(Array& array);
    static void UploadLayer(const GlTextureArray& array, int layer, const PixelTexture& texture);
    GLuint SamplerFor(FilterMode filter, bool mipmaps) const;

    GLint maxLayers_ = 256;
    GLuint samplers_[4] = {};  // point, bilinear; each without then with mipmaps
    std::map<Shape, std::vector<std::unique_ptr<Array>>> arrays_;
    std::unordered_map<const PixelTexture*, Entry> entries_;
    std::shared_ptr<const PixelTexture> white_;
};

}  // namespace dl
