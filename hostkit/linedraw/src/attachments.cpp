// What the main program adds to a computed drawing: captions, pictures, extra line sets, and
// dimension chains and roof-pitch marks along its sides.
#include "text_helpers.h"
#include "wiredata.h"

#include <QImageReader>
#include <QString>

#include <cmath>
#include <cstring>
#include <optional>

namespace {

// One run of numbers from a dimension block. Types 1 to 4 are chains at the minimum x, maximum y,
// maximum x and minimum y side of the drawing, and their values are positions along that side.
// Types 5 and 6 are pitch marks, whose values come in threes: pitch, x, y.
struct DimensionItem {
    int32_t type;
    std::vector<double> values;
};
using DimensionItems = std::vector<DimensionItem>;

// The items of a block; nothing when a count is negative or the values run past the size.
std::optional<DimensionItems> ParseDimensionBlock(int32_t viewKind, const void* data, int32_t size) {
    if (!data || size <= 0)
        return std::nullopt;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The block opens with 32-bit counts, four for view kind 6 and six otherwise, followed by the
    // doubles of all items without gaps.
    const int headerCount = viewKind == 6 ? 4 : 6;
    const size_t total = static_cast<size_t>(size);
    if (total < 4u * headerCount)
        return std::nullopt;
    int32_t c[6] = {};
    std::memcpy(c, bytes, 4u * headerCount);
    for (int i = 0; i < headerCount; ++i)
        if (c[i] < 0)
            return std::nullopt;
    std::vector<std::pair<int32_t, int64_t>> layout;
    // This order is the order of the values in the block, not that of the counts: c[4] is read
    // before c[3]. c[3] and c[5] count triples. For kind 3 with counts 3, 0, 0, 1, 0, 0, type 4
    // takes three doubles and type 5 the next three, so the block needs 24 + 6 * 8 = 72 bytes.
    if (viewKind == 6)
        layout = {{4, c[0]}, {2, c[1]}, {1, c[2]}, {3, c[3]}};
    else
        layout = {{4, c[0]}, {2, c[1]}, {1, c[2]}, {3, c[4]}, {5, 3ll * c[3]}, {6, 3ll * c[5]}};
    int64_t values = 0;
    for (const auto& [type, n] : layout)
        values += n;
    // The 64-bit sum cannot overflow with six 32-bit counts, and it is compared before the vectors
    // are allocated, so a huge count is refused without asking for memory. Bytes left over after
    // the last value are accepted.
    if (values > static_cast<int64_t>((total - 4u * headerCount) / 8))
        return std::nullopt;
    DimensionItems items;
    size_t at = 4u * headerCount;
    for (const auto& [type, n] : layout) {
        DimensionItem item{type, std::vector<double>(static_cast<size_t>(n))};
        // The caller's pointer has no promised alignment, hence a copy instead of reading doubles
        // in place.
        if (n > 0)
            std::memcpy(item.values.data(), bytes + at, static_cast<size_t>(n) * 8);
        at += static_cast<size_t>(n) * 8;
        items.push_back(std::move(item));
    }
    return items;
}

WireText DimensionText(std::string text, int32_t format, double x, double y, bool upright) {
    WireText t;
    t.text = std::move(text);
    t.format = format;
    t.x = x;
    t.y = y;
    // A quarter turn anticlockwise: the text runs along +y and its top points to -x.
    if (upright) {
        t.m11 = 0;
        t.m12 = 1;
        t.m21 = -1;
        t.m22 = 0;
    }
    return t;
}

// Places one chain outside the drawing: a row of partial lengths 1500 units away and the overall
// length 1900 away. The first and last values are taken as the ends, so the values must come in
// order along the side. With fewer than two values the shape has its kind but no geometry.
WireShape ChainShape(const WIREDATA& w, int32_t viewKind, const DimensionItem& item) {
    WireShape shape;
    shape.kind = item.type;
    const auto& p = item.values;
    if (item.type < 1 || item.type > 4 || p.size() < 2)
        return shape;
    double mn[2] = {0, 0}, mx[2] = {0, 0};
    // Mask 0x1 measures segments and pictures without the dimensions, so chains attached earlier
    // do not push this one outwards. If there is nothing to measure, the zeros set above remain.
    WireDataExtent(w, mn, mx, 0, 0, 0, 0x1);
    // View kinds 1 and 4 run their horizontal chains backwards: the value 2000 lands at x = -2000.
    const double s = (viewKind == 1 || viewKind == 4) ? -1 : 1;
    double base[2], out[2], along[2], across[2];
    switch (item.type) {
    case 1:
        base[0] = mn[0], base[1] = 0, out[0] = -1, out[1] = 0, along[0] = 0, along[1] = 1;
        across[0] = -1, across[1] = 0;
        break;
    case 2:
        base[0] = 0, base[1] = mx[1], out[0] = 0, out[1] = 1, along[0] = s, along[1] = 0;
        across[0] = 0, across[1] = 1;
        break;
    case 3:
        base[0] = mx[0], base[1] = 0, out[0] = 1, out[1] = 0, along[0] = 0, along[1] = 1;
        across[0] = 1, across[1] = 0;
        break;
    default:
        base[0] = 0, base[1] = mn[1], out[0] = 0, out[1] = -1, along[0] = s, along[1] = 0;
        across[0] = 0, across[1] = -1;
        break;
    }
    // Turns a position v along the side and a distance d away from it into drawing coordinates.
    // For type 2 with a maximum y of 3000, v = 1000 and d = 1500 give y = 4500 and x = 1000, or
    // -1000 when mirrored.
    auto at = [&](double v, double d, double& x, double& y) {
        x = base[0] + d * out[0] + v * along[0];
        y = base[1] + d * out[1] + v * along[1];
    };
    auto line = [&](double v0, double d0, double v1, double d1) {
        WireSegment seg;
        at(v0, d0, seg.x1, seg.y1);
        at(v1, d1, seg.x2, seg.y2);
        shape.segments.push_back(seg);
    };
    const size_t n = p.size();
    for (size_t i = 0; i + 1 < n; ++i)
        line(p[i], 1500, p[i + 1], 1500);
    line(p[0], 1900, p[n - 1], 1900);
    // Extension lines start 750 away from the drawing. The two end ones reach the overall row at
    // 1900, the inner ones stop at the partial row.
    for (size_t i = 0; i < n; ++i)
        line(p[i], 750, p[i], (i == 0 || i == n - 1) ? 1900 : 1500);
    auto dot = [&](double v, double d) {
        WireDot dt{0, 0, 50};
        at(v, d, dt.x, dt.y);
        shape.dots.push_back(dt);
    };
    dot(p[0], 1900);
    dot(p[n - 1], 1900);
    for (double v : p)
        dot(v, 1500);
    const WireMetric* m23 = FindWireMetric(w, 23);
    int32_t decimals = m23 ? m23->integer : 0;
    // An unusable number of decimals falls back to none instead of failing the attachment.
    if (decimals < 0 || decimals > 8)
        decimals = 0;
    const bool upright = item.type == 1 || item.type == 3;
    // The direction in which the text's top points. The label is moved 50 units that way, off its
    // dimension line.
    const double upX = upright ? -1 : 0, upY = upright ? 0 : 1;
    auto label = [&](double v0, double v1, double d) {
        const double length = std::fabs(v1 - v0);
        // A length below 500 gets no figure, though its line and dots are still drawn.
        if (length < 500)
            return;
        double x, y;
        at((v0 + v1) / 2, d, x, y);
        // Format 36 is 0x24: 0x04 centres the text along its line and 0x20 puts its lower edge on
        // the anchor.
        shape.texts.push_back(DimensionText(FormatDecimal(length, decimals, true, false), 36,
                                            x + 50 * upX, y + 50 * upY, upright));
    };
    for (size_t i = 0; i + 1 < n; ++i)
        label(p[i], p[i + 1], 1500);
    // With just two values the same length appears in both rows.
    label(p[0], p[n - 1], 1900);
    shape.m11 = along[0];
    shape.m12 = along[1];
    shape.m21 = across[0];
    shape.m22 = across[1];
    return shape;
}

// Draws a right triangle with a sloping side of 1000 for each triple, the pitch being the rise
// over a run of 10. Pitch 7.5 gives t = atan(0.75), a run of 800 and a rise of 600. Without a full
// triple there is no shape at all.
std::optional<WireShape> PitchShape(int32_t viewKind, const DimensionItem& item) {
    if (item.values.size() < 3)
        return std::nullopt;
    WireShape shape;
    shape.kind = item.type;
    const double c = (viewKind == 1 || viewKind == 4) ? -1 : 1;
    // The sign puts the vertical leg on the -x side for type 5 and on the +x side for type 6. It
    // does not depend on the view; the view mirrors just the centre position, through c.
    const double f = item.type == 5 ? -1 : 1;
    for (size_t i = 0; i + 2 < item.values.size(); i += 3) {
        const double p = item.values[i], x = item.values[i + 1], y = item.values[i + 2];
        const double t = std::atan(p / 10), run = 1000 * std::cos(t), rise = 1000 * std::sin(t);
        const double h = f * run;
        const double x0 = c * x - h / 2, x1 = c * x + h / 2;
        shape.segments.push_back({x0, y, x1, y});
        shape.segments.push_back({x1, y, x1, y - rise});
        shape.segments.push_back({x1, y - rise, x0, y});
        // Format 66 (0x42) makes the text end at the anchor and 65 (0x41) makes it start there, so
        // the figure stands clear of the leg on either side. Both centre it on the leg's height.
        shape.texts.push_back(DimensionText(FormatDecimal(p, 3, false, false),
                                            item.type == 5 ? 66 : 65, x1 + 50 * f, y - rise / 2,
                                            false));
        shape.texts.push_back(DimensionText(FormatDecimal(10, 3, false, false), 36, c * x, y + 50,
                                            false));
    }
    shape.m11 = c;
    return shape;
}

std::deque<WireShape> BuildDimensionGroup(const WIREDATA& w, int32_t viewKind,
                                          const DimensionItems& items) {
    std::deque<WireShape> group;
    for (const DimensionItem& item : items) {
        if (item.type == 5 || item.type == 6) {
            if (auto s = PitchShape(viewKind, item))
                group.push_back(std::move(*s));
        } else {
            // A chain too short to draw still adds its empty shape, whereas a pitch item without a
            // triple adds nothing.
            group.push_back(ChainShape(w, viewKind, item));
        }
    }
    return group;
}

// The pointer goes into the vector and is lost when that vector grows.
DimensionItem* ItemOfType(DimensionItems& items, int32_t type) {
    for (DimensionItem& i : items)
        if (i.type == type)
            return &i;
    return nullptr;
}

// A bottom chain that only one view of a pair has is given to the other too.
void ShareBottomChain(DimensionItems* a, DimensionItems* b) {
    if (!a || !b)
        return;
    DimensionItem* ia = ItemOfType(*a, 4);
    DimensionItem* ib = ItemOfType(*b, 4);
    // A parsed block has a type 4 item even when its count is 0, so having a chain means having
    // values in it.
    const bool ha = ia && !ia->values.empty(), hb = ib && !ib->values.empty();
    if (ha == hb)
        return;
    DimensionItems& to = ha ? *b : *a;
    const DimensionItem& from = ha ? *ia : *ib;
    // The assignment serves a parsed block with an empty chain, the push_back a list whose block
    // did not parse. `from` belongs to the other list, so growing `to` does not invalidate it.
    if (DimensionItem* t = ItemOfType(to, 4))
        *t = from;
    else
        to.push_back(from);
}

} // namespace

