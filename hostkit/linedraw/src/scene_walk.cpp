/*
 * Walks the part tree of the loaded scene depth first and turns the shapes it meets into face
 * groups: vertex triples, one edge flag per vertex and one corner count per polygon. Matrix,
 * hidden state and work state travel down in a context copied for each part, so a branch cannot
 * change them for its siblings. The material table, the start marker and the output list are
 * shared by the whole walk, which makes the visiting order matter. An excluded part yields no
 * faces, yet its children are still visited.
 */
#include "scene_walk.h"

#include "wire_source.h"

#include <hostkit/HostkitWire.h>

#include <cstring>

namespace {

struct Walk {
    IKX3DInterface& e;
    int32_t options;
    int32_t startCell;
    std::vector<WireFaceGroup>& groups;

    void TransformInto(WireFaceGroup& g, const Mat4& m, const float* v) {
        Vector3d p;
        Mat4TransformPoint(p, m, {v[0], v[1], v[2]});
        g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
    }

    bool TextureFlag(int32_t texture) {
        int32_t method = 0, direction = 0, modulation = 0, reverse = 0;
        float h = 0, v = 0, rotate = 0;
        if (e.Kxi_GetTextureInfo(texture, &method, &direction, &h, &v, &modulation, &reverse,
                                 &rotate) < 0)
            return false;
        return (reverse & 0x2) != 0;
    }

