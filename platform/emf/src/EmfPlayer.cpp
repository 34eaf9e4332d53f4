/*
 * Reads an enhanced metafile from memory and repeats its drawing on a QPainter. Play first walks
 * the whole file and checks each record's size, then hands the records in order to a Player, each
 * through a Reader that cannot see past that record. The Player keeps a table of created objects
 * and a State with the mapping and the selected handles; shapes, text and images are converted to
 * target units through Map when they are drawn. Order matters, since a record's effect depends on
 * the state left by those before it.
 */
#include "emf/EmfPlayer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace emf {

namespace {

enum : uint32_t {
    EMR_HEADER = 1, EMR_POLYLINE = 4, EMR_SETWINDOWEXTEX = 9, EMR_SETVIEWPORTEXTEX = 11,
    EMR_EOF = 14, EMR_SETBKMODE = 18, EMR_SETTEXTCOLOR = 24, EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39, EMR_DELETEOBJECT = 40, EMR_ELLIPSE = 42, EMR_RECTANGLE = 43,
    EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTW = 84,
};

// A bounded view of one record's bytes.
class Reader {
public:
    Reader(const char* p, size_t n) : p_(p), n_(n) {}
    // Subtracts instead of adding so that large values from the file cannot wrap. With 100 bytes,
    // four at 96 fit (4 <= 4), and four at 97 do not (4 <= 3).
    bool Has(size_t at, size_t len) const { return at <= n_ && len <= n_ - at; }
    // A read beyond the record gives 0 instead of failing. memcpy is used because the position
    // need not be aligned for an integer.
    int32_t I32(size_t at) const {
        int32_t v = 0;
        if (Has(at, 4))
            std::memcpy(&v, p_ + at, 4);
        return v;
    }
    uint32_t U32(size_t at) const { return static_cast<uint32_t>(I32(at)); }
    uint8_t U8(size_t at) const { return Has(at, 1) ? static_cast<uint8_t>(p_[at]) : 0; }
    // Unchecked, unlike the readers above: call Has for the whole stretch first.
    const char* At(size_t at) const { return p_ + at; }

private:
    const char* p_;
    size_t n_;
};

// Red is in the lowest byte: 0x000000FF is pure red.
QColor Colour(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// One type for all three kinds, as they share one handle table; the width belongs to pens, and the
// font, its height and its escapement to fonts.
struct Object {
    enum Kind { Pen, Brush, Font } kind = Pen;
    int32_t style = 0;
    double width = 0; // logical units
    uint32_t colour = 0;
    QFont font;
    double fontHeight = 0; // logical units
    int32_t escapement = 0; // tenths of a degree, counterclockwise on the page in a y-down mapping
};

// Everything a SAVEDC record copies. Objects are held by handle, and the table itself is not part
// of it, so a restore does not bring back an object deleted in between.
struct State {
    double wx = 1, wy = 1, vx = 1, vy = 1;
    uint32_t pen = 0x80000007u, brush = 0x80000000u, font = 0x8000000Du;
    uint32_t textColour = 0;
    bool transparent = false;
};

class Player {
public:
    Player(QPainter& p, QPointF origin, double k, const Header& h)
        : p_(p), origin_(origin), k_(k), left_(h.bounds[0]), top_(h.bounds[1]) {}

    // Offsets count from the start of the record, whose first 8 bytes are its type and size; the
    // fields therefore begin at 8. Types not listed are skipped.
    void Record(uint32_t type, const Reader& r, size_t size) {
        switch (type) {
        case EMR_SETWINDOWEXTEX:
            // Map divides by the window extents, so a zero, also from a record that is too short,
            // becomes 1.
            s_.wx = r.I32(8) ? r.I32(8) : 1;
            s_.wy = r.I32(12) ? r.I32(12) : 1;
            break;
        case EMR_SETVIEWPORTEXTEX:
            s_.vx = r.I32(8) ? r.I32(8) : 1;
            s_.vy = r.I32(12) ? r.I32(12) : 1;
            break;
        case EMR_SETBKMODE: s_.transparent = r.I32(8) == 1; break;
        case EMR_SETTEXTCOLOR: s_.textColour = r.U32(8); break;
        case EMR_SAVEDC: saved_.push_back(s_); break;
        case EMR_RESTOREDC:
            // A restore without a matching save is ignored.
            if (!saved_.empty()) {
                s_ = saved_.back();
                saved_.pop_back();
            }
            break;
        case EMR_CREATEPEN: {
            Object o;
            o.kind = Object::Pen;
            o.style = r.I32(12);
            // The width is stored as a point; its x at 16 counts, and the colour follows the
            // unused y at 24.
            o.width = r.I32(16);
            o.colour = r.U32(24);
            // A handle that is used again replaces the earlier object.
            objects_[r.U32(8)] = o;
            break;
        }
        case EMR_CREATEBRUSHINDIRECT: {
            Object o;
            o.kind = Object::Brush;
            o.style = r.I32(12);
            o.colour = r.U32(16);
            objects_[r.U32(8)] = o;
            break;
        }
        case EMR_EXTCREATEFONTINDIRECTW: {
            // 92 bytes are the font description: 28 of fixed fields, then 32 two-byte characters
            // of face name.
            if (!r.Has(12, 92))
                break;
            Object o;
            o.kind = Object::Font;
            // The sign tells GDI which height is meant; here both forms are taken as the same
            // size.
            o.fontHeight = std::abs(r.I32(12));
            o.escapement = r.I32(12 + 8);
            char16_t face[32];
            std::memcpy(face, r.At(12 + 28), 64);
            // A name filling all 32 places has no terminator, and fromUtf16 would read on past the
            // array.
            face[31] = u'\0';
            o.font = QFont(QString::fromUtf16(face));
            o.font.setWeight(static_cast<QFont::Weight>(std::clamp(r.I32(12 + 16), 100, 900)));
            o.font.setItalic(r.U8(12 + 20) != 0);
            objects_[r.U32(8)] = o;
            break;
        }
        case EMR_SELECTOBJECT: Select(r.U32(8)); break;
        // A handle may still be selected when it goes; later lookups then miss, and Apply falls
        // back to its default pen or a white brush.
        case EMR_DELETEOBJECT: objects_.erase(r.U32(8)); break;
        case EMR_RECTANGLE:
        case EMR_ELLIPSE: {
            const QRectF box(Map(r.I32(8), r.I32(12)), Map(r.I32(16), r.I32(20)));
            Apply();
            // The mapping may run upward or leftward, which swaps the corners, so the box is
            // normalized first.
            if (type == EMR_RECTANGLE)
                p_.drawRect(box.normalized());
            else
                p_.drawEllipse(box.normalized());
            break;
        }
        case EMR_POLYLINE: {
            const uint32_t n = r.U32(24);
            // The points start at 28 and take 8 bytes each: a 60 byte record holds (60 - 28) / 8 =
            // 4. A larger count skips the record.
            if (n > (size - 28) / 8)
                break;
            QPolygonF line;
            line.reserve(int(n));
            for (uint32_t i = 0; i < n; ++i)
                line << Map(r.I32(28 + 8 * i), r.I32(32 + 8 * i));
            Apply();
            p_.drawPolyline(line);
            break;
        }
        case EMR_EXTTEXTOUTW: Text(r, size); break;
        case EMR_STRETCHDIBITS: Image(r, size); break;
        default: break;
        }
    }

private:
    // Logical to device to target units. With window 2000, viewport 1000, left bound 50, k = 2 and
    // origin 10, x = 500 gives 250 device units and lands at 10 + (250 - 50) * 2 = 410.
    QPointF Map(double x, double y) const {
        const double dx = x * s_.vx / s_.wx, dy = y * s_.vy / s_.wy;
        return {origin_.x() + (dx - left_) * k_, origin_.y() + (dy - top_) * k_};
    }
    // Uses the horizontal scale for pen widths and font heights alike; the sign is dropped because
    // a mirrored mapping has negative extents.
    double Length(double logical) const { return std::abs(logical * s_.vx / s_.wx) * k_; }

    // The high bit marks a stock object, which has no entry in the table. Stock handles other than
    // these five, and handles not in the table, leave the selection as it is.
    void Select(uint32_t h) {
        if (h & 0x80000000u) {
            if (h == 0x80000000u || h == 0x80000004u || h == 0x80000005u)
                s_.brush = h;
            else if (h == 0x80000007u)
                s_.pen = h;
            else if (h == 0x8000000Du)
                s_.font = h;
            return;
        }
        auto it = objects_.find(h);
        if (it == objects_.end())
            return;
        (it->second.kind == Object::Pen ? s_.pen
         : it->second.kind == Object::Brush ? s_.brush
                                            : s_.font) = h;
    }

    // Run before each shape rather than on selection: the pen width depends on the mapping in
    // force at that moment, and Text leaves its own pen on the painter.
    void Apply() {
        QPen pen(Qt::black);
        // Width 0 is Qt's hairline, one pixel wide at any scale.
        pen.setWidthF(0);
        if (auto it = objects_.find(s_.pen); it != objects_.end()) {
            pen.setColor(Colour(it->second.colour));
            pen.setWidthF(Length(it->second.width));
            if (it->second.style == 5)
                pen = QPen(Qt::NoPen);
        }
        pen.setCapStyle(Qt::RoundCap);
        p_.setPen(pen);
        if (s_.brush == 0x80000005u) {
            p_.setBrush(Qt::NoBrush);
        } else if (auto it = objects_.find(s_.brush); it != objects_.end()) {
            p_.setBrush(it->second.style == 1 ? QBrush(Qt::NoBrush)
                                              : QBrush(Colour(it->second.colour)));
        } else {
            p_.setBrush(s_.brush == 0x80000004u ? Qt::black : Qt::white);
        }
    }

    void Text(const Reader& r, size_t size) {
        const int32_t x = r.I32(36), y = r.I32(40);
        const uint32_t n = r.U32(44), offset = r.U32(48);
        // The offset comes from the file, so the text must lie inside this record; each character
        // unit takes two bytes.
        if (n == 0 || n > 65536 || !r.Has(offset, size_t(n) * 2) || offset + size_t(n) * 2 > size)
            return;
        std::u16string text(n, u'\0');
        std::memcpy(text.data(), r.At(offset), size_t(n) * 2);
        QFont font;
        // Stays in force for the stock font, which is not in the table; logical units, like a
        // created font's height.
        double height = 12;
        int32_t escapement = 0;
        if (auto it = objects_.find(s_.font); it != objects_.end()) {
            font = it->second.font;
            height = it->second.fontHeight;
            escapement = it->second.escapement;
        }
        const double pixels = Length(height);
        if (pixels < 0.01)
            return;
        // setPixelSize needs a value above zero, so very small text is drawn at one pixel. A
        // height of 300 at a mapping of 0.1 and k = 2 gives 60.
        font.setPixelSize(std::max(1, int(std::lround(pixels))));
        p_.setFont(font);
        p_.setPen(Colour(s_.textColour));
        const QFontMetricsF m(font);
        const QString string = QString::fromUtf16(text.data(), qsizetype(text.size()));
        // The reference point is the top left of the text's cell, turned with it. The escapement
        // turns counterclockwise as the page shows it, the other way in a mapping whose y axis
        // runs up (as GDI and the other readers of the format turn it).
        const bool yUp = (s_.vy < 0) != (s_.wy < 0);
        // The escapement is in tenths: 900 is 90 degrees in a y-down mapping. Qt turns clockwise
        // for positive angles, hence the minus in rotate.
        const double degrees = escapement / 10.0 * (yUp ? -1 : 1);
        p_.save();
        p_.translate(Map(x, y));
        p_.rotate(-degrees);
        // drawText places the baseline, so moving down by the ascent puts the top of the cell on
        // the reference point.
        p_.drawText(QPointF(0, m.ascent()), string);
        p_.restore();
    }

    void Image(const Reader& r, size_t size) {
        const int32_t x = r.I32(24), y = r.I32(28);
        const uint32_t headerAt = r.U32(48), bitsAt = r.U32(56), bitsSize = r.U32(60);
        const int32_t cx = r.I32(72), cy = r.I32(76);
        if (!r.Has(headerAt, 40) || !r.Has(bitsAt, bitsSize) || bitsAt + size_t(bitsSize) > size)
            return;
        const int32_t w = r.I32(headerAt + 4), h = r.I32(headerAt + 8);
        // The upper half of this field is the bit count, the lower half the plane count. Only
        // 24-bit images are drawn.
        const int bits = r.I32(headerAt + 12) >> 16;
        if (w <= 0 || h <= 0 || w > 20000 || h > 20000 || bits != 24)
            return;
        // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of 16.
        const size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
        if (stride * size_t(h) > bitsSize)
            return;
        QImage image(w, h, QImage::Format_RGB888);
        for (int32_t row = 0; row < h; ++row) {
            // The rows are stored bottom first, so target row 0 comes from source row h - 1.
            const auto* src = reinterpret_cast<const uint8_t*>(r.At(bitsAt + stride * size_t(h - 1 - row)));
            uint8_t* dst = image.scanLine(row);
            for (int32_t i = 0; i < w; ++i) {
                // The source holds blue, green, red; RGB888 wants red first.
                dst[3 * i] = src[3 * i + 2];
                dst[3 * i + 1] = src[3 * i + 1];
                dst[3 * i + 2] = src[3 * i];
            }
        }
        // Normalized, so a y-up mapping moves the rectangle without turning the picture over.
        p_.drawImage(QRectF(Map(x, y), Map(x + cx, y + cy)).normalized(), image);
    }

    QPainter& p_;
    QPointF origin_;
    double k_;
    double left_, top_;
    State s_;
    std::vector<State> saved_;
    std::map<uint32_t, Object> objects_;
};

} // namespace

bool ReadHeader(const std::string& bytes, Header& h) {
    const Reader r(bytes.data(), bytes.size());
    // On false the caller's header is left untouched, so a fresh one keeps its empty bounds.
    if (!r.Has(0, 88) || r.U32(0) != EMR_HEADER || r.U32(40) != 0x464D4520u)
        return false;
    for (int i = 0; i < 4; ++i) {
        h.bounds[i] = r.I32(8 + 4 * size_t(i));
        h.frame[i] = r.I32(24 + 4 * size_t(i));
    }
    h.records = r.U32(52);
    return true;
}

bool Play(const std::string& bytes, QPainter& painter, QPointF origin, double unitsPerDevice) {
    Header h;
    if (!ReadHeader(bytes, h))
        return false;
    // Every record's size is checked before anything is drawn, so a damaged file draws nothing.
    std::vector<std::pair<size_t, size_t>> records;
    for (size_t at = 0; at < bytes.size();) {
        const Reader r(bytes.data() + at, bytes.size() - at);
        const uint32_t size = r.U32(4);
        // The minimum of 8 also guarantees progress: a size of 0 would keep the loop on the same
        // record forever.
        if (!r.Has(0, 8) || size < 8 || size % 4 != 0 || size > bytes.size() - at)
            return false;
        records.emplace_back(at, size);
        if (r.U32(0) == EMR_EOF)
            break;
        at += size;
    }
    // Gives the caller back its own pen, brush, font and render hints afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Player player(painter, origin, unitsPerDevice, h);
    for (const auto& [at, size] : records) {
        const Reader r(bytes.data() + at, size);
        player.Record(r.U32(0), r, size);
    }
    painter.restore();
    return true;
}

} // namespace emf
