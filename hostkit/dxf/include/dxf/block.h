// CDxfBlock: a named block definition, a group of member entities with a base point. Inserts
// and dimensions refer to it by name; whoever places it sets its transform, which the block
// hands to its member list for measuring, drawing and binary writing.
#pragma once

#include "dxf/primitive.h"
#include "dxf/primitive_array.h"

namespace dxf {

class CDxfBlock : public CDxfPrimitive {
public:
    CDxfBlock() { m_typeName = "BLOCK"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    const std::string& GetName() const { return m_name; }
    const CVector& GetBasePoint() const { return m_basePoint; }
    int GetFlags() const { return m_flags; }
    void SetName(std::string_view name) { m_name = name; }
    void SetBasePoint(const CVector& v) { m_basePoint = v; }
    void SetFlags(int flags) { m_flags = flags; }

    // The member entities, owned by the block.
    CDxfPrimitiveArray& GetEntities() { return m_entities; }
    const CDxfPrimitiveArray& GetEntities() const { return m_entities; }

    void UpdateExtents() override;
    // The members' records; the block writes none of its own.
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override;
    void WriteDxf(OutputFile& file) override;
    void Draw(QPainter& dc) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

protected:
    void SerializeMembers(classlib::CArchive& ar) override;

private:
    std::string m_name;
    CVector m_basePoint;
    int m_flags = 0;
    CDxfPrimitiveArray m_entities;
};

} // namespace dxf
