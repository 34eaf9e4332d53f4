/*
 * Provides the base behaviour of a drawing primitive: layer and group membership, a stored
 * bounding box, archive reading and writing, and default answers for drawing, snapping and
 * geometry. The base has no shape of its own, so its transforms do nothing and its bounding box is
 * empty; derived types supply the real ones. The Copy methods leave the object itself alone: they
 * duplicate it, apply the matching in-place operation to the duplicate and hand that to the
 * caller. Layer, visibility and lock checks depend on the current document and answer false when
 * there is none.
 */
#include "polyplug/primitive.h"

#include "polyplug/app.h"
#include "polyplug/kinds.h"

#include <classlib/archive.h>

#include <QBrush>
#include <QPainter>

#include <memory>

namespace polyplug {

using classlib::CArchive;

const classlib::CRuntimeClass mdPrimitive::runtimeClass =
    classlib::CRuntimeClass::Make<mdPrimitive>("mdPrimitive", classlib::VERSIONABLE_SCHEMA | 1,
                                               &mdData::runtimeClass);

// The mdData part comes first, then layer, group and the box as left, bottom, right, top. Both
// branches must keep the same order and field types, or existing archives are read wrongly.
void mdPrimitive::Serialize(CArchive& ar) {
    mdData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_layer << m_group << m_bounds.left << m_bounds.bottom << m_bounds.right
           << m_bounds.top;
    } else {
        // The flags are not stored, so a loaded object starts with none, even if this one had some
        // before.
        m_flags = 0;
        ar >> m_layer >> m_group >> m_bounds.left >> m_bounds.bottom >> m_bounds.right >>
            m_bounds.top;
    }
}

mdPrimitive* mdPrimitive::ReadPrimitive(CArchive& ar) {
    return ar.ReadObjectAs<mdPrimitive>();
}

bool mdPrimitive::IsInGroupMember() const {
    // A non-zero m_group means membership, except on a group object itself, which may carry a
    // number there without counting as a member.
    return m_group != 0 && !IsGroupKind(this);
}

// Looks at the layer's selectable state only and refuses group members. It tests neither whether
// the layer is shown nor the floor and ceiling locks, so callers that need the locks test them
// separately.
bool mdPrimitive::IsLayerSelectable() const {
    const CPolyplugDoc* doc = CurrentDocument();
    if (!doc || IsInGroupMember())
        return false;
    const mdLayer* layer = doc->GetLayer(m_layer);
    return layer && layer->IsSelectable();
}

// Unlike IsLayerSelectable, this also needs a shown layer and honours the floor and ceiling locks,
// but it lets group members through. Callers that want top-level objects must also ask
// IsInGroupMember.
bool mdPrimitive::IsSelectable() const {
    const CPolyplugDoc* doc = CurrentDocument();
    if (!doc)
        return false;
    const mdLayer* layer = doc->GetLayer(m_layer);
    if (!layer)
        return false;
    if (doc->m_floorLock && IsFloorKind(this))
        return false;
    if (doc->m_ceilingLock && IsCeilingKind(this))
        return false;
    return layer->IsSelectable() && layer->IsShown();
}

bool mdPrimitive::IsOnShownLayer() const {
    const CPolyplugDoc* doc = CurrentDocument();
    const mdLayer* layer = doc ? doc->GetLayer(m_layer) : nullptr;
    return layer && layer->IsShown();
}

// One pixel larger on each side than the drawn handle. With s = 3 and p = (10, 10) it spans pixels
// 6 to 14, while the handle outline spans 7 to 13.
QRect mdPrimitive::MakeHandleRect(const QPoint& p) {
    const int s = HandleSize();
    // Left and top inclusive, right and bottom exclusive: (x−s−1, y−s−1) to (x+s+2, y+s+2).
    return QRect(p.x() - s - 1, p.y() - s - 1, 2 * s + 3, 2 * s + 3);
}

namespace {
// The box a handle covers, right and bottom exclusive: (x−s, y−s) to (x+s+1, y+s+1).
QRect HandleBox(const QPoint& p) {
    const int s = HandleSize();
    // Qt strokes a rectangle one pen width beyond its size, so with a one-pixel pen a width of 2s
    // covers 2s + 1 pixels and is centred on p.
    return QRect(p.x() - s, p.y() - s, 2 * s, 2 * s);
}
} // namespace

