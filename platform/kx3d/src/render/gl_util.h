// Small OpenGL helpers shared by the passes: shader programs and a full-pane triangle.
#pragma once

#include "gl.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace kx::render {

// Compiles and links a program from vertex and fragment sources; a fragment shader may come in
// several pieces. 0 on failure, with the log on stderr.
GLuint LinkProgram(const char* vertex, std::initializer_list<const char*> fragment);

// Vertex shader of a pass over the whole viewport: vUV runs 0..1 across it.
extern const char* const kFullViewVS;
// Draws one triangle that covers the viewport (for programs using kFullViewVS).
void DrawFullView();
void ReleaseFullView();

// `n` pixels from `from` to `to` with their first and third bytes swapped: RGBA as BGRA and back.
// The rasteriser keeps its colour targets and textures as RGBA and moves them in or out in that
// order as a plain copy, in any other through a conversion of each pixel about three times as
// slow; the pictures here are BGRA.
void SwapRedAndBlue(const uint8_t* from, uint8_t* to, size_t n);

} // namespace kx::render
