// The base of every drawing primitive: selection flags, layer, group number and stored bounds,
// and the interface through which the list, the tools and the document draw, hit-test, snap,
// transform and copy primitives. The base has no geometry: its transforms do nothing and its
// queries answer empty.
#pragma once

#include "polyplug/data.h"
#include "polyplug/geometry.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <string>

class QBrush;
class QPainter;

namespace dxf {
class CDxfFile;
}

namespace polyplug {

// Brings the base's convenience forms of the transforms back into a subclass's scope.
#define POLYPLUG_USING_PRIMITIVE_TRANSFORMS                                                        \
    using mdPrimitive::MoveBy;                                                                     \
    using mdPrimitive::Offset;                                                                     \
    using mdPrimitive::RotateBy;                                                                   \
    using mdPrimitive::Rotate;                                                                     \
    using mdPrimitive::Mirror;                                                                     \
    using mdPrimitive::MirrorPoint;                                                                \
    using mdPrimitive::MirrorX;                                                                    \
    using mdPrimitive::MirrorY;                                                                    \
    using mdPrimitive::Scale;                                                                      \
    using mdPrimitive::Magnify;                                                                    \
    using mdPrimitive::CopyOffset;                                                                 \
    using mdPrimitive::CopyRotate;                                                                 \
    using mdPrimitive::CopyMirror

class mdPrimitiveList;
class mdSnapCandidates;
class mdViewport;

// Snap collection answers.
enum SnapResult { kSnapNone = 0, kSnapAdded = 1, kSnapFull = 2 };

// Changes come in two forms: the in-place transforms alter this object, while the copying entries
// are const and return a new one that starts from MakeCopy. Most operations have one virtual form
// with the full parameters and several short inline forms that forward to it, so a subclass
// overrides the virtual one and the short forms follow. An override hides every base overload of
// the same name in the subclass's scope, which is why the using macro above is needed there.
class mdPrimitive : public mdData {
public:
    // A subclass needs its own descriptor and its own GetRuntimeClass override; without them its
    // objects report themselves as plain mdPrimitive.
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    // Independent bits that combine: 3 is a selected primitive that also carries the primary mark,
    // and 4 is touched without being selected.
    enum Flags : std::uint32_t { kSelected = 1u, kPrimary = 2u, kTouched = 4u };

    mdPrimitive() = default;
    // The bounds keep their default value here; a subclass constructor has to store them once its
    // geometry is set.
    mdPrimitive(int layer, int group) : m_layer(layer), m_group(group) {}
    // Stamps, layer, group and bounds copied; a copy starts unselected.
    mdPrimitive(const mdPrimitive& o)
        : mdData(o), m_layer(o.m_layer), m_group(o.m_group), m_bounds(o.m_bounds) {}
    // Assigning through a base reference would copy only the base part and leave the subclass's
    // geometry behind, so duplicates are made through Clone instead.
    mdPrimitive& operator=(const mdPrimitive&) = delete;

    void Serialize(classlib::CArchive& ar) override;

    // Flags.
    bool IsSelected() const { return (m_flags & kSelected) != 0; }
    // Leaves the primary mark as it is: flags 2 become 3, and flags 3 stay 3.
    void Select() { m_flags |= kSelected; }
    void SelectMarked() { m_flags |= kSelected | kPrimary; }
    // Selects but takes the primary mark away and keeps the touched bit: flags 7 become 5.
    void SelectUnmark() { m_flags = (m_flags | kSelected) & ~kPrimary; }
    // Clears the primary mark together with the selection, so that no unselected primitive stays
    // primary. The touched bit survives: flags 7 become 4.
    void Deselect() { m_flags &= ~(kSelected | kPrimary); }
    // Tests the primary bit alone and does not check that the primitive is selected too.
    bool IsMarked() const { return (m_flags & kPrimary) != 0; }
    void SetTouched() { m_flags |= kTouched; }
    void ClearTouched() { m_flags &= ~kTouched; }
    bool IsTouched() const { return (m_flags & kTouched) != 0; }
    std::uint32_t GetFlags() const { return m_flags; }
    // Replaces the whole word, the touched bit included. To change one bit use the methods above;
    // this one suits putting back a value taken earlier from GetFlags.
    void SetFlags(std::uint32_t f) { m_flags = f; }

    int GetLayer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    int GetGroup() const { return m_group; }
    void SetGroup(int group) { m_group = group; }
    // Reads the member directly, whereas GetBoundRect is virtual and a subclass may answer
    // something else there.
    const mdRect& StoredBounds() const { return m_bounds; }