void mdPrimitive::DrawSquareHandle(QPainter* dc, const QPoint& p) {
    if (dc)
        dc->drawRect(HandleBox(p));
}

void mdPrimitive::DrawRoundHandle(QPainter* dc, const QPoint& p) {
    if (dc)
        dc->drawEllipse(HandleBox(p));
}

// Gives a yellow brush for a selected primitive. On false the caller's brush is left as it was.
bool mdPrimitive::CreateHandleBrush(QBrush& brush) const {
    if (!IsSelected())
        return false;
    brush = QBrush(QColor(255, 255, 0));
    return true;
}

void mdPrimitive::Kill(mdDataList& list) {
    // A killed object must not still count as selected or touched, so the flags go too.
    // ReplaceWith has to read them before it calls this.
    m_flags = 0;
    mdData::Kill(list);
}

mdPrimitive* mdPrimitive::Clone() const {
    // Copies just the mdPrimitive part. A derived type has to override this, or its own fields are
    // lost in the copy.
    return new mdPrimitive(*this);
}

// No shape, so the box is empty and the transform is ignored. Returning out lets a call be used
// directly as an expression.
mdRect& mdPrimitive::CalcBoundRect(mdRect& out, const mdTransform2D*) const {
    out.SetRectEmpty();
    return out;
}

// The replacement inherits the flags, so a selected object stays selected through an edit. It is
// not added to the list here; the caller must append it.
void mdPrimitive::ReplaceWith(mdDataList& list, mdPrimitive* replacement) {
    // Has to come before Kill, which sets m_flags to 0.
    replacement->m_flags = m_flags;
    Kill(list);
}

void mdPrimitive::Draw(const mdViewport&, QPainter*, bool, bool, const mdTransform2D*,
                       std::int32_t) {}

void mdPrimitive::DrawTransformed(const mdViewport&, QPainter*, const mdTransform2D*) {}

mdPrimitive* mdPrimitive::HitTestHandle(const mdViewport&, QPainter*, const QPoint&, int&) {
    return nullptr;
}

// Compares bounding boxes only, so a slanted shape can match a rectangle that touches its box but
// not its outline.
bool mdPrimitive::IntersectsRect(const mdRect& r) const {
    return m_bounds.Overlaps(r);
}

bool mdPrimitive::HitTest(const mdPoint& p, double tolerance) const {
    mdRect grown = m_bounds;
    // Grows the box on all sides: with a box from 0 to 10 and a tolerance of 2, a point at -1
    // still hits.
    grown.InflateRect(tolerance, tolerance);
    return grown.PtInRect(p);
}

bool mdPrimitive::SnapToReferencePoint(mdPoint&) const {
    return false;
}

void mdPrimitive::DrawHandleDrag(const mdViewport&, QPainter*, int, const mdPoint&) {}

// The empty transforms from here on are the defaults for types without geometry. A Copy method
// that ends in one of them returns an unchanged duplicate.
void mdPrimitive::SetVertex(int, const mdPoint&) {}
void mdPrimitive::MoveBy(const mdPoint&, const mdPoint&) {}
void mdPrimitive::Offset(double, double) {}
void mdPrimitive::RotateBy(double, double, const mdPoint&) {}
void mdPrimitive::Rotate(double, const mdPoint&) {}
void mdPrimitive::Mirror(double, double, double) {}
void mdPrimitive::Mirror(const mdPoint&, const mdPoint&) {}
void mdPrimitive::MirrorPoint(const mdPoint&) {}
void mdPrimitive::MirrorX(double) {}
void mdPrimitive::MirrorY(double) {}
void mdPrimitive::Scale(double, double, const mdPoint&) {}
void mdPrimitive::Transform(const mdTransform2D&) {}
mdPrimitive& mdPrimitive::operator+=(const mdPoint&) {
    return *this;
}
mdPrimitive& mdPrimitive::operator-=(const mdPoint&) {
    return *this;
}
mdPrimitive& mdPrimitive::operator*=(double) {
    return *this;
}
mdPrimitive& mdPrimitive::operator/=(double) {
    return *this;
}

// Recomputes the stored box from the shape without a transform. Hit tests, alignment and culling
// read the stored box, so it must be refreshed after the geometry changes.
void mdPrimitive::UpdateBounds() {
    mdRect r;
    CalcBoundRect(r, nullptr);
    SetBoundRect(r);
}

