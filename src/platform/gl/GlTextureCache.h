#pragma once
// GL copies of the PixelTextures a caller lends for a frame (the UI's
// images), uploaded on first use and again whenever the pixels changed,
// with the texture's filter mode and mipmap chain. Materials' textures live
// in GlTextureArrays instead.
//
// Point filtering stays exact: GL_NEAREST when magnified, and
// GL_NEAREST_MIPMAP_NEAREST when minified with mipmaps. Bilinear is
// GL_LINEAR, and GL_LINEAR_MIPMAP_NEAREST with mipmaps. Edges clamp.
//
// A texture is known by its address, and a freed texture's address is soon
// reused by a new one, so each entry compares the pixels with what it
// uploaded (UI images are small). Entries not asked for since the last
// Sweep() are freed by Sweep().
//
// Main thread only, with the GL context current; destroy before the
// context.

#include <epoxy/gl.h>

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

    // The GL texture showing `texture` now; a 1x1 white texture for an
    // empty (0x0) one. Re-uploads whenever the pixels differ from the last
    // upload.
    GLuint GetLent(const PixelTexture& texture);

    void Sweep();
    std::size_t size() const { return lent_.size(); }

private:
    struct Entry {
        GLuint id = 0;
        FilterMode filter = FilterMode::Bilinear;
        std::vector<Color32> pixels;  // what was uploaded
        bool asked = false;           // since the last Sweep
    };
    static void Upload(Entry& entry, const PixelTexture& texture);
    static void ApplyFilter(Entry& entry, const PixelTexture& texture);

    GLuint white_ = 0;
    std::unordered_map<const PixelTexture*, Entry> lent_;
};

}  // namespace dl
