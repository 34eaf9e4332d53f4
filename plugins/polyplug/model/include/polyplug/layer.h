// A drawing layer: a name with a shown and a selectable switch for the primitives on it.
#pragma once

#include <classlib/object.h>

#include <cstdint>
#include <string>

namespace classlib {
class CArchive;
}

namespace polyplug {

class mdLayer : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdLayer() = default;
    mdLayer(std::string name, std::int32_t shown, std::int32_t selectable, std::int32_t shown2)
        : m_name(std::move(name)), m_shown(shown), m_selectable(selectable), m_shown2(shown2) {}

    // Name, shown flag and selectable flag; the second display flag is not stored.
    void Serialize(classlib::CArchive& ar) override;

    bool IsShown() const { return m_shown != 0 || m_shown2 != 0; }
    bool IsSelectable() const { return m_selectable != 0; }

    std::string m_name;
    std::int32_t m_shown = 1;
    std::int32_t m_selectable = 1;
    std::int32_t m_shown2 = 0;
};

// Reads one layer record (class tag and fields) for the caller to own; damage, a reference
// back to an object read before included, raises the archive error.
mdLayer* ReadLayer(classlib::CArchive& ar);

} // namespace polyplug
