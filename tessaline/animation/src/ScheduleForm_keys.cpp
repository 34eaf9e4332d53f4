// The timeline's key commands: add, delete, cut, copy, the armed shift and paste, on the page
// shown. On the path page view keys and path actions change in the engine at once; on the
// motion page only the working keys change, which reach the engine with the next write.
#include "animation/ScheduleForm.h"

#include "ScheduleForm_pens.h"

#include "view/QW_UTIL_vectors.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace tessaline {

using namespace schedule_pens;

namespace {
// A clipboard section holds at most this many items (its count is 16 bits).
constexpr int32_t kClipMax = 32767;

// Sizes a list for slots 1 to n and leaves slot 0 unused, as the clipboard loops count from 1.
// With n = 3 the list has four elements. Old contents are dropped and the slots start at T{},
// which is why a single copied item has the time 0 without being given one. A negative n still
// leaves slot 0.
template <class T> void Dim1(std::vector<T>& v, int32_t n) {
    v.assign(size_t(std::max(n, 0)) + 1, T{});
}
} // namespace

// A count of -1 means the section is empty, 0 means one item in slot 1 that goes to the cursor's
// time, and 1 or more means that many items in slots 1 to n with their own times. The lists keep
// their old contents here, so readers must go by the counts and not by the list sizes.
void ScheduleForm::KeyClipboard::Clear() {
    ClipKeyCount = ClipViewCount = ClipActCount = -1;
}

// --- working lists ------------------------------------------------------------------------

void ScheduleForm::InsertMotionKey(int32_t at) {
    MotionRecord& m = Motion;
    // An index equal to KeyCount is allowed and adds the key at the end. The lists may hold a
    // spare entry behind the last key, and an insert at KeyCount pushes that spare one place up.
    at = std::clamp(at, 0, m.KeyCount);
    const size_t i = size_t(at);
    // The new key starts as a copy of the key it is put before (or of the last key).
    const size_t from = at < m.KeyCount ? i : (at > 0 ? i - 1 : i);
    // The values are read into locals before the inserts, because these shift the lists. With 3
    // keys and at = 1 the new key copies key 1, which then becomes key 2; with at = 3 it copies
    // key 2. With no key to copy, the size falls back to 1 on each axis, not 0, which would scale
    // the part to nothing.
    const bool copy = from < m.Times.size() && m.KeyCount > 0;
    const float t = copy ? m.Times[from] : 0.f;
    const KxVec3 l = copy ? m.Locate[from] : KxVec3{}, r = copy ? m.Rotate[from] : KxVec3{},
                 s = copy ? m.Size[from] : KxVec3{1, 1, 1};
    m.Times.insert(m.Times.begin() + long(i), t);
    m.Locate.insert(m.Locate.begin() + long(i), l);
    m.Rotate.insert(m.Rotate.begin() + long(i), r);
    m.Size.insert(m.Size.begin() + long(i), s);
    // KeyCount rises once after the four lists have grown together; they are read with one shared
    // index, so an insert into one alone would mix up the keys.
    ++m.KeyCount;
}

void ScheduleForm::RemoveMotionKeys(int32_t first, int32_t count) {
    MotionRecord& m = Motion;
    // Key 0 is the motion's rest and never goes.
    if (first < 1) {
        // The count shrinks by the keys skipped at the front. For first = 0 and count = 3 it
        // becomes 2 and first becomes 1, so keys 1 and 2 go and key 3 is not touched by mistake.
        count -= 1 - first;
        first = 1;
    }
    // The limit is KeyCount and not the list size, so a spare entry behind the last key survives.
    // A first key beyond the end gives a count of 0 or less and nothing happens.
    count = std::min(count, m.KeyCount - first);
    if (count <= 0)
        return;
    auto erase = [&](auto& v) {
        v.erase(v.begin() + first, v.begin() + first + count);
    };
    erase(m.Times);
    erase(m.Locate);
    erase(m.Rotate);
    erase(m.Size);
    m.KeyCount -= count;
}

// Takes entry j out of the working lists only. The engine's action must be deleted before this
// call, since its id goes with the entry. Entries count from 1 and those behind j move down by
// one, so a caller removing several has to work from the highest index down.
void ScheduleForm::RemoveAction(int32_t j) {
    if (j < 1 || j > Acts.Count)
        return;
    auto erase = [j](auto& v) { v.erase(v.begin() + j); };
    erase(Acts.TimePos);
    erase(Acts.RowY);
    erase(Acts.Part);
    erase(Acts.Id);
    --Acts.Count;
    // The edited entry is followed through the shift: if it was 5 and entry 3 goes, it becomes 4.
    // If it is itself removed, -1 says that no action is being edited.
    if (EditActIndex == j)
        EditActIndex = -1;
    else if (EditActIndex > j)
        --EditActIndex;
}

void ScheduleForm::RemoveSelectedPathKeys(int32_t n, double sum) {
    // Needs n of at least 1, SelectedKeys in rising order, and sum already added up from the keys'
    // durations, which can't be read once the keys are gone. Deleting from the highest index down
    // keeps the lower indexes valid.
    for (int32_t m = n; m >= 1; --m)
        LastResult = Kxi_DeleteView(EditPath, SelectedKeys[size_t(m)]);
    // The key before the range takes over the time of the deleted keys, so the later keys stay
    // where they were. With durations 2, 3, 4 and 5, deleting keys 1 and 2 gives sum = 7; key 0
    // then lasts 9 and the old key 3 still starts at 9. A range from key 0 has no key before it,
    // and the later keys move forward.
    if (SelectedKeys[1] > 0) {
        ViewKeyRecord& k = ViewKey;
        const int32_t before = SelectedKeys[1] - 1;
        Kxi_GetViewWithTime(EditPath, before, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance,
                            &k.Duration);
        LastResult = Kxi_SetViewWithTime(EditPath, before, &k.Eye, &k.Direction, k.Fov, k.Bank,
                                         k.Distance, k.Duration + sum);
    }
    SelectedKeyCount = 0;
    LoadPathKeyTimes();
    RoutePicture_Paint(0);
}

