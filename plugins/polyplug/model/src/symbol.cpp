/*
 * Stores, loads and exports symbols made of rectangles, lines and arcs, along with the door
 * masters. Symbol geometry is parametric: a point holds a factor and an offset per axis and
 * becomes a real position only when Place receives a base point, a width, a turn and a mirror
 * flag. The export functions place their points that way and then add DXF entities. In archives, a
 * symbol's own points are object records, while its shapes are fixed-size byte images, so field
 * order, offsets and sizes here are the file format.
 */
#include "polyplug/symbol.h"

#include "archive_util.h"
#include "polyplug/app.h"
#include "polyplug/polyline.h"

#include <classlib/archive.h>
#include <dxf/arc.h>
#include <dxf/dxf_file.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace polyplug {

using classlib::CArchive;
using classlib::CArchiveException;

// The class name is registered as text through #T, so renaming a C++ class also changes the name
// it is registered under. The 1 is the schema number that the CheckSchema calls are given when
// loading.
#define POLYPLUG_SYMBOL_CLASS(T)                                                                   \
    const classlib::CRuntimeClass T::runtimeClass = classlib::CRuntimeClass::Make<T>(              \
        #T, classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass)
POLYPLUG_SYMBOL_CLASS(mdSymbolPoint);
POLYPLUG_SYMBOL_CLASS(mdSymbolLine);
POLYPLUG_SYMBOL_CLASS(mdSymbolRect);
POLYPLUG_SYMBOL_CLASS(mdSymbolArc);
POLYPLUG_SYMBOL_CLASS(mdSymbol);
POLYPLUG_SYMBOL_CLASS(mdDoorMaster);
POLYPLUG_SYMBOL_CLASS(mdSymbolArray);
POLYPLUG_SYMBOL_CLASS(mdDoorMasterArray);
#undef POLYPLUG_SYMBOL_CLASS

namespace {

// One call serves both directions, so the order of the Exchange calls in a Serialize method fixes
// the record for writing and reading alike.
template <class T> void Exchange(CArchive& ar, T& v) {
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}

// A point stored as an object record: read into the member, the read object deleted.
void PointRecord(CArchive& ar, mdSymbolPoint& p) {
    if (ar.IsStoring()) {
        ar.WriteObject(&p);
        return;
    }
    std::unique_ptr<mdSymbolPoint> read(ar.ReadObjectAs<mdSymbolPoint>());
    // The archive can deliver a null object; without this test the copy below would dereference
    // it.
    if (!read)
        throw CArchiveException(CArchiveException::badClass, "null symbol point");
    p = *read;
}

// Element images of the value arrays: little-endian fields at fixed offsets.
class Image {
public:
    explicit Image(std::size_t size) : bytes_(size, '\0') {}
    explicit Image(std::string bytes) : bytes_(std::move(bytes)) {}
    // memcpy lets a field sit at an offset that is not aligned for its type. The caller has to
    // keep at plus the field's size within the image.
    template <class T> void Put(std::size_t at, T v) { std::memcpy(&bytes_[at], &v, sizeof v); }
    template <class T> T Get(std::size_t at) const {
        T v;
        std::memcpy(&v, &bytes_[at], sizeof v);
        return v;
    }
    // A point takes a slot of 40 bytes whose first 8 are not written and so stay zero from the
    // constructor; loading skips them. The four doubles follow at 8, 16, 24 and 32.
    void PutPoint(std::size_t at, const mdSymbolPoint& p) {
        Put(at + 8, p.xFactor);
        Put(at + 16, p.xOffset);
        Put(at + 24, p.yFactor);
        Put(at + 32, p.yOffset);
    }
    mdSymbolPoint GetPoint(std::size_t at) const {
        mdSymbolPoint p;
        p.xFactor = Get<double>(at + 8);
        p.xOffset = Get<double>(at + 16);
        p.yFactor = Get<double>(at + 24);
        p.yOffset = Get<double>(at + 32);
        return p;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Writes a count and then one image of size bytes per element; to and from are the two halves of
// the same layout and must use equal offsets. Bytes that to leaves alone are stored as zero.
template <class T, class ToImage, class FromImage>
void ValueArray(CArchive& ar, std::vector<T>& items, std::size_t size, ToImage to, FromImage from) {
    if (ar.IsStoring()) {
        ar.WriteCount(items.size());
        for (const T& e : items) {
            Image img(size);
            to(img, e);
            ar.Write(img.bytes().data(), size);
        }
        return;
    }
    const std::size_t n = ar.ReadCount(size);
    // Elements are read into a separate vector, so an exception in the middle of the array leaves
    // items as it was.
    std::vector<T> read(n);
    for (T& e : read) {
        std::string bytes(size, '\0');
        ar.Read(bytes.data(), size);
        from(Image(std::move(bytes)), e);
    }
    items = std::move(read);
}

// Unlike ValueArray, this stores each element as an object record behind a 32-bit count. Loading
// appends to items, which takes ownership of each object as it is handed over.
template <class T> void ObjectArray(CArchive& ar, std::vector<std::unique_ptr<T>>& items) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(items.size());
        for (const auto& e : items)
            ar.WriteObject(e.get());
        return;
    }
    detail::CheckSchema(ar, 1, "symbol array");
    detail::ReadCountedObjects<T>(ar, [&](T* e) { items.emplace_back(e); });
}

// A temporary polyline does the export, so symbol outlines go through the same DXF code as
// ordinary polylines.
void ExportOutline(dxf::CDxfFile* file, const mdTransform2D* xform, const mdPoint* pts, int n,
                   int layer) {
    mdPolyline line(0, 0, 0, std::vector<mdPoint>(pts, pts + n), layer, 0);
    line.ExportDxf(file, xform);
}

} // namespace

void mdSymbolPoint::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        detail::CheckSchema(ar, 1, "mdSymbolPoint");
    Exchange(ar, xFactor);
    Exchange(ar, xOffset);
    Exchange(ar, yFactor);
    Exchange(ar, yOffset);
}

