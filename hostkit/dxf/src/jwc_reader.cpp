// The JW_CAD reader. Every count, address and text offset of the file is checked against the
// bytes it holds before use; a file that does not add up is refused as a whole (result 1), so
// that nothing of a damaged drawing is appended.
#include "dxf/arc.h"
#include "dxf/circle.h"
#include "dxf/dxf_file.h"
#include "dxf/line.h"
#include "dxf/point.h"
#include "dxf/text.h"

#include "line_cursor.h"
#include "text_codec.h"

#include <tlos/acp.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace dxf {

using namespace detail;

namespace {

// Indexed by the type byte modulo 10, so no byte runs past the end. The writer's types 1, 2, 4, 5
// and 7 come back as SOLID, DOT, DASHED, DASHDOT and DASHDOTDOT.
constexpr const char* kLineTypeNames[10] = {"SOLID",      "SOLID",   "DOT",     "DOT",
                                            "DASHED",     "DASHDOT", "DASHDOT", "DASHDOTDOT",
                                            "DASHDOTDOT", "DOT"};
constexpr int kColorOfJwColor[7] = {0, 4, 0, 11, 10, 14, 50};
constexpr char kSignature[] = "jw_cad(c)data.......";

// A code without a case of its own, 0 included, gives 1189, so the result is never zero.
double PaperLength(int code) {
    switch (code) {
    case 1:
        return 841;
    case 2:
        return 594;
    case 3:
        return 420;
    case 4:
        return 297;
    case 20:
        return 1682;
    case 30:
        return 2378;
    case 40:
        return 3364;
    case 50:
        return 4756;
    case 100:
        return 10000;
    case 500:
        return 50000;
    case 1000:
        return 100000;
    default:
        return 1189;
    }
}

// Reads fixed-size little-endian fields from a checked range of the file.
class Bytes {
public:
    Bytes(const std::string& data, std::size_t pos) : m_data(&data), m_pos(pos) {}
    // Does no range check of its own: Read compares the whole layout with the file size before it
    // makes the first Bytes.
    std::uint8_t U8() { return static_cast<std::uint8_t>((*m_data)[m_pos++]); }
    std::uint16_t U16() {
        // The low byte needs its own statement, because the operands of | may be evaluated in
        // either order.
        const std::uint16_t lo = U8();
        return static_cast<std::uint16_t>(lo | (U8() << 8));
    }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(U8()) << (8 * i);
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() {
        const std::uint32_t u = U32();
        float f;
        // Copies the bit pattern; a pointer cast would break the aliasing rules.
        std::memcpy(&f, &u, 4);
        return f;
    }
    void Skip(std::size_t n) { m_pos += n; }

private:
    const std::string* m_data;
    std::size_t m_pos;
};

// "%04X:%04X,%04X:%04X": the second number of each address.
bool ParseTextArea(const std::string& s, unsigned& start, unsigned& end) {
    // "656D:0000,656D:0012" gives start 0 and end 18. A number has one to four hex digits, so a
    // fifth digit fails as a wrong separator. What follows the fourth number is ignored, since the
    // header line goes on with other fields.
    unsigned v[4];
    std::size_t i = 0;
    for (int k = 0; k < 4; ++k) {
        unsigned value = 0;
        int digits = 0;
        while (i < s.size() && digits < 4 && std::isxdigit(static_cast<unsigned char>(s[i]))) {
            const char c = s[i++];
            // Setting bit 0x20 folds capitals to small letters: 'D' becomes 'd', which gives 13.
            value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
            ++digits;
        }
        if (digits == 0)
            return false;
        v[k] = value;
        const char sep = k == 0 || k == 2 ? ':' : ',';
        if (k < 3) {
            if (i >= s.size() || s[i] != sep)
                return false;
            ++i;
        }
    }
    start = v[1];
    end = v[3];
    return true;
}

std::string LayerName(const std::string& raw8, int index) {
    std::string name = raw8.substr(0, raw8.find('\0'));
    // A double-byte character cut at the last byte is dropped, then the blank padding.
    name.resize(acp::TruncateLength(name, name.size()));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    // An unnamed layer is called after its group and its place in it: index 37 becomes "2-5".
    if (name.empty()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d-%d", index / 16, index % 16);
        return buf;
    }
    return FromCodePage(name);
}

} // namespace

class JwcReader {
public:
    JwcReader(CDxfFile& doc, const std::string& data) : m_doc(doc), m_data(data) {}
    int Read();

private:
    CDxfFile& m_doc;
    const std::string& m_data;
};

