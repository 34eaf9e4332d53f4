#include "app/MainWindow_dde.h"

#include "app/StartupState.h"
#include "documents/MainWindow_docs.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_PROC.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <msglayer/dde.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <memory>

namespace tessaline::MainWindow {

struct DdeValues {
    std::unique_ptr<msglayer::dde::Server> server;
    QPointer<QLabel> label;
    // The last poke was too long or not in the system code page: it can name no file.
    bool pokeRefused = false;
    // A hand-off came while a program was waited for: it is taken when the wait ends.
    bool handOffAfterWait = false;
};

namespace {

DdeValues& S() {
    return Made(Startup().Dde);
}

bool TakePoke(const QString& item, const QByteArray& data) {
    if (item.compare(QLatin1String(kDdeItem), Qt::CaseInsensitive) != 0)
        return false;
    QString text;
    DdeValues& s = S();
    s.pokeRefused = !msglayer::dde::PokedText(data, kDdePathBytes, text);
    if (s.label)
        s.label->setText(text);
    return !s.pokeRefused;
}

void ClearInstanceCount() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "InstanceCount", 0);
    Kxi_RegCloseKey(key);
}

} // namespace

void StartDdeServer() {
    DdeValues& s = S();
    MainWindowForm& w = form();
    // The label lives on the window that is loaded (a window loaded again is a new one).
    if (!s.label || s.label->parent() != &w) {
        s.label = new QLabel(&w);
        s.label->setObjectName(QLatin1String(kDdeItem));
        s.label->hide();
    }
    if (!s.server) {
        s.server = std::make_unique<msglayer::dde::Server>(QLatin1String(kDdeService),
                                                           QLatin1String(kDdeTopic));
        s.server->OnPoke(TakePoke);
        s.server->OnLinkClosed([] { rt::Dispatch(QStringLiteral("DdeLinkClosed"), DdeLinkClosed)(); });
    }
    if (!s.server->IsListening())
        s.server->Listen();
}

void StopDdeServer() { S().server.reset(); }

QString DdeLabelCaption() { return S().label ? S().label->text() : QString(); }

void DdeLinkClosed() {
    // While another program runs and the window waits for it (a plug-in, a utility) the
    // hand-off is answered but taken only once that program has ended and its result is in.
    if (QW_PROC::WaitingForProgram()) {
        if (!S().handOffAfterWait) {
            S().handOffAfterWait = true;
            QW_PROC::AfterProgramEnds([] {
                S().handOffAfterWait = false;
                rt::Dispatch(QStringLiteral("DdeLinkClosed"), DdeLinkClosed)();
            });
        }
        return;
    }
    // The command channel, a wizard or a pick holds the model.
    if (Shell().BusyFlag == 1) {
        rt::MsgBox(QStringLiteral("ウィザードまたは作業メニューを実行中です。処理を完了してください。"),
                   platform::MB_OK, QStringLiteral("Tessalux"));
        ClearInstanceCount();
        return;
    }
    bool modalOpen = false;
    rt::IgnoreErrors([&] {
        MainWindowForm& w = form();
        if (w.isMinimized())
            w.showNormal();
        // Showing the window fails while a modal window is open; the hand-off then passes
        // silently and leaves the instance count alone.
        if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != &w) {
            modalOpen = true;
            return;
        }
        w.show();
    });
    if (modalOpen)
        return;
    rt::IgnoreErrors([] {
        if (Shell().CommandMode == CommandMode::WalkThrough) {
            rt::MsgBox(QStringLiteral("ウォークスルー中はファイル操作はできません"),
                       platform::MB_OK, QStringLiteral("Tessalux"));
            return;
        }
        QString path = DdeLabelCaption();
        if (path.isEmpty())
            return;
        const QString ext = path.right(4).toLower();
        if (!S().pokeRefused && (ext == QLatin1String(".qwm") || ext == QLatin1String(".k3d"))) {
            // The open and the readying of the window each ask for every pane: the panes are
            // drawn once, for the opened model.
            struct Deferred {
                Deferred() { QW_MAIN::SetPaneDrawsDeferred(true); }
                ~Deferred() { QW_MAIN::SetPaneDrawsDeferred(false); }
            } deferred;
            int32_t mode = 0;
            OpenHandedOverFile(path, mode);
        } else {
            rt::MsgBox(QStringLiteral("不正なファイル名が渡されました ") + path,
                       platform::MB_ICONINFORMATION, QStringLiteral("起動ファイル"));
        }
    });
    ClearInstanceCount();
}

} // namespace tessaline::MainWindow

template <>
void tessaline::StateDeleter<tessaline::MainWindow::DdeValues>::operator()(
    tessaline::MainWindow::DdeValues* p) const {
    delete p;
}
