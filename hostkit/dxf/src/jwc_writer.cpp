// The JW_CAD writer: an 800-byte text header of four 200-byte lines, the kind and layer-group
// tables, the line and text records, the text string area and the layer-name table. Lines and
// polylines (as single lines) and texts are written.
#include "dxf/dxf_file.h"
#include "dxf/line.h"
#include "dxf/polyline.h"
#include "dxf/text.h"

#include "binary_out.h"
#include "text_codec.h"
#include "text_metrics.h"

#include <tlos/acp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace dxf {

using namespace detail;

namespace {

constexpr std::uint16_t kDefaultA[11] = {0, 2, 1, 2, 2, 3, 3, 4, 4, 5, 5};
constexpr std::uint16_t kDefaultB[11] = {20, 30, 25, 30, 40, 50, 60, 70, 80, 90, 100};
constexpr std::uint16_t kDefaultD[11] = {0, 5, 0, 5, 5, 5, 10, 10, 10, 10, 10};
// Entities of other output groups are not written. All passes walk the groups in this order, which
// keeps counts, offsets and records in step.
constexpr int kOutputGroups[] = {999, 1001, 1002, 1003, 1004};
// The reader takes text offsets from 16 bits, so the area cannot grow past this.
constexpr int kMaxTextArea = 0xFFFF;

void PaddedLineEnd(BinaryOut& out, int width) {
    if (width < 1)
        width = 1;
    out.Repeat(' ', static_cast<std::size_t>(width - 1));
    out.Byte('\n');
}

void HeaderLine(BinaryOut& out, const std::string& text) {
    out.Bytes(text);
    out.Byte(0);
    // A text of 60 bytes, the NUL, 138 blanks and the line end make 200. The sum holds up to 198
    // bytes of text; a longer one would shift everything behind it.
    PaddedLineEnd(out, 199 - static_cast<int>(text.size()));
}

} // namespace

// Names must match exactly, capitals included; any other name is written as type 1, like a solid
// line.
std::uint8_t LineTypeToJwLineType(std::string_view n) {
    if (n == "CONTINUOUS" || n == "SOLID")
        return 1;
    if (n == "DOT")
        return 2;
    if (n == "DASHED" || n == "HIDDEN")
        return 4;
    if (n == "DIVIDE" || n == "BORDER" || n == "PHANTOM" || n == "DASHDOTDOT")
        return 7;
    if (n == "DASHDOT" || n == "CENTER")
        return 5;
    return 1;
}

std::uint8_t AciToJwColor(int c) {
    static constexpr std::uint8_t kLow[7] = {2, 0, 4, 3, 1, 6, 5};
    if (c >= 0 && c <= 6)
        return kLow[c];
    if (c >= 7 && c <= 9)
        return 2;
    if (c >= 10 && c <= 39)
        return 0;
    if (c >= 40 && c <= 69)
        return 4;
    if (c >= 70 && c <= 99)
        return 3;
    if (c >= 100 && c <= 129)
        return 6;
    if (c >= 130 && c <= 149)
        return 1;
    if (c >= 150 && c <= 179)
        return 6;
    if (c >= 180 && c <= 209)
        return 5;
    return 2;
}

// Kinds start at 2 because the heights found fill the tables from there; a height without a match
// gets kind 1. The tolerance is the one used to group heights in pass 0, which has to run first.
std::uint8_t CDxfFile::JwTextKindOfHeight(double height) const {
    for (std::size_t i = 0; i < m_jwHeights.size(); ++i)
        if (std::fabs(m_jwHeights[i].height - height) < 0.05)
            return static_cast<std::uint8_t>(i + 2);
    return 1;
}

namespace {

struct TextBaseline {
    CVector start, end;
};

TextBaseline JwBaseline(const CDxfText& t) {
    const TextExtent ext = MeasureText(t.GetText(), ClampTo<int>(std::trunc(t.GetHeight())));
    const double w = ext.cx, h = ext.cy;
    const CVector& p0 = t.GetAlignPoint();
    double s = 0.0, c = 1.0;
    if (t.GetRotation() != 0.0) {
        const double a = CMath::DegToRad(t.GetRotation());
        s = std::sin(a);
        c = std::cos(a);
    }
    double d = 0.0;
    if (t.GetVAlign() == 0 || t.GetVAlign() == 2)
        d = h / 2;
    if (t.GetVAlign() == 3)
        d = h;
    // Moves the point by d across the writing direction: with no rotation straight down, at 90
    // degrees to the right.
    const CVector b(p0.GetX() + s * d, p0.GetY() - c * d, 0, 1);
    const CVector dir(c, s, 0, 1);
    TextBaseline r;
    // With a width of 40 and the point at x = 100, unrotated, alignment 2 runs from 60 to 100, the
    // centred ones from 80 to 120 and the rest from 100 to 140.
    switch (t.GetHAlign()) {
    case 2:
        r.start = b.Minus(w * dir);
        r.end = b;
        break;
    case 1:
    case 3:
    case 4:
    case 5:
        r.start = b.Minus((w / 2) * dir);
        r.end = b.Plus((w / 2) * dir);
        break;
    default:
        r.start = b;
        r.end = b.Plus(w * dir);
        break;
    }
    return r;
}

} // namespace

