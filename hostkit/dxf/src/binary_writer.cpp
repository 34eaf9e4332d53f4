// The tagged binary drawing file: a header record, one record per layer and per colour in use,
// a font record and one record per top-level entity.
#include "dxf/colors.h"
#include "dxf/dxf_file.h"

#include "binary_out.h"
#include "expansion_guard.h"
#include "text_codec.h"
#include "text_metrics.h"

#include <algorithm>

namespace dxf {

using namespace detail;

// The scopes fix the order of the records, because each buffer reaches the file when its scope
// closes: the header, then layers, colours and font, then the entities.
void CDxfFile::WriteBinary(OutputFile& file, std::string_view name, std::uint8_t value1,
                           double value2) {
    const std::string nameBytes = ToCodePage(name);
    {
        BinaryOut out(file);
        out.Tag("VPX");
        // The fixed fields after this length add up to 67: 1 + 4 + 1 + 8 + 1 + 16 + 4 + 32. A name
        // of three bytes gives 70. A new field has to be added to the sum.
        out.Dword(static_cast<std::uint32_t>(nameBytes.size() + 67));
        out.Byte(1);
        out.Dword(static_cast<std::uint32_t>(nameBytes.size()));
        out.Bytes(nameBytes);
        out.Byte(value1);
        out.Double(value2);
        out.Byte(0xFF);
        out.Double(m_limits.Height());
        out.Double(m_limits.Width());
        out.Dword(1);
        // Has to run before the next four values are read, as it refreshes them.
        UpdateExtents();
        out.Double(m_extents.MinX());
        out.Double(m_extents.MaxX());
        out.Double(m_extents.MinY());
        out.Double(m_extents.MaxY());
    }
    LayerList layers;
    ColorList colors;
    // Both lists keep the order of first use, and the position becomes the number in the record.
    // Entities on layers B, B, A give B number 0 and A number 1, so the lists must go on to the
    // entities unchanged.
    for (const auto& p : m_entities.items()) {
        if (!p)
            continue;
        if (std::find(layers.begin(), layers.end(), p->GetLayer()) == layers.end())
            layers.push_back(p->GetLayer());
        if (std::find(colors.begin(), colors.end(), p->GetColor()) == colors.end())
            colors.push_back(p->GetColor());
    }
    {
        BinaryOut out(file);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const std::string n = ToCodePage(layers[i]);
            out.Tag("LAY");
            // Number 1, name length 4 and closing word 2 make the 7.
            out.Dword(static_cast<std::uint32_t>(n.size() + 7));
            out.Byte(static_cast<std::uint8_t>(i & 0xFF));
            out.Dword(static_cast<std::uint32_t>(n.size()));
            out.Bytes(n);
            out.Word(0xFFFF);
        }
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const Rgb c = ColorTableEntry(colors[i]);
            out.Tag("COL");
            out.Dword(4);
            out.Byte(static_cast<std::uint8_t>(i & 0xFF));
            out.Byte(c.red);
            out.Byte(c.green);
            out.Byte(c.blue);
        }
        const std::string face = ToCodePage(kTextFaceName);
        out.Bytes("FONT");
        out.Dword(static_cast<std::uint32_t>(face.size() + 5));
        out.Byte(0);
        out.Dword(static_cast<std::uint32_t>(face.size()));
        out.Bytes(face);
    }
    // Has to precede the write, because entities choose their record form and coordinates by their
    // transform.
    m_entities.SetTransform(m_transform);
    {
        detail::ExpansionGuard guard; // one budget for the drawing, as its extents had
        m_entities.WriteBinary(file, layers, colors);
    }
}

} // namespace dxf
