/*
 * Computes texture coordinates by measuring points along two axes from an origin and dividing by
 * the tile size, so that 1.0 is one tile. The plain projection does the work; the rotated and box
 * variants only choose its axes and pass its result on. They return the number of points written
 * or a negative value on bad input. Rescaling existing coordinates to another size is separate and
 * needs no points.
 */
#include "planbase/buildup/texture_coords.h"

#include <cmath>

namespace planbase::buildup {

int ProjectTextureCoords(const MDVector3* points, int n, const TextureRecord& texture,
                         MDPoint2* out, const MDVector3& origin, const MDVector3& uAxis,
                         const MDVector3& vAxis, int flip) {
    // Zero points succeed even with null arrays, because this test comes first.
    if (n == 0)
        return 0;
    if (!points || !out || n < 0)
        return -1;
    const double w = texture.tileWidth, h = texture.tileHeight;
    // Written as a negated comparison so that a NaN size is refused as well as zero or a negative
    // one.
    if (!(w > 0.0) || !(h > 0.0))
        return -1;
    MDVector3 ua, va;
    // Bit 1 of flip mirrors u and bit 2 mirrors v, both about the origin. With the origin at x =
    // 100, u along x and a width of 50, a point at x = 200 gets u = 2, or -2 when mirrored.
    Scale3(&ua, uAxis, (flip & 1) ? -1.0 : 1.0);
    Scale3(&va, vAxis, (flip & 2) ? -1.0 : 1.0);
    const double uo = Dot3(ua, origin), vo = Dot3(va, origin);
    for (int i = 0; i < n; ++i)
        out[i] = {(Dot3(ua, points[i]) - uo) / w, (Dot3(va, points[i]) - vo) / h};
    return n;
}

int ProjectTextureCoordsRotated(const MDVector3* points, int n, const TextureRecord& texture,
                                MDPoint2* out, const MDVector3& origin, const MDVector3& normal,
                                const MDVector3& up, double angle, int flip) {
    if (!out)
        return -1;
    if (n == 0)
        return 0;
    MDVector3 s = up;
    if (angle > kDblEpsilon) {
        // Builds the turned up direction. With normal (0, -1, 0) and up (0, 0, 1), a quarter turn
        // gives s = (1, 0, 0).
        const MDVector3 r{-std::sin(angle), 0.0, std::cos(angle)};
        MDVector3 w;
        Cross3(&w, normal, up);
        s = {Dot3(r, w), -Dot3(r, normal), Dot3(r, up)};
    }
    MDVector3 u, v;
    // u is perpendicular to normal and s, and v lies in the face. Both lengths vanish when s runs
    // along the normal, which gives -1.
    Cross3(&u, normal, s);
    Cross3(&v, u, normal);
    const double lu = Length3(u), lv = Length3(v);
    if (lu < kDblEpsilon || lv < kDblEpsilon)
        return -1;
    Scale3(&u, u, 1.0 / lu);
    Scale3(&v, v, -1.0 / lv);
    return ProjectTextureCoords(points, n, texture, out, origin, u, v, flip);
}

int ProjectBoxTextureCoords(const MDVector3* points, int n, const TextureRecord& texture,
                            MDPoint2* out, const MDVector3& origin, int kind, double angle,
                            int flip) {
    struct Box {
        MDVector3 n, a, b;
    };
    // Each row holds a face normal and its v and u axes, in that order. Even kinds face along the
    // positive axis, odd ones along the negative.
    static const Box kBoxes[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    if (kind < 0 || kind > 5)
        return -1;
    const Box& box = kBoxes[kind];
    if (std::fabs(angle) < kDblEpsilon)
        return ProjectTextureCoords(points, n, texture, out, origin, box.b, box.a, flip);
    return ProjectTextureCoordsRotated(points, n, texture, out, origin, box.n, box.a, angle, flip);
}

int ScaleTextureCoords(MDPoint2* out, const MDPoint2* in, int n, float a, float b, float c,
                       float d) {
    if (!in)
        return -1;
    if (n == 0)
        return 0;
    const float eps = static_cast<float>(kFltEpsilon);
    if (a < eps || b < eps || c < eps || d < eps)
        return -2;
    // Coordinates in tiles of a by b become tiles of c by d through these factors: a = 1 and c = 2
    // double u.
    const float fu = c / a, fv = d / b;
    for (int i = 0; i < n; ++i)
        out[i] = {in[i].x * fu, in[i].y * fv};
    return n;
}

} // namespace planbase::buildup