void ScheduleForm::RemovePickedPathKey() {
    ViewKeyRecord& k = ViewKey;
    // The caller must have read the picked key into ViewKey first, as its duration is taken from
    // there. It is saved now because reading the key before it overwrites the same record.
    const double d = k.Duration;
    if (PickedItem > 0) {
        Kxi_GetViewWithTime(EditPath, PickedItem - 1, &k.Eye, &k.Direction, &k.Fov, &k.Bank,
                            &k.Distance, &k.Duration);
        LastResult = Kxi_SetViewWithTime(EditPath, PickedItem - 1, &k.Eye, &k.Direction, k.Fov,
                                         k.Bank, k.Distance, k.Duration + d);
    }
    LastResult = Kxi_DeleteView(EditPath, PickedItem);
    CellMark(RoutePicture(0), PathCursorX - PathScrollCol * CellWidth, PathSelRowY, kKeyPen);
    LoadPathKeyTimes();
    // The first key deleted, every later key comes earlier by its duration: the row is drawn
    // again, so that its marks stand where the keys now lie.
    RoutePicture_Paint(0);
}

void ScheduleForm::AppendPathAction(int32_t rowY, int32_t part, double time) {
    // The entry lands at the end of the list, whatever its time. Callers that add to a part with
    // other actions call SortPartActions afterwards.
    TimePathAction(CreatePathActionEntry(rowY, part), time);
}

// A new entry of the working path actions with its engine action, not yet timed.
size_t ScheduleForm::CreatePathActionEntry(int32_t rowY, int32_t part) {
    // After Dim the count includes the new entry, so Acts.Count is its index. TimePos isn't filled
    // here; TimePathAction must follow before the entry is compared, sorted or drawn.
    Acts.Dim(Acts.Count + 1);
    const size_t i = size_t(Acts.Count);
    Acts.RowY[i] = rowY;
    Acts.Part[i] = part;
    Acts.Id[i] = Kxi_CreatePathAction(EditPath);
    return i;
}

void ScheduleForm::TimePathAction(size_t i, double time) {
    LastResult = Kxi_SetPathAction(EditPath, Acts.Id[i], time, Acts.Part[i]);
    // The engine gets seconds, while TimePos holds seconds times CellWidth. With a cell width of
    // 10, an action at 2 s is stored as 20. Searches must build their value on the same scale to
    // find the entry.
    Acts.TimePos[i] = float(CellWidth * time);
}

int32_t ScheduleForm::NewPartRow(int32_t part) {
    const int32_t y = ReservePartRow();
    AddPartRow(part);
    return y;
}

// The y of a new part row; the row itself is listed by AddPartRow.
int32_t ScheduleForm::ReservePartRow() {
    // The new row begins where the rows so far end: with a row height of 20 and two rows it gets y
    // = 40 and the height grows to 60. RowPartCount doesn't know the row yet, so each reservation
    // needs one AddPartRow.
    const int32_t y = ActRowsHeight;
    ActRowsHeight += RowHeight;
    return y;
}

void ScheduleForm::AddPartRow(int32_t part) {
    // RowParts is read from index 1, with slot 0 unused. The count and the list must grow together
    // so that RowParts[RowPartCount] is the row just added.
    ++RowPartCount;
    RowParts.push_back(part);
    RouteVScroll->setMaximum(RowPartCount + 10);
    LabelPicture_Paint();
    ShowPageMenus();
}

namespace {
// Gives the row number counting from 1, or -1 when the part has no row. The row's y is (r - 1)
// times the row height, so row 3 at a height of 20 lies at 40.
int32_t RowOf(const std::vector<int32_t>& rows, int32_t count, int32_t part) {
    for (int32_t r = 1; r <= count; ++r)
        if (rows[size_t(r)] == part)
            return r;
    return -1;
}
} // namespace

// --- add and delete -----------------------------------------------------------------------

