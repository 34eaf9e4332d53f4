// The mouse-wheel catcher of the main window: turns wheel turns over the window into the zoom
// and scroll of the pane under the pointer.
#pragma once

class QWidget;

namespace tessaline {

class clsMouseWheel {
public:
    void Attach(QWidget* window);
    void Detach();
    QWidget* Window() const { return window_; }

private:
    QWidget* window_ = nullptr;
};

namespace MainWindow {
// The window's catcher, created at load and dropped at unload.
clsMouseWheel*& MouseWheel();
} // namespace MainWindow

} // namespace tessaline
