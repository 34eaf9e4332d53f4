// The timeline's working copies: the motion keys of the edited part, the view-key times and the
// path actions of the edited path, the copies Cancel puts back, and the grid-column rules.
#include "animation/ScheduleForm.h"

#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/FormPlacement.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {
const QString kRotateFormat = QStringLiteral("####0.00");
// The path list skips the entry with this name; PathListPosition compares it whole, so the text
// must match the engine's name character for character.
const QString kBuiltinWalk = QStringLiteral("一周まわす");

// Every list gets n + 1 elements: the keys 0 to n - 1 and one spare, which holds the values a
// newly added key takes. Growing fills in zeros, with 1 for sizes so that a fresh key doesn't
// shrink the part to nothing; values already present stay. A negative n still leaves the one
// spare.
void DimMotion(ScheduleForm::MotionRecord& m, int32_t n) {
    m.KeyCount = n;
    const size_t size = size_t(std::max(n, 0)) + 1;
    m.Times.resize(size, 0.f);
    m.Locate.resize(size, KxVec3{});
    m.Rotate.resize(size, KxVec3{});
    m.Size.resize(size, KxVec3{1, 1, 1});
}
// Gives a reference, so callers can assign through it as well as read. Any index other than 0 or 1
// means z.
float& At(KxVec3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
} // namespace

// Turns seconds into a grid column. The added 0.001 absorbs rounding: at 10 frames per second a
// product of 6.9999995 still lands in column 7, not 6. Key times are floats, so the product is
// taken in float here, where PathColumn works in double.
int32_t ScheduleForm::MotionColumn(double t) const {
    return int32_t(std::trunc(float(t) * float(FramesPerSecond) + 0.001f));
}
int32_t ScheduleForm::PathColumn(double t) const {
    return int32_t(std::floor(t * FramesPerSecond + 0.001));
}

// Makes the engine's motion of EditPart the edited one. A part without a model or an action gets
// them first, since the reads below need both; what was made is noted so that it can be removed
// again. The keys go into SavedMotion and from there into the working copy.
void ScheduleForm::LoadMotion() {
    char name[512] = {};
    Kxi_GetPartsName(EditPart, name);
    PartsNameText->setText(QString::fromUtf8(name) + u'(' + QString::number(EditPart) + u')');
    bool modelMade = false, motionMade = false;
    MotionModel = Kxi_GetPartsModelIndex(EditPart);
    if (MotionModel == -1) {
        MotionModel = Kxi_CreateModel();
        LastResult = Kxi_AddModel(EditPart, MotionModel);
        modelMade = true;
    }
    if (Kxi_CheckAction(MotionModel) == 1) {
        LastResult = Kxi_CreateNewAction(MotionModel);
        motionMade = true;
    }
    // 2 means the model was made here, 1 only the action, 0 that both were there. Example: the
    // first load makes a model and notes 2; a second load finds everything present and gets 0, and
    // the max below keeps the 2.
    int32_t made = modelMade ? 2 : (motionMade ? 1 : 0);
    // Loaded again (the row label, the page switch, the edit command each load it), the part
    // keeps what this editing made for it, so that Cancel still takes it away.
    if (EditPart == MotionMadeFor)
        made = std::max(made, MotionNewState);
    MotionNewState = made;
    MotionMadeFor = made > 0 ? EditPart : -1;
    const int32_t n = Kxi_GetActionNum(MotionModel);
    // Sized before the loop because the engine writes straight into the elements through the
    // pointers passed to it.
    DimMotion(SavedMotion, n);
    for (int32_t i = 0; i < n; ++i)
        Kxi_GetActionOffset(MotionModel, i, &SavedMotion.Times[size_t(i)],
                            &SavedMotion.Locate[size_t(i)], &SavedMotion.Rotate[size_t(i)],
                            &SavedMotion.Size[size_t(i)]);
    Kxi_GetActionType(MotionModel, &SavedMotion.Type, &SavedMotion.Loops);
    SavedMotion.Sound = Kxi_GetSoundSwitch(MotionModel);
    // Only the first load of a part is recorded. A later load would read keys already changed by
    // this editing, and putting those back would undo nothing.
    if (EditPart >= 0 && !FirstMotions.contains(EditPart))
        FirstMotions[EditPart] = {MotionModel, made, SavedMotion};
    RestoreSavedMotion();
}