void ScheduleForm::AddMenu_Click() {
    if (PreviewRunning)
        PreviewCmd_Click();
    if (CurrentPage != 0) {
        if (MotionCursorX < 0 || EditPart == -1)
            return;
        PathChanged = true;
        bool hit = false;
        int32_t k = -1;
        // When no key is hit, k is used as the place where a new key belongs, so k equal to
        // KeyCount means behind the last key.
        HitTestKey(MotionCursorX, hit, k);
        CurrentKey = k;
        // After an arrow key the cursor's column may hold a key already: a second key there
        // would lie on the first.
        if (k < 0 || hit)
            return;
        // The field values must be stored before the insert. With CurrentKey at KeyCount they land
        // in the spare entry, from which they are fetched back below.
        ApplyKeyFields();
        CurrentKey = k;
        // This has to be decided before InsertMotionKey, which raises KeyCount and would make the
        // test fail.
        const bool last = k == Motion.KeyCount;
        InsertMotionKey(k);
        // Added after every key: the key takes the values the fields showed, kept in the spare.
        if (last && size_t(k) + 1 < Motion.Locate.size()) {
            // With 3 keys the insert at 3 put a copy of key 2 there and pushed the spare to 4, so
            // the field values are copied back from 4 to 3.
            const size_t i = size_t(k);
            Motion.Locate[i] = Motion.Locate[i + 1];
            Motion.Rotate[i] = Motion.Rotate[i + 1];
            Motion.Size[i] = Motion.Size[i + 1];
        }
        CellMark(*ActionPicture, MotionCursorX - MotionScrollCol * CellWidth, 0, kKeyPen);
        // Pixels over the cell width give frames, and frames over the rate give seconds: 240
        // pixels at a cell width of 8 and 30 frames a second are 30 frames, or 1 s. It is set
        // after the insert because the new key came with its neighbour's time.
        Motion.Times[size_t(k)] = float(double(MotionCursorX) / CellWidth / FramesPerSecond);
        SetCurrentKey(k);
        Item(QStringLiteral("AddMenu")).SetEnabled(false);
        SetMenus({"CopyMenu", "CutMenu", "DeleteMenu", "ShiftMenu"}, true);
        return;
    }
    PathChanged = true;
    // A cursor of 0 or more stands in the grid, where a key or an action is added at its time.
    // Below 0 the command works on the label column, further down.
    if (PathCursorX >= 0) {
        // After an arrow key the cursor's cell may hold a key or an action already.
        bool taken = false;
        int32_t at = -1;
        HitTestKey(PathCursorX, taken, at);
        if (taken)
            return;
        if (PathSelRow == 0) {
            if (EditPath == -1)
                return;
            LastResult = Kxi_InsertViewByTime(EditPath,
                                              double(PathCursorX) / CellWidth / FramesPerSecond);
            CellMark(RoutePicture(0), PathCursorX - PathScrollCol * CellWidth, PathSelRowY,
                     kKeyPen);
            LoadPathKeyTimes();
            Item(QStringLiteral("AddMenu")).SetEnabled(false);
            SetMenus({"ViewEditMenu", "CopyMenu", "CutMenu", "DeleteMenu", "ShiftMenu"}, true);
            return;
        }
        if (PathSelRow != 1)
            return;
        // The commands are those of a cell holding an action before the parts list is asked;
        // a closed list leaves them so.
        Item(QStringLiteral("AddMenu")).SetEnabled(false);
        SetMenus({"ViewEditMenu", "CopyMenu", "CutMenu", "DeleteMenu", "ShiftMenu"}, true);
        // PathSelRowY counts from the top of the shown rows, so the rows scrolled away are added.
        // With a row height of 20, PathScrollRow = 3 and PathSelRowY = 20, y is 60, which is row
        // 4. PathScrollRow is 1 when nothing is scrolled.
        const int32_t y = PathSelRowY + (PathScrollRow - 1) * RowHeight;
        int32_t part = -1, rowY = -1;
        bool newRow = false;
        if (y < RowPartCount * RowHeight) {
            part = RowParts[size_t(y / RowHeight + 1)];
            rowY = y;
        } else {
            part = ChoosePart();
            // The list's answer is the edited part: none when it was closed or the root chosen.
            EditPart = part == 0 ? -1 : part;
            if (part <= 0)
                return;
            // A part chosen from the list may have a row elsewhere. Its action then goes to that
            // row and not to the one under the cursor, so the part doesn't get a second row.
            const int32_t r = RowOf(RowParts, RowPartCount, part);
            newRow = r == -1;
            rowY = newRow ? ActRowsHeight : (r - 1) * RowHeight;
        }
        EditPart = part;
        Acts.Dim(Acts.Count + 1);
        const size_t i = size_t(Acts.Count);
        // Leaving out the division by CellWidth is intended: this is seconds times CellWidth, the
        // scale of TimePos. For a cursor at 600, 30 frames a second and a cell width of 10 it
        // gives 20, which stands for 2 s.
        Acts.TimePos[i] = float(PathCursorX / double(FramesPerSecond));
        Acts.RowY[i] = rowY;
        Acts.Part[i] = part;
        // The entry has no engine action yet, hence the -1. BindEditPartAction takes no arguments,
        // so EditPart and EditActIndex must point to this entry before it is called.
        Acts.Id[i] = -1;
        EditActIndex = Acts.Count;
        if (newRow) {
            // The part's motion is loaded before the action is bound. The row is listed last; rowY
            // already holds the height that NewPartRow reserves, so its result isn't needed.
            LoadMotion();
            BindEditPartAction();
            NewPartRow(part);
        } else {
            BindEditPartAction();
        }
        SortPartActions(EditPart);
        RoutePicture_Paint(1);
        return;
    }
    if (LabelMarkY < 0 || EditPath == -1)
        return;
    const int32_t part = ChoosePart();
    EditPart = part == 0 ? -1 : part;
    if (part <= 0)
        return;
    // Adding at a label gives the part a row. A part that has one gets no second row and no
    // further action; just the menus are set again.
    if (RowOf(RowParts, RowPartCount, part) == -1) {
        Acts.Dim(Acts.Count + 1);
        const size_t i = size_t(Acts.Count);
        // The time -1 lies before the start of the path and is stored as it is, in the entry and
        // in the engine. TimePathAction isn't used here, since it would scale the stored value to
        // -CellWidth.
        Acts.TimePos[i] = -1;
        Acts.RowY[i] = ActRowsHeight;
        Acts.Part[i] = part;
        Kxi_GetPartsOffset(part, &BaseOffset.Position, &BaseOffset.Rotation, &BaseOffset.Size);
        Acts.Id[i] = Kxi_CreatePathAction(EditPath);
        LastResult = Kxi_SetPathAction(EditPath, Acts.Id[i], -1, part);
        LoadMotion();
        NewPartRow(part);
        SortPartActions(part);
        RoutePicture_Paint(1);
    }
    // Here r counts from 0, so r below RowPartCount means that the mark is on a part row. The
    // count is read after a row may have been added: with a row height of 20, a mark at 40 gives r
    // = 2, which is a part row once there are three.
    const int32_t r = LabelMarkY / RowHeight;
    Item(QStringLiteral("AddMenu")).SetEnabled(r >= RowPartCount);
    SetMenus({"ViewEditMenu", "CutMenu", "DeleteMenu", "CopyMenu"}, r < RowPartCount);
    Item(QStringLiteral("ShiftMenu")).SetEnabled(false);
}

