/*
 * Runs the commands on a list of primitives: selection, measuring, picking, snapping, editing and
 * painting. Objects that are not alive may still sit in objects_, so queries and commands check
 * IsAlive, usually through ForEachAlive. Selected objects are edited by replacement: an altered
 * copy is marked as born here, the original passes on its flags and is killed, and the copies are
 * appended once the walk is over. OffsetAll, ScaleAll and RemapLayers differ, changing every
 * object in place whether alive or not. A primary mark on a selected primitive names the reference
 * for alignment, and the copy mode of mdGroup is shared state that commands set and restore around
 * their work.
 */
#include "polyplug/primitive_list.h"

#include "polyplug/app.h"
#include "polyplug/group.h"
#include "polyplug/kinds.h"
#include "polyplug/primitive.h"
#include "polyplug/viewport.h"

#include <classlib/archive.h>

#include <QPainter>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace polyplug {

namespace {
// An unchecked cast: it relies on this list holding nothing but mdPrimitive objects, the class
// that ElementClass names.
mdPrimitive* Prim(mdData* d) {
    return static_cast<mdPrimitive*>(d);
}

// Adds r to a running union and counts it. The first box is copied, not merged, so the start value
// of acc never enters the result. Each union needs its own counter.
void Unite(mdRect& acc, const mdRect& r, int& count) {
    if (count++ == 0)
        acc = r;
    else
        acc.UnionRect(acc, r);
}

// Puts the copy mode back however the command ends.
class CopyModeScope {
public:
    explicit CopyModeScope(int mode) : previous_(mdGroup::GetCopyMode()) {
        mdGroup::SetCopyMode(mode);
    }
    ~CopyModeScope() { mdGroup::SetCopyMode(previous_); }
    // Not copyable, since a second scope object would restore the mode a second time.
    CopyModeScope(const CopyModeScope&) = delete;
    CopyModeScope& operator=(const CopyModeScope&) = delete;

private:
    int previous_;
};

// Supplies the lock test that IsLayerSelectable lacks. Without a document nothing is locked.
bool LockedOut(const mdPrimitive& p, const CPolyplugDoc* doc) {
    if (!doc)
        return false;
    return (doc->m_floorLock && IsFloorKind(&p)) || (doc->m_ceilingLock && IsCeilingKind(&p));
}
} // namespace

const classlib::CRuntimeClass mdPrimitiveList::runtimeClass =
    classlib::CRuntimeClass::Make<mdPrimitiveList>(
        "mdPrimitiveList", classlib::VERSIONABLE_SCHEMA | 1, &mdDataList::runtimeClass);

const classlib::CRuntimeClass* mdPrimitiveList::ElementClass() const {
    return &mdPrimitive::runtimeClass;
}

// Makes each group among the objects refer to this list. It runs before the base class append,
// while the container passed in still holds the objects.
void mdPrimitiveList::PointGroupsHere(const std::list<mdData*>& objects) {
    for (mdData* obj : objects)
        if (obj->IsKindOf(&mdGroup::runtimeClass))
            static_cast<mdGroup*>(obj)->SetList(this);
}

void mdPrimitiveList::AppendList(std::list<mdData*>& objects) {
    PointGroupsHere(objects);
    mdDataList::AppendList(objects);
}

void mdPrimitiveList::AppendDataList(mdDataList& other) {
    PointGroupsHere(other.Objects());
    mdDataList::AppendDataList(other);
}

void mdPrimitiveList::AppendObject(mdData* obj) {
    mdDataList::AppendObject(obj);
}

void mdPrimitiveList::Append(mdPrimitive* prim) {
    AppendObject(prim);
}

mdPrimitiveList* mdPrimitiveList::ReadPrimitiveList(classlib::CArchive& ar) {
    return ar.ReadObjectAs<mdPrimitiveList>();
}

// Visits every object, including those not alive. Use ForEachAlive unless dead objects must change
// too.
void mdPrimitiveList::ForEach(const std::function<void(mdPrimitive&)>& f) const {
    for (mdData* obj : objects_)
        f(*Prim(obj));
}

// f must not add to or remove from objects_. Commands that could do so gather pointers first and
// work on those afterwards.
void mdPrimitiveList::ForEachAlive(const std::function<void(mdPrimitive&)>& f) const {
    for (mdData* obj : objects_)
        if (obj->IsAlive(*this))
            f(*Prim(obj));
}

// ---- Selection ----

int mdPrimitiveList::DeselectAll(mdRect* rect) {
    int count = 0;
    mdRect acc;
    ForEachAlive([&](mdPrimitive& p) {
        if (!p.IsSelected())
            return;
        mdRect r;
        p.GetBoundRect(r);
        Unite(acc, r, count);
        p.Deselect();
    });
    if (rect)
        *rect = acc;
    return count;
}

