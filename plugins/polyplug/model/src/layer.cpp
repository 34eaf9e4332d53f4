#include "polyplug/layer.h"

#include <classlib/archive.h>

namespace polyplug {

const classlib::CRuntimeClass mdLayer::runtimeClass = classlib::CRuntimeClass::Make<mdLayer>(
    "mdLayer", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

void mdLayer::Serialize(classlib::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_name << m_shown << m_selectable;
    } else {
        ar >> m_name >> m_shown >> m_selectable;
    }
}

mdLayer* ReadLayer(classlib::CArchive& ar) {
    // The caller owns what it reads: a reference back to a layer read before is damage.
    return ar.ReadNewObjectAs<mdLayer>();
}

} // namespace polyplug