HKIT_WIRE_API int32_t AttachCaptionText(int32_t handle, const char* text, double x, double y,
                                        const WireLogFont* font, int32_t colour, int32_t flags) {
    WIREDATA* w = LookupWireData(handle);
    if (!w || !text)
        return WIRE_ERR_ARG;
    WireCaption c;
    c.text = text;
    // Translates the caller's flag bits into the format word the outputs test: 0x1 to 0x02, 0x2 to
    // 0x04, 0x4 to 0x20 and 0x8 to 0x40. Flags 0x6 give 0x24, the format of the dimension figures.
    c.format = ((flags & 0x1) ? 0x02 : 0) | ((flags & 0x2) ? 0x04 : 0) |
               ((flags & 0x4) ? 0x20 : 0) | ((flags & 0x8) ? 0x40 : 0);
    c.size = 0;
    c.x = x;
    c.y = y;
    c.colour = colour;
    // A font without a face name is replaced as a whole, its height and weight included.
    if (font && font->faceName[0]) {
        c.font = *font;
    } else {
        c.font = WireLogFont{};
        c.font.height = -12;
        c.font.weight = 500;
        c.font.charSet = 0x80;
        c.font.quality = 4;
        // The block was zeroed above, so copying at most 31 bytes leaves the name terminated.
        std::strncpy(c.font.faceName, "ＭＳ Ｐゴシック", sizeof c.font.faceName - 1);
    }
    c.options[0] = (flags >> 4) & 1;
    c.options[1] = (flags >> 5) & 1;
    // Set when the caption is placed by the frame (0x20: position as fractions of it, 0x40: fitted
    // to it). WireDataExtent leaves such captions out, since the frame is derived from that
    // extent.
    c.options[2] = (flags & 0x60) ? 1 : 0;
    c.options[3] = (flags >> 6) & 1;
    w->captions.push_back(std::move(c));
    ResetFloatingPoint();
    return 0;
}

