// The drawing's extent, and the drawing as an enhanced metafile on paper scale: to a file
// (optionally behind the 24-byte "dvo" header) or to the clipboard.
#include "text_helpers.h"
#include "wiredata.h"

#include <tlos/atomic_file.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

// The largest double, so the first point added to a Box replaces both its limits.
constexpr double kBig = 1.7976931348623157e308;
constexpr double kTiny = 2.220446049250313e-16;

// Gathers an extent. `counted` tells an empty box from a real one, as the starting limits are not
// usable values.
struct Box {
    double min[2] = {kBig, kBig}, max[2] = {-kBig, -kBig};
    int counted = 0;
    void Add(double x, double y) {
        min[0] = std::min(min[0], x);
        min[1] = std::min(min[1], y);
        max[0] = std::max(max[0], x);
        max[1] = std::max(max[1], y);
        ++counted;
    }
    // Grows what has been added so far and nothing added later, so the order of Add and Widen
    // matters. It does not touch `counted`: an empty box stays empty.
    void Widen(double d) {
        min[0] -= d;
        min[1] -= d;
        max[0] += d;
        max[1] += d;
    }
};

// Finds the group attached under the drawing's own view code; groups for other kinds are not drawn
// or measured. Null when there is none.
const std::deque<WireShape>* ViewDimensions(const WIREDATA& w) {
    auto it = w.dimensionGroups.find(w.viewCode);
    return it == w.dimensionGroups.end() ? nullptr : &it->second;
}

// Metafile coordinates are hundredths of a drawing unit. This one drops the fraction before
// multiplying, Scaled100 after: 12.7 becomes 1200 here and 1270 there.
int32_t Truncated100(double v) { return static_cast<int32_t>(static_cast<int32_t>(v) * 100.0); }
int32_t Scaled100(double v) { return static_cast<int32_t>(v * 100); }

struct Pens {
    double segmentWidth = 0, dimensionWidth = 0, textHeight = 0;
    uint32_t segmentColour = 0, dimensionColour = 0, textColour = 0;
    const WireLogFont* textFont = nullptr;
    bool pitchMarks = true;
};

// Reads the pen, colour and text settings. a is dots per millimetre and k drawing units per paper
// unit, both passed on to convert lengths.
Pens ReadMetrics(const WIREDATA& w, double a, double k) {
    Pens p;
    auto metric = [&](int32_t key, int32_t mask) -> const WireMetric* {
        const WireMetric* m = FindWireMetric(w, key);
        // A metric whose type lacks the wanted bits is treated as absent, so the default in Pens
        // stands.
        return m && (m->type & mask) ? m : nullptr;
    };
    if (auto* m = metric(1, -1))
        p.segmentWidth = MetricToOutputUnits(m->value, m->type, 1 / a, k);
    if (auto* m = metric(2, 0x2000000))
        p.segmentColour = static_cast<uint32_t>(m->integer);
    if (auto* m = metric(10, -1))
        p.dimensionWidth = MetricToOutputUnits(m->value, m->type, 1 / a, k);
    if (auto* m = metric(11, 0x2000000))
        p.dimensionColour = static_cast<uint32_t>(m->integer);
    if (auto* m = metric(20, 0x3000000))
        p.textFont = RegisteredWireFont(m->integer);
    if (auto* m = metric(21, 0x2000000))
        p.textColour = static_cast<uint32_t>(m->integer);
    if (auto* m = metric(22, -1))
        p.textHeight = MetricToOutputUnits(m->value, m->type, 1 / a, k);
    if (auto* m = metric(30, 0x1000000))
        p.pitchMarks = m->value != 0;
    return p;
}

// Moves a text's anchor by its format word: along the text by W, across by H.
emf::Point Anchored(double x, double y, const WireText& t, double W, double H) {
    // The offsets follow the text's own axes. With format 0x24, W = 400 and H = 120, level text
    // moves by (-200, +120) and upright text by (-120, -200).
    const double along = (t.format & 0x02) ? -W : (t.format & 0x04) ? -W / 2 : 0;
    const double across = (t.format & 0x20) ? H : (t.format & 0x40) ? H / 2 : 0;
    return {static_cast<int32_t>(x + along * t.m11 + across * t.m21),
            static_cast<int32_t>(y + along * t.m12 + across * t.m22)};
}

struct Drawn {
    std::string bytes;
    WireOutputResult result;
};

