// Engine diagrams: lines in pane pixels with an RGBA colour, drawn over a pane's image after the
// scene.
#pragma once

#include "renderer.h"

namespace kx::render {

// Blends the visible diagrams of a pane into its image and records their fingerprint.
void DrawDiagrams(int pane, PaneImage& img);
// A fingerprint of the pane's visible diagrams: equal when they would draw the same lines, so a
// diagram made again with the same lines leaves the kept image current.
uint64_t DiagramsFingerprint(int pane);
// Whether a visible diagram of the pane has a line to blend.
bool AnyDiagramLine(int pane);

} // namespace kx::render
