#include "drapewiz/ExpDlg.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drapewiz {

CExpDlg::CExpDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("CExpDlg");
    setWindowTitle("カーテン作成");
    auto* layout = new QVBoxLayout(this);
    // Two pictures share the top place; the second one is kept hidden.
    auto* top = new QLabel(this);
    top->setObjectName("1214");
    auto* topAlt = new QLabel(this);
    topAlt->setObjectName("1216");
    topAlt->hide();
    layout->addWidget(top);
    layout->addWidget(topAlt);
    auto* body = new QHBoxLayout;
    auto* left = new QLabel(this);
    left->setObjectName("1215");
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
