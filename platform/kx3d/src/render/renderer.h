// The renderer: shaders, the mesh cache (one upload per tessellation, dropped when the shape's
// face groups are rebuilt), one framebuffer per pane and the read-back image of each pane.
#pragma once

#include "camera.h"

#include <cstdint>
#include <vector>

namespace kx::render {

struct PaneImage {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> pixels; // top row first, BGRA
    bool valid = false;
    uint64_t generation = 0; // draw settings the image was made with
    uint64_t settings = 0;   // their fingerprint
    uint64_t shown = 0;      // the scene's picture generation it shows
    CameraKey key;
    // The on-screen picture keeps the scene apart from its diagrams, so that a changed diagram
    // is blended in again without rendering the scene (marks false: an output picture).
    bool marks = false;
    std::vector<uint8_t> scene;
    bool sceneInPixels = false; // no diagram is blended in: pixels are the scene, not kept apart
    uint64_t diagrams = 0; // fingerprint of the diagrams blended into pixels
    uint64_t marksShown = 0; // the selection marks' generation it shows
    uint64_t frame = 0;      // the render that made it, to find its scene on the pane's target
};

// Makes the context and the shaders; false when there is no usable OpenGL.
bool Ready();
// Starts readying them on a helper thread, so that the first Ready finds them made.
void StartReadying();
// Renders a pane at w x h into its image. Without marks the picture is the scene alone: no
// selection handles, diagrams or stereo sub-views of the on-screen pane.
bool Render(int pane, int w, int h, bool marks = true);
PaneImage& Image(int pane);
// The next Render draws a mask: every shape black and unlit on white, without background picture,
// textures or fog; the request is used up by that one picture.
void RequestMask();
// Gives back what the last draws left for the next one: the driver's binned scenes and the heap
// they freed. The next draw takes them again.
void ReturnScratch();
// Drops every GL object and the context.
void Release();

} // namespace kx::render
