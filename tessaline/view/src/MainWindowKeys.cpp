#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_TwoPnt.h"
#include "shell/qw_main/redraw.h"
#include "view/MainWindow_keys.h"

#include "animation/WalkState.h"
#include "parts/CurrentSelection.h"
#include "parts/PartsDrawTypeDialog.h"
#include "shell/MainWindowForm.h"
#include "shell/globals.h"
#include "shell/MainWindow_menus.h"
#include "materials/PaletteDrag.h"
#include "parts/MainWindow_editcmds.h"
#include "shapes/MDL_MAIN.h"
#include "view/MainWindow_panekeys.h"
#include "view/MainWindow_viewcmds.h"

#include <qtforms/MenuItem.h>

#include <qtforms/EventAdapters.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr int16_t kNumpad0 = 0x60;

int16_t VbKeyCode(const QKeyEvent& e) {
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    switch (e.key()) {
    case Qt::Key_Left: return kLeft;
    case Qt::Key_Up: return kUp;
    case Qt::Key_Right: return kRight;
    case Qt::Key_Down: return kDown;
    default: break;
    }
    if (e.key() >= Qt::Key_0 && e.key() <= Qt::Key_9)
        return static_cast<int16_t>((keypad ? kNumpad0 : '0') + (e.key() - Qt::Key_0));
    return static_cast<int16_t>(e.key() & 0x7FFF);
}

int16_t VbShift(const QKeyEvent& e) {
    int16_t s = 0;
    if (e.modifiers() & Qt::ShiftModifier)
        s |= 1;
    if (e.modifiers() & Qt::ControlModifier)
        s |= 2;
    if (e.modifiers() & Qt::AltModifier)
        s |= 4;
    return s;
}

class KeyPreview : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !MainWindowForm::IsLoaded() || w->window() != &MainWindowForm::Instance())
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->isAutoRepeat())
            return false;
        // Ctrl with the key of code 192 sets how the selected part is drawn.
        if (type == QEvent::KeyPress && (e->modifiers() & Qt::ControlModifier) &&
            rt::VirtualKey(e->key(), e->modifiers()) == 192 &&
            CurrentSelection().SelectedPart != -1 && CommandMode != 0) {
            PartsDrawTypeDialog::Execute(CurrentSelection().SelectedPart);
            return true;
        }
        // Digits typed into a text box (a slider's value) are text, not walk keys.
        if (qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            return false;
        int16_t code = rt::VirtualKeyOf(*e);
        const int16_t before = WalkKeyCode;
        if (type == QEvent::KeyPress)
            Form_KeyDown(code, VbShift(*e));
        else
            Form_KeyUp(code, VbShift(*e));
        // A walk key is the walk's alone: the focused control does not see it.
        return WalkKeyCode != before || code == 0;
    }
};
} // namespace

int16_t WalkCodeForKey(int16_t k, int16_t shift) {
    const bool shifted = shift & 1;
    switch (k) {
    case kUp: case '8': case kNumpad0 + 8: return 2;
    case kDown: case '2': case kNumpad0 + 2: return 3;
    case '7': case kNumpad0 + 7: return 4;
    case '9': case kNumpad0 + 9: return 5;
    case kLeft: return 8;
    case kRight: return 9;
    case '4': case kNumpad0 + 4: return shifted ? 8 : 12;
    case '6': case kNumpad0 + 6: return shifted ? 9 : 13;
    case '1': case kNumpad0 + 1: return 14;
    case '3': case kNumpad0 + 3: return 15;
    default: return -1;
    }
}

void Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    LastKeyCtrlShiftAlt = Shift == 7;
    if (CommandMode != 15 || WalkPlaybackActive != 0)
        return;
    const int16_t code = WalkCodeForKey(KeyCode, Shift);
    if (code < 0)
        return;
    WalkKeyCode = code;
    KeyCode = 0;
}

void Form_KeyUp(int16_t& KeyCode, int16_t Shift) {
    // Esc ends a running pick mode first, and nothing else then.
    if (KeyCode == 27 && Viw_TwoPnt::CancelTwoPointMode()) {
        KeyCode = 0;
        return;
    }
    if (KeyCode == 27 && Shift == 0 && Viw_LinePath::FinishLinePath()) {
        KeyCode = 0;
        return;
    }
    if (KeyCode == 8 && Shift == 0 && QW_MAIN::LinePathEditing) {
        Viw_LinePath::OnKeyUp();
        KeyCode = 0;
        return;
    }
    if (CommandMode != 15)
        return;
    if (WalkCodeForKey(KeyCode, Shift) < 0 && WalkCodeForKey(KeyCode, 0) < 0)
        return;
    WalkKeyCode = -1;
    KeyCode = 0;
}

void InstallFormKeyPreview() {
    static KeyPreview* preview = nullptr;
    if (preview || !qApp)
        return;
    preview = new KeyPreview(qApp);
    qApp->installEventFilter(preview);
}

} // namespace tessaline::MainWindow