// Both axes scale with the width w. A non-zero m flips x about the base point, and the turn comes
// after the flip, so the mirror axis turns with the symbol. With b.x 100, w 800, xFactor 0.5,
// xOffset 10 and no turn, x is 100 + 400 + 10 = 510, or 100 - 400 - 10 = -310 when mirrored.
mdPoint mdSymbolPoint::Place(const mdPoint& b, double w, double t, int m) const {
    mdPoint q(m == 0 ? b.x + w * xFactor + xOffset : b.x - w * xFactor - xOffset,
              b.y + w * yFactor + yOffset);
    q.Rotate(t, b);
    return q;
}

void mdSymbolLine::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        detail::CheckSchema(ar, 1, "mdSymbolLine");
    PointRecord(ar, start);
    PointRecord(ar, end);
    Exchange(ar, lineStyle);
    Exchange(ar, lineWidth);
    Exchange(ar, color);
}

void mdSymbolLine::GetPoints(mdPoint& s, mdPoint& e, const mdPoint& b, double w, double t,
                             int m) const {
    s = start.Place(b, w, t, m);
    e = end.Place(b, w, t, m);
}

void mdSymbolLine::ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform, const mdPoint& b,
                             double w, double t, int m, int layer) const {
    mdPoint pts[2];
    GetPoints(pts[0], pts[1], b, w, t, m);
    ExportOutline(file, xform, pts, 2, layer);
}

void mdSymbolRect::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        detail::CheckSchema(ar, 1, "mdSymbolRect");
    for (mdSymbolPoint& p : corners)
        PointRecord(ar, p);
    Exchange(ar, lineStyle);
    Exchange(ar, lineWidth);
    Exchange(ar, lineColor);
    Exchange(ar, fillKind);
    Exchange(ar, fill2);
    Exchange(ar, fillColor);
}

// The corners keep their stored order, so mirroring reverses the direction in which they run
// around the rectangle.
void mdSymbolRect::GetCorners(mdPoint out[4], const mdPoint& b, double w, double t, int m) const {
    for (int i = 0; i < 4; ++i)
        out[i] = corners[i].Place(b, w, t, m);
}

void mdSymbolRect::ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform, const mdPoint& b,
                             double w, double t, int m, int layer) const {
    mdPoint pts[4];
    GetCorners(pts, b, w, t, m);
    ExportOutline(file, xform, pts, 4, layer);
}

