#include "corelink/progress_dialogs.h"

#include <msglayer/window_ref.h>

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace corelink {

using classlib::ControlKind;
using classlib::ControlTemplate;
using classlib::DialogTemplate;

namespace {

DialogTemplate ProgressTemplate(int id, bool twoLines) {
    DialogTemplate t;
    t.id = id;
    t.caption = QStringLiteral("実行中・・・");
    t.size = QSize(220, twoLines ? 78 : 64);
    t.controls = {
        {kProgressTextId, ControlKind::Static, QString(), QRect(10, 8, 200, 10)},
        {kProgressBarId, ControlKind::ProgressBar, QString(), QRect(10, 22, 200, 10)},
    };
    if (twoLines)
        t.controls.push_back({kProgressText2Id, ControlKind::Static, QString(),
                              QRect(10, 36, 200, 10)});
    t.controls.push_back({classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"),
                          QRect(85, twoLines ? 56 : 42, 50, 14),
                          twoLines ? unsigned(classlib::kDisabled) : 0u});
    return t;
}

} // namespace

void PumpMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

mdProgressDialog::mdProgressDialog(QWidget* owner)
    : mdProgressDialog(ProgressTemplate(IDD, false), owner) {}

mdProgressDialog::mdProgressDialog(const DialogTemplate& t, QWidget* owner)
    : TemplateDialog(t, owner) {
    setObjectName(QStringLiteral("mdProgressDialog"));
}

void mdProgressDialog::SetText(const QString& text) {
    SetItemText(kProgressTextId, text);
}
QString mdProgressDialog::Text() const {
    return GetItemText(kProgressTextId);
}
void mdProgressDialog::SetRange(int low, int high) {
    if (auto* bar = ItemAs<QProgressBar>(kProgressBarId))
        bar->setRange(low, high);
}
void mdProgressDialog::SetPos(int pos) {
    // Redrawn at once, but only when the bar moves: a search sets it once per row.
    if (auto* bar = ItemAs<QProgressBar>(kProgressBarId); bar && bar->value() != pos) {
        bar->setValue(pos);
        bar->repaint();
    }
}
int mdProgressDialog::Pos() const {
    auto* bar = ItemAs<QProgressBar>(kProgressBarId);
    return bar ? bar->value() : 0;
}
void mdProgressDialog::EnableCancel(bool enable) {
    EnableItem(classlib::IDCANCEL, enable);
}

mdProgressDialog2::mdProgressDialog2(QWidget* owner)
    : mdProgressDialog(ProgressTemplate(IDD, true), owner) {
    setObjectName(QStringLiteral("mdProgressDialog2"));
}
void mdProgressDialog2::SetText2(const QString& text) {
    SetItemText(kProgressText2Id, text);
}
QString mdProgressDialog2::Text2() const {
    return GetItemText(kProgressText2Id);
}

namespace {
DialogTemplate EstimationTemplate() {
    DialogTemplate t;
    t.id = mdEstimationOutProgressDialog::IDD;
    t.size = QSize(187, 77);
    t.controls = {
        {1836, ControlKind::Static, QStringLiteral("集計用のデータを構築しています..."),
         QRect(7, 13, 173, 14)},
        {1365, ControlKind::ProgressBar, QString(), QRect(7, 38, 173, 14)},
    };
    return t;
}
} // namespace

mdEstimationOutProgressDialog::mdEstimationOutProgressDialog(QWidget* owner, uint32_t notify,
                                                             uint32_t ownerToken,
                                                             const QString& caption)
    : TemplateDialog(EstimationTemplate(), owner), notify_(notify), ownerToken_(ownerToken),
      caption_(caption) {
    setObjectName(QStringLiteral("mdEstimationOutProgressDialog"));
    // Only the floor-plan editor ends it: no close button, and disabled so that neither a click
    // nor Esc reaches it (messages and timers still do).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setEnabled(false);
    window_ = std::make_unique<platform::MessageWindow>(this, QStringLiteral("#32770"), caption);
}

mdEstimationOutProgressDialog::~mdEstimationOutProgressDialog() = default;

uint32_t mdEstimationOutProgressDialog::Token() const {
    return window_->Ref().Token();
}

bool mdEstimationOutProgressDialog::OnInitDialog() {
    setWindowTitle(caption_);
    if (!platform::PostMessage(platform::WindowRef(notify_), kStartMessage, int32_t(Token()),
                               int32_t(ownerToken_))) {
        EndDialog(0);
        return true;
    }
    // The dialog cannot be closed by the user: should the floor-plan editor end without ending
    // it, it ends itself with 0 rather than wait for ever.
    SetTimer(kWatchTimer, 500);
    return true;
}

void mdEstimationOutProgressDialog::OnTimer(int id) {
    if (id == kWatchTimer && !platform::IsWindow(platform::WindowRef(notify_))) {
        KillTimer(kWatchTimer);
        EndDialog(0);
    }
}

std::int32_t mdEstimationOutProgressDialog::OnWindowMessage(std::uint32_t msg, std::int32_t wParam,
                                                            std::int32_t, const QByteArray&) {
    constexpr std::uint32_t kCommand = 0x0111;
    if (msg == kCommand) {
        const int id = wParam & 0xFFFF;
        KillTimer(kWatchTimer);
        EndDialog(id);
    }
    return 0;
}

} // namespace corelink
