/*
 * Builds an enhanced metafile in memory: calls append binary records to one string, and the final
 * step puts the header in front of them, because the header carries totals and bounds known only
 * once drawing has ended. Mapping mode, extents, object handles and the selected font are tracked
 * beside the records, since bounds, corner order and text advances are worked out from them at the
 * moment of each drawing call. The mapping must therefore be set before the shapes that depend on
 * it, and a font selected before its text.
 */
#include "emf/EmfWriter.h"

#include <tlos/acp.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace emf {

namespace {

// These numbers go into the file as they stand, as the type field that starts a record, so a
// reader depends on their exact values.
enum : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYLINE = 4,
    EMR_EOF = 14,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETSTRETCHBLTMODE = 21,
    EMR_SETTEXTCOLOR = 24,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};

// Builds a record body field by field through chained calls; the order of the calls is the layout
// in the file. Nothing is aligned automatically, so a body with odd-sized parts has to pad itself.
class Bytes {
public:
    Bytes& u32(uint32_t v) { return raw(&v, 4); }
    Bytes& i32(int32_t v) { return raw(&v, 4); }
    Bytes& u16(uint16_t v) { return raw(&v, 2); }
    Bytes& f32(float v) { return raw(&v, 4); }
    Bytes& u8(uint8_t v) { return raw(&v, 1); }
    Bytes& zeros(size_t n) {
        s_.append(n, '\0');
        return *this;
    }
    // Copies the bytes in the host's own order; the metafile format is little-endian, so the
    // numeric fields rely on a little-endian host.
    Bytes& raw(const void* p, size_t n) {
        s_.append(static_cast<const char*>(p), n);
        return *this;
    }
    // The outer modulo keeps an aligned buffer unchanged: 74 bytes get 2 more, 76 get none.
    void pad4() { s_.append((4 - s_.size() % 4) % 4, '\0'); }
    size_t size() const { return s_.size(); }
    // Returns a reference into this object. In chains such as Bytes().i32(mode).str() the
    // temporary lives until the full expression ends, which is long enough for Record to copy from
    // it.
    const std::string& str() const { return s_; }

private:
    std::string s_;
};

// Lengths are counted in UTF-16 units, so a character outside the basic plane counts as two.
std::u16string Utf16(const std::string& utf8) {
    const QString q = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return std::u16string(reinterpret_cast<const char16_t*>(q.utf16()), q.size());
}

} // namespace

TextSize MeasureText(const Font& font, const std::string& utf8) {
    // The sign of the height is dropped and a height of 0 counts as 12, so the scale below never
    // collapses to zero.
    const double cell = std::abs(font.height) > 0 ? std::abs(font.height) : 12.0;
    // Font metrics need a running QGuiApplication; with none, or only a core application, the
    // estimate at the end is used instead.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Measured at a fixed size and scaled: fonts of very large sizes measure alike.
        QFont f(QString::fromUtf8(font.faceName.c_str()));
        f.setPixelSize(100);
        f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
        f.setItalic(font.italic != 0);
        const QFontMetricsF m(f);
        // Scales by the measured line height, not the 100 pixels asked for: if that height is 125
        // and the cell 500, k is 4 and an advance of 60 becomes 240.
        const double k = cell / m.height();
        return {m.horizontalAdvance(QString::fromUtf8(utf8.c_str())) * k, cell};
    }
    // Takes half a cell per encoded byte: 4 bytes at a cell of 12 give a width of 24.
    return {0.5 * cell * static_cast<double>(acp::Encode(utf8).size()), cell};
}

Writer::Writer(int32_t devicePixelsX, int32_t devicePixelsY, int32_t deviceMmX, int32_t deviceMmY)
    : device_{devicePixelsX, devicePixelsY}, mm_{deviceMmX, deviceMmY} {}

