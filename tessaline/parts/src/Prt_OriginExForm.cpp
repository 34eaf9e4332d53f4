/*
 * Moves a part's origin to the centre, an end or a typed position of its bounding box while the
 * geometry stays where it is. It does so by shifting the part's shapes and child parts one way and
 * the part's own position the other way. Execute records the starting state, opens an undo record
 * and shows the dialog; previews change the model at once, and OK or Cancel just set a flag that
 * Execute acts on afterwards. The enabled state of RestoreCmd doubles as the mark that a preview
 * is in force, so it must change together with the model.
 */
#include "parts/Prt_OriginExForm.h"

#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace tessaline {

namespace {
constexpr double kPi = 3.14159265358979;

using rt::Twips;
// HasMenu is asked first, so the menu item is not looked up when it does not exist.
bool WallHoleMode() {
    return MainWindow::HasMenu(QStringLiteral("OpenWindowMode")) &&
           MainWindow::Menu(QStringLiteral("OpenWindowMode")).Checked();
}
// Callers here use kind 2 for the lower corner and kind 3 for the upper one. The vector starts at
// zero, which is what comes back if the library writes nothing.
std::array<float, 3> Bound(int32_t part, int32_t kind) {
    KxVec3 v{};
    Kxi_GetPartsBoundary(part, kind, &v);
    return {v.x, v.y, v.z};
}
// nearbyint follows the current rounding mode, by default half to even: 0.125 becomes 12.5, then
// 12, then 0.12. Rounding lets ReadAxes compare with zero exactly despite small float noise.
double Round2(double v) {
    return std::nearbyint(v * 100.0) / 100.0;
}
// The number at the start of the text, 0 when it does not begin with one.
double LeadingNumber(const QString& text) {
    return rt::Val(text);
}
// The shift is subtracted, because d is the point that is to become the new origin: with d at 50,
// content at 50 ends up at 0.
void MovePosition(KxVec3& p, const std::array<double, 3>& d) {
    p.x = static_cast<float>(p.x - d[0]);
    p.y = static_cast<float>(p.y - d[1]);
    p.z = static_cast<float>(p.z - d[2]);
}
} // namespace

Prt_OriginExForm::Prt_OriginExForm()
    : Form(QStringLiteral("Prt_OriginExForm")), Option_X(QStringLiteral("Option_X")),
      Option_Y(QStringLiteral("Option_Y")), Option_Z(QStringLiteral("Option_Z")) {}

QLineEdit* Prt_OriginExForm::Box(int axis) const {
    return axis == 0 ? Text_X : axis == 1 ? Text_Y : Text_Z;
}

void Prt_OriginExForm::CreateControls() {
    setFixedSize(6000 / rt::TwipsPerPixel, 6000 / rt::TwipsPerPixel);
    Titil_Label = new QLabel(this);
    Titil_Label->setObjectName(QStringLiteral("Titil_Label"));
    Titil_Label->setGeometry(Twips(120, 120, 5600, 270));
    const char* frames[3] = {"左右方向(X軸)：", "前後方向(Y軸)：", "上下方向(Z軸)："};
    const char* names[3] = {"FrameX", "FrameY", "FrameZ"};
    const char* boxNames[3] = {"Text_X", "Text_Y", "Text_Z"};
    const char* captions[3][5] = {{"中心", "右端(X軸＋)", "左端(X軸－)", "", "動かさない"},
                                  {"中心", "奥(Y軸＋)", "手前(Y軸－)", "", "動かさない"},
                                  {"中心", "上端(Z軸＋)", "下端(Z軸－)", "", "動かさない"}};
    QGroupBox** frame[3] = {&FrameX, &FrameY, &FrameZ};
    QLineEdit** box[3] = {&Text_X, &Text_Y, &Text_Z};
    ControlArray<QRadioButton>* options[3] = {&Option_X, &Option_Y, &Option_Z};
    for (int axis = 0; axis < 3; ++axis) {
        auto* f = new QGroupBox(QString::fromUtf8(frames[axis]), this);
        f->setObjectName(QString::fromLatin1(names[axis]));
        f->setGeometry(Twips(120, 480 + axis * 1500, 5760, 1380));
        *frame[axis] = f;
        // One group per axis makes the five buttons exclude each other within that axis. The index
        // i is also the choice number Shift switches on: 0 centre, 1 upper end, 2 lower end, 3
        // typed value, 4 leave alone.
        auto* group = new QButtonGroup(f);
        for (int16_t i = 0; i < 5; ++i) {
            auto* o = options[axis]->Add(i, new QRadioButton(QString::fromUtf8(captions[axis][i]), f));
            o->setGeometry(i < 3 ? Twips(120 + i * 1900, 300, 1800, 270)
                                 : i == 3 ? Twips(120, 720, 300, 270) : Twips(3920, 720, 1800, 270));
            group->addButton(o);
            rt::Connect(o, &QRadioButton::clicked, this,
                        QStringLiteral("Prt_OriginExForm.Option_Click"),
                        [this, axis, i] { Option_Click(axis, i); });
        }
        auto* b = new QLineEdit(f);
        b->setObjectName(QString::fromLatin1(boxNames[axis]));
        b->setAlignment(Qt::AlignRight);
        b->setGeometry(Twips(480, 690, 1800, 300));
        b->installEventFilter(this);
        *box[axis] = b;
    }
    auto button = [this](QPushButton*& b, const char* name, const char* caption, int left,
                         void (Prt_OriginExForm::*handler)()) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Twips(left, 5100, 1320, 360));
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("Prt_OriginExForm.%1_Click").arg(QLatin1String(name)),
                    [this, handler] { (this->*handler)(); });
    };
    button(OKCmd, "OKCmd", "OK", 480, &Prt_OriginExForm::OKCmd_Click);
    button(PreviewCmd, "PreviewCmd", "プレビュー(&P)", 1900, &Prt_OriginExForm::PreviewCmd_Click);
    button(RestoreCmd, "RestoreCmd", "元に戻す(&U)", 3320, &Prt_OriginExForm::RestoreCmd_Click);
    button(CancelCmd, "CancelCmd", "キャンセル", 4560, &Prt_OriginExForm::CancelCmd_Click);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
}