// Starts the working copy over from the state at the last load and goes back to key 0, because the
// current key may lie past the end of the restored list.
void ScheduleForm::RestoreSavedMotion() {
    Motion = SavedMotion;
    DimMotion(Motion, SavedMotion.KeyCount);
    SetCurrentKey(0);
}

void ScheduleForm::WriteMotion() {
    WriteMotionTo(MotionModel, Motion);
}

// The key count goes to the engine before the keys, which are then set by index. The loop ends at
// KeyCount, so the spare element never reaches the engine.
void ScheduleForm::WriteMotionTo(int32_t model, const MotionRecord& motion) {
    LastResult = Kxi_SetActionNum(model, motion.KeyCount);
    for (int32_t i = 0; i < motion.KeyCount; ++i) {
        const size_t k = size_t(i);
        LastResult = Kxi_SetActionOffset(model, i, motion.Times[k], &motion.Locate[k],
                                         &motion.Rotate[k], &motion.Size[k]);
    }
    LastResult = Kxi_SetActionType(model, motion.Type, motion.Loops);
    LastResult = Kxi_SetSoundSwitch(model, motion.Sound);
}

// Undoes the editing for every part loaded since the list was last cleared, not just the current
// one. State 1 loses its action, state 2 its action and then its model, and state 0 gets its first
// keys written back. The list is emptied at the end so that the next LoadMotion records afresh.
void ScheduleForm::RestoreFirstMotions() {
    for (const auto& [part, first] : FirstMotions) {
        if (first.NewState != 0) {
            LastResult = Kxi_DeleteAction(first.Model);
            if (first.NewState == 2)
                LastResult = Kxi_DeleteModel(first.Model);
        } else {
            WriteMotionTo(first.Model, first.Keys);
        }
    }
    FirstMotions.clear();
}

// Limits i to the existing keys: with 3 keys, 7 becomes 2. With no keys the upper limit is -1,
// which the max turns into 0. The value boxes are enabled only for keys after the first, so key 0
// can be looked at but not typed into.
void ScheduleForm::SetCurrentKey(int32_t i) {
    if (i <= 0)
        i = 0;
    if (i >= Motion.KeyCount)
        i = Motion.KeyCount - 1;
    CurrentKey = std::max(i, 0);
    ShowKeyFields(i > 0);
}

void ScheduleForm::ShowKeyFields(bool enabled) {
    ControlArray<QLineEdit>* boxes[3] = {&LocateText, &RotateText, &SizeText};
    for (ControlArray<QLineEdit>* b : boxes)
        for (int16_t c = 0; c < 3; ++c)
            (*b)(c).setEnabled(enabled);
    // A CurrentKey of -1 becomes a huge size_t and fails the test below, so the boxes then keep
    // their text.
    const size_t k = size_t(CurrentKey);
    if (k < Motion.Locate.size()) {
        for (int16_t c = 0; c < 3; ++c) {
            LocateText(c).setText(rt::Format(At(Motion.Locate[k], c), Shell().UnitFormat));
            RotateText(c).setText(rt::Format(At(Motion.Rotate[k], c), kRotateFormat));
            SizeText(c).setText(rt::Format(At(Motion.Size[k], c), Shell().UnitFormat));
        }
    }
    Item(QStringLiteral("SoundMenu")).SetChecked(Motion.Sound != 0);
    if (Motion.Sound == 0)
        Item(QStringLiteral("SoundSetMenu")).SetEnabled(false);
    // A single key has nothing to move to, so type and loop choices are closed and the rest of the
    // setup is skipped.
    if (Motion.KeyCount == 1) {
        ActionTypeCombo->setEnabled(false);
        LoopCombo->setEnabled(false);
        LoopNumText->setVisible(false);
        return;
    }
    ActionTypeCombo->setEnabled(true);
    LoopCombo->setEnabled(true);
    // A stop-after-motion motion shown before left only "１回" in the list; the type list's
    // choice puts the other two back, and so does this motion's type before its count is shown.
    if (Motion.Type != 3 && LoopCombo->count() == 1)
        LoopCombo->addItems({QStringLiteral("回数指定"), QStringLiteral("再ｸﾘｯｸまで動作続行")});
    // Each choice made here runs the list's own click, as a choice of the user's would: a
    // stop-after-motion motion plays once, whatever count it was stored with.
    if (Motion.Loops == 0) {
        LoopNumText->setEnabled(false);
        // Loops 0 stands for running until the next click, the third entry. The list may hold only
        // one entry for a stop-after-motion motion, and then index 2 doesn't exist.
        if (LoopCombo->count() > 1) {
            LoopCombo->setCurrentIndex(2);
            LoopCombo_Click();
        }
    } else if (Motion.Loops == 1) {
        LoopNumText->setEnabled(false);
        LoopCombo->setCurrentIndex(0);
        LoopCombo_Click();
    } else {
        LoopNumText->setText(QString::number(Motion.Loops));
        LoopNumText->setEnabled(true);
        LoopCombo->setCurrentIndex(1);
        LoopCombo_Click();
    }
    LoopNumText->setVisible(true);
    LoopLabel->setEnabled(LoopNumText->isEnabled());
    // Stored types count from 1 and list entries from 0. The clamp gives a stored value outside 1
    // to 3 the nearest entry.
    ActionTypeCombo->setCurrentIndex(std::clamp(Motion.Type - 1, 0, 2));
    ActionTypeCombo_Click();
}