HKIT_WIRE_API int32_t AttachExtImage(int32_t handle, const char* path,
                                     const WireImagePlacement* placement) {
    WIREDATA* w = LookupWireData(handle);
    if (!w || !path || !placement)
        return WIRE_ERR_ARG;
    // A zero source size would place the picture at infinity.
    if (placement->srcWidth == 0 || placement->srcHeight == 0)
        return WIRE_ERR_ARG;
    QImageReader reader(QString::fromUtf8(path));
    QImage image = reader.read();
    if (image.isNull())
        return WIRE_ERR_PICTURE;
    // The source size sets the scale and does not crop; the whole picture is placed, with source
    // point (x0, y0) on the drawing's origin. A source width of 200 shown 1000 wide gives sx = 5;
    // with x0 = 10 and a bitmap 400 pixels wide the picture runs from -50 to 1950.
    const float sx = placement->dstWidth / placement->srcWidth;
    const float sy = placement->dstHeight / placement->srcHeight;
    const float W = static_cast<float>(image.width()), H = static_cast<float>(image.height());
    WireImage r;
    r.bitmap = std::move(image);
    r.flags = placement->flags;
    r.left = -sx * placement->x0;
    r.top = -sy * placement->y0;
    r.right = sx * W - sx * placement->x0;
    r.bottom = sy * H - sy * placement->y0;
    // The same rectangle is held twice: the extent reads left to bottom, the metafile reads the
    // origin with m11 and m22. A change to one must be made to the other.
    r.originX = r.left;
    r.originY = r.top;
    r.m11 = static_cast<float>(sx * W);
    r.m22 = static_cast<float>(sy * H);
    w->images.push_back(std::move(r));
    return 0;
}

