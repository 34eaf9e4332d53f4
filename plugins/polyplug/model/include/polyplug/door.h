// A fitting (door or window) placed in plan: position, angle, mirror flag and sizes, and the
// master record it was made from. It has no drawing of its own; after a document is read the
// walls tell it whether it sits in one of them.
#pragma once

#include "polyplug/primitive.h"

namespace polyplug {

class mdDoor : public mdPrimitive {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdDoor() = default;
    mdDoor(const mdDoor&) = default;

    // The primitive record, master index, position, placement height, angle, mirror flag,
    // width, extra size and height; the wall test's results are not stored.
    void Serialize(classlib::CArchive& ar) override;

    // Seven (flag, value) pairs; nothing else changes.
    void SetProperties(int setMaster, std::int32_t master, int setPlacement, double placement,
                       int setAngle, double angle, int setMirror, std::int32_t mirror, int setWidth,
                       double width, int setExtra, double extra, int setHeight, double height);

    // The result of the wall test and the thicknesses of the wall that accepted the door.
    void SetOnWall(bool on) { m_onWall = on ? 1 : 0; }
    void SetWallThickness(double left, double right) {
        m_thicknessL = left;
        m_thicknessR = right;
    }

    mdPrimitive* Clone() const override { return new mdDoor(*this); }
    int GetTypeCode() const override { return 0; }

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
    void Transform(const mdTransform2D& t) override;
    mdPrimitive& operator+=(const mdPoint& v) override;
    mdPrimitive& operator-=(const mdPoint& v) override;
    mdPrimitive& operator*=(double f) override;
    mdPrimitive& operator/=(double f) override;
    mdPrimitive* CopyWithVertex(int index, const mdPoint& p) const override;

    std::int32_t m_masterIndex = 0;
    mdPoint m_position;
    double m_placementHeight = 0.0;
    double m_angle = 0.0;
    std::int32_t m_mirror = 0;
    double m_width = 0.0;
    double m_extraSize = 0.0;
    double m_height = 0.0;
    std::int32_t m_onWall = 0;
    double m_thicknessL = 0.0;
    double m_thicknessR = 0.0;

private:
    // Every transform ends here: the door keeps no extent of its own, so its bounds become the
    // base's empty rectangle.
    void Done() { UpdateBounds(); }
    void Reflected(double newDirection);
};

} // namespace polyplug
