/*
 * Stores a placed door and keeps its position, angle and mirror flag consistent under geometric
 * edits. The angle is in degrees, while Rotate takes radians. Each transform changes m_position,
 * adjusts angle, flag or width where needed, and finishes with Done. Reflections across a line go
 * through Reflected, which changes flag and angle together.
 */
#include "polyplug/door.h"

#include "archive_util.h"
#include "polyplug/utilities.h"

#include <classlib/archive.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace polyplug {

using classlib::CArchive;
using detail::NormaliseAngle;

const classlib::CRuntimeClass mdDoor::runtimeClass = classlib::CRuntimeClass::Make<mdDoor>(
    "mdDoor", classlib::VERSIONABLE_SCHEMA | 1, &mdPrimitive::runtimeClass);

void mdDoor::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        detail::CheckSchema(ar, 1, "mdDoor");
    mdPrimitive::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_masterIndex << m_position.x << m_position.y << m_placementHeight << m_angle
           << m_mirror << m_width << m_extraSize << m_height;
    } else {
        // Must read in exactly the order written above.
        ar >> m_masterIndex >> m_position.x >> m_position.y >> m_placementHeight >> m_angle >>
            m_mirror >> m_width >> m_extraSize >> m_height;
    }
}

// Each flag decides whether the value after it is stored. Done is not called here.
void mdDoor::SetProperties(int setMaster, std::int32_t master, int setPlacement, double placement,
                           int setAngle, double angle, int setMirror, std::int32_t mirror,
                           int setWidth, double width, int setExtra, double extra, int setHeight,
                           double height) {
    if (setMaster)
        m_masterIndex = master;
    if (setPlacement)
        m_placementHeight = placement;
    if (setAngle)
        m_angle = angle;
    if (setMirror)
        m_mirror = mirror;
    if (setWidth)
        m_width = width;
    if (setExtra)
        m_extraSize = extra;
    if (setHeight)
        m_height = height;
}

void mdDoor::MoveBy(const mdPoint& from, const mdPoint& to) {
    m_position.MoveBy(from, to);
    Done();
}

void mdDoor::Offset(double dx, double dy) {
    m_position.Offset(dx, dy);
    Done();
}

void mdDoor::RotateBy(double c, double s, const mdPoint& centre) {
    m_position.RotateBy(c, s, centre);
    // Recovers the angle from its cosine and takes the sign from the sine: c = 0 and s = -1 give
    // -90 degrees. Clamping stops a cosine rounded slightly above 1 from turning into NaN.
    double t = std::acos(std::clamp(c, -1.0, 1.0));
    if (std::clamp(s, -1.0, 1.0) < 0)
        t = -t;
    m_angle = NormaliseAngle(m_angle + t * 180.0 / std::numbers::pi);
    Done();
}

void mdDoor::Rotate(double angle, const mdPoint& centre) {
    m_position.Rotate(angle, centre);
    m_angle = NormaliseAngle(m_angle + angle * 180.0 / std::numbers::pi);
    Done();
}

// Toggles the flag and adds a half turn to the reflected direction. The two belong together:
// MirrorX turns 30 degrees into 150 and then 330, and a second MirrorX restores both angle and
// flag.
void mdDoor::Reflected(double newDirection) {
    m_mirror = m_mirror ? 0 : 1;
    m_angle = NormaliseAngle(newDirection + 180.0);
}

void mdDoor::Mirror(double a, double b, double c) {
    // With a and b both zero there is no line to reflect across, so the door stays as it is.
    if (a == 0.0 && b == 0.0)
        return;
    Reflected(MirrorAngle(m_angle, a, b, c));
    m_position.Mirror(a, b, c);
    Done();
}

void mdDoor::Mirror(const mdPoint& p1, const mdPoint& p2) {
    Reflected(MirrorAngle(m_angle, p1, p2));
    m_position.Mirror(p1, p2);
    Done();
}

void mdDoor::MirrorPoint(const mdPoint& c) {
    m_position.MirrorPoint(c);
    // Reflection through a point equals a half turn, so the mirror flag keeps its value.
    m_angle = NormaliseAngle(m_angle + 180.0);
    Done();
}

void mdDoor::MirrorX(double x0) {
    // Reflection across a vertical line maps direction d to 180 - d; MirrorY, across a horizontal
    // one, maps it to -d.
    Reflected(NormaliseAngle(180.0 - m_angle));
    m_position.MirrorX(x0);
    Done();
}

void mdDoor::MirrorY(double y0) {
    Reflected(NormaliseAngle(-m_angle));
    m_position.MirrorY(y0);
    Done();
}

void mdDoor::Scale(double fx, double fy, const mdPoint& c) {
    m_position.Scale(fx, fy, c);
    // Only the x factor affects the width; fy acts on the position alone.
    m_width *= fx;
    Done();
}

void mdDoor::Transform(const mdTransform2D& t) {
    m_position.Transform(t);
    Done();
}

mdPrimitive& mdDoor::operator+=(const mdPoint& v) {
    m_position += v;
    Done();
    return *this;
}

mdPrimitive& mdDoor::operator-=(const mdPoint& v) {
    m_position -= v;
    Done();
    return *this;
}

mdPrimitive& mdDoor::operator*=(double f) {
    m_position *= f;
    Done();
    return *this;
}

mdPrimitive& mdDoor::operator/=(double f) {
    m_position /= f;
    Done();
    return *this;
}

// Leaves this door unchanged and returns a new one that the caller owns. The unique_ptr frees the
// copy if a step throws before release.
mdPrimitive* mdDoor::CopyWithVertex(int index, const mdPoint& p) const {
    auto copy = std::make_unique<mdDoor>(*this);
    copy->SetVertex(index, p);
    copy->Done();
    return copy.release();
}

} // namespace polyplug
