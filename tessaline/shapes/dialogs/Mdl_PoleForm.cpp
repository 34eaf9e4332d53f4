/*
 * Edits a prism or pyramid through three values: the ratio of the top face, the number of sides
 * and a section option. LoadPoleParameter takes them from the engine into working_ and keeps a
 * copy for Undo; FillKindFields shows them. ReadKindFields brings the fields back into working_,
 * and WritePoleParameter sends that to the engine, so fields must be read before writing.
 * KindRefuses tests the typed side count itself, apart from that path.
 */
#include "shapes/Mdl_PoleForm.h"

#include "parts/CurrentSelection.h"
#include "shell/qw_main/input_checks.h"
#include "ui/QW_UICTL_modes.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <cmath>

namespace tessaline {

namespace {
// The number a text starts with, 0 when it starts with none ("3abc" is 3).
double LeadingNumber(const QString& text) {
    return rt::Val(text);
}
} // namespace

Mdl_PoleForm::Mdl_PoleForm()
    : Mdl_ShapeForm(QStringLiteral("Mdl_PoleForm"), QStringLiteral("角柱/角錐プロパティ"), 4,
                    {"幅", "奥行", "高さ"}, true),
      SectTypeOption(QStringLiteral("SectTypeOption")) {}

void Mdl_PoleForm::CreateKindControls() {
    constexpr int left = 6700;
    setFixedWidth(9000 / rt::TwipsPerPixel);
    auto label = [this](int16_t index, const char* caption, QRect at) {
        CaptionLabel.Add(index, new QLabel(QString::fromUtf8(caption), this))->setGeometry(at);
    };
    label(11, "角数", Twips(left, 150, 800, 270));
    SquareValue = AddField(QStringLiteral("SquareValue"), Twips(left + 900, 120, 900, 300));
    label(10, "上面比率", Twips(left, 570, 900, 270));
    RadiusValue = AddField(QStringLiteral("RadiusValue"), Twips(left + 900, 540, 900, 300));
    label(9, "％", Twips(left + 1850, 570, 300, 270));
    // The slider is built on the percent field, so that field has to exist first.
    RadiusSlider = AddRatioSlider(*RadiusValue, Twips(left, 960, 2100, 300));
    SectTypeFrame = AddSectionOptions(SectTypeOption, Twips(left, 1380, 2100, 600));
}

void Mdl_PoleForm::LoadPoleParameter() {
    const auto& s = CurrentSelection();
    Kxi_GetPoleParameter(s.ShapeModel, s.ShapeNumber, &working_.TopRatio, &working_.Sides,
                         &working_.Section);
    KeepPoleBackup();
}

void Mdl_PoleForm::WritePoleParameter() {
    const auto& s = CurrentSelection();
    // The engine takes the ratio by address. It is handed a local copy, so the call cannot change
    // working_.
    float ratio = working_.TopRatio;
    Kxi_SetPoleParameter(s.ShapeModel, s.ShapeNumber, &ratio, working_.Sides, working_.Section);
}

void Mdl_PoleForm::RestorePoleBackup() {
    // Changes the dialog's values alone; the fields and the engine follow through FillKindFields
    // and WritePoleParameter.
    working_ = backup_;
}

void Mdl_PoleForm::FillKindFields() {
    FillRatioField(*RadiusValue, *RadiusSlider, working_.TopRatio);
    SquareValue->setText(QString::number(working_.Sides));
    SectTypeOption(working_.Section == 1 ? 1 : 0).setChecked(true);
}

void Mdl_PoleForm::ReadKindFields() {
    uint32_t owner = 0;
    working_.TopRatio = ReadRatioField(*RadiusValue, *RadiusSlider, working_.TopRatio);
    // The side count is checked against the bounds 3 and 100.
    int32_t sides = working_.Sides, three = 3, hundred = 100;
    working_.Sides = QW_MAIN::CheckLongInput(*SquareValue, sides, three, hundred, owner);
    working_.Section = SectTypeOption(0).isChecked() ? 0 : 1;
}

bool Mdl_PoleForm::KindRefuses(bool ok) {
    // The text is judged, not working_.Sides. An empty field counts as 0 and is refused, as is
    // 2.9, while 3abc passes.
    if (LeadingNumber(SquareValue->text()) >= 3)
        return false;
    // The flag changes just the wording of the message; the refusal is the same either way.
    rt::MsgBox(ok ? QStringLiteral("角数は３以上を指定して下さい")
                  : QStringLiteral("角数は3以上を指定して下さい"),
               platform::MB_CANCELTRYCONTINUE | platform::MB_ICONEXCLAMATION, QStringLiteral("確認"));
    SquareValue->setFocus();
    SquareValue->selectAll();
    return true;
}

void Mdl_PoleForm::RadiusSlider_Change() {
    RatioSliderChanged(*RadiusValue, *RadiusSlider);
}

} // namespace tessaline
