#pragma once
// The SDL2 and OpenGL backends: see the headers beside this one.