void ScheduleForm::DeleteMenu_Click() {
    if (PreviewRunning)
        PreviewCmd_Click();
    // Runs only after something was deleted or a row removed. The early returns skip it, so the
    // menus stay as they are when the command did nothing.
    auto done = [this] { SetMenus({"CutMenu", "DeleteMenu", "CopyMenu", "ShiftMenu"}, false); };
    if (CurrentPage != 0) {
        if (MotionSelEndX < 0) {
            bool hit = false;
            int32_t k = -1;
            HitTestKey(MotionCursorX, hit, k);
            CurrentKey = k;
            // Only the key under the cursor goes: after an arrow key the column may hold none.
            if (k <= 0 || k >= Motion.KeyCount || !hit)
                return;
            RemoveMotionKeys(k, 1);
            CellMark(*ActionPicture, MotionCursorX - MotionScrollCol * CellWidth, 0, kKeyPen);
            SetCurrentKey(0);
        } else {
            int32_t n = 0;
            CollectSelectedKeys(n);
            // The selection is treated as one unbroken run, given by its first key and its length.
            // If it starts at key 0, RemoveMotionKeys leaves that key and takes the others.
            if (n >= 1)
                RemoveMotionKeys(SelectedKeys[1], n);
            ActionPicture_Paint();
            SelectedKeyCount = 0;
        }
        done();
        return;
    }
    if (EditPath == -1)
        return;
    // With no range, the row decides: 0 is the row of view keys, 1 an action row, and any other
    // value means the marked label, whose part loses all its actions and its row.
    if (PathSelEndX < 0) {
        if (PathSelRow == 0) {
            bool hit = false;
            HitTestKey(PathCursorX, hit, PickedItem);
            if (PickedItem < 0 || Kxi_GetLeadPointNum(EditPath) <= 2)
                return;
            ViewKeyRecord& k = ViewKey;
            // This read is needed for its side effect: RemovePickedPathKey takes the picked key's
            // duration from ViewKey.
            Kxi_GetViewWithTime(EditPath, PickedItem, &k.Eye, &k.Direction, &k.Fov, &k.Bank,
                                &k.Distance, &k.Duration);
            RemovePickedPathKey();
        } else if (PathSelRow == 1) {
            bool hit = false;
            HitTestKey(PathCursorX, hit, PickedItem);
            if (PickedItem < 0 || Acts.Count < 1)
                return;
            // The engine's action goes first, because RemoveAction drops the entry that holds its
            // id.
            LastResult = Kxi_DeletePathAction(EditPath, Acts.Id[size_t(PickedItem)]);
            RemoveAction(PickedItem);
            RoutePicture_Paint(1);
        } else {
            int32_t part = -1;
            if (!MarkedRowPart(part))
                return;
            DeletePartActions(part);
            RemoveRowPart(part);
            // With the last part row gone there is no part left for the two commands SetTrace and
            // SetMove to work on, so both are hidden after SetTrace_Click has run.
            if (RowPartCount == 0) {
                SetTrace_Click();
                Item(QStringLiteral("SetTrace")).SetVisible(false);
                Item(QStringLiteral("SetMove")).SetVisible(false);
            }
            LabelPicture_Paint();
            RoutePicture_Paint(1);
            Item(QStringLiteral("ViewEditMenu")).SetEnabled(false);
        }
        done();
        return;
    }
    int32_t n = 0;
    CollectSelectedKeys(n);
    if (PathSelRow == 0) {
        // A range sets no lower limit: only a single delete keeps a path's two keys.
        if (n < 1)
            return;
        double sum = 0;
        ViewKeyRecord& k = ViewKey;
        // The durations are added up before anything is deleted, as the indexes in SelectedKeys
        // hold only for the untouched path.
        for (int32_t m = 1; m <= n; ++m) {
            Kxi_GetViewWithTime(EditPath, SelectedKeys[size_t(m)], &k.Eye, &k.Direction, &k.Fov,
                                &k.Bank, &k.Distance, &k.Duration);
            sum += k.Duration;
        }
        RemoveSelectedPathKeys(n, sum);
    } else if (PathSelRow == 1) {
        // From the last to the first, since RemoveAction moves the later entries down. Going
        // upwards, after entry 2 the old entry 3 would be at 2 and the wrong action would be
        // deleted.
        for (int32_t m = n; m >= 1; --m) {
            const int32_t i = SelectedKeys[size_t(m)];
            LastResult = Kxi_DeletePathAction(EditPath, Acts.Id[size_t(i)]);
            RemoveAction(i);
        }
        SelectedKeyCount = 0;
        LabelPicture_Paint();
        RoutePicture_Paint(1);
    } else {
        return;
    }
    done();
}

// --- cut, copy and the armed shift ----------------------------------------------------------

void ScheduleForm::CopyMenu_Click() {
    CutOrCopy(false);
}

void ScheduleForm::CutMenu_Click() {
    CutOrCopy(true);
}

void ScheduleForm::ShiftMenu_Click() {
    if (PreviewRunning)
        PreviewCmd_Click();
    // No key moves here. The command just sets the flag.
    ShiftArmed = true;
}

// The key menus after a cut: nothing is selected any more.
void ScheduleForm::KeysRemovedFromClip() {
    SetMenus({"CutMenu", "DeleteMenu", "CopyMenu", "ShiftMenu"}, false);
    UpdatePasteMenu();
}

