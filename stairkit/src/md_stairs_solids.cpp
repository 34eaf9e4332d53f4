// The solid builders of mdStairs and the output of their faces to the polygon database.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "md_stairs.h"
#include "meshbase/meshbase.h"
#include "tlos/angles.h"

namespace stairkit {

namespace {
// A polygon of 30 points still passes; the builders below skip a larger one without output.
constexpr std::size_t kMaxVertices = 30;
// Two 32-bit integers: the material id at byte 0 and the texture key at byte 4.
constexpr std::size_t kMaterialRecordSize = 8;

// A prefix test, so a name with a suffix still matches. A null name matches nothing, and one
// shorter than the text compares unequal.
bool StartsWith(const char* name, const char* text) {
    return name && std::string_view(name).substr(0, std::strlen(text)) == text;
}

// Degrees of the first placed edge turned by 90, snapped to a quarter turn.
double PlanTextureAngle(const std::vector<double>& placed, std::int32_t key) {
    // Risers get a fixed angle whatever direction their first edge has.
    if (key == kKeyRiser)
        return 90.0;
    // Six coordinates are two points, the least that form an edge.
    if (placed.size() < 6)
        return 0.0;
    const double dx = placed[3] - placed[0], dy = placed[4] - placed[1];
    const double r = std::hypot(dx, dy);
    if (std::fabs(r) < 0.000001)
        return 0.0;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const double c = std::clamp(dx / r, -1.0, 1.0);
    // An edge along +x gives 0 + 90 and returns 90; one along -x gives 180 + 90 and returns 270.
    // The sign of dy plays no part, so edges along +y and -y both return 180.
    const double t = platform::WrapTurn(std::acos(c) * 180.0 / M_PI + 90.0);
    if (t < 45.0)
        return 0.0;
    if (t < 135.0)
        return 90.0;
    if (t < 225.0)
        return 180.0;
    if (t < 315.0)
        return 270.0;
    return 0.0;
}

// The floor of 1 lets callers divide by the result: with run and rise both 0 the direction becomes
// a zero vector instead of NaN.
double SweepLength(double run, double rise) {
    return std::max(std::hypot(run, rise), 1.0);
}
} // namespace

// Bit j belongs to vertex j: bits 5 with four vertices give 1, 0, 1, 0. One byte covers eight
// vertices, so later ones keep 0.
std::vector<std::uint8_t> EdgeFlagsOf(std::uint8_t bits, std::size_t vertices) {
    std::vector<std::uint8_t> flags(vertices, 0);
    for (std::size_t j = 0; j < vertices && j < 8; ++j)
        flags[j] = (bits >> j) & 1u;
    return flags;
}

// Lifts the 2D points into a flat x, y, z array. What a, b and c mean depends on the plane: the
// fixed coordinate for Plan, Side and Front, a shift along u plus the fixed coordinate for the
// bars, and two shifts plus z for Post.
std::vector<double> mdStairs::Place(const Poly& poly, Plane plane, double a, double b,
                                    double c) const {
    const std::size_t n = poly.size();
    std::vector<double> placed(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const double u = poly[i].u, v = poly[i].v;
        double p[3] = {};
        switch (plane) {
        case Plane::Plan:
            p[0] = u;
            p[1] = v;
            p[2] = a;
            break;
        case Plane::Side:
            p[0] = a;
            p[1] = u;
            p[2] = v;
            break;
        case Plane::Front:
            p[0] = u;
            p[1] = a;
            p[2] = v;
            break;
        case Plane::BarY:
            p[0] = u + a;
            p[1] = b;
            p[2] = v;
            break;
        case Plane::BarX:
            p[0] = b;
            p[1] = u + a;
            p[2] = v;
            break;
        case Plane::Post:
            p[0] = u + a;
            p[1] = v + b;
            p[2] = c;
            break;
        }
        // Mirrored: x negated, order reversed about the first edge so the face keeps its side.
        std::size_t at = i;
        if (mirrored) {
            p[0] = -p[0];
            // With four points, 0 and 1 trade places and so do 2 and 3. Negating x alone would
            // turn the winding over. Because the first edge also swaps its ends, its dx is the
            // same as unmirrored, and PlanTextureAngle returns the same angle for both hands.
            at = (n + 1 - i) % n;
        }
        std::copy(p, p + 3, placed.begin() + static_cast<std::ptrdiff_t>(3 * at));
    }
    return placed;
}

// Loads the placed polygon, extrudes it along the direction and outputs the faces. Each exit after
// SetPolygon clears the working polygon, either here or in EmitResultFaces, so nothing is left
// over for the next solid. If the utilities are not ready, no solid is made.
void mdStairs::Sweep(Handle h, const StairsInfo& info, std::vector<double> placed, double dx,
                     double dy, double dz, double length, std::int32_t key, const char* name,
                     Output output) {
    const MeshutilLink& mu = Meshutil();
    if (!mu.Ready())
        return;
    const std::int32_t n = static_cast<std::int32_t>(placed.size() / 3);
    if (mu.SetPolygon(n, placed.data(), nullptr, nullptr, nullptr, nullptr, 0) != 1) {
        mu.Clear();
        return;
    }
    const double direction[3] = {dx, dy, dz};
    // A sweep the utilities refuse (no length, no area) would otherwise come back as the flat
    // input polygon: an open sheet where a closed solid is meant.
    if (mu.Extrude(direction, length, 4, 0) != 1) {
        mu.Clear();
        return;
    }
    if (output == Output::PlanAngle)
        EmitResultFaces(h, info, key, name, PlanTextureAngle(placed, key), nullptr);
    else if (output == Output::Plain)
        EmitResultFaces(h, info, key, name, 0.0, nullptr);
    else
        EmitByName(h, info, key, name);
}

// Like Sweep, but without SetPolygon: it extrudes the outline that SetSideOutline or
// SetFrontOutline loaded and the hole calls have cut. Calling Sweep in between would lose that
// outline.
void mdStairs::SweepWorking(Handle h, const StairsInfo& info, double dx, double dy, double dz,
                            double length, std::int32_t key, const char* name) {
    const MeshutilLink& mu = Meshutil();
    if (!mu.Ready())
        return;
    const double direction[3] = {dx, dy, dz};
    if (mu.Extrude(direction, length, 4, 0) != 1) {
        mu.Clear();
        return;
    }
    EmitByName(h, info, key, name);
}

// The name picks the material: frame and panel names take their custom one, others pass null so
// that EmitResultFaces uses the object's own.
void mdStairs::EmitByName(Handle h, const StairsInfo& info, std::int32_t key, const char* name) {
    // One frame flag is enough to turn side walls on both sides into frame output, name included.
    if (FrameA || FrameB) {
        if (StartsWith(name, kNameSide)) {
            EmitResultFaces(h, info, key, kNameFrame, 0.0, &frameMaterial);
            return;
        }
    }
    if (StartsWith(name, kNameFrame))
        EmitResultFaces(h, info, key, name, 0.0, &frameMaterial);
    else if (StartsWith(name, kNamePanel))
        EmitResultFaces(h, info, key, name, 0.0, &panelMaterial);
    else
        EmitResultFaces(h, info, key, name, 0.0, nullptr);
}

void mdStairs::AddPlanPrism(Handle h, const StairsInfo& info, const Poly& poly, double z0,
                            double z1, std::int32_t key, const char* name) {
    if (poly.size() > kMaxVertices)
        return;
    // The length is passed on unclamped, unlike for bars and posts, so whether a height of zero
    // gives a solid is left to Extrude; Sweep drops what it refuses.
    Sweep(h, info, Place(poly, Plane::Plan, z0), 0, 0, 1, z1 - z0, key, name, Output::PlanAngle);
}

void mdStairs::AddSidePrism(Handle h, const StairsInfo& info, const Poly& poly, double x0,
                            double x1, std::int32_t key, const char* name) {
    if (poly.size() > kMaxVertices)
        return;
    // Place has already negated x, so the sweep must run towards -x: 100 to 150 becomes -100 to
    // -150. A +x sweep would put the solid on the wrong side of its start plane.
    Sweep(h, info, Place(poly, Plane::Side, x0), mirrored ? -1 : 1, 0, 0, x1 - x0, key, name,
          Output::ByName);
}

void mdStairs::AddFrontPrism(Handle h, const StairsInfo& info, const Poly& poly, double y0,
                             double y1, std::int32_t key, const char* name) {
    if (poly.size() > kMaxVertices)
        return;
    Sweep(h, info, Place(poly, Plane::Front, y0), 0, 1, 0, y1 - y0, key, name, Output::ByName);
}

void mdStairs::AddRisingBarY(Handle h, const StairsInfo& info, const Poly& poly, double dx,
                             double y, double run, double rise, std::int32_t key,
                             const char* name) {
    if (poly.size() > kMaxVertices)
        return;
    const double l = SweepLength(run, rise);
    EmitBar(h, info, Place(poly, Plane::BarY, dx, y), 0, run / l, rise / l, l, key, name);
}

// Just the y part changes sign: the bar still climbs with a positive rise, but towards smaller y.
void mdStairs::AddFallingBarY(Handle h, const StairsInfo& info, const Poly& poly, double dx,
                              double y, double run, double rise, std::int32_t key,
                              const char* name) {
    if (poly.size() > kMaxVertices)
        return;
    const double l = SweepLength(run, rise);
    EmitBar(h, info, Place(poly, Plane::BarY, dx, y), 0, -run / l, rise / l, l, key, name);
}

void mdStairs::AddBarY(Handle h, const StairsInfo& info, const Poly& poly, double dx, double y,
                       double length, std::int32_t key, const char* name) {
    if (poly.size() > kMaxVertices)
        return;
    // A length below 1, negative ones included, becomes 1, so the bar is still swept.
    EmitBar(h, info, Place(poly, Plane::BarY, dx, y), 0, 1, 0, std::max(length, 1.0), key, name);
}

void mdStairs::AddRisingBarX(Handle h, const StairsInfo& info, const Poly& poly, double dy,
                             double x, double run, double rise, std::int32_t key,
                             const char* name) {
    if (poly.size() > kMaxVertices)
        return;
    const double l = SweepLength(run, rise);
    const double ux = run / l;
    // Mirroring flips the x part alone, to match the x that Place negates; the rise stays as it
    // is.
    EmitBar(h, info, Place(poly, Plane::BarX, dy, x), mirrored ? -ux : ux, 0, rise / l, l, key,
            name);
}

void mdStairs::AddBarX(Handle h, const StairsInfo& info, const Poly& poly, double dy, double x,
                       double length, std::int32_t key, const char* name) {
    if (poly.size() > kMaxVertices)
        return;
    EmitBar(h, info, Place(poly, Plane::BarX, dy, x), mirrored ? -1 : 1, 0, 0,
            std::max(length, 1.0), key, name);
}

// The section lies flat at z0, shifted by dx and dy, and is swept upwards. With z1 at or below z0
// the post is still 1 high.
void mdStairs::AddPost(Handle h, const StairsInfo& info, const Poly& poly, double dx, double dy,
                       double z0, double z1, std::int32_t key, const char* name) {
    if (poly.size() > kMaxVertices)
        return;
    EmitBar(h, info, Place(poly, Plane::Post, dx, dy, z0), 0, 0, 1, std::max(z1 - z0, 1.0), key,
            name);
}

// Loads the outline as the working polygon and outputs nothing yet. The second depth is unnamed
// because the thickness first matters in AddSideSolid.
void mdStairs::SetSideOutline(Handle, const StairsInfo&, const Poly& poly, double x0, double) {
    if (poly.size() > kMaxVertices || !Meshutil().Ready())
        return;
    const std::vector<double> placed = Place(poly, Plane::Side, x0);
    Meshutil().SetOutline(static_cast<std::int32_t>(poly.size()), placed.data(), nullptr, nullptr,
                          nullptr, nullptr, nullptr);
}

// Needs the outline from SetSideOutline and the same x0, so that hole and outline lie in one
// plane. Each hole is cut at once, before the next is added.
void mdStairs::AddSideHole(Handle, const StairsInfo&, const Poly& poly, double x0, double) {
    if (poly.size() > kMaxVertices || !Meshutil().Ready())
        return;
    const std::vector<double> placed = Place(poly, Plane::Side, x0);
    Meshutil().AddHole(static_cast<std::int32_t>(poly.size()), placed.data());
    Meshutil().CutHoles();
}

// Closes the sequence: sweeps the cut outline through the wall thickness, and the output step
// clears it.
void mdStairs::AddSideSolid(Handle h, const StairsInfo& info, double x0, double x1,
                            std::int32_t key, const char* name) {
    SweepWorking(h, info, mirrored ? -1 : 1, 0, 0, x1 - x0, key, name);
}

void mdStairs::SetFrontOutline(Handle, const StairsInfo&, const Poly& poly, double y0, double) {
    if (poly.size() > kMaxVertices || !Meshutil().Ready())
        return;
    const std::vector<double> placed = Place(poly, Plane::Front, y0);
    Meshutil().SetOutline(static_cast<std::int32_t>(poly.size()), placed.data(), nullptr, nullptr,
                          nullptr, nullptr, nullptr);
}

void mdStairs::AddFrontHole(Handle, const StairsInfo&, const Poly& poly, double y0, double) {
    if (poly.size() > kMaxVertices || !Meshutil().Ready())
        return;
    const std::vector<double> placed = Place(poly, Plane::Front, y0);
    Meshutil().AddHole(static_cast<std::int32_t>(poly.size()), placed.data());
    Meshutil().CutHoles();
}

// The direction ignores mirroring because Place negates x, while this sweep runs along y.
void mdStairs::AddFrontSolid(Handle h, const StairsInfo& info, double y0, double y1,
                             std::int32_t key, const char* name) {
    SweepWorking(h, info, 0, 1, 0, y1 - y0, key, name);
}

// Copies the extruded faces out of the mesh utilities, finds their material and texture, and hands
// them over as one shape. A null custom means the object's own material applies.
void mdStairs::EmitResultFaces(Handle h, const StairsInfo& info, std::int32_t key, const char* name,
                               double textureAngle, const CustomMaterial* custom) {
    const MeshutilLink& mu = Meshutil();
    std::int32_t m = 0, n = 0;
    mu.BeginResult();
    mu.GetPolygonNum(&m);
    mu.GetVertexNum(-2, &n);
    // The clamp keeps a negative count from turning into a huge unsigned size.
    std::vector<double> points(3 * static_cast<std::size_t>(std::max(n, 0)));
    std::vector<std::int32_t> sources(static_cast<std::size_t>(std::max(n, 0)));
    std::vector<std::int32_t> ends(static_cast<std::size_t>(std::max(m, 0)));
    std::vector<std::uint8_t> edgeBits(static_cast<std::size_t>(std::max(m, 0)));
    if (m > 0 && n > 0)
        mu.GetPolygons(points.data(), nullptr, nullptr, nullptr, sources.data(), ends.data(),
                       edgeBits.data(), nullptr, nullptr);
    // Cleared before the empty check, so an early return leaves no working polygon behind. The
    // faces are already in the local vectors.
    mu.Clear();
    if (m <= 0 || n <= 0)
        return;

    std::vector<std::int32_t> sizes(static_cast<std::size_t>(m));
    std::vector<std::vector<std::uint8_t>> flags(static_cast<std::size_t>(m));
    std::vector<const std::uint8_t*> flagPointers(static_cast<std::size_t>(m));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // ends holds running totals: 4, 8, 11 means faces of 4, 4 and 3 points.
        const std::int32_t start = i == 0 ? 0 : ends[i - 1];
        sizes[i] = ends[i] - start;
        // A falling total or one past the vertex count discards the whole shape, since the sizes
        // would no longer fit the points.
        if (sizes[i] < 0 || ends[i] > n)
            return;
        flags[i] = EdgeFlagsOf(edgeBits[i], static_cast<std::size_t>(sizes[i]));
        // These pointers stay good because flags got its full size beforehand and no inner vector
        // changes after this.
        flagPointers[i] = flags[i].data();
    }

