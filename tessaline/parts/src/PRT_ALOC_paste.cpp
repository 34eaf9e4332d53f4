// The paste step: each pasted copy lands one step beyond the last, and the step learns from
// the user's moves of the last pasted copy (or of the copied object before the first paste).
#include "parts/PRT_ALOC.h"

#include "parts/PartsState.h"
#include "parts/PartServices.h"
#include "parts/PartLights.h"

#include <kx3d/kx3d.h>

namespace tessaline::PRT_ALOC {

using QW_UTIL::FromKx;
using QW_UTIL::ToKx;
using QW_UTIL::Vector3D;

namespace {
// A shape is named by model and number together. If either is -1, the callers below treat the
// object as a part.
bool IsShape(int32_t model, int32_t shape) {
    return model != -1 && shape != -1;
}

// False when there is no object or its offset cannot be read.
bool ReadOffset(int32_t part, int32_t model, int32_t shape, KxVec3& p, KxVec3& r, KxVec3& s) {
    // The shape pair wins when a part is given too, and a failed read of the shape does not fall
    // back to the part.
    if (IsShape(model, shape))
        return Kxi_GetShapeOffset(model, shape, &p, &r, &s) >= 0;
    if (part != -1)
        return Kxi_GetPartsOffset(part, &p, &r, &s) >= 0;
    return false;
}

Vector3D Add(const Vector3D& a, const Vector3D& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3D Sub(const Vector3D& a, const Vector3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
} // namespace

// Starts a new paste series from the given object. Without an object the source stays at -1 and
// the step is one grid interval in x and y; 1000 stands in if the interval is not filled in.
int32_t BeginPasteStep(int32_t isCopy, int32_t part, int32_t shapeModel, int32_t shapeNumber) {
    auto& s = Parts();
    float interval = 1000;
    Kxi_GetGridInterval(&interval);
    s.PasteSource = {-1, -1, -1};
    s.PasteLastPosition = {};
    s.PasteStepPosition = {interval, interval, 0};
    s.PasteStepRotation = {};
    s.PasteCount = 0;
    if (part < 0 && shapeModel < 0 && shapeNumber < 0)
        return 0;
    KxVec3 p{}, r{}, size{}, lo{}, hi{};
    ReadOffset(part, shapeModel, shapeNumber, p, r, size);
    if (IsShape(shapeModel, shapeNumber)) {
        Kxi_GetShapeBoundary(shapeModel, shapeNumber, 0, &lo);
        Kxi_GetShapeBoundary(shapeModel, shapeNumber, 1, &hi);
    } else {
        Kxi_GetPartsBoundary(part, 0, &lo);
        Kxi_GetPartsBoundary(part, 1, &hi);
    }
    // The step is the object's own size in plan, so an object 900 by 600 sends its copies on by
    // (900, 600, 0), corner to corner at the same height.
    Vector3D extent{hi.x - lo.x, hi.y - lo.y, 0};
    // The grid interval steps in when both sides are zero, since such a step would stack the
    // copies on one spot.
    if (extent.x == 0 && extent.y == 0)
        extent = {interval, interval, 0};
    s.PasteSource = {part, shapeModel, shapeNumber};
    s.PasteLastPosition = FromKx(p);
    s.PasteStepPosition = extent;
    s.PasteLastRotation = FromKx(r);
    s.PasteStepRotation = {};
    // A copied object still stands in its place and counts as the first of the series, so the
    // first paste already moves on. Otherwise the count is 0 and the first paste stays where it
    // is.
    s.PasteCount = isCopy != 0 ? 1 : 0;
    return 0;
}

// Nothing in the paste state changes when the offset can't be read. Size is passed back as it was
// read.
int32_t ApplyPasteStep(int32_t part, int32_t shapeModel, int32_t shapeNumber) {
    auto& s = Parts();
    KxVec3 p{}, r{}, size{};
    if (!ReadOffset(part, shapeModel, shapeNumber, p, r, size))
        return -1;
    Vector3D position = FromKx(p), rotation = FromKx(r);
    // With the last position at x 1000 and a step of 900, the next copy goes to 1900 and the one
    // after to 2800.
    if (s.PasteCount > 0) {
        position = Add(s.PasteLastPosition, s.PasteStepPosition);
        QW_UTIL::WrapAngles(rotation, Add(s.PasteLastRotation, s.PasteStepRotation));
        const KxVec3 np = ToKx(position), nr = ToKx(rotation);
        if (IsShape(shapeModel, shapeNumber))
            Kxi_SetShapeOffset(shapeModel, shapeNumber, &np, &nr, &size);
        else
            Kxi_SetPartsOffset(part, &np, &nr, &size);
    }
    // Recorded whether or not the object was moved, because the next paste and UpdatePasteStep
    // both measure from here.
    s.PasteLastPosition = position;
    s.PasteLastRotation = rotation;
    s.PasteCount += 1;
    s.PasteSource = {part, shapeModel, shapeNumber};
    return 0;
}

// The step comes first, so the calls after it find the part in its final place. An object whose
// offset can't be read still gets them.
void SettlePastedPart(int32_t part) {
    ApplyPasteStep(part, -1, -1);
    if (parts::FloorPlanLinkTable().SetNewNWID)
        parts::FloorPlanLinkTable().SetNewNWID(part, -1);
    if (parts::PartLightsTable().RefreshPartsLights)
        parts::PartLightsTable().RefreshPartsLights(part, true);
    if (parts::FloorPlanLinkTable().QueryLightPartsTable)
        parts::FloorPlanLinkTable().QueryLightPartsTable(-1);
}

// Moves of anything but the last recorded object teach nothing and return 0.
int32_t UpdatePasteStep(int32_t part, int32_t shapeModel, int32_t shapeNumber, int32_t) {
    auto& s = Parts();
    if (s.PasteSource[0] != part || s.PasteSource[1] != shapeModel ||
        s.PasteSource[2] != shapeNumber)
        return 0;
    KxVec3 p{}, r{}, size{};
    if (!ReadOffset(part, shapeModel, shapeNumber, p, r, size))
        return -1;
    const Vector3D d = Sub(FromKx(p), s.PasteLastPosition);
    // From the second object on, the position already holds the step, so the user's move corrects
    // it: step 900 and a drag of 100 give 1000. Before that the move itself becomes the step and
    // replaces the size.
    s.PasteStepPosition = s.PasteCount > 1 ? Add(s.PasteStepPosition, d) : d;
    // The rotation step begins at zero, so adding the turn is right for the first object as well.
    s.PasteStepRotation = Add(s.PasteStepRotation, Sub(FromKx(r), s.PasteLastRotation));
    s.PasteLastPosition = FromKx(p);
    s.PasteLastRotation = FromKx(r);
    return 0;
}

} // namespace tessaline::PRT_ALOC
