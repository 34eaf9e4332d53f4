// CDxfPrimitiveArray: the owning list of entities of a document or block. It gives all its
// entities one extra transform for measuring, drawing and binary writing, and writes, draws,
// copies and deletes them as a whole. Null elements are allowed and skipped.
#pragma once

#include "dxf/primitive.h"

#include <memory>
#include <vector>

namespace dxf {

class CDxfPrimitiveArray : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    // Transform, extents, then the entities as an object array.
    void Serialize(classlib::CArchive& ar) override;

    using Items = std::vector<std::unique_ptr<CDxfPrimitive>>;

    CDxfPrimitiveArray() = default;
    CDxfPrimitiveArray(const CDxfPrimitiveArray& o);
    CDxfPrimitiveArray& operator=(const CDxfPrimitiveArray& o);
    virtual ~CDxfPrimitiveArray() = default;

    const CMatrix& GetTransform() const { return m_transform; }
    const CDoubleRect& GetExtents() const { return m_extents; }
    void SetTransform(const CMatrix& m) { m_transform = m; }

    // The entities' boxes under the composed transform, united; an empty list keeps its box.
    void UpdateExtents();
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors);
    // Each entity's own coordinates: no transform is applied in DXF.
    void WriteDxf(OutputFile& file);
    void Draw(QPainter& dc);
    void RemoveAll() { m_items.clear(); }

    // The entities, in order; callers append here directly.
    Items& items() { return m_items; }
    const Items& items() const { return m_items; }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    CDxfPrimitive* GetAt(int i) const { return m_items.at(static_cast<std::size_t>(i)).get(); }
    CDxfPrimitive* Add(std::unique_ptr<CDxfPrimitive> p) {
        m_items.push_back(std::move(p));
        return m_items.back().get();
    }

private:
    // Runs op on each entity with its own transform followed by the list's, then restores it.
    template <typename Op> void ForEachComposed(Op op);

    CMatrix m_transform;
    CDoubleRect m_extents;
    Items m_items;
};

} // namespace dxf
