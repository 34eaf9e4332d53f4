// Display attribute bits in the top byte of the shapes' option words: a masked edit over a
// part's shapes, a plain set or clear over a part tree, and the wall pass of a floor-plan model,
// which marks walls by kind and by the side their stored normal turns to the camera, with the
// parts each wall lists as related.
#include "binders.h"

#include <hostkit/Hostkit.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr uint32_t kDispBits = 0xFF000000u;

// 4x4 doubles, points as row vectors (p' = p M), translation in the fourth row.
using Mat4 = std::array<double, 16>;
Mat4 Mat4Identity() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}
Mat4 Mat4Multiply(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r[i * 4 + j] += a[i * 4 + k] * b[k * 4 + j];
    return r;
}
Mat4 Mat4Scale(double x, double y, double z) {
    Mat4 m = Mat4Identity();
    m[0] = x;
    m[5] = y;
    m[10] = z;
    return m;
}
Mat4 Mat4RotateX(double a) {
    Mat4 m = Mat4Identity();
    m[5] = std::cos(a);
    m[6] = std::sin(a);
    m[9] = -std::sin(a);
    m[10] = std::cos(a);
    return m;
}
Mat4 Mat4RotateY(double a) {
    Mat4 m = Mat4Identity();
    m[0] = std::cos(a);
    m[2] = -std::sin(a);
    m[8] = std::sin(a);
    m[10] = std::cos(a);
    return m;
}
Mat4 Mat4RotateZ(double a) {
    Mat4 m = Mat4Identity();
    m[0] = std::cos(a);
    m[1] = std::sin(a);
    m[4] = -std::sin(a);
    m[5] = std::cos(a);
    return m;
}
Mat4 Mat4Translate(double x, double y, double z) {
    Mat4 m = Mat4Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}
std::array<double, 3> Mat4TransformPoint(const std::array<double, 3>& p, const Mat4& m) {
    return {p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12],
            p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13],
            p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14]};
}
std::array<double, 3> Mat4TransformVector(const std::array<double, 3>& v, const Mat4& m) {
    return {v[0] * m[0] + v[1] * m[4] + v[2] * m[8], v[0] * m[1] + v[1] * m[5] + v[2] * m[9],
            v[0] * m[2] + v[1] * m[6] + v[2] * m[10]};
}
// The engine's offsets: scale, then rotations about x, y and z (degrees), then translation.
Mat4 Mat4FromOffset(const KxVec3& pos, const KxVec3& rot, const KxVec3& scale) {
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    Mat4 m = Mat4Scale(scale.x, scale.y, scale.z);
    m = Mat4Multiply(m, Mat4RotateX(rot.x * kRad));
    m = Mat4Multiply(m, Mat4RotateY(rot.y * kRad));
    m = Mat4Multiply(m, Mat4RotateZ(rot.z * kRad));
    return Mat4Multiply(m, Mat4Translate(pos.x, pos.y, pos.z));
}

uint32_t ApplyShapeBits(uint32_t word, uint32_t value, int32_t mode, uint32_t mask) {
    if (mask == 0)
        return word;
    uint32_t inside = word & mask;
    switch (mode) {
    case 1:
        inside = value;
        break;
    case 2:
        inside = word | value;
        break;
    case 3:
        inside = word & ~value;
        break;
    case 4:
        inside = word & value;
        break;
    case 5:
        inside = word ^ value;
        break;
    default:
        break;
    }
    return (word & ~mask) | (inside & mask);
}

void SetDispAttrRecursive(IKX3DInterface& e, int32_t part, uint32_t bits, bool on, bool recurse) {
    const uint32_t b = bits & kDispBits;
    const int32_t model = e.Kxi_GetPartsModelIndex(part);
    if (model >= 0) {
        const int32_t n = e.Kxi_GetShapeNum(model);
        for (int32_t i = 0; i < n; ++i) {
            int32_t w = 0;
            if (e.Kxi_GetShapeOption(model, i, &w) < 0)
                continue;
            const uint32_t word = on ? ((uint32_t)w | b) : ((uint32_t)w & ~b);
            e.Kxi_SetShapeOption(model, i, (int32_t)word);
        }
    }
    if (!recurse)
        return;
    const int32_t children = e.Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < children; ++i)
        if (const int32_t c = e.Kxi_GetChildPartsIndex(part, i); c >= 0)
            SetDispAttrRecursive(e, c, bits, on, true);
}