// The motion page: the key under the cursor, or the selected keys.
void ScheduleForm::CutOrCopyMotionKeys(bool cut) {
    KeyClipboard& c = Clip;
    if (MotionSelEndX < 0) {
        bool hit = false;
        int32_t k = -1;
        HitTestKey(MotionCursorX, hit, k);
        CurrentKey = k;
        // Only the key under the cursor is cut: after an arrow key the column may hold none.
        if (k < 0 || k >= Motion.KeyCount || (cut && (k == 0 || !hit)))
            return;
        Dim1(c.ClipKeyLocate, 1);
        Dim1(c.ClipKeyRotate, 1);
        Dim1(c.ClipKeySize, 1);
        Dim1(c.ClipKeyTimes, 1);
        c.ClipKeyLocate[1] = Motion.Locate[size_t(k)];
        c.ClipKeyRotate[1] = Motion.Rotate[size_t(k)];
        c.ClipKeySize[1] = Motion.Size[size_t(k)];
        // 0 marks a single key. Its time stays at the 0 that Dim1 gave it, and paste puts it at
        // the cursor whatever its old time was.
        c.ClipKeyCount = 0;
        if (cut) {
            RemoveMotionKeys(k, 1);
            CellMark(*ActionPicture, MotionCursorX - MotionScrollCol * CellWidth, 0, kKeyPen);
            // CurrentKey still holds the index of the removed key, which now belongs to the key
            // that followed it, or equals KeyCount if the last key was cut.
            SetCurrentKey(CurrentKey);
            KeysRemovedFromClip();
            return;
        }
    } else {
        int32_t n = 0;
        CollectSelectedKeys(n);
        // The limit is applied before copying and cutting, so a cut takes out no more keys than
        // the clipboard received.
        n = std::min(n, kClipMax);
        if (n < 1)
            return;
        Dim1(c.ClipKeyLocate, n);
        Dim1(c.ClipKeyRotate, n);
        Dim1(c.ClipKeySize, n);
        Dim1(c.ClipKeyTimes, n);
        // Times are kept relative to the start of the range, not to its first key. For a range
        // from 2 s, keys at 2.5 s and 3 s are stored as 0.5 and 1; pasted at 5 s they land at 5.5
        // s and 6 s.
        const double start = double(MotionSelStartX) / CellWidth / FramesPerSecond;
        for (int32_t v = 1; v <= n; ++v) {
            const size_t k = size_t(SelectedKeys[size_t(v)]);
            c.ClipKeyLocate[size_t(v)] = Motion.Locate[k];
            c.ClipKeyRotate[size_t(v)] = Motion.Rotate[k];
            c.ClipKeySize[size_t(v)] = Motion.Size[k];
            c.ClipKeyTimes[size_t(v)] = Motion.Times[k] - start;
        }
        c.ClipKeyCount = int16_t(n);
        if (cut) {
            // A range that starts at key 0 puts that key in the clipboard, yet RemoveMotionKeys
            // leaves it in the motion.
            RemoveMotionKeys(SelectedKeys[1], n);
            ActionPicture_Paint();
            SetCurrentKey(CurrentKey);
            KeysRemovedFromClip();
            return;
        }
    }
    UpdatePasteMenu();
}

bool ScheduleForm::MarkedRowPart(int32_t& part) const {
    if (LabelMarkY < 0)
        return false;
    // Turns the mark's height into a row counted from 1: a mark at 40 with a row height of 20 is
    // row 3. On failure part is left untouched, so callers must look at the result first.
    const int32_t r = LabelMarkY / RowHeight + 1;
    if (r > RowPartCount)
        return false;
    part = RowParts[size_t(r)];
    return true;
}

// The label column: every action of the row's part.
void ScheduleForm::CutOrCopyRowActions(bool cut) {
    KeyClipboard& c = Clip;
    // No label chosen, or one below the last part row: no part, so nothing to copy, and the
    // section keeps what it holds.
    int32_t p = -1;
    if (!MarkedRowPart(p)) {
        UpdatePasteMenu();
        return;
    }
    std::vector<int32_t> mine;
    for (int32_t i = 1; i <= Acts.Count && int32_t(mine.size()) < kClipMax; ++i)
        if (Acts.Part[size_t(i)] == p)
            mine.push_back(i);
    const int32_t n = int32_t(mine.size());
    Dim1(c.ClipActParts, n);
    Dim1(c.ClipActTimes, n);
    for (int32_t v = 1; v <= n; ++v) {
        c.ClipActParts[size_t(v)] = p;
        // Dividing by CellWidth gives seconds from the start of the path. Unlike the range copies,
        // nothing is subtracted, so a row pasted at a label gets its actions back at their own
        // times.
        c.ClipActTimes[size_t(v)] = Acts.TimePos[size_t(mine[size_t(v - 1)])] / CellWidth;
    }
    // A row with one action is stored with the count 1, not 0, since 0 would mean a single action
    // without a time of its own. A row without actions empties the section with -1.
    c.ClipActCount = int16_t(n > 0 ? n : -1);
    if (cut) {
        if (n > 0)
            DeletePartActions(p);
        RemoveRowPart(p);
        if (RowPartCount == 0) {
            Item(QStringLiteral("SetTrace")).SetVisible(false);
            Item(QStringLiteral("SetMove")).SetVisible(false);
        }
        LabelPicture_Paint();
        RoutePicture_Paint(1);
        KeysRemovedFromClip();
        return;
    }
    UpdatePasteMenu();
}

// The path page without a range: the key or action under the cursor.
void ScheduleForm::CutOrCopyPathItem(bool cut) {
    KeyClipboard& c = Clip;
    ViewKeyRecord& k = ViewKey;
    bool hit = false;
    HitTestKey(PathCursorX, hit, PickedItem);
    if (PickedItem < 0)
        return;
    if (PathSelRow == 0) {
        // Only the cut is refused here; copying a key from a path with two keys goes on below.
        if (cut && Kxi_GetLeadPointNum(EditPath) <= 2) {
            UpdatePasteMenu(); // a path keeps two keys at least
            return;
        }
        Dim1(c.ClipViews, 1);
        Dim1(c.ClipViewTimes, 1);
        Kxi_GetViewWithTime(EditPath, PickedItem, &k.Eye, &k.Direction, &k.Fov, &k.Bank,
                            &k.Distance, &k.Duration);
        // The copy must be made before the cut, because RemovePickedPathKey reads the key before
        // this one into the same ViewKey record. It also relies on the duration that was just
        // read.
        c.ClipViews[1] = k;
        c.ClipViewCount = 0;
        if (cut) {
            RemovePickedPathKey();
            KeysRemovedFromClip();
            return;
        }
    } else {
        if (cut && Acts.Count < 1) {
            UpdatePasteMenu();
            return;
        }
        Dim1(c.ClipActParts, 1);
        Dim1(c.ClipActTimes, 1);
        c.ClipActParts[1] = Acts.Part[size_t(PickedItem)];
        // A single action carries no time. On the path it is pasted at the cursor, while at a
        // label the 0 is used as it stands and puts the action at the start of the path.
        c.ClipActTimes[1] = 0;
        c.ClipActCount = 0;
        if (cut) {
            LastResult = Kxi_DeletePathAction(EditPath, Acts.Id[size_t(PickedItem)]);
            RemoveAction(PickedItem);
            RoutePicture_Paint(1);
            KeysRemovedFromClip();
            return;
        }
    }
    UpdatePasteMenu();
}

