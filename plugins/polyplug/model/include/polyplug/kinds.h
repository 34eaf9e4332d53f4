// Kind tests by run-time class name, so that the list and the tests can ask about the floor,
// ceiling, wall and other primitive classes without depending on their code.
#pragma once

#include <classlib/object.h>

namespace polyplug {

// True when obj's class is, or derives from, the registered class of that name; false when no
// class of that name is registered.
bool IsKindOfName(const classlib::CObject* obj, const char* className);

inline bool IsPolylineKind(const classlib::CObject* o) { return IsKindOfName(o, "mdPolyline"); }
inline bool IsPolygonKind(const classlib::CObject* o) { return IsKindOfName(o, "mdPolygon"); }
inline bool IsGroupKind(const classlib::CObject* o) { return IsKindOfName(o, "mdGroup"); }
inline bool IsWallKind(const classlib::CObject* o) { return IsKindOfName(o, "mdWall"); }
inline bool IsFloorKind(const classlib::CObject* o) { return IsKindOfName(o, "mdFloor"); }
inline bool IsCeilingKind(const classlib::CObject* o) { return IsKindOfName(o, "mdCeiling"); }
inline bool IsPillarKind(const classlib::CObject* o) { return IsKindOfName(o, "mdPillar"); }
inline bool IsTextKind(const classlib::CObject* o) { return IsKindOfName(o, "mdString"); }
inline bool IsPartKind(const classlib::CObject* o) { return IsKindOfName(o, "mdPart"); }
inline bool IsDoorKind(const classlib::CObject* o) { return IsKindOfName(o, "mdDoor"); }
inline bool IsDimensionKind(const classlib::CObject* o) { return IsKindOfName(o, "mdDimension"); }

} // namespace polyplug
