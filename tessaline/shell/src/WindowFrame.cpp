#include "shell/WindowFrame.h"

#include <QWidget>

namespace tessaline::FrmMinMax {

void Hook(QWidget& window, int minWidth, int minHeight) {
    window.setMinimumSize(minWidth, minHeight);
}

void Unhook(QWidget& window) { window.setMinimumSize(0, 0); }

} // namespace tessaline::FrmMinMax

namespace tessaline::CustomFrame {

// least form: only the switched-off frame exists, which is the window's standard one. Owner:
// shell/, the skinned window frame.
void Attach(QWidget& window, bool switchOff) {
    (void)window;
    (void)switchOff;
}

// least form: no skinned frame was attached. Owner: shell/, the skinned window frame.
void Detach(QWidget& window) { (void)window; }

// least form: no skinned frame is ever attached. Owner: shell/, the skinned window frame.
int32_t FrameDraw(int32_t& wParam, int32_t& lParam) {
    (void)wParam;
    (void)lParam;
    return -1;
}

} // namespace tessaline::CustomFrame