// Pass 0 writes nothing: it counts lines, texts and string bytes, numbers the layers and fills the
// kind tables, all of which the header and the later passes rely on. Pass 1 writes the line
// records, pass 3 the text records and then the string area. The entities must not change between
// passes. Returns 0 if the texts of pass 3 do not fit the area counted.
int CDxfFile::WriteJwcPass(OutputFile& file, int pass) {
    BinaryOut out(file);
    auto point = [&](const CVector& p) {
        out.Float(ClampTo<float>((p.GetX() + m_jwOrigin.GetX()) / m_jwScale));
        out.Float(ClampTo<float>((p.GetY() + m_jwOrigin.GetY()) / m_jwScale));
    };
    // One record is 22 bytes: four floats, three attribute bytes and three zero bytes, the size
    // the reader steps by.
    auto line = [&](const CVector& a, const CVector& b, const CDxfPrimitive& e) {
        point(a);
        point(b);
        out.Byte(LineTypeToJwLineType(e.GetLineType()));
        out.Byte(AciToJwColor(e.GetColor()));
        out.Byte(e.GetJwLayer());
        out.Byte(0);
        out.Word(0);
    };
    if (pass == 0) {
        m_jwLineCount = m_jwTextCount = m_jwTextBytes = 0;
        m_jwHeights.clear();
        m_layerNames.clear();
        // Every write starts from the default kinds, so that a file never carries the text
        // sizes of whatever was written before it.
        std::copy(std::begin(kDefaultA), std::end(kDefaultA), m_jwTableA);
        std::copy(std::begin(kDefaultB), std::end(kDefaultB), m_jwTableB);
        std::copy(std::begin(kDefaultB), std::end(kDefaultB), m_jwTableC);
        std::copy(std::begin(kDefaultD), std::end(kDefaultD), m_jwTableD);
    }
    std::string area;
    int offset = 0;
    if (pass == 1 || pass == 3)
        area.assign(static_cast<std::size_t>(m_jwTextBytes), '\0');

    for (int group : kOutputGroups) {
        // Each output group starts at a multiple of 16, that is, in a new layer group: after 5
        // names the next group's first new layer gets index 16. A layer already listed keeps its
        // earlier index.
        if (m_layerNames.size() % 16 != 0)
            m_layerNames.resize((m_layerNames.size() / 16 + 1) * 16);
        for (const auto& up : m_entities.items()) {
            CDxfPrimitive* e = up.get();
            if (!e || e->GetOutputGroup() != group)
                continue;
            if (pass == 0) {
                auto it = std::find(m_layerNames.begin(), m_layerNames.end(), e->GetLayer());
                std::size_t index = static_cast<std::size_t>(it - m_layerNames.begin());
                if (it == m_layerNames.end())
                    m_layerNames.push_back(e->GetLayer());
                // The layer goes out as one byte, so layers past the 256th fall back to 0.
                e->SetJwLayer(index >= 256 ? 0 : static_cast<int>(index));
            }
            if (auto* l = dynamic_cast<CDxfLine*>(e)) {
                if (pass == 0)
                    ++m_jwLineCount;
                if (pass == 1)
                    line(l->GetStart(), l->GetEnd(), *l);
            } else if (auto* pl = dynamic_cast<CDxfPolyline*>(e)) {
                // Arcs as their chords, meshes as their visible face edges.
                for (const std::vector<CVector>& v : pl->Chains()) {
                    // A chain of four points is three lines, as the loop of pass 1 writes them.
                    if (pass == 0)
                        m_jwLineCount += static_cast<int>(v.size() - 1);
                    if (pass == 1)
                        for (std::size_t i = 0; i + 1 < v.size(); ++i)
                            line(v[i], v[i + 1], *pl);
                }
            } else if (auto* t = dynamic_cast<CDxfText*>(e)) {
                // Empty texts get no record, so they are not counted either; texts past the
                // largest area the format can address are left out the same way in both passes.
                const std::string bytes = ToCodePage(t->GetText());
                if (bytes.empty())
                    continue;
                // Includes the closing NUL. The size is capped before the cast so that it fits an
                // int.
                const int need =
                    static_cast<int>(std::min<std::size_t>(bytes.size(), kMaxTextArea)) + 1;
                const int used = pass == 0 ? m_jwTextBytes : offset;
                // With 65530 bytes used, a text of 4 bytes still fits and one of 5 is left out; a
                // shorter one later on may still get in.
                if (used + need > kMaxTextArea)
                    continue;
                if (pass == 0) {
                    ++m_jwTextCount;
                    m_jwTextBytes += need;
                    bool matched = false;
                    for (JwHeight& h : m_jwHeights)
                        if (std::fabs(h.height - t->GetHeight()) < 0.05) {
                            ++h.count;
                            matched = true;
                        }
                    if (!matched && m_jwHeights.size() < 64)
                        m_jwHeights.push_back({t->GetHeight(), 1});
                }
                if (pass == 3) {
                    if (offset + need > static_cast<int>(area.size()))
                        return 0;
                    const TextBaseline bl = JwBaseline(*t);
                    point(bl.start);
                    point(bl.end);
                    // The low half is the offset the reader takes, and the high half repeats the
                    // 656D of the header's addresses.
                    out.Dword(0x656D0000u + static_cast<std::uint32_t>(offset));
                    out.Byte(JwTextKindOfHeight(t->GetHeight()));
                    out.Byte(t->GetJwLayer());
                    out.Word(0);
                    // Only the text is copied: the area was filled with zeros, so the closing NUL
                    // is already there.
                    std::memcpy(&area[static_cast<std::size_t>(offset)], bytes.data(),
                                static_cast<std::size_t>(need - 1));
                    offset += need;
                }
            }
        }
    }

    if (pass == 0) {
        m_jwLayerCount = static_cast<int>(std::min<std::size_t>(m_layerNames.size(), 256));
        if (m_jwHeights.size() > 9)
            m_jwHeights.resize(9);
        std::stable_sort(m_jwHeights.begin(), m_jwHeights.end(),
                         [](const JwHeight& a, const JwHeight& b) { return a.count > b.count; });
        // At most nine heights are left, so the kinds run from 2 to 10, the last entry of the
        // tables. A height of 250 is stored as 25.
        for (std::size_t i = 0; i < m_jwHeights.size(); ++i) {
            const std::uint16_t size = static_cast<std::uint16_t>(
                ClampTo<std::int16_t>(std::trunc(m_jwHeights[i].height / 100 * 10)));
            m_jwTableA[i + 2] = 2;
            m_jwTableB[i + 2] = m_jwTableC[i + 2] = size;
            m_jwTableD[i + 2] = 0;
        }
    }
    if (pass == 3) {
        if (static_cast<int>(area.size()) != m_jwTextBytes)
            return 0;
        out.Bytes(area);
    }
    return 1;
}