void mdSymbolArc::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        detail::CheckSchema(ar, 1, "mdSymbolArc");
    PointRecord(ar, centre);
    Exchange(ar, radiusFactor);
    Exchange(ar, startAngle);
    Exchange(ar, endAngle);
    Exchange(ar, lineStyle);
    Exchange(ar, lineWidth);
    Exchange(ar, color);
}

// Gives the centre, the box around the full circle and the two end points of the arc. The radius
// is purely a share of w, with no fixed offset. startAngle and endAngle are in degrees, while the
// turn t is in radians.
void mdSymbolArc::GetGeometry(mdPoint& c, mdPoint& box1, mdPoint& box2, mdPoint& first,
                              mdPoint& second, const mdPoint& b, double w, double t, int m) const {
    c = centre.Place(b, w, t, m);
    const double r = radiusFactor * w;
    box1 = {c.x - r, c.y - r};
    box2 = {c.x + r, c.y + r};
    const double s = startAngle * std::numbers::pi / 180.0;
    const double e = endAngle * std::numbers::pi / 180.0;
    // Mirroring maps an angle to 180 degrees minus itself and reverses the sweep, so the ends also
    // change places. An arc from 0 to 90 degrees becomes one from 90 to 180, still running from
    // first to second in the same sense.
    const double a1 = m == 0 ? t + s : t + std::numbers::pi - e;
    const double a2 = m == 0 ? t + e : t + std::numbers::pi - s;
    first = {c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    second = {c.x + r * std::cos(a2), c.y + r * std::sin(a2)};
}

void mdSymbolArc::ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform, const mdPoint& b,
                            double w, double t, int m, int layer) const {
    if (!file || !xform)
        return;
    mdPoint c, box1, box2, first, second;
    GetGeometry(c, box1, box2, first, second, b, w, t, m);
    // The centre and both ends are mapped first, and radius and angles are then taken from the
    // mapped points, so a turn or an even scale in xform is carried over. atan2 yields angles
    // between -180 and 180 degrees.
    c.Transform(*xform);
    first.Transform(*xform);
    second.Transform(*xform);
    auto arc = std::make_unique<dxf::CDxfArc>();
    std::string name;
    GetLayerDisplayName(layer, name);
    arc->SetLayer(name);
    arc->SetCenter(dxf::CVector(c.x, c.y, 0, 1.0));
    arc->SetRadius(c.DistanceTo(first));
    arc->SetStartAngle(std::atan2(first.y - c.y, first.x - c.x) * 180.0 / std::numbers::pi);
    arc->SetEndAngle(std::atan2(second.y - c.y, second.x - c.x) * 180.0 / std::numbers::pi);
    file->GetEntities().items().push_back(std::move(arc));
}

