#include "ui/ContextMenu.h"

namespace tessaline {

// least form: the pop-up menu has no items yet. Owner: ui/, the panes' pop-up menu.
void ContextMenu::Initialize() { initialized_ = true; }
void ContextMenu::Terminate() { initialized_ = false; }

namespace MainWindow {
tessaline::ContextMenu& ContextMenu() {
    static tessaline::ContextMenu menu;
    return menu;
}
} // namespace MainWindow

} // namespace tessaline