void CDxfFile::WriteJwc(OutputFile& file) {
    WriteJwcPass(file, 0);
    {
        BinaryOut out(file);
        // The character at index 22 is not 'f', so the reader expects the 16-bit group scales
        // written below.
        out.Bytes("jw_cad(c)data.......a...m...............");
        out.Repeat(0, 64);
        PaddedLineEnd(out, 96);
        char buf[256];
        // Fields 1 and 3 are the line and text counts; the arc and point counts in fields 2 and 4
        // are always 0.
        std::snprintf(buf, sizeof buf,
                      "%d,0,%d,0,0,1,2,1,1,100,0,4,2,1,5,5,5,10,30,0,0,0,1,2,3,5,5,0,0,0,518,0",
                      m_jwLineCount, m_jwTextCount);
        HeaderLine(out, buf);
        HeaderLine(out, "0.5,0.0,3.0,15.0,1,1,0,0,0,1,0.0,0.0,0.0,0.0,0.0,0.0,0,0,0,1000.000,"
                        "1000.000,100.000,200.000,300.000,500.000,0,0,1");
        std::snprintf(buf, sizeof buf,
                      "656D:%04X,656D:%04X,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,36,-23.45,0,0,-1,215,0", 0,
                      static_cast<unsigned>(m_jwTextBytes));
        HeaderLine(out, buf);
        // Fills up to 800 + 909 = 1709, where the reader looks for the tables. Their 88 bytes, 32
        // of scales, 544 and 16 more end at 2389, where the records start, so no length here can
        // change alone.
        out.Repeat(0, 909);
        for (const std::uint16_t* table : {m_jwTableA, m_jwTableB, m_jwTableC, m_jwTableD})
            for (int i = 0; i < 11; ++i)
                out.Word(table[i]);
        for (int i = 0; i < 16; ++i)
            out.Word(100);
        out.Repeat(1, 544);
        for (int g = 0; g < 16; ++g)
            out.Byte(static_cast<std::uint8_t>(g * 16));
    }
    // The reader expects lines, texts, string area and layer names in this order.
    WriteJwcPass(file, 1);
    WriteJwcPass(file, 3);
    BinaryOut out(file);
    for (int i = 0; i < m_jwLayerCount; ++i) {
        const std::string name = ToCodePage(m_layerNames[static_cast<std::size_t>(i)]);
        std::string entry = acp::Truncate(name, 8);
        // The reader strips the blanks again, so an unused slot, all blanks, gets its numbered
        // name there.
        entry.resize(8, ' ');
        out.Bytes(entry);
    }
    // Brings the table to 288 entries: 20 names are followed by 268 empty ones. The count is
    // capped at 256, so the difference stays positive.
    out.Repeat(0, static_cast<std::size_t>(288 - m_jwLayerCount) * 8);
}

} // namespace dxf
