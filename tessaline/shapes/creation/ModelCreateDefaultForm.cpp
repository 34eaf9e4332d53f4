#include "shapes/ModelCreateDefaultForm.h"

#include "parts/AllocateBaseForm.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsState.h"
#include "shapes/ShapesState.h"
#include "shell/ShellState.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "view/qw_main/redraw.h"

#include <qtforms/rt.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QButtonGroup>
#include <algorithm>
#include <cmath>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tessaline {

namespace {
using rt::Twips;
QString Shown(float v) {
    return rt::Format(v, Shell().UnitFormat.isEmpty() ? QStringLiteral("####0.0")
                                                      : Shell().UnitFormat);
}
float MinLength() {
    return Shell().UnitStep > 0 ? Shell().UnitStep : 0.1f;
}
} // namespace

ModelCreateDefaultForm::ModelCreateDefaultForm()
    : Form(QStringLiteral("ModelCreateDefaultForm")),
      CreateMethodOption(QStringLiteral("CreateMethodOption")),
      DefaultHeightOption(QStringLiteral("DefaultHeightOption")),
      UnitLabel(QStringLiteral("UnitLabel")), WallDefaultLabel(QStringLiteral("WallDefaultLabel")),
      WallDefaultText(QStringLiteral("WallDefaultText")),
      UseDefaultOnPerseCheck(QStringLiteral("UseDefaultOnPerseCheck")) {}

void ModelCreateDefaultForm::CreateControls() {
    setWindowTitle(QStringLiteral("新規形状作成方法の設定"));
    setFixedSize(5200 / rt::TwipsPerPixel, 5900 / rt::TwipsPerPixel);
    auto frame = [this](QGroupBox*& f, const char* name, const char* caption, QRect at) {
        f = new QGroupBox(QString::fromUtf8(caption), this);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(at);
    };
    auto field = [this](QWidget* parent, QRect at) {
        auto* t = new QLineEdit(parent);
        t->setAlignment(Qt::AlignRight);
        t->setGeometry(at);
        t->installEventFilter(this);
        return t;
    };
    frame(CreateMethodFrame, "CreateMethodFrame", "形状作成方法", Twips(60, 60, 5000, 700));
    auto* methods = new QButtonGroup(this);
    const char* methodCaptions[2] = {"３面図の中心位置に作成", "マウスドラッグで位置指定"};
    for (int16_t i = 0; i < 2; ++i) {
        auto* o = CreateMethodOption.Add(
            i, new QRadioButton(QString::fromUtf8(methodCaptions[i]), CreateMethodFrame));
        o->setGeometry(Twips(120 + i * 2400, 300, 2300, 270));
        methods->addButton(o);
    }
    frame(ModelDefaultFrame, "ModelDefaultFrame", "３面図ドラッグ時の高さ", Twips(60, 800, 5000, 1900));
    auto* rules = new QButtonGroup(this);
    const char* ruleCaptions[5] = {"高さ固定", "壁のデフォルト高さと同じ", "底面の長い辺と同じ",
                                   "底面の短い辺と同じ", "底面の辺の長さの平均値"};
    for (int16_t i = 0; i < 5; ++i) {
        auto* o = DefaultHeightOption.Add(
            i, new QRadioButton(QString::fromUtf8(ruleCaptions[i]), ModelDefaultFrame));
        o->setGeometry(Twips(120, 280 + i * 300, 2800, 270));
        rules->addButton(o);
        rt::Connect(o, &QRadioButton::clicked, this,
                    QStringLiteral("ModelCreateDefaultForm.DefaultHeightOption_Click"),
                    [this, i] { DefaultHeightOption_Click(i); });
    }
    DefaultHeightText = field(ModelDefaultFrame, Twips(3000, 250, 1300, 300));
    DefaultHeightText->setObjectName(QStringLiteral("DefaultHeightText"));
    frame(WallDefaultFrame, "WallDefaultFrame", "壁の高さ／厚さ", Twips(60, 2780, 5000, 1300));
    const char* wallCaptions[2] = {"高さ", "厚さ"};
    for (int16_t i = 0; i < 2; ++i) {
        WallDefaultLabel.Add(i, new QLabel(QString::fromUtf8(wallCaptions[i]), WallDefaultFrame))
            ->setGeometry(Twips(120 + i * 2400, 320, 600, 270));
        WallDefaultText.Add(i, field(WallDefaultFrame, Twips(720 + i * 2400, 290, 1200, 300)));
    }
    frame(FloorDefaultFrame, "FloorDefaultFrame", "床／天井の厚さ", Twips(60, 4160, 5000, 1000));
    Label1 = new QLabel(QStringLiteral("厚さ"), FloorDefaultFrame);
    Label1->setGeometry(Twips(120, 320, 600, 270));
    FloorDefaultText = field(FloorDefaultFrame, Twips(720, 290, 1200, 300));
    FloorDefaultText->setObjectName(QStringLiteral("FloorDefaultText"));
    UseDefaultOnPerseCheck
        .Add(0, new QCheckBox(QStringLiteral("パース図でも この設定を使う"), WallDefaultFrame))
        ->setGeometry(Twips(120, 760, 3800, 270));
    UseDefaultOnPerseCheck
        .Add(1, new QCheckBox(QStringLiteral("パース図でも この設定を使う"), FloorDefaultFrame))
        ->setGeometry(Twips(120, 640, 3800, 270));
    QWidget* unitParents[4] = {ModelDefaultFrame, WallDefaultFrame, WallDefaultFrame,
                               FloorDefaultFrame};
    const QRect unitAt[4] = {Twips(4350, 280, 600, 270), Twips(1960, 320, 500, 270),
                             Twips(4360, 320, 500, 270), Twips(1960, 320, 400, 270)};
    for (int16_t i = 0; i < 4; ++i)
        UnitLabel.Add(i, new QLabel(QStringLiteral("inch"), unitParents[i]))->setGeometry(unitAt[i]);
    auto button = [this](QPushButton*& b, const char* name, const char* caption, QRect at,
                         void (ModelCreateDefaultForm::*handler)()) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at);
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("ModelCreateDefaultForm.%1_Click").arg(QLatin1String(name)),
                    [this, handler] { (this->*handler)(); });
    };
    button(AllocBaseCommand, "AllocBaseCommand", "配置基準位置の設定...", Twips(60, 5300, 2200, 360),
           &ModelCreateDefaultForm::AllocBaseCommand_Click);
    button(OKCommand, "OKCommand", "OK", Twips(2500, 5300, 1200, 360),
           &ModelCreateDefaultForm::OKCommand_Click);
    button(CancelCommand, "CancelCommand", "キャンセル", Twips(3800, 5300, 1260, 360),
           &ModelCreateDefaultForm::CancelCommand_Click);
    SetDefaultButton(OKCommand);
    SetCancelButton(CancelCommand);
}

