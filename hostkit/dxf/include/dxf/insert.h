// CDxfInsert: a placed reference to a block definition by name, with an insertion point, a
// scale per axis and a rotation, optionally repeated as a rectangular array. It has no graphics
// of its own: it measures, draws and binary-writes a temporary copy of its bound block, once per
// array cell. The bound block belongs to the document.
#pragma once

#include "dxf/primitive.h"

namespace dxf {

class CDxfBlock;

class CDxfInsert : public CDxfPrimitive {
public:
    CDxfInsert() { m_typeName = "INSERT"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    const std::string& GetBlockName() const { return m_blockName; }
    const CVector& GetInsertionPoint() const { return m_insertionPoint; }
    const CVector& GetScale() const { return m_scale; }
    double GetRotation() const { return m_rotation; }
    int GetColumnCount() const { return m_columnCount; }
    int GetRowCount() const { return m_rowCount; }
    double GetColumnSpacing() const { return m_columnSpacing; }
    double GetRowSpacing() const { return m_rowSpacing; }
    CDxfBlock* GetBlock() const { return m_block; }

    void SetBlockName(std::string_view name) { m_blockName = name; }
    void SetInsertionPoint(const CVector& v) { m_insertionPoint = v; }
    void SetScale(const CVector& v) { m_scale = v; }
    void SetRotation(double degrees) { m_rotation = degrees; }
    void SetColumnCount(int n) { m_columnCount = n; }
    void SetRowCount(int n) { m_rowCount = n; }
    void SetColumnSpacing(double d) { m_columnSpacing = d; }
    void SetRowSpacing(double d) { m_rowSpacing = d; }
    void SetBlock(CDxfBlock* block) { m_block = block; }

    void UpdateExtents() override;
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override;
    void WriteDxf(OutputFile& file) override;
    void Draw(QPainter& dc) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

    // The placement of a block member point: moved off the base point, scaled, rotated and moved
    // to the insertion point, so that the base point lands on it; then the insert's transform.
    CMatrix Placement(const CVector& basePoint) const;
    // The placement of one array cell: the column and row offsets are added after the scale and
    // before the rotation, so they turn with the insert but keep their length.
    CMatrix CellPlacement(const CVector& basePoint, int column, int row) const;

protected:
    void SerializeMembers(classlib::CArchive& ar) override;

private:
    template <typename Op> void ForEachCell(Op op);

    std::string m_blockName;
    CVector m_insertionPoint;
    CVector m_scale{1, 1, 1, 1};
    double m_rotation = 0.0;
    int m_columnCount = 1;
    int m_rowCount = 1;
    double m_columnSpacing = 0.0;
    double m_rowSpacing = 0.0;
    CDxfBlock* m_block = nullptr;
};

} // namespace dxf