// Mode 0 works on the selected part, other modes on the level part. target_ has to be set before
// ReadAxes, and the undo record has to be open before the dialog is shown so that previews fall
// inside it.
void Prt_OriginExForm::Execute(int16_t mode) {
    if (Prt_OriginExForm* old = InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Prt_OriginExForm& f = Instance();
    f.Load();
    const auto& s = CurrentSelection();
    f.mode_ = mode;
    f.target_ = mode == 0 ? s.SelectedPart : s.LevelPart;
    f.setWindowTitle(mode == 0 ? QStringLiteral("パーツ配置基準点設定") : QStringLiteral("原点設定"));
    f.Titil_Label->setText(mode == 0 ? QStringLiteral("パーツの原点の位置を調整します。")
                                     : QStringLiteral("原点位置を調整します。"));
    f.RestoreCmd->setEnabled(false);
    f.ReadAxes();
    Undo().BeginRecording(16, QStringLiteral("パーツ基準点調整"),
                          QStringLiteral("パーツ基準点調整:Prt_OriginExForm.Execute"));
    f.ok_ = false;
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
    // There are three ways out. OK applies the choice and keeps the record. Cancel with a preview
    // in force shifts everything back, closes the record and undoes it. Cancel without one drops
    // the record.
    if (f.ok_) {
        f.ApplyOrigin();
        Undo().EndRecording();
    } else if (f.RestoreCmd->isEnabled()) {
        f.RevertOrigin();
        Undo().EndRecording();
        Undo().Undo(1);
        f.RoundSizeToDisplay();
        PRT_ALOC::ApplyCurrentOffset();
        if (mode == 0)
            Kxi_SelectParts(f.target_);
        if (WallHoleMode())
            PRT_ALOC::RestoreSavedShapeOffset();
    } else {
        Undo().CancelRecording();
    }
    f.UnloadWithMode(vbFormCode, false);
    QW_UICTL::UpdateUndoMenus();
    QW_MAIN::RefreshAllViews();
}

void Prt_OriginExForm::Form_Load() {
    if (WallHoleMode())
        PRT_ALOC::FindWallAtPartsPosition();
}

// Takes the starting state that RevertOrigin returns to and finds the option that already
// describes each axis. Bounds 0 to 100 give choice 2, as the low end is at the origin; -50 to 50
// give 0. An axis without extent at zero also counts as centred, because that test comes first.
void Prt_OriginExForm::ReadAxes() {
    const auto b2 = Bound(target_, 2), b3 = Bound(target_, 3);
    KxVec3 p{}, r{}, z{};
    Kxi_GetPartsOffset(target_, &p, &r, &z);
    startMin_ = b2;
    startPosition_ = {p.x, p.y, p.z};
    ControlArray<QRadioButton>* options[3] = {&Option_X, &Option_Y, &Option_Z};
    for (int axis = 0; axis < 3; ++axis) {
        const double lo = Round2(b2[static_cast<size_t>(axis)]);
        const double hi = Round2(b3[static_cast<size_t>(axis)]);
        const double c = Round2(b2[static_cast<size_t>(axis)] + b3[static_cast<size_t>(axis)]);
        const int choice = c == 0 ? 0 : hi == 0 ? 1 : lo == 0 ? 2 : 3;
        choice_[static_cast<size_t>(axis)] = choice;
        // The typed value is the origin's place measured from the middle of the box. Bounds 0 to
        // 100 start at -50, and typing 0 then asks for the centre.
        const auto start = static_cast<int32_t>(std::nearbyint(-(lo + hi) / 2));
        startValue_[static_cast<size_t>(axis)] = start;
        Box(axis)->setText(QString::number(start));
        for (int16_t i = 0; i < 5; ++i) {
            (*options[axis])(i).setChecked(i == choice);
            // setChecked does not emit clicked, so the handler is called directly to record the
            // choice and set the text box's enabled state.
            if (i == choice)
                Option_Click(axis, i);
        }
    }
}

void Prt_OriginExForm::Option_Click(int axis, int16_t Index) {
    Box(axis)->setEnabled(Index == 3);
    choice_[static_cast<size_t>(axis)] = Index;
}

// Gives, in the part's own coordinates, the point that is to become the origin. Bounds 0 to 100
// give 50 for the centre, 100 for the upper end and 0 for the lower end. A typed value counts from
// startValue_, so it is right only while the contents stand at their starting place; ApplyOrigin
// reverts a preview first for that reason.
std::array<double, 3> Prt_OriginExForm::Shift() {
    const auto b2 = Bound(target_, 2), b3 = Bound(target_, 3);
    std::array<double, 3> s{};
    for (int axis = 0; axis < 3; ++axis) {
        const auto a = static_cast<size_t>(axis);
        switch (choice_[a]) {
        case 0: s[a] = (static_cast<double>(b2[a]) + b3[a]) / 2; break;
        case 1: s[a] = b3[a]; break;
        case 2: s[a] = b2[a]; break;
        case 3: s[a] = LeadingNumber(Box(axis)->text()) - startValue_[a]; break;
        default: s[a] = 0; break;
        }
    }
    return s;
}

void Prt_OriginExForm::ShiftContents(const std::array<double, 3>& d) {
    ShiftPartContents(target_, d);
}

// Works on whichever part is passed, so Prt_OriginForm can use it without an instance of this
// form. Shapes and direct children get a new position but keep rotation and size. A part without a
// model (-1) still has its children moved.
void Prt_OriginExForm::ShiftPartContents(int32_t target_, const std::array<double, 3>& d) {
    const int32_t model = Kxi_GetPartsModelIndex(target_);
    if (model != -1) {
        const int32_t shapes = Kxi_GetShapeNum(model);
        for (int32_t i = 0; i < shapes; ++i) {
            KxVec3 p{}, r{}, z{};
            Kxi_GetShapeOffset(model, i, &p, &r, &z);
            MovePosition(p, d);
            Kxi_SetShapeOffset(model, i, &p, &r, &z);
        }
    }
    const int32_t children = Kxi_GetChildPartsNum(target_);
    for (int32_t i = 0; i < children; ++i) {
        const int32_t c = Kxi_GetChildPartsIndex(target_, i);
        KxVec3 p{}, r{}, z{};
        Kxi_GetPartsOffset(c, &p, &r, &z);
        MovePosition(p, d);
        Kxi_SetPartsOffset(c, &p, &r, &z);
    }
}

// Reverting first keeps repeated previews from adding up: each one starts from the recorded state.
void Prt_OriginExForm::ApplyOrigin() {
    if (RestoreCmd->isEnabled())
        RevertOrigin();
    PRT_ALOC::LoadCurrentOffset();
    const std::array<double, 3> s = Shift();
    ShiftContents(s);
    KxVec3 p{}, r{}, z{};
    Kxi_GetPartsOffset(target_, &p, &r, &z);
    // s' = Rz . Ry . Rx . Z . s: the part's contents are sized first and turned after, as the
    // part is placed, so the shift sized the other way round would move a turned part whose
    // size differs from axis to axis.
    const double ax = r.x * kPi / 180, ay = r.y * kPi / 180, az = r.z * kPi / 180;
    // With s = (50, 0, 0), size (2, 1, 1) and 90 degrees about Z, v is (100, 0, 0) and the last
    // turn makes it (0, 100, 0). The part moves 100 along Y, which cancels the shift of its
    // contents.
    double v[3] = {z.x * s[0], z.y * s[1], z.z * s[2]};
    double t[3];
    t[0] = v[0];
    t[1] = std::cos(ax) * v[1] - std::sin(ax) * v[2];
    t[2] = std::sin(ax) * v[1] + std::cos(ax) * v[2];
    v[0] = std::cos(ay) * t[0] + std::sin(ay) * t[2];
    v[1] = t[1];
    v[2] = -std::sin(ay) * t[0] + std::cos(ay) * t[2];
    t[0] = std::cos(az) * v[0] - std::sin(az) * v[1];
    t[1] = std::sin(az) * v[0] + std::cos(az) * v[1];
    t[2] = v[2];
    const KxVec3 moved{static_cast<float>(startPosition_[0] + t[0]),
                       static_cast<float>(startPosition_[1] + t[1]),
                       static_cast<float>(startPosition_[2] + t[2])};
    Kxi_SetPartsOffset(target_, &moved, &r, &z);
    // RoundSizeToDisplay works on the selection's Offset and not on the part, so it sits between
    // loading that offset and applying it.
    PRT_ALOC::LoadCurrentOffset();
    RoundSizeToDisplay();
    PRT_ALOC::ApplyCurrentOffset();
    if (WallHoleMode())
        PRT_ALOC::FitWallOpeningToCurrentOffset();
    QW_MAIN::RedrawAllViews();
    MarkModified();
}

// The way back is measured from the bounds, not remembered: if the low corner began at 0 and is
// now at -50, the shift is -50, and subtracting it moves the contents up by 50. The position
// returns to its start, while rotation and size stay as they are.
void Prt_OriginExForm::RevertOrigin() {
    PRT_ALOC::LoadCurrentOffset();
    const auto b2 = Bound(target_, 2);
    ShiftContents({static_cast<double>(b2[0]) - startMin_[0], static_cast<double>(b2[1]) - startMin_[1],
                   static_cast<double>(b2[2]) - startMin_[2]});
    KxVec3 p{}, r{}, z{};
    Kxi_GetPartsOffset(target_, &p, &r, &z);
    const KxVec3 back{startPosition_[0], startPosition_[1], startPosition_[2]};
    Kxi_SetPartsOffset(target_, &back, &r, &z);
    PRT_ALOC::LoadCurrentOffset();
}

// Makes scale times extent equal to the number the user sees. With a two-decimal format, extent 3
// and scale 0.3333 give 0.9999, shown as 1.00, so the scale becomes 0.33333. An extent of zero is
// replaced by 1 to avoid dividing by zero.
void Prt_OriginExForm::RoundSizeToDisplay() {
    const auto b2 = Bound(target_, 2), b3 = Bound(target_, 3);
    OffsetTriple o = CurrentSelection().Offset;
    float* f[3] = {&o.Size.x, &o.Size.y, &o.Size.z};
    for (int axis = 0; axis < 3; ++axis) {
        float e = b3[static_cast<size_t>(axis)] - b2[static_cast<size_t>(axis)];
        if (e == 0)
            e = 1;
        *f[axis] = static_cast<float>(rt::Val(rt::Format(*f[axis] * e, Shell().UnitFormat)) / e);
    }
    SetSelectionOffset(o);
}

// Enter in a text box checks the input and goes no further, so it does not also press the default
// OK button.
bool Prt_OriginExForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            rt::TrapFatal(QStringLiteral("Prt_OriginExForm.Text_KeyPress"), [this, box] {
                // Applying reads the text; the check only reformats it or reports it.
                const int axis = box == Text_X ? 0 : box == Text_Y ? 1 : 2;
                float previous = static_cast<float>(startValue_[static_cast<size_t>(axis)]);
                float lo = -1e10f, hi = 1e10f;
                QString format = QStringLiteral("####0.00");
                uint32_t owner = 0;
                QW_MAIN::CheckSingleInput(*box, previous, lo, hi, format, owner);
            });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void Prt_OriginExForm::PreviewCmd_Click() {
    // ApplyOrigin must see the button's old state, since an enabled RestoreCmd tells it there is a
    // preview to take back first.
    ApplyOrigin();
    RestoreCmd->setEnabled(true);
}

void Prt_OriginExForm::RestoreCmd_Click() {
    RevertOrigin();
    RoundSizeToDisplay();
    PRT_ALOC::ApplyCurrentOffset();
    if (mode_ == 0)
        Kxi_SelectParts(target_);
    // Once disabled, the button tells Execute that no preview is left to revert on Cancel.
    RestoreCmd->setEnabled(false);
    QW_MAIN::RedrawAllViews();
}

void Prt_OriginExForm::OKCmd_Click() {
    ok_ = true;
    hide();
}

void Prt_OriginExForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    // The close box is Cancel; Execute unloads the form once the dialog has returned.
    if (UnloadMode == vbFormControlMenu) {
        // Refusing the unload keeps the form alive, so the reference Execute holds is still valid
        // when ShowModal returns.
        Cancel = 1;
        CancelCmd_Click();
    }
}

void Prt_OriginExForm::CancelCmd_Click() {
    if (WallHoleMode())
        PRT_ALOC::RestoreSavedShapeOffset();
    ok_ = false;
    hide();
}

} // namespace tessaline
