// The motion page: the motion grid under the mouse and the keys (cursor, range, dragging keys
// and blocks, the armed shift), the key fields, the motion type and loop lists, the choice of
// the part, the edit command and the sound switch and dialog.
#include "animation/ScheduleForm.h"

#include "ScheduleForm_pens.h"

#include "animation/SoundForm.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsListForm.h"
#include "parts/PartsState.h"
#include "parts/Viw_EasyForm.h"
#include "shell/MainWindowForm.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_openforms.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tessaline {

using namespace schedule_pens;

// The edit menus and the key fields for the motion key under the cursor (hit: one is there).
void ScheduleForm::ShowKeyUnderCursor(bool hit) {
    Item(QStringLiteral("AddMenu")).SetEnabled(!hit);
    Item(QStringLiteral("CopyMenu")).SetEnabled(hit);
    SetMenus({"CutMenu", "DeleteMenu", "ShiftMenu"}, hit && CurrentKey != 0);
    Item(QStringLiteral("PasteMenu"))
        .SetEnabled(Clip.ClipKeyCount != -1 && !(hit && CurrentKey == 0));
    SetCurrentKey(CurrentKey);
    ShowKeyFields(CurrentKey != 0 && hit);
}

void ScheduleForm::ShowPartAtMotionCursor() {
    LastResult = Kxi_StopAction(EditPart);
    KxVec3 p{}, r{}, sz{1, 1, 1};
    Kxi_GetActionOffsetByTime(MotionModel, double(MotionCursorX) / CellWidth / FramesPerSecond,
                              &p, &r, &sz);
    KeyToPartOffset(p, r, sz);
    LastResult = PlaceEditPart(p, r, sz);
    QW_MAIN::RedrawViewsByKind(5);
}

void ScheduleForm::ActionPicture_MouseDown(int16_t, int16_t Shift, float X, float) {
    if (ShiftArmed) {
        CarryOutMotionShift(X);
        return;
    }
    if (PreviewRunning || EditPart == -1)
        return;
    ActionPicture->SetDrawMode(PictureBox::vbXorPen);
    const int32_t cx = Floor(X / CellWidth) * CellWidth;
    const int32_t ax = cx + MotionScrollCol * CellWidth;
    if ((Shift & 1) && ax != MotionCursorX) {
        MotionCursorMarks();
        if (MotionCursorX < 0)
            MotionCursorX = 0;
        MotionSelStartX = std::min(MotionCursorX, ax);
        MotionSelEndX = std::max(MotionCursorX, ax);
        MotionCursorMarks();
        CollectSelectedKeys(SelectedKeyCount);
        Item(QStringLiteral("CopyMenu")).SetEnabled(SelectedKeyCount > 0);
        SetMenus({"CutMenu", "DeleteMenu", "ShiftMenu"},
                 SelectedKeyCount > 0 && SelectedKeys[1] != 0);
        Item(QStringLiteral("AddMenu")).SetEnabled(false);
        ShowKeyFields(false);
        return;
    }
    if (MotionSelEndX >= 0 && ax >= MotionSelStartX && ax <= MotionSelEndX) {
        if (SelectedKeyCount > 0 && Motion.Times[size_t(SelectedKeys[1])] > 0) {
            DragActive = true;
            MotionCursorX = ax;
        } else if (SelectedKeyCount <= 0) {
            SelectedKeyCount = -1;
        }
        return;
    }
    MotionCursorMarks();
    MotionSelStartX = MotionSelEndX = -10;
    CellMark(*ActionPicture, cx, 0, kCursorPen);
    MotionCursorX = ax;
    bool hit = false;
    int32_t index = -1;
    HitTestKey(ax, hit, index);
    if (index != CurrentKey) {
        ApplyKeyFields();
        CurrentKey = index;
    }
    DragActive = hit && CurrentKey > 0;
    ShowKeyUnderCursor(hit);
    if (Item(QStringLiteral("SyncMenu")).Checked()) {
        bool child = false;
        IsChildOfLevelPart(EditPart, child);
        LastResult = Kxi_StopAction(EditPart);
        KxVec3 p{}, r{}, sz{1, 1, 1};
        Kxi_GetActionOffsetByTime(MotionModel,
                                  double(MotionCursorX) / CellWidth / FramesPerSecond, &p, &r,
                                  &sz);
        KeyToPartOffset(p, r, sz);
        LastResult = Kxi_SetHandleSW(child ? 1 : 0);
        LastResult = PlaceEditPart(p, r, sz);
        QW_MAIN::RedrawViewsByKind(5);
    }
}