int mdPrimitiveList::SelectAll() {
    // Clears the old selection first, so that no earlier primary mark survives beside the one set
    // below.
    DeselectAll(nullptr);
    int count = 0;
    ForEachAlive([&](mdPrimitive& p) {
        if (!p.IsLayerSelectable())
            return;
        // The first object accepted becomes the primary one; the rest are plainly selected.
        if (count++ == 0)
            p.SelectMarked();
        else
            p.Select();
    });
    return count;
}

// Adds to the selection and returns only the number of newly selected objects; those already
// selected are not counted.
int mdPrimitiveList::SelectInRect(const mdRect& r) {
    int count = 0;
    ForEachAlive([&](mdPrimitive& p) {
        if (p.IsInGroupMember() || p.IsSelected() || !p.IsSelectable() || !p.IntersectsRect(r))
            return;
        p.Select();
        ++count;
    });
    return count;
}

// Narrows the selection to what meets r and returns how many remain. Group members are left as
// they are and not counted.
int mdPrimitiveList::KeepSelectedInRect(const mdRect& r) {
    int count = 0;
    ForEachAlive([&](mdPrimitive& p) {
        if (p.IsInGroupMember() || !p.IsSelected())
            return;
        if (p.IntersectsRect(r))
            ++count;
        else
            p.Deselect();
    });
    return count;
}

// Moves the selection to the touched objects, which are the copies ReplaceSelected makes in mode
// 1. The first becomes primary, and each touched flag is cleared so that the next call does not
// pick the object up again.
void mdPrimitiveList::SelectTouched() {
    bool first = true;
    ForEachAlive([&](mdPrimitive& p) {
        if (p.IsSelected())
            p.Deselect();
        if (!p.IsTouched())
            return;
        if (first)
            p.SelectMarked();
        else
            p.SelectUnmark();
        first = false;
        p.ClearTouched();
    });
}

void mdPrimitiveList::ClearPrimaryMarks() {
    ForEachAlive([](mdPrimitive& p) {
        if (p.IsMarked())
            p.SelectUnmark();
    });
}

// Does not remove a mark that another object already has. Call ClearPrimaryMarks first if there
// must be only one.
void mdPrimitiveList::MarkFirstSelectedPrimary() {
    for (mdData* obj : objects_) {
        mdPrimitive* p = Prim(obj);
        if (p->IsAlive(*this) && p->IsSelected()) {
            p->SelectMarked();
            return;
        }
    }
}

// Returns the first marked object in list order, or null if none is marked. The align commands do
// nothing in that case.
mdPrimitive* mdPrimitiveList::GetPrimarySelection() const {
    for (mdData* obj : objects_)
        if (obj->IsAlive(*this) && Prim(obj)->IsMarked())
            return Prim(obj);
    return nullptr;
}

int mdPrimitiveList::CountAlive() const {
    int n = 0;
    ForEachAlive([&](mdPrimitive&) { ++n; });
    return n;
}

int mdPrimitiveList::CountSelectedTopLevel() const {
    int n = 0;
    ForEachAlive([&](mdPrimitive& p) {
        if (p.IsSelected() && !p.IsInGroupMember())
            ++n;
    });
    return n;
}

namespace {
// The first matching test wins, so an object gets one bit even if several tests accept it. The
// special kinds therefore stand before the general ones: floor, ceiling and pillar before polygon,
// wall before polyline.
int KindBit(const mdPrimitive& p) {
    if (IsFloorKind(&p))
        return mdPrimitiveList::kKindFloor;
    if (IsCeilingKind(&p))
        return mdPrimitiveList::kKindCeiling;
    if (IsPillarKind(&p))
        return mdPrimitiveList::kKindPillar;
    if (IsPolygonKind(&p))
        return mdPrimitiveList::kKindPolygon;
    if (IsWallKind(&p))
        return mdPrimitiveList::kKindWall;
    if (IsPolylineKind(&p))
        return mdPrimitiveList::kKindPolyline;
    if (IsTextKind(&p))
        return mdPrimitiveList::kKindText;
    if (IsPartKind(&p))
        return mdPrimitiveList::kKindPart;
    if (IsDoorKind(&p))
        return mdPrimitiveList::kKindDoor;
    if (IsDimensionKind(&p))
        return mdPrimitiveList::kKindDimension;
    if (IsGroupKind(&p))
        return mdPrimitiveList::kKindGroup;
    return 0;
}

// Unlike KindBit, the cases may overlap: a wall that is also a polyline matches Wall and
// OpenOutline, but not PlainPolyline.
bool Matches(const mdPrimitive& p, mdPrimitiveList::Select kind) {
    using S = mdPrimitiveList::Select;
    switch (kind) {
    case S::OpenOutline:
        return IsPolylineKind(&p) && !IsPolygonKind(&p);
    case S::PlainPolyline:
        return IsPolylineKind(&p) && !IsPolygonKind(&p) && !IsWallKind(&p);
    case S::Polygon:
        return IsPolygonKind(&p);
    case S::PlainOrCeilingPolygon:
        return IsPolygonKind(&p) && !IsFloorKind(&p) && !IsPillarKind(&p);
    case S::Wall:
        return IsWallKind(&p);
    case S::Floor:
        return IsFloorKind(&p);
    case S::Ceiling:
        return IsCeilingKind(&p);
    case S::Pillar:
        return IsPillarKind(&p);
    case S::Text:
        return IsTextKind(&p);
    case S::Part:
        return IsPartKind(&p);
    case S::Door:
        return IsDoorKind(&p);
    case S::Dimension:
        return IsDimensionKind(&p);
    }
    return false;
}
} // namespace

