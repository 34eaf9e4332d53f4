// Display attribute bits in the top byte of the shapes' option words: a masked edit over a
// part's shapes, a plain set or clear over a part tree, and the wall pass of a floor-plan model,
// which marks walls by kind and by the side their stored normal turns to the camera, with the
// parts each wall lists as related.
#include "binders.h"
#include "geometry.h"

#include <hostkit/Hostkit.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr uint32_t kDispBits = 0xFF000000u;

// The placement of a part or shape from the engine's offset triples.
Mat4 FromOffset(const KxVec3& pos, const KxVec3& rot, const KxVec3& scale) {
    const float p[3] = {pos.x, pos.y, pos.z}, r[3] = {rot.x, rot.y, rot.z},
                s[3] = {scale.x, scale.y, scale.z};
    Mat4 m;
    // Mat4FromOffset wants scale before rotation, the reverse of this function's own parameter
    // order.
    Mat4FromOffset(m, p, s, r);
    return m;
}

// Recomputes the bits under mask and keeps the others; an unlisted mode leaves the word as it was.
// With word 0x5A, value 0x3C and mask 0xF0, mode 1 gives 0x3A, mode 2 gives 0x7A, mode 3 gives
// 0x4A and mode 5 gives 0x6A.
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
    // The modes above work on the whole word, so the result is trimmed to the mask here; value
    // bits outside the mask have no effect.
    return (word & ~mask) | (inside & mask);
}

