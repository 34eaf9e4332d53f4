// The shape dialogs' shared frame: load, field reading, Preview, Restore, OK, Cancel and lock.
#include "shapes/Mdl_ShapeForm.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shapes/AnglePicker.h"
#include "shapes/MDL_MAIN.h"
#include "shell/FollowsMainWindow.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/FormPlacement.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSlider>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {
// Returns a reference, so the same helper serves for filling a box from an offset and for storing
// a checked value.
float& Component(QW_UTIL::Vector3D& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
// One field of an offset: group 0 position, 1 rotation, 2 size.
float& Component(OffsetTriple& o, int group, int i) {
    return Component(group == 0 ? o.Position : group == 1 ? o.Rotation : o.Size, i);
}
// The smallest length of the display unit.
float MinLength() {
    // The fallback covers a step of zero or less, so the lower bound for sizes is positive in
    // either case.
    return Shell().UnitStep > 0 ? Shell().UnitStep : 0.1f;
}
// The two records of which dialog is open are changed together: to the form's kind on load and to
// -1 on closing.
void SetOpenKind(int16_t kind) {
    SetOpenShapeDialog(kind);
    SetShapeDialogKind(kind);
}
} // namespace

// The size captions are kept as bare pointers and read later in CreateControls, so they must
// outlive the constructor call, as string literals do.
Mdl_ShapeForm::Mdl_ShapeForm(const QString& name, const QString& caption, int16_t kind,
                             std::array<const char*, 3> sizeCaptions, bool topmost)
    : Form(name), CaptionLabel(QStringLiteral("CaptionLabel")),
      LocateText(QStringLiteral("LocateText")), RotateText(QStringLiteral("RotateText")),
      SizeText(QStringLiteral("SizeText")), caption_(caption), kind_(kind),
      sizeCaptions_(sizeCaptions), topmost_(topmost) {}

// Builds the frame common to the shape dialogs and calls CreateKindControls last, so that the hook
// finds every shared control in place and can move it or add to it.
void Mdl_ShapeForm::CreateControls() {
    setWindowTitle(caption_);
    setFixedSize(6600 / rt::TwipsPerPixel, 3000 / rt::TwipsPerPixel);
    NameLabel = new QLabel(QStringLiteral("形状名"), this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameLabel->setGeometry(Twips(120, 150, 900, 270));
    NameText = new QLineEdit(this);
    NameText->setObjectName(QStringLiteral("NameText"));
    NameText->setGeometry(Twips(1020, 120, 5400, 300));
    NameLabel->setBuddy(NameText);
    const char* captions[9] = {"Ｘ", "Ｙ", "Ｚ", "ＲＸ", "ＲＹ", "ＲＺ",
                               sizeCaptions_[0], sizeCaptions_[1], sizeCaptions_[2]};
    ControlArray<QLineEdit>* rows[3] = {&LocateText, &RotateText, &SizeText};
    for (int16_t i = 0; i < 9; ++i) {
        // Nine fields fill three rows of three. Index 5 gives row 1 and column 2, which is
        // RotateText(2) with the caption ＲＺ. PlaceFrame depends on the same numbering of the
        // captions.
        const int row = i / 3, col = i % 3;
        auto* label = CaptionLabel.Add(i, new QLabel(QString::fromUtf8(captions[i]), this));
        label->setGeometry(Twips(120 + col * 2120, 600 + row * 420, 800, 270));
        auto* box = rows[row]->Add(static_cast<int16_t>(col), new QLineEdit(this));
        box->setAlignment(Qt::AlignRight);
        box->setGeometry(Twips(920 + col * 2120, 570 + row * 420, 1200, 300));
        label->setBuddy(box);
        box->installEventFilter(this);
    }
    LockCheck = new QCheckBox(QStringLiteral("ロック"), this);
    LockCheck->setObjectName(QStringLiteral("LockCheck"));
    LockCheck->setGeometry(Twips(120, 1950, 1500, 270));
    // Connected to clicked, which setChecked does not emit, so filling the box from code does not
    // run the handler.
    rt::Connect(LockCheck, &QCheckBox::clicked, this, objectName() + QStringLiteral(".LockCheck_Click"),
                [this] { LockCheck_Click(); });
    // The object name goes into the handler's name, so the same button is told apart in each
    // dialog built on this frame.
    auto button = [this](QPushButton*& b, const char* name, const char* caption, int left,
                         void (Mdl_ShapeForm::*handler)()) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Twips(left, 2400, 1400, 360));
        rt::Connect(b, &QPushButton::clicked, this,
                    objectName() + QStringLiteral(".%1_Click").arg(QLatin1String(name)),
                    [this, handler] { (this->*handler)(); });
    };
    button(OKCmd, "OKCmd", "OK", 120, &Mdl_ShapeForm::OKCmd_Click);
    button(PreviewCmd, "PreviewCmd", "プレビュー(&P)", 1640, &Mdl_ShapeForm::PreviewCmd_Click);
    button(RestoreCmd, "RestoreCmd", "元に戻す(&U)", 3160, &Mdl_ShapeForm::RestoreCmd_Click);
    button(CancelCmd, "CancelCmd", "キャンセル", 4680, &Mdl_ShapeForm::CancelCmd_Click);
    // No default button: Enter belongs to the fields, which read themselves on it, and elsewhere
    // (the name, the lock box, the kinds' options) it closes nothing. A focused button takes it.
    SetCancelButton(CancelCmd);
    CreateKindControls();
}