// Reads the boxes into the current key and sends the whole motion to the engine. When the current
// key is the spare element the values stay in the working copy, as WriteMotion stops before it.
void ScheduleForm::ApplyKeyFields() {
    const int32_t k = CurrentKey;
    // The time limits keep a key 0.01 s clear of its neighbours so that keys can't swap order.
    // With keys at 0, 1.0 and 2.5, key 1 may lie from 0.01 to 2.49; the last key has practically
    // no upper limit.
    KeyTimeMin = k > 0 ? Motion.Times[size_t(k - 1)] + 0.01f : 0.f;
    KeyTimeMax = k < Motion.KeyCount - 1 ? Motion.Times[size_t(k + 1)] - 0.01f : 1e10f;
    // The key after the last is the lists' spare element: the values a key added there takes.
    if (k < 0 || k > Motion.KeyCount || size_t(k) >= Motion.Locate.size())
        return;
    // The form leaves the topmost layer while the input is checked and returns to it before the
    // write. Any new early return between the two calls must restore it as well.
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndNoTopmost);
    auto check = [](QLineEdit& box, float current, float lo, float hi, const QString& format) {
        QString f = format;
        uint32_t owner = 0;
        return QW_MAIN::CheckSingleInput(box, current, lo, hi, f, owner);
    };
    const size_t i = size_t(k);
    // The lower limit for sizes is one display unit step, or 0.01 when no positive step is set, so
    // zero and negative sizes are out of range.
    const float minSize = Shell().UnitStep > 0 ? Shell().UnitStep : 0.01f;
    // By kind, as the fields stand: the positions, the rotations, then the sizes.
    for (int16_t c = 0; c < 3; ++c)
        At(Motion.Locate[i], c) =
            check(LocateText(c), At(Motion.Locate[i], c), -1e10f, 1e10f, Shell().UnitFormat);
    for (int16_t c = 0; c < 3; ++c)
        At(Motion.Rotate[i], c) =
            check(RotateText(c), At(Motion.Rotate[i], c), -1e10f, 1e10f, kRotateFormat);
    for (int16_t c = 0; c < 3; ++c)
        At(Motion.Size[i], c) =
            check(SizeText(c), At(Motion.Size[i], c), minSize, 1e10f, Shell().UnitFormat);
    // Only a real count is read from the box. Loops 0 and 1 are choices of the list, not numbers
    // typed here, hence the lower limit of 2.
    if (Motion.Loops > 1) {
        int32_t previous = Motion.Loops, lo = 2, hi = 32767;
        uint32_t owner = 0;
        Motion.Loops = QW_MAIN::CheckLongInput(*LoopNumText, previous, lo, hi, owner);
    }
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndTopmost);
    WriteMotion();
}

// Turns a key's values, which are relative to the base offset, into the part's own offset, in
// place. The position is turned by the base rotation before the base position is added; the other
// order would swing the base position too. Example: without rotation, base x 10 and key x 2 give
// 12, and base size 2 with key size 1.5 gives 3.
void ScheduleForm::KeyToPartOffset(KxVec3& position, KxVec3& rotation, KxVec3& size) const {
    KxVec3 turned = position;
    Kxi_GetRotatedVector(&BaseOffset.Rotation, &turned);
    position = {BaseOffset.Position.x + turned.x, BaseOffset.Position.y + turned.y,
                BaseOffset.Position.z + turned.z};
    rotation = {rotation.x + BaseOffset.Rotation.x, rotation.y + BaseOffset.Rotation.y,
                rotation.z + BaseOffset.Rotation.z};
    size = {size.x * BaseOffset.Size.x, size.y * BaseOffset.Size.y, size.z * BaseOffset.Size.z};
}

