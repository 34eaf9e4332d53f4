// CDxfFile: one drawing in memory: named blocks, top-level entities, the transform under which
// the entities are placed, the extents and limits, and the layer names in use. DXF and JW_CAD
// drawings enter and leave the suite only through it; it also writes the tagged binary drawing
// file. A document holds no file: writers append to an open file, readers take a path.
//
// Readers return kReadCannotOpen, kReadBadFormat or kReadOk; a file that is damaged or hostile
// gives kReadBadFormat and leaves nothing half-appended from the JW_CAD reader.
#pragma once

#include "dxf/block.h"
#include "dxf/double_rect.h"
#include "dxf/matrix.h"
#include "dxf/output_file.h"
#include "dxf/primitive_array.h"
#include "dxf/vector.h"

#include <classlib/object.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace dxf {

enum ReadResult : int {
    kReadCannotOpen = 0,
    kReadBadFormat = 1,
    kReadOk = 2,
};

// The JW_CAD line type of a line-type name and the JW_CAD colour code of a colour number.
std::uint8_t LineTypeToJwLineType(std::string_view name);
std::uint8_t AciToJwColor(int color);

class CDxfFile : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    // Transform, extents, blocks, entities and layer names; after loading, inserts and
    // dimensions are bound again by name. Limits, JW_CAD values and the version are not stored.
    // A damaged archive raises classlib::CArchiveException.
    void Serialize(classlib::CArchive& ar) override;

    using Blocks = std::vector<std::unique_ptr<CDxfBlock>>;

    CDxfFile();
    // Copies transform, extents, blocks and entities and binds the copy's inserts to the copy's
    // blocks; limits, layer names, JW_CAD values and the version are not copied.
    CDxfFile(const CDxfFile& o);
    CDxfFile& operator=(const CDxfFile& o);
    virtual ~CDxfFile();

    const CMatrix& GetTransform() const { return m_transform; }
    const CDoubleRect& GetExtents() const { return m_extents; }
    CDxfPrimitiveArray& GetEntities() { return m_entities; }
    const CDxfPrimitiveArray& GetEntities() const { return m_entities; }
    const CDoubleRect& GetLimits() const { return m_limits; }
    void SetTransform(const CMatrix& m);
    void SetLimits(const CDoubleRect& r) { m_limits = r; }
    void SetJwScale(double s) { m_jwScale = s; }
    void SetJwOrigin(const CVector& v) { m_jwOrigin = v; }

    Blocks& GetBlocks() { return m_blocks; }
    const Blocks& GetBlocks() const { return m_blocks; }
    const std::vector<std::string>& GetLayerNames() const { return m_layerNames; }
    // The number in $ACADVER of the last DXF read (1015 for "AC1015"); 0 when absent.
    int GetDxfVersion() const { return m_dxfVersion; }

    // DXF text from a file, or from its bytes in memory. Appends to what the document holds.
    int ReadDxf(const std::string& path);
    int ReadDxfData(std::string data);
    // JW_CAD from a file, or from its bytes. Appends entities; blocks are not touched.
    int ReadJwc(const std::string& path);
    int ReadJwcData(const std::string& data);

    void UpdateExtents();
    // Adds the layer names in use (block members first, then top-level entities), never twice.
    void CollectLayerNames();
    // The tagged binary drawing file of the top-level entities.
    void WriteBinary(OutputFile& file, std::string_view name, std::uint8_t value1, double value2);
    void WriteDxf(OutputFile& file);
    int Draw(QPainter& dc);
    void WriteJwc(OutputFile& file);
    // Pass 0 counts and assigns layer indexes, 1 writes the line records, 3 the text records
    // and the text string area; 0 when pass 3 ran out of room.
    int WriteJwcPass(OutputFile& file, int pass);

    // The JW_CAD text kind of a height: 2 + the first height-table record within 0.05, else 1.
    std::uint8_t JwTextKindOfHeight(double height) const;

    // Binds every insert and dimension to the first block of its name; an insert inside a
    // block is never bound to that block itself.
    void ResolveBlockReferences();
    void RemoveAllBlocks() { m_blocks.clear(); }

private:
    friend class DxfTextReader;
    friend class JwcReader;

    struct JwHeight {
        double height;
        int count;
    };

    CMatrix m_transform;
    CDoubleRect m_extents;
    CDoubleRect m_limits;
    double m_jwScale = 1.0;
    CVector m_jwOrigin{0, 0, 0, 1};
    int m_jwLayerCount = 0;
    int m_jwLineCount = 0;
    int m_jwTextCount = 0;
    int m_jwTextBytes = 0;
    int m_dxfVersion = 0;
    // Per text kind 0-10: colour code (A), two size tables (B, C) and D, as the JW_CAD header
    // holds them; pass 0 sets them from the text heights in use.
    std::uint16_t m_jwTableA[11] = {};
    std::uint16_t m_jwTableB[11] = {};
    std::uint16_t m_jwTableC[11] = {};
    std::uint16_t m_jwTableD[11] = {};
    std::vector<JwHeight> m_jwHeights;
    Blocks m_blocks;
    CDxfPrimitiveArray m_entities;
    std::vector<std::string> m_layerNames;
};

} // namespace dxf
