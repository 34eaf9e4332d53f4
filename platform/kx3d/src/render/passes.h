// The passes around the scene pass of a pane: shadow map, grid, selection handles, outline and
// the colour-vision effect, and the stereo sub-views of the perspective pane. The renderer calls
// them in this order: PrepareShadows, then per view DrawGrid and the scene with BindShadows, then
// ApplyScreenEffects and DrawHandles.
#pragma once

#include "camera.h"
#include "gl.h"

#include <algorithm>
#include <cstddef>

namespace kx::render {

// An opaque item of the frame as the extra passes see it.
struct Solid {
    const float* model; // 16 floats, row vectors
    GLuint vao;
    GLuint vbo, ebo; // the vertices (eight floats each, the position first) and the indices
    GLsizei triCount;
    GLenum indexType;
    bool castsShadow;
    Vec3 lo, hi; // box of the vertices before the model matrix
};
using SolidFn = void (*)(const Solid&, void* context);
// Calls fn for every solid of the frame being drawn, those that only cast shadows included.
void ForEachSolid(SolidFn fn, void* context);
// Counts the uploads made and dropped, so that a vertex array of the same name after one of them
// is known to hold other vertices.
uint64_t MeshUploads();

// Counts the triangles (or line segments) handed to GL for drawing; past a budget it hands the
// driver what it holds, so that a frame of many triangles is rasterised in pieces (the reason is
// in renderer.cpp).
void SentTriangles(size_t triangles);
constexpr size_t kTrianglesPerFlush = 16384;
// Draws `count` instances of a mesh of `trianglesEach` triangles in runs of about the budget:
// draw(first, n) draws the instances [first, first + n), in order.
template <class F> void InstancesInPieces(size_t count, size_t trianglesEach, F&& draw) {
    const size_t per =
        trianglesEach ? std::max<size_t>(1, kTrianglesPerFlush / trianglesEach) : count;
    for (size_t first = 0; first < count; first += per) {
        const size_t n = std::min(per, count - first);
        draw(first, n);
        SentTriangles(n * trianglesEach);
    }
}

// Renders the shadow map of the frame when shadows are on; call after the frame's items are
// collected. Leaves the framebuffer binding to the caller.
void PrepareShadows();
// Links the map's program and makes its texture and framebuffer ahead of the first frame that
// casts shadows (the context's readying thread calls it beside the program's other start-up work).
void ReadyShadows();
// Whether the frame has a shadow map, so that the scene program must look into it.
bool ShadowsActive();
// Sets the shadow uniforms of the scene program (bound) for this frame.
void BindShadows(GLuint sceneProgram);

// Grid and guide grid of an orthographic pane, under the scene.
void DrawGrid(int pane, const PaneCamera& cam, int w, int h);
// Handles of the selection over the scene.
void DrawHandles(const PaneCamera& cam, int w, int h);
// Whether there is a selection whose box and handles DrawHandles would draw.
bool AnyHandles();
// Outline emphasis and the colour-vision and cataract effect on the pane's framebuffer.
void ApplyScreenEffects(int pane, const PaneCamera& cam, GLuint fbo, int w, int h);

// Stereo sub-views of the perspective pane: a viewport and a camera per eye. Side by side, the
// pane's sub-views 1 and 2 take the place of the whole pane (sub-view 0); with the engine's own
// stereo output (binding flag 16) both eyes fill the pane, red for the left and cyan for the
// right.
struct SubView {
    int x, y, w, h; // GL viewport, bottom-left origin
    PaneCamera cam;
    int colorMask; // 0 all channels, 1 red only, 2 green and blue
};
// True when the pane draws as sub-views (count of them, possibly none) instead of as one view.
bool SplitIntoSubViews(int pane, int w, int h, SubView out[2], int& count);
// The flags the pane was bound with.
int32_t BindingFlags(int pane);

// Drop the GL objects of the passes (the context is about to go).
void ReleaseShadows();
void ReleaseMarks();
void ReleaseEffects();
void ReleasePasses(); // all of them

} // namespace kx::render