int32_t ScheduleForm::PlaceEditPart(const KxVec3& position, const KxVec3& rotation,
                                    const KxVec3& size) {
    // A preview leaves the part standing where its motion took it; that offset would add to
    // the one set here.
    Kxi_NeglectActionOffset(EditPart);
    return Kxi_SetPartsOffset(EditPart, &position, &rotation, &size);
}

// Goes the other way from KeyToPartOffset: takes the selection's offset, removes the base and
// shows the rest in the boxes. The base position is subtracted before the turn back, mirroring the
// order in which it was added.
void ScheduleForm::ShowPartOffsetFields() {
    OffsetTriple b = CurrentSelection().Offset;
    KxVec3 rel{b.Position.x - BaseOffset.Position.x, b.Position.y - BaseOffset.Position.y,
               b.Position.z - BaseOffset.Position.z};
    const KxVec3 back{-BaseOffset.Rotation.x, -BaseOffset.Rotation.y, -BaseOffset.Rotation.z};
    Kxi_GetRotatedVector(&back, &rel);
    b.Rotation = {b.Rotation.x - BaseOffset.Rotation.x, b.Rotation.y - BaseOffset.Rotation.y,
                  b.Rotation.z - BaseOffset.Rotation.z};
    // A zero base size would make every later size infinite; such a factor is left as it is.
    auto divide = [](float v, float by) { return by != 0 ? v / by : v; };
    b.Size = {divide(b.Size.x, BaseOffset.Size.x), divide(b.Size.y, BaseOffset.Size.y),
              divide(b.Size.z, BaseOffset.Size.z)};
    SetSelectionOffset(b);
    const float pos[3] = {rel.x, rel.y, rel.z};
    const float rot[3] = {b.Rotation.x, b.Rotation.y, b.Rotation.z};
    const float siz[3] = {b.Size.x, b.Size.y, b.Size.z};
    for (int16_t c = 0; c < 3; ++c) {
        LocateText(c).setText(rt::Format(pos[c], Shell().UnitFormat));
        RotateText(c).setText(rt::Format(rot[c], kRotateFormat));
        SizeText(c).setText(rt::Format(siz[c], Shell().UnitFormat));
    }
}

// Takes the selected part's present placement over into the key under the motion cursor. The boxes
// carry the values: ShowPartOffsetFields fills them and ApplyKeyFields reads them back, so the two
// must run in this order.
void ScheduleForm::Prt_SetData() {
    ScheduleForm* f = InstanceIfLoaded();
    if (!f || f->MotionCursorX < 0)
        return;
    bool hit = false;
    int32_t index = -1;
    // On a miss the index is the place where a new key would go. Key 0 is treated like a miss, so
    // its values are not overwritten; a key is added instead, if the menu allows it.
    f->HitTestKey(f->MotionCursorX, hit, index);
    f->CurrentKey = index;
    if (index <= 0 || !hit) {
        if (!f->Item(QStringLiteral("AddMenu")).Enabled())
            return;
        f->AddMenu_Click();
    }
    f->ShowPartOffsetFields();
    f->ApplyKeyFields();
}

