#include "view/clsMouseWheel.h"

namespace tessaline {

// least form: the window is only remembered; wheel turns do nothing yet. Owner: view/, the
// mouse wheel over the panes.
void clsMouseWheel::Attach(QWidget* window) { window_ = window; }

void clsMouseWheel::Detach() { window_ = nullptr; }

namespace MainWindow {
clsMouseWheel*& MouseWheel() {
    static clsMouseWheel* catcher = nullptr;
    return catcher;
}
} // namespace MainWindow

} // namespace tessaline