void Mdl_ShapeForm::Form_Load() {
    // Stays true until the end of the load, so that eventFilter does not read boxes that are only
    // half filled.
    loading_ = true;
    closing_ = false;
    // The undo record opens before anything is changed. It has to be closed once on each way out:
    // OK ends it and CancelSteps cancels it.
    Undo().BeginRecording(28, QStringLiteral("形状プロパティ設定"),
                          objectName() + QStringLiteral(".Form_Load"));
    SetOpenKind(kind_);
    if (topmost_)
        QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndTopmost);
    MDL_MAIN::RestoreFormPosition(*this);
    // The dialog goes with the main window when that is minimised and comes back with it.
    FollowMainWindowMinimise(*this, [this] { return !Unloading() && ShowsOnRestore(); });
    // The order matters: Mdl_SetData fills the boxes from the current selection, so the offset
    // must have been loaded into it by then. The kind's record is loaded before the fill for the
    // same reason, as FillKindFields runs inside it.
    PRT_ALOC::LoadCurrentOffset();
    LoadKindRecord();
    Mdl_SetData();
    KindFieldsFilled();
    LockCheck->setChecked(MDL_MAIN::IsCurrentShapeLocked());
    // Checking the box from code emits no click, so the lock's handler is called by hand. An
    // unlocked shape needs no call.
    if (LockCheck->isChecked())
        LockCheck_Click();
    KindFieldsShown();
    loading_ = false;
}

// Fills the boxes from the selection and changes nothing in it; the offset is copied because
// Component takes a reference it could write through. Rotations show two decimals whatever the
// unit, so 12.5 appears as 12.50, while positions and sizes follow the display unit.
void Mdl_ShapeForm::Mdl_SetData() {
    const auto& s = CurrentSelection();
    NameText->setText(s.Name);
    auto o = s.Offset;
    // The three positions, then the three rotations, then the three sizes.
    for (int group = 0; group < 3; ++group)
        for (int i = 0; i < 3; ++i)
            FieldGroup(group)(int16_t(i))
                .setText(rt::Format(Component(o, group, i),
                                    group == 1 ? QStringLiteral("####0.00") : Shell().UnitFormat));
    FillKindFields();
}

// Checks one box and stores it in the selection, with the value already there as the previous one.
// Rotations run from -360 to 360, and positions may be negative. Sizes start at MinLength, which
// is 0.1 when the unit has no step, so a size of zero is out of range.
void Mdl_ShapeForm::ReadOffsetField(int group, int index) {
    OffsetTriple o = CurrentSelection().Offset;
    uint32_t owner = 0;
    QString format = group == 1 ? QStringLiteral("####0.00") : Shell().UnitFormat;
    float lo = group == 0 ? -1e10f : group == 1 ? -360.0f : MinLength();
    float hi = group == 1 ? 360.0f : 1e10f;
    const float checked = QW_MAIN::CheckSingleInput(FieldGroup(group)(int16_t(index)),
                                                    Component(o, group, index), lo, hi, format,
                                                    owner);
    // The check may wait on a message; the field goes into the offset as it stands after it.
    o = CurrentSelection().Offset;
    // Only this one component is replaced in the fresh copy. Storing the copy taken at the top
    // would undo any other field changed while the message was up.
    Component(o, group, index) = checked;
    SetSelectionOffset(o);
}