Drawn DrawMetafile(const WIREDATA& w, const WireOutputOptions& o) {
    const int32_t mask = o.mask ? o.mask : -1;
    // At 96 dots per inch this is about 3.78 dots per millimetre. A resolution of 0 gives 1
    // instead of a zero viewport.
    const double a = o.resolution ? o.resolution / 25.4 : 1;
    const double s = o.scale;
    double e = 1, f = 1;
    if (s != 0 && s != 1) {
        if (s < 1)
            f = 1 / s + 0.0001;
        else
            e = s;
    }
    const double k = std::fabs(s) < kTiny ? 1 : 1 / s;
    const Pens pens = ReadMetrics(w, a, k);

    // An empty drawing leaves these zeros in place, so the frame is then just the margin around
    // the origin.
    double mn[2] = {0, 0}, mx[2] = {0, 0};
    WireDataExtent(w, mn, mx, pens.segmentWidth, pens.dimensionWidth, pens.textHeight, mask);
    const double x0 = mn[0] - a, y0 = mn[1] - a, x1 = mx[0] + a, y1 = mx[1] + a;
    const int32_t rect[4] = {Truncated100(x0), Truncated100(y0), Truncated100(x1), Truncated100(y1)};

    emf::Writer dc;
    dc.SetMapMode(emf::kMapAnisotropic);
    // The ratio of window to viewport is the paper scale. At 0.01 and 96 dots per inch the window
    // is 1000000 and the viewport 377: 10000 drawing units, in hundredths, cover 377 dots or about
    // 100 millimetres.
    const int32_t wext = static_cast<int32_t>(f * 100) * 100;
    const int32_t vext = static_cast<int32_t>(e * a * 100);
    dc.SetWindowExt(wext, wext);
    // The height is negative because y grows upwards in the drawing and downwards on the device.
    dc.SetViewportExt(vext, -vext);
    const uint32_t segmentPen = dc.CreatePen(0, static_cast<int32_t>(pens.segmentWidth * 100),
                                             pens.segmentColour);
    const uint32_t dimensionPen = dc.CreatePen(0, static_cast<int32_t>(pens.dimensionWidth * 100),
                                               pens.dimensionColour);
    dc.SelectObject(segmentPen);
    dc.SelectObject(emf::kStockBlackBrush);
    dc.FillNull(rect[0], rect[1], rect[2], rect[3]);
    dc.SelectObject(emf::kStockNullBrush);

    // Pictures go first so that lines and texts lie on top of them.
    for (const WireImage& img : w.images) {
        dc.SetStretchBltMode(emf::kHalftone);
        const int32_t l = Scaled100(img.originX), t = Scaled100(img.originY);
        const int32_t r = Scaled100(img.originX + img.m11), b = Scaled100(img.originY + img.m22);
        // The size is the difference of the two converted corners, so the far edge falls exactly
        // on its own converted coordinate.
        dc.StretchImage(l, t, r - l, b - t, img.bitmap);
    }
    dc.SetStretchBltMode(1);

    auto segment = [&](const WireSegment& sg) {
        dc.Polyline({{Truncated100(sg.x1), Truncated100(sg.y1)},
                     {Truncated100(sg.x2), Truncated100(sg.y2)}});
    };
    for (const WireSegment& sg : w.segments)
        segment(sg);

    if ((mask & 0x2) && ViewDimensions(w)) {
        dc.SelectObject(dimensionPen);
        dc.SetTextColor(0);
        for (const WireShape& sh : *ViewDimensions(w)) {
            // Metric 30 set to 0 hides the pitch marks. The extent still counts them, so the frame
            // keeps its size.
            if ((sh.kind == 5 || sh.kind == 6) && !pens.pitchMarks)
                continue;
            for (const WireSegment& sg : sh.segments)
                segment(sg);
            for (const WireDot& d : sh.dots)
                dc.Ellipse(Truncated100(d.x - d.radius), Truncated100(d.y - d.radius),
                           Truncated100(d.x + d.radius), Truncated100(d.y + d.radius));
            for (const WireText& t : sh.texts) {
                if (t.text.empty())
                    continue;
                const double dir[2] = {t.m11, t.m12};
                const emf::Font font =
                    CreateCaptionFont(pens.textFont, t.size * pens.textHeight * 100, dir);
                const uint32_t hf = dc.CreateFont(font);
                dc.SelectObject(hf);
                dc.SetTextColor(pens.textColour);
                dc.SetBkMode(emf::kTransparent);
                const emf::TextSize ts = emf::MeasureText(font, t.text);
                // Measured in the very font it is drawn with, since the anchor shift depends on
                // the text's width and height.
                const emf::Point p = Anchored(t.x * 100, t.y * 100, t, ts.width, ts.height);
                dc.TextOut(p.x, p.y, t.text);
                // A selected object must not be deleted, so the stock font is selected first.
                dc.SelectObject(emf::kStockSystemFont);
                dc.DeleteObject(hf);
            }
        }
    }

    if (mask & 0x4) {
        for (const WireCaption& c : w.captions) {
            if (c.text.empty())
                continue;
            emf::Font font = CreateScaledFont(c.font, 100);
            const double rw = rect[2] - rect[0], rh = rect[3] - rect[1];
            // A fitted caption is measured at the normal scale, then enlarged or reduced until the
            // tighter side fills the frame. Ratios of 0.25 in width and 0.1 in height give 100 /
            // 0.25 = 400, four times the size. A text or frame without size keeps the normal
            // scale.
            if (c.options[3]) {
                const emf::TextSize m = emf::MeasureText(font, c.text);
                const double rx = rw ? std::fabs(m.width / rw) : 0;
                const double ry = rh ? std::fabs(m.height / rh) : 0;
                if (rx > 0 || ry > 0)
                    font = CreateScaledFont(c.font, 100 / std::max(rx, ry));
            }
            const uint32_t hf = dc.CreateFont(font);
            dc.SelectObject(hf);
            dc.SetTextColor(static_cast<uint32_t>(c.colour));
            dc.SetBkMode(emf::kTransparent);
            // A caption may hold several lines: measured as a block, drawn line under line.
            std::vector<std::string> lines;
            // Splits at line feeds and drops a carriage return before them. The loop adds at least
            // one line, so the division by the number of lines is defined; a trailing line feed
            // adds an empty last line.
            for (size_t from = 0;;) {
                const size_t nl = c.text.find('\n', from);
                std::string line = c.text.substr(from, nl == std::string::npos ? nl : nl - from);
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                lines.push_back(std::move(line));
                if (nl == std::string::npos)
                    break;
                from = nl + 1;
            }
            emf::TextSize ts{0, 0};
            for (const std::string& line : lines) {
                const emf::TextSize one = emf::MeasureText(font, line);
                ts.width = std::max(ts.width, one.width);
                ts.height += one.height;
            }
            const double lineHeight = ts.height / static_cast<double>(lines.size());
            double ax, ay;
            // Fractions of the frame take precedence over fitting: with x = 0.5 the anchor is
            // halfway across, whatever the drawing's size. A caption with neither option is placed
            // in drawing units.
            if (c.options[1]) {
                ax = rect[0] + c.x * rw;
                ay = rect[1] + c.y * rh;
            } else if (c.options[3]) {
                ax = (c.format & 0x02) ? rect[2] : (c.format & 0x04) ? rect[0] + rw / 2 : rect[0];
                ay = (c.format & 0x20) ? rect[3] : (c.format & 0x40) ? rect[1] + rh / 2 : rect[1];
            } else {
                ax = c.x * 100;
                ay = c.y * 100;
            }
            const emf::Point p = Anchored(ax, ay, c, ts.width, ts.height);
            for (size_t i = 0; i < lines.size(); ++i)
                dc.TextOut(static_cast<int32_t>(p.x - i * lineHeight * c.m21),
                           static_cast<int32_t>(p.y - i * lineHeight * c.m22), lines[i]);
            dc.SelectObject(emf::kStockSystemFont);
            dc.DeleteObject(hf);
        }
    }
    // Stock objects replace the pen and brush before the pens are deleted, for the same reason as
    // with the fonts.
    dc.SelectObject(emf::kStockBlackPen);
    dc.SelectObject(emf::kStockWhiteBrush);
    dc.DeleteObject(segmentPen);
    dc.DeleteObject(dimensionPen);
    Drawn d;
    d.bytes = dc.Finish();
    d.result.size = 24;
    d.result.frameWidth = std::abs(dc.FrameWidth());
    d.result.frameHeight = std::abs(dc.FrameHeight());
    // The reported extent includes the margin on both sides.
    d.result.width = static_cast<float>(x1 - x0);
    d.result.height = static_cast<float>(y1 - y0);
    d.result.scale = o.scale;
    return d;
}

} // namespace