void Writer::Record(uint32_t type, const std::string& body) {
    Bytes b;
    // The stored size includes the 8 bytes of type and size themselves, so a body of 4 bytes makes
    // a record of 12. Readers step from record to record by this number, so it must match the body
    // exactly.
    b.u32(type).u32(static_cast<uint32_t>(8 + body.size()));
    records_ += b.str();
    records_ += body;
    ++count_;
}

// Hands out the lowest free slot, so deleted handles are used again: with 1 and 2 taken and 1 then
// deleted, the next object gets 1. Slot 0 is skipped because the format reserves it for the
// metafile itself, and handles_ must already contain that slot.
uint32_t Writer::NewHandle() {
    auto it = std::find(handles_.begin() + 1, handles_.end(), false);
    // Taken before push_back, which may invalidate the iterator. When no slot is free this equals
    // the old size, the index the new entry will have.
    uint32_t h = static_cast<uint32_t>(it - handles_.begin());
    if (it == handles_.end())
        handles_.push_back(true);
    else
        *it = true;
    // Keeps the largest table size reached, slot 0 included, which the header reports so that a
    // player can size its own table.
    maxHandles_ = std::max<uint16_t>(maxHandles_, static_cast<uint16_t>(handles_.size()));
    return h;
}

// Logical to device through the extents (the origins stay 0).
double Writer::DeviceX(int32_t x) const {
    // Multiplies as double before dividing, so large coordinates do not overflow. With a viewport
    // of 378 over a window of 10000, x = 8000 gives 302.4.
    return mapMode_ == kMapAnisotropic ? static_cast<double>(x) * viewport_[0] / window_[0] : x;
}
double Writer::DeviceY(int32_t y) const {
    return mapMode_ == kMapAnisotropic ? static_cast<double>(y) * viewport_[1] / window_[1] : y;
}

// The header's bounds.
void Writer::Touch(int32_t x, int32_t y) {
    const double dx = DeviceX(x), dy = DeviceY(y);
    // floor, not a cast, because a cast rounds towards zero: -226.8 must widen the box to -227,
    // not -226.
    const int32_t ix = static_cast<int32_t>(std::floor(dx)), iy = static_cast<int32_t>(std::floor(dy));
    // The first point starts the box, so the initial contents of bounds_ never mix into it.
    if (!any_) {
        bounds_[0] = bounds_[2] = ix;
        bounds_[1] = bounds_[3] = iy;
        any_ = true;
    }
    bounds_[0] = std::min(bounds_[0], ix);
    bounds_[1] = std::min(bounds_[1], iy);
    bounds_[2] = std::max(bounds_[2], static_cast<int32_t>(std::ceil(dx)));
    bounds_[3] = std::max(bounds_[3], static_cast<int32_t>(std::ceil(dy)));
}

void Writer::SetMapMode(int32_t mode) {
    mapMode_ = mode;
    Record(EMR_SETMAPMODE, Bytes().i32(mode).str());
}

void Writer::SetWindowExt(int32_t cx, int32_t cy) {
    // A zero extent is tracked as 1, since DeviceX and DeviceY divide by it; the record still
    // carries the caller's value.
    window_[0] = cx ? cx : 1;
    window_[1] = cy ? cy : 1;
    Record(EMR_SETWINDOWEXTEX, Bytes().i32(cx).i32(cy).str());
}

void Writer::SetViewportExt(int32_t cx, int32_t cy) {
    viewport_[0] = cx;
    viewport_[1] = cy;
    Record(EMR_SETVIEWPORTEXTEX, Bytes().i32(cx).i32(cy).str());
}

uint32_t Writer::CreatePen(int32_t style, int32_t width, uint32_t colour) {
    const uint32_t h = NewHandle();
    Record(EMR_CREATEPEN, Bytes().u32(h).i32(style).i32(width).i32(0).u32(colour).str());
    return h;
}