// Each field is stored as soon as it is checked, so ReadKindFields, coming last, finds the name
// and the whole offset up to date.
void Mdl_ShapeForm::ReadFields() {
    SetSelectionName(NameText->text());
    for (int group = 0; group < 3; ++group)
        for (int i = 0; i < 3; ++i)
            ReadOffsetField(group, i);
    ReadKindFields();
}

// A refusal comes before anything is read, so it leaves the selection alone. The undo record stays
// open, which puts any number of previews and the final OK into one undo step.
void Mdl_ShapeForm::PreviewCmd_Click() {
    if (KindRefuses(false))
        return;
    // The boxes are read into the selection first; only then are the kind's record and the offset
    // written out. Swapping these would preview the values from before the last typing.
    ReadFields();
    ReadBackKindRecord();
    WriteKindRecord();
    PRT_ALOC::ApplyCurrentOffset();
    RedrawAfterPreview();
}

void Mdl_ShapeForm::RedrawAfterPreview() {
    QW_MAIN::RedrawAllViews();
}

void Mdl_ShapeForm::RestoreCmd_Click() {
    // Both restores must precede Mdl_SetData, which would otherwise show the edited values again.
    // KindRestored comes last and so finds the boxes refilled.
    PRT_ALOC::RestoreSavedOffset();
    RestoreKindRecord();
    Mdl_SetData();
    KindRestored();
}

void Mdl_ShapeForm::OKCmd_Click() {
    const auto& s = CurrentSelection();
    if (KindRefuses(true))
        return;
    // Set only after the refusal test, so that a refused OK leaves a dialog whose fields still
    // commit on losing focus. From here on that commit is off, and ReadFields does the last
    // reading once.
    closing_ = true;
    ReadFields();
    ReadBackKindRecord();
    WriteKindRecord();
    PRT_ALOC::ApplyCurrentOffset();
    PRT_ALOC::UpdatePasteStep(s.SelectedPart, s.ShapeModel, s.ShapeNumber);
    MDL_MAIN::SaveFormPosition(*this);
    hide();
    UnloadWithMode(vbFormCode);
    // The record ends after the writes above, so that they belong to it.
    Undo().EndRecording();
    QW_UICTL::SetCommandMode(CommandMode::ShapeSelected);
    SetOpenKind(-1);
    if (Parts().TreeWindowOpen == -1)
        LEV_PRT::RefreshCurrentLevelForShape();
    QW_MAIN::RefreshAllViews();
}

void Mdl_ShapeForm::CancelCmd_Click() {
    // The unload is requested here because none is under way yet; the window box takes the other
    // path, through Form_QueryUnload.
    CancelSteps(true);
}

void Mdl_ShapeForm::CloseWindow() {
    CancelSteps(true);
}

