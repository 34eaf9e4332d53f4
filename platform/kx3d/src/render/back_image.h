// The picture behind the perspective pane, with its fit modes: 0 at its own size in the middle,
// 1 stretched over the pane, 2 as large as fits keeping its shape (the caller sizes the pane to
// it), 3 covering the pane keeping its shape.
#pragma once

#include <cstdint>
#include <string>

namespace kx::render {

// The background as a whole-scene model file keeps it: kind (1 picture), fit mode and picture.
struct BackInfo {
    int32_t kind = 0, mode = 0;
    std::string path;
};
BackInfo GetBackInfo();
void SetBackInfo(const BackInfo& b);

// Draws the background picture of the pane into the bound framebuffer, when it has one.
void DrawBackImage(int pane, int w, int h);
void ReleaseBackImage();

} // namespace kx::render
