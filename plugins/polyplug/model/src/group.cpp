/*
 * Lets a set of primitives be moved, copied, drawn and hit as one object. A group holds no
 * pointers to its members: they are the live non-group primitives in its list that carry the same
 * group number, found anew on each walk. Transforms go to each member and then refresh the group's
 * bounds, whose corners serve as handles for turning the group. Numbers come from a counter shared
 * by the whole process, which copying and renumbering must keep ahead of the numbers in use.
 */
#include "polyplug/group.h"

#include "polyplug/app.h"
#include "polyplug/primitive_list.h"
#include "polyplug/viewport.h"

#include <classlib/archive.h>

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <memory>
#include <map>

namespace polyplug {

namespace {
// One instance serves all lists in the process, and nothing here locks it.
struct GroupState {
    // The number the next new group will take. It starts at 1 because 0 marks a primitive that
    // belongs to no group.
    int nextGroupId = 1;
    // With 0, CopyWithMembers replaces each original by its clone. With any other value the
    // originals stay beside the clones.
    int copyMode = 0;
};
GroupState& State() {
    static GroupState state;
    return state;
}
constexpr double kPi = 3.141592653589793;
} // namespace

const classlib::CRuntimeClass mdGroup::runtimeClass = classlib::CRuntimeClass::Make<mdGroup>(
    "mdGroup", classlib::VERSIONABLE_SCHEMA | 1, &mdPrimitive::runtimeClass);

mdGroup::mdGroup(mdPrimitiveList* list, int layer, std::string name)
    : mdPrimitive(layer, State().nextGroupId++), m_list(list), m_name(std::move(name)) {
    UpdateBounds();
}

// Only the base data and the name are written. The list pointer is not, so reading an archive does
// not restore it, and without a list the group reaches no members.
void mdGroup::Serialize(classlib::CArchive& ar) {
    mdPrimitive::Serialize(ar);
    if (ar.IsStoring())
        ar << m_name;
    else
        ar >> m_name;
}

int mdGroup::GetNextGroupId() {
    return State().nextGroupId;
}
void mdGroup::SetNextGroupId(int id) {
    State().nextGroupId = id;
}
int mdGroup::GetCopyMode() {
    return State().copyMode;
}
void mdGroup::SetCopyMode(int mode) {
    State().copyMode = mode;
}

// Every member operation except Kill goes through here. Group objects are skipped, as this group
// carries the same number as its members and would otherwise call itself without end. The callback
// cannot stop the walk, so callers that are done early keep a flag.
template <class F> void mdGroup::ForEachMember(F f) const {
    if (!m_list)
        return;
    // Members cloned during the walk are appended behind it and not visited.
    std::size_t n = m_list->GetCount();
    // The count is taken before the walk, since CopyWithMembers appends to the list while walking.
    // The iterator must therefore stay valid across an append.
    for (auto it = m_list->Objects().begin(); n > 0; ++it, --n) {
        auto* p = static_cast<mdPrimitive*>(*it);
        if (p->IsAlive(*m_list) && !p->IsKindOf(&mdGroup::runtimeClass) && p->GetGroup() == m_group)
            f(*p);
    }
}

// The bounds are refreshed once after the last member, not per member, so a callback must not rely
// on them being current.
template <class F> void mdGroup::TransformMembers(F f) {
    if (!m_list)
        return;
    ForEachMember(f);
    UpdateBounds();
}

// Gives the copy a fresh number and clones the members under it. The clones are already in the
// list on return, but the group object itself is not: the caller owns it and must add it.
mdGroup* mdGroup::CopyWithMembers() const {
    auto copy = std::make_unique<mdGroup>(*this);
    const int number = GetNextGroupId();
    // Copying the object also copied the old number. Without this line the copy would claim the
    // original members instead of the clones.
    copy->m_group = number;
    if (m_list) {
        mdPrimitiveList& list = *m_list;
        ForEachMember([&](mdPrimitive& member) {
            mdPrimitive* clone = member.Clone();
            clone->SetGroup(number);
            clone->SetBorn(list);
            list.Append(clone);
            if (GetCopyMode() == 0)
                member.ReplaceWith(list, clone);
        });
    }
    // The counter moves on only now, as the copy constructor took no number from it. Left out, the
    // next group would share its number with this copy.
    SetNextGroupId(number + 1);
    return copy.release();
}

void mdGroup::Kill(mdDataList& list) {
    mdPrimitive::Kill(list);
    // Walks the list passed in rather than m_list, so killing works for a group that has no list
    // of its own.
    for (mdData* obj : list.Objects()) {
        auto* p = static_cast<mdPrimitive*>(obj);
        if (p->IsAlive(list) && !p->IsKindOf(&mdGroup::runtimeClass) && p->GetGroup() == m_group)
            p->Kill(list);
    }
}

// Without a list, out is returned untouched. With a list but no members it stays in the inverted
// empty state, which IsUnionSentinel detects.
mdRect& mdGroup::CalcBoundRect(mdRect& out, const mdTransform2D* xform) const {
    if (!m_list)
        return out;
    out.SetEmptyForUnion();
    ForEachMember([&](const mdPrimitive& member) {
        mdRect r;
        member.CalcBoundRect(r, xform);
        out.UnionRect(out, r);
    });
    return out;
}

mdPoint mdGroup::Corner(int index) const {
    // Corners run from bottom left through bottom right and top right to top left. The mask wraps
    // the index, so 4 is corner 0 again and -1 is corner 3.
    switch (index & 3) {
    case 0:
        return {m_bounds.left, m_bounds.bottom};
    case 1:
        return {m_bounds.right, m_bounds.bottom};
    case 2:
        return {m_bounds.right, m_bounds.top};
    default:
        return {m_bounds.left, m_bounds.top};
    }
}

void mdGroup::Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
                   const mdTransform2D* xform, std::int32_t fillColor) {
    if (!m_list || !dc)
        return;
    ForEachMember(
        [&](mdPrimitive& member) { member.Draw(vp, dc, faded, dragImage, xform, fillColor); });
    mdPoint a(m_bounds.left, m_bounds.bottom), b(m_bounds.right, m_bounds.top);
    if (xform) {
        a.Transform(*xform);
        b.Transform(*xform);
    }
    DeviceRect d;
    vp.WorldToDeviceRect(dc, mdRect(a.x, a.y, b.x, b.y), d);
    const QPoint corners[4] = {
        {d.left, d.bottom}, {d.right, d.bottom}, {d.right, d.top}, {d.left, d.top}};
    const QPen oldPen = dc->pen();
    const QBrush oldBrush = dc->brush();
    QPen pen;
    // MakePen returns false for a group that is neither marked nor selected, so such a group shows
    // its members without a frame.
    if (MakePen(pen, faded)) {
        dc->setPen(pen);
        for (int i = 0; i < 4; ++i)
            dc->drawLine(corners[i], corners[(i + 1) % 4]);
        dc->setPen(oldPen);
        ReleasePen(pen);
    }
    QBrush handleBrush;
    if (!dragImage && CreateHandleBrush(handleBrush)) {
        dc->setPen(QPen(Qt::black, 0));
        dc->setBrush(handleBrush);
        for (const QPoint& c : corners)
            DrawRoundHandle(dc, c);
        dc->setBrush(oldBrush);
        dc->setPen(oldPen);
    }
}

