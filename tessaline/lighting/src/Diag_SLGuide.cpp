/*
 * Shows a modal guide to checking the sunlight at a point, unless the user has asked not to see it
 * again. That choice is read from the registry once, in the constructor, and written back on OK.
 * Execute stores the mode before showing the form, because Form_Load picks the wording from it,
 * and returns 1 for OK, 0 for cancel and 2 when the guide was skipped.
 */
#include "lighting/Diag_SLGuide.h"

#include "shell/DialogButtons.h"
#include "shell/KxRegistClass.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaline {

namespace {
const char* const kFlag = "SLDiagGuideNoMoreShow";
}

Diag_SLGuide::Diag_SLGuide() : Form(QStringLiteral("Diag_SLGuide")) {
    setWindowTitle(QStringLiteral("地点指定"));
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key > 0) {
        // With no stored value, or a key that does not open, flag_ keeps its initial value.
        if (Kxi_RegCheckValue(key, kFlag) == 0)
            Kxi_RegGetValueLong(key, kFlag, &flag_);
        Kxi_RegCloseKey(key);
    }
}

void Diag_SLGuide::CreateControls() {
    auto* v = new QVBoxLayout(this);
    const auto label = [&](const char* name, const char16_t* text) {
        auto* l = new QLabel(QString::fromUtf16(text), this);
        // The step labels pass a null name and are reached by index through LabelStep1.
        if (name)
            l->setObjectName(QString::fromLatin1(name));
        v->addWidget(l);
        return l;
    };
    label("Label1", u"このウィンドウの [OK] ボタンを押したのち、");
    LabelStep1.Add(0, label(nullptr, u" １．日当たりを調べたい位置を左の上面図上でクリック。"));
    LabelStep1.Add(1, label(nullptr, u"１．左の平面図 上で、日当たりを調べたい位置をクリックしてください。"));
    LabelStep1.Add(2, label(nullptr, u"平面図"));
    label("LabelStep2", u"２．調べたい場所の高さを入力してください。");
    label("Label2", u"※初期値では、その場所の床面が入力されています。");
    label("LabelStep3", u"３．パレットに指定した場所での日照時間・日影時間が表示されます。");
    label("Label4", u"以上の手順でチェックをしてください。");
    label("Label5", u"※再計測するときは、再度１からの手順で行ってください。");
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    v->addWidget(Image1);
    NoMoreCheck = new QCheckBox(QStringLiteral("次回からこのメッセージを表示しない(&N)"), this);
    NoMoreCheck->setObjectName(QStringLiteral("NoMoreCheck"));
    v->addWidget(NoMoreCheck);
    const OkCancelButtons b = AddOkCancelRow(*this, v, "OKButton", "CancelButton", 1);
    OKButton = b.ok;
    CancelButton = b.cancel;
    rt::Connect(OKButton, &QPushButton::clicked, this, QStringLiteral("Diag_SLGuide.OKButton_Click"),
                [this] { OKButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("Diag_SLGuide.CancelButton_Click"), [this] { CancelButton_Click(); });
}

void Diag_SLGuide::Form_Load() {
    // Starting from 0 makes a close without OK count as a cancel.
    result_ = 0;
    // Mode 0 shows labels 1 and 2, any other mode label 0 alone.
    LabelStep1(0).setVisible(mode_ != 0);
    LabelStep1(1).setVisible(mode_ == 0);
    LabelStep1(2).setVisible(mode_ == 0);
    NoMoreCheck->setChecked(flag_ == 1);
    const QString picture = KxRegist().ProgramDir() + QStringLiteral("bitmap/DiagSLGuide.bmp");
    if (QFileInfo::exists(picture))
        Image1->setPixmap(QPixmap(picture));
}

int32_t Diag_SLGuide::Execute(QWidget* owner, int32_t mode, bool forceShow) {
    if (!forceShow && flag_ == 1)
        return 2;
    mode_ = mode;
    // Cleared before the form loads, so the check box starts unchecked even when forceShow
    // overrides a stored 1.
    flag_ = 0;
    ShowModal(owner);
    return result_;
}

void Diag_SLGuide::WriteFlag() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key > 0) {
        Kxi_RegSetValueLong(key, kFlag, flag_);
        Kxi_RegCloseKey(key);
    }
}

// Lets the guide appear again, both in this object and in the registry.
int32_t Diag_SLGuide::ResetSettings() {
    flag_ = 0;
    WriteFlag();
    return 0;
}

void Diag_SLGuide::OKButton_Click() {
    // An unchecked box writes 0, so OK can also take back an earlier choice; cancel writes
    // nothing.
    flag_ = NoMoreCheck->isChecked() ? 1 : 0;
    WriteFlag();
    result_ = 1;
    done(1);
}

void Diag_SLGuide::CancelButton_Click() {
    result_ = 0;
    done(2);
}

} // namespace tessaline
