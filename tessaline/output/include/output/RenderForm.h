// The rendering surface: a plain window of the output size that the engine draws high-quality
// output into, shown over its owner while the output runs and unloaded afterwards.
#pragma once

#include <cstdint>

class QWidget;

namespace tessaline::RenderForm {

// Shows the surface at (x, y) with the given client size over the owner; 0 when shown.
int32_t ShowForRendering(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                         QWidget* owner);
// The window handle the engine draws into; 0 while the surface is not shown.
int32_t ClientHWND();
void Unload();

} // namespace tessaline::RenderForm