// The path page with a range: its keys or actions.
void ScheduleForm::CutOrCopyPathKeys(bool cut) {
    KeyClipboard& c = Clip;
    ViewKeyRecord& k = ViewKey;
    int32_t n = 0;
    CollectSelectedKeys(n);
    n = std::min(n, kClipMax);
    if (n < 1)
        return;
    if (PathSelRow == 0) {
        // No lower limit: the grid offers Cut for a range only when it does not start at key 0,
        // so that key stays.
        Dim1(c.ClipViews, n);
        Dim1(c.ClipViewTimes, n);
        const double start = double(PathSelStartX) / CellWidth / FramesPerSecond;
        // The sum is needed only by a cut, which hands it to the key before the range so that the
        // later keys keep their times.
        double sum = 0;
        for (int32_t v = 1; v <= n; ++v) {
            const int32_t i = SelectedKeys[size_t(v)];
            Kxi_GetViewWithTime(EditPath, i, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance,
                                &k.Duration);
            c.ClipViews[size_t(v)] = k;
            c.ClipViewTimes[size_t(v)] = PathKeyTimes[size_t(i)] - start;
            sum += k.Duration;
        }
        c.ClipViewCount = int16_t(n);
        if (cut) {
            RemoveSelectedPathKeys(n, sum);
            KeysRemovedFromClip();
            return;
        }
    } else if (PathSelRow == 1) {
        Dim1(c.ClipActParts, n);
        Dim1(c.ClipActTimes, n);
        // Actions are stored relative to the cursor, not to the start of the range as the keys
        // are, so a time can be negative. With the cursor at 3 s an action at 2.5 s is stored as
        // -0.5, and pasted at 6 s it lands at 5.5 s.
        const double cursor = double(PathCursorX) / CellWidth / FramesPerSecond;
        std::vector<int32_t> chosen(SelectedKeys.begin() + 1, SelectedKeys.begin() + 1 + n);
        // Running backwards lets a cut remove each entry right after it is copied, as the entries
        // still to come have lower indexes and don't shift. The clipboard slots keep the order of
        // the selection, since v is the slot in both cases.
        for (int32_t v = n; v >= 1; --v) {
            const int32_t i = chosen[size_t(v - 1)];
            c.ClipActParts[size_t(v)] = Acts.Part[size_t(i)];
            c.ClipActTimes[size_t(v)] = Acts.TimePos[size_t(i)] / CellWidth - cursor;
            if (cut) {
                LastResult = Kxi_DeletePathAction(EditPath, Acts.Id[size_t(i)]);
                RemoveAction(i);
            }
        }
        c.ClipActCount = int16_t(n);
        if (cut) {
            SelectedKeyCount = 0;
            RoutePicture_Paint(1);
            KeysRemovedFromClip();
            return;
        }
    }
    UpdatePasteMenu();
}

void ScheduleForm::CutOrCopy(bool cut) {
    if (PreviewRunning)
        PreviewCmd_Click();
    if (CurrentPage != 0) {
        CutOrCopyMotionKeys(cut);
        return;
    }
    // The label column is handled before the test for a path, because its row -1 has neither a
    // cursor cell nor a range.
    if (PathSelRow == -1) {
        CutOrCopyRowActions(cut);
        return;
    }
    if (EditPath == -1)
        return;
    if (PathSelEndX < 0) {
        CutOrCopyPathItem(cut);
        return;
    }
    CutOrCopyPathKeys(cut);
}

// --- paste ----------------------------------------------------------------------------------

void ScheduleForm::PasteMenu_Click() {
    if (PreviewRunning)
        PreviewCmd_Click();
    const KeyClipboard& c = Clip;
    if (CurrentPage != 0) {
        if (MotionCursorX < 0)
            return;
        const double t0 = double(MotionCursorX) / CellWidth / FramesPerSecond;
        if (c.ClipKeyCount == -1) {
            ActionPicture_Paint();
            return;
        }
        // Pastes one clipboard key and returns its index. A key that exists at time t is
        // overwritten, so two keys don't share a time; otherwise one is inserted at the place the
        // hit test gives for the pixel. The search is made anew for each key, since every insert
        // shifts the indexes behind it.
        auto put = [this, &c](double t, int32_t v, int32_t pixel) {
            int32_t k = -1;
            FindKeyAtTime(t, k);
            if (k == -1) {
                bool hit = false;
                HitTestKey(pixel, hit, k);
                // The index is held within 0 to KeyCount, as it is also used after the insert to
                // write into the lists.
                k = std::clamp(k, 0, Motion.KeyCount);
                InsertMotionKey(k);
            }
            const size_t i = size_t(k);
            Motion.Times[i] = float(t);
            Motion.Locate[i] = c.ClipKeyLocate[size_t(v)];
            Motion.Rotate[i] = c.ClipKeyRotate[size_t(v)];
            Motion.Size[i] = c.ClipKeySize[size_t(v)];
            return k;
        };
        if (c.ClipKeyCount == 0) {
            const int32_t k = put(t0, 1, MotionCursorX);
            SetCurrentKey(k);
            Item(QStringLiteral("AddMenu")).SetEnabled(false);
            SetMenus({"CopyMenu", "CutMenu", "DeleteMenu", "ShiftMenu"}, true);
            if (Item(QStringLiteral("SyncMenu")).Checked()) {
                // With SyncMenu checked the edited part is moved to the pasted key at once. The
                // conversion works on copies, so the clipboard key can be pasted again unchanged.
                KxVec3 p = c.ClipKeyLocate[1], r = c.ClipKeyRotate[1], s = c.ClipKeySize[1];
                KeyToPartOffset(p, r, s);
                LastResult = PlaceEditPart(p, r, s);
                QW_MAIN::RedrawViewsByKind(5);
            }
            ActionPicture_Paint();
            return;
        }
        for (int32_t v = 1; v <= c.ClipKeyCount; ++v) {
            const double t = t0 + c.ClipKeyTimes[size_t(v)];
            // The pixel is worked out back from the time: 1.5 s at a cell width of 8 and 30 frames
            // a second is pixel 360. Rounding to the nearest keeps a small float error from
            // falling into the pixel before. After the loop CurrentKey is the last key pasted.
            CurrentKey = put(t, v, int32_t(std::nearbyint(t * CellWidth * FramesPerSecond)));
        }
        Item(QStringLiteral("AddMenu")).SetEnabled(false);
        SetMenus({"CopyMenu", "CutMenu", "DeleteMenu", "ShiftMenu"}, true);
        SetCurrentKey(CurrentKey);
        ActionPicture_Paint();
        return;
    }
    if (EditPath == -1)
        return;
    if (PathCursorX < 0) {
        PasteActionsAtLabel();
        return;
    }
    PasteOnPath();
}

