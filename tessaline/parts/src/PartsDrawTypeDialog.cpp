/*
 * Shows a modal dialog that sets how one part is drawn: Execute loads the part's draw type into
 * the controls, waits for the user and, after OK, writes the choice back. One signed number holds
 * the type: 0 follows the parent, a positive value is a colour index and -1 to -7 are the fixed
 * ways. LoadDrawType turns that number into a combo line and ItemDrawType turns the line back, so
 * both depend on the order of the combo items.
 */
#include "parts/PartsDrawTypeDialog.h"

#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaline {

namespace {
using rt::Twips;
// Indexed by combo line. Entry 1 is a filler, since ItemDrawType answers that line with the colour
// index before it looks here.
constexpr int32_t kFixedTypes[9] = {0, 0, -1, -2, -3, -4, -5, -6, -7};
} // namespace

PartsDrawTypeDialog::PartsDrawTypeDialog() : Form(QStringLiteral("PartsDrawTypeDialog")) {}

void PartsDrawTypeDialog::CreateControls() {
    setWindowTitle(QStringLiteral("パーツ描画方法設定"));
    setFixedSize(5400 / rt::TwipsPerPixel, 3000 / rt::TwipsPerPixel);
    auto label = [this](QLabel*& l, const char* name, const char* text, QRect at) {
        l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(at);
    };
    label(Label3, "Label3", "全体設定：", Twips(120, 120, 2000, 270));
    EnableCheck = new QCheckBox(QStringLiteral("パーツごとの描画色設定を有効にする"), this);
    EnableCheck->setObjectName(QStringLiteral("EnableCheck"));
    EnableCheck->setGeometry(Twips(360, 420, 4800, 300));
    label(Label4, "Label4", "選択中のパーツに関する設定：", Twips(120, 900, 4000, 270));
    label(Label1, "Label1", "色の描画方法：", Twips(360, 1260, 1800, 270));
    DrawTypeCombo = new QComboBox(this);
    DrawTypeCombo->setObjectName(QStringLiteral("DrawTypeCombo"));
    DrawTypeCombo->setGeometry(Twips(2200, 1220, 2900, 330));
    for (const char* c : {"親の階層に従う", "一時的に色を指定", "通常色を使う", "半透明", "グレー",
                          "発光", "反転", "ワイヤフレーム表示", "一時的に非表示にする"})
        DrawTypeCombo->addItem(QString::fromUtf8(c));
    label(Label2, "Label2", "一時的に色を設定する時の色インデックス：", Twips(360, 1740, 3600, 270));
    ColorIndexText = new QLineEdit(QStringLiteral("-1"), this);
    ColorIndexText->setObjectName(QStringLiteral("ColorIndexText"));
    ColorIndexText->setGeometry(Twips(4000, 1700, 1100, 300));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(Twips(2400, 2400, 1320, 360));
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(Twips(3840, 2400, 1320, 360));
    rt::Connect(OKButton, &QPushButton::clicked, this,
                QStringLiteral("PartsDrawTypeDialog.OKButton_Click"), [this] {
                    // Execute tells OK from Cancel by this -1; Cancel leaves the 0 that Execute
                    // set before showing the dialog.
                    result_ = -1;
                    hide();
                });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("PartsDrawTypeDialog.CancelButton_Click"), [this] { hide(); });
    SetDefaultButton(OKButton);
    SetCancelButton(CancelButton);
}

int32_t PartsDrawTypeDialog::ItemDrawType(int index, int32_t colourIndex) {
    if (index == 1)
        return colourIndex;
    return index >= 0 && index < 9 ? kFixedTypes[index] : 0;
}

void PartsDrawTypeDialog::LoadDrawType() {
    EnableCheck->setChecked(Kxi_GetPartsDrawTypeEnabled() != 0);
    int32_t type = 0;
    if (Kxi_GetPartsDrawType(part_, &type) < 0) {
        DrawTypeCombo->setCurrentIndex(0);
        return;
    }
    if (type > 0) {
        DrawTypeCombo->setCurrentIndex(1);
        ColorIndexText->setText(QString::number(type));
    } else if (type >= -7) {
        DrawTypeCombo->setCurrentIndex(type == 0 ? 0 : 1 - type);
    }
}

void PartsDrawTypeDialog::ApplyDrawType() {
    // Set before the checks below, so the overall switch takes effect even when the part's own
    // type is left alone.
    Kxi_SetPartsDrawTypeEnabled(EnableCheck->isChecked() ? 1 : 0);
    // A colour index that is no whole number keeps the part as it was drawn.
    bool ok = true;
    const int32_t typed = ColorIndexText->text().trimmed().toInt(&ok);
    const int index = DrawTypeCombo->currentIndex();
    if (index < 0 || (index == 1 && !ok))
        return;
    Kxi_SetPartsDrawType(part_, ItemDrawType(index, typed), 0);
}

int16_t PartsDrawTypeDialog::Execute(int32_t part) {
    PartsDrawTypeDialog& d = Instance();
    d.part_ = part;
    d.result_ = 0;
    d.Load();
    d.LoadDrawType();
    d.Form::ShowModal(MainWindowForm::InstanceIfLoaded());
    // Closed from its frame, the dialog is gone and counts as Cancel.
    PartsDrawTypeDialog* after = InstanceIfLoaded();
    if (!after || after->result_ != -1)
        return 0;
    int32_t before = 0, now = 0;
    // If the type can't be read beforehand, a readable type afterwards counts as a change.
    const bool known = Kxi_GetPartsDrawType(part, &before) >= 0;
    after->ApplyDrawType();
    // The model file keeps each part's draw type: a changed one is to be saved before the quit.
    if (Kxi_GetPartsDrawType(part, &now) >= 0 && (!known || now != before))
        MarkModified();
    return -1;
}

} // namespace tessaline