// Returns the kind shared by the selected objects, or 0 if the kinds are mixed. Objects of no
// known kind count towards n but do not affect the kind.
int mdPrimitiveList::GetSelectedKinds(int* count) const {
    // Two walls leave mask at the wall bit. A wall and a text have no bit in common, so mask drops
    // to 0. found covers the empty selection, where mask is still 2047 but the result must be 0.
    int mask = 2047, found = 0, n = 0;
    ForEachAlive([&](mdPrimitive& p) {
        if (!p.IsSelected())
            return;
        ++n;
        if (const int bit = KindBit(p)) {
            mask &= bit;
            found |= bit;
        }
    });
    if (count)
        *count = n;
    return mask & found;
}

mdPrimitive* mdPrimitiveList::GetFirstSelected(Select kind) const {
    for (mdData* obj : objects_) {
        mdPrimitive* p = Prim(obj);
        if (p->IsAlive(*this) && p->IsSelected() && Matches(*p, kind))
            return p;
    }
    return nullptr;
}

// Adds up polylines that are not polygons; walls that are polylines are included.
double mdPrimitiveList::GetSelectedLengthSum() const {
    double sum = 0.0;
    ForEachAlive([&](mdPrimitive& p) {
        if (p.IsSelected() && Matches(p, Select::OpenOutline))
            sum += p.GetLength();
    });
    return sum;
}

double mdPrimitiveList::GetSelectedAreaSum() const {
    double sum = 0.0;
    ForEachAlive([&](mdPrimitive& p) {
        if (p.IsSelected() && IsPolygonKind(&p))
            sum += p.GetArea();
    });
    return sum;
}

// ---- Bounds ----

int mdPrimitiveList::GetSelectedBounds(mdRect& out) const {
    int count = 0;
    mdRect acc;
    ForEachAlive([&](mdPrimitive& p) {
        if (!p.IsSelected())
            return;
        mdRect r;
        p.GetBoundRect(r);
        Unite(acc, r, count);
    });
    out = acc;
    return count;
}

// Gives two unions over the same objects: stored from the saved boxes, extent from what
// GetBoundRect reports. The two counters run in step, but each Unite needs its own to recognise
// the first box.
int mdPrimitiveList::GetSelectedBoundsEx(mdRect& stored, mdRect* extent) const {
    int count = 0, count2 = 0;
    mdRect acc, acc2;
    ForEachAlive([&](mdPrimitive& p) {
        if (!p.IsSelected())
            return;
        Unite(acc, p.StoredBounds(), count);
        mdRect r;
        p.GetBoundRect(r);
        Unite(acc2, r, count2);
    });
    stored = acc;
    if (extent)
        *extent = acc2;
    return count;
}

// Uses shown layers, whatever the selection. With no document or nothing shown it returns 0, and
// out is a default mdRect.
int mdPrimitiveList::GetVisibleBounds(mdRect& out) const {
    int count = 0;
    mdRect acc;
    ForEachAlive([&](mdPrimitive& p) {
        if (p.IsOnShownLayer())
            Unite(acc, p.StoredBounds(), count);
    });
    out = acc;
    return count;
}

// ---- Picking ----

mdPrimitive* mdPrimitiveList::HitTestHandles(const mdViewport& vp, QPainter* dc, const QPoint& p,
                                             int& index) {
    for (mdData* obj : objects_) {
        mdPrimitive* prim = Prim(obj);
        // A selected primitive can be grabbed even when its layer is not selectable.
        if (!prim->IsAlive(*this) || !(prim->IsSelected() || prim->IsLayerSelectable()))
            continue;
        int i = 0;
        if (mdPrimitive* hit = prim->HitTestHandle(vp, dc, p, i)) {
            index = i;
            return hit;
        }
    }
    return nullptr;
}