int32_t I32(const std::vector<uint8_t>& b, size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

bool ReadShapeBlock(IKX3DInterface& e, int32_t model, int32_t shape, int32_t number,
                    std::vector<uint8_t>& out) {
    const int32_t size = e.Kxi_GetShapeExtendBlockData(model, shape, number, nullptr, 0);
    if (size <= 0)
        return false;
    out.assign((size_t)size, 0);
    return e.Kxi_GetShapeExtendBlockData(model, shape, number, out.data(), size) >= 0;
}

struct WallPass {
    IKX3DInterface& e;
    uint32_t bits;
    uint32_t flags;
    std::array<double, 3> eye{}, dir{};
    int32_t projection = 0;
    std::map<int32_t, bool> related; // id order; the first mark stays

    void MarkWallShape(int32_t model, int32_t i, const Mat4& partMatrix) {
        std::vector<uint8_t> info, wall;
        if (!ReadShapeBlock(e, model, i, 300, info) || info.size() < 24)
            return;
        if (!ReadShapeBlock(e, model, i, 301, wall) || wall.size() < 56)
            return;
        bool mark = false;
        if (!(flags & 0x80000000u) && I32(info, 12) != 12) {
            const int32_t a = I32(info, 8), b = I32(wall, 44);
            const bool front = a == -1 || a == 20;
            const bool isWall = (front || b == -1 || b == 20 || b == 21) && !(a == 21 && b == 21);
            if (isWall && (flags & 4))
                mark = true;
            if (!isWall && (flags & 2))
                mark = true;
            if (isWall && (flags & 1)) {
                KxVec3 pos{}, rot{}, size{};
                e.Kxi_GetShapeOffset(model, i, &pos, &rot, &size);
                const Mat4 s = Mat4FromOffset(pos, rot, size);
                double nv[3];
                std::memcpy(nv, wall.data() + 16, 24);
                const auto n = Mat4TransformVector({nv[0], nv[1], nv[2]}, s);
                std::array<double, 3> v = dir;
                if (projection == 0) {
                    KxVec3 lo{}, hi{};
                    e.Kxi_GetShapeBoundary(model, i, 0, &lo);
                    e.Kxi_GetShapeBoundary(model, i, 1, &hi);
                    // The engine gives shape corners in the part's frame already.
                    const auto c = Mat4TransformPoint(
                        {(lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, (lo.z + hi.z) / 2.0},
                        partMatrix);
                    v = {c[0] - eye[0], c[1] - eye[1], c[2] - eye[2]};
                }
                const double side = (n[0] * v[0] + n[1] * v[1] + n[2] * v[2]) * (front ? 1 : -1);
                // The facing test adds the walls turned to the camera; it never takes back a
                // mark the kind tests gave (value 0x100FF hides every wall).
                if (side <= 0)
                    mark = true;
            }
        }
        int32_t w = 0;
        e.Kxi_GetShapeOption(model, i, &w);
        const uint32_t b = bits & kDispBits;
        e.Kxi_SetShapeOption(model, i, (int32_t)(mark ? ((uint32_t)w | b) : ((uint32_t)w & ~b)));
        if (!(flags & 0x10000))
            return;
        const int32_t head = I32(wall, 0), k = I32(wall, 48);
        if (k <= 0 || head < 56 || (int64_t)head + 8 * (int64_t)k > (int64_t)wall.size())
            return; // a related list that does not fit counts as empty
        for (int32_t j = 0; j < k; ++j)
            related.emplace(I32(wall, (size_t)head + 8 * (size_t)j + 4), mark);
    }

    void MarkWallParts(int32_t part, const Mat4& m) {
        const int32_t model = e.Kxi_GetPartsModelIndex(part);
        if (model >= 0) {
            const int32_t n = e.Kxi_GetShapeNum(model);
            for (int32_t i = 0; i < n; ++i)
                MarkWallShape(model, i, m);
        }
        const int32_t children = e.Kxi_GetChildPartsNum(part);
        for (int32_t i = 0; i < children; ++i) {
            const int32_t c = e.Kxi_GetChildPartsIndex(part, i);
            if (c < 0)
                continue;
            KxVec3 pos{}, rot{}, size{};
            e.Kxi_GetPartsOffset(c, &pos, &rot, &size);
            MarkWallParts(c, Mat4Multiply(Mat4FromOffset(pos, rot, size), m));
        }
    }
};

template <class Fn> int32_t Guard(Fn fn) {
    try {
        return fn();
    } catch (...) {
        return 0;
    }
}

} // namespace

int32_t SetShapeAttributes(int32_t part, int32_t shape, int32_t value, int32_t mode, int32_t mask,
                           int32_t options) {
    if (part < 0)
        return 0;
    return Guard([&] {
        IKX3DInterface& e = IKX3DInterface::GetInstance();
        if (!e.IsLoaded())
            return 0;
        int32_t count = 0;
        const int32_t model = e.Kxi_GetPartsModelIndex(part);
        if (model >= 0) {
            const int32_t n = e.Kxi_GetShapeNum(model);
            auto edit = [&](int32_t i) {
                int32_t w = 0;
                e.Kxi_GetShapeOption(model, i, &w);
                e.Kxi_SetShapeOption(
                    model, i, (int32_t)ApplyShapeBits((uint32_t)w, (uint32_t)value, mode, (uint32_t)mask));
            };
            if (shape < 0) {
                for (int32_t i = 0; i < n; ++i)
                    edit(i);
                count = std::max(n, 0);
            } else if (shape < n) {
                edit(shape);
                count = 1;
            }
        }
        if (options & 1) {
            const int32_t children = e.Kxi_GetChildPartsNum(part);
            for (int32_t i = 0; i < children; ++i)
                if (const int32_t c = e.Kxi_GetChildPartsIndex(part, i); c >= 0)
                    count += SetShapeAttributes(c, -1, value, mode, mask, options);
        }
        return count;
    });
}

int32_t SetDispAttrToShapes(int32_t part, int32_t bits, int32_t on, int32_t recurse) {
    Guard([&] {
        IKX3DInterface& e = IKX3DInterface::GetInstance();
        if (e.IsLoaded() && part >= 0)
            SetDispAttrRecursive(e, part, (uint32_t)bits, on != 0, recurse != 0);
        return 0;
    });
    return 0;
}

int32_t SetDispAttrToWalls(int32_t root, int32_t view, int32_t bits, int32_t flags) {
    if (flags == 0)
        return 0;
    Guard([&] {
        IKX3DInterface& e = IKX3DInterface::GetInstance();
        if (!e.IsLoaded() || root < 0)
            return 0;
        WallPass pass{e, (uint32_t)bits, (uint32_t)flags, {}, {}, 0, {}};
        const int32_t kind = view < 0 ? 0 : 1, index = view < 0 ? 0 : view;
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, distance = 0;
        char name[KX_TEXT_CAPACITY] = {};
        e.Kxi_GetView(kind, index, &eye, &dir, &fov, &bank, &distance, name);
        pass.projection = e.Kxi_GetProjectionMode(kind, index);
        pass.eye = {eye.x, eye.y, eye.z};
        pass.dir = {dir.x, dir.y, dir.z};
        pass.MarkWallParts(root, Mat4Identity());
        for (const auto& [id, mark] : pass.related)
            if (const int32_t p = e.FindPartsByNWizID(id, root); p >= 0)
                SetDispAttrRecursive(e, p, (uint32_t)bits, mark, true);
        return 0;
    });
    return 0;
}

int32_t HKIT_GetVidiviShapeInfo(int32_t model, int32_t shape, void* record24) {
    return Guard([&] {
        IKX3DInterface& e = IKX3DInterface::GetInstance();
        if (!e.IsLoaded() || !record24)
            return 0;
        const int32_t size = e.Kxi_GetShapeExtendBlockData(model, shape, 300, nullptr, 0);
        if (size < 24)
            return 0;
        std::memset(record24, 0, 24);
        std::vector<uint8_t> b((size_t)size, 0);
        if (e.Kxi_GetShapeExtendBlockData(model, shape, 300, b.data(), size) < 0)
            return 0;
        std::memcpy(record24, b.data(), 24);
        return size;
    });
}