// Finds neighbouring keys that share a grid column and offers to delete the extras. The result is
// false only when the user declines; no overlap counts as success. The path branch changes the
// engine at once, while the motion branch changes just the working copy, which still has to be
// written.
void ScheduleForm::ResolveOverlappingKeys(bool& result) {
    std::vector<int32_t> listed;
    if (CurrentPage == 0) {
        const int32_t n = Kxi_GetLeadPointNum(EditPath);
        double t = 0;
        int32_t before = -1;
        // View keys store durations, so a key's start is the sum of those before it. At 10 frames
        // per second, durations 0.05, 0.02 and 1 start at 0, 0.05 and 0.07, all in column 0, so
        // keys 1 and 2 are listed.
        for (int32_t j = 0; j < n; ++j) {
            const int32_t col = PathColumn(t);
            if (col == before)
                listed.push_back(j);
            before = col;
            ViewKeyRecord k;
            Kxi_GetViewWithTime(EditPath, j, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance,
                                &k.Duration);
            t += k.Duration;
        }
    } else {
        for (int32_t i = 1; i < Motion.KeyCount; ++i)
            if (MotionColumn(Motion.Times[size_t(i)]) == MotionColumn(Motion.Times[size_t(i - 1)])) {
                // One hit is enough to ask the question, as the removal below tests every key
                // again.
                listed.push_back(i);
                break;
            }
    }
    if (listed.empty()) {
        result = true;
        return;
    }
    hide();
    const int32_t answer =
        rt::MsgBox(QStringLiteral("キーが重なって表示されています。重なったキーを削除しますか？"), 1,
                   QStringLiteral("削除確認"));
    Show(MainWindowForm::InstanceIfLoaded());
    if (answer != 1) {
        result = false;
        return;
    }
    if (CurrentPage == 0) {
        // Back to front, so that a deletion leaves the indices still to come valid and merged
        // durations carry on. With durations 0.05, 0.02 and 1, key 1 first takes over key 2 with
        // 1.02, then key 0 takes over that with 1.07. The last view of the run survives and the
        // path's total time is unchanged.
        for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
            const int32_t j = *it;
            ViewKeyRecord earlier, later;
            Kxi_GetViewWithTime(EditPath, j - 1, &earlier.Eye, &earlier.Direction, &earlier.Fov,
                                &earlier.Bank, &earlier.Distance, &earlier.Duration);
            Kxi_GetViewWithTime(EditPath, j, &later.Eye, &later.Direction, &later.Fov,
                                &later.Bank, &later.Distance, &later.Duration);
            ViewKey = later;
            LastResult = Kxi_SetViewWithTime(EditPath, j - 1, &later.Eye, &later.Direction,
                                             later.Fov, later.Bank, later.Distance,
                                             earlier.Duration + later.Duration);
            LastResult = Kxi_DeleteView(EditPath, j);
        }
        LoadPathKeyTimes();
    } else {
        MotionRecord kept = Motion;
        int32_t n = 0;
        for (int32_t i = 0; i < Motion.KeyCount; ++i) {
            const size_t s = size_t(i);
            // Compared with the original neighbour in Motion, not with the last kept key, while
            // kept is filled from the front. Columns 0, 3, 3, 3, 5 leave 0, the first 3, and 5.
            // Here the first key of a run survives, unlike on the path.
            if (i > 0 && MotionColumn(Motion.Times[s]) == MotionColumn(Motion.Times[s - 1]))
                continue;
            kept.Times[size_t(n)] = Motion.Times[s];
            CopyVector(Motion.Locate[s], kept.Locate[size_t(n)]);
            CopyVector(Motion.Rotate[s], kept.Rotate[size_t(n)]);
            CopyVector(Motion.Size[s], kept.Size[size_t(n)]);
            ++n;
        }
        DimMotion(kept, n);
        Motion = kept;
    }
    result = true;
}

// Start times are running sums: durations 2, 1.5 and 3 give 0, 2 and 3.5. The last key's duration
// starts no further key, so it isn't read. One extra element keeps the list non-empty for a path
// without keys.
void ScheduleForm::LoadPathKeyTimes() {
    PathKeyCount = Kxi_GetLeadPointNum(EditPath);
    PathKeyTimes.assign(size_t(std::max(PathKeyCount, 0)) + 1, 0.0);
    for (int32_t i = 0; i + 1 < PathKeyCount; ++i) {
        Kxi_GetViewWithTime(EditPath, i, &ViewKey.Eye, &ViewKey.Direction, &ViewKey.Fov,
                            &ViewKey.Bank, &ViewKey.Distance, &ViewKey.Duration);
        PathKeyTimes[size_t(i + 1)] = PathKeyTimes[size_t(i)] + ViewKey.Duration;
    }
}