// Picks by kind first and by list position second: pillar, wall, floor, any other kind, then
// ceiling. A point over both a floor and a text gives the floor; over a ceiling and a text, the
// text. With selectedOnly, layer state and locks are not consulted.
mdPrimitive* mdPrimitiveList::Pick(const mdPoint& p, double t, bool selectedOnly) const {
    mdPrimitive *wall = nullptr, *floor = nullptr, *ceiling = nullptr, *other = nullptr;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        mdPrimitive* prim = Prim(*it);
        if (!prim->IsAlive(*this) || prim->IsInGroupMember())
            continue;
        if (selectedOnly ? !prim->IsSelected() : !prim->IsSelectable())
            continue;
        if (!prim->HitTest(p, t))
            continue;
        // Nothing outranks a pillar, so the walk can stop here even if a wall was hit earlier.
        if (IsPillarKind(prim))
            return prim;
        // A later hit overwrites an earlier one of the same class. As the walk runs from the back,
        // the object nearest the front of the list is kept.
        if (IsWallKind(prim))
            wall = prim;
        else if (IsFloorKind(prim))
            floor = prim;
        else if (IsCeilingKind(prim))
            ceiling = prim;
        else
            other = prim;
    }
    if (wall)
        return wall;
    if (floor)
        return floor;
    if (other)
        return other;
    return ceiling;
}

// A selected object under the point is preferred, so a click on overlapping objects keeps the
// current one.
mdPrimitive* mdPrimitiveList::FindAt(const mdPoint& p, double t) const {
    if (mdPrimitive* hit = Pick(p, t, true))
        return hit;
    return Pick(p, t, false);
}

// Returns true with a selected hit in out. Otherwise it returns false, and out holds the
// unselected hit nearest the end of the list, or null if there is none.
bool mdPrimitiveList::PickAt(const mdPoint& p, double t, mdPrimitive*& out) const {
    const CPolyplugDoc* doc = CurrentDocument();
    mdPrimitive* firstUnselected = nullptr;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        mdPrimitive* prim = Prim(*it);
        if (!prim->IsAlive(*this) || !(prim->IsSelected() || prim->IsLayerSelectable()))
            continue;
        if (LockedOut(*prim, doc) || !prim->HitTest(p, t))
            continue;
        if (prim->IsSelected()) {
            out = prim;
            return true;
        }
        // Only remembered, not returned, because a selected hit further on still takes precedence.
        if (!firstUnselected)
            firstUnselected = prim;
    }
    out = firstUnselected;
    return false;
}

// Finds the object to select next among those stacked at p, going from the end of the list to its
// start and wrapping round. Returns null if no hit is selected or if all of them are.
mdPrimitive* mdPrimitiveList::CycleAt(const mdPoint& p, double t) const {
    const CPolyplugDoc* doc = CurrentDocument();
    std::vector<mdPrimitive*> hits;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        mdPrimitive* prim = Prim(*it);
        if (!prim->IsAlive(*this) || !(prim->IsSelected() || prim->IsLayerSelectable()))
            continue;
        if (LockedOut(*prim, doc) || !prim->HitTest(p, t))
            continue;
        hits.push_back(prim);
    }
    const auto anchor = std::find_if(hits.begin(), hits.end(),
                                     [](const mdPrimitive* h) { return h->IsSelected(); });
    if (anchor == hits.end())
        return nullptr;
    const std::size_t a = static_cast<std::size_t>(anchor - hits.begin());
    for (std::size_t k = 1; k < hits.size(); ++k) {
        // With three hits and the selected one at index 1, the order tried is 2, then 0. Starting
        // k at 1 leaves out the anchor itself.
        mdPrimitive* h = hits[(a + k) % hits.size()];
        if (!h->IsSelected())
            return h;
    }
    return nullptr;
}

// Looks for a hit that comes after a selected object in the list. There is no wrap-around, and the
// selected object need not lie at p. The floor and ceiling locks are not checked here.
mdPrimitive* mdPrimitiveList::FindNextSelectable(const mdPoint& p, double t) const {
    bool passed = false;
    for (mdData* obj : objects_) {
        mdPrimitive* prim = Prim(obj);
        if (!prim->IsAlive(*this))
            continue;
        if (prim->IsSelected()) {
            passed = true;
            continue;
        }
        if (passed && prim->IsLayerSelectable() && prim->HitTest(p, t))
            return prim;
    }
    return nullptr;
}

// The same search from the back, so the result comes before a selected object in the list.
mdPrimitive* mdPrimitiveList::FindPrevSelectable(const mdPoint& p, double t) const {
    bool passed = false;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        mdPrimitive* prim = Prim(*it);
        if (!prim->IsAlive(*this))
            continue;
        if (prim->IsSelected()) {
            passed = true;
            continue;
        }
        if (passed && prim->IsLayerSelectable() && prim->HitTest(p, t))
            return prim;
    }
    return nullptr;
}

// ---- Snap candidates ----

