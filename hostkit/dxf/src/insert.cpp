/*
 * Places a block once or as an array of columns and rows. ForEachCell checks the block and the
 * expansion bounds, clones the block and hands the clone to a callback with one matrix per cell;
 * extents, binary output and drawing differ only in that callback. WriteDxf does not expand
 * anything: it writes the insert's own fields and refers to the block by name.
 */
#include "dxf/insert.h"

#include "archive_io.h"
#include "dxf/block.h"
#include "expansion_guard.h"
#include "group_writer.h"

#include <cmath>

namespace dxf {

using namespace detail;

const classlib::CRuntimeClass CDxfInsert::runtimeClass = classlib::CRuntimeClass::Make<CDxfInsert>(
    "CDxfInsert", classlib::VERSIONABLE_SCHEMA | 1, &CDxfPrimitive::runtimeClass);

void CDxfInsert::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    Io(ar, m_blockName);
    m_insertionPoint.Serialize(ar);
    m_scale.Serialize(ar);
    Io(ar, m_rotation);
    IoInt(ar, m_columnCount);
    IoInt(ar, m_rowCount);
    Io(ar, m_columnSpacing);
    Io(ar, m_rowSpacing);
    // The archive holds the block's name, not the pointer. Until a block is set again, ForEachCell
    // returns without calling back.
    if (ar.IsLoading())
        m_block = nullptr;
}

CMatrix CDxfInsert::Placement(const CVector& b) const {
    return CellPlacement(b, 0, 0);
}

CMatrix CDxfInsert::CellPlacement(const CVector& b, int column, int row) const {
    // The cell offset is taken in the block's scaled but unturned frame: it turns with the
    // insert and is not scaled.
    const CVector offset(column * m_columnSpacing, row * m_rowSpacing, 0);
    // The steps apply in reading order. With base (1, 0), scale 2, column 1 at spacing 10,
    // rotation 90 and insertion point (100, 0), the block point (3, 0) goes to (2, 0), (4, 0),
    // (14, 0), (0, 14) and then (100, 14).
    return CMatrix::Translation(CVector(-b.GetX(), -b.GetY(), -b.GetZ()))
        .Then(CMatrix::Scaling(m_scale))
        .Then(CMatrix::Translation(offset))
        .Then(CMatrix::RotationZ(CMath::DegToRad(m_rotation)))
        .Then(CMatrix::Translation(m_insertionPoint))
        .Then(m_transform);
}

template <typename Op> void CDxfInsert::ForEachCell(Op op) {
    // Must live until the loops end: nested inserts run inside op and add to the depth, and the
    // budget is refilled only by a guard made at depth zero.
    ExpansionGuard guard;
    // The placement itself copies and expands the block as every cell does, nested inserts
    // included: it is counted too, so that a deep nest meets the bound before it multiplies out.
    // A nested insert counts one here, and what it places itself when it is expanded.
    if (!m_block)
        return;
    const long long cost = BlockCost(*m_block);
    if (!guard.ok() || !ExpansionGuard::Spend(cost))
        return;
    std::unique_ptr<CDxfPrimitive> copy = m_block->Clone();
    auto* clone = static_cast<CDxfBlock*>(copy.get());
    // Assigns the base part only, so the clone takes the insert's common attributes and keeps its
    // own entities. The callbacks then replace its transform with a matrix that already ends in
    // the insert's.
    static_cast<CDxfPrimitive&>(*clone) = *this;
    const CVector b = clone->GetBasePoint();
    op(*clone, Placement(b), true);
    for (int c = 0; c < m_columnCount; ++c) {
        for (int k = 0; k < m_rowCount; ++k) {
            // A block costing 100 in a 3 by 2 array takes 700: 100 for the placement and 100 per
            // cell. When the budget runs out, the cells already handled stay.
            if (!ExpansionGuard::Spend(cost))
                return;
            op(*clone, CellPlacement(b, c, k), false);
        }
    }
}

void CDxfInsert::UpdateExtents() {
    CDoubleRect box;
    bool any = false;
    ForEachCell([&](CDxfBlock& clone, const CMatrix& m, bool placement) {
        clone.SetTransform(m);
        clone.UpdateExtents();
        // The placement call comes first and seeds the box with real extents, so the default
        // rectangle never gets included.
        if (placement) {
            box = clone.GetExtents();
            any = true;
        } else {
            box.Include(clone.GetExtents());
        }
    });
    if (any)
        m_extents = box;
}

void CDxfInsert::WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) {
    ForEachCell([&](CDxfBlock& clone, const CMatrix& m, bool placement) {
        if (placement)
            return;
        clone.SetTransform(m);
        clone.WriteBinary(file, layers, colors);
    });
}

void CDxfInsert::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    WriteGroupText(file, 2, m_blockName);
    WriteGroupPoint(file, 10, m_insertionPoint);
    // Values at the DXF default are left out, here and below: a reader takes a missing scale as 1,
    // a missing rotation as 0 and a missing count as 1. Spacings go out only with their count.
    if (std::fabs(m_scale.GetX() - 1.0) > 0.00001)
        WriteGroupReal(file, 41, m_scale.GetX());
    if (std::fabs(m_scale.GetY() - 1.0) > 0.00001)
        WriteGroupReal(file, 42, m_scale.GetY());
    if (std::fabs(m_scale.GetZ() - 1.0) > 0.00001)
        WriteGroupReal(file, 43, m_scale.GetZ());
    if (std::fabs(m_rotation) > 0.00001)
        WriteGroupReal(file, 50, m_rotation);
    if (m_columnCount > 1)
        WriteGroupInt6(file, 70, m_columnCount);
    if (m_rowCount > 1)
        WriteGroupInt6(file, 71, m_rowCount);
    if (m_columnCount > 1)
        WriteGroupReal(file, 44, m_columnSpacing);
    if (m_rowCount > 1)
        WriteGroupReal(file, 45, m_rowSpacing);
}

void CDxfInsert::Draw(QPainter& dc) {
    ForEachCell([&](CDxfBlock& clone, const CMatrix& m, bool placement) {
        if (placement)
            return;
        clone.SetTransform(m);
        clone.Draw(dc);
    });
}

std::unique_ptr<CDxfPrimitive> CDxfInsert::Clone() const {
    return std::make_unique<CDxfInsert>(*this);
}

} // namespace dxf