    // Resolves filter, matrix, material and flags once per shape, then reads either the indexed
    // triangles of type 0 or the primitive lists of the other types. A failed query skips the
    // shape, list or face concerned and leaves the groups already collected in place.
    void Shape(int32_t model, int32_t shape, const WireWalkContext& ctx) {
        if (options & WIRE_OPT_SHAPE_FILTER) {
            int32_t value = 0;
            if (e.Kxi_GetShapeOption(model, shape, &value) < 0)
                return;
            // Only the top eight bits count. A shape with none of them set passes; a value of
            // 0x03000000 passes against a draw option of 0x02000000, but is dropped against
            // 0x04000000.
            const int32_t v = value & static_cast<int32_t>(0xFF000000u);
            if (v != 0 && (v & e.Kxi_GetDrawOption(20)) == 0)
                return;
        }
        const int32_t type = e.Kxi_GetShapeType(model, shape);
        if (type < 0)
            return;
        // Both matrices are kept: type 0 vertices go through shapeMatrix, the corners of primitive
        // lists through partMatrix.
        const Mat4& partMatrix = ctx.matrix;
        Mat4 shapeMatrix = partMatrix;
        KxVec3 pos{}, rot{}, size{};
        if (e.Kxi_GetShapeOffset(model, shape, &pos, &rot, &size) >= 0) {
            Mat4 own;
            Mat4FromOffset(own, &pos.x, &size.x, &rot.x);
            Mat4Multiply(shapeMatrix, own, partMatrix);
        }
        // The shape's material and whether it is invisible (alpha 0).
        bool invisible = false;
        const int32_t colour = e.Kxi_GetShapeColor(model, shape);
        if (colour > -1) {
            int32_t mode = 1;
            e.Kxi_GetExtEnv(KX_ENV_TEXT_MODE, &mode);
            KxColorInfo info{};
            char name[KX_TEXT_CAPACITY] = {};
            if (e.Kxi_GetColor(colour, &info, name) >= 0)
                invisible = info.opacity == 0;
        }
        int32_t keyImage = -1, keyColour = colour;
        int32_t shapeFlags = 0;
        const int32_t texture = e.Kxi_GetTexture(model, shape, -1, 0, 0);
        if (texture >= 0) {
            const int32_t image = e.Kxi_GetImageIndex(texture);
            if (image >= 0) {
                // An image replaces the colour in the material key, so the colour is set to -1 and
                // textured shapes differ by image alone.
                keyImage = image;
                keyColour = -1;
            }
            if ((options & WIRE_OPT_TEXTURE_FLAG) && TextureFlag(texture))
                shapeFlags = 4;
        }
        const int32_t shapeId = ctx.materials->Id(keyImage, keyColour);
        bool smooth = type == 1 || type == 3 || type == 5;
        if (type == 0) {
            int32_t a = 0, b = 0;
            if (e.Kxi_GetPolygonParameter(model, shape, &a, &b) >= 0)
                smooth = a != 0;
        }
        // Bit 2 of the face flags stands for smooth and bit 4 for the texture flag, so both can be
        // set together.
        if (smooth)
            shapeFlags |= 2;

        // Material of one list; false when the list is skipped.
        auto listMaterial = [&](int32_t list, int32_t& id, int32_t& flags) {
            id = shapeId;
            flags = shapeFlags;
            const int32_t t = e.Kxi_GetTexture(model, shape, list, 0, 0);
            const int32_t image = t >= 0 ? e.Kxi_GetImageIndex(t) : -1;
            if (t >= 0 && image >= 0) {
                id = ctx.materials->Id(image, -1);
                if ((options & WIRE_OPT_TEXTURE_FLAG) && TextureFlag(t))
                    flags = shapeFlags | 4;
            }
            // An invisible shape still yields a list that has an image of its own. A list without
            // one, or whose id equals the shape's, inherits the invisibility and is skipped.
            return !(invisible && (t < 0 || image < 0 || id == shapeId));
        };

        if (type == 0) {
            WireFaceGroup g;
            if (!listMaterial(0, g.materialId, g.faceFlags))
                return;
            const int32_t n = e.Kxi_Poly2GetVertexComponentSize(model, shape, 1);
            if (n <= 2)
                return;
            std::vector<float> buf(static_cast<size_t>(n) * 3);
            if (e.Kxi_Poly2GetVertexComponentEx(model, shape, 1, 1, n * 12, buf.data(), 0) < 0)
                return;
            const int32_t faces = e.Kxi_Poly2GetFaceNum(model, shape);
            for (int32_t i = 0; i < faces; ++i) {
                uint16_t idx[3] = {};
                int32_t bits = 0;
                if (e.Kxi_Poly2GetFace(model, shape, i, idx, &bits) < 0)
                    continue;
                // Checked before any corner is appended, so a rejected face cannot leave vertices
                // without a matching corner count.
                if (idx[0] >= n || idx[1] >= n || idx[2] >= n)
                    continue;
                for (int k = 0; k < 3; ++k) {
                    TransformInto(g, shapeMatrix, &buf[idx[k] * 3u]);
                    // A set bit k clears the flag of corner k: bits of 2 give the flags 1, 0, 1.
                    g.edgeFlags.push_back((bits & (1 << k)) ? 0 : 1);
                }
                g.cornerCounts.push_back(3);
            }
            if (!g.cornerCounts.empty())
                groups.push_back(std::move(g));
            return;
        }

        const int32_t lists = e.Kxi_GetPrimitiveListNum(model, shape);
        for (int32_t list = 0; list < lists; ++list) {
            WireFaceGroup g;
            if (!listMaterial(list, g.materialId, g.faceFlags))
                continue;
            uint16_t vertexCount = 0, other = 0;
            if (e.Kxi_GetPrimitiveArrange(model, shape, list, &vertexCount, &other, nullptr,
                                          nullptr) < 0 ||
                vertexCount == 0)
                continue;
            std::vector<float> v(static_cast<size_t>(vertexCount) * 3);
            if (e.Kxi_GetPrimitiveDetail(model, shape, list, v.data(), nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr) < 0)
                continue;
            uint16_t k = 0;
            if (e.Kxi_GetPrimtivePolygonArrange(model, shape, list, &k) < 0 || k == 0)
                continue;
            std::vector<uint16_t> poly(k);
            // The call takes the buffer and the count by pointer and may change the count, so the
            // loops below are bounded by both polygons and the size of poly.
            uint16_t polygons = k;
            if (e.Kxi_GetPrimtivePolygon(model, shape, list, &polygons, poly.data()) < 0)
                continue;
            int32_t kind = -1;
            if (e.Kxi_GetPrimitiveType(model, shape, list, &kind) < 0)
                continue;
            // Every index and count is checked against what the engine gave.
            auto corner = [&](uint32_t index) {
                // A rejected index adds neither vertex nor flag. The callers count accepted
                // corners only, which keeps cornerCounts in step with the vertices.
                if (index >= vertexCount)
                    return false;
                TransformInto(g, partMatrix, &v[index * 3u]);
                g.edgeFlags.push_back(1);
                return true;
            };
            if (kind == 1) {
                size_t at = 0;
                for (uint16_t p = 0; p < polygons && at < poly.size(); ++p) {
                    // Each polygon is a count followed by its indices: 3, 0, 1, 2, 4, 5, 6, 7, 8
                    // holds a triangle and a quad.
                    const uint16_t n = poly[at++];
                    // A polygon that runs past the data ends the list; the complete ones before it
                    // are kept.
                    if (at + n > poly.size())
                        break;
                    int32_t placed = 0;
                    for (uint16_t c = 0; c < n; ++c)
                        placed += corner(poly[at + c]) ? 1 : 0;
                    // Moves on by the stored count, not by placed, or a rejected index would shift
                    // the start of the next polygon.
                    at += n;
                    g.cornerCounts.push_back(placed);
                }
            } else if (kind == 0) {
                // Corner counts; the polygons take their corners one after another from the
                // vertex array, as the engine lays them out (a list of several polygons would
                // otherwise draw its first one again and again).
                uint32_t next = 0;
                for (uint16_t p = 0; p < polygons && p < poly.size(); ++p) {
                    int32_t placed = 0;
                    // Counts of 4 and 3 take vertices 0 to 3 and then 4 to 6. The running index
                    // also advances past rejected corners.
                    for (uint16_t c = 0; c < poly[p]; ++c)
                        placed += corner(next++) ? 1 : 0;
                    g.cornerCounts.push_back(placed);
                }
            } else {
                continue;
            }
            if (!g.cornerCounts.empty())
                groups.push_back(std::move(g));
        }
    }