void ScheduleForm::CarryOutMotionShift(float X) {
    const int32_t xa = Floor(X / CellWidth) * CellWidth + MotionScrollCol * CellWidth;
    const double c = double(xa) / CellWidth / FramesPerSecond;
    const bool range = MotionSelEndX >= 0;
    const int32_t k = range ? (SelectedKeyCount >= 1 ? SelectedKeys[1] : -1) : CurrentKey;
    if (k <= 0 || k >= Motion.KeyCount) {
        if (!range)
            MotionCursorX = xa;
        ActionPicture_Paint();
        ShiftArmed = false;
        return;
    }
    if (!(c >= double(Motion.Times[size_t(k - 1)]) + 1.0 / FramesPerSecond))
        return; // too close to the key before: the shift stays armed
    const double e =
        range ? Motion.Times[size_t(k)] - double(MotionSelStartX) / CellWidth / FramesPerSecond
              : 0.0;
    const double delta = c - (Motion.Times[size_t(k)] - e);
    for (int32_t i = k; i < Motion.KeyCount; ++i)
        Motion.Times[size_t(i)] = float(Motion.Times[size_t(i)] + delta);
    if (!range)
        MotionCursorX = xa;
    ActionPicture_Paint();
    ShiftArmed = false;
}

void ScheduleForm::ActionPicture_MouseMove(int16_t, int16_t Shift, float X, float) {
    if (DragActive)
        DragMotionTo(Shift, X);
}

void ScheduleForm::DragMotionTo(int16_t Shift, float X) {
    // The held button lets the mouse leave the picture: a single key's target stops at time 0,
    // a block only at the keys around it, so a block grabbed right of its first key still goes
    // all the way left.
    const int32_t mouseX = Floor(X / CellWidth) * CellWidth + MotionScrollCol * CellWidth;
    const int32_t ax = MotionSelEndX >= 0 ? mouseX : std::max(0, mouseX);
    if (ax / CellWidth == Floor(double(MotionCursorX) / CellWidth))
        return;
    const bool shift = (Shift & 1) != 0;
    const int32_t s = MotionScrollCol * CellWidth;
    const int32_t n = Motion.KeyCount;
    const double fps = FramesPerSecond;
    PictureBox& pic = *ActionPicture;
    auto keyMark = [&](int32_t i) {
        const int32_t x = MotionColumn(Motion.Times[size_t(i)]) * CellWidth - s;
        if (x > -CellWidth && x < pic.width())
            CellMark(pic, x, 0, kKeyPen);
    };
    if (MotionSelEndX < 0) {
        const int32_t k = CurrentKey;
        if (k <= 0 || k >= n)
            return;
        CellMark(pic, MotionCursorX - s, 0, kDragPen);
        if (shift)
            for (int32_t i = k + 1; i < n; ++i)
                keyMark(i);
        double t = double(ax) / CellWidth / fps;
        const double before = Motion.Times[size_t(k - 1)];
        if (t < before + 1.0 / fps)
            t = Floor(before * fps + 1) / fps;
        else if (k + 1 < n && t > double(Motion.Times[size_t(k + 1)]) - 1.0 / fps)
            t = Floor(double(Motion.Times[size_t(k + 1)]) * fps - 1) / fps;
        MotionCursorX = MotionColumn(t) * CellWidth;
        const double newTime = double(MotionCursorX / CellWidth) / fps;
        if (!shift) {
            Motion.Times[size_t(k)] = float(newTime);
        } else {
            const double diff = newTime - Motion.Times[size_t(k)];
            for (int32_t i = k; i < n; ++i)
                Motion.Times[size_t(i)] = float(Motion.Times[size_t(i)] + diff);
        }
        CellMark(pic, MotionCursorX - s, 0, kDragPen);
        if (shift)
            for (int32_t i = k + 1; i < n; ++i)
                keyMark(i);
        return;
    }
    if (SelectedKeyCount < 1)
        return;
    const int32_t f = SelectedKeys[1], l = SelectedKeys[size_t(SelectedKeyCount)];
    int32_t dx = ax - MotionCursorX;
    const int32_t fCol = MotionColumn(Motion.Times[size_t(f)]);
    const int32_t lCol = MotionColumn(Motion.Times[size_t(l)]);
    if (f > 0 && fCol + dx / CellWidth < MotionColumn(Motion.Times[size_t(f - 1)]) + 1)
        dx = (MotionColumn(Motion.Times[size_t(f - 1)]) + 1 - fCol) * CellWidth;
    else if (l + 1 < n && lCol + dx / CellWidth > MotionColumn(Motion.Times[size_t(l + 1)]) - 1)
        dx = (MotionColumn(Motion.Times[size_t(l + 1)]) - 1 - lCol) * CellWidth;
    std::vector<int32_t> moved;
    if (shift)
        for (int32_t i = f; i < n; ++i)
            moved.push_back(i);
    else
        moved.assign(SelectedKeys.begin() + 1, SelectedKeys.end());
    MotionCursorMarks();
    for (int32_t i : moved)
        keyMark(i);
    MotionSelStartX += dx;
    MotionSelEndX += dx;
    for (int32_t i : moved)
        Motion.Times[size_t(i)] = float(Motion.Times[size_t(i)] + double(dx) / CellWidth / fps);
    MotionCursorX += dx;
    MotionCursorMarks();
    for (int32_t i : moved)
        keyMark(i);
}

