// The rendering surface: a plain window of the output size that the engine draws high-quality
// output into, shown over its owner while the output runs and unloaded afterwards.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace tessaline::RenderForm {

// Shows the surface at (x, y) with the given client size over the owner; 0 when shown.
int32_t ShowForRendering(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                         QWidget* owner);
// The window handle the engine draws into; 0 while the surface is not shown.
int32_t ClientHWND();
void Unload();

// The events of the surface shown for a video output. state comes in nonzero; left nonzero it
// asks for another OnRender at the next tick, 0 closes the surface.
struct OutputVideoEvents {
    std::function<void(int32_t& state)> OnCreate, OnRender;
    std::function<void()> OnClose;
};
// Shows the surface modally and raises the events one per tick until a handler leaves state at
// 0, Esc is released on it or it is closed. Flags 16: top-most at (x, y); otherwise it covers
// the reference window. 1 when the events ended it, 2 after Esc or a close.
int32_t ShowForOutputVideo(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                           QWidget* owner, QWidget* reference, const OutputVideoEvents& events);

} // namespace tessaline::RenderForm