namespace {
// Empties one table and lets each eligible primitive add its candidates within the square around
// p. Returns kSnapFull once a primitive reports it, else kSnapAdded or kSnapNone depending on what
// the table holds.
template <class Table, class Collect>
int CollectCandidates(const mdPrimitiveList& list, Table& table, const mdPoint& p, double r,
                      bool excludeSelected, Collect collect) {
    // r is half the side: p = (100, 50) with r = 5 gives 95 to 105 by 45 to 55. Corners of the
    // square lie further from p than r.
    const mdRect square(p.x - r, p.y - r, p.x + r, p.y + r);
    table.Clear();
    bool full = false;
    list.ForEachAlive([&](mdPrimitive& prim) {
        // ForEachAlive cannot be stopped early, so once the table is full the remaining primitives
        // are merely skipped. Layer 5 never yields candidates.
        if (full || !prim.IsOnShownLayer() || prim.IsInGroupMember() || prim.GetLayer() == 5)
            return;
        // Lets a caller that is moving the selection avoid snapping it to itself.
        if (excludeSelected && prim.IsSelected())
            return;
        if (collect(prim, square) == kSnapFull)
            full = true;
    });
    if (full)
        return kSnapFull;
    return table.count > 0 ? kSnapAdded : kSnapNone;
}
} // namespace

int mdPrimitiveList::CollectSegmentSnapCandidates(mdSnapCandidates& store, const mdPoint& p,
                                                  double r, bool excludeSelected) {
    // The table given here must be the one the callback fills, as it is the one cleared and
    // counted. The other tables in store keep their contents.
    return CollectCandidates(
        *this, store.segments, p, r, excludeSelected,
        [&](mdPrimitive& prim, const mdRect& sq) { return prim.CollectSegmentSnaps(store, sq); });
}

int mdPrimitiveList::CollectPointSnapCandidates(mdSnapCandidates& store, const mdPoint& p, double r,
                                                bool excludeSelected) {
    return CollectCandidates(
        *this, store.points, p, r, excludeSelected,
        [&](mdPrimitive& prim, const mdRect& sq) { return prim.CollectPointSnaps(store, sq); });
}

// ---- Edit commands ----

void mdPrimitiveList::ReplaceSelected(int mode,
                                      const std::function<bool(const mdPrimitive&)>& accept,
                                      const MakeCopyFn& make) {
    std::list<mdData*> made;
    // Deletes the copies made so far if accept or make throws before they reach the list.
    struct Guard {
        std::list<mdData*>& objects;
        bool done = false;
        ~Guard() {
            if (!done)
                for (mdData* d : objects)
                    delete d;
        }
    } guard{made};
    // Group copies append their members while the walk runs; they are not visited.
    std::size_t n = objects_.size();
    // Counts down from the initial size instead of testing for end(), which would move on as
    // members are added. Appending to a std::list leaves the iterator valid.
    for (auto it = objects_.begin(); n > 0; ++it, --n) {
        mdPrimitive* p = Prim(*it);
        if (!p->IsAlive(*this) || !p->IsSelected() || !accept(*p))
            continue;
        mdPrimitive* copy = make(*p);
        made.push_back(copy);
        copy->SetBorn(*this);
        if (mode == 0)
            p->ReplaceWith(*this, copy);
        else if (mode == 1 && !copy->IsInGroupMember())
            copy->SetTouched();
    }
    // Must be set before the copies are handed over, or the guard would delete objects that the
    // list now holds.
    guard.done = true;
    AppendList(made);
}

// Group copying consults the shared copy mode, so the mode is set for the whole walk and put back
// afterwards, even if make throws.
void mdPrimitiveList::TransformSelectedWithMode(int mode, const MakeCopyFn& make) {
    CopyModeScope scope(mode);
    ReplaceSelected(
        mode, [](const mdPrimitive&) { return true; }, make);
}

void mdPrimitiveList::TransformSelected(double dx, double dy, int mode) {
    TransformSelectedWithMode(mode, [&](const mdPrimitive& p) { return p.CopyOffset(dx, dy); });
}

void mdPrimitiveList::MoveSelectedFromTo(const mdPoint& from, const mdPoint& to, int mode) {
    TransformSelectedWithMode(mode, [&](const mdPrimitive& p) { return p.CopyMoveBy(from, to); });
}

void mdPrimitiveList::RotateSelected(double angle, const mdPoint& centre, int mode) {
    TransformSelectedWithMode(mode,
                              [&](const mdPrimitive& p) { return p.CopyRotate(angle, centre); });
}

// Each object turns about the centre of its own stored box, so the objects keep their places,
// whereas RotateSelected swings them all round one centre.
void mdPrimitiveList::RotateSelectedEach(double angle, int mode) {
    TransformSelectedWithMode(mode, [&](const mdPrimitive& p) {
        return p.CopyRotate(angle, p.StoredBounds().CenterPoint());
    });
}

void mdPrimitiveList::MirrorSelectedAboutLine(const mdPoint& p1, const mdPoint& p2, int mode) {
    TransformSelectedWithMode(mode, [&](const mdPrimitive& p) { return p.CopyMirror(p1, p2); });
}