void ScheduleForm::ActionPicture_MouseUp(int16_t, int16_t Shift, float X, float) {
    if (!DragActive)
        return;
    DragMotionTo(Shift, X);
    WriteMotion();
    DragActive = false;
}

void ScheduleForm::ActionPicture_KeyDown(int16_t KeyCode, int16_t) {
    if (MotionCursorX < 0 || EditPart == -1)
        return;
    const int32_t s = MotionScrollCol * CellWidth;
    int32_t x = MotionCursorX;
    if (KeyCode == 37 && x > 0) {
        x -= CellWidth;
    } else if (KeyCode == 39 && x - s < ActionPicture->width() - CellWidth) {
        x += CellWidth;
    } else {
        if (KeyCode == 46 && Item(QStringLiteral("DeleteMenu")).Enabled()) {
            DeleteMenu_Click();
            update();
        }
        return;
    }
    // With a range shown its marks stay; only the cursor moves.
    const bool marks = MotionSelEndX < 0;
    if (marks)
        CellMark(*ActionPicture, MotionCursorX - s, 0, kCursorPen);
    MotionCursorX = x;
    if (marks)
        CellMark(*ActionPicture, MotionCursorX - s, 0, kCursorPen);
    update();
}

void ScheduleForm::ActionPicture_DblClick() {
    if (Item(QStringLiteral("AddMenu")).Enabled())
        AddMenu_Click();
}

// --- fields and lists -----------------------------------------------------------------------

// A closed parts list leaves no edited part, but the page still shows the motion it had: what
// is typed into its fields goes there. Off the motion page the switch has taken the fields in.
void ScheduleForm::KeyField_LostFocus() {
    if (CurrentPage != 1)
        return;
    ApplyKeyFields();
    if (Item(QStringLiteral("SyncMenu")).Checked() && MotionCursorX >= 0)
        ShowPartAtMotionCursor();
}

void ScheduleForm::LoopNumText_LostFocus() {
    if (CurrentPage != 1)
        return;
    ApplyKeyFields();
}

void ScheduleForm::ActionTypeCombo_Click() {
    Motion.Type = ActionTypeCombo->currentIndex() + 1;
    if (Motion.Type == 3) {
        Motion.Loops = 1;
        LoopCombo->setCurrentIndex(0);
        if (LoopCombo->count() == 3) {
            LoopCombo->removeItem(2);
            LoopCombo->removeItem(1);
        }
        LoopNumText->setEnabled(false);
        LoopLabel->setEnabled(false);
        return;
    }
    if (LoopCombo->count() == 1)
        LoopCombo->addItems({QStringLiteral("回数指定"), QStringLiteral("再ｸﾘｯｸまで動作続行")});
    LoopLabel->setEnabled(true);
}