void ScheduleForm::PasteActionsAtLabel() {
    const KeyClipboard& c = Clip;
    if (LabelMarkY < 0 || c.ClipActCount == -1)
        return;
    const int32_t r = LabelMarkY / RowHeight + 1;
    // A part that gets a row of its own here is listed as a row once its actions are in.
    int32_t rowPart = -1;
    // Builds the position with the same expression and float cast that TimePathAction uses to
    // store it, so an action pasted twice at one time is found and left out the second time.
    auto absent = [this](int32_t part, double time) {
        int32_t found = -1;
        FindPartActionAt(part, float(CellWidth * time), found);
        return found == -1;
    };
    if (r <= RowPartCount) {
        const int32_t p = RowParts[size_t(r)];
        // A count of 0 still means one action in slot 1, so the loop must run once.
        const int32_t n = std::max<int32_t>(c.ClipActCount, 1);
        for (int32_t v = 1; v <= n; ++v)
            if (absent(p, c.ClipActTimes[size_t(v)])) {
                // On a part row the actions go to that row's part, whatever part they were copied
                // from. The times are taken from the clipboard as path times, with no cursor
                // added.
                AppendPathAction(LabelMarkY, p, c.ClipActTimes[size_t(v)]);
                SortPartActions(p);
            }
        if (c.ClipActCount == 0)
            EditPart = p;
    } else {
        // Below the last row the actions keep their own part. The first one's part decides the
        // row: the existing one if it has one, otherwise a new row.
        const int32_t q = c.ClipActParts[1];
        const int32_t s = RowOf(RowParts, RowPartCount, q);
        if (c.ClipActCount == 0) {
            EditPart = q;
            if (s != -1) {
                if (absent(q, c.ClipActTimes[1]))
                    AppendPathAction((s - 1) * RowHeight, q, c.ClipActTimes[1]);
                SortPartActions(q);
            } else {
                // The part's motion is found or made before its action is timed.
                rowPart = q;
                // EditPart is already the new part when LoadMotion runs, and the action exists in
                // the engine by then. Creating and timing are split into two calls just to let the
                // motion load between them.
                const size_t i = CreatePathActionEntry(ReservePartRow(), q);
                LoadMotion();
                TimePathAction(i, c.ClipActTimes[1]);
            }
        } else if (s != -1) {
            for (int32_t t = 1; t <= c.ClipActCount; ++t) {
                const int32_t part = c.ClipActParts[size_t(t)];
                if (absent(part, c.ClipActTimes[size_t(t)]))
                    AppendPathAction((s - 1) * RowHeight, part, c.ClipActTimes[size_t(t)]);
                SortPartActions(part);
            }
        } else {
            rowPart = q;
            const int32_t y = ReservePartRow();
            // The part had no row, so there are no earlier actions to compare with, and the
            // entries are added in clipboard order.
            for (int32_t v = 1; v <= c.ClipActCount; ++v)
                AppendPathAction(y, c.ClipActParts[size_t(v)], c.ClipActTimes[size_t(v)]);
        }
    }
    // Listing the row comes last because AddPartRow repaints the labels and sets the menus, which
    // should see the finished actions.
    if (rowPart != -1)
        AddPartRow(rowPart);
    Item(QStringLiteral("AddMenu")).SetEnabled(false);
    SetMenus({"ViewEditMenu", "CopyMenu", "CutMenu", "DeleteMenu", "ShiftMenu"}, true);
    RoutePicture_Paint(1);
}