namespace {
// Takes ownership of a fresh copy, applies op and passes ownership to the caller. If op throws,
// the guard deletes the copy.
template <class Op> mdPrimitive* CopyThen(mdPrimitive* copy, Op op) {
    std::unique_ptr<mdPrimitive> guard(copy);
    op(*copy);
    return guard.release();
}
} // namespace

mdPrimitive* mdPrimitive::CopyWithVertex(int index, const mdPoint& p) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.SetVertex(index, p); });
}

mdPrimitive* mdPrimitive::CopyAlignLeft(double x) const {
    // The shift is the target minus the current edge: with left = 30 and x = 10 the copy moves by
    // -20. It relies on m_bounds being up to date, as do the other align methods.
    return CopyOffset(x - m_bounds.left, 0);
}
mdPrimitive* mdPrimitive::CopyAlignHCenter(double x) const {
    // With a box from 10 to 30 the centre is 20, so x = 50 gives a shift of 30.
    return CopyOffset(x - (m_bounds.left + m_bounds.right) / 2, 0);
}
mdPrimitive* mdPrimitive::CopyAlignRight(double x) const {
    return CopyOffset(x - m_bounds.right, 0);
}
mdPrimitive* mdPrimitive::CopyAlignTop(double y) const {
    return CopyOffset(0, y - m_bounds.top);
}
mdPrimitive* mdPrimitive::CopyAlignVCenter(double y) const {
    return CopyOffset(0, y - (m_bounds.top + m_bounds.bottom) / 2);
}
mdPrimitive* mdPrimitive::CopyAlignBottom(double y) const {
    return CopyOffset(0, y - m_bounds.bottom);
}

// The caller owns the result. No guard is needed, since setting the layer number cannot throw.
mdPrimitive* mdPrimitive::CopyToLayer(int layer) const {
    mdPrimitive* c = Clone();
    c->m_layer = layer;
    return c;
}

mdPrimitive* mdPrimitive::CopyMoveBy(const mdPoint& from, const mdPoint& to) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.MoveBy(from, to); });
}
mdPrimitive* mdPrimitive::CopyOffset(double dx, double dy) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.Offset(dx, dy); });
}
mdPrimitive* mdPrimitive::CopyRotateBy(double co, double si, const mdPoint& centre) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.RotateBy(co, si, centre); });
}
mdPrimitive* mdPrimitive::CopyRotate(double angle, const mdPoint& centre) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.Rotate(angle, centre); });
}
mdPrimitive* mdPrimitive::CopyMirror(double a, double b, double cc) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.Mirror(a, b, cc); });
}
mdPrimitive* mdPrimitive::CopyMirror(const mdPoint& p1, const mdPoint& p2) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.Mirror(p1, p2); });
}
mdPrimitive* mdPrimitive::CopyMirrorPoint(const mdPoint& centre) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.MirrorPoint(centre); });
}
mdPrimitive* mdPrimitive::CopyMirrorX(double x0) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.MirrorX(x0); });
}
mdPrimitive* mdPrimitive::CopyMirrorY(double y0) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.MirrorY(y0); });
}
mdPrimitive* mdPrimitive::CopyMagnify(double fx, double fy, const mdPoint& centre) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.Magnify(fx, fy, centre); });
}
mdPrimitive* mdPrimitive::CopyMagnify(double f, const mdPoint& centre) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.Magnify(f, centre); });
}
mdPrimitive* mdPrimitive::CopyScale(double f, const mdPoint& centre) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.Scale(f, centre); });
}
mdPrimitive* mdPrimitive::CopyScale(double fx, double fy, const mdPoint& centre) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.Scale(fx, fy, centre); });
}
mdPrimitive* mdPrimitive::CopyTransform(const mdTransform2D& t) const {
    return CopyThen(MakeCopy(), [&](mdPrimitive& c) { c.Transform(t); });
}

// The snap defaults add no candidates, so a type that does not override them is passed over in
// snapping.
int mdPrimitive::CollectSegmentSnaps(mdSnapCandidates&, const mdRect&) {
    return kSnapNone;
}
int mdPrimitive::CollectPointSnaps(mdSnapCandidates&, const mdRect&) {
    return kSnapNone;
}
int mdPrimitive::CollectCenterLineSnaps(mdSnapCandidates&, const mdRect&) {
    return kSnapNone;
}

void mdPrimitive::ExportDxf(dxf::CDxfFile*, const mdTransform2D*) const {}
void mdPrimitive::WriteExtendedData(std::string&) const {}

} // namespace polyplug
