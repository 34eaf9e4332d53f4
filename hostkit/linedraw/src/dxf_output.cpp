// The drawing as a CAD file: one entity per segment, dot and text on the three fixed layers,
// written by the DXF library as DXF or JW_CAD.
#include "wiredata.h"

#include <dxf/circle.h>
#include <dxf/colors.h>
#include <dxf/dxf_file.h>
#include <dxf/line.h>
#include <dxf/text.h>
#include <tlos/atomic_file.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kJwScale = 57.335907335907336;

// A layer goes into the file by name or by number, chosen once for all entities by bit 0x1 of
// layerBits.
struct Layer {
    const char* name;
    int number;
};
constexpr Layer kSegmentLayer{"躯体", 300}, kDimensionLayer{"寸法線", 900},
    kCaptionLayer{"その他", 1000};

// Turns drawing items into entities and hands their ownership to the document, which it holds by
// reference and which must therefore outlive it.
class Builder {
public:
    Builder(dxf::CDxfFile& doc, bool byNumber, double scale, double ox, double oy)
        : doc_(doc), byNumber_(byNumber), s_(scale), ox_(ox), oy_(oy) {
        dxf::PenStyleToLineType(0, continuous_);
    }

    dxf::CVector At(double x, double y) const {
        // The shift is added before the factor is applied, so ox_ and oy_ are in drawing units.
        return dxf::CVector((ox_ + x) * s_, (oy_ + y) * s_, 0, 1);
    }
    void Line(const WireSegment& sg, const Layer& layer) {
        auto l = std::make_unique<dxf::CDxfLine>();
        l->SetStart(At(sg.x1, sg.y1));
        l->SetEnd(At(sg.x2, sg.y2));
        l->SetLineType(continuous_);
        Common(*l, layer, 0);
        doc_.GetEntities().Add(std::move(l));
    }
    void Dot(const WireDot& d, const Layer& layer) {
        auto c = std::make_unique<dxf::CDxfCircle>();
        c->SetCenter(At(d.x, d.y));
        c->SetRadius(d.radius * s_);
        c->SetLineType(continuous_);
        Common(*c, layer, 0);
        doc_.GetEntities().Add(std::move(c));
    }
    void Text(const WireText& t, const Layer& layer, uint32_t colour) {
        if (t.text.empty())
            return;
        auto e = std::make_unique<dxf::CDxfText>();
        e->SetText(t.text);
        // Both points are set alike because DXF places text that is not left and baseline aligned
        // by its alignment point.
        e->SetInsertionPoint(At(t.x, t.y));
        e->SetAlignPoint(At(t.x, t.y));
        // Where two bits are set, 0x02 wins over 0x04 and 0x20 over 0x40, as in the metafile. The
        // figures' format 0x24 becomes 1 and 1, centred and bottom aligned.
        e->SetHAlign((t.format & 0x02) ? 2 : (t.format & 0x04) ? 1 : 0);
        e->SetVAlign((t.format & 0x20) ? 1 : (t.format & 0x40) ? 2 : 3);
        e->SetHeight(t.size * s_ * 200);
        // The angle comes from the matrix's first row: an upright figure has (0, 1) and gets 90
        // degrees.
        e->SetRotation((t.m11 == 0 && t.m12 == 0) ? 0 : std::atan2(t.m12, t.m11) * 180 / M_PI);
        Common(*e, layer, colour);
        doc_.GetEntities().Add(std::move(e));
    }

private:
    void Common(dxf::CDxfPrimitive& p, const Layer& layer, uint32_t colour) {
        p.SetLayer(byNumber_ ? std::to_string(layer.number) : std::string(layer.name));
        p.SetOutputGroup(1001);
        p.SetColor(dxf::ColorRefToAci(colour));
    }

    dxf::CDxfFile& doc_;
    bool byNumber_;
    double s_, ox_, oy_;
    std::string continuous_;
};

} // namespace

HKIT_WIRE_API int32_t OutputWireDataToDXF(int32_t handle, const char* path,
                                          const WireDxfOptions* options) {
    const WIREDATA* w = LookupWireData(handle);
    if (!w || !options)
        return WIRE_ERR_ARG;
    const double s = options->scale;
    // The range test is negated as a whole so that a NaN is refused too.
    if (!path || !*path || !(s >= 1e-9 && s <= 1000000.0))
        return WIRE_ERR_ARG;
    // A format the library does not write is refused instead of leaving an empty file.
    if (options->format != 0 && options->format != 1)
        return WIRE_ERR_ARG;
    const int32_t mask = options->mask ? options->mask : -1;
    double ox = 0, oy = 0;
    // A JW_CAD drawing is centred on the origin, while DXF keeps its coordinates. An extent from 0
    // to 8000 in x gives ox = -4000. Pictures produce no entity here, but those that count for the
    // extent still affect the centre. An empty extent leaves the shift at 0.
    if (options->format == 1) {
        double mn[2], mx[2];
        if (WireDataExtent(*w, mn, mx, 0, 0, 200, mask)) {
            ox = -(mn[0] + mx[0]) / 2;
            oy = -(mn[1] + mx[1]) / 2;
        }
    }
    dxf::CDxfFile doc;
    Builder b(doc, (options->layerBits & 0x1) != 0, s, ox, oy);
    if (mask & 0x1)
        for (const WireSegment& sg : w->segments)
            b.Line(sg, kSegmentLayer);
    if (mask & 0x2) {
        // Dimension groups attached for other view kinds stay in the drawing but are not written.
        auto it = w->dimensionGroups.find(w->viewCode);
        if (it != w->dimensionGroups.end())
            for (const WireShape& sh : it->second) {
                for (const WireSegment& sg : sh.segments)
                    b.Line(sg, kDimensionLayer);
                for (const WireDot& d : sh.dots)
                    b.Dot(d, kDimensionLayer);
                for (const WireText& t : sh.texts)
                    b.Text(t, kDimensionLayer, 0);
            }
    }
    if (mask & 0x4)
        for (const WireCaption& c : w->captions)
            b.Text(c, kCaptionLayer, static_cast<uint32_t>(c.colour));
    // The entities are complete before the file is opened; what remains inside the try block is
    // the writing itself.
    platform::AtomicFile file(path);
    if (!file.ok()) {
        ResetFloatingPoint();
        return WIRE_ERR_WRITE;
    }
    try {
        dxf::AtomicOutputFile out(file);
        if (options->format == 0) {
            doc.WriteDxf(out);
        } else {
            // The entities already carry the centring: the JW_CAD origin stays at (0, 0).
            doc.SetJwScale(kJwScale);
            doc.SetJwOrigin(dxf::CVector(0, 0, 0, 1));
            doc.WriteJwc(out);
        }
    } catch (const dxf::FileError&) {
        ResetFloatingPoint();
        // Leaves without Commit, which is reached after a complete write.
        return WIRE_ERR_WRITE;
    }
    // The result is kept in a variable so that the floating-point reset runs on success and
    // failure alike.
    const bool committed = file.Commit();
    ResetFloatingPoint();
    return committed ? 0 : WIRE_ERR_WRITE;
}
