#include "corelink/owner_drawn.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QProgressBar>

namespace corelink {

CButtonEx::CButtonEx(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
}

QColor CButtonEx::TextColour() const {
    if (!isEnabled())
        return QColor(160, 160, 160);
    if (hovered_ || isDown())
        return QColor(255, 0, 0);
    return QColor(0, 0, 255);
}

void CButtonEx::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(TextColour());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (isEnabled() && (hovered_ || isDown()))
        p.drawLine(0, height() - 3, width(), height() - 3);
}

void CButtonEx::enterEvent(QEnterEvent* e) {
    hovered_ = true;
    update();
    QPushButton::enterEvent(e);
}

void CButtonEx::leaveEvent(QEvent* e) {
    hovered_ = false;
    update();
    QPushButton::leaveEvent(e);
}

void CButtonEx::focusOutEvent(QFocusEvent* e) {
    hovered_ = false;
    update();
    QPushButton::focusOutEvent(e);
}

namespace {
classlib::DialogTemplate WaitTemplate() {
    classlib::DialogTemplate t;
    t.id = CWaitDialog::IDD;
    t.caption = QStringLiteral("お待ちください");
    t.size = QSize(180, 48);
    t.controls = {
        {1089, classlib::ControlKind::Static, QString(), QRect(8, 8, 164, 10)},
        {1088, classlib::ControlKind::ProgressBar, QString(), QRect(8, 24, 164, 10),
         classlib::kHidden},
    };
    return t;
}
} // namespace

CWaitDialog::CWaitDialog(QWidget* parent, int mode, const QString& message, int range)
    : TemplateDialog(WaitTemplate(), parent), mode_(mode), message_(message), range_(range) {
    setObjectName(QStringLiteral("CWaitDialog"));
}

CWaitDialog::~CWaitDialog() {
    if (disabled_)
        disabled_->setEnabled(true);
}

bool CWaitDialog::OnInitDialog() {
    if (mode_ == 1)
        setWindowTitle(QStringLiteral("画像を保存しています"));
    if (QWidget* active = QApplication::activeWindow(); active && active != this) {
        active->repaint();
        active->setEnabled(false);
        disabled_ = active;
    }
    SetItemText(1089, message_);
    if (range_ >= 0) {
        if (auto* bar = ItemAs<QProgressBar>(1088)) {
            bar->setRange(0, std::max(0, range_ - 1));
            bar->show();
        }
    }
    return true;
}

void CWaitDialog::Step() {
    ++steps_;
    if (auto* bar = ItemAs<QProgressBar>(1088))
        bar->setValue(steps_);
}

} // namespace corelink
