/*
 * Owns a list of primitives and places them as a group under a transform of its own. Extents,
 * binary output and drawing go through ForEachComposed, which lends each item the combined
 * transform for one call, while DXF output leaves the items' transforms alone.
 */
#include "dxf/primitive_array.h"

#include "archive_io.h"

namespace dxf {

const classlib::CRuntimeClass CDxfPrimitiveArray::runtimeClass =
    classlib::CRuntimeClass::Make<CDxfPrimitiveArray>(
        "CDxfPrimitiveArray", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

void CDxfPrimitiveArray::Serialize(classlib::CArchive& ar) {
    m_transform.Serialize(ar);
    m_extents.Serialize(ar);
    detail::SerializeOwned<CDxfPrimitive>(ar, m_items);
}

CDxfPrimitiveArray::CDxfPrimitiveArray(const CDxfPrimitiveArray& o) {
    *this = o;
}

// Items are copied with Clone and empty slots stay empty. Without the self-assignment test,
// RemoveAll would destroy the source before it is read.
CDxfPrimitiveArray& CDxfPrimitiveArray::operator=(const CDxfPrimitiveArray& o) {
    if (this == &o)
        return *this;
    m_transform = o.m_transform;
    m_extents = o.m_extents;
    RemoveAll();
    m_items.reserve(o.m_items.size());
    for (const auto& p : o.m_items)
        m_items.push_back(p ? p->Clone() : nullptr);
    return *this;
}

template <typename Op> void CDxfPrimitiveArray::ForEachComposed(Op op) {
    for (auto& p : m_items) {
        if (!p)
            continue;
        const CMatrix saved = p->GetTransform();
        // The item's own transform applies first, the array's second. The saved one goes back on
        // the normal and the throwing path alike; otherwise the next pass would apply the array's
        // transform twice.
        p->SetTransform(saved.Then(m_transform));
        try {
            op(*p);
        } catch (...) {
            p->SetTransform(saved);
            throw;
        }
        p->SetTransform(saved);
    }
}

void CDxfPrimitiveArray::UpdateExtents() {
    bool first = true;
    CDoubleRect box;
    ForEachComposed([&](CDxfPrimitive& p) {
        p.UpdateExtents();
        // The first item replaces the box, so the result does not depend on what a default box
        // contains.
        if (first) {
            box = p.GetExtents();
            first = false;
        } else {
            box.Include(p.GetExtents());
        }
    });
    // With no items the previous extents are kept.
    if (!first)
        m_extents = box;
}

void CDxfPrimitiveArray::WriteBinary(OutputFile& file, const LayerList& layers,
                                     const ColorList& colors) {
    ForEachComposed([&](CDxfPrimitive& p) { p.WriteBinary(file, layers, colors); });
}

void CDxfPrimitiveArray::WriteDxf(OutputFile& file) {
    for (auto& p : m_items)
        if (p)
            p->WriteDxf(file);
}

void CDxfPrimitiveArray::Draw(QPainter& dc) {
    ForEachComposed([&](CDxfPrimitive& p) { p.Draw(dc); });
}

} // namespace dxf