// Limits bits to the top byte, so the other option bits survive whatever the caller passes. A part
// without a model still has its children walked.
void SetDispAttrRecursive(IKX3DInterface& e, int32_t part, uint32_t bits, bool on, bool recurse) {
    const uint32_t b = bits & kDispBits;
    const int32_t model = e.Kxi_GetPartsModelIndex(part);
    if (model >= 0) {
        const int32_t n = e.Kxi_GetShapeNum(model);
        for (int32_t i = 0; i < n; ++i) {
            int32_t w = 0;
            // A shape whose word cannot be read is skipped; writing back from w = 0 would wipe its
            // other option bits.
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

// Makes no bounds check, so callers compare the block's size first. The copy through memcpy allows
// an unaligned offset.
int32_t I32(const std::vector<uint8_t>& b, size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// The call with a null buffer asks for the size, the second one fills the buffer. If that second
// call fails, out keeps its full size, so go by the result and not by out.
bool ReadShapeBlock(IKX3DInterface& e, int32_t model, int32_t shape, int32_t number,
                    std::vector<uint8_t>& out) {
    const int32_t size = e.Kxi_GetShapeExtendBlockData(model, shape, number, nullptr, 0);
    if (size <= 0)
        return false;
    out.assign((size_t)size, 0);
    return e.Kxi_GetShapeExtendBlockData(model, shape, number, out.data(), size) >= 0;
}

// State of one walk over a part tree. The eye, direction and projection must be filled in before
// MarkWallParts starts; related is gathered on the way and applied by SetDispAttrToWalls
// afterwards.
struct WallPass {
    IKX3DInterface& e;
    uint32_t bits;
    uint32_t flags;
    Vector3d eye{}, dir{};
    int32_t projection = 0;
    std::map<int32_t, bool> related; // id order; the first mark stays

    // Decides the mark for one shape, then sets or clears the display bits by it. A shape lacking
    // block 300 or 301, or with one too short for the fixed fields read below, is not touched at
    // all.
    void MarkWallShape(int32_t model, int32_t i) {
        std::vector<uint8_t> info, wall;
        if (!ReadShapeBlock(e, model, i, 300, info) || info.size() < 24)
            return;
        if (!ReadShapeBlock(e, model, i, 301, wall) || wall.size() < 56)
            return;
        bool mark = false;
        // With the top flag set, or 12 at offset 12, mark stays false. The shape is still written
        // below and loses the bits, and so do its related parts if they are asked for.
        if (!(flags & 0x80000000u) && I32(info, 12) != 12) {
            const int32_t a = I32(info, 8), b = I32(wall, 44);
            const bool front = a == -1 || a == 20;
            // Either value can make the shape a wall, except that 21 on both sides does not: a =
            // 21 with b = 20 is a wall, a = 5 with b = 21 is too, a = b = 21 is not.
            const bool isWall = (front || b == -1 || b == 20 || b == 21) && !(a == 21 && b == 21);
            if (isWall && (flags & 4))
                mark = true;
            if (!isWall && (flags & 2))
                mark = true;
            if (isWall && (flags & 1)) {
                KxVec3 pos{}, rot{}, size{};
                e.Kxi_GetShapeOffset(model, i, &pos, &rot, &size);
                const Mat4 s = FromOffset(pos, rot, size);
                Vector3d stored, n;
                std::memcpy(&stored.x, wall.data() + 16, 8);
                std::memcpy(&stored.y, wall.data() + 24, 8);
                std::memcpy(&stored.z, wall.data() + 32, 8);
                // The vector form ignores translation, so the normal is scaled and turned but not
                // moved. Its length does not matter, as the test below uses just the sign of the
                // dot product.
                Mat4TransformVector(n, s, stored);
                Vector3d v = dir;
                // In projection mode 0 the line of sight differs from shape to shape and runs from
                // the eye to the centre of the shape's bounds; other modes share the view
                // direction.
                if (projection == 0) {
                    KxVec3 lo{}, hi{};
                    e.Kxi_GetShapeBoundary(model, i, 0, &lo);
                    e.Kxi_GetShapeBoundary(model, i, 1, &hi);
                    // The engine gives the shape's corners in world space, its offset and its
                    // parts' placements applied already.
                    const Vector3d c{(lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, (lo.z + hi.z) / 2.0};
                    v = c - eye;
                }
                // A normal against the line of sight faces the camera: n = (0, 0, 1) and v = (0,
                // 0, -5) give -5 and a mark when front is true. When it is false the sign flips to
                // 5 and this test adds none. Edge-on walls, at 0, count as facing.
                const double side = Vector3dDot(n, v) * (front ? 1 : -1);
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
        // The list starts at byte head and has k entries of 8 bytes, with the id in the second
        // half of each. For head = 56 and k = 3 the block needs 80 bytes and the ids lie at 60, 68
        // and 76. The sum is taken in 64 bits so that a huge k cannot wrap past the check.
        const int32_t head = I32(wall, 0), k = I32(wall, 48);
        if (k <= 0 || head < 56 || (int64_t)head + 8 * (int64_t)k > (int64_t)wall.size())
            return; // a related list that does not fit counts as empty
        for (int32_t j = 0; j < k; ++j)
            related.emplace(I32(wall, (size_t)head + 8 * (size_t)j + 4), mark);
    }

    // The shapes' corners come in world space, so no placement is carried down the parts.
    void MarkWallParts(int32_t part) {
        const int32_t model = e.Kxi_GetPartsModelIndex(part);
        if (model >= 0) {
            const int32_t n = e.Kxi_GetShapeNum(model);
            for (int32_t i = 0; i < n; ++i)
                MarkWallShape(model, i);
        }
        // Children come after the part's own shapes, so when two walls list the same id, the one
        // met first in this order decides its mark.
        const int32_t children = e.Kxi_GetChildPartsNum(part);
        for (int32_t i = 0; i < children; ++i) {
            const int32_t c = e.Kxi_GetChildPartsIndex(part, i);
            if (c >= 0)
                MarkWallParts(c);
        }
    }
};

// Turns an exception, such as a failed allocation, into the result 0, so none leaves the exported
// functions that wrap their work in it.
template <class Fn> int32_t Guard(Fn fn) {
    try {
        return fn();
    } catch (...) {
        return 0;
    }
}

} // namespace

// Returns the number of shapes addressed, whether or not their words changed. A negative shape
// means the whole part; an index past the end edits nothing here, yet the children are still
// visited if options asks for them.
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

// The flags combine: 4 marks walls, 2 marks the other shapes, 1 adds walls facing the camera, and
// 0x10000 carries each mark to the related parts. The result is 0 in every case and tells nothing
// about success.
int32_t SetDispAttrToWalls(int32_t root, int32_t view, int32_t bits, int32_t flags) {
    if (flags == 0)
        return 0;
    Guard([&] {
        IKX3DInterface& e = IKX3DInterface::GetInstance();
        if (!e.IsLoaded() || root < 0)
            return 0;
        WallPass pass{e, (uint32_t)bits, (uint32_t)flags, {}, {}, 0, {}};
        // A negative view selects kind 0 at index 0; otherwise view is the index within kind 1.
        const int32_t kind = view < 0 ? 0 : 1, index = view < 0 ? 0 : view;
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, distance = 0;
        char name[KX_TEXT_CAPACITY] = {};
        e.Kxi_GetView(kind, index, &eye, &dir, &fov, &bank, &distance, name);
        pass.projection = e.Kxi_GetProjectionMode(kind, index);
        pass.eye = {eye.x, eye.y, eye.z};
        pass.dir = {dir.x, dir.y, dir.z};
        pass.MarkWallParts(root);
        // Runs after the whole walk, so a related part's mark overrides what the walk gave the
        // shapes inside it. Ids not found under root are skipped.
        for (const auto& [id, mark] : pass.related)
            if (const int32_t p = e.FindPartsByNWizID(id, root); p >= 0)
                SetDispAttrRecursive(e, p, (uint32_t)bits, mark, true);
        return 0;
    });
    return 0;
}

// Copies the first 24 bytes of block 300 but returns the block's full size, which can be larger.
// The caller's record must have room for 24 bytes.
int32_t HKIT_GetVidiviShapeInfo(int32_t model, int32_t shape, void* record24) {
    return Guard([&] {
        IKX3DInterface& e = IKX3DInterface::GetInstance();
        if (!e.IsLoaded() || !record24)
            return 0;
        const int32_t size = e.Kxi_GetShapeExtendBlockData(model, shape, 300, nullptr, 0);
        if (size < 24)
            return 0;
        // Cleared before the read, so a failing read leaves zeros; a block that is missing or too
        // short returns earlier and leaves the record as it was.
        std::memset(record24, 0, 24);
        std::vector<uint8_t> b((size_t)size, 0);
        if (e.Kxi_GetShapeExtendBlockData(model, shape, 300, b.data(), size) < 0)
            return 0;
        std::memcpy(record24, b.data(), 24);
        return size;
    });
}