void ScheduleForm::LoopCombo_Click() {
    bool field = false;
    switch (LoopCombo->currentIndex()) {
    case 0:
        Motion.Loops = 1;
        break;
    case 1:
        if (Motion.Loops < 2) {
            LoopNumText->setText(QStringLiteral("2"));
            Motion.Loops = 2;
        }
        field = true;
        break;
    case 2:
        Motion.Loops = 0;
        break;
    default:
        return;
    }
    LoopNumText->setEnabled(field);
    LoopLabel->setEnabled(field);
}

int32_t ScheduleForm::ChoosePart() {
    hide();
    const int32_t part = PartsListForm::selectPartsIndexWithoutRoot();
    Show(MainWindowForm::InstanceIfLoaded());
    return part;
}

void ScheduleForm::PartsRefCmd_Click() {
    // The playing motion is the one being left: stopped while its part is still the edited
    // one, or no part (or a part of one key) would be left to stop it by.
    if (PreviewRunning)
        PreviewCmd_Click(); // the part being left
    // A delete, a cut or a list's choice changed only the working motion: it goes to the part
    // being left before another part's motion is loaded over it.
    if (EditPart != -1 && Motion.KeyCount > 0)
        ApplyKeyFields();
    // The part being left may stand where the grid showed a frame of its motion: it goes back
    // to its own place, as the page switch and the end of editing put it.
    if (EditPart != -1)
        LastResult = PlaceEditPart(BaseOffset.Position, BaseOffset.Rotation, BaseOffset.Size);
    EditPart = ChoosePart();
    if (EditPart == -1)
        return;
    LoadMotion();
    BindEditPartAction();
    Kxi_GetPartsOffset(EditPart, &BaseOffset.Position, &BaseOffset.Rotation, &BaseOffset.Size);
    ActionPicture_Paint();
}

void ScheduleForm::ViewEditMenu_Click() {
    if (PreviewRunning)
        PreviewCmd_Click();
    if (CurrentPage != 0 || EditPath == -1)
        return;
    int32_t part = -1;
    if (PathSelRow == 0) {
        QW_UICTL::SetOpenViewDialogKind(2);
        LastResult = Kxi_SetCameraMode(1);
        EnableViewKeyCommands(false);
        hide();
        bool hit = false;
        int32_t k = -1;
        HitTestKey(PathCursorX, hit, k);
        Viw_EasyForm::ShowForm(EditPath, k);
        QW_MAIN::DrawCameraLinesIfNeeded();
        QW_UICTL::SetCommandMode(CommandMode::ViewpointDialog);
        QW_MAIN::RedrawAllViews();
        return;
    }
    if (PathSelRow == 1) {
        bool hit = false;
        HitTestKey(PathCursorX, hit, EditActIndex);
        if (EditActIndex != -1)
            part = Acts.Part[size_t(EditActIndex)];
        else
            part = std::max(CurrentSelection().SelectedPart, 0);
    } else if (!MarkedRowPart(part)) {
        return;
    }
    EditPart = part;
    ShowPage(1);
    SetMove_Click();
    LoadMotion();
    Kxi_GetPartsOffset(EditPart, &BaseOffset.Position, &BaseOffset.Rotation, &BaseOffset.Size);
    ActionPicture_Paint();
}

void ScheduleForm::SoundMenu_Click() {
    if (PreviewRunning)
        PreviewCmd_Click();
    MenuItem& sound = Item(QStringLiteral("SoundMenu"));
    sound.SetChecked(!sound.Checked());
    Item(QStringLiteral("SoundSetMenu")).SetEnabled(sound.Checked());
    Motion.Sound = sound.Checked() ? 1 : 0;
}

void ScheduleForm::SoundSetMenu_Click() {
    if (PreviewRunning)
        PreviewCmd_Click();
    if (EditPart == -1)
        return;
    hide();
    SoundForm::SoundSet(MotionModel, Motion.KeyCount);
    Show(MainWindowForm::InstanceIfLoaded());
}

} // namespace tessaline
