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
QRect Twips(int left, int top, int width, int height) {
    constexpr int t = rt::TwipsPerPixel;
    return {left / t, top / t, width / t, height / t};
}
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
    SquareValue = new QLineEdit(this);
    SquareValue->setObjectName(QStringLiteral("SquareValue"));
    SquareValue->setAlignment(Qt::AlignRight);
    SquareValue->setGeometry(Twips(left + 900, 120, 900, 300));
    label(10, "上面比率", Twips(left, 570, 900, 270));
    RadiusValue = new QLineEdit(this);
    RadiusValue->setObjectName(QStringLiteral("RadiusValue"));
    RadiusValue->setAlignment(Qt::AlignRight);
    RadiusValue->setGeometry(Twips(left + 900, 540, 900, 300));
    label(9, "％", Twips(left + 1850, 570, 300, 270));
    RadiusSlider = new QSlider(Qt::Horizontal, this);
    RadiusSlider->setObjectName(QStringLiteral("RadiusSlider"));
    RadiusSlider->setRange(0, 100);
    RadiusSlider->setGeometry(Twips(left, 960, 2100, 300));
    rt::Connect(RadiusSlider, &QSlider::valueChanged, this,
                QStringLiteral("Mdl_PoleForm.RadiusSlider_Change"), [this] { RadiusSlider_Change(); });
    SectTypeFrame = new QGroupBox(QStringLiteral("断面"), this);
    SectTypeFrame->setObjectName(QStringLiteral("SectTypeFrame"));
    SectTypeFrame->setGeometry(Twips(left, 1380, 2100, 600));
    const char* captions[2] = {"無し", "有り"};
    for (int16_t i = 0; i < 2; ++i)
        SectTypeOption.Add(i, new QRadioButton(QString::fromUtf8(captions[i]), SectTypeFrame))
            ->setGeometry(Twips(120 + i * 1000, 270, 900, 270));
    for (QLineEdit* box : {SquareValue, RadiusValue})
        box->installEventFilter(this);
}

void Mdl_PoleForm::LoadKindRecord() {
    const auto& s = CurrentSelection();
    Kxi_GetPoleParameter(s.ShapeModel, s.ShapeNumber, &working_.TopRatio, &working_.Sides,
                         &working_.Section);
    backup_ = working_;
}

void Mdl_PoleForm::WriteKindRecord() {
    const auto& s = CurrentSelection();
    float ratio = working_.TopRatio;
    Kxi_SetPoleParameter(s.ShapeModel, s.ShapeNumber, &ratio, working_.Sides, working_.Section);
}

void Mdl_PoleForm::RestoreKindRecord() {
    working_ = backup_;
}

void Mdl_PoleForm::FillKindFields() {
    ControlEventsEnabled = 0;
    RadiusSlider->setValue(int(std::nearbyint(working_.TopRatio * 100)));
    ControlEventsEnabled = -1;
    RadiusValue->setText(QString::number(working_.TopRatio * 100.0f, 'g', 7));
    SquareValue->setText(QString::number(working_.Sides));
    SectTypeOption(working_.Section == 1 ? 1 : 0).setChecked(true);
}

void Mdl_PoleForm::ReadKindFields() {
    uint32_t owner = 0;
    int32_t previous = int32_t(std::nearbyint(working_.TopRatio * 100)), lo = 0, hi = 100;
    working_.TopRatio = float(QW_MAIN::CheckLongInput(*RadiusValue, previous, lo, hi, owner)) / 100;
    ControlEventsEnabled = 0;
    RadiusSlider->setValue(int(std::nearbyint(rt::Val(RadiusValue->text()))));
    ControlEventsEnabled = -1;
    int32_t sides = working_.Sides, three = 3, hundred = 100;
    working_.Sides = QW_MAIN::CheckLongInput(*SquareValue, sides, three, hundred, owner);
    working_.Section = SectTypeOption(0).isChecked() ? 0 : 1;
}

bool Mdl_PoleForm::KindRefuses(bool ok) {
    if (LeadingNumber(SquareValue->text()) >= 3)
        return false;
    rt::MsgBox(ok ? QStringLiteral("角数は３以上を指定して下さい")
                  : QStringLiteral("角数は3以上を指定して下さい"),
               platform::MB_CANCELTRYCONTINUE | platform::MB_ICONEXCLAMATION, QStringLiteral("確認"));
    SquareValue->setFocus();
    SquareValue->selectAll();
    return true;
}

void Mdl_PoleForm::RadiusSlider_Change() {
    if (ControlEventsEnabled == 0)
        return;
    RadiusValue->setText(QString::number(RadiusSlider->value()));
    ReadFields();
}

} // namespace tessaline
