/*
 * Turns a line of text into solid shapes in a frame and stores the settings that produced it.
 * BuildText is the way in: it gets closed, sorted contours from LetterOutlines and sends each
 * outer contour to AddExtrusion or, with its holes, to AddCappedMesh. The mesh path first joins
 * the holes to the outer ring with Bridge and then cuts that ring into triangles with Triangulate.
 * Winding carries the meaning between the steps: outers leave LetterOutlines counter-clockwise and
 * holes clockwise, and both the ear test and the side bands rely on it. ReadSettings and
 * WriteSettings stand apart and share just the five-line layout.
 */
#include "glyphplug/GlyphBuild.h"

#include <scriptobj/QWFrame.h>
#include <scriptobj/QWShapes.h>
#include <tlos/atomic_file.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace glyphplug {

// The values are collected in a local copy and reach out in one assignment at the end, so a
// refused file leaves the caller's settings as they were; main relies on this to fall back to the
// defaults.
bool ReadSettings(const std::string& path, GlyphSettings& out) {
    std::string bytes;
    if (!platform::ReadFile(path, bytes))
        return false;
    const QStringList lines = QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()))
                                  .split('\n');
    // A file from WriteSettings splits into six pieces, the last one empty after the final
    // newline; five are enough, so that newline may be absent.
    if (lines.size() < 5 || !lines[0].startsWith("Glyphplug "))
        return false;
    bool ok = false;
    // The prefix with its space is 10 characters long, so "Glyphplug 1" leaves "1" to parse.
    const int version = lines[0].mid(10).toInt(&ok);
    if (!ok || version < 1 || version > GlyphSettings::kVersion)
        return false;
    GlyphSettings s;
    s.text = lines[1];
    s.font = lines[2];
    bool okh = false, okd = false;
    s.height = lines[3].toDouble(&okh);
    s.depth = lines[4].toDouble(&okd);
    // The parse flags catch text that is no number; MeasureFits also turns down NaN, because both
    // of its comparisons are false for it.
    if (!okh || !okd || !GlyphSettings::MeasureFits(s.height) ||
        !GlyphSettings::MeasureFits(s.depth))
        return false;
    out = s;
    return true;
}

bool WriteSettings(const std::string& path, const GlyphSettings& s) {
    QString text = s.text;
    // The reader finds values by line number, so a newline within the text would push the font and
    // both measures one line down.
    text.replace('\n', ' ');
    const QString body = QStringLiteral("Glyphplug %1\n%2\n%3\n%4\n%5\n")
                             .arg(GlyphSettings::kVersion)
                             .arg(text, s.font)
                             .arg(s.height, 0, 'g', 12)
                             .arg(s.depth, 0, 'g', 12);
    return platform::WriteFileAtomic(path, body.toUtf8().toStdString());
}

namespace {

// Shoelace sum, signed: with y up, a counter-clockwise contour is positive. The square (0,0),
// (1,0), (1,1), (0,1) gives 1, and -1 when walked the other way.
double Area(const Contour& c) {
    double a = 0;
    const std::size_t n = c.xs.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        a += c.xs[i] * c.ys[j] - c.xs[j] * c.ys[i];
    }
    return a / 2;
}

// Counts the edges crossed by a ray going right from the point; an odd count means inside.
// Comparing with > at both ends counts a corner lying exactly on the ray's level once for an edge
// passing through it, and skips horizontal edges, so the division never meets a zero height.
bool Inside(const Contour& c, double x, double y) {
    bool in = false;
    const std::size_t n = c.xs.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        if ((c.ys[i] > y) != (c.ys[j] > y) &&
            x < (c.xs[j] - c.xs[i]) * (y - c.ys[i]) / (c.ys[j] - c.ys[i]) + c.xs[i])
            in = !in;
    return in;
}

void Reverse(Contour& c) {
    std::reverse(c.xs.begin(), c.xs.end());
    std::reverse(c.ys.begin(), c.ys.end());
}

} // namespace