// Handles can be hit only while the group is selected. On a miss index keeps its old value, so the
// returned pointer has to be checked first.
mdPrimitive* mdGroup::HitTestHandle(const mdViewport& vp, QPainter*, const QPoint& p, int& index) {
    if (!IsSelected())
        return nullptr;
    for (int i = 0; i < 4; ++i) {
        if (MakeHandleRect(vp.WorldToDevice(Corner(i))).contains(p)) {
            index = i;
            return this;
        }
    }
    return nullptr;
}

bool mdGroup::HitTest(const mdPoint& p, double tolerance) const {
    bool hit = false;
    ForEachMember([&](const mdPrimitive& member) {
        if (!hit && member.HitTest(p, tolerance))
            hit = true;
    });
    return hit;
}

// Turns a dragged corner into a rotation about the centre of the bounds, rounded to the
// application's click angle. It returns false and leaves angle alone without an application, with
// a step that is not positive, or when the corner or the point coincides with the centre.
bool mdGroup::HandleAngle(int index, const mdPoint& point, double& angle) const {
    const CPolyplugApp* app = CPolyplugApp::GetApp();
    if (!app)
        return false;
    const double step = app->m_clickAngle;
    if (!(step > 0))
        return false;
    const mdPoint c = m_bounds.CenterPoint();
    mdPoint p = Corner(index) - c;
    mdPoint q = point - c;
    if (!p.Normalize() || !q.Normalize())
        return false;
    // Rounding can push the product of two unit vectors slightly past 1, for which acos would
    // return NaN.
    const double cross = std::clamp(p.x * q.y - p.y * q.x, -1.0, 1.0);
    const double dot = std::clamp(p.x * q.x + p.y * q.y, -1.0, 1.0);
    double a = std::acos(dot) * 180.0 / kPi;
    // acos yields only 0 to 180 degrees, so the direction comes from the cross product: negative
    // means clockwise with y pointing up.
    if (cross < 0)
        a = -a;
    // Rounds the size of the angle and restores the sign afterwards, so both directions snap
    // alike. With a step of 15, 37 degrees gives n=2 and 30 degrees, while 38 gives n=3 and 45.
    const int n = static_cast<int>((std::fabs(a) + step / 2) / step);
    double degrees = step * n;
    if (a < 0)
        degrees = -degrees;
    angle = degrees * kPi / 180.0;
    return true;
}