void mdPrimitiveList::MirrorSelectedX(double x, int mode) {
    TransformSelectedWithMode(mode, [&](const mdPrimitive& p) { return p.CopyMirrorX(x); });
}

void mdPrimitiveList::MirrorSelectedY(double y, int mode) {
    TransformSelectedWithMode(mode, [&](const mdPrimitive& p) { return p.CopyMirrorY(y); });
}

// Goes through CopyMagnify, whereas ScaleAll uses Scale; the two are separate operations on a
// primitive.
void mdPrimitiveList::ScaleSelected(double fx, double fy, const mdPoint& centre, int mode) {
    TransformSelectedWithMode(mode,
                              [&](const mdPrimitive& p) { return p.CopyMagnify(fx, fy, centre); });
}

// Always replaces, since mode 0 is fixed. The copies take over the flags, so the selection
// survives the change of layer.
void mdPrimitiveList::MoveSelectedToLayer(int layer) {
    ReplaceSelected(
        0, [](const mdPrimitive&) { return true; },
        [&](const mdPrimitive& p) { return p.CopyToLayer(layer); });
}

void mdPrimitiveList::MoveVertex(mdPrimitive* prim, int index, const mdPoint& point) {
    for (mdData* obj : objects_) {
        // prim is followed only after it has been found in the list, so a pointer that is not in
        // the list is ignored.
        if (obj != prim)
            continue;
        if (!prim->IsAlive(*this) || !prim->IsSelected())
            return;
        // Holds the copy until it goes into made, so that an exception in between does not leak
        // it.
        std::unique_ptr<mdPrimitive> copy(prim->CopyWithVertex(index, point));
        copy->SetBorn(*this);
        prim->ReplaceWith(*this, copy.get());
        std::list<mdData*> made{copy.release()};
        AppendList(made);
        return;
    }
}

// Replaces every selected object except the marked one, which stays put as the reference. Without
// a mark nothing happens.
void mdPrimitiveList::AlignSelected(const MakeCopyFn& make) {
    if (!GetPrimarySelection())
        return;
    ReplaceSelected(
        0, [](const mdPrimitive& p) { return !p.IsMarked(); }, make);
}

void mdPrimitiveList::AlignSelectedLeft() {
    if (const mdPrimitive* ref = GetPrimarySelection()) {
        // The edge is read and captured by value before any object is replaced, so each copy is
        // aligned to the same figure.
        const double x = ref->StoredBounds().left;
        AlignSelected([x](const mdPrimitive& p) { return p.CopyAlignLeft(x); });
    }
}

void mdPrimitiveList::AlignSelectedHCenter() {
    if (const mdPrimitive* ref = GetPrimarySelection()) {
        const double x = (ref->StoredBounds().left + ref->StoredBounds().right) * 0.5;
        AlignSelected([x](const mdPrimitive& p) { return p.CopyAlignHCenter(x); });
    }
}

void mdPrimitiveList::AlignSelectedRight() {
    if (const mdPrimitive* ref = GetPrimarySelection()) {
        const double x = ref->StoredBounds().right;
        AlignSelected([x](const mdPrimitive& p) { return p.CopyAlignRight(x); });
    }
}

void mdPrimitiveList::AlignSelectedTop() {
    if (const mdPrimitive* ref = GetPrimarySelection()) {
        const double y = ref->StoredBounds().top;
        AlignSelected([y](const mdPrimitive& p) { return p.CopyAlignTop(y); });
    }
}

void mdPrimitiveList::AlignSelectedVCenter() {
    if (const mdPrimitive* ref = GetPrimarySelection()) {
        const double y = (ref->StoredBounds().bottom + ref->StoredBounds().top) * 0.5;
        AlignSelected([y](const mdPrimitive& p) { return p.CopyAlignVCenter(y); });
    }
}

void mdPrimitiveList::AlignSelectedBottom() {
    if (const mdPrimitive* ref = GetPrimarySelection()) {
        const double y = ref->StoredBounds().bottom;
        AlignSelected([y](const mdPrimitive& p) { return p.CopyAlignBottom(y); });
    }
}

void mdPrimitiveList::CopySelectedToLayers(const std::array<bool, 12>& layers) {
    // The selected groups stay, so their copies must keep the members they copy.
    CopyModeScope scope(1);
    std::list<mdData*> made;
    // Gathered beforehand because copying a group can append members to objects_, which must not
    // happen inside the walk.
    std::vector<mdPrimitive*> selected;
    ForEachAlive([&](mdPrimitive& p) {
        if (p.IsSelected())
            selected.push_back(&p);
    });
    for (mdPrimitive* p : selected) {
        // One copy for each ticked layer, so two objects and three layers give six copies. The
        // originals stay, and a ticked layer that an object is already on gets a copy too.
        for (int i = 0; i < 12; ++i) {
            if (!layers[static_cast<std::size_t>(i)])
                continue;
            mdPrimitive* copy = p->CopyToLayer(i);
            copy->SetBorn(*this);
            made.push_back(copy);
        }
    }
    AppendList(made);
}