HKIT_WIRE_API int32_t AttachExtLines(int32_t handle, int32_t key, const double* points,
                                     int32_t pointCount, const WireLinePlacement* placement) {
    WIREDATA* w = LookupWireData(handle);
    constexpr float kMinScale = 1.1920929e-7f;
    // A scale of almost zero would make the matrix below collapse the lines, so it is refused;
    // negative scales mirror and are allowed.
    if (!w || !points || pointCount <= 0 || !placement ||
        std::fabs(placement->scaleY) < kMinScale || std::fabs(placement->scaleX) < kMinScale)
        return WIRE_ERR_ARG;
    WireShape shape;
    shape.kind = 20;
    shape.originX = placement->originX;
    shape.originY = placement->originY;
    const double a = placement->angle;
    shape.m11 = std::cos(a) * placement->scaleX;
    shape.m12 = std::sin(a) * placement->scaleX;
    shape.m21 = -std::sin(a) * placement->scaleY;
    shape.m22 = std::cos(a) * placement->scaleY;
    // Points are taken in pairs, two doubles to a point. Five points make two segments and the
    // fifth is ignored. They are stored untransformed, beside the origin and matrix.
    for (int32_t i = 0; i + 1 < pointCount; i += 2)
        shape.segments.push_back(
            {points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3]});
    // A second call with the same key replaces the earlier set.
    auto& set = w->lineSets[key];
    set.clear();
    set.push_back(std::move(shape));
    ResetFloatingPoint();
    return 0;
}

HKIT_WIRE_API int32_t AttachDimensionData(int32_t handle, int32_t viewKind, const void* data,
                                          int32_t size) {
    WIREDATA* w = LookupWireData(handle);
    if (!w || !data || size == 0)
        return WIRE_ERR_ARG;
    const auto items = ParseDimensionBlock(viewKind, data, size);
    if (!items)
        return WIRE_ERR_DIMENSION;
    // The chains are placed now, from the present extent and metric 23. Pictures or decimals set
    // later do not move or reformat them until the data is attached again.
    w->dimensionGroups[viewKind] = BuildDimensionGroup(*w, viewKind, *items);
    ResetFloatingPoint();
    return 0;
}

HKIT_WIRE_API int32_t AttachAllDimensionData(int32_t handle, const WireDimensionEntry* entries,
                                             int32_t count, int32_t) {
    WIREDATA* w = LookupWireData(handle);
    if (!w || !entries || count <= 0)
        return WIRE_ERR_ARG;
    std::vector<DimensionItems> parsed(static_cast<size_t>(count));
    // Unlike AttachDimensionData, a block that does not parse is not an error here. It counts as
    // an empty list, and its view's group is still replaced below.
    for (int32_t i = 0; i < count; ++i)
        if (auto items = ParseDimensionBlock(entries[i].viewKind, entries[i].data, entries[i].size))
            parsed[i] = std::move(*items);
    auto entryOf = [&](int32_t kind) -> DimensionItems* {
        for (int32_t i = 0; i < count; ++i)
            if (entries[i].viewKind == kind)
                return &parsed[i];
        return nullptr;
    };
    // In each of these pairs ChainShape mirrors one kind (1 and 4), so a shared chain comes out
    // reversed between the two views. If a kind is listed twice, the first entry takes part in the
    // sharing but the last one ends up in the drawing.
    ShareBottomChain(entryOf(1), entryOf(2));
    ShareBottomChain(entryOf(3), entryOf(4));
    for (int32_t i = 0; i < count; ++i)
        w->dimensionGroups[entries[i].viewKind] =
            BuildDimensionGroup(*w, entries[i].viewKind, parsed[i]);
    ResetFloatingPoint();
    return 0;
}