ModelCreateDefaultForm::Settings ModelCreateDefaultForm::Take() {
    using namespace MDL_MAIN;
    return {Shapes().ModelCreateMethod, Shapes().ModelDefaultHeightSW, Shapes().ModelDefaultHeight,
            Shapes().WallDefaultHeight, Shapes().WallDefaultThickness, Shapes().FloorDefaultHeight,
            Shapes().UseDefaultOnPerse};
}

void ModelCreateDefaultForm::Put(const Settings& s) {
    using namespace MDL_MAIN;
    Shapes().ModelCreateMethod = s.method;
    Shapes().ModelDefaultHeightSW = s.heightRule;
    Shapes().ModelDefaultHeight = s.model;
    Shapes().WallDefaultHeight = s.wall;
    Shapes().WallDefaultThickness = s.thickness;
    Shapes().FloorDefaultHeight = s.floor;
    Shapes().UseDefaultOnPerse = s.perse;
}

void ModelCreateDefaultForm::Form_Load() {
    // The method is not offered: the rule frame takes the method frame's place.
    CreateMethodFrame->hide();
    ModelDefaultFrame->move(ModelDefaultFrame->x(), 60 / rt::TwipsPerPixel);
    Lev_WindowForm::SetWindowPosWhileOpen(-2);
    kept_ = Take();
    using namespace MDL_MAIN;
    CreateMethodOption(Shapes().ModelCreateMethod == 0 ? 0 : 1).setChecked(true);
    ModelDefaultFrame->setEnabled(Shapes().ModelCreateMethod != 0);
    const int32_t unit = CurrentUnit();
    const QString symbol = unit == 0 ? QStringLiteral("㎜") : unit == 4 ? UnitName(4)
                           : unit >= 1 && unit <= 3 ? UnitName(unit)
                                                    : QStringLiteral("inch");
    for (int16_t i = 0; i < 4; ++i)
        UnitLabel(i).setText(symbol);
    const int16_t rule = std::clamp<int16_t>(Shapes().ModelDefaultHeightSW, 0, 4);
    DefaultHeightOption(rule).setChecked(true);
    DefaultHeightText->setText(Shown(Shapes().ModelDefaultHeight));
    DefaultHeightText->setEnabled(rule == 0);
    WallDefaultText(0).setText(Shown(Shapes().WallDefaultHeight));
    WallDefaultText(1).setText(Shown(Shapes().WallDefaultThickness));
    FloorDefaultText->setText(Shown(Shapes().FloorDefaultHeight));
    for (int16_t i = 0; i < 2; ++i)
        UseDefaultOnPerseCheck(i).setChecked(Shapes().UseDefaultOnPerse[size_t(i)] == 1);
}

