#include "progress_dialog.h"

#include <hostkit/HostkitWire.h>

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QProgressBar>
#include <QPushButton>

#include <chrono>
#include <cmath>
#include <thread>

using classlib::ControlKind;

classlib::DialogTemplate CProgressThreadDlg::Template() {
    return {IDD,
            QStringLiteral("隠線消去中です…"),
            QStringLiteral("MS Shell Dlg"),
            8,
            {230, 59},
            {{IDC_STATUS, ControlKind::Static, QStringLiteral("Message"), {7, 7, 216, 11},
              classlib::kCenter},
             {IDC_PROGRESS, ControlKind::ProgressBar, {}, {7, 18, 216, 14}},
             {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"),
              {90, 38, 50, 14}},
             {IDC_PROGRESS_TEST, ControlKind::PushButton, QStringLiteral("プログレステスト"),
              {159, 39, 64, 13}, classlib::kHidden}}};
}

CProgressThreadDlg::CProgressThreadDlg(std::atomic<int>* cancelled)
    : TemplateDialog(Template()), cancelled_(cancelled) {
    OnCommandId(IDC_PROGRESS_TEST, [this] { UpdateProgress(100, 100); });
}

bool CProgressThreadDlg::OnInitDialog() {
    setWindowIcon(QIcon());
    *cancelled_ = 0;
    if (auto* bar = ItemAs<QProgressBar>(IDC_PROGRESS)) {
        bar->setRange(0, 100);
        bar->setTextVisible(false);
    }
    UpdateProgress(0, 100);
    return true;
}

void CProgressThreadDlg::UpdateProgress(uint32_t current, uint32_t total) {
    QWidget* cancel = Item(classlib::IDCANCEL);
    if (cancel && !cancel->isEnabled())
        return; // after a cancel nothing changes any more
    // A total of 0 shows 0 %.
    const int percent =
        total ? static_cast<int>(std::trunc(static_cast<double>(current) / total * 100)) : 0;
    if (auto* bar = ItemAs<QProgressBar>(IDC_PROGRESS))
        bar->setValue(std::min(percent, 100));
    SetItemText(IDC_STATUS, QStringLiteral("%1 %").arg(percent));
}

// The dialog stays open after a cancel: only the end of the computation closes it.
void CProgressThreadDlg::OnCancel() {
    EnableItem(classlib::IDCANCEL, false);
    EnableItem(IDC_PROGRESS, false);
    SetItemText(IDC_STATUS, QStringLiteral("キャンセルしています…"));
    *cancelled_ = 1;
}

namespace {

bool HasWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

bool OnGuiThread() {
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

CProgressWinThread::CProgressWinThread() {
    if (!HasWidgets())
        return;
    relay = std::make_unique<QObject>();
    relay->moveToThread(QCoreApplication::instance()->thread());
}

CProgressWinThread::~CProgressWinThread() {
    // The relay belongs to the GUI thread: from elsewhere it goes through that thread's queue.
    if (relay && !OnGuiThread())
        relay.release()->deleteLater();
    if (dialog && !OnGuiThread())
        dialog.release()->deleteLater();
}

bool CProgressWinThread::Post(std::function<void()> fn) {
    if (!relay || !QCoreApplication::instance())
        return false;
    return QMetaObject::invokeMethod(relay.get(), std::move(fn), Qt::QueuedConnection);
}

void CProgressWinThread::InitInstance() {
    // A run cancelled before it started shows no dialog and ends at once.
    if (!cancelled) {
        dialog = std::make_unique<CProgressThreadDlg>(&cancelled);
        dialog->setObjectName(QStringLiteral("CProgressThreadDlg"));
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->Create();
        dialog->show();
        // Up means on screen: the ready event follows the show, so a Cancel pressed as the
        // dialog appears is seen by the first report.
        std::lock_guard lock(m);
        ready = true;
        cv.notify_all();
        return;
    }
    ExitInstance();
}

void CProgressWinThread::ExitInstance() {
    if (dialog) {
        dialog->hide();
        dialog.reset();
    }
    cancelled = 0;
    std::lock_guard lock(m);
    ended = true;
    cv.notify_all();
}

void RunWithProgress(CProgressWinThread* t, const std::function<void()>& work) {
    if (!t || !t->relay || !OnGuiThread()) {
        if (t)
            ShowProgressThreadHost(t);
        work();
        return;
    }
    QObject wake;
    bool done = false; // the GUI thread's own
    std::thread worker([&] {
        ShowProgressThreadHost(t);
        work();
        // Behind every report the work posted, so the dialog has shown the last one when this
        // arrives.
        QMetaObject::invokeMethod(&wake, [&done] { done = true; }, Qt::QueuedConnection);
    });
    // The dialog's loop, until the work is over. Not a nested QEventLoop: once the program is
    // told to exit, those return at once, and the worker may still wait for the dialog.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    worker.join();
}

HKIT_WIRE_API int32_t BeginProgressThreadHost(CProgressWinThread** out) {
    auto* t = new (std::nothrow) CProgressWinThread;
    if (!t)
        return 0;
    if (out)
        *out = t;
    return 1;
}

HKIT_WIRE_API int32_t ShowProgressThreadHost(CProgressWinThread* t) {
    if (!t)
        return 0;
    // Without a widget application there is no dialog: the computation runs uncancelled.
    if (t->resumed || !t->relay)
        return 1;
    t->resumed = true;
    if (OnGuiThread())
        t->InitInstance();
    else if (!t->Post([t] { t->InitInstance(); }))
        return 1;
    std::unique_lock lock(t->m);
    t->cv.wait(lock, [t] { return t->ready || t->ended; });
    return 1;
}

HKIT_WIRE_API int32_t KXWireCallBackHost(int32_t, int32_t, ZriProgress* record) {
    if (!record || !record->context)
        return 0;
    auto* t = static_cast<CProgressWinThread*>(record->context);
    const auto current = static_cast<uint32_t>(record->current);
    const auto total = static_cast<uint32_t>(record->total);
    t->Post([t, current, total] {
        if (t->dialog)
            t->dialog->UpdateProgress(current, total);
    });
    return t->cancelled ? 0 : 1;
}

HKIT_WIRE_API int32_t EndProgressThreadHost(CProgressWinThread* t) {
    if (!t)
        return 1;
    // A run never started has nothing to close.
    if (t->resumed) {
        bool posted = false;
        for (int posts = 1; posts <= 10; ++posts) {
            if ((posted = t->Post([t] { t->ExitInstance(); })))
                break;
            if (posts < 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        }
        if (posted && OnGuiThread()) {
            // Delivers what is still queued for the dialog, in order, and then the close; nothing
            // else of the program runs meanwhile.
            QCoreApplication::sendPostedEvents(t->relay.get());
        } else if (posted) {
            std::unique_lock lock(t->m);
            t->cv.wait(lock, [t] { return t->ended; });
        } else if (OnGuiThread()) {
            t->ExitInstance();
        }
    }
    delete t;
    return 1;
}