// Takes one of three ways. A new shape is deleted. An existing one gets its opening values written
// back if the dialog does that, and otherwise relies on cancelling the undo record alone. Pass
// false for unload when the form is already unloading, as a second request must not be made from
// inside the first.
void Mdl_ShapeForm::CancelSteps(bool unload) {
    // A value typed and not yet read is thrown away with the dialog, unchecked.
    closing_ = true;
    const auto& s = CurrentSelection();
    CommandMode mode = CommandMode::ShapeSelected;
    // These are copies on purpose: s refers to the live selection, which the steps below clear,
    // while the shape's numbers and the fresh flag are needed to the end.
    const bool fresh = s.NewShape != 0;
    const int32_t model = s.ShapeModel, shape = s.ShapeNumber;
    // The engine takes a dropped record's writes back, the lock among them; the lock box acts at
    // once and stays as the user left it.
    int32_t lock[3] = {7, 7, 7};
    Kxi_GetShapeHandleControlSW(model, shape, &lock[0], &lock[1], &lock[2]);
    // A new shape's record is dropped before the shape is deleted, so that dropping it cannot
    // bring the shape back; a dialog that writes nothing back drops its record first as well.
    const bool dropFirst = fresh || !WritesBackOnCancel();
    if (dropFirst)
        Undo().CancelRecording();
    if (fresh) {
        // The shape is deselected and the kind's hook is run while it still exists. Its model is
        // deleted as well only when Kxi_DeleteShape returns zero.
        Kxi_SelectShape(model, -1);
        BeforeNewShapeDelete();
        if (Kxi_DeleteShape(model, shape) == 0)
            Kxi_DeleteModel(model);
        ClearShapeSelection();
        SetSelectedShapeKind(-1);
        SetNewShape(0);
        mode = CommandMode::Select;
    } else if (WritesBackOnCancel()) {
        // The opening values written back while the dialog's record is still open.
        PRT_ALOC::RestoreSavedOffset();
        // Some kinds need the offset applied before their record is written. It is applied again
        // after the record in any case, so this call is an addition and not a change of order.
        if (OffsetBeforeKindOnCancel())
            PRT_ALOC::ApplyCurrentOffset();
        RestoreKindRecord();
        WriteKindRecord();
        PRT_ALOC::ApplyCurrentOffset();
    }
    QW_UICTL::SetCommandMode(mode);
    MDL_MAIN::SaveFormPosition(*this);
    hide();
    if (unload)
        UnloadWithMode(vbFormCode);
    SetOpenKind(-1);
    // The counterpart of the early cancel above: the two conditions are opposite, so the record is
    // cancelled exactly once.
    if (!dropFirst)
        Undo().CancelRecording();
    if (!fresh) {
        // Has to follow the cancelling of the record, which would otherwise overwrite the lock
        // again. A new shape is skipped, since it has been deleted.
        Kxi_SetShapeHandleControlSW(model, shape, lock[0], lock[1], lock[2]);
        Kxi_SetHandleControlSW(lock[0], lock[1], lock[2]);
    }
    QW_MAIN::RefreshAllViews();
}

void Mdl_ShapeForm::LockCheck_Click() {
    MDL_MAIN::SetCurrentShapeLock(LockCheck->isChecked() ? 1 : 0);
    QW_MAIN::RedrawAllViews();
}

void Mdl_ShapeForm::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    // Undoes the raising done in Form_Load, under the same condition.
    if (topmost_)
        QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndNoTopmost);
    // Only the window box still needs the cancel steps. OK and Cancel unload with vbFormCode after
    // doing their own work, and running the steps again would cancel a finished edit.
    if (UnloadMode == vbFormControlMenu)
        CancelSteps(false);
    Lev_WindowForm::SetWindowPosWhileOpen(-1);
}

void Mdl_ShapeForm::Form_Unload(int16_t&) {
    QW_UICTL::UnlockLayerControls();
}