std::vector<Letter> LetterOutlines(const GlyphSettings& s) {
    // The pixel size is a whole number of at least 1, so a height of 123.5 is set as 124.
    QFont font(s.font);
    // The font is measured at 1 unit per millimetre of the wanted height.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(s.height))));
    const QFontMetricsF metrics(font);
    std::vector<Letter> letters;
    double x = 0;
    for (const QChar ch : s.text) {
        QPainterPath path;
        path.addText(x, 0, font, QString(ch));
        // The pen moves on for characters without an outline too. A space therefore widens the gap
        // but adds no Letter, and the result can hold fewer entries than the text has characters.
        x += metrics.horizontalAdvance(ch);
        std::vector<Contour> contours;
        for (const QPolygonF& poly : path.toSubpathPolygons()) {
            Contour c;
            for (int i = 0; i < poly.size(); ++i) {
                // Qt's y grows downwards; the drawing's upwards. The closing point repeats.
                if (i == poly.size() - 1 && poly[i] == poly[0])
                    break;
                // Equal neighbours would make edges of zero length, which give neither a usable
                // ear nor a side band.
                if (!c.xs.empty() && c.xs.back() == poly[i].x() && c.ys.back() == -poly[i].y())
                    continue;
                c.xs.push_back(poly[i].x());
                c.ys.push_back(-poly[i].y());
            }
            // Fewer than three points or almost no area encloses nothing; dropping such contours
            // here keeps them out of the nesting count below.
            if (c.xs.size() >= 3 && std::fabs(Area(c)) > 1e-6)
                contours.push_back(std::move(c));
        }
        // A contour inside an odd number of others is a hole of the innermost that holds it.
        Letter letter;
        // For two rings, one within the other, the four contours get depths 0, 1, 2 and 3: the
        // even ones become outers, the odd ones holes. The parent is the container with the
        // smallest area, so the contour at depth 3 goes to the one at depth 2 and not to the
        // outermost. Testing one point per contour relies on contours that do not cross each
        // other.
        std::vector<int> depth(contours.size(), 0), parent(contours.size(), -1);
        for (std::size_t i = 0; i < contours.size(); ++i)
            for (std::size_t j = 0; j < contours.size(); ++j)
                if (i != j && Inside(contours[j], contours[i].xs[0], contours[i].ys[0])) {
                    ++depth[i];
                    if (parent[i] < 0 || std::fabs(Area(contours[j])) <
                                             std::fabs(Area(contours[static_cast<std::size_t>(parent[i])])))
                        parent[i] = static_cast<int>(j);
                }
        // Outers are all placed before any hole, since a font may list a hole ahead of the contour
        // around it and the hole needs its parent's position in letter.outers.
        std::vector<int> outerIndex(contours.size(), -1);
        for (std::size_t i = 0; i < contours.size(); ++i)
            if (depth[i] % 2 == 0) {
                Contour c = contours[i];
                if (Area(c) < 0)
                    Reverse(c);
                outerIndex[i] = static_cast<int>(letter.outers.size());
                letter.outers.push_back(std::move(c));
                // An empty list is added for each outer, so holes[i] exists for every outers[i];
                // BuildText indexes both with the same i.
                letter.holes.emplace_back();
            }
        for (std::size_t i = 0; i < contours.size(); ++i)
            if (depth[i] % 2 == 1 && parent[i] >= 0 && outerIndex[static_cast<std::size_t>(parent[i])] >= 0) {
                Contour c = contours[i];
                if (Area(c) > 0)
                    Reverse(c);
                letter.holes[static_cast<std::size_t>(outerIndex[static_cast<std::size_t>(parent[i])])]
                    .push_back(std::move(c));
            }
        if (!letter.outers.empty())
            letters.push_back(std::move(letter));
    }
    return letters;
}

