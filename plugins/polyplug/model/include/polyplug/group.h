// A group binds primitives into one unit. Membership is a number: the group carries its own in
// the group field, and its members are the living non-group primitives of its list that carry
// the same. The group forwards geometric operations to its members and frames them.
#pragma once

#include "polyplug/primitive.h"

#include <string>

class QPen;

namespace polyplug {

class mdGroup : public mdPrimitive {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdGroup() = default;
    // Takes the next group number; the members must carry it already.
    mdGroup(mdPrimitiveList* list, int layer, std::string name);
    // Same number and list; the name is not copied.
    mdGroup(const mdGroup& o) : mdPrimitive(o), m_list(o.m_list) {}

    // The primitive record, then the name.
    void Serialize(classlib::CArchive& ar) override;

    static int GetNextGroupId();
    static void SetNextGroupId(int id);
    static int GetCopyMode();
    static void SetCopyMode(int mode);

    mdPrimitiveList* GetList() const { return m_list; }
    void SetList(mdPrimitiveList* list) { m_list = list; }
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Copies the members under the next number (replacing them in move mode); the new group is
    // returned unborn and outside the list.
    mdGroup* CopyWithMembers() const;

    void Kill(mdDataList& list) override;
    mdPrimitive* Clone() const override { return new mdGroup(*this); }
    mdRect& CalcBoundRect(mdRect& out, const mdTransform2D* xform) const override;
    void Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
              const mdTransform2D* xform, std::int32_t fillColor) override;
    void GetBoundRect(mdRect& out) const override { out = m_bounds; }
    int GetTypeCode() const override { return 0; }
    mdPrimitive* HitTestHandle(const mdViewport& vp, QPainter* dc, const QPoint& p,
                               int& index) override;
    bool HitTest(const mdPoint& p, double tolerance) const override;
    void DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p) override;
    // Turns the group about its centre by a corner handle dragged to p.
    void SetVertex(int index, const mdPoint& p) override;

    POLYPLUG_USING_PRIMITIVE_TRANSFORMS;
    void MoveBy(const mdPoint& from, const mdPoint& to) override;
    void Offset(double dx, double dy) override;
    void RotateBy(double c, double s, const mdPoint& centre) override;
    void Rotate(double angle, const mdPoint& centre) override;
    void Mirror(double a, double b, double c) override;
    void Mirror(const mdPoint& p1, const mdPoint& p2) override;
    void MirrorPoint(const mdPoint& c) override;
    void MirrorX(double x0) override;
    void MirrorY(double y0) override;
    void Scale(double fx, double fy, const mdPoint& c) override;
    void Scale(double f, const mdPoint& c) override;
    void Transform(const mdTransform2D& t) override;

    mdPrimitive* CopyWithVertex(int index, const mdPoint& p) const override;
    mdPrimitive* CopyToLayer(int layer) const override;
    int CollectSegmentSnaps(mdSnapCandidates& table, const mdRect& r) override;
    int CollectPointSnaps(mdSnapCandidates& table, const mdRect& r) override;

    // The frame pen: dotted red for the primary selection, dotted blue when selected; false
    // (no pen) otherwise.
    virtual bool MakePen(QPen& pen, bool faded) const;
    virtual bool ReleasePen(QPen& pen) const;

    // The four corners of the stored bounds: left-bottom, right-bottom, right-top, left-top.
    mdPoint Corner(int index) const;

protected:
    mdPrimitive* MakeCopy() const override { return CopyWithMembers(); }

private:
    template <class F> void ForEachMember(F f) const;
    template <class F> void TransformMembers(F f);
    // The snapped turn of a corner handle dragged to p, in radians; false when there is none.
    bool HandleAngle(int index, const mdPoint& p, double& angle) const;

    mdPrimitiveList* m_list = nullptr;
    std::string m_name;
};

// Renumbers the groups of a list 1, 2, … in the order of their numbers and sets the next
// group number after them.
void RenumberGroups(mdPrimitiveList* list);

} // namespace polyplug
