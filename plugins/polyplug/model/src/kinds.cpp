#include "polyplug/kinds.h"

namespace polyplug {

bool IsKindOfName(const classlib::CObject* obj, const char* className) {
    if (!obj) return false;
    const classlib::CRuntimeClass* cls = classlib::CRuntimeClass::FromName(className);
    return cls && obj->IsKindOf(cls);
}

} // namespace polyplug