// Dragging a corner turns the group and never stretches it. The refreshed bounds are upright
// again, so the corner need not end up at p.
void mdGroup::SetVertex(int index, const mdPoint& p) {
    double angle = 0.0;
    if (!HandleAngle(index, p, angle))
        return;
    Rotate(angle, m_bounds.CenterPoint());
    UpdateBounds();
}

void mdGroup::DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p) {
    if (!m_list || !dc)
        return;
    const mdPoint c = m_bounds.CenterPoint();
    double angle = 0.0;
    const bool turn = HandleAngle(index, p, angle);
    const QPainter::CompositionMode oldMode = dc->compositionMode();
    // In this mode drawing the same picture a second time restores the pixels beneath, so a drag
    // image can be erased by repeating the call with the same arguments.
    dc->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    mdPoint corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = turn ? Corner(i).GetRotated(angle, c) : Corner(i);
    if (turn) {
        const mdTransform2D identity;
        ForEachMember([&](const mdPrimitive& member) {
            // Temporary clones are turned and drawn, leaving the members untouched until SetVertex
            // applies the same angle. They never enter the list and are deleted after drawing.
            std::unique_ptr<mdPrimitive> image(member.Clone());
            image->Rotate(angle, c);
            image->Draw(vp, dc, false, true, &identity, -1);
        });
    }
    const QPen oldPen = dc->pen();
    dc->setPen(QPen(QBrush(Qt::black), 0, Qt::DotLine));
    const int order[5] = {3, 0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        dc->drawLine(vp.WorldToDevice(corners[order[i]]), vp.WorldToDevice(corners[order[i + 1]]));
    dc->setPen(oldPen);
    dc->setCompositionMode(oldMode);
}

void mdGroup::MoveBy(const mdPoint& from, const mdPoint& to) {
    TransformMembers([&](mdPrimitive& m) { m.MoveBy(from, to); });
}
void mdGroup::Offset(double dx, double dy) {
    TransformMembers([&](mdPrimitive& m) { m.Offset(dx, dy); });
}
void mdGroup::RotateBy(double c, double s, const mdPoint& centre) {
    TransformMembers([&](mdPrimitive& m) { m.RotateBy(c, s, centre); });
}
void mdGroup::Rotate(double angle, const mdPoint& centre) {
    TransformMembers([&](mdPrimitive& m) { m.Rotate(angle, centre); });
}
void mdGroup::Mirror(double a, double b, double c) {
    TransformMembers([&](mdPrimitive& m) { m.Mirror(a, b, c); });
}
void mdGroup::Mirror(const mdPoint& p1, const mdPoint& p2) {
    TransformMembers([&](mdPrimitive& m) { m.Mirror(p1, p2); });
}
void mdGroup::MirrorPoint(const mdPoint& c) {
    TransformMembers([&](mdPrimitive& m) { m.MirrorPoint(c); });
}
void mdGroup::MirrorX(double x0) {
    TransformMembers([&](mdPrimitive& m) { m.MirrorX(x0); });
}
void mdGroup::MirrorY(double y0) {
    TransformMembers([&](mdPrimitive& m) { m.MirrorY(y0); });
}
void mdGroup::Scale(double fx, double fy, const mdPoint& c) {
    TransformMembers([&](mdPrimitive& m) { m.Scale(fx, fy, c); });
}
void mdGroup::Scale(double f, const mdPoint& c) {
    TransformMembers([&](mdPrimitive& m) { m.Scale(f, c); });
}
void mdGroup::Transform(const mdTransform2D& t) {
    TransformMembers([&](mdPrimitive& m) { m.Transform(t); });
}

mdPrimitive* mdGroup::CopyWithVertex(int index, const mdPoint& p) const {
    mdPrimitive* copy = CopyRotate(0.0);
    copy->SetVertex(index, p);
    return copy;
}

mdPrimitive* mdGroup::CopyToLayer(int layer) const {
    // A group moves to another layer together with its members, so none of them is lost.
    mdGroup* copy = CopyWithMembers();
    copy->SetLayer(layer);
    // The clones already carry the copy's number and are in the list, so the copy can find them.
    // Its own layer is set separately because the walk skips groups.
    copy->ForEachMember([&](mdPrimitive& m) { m.SetLayer(layer); });
    return copy;
}

// Once a member reports a full table the remaining ones are skipped, and kSnapFull outranks
// kSnapAdded, so the caller learns that candidates may be missing. CollectPointSnaps follows the
// same rule.
int mdGroup::CollectSegmentSnaps(mdSnapCandidates& table, const mdRect& r) {
    int result = kSnapNone;
    bool full = false;
    ForEachMember([&](mdPrimitive& m) {
        if (full)
            return;
        const int a = m.CollectSegmentSnaps(table, r);
        if (a == kSnapFull)
            full = true;
        else if (a == kSnapAdded)
            result = kSnapAdded;
    });
    return full ? kSnapFull : result;
}

int mdGroup::CollectPointSnaps(mdSnapCandidates& table, const mdRect& r) {
    int result = kSnapNone;
    bool full = false;
    ForEachMember([&](mdPrimitive& m) {
        if (full)
            return;
        const int a = m.CollectPointSnaps(table, r);
        if (a == kSnapFull)
            full = true;
        else if (a == kSnapAdded)
            result = kSnapAdded;
    });
    return full ? kSnapFull : result;
}

// Marked takes precedence over selected, so a group that is both gets the red frame. The faded
// flag has no effect.
bool mdGroup::MakePen(QPen& pen, bool) const {
    if (IsMarked()) {
        pen = QPen(QBrush(QColor(255, 0, 0)), 0, Qt::DotLine);
        return true;
    }
    if (IsSelected()) {
        pen = QPen(QBrush(QColor(0, 0, 255)), 0, Qt::DotLine);
        return true;
    }
    return false;
}

bool mdGroup::ReleasePen(QPen& pen) const {
    pen = QPen();
    return true;
}

void RenumberGroups(mdPrimitiveList* list) {
    if (!list)
        return;
    // Old and new numbers are looked up together, not replaced one after the other: a number
    // read from a file may be negative, and its new number must not catch another group's.
    std::map<int, int> numbers;
    // The first pass only gathers the numbers in use. Assigning must wait until all are known, as
    // the new numbers follow the sorted order of the old ones.
    list->ForEachAlive([&](mdPrimitive& p) {
        if (p.GetGroup() != 0)
            numbers[p.GetGroup()] = 0;
    });
    // Groups numbered -4, 7 and 9 become 1, 2 and 3, and the counter is then set to 4. Number 0 is
    // left out of both passes, so ungrouped primitives stay ungrouped.
    int next = 1;
    for (auto& [old, fresh] : numbers)
        fresh = next++;
    list->ForEachAlive([&](mdPrimitive& p) {
        if (p.GetGroup() != 0)
            p.SetGroup(numbers[p.GetGroup()]);
    });
    mdGroup::SetNextGroupId(next);
}

} // namespace polyplug