uint32_t Writer::CreateBrush(int32_t style, uint32_t colour) {
    const uint32_t h = NewHandle();
    Record(EMR_CREATEBRUSHINDIRECT, Bytes().u32(h).i32(style).u32(colour).u32(0).str());
    return h;
}

uint32_t Writer::CreateFont(const Font& font) {
    const uint32_t h = NewHandle();
    Bytes b;
    b.u32(h).i32(font.height).i32(font.width).i32(font.escapement).i32(font.orientation);
    b.i32(font.weight).u8(font.italic).u8(font.underline).u8(font.strikeOut).u8(font.charSet);
    b.u8(font.outPrecision).u8(font.clipPrecision).u8(font.quality).u8(font.pitchAndFamily);
    std::u16string face = Utf16(font.faceName);
    // Brings the name to exactly 32 units, the fixed field width: short names are filled with
    // zeros, and longer ones are cut to 31 units plus the terminator set next.
    face.resize(32, u'\0');
    face[31] = u'\0';
    b.raw(face.data(), 64);
    // The extended part (full name, style, version, vendor, culture, PANOSE) left empty.
    b.zeros(128 + 64 + 16 + 4 + 4 + 10 + 2);
    Record(EMR_EXTCREATEFONTINDIRECTW, b.str());
    // Keeps a copy of the font under its handle, so that TextOut can measure with it and
    // SelectObject can tell fonts from pens and brushes.
    fonts_[h] = font;
    return h;
}

void Writer::SelectObject(uint32_t handle) {
    // Selecting a pen or brush leaves the current font alone, as each kind of object has its own
    // selection.
    if (fonts_.count(handle) || handle == kStockSystemFont)
        font_ = handle;
    Record(EMR_SELECTOBJECT, Bytes().u32(handle).str());
}

void Writer::DeleteObject(uint32_t handle) {
    if (handle & 0x80000000u)
        return; // stock objects are never deleted
    if (handle < handles_.size())
        handles_[handle] = false;
    // Without this, a pen that later receives the same handle would be taken for a font when
    // selected.
    fonts_.erase(handle);
    Record(EMR_DELETEOBJECT, Bytes().u32(handle).str());
}

void Writer::SaveDC() { Record(EMR_SAVEDC, {}); }
// The -1 is relative: it names the most recently saved state.
void Writer::RestoreDC() { Record(EMR_RESTOREDC, Bytes().i32(-1).str()); }
void Writer::SetTextColor(uint32_t colour) { Record(EMR_SETTEXTCOLOR, Bytes().u32(colour).str()); }
void Writer::SetBkMode(int32_t mode) { Record(EMR_SETBKMODE, Bytes().i32(mode).str()); }
void Writer::SetStretchBltMode(int32_t mode) {
    Record(EMR_SETSTRETCHBLTMODE, Bytes().i32(mode).str());
}

// Readers take a box's first corner for its top left on the page: in a mapping that turns an
// axis over (y up) the logical corners are swapped so that they are, whatever order the caller
// gave them in.
void Writer::DeviceOrder(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const {
    // An axis is turned when exactly one of its two extents is negative; two negative ones cancel
    // out.
    const bool xTurned = mapMode_ == kMapAnisotropic && (viewport_[0] < 0) != (window_[0] < 0);
    const bool yTurned = mapMode_ == kMapAnisotropic && (viewport_[1] < 0) != (window_[1] < 0);
    if ((l > r) != xTurned)
        std::swap(l, r);
    // With a viewport of -378 over a window of 10000, t = 0 and b = 6000 are swapped: 6000 maps to
    // -226.8, above 0 on the page, so it becomes the top.
    if ((t > b) != yTurned)
        std::swap(t, b);
}

void Writer::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
    DeviceOrder(l, t, r, b);
    Touch(l, t);
    Touch(r, b);
    Record(EMR_RECTANGLE, Bytes().i32(l).i32(t).i32(r).i32(b).str());
}