bool Mdl_ShapeForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && !loading_) {
        // Focus also leaves a box when the dialog hides or closes, and closing_ keeps a cancelled
        // value from being read then. Enter needs no such test, as it comes from the user typing
        // in the box.
        if (event->type() == QEvent::FocusOut && isVisible() && !closing_) {
            rt::TrapFatal(objectName() + QStringLiteral(".LostFocus"),
                          [this, box] { FieldCommitted(box, false); });
        } else if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                rt::TrapFatal(objectName() + QStringLiteral(".KeyPress"),
                              [this, box] { FieldCommitted(box, true); });
                // Consumed, so that Enter goes no further than the field. A focus loss falls
                // through to the base class, and the box still receives it.
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

// Each value is divided on its own and the remainder dropped, so a right edge may differ by a
// pixel from the one computed in twips.
QRect Mdl_ShapeForm::Twips(int left, int top, int width, int height) {
    constexpr int t = rt::TwipsPerPixel;
    return {left / t, top / t, width / t, height / t};
}

// Moves the controls already made by CreateControls to a kind's own layout, so it can run only
// after them. Positions in the layout are in twips, and Name gives the corner of the name box, not
// of its label.
void Mdl_ShapeForm::PlaceFrame(const FrameLayout& at) {
    NameLabel->setGeometry(Twips(75, at.Name.y() + 30, at.Name.x() - 105, 270));
    NameText->setGeometry(Twips(at.Name.x(), at.Name.y(), 1935, 300));
    // The lock box is at most 1000 wide and stops 45 short of the first button. With the lock at
    // 75 and the button at 900, the width is 900 - 75 - 45 = 780.
    LockCheck->setGeometry(
        Twips(at.Lock.x(), at.Lock.y(), std::min(1000, at.Buttons[0].x() - at.Lock.x() - 45), 270));
    QPushButton* buttons[4] = {OKCmd, PreviewCmd, RestoreCmd, CancelCmd};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setGeometry(Twips(at.Buttons[size_t(i)].x(), at.Buttons[size_t(i)].y(), 1320, 300));
    // Groups: 0 position, 1 rotation, 2 size; the captions are as wide as their texts need.
    const int left[3] = {at.PositionLeft, at.RotationLeft, at.SizeLeft};
    // Each caption ends where its box begins. The size captions take all the room on the left:
    // with SizeLeft at 1000 the width is 970, so they start at 30.
    const int captionWidth[3] = {240, 360, at.SizeLeft - 30};
    for (int group = 0; group < 3; ++group)
        for (int16_t i = 0; i < 3; ++i) {
            const int top = group == 2 ? at.SizeTops[size_t(i)] : at.OtherTops[size_t(i)];
            // The same numbering as in CreateControls: group 2, row 1 is caption 7, the second
            // size.
            CaptionLabel(int16_t(group * 3 + i))
                .setGeometry(Twips(left[group] - captionWidth[group], top + 30,
                                   captionWidth[group], 270));
            FieldGroup(group)(i).setGeometry(Twips(left[group], top, 945, 300));
        }
}

// A box made here gets the dialog's event filter, so it reaches FieldCommitted like the fixed
// ones. Without a parent given it belongs to the dialog; a box inside a frame needs the frame
// passed, and its position then counts from that frame.
QLineEdit* Mdl_ShapeForm::AddField(const QString& name, QRect at, QWidget* parent) {
    auto* box = new QLineEdit(parent ? parent : this);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setGeometry(at);
    box->installEventFilter(this);
    return box;
}

// The box holds whole percents and the result is a fraction: 40 in the box returns 0.4, and a
// previous 0.25 is offered to the check as 25. The product is rounded, not cut, so a float just
// under a whole percent does not lose one.
float Mdl_ShapeForm::ReadRatioField(QLineEdit& value, QSlider& slider, float previous) {
    uint32_t owner = 0;
    int32_t before = int32_t(std::nearbyint(previous * 100)), lo = 0, hi = 100;
    const float ratio = float(QW_MAIN::CheckLongInput(value, before, lo, hi, owner)) / 100;
    // Moving the slider emits its change signal. With events left on, RatioSliderChanged would
    // start ReadFields again from inside this reading.
    QW_UICTL::SetControlEventsEnabled(false);
    slider.setValue(int(std::nearbyint(rt::Val(value.text()))));
    QW_UICTL::SetControlEventsEnabled(true);
    return ratio;
}

// Sets both controls from a stored ratio without reading anything back. The slider takes whole
// percents only, so 0.254 puts it at 25, while the text is formatted from the unrounded product.
void Mdl_ShapeForm::FillRatioField(QLineEdit& value, QSlider& slider, float ratio) {
    QW_UICTL::SetControlEventsEnabled(false);
    slider.setValue(RatioSliderValue(ratio));
    QW_UICTL::SetControlEventsEnabled(true);
    value.setText(RatioPercentText(ratio));
}

QString Mdl_ShapeForm::RatioPercentText(float ratio) {
    return rt::Format(ratio * 100.0f);
}

int Mdl_ShapeForm::RatioSliderValue(float ratio) {
    return int(std::nearbyint(ratio * 100));
}

// A drag by the user is turned into text and read like typing, so it passes through the same
// checks. The guard stops moves made by ReadRatioField and FillRatioField.
void Mdl_ShapeForm::RatioSliderChanged(QLineEdit& value, QSlider& slider) {
    if (Ui().ControlEventsEnabled == 0)
        return;
    value.setText(QString::number(slider.value()));
    ReadFields();
}

QSlider* Mdl_ShapeForm::AddRatioSlider(QLineEdit& value, QRect at) {
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("RadiusSlider"));
    slider->setRange(0, 100);
    slider->setGeometry(at);
    // The handler keeps a reference to the value box, so that box must live as long as the slider
    // does.
    rt::Connect(slider, &QSlider::valueChanged, this,
                objectName() + QStringLiteral(".RadiusSlider_Change"),
                [this, &value, slider] { RatioSliderChanged(value, *slider); });
    return slider;
}