void ScheduleForm::PasteOnPath() {
    const KeyClipboard& c = Clip;
    const double T = double(PathCursorX) / CellWidth / FramesPerSecond;
    auto viewKey = [this, &c](double t, int32_t v) {
        int32_t k = -1;
        // The key times are loaded before every search and again after an insert, because a key
        // pasted just before has changed both times and indexes.
        LoadPathKeyTimes();
        FindViewKeyAtTime(t, k);
        if (k == -1) {
            k = Kxi_InsertViewByTime(EditPath, t);
            LoadPathKeyTimes();
        }
        const ViewKeyRecord& from = c.ClipViews[size_t(v)];
        QW_UTIL::Vector3D e{from.Eye.x, from.Eye.y, from.Eye.z},
            d{from.Direction.x, from.Direction.y, from.Direction.z};
        float distance = from.Distance;
        // The clipboard key's duration isn't passed on: the pasted key's place comes from the time
        // t at which it was found or inserted.
        QW_UTIL::SetViewByDirection(EditPath, k, e, d, from.Fov, from.Bank, distance,
                                    "現在の視点");
        return k;
    };
    // A single view key is looked for first, and with one in the clipboard nothing is pasted
    // unless the cursor is on the view key row.
    if (c.ClipViewCount == 0) {
        if (PathSelRow != 0)
            return;
        const int32_t k = viewKey(T, 1);
        if (k > 0) {
            ViewKeyRecord& v = ViewKey;
            LastResult = Kxi_GetViewWithTime(EditPath, k, &v.Eye, &v.Direction, &v.Fov, &v.Bank,
                                             &v.Distance, &v.Duration);
            if (Item(QStringLiteral("SyncMenu")).Checked()) {
                QW_UTIL::Vector3D e{v.Eye.x, v.Eye.y, v.Eye.z},
                    d{v.Direction.x, v.Direction.y, v.Direction.z};
                QW_UTIL::SetViewByDirection(0, 0, e, d, v.Fov, v.Bank, v.Distance, "現在の視点");
                QW_MAIN::RedrawViewsByKind(3);
                QW_MAIN::DrawCameraMarks();
            }
        }
        RoutePicture_Paint(0);
        return;
    }
    // Several view keys are pasted only if the clipboard doesn't also hold a single action; in
    // that case the action is handled below.
    if (c.ClipActCount != 0 && c.ClipViewCount >= 1) {
        if (PathSelRow != 0)
            return;
        for (int32_t v = 1; v <= c.ClipViewCount; ++v)
            viewKey(T + c.ClipViewTimes[size_t(v)], v);
        RoutePicture_Paint(0);
        return;
    }
    if (c.ClipActCount == -1 || PathSelRow != 1)
        return;
    // One or several path actions at the row under the cursor.
    const int32_t Y = PathSelRowY + (PathScrollRow - 1) * RowHeight;
    const int32_t r = Y / RowHeight + 1;
    // P is on the scale of TimePos, seconds times CellWidth, while T is in seconds. The searches
    // take the first and the engine calls the second.
    const float P = float(PathCursorX / double(FramesPerSecond));
    int32_t rowPart = -1;
    auto absentAt = [this](int32_t part, float at) {
        int32_t found = -1;
        FindPartActionAt(part, at, found);
        return found == -1;
    };
    if (c.ClipActCount == 0) {
        int32_t part = -1, rowY = -1;
        bool fresh = false;
        if (r <= RowPartCount) {
            part = RowParts[size_t(r)];
            rowY = Y;
        } else {
            part = c.ClipActParts[1];
            const int32_t s = RowOf(RowParts, RowPartCount, part);
            fresh = s == -1;
            rowY = fresh ? -1 : (s - 1) * RowHeight;
        }
        // The place is taken by an action of the same part, so nothing is added, but the menus are
        // still set as for a cell that holds an action.
        if (!fresh && !absentAt(part, P)) {
            Item(QStringLiteral("AddMenu")).SetEnabled(false);
            SetMenus({"ViewEditMenu", "CopyMenu", "CutMenu", "DeleteMenu", "ShiftMenu"}, true);
            RoutePicture_Paint(1);
            return;
        }
        // The row's y is reserved now because the entry needs it. The row is listed at the end, so
        // until then RowPartCount is still the old count.
        if (fresh) {
            rowPart = part;
            rowY = ReservePartRow();
        }
        Acts.Dim(Acts.Count + 1);
        const size_t i = size_t(Acts.Count);
        Acts.TimePos[i] = P;
        Acts.RowY[i] = rowY;
        Acts.Part[i] = part;
        Acts.Id[i] = -1;
        EditPart = part;
        EditActIndex = Acts.Count;
        // A part without a row has its motion loaded before the action is bound, and needs no
        // sorting since it has no other actions listed.
        if (fresh)
            LoadMotion();
        BindEditPartAction();
        if (!fresh)
            SortPartActions(EditPart);
    } else {
        const double base = PathCursorX / double(FramesPerSecond);
        auto position = [&](int32_t v) {
            // Equals CellWidth times the new time in seconds. With the cursor at 600, 30 frames a
            // second, a cell width of 10 and a clipboard time of 0.5, it is 20 + 5 = 25, which
            // stands for 2.5 s.
            return float(base + CellWidth * c.ClipActTimes[size_t(v)]);
        };
        if (r <= RowPartCount) {
            const int32_t p = RowParts[size_t(r)];
            // One sort puts back one entry out of place: each pasted action is sorted in as it
            // comes, so the part's actions stay in time order.
            for (int32_t v = 1; v <= c.ClipActCount; ++v)
                if (absentAt(p, position(v))) {
                    AppendPathAction(Y, p, T + c.ClipActTimes[size_t(v)]);
                    SortPartActions(p);
                }
        } else {
            const int32_t s = RowOf(RowParts, RowPartCount, c.ClipActParts[1]);
            if (s != -1) {
                for (int32_t u = 1; u <= c.ClipActCount; ++u) {
                    const int32_t part = c.ClipActParts[size_t(u)];
                    // The check runs against the list as it is now, including what this loop has
                    // added, so two clipboard actions of one part at the same position leave one
                    // entry.
                    if (absentAt(part, position(u)))
                        AppendPathAction((s - 1) * RowHeight, part,
                                         T + c.ClipActTimes[size_t(u)]);
                    SortPartActions(part);
                }
            } else {
                rowPart = c.ClipActParts[1];
                const int32_t y = ReservePartRow();
                // All the pasted actions share the reserved y, so a new part row takes them all
                // in, in clipboard order.
                for (int32_t v = 1; v <= c.ClipActCount; ++v)
                    AppendPathAction(y, c.ClipActParts[size_t(v)], T + c.ClipActTimes[size_t(v)]);
            }
        }
    }
    if (rowPart != -1)
        AddPartRow(rowPart);
    // The cursor's cell is now treated as holding an action, so adding is turned off and the
    // commands that need one are turned on.
    Item(QStringLiteral("AddMenu")).SetEnabled(false);
    SetMenus({"ViewEditMenu", "CopyMenu", "CutMenu", "DeleteMenu", "ShiftMenu"}, true);
    RoutePicture_Paint(1);
}

} // namespace tessaline