// Measures the parts chosen by the mask, in drawing units. When nothing counts it returns false
// and leaves min and max as they were; ChainShape and DrawMetafile rely on this by setting them to
// zero first.
bool WireDataExtent(const WIREDATA& w, double min[2], double max[2], double segmentWidth,
                    double dimensionWidth, double textScale, int32_t mask) {
    if (mask == 0)
        mask = -1;
    Box box;
    if (mask & 0x1) {
        for (const WireSegment& s : w.segments) {
            box.Add(s.x1, s.y1);
            box.Add(s.x2, s.y2);
        }
        if (!w.segments.empty())
            box.Widen(segmentWidth / 2);
        for (const WireImage& img : w.images)
            if (!(img.flags & 0x1)) {
                box.Add(img.left, img.top);
                box.Add(img.right, img.bottom);
            }
    }
    if ((mask & 0x2) && ViewDimensions(w)) {
        for (const WireShape& sh : *ViewDimensions(w)) {
            for (const WireSegment& s : sh.segments) {
                box.Add(s.x1, s.y1);
                box.Add(s.x2, s.y2);
            }
            for (const WireDot& d : sh.dots) {
                const double r = std::fabs(d.radius);
                box.Add(d.x - r, d.y - r);
                box.Add(d.x + r, d.y + r);
            }
            if (!sh.segments.empty() || sh.dots.empty())
                box.Widen(dimensionWidth / 2);
            for (const WireText& t : sh.texts) {
                double a[2], b[2];
                if (CaptionTextBounds(t, textScale, a, b)) {
                    box.Add(a[0], a[1]);
                    box.Add(b[0], b[1]);
                }
            }
        }
    }
    if (mask & 0x4) {
        for (const WireCaption& c : w.captions) {
            double a[2], b[2];
            // Captions placed by the frame are skipped: their position is worked out from the
            // frame that this extent determines.
            if (c.options[2] == 0 && CaptionTextBounds(c, textScale, a, b)) {
                box.Add(a[0], a[1]);
                box.Add(b[0], b[1]);
            }
        }
    }
    if (!box.counted)
        return false;
    min[0] = box.min[0];
    min[1] = box.min[1];
    max[0] = box.max[0];
    max[1] = box.max[1];
    return true;
}

