// The pop-up menu of the panes.
#pragma once

namespace tessaline {

class ContextMenu {
public:
    // Prepares an empty pop-up menu.
    void Initialize();
    // Releases its items.
    void Terminate();
    bool Initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

namespace MainWindow {
// The main window's pop-up menu object, created at load.
tessaline::ContextMenu& ContextMenu();
} // namespace MainWindow

} // namespace tessaline
