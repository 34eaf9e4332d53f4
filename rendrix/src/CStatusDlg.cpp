/*
 * Builds and drives the progress window of a render job. Show opens it with a reset display,
 * SetProgress turns the controller's phase and kind into texts, visible controls and an overall
 * percentage, SetStageProgress moves the bar and number of the current stage, and Close hides the
 * window until the next job. The cancel button sets a flag that can be polled and calls the
 * controller. The preview is painted by an event filter, so a new picture appears only once its
 * control is repainted.
 */
#include "CStatusDlg.h"

#include "CExRenderCtl.h"
#include "log.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace rendrix {

using classlib::ControlKind;

// ---- CPicture ----

bool CPicture::LoadFromMemory(const uint8_t* data, int size) {
    // Emptied before the checks, so a failed load leaves no picture instead of the previous one.
    Release();
    if (!data || size <= 0)
        return false;
    return image_.loadFromData(data, size);
}

int CPicture::LoadFromFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // Returns before LoadFromMemory, so the old picture stays; an empty file does get there, drops
    // the old picture and returns 0.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    return LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()))
               ? 1
               : 0;
}

void CPicture::Draw(QPainter& dc, QRect rect) const {
    if (image_.isNull())
        return;
    // drawImage scales to the rectangle without keeping proportions. A 0 x 0 rectangle at (10, 10)
    // with a 200 x 100 picture becomes 200 x 100 at (10, 10).
    if (rect.isEmpty())
        rect = QRect(rect.topLeft(), image_.size());
    dc.drawImage(rect, image_);
}

// ---- CPictureCtrl ----

CPictureCtrl::CPictureCtrl(QWidget* control, int kind)
    : QObject(control), control_(control), kind_(kind) {
    // The control is also the QObject parent, so it deletes this object along with itself.
    control_->installEventFilter(this);
}

bool CPictureCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_ && event->type() == QEvent::Paint) {
        QPainter dc(control_);
        // Without a picture the area shows the window's background.
        if (picture_.NaturalSize().width() == 0)
            dc.fillRect(control_->rect(), control_->palette().window());
        picture_.Draw(dc, control_->rect());
        // True stops the event here; otherwise the control's own painting would run afterwards and
        // could cover the picture.
        return true;
    }
    return false;
}

// ---- CStatusDlg ----

namespace {

classlib::DialogTemplate StatusTemplate() {
    using D = CStatusDlg;
    return {
        D::IDD,
        QStringLiteral("実行中"),
        QStringLiteral("ＭＳ Ｐゴシック"),
        9,
        QSize(205, 230),
        {
            {D::IDC_OVERALL_LABEL, ControlKind::Static, QStringLiteral("全体"), QRect(8, 8, 24, 8)},
            {D::IDC_OVERALL_BAR, ControlKind::ProgressBar, {}, QRect(36, 7, 136, 10)},
            {D::IDC_OVERALL_PERCENT, ControlKind::Static, QStringLiteral("0"), QRect(176, 8, 14, 8),
             classlib::kRight},
            {-1, ControlKind::Static, QStringLiteral("%"), QRect(191, 8, 8, 8)},
            {D::IDC_STAGE_TEXT, ControlKind::Static, {}, QRect(8, 24, 190, 8)},
            {D::IDC_STAGE_BAR, ControlKind::ProgressBar, {}, QRect(8, 36, 164, 10)},
            {D::IDC_STAGE_VALUE, ControlKind::Static, QStringLiteral("0"), QRect(176, 37, 14, 8),
             classlib::kRight},
            {D::IDC_STAGE_UNIT, ControlKind::Static, QStringLiteral("%"), QRect(191, 37, 8, 8)},
            {D::IDC_BYTES_DONE, ControlKind::Static, QStringLiteral("0"), QRect(60, 50, 50, 8),
             classlib::kRight | classlib::kHidden},
            {D::IDC_BYTES_OF, ControlKind::Static, QStringLiteral("Bytes of"),
             QRect(112, 50, 30, 8), classlib::kHidden},
            {D::IDC_BYTES_TOTAL, ControlKind::Static, {}, QRect(144, 50, 50, 8), classlib::kHidden},
            {D::IDC_PREVIEW, ControlKind::Custom, {}, QRect(8, 62, 189, 129), classlib::kSunken},
            {D::IDC_CANCEL, ControlKind::PushButton, QStringLiteral("中止"),
             QRect(77, 204, 50, 14)},
        }};
}

} // namespace

CStatusDlg::CStatusDlg(CExRenderCtl& controller, QWidget* parent)
    : TemplateDialog(StatusTemplate(), parent), controller_(controller) {
    setObjectName(QStringLiteral("CStatusDlg"));
    setWindowFlag(Qt::Window);
}

CStatusDlg::~CStatusDlg() = default;

bool CStatusDlg::OnInitDialog() {
    // Owned by the preview widget, so nothing here deletes it. Until this has run preview_ is
    // null, and PreviewControl must not be called.
    preview_ = new CPictureCtrl(Item(IDC_PREVIEW), 1);
    OnCommandId(IDC_CANCEL, [this] { OnCancelButton(); });
    return true;
}

