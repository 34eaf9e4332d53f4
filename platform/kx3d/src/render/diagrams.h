// Engine diagrams: lines in pane pixels with an RGBA colour, drawn over a pane's image after the
// scene.
#pragma once

#include "renderer.h"

namespace kx::render {

// Blends the visible diagrams of a pane into its image.
void DrawDiagrams(int pane, PaneImage& img);

} // namespace kx::render
