/*
 * Builds the parameter sheet for a part's light source: a switch for the light, a frame for its
 * name, colour, kind and length, and a frame for its direction. CreateControls makes and wires the
 * controls, and two handlers act on the user's input. One passes the light switch on to PRT_ALOC,
 * the other shows the number PRT_ALOC gives for the chosen colour line. Both hang on Qt signals
 * sent for user actions, so setChecked or setCurrentIndex in code does not start them.
 */
#include "parts/Prt_3DTXParamSetForm.h"

#include "parts/PRT_ALOC.h"

#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace tessaline {

namespace {
using rt::Twips;
} // namespace

Prt_3DTXParamSetForm::Prt_3DTXParamSetForm()
    : Form(QStringLiteral("Prt_3DTXParamSetForm")), LightLbl(QStringLiteral("LightLbl")),
      LightKndOpt(QStringLiteral("LightKndOpt")), LightRadioSld(QStringLiteral("LightRadioSld")),
      LightRadioText(QStringLiteral("LightRadioText")) {}

void Prt_3DTXParamSetForm::CreateControls() {
    setWindowTitle(QStringLiteral("パーツパラメータ設定"));
    setFixedSize(6600 / rt::TwipsPerPixel, 5400 / rt::TwipsPerPixel);
    LightChk = new QCheckBox(QStringLiteral("光源を持つ(&G)"), this);
    LightChk->setObjectName(QStringLiteral("LightChk"));
    LightChk->setGeometry(Twips(120, 120, 2400, 300));
    rt::Connect(LightChk, &QCheckBox::clicked, this, QStringLiteral("Prt_3DTXParamSetForm.LightChk_Click"),
                [this] { LightChk_Click(); });
    Frame3 = new QGroupBox(QStringLiteral("光源の種類"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(Twips(120, 480, 3120, 1800));
    Frame4 = new QGroupBox(QStringLiteral("光源の放射方向"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(Twips(3360, 480, 3120, 3000));
    const char* labels[10] = {"名前", "色", "長さ", "放射", "明るさ", "スポット(&S):", "カット角(&U):", "", "度", "度"};
    // Labels 0 to 2 belong to the kind frame, the rest to the direction frame, and positions count
    // from the frame's own corner. Label 6 falls on row 1, at 300 + 330 = 630 twips.
    for (int16_t i = 0; i < 10; ++i)
        LightLbl.Add(i, new QLabel(QString::fromUtf8(labels[i]), i < 3 ? Frame3 : Frame4))
            ->setGeometry(Twips(120, 300 + (i % 5) * 330, 1200, 270));
    LightNameText = new QLineEdit(Frame3);
    LightNameText->setObjectName(QStringLiteral("LightNameText"));
    LightColorCmb = new QComboBox(Frame3);
    LightColorCmb->setObjectName(QStringLiteral("LightColorCmb"));
    // The line number is what LightColorFromIndex gets, so the order matters: 0 to 14 are presets
    // and 15 is the user's own setting.
    for (const char* c : {"白熱電球", "蛍光ランプ", "ハロゲンランプ", "ローソクの火", "1000K", "2000K",
                          "3000K", "4000K", "5000K", "6000K", "7000K", "8000K", "9000K", "10000K",
                          "11000K", "ユーザ設定"})
        LightColorCmb->addItem(QString::fromUtf8(c));
    rt::Connect(LightColorCmb, &QComboBox::activated, this,
                QStringLiteral("Prt_3DTXParamSetForm.LightColorCmb_Click"),
                [this](int) { LightColorCmb_Click(); });
    LightColorLabel = new QLabel(Frame3);
    LightColorLabel->setObjectName(QStringLiteral("LightColorLabel"));
    LightPalletCmd = new QPushButton(QStringLiteral("ﾊﾟﾚｯﾄ(&C)..."), Frame3);
    LightPalletCmd->setObjectName(QStringLiteral("LightPalletCmd"));
    // Sharing Frame3 as parent makes the two radio buttons exclude each other.
    LightKndOpt.Add(0, new QRadioButton(QStringLiteral("点光源(&P)"), Frame3));
    LightKndOpt.Add(1, new QRadioButton(QStringLiteral("線光源(&L)"), Frame3));
    LengthText = new QLineEdit(Frame3);
    LengthText->setObjectName(QStringLiteral("LengthText"));
    LightRadioCmb = new QComboBox(Frame4);
    LightRadioCmb->setObjectName(QStringLiteral("LightRadioCmb"));
    LightRadioCmb->addItems({QStringLiteral("全方向"), QStringLiteral("スポット")});
    for (int16_t i = 0; i < 3; ++i) {
        LightRadioSld.Add(i, new QSlider(Qt::Horizontal, Frame4));
        LightRadioText.Add(i, new QLineEdit(Frame4));
    }
}

void Prt_3DTXParamSetForm::LightChk_Click() {
    // On is passed as -1, not 1.
    PRT_ALOC::EnableLightControls(LightChk->isChecked() ? -1 : 0);
}

void Prt_3DTXParamSetForm::LightColorCmb_Click() {
    const int i = LightColorCmb->currentIndex();
    if (i >= 0 && i <= 14)
        LightColorLabel->setText(QString::number(PRT_ALOC::LightColorFromIndex(i)));
}

} // namespace tessaline