// Boxes 0 and 1 of fields become the start and end angles. The labels take arrays and indices from
// the caller, because a dialog may already use those numbers for other captions.
void Mdl_ShapeForm::AddAngleRange(ControlArray<QLineEdit>& fields,
                                  ControlArray<QLabel>& startLabels, int16_t startLabel,
                                  ControlArray<QLabel>& endLabels, int16_t endLabel,
                                  AnglePicker& picker, const QString& pictureName,
                                  QLineEdit* divisions, QRadioButton* cutsOn, int left, int top) {
    ControlArray<QLabel>* arrays[2] = {&startLabels, &endLabels};
    const int16_t ids[2] = {startLabel, endLabel};
    const char* captions[2] = {"始角", "終角"};
    for (int16_t i = 0; i < 2; ++i) {
        auto* label = arrays[i]->Add(ids[i], new QLabel(QString::fromUtf8(captions[i]), this));
        label->setGeometry(Twips(left, top + 30 + i * 420, 600, 270));
        auto* box = fields.Add(i, AddField(QString(), Twips(left + 600, top + i * 420, 1000, 300)));
        label->setBuddy(box);
    }
    // The picker is bound to the two boxes made in the loop, so it has to come after them, and it
    // is prepared only once bound.
    picker.Create(this, pictureName, left + 1700, top - 30);
    picker.Bind(&fields(0), &fields(1), divisions, cutsOn);
    picker.Prepare();
}

// Uses the range and format of the rotation fields, but stores nothing: the caller puts the
// returned angle where it belongs.
float Mdl_ShapeForm::ReadAngleField(QLineEdit& box, float previous) {
    uint32_t owner = 0;
    float lo = -360, hi = 360;
    QString format = QStringLiteral("####0.00");
    return QW_MAIN::CheckSingleInput(box, previous, lo, hi, format, owner);
}

// Returns false for a box that is not one of the range's, so that the caller can deal with it. A
// null divisions matches no real box, so a dialog without that field may pass null.
bool Mdl_ShapeForm::CommitRangeField(QLineEdit* box, QLineEdit* divisions,
                                     ControlArray<QLineEdit>& fields, AnglePicker& picker) {
    const bool range = box == &fields(0) || box == &fields(1);
    if (box != divisions && !range)
        return false;
    // The fields are read first, so the picker works on checked values. Only a changed angle calls
    // for normalising, and that must precede the drawing; a new division count just redraws.
    ReadFields();
    if (range)
        picker.RunNormalize();
    picker.RunDraw();
    return true;
}

QGroupBox* Mdl_ShapeForm::AddSectionOptions(ControlArray<QRadioButton>& options, QRect at) {
    auto* frame = new QGroupBox(QStringLiteral("断面"), this);
    frame->setObjectName(QStringLiteral("SectTypeFrame"));
    frame->setGeometry(at);
    const char* captions[2] = {"無し", "有り"};
    // Both options are children of the frame, which makes Qt treat them as one exclusive pair,
    // apart from other radio buttons in the dialog. Their positions count from the frame's corner.
    // Index 0 is without a section, 1 with one.
    for (int16_t i = 0; i < 2; ++i)
        options.Add(i, new QRadioButton(QString::fromUtf8(captions[i]), frame))
            ->setGeometry(Twips(120 + i * 1000, 270, 900, 270));
    return frame;
}

// The constructor settles what sets this dialog apart in the frame: its kind, its place above
// other windows, and size boxes 0, 1 and 2 read as width, depth and height.
Mdl_CubeForm::Mdl_CubeForm()
    : Mdl_ShapeForm(QStringLiteral("Mdl_CubeForm"), QStringLiteral("直方体プロパティ"), 2,
                    {"幅", "奥行", "高さ"}, true) {}

} // namespace tessaline
