/*
 * Builds the opening dialog that explains the curtain wizard and lets the user go on or cancel.
 * Its pictures are painted in code when the dialog is made, so it loads no image. The answer comes
 * back as the ordinary QDialog result, accepted for "next" and rejected for cancel.
 */
#include "drapewiz/ExpDlg.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace drapewiz {

namespace {

// A window with its curtains drawn to both sides, the wizard's own picture.
QPixmap WindowPicture(QSize size, bool banner) {
    // Places everything as fractions of w and h, so one drawing serves both sizes. As a banner the
    // picture takes only the left part, one and a half times the height: 96 of 420 pixels at a
    // height of 64.
    QPixmap pixmap(size);
    pixmap.fill(banner ? QColor(235, 240, 248) : Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int h = size.height(), w = banner ? h * 3 / 2 : size.width();
    const QRectF frame(w * 0.2, h * 0.15, w * 0.6, h * 0.7);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(QColor(200, 225, 245));
    p.drawRect(frame);
    p.drawLine(frame.center().x(), frame.top(), frame.center().x(), frame.bottom());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 80, 70));
    // x0 is the outer edge and x1 the inner one. On the right x1 - x0 is negative, so the same
    // formulas mirror the drape: the hem ends at 0.254 w on the left and 0.746 w on the right.
    for (int side = 0; side < 2; ++side) {
        QPainterPath drape;
        const double x0 = side == 0 ? w * 0.1 : w * 0.9;
        const double x1 = side == 0 ? w * 0.32 : w * 0.68;
        drape.moveTo(x0, h * 0.08);
        drape.lineTo(x1, h * 0.08);
        drape.quadTo((x0 + x1) / 2, h * 0.5, x1 - (x1 - x0) * 0.3, h * 0.92);
        drape.lineTo(x0, h * 0.92);
        drape.closeSubpath();
        p.drawPath(drape);
    }
    // Painted last, as the rail from 0.04 h to 0.09 h has to cover the drapes' top edge at 0.08 h.
    p.setBrush(QColor(120, 90, 60));
    p.drawRect(QRectF(w * 0.05, h * 0.04, w * 0.9, h * 0.05));
    if (banner) {
        p.setPen(QColor(40, 60, 100));
        QFont f = p.font();
        f.setPixelSize(h / 3);
        f.setBold(true);
        p.setFont(f);
        // The title takes what the drawing leaves, after a gap of 10 pixels: from x = 106, 314
        // pixels wide in the 420 pixel banner.
        p.drawText(QRect(w + 10, 0, size.width() - w - 10, h), Qt::AlignVCenter, "カーテン作成");
    }
    return pixmap;
}

} // namespace

CExpDlg::CExpDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("CExpDlg");
    setWindowTitle("カーテン作成");
    auto* layout = new QVBoxLayout(this);
    // Two pictures share the top place; the second one is kept hidden.
    auto* top = new QLabel(this);
    top->setObjectName("1214");
    top->setPixmap(WindowPicture({420, 64}, true));
    auto* topAlt = new QLabel(this);
    topAlt->setObjectName("1216");
    topAlt->hide();
    layout->addWidget(top);
    layout->addWidget(topAlt);
    auto* body = new QHBoxLayout;
    auto* left = new QLabel(this);
    left->setObjectName("1215");
    left->setPixmap(WindowPicture({120, 150}, false));
    body->addWidget(left);
    auto* texts = new QVBoxLayout;
    for (const char* t : {"窓のデザインに合わせて、オリジナルカーテンを作成します。",
                          "ここでは４種類のウィンドウトリートメントを作成できます。", "■カーテン",
                          "■ブラインド", "■シェード", "■スクリーン"})
        texts->addWidget(new QLabel(t, this));
    body->addLayout(texts);
    layout->addLayout(body);
    auto* frame = new QGroupBox(this);
    auto* ways = new QVBoxLayout(frame);
    for (const char* t : {"※他にも３つの方法でカーテン作成を開始できます。",
                          "＜方法１＞ 配置済みの窓を右クリック → 「カーテン作成」",
                          "＜方法２＞ 配置済みのカーテンを右クリック → 「カーテン作成」",
                          "＜方法３＞ パレットのカーテンを右クリック → 「カーテン作成」"})
        ways->addWidget(new QLabel(t, frame));
    layout->addWidget(frame);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* next = new QPushButton("次へ(&N)", this);
    next->setObjectName("1");
    // Enter goes on to the wizard, the same as pressing this button.
    next->setDefault(true);
    auto* cancel = new QPushButton("キャンセル", this);
    cancel->setObjectName("2");
    buttons->addWidget(next);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(next, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace drapewiz