void Writer::FillNull(int32_t l, int32_t t, int32_t r, int32_t b) {
    // Only widens the bounds and writes no record, so an area that draws nothing still counts
    // towards the picture's size.
    Touch(l, t);
    Touch(r, b);
}

void Writer::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
    DeviceOrder(l, t, r, b);
    Touch(l, t);
    Touch(r, b);
    Record(EMR_ELLIPSE, Bytes().i32(l).i32(t).i32(r).i32(b).str());
}

void Writer::Polyline(const std::vector<Point>& points) {
    if (points.empty())
        return;
    int32_t box[4] = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) {
        Touch(p.x, p.y);
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x);
        box[3] = std::max(box[3], p.y);
    }
    Bytes b;
    b.i32(box[0]).i32(box[1]).i32(box[2]).i32(box[3]).u32(static_cast<uint32_t>(points.size()));
    for (const Point& p : points)
        b.i32(p.x).i32(p.y);
    Record(EMR_POLYLINE, b.str());
}

void Writer::TextOut(int32_t x, int32_t y, const std::string& utf8) {
    const std::u16string text = Utf16(utf8);
    if (text.empty())
        return;
    Touch(x, y);
    const uint32_t n = static_cast<uint32_t>(text.size());
    // Offsets count from the start of the record: 8 bytes of type and size plus the 68 bytes of
    // fixed fields written below. Any change to those fields must change this number too.
    const uint32_t stringOffset = 76;
    // Rounds up to whole 4-byte units, matching pad4 below: 3 characters take 6 bytes, padded to
    // 8, so the advances start at 84.
    const uint32_t stringBytes = (n * 2 + 3) / 4 * 4;
    Bytes b;
    b.i32(0).i32(0).i32(-1).i32(-1); // bounds not computed
    b.u32(1).f32(0).f32(0);          // compatible graphics mode
    b.i32(x).i32(y).u32(n).u32(stringOffset).u32(0);
    b.i32(0).i32(0).i32(-1).i32(-1); // no clip rectangle
    b.u32(stringOffset + stringBytes);
    b.raw(text.data(), n * 2);
    b.pad4();
    // The advance of every character in logical units, measured in the selected font.
    auto selected = fonts_.find(font_);
    // When the selected handle has no stored font, as with the stock font, a default Font is
    // measured.
    const Font font = selected != fonts_.end() ? selected->second : Font{};
    // One advance per UTF-16 unit, so their number matches the n written above.
    for (char16_t ch : text) {
        const QString one(QChar(static_cast<ushort>(ch)));
        b.i32(static_cast<int32_t>(std::lround(MeasureText(font, one.toStdString()).width)));
    }
    Record(EMR_EXTTEXTOUTW, b.str());
}

