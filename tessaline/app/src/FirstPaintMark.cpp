#include "app/FirstPaintMark.h"

#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/command_line.h"
#include "view/ViewPanes.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <array>

namespace tessaline::FirstPaintMark {
namespace {

class Watcher : public QObject {
public:
    Watcher(QString path, bool waitForFile) : path_(std::move(path)), waitForFile_(waitForFile) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A start that names a file is drawn once the window has been handed that file and
        // opened it; the new document's pictures before it do not count.
        if (event->type() == QEvent::Paint && !done_ &&
            (!waitForFile_ || !Shell().FilePath.isEmpty()))
            for (int16_t pane = 0; pane < view::kPaneCount; ++pane)
                // The engine's picture of the pane is there once it has drawn it; the box shows
                // it in this paint.
                if (watched == view::Pane(pane) &&
                    Kxi_GetDrawImage(pane, nullptr, nullptr, nullptr, nullptr) == 0) {
                    painted_[pane] = true;
                    // After the paint itself, when the event loop is back.
                    QTimer::singleShot(0, this, [this] { MarkWhenAllPainted(); });
                }
        return QObject::eventFilter(watched, event);
    }

private:
    void MarkWhenAllPainted() {
        if (done_)
            return;
        bool any = false;
        for (int16_t pane = 0; pane < view::kPaneCount; ++pane) {
            PictureBox* box = view::Pane(pane);
            if (!box || !box->isVisible())
                continue;
            if (!painted_[pane])
                return;
            any = true;
        }
        if (!any)
            return;
        done_ = true;
        QFile mark(path_);
        if (mark.open(QIODevice::WriteOnly | QIODevice::Truncate))
            mark.write("painted\n");
        QCoreApplication::instance()->removeEventFilter(this);
    }

    QString path_;
    bool waitForFile_;
    std::array<bool, view::kPaneCount> painted_{};
    bool done_ = false;
};

} // namespace

void InstallFromEnvironment() {
    const QString path = qEnvironmentVariable("TL_FIRST_PAINT_FILE");
    if (path.isEmpty())
        return;
    QString file;
    QW_MAIN::GetCommandLineFile(Shell().CommandLineArgs, file);
    QCoreApplication::instance()->installEventFilter(new Watcher(path, !file.isEmpty()));
    // What the load painted is not counted: each visible pane shows its picture again.
    for (int16_t pane = 0; pane < view::kPaneCount; ++pane)
        if (PictureBox* box = view::Pane(pane); box && box->isVisible())
            box->update();
}

} // namespace tessaline::FirstPaintMark