// Packs the selected top-level objects edge to edge: the first in order stays where it is, and
// each following one is moved up against the one before. Needs at least two objects.
void mdPrimitiveList::Distribute(bool horizontal) {
    struct Record {
        mdPrimitive* prim;
        mdRect bounds;
    };
    std::vector<Record> table;
    ForEachAlive([&](mdPrimitive& p) {
        if (p.IsSelected() && !p.IsInGroupMember())
            table.push_back({&p, p.StoredBounds()});
    });
    if (table.size() < 2)
        return;
    if (horizontal)
        std::sort(table.begin(), table.end(), [](const Record& a, const Record& b) {
            // Orders by left edge; the other edges only break ties, so that objects with the same
            // left edge have a definite order.
            return std::tie(a.bounds.left, a.bounds.right, a.bounds.top, a.bounds.bottom) <
                   std::tie(b.bounds.left, b.bounds.right, b.bounds.top, b.bounds.bottom);
        });
    else
        std::sort(table.begin(), table.end(), [](const Record& a, const Record& b) {
            // a and b are swapped for top and bottom, which sorts those downwards from the
            // highest, while left and right still sort upwards.
            return std::tie(b.bounds.top, b.bounds.bottom, a.bounds.left, a.bounds.right) <
                   std::tie(a.bounds.top, a.bounds.bottom, b.bounds.left, b.bounds.right);
        });
    // The edge where the next object starts. Boxes 0 to 10, 15 to 20 and 30 to 42 keep the first;
    // the second then starts at 10 and the third at 15, ending at 27.
    double c = horizontal ? table[0].bounds.right : table[0].bounds.bottom;
    std::list<mdData*> made;
    for (std::size_t i = 1; i < table.size(); ++i) {
        const Record& r = table[i];
        mdPrimitive* copy;
        if (horizontal) {
            copy = r.prim->CopyAlignLeft(c);
            c += r.bounds.Width();
        } else {
            copy = r.prim->CopyAlignTop(c);
            // y grows upwards, so the edge moves down: after a bottom at 90, an object of height 5
            // gets its top at 90 and the next one starts at 85.
            c -= r.bounds.Height();
        }
        copy->SetBorn(*this);
        r.prim->ReplaceWith(*this, copy);
        made.push_back(copy);
    }
    AppendList(made);
}

void mdPrimitiveList::DistributeSelectedX() {
    Distribute(true);
}
void mdPrimitiveList::DistributeSelectedY() {
    Distribute(false);
}

// Kills the selected objects and returns their number, with the union of their boxes in rect if
// given. Pointers are gathered first, so Kill does not run inside the walk.
int mdPrimitiveList::DeleteSelected(mdRect* rect) {
    int count = 0;
    mdRect acc;
    std::vector<mdPrimitive*> selected;
    ForEachAlive([&](mdPrimitive& p) {
        if (p.IsSelected())
            selected.push_back(&p);
    });
    for (mdPrimitive* p : selected) {
        mdRect r;
        // Read before Kill, while the object is still in use.
        p->GetBoundRect(r);
        Unite(acc, r, count);
        p->Kill(*this);
    }
    if (rect)
        *rect = acc;
    return count;
}

// Shifts objects in place, including those not alive, so that they keep their position relative to
// the rest. Group members are skipped and left to their group.
void mdPrimitiveList::OffsetAll(const mdPoint& v) {
    ForEach([&](mdPrimitive& p) {
        if (!p.IsInGroupMember())
            p.Offset(v);
    });
}

void mdPrimitiveList::ScaleAll(double fx, double fy, const mdPoint& centre) {
    ForEach([&](mdPrimitive& p) {
        if (!p.IsInGroupMember())
            p.Scale(fx, fy, centre);
    });
}

// Converts layer numbers from files of version 11 or lower. The tables are chained: version 3 or
// lower goes through all three, 4 and 5 through the last two, 6 to 11 through the last alone. Run
// it once per loaded list, since a second run would map numbers already converted.
void mdPrimitiveList::RemapLayers(int fileVersion) {
    static const int t3[] = {0, 8, 1, 2, 3, 4, 5, 6, 8, 9, 10, 9};
    static const int t5[] = {0, 1, 1, 1, 2, 3, 4, 3, 5, 6, 7};
    static const int t11[] = {0, 1, 2, 3, 4, 6, 7, 8};
    auto map = [](int l, const int* table, unsigned size, int fallback) {
        // The cast turns a negative number into a very large one, so a single comparison catches
        // both ends of the range and gives the fallback.
        return static_cast<unsigned>(l) < size ? table[l] : fallback;
    };
    if (fileVersion > 11)
        return;
    ForEach([&](mdPrimitive& p) {
        int l = p.GetLayer();
        // For version 3, layer 10 stays 10 here, becomes 7 in t5 and 8 in t11. An out-of-range 20
        // falls back to 8, then becomes 5 and finally 6.
        if (fileVersion <= 3)
            l = map(l, t3, 12, 8);
        if (fileVersion <= 5)
            l = map(l, t5, 11, 3);
        l = map(l, t11, 8, 3);
        p.SetLayer(l);
    });
}