void Writer::StretchImage(int32_t x, int32_t y, int32_t cx, int32_t cy, const QImage& image) {
    // Gives one known layout of 3 bytes per pixel, which the row copy below depends on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int32_t w = rgb.width(), h = rgb.height();
    if (w <= 0 || h <= 0)
        return;
    // The picture stands upright on the page whichever way the mapping runs: its top row at the
    // page's top edge of the rectangle, so that no reader mirrors it or drops it for a negative
    // size.
    int32_t l = x, t = y, r = x + cx, btm = y + cy;
    DeviceOrder(l, t, r, btm);
    x = l;
    y = t;
    // May be negative after the reordering: y = 1000 with cy = 1000 in a y-up mapping becomes y =
    // 2000 with cy = -1000.
    cx = r - l;
    cy = btm - t;
    Touch(l, t);
    Touch(r, btm);
    // DIB rows fill whole 4-byte units: a width of 3 needs 9 bytes and takes 12.
    const uint32_t stride = static_cast<uint32_t>((w * 3 + 3) / 4 * 4);
    const uint32_t bitsSize = stride * static_cast<uint32_t>(h);
    Bytes b;
    // The bounds are in device units, inclusive.
    const double d[4] = {DeviceX(l), DeviceY(t), DeviceX(r), DeviceY(btm)};
    // min and max serve turned axes, and the -1 makes the far edge inclusive: device edges -75.6
    // and -37.8 give -76 and -38.
    b.i32(static_cast<int32_t>(std::floor(std::min(d[0], d[2]))))
        .i32(static_cast<int32_t>(std::floor(std::min(d[1], d[3]))))
        .i32(static_cast<int32_t>(std::ceil(std::max(d[0], d[2]))) - 1)
        .i32(static_cast<int32_t>(std::ceil(std::max(d[1], d[3]))) - 1);
    b.i32(x).i32(y).i32(0).i32(0).i32(w).i32(h);
    // The bitmap header starts at byte 80, after the fixed fields, and is 40 bytes long, so the
    // pixels start at 120.
    b.u32(80).u32(40).u32(120).u32(bitsSize);
    b.u32(0).u32(0x00CC0020u).i32(cx).i32(cy);
    // BITMAPINFOHEADER of a bottom-up 24-bit DIB.
    b.u32(40).i32(w).i32(h).u16(1).u16(24).u32(0).u32(bitsSize).i32(3780).i32(3780).u32(0).u32(0);
    std::string row(stride, '\0');
    // Starts with the last row because a positive height in the bitmap header means bottom-up
    // storage.
    for (int32_t r = h - 1; r >= 0; --r) {
        const uchar* src = rgb.constScanLine(r);
        for (int32_t i = 0; i < w; ++i) {
            // A 24-bit DIB stores blue first, while the converted image has red first, so the
            // outer bytes change places.
            row[3 * i] = static_cast<char>(src[3 * i + 2]);
            row[3 * i + 1] = static_cast<char>(src[3 * i + 1]);
            row[3 * i + 2] = static_cast<char>(src[3 * i]);
        }
        b.raw(row.data(), row.size());
    }
    Record(EMR_STRETCHDIBITS, b.str());
}

// Call it once, after all drawing: it appends the end record itself, so a second call would add
// another.
std::string Writer::Finish() {
    Record(EMR_EOF, Bytes().u32(0).u32(16).u32(20).str());
    if (!any_) {
        bounds_[0] = bounds_[1] = 0;
        // With nothing drawn the box is written as empty, its right and bottom lying before its
        // left and top.
        bounds_[2] = bounds_[3] = -1;
    }
    // The frame in 0.01 mm from the device bounds.
    auto toFrame = [&](int32_t v, int axis) {
        // Pixels times millimetres per pixel times 100: pixel 100 on a device of 1000 pixels and
        // 300 mm gives 3000, which is 30 mm.
        return static_cast<int32_t>(std::lround(static_cast<double>(v) * mm_[axis] * 100.0 / device_[axis]));
    };
    frame_[0] = toFrame(bounds_[0], 0);
    frame_[1] = toFrame(bounds_[1], 1);
    frame_[2] = toFrame(bounds_[2], 0);
    frame_[3] = toFrame(bounds_[3], 1);
    // Must equal the number of bytes put into h below, since the records follow directly after it
    // and the total file size is computed from it.
    const uint32_t headerSize = 108;
    Bytes h;
    h.u32(EMR_HEADER).u32(headerSize);
    for (int32_t v : bounds_)
        h.i32(v);
    for (int32_t v : frame_)
        h.i32(v);
    h.u32(0x464D4520u).u32(0x10000u);
    h.u32(static_cast<uint32_t>(headerSize + records_.size())).u32(count_);
    h.u16(maxHandles_).u16(0).u32(0).u32(0).u32(0);
    h.i32(device_[0]).i32(device_[1]).i32(mm_[0]).i32(mm_[1]);
    h.u32(0).u32(0).u32(0);
    // The device size once more, in micrometres, hence the factor 1000.
    h.i32(mm_[0] * 1000).i32(mm_[1] * 1000);
    return h.str() + records_;
}

} // namespace emf
