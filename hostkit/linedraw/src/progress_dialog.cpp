#include "progress_dialog.h"

#include <hostkit/HostkitWire.h>

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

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

CProgressThreadDlg::CProgressThreadDlg(int* cancelled)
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
    if (t->dialog || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 1;
    t->dialog = std::make_unique<CProgressThreadDlg>(&t->cancelled);
    t->dialog->setObjectName(QStringLiteral("CProgressThreadDlg"));
    t->dialog->setWindowModality(Qt::ApplicationModal);
    t->dialog->Create();
    t->dialog->show();
    QCoreApplication::processEvents();
    t->lastPump.invalidate(); // the first report handles events at once
    return 1;
}

HKIT_WIRE_API int32_t KXWireCallBackHost(int32_t, int32_t, ZriProgress* record) {
    if (!record || !record->context)
        return 0;
    auto* t = static_cast<CProgressWinThread*>(record->context);
    t->current = static_cast<uint32_t>(record->current);
    t->total = static_cast<uint32_t>(record->total);
    if (t->dialog && (!t->lastPump.isValid() || t->lastPump.elapsed() >= 50)) {
        t->dialog->UpdateProgress(t->current, t->total);
        QCoreApplication::processEvents();
        t->lastPump.restart();
    }
    return t->cancelled ? 0 : 1;
}

HKIT_WIRE_API int32_t EndProgressThreadHost(CProgressWinThread* t) {
    if (!t)
        return 1;
    if (t->dialog) {
        t->dialog->hide();
        t->dialog.reset();
    }
    delete t;
    return 1;
}