namespace {

struct P {
    double x, y;
};

// Twice the signed area of the triangle a, b, c: positive when c lies to the left of the line from
// a to b, zero when the three are in line.
double Cross(const P& a, const P& b, const P& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// True just for a proper crossing, with each segment's ends strictly on opposite sides of the
// other. Touching at an end does not count, which Bridge needs: its candidate lines start and end
// on corners of the very edges they are tested against.
bool SegmentsCross(const P& a, const P& b, const P& c, const P& d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The outline with its holes joined in by bridges: one simple ring of vertex indexes.
std::vector<int> Bridge(const std::vector<P>& pts, std::vector<int> ring,
                        const std::vector<std::vector<int>>& holes) {
    std::vector<std::vector<int>> order = holes;
    // Rightmost holes first, so that later bridges see the earlier ones.
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        auto mx = [&](const std::vector<int>& h) {
            double m = -1e300;
            for (int i : h)
                m = std::max(m, pts[static_cast<std::size_t>(i)].x);
            return m;
        };
        return mx(a) > mx(b);
    });
    std::vector<std::pair<int, int>> edges; // every edge of the holes, for the visibility test
    for (const auto& h : order)
        for (std::size_t i = 0; i < h.size(); ++i)
            edges.push_back({h[i], h[(i + 1) % h.size()]});
    for (const auto& h : order) {
        std::size_t hi = 0;
        for (std::size_t i = 1; i < h.size(); ++i)
            if (pts[static_cast<std::size_t>(h[i])].x > pts[static_cast<std::size_t>(h[hi])].x)
                hi = i;
        // The hole is joined at its rightmost corner, to the nearest ring corner that can be
        // reached without crossing an edge of the ring or of any hole.
        const P hp = pts[static_cast<std::size_t>(h[hi])];
        std::size_t best = ring.size();
        double bestD = 1e300;
        for (std::size_t r = 0; r < ring.size(); ++r) {
            const P rp = pts[static_cast<std::size_t>(ring[r])];
            const double d = std::hypot(rp.x - hp.x, rp.y - hp.y);
            // The distance test comes first because it is cheap; the visibility test walks all the
            // edges.
            if (d >= bestD)
                continue;
            bool visible = true;
            for (std::size_t e = 0; e < ring.size() && visible; ++e) {
                const P a = pts[static_cast<std::size_t>(ring[e])];
                const P b = pts[static_cast<std::size_t>(ring[(e + 1) % ring.size()])];
                visible = !SegmentsCross(hp, rp, a, b);
            }
            for (const auto& [ea, eb] : edges)
                if (visible)
                    visible = !SegmentsCross(hp, rp, pts[static_cast<std::size_t>(ea)],
                                             pts[static_cast<std::size_t>(eb)]);
            if (visible) {
                best = r;
                bestD = d;
            }
        }
        if (best == ring.size())
            best = 0;
        // The ring runs up to the bridge corner, once round the hole and back over the same
        // bridge. With ring 0 1 2 3, hole 4 5 6 7, hi = 1 and best = 2, the result is 0 1 2 5 6 7
        // 4 5 2 3: each hole adds its own length plus two repeated indexes.
        std::vector<int> merged(ring.begin(), ring.begin() + static_cast<long>(best) + 1);
        for (std::size_t k = 0; k <= h.size(); ++k)
            merged.push_back(h[(hi + k) % h.size()]);
        merged.push_back(ring[best]);
        merged.insert(merged.end(), ring.begin() + static_cast<long>(best) + 1, ring.end());
        ring = std::move(merged);
    }
    return ring;
}

// Needs a, b, c counter-clockwise; a point on an edge or a corner counts as outside.
bool InTriangle(const P& p, const P& a, const P& b, const P& c) {
    return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

// Ear clipping of a counter-clockwise ring; the triangles as index triples.
std::vector<std::array<int, 3>> Triangulate(const std::vector<P>& pts, std::vector<int> ring) {
    std::vector<std::array<int, 3>> tris;
    // Each round removes one index or leaves the loop, so this limit lies well above the rounds
    // needed.
    std::size_t guard = ring.size() * ring.size() + 10;
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                      ic = ring[(i + 1) % ring.size()];
            const P a = pts[static_cast<std::size_t>(ia)], b = pts[static_cast<std::size_t>(ib)],
                    c = pts[static_cast<std::size_t>(ic)];
            // Reflex and straight corners are no ears; this also guarantees the winding InTriangle
            // needs.
            if (Cross(a, b, c) <= 0)
                continue;
            bool empty = true;
            for (int j : ring)
                if (j != ia && j != ib && j != ic) {
                    const P q = pts[static_cast<std::size_t>(j)];
                    // The bridge's repeated points sit on the triangle's corners: not inside.
                    if ((q.x == a.x && q.y == a.y) || (q.x == b.x && q.y == b.y) ||
                        (q.x == c.x && q.y == c.y))
                        continue;
                    if (InTriangle(q, a, b, c)) {
                        empty = false;
                        break;
                    }
                }
            if (!empty)
                continue;
            // Every ear takes one corner away, so a ring of n indexes ends as n - 2 triangles: the
            // ring of 10 above gives 7 ears and the final three corners, 8 in all.
            tris.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // Without an ear the ring is unchanged and another round would find the same, so the loop
        // ends with the triangles found so far.
        if (!clipped)
            break;
    }
    if (ring.size() == 3)
        tris.push_back({ring[0], ring[1], ring[2]});
    return tris;
}

void AddExtrusion(scriptobj::QWFrame& frame, const Contour& c, double depth) {
    double l = 1e300, r = -1e300, b = 1e300, t = -1e300;
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
        l = std::min(l, c.xs[i]);
        r = std::max(r, c.xs[i]);
        b = std::min(b, c.ys[i]);
        t = std::max(t, c.ys[i]);
    }
    const float w = static_cast<float>(r - l), h = static_cast<float>(t - b);
    // Both are divisors below. The check is made on the float values, as a tiny double difference
    // may round to zero.
    if (w == 0 || h == 0)
        return;
    scriptobj::QWPull pull;
    pull.SetModeFlag(1);
    // The loop runs one step past the end to repeat the first point and close the section.
    for (std::size_t i = 0; i <= c.xs.size(); ++i) {
        const std::size_t k = i % c.xs.size();
        // Section points are given in units of the contour's own width and height and are not
        // moved to the origin. A contour from x = 100 to 150 has w = 50 and runs from 2 to 3, so
        // its place in the text stays in the vertices and the position's x and y remain 0.
        pull.QWSectionParam::AddVertex(static_cast<float>(c.xs[k]) / w,
                                       static_cast<float>(c.ys[k]) / h, 0);
    }
    // Half the depth is the middle of the span from 0 to depth that the mesh letters fill.
    pull.SetPosition(0, 0, static_cast<float>(depth / 2));
    pull.SetSize(w, h, static_cast<float>(depth));
    frame.AddShape(pull);
}

