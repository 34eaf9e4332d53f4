// Kind tests of primitives. The classes of this library are tested directly; the floor,
// ceiling, wall and other classes are found by their registered run-time names, so the list
// can ask about them without depending on their code.
#pragma once

#include <classlib/object.h>

namespace polyplug {

// True when obj's class is, or derives from, the registered class of that name; false when no
// class of that name is registered.
bool IsKindOfName(const classlib::CObject* obj, const char* className);

bool IsPolylineKind(const classlib::CObject* o);
bool IsPolygonKind(const classlib::CObject* o);
bool IsGroupKind(const classlib::CObject* o);
inline bool IsWallKind(const classlib::CObject* o) {
    return IsKindOfName(o, "mdWall");
}
inline bool IsFloorKind(const classlib::CObject* o) {
    return IsKindOfName(o, "mdFloor");
}
inline bool IsCeilingKind(const classlib::CObject* o) {
    return IsKindOfName(o, "mdCeiling");
}
inline bool IsPillarKind(const classlib::CObject* o) {
    return IsKindOfName(o, "mdPillar");
}
inline bool IsTextKind(const classlib::CObject* o) {
    return IsKindOfName(o, "mdString");
}
inline bool IsPartKind(const classlib::CObject* o) {
    return IsKindOfName(o, "mdPart");
}
inline bool IsDoorKind(const classlib::CObject* o) {
    return IsKindOfName(o, "mdDoor");
}
inline bool IsDimensionKind(const classlib::CObject* o) {
    return IsKindOfName(o, "mdDimension");
}

} // namespace polyplug