int JwcReader::Read() {
    if (m_data.size() < 800)
        return kReadBadFormat;
    const std::string header = m_data.substr(0, 800);
    LineCursor cursor(header);
    const std::string line1 = cursor.ReadLine(200);
    if (line1.size() < 20 || line1.compare(0, 20, kSignature) != 0)
        return kReadBadFormat;
    // With 'f' here the sixteen group scales are 4-byte floats instead of 2-byte integers, which
    // moves the records back by 16 * 2 = 32 bytes.
    const bool floatScales = line1.size() > 22 && line1[22] == 'f';

    std::string line2 = cursor.ReadLine(200);
    for (int retry = 0; retry < 2 && line2.empty(); ++retry)
        line2 = cursor.ReadLine(200);
    // Filled from index 1, so fields[k] is the k-th value of the line; values the line does not
    // reach stay 0.
    long long fields[33] = {};
    {
        std::size_t pos = 0;
        for (int k = 1; k <= 32 && pos <= line2.size(); ++k) {
            const std::size_t comma = line2.find(',', pos);
            fields[k] = CAtoi(std::string_view(line2).substr(
                pos, comma == std::string::npos ? std::string::npos : comma - pos));
            if (comma == std::string::npos)
                break;
            pos = comma + 1;
        }
    }
    cursor.ReadLine(200);
    unsigned areaStart = 0, areaEnd = 0;
    if (!ParseTextArea(cursor.ReadLine(200), areaStart, areaEnd))
        return kReadBadFormat;

    const long long lines = fields[1], arcs = fields[2], texts = fields[3], points = fields[4];
    if (lines < 0 || arcs < 0 || texts < 0 || points < 0 || areaEnd < areaStart)
        return kReadBadFormat;
    // The records follow each other without gaps: 22 bytes per line, 32 per arc, 24 per text, then
    // the string area, 12 per point and 256 names of 8 bytes. Ten lines, two arcs, three texts, an
    // area of 50 and one point put the names at 2807, so the file needs 4855 bytes. The size test
    // covers the tables too, as they lie ahead of the records.
    const long long areaSize = static_cast<long long>(areaEnd) - areaStart;
    const long long recordStart = floatScales ? 2389 + 32 : 2389;
    const long long textsAt = recordStart + lines * 22 + arcs * 32;
    const long long areaAt = textsAt + texts * 24;
    const long long pointsAt = areaAt + areaSize;
    const long long layersAt = pointsAt + points * 12;
    if (layersAt + 256 * 8 > static_cast<long long>(m_data.size()))
        return kReadBadFormat;

    // A zero divisor means no paper factor. With code 4 and 518, as the writer puts them, it is
    // 297 / 518, about 0.573.
    const double paper = fields[31] == 0 ? 1.0
                                         : PaperLength(static_cast<int>(fields[12])) /
                                               static_cast<double>(fields[31]);
    std::int16_t tableA[11], tableC[11];
    double groupScale[16];
    {
        Bytes b(m_data, 1709);
        for (auto& v : tableA)
            v = static_cast<std::int16_t>(b.U16());
        b = Bytes(m_data, 1753);
        for (auto& v : tableC)
            v = static_cast<std::int16_t>(b.U16());
        b = Bytes(m_data, 1797);
        for (auto& v : groupScale)
            v = floatScales ? b.F32() : static_cast<std::int16_t>(b.U16());
    }
    std::vector<std::string> layerNames(256);
    for (int i = 0; i < 256; ++i)
        layerNames[static_cast<std::size_t>(i)] =
            LayerName(m_data.substr(static_cast<std::size_t>(layersAt + i * 8), 8), i);

    // The high four bits of the layer byte pick one of the sixteen group scales, so the index
    // stays in range for any byte.
    auto factor = [&](std::uint8_t layer) { return paper * groupScale[layer / 16]; };
    auto scaled = [&](float x, float y, std::uint8_t layer) {
        const double f = factor(layer);
        return CVector(x * f, y * f, 0, 1);
    };
    // A record whose numbers, scaled, are NaN or past what a double holds is left out: it would
    // give the drawing infinite extents or NaN coordinates.
    auto finite = [](std::initializer_list<double> values) {
        for (double v : values)
            if (!std::isfinite(v))
                return false;
        return true;
    };

    // Entities are gathered here and reach the document only at the end, because a bad text offset
    // can still refuse the file halfway through.
    std::vector<std::unique_ptr<CDxfPrimitive>> built;
    Bytes b(m_data, static_cast<std::size_t>(recordStart));
    for (long long i = 0; i < lines; ++i) {
        // Declarators are evaluated in order, which keeps the reads in file order; the arguments
        // of a single call would not guarantee that.
        const float x1 = b.F32(), y1 = b.F32(), x2 = b.F32(), y2 = b.F32();
        const std::uint8_t lt = b.U8(), color = b.U8(), layer = b.U8();
        b.Skip(3);
        const CVector from = scaled(x1, y1, layer), to = scaled(x2, y2, layer);
        // Tested only after the whole record has been read, so that leaving it out keeps the
        // cursor at the start of the next one.
        if (!finite({from.GetX(), from.GetY(), to.GetX(), to.GetY()}))
            continue;
        auto l = std::make_unique<CDxfLine>();
        l->SetLineType(kLineTypeNames[lt % 10]);
        l->SetLayer(layerNames[layer]);
        l->SetColor(kColorOfJwColor[color % 7]);
        l->SetStart(from);
        l->SetEnd(to);
        built.push_back(std::move(l));
    }
    for (long long i = 0; i < arcs; ++i) {
        const float cx = b.F32(), cy = b.F32(), r = b.F32();
        const std::uint16_t flattening = b.U16();
        // Degrees in 16.16 fixed point: 5898240 is 90.
        const double start = b.I32() / 65536.0, end = b.I32() / 65536.0, tilt = b.I32() / 65536.0;
        const std::uint8_t lt = b.U8(), color = b.U8(), layer = b.U8();
        b.Skip(3);
        const CVector c = scaled(cx, cy, layer);
        const double radius = r * factor(layer);
        if (!finite({c.GetX(), c.GetY(), radius}))
            continue;
        std::unique_ptr<CDxfPrimitive> e;
        // Equal angles stand for the full circle, not for an empty arc.
        if (start == end) {
            auto circle = std::make_unique<CDxfCircle>();
            circle->SetCenter(c);
            circle->SetRadius(radius);
            e = std::move(circle);
        } else {
            auto arc = std::make_unique<CDxfArc>();
            arc->SetCenter(c);
            arc->SetRadius(radius);
            arc->SetStartAngle(start);
            arc->SetEndAngle(end);
            e = std::move(arc);
        }
        e->SetLineType(kLineTypeNames[lt % 10]);
        e->SetLayer(layerNames[layer]);
        e->SetColor(kColorOfJwColor[color % 7]);
        // Flattened and tilted about the centre: off the centre, squash, turn, back.
        CMatrix m = CMatrix::Translation(CVector(-c.GetX(), -c.GetY(), 0));
        // Counted in ten-thousandths: 5000 halves the y extent and 10000 leaves the circle round.
        // The squash comes before the turn so that it acts along the shape's own axis.
        if (flattening != 10000)
            m = m.Then(CMatrix::Scaling(CVector(1, flattening / 10000.0, 0, 1)));
        m = m.Then(CMatrix::RotationZ(CMath::DegToRad(tilt))).Then(CMatrix::Translation(c));
        e->SetTransform(m);
        built.push_back(std::move(e));
    }
    const std::string_view area(m_data.data() + areaAt, static_cast<std::size_t>(areaSize));
    for (long long i = 0; i < texts; ++i) {
        const float x1 = b.F32(), y1 = b.F32(), x2 = b.F32(), y2 = b.F32();
        const std::uint32_t address = b.U32();
        const std::uint8_t kind = b.U8(), layer = b.U8();
        b.Skip(2);
        // Only the low 16 bits count: 0x656D0012 is offset 18 in the string area.
        const std::size_t offset = address & 0xFFFF;
        const std::size_t nul =
            offset < area.size() ? area.find('\0', offset) : std::string_view::npos;
        // A string must end with a NUL inside the area. Otherwise the file is refused, and the
        // entities built so far are dropped with the vector.
        if (nul == std::string_view::npos)
            return kReadBadFormat;
        const CVector s = scaled(x1, y1, layer), e = scaled(x2, y2, layer);
        // The table holds tenths: an entry of 30 is a height of 3 before the layer's factor.
        const double height = tableC[kind % 11] * 0.1 * factor(layer);
        if (!finite({s.GetX(), s.GetY(), e.GetX(), e.GetY(), height}))
            continue;
        auto t = std::make_unique<CDxfText>();
        t->SetLayer(layerNames[layer]);
        // A negative entry would give a negative remainder and index ahead of the table, hence the
        // cast: -1 becomes 65535 and picks entry 1.
        t->SetColor(kColorOfJwColor[static_cast<std::uint16_t>(tableA[kind % 11]) % 7]);
        t->SetInsertionPoint(s);
        t->SetHeight(height);
        // The second point serves only for the direction; if both coincide, atan2 gives 0.
        t->SetRotation(CMath::RadToDeg(std::atan2(e.GetY() - s.GetY(), e.GetX() - s.GetX())));
        t->SetHAlign(0);
        t->SetVAlign(8);
        t->SetText(FromCodePage(area.substr(offset, nul - offset)));
        built.push_back(std::move(t));
    }
    // The cursor has stopped at the string area, so it is set anew behind it.
    b = Bytes(m_data, static_cast<std::size_t>(pointsAt));
    for (long long i = 0; i < points; ++i) {
        const float x = b.F32(), y = b.F32();
        const std::uint8_t layer = b.U8(), color = b.U8();
        b.Skip(2);
        const CVector at = scaled(x, y, layer);
        if (!finite({at.GetX(), at.GetY()}))
            continue;
        auto p = std::make_unique<CDxfPoint>();
        p->SetLayer(layerNames[layer]);
        p->SetColor(kColorOfJwColor[color % 7]);
        p->SetPosition(at);
        built.push_back(std::move(p));
    }
    for (auto& e : built)
        m_doc.m_entities.Add(std::move(e));
    return kReadOk;
}

int CDxfFile::ReadJwcData(const std::string& data) {
    JwcReader reader(*this, data);
    return reader.Read();
}

} // namespace dxf
