// The main window's own surface: the mouse over the bare client area (outside every child
// control) and the palette's place on the screen.
#include "app/MainWindow_shell.h"

#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "ui/QW_UICTL.h"

#include <qtforms/PictureBox.h>

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>

namespace tessaline::MainWindow {

namespace {
constexpr int16_t kShift = 1, kCtrl = 2, kAlt = 4;

int16_t ButtonCode(Qt::MouseButtons b) {
    return static_cast<int16_t>((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                                (b & Qt::MiddleButton ? 4 : 0));
}

int16_t ShiftCode(Qt::KeyboardModifiers m) {
    return static_cast<int16_t>((m & Qt::ShiftModifier ? kShift : 0) |
                                (m & Qt::ControlModifier ? kCtrl : 0) |
                                (m & Qt::AltModifier ? kAlt : 0));
}

// Mouse events that reach the client area itself: a press or move that a child control let
// through to its parent is not the form's own.
class FormSurfaceFilter : public QObject {
public:
    explicit FormSurfaceFilter(QWidget* surface) : QObject(surface), surface_(surface) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != surface_)
            return false;
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove)
            return false;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = e->position().toPoint();
        if (surface_->childAt(at))
            return false;
        const float x = static_cast<float>(at.x()), y = static_cast<float>(at.y());
        if (t == QEvent::MouseButtonPress)
            Form_MouseDown(ButtonCode(e->button()), ShiftCode(e->modifiers()), x, y);
        else
            Form_MouseMove(ButtonCode(e->buttons()), ShiftCode(e->modifiers()), x, y);
        return false;
    }

private:
    QPointer<QWidget> surface_;
};
} // namespace

void InstallFormMouse(MainWindowForm& w) {
    if (!w.ClientArea || w.ClientArea->property("formMouse").toBool())
        return;
    w.ClientArea->setProperty("formMouse", true);
    // The form sees the pointer move without a button held, as its move event does.
    w.ClientArea->setMouseTracking(true);
    w.ClientArea->installEventFilter(new FormSurfaceFilter(w.ClientArea));
}

void Form_MouseDown(int16_t, int16_t shift, float, float) {
    const int16_t all = kShift | kCtrl | kAlt;
    if (Shell().CommandMode != CommandMode::WalkThrough || (shift & all) != all)
        return;
    QW_UICTL::SetStatusMessage(QStringLiteral("ベンチマーク開始"));
    MainWindow::StartBenchmark();
}

void Form_MouseMove(int16_t, int16_t, float, float) {
    MainWindowForm& w = form();
    if (w.testAttribute(Qt::WA_SetCursor) && w.cursor().shape() != Qt::ArrowCursor) {
        w.unsetCursor();
        QW_MAIN::MarkCursorStale();
    }
}

void PaletteAnchorPoint(int32_t& x, int32_t& y) {
    x = y = 0;
    MainWindowForm& w = form();
    if (!w.PalettePanel)
        return;
    // The window's place, its frame edges, caption and menu bar and the panes' strip beside the
    // palette add up to where the panel's corner is; the panel itself knows that sum.
    const QPoint corner = w.PalettePanel->mapToGlobal(QPoint(0, 0));
    x = corner.x();
    y = corner.y();
}

} // namespace tessaline::MainWindow