HKIT_WIRE_API int32_t OutputWireDataToFile(int32_t handle, const char* path,
                                           const WireOutputOptions* options,
                                           WireOutputResult* result) {
    const WIREDATA* w = LookupWireData(handle);
    if (!w || !path || !*path)
        return WIRE_ERR_ARG;
    WireOutputOptions o;
    if (options) {
        // Copies as much as the caller's record declares, from 0 to 32 bytes, and leaves the
        // defaults in the rest. A size of 16 reaches up to the mask, so the resolution stays 96
        // and the scale 0.01.
        const size_t n = std::min<size_t>(std::max(options->size, 0), sizeof o);
        std::memcpy(&o, options, n);
    }
    const Drawn d = DrawMetafile(*w, o);
    ResetFloatingPoint();
    if (d.bytes.empty())
        return WIRE_ERR_WRITE;
    // This reserved name, in upper or lower case, selects the clipboard, where the metafile goes
    // without the header.
    if (strcasecmp(path, "<clipboard>") == 0) {
        if (!PutMetafileOnClipboard(d.bytes))
            return WIRE_ERR_WRITE;
    } else {
        std::string bytes;
        if (o.header == 1) {
            // Four bytes of tag, a 32-bit version at 4, then the width at 8 and the height at 16
            // as doubles, copied in the machine's own byte order.
            char header[24] = {'d', 'v', 'o', 0};
            const int32_t version = 1000;
            const double width = d.result.width, height = d.result.height;
            std::memcpy(header + 4, &version, 4);
            std::memcpy(header + 8, &width, 8);
            std::memcpy(header + 16, &height, 8);
            bytes.assign(header, sizeof header);
        }
        bytes += d.bytes;
        // Written beside the target and renamed, so a failed write leaves the old file.
        if (!platform::WriteFileAtomic(path, bytes))
            return WIRE_ERR_WRITE;
    }
    if (result) {
        // Filled in after a successful output and no further than the size the caller set. The
        // size field itself comes back as 24, so a caller with a shorter record must set it again
        // before reusing it.
        const size_t n = std::min<size_t>(std::max(result->size, 0), sizeof *result);
        std::memcpy(result, &d.result, n);
    }
    return 0;
}