    std::int32_t materialId = -1, textureKey = -1;
    TextureSize texture;
    const PlanbaseLink& pb = Planbase();
    if (pb.Ready()) {
        std::uint8_t record[kMaterialRecordSize] = {};
        // If the lookup fails, both keys stay -1 and the texture keeps its default size.
        if (pb.GetObjectMaterial(h, key, record) >= 0) {
            materialId = ReadI32(record, 0);
            textureKey = ReadI32(record, 4);
            if (textureKey != -1) {
                std::vector<std::uint8_t> tex(TextureSize::kSize);
                if (pb.GetTexture(FindStairsRoot(h), textureKey, tex.data()) >= 0)
                    texture = TextureSize::Read(tex.data());
            }
        }
    }
    // Custom settings replace the object's id and key even when switched off: with materialOn
    // false the id becomes -1, not the object's.
    if (custom) {
        materialId = custom->materialOn ? custom->materialId : -1;
        textureKey = custom->textureOn ? custom->textureKey : -1;
        if (custom->textureOn)
            texture = custom->texture;
    }

    MbsShapeRecord shape{};
    shape.name = name;
    shape.materialKey = key;
    shape.materialId = materialId;
    shape.textureKey = textureKey;
    shape.mappingKind = MBS_MAP_REPEAT;
    shape.textureCoords = nullptr;
    shape.repeatFlag = 1;
    shape.repeatWidth = texture.width;
    shape.repeatHeight = texture.height;
    shape.mapFlag1 = 1;
    shape.mapFlag2 = 0;
    shape.textureAngle = textureAngle;
    shape.mapScale[0] = shape.mapScale[1] = shape.mapScale[2] = 1.0;
    shape.vertexCount = n;
    // The shape borrows the local vectors, which therefore have to live until Mbs_AddShape
    // returns.
    shape.points = points.data();
    shape.vertexNormals = nullptr;
    shape.polygonCount = m;
    shape.polygonSizes = sizes.data();
    shape.edgeFlags = flagPointers.data();
    Mbs_AddShape(info.partId, &shape);
}

} // namespace stairkit
