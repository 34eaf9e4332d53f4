// The mouse-wheel catcher: one object per window, attached in the window's load and ended in its
// unload. It watches the window's events ahead of the window (modMouseWheel's filter stands in
// for the subclassed window procedure) and raises MouseWheel (delta, x, y) for every non-zero
// wheel step: the delta in multiples of 120, positive away from the user; x and y the pointer's
// screen position in twips. Every event still reaches the window afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace tessaline {

class clsMouseWheel {
public:
    clsMouseWheel() = default;
    ~clsMouseWheel();
    clsMouseWheel(const clsMouseWheel&) = delete;
    clsMouseWheel& operator=(const clsMouseWheel&) = delete;

    // False when already active, for no window, or when another object serves the window.
    bool Initialize(QWidget* window);
    void Terminate();
    QWidget* OwnerhWnd() const { return owner_; }
    bool Active() const { return active_; }

    // Option 3 with a non-zero delta raises MouseWheel; 1 and 2 (middle button down, up) nothing.
    void raiseMyEvent(int16_t option, int16_t delta, float x, float y);

    using MouseWheelHandler = std::function<void(int16_t delta, float x, float y)>;
    void OnMouseWheel(MouseWheelHandler handler) { handlers_.push_back(std::move(handler)); }

private:
    QWidget* owner_ = nullptr;
    bool active_ = false;
    std::vector<MouseWheelHandler> handlers_;
};

namespace modMouseWheel {
// One object per window; false for no window or a window already served.
bool Register(clsMouseWheel* object, QWidget* window);
void Unregister(QWidget* window);
// The low word of a message parameter as x, the high word as y, each signed 16-bit.
void SplitPoint(int32_t lParam, int16_t& x, int16_t& y);
// The objects registered now (the collection, in order of registration).
int32_t Count();
} // namespace modMouseWheel

namespace MainWindow {
// The window's catcher, created at load and dropped at unload.
clsMouseWheel*& MouseWheel();
// The main window's wheel: zoom of the pane under the pointer, or the palette's scroll
// (MainWindow_wheel.cpp).
void m_CWheel_MouseWheel(int16_t step, float x, float y);
} // namespace MainWindow

} // namespace tessaline