// Builds SavedActions from the path's actions, then the scroll ranges, the view-key times and the
// working copy. Entries and rows count from 1. Each part gets one row, in the order parts first
// appear, and its entries are kept in time order while other parts' entries hold their places.
void ScheduleForm::LoadPathActions() {
    const int32_t n = Kxi_GetPathActionNum(EditPath);
    SavedActions.Dim(0);
    ActRowsHeight = 0;
    RowPartCount = 0;
    // Element 0 is a filler, so that row r is found at RowParts[r].
    RowParts.assign(1, -1);
    const int32_t deleted = Kxi_GetDeletePartsBuffer();
    for (int32_t a = 0; a < n; ++a) {
        double time = 0;
        int32_t part = -1;
        Kxi_GetPathAction(EditPath, a, &time, &part);
        if (part == -1 || Kxi_DoesContainParts(part, deleted) != 0)
            continue;
        ActionLists& s = SavedActions;
        // Positions are seconds times CellWidth; dividing by CellWidth gives the seconds back
        // wherever an action is written to the engine.
        const float pos = float(CellWidth * time);
        // The part's row, and the place among its entries by time.
        int32_t rowY = -1, insertAt = s.Count + 1;
        for (int32_t i = 1; i <= s.Count; ++i)
            if (s.Part[size_t(i)] == part) {
                rowY = s.RowY[size_t(i)];
                if (insertAt == s.Count + 1 && s.TimePos[size_t(i)] > pos)
                    insertAt = i;
            }
        s.Dim(s.Count + 1);
        if (rowY < 0) {
            rowY = ActRowsHeight;
            ActRowsHeight += RowHeight;
            ++RowPartCount;
            RowParts.push_back(part);
        }
        const size_t last = size_t(s.Count);
        s.TimePos[last] = pos;
        s.RowY[last] = rowY;
        s.Part[last] = part;
        s.Id[last] = a;
        // Count has grown by one since insertAt was set, so an entry that belongs at the end has
        // insertAt equal to Count and nothing moves.
        if (insertAt < s.Count) {
            // The part's later entries each move one place of the part on; the others stay.
            std::vector<size_t> places;
            for (int32_t i = insertAt; i <= s.Count; ++i)
                if (s.Part[size_t(i)] == part)
                    places.push_back(size_t(i));
            // Carries the new entry forward from the end by swaps. If a part holds places 1, 3 and
            // 4 with positions 10, 30 and a new 20, places 3 and 4 swap and give 10, 20, 30; place
            // 2 belongs to another part and stays. Part and row are equal at all these places, so
            // only position and Id move.
            for (size_t p = places.size() - 1; p > 0; --p) {
                std::swap(s.TimePos[places[p]], s.TimePos[places[p - 1]]);
                std::swap(s.Id[places[p]], s.Id[places[p - 1]]);
            }
        }
    }
    double total = 0;
    Kxi_GetPathTime(EditPath, &total);
    // Ten columns beyond the end leave room past the path: 12.5 s at 10 frames per second gives
    // 125 + 10 = 135.
    RouteHScroll->setMaximum(int(std::floor(FramesPerSecond * total)) + 10);
    RouteVScroll->setMaximum(RowPartCount + 10);
    LoadPathKeyTimes();
    RestoreSavedActions();
}

void ScheduleForm::RestoreSavedActions() {
    Acts = SavedActions;
    Acts.Dim(SavedActions.Count);
}

// Only adds actions to the path. Any still present would stand beside the recreated ones, so they
// have to be removed beforehand.
void ScheduleForm::RecreateSavedActions() {
    for (int32_t i = 1; i <= SavedActions.Count; ++i) {
        if (SavedActions.Id[size_t(i)] == -1)
            continue;
        const int32_t a = Kxi_CreatePathAction(EditPath);
        LastResult = Kxi_SetPathAction(EditPath, a, SavedActions.TimePos[size_t(i)] / CellWidth,
                                       SavedActions.Part[size_t(i)]);
    }
}

void ScheduleForm::BindEditPartAction() {
    if (EditActIndex == -1)
        return;
    const size_t k = size_t(EditActIndex);
    // An Id of -1 marks an entry that the engine doesn't have yet; its action is created at the
    // first binding and reused afterwards.
    if (Acts.Id[k] == -1)
        Acts.Id[k] = Kxi_CreatePathAction(EditPath);
    LastResult = Kxi_SetPathAction(EditPath, Acts.Id[k], Acts.TimePos[k] / CellWidth, EditPart);
    Acts.Part[k] = EditPart;
}

// Run by run from the first: each run of the part's consecutive entries goes from the engine in
// list order, then from the lists.
void ScheduleForm::DeletePartActions(int32_t part) {
    for (;;) {
        int32_t first = 1;
        while (first <= Acts.Count && Acts.Part[size_t(first)] != part)
            ++first;
        if (first > Acts.Count)
            break;
        int32_t last = first;
        while (last < Acts.Count && Acts.Part[size_t(last + 1)] == part)
            ++last;
        for (int32_t i = first; i <= last; ++i)
            LastResult = Kxi_DeletePathAction(EditPath, Acts.Id[size_t(i)]);
        // Always removes at first, counting on the next entry of the run having moved into that
        // place. Removing at i would skip every second entry.
        for (int32_t i = first; i <= last; ++i)
            RemoveAction(first);
    }
    Acts.Dim(Acts.Count);
}

