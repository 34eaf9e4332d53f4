#include "polyplug/kinds.h"

#include "polyplug/group.h"
#include "polyplug/polygon.h"

namespace polyplug {

bool IsKindOfName(const classlib::CObject* obj, const char* className) {
    if (!obj)
        return false;
    const classlib::CRuntimeClass* cls = classlib::CRuntimeClass::FromName(className);
    return cls && obj->IsKindOf(cls);
}

bool IsPolylineKind(const classlib::CObject* o) {
    return o && o->IsKindOf(&mdPolyline::runtimeClass);
}

bool IsPolygonKind(const classlib::CObject* o) {
    return o && o->IsKindOf(&mdPolygon::runtimeClass);
}

bool IsGroupKind(const classlib::CObject* o) {
    return o && o->IsKindOf(&mdGroup::runtimeClass);
}

} // namespace polyplug
