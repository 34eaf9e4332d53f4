// CDxfDimension: a linear dimension given by two extension-line origins (13, 14), a point on the
// dimension line (10), a text middle point (11) and a rotation, optionally with the block that
// holds its ready-made graphics. With a bound block it is measured, drawn and binary-written as
// that block placed at the insertion point (12); without one it builds two extension lines, the
// dimension line and a centred text of the measured distance.
#pragma once

#include "dxf/primitive.h"
#include "dxf/text.h"

#include <string>

namespace dxf {

class CDxfBlock;

class CDxfDimension : public CDxfPrimitive {
public:
    CDxfDimension() { m_typeName = "DIMENSION"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    const std::string& GetBlockName() const { return m_blockName; }
    const CVector& GetDefinitionPoint() const { return m_definitionPoint; }
    const CVector& GetTextPoint() const { return m_textPoint; }
    const CVector& GetInsertionPoint() const { return m_insertionPoint; }
    const CVector& GetExtLine1Point() const { return m_extLine1Point; }
    const CVector& GetExtLine2Point() const { return m_extLine2Point; }
    double GetAngle() const { return m_angle; }
    int GetAligned() const { return m_aligned; }
    CDxfBlock* GetBlock() const { return m_block; }

    void SetBlockName(std::string_view name) { m_blockName = name; }
    void SetDefinitionPoint(const CVector& v) { m_definitionPoint = v; }
    void SetTextPoint(const CVector& v) { m_textPoint = v; }
    void SetInsertionPoint(const CVector& v) { m_insertionPoint = v; }
    void SetExtLine1Point(const CVector& v) { m_extLine1Point = v; }
    void SetExtLine2Point(const CVector& v) { m_extLine2Point = v; }
    void SetAngle(double degrees) { m_angle = degrees; }
    void SetAligned(int aligned) { m_aligned = aligned; }
    void SetBlock(CDxfBlock* block) { m_block = block; }

    void UpdateExtents() override;
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override;
    void WriteDxf(OutputFile& file) override;
    void Draw(QPainter& dc) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

    // The own graphics: A and C the extension-line origins, B and D the ends of the dimension
    // line (lines A–B, C–D, B–D), all transformed, and the text.
    struct Graphics {
        CVector a, b, c, d;
        CDxfText text;
    };
    Graphics BuildGraphics() const;
    // The distance with exactly four decimals and no digit before the point below 1 (".5000").
    static std::string FormatDistance(double d);

protected:
    void SerializeMembers(classlib::CArchive& ar) override;

private:
    template <typename Op> bool WithBlockClone(Op op);

    std::string m_blockName;
    CVector m_definitionPoint;
    CVector m_textPoint;
    CVector m_insertionPoint;
    CVector m_extLine1Point;
    CVector m_extLine2Point;
    double m_angle = 0.0;
    int m_aligned = 0;
    CDxfBlock* m_block = nullptr;
};

} // namespace dxf
