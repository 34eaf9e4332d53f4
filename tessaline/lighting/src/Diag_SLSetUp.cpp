/*
 * Asks for the height in millimetres at which the sunlight is checked, and remembers it in the
 * registry as a whole number. The constructor loads the last height, SetCheckHeight can replace it
 * before Execute, and Form_Load puts it into the text field. OK validates, reads and saves in that
 * order, and Execute returns 1 for OK and 0 otherwise.
 */
#include "lighting/Diag_SLSetUp.h"

#include "shell/ShellState.h"
#include "shell/globals.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaline {

Diag_SLSetUp::Diag_SLSetUp() : Form(QStringLiteral("Diag_SLSetUp")) {
    setWindowTitle(QStringLiteral("地点指定"));
    LoadHeight();
}

// With no stored value, or a key that does not open, heightValue_ stays as it was.
void Diag_SLSetUp::LoadHeight() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key > 0) {
        if (Kxi_RegCheckValue(key, "SunDirHeight") == 0)
            Kxi_RegGetValueLong(key, "SunDirHeight", &heightValue_);
        Kxi_RegCloseKey(key);
    }
}

void Diag_SLSetUp::SaveHeight() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key > 0) {
        Kxi_RegSetValueLong(key, "SunDirHeight", heightValue_);
        Kxi_RegCloseKey(key);
    }
}

void Diag_SLSetUp::ShowHeight() {
    HeightText->setText(QString::number(heightValue_));
    HeightText->selectAll();
}

// The numeric test comes first so that CDbl is given only text that passed it. Both limits are
// allowed: 1000000 passes, 1000000.5 does not.
bool Diag_SLSetUp::ValidateHeight() const {
    const QString text = HeightText->text();
    if (!rt::IsNumeric(text))
        return false;
    const double v = rt::CDbl(text);
    return v >= -1000000 && v <= 1000000;
}

// Needs a text that ValidateHeight has accepted; its limits also keep the number well inside 32
// bits.
void Diag_SLSetUp::ReadHeight() {
    heightValue_ = rt::CLng(rt::CDbl(HeightText->text()));
}

// Changes only the value in memory; the registry follows on OK. The range is not tested here, so a
// height beyond the limits is shown and then refused on OK.
void Diag_SLSetUp::SetCheckHeight(float h) { heightValue_ = rt::CLng(double(h)); }

void Diag_SLSetUp::CreateControls() {
    auto* g = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("高さを指定して、OKボタンを押してください。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Picture1 = new QWidget(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    (new QVBoxLayout(Frame1))->addWidget(Picture1);
    auto* row = new QHBoxLayout(Picture1);
    row->setContentsMargins(0, 0, 0, 0);
    Label4 = new QLabel(QStringLiteral("高さ(&H):"), Picture1);
    HeightText = new QLineEdit(Picture1);
    HeightText->setObjectName(QStringLiteral("HeightText"));
    // The buddy makes the &H shortcut in the label move the focus to the text field.
    Label4->setBuddy(HeightText);
    Label5 = new QLabel(QStringLiteral("mm"), Picture1);
    row->addWidget(Label4);
    row->addWidget(HeightText);
    row->addWidget(Label5);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    g->addWidget(Label1, 0, 0, 1, 3);
    g->addWidget(Frame1, 1, 0, 1, 3);
    g->addWidget(OKButton, 2, 1);
    g->addWidget(CancelButton, 2, 2);
    SetDefaultButton(OKButton);
    SetCancelButton(CancelButton);
    rt::Connect(OKButton, &QPushButton::clicked, this, QStringLiteral("Diag_SLSetUp.OKButton_Click"),
                [this] { OKButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("Diag_SLSetUp.CancelButton_Click"), [this] { CancelButton_Click(); });
}

void Diag_SLSetUp::Form_Load() {
    dialogResult_ = 0;
    // Fills the field from heightValue_, so text typed before a cancel is not kept.
    ShowHeight();
}

int32_t Diag_SLSetUp::Execute(QWidget* owner) {
    ShowModal(owner);
    return dialogResult_;
}

void Diag_SLSetUp::OKButton_Click() {
    if (!ValidateHeight()) {
        rt::MsgBox(QStringLiteral("高さは -1000000～1000000 までの数字を入力してください。"), 48,
                   Shell().AppProductName);
        HeightText->setFocus();
        HeightText->selectAll();
        // Returns without done(), which leaves the dialog open with the rejected text selected for
        // retyping.
        return;
    }
    ReadHeight();
    SaveHeight();
    dialogResult_ = 1;
    done(1);
}

// Leaves heightValue_ and the registry untouched, since only OK reads the field.
void Diag_SLSetUp::CancelButton_Click() {
    dialogResult_ = 0;
    done(2);
}

} // namespace tessaline
