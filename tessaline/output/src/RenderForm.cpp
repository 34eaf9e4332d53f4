/*
 * Puts up a frameless window for output to be drawn on, one at a time: both show functions first
 * unload the previous surface. ShowForOutputVideo blocks in its own event loop and drives the
 * callbacks from a timer until they report the end or the user stops it. ShowForRendering returns
 * at once and leaves its window up until Unload.
 */
#include "output/RenderForm.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tessaline::RenderForm {

namespace {
QPointer<QWidget>& Surface() {
    static QPointer<QWidget> surface;
    return surface;
}
// The video surface: Esc released on it, or a close, ends the output.
class VideoSurface : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> stop;

protected:
    void keyReleaseEvent(QKeyEvent* e) override {
        // Holding the key down produces auto-repeat releases, which are ignored; the real release
        // stops the output.
        if (e->key() == Qt::Key_Escape && !e->isAutoRepeat() && stop)
            stop();
        QWidget::keyReleaseEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (stop)
            stop();
        QWidget::closeEvent(e);
    }
};
} // namespace

int32_t ShowForOutputVideo(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                           QWidget* owner, QWidget* reference, const OutputVideoEvents& events) {
    Unload();
    // Flags 16 or 17 give a top-most window without an owner, and so does a null reference, since
    // there is then no widget to cover.
    const bool topMost = (flags & 16) != 0 || !reference;
    auto* w = new VideoSurface(topMost ? nullptr : owner,
                               topMost ? Qt::Window | Qt::FramelessWindowHint |
                                             Qt::WindowStaysOnTopHint
                                       : Qt::Tool | Qt::FramelessWindowHint);
    w->setObjectName(QStringLiteral("RenderForm"));
    w->setWindowModality(Qt::ApplicationModal);
    w->setFocusPolicy(Qt::StrongFocus);
    if (topMost || !reference)
        w->setGeometry(x, y, width > 0 ? width : 1, height > 0 ? height : 1);
    else
        w->setGeometry(QRect(reference->mapToGlobal(QPoint(0, 0)), reference->size()));
    Surface() = w;
    QEventLoop loop;
    int32_t result = 0;
    bool created = false, closing = false;
    QTimer tick;
    // Interval 0 fires once pending events are handled, so Esc and close still get through between
    // frames.
    tick.setInterval(0);
    auto finish = [&](int32_t r) {
        if (closing)
            return;
        // Set before OnClose runs, so a stop raised from inside it returns at once and the first
        // result stands.
        closing = true;
        result = r;
        tick.stop();
        if (events.OnClose)
            events.OnClose();
        loop.quit();
    };
    w->stop = [&] { finish(2); };
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (closing)
            return;
        int32_t state = -1;
        // The first tick creates and later ticks render. A state of 0 ends with result 1; without
        // OnRender that happens on the second tick.
        if (!created) {
            created = true;
            if (events.OnCreate)
                events.OnCreate(state);
        } else if (events.OnRender) {
            events.OnRender(state);
        } else {
            state = 0;
        }
        if (state == 0)
            finish(1);
    });
    w->show();
    w->raise();
    w->activateWindow();
    w->setFocus();
    tick.start();
    loop.exec();
    // The handler refers to locals of this function, so it is dropped before the window goes.
    w->stop = nullptr;
    w->hide();
    Surface() = nullptr;
    delete w;
    return result;
}

int32_t ShowForRendering(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                         QWidget* owner) {
    (void)flags;
    Unload();
    auto* w = new QWidget(owner, Qt::Tool | Qt::FramelessWindowHint);
    w->setObjectName(QStringLiteral("RenderForm"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setGeometry(x, y, width > 0 ? width : 1, height > 0 ? height : 1);
    w->show();
    Surface() = w;
    return 0;
}

int32_t ClientHWND() {
    QWidget* w = Surface();
    return w ? static_cast<int32_t>(w->winId()) : 0;
}

void Unload() {
    if (QWidget* w = Surface()) {
        w->close();
        // Cleared by hand: Qt defers the deletion that WA_DeleteOnClose asks for, and the video
        // window is deleted by ShowForOutputVideo itself.
        Surface() = nullptr;
    }
}

} // namespace tessaline::RenderForm
