// CDxfPrimitive: what every drawing element of the DXF library shares (entity name, layer,
// handle, line type and scale, colour, paper space, extrusion, placing transform and the box it
// last measured), with the common DXF groups and the common header of a binary drawing record.
//
// Entity geometry is stored untransformed: the transform is applied when an entity is measured,
// drawn or written to the binary drawing file, never in DXF output.
#pragma once

#include "dxf/double_rect.h"
#include "dxf/matrix.h"
#include "dxf/output_file.h"
#include "dxf/vector.h"

#include <classlib/object.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace dxf {

namespace detail {
class BinaryOut;
}

using LayerList = std::vector<std::string>;
using ColorList = std::vector<std::uint8_t>;

class CDxfPrimitive : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    const char* GetRuntimeClassName() const { return GetRuntimeClass()->m_lpszClassName; }
    // The common members, then each class's own (SerializeMembers), base first.
    void Serialize(classlib::CArchive& ar) final;

    CDxfPrimitive();
    // Copies the common members and the output group; the user value and JW layer start at 0.
    CDxfPrimitive(const CDxfPrimitive& o);
    // Copies the common members; the target keeps its user value, JW layer and output group.
    CDxfPrimitive& operator=(const CDxfPrimitive& o);
    virtual ~CDxfPrimitive();

    const CMatrix& GetTransform() const { return m_transform; }
    const std::string& GetTypeName() const { return m_typeName; }
    const std::string& GetLayer() const { return m_layer; }
    int GetHandle() const { return m_handle; }
    const std::string& GetLineType() const { return m_lineType; }
    double GetLineTypeScale() const { return m_lineTypeScale; }
    std::uint8_t GetColor() const { return m_color; }
    std::uint8_t GetPaperSpace() const { return m_paperSpace; }
    int GetUserData() const { return m_userData; }
    const CVector& GetExtrusion() const { return m_extrusion; }
    const CDoubleRect& GetExtents() const { return m_extents; }
    std::uint8_t GetJwLayer() const { return m_jwLayer; }
    int GetOutputGroup() const { return m_outputGroup; }

    void SetLayer(std::string_view layer) { m_layer = layer; }
    void SetOutputGroup(int group) { m_outputGroup = group; }
    void SetTransform(const CMatrix& m) { m_transform = m; }
    void SetTypeName(std::string_view name) { m_typeName = name; }
    void SetHandle(int handle) { m_handle = handle; }
    void SetLineType(std::string_view name) { m_lineType = name; }
    void SetLineTypeScale(double scale) { m_lineTypeScale = scale; }
    void SetColor(int color) { m_color = static_cast<std::uint8_t>(color & 0xFF); }
    void SetPaperSpace(int flag) { m_paperSpace = static_cast<std::uint8_t>(flag & 0xFF); }
    void SetUserData(int value) { m_userData = value; }
    void SetExtrusion(const CVector& v) { m_extrusion = v; }
    void SetJwLayer(int index) { m_jwLayer = static_cast<std::uint8_t>(index & 0xFF); }

    // Recomputes m_extents under m_transform; nothing in the base.
    virtual void UpdateExtents() {}
    // What one measure or output of it costs, in points placed: what the bound on the expansion
    // of blocks counts. A curve counts the chords it is drawn with.
    virtual long long MeasureCost() const { return 1; }
    // One record of the binary drawing file; the base writes the 13-byte common header.
    virtual void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors);
    // The entity's DXF groups; the base writes the opening and common groups.
    virtual void WriteDxf(OutputFile& file);
    // Draws under m_transform; nothing in the base.
    virtual void Draw(QPainter& dc);
    virtual std::unique_ptr<CDxfPrimitive> Clone() const;

protected:
    virtual void SerializeMembers(classlib::CArchive& ar);

    // The index bytes of the common header.
    std::uint8_t LayerIndexIn(const LayerList& layers) const;
    std::uint8_t ColorIndexIn(const ColorList& colors) const;
    void SetExtentsBox(const CDoubleRect& box) { m_extents = box; }
    void AppendCommonHeader(detail::BinaryOut& out, const LayerList& layers,
                            const ColorList& colors) const;
    // One "LINS" record: the common header, the closed flag, four zero bytes, the point count
    // and the x, y of each point (already transformed).
    void WriteLinesRecord(OutputFile& file, const LayerList& layers, const ColorList& colors,
                          const std::vector<CVector>& pts, bool closed) const;

    CMatrix m_transform;
    std::string m_typeName;
    std::string m_layer;
    int m_handle = -1;
    std::string m_lineType = "BYLAYER";
    double m_lineTypeScale = 1.0;
    std::uint8_t m_color = 0;
    std::uint8_t m_paperSpace = 0;
    int m_userData = 0;
    CVector m_extrusion{0, 0, 1, 1};
    CDoubleRect m_extents;
    std::uint8_t m_jwLayer = 0;
    int m_outputGroup = 0;
};

} // namespace dxf
