#include "shell/WindowFrame.h"

#include "materials/PaletteItems.h"
#include "shell/MainWindowForm.h"

#include <msglayer/window_ref.h>

#include <QEvent>
#include <QWidget>

namespace tessaline::FrmMinMax {

namespace {
// Stands in for the window procedure: the size limits are applied when hooked, the palette's
// message is answered, everything else goes on to the window.
class Hooker : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == platform::WindowMessageEvent::EventType()) {
            auto* m = static_cast<platform::WindowMessageEvent*>(event);
            if (m->msg == kPaletteRedrawMessage) {
                // Only the main window has palette items; before its controls exist there is
                // nothing to redraw.
                auto* main = dynamic_cast<MainWindowForm*>(watched);
                if (main && main->ShellControls)
                    MainWindow::DispPalImage();
                m->result = 0;
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

struct Saved {
    QSize minimum, maximum;
    Hooker* hooker = nullptr;
};
Saved& Previous() {
    static Saved s;
    return s;
}
} // namespace

State& Limits() {
    static State s;
    return s;
}

int32_t Hook(QWidget& window) {
    State& st = Limits();
    if (st.hooked)
        Unhook(st.hooked);
    if (st.flags == 0)
        return -1;
    Saved& prev = Previous();
    prev.minimum = window.minimumSize();
    prev.maximum = window.maximumSize();
    if (st.flags & kMinTrackSize)
        window.setMinimumSize(st.minTrackSize.x, st.minTrackSize.y);
    if (st.flags & kMaxTrackSize)
        window.setMaximumSize(st.maxTrackSize.x, st.maxTrackSize.y);
    prev.hooker = new Hooker;
    window.installEventFilter(prev.hooker);
    st.hooked = &window;
    return 0;
}

void Unhook(QWidget* window) {
    State& st = Limits();
    QWidget* w = window ? window : st.hooked;
    if (!w || w != st.hooked)
        return;
    Saved& prev = Previous();
    w->removeEventFilter(prev.hooker);
    delete prev.hooker;
    prev.hooker = nullptr;
    w->setMinimumSize(prev.minimum);
    w->setMaximumSize(prev.maximum);
    st.hooked = nullptr;
}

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