// Esc and the close box do what "中止" does; the window stays until the controller hides it.
void CStatusDlg::OnCancel() {
    // A disabled button means a cancel is already under way, so Esc does not send a second one.
    if (auto* b = ItemAs<QPushButton>(IDC_CANCEL); b && b->isEnabled())
        OnCancelButton();
}

void CStatusDlg::ResetDisplay() {
    for (int bar : {IDC_OVERALL_BAR, IDC_STAGE_BAR})
        if (auto* p = ItemAs<QProgressBar>(bar)) {
            p->setRange(0, 100);
            p->setValue(0);
        }
    SetItemText(IDC_OVERALL_PERCENT, QStringLiteral("0"));
    SetItemText(IDC_STAGE_VALUE, QStringLiteral("0"));
    // Without this, SetProgress would take a new job that begins in the last job's final phase for
    // a repeat and skip it.
    lastPhase_ = lastKind_ = 0;
    if (preview_) {
        preview_->Picture().Release();
        preview_->Control()->update();
    }
}

void CStatusDlg::Show() {
    cancelRequested_ = 0;
    EnableItem(IDC_CANCEL, true);
    // A call while the window is up allows cancelling again but keeps the progress already shown.
    if (!shown_) {
        ResetDisplay();
        shown_ = 1;
        show();
    }
}

void CStatusDlg::Close() {
    WriteLog(">>StatusDlgを閉じる\n");
    shown_ = 0;
    hide();
}

void CStatusDlg::Update() {
    WriteLog(">>StatusDlgを更新\n");
    SetProgress(controller_.phase, controller_.kind);
}

void CStatusDlg::SetStageProgress(int n) {
    // Only the bar is limited to its range: with 0 to 100 and n = 150 the bar stops at 100 while
    // the text reads 150.
    if (auto* bar = ItemAs<QProgressBar>(IDC_STAGE_BAR))
        bar->setValue(std::clamp(n, bar->minimum(), bar->maximum()));
    SetItemText(IDC_STAGE_VALUE, QString::number(n));
}

void CStatusDlg::SetProgress(int phase, int kind) {
    const bool transfer = phase == 6 || phase == 9;
    // Repeats of a phase are dropped, so they do not set the stage bar back to 0. Kind 2 of the
    // transfers, phases 6 and 9, passes because it marks completion within the same phase: (6,1)
    // followed by (6,2) moves the overall bar from 30 to 40.
    if (phase == lastPhase_ && !(transfer && kind == 2))
        return;
    WriteLog(">>StatusDlg::SetProgress(%d,%d)\n", phase, kind);
    ShowItem(IDC_STAGE_VALUE, !transfer);
    ShowItem(IDC_STAGE_UNIT, !transfer);
    for (int id : {IDC_BYTES_DONE, IDC_BYTES_OF, IDC_BYTES_TOTAL})
        ShowItem(id, transfer && kind != 2);
    SetItemText(IDC_STAGE_UNIT, phase == 7 ? QStringLiteral("人") : QStringLiteral("%"));
    auto* overall = ItemAs<QProgressBar>(IDC_OVERALL_BAR);
    auto* stage = ItemAs<QProgressBar>(IDC_STAGE_BAR);
    auto set = [&](int value, const QString& text, bool percent = true) {
        overall->setValue(value);
        if (percent)
            SetItemText(IDC_OVERALL_PERCENT, QString::number(value));
        SetItemText(IDC_STAGE_TEXT, text);
    };
    switch (phase) {
    case 3:
        set(0, QStringLiteral("k3dファイルをロード中..."));
        break;
    case 4:
        set(10, QStringLiteral("miファイルに変換中..."));
        break;
    case 5:
        set(20, QStringLiteral("視点情報送信中..."));
        stage->setRange(0, 100);
        break;
    case 6:
        if (kind == 2) {
            set(40, QStringLiteral("アップロード完了"), false);
        } else {
            set(30, QStringLiteral("アップロード中..."));
            SetItemText(IDC_BYTES_DONE, QStringLiteral("0"));
        }
        break;
    case 7:
        set(50, QStringLiteral("レンダリング待ち あと"));
        stage->setRange(0, 100);
        break;
    case 8:
        set(60, QStringLiteral("レンダリング中..."));
        break;
    case 9:
        if (kind == 2) {
            set(100, QStringLiteral("ダウンロード完了"));
        } else {
            set(80, QStringLiteral("ダウンロード中..."));
            stage->setValue(5);
            SetItemText(IDC_BYTES_DONE, QStringLiteral("0"));
        }
        break;
    default:
        break;
    }
    lastPhase_ = phase;
    lastKind_ = kind;
    // A new phase starts with an empty stage bar; the finished download leaves the bar as it
    // stands.
    if (!(phase == 9 && kind == 2))
        stage->setValue(0);
}

void CStatusDlg::OnCancelButton() {
    // The flag goes first, so code that polls CancelRequested during Cancel() already sees the
    // request. Show clears it again.
    cancelRequested_ = 1;
    controller_.Cancel();
    SetItemText(IDC_STAGE_TEXT, QStringLiteral("処理を中止しています..."));
    EnableItem(IDC_CANCEL, false);
}

} // namespace rendrix