// Closes the gap left by a part's row. With a row height of 20, removing row 2 (y 20) moves
// entries from y 40 to 20. Entries still in the removed row are not moved and would share it with
// the next part, so the part's actions should be gone first.
void ScheduleForm::RemoveRowPart(int32_t part) {
    int32_t r = -1;
    for (int32_t i = 1; i <= RowPartCount; ++i)
        if (RowParts[size_t(i)] == part) {
            r = i;
            break;
        }
    if (r == -1)
        return;
    const int32_t rowY = (r - 1) * RowHeight;
    for (int32_t i = 1; i <= Acts.Count; ++i)
        if (Acts.RowY[size_t(i)] > rowY)
            Acts.RowY[size_t(i)] -= RowHeight;
    RowParts.erase(RowParts.begin() + r);
    --RowPartCount;
    // The height is worked out again from the entries left, and is 0 when there are none.
    ActRowsHeight = 0;
    for (int32_t i = 1; i <= Acts.Count; ++i)
        ActRowsHeight = std::max(ActRowsHeight, Acts.RowY[size_t(i)] + RowHeight);
}

void ScheduleForm::SortPartActions(int32_t part) {
    for (int32_t i = 1; i <= Acts.Count; ++i) {
        if (Acts.Part[size_t(i)] != part)
            continue;
        int32_t swapWith = -1;
        for (int32_t j = i + 1; j <= Acts.Count; ++j)
            if (Acts.Part[size_t(j)] == part && Acts.TimePos[size_t(j)] < Acts.TimePos[size_t(i)])
                swapWith = j;
        if (swapWith == -1)
            continue;
        std::swap(Acts.TimePos[size_t(i)], Acts.TimePos[size_t(swapWith)]);
        std::swap(Acts.Id[size_t(i)], Acts.Id[size_t(swapWith)]);
        // PickedItem is a place in the list, so it has to follow the picked entry through the
        // swap.
        if (PickedItem == i)
            PickedItem = swapWith;
        else if (PickedItem == swapWith)
            PickedItem = i;
    }
}

// Searches from i in the direction of step for another entry of the same part; -1 means none. With
// parts 4, 9, 4, a step of 1 from entry 1 gives 3, and -1 from entry 3 gives 1. Step 0 is refused
// because the loop would never leave i.
void ScheduleForm::FindNextPartAction(int32_t i, int32_t step, int32_t& result) const {
    result = -1;
    if (step == 0 || i < 1 || i > Acts.Count)
        return;
    for (int32_t j = i + step; j >= 1 && j <= Acts.Count; j += step)
        if (Acts.Part[size_t(j)] == Acts.Part[size_t(i)]) {
            result = j;
            return;
        }
}

// The match is exact, so p must be a position computed in the same way as TimePos, not a rounded
// one.
void ScheduleForm::FindPartActionAt(int32_t part, float p, int32_t& result) const {
    result = -1;
    for (int32_t j = 1; j <= Acts.Count; ++j)
        if (Acts.Part[size_t(j)] == part && Acts.TimePos[size_t(j)] == p) {
            result = j;
            return;
        }
}

void ScheduleForm::FindKeyAtTime(double t, int32_t& result) const {
    result = -1;
    // The time is narrowed to float before comparing, since the keys are stored so; 0.1 as a
    // double would never equal 0.1f.
    for (int32_t i = 0; i < Motion.KeyCount; ++i)
        if (Motion.Times[size_t(i)] == float(t)) {
            result = i;
            return;
        }
}

void ScheduleForm::FindViewKeyAtTime(double t, int32_t& result) const {
    result = -1;
    // Starts at 1, so the first view key, which stands at time 0, is never reported.
    for (int32_t i = 1; i < PathKeyCount; ++i)
        if (PathKeyTimes[size_t(i)] == t) {
            result = i;
            return;
        }
}

