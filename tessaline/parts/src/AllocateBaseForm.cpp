/*
 * Lets the user edit the base option, position and sides that the current selection holds for
 * placing objects. There is no separate working copy: a click or a checked box goes into the
 * selection at once. Form_Load therefore keeps the values found on entry, and CancelSteps writes
 * them back, while OK has the current ones saved. The event filter on the three boxes decides when
 * their text is checked and whether Enter belongs to the box or to the OK button.
 */
#include "parts/AllocateBaseForm.h"

#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/MainWindow_parts.h"
#include "parts/PartsState.h"
#include "shell/ShellState.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "view/qw_main/redraw.h"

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

namespace tessaline {

namespace {
using rt::Twips;
// Returns a reference into v, so assigning to it changes the vector; an index other than 0 or 1
// means z.
float& Component(QW_UTIL::Vector3D& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
} // namespace

AllocateBaseForm::AllocateBaseForm()
    : Form(QStringLiteral("AllocateBaseForm")), AllocateOption(QStringLiteral("AllocateOption")),
      DirOptionX(QStringLiteral("DirOptionX")), DirOptionY(QStringLiteral("DirOptionY")),
      DirOptionZ(QStringLiteral("DirOptionZ")), Frame1(QStringLiteral("Frame1")),
      BaseText(QStringLiteral("BaseText")), Label2(QStringLiteral("Label2")) {}

void AllocateBaseForm::CreateControls() {
    setWindowTitle(QStringLiteral("配置基準位置の設定"));
    setFixedSize(5400 / rt::TwipsPerPixel, 5000 / rt::TwipsPerPixel);
    auto* kind = new QButtonGroup(this);
    const char* kinds[2] = {"配置基準面上に配置", "他のオブジェクトにくっつけて配置"};
    for (int16_t i = 0; i < 2; ++i) {
        auto* o = AllocateOption.Add(i, new QRadioButton(QString::fromUtf8(kinds[i]), this));
        o->setGeometry(Twips(120, 120 + i * 300, 4000, 270));
        kind->addButton(o);
        // setChecked does not emit clicked, so filling in the form in Form_Load writes nothing
        // back to the selection.
        rt::Connect(o, &QRadioButton::clicked, this,
                    QStringLiteral("AllocateBaseForm.AllocateOption_Click"),
                    [this, i] { AllocateOption_Click(i); });
    }
    const char* notes[3] = {"（他のオブジェクトが無い場合は、 ", "（形状の新規作成時の基準面としても利用）",
                            "配置基準面に配置）"};
    // The note's two halves read as one line under the second kind, whose caption fills the
    // width beside it.
    const QRect noteAt[3] = {Twips(360, 690, 3060, 240), Twips(120, 960, 5000, 240),
                             Twips(3420, 690, 1860, 240)};
    for (int16_t i = 0; i < 3; ++i)
        Label2.Add(i, new QLabel(QString::fromUtf8(notes[i]), this))->setGeometry(noteAt[i]);
    // Frames by index: 0 the Y-Z plane (X), 1 the X-Y plane (Z), 2 the X-Z plane (Y).
    const char* frames[3] = {"Y-Z平面 (側面図での配置)", "X-Y平面 (上面図での配置)",
                             "X-Z平面 (正面図での配置)"};
    // Boxes, side buttons and vertical places go by axis, and only the frame index goes through
    // this table: axis 1 (Y) is second from the top, at 1260 + 1020 = 2280 twips, but uses frame
    // 2, the X-Z plane.
    const int frameOfAxis[3] = {0, 2, 1};
    const char* sides[3][2] = {{"左", "右"}, {"手前", "奥"}, {"下", "上"}};
    ControlArray<QRadioButton>* dirs[3] = {&DirOptionX, &DirOptionY, &DirOptionZ};
    for (int axis = 0; axis < 3; ++axis) {
        const auto f = static_cast<int16_t>(frameOfAxis[axis]);
        auto* frame = Frame1.Add(f, new QGroupBox(QString::fromUtf8(frames[f]), this));
        frame->setGeometry(Twips(120, 1260 + axis * 1020, 5160, 900));
        auto* box = BaseText.Add(static_cast<int16_t>(axis), new QLineEdit(frame));
        box->setAlignment(Qt::AlignRight);
        box->setGeometry(Twips(240, 360, 1800, 300));
        box->installEventFilter(this);
        // A group for each axis keeps the three choices of side independent of one another.
        auto* group = new QButtonGroup(frame);
        for (int16_t i = 0; i < 2; ++i) {
            auto* o = dirs[axis]->Add(i, new QRadioButton(QString::fromUtf8(sides[axis][i]), frame));
            o->setGeometry(Twips(2400 + i * 1200, 390, 1100, 270));
            group->addButton(o);
            rt::Connect(o, &QRadioButton::clicked, this,
                        QStringLiteral("AllocateBaseForm.DirOption_Click"),
                        [this, axis, i] { DirOption_Click(axis, i); });
        }
    }
    OKCmd = new QPushButton(QStringLiteral("OK"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    OKCmd->setGeometry(Twips(2520, 4440, 1320, 360));
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    CancelCmd->setGeometry(Twips(3960, 4440, 1320, 360));
    SetOkDefault(true);
    SetCancelButton(CancelCmd);
    rt::Connect(OKCmd, &QPushButton::clicked, this, QStringLiteral("AllocateBaseForm.OKCmd_Click"),
                [this] { OKCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("AllocateBaseForm.CancelCmd_Click"), [this] { CancelCmd_Click(); });
}

void AllocateBaseForm::Form_Load() {
    Lev_WindowForm::SetWindowPosWhileOpen(-2);
    const auto& s = CurrentSelection();
    // CancelSteps leaves this set, and while it is set eventFilter does not check a box that loses
    // the focus.
    closing_ = false;
    option_ = s.BaseOption;
    position_ = s.BasePosition;
    sides_ = s.BaseSides;
    // A stored option with no button of that index leaves both kinds as they are.
    if (AllocateOption.Exists(s.BaseOption))
        AllocateOption(s.BaseOption).setChecked(true);
    // The selection is read-only here and Component needs a vector it may change, hence the copy.
    auto copy = s.BasePosition;
    for (int16_t i = 0; i < 3; ++i)
        BaseText(i).setText(rt::Format(Component(copy, i), Shell().UnitFormat));
    ControlArray<QRadioButton>* dirs[3] = {&DirOptionX, &DirOptionY, &DirOptionZ};
    // A stored side below 1 is the negative side, any other the positive one.
    for (int axis = 0; axis < 3; ++axis)
        (*dirs[axis])(s.BaseSides[static_cast<size_t>(axis)] >= 1 ? 1 : 0).setChecked(true);
}

void AllocateBaseForm::AllocateOption_Click(int16_t Index) {
    SetBaseOption(Index);
}

// Changes one axis and keeps the other two. Index 1 is stored as 1 and index 0 as -1, which
// Form_Load maps back to the same buttons.
void AllocateBaseForm::DirOption_Click(int axis, int16_t Index) {
    auto sides = CurrentSelection().BaseSides;
    sides[static_cast<size_t>(axis)] = Index == 1 ? 1 : -1;
    SetBaseSides(sides);
}

// Checks all three boxes, whichever one was left, and then gives Enter back to the OK button.
void AllocateBaseForm::BaseText_LostFocus() {
    uint32_t owner = 0;
    float lo = -1e10f, hi = 1e10f;
    QString format = Shell().UnitFormat;
    // Each field's checked value is in the base position before the next field is checked.
    for (int16_t i = 0; i < 3; ++i) {
        QW_UTIL::Vector3D p = CurrentSelection().BasePosition;
        // v refers into p, so the checked number is already in p when SetBasePosition stores it.
        float& v = Component(p, i);
        v = QW_MAIN::CheckSingleInput(BaseText(i), v, lo, hi, format, owner);
        SetBasePosition(p);
    }
    SetOkDefault(true);
}

// The flag and the button change together, because eventFilter reads okDefault_ to decide whose
// Enter it is.
void AllocateBaseForm::SetOkDefault(bool on) {
    okDefault_ = on;
    SetDefaultButton(on ? OKCmd : nullptr);
}

// Qt sends FocusOut to the old box before FocusIn to the new one, so moving between boxes ends
// with OK not the default. Within a box, the first Enter checks the values and is swallowed; the
// second finds okDefault_ set and goes on to the base class.
bool AllocateBaseForm::eventFilter(QObject* watched, QEvent* event) {
    if (qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            // Enter in a box validates the boxes; it does not close the dialog.
            SetOkDefault(false);
        } else if (event->type() == QEvent::FocusOut && !closing_) {
            // A box left as Cancel closes the dialog is thrown away with it, unchecked.
            rt::TrapFatal(QStringLiteral("AllocateBaseForm.BaseText_LostFocus"),
                          [this] { BaseText_LostFocus(); });
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Once an Enter has made OK the default again, the next Enter in the box is OK's.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !okDefault_) {
                // Validated as on leaving, OK the default again; the box keeps the key.
                rt::TrapFatal(QStringLiteral("AllocateBaseForm.BaseText_KeyPress"),
                              [this] { BaseText_LostFocus(); });
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

// The edits are in the selection already, so nothing is copied from the controls here.
void AllocateBaseForm::OKCmd_Click() {
    MDL_MAIN::SaveAllocateBase();
    hide();
    UnloadWithMode(vbFormCode, false);
    QW_MAIN::RefreshAllViews();
}

void AllocateBaseForm::CancelCmd_Click() {
    CancelSteps(true);
}

// closing_ has to be set before hide: hiding takes the focus from a box, and its FocusOut would
// otherwise write the box's text over the values just restored. unload is false when the form is
// already being unloaded.
void AllocateBaseForm::CancelSteps(bool unload) {
    closing_ = true;
    SetBaseOption(option_);
    SetBasePosition(position_);
    SetBaseSides(sides_);
    hide();
    if (unload)
        UnloadWithMode(vbFormCode, false);
    QW_MAIN::RefreshAllViews();
}

// Only closing by the window's own control restores the old values here. OK and Cancel unload with
// vbFormCode: OK's edits must stay, and Cancel has already put the old values back.
void AllocateBaseForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    (void)Cancel;
    if (UnloadMode == vbFormControlMenu)
        CancelSteps(false);
}

} // namespace tessaline