    // Membership and layer tests against the open document.
    bool IsInGroupMember() const;
    // The answer depends on the open document as well as on this object, so it can change without
    // any call on the primitive and should not be kept.
    bool IsLayerSelectable() const;
    bool IsSelectable() const;
    bool IsOnShownLayer() const;
    // Works on the stored bounds, not on the geometry, so it is quick but only as current as the
    // last UpdateBounds or SetBoundRect.
    bool BoundsOverlap(const mdRect& r) const { return m_bounds.Overlaps(r); }

    // Handles, in logical units, sized by the application's handle-size setting.
    static QRect MakeHandleRect(const QPoint& p);
    static void DrawSquareHandle(QPainter* dc, const QPoint& p);
    static void DrawRoundHandle(QPainter* dc, const QPoint& p);
    bool CreateHandleBrush(QBrush& brush) const;

    // One object record whose class is mdPrimitive or derived (the archive's bad-class error
    // otherwise).
    static mdPrimitive* ReadPrimitive(classlib::CArchive& ar);

    void Kill(mdDataList& list) override;

    // The default MakeCopy calls this, so a subclass's override decides the class of the object
    // that the copying entries start from.
    virtual mdPrimitive* Clone() const;
    virtual mdRect& CalcBoundRect(mdRect& out, const mdTransform2D* xform) const;
    // Only the stored rectangle changes; the geometry is not moved or resized to match it.
    virtual void SetBoundRect(const mdRect& r) { m_bounds = r; }
    virtual void ReplaceWith(mdDataList& list, mdPrimitive* replacement);
    virtual void Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
                      const mdTransform2D* xform, std::int32_t fillColor);
    virtual void DrawTransformed(const mdViewport& vp, QPainter* dc, const mdTransform2D* xform);
    virtual void GetBoundRect(mdRect& out) const { out = m_bounds; }
    virtual int GetTypeCode() const { return 3; }
    virtual mdPrimitive* HitTestHandle(const mdViewport& vp, QPainter* dc, const QPoint& p,
                                       int& index);
    virtual bool IntersectsRect(const mdRect& r) const;
    virtual bool HitTest(const mdPoint& p, double tolerance) const;
    virtual bool SnapToReferencePoint(mdPoint& p) const;
    virtual void DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p);
    // Area and length default to 0, so a primitive that has neither adds nothing to a sum over a
    // mixed selection.
    virtual double GetArea() const { return 0.0; }
    virtual double GetLength() const { return 0.0; }
    // Changes this object; CopyWithVertex is the const counterpart that leaves it alone and
    // returns a new one.
    virtual void SetVertex(int index, const mdPoint& p);

    // In-place transforms (world units, radians).
    virtual void MoveBy(const mdPoint& from, const mdPoint& to);
    // The four numbers are a start point and an end point, not an offset: a move from (2, 3) to
    // (5, 7) shifts by (3, 4).
    void MoveBy(double fx, double fy, double tx, double ty) { MoveBy({fx, fy}, {tx, ty}); }
    virtual void Offset(double dx, double dy);
    void Offset(const mdPoint& v) { Offset(v.x, v.y); }
    void Offset(const QPointF& v) { Offset(v.x(), v.y()); }
    // The cosine and sine come as two numbers or as one point (x the cosine, y the sine).
    virtual void RotateBy(double c, double s, const mdPoint& centre);
    void RotateBy(double c, double s, double cx, double cy) { RotateBy(c, s, {cx, cy}); }
    void RotateBy(const mdPoint& cs, const mdPoint& centre) { RotateBy(cs.x, cs.y, centre); }
    void RotateBy(const mdPoint& cs, double cx, double cy) { RotateBy(cs.x, cs.y, {cx, cy}); }
    // Two numbers are taken as cosine and sine, so a quarter turn about the origin is RotateBy(0,
    // 1). Rotate is the one that takes an angle.
    void RotateBy(double c, double s) { RotateBy(c, s, {0.0, 0.0}); }
    void RotateBy(const mdPoint& cs) { RotateBy(cs.x, cs.y, {0.0, 0.0}); }
    virtual void Rotate(double angle, const mdPoint& centre);
    void Rotate(double angle, double cx, double cy) { Rotate(angle, {cx, cy}); }
    void Rotate(double angle) { Rotate(angle, {0.0, 0.0}); }
    // The number of arguments picks the meaning: three numbers come here, while four numbers are
    // the coordinates of two points on the mirror line.
    virtual void Mirror(double a, double b, double c);
    virtual void Mirror(const mdPoint& p1, const mdPoint& p2);
    void Mirror(double x1, double y1, double x2, double y2) {
        Mirror(mdPoint{x1, y1}, mdPoint{x2, y2});
    }
    virtual void MirrorPoint(const mdPoint& c);
    void MirrorPoint(double cx, double cy) { MirrorPoint({cx, cy}); }
    void MirrorPoint() { MirrorPoint({0.0, 0.0}); }
    virtual void MirrorX(double x0);
    void MirrorX() { MirrorX(0.0); }
    virtual void MirrorY(double y0);
    void MirrorY() { MirrorY(0.0); }
    // The form that the others reach by default: a single factor and both virtual Magnify forms
    // end here unless a subclass overrides them.
    virtual void Scale(double fx, double fy, const mdPoint& c);
    void Scale(double fx, double fy, double cx, double cy) { Scale(fx, fy, {cx, cy}); }
    // Count the arguments with care, since all are doubles: Scale(2, 3) is two factors about the
    // origin, Scale(2, 3, 4) is one factor of 2 about (3, 4), and Scale(2, 3, 4, 5) is two factors
    // about (4, 5). Magnify, CopyScale and CopyMagnify follow the same pattern.
    void Scale(double fx, double fy) { Scale(fx, fy, {0.0, 0.0}); }
    // One factor scales like two equal ones unless the primitive keeps a size of its own (a
    // text keeps its height); Magnify always scales the size too.
    virtual void Scale(double f, const mdPoint& c) { Scale(f, f, c); }
    void Scale(double f, double cx, double cy) { Scale(f, mdPoint{cx, cy}); }
    void Scale(double f) { Scale(f, mdPoint{0.0, 0.0}); }
    // Falls back to Scale, which is enough for a primitive that is nothing but geometry. One with
    // a size of its own has to override this to scale that size as well.
    virtual void Magnify(double fx, double fy, const mdPoint& c) { Scale(fx, fy, c); }
    void Magnify(double fx, double fy, double cx, double cy) { Magnify(fx, fy, {cx, cy}); }
    void Magnify(double fx, double fy) { Magnify(fx, fy, {0.0, 0.0}); }
    // Goes to the two-factor Scale and not to the single-factor one, because that one may keep the
    // primitive's own size. It also bypasses the two-factor Magnify, so a subclass overriding that
    // form must override this one too: Magnify(2) on the base runs Scale(2, 2, origin).
    virtual void Magnify(double f, const mdPoint& c) { Scale(f, f, c); }
    void Magnify(double f, double cx, double cy) { Magnify(f, mdPoint{cx, cy}); }
    void Magnify(double f) { Magnify(f, mdPoint{0.0, 0.0}); }
    virtual void Transform(const mdTransform2D& t);
    virtual mdPrimitive& operator+=(const mdPoint& v);
    virtual mdPrimitive& operator-=(const mdPoint& v);
    virtual mdPrimitive& operator*=(double f);
    // A factor of 0 leaves the geometry unchanged.
    virtual mdPrimitive& operator/=(double f);

    // Copying entries: a new object of this primitive's class, owned by the caller.
    virtual mdPrimitive* CopyWithVertex(int index, const mdPoint& p) const;
    mdPrimitive* CopyAlignLeft(double x) const;
    mdPrimitive* CopyAlignHCenter(double x) const;
    mdPrimitive* CopyAlignRight(double x) const;
    mdPrimitive* CopyAlignTop(double y) const;
    mdPrimitive* CopyAlignVCenter(double y) const;
    mdPrimitive* CopyAlignBottom(double y) const;
    // Virtual, unlike the alignment copies above, so a subclass can adjust more than its own layer
    // number.
    virtual mdPrimitive* CopyToLayer(int layer) const;
    mdPrimitive* CopyMoveBy(const mdPoint& from, const mdPoint& to) const;
    mdPrimitive* CopyMoveBy(double fx, double fy, double tx, double ty) const {
        return CopyMoveBy({fx, fy}, {tx, ty});
    }
    mdPrimitive* CopyOffset(double dx, double dy) const;
    mdPrimitive* CopyOffset(const mdPoint& v) const { return CopyOffset(v.x, v.y); }
    mdPrimitive* CopyOffset(const QPointF& v) const { return CopyOffset(v.x(), v.y()); }
    mdPrimitive* CopyRotateBy(double c, double s, const mdPoint& centre) const;
    mdPrimitive* CopyRotateBy(double c, double s, double cx, double cy) const {
        return CopyRotateBy(c, s, {cx, cy});
    }
    // The point cs is not a position: its x is the cosine and its y the sine, as in RotateBy. The
    // second argument is the centre.
    mdPrimitive* CopyRotateBy(const mdPoint& cs, const mdPoint& centre) const {
        return CopyRotateBy(cs.x, cs.y, centre);
    }
    mdPrimitive* CopyRotateBy(const mdPoint& cs, double cx, double cy) const {
        return CopyRotateBy(cs.x, cs.y, {cx, cy});
    }
    mdPrimitive* CopyRotateBy(double c, double s) const { return CopyRotateBy(c, s, {0.0, 0.0}); }
    mdPrimitive* CopyRotateBy(const mdPoint& cs) const {
        return CopyRotateBy(cs.x, cs.y, {0.0, 0.0});
    }
    mdPrimitive* CopyRotate(double angle, const mdPoint& centre) const;
    mdPrimitive* CopyRotate(double angle, double cx, double cy) const {
        return CopyRotate(angle, {cx, cy});
    }
    mdPrimitive* CopyRotate(double angle) const { return CopyRotate(angle, {0.0, 0.0}); }
    mdPrimitive* CopyMirror(double a, double b, double c) const;
    mdPrimitive* CopyMirror(const mdPoint& p1, const mdPoint& p2) const;
    mdPrimitive* CopyMirror(double x1, double y1, double x2, double y2) const {
        return CopyMirror(mdPoint{x1, y1}, mdPoint{x2, y2});
    }
    mdPrimitive* CopyMirrorPoint(const mdPoint& c) const;
    mdPrimitive* CopyMirrorPoint(double cx, double cy) const { return CopyMirrorPoint({cx, cy}); }
    mdPrimitive* CopyMirrorPoint() const { return CopyMirrorPoint({0.0, 0.0}); }
    mdPrimitive* CopyMirrorX(double x0) const;
    mdPrimitive* CopyMirrorX() const { return CopyMirrorX(0.0); }
    mdPrimitive* CopyMirrorY(double y0) const;
    mdPrimitive* CopyMirrorY() const { return CopyMirrorY(0.0); }
    mdPrimitive* CopyScale(double f, const mdPoint& c) const;
    // Three numbers mean one factor and a centre; two factors with a centre need four numbers or a
    // point.
    mdPrimitive* CopyScale(double f, double cx, double cy) const {
        return CopyScale(f, mdPoint{cx, cy});
    }
    mdPrimitive* CopyScale(double f) const { return CopyScale(f, mdPoint{0.0, 0.0}); }
    mdPrimitive* CopyScale(double fx, double fy, const mdPoint& c) const;
    mdPrimitive* CopyScale(double fx, double fy, double cx, double cy) const {
        return CopyScale(fx, fy, mdPoint{cx, cy});
    }
    mdPrimitive* CopyScale(double fx, double fy) const {
        return CopyScale(fx, fy, mdPoint{0.0, 0.0});
    }
    mdPrimitive* CopyMagnify(double fx, double fy, const mdPoint& c) const;
    mdPrimitive* CopyMagnify(double fx, double fy, double cx, double cy) const {
        return CopyMagnify(fx, fy, mdPoint{cx, cy});
    }
    mdPrimitive* CopyMagnify(double fx, double fy) const {
        return CopyMagnify(fx, fy, mdPoint{0.0, 0.0});
    }
    mdPrimitive* CopyMagnify(double f, const mdPoint& c) const;
    mdPrimitive* CopyMagnify(double f, double cx, double cy) const {
        return CopyMagnify(f, mdPoint{cx, cy});
    }
    mdPrimitive* CopyMagnify(double f) const { return CopyMagnify(f, mdPoint{0.0, 0.0}); }
    mdPrimitive* CopyTransform(const mdTransform2D& t) const;

    // Snap candidates touching the rectangle: kSnapNone, kSnapAdded or kSnapFull.
    virtual int CollectSegmentSnaps(mdSnapCandidates& table, const mdRect& r);
    // The answer is a SnapResult passed as int. kSnapFull differs from kSnapAdded so that a caller
    // going through many primitives can tell when the table takes no more.
    virtual int CollectPointSnaps(mdSnapCandidates& table, const mdRect& r);
    virtual int CollectCenterLineSnaps(mdSnapCandidates& table, const mdRect& r);

    // Nothing in the plug-in exports through these; kept for the interface. The extended-data
    // records are appended to the end of the open file's bytes.
    virtual void ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform) const;
    virtual void WriteExtendedData(std::string& file) const;

protected:
    // The object that every copying entry starts from: a copy of this primitive's own class.
    virtual mdPrimitive* MakeCopy() const { return Clone(); }
    // Recomputes and stores the bounds of the geometry.
    void UpdateBounds();

    // The copy constructor leaves this member out, so the initialiser applies and a copy begins at
    // 0, without the touched bit as well.
    std::uint32_t m_flags = 0;
    std::int32_t m_layer = 0;
    std::int32_t m_group = 0;
    // A cache of the geometry's extent. BoundsOverlap, StoredBounds and the default GetBoundRect
    // read it without recomputing, so code that changes the geometry must refresh it through
    // UpdateBounds or SetBoundRect, or they answer for the old position.
    mdRect m_bounds;
};

} // namespace polyplug