void AddCappedMesh(scriptobj::QWFrame& frame, const Contour& outer,
                   const std::vector<Contour>& holes, double depth) {
    std::vector<P> pts;
    std::vector<std::vector<int>> rings;
    // All contours share one point list, and each ring holds indexes into it; the outer is added
    // first, so rings[0] is the outer and the rest are holes.
    auto add = [&](const Contour& c) {
        std::vector<int> ring;
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            ring.push_back(static_cast<int>(pts.size()));
            pts.push_back({c.xs[i], c.ys[i]});
        }
        rings.push_back(ring);
    };
    add(outer);
    for (const Contour& h : holes)
        add(h);
    const std::vector<int> merged =
        Bridge(pts, rings[0], std::vector<std::vector<int>>(rings.begin() + 1, rings.end()));
    const auto tris = Triangulate(pts, merged);
    const int n = static_cast<int>(pts.size());
    // Every point is used twice, once per cap, and face narrows the indexes to 16 bits, so an
    // outline over the limit adds no shape.
    if (2 * n > static_cast<int>(scriptobj::kMaxMeshVertices))
        return;
    scriptobj::QWMesh mesh;
    // Points 0 to n - 1 form the bottom at z = 0 and n to 2n - 1 the top at z = depth, so n + i
    // lies straight above i.
    for (const P& p : pts)
        mesh.AddVertex(static_cast<float>(p.x), static_cast<float>(p.y), 0);
    for (const P& p : pts)
        mesh.AddVertex(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(depth));
    auto face = [&](std::initializer_list<int> ix) {
        std::vector<std::uint16_t> v;
        for (int i : ix)
            v.push_back(static_cast<std::uint16_t>(i));
        mesh.AddPolygon(static_cast<std::uint16_t>(v.size()), v.data(), nullptr);
    };
    for (const auto& t : tris) {
        face({n + t[0], n + t[1], n + t[2]}); // top, counter-clockwise from above
        face({t[0], t[2], t[1]});            // bottom, facing down
    }
    // Outer rings run counter-clockwise and holes clockwise, so one rule faces every band out.
    for (const auto& ring : rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            // The bands follow the separate rings, not the merged one, so the bridges get no walls
            // inside the letter. A square with a square hole has n = 8: 16 vertices, 8 triangles
            // on each cap and 8 bands.
            const int a = ring[i], b = ring[(i + 1) % ring.size()];
            face({a, b, n + b, n + a});
        }
    frame.AddShape(mesh);
}

} // namespace

int BuildText(scriptobj::QWFrame& frame, const GlyphSettings& s) {
    // Counted from the frame itself, because both helpers can return without adding a shape.
    const std::size_t before = frame.shapes.size();
    for (const Letter& letter : LetterOutlines(s)) {
        bool withHoles = false;
        for (const auto& h : letter.holes)
            withHoles |= !h.empty();
        for (std::size_t i = 0; i < letter.outers.size(); ++i) {
            if (withHoles && !letter.holes[i].empty())
                AddCappedMesh(frame, letter.outers[i], letter.holes[i], s.depth);
            else
                AddExtrusion(frame, letter.outers[i], s.depth);
        }
    }
    return static_cast<int>(frame.shapes.size() - before);
}

} // namespace glyphplug
