#pragma once
// The browser's GL is WebGL 2, which emscripten offers as OpenGL ES 3.0 with
// its functions linked directly: no loader is needed. This stands in for
// the two queries of libepoxy the desktop build asks its context.

#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
