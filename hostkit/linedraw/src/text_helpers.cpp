/*
 * Turns text attributes into boxes, fonts and label strings, and hands finished metafile bytes to
 * the Qt clipboard. Both font makers start from FontFromBlock when they take values from a
 * registered block. The number formats build on FormatInteger, which does the digit grouping for
 * the rounded and the decimal form alike. Nothing is kept between calls.
 */
#include "text_helpers.h"

#include "geometry.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <cstring>

const char* const kDimensionFace = "ＭＳ ゴシック";
const char* const kMetafileMimeType = "image/x-emf";

// Estimates the box without font data: each byte of the text counts as half the height wide. With
// no alignment bits the text's point is the top left corner. Height 10, size 1, four bytes and
// format 0x44 give b 10, c 20, d -10 and e 5, so a box from (-10, -5) to (10, 5) around the point.
// On false, min and max are not written.
bool CaptionTextBounds(const WireText& t, double height, double min[2], double max[2]) {
    const double n = static_cast<double>(t.text.size());
    if (n == 0 || t.size == 0)
        return false;
    const double b = height * t.size, c = 0.5 * b * n;
    const Vector2d u{t.m11, t.m12}, v{t.m21, t.m22};
    const double d = (t.format & 0x02) ? -c : (t.format & 0x04) ? -0.5 * c : 0;
    const double e = (t.format & 0x20) ? b : (t.format & 0x40) ? 0.5 * b : 0;
    const Vector2d p = Vector2d{t.x, t.y} + u * d + v * e;
    const Vector2d corners[4] = {p, p + u * c, p + u * c - v * b, p - v * b};
    min[0] = max[0] = corners[0].x;
    min[1] = max[1] = corners[0].y;
    // A rotated or mirrored text can have its extremes at any corner, so all four are compared.
    for (const Vector2d& q : corners) {
        min[0] = std::min(min[0], q.x);
        min[1] = std::min(min[1], q.y);
        max[0] = std::max(max[0], q.x);
        max[1] = std::max(max[1], q.y);
    }
    return true;
}

emf::Font FontFromBlock(const WireLogFont& b) {
    emf::Font f;
    f.height = b.height;
    f.width = b.width;
    f.escapement = b.escapement;
    f.orientation = b.orientation;
    f.weight = b.weight;
    f.italic = b.italic;
    f.underline = b.underline;
    f.strikeOut = b.strikeOut;
    f.charSet = b.charSet;
    f.outPrecision = b.outPrecision;
    f.clipPrecision = b.clipPrecision;
    f.quality = b.quality;
    f.pitchAndFamily = b.pitchAndFamily;
    // A name that fills the array has no terminator, so the length is bounded by the array.
    f.faceName.assign(b.faceName, ::strnlen(b.faceName, sizeof b.faceName));
    return f;
}

emf::Font CreateCaptionFont(const WireLogFont* block, double height, const double direction[2]) {
    const double angle = DirectionAngleDegrees({direction[0], direction[1]});
    emf::Font f;
    f.faceName = kDimensionFace;
    f.height = static_cast<int32_t>(height);
    // Tenths of a degree with the sign turned: an angle of 30 gives -300.
    f.escapement = f.orientation = static_cast<int32_t>(angle * -10);
    f.weight = 500;
    f.charSet = 128;
    f.quality = 4;
    f.pitchAndFamily = 1;
    // The block's height, width and angles are not taken, so the caller's height and direction
    // hold.
    if (block) {
        const emf::Font b = FontFromBlock(*block);
        f.faceName = b.faceName;
        f.weight = b.weight;
        f.italic = b.italic;
        f.underline = b.underline;
        f.strikeOut = b.strikeOut;
        f.charSet = b.charSet;
    }
    return f;
}

emf::Font CreateScaledFont(const WireLogFont& block, double scale) {
    emf::Font f = FontFromBlock(block);
    // A scale of 0 keeps the block's height; otherwise the product is truncated, 0.5 * 15 giving
    // 7.
    if (scale != 0)
        f.height = static_cast<int32_t>(scale * block.height);
    return f;
}

bool PutMetafileOnClipboard(const std::string& metafile) {
    if (metafile.empty())
        return false;
    // A console application has no clipboard; the cast then gives null.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    auto* data = new QMimeData;
    data->setData(kMetafileMimeType,
                  QByteArray(metafile.data(), static_cast<qsizetype>(metafile.size())));
    // The clipboard takes ownership of data, so it is not deleted here.
    clipboard->setMimeData(data);
    // Reading the format back tells whether the clipboard accepted it.
    return clipboard->mimeData() && clipboard->mimeData()->hasFormat(kMetafileMimeType);
}

// Groups positive values only; FormatDecimal strips the sign beforehand and so gets grouping for
// negatives too.
std::string FormatInteger(int32_t value, bool grouping) {
    std::string plain = std::to_string(value);
    if (!grouping || value <= 0)
        return plain;
    const int k = static_cast<int>(std::floor(std::log10(static_cast<double>(value)))) + 1;
    if (k < 4)
        return plain;
    std::string out;
    for (size_t i = 0; i < plain.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: 1234567 gets one at i 1 and i
        // 4.
        if (i > 0 && (plain.size() - i) % 3 == 0)
            out += ',';
        out += plain[i];
    }
    return out;
}

std::string FormatRoundedNumber(double value, bool grouping) {
    if (value == 0)
        return "0";
    if (value > 0) {
        // k is the count of integer digits: 0.5 gives 0 and is rounded to "1", 0.05 gives -1 and
        // yields an empty string.
        const double k = std::floor(std::log10(value)) + 1;
        if (k > 32 || k < 0)
            return {};
    }
    return FormatInteger(static_cast<int32_t>(std::floor(value + 0.5)), grouping);
}

// Rounds the fraction as an integer r. With two decimals 1.5 gives "1.5", or "1.50" with keep; a
// zero fraction is dropped even with keep.
std::string FormatDecimal(double value, int32_t decimals, bool grouping, bool keep) {
    std::string out;
    if (value < 0) {
        out = "-";
        value = -value;
    }
    double ip = 0;
    const double f = std::modf(value, &ip);
    int64_t i = static_cast<int64_t>(ip);
    int64_t r = 0;
    const bool fraction = decimals >= 1 && decimals <= 7;
    if (fraction) {
        const int64_t p = static_cast<int64_t>(std::llround(std::pow(10.0, decimals)));
        r = static_cast<int64_t>(std::floor(f * static_cast<double>(p) + 0.5));
        // Rounding may carry: 1.996 at two decimals gives r 100, which becomes 2 and no fraction.
        if (r == p) {
            ++i;
            r = 0;
        }
    }
    out += FormatInteger(static_cast<int32_t>(i), grouping);
    if (fraction && r != 0) {
        std::string digits = std::to_string(r);
        // Restores leading zeros: r 5 at two decimals is "05", not "5".
        digits.insert(0, static_cast<size_t>(decimals) - std::min<size_t>(digits.size(), decimals), '0');
        if (!keep)
            while (!digits.empty() && digits.back() == '0')
                digits.pop_back();
        out += "." + digits;
    }
    return out;
}