// ---- Drawing ----

namespace {
// A layer number the document does not know counts as hidden.
bool LayerShown(const CPolyplugDoc& doc, int number) {
    const mdLayer* layer = doc.GetLayer(number);
    return layer && layer->IsShown();
}

// The three passes: layer 0 but texts, layer 1 floors first then the rest but texts, then the
// texts of every shown layer.
void DrawPasses(const CPolyplugDoc& doc, const std::vector<mdPrimitive*>& prims,
                const std::function<void(mdPrimitive&)>& draw) {
    // Later drawing covers earlier, so texts come last to stay readable. An object on neither
    // layer 0 nor layer 1 is drawn only if it is a text.
    if (LayerShown(doc, 0))
        for (mdPrimitive* p : prims)
            if (p->GetLayer() == 0 && !IsTextKind(p))
                draw(*p);
    if (LayerShown(doc, 1)) {
        for (mdPrimitive* p : prims)
            if (p->GetLayer() == 1 && IsFloorKind(p))
                draw(*p);
        for (mdPrimitive* p : prims)
            if (p->GetLayer() == 1 && !IsFloorKind(p) && !IsTextKind(p))
                draw(*p);
    }
    for (mdPrimitive* p : prims)
        if (IsTextKind(p) && LayerShown(doc, p->GetLayer()))
            draw(*p);
}
} // namespace

bool mdPrimitiveList::DrawAll(const mdViewport& vp, QPainter* dc, const mdRect& visible,
                              int currentLayer, bool fade) {
    const CPolyplugDoc* doc = CurrentDocument();
    if (!doc)
        return false;
    std::vector<mdPrimitive*> prims;
    ForEachAlive([&](mdPrimitive& p) {
        // Group members are left out here, and objects whose box misses the visible area are not
        // drawn at all.
        if (!p.IsInGroupMember() && p.BoundsOverlap(visible))
            prims.push_back(&p);
    });
    DrawPasses(*doc, prims, [&](mdPrimitive& p) {
        // With fade on, everything outside the current layer is drawn faded.
        p.Draw(vp, dc, fade && p.GetLayer() != currentLayer, false, nullptr, -1);
    });
    return true;
}

bool mdPrimitiveList::DrawSelected(const mdViewport& vp, QPainter* dc, int currentLayer, bool fade,
                                   bool plain) {
    const CPolyplugDoc* doc = CurrentDocument();
    if (!doc)
        return false;
    std::vector<mdPrimitive*> prims;
    ForEachAlive([&](mdPrimitive& p) {
        // Group members are kept here, unlike in DrawAll, and there is no test against a visible
        // area.
        if (p.IsSelected())
            prims.push_back(&p);
    });
    DrawPasses(*doc, prims, [&](mdPrimitive& p) {
        const bool faded = fade && p.GetLayer() != currentLayer;
        if (!plain) {
            p.Draw(vp, dc, faded, false, nullptr, -1);
            return;
        }
        // In plain mode the object is deselected while it is drawn, so that it appears as
        // unselected. Its state must be read before Deselect and put back after, the marked case
        // first, or the primary mark would be lost.
        const bool marked = p.IsMarked(), selected = p.IsSelected();
        p.Deselect();
        p.Draw(vp, dc, faded, false, nullptr, -1);
        if (marked)
            p.SelectMarked();
        else if (selected)
            p.Select();
    });
    return true;
}

// Draws the selection, or all shown objects, shifted by offset without changing them. Returns
// false without a document or painter.
bool mdPrimitiveList::DrawDragImage(const mdViewport& vp, QPainter* dc, int currentLayer, bool fade,
                                    const mdPoint& offset, bool all) {
    if (!CurrentDocument() || !dc)
        return false;
    mdTransform2D t;
    t.SetTranslation(offset.x, offset.y);
    const QPainter::CompositionMode oldMode = dc->compositionMode();
    // This mode inverts pixels in a reversible way: drawing the same image a second time at the
    // same offset restores the background, so a drag image can be erased without a repaint.
    dc->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    ForEachAlive([&](mdPrimitive& p) {
        if (p.IsInGroupMember() || !p.IsOnShownLayer() || !(all || p.IsSelected()))
            return;
        p.Draw(vp, dc, fade && p.GetLayer() != currentLayer, true, &t, -1);
    });
    // The painter belongs to the caller, so its mode is put back for whatever is drawn next.
    dc->setCompositionMode(oldMode);
    return true;
}

} // namespace polyplug