// The order is name, reference points, rectangles, lines, arcs. The shapes are written as value
// images, so the Serialize methods of the shape classes play no part here.
void mdSymbol::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        detail::CheckSchema(ar, 1, "mdSymbol");
    Exchange(ar, name);
    for (mdSymbolPoint& p : references)
        PointRecord(ar, p);
    // 184 bytes are 24 for the attributes plus 4 corners of 40 bytes each.
    ValueArray(
        ar, rects, 184,
        [](Image& img, const mdSymbolRect& r) {
            img.Put<std::uint8_t>(4, r.lineStyle);
            img.Put<std::uint8_t>(5, r.lineWidth);
            // Put without an explicit type writes as many bytes as the member has, while loading
            // reads 4, so the colour members have to stay 32 bits wide.
            img.Put(8, r.lineColor);
            img.Put<std::uint8_t>(12, r.fillKind);
            img.Put<std::uint8_t>(13, r.fill2);
            img.Put(16, r.fillColor);
            for (int i = 0; i < 4; ++i)
                img.PutPoint(24 + 40 * std::size_t(i), r.corners[i]);
        },
        [](const Image& img, mdSymbolRect& r) {
            r.lineStyle = img.Get<std::uint8_t>(4);
            r.lineWidth = img.Get<std::uint8_t>(5);
            r.lineColor = img.Get<std::uint32_t>(8);
            r.fillKind = img.Get<std::uint8_t>(12);
            r.fill2 = img.Get<std::uint8_t>(13);
            r.fillColor = img.Get<std::uint32_t>(16);
            for (int i = 0; i < 4; ++i)
                r.corners[i] = img.GetPoint(24 + 40 * std::size_t(i));
        });
    // 96 bytes are 16 for the attributes plus two points of 40, which start at 16 and 56.
    ValueArray(
        ar, lines, 96,
        [](Image& img, const mdSymbolLine& l) {
            img.Put<std::uint8_t>(4, l.lineStyle);
            img.Put<std::uint8_t>(5, l.lineWidth);
            img.Put(8, l.color);
            img.PutPoint(16, l.start);
            img.PutPoint(56, l.end);
        },
        [](const Image& img, mdSymbolLine& l) {
            l.lineStyle = img.Get<std::uint8_t>(4);
            l.lineWidth = img.Get<std::uint8_t>(5);
            l.color = img.Get<std::uint32_t>(8);
            l.start = img.GetPoint(16);
            l.end = img.GetPoint(56);
        });
    // 80 bytes are 16 for the attributes, 40 for the centre and three doubles at 56, 64 and 72.
    ValueArray(
        ar, arcs, 80,
        [](Image& img, const mdSymbolArc& a) {
            img.Put<std::uint8_t>(4, a.lineStyle);
            img.Put<std::uint8_t>(5, a.lineWidth);
            img.Put(8, a.color);
            img.PutPoint(16, a.centre);
            img.Put(56, a.radiusFactor);
            img.Put(64, a.startAngle);
            img.Put(72, a.endAngle);
        },
        [](const Image& img, mdSymbolArc& a) {
            a.lineStyle = img.Get<std::uint8_t>(4);
            a.lineWidth = img.Get<std::uint8_t>(5);
            a.color = img.Get<std::uint32_t>(8);
            a.centre = img.GetPoint(16);
            a.radiusFactor = img.Get<double>(56);
            a.startAngle = img.Get<double>(64);
            a.endAngle = img.Get<double>(72);
        });
}

// Rectangles are added first, then lines, then arcs, so entities of one symbol follow each other
// in that order in the file.
void mdSymbol::ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform, const mdPoint& b,
                         double w, double t, int m, int layer) const {
    for (const mdSymbolRect& r : rects)
        r.ExportDxf(file, xform, b, w, t, m, layer);
    for (const mdSymbolLine& l : lines)
        l.ExportDxf(file, xform, b, w, t, m, layer);
    for (const mdSymbolArc& a : arcs)
        a.ExportDxf(file, xform, b, w, t, m, layer);
}

// Copies member by member, so a new field has to be added here as well as in Serialize. The cached
// values go along with the copy.
mdDoorMaster::mdDoorMaster(const mdDoorMaster& o)
    : classlib::CObject(o), name(o.name), int1(o.int1), rect(o.rect),
      int2(o.int2), pair1{o.pair1[0], o.pair1[1]}, pair2{o.pair2[0], o.pair2[1]}, int3(o.int3),
      value5(o.value5), cache1(o.cache1), cache2(o.cache2) {
    for (int i = 0; i < 4; ++i)
        values[i] = o.values[i];
    for (int i = 0; i < 12; ++i)
        floats[i] = o.floats[i];
}

void mdDoorMaster::Serialize(CArchive& ar) {
    // The record has no version condition: a master of any schema reads the same fields.
    Exchange(ar, name);
    Exchange(ar, int1);
    for (double& v : values)
        Exchange(ar, v);
    // The edges are stored as left, bottom, right, top, and loading depends on that order.
    Exchange(ar, rect.left);
    Exchange(ar, rect.bottom);
    Exchange(ar, rect.right);
    Exchange(ar, rect.top);
    Exchange(ar, int2);
    for (std::string& s : pair1)
        Exchange(ar, s);
    for (std::string& s : pair2)
        Exchange(ar, s);
    Exchange(ar, int3);
    Exchange(ar, value5);
    // The caches are not part of the record. After loading both are -1, so values from before the
    // load do not survive.
    if (ar.IsLoading())
        cache1 = cache2 = -1;
}

void mdSymbolArray::Serialize(CArchive& ar) {
    ObjectArray(ar, items);
}

void mdDoorMasterArray::Serialize(CArchive& ar) {
    ObjectArray(ar, items);
}

} // namespace polyplug