// Tells which key lies under x. On the motion page a miss still gives an index, the place where a
// key would be inserted; on the path page a miss gives -1. View keys count from 0, path actions
// from 1.
void ScheduleForm::HitTestKey(int32_t x, bool& hit, int32_t& index) const {
    hit = false;
    index = -1;
    if (CurrentPage == 1) {
        if (x < 0)
            return;
        if (x <= CellWidth - 2) {
            index = 0;
            hit = true;
            return;
        }
        // The last pixel of a cell doesn't count as a hit. With cells 10 wide and keys in columns
        // 0, 3 and 6, x 33 hits key 1, x 39 and 45 miss with index 2, and x 70 misses with index
        // 3, the spare element.
        for (int32_t i = 0; i < Motion.KeyCount; ++i) {
            const int32_t c = MotionColumn(Motion.Times[size_t(i)]) * CellWidth;
            if (x < c) {
                index = i;
                return;
            }
            if (x <= c + CellWidth - 2) {
                index = i;
                hit = true;
                return;
            }
        }
        index = Motion.KeyCount;
        return;
    }
    if (PathSelRow == 0) {
        if (EditPath == -1)
            return;
        if (x >= 0 && x <= CellWidth - 2) {
            index = 0;
            hit = true;
            return;
        }
        for (int32_t k = 1; k < PathKeyCount; ++k) {
            const int32_t c = PathColumn(PathKeyTimes[size_t(k)]) * CellWidth;
            if (c <= x && x <= c + CellWidth - 2) {
                index = k;
                hit = true;
                return;
            }
        }
        return;
    }
    if (PathSelRow == 1) {
        // The selected row's y is relative to the scrolled view, so the rows scrolled away are
        // added; PathScrollRow counts from 1. Below, x has to be exactly the left edge of a cell
        // for an action to match.
        const int32_t y = (PathScrollRow - 1) * RowHeight + PathSelRowY;
        for (int32_t j = 1; j <= Acts.Count; ++j) {
            const int32_t c = int32_t(std::floor(Acts.TimePos[size_t(j)] * FramesPerSecond /
                                                 CellWidth)) *
                              CellWidth;
            if (Acts.RowY[size_t(j)] == y && c == x) {
                index = j;
                hit = true;
                return;
            }
        }
    }
}

// Gathers the keys whose column lies in the selection, both ends included: with cells 10 wide, x
// 20 to 45 covers columns 2 to 4. Element 0 is a filler, so the keys start at 1 and n is one less
// than the size. Path actions are taken from every row, not from a single part's.
void ScheduleForm::CollectSelectedKeys(int32_t& n) {
    n = 0;
    SelectedKeys.assign(1, 0);
    const bool motion = CurrentPage == 1;
    const int32_t a = (motion ? MotionSelStartX : PathSelStartX) / CellWidth;
    const int32_t b = (motion ? MotionSelEndX : PathSelEndX) / CellWidth;
    auto in = [&](int32_t col) { return col >= a && col <= b; };
    if (motion) {
        for (int32_t i = 0; i < Motion.KeyCount; ++i)
            if (in(MotionColumn(Motion.Times[size_t(i)])))
                SelectedKeys.push_back(i);
    } else if (PathSelRow == 0) {
        for (int32_t i = 0; i < PathKeyCount; ++i)
            if (in(PathColumn(PathKeyTimes[size_t(i)])))
                SelectedKeys.push_back(i);
    } else if (PathSelRow == 1) {
        for (int32_t j = 1; j <= Acts.Count; ++j)
            if (in(int32_t(std::floor(Acts.TimePos[size_t(j)] * FramesPerSecond / CellWidth))))
                SelectedKeys.push_back(j);
    }
    n = int32_t(SelectedKeys.size()) - 1;
}

void ScheduleForm::IsChildOfLevelPart(int32_t part, bool& result) const {
    result = false;
    const int32_t level = CurrentSelection().LevelPart;
    for (int32_t k = Kxi_GetChildPartsNum(level) - 1; k >= 0; --k)
        if (Kxi_GetChildPartsIndex(level, k) == part) {
            result = true;
            return;
        }
}

// Counts the named entries before path n, leaving out the built-in one. The result is also 0 when
// n isn't found, so callers can't tell that from the first position.
int32_t ScheduleForm::PathListPosition(int32_t n) {
    char name[512] = {};
    int32_t position = 0;
    for (int32_t i = Kxi_GetViewNameTop(2, name); i != -1; i = Kxi_GetViewNameNext(2, name)) {
        if (QString::fromUtf8(name) == kBuiltinWalk)
            continue;
        if (i == n + 2)
            return position;
        ++position;
    }
    return 0;
}

void ScheduleForm::CopyVector(const KxVec3& source, KxVec3& destination) {
    destination.x = source.x;
    destination.y = source.y;
    destination.z = source.z;
}

// A count of -1 marks a kind with nothing copied. One filled kind is enough to enable the menu,
// whichever page is shown.
void ScheduleForm::UpdatePasteMenu() {
    Item(QStringLiteral("PasteMenu"))
        .SetEnabled(Clip.ClipKeyCount != -1 || Clip.ClipActCount != -1 || Clip.ClipViewCount != -1);
}

} // namespace tessaline