    // Returns -1 when the part and everything below it is left out. The recursion ignores the
    // result for children, so only the root's reaches the caller.
    int32_t Part(int32_t part, const WireWalkContext& parent) {
        if (e.Kxi_CheckPartsIndex(part) < 0)
            return -1;
        // Once the start part is met, the marker stays at -1 for the rest of the walk, so later
        // siblings are collected as well as descendants.
        if (startCell == part)
            startCell = -1;
        int32_t drawType = 0;
        if (e.Kxi_GetPartsDrawType(part, &drawType) >= 0 && drawType == -7 &&
            e.Kxi_GetPartsDrawTypeEnabled() == 1)
            return -1;
        WireWalkContext ctx = parent;
        int32_t category = 0;
        if (part != 0) {
            int32_t id = -1, attributes = -1;
            e.Kxi_GetWorkPartsID(part, &id, &attributes);
            category = WorkPartsCategory(id, attributes, ctx.workState);
        }
        int32_t shown = 1;
        // The hidden state is inherited: below a hidden part everything counts as hidden, whatever
        // its own display setting says.
        if ((e.Kxi_GetPartsDisp(part, &shown) >= 0 && shown == 0) || (ctx.hiddenState & 1))
            ctx.hiddenState = 16 | 1;
        const int32_t hidden = (ctx.hiddenState & 1) ? 16 : 0;
        // Hidden parts are dropped only if excludeMask contains 16; with a mask of 0 they are
        // collected like the others.
        const bool collect = (ctx.excludeMask & (category | hidden)) == 0 && startCell == -1;
        KxVec3 pos{}, rot{}, size{};
        if (part > 0 && e.Kxi_GetPartsOffset(part, &pos, &rot, &size) >= 0) {
            Mat4 own;
            Mat4FromOffset(own, &pos.x, &size.x, &rot.x);
            // Built from parent.matrix, so the result is not written over one of its own inputs.
            // Part 0, or a part without an offset, keeps the inherited matrix.
            Mat4Multiply(ctx.matrix, own, parent.matrix);
        }
        if (collect) {
            const int32_t model = e.Kxi_GetPartsModelIndex(part);
            if (model >= 0) {
                const int32_t shapes = e.Kxi_GetShapeNum(model);
                for (int32_t s = 0; s < shapes; ++s)
                    Shape(model, s, ctx);
            }
        }
        const int32_t children = e.Kxi_GetChildPartsNum(part);
        for (int32_t i = 0; i < children; ++i) {
            const int32_t child = e.Kxi_GetChildPartsIndex(part, i);
            if (child >= 0)
                Part(child, ctx);
        }
        return 0;
    }
};

} // namespace

// Adds what this part's id says to the inherited state s, then derives the category bit that is
// tested against excludeMask. The caller hands s on to the children, so a part's category depends
// on its ancestors too.
int32_t WorkPartsCategory(int32_t id, int32_t attributes, int32_t& s) {
    if (id == -1) {
        // Setting the top bit makes s negative, which selects the second set of rules below for
        // this part and its descendants.
        if (s & 0x1)
            s |= static_cast<int32_t>(0x80000000u);
    } else if ((id & 0x30000000) == 0x10000000) {
        switch (id & 0xFFFF) {
        case 1: s |= 0x10; break;
        case 4: s |= 0x4; break;
        case 6: s |= 0x20; break;
        case 7: s |= 0x8; break;
        case 9: s |= 0x1; break;
        case 15: s |= 0x40; break;
        default: break;
        }
    } else if ((id & 0x30000000) == 0) {
        s |= (attributes & 0x8) ? 0x20000000 : 0x10000000;
    }
    if (s == 0)
        return 8;
    if (s > 0) {
        // The order is the priority: with both 0x20 and 0x1 set the result is 2, not 1.
        if (s & 0x20)
            return 2;
        if (s & 0x40)
            return 32;
        if (s & 0x1)
            return 1;
        return 0;
    }
    // For example, s of 0x80000001 gives 8; a child with id 0 and attribute 0x8 adds 0x20000000
    // and gives 1.
    if (s & 0x20000000)
        return 1;
    if (s & 0x4)
        return 64;
    if (s & 0x10)
        return 4;
    return 8;
}

// Appends to groups without clearing it. Returns -1 if no scene is loaded or the root part is left
// out; a start part that is never met collects nothing but still returns 0.
int32_t WalkWireParts(int32_t rootPart, int32_t startPart, int32_t excludeMask, int32_t options,
                      WireMaterialTable& materials, std::vector<WireFaceGroup>& groups) {
    IKX3DInterface& e = GetWireSource();
    if (!e.IsLoaded())
        return -1;
    WireWalkContext root;
    root.excludeMask = excludeMask;
    Mat4Identity(root.matrix);
    root.materials = &materials;
    // Start part -1 or 0 collects from the root on.
    Walk w{e, options, startPart <= 0 ? -1 : startPart, groups};
    return w.Part(rootPart, root);
}