void ModelCreateDefaultForm::DefaultHeightOption_Click(int16_t Index) {
    DefaultHeightText->setEnabled(Index == 0);
}

void ModelCreateDefaultForm::CheckField(QLineEdit* box) {
    using namespace MDL_MAIN;
    const float f = UnitFactor(CurrentUnit());
    uint32_t owner = 0;
    QString format = Shell().UnitFormat.isEmpty() ? QStringLiteral("####0.0") : Shell().UnitFormat;
    float minimum = MinLength();
    auto check = [&](QLineEdit& b, float& setting, float metres) {
        // The single-precision factors do not divide evenly: 1 m is 1000 mm, not 999.99994.
        const double step = minimum;
        float maximum = float(std::round(double(metres) / double(f) / step) * step);
        setting = QW_MAIN::CheckSingleInput(b, setting, minimum, maximum, format, owner);
    };
    if (box == DefaultHeightText) {
        check(*DefaultHeightText, Shapes().ModelDefaultHeight, 100);
    } else if (box == &WallDefaultText(0) || box == &WallDefaultText(1)) {
        check(WallDefaultText(0), Shapes().WallDefaultHeight, 100);
        check(WallDefaultText(1), Shapes().WallDefaultThickness, 1);
    } else if (box == FloorDefaultText) {
        check(*FloorDefaultText, Shapes().FloorDefaultHeight, 1);
    }
}

void ModelCreateDefaultForm::OKCommand_Click() {
    using namespace MDL_MAIN;
    Shapes().ModelCreateMethod = CreateMethodOption(0).isChecked() ? 0 : 1;
    for (int16_t i = 0; i < 5; ++i)
        if (DefaultHeightOption(i).isChecked())
            Shapes().ModelDefaultHeightSW = i;
    // The field that still has the focus has not been left: every field is checked here, so
    // that a text that is no number cannot become a length of 0.
    for (QLineEdit* box : {DefaultHeightText, &WallDefaultText(0), FloorDefaultText})
        CheckField(box);
    for (int16_t i = 0; i < 2; ++i)
        Shapes().UseDefaultOnPerse[size_t(i)] = UseDefaultOnPerseCheck(i).isChecked() ? 1 : 0;
    SaveCreateSettings();
    hide();
    UnloadWithMode(vbFormCode);
    QW_MAIN::RefreshAllViews();
}

void ModelCreateDefaultForm::CancelCommand_Click() {
    CancelSteps(true);
}

void ModelCreateDefaultForm::CancelSteps(bool unload) {
    Put(kept_);
    hide();
    if (unload)
        UnloadWithMode(vbFormCode);
    QW_MAIN::RefreshAllViews();
}

void ModelCreateDefaultForm::AllocBaseCommand_Click() {
    AllocateBaseForm::Instance().ShowModal(this);
    if (AllocateBaseForm* f = AllocateBaseForm::InstanceIfLoaded())
        f->UnloadWithMode(vbFormCode, false);
}

void ModelCreateDefaultForm::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    if (UnloadMode == vbFormControlMenu)
        CancelSteps(false);
    Lev_WindowForm::SetWindowPosWhileOpen(-1);
}

bool ModelCreateDefaultForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && isVisible())
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            rt::TrapFatal(QStringLiteral("ModelCreateDefaultForm.LostFocus"),
                          [this, box] { CheckField(box); });
    return Form::eventFilter(watched, event);
}

} // namespace tessaline

namespace tessaline::MainWindow {
void ModelCreateDefaultMenu_Click() {
    ModelCreateDefaultForm::Instance().ShowModal();
    if (ModelCreateDefaultForm* f = ModelCreateDefaultForm::InstanceIfLoaded())
        f->UnloadWithMode(vbFormCode, false);
}
} // namespace tessaline::MainWindow
