// Colours, textures, their mappings and the material changer.
#include "engine.h"
#include "images/image_cache.h"
#include "kx3d/kx3d.h"
#include "kx3d/kx3d_texfiles.h"
#include "tessellate.h"
#include "tlos/acp.h"
#include "tlos/dynlib.h"
#include "tlos/paths.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>

using namespace kx;

namespace {
constexpr size_t kPathCap = 520;

int32_t ImageFor(const std::string& path) {
    return images::IndexOf(path);
}

// Mapping methods 4 and up measure their divisions as lengths, which are converted between the
// caller's units and the stored ones; for methods below 4 the number passes through unchanged.
// OutLen is the way back and must use the same threshold.
double InLen(int32_t method, float v) {
    return method >= 4 ? In(v) : v;
}
float OutLen(int32_t method, double v) {
    return method >= 4 ? Out(v) : (float)v;
}

// Applies f to every shape of the part's branch.
template <class F> void ForBranchShapes(int32_t part, F f) {
    std::vector<int32_t> ids;
    CollectSubtree(part, ids);
    std::vector<int32_t> done;
    for (int32_t id : ids) {
        int32_t m = D().parts.Get(id)->model;
        const Model* mo = D().models.Get(m);
        if (!mo || std::find(done.begin(), done.end(), m) != done.end())
            continue;
        done.push_back(m); // a shared model is changed once
        for (size_t s = 0; s < mo->shapes.size(); ++s)
            f(m, (int32_t)s);
    }
}

// Counts each shape and each part that names the colour, so a part and its single shape in the
// same colour count as 2.
int32_t UsesOfColor(int32_t c) {
    int32_t n = 0;
    for (int32_t i = 0; i < D().models.Limit(); ++i)
        if (const Model* m = D().models.Get(i))
            for (auto& s : m->shapes)
                n += s.color == c ? 1 : 0;
    for (int32_t i = 0; i < D().parts.Limit(); ++i)
        if (const Part* p = D().parts.Get(i))
            n += p->color == c ? 1 : 0;
    return n;
}

// The buffered tree carries its own parts and models outside the document tables, so it has to be
// walked node by node.
int32_t TreeUsesOfColor(const PartTree::Node& node, int32_t c) {
    int32_t n = node.part.color == c ? 1 : 0;
    if (node.model)
        for (auto& s : node.model->shapes)
            n += s.color == c ? 1 : 0;
    for (auto& child : node.children)
        n += TreeUsesOfColor(child, c);
    return n;
}

int32_t BufferUsesOfColor(int32_t c) {
    int32_t n = S().shapeBuffer && S().shapeBuffer->color == c ? 1 : 0;
    if (S().partsBuffer.root)
        n += TreeUsesOfColor(*S().partsBuffer.root, c);
    return n;
}

// Every reference counts separately: a shape's own texture, each entry of its face lists, and a
// part's texture and environment map. A part that uses the picture for both adds 2.
int32_t UsesOfTexture(int32_t t) {
    int32_t n = 0;
    for (int32_t i = 0; i < D().models.Limit(); ++i)
        if (const Model* m = D().models.Get(i))
            for (auto& s : m->shapes) {
                n += s.texture == t ? 1 : 0;
                for (int32_t pt : s.primTextures)
                    n += pt == t ? 1 : 0;
            }
    for (int32_t i = 0; i < D().parts.Limit(); ++i)
        if (const Part* p = D().parts.Get(i))
            n += (p->texture == t) + (p->envMap == t);
    return n;
}

// The common path for changing one shape: check that it exists, let f change it, then recompute
// its texture coordinates. Passing an f that does nothing is how the Calc functions force a
// recomputation.
template <class F> int32_t EditShape(int32_t model, int32_t shape, F f) {
    if (!GetShape(model, shape))
        return KX_ERR;
    Shape* s = MutShape(model, shape);
    f(*s);
    ApplyTextures(*s);
    return KX_OK;
}

} // namespace

namespace kx {

// Recomputes the texture coordinates of every primitive of a shape from its textures and its
// matrix. Call it after changing a shape's textures, the texture's mapping or the held
// coordinates; a shape without a mesh is left alone.
void ApplyTextures(Shape& s) {
    if (!s.mesh)
        return;
    // The mesh may be shared with other holders, so the work is done on a copy that replaces the
    // shape's pointer at the end. The others keep the old coordinates.
    auto mesh = std::make_shared<Mesh>(*s.mesh);
    Mat4 m = ShapeMatrix(s);
    for (size_t i = 0; i < mesh->size(); ++i) {
        Primitive& p = (*mesh)[i];
        // Held coordinates win, but only where they still fit the primitive: 4 positions need
        // exactly 8 floats. If the mesh has changed since they were taken, the primitive is mapped
        // afresh.
        if (s.holdTCoord && s.customUV && i < s.customUV->size() &&
            (*s.customUV)[i].size() == p.pos.size() * 2) {
            p.uv = (*s.customUV)[i];
            continue;
        }
        // A face list's own texture goes before the shape's; -1 or a missing entry means the
        // shape's. If neither names an existing texture, the primitive keeps the coordinates it
        // has.
        int32_t t =
            i < s.primTextures.size() && s.primTextures[i] >= 0 ? s.primTextures[i] : s.texture;
        if (const TextureRec* tex = D().textures.Get(t))
            MapTexture(p, m, *tex);
    }
    s.mesh = SharedMesh(std::move(mesh));
}

} // namespace kx

KXAPI int32_t Kxi_CreateColor(void) {
    // The limit bounds the indices and not the number of colours, so it is the highest index that
    // matters here.
    if (D().colors.Limit() >= 65535)
        return KX_ERR; // indices fit in 16 bits
    // A new colour starts as a copy of colour 0. That one must exist, and Kxi_DelColor refuses to
    // remove it.
    ColorRec c = *D().colors.Get(0);
    c.name.clear();
    c.blocks.clear();
    return D().colors.Add(c);
}

// Colour 0 is the fallback and cannot be deleted. Shapes that used the deleted colour go to 0,
// while parts go to -1, meaning no colour of their own, so Kxi_GetPartsColor then answers with
// their first shape's colour.
KXAPI int32_t Kxi_DelColor(int32_t color) {
    if (color <= 0 || !D().colors.Has(color))
        return KX_ERR;
    D().colors.Erase(color);
    for (int32_t i = 0; i < D().models.Limit(); ++i)
        if (const Model* m = D().models.Get(i))
            for (size_t s = 0; s < m->shapes.size(); ++s)
                if (m->shapes[s].color == color)
                    D().models.Mut(i)->shapes[s].color = 0;
    for (int32_t i = 0; i < D().parts.Limit(); ++i)
        if (const Part* p = D().parts.Get(i); p && p->color == color)
            D().parts.Mut(i)->color = -1;
    if (S().currentColor == color)
        S().currentColor = 0;
    return KX_OK;
}

KXAPI int32_t Kxi_GetColor(int32_t color, KxColorInfo* info, char* name) {
    const ColorRec* c = D().colors.Get(color);
    if (!c)
        return KX_ERR;
    if (info)
        std::memcpy(info, c->info, 68);
    PutText(name, c->name);
    return KX_OK;
}

KXAPI int32_t Kxi_SetColor(int32_t color, const KxColorInfo* info, const char* name) {
    ColorRec* c = D().colors.Mut(color);
    if (!c)
        return KX_ERR;
    if (info)
        std::memcpy(c->info, info, 68);
    if (name)
        c->name = name;
    return KX_OK;
}

KXAPI int32_t Kxi_GetTopColorIndex(char* name) {
    S().colorCursor = D().colors.NextFrom(0);
    if (const ColorRec* c = D().colors.Get(S().colorCursor))
        PutText(name, c->name);
    return S().colorCursor;
}

// Continues from the shared colour cursor. After the end it returns -1 until Kxi_GetTopColorIndex
// is called again, and `name` is written only when a colour was found.
KXAPI int32_t Kxi_GetNextColorIndex(char* name) {
    if (S().colorCursor < 0)
        return -1;
    S().colorCursor = D().colors.NextFrom(S().colorCursor + 1);
    if (const ColorRec* c = D().colors.Get(S().colorCursor))
        PutText(name, c->name);
    return S().colorCursor;
}

// The number of colours that exist. Indices can have gaps after deletions, so this is no upper
// bound for an index loop; walk with the Top and Next functions instead.
KXAPI int32_t Kxi_GetMaxColorNum(void) {
    return D().colors.Count();
}

KXAPI int32_t Kxi_GetColorUsed(int32_t, int32_t color) {
    return D().colors.Has(color) ? UsesOfColor(color) : KX_ERR;
}

// The scope is tested by bit: 2 and 3 add the buffered shape and part tree, 0 and 1 count the
// document alone.
KXAPI int32_t Kxi_GetColorUsedNumEx(int32_t color, int32_t scope) {
    if (!D().colors.Has(color))
        return KX_ERR;
    // Scope 2 counts the cut-and-copy buffer too, so that a colour a paste would bring back is
    // not deleted from under it.
    return UsesOfColor(color) + ((scope & 2) ? BufferUsesOfColor(color) : 0);
}

KXAPI int32_t Kxi_SetCurrentColor(int32_t color) {
    if (!D().colors.Has(color))
        return KX_ERR;
    S().currentColor = color;
    return KX_OK;
}

KXAPI int32_t Kxi_GetShapeColor(int32_t model, int32_t shape) {
    const Shape* s = GetShape(model, shape);
    return s ? s->color : KX_ERR;
}

KXAPI int32_t Kxi_SetShapeColor(int32_t model, int32_t shape, int32_t color) {
    if (!D().colors.Has(color))
        return KX_ERR;
    return EditShape(model, shape, [&](Shape& s) { s.color = color; });
}

KXAPI int32_t Kxi_GetPartsColor(int32_t part) {
    const Part* p = D().parts.Get(part);
    if (!p)
        return KX_ERR;
    if (p->color >= 0)
        return p->color;
    // A part without a colour of its own shows its first shape's colour.
    if (const Model* m = D().models.Get(p->model); m && !m->shapes.empty())
        return m->shapes[0].color;
    // A part with neither a colour of its own nor any shape reports colour 0.
    return 0;
}

// Colours the part and every shape of its branch. The colour fields of the parts below it are not
// changed, so a child with its own colour still reports that one through Kxi_GetPartsColor.
KXAPI int32_t Kxi_SetPartsColor(int32_t part, int32_t color) {
    if (!D().parts.Has(part) || !D().colors.Has(color))
        return KX_ERR;
    D().parts.Mut(part)->color = color;
    ForBranchShapes(part, [&](int32_t m, int32_t s) { MutShape(m, s)->color = color; });
    return KX_OK;
}

// Adds a new texture at each call, even for a path that is already in use; a caller that wants one
// texture per picture must keep the index, as the material changer does. An unreadable picture is
// no error here and turns up later in the walk over unloaded images.
KXAPI int32_t Kxi_CreateTexture(const char* path) {
    std::string p = InText(path);
    if (p.empty())
        return KX_ERR_ARG;
    TextureRec t;
    t.path = p;
    t.name = platform::FileNamePart(p);
    t.image = ImageFor(p);
    return D().textures.Add(t);
}

KXAPI int32_t Kxi_DeleteTexture(int32_t texture) {
    if (!D().textures.Has(texture))
        return KX_ERR;
    // The texture goes first, so that ApplyTextures below cannot find it any more.
    D().textures.Erase(texture);
    for (int32_t i = 0; i < D().models.Limit(); ++i) {
        const Model* m = D().models.Get(i);
        if (!m)
            continue;
        for (size_t s = 0; s < m->shapes.size(); ++s) {
            const Shape& c = m->shapes[s];
            bool uses = c.texture == texture;
            for (int32_t pt : c.primTextures)
                uses |= pt == texture;
            if (!uses)
                continue;
            Shape* sh = MutShape(i, (int32_t)s);
            if (sh->texture == texture)
                sh->texture = -1;
            // A face list that loses its texture falls back to the shape's, which is why the
            // coordinates are recomputed after both replacements are done.
            for (int32_t& pt : sh->primTextures)
                if (pt == texture)
                    pt = -1;
            ApplyTextures(*sh);
        }
    }
    for (int32_t i = 0; i < D().parts.Limit(); ++i)
        if (const Part* p = D().parts.Get(i);
            p && (p->texture == texture || p->envMap == texture)) {
            Part* q = D().parts.Mut(i);
            if (q->texture == texture)
                q->texture = -1;
            if (q->envMap == texture)
                q->envMap = -1;
        }
    return KX_OK;
}

KXAPI int32_t Kxi_CheckTextureIndex(int32_t texture) {
    return D().textures.Has(texture) ? KX_OK : KX_ERR;
}

// This is the upper bound of the texture indices, not a count: indices below it can be empty, so
// check each with Kxi_CheckTextureIndex.
KXAPI int32_t Kxi_GetMaxTextureNum(void) {
    return D().textures.Limit();
}

// Answers which texture a face list actually shows. A list without its own texture, or a list
// number out of range, gets the shape's texture; Kxi_GetPrimitiveTexture reports just the list's
// own entry.
KXAPI int32_t Kxi_GetTexture(int32_t model, int32_t shape, int32_t list, int32_t, int32_t) {
    const Shape* s = GetShape(model, shape);
    if (!s)
        return KX_ERR;
    if (list >= 0 && list < (int32_t)s->primTextures.size() && s->primTextures[list] >= 0)
        return s->primTextures[list];
    return s->texture;
}

KXAPI int32_t Kxi_GetImageIndex(int32_t texture) {
    // By path, so a texture brought back by undo finds its image in the cache as it is now. A
    // picture that cannot be read has no index: callers then go by the shape's colour.
    const TextureRec* t = D().textures.Get(texture);
    if (!t)
        return KX_ERR;
    int32_t i = ImageFor(t->path);
    return images::Pixels(i) ? i : KX_ERR_NOT_FOUND;
}

KXAPI int32_t Kxi_GetTextureInfo(int32_t texture, int32_t* method, int32_t* direction, float* hDiv,
                                 float* vDiv, int32_t* modulation, int32_t* reverse,
                                 float* rotate) {
    const TextureRec* t = D().textures.Get(texture);
    if (!t)
        return KX_ERR;
    Put(method, t->method);
    Put(direction, t->direction);
    // The stored method decides whether the divisions are turned back into the caller's length
    // units.
    Put(hDiv, OutLen(t->method, t->hDiv));
    Put(vDiv, OutLen(t->method, t->vDiv));
    Put(modulation, t->modulation);
    Put(reverse, t->reverse);
    Put(rotate, t->rotate);
    return KX_OK;
}

KXAPI int32_t Kxi_SetTextureInfo(int32_t texture, int32_t method, int32_t direction, float hDiv,
                                 float vDiv, int32_t modulation, int32_t reverse, float rotate) {
    // Converted before the checks, because a finite input can still become infinite in the
    // conversion or when narrowed to float. Everything is tested before the record is touched, so
    // a refused call changes nothing.
    const float h = (float)InLen(method, hDiv), v = (float)InLen(method, vDiv);
    if (!D().textures.Has(texture) || method < 0 || method > 7 ||
        !Finite({hDiv, vDiv, rotate, h, v}))
        return KX_ERR;
    TextureRec* t = D().textures.Mut(texture);
    t->method = method;
    t->direction = direction;
    t->hDiv = h;
    t->vDiv = v;
    t->modulation = modulation;
    t->reverse = reverse;
    t->rotate = rotate;
    // Shapes keep their present coordinates until one of the Calc functions is run on them.
    return KX_OK;
}

KXAPI int32_t Kxi_GetTextureOffset(int32_t texture, float* x, float* y) {
    const TextureRec* t = D().textures.Get(texture);
    if (!t)
        return KX_ERR;
    Put(x, Out(t->offX));
    Put(y, Out(t->offY));
    return KX_OK;
}

KXAPI int32_t Kxi_SetTextureOffset(int32_t texture, float x, float y) {
    TextureRec* t = D().textures.Mut(texture);
    const float kx = (float)In(x), ky = (float)In(y);
    // Both the given and the converted values must be finite, since scaling a very large number
    // can overflow a float.
    if (!t || !Finite({x, y, kx, ky}))
        return KX_ERR;
    t->offX = kx;
    t->offY = ky;
    return KX_OK;
}

KXAPI int32_t Kxi_GetTextureFilename(int32_t texture, char* path) {
    const TextureRec* t = D().textures.Get(texture);
    if (!t)
        return KX_ERR;
    PutText(path, t->path, kPathCap);
    return KX_OK;
}

KXAPI int32_t Kxi_GetTextureName(int32_t texture, char* name) {
    const TextureRec* t = D().textures.Get(texture);
    if (!t)
        return KX_ERR;
    PutText(name, t->name);
    return KX_OK;
}

KXAPI int32_t Kxi_GetTextureUsed(int32_t texture) {
    return D().textures.Has(texture) ? UsesOfTexture(texture) : KX_ERR;
}

KXAPI int32_t Kxi_GetTextureTransRefInfo(int32_t texture, int32_t* kind, uint8_t* opacity,
                                         double* refraction, int32_t* reflectance) {
    const TextureRec* t = D().textures.Get(texture);
    if (!t)
        return KX_ERR;
    Put(kind, t->trKind);
    // The opacity is stored as any integer but returned as a byte, so it is limited first: 300
    // gives 255 and not the 44 that a plain cast would leave.
    Put(opacity, (uint8_t)std::clamp(t->trOpacity, 0, 255));
    Put(refraction, t->trRefraction);
    Put(reflectance, t->trReflect);
    return KX_OK;
}

KXAPI int32_t Kxi_SetTextureTransRefInfo(int32_t texture, int32_t kind, int32_t opacity,
                                         double refraction, int32_t reflectance) {
    TextureRec* t = D().textures.Mut(texture);
    if (!t)
        return KX_ERR;
    t->trKind = kind;
    t->trOpacity = opacity;
    t->trRefraction = refraction;
    t->trReflect = reflectance;
    return KX_OK;
}

KXAPI int32_t Kxi_GetTextureSpecularEmission(int32_t texture, float* specular, float* emission,
                                             float* power) {
    const TextureRec* t = D().textures.Get(texture);
    if (!t)
        return KX_ERR;
    if (specular)
        std::memcpy(specular, t->specular, sizeof t->specular);
    if (emission)
        std::memcpy(emission, t->emission, sizeof t->emission);
    Put(power, t->power);
    return KX_OK;
}

// A null array leaves those values unchanged, but the power is set on every call.
KXAPI int32_t Kxi_SetTextureSpecularEmission(int32_t texture, const float* specular,
                                             const float* emission, float power) {
    TextureRec* t = D().textures.Mut(texture);
    if (!t)
        return KX_ERR;
    if (specular)
        std::memcpy(t->specular, specular, sizeof t->specular);
    if (emission)
        std::memcpy(t->emission, emission, sizeof t->emission);
    t->power = power;
    return KX_OK;
}

KXAPI int32_t Kxi_GetTextureBumpInfo(int32_t texture, int32_t* kind, float* amount) {
    const TextureRec* t = D().textures.Get(texture);
    if (!t)
        return KX_ERR;
    Put(kind, t->bumpKind);
    Put(amount, t->bumpAmount);
    return KX_OK;
}

// Swaps the picture under an existing index, so shapes and parts keep their links and the mapping
// settings stay as they are.
KXAPI int32_t Kxi_ChangeTextureImage(int32_t texture, const char* path) {
    std::string p = InText(path);
    if (p.empty() || !D().textures.Has(texture))
        return KX_ERR;
    TextureRec* t = D().textures.Mut(texture);
    t->path = p;
    t->name = platform::FileNamePart(p);
    t->image = ImageFor(p);
    return KX_OK;
}

KXAPI int32_t Kxi_ClearUnloadedTexture(int32_t) {
    // The textures asked about so far leave the list, and pictures nothing uses are freed.
    std::set<std::string> used;
    // All paths must be gathered before anything is freed, because several textures can share one
    // picture.
    for (int32_t i = D().textures.NextFrom(0); i >= 0; i = D().textures.NextFrom(i + 1)) {
        const TextureRec* t = D().textures.Get(i);
        used.insert(t->path);
        if (!images::Pixels(ImageFor(t->path)))
            S().dismissedImages.insert({i, t->path});
    }
    images::FreeUnused([&](const std::string& path) { return used.count(path) > 0; });
    // Ends a running walk; Kxi_GetUnloadedImageNext gives -1 until the walk is restarted from the
    // top.
    S().unloadedCursor = -1;
    return KX_OK;
}

// Finds the next texture whose picture has no pixels and has not been dismissed by
// Kxi_ClearUnloadedTexture, and leaves the cursor on it. At the end it writes an empty name and
// returns -1.
static int32_t NextUnloaded(int32_t from, char* name) {
    for (int32_t i = D().textures.NextFrom(from); i >= 0; i = D().textures.NextFrom(i + 1)) {
        const TextureRec* t = D().textures.Get(i);
        if (!images::Pixels(ImageFor(t->path)) && !S().dismissedImages.count({i, t->path})) {
            PutText(name, t->path, kPathCap);
            return S().unloadedCursor = i;
        }
    }
    PutText(name, "");
    return S().unloadedCursor = -1;
}

KXAPI int32_t Kxi_GetUnloadedImageTop(char* name) {
    return NextUnloaded(0, name);
}

KXAPI int32_t Kxi_GetUnloadedImageNext(char* name) {
    if (S().unloadedCursor < 0)
        return -1;
    return NextUnloaded(S().unloadedCursor + 1, name);
}

KXAPI int32_t Kxi_GetShapeTexture(int32_t model, int32_t shape) {
    const Shape* s = GetShape(model, shape);
    return s ? s->texture : KX_ERR;
}

// Sets the shape's own texture and maps it at once. Face lists with a texture of their own keep
// showing that.
KXAPI int32_t Kxi_SetShapeTexture(int32_t model, int32_t shape, int32_t texture) {
    if (!D().textures.Has(texture))
        return KX_ERR;
    return EditShape(model, shape, [&](Shape& s) { s.texture = texture; });
}

// The held coordinates are dropped together with the texture; otherwise ApplyTextures would keep
// laying them over the next texture given to the shape. Textures on single face lists stay.
KXAPI int32_t Kxi_RemoveShapeTexture(int32_t model, int32_t shape) {
    return EditShape(model, shape, [](Shape& s) {
        s.texture = -1;
        s.holdTCoord = false;
        s.customUV.reset();
    });
}

KXAPI int32_t Kxi_CalcShapeTexture(int32_t model, int32_t shape) {
    return EditShape(model, shape, [](Shape&) {});
}

// The coordinates computed for the shape's pictures are laid on its faces: the shape keeps the
// texture it has now, whatever was backed up before.
KXAPI int32_t Kxi_RestoreShapeTexture(int32_t model, int32_t shape, int32_t) {
    return Kxi_CalcShapeTexture(model, shape);
}

// Changes the divisions in the texture itself, so all users of the texture are affected once their
// coordinates are recomputed. The texture's stored method tells whether the numbers are lengths.
static int32_t Resize(int32_t texture, float hDiv, float vDiv) {
    TextureRec* t = D().textures.Mut(texture);
    if (!t)
        return KX_ERR;
    const float h = (float)InLen(t->method, hDiv), v = (float)InLen(t->method, vDiv);
    if (!Finite({hDiv, vDiv, h, v}))
        return KX_ERR;
    t->hDiv = h;
    t->vDiv = v;
    return KX_OK;
}

KXAPI int32_t Kxi_ResizeShapeTexture(int32_t model, int32_t shape, float hDiv, float vDiv) {
    const Shape* s = GetShape(model, shape);
    if (!s || Resize(s->texture, hDiv, vDiv) < 0)
        return KX_ERR;
    // Just this shape is mapped again here; other shapes with the same texture follow when they
    // are next recomputed.
    return EditShape(model, shape, [](Shape&) {});
}

KXAPI int32_t Kxi_GetPrimitiveTexture(int32_t model, int32_t shape, int32_t list) {
    const Shape* s = GetShape(model, shape);
    if (!s || list < 0 || list >= (int32_t)s->primTextures.size())
        return KX_ERR;
    return s->primTextures[list];
}

KXAPI int32_t Kxi_SetPrimitiveTexture(int32_t model, int32_t shape, int32_t list, int32_t texture) {
    const Shape* s = GetShape(model, shape);
    if (!s || !D().textures.Has(texture) || list < 0 || list >= (int32_t)s->primTextures.size())
        return KX_ERR;
    return EditShape(model, shape, [&](Shape& sh) { sh.primTextures[list] = texture; });
}

KXAPI int32_t Kxi_RemovePrimitiveTexture(int32_t model, int32_t shape, int32_t list) {
    const Shape* s = GetShape(model, shape);
    if (!s || list < 0 || list >= (int32_t)s->primTextures.size())
        return KX_ERR;
    // -1 hands the list back to the shape's texture, and the recomputation maps it accordingly.
    return EditShape(model, shape, [&](Shape& sh) { sh.primTextures[list] = -1; });
}

// The list number is checked, but the whole shape is recomputed, since ApplyTextures works on all
// primitives together.
KXAPI int32_t Kxi_CalcPrimitiveTexture(int32_t model, int32_t shape, int32_t list) {
    const Shape* s = GetShape(model, shape);
    if (!s || list < 0 || list >= (int32_t)s->primTextures.size())
        return KX_ERR;
    return EditShape(model, shape, [](Shape&) {});
}

KXAPI int32_t Kxi_ResizePrimitiveTexture(int32_t model, int32_t shape, int32_t list, float hDiv,
                                         float vDiv) {
    // If the list has no texture of its own, this finds the shape's, and it is that one which gets
    // resized.
    int32_t t = Kxi_GetTexture(model, shape, list, 0, 0);
    if (t < 0 || Resize(t, hDiv, vDiv) < 0)
        return KX_ERR;
    return EditShape(model, shape, [](Shape&) {});
}

// Sets the texture on the part and on every shape of its branch without recomputing coordinates.
// Follow it with Kxi_CalcPartsTexture, as Kxi_PartsTexCopy and Kxi_ChangeMaterial do.
KXAPI int32_t Kxi_SetPartsTexture(int32_t part, int32_t texture) {
    if (!D().parts.Has(part) || !D().textures.Has(texture))
        return KX_ERR;
    D().parts.Mut(part)->texture = texture;
    ForBranchShapes(part, [&](int32_t m, int32_t s) { MutShape(m, s)->texture = texture; });
    return KX_OK;
}

KXAPI int32_t Kxi_RemovePartsTexture(int32_t part) {
    if (!D().parts.Has(part))
        return KX_ERR;
    D().parts.Mut(part)->texture = -1;
    // Held coordinates must be released before ApplyTextures runs, or they would be laid on the
    // faces again.
    ForBranchShapes(part, [&](int32_t m, int32_t s) {
        Shape* sh = MutShape(m, s);
        sh->texture = -1;
        sh->holdTCoord = false;
        sh->customUV.reset();
        ApplyTextures(*sh);
    });
    return KX_OK;
}

KXAPI int32_t Kxi_CalcPartsTexture(int32_t part) {
    if (!D().parts.Has(part))
        return KX_ERR;
    ForBranchShapes(part, [&](int32_t m, int32_t s) { ApplyTextures(*MutShape(m, s)); });
    return KX_OK;
}

// The same for every shape of the part's branch.
KXAPI int32_t Kxi_RestorePartsTexture(int32_t part, int32_t) {
    return Kxi_CalcPartsTexture(part);
}

// Takes the source part's texture or, failing that, its first shape's. If there is none at all,
// the target's texture is removed, so the two end up alike.
KXAPI int32_t Kxi_PartsTexCopy(int32_t fromPart, int32_t toPart) {
    const Part* f = D().parts.Get(fromPart);
    if (!f || !D().parts.Has(toPart))
        return KX_ERR;
    int32_t t = f->texture;
    if (t < 0)
        if (const Model* m = D().models.Get(f->model); m && !m->shapes.empty())
            t = m->shapes[0].texture;
    if (t < 0)
        return Kxi_RemovePartsTexture(toPart);
    if (Kxi_SetPartsTexture(toPart, t) < 0)
        return KX_ERR;
    return Kxi_CalcPartsTexture(toPart);
}

// Freezes the present coordinates: one array per primitive is saved in mesh order, and
// ApplyTextures lays them back in place of computed ones. Kxi_RemoveShapeTexture and
// Kxi_RemovePartsTexture end the hold.
KXAPI int32_t Kxi_SetShapeHoldTCoord(int32_t model, int32_t shape) {
    const Shape* c = GetShape(model, shape);
    if (!c)
        return KX_ERR;
    auto uv = std::make_shared<std::vector<std::vector<float>>>();
    if (c->mesh)
        for (auto& p : *c->mesh)
            uv->push_back(p.uv);
    Shape* s = MutShape(model, shape);
    s->customUV = uv;
    s->holdTCoord = true;
    return KX_OK;
}

KXAPI int32_t Kxi_ChkShapeHoldTCoord(int32_t model, int32_t shape) {
    const Shape* s = GetShape(model, shape);
    if (!s)
        return KX_ERR;
    return s->holdTCoord ? 1 : 0;
}

KXAPI int32_t Kxi_GetEnvironmentMap(int32_t part) {
    const Part* p = D().parts.Get(part);
    return p ? p->envMap : KX_ERR;
}

KXAPI int32_t Kxi_SetEnvironmentMap(int32_t part, int32_t texture, int32_t) {
    if (!D().parts.Has(part) || (texture >= 0 && !D().textures.Has(texture)))
        return KX_ERR;
    D().parts.Mut(part)->envMap = texture < 0 ? -1 : texture;
    return KX_OK;
}

KXAPI int32_t Kxi_SetForceModulation(int32_t value) {
    S().forceModulation = value;
    return KX_OK;
}

// Texture-file tags are read through the texture library, bound when first needed; the handle
// is the one that library's OpenKTB gave the caller.
namespace {
struct TexLib {
    int32_t (*search)(void*, const char*) = nullptr;
    int32_t (*kind)(void*, int32_t, int32_t*) = nullptr;
    int32_t (*data)(void*, int32_t, void*) = nullptr;
};

const TexLib* Texhandle() {
    // Loading is tried once, on first use, and the outcome is kept: if the library is missing
    // then, later calls fail as well without trying again.
    static TexLib lib = [] {
        TexLib t;
        platform::HMODULE h = platform::LoadLibrary("Texhandle.dll");
        if (!h)
            return t;
        t.search = platform::GetProc<decltype(t.search)>(h, "SearchAttributeTag");
        t.kind = platform::GetProc<decltype(t.kind)>(h, "GetKind");
        t.data = platform::GetProc<decltype(t.data)>(h, "GetData");
        return t;
    }();
    // The library counts as present only when all three functions were found, so callers need no
    // check on each pointer.
    return lib.search && lib.kind && lib.data ? &lib : nullptr;
}

enum { kTagString = 1, kTagInt = 2, kTagDouble = 3 };

// The tag's value as text (numbers in decimal); false when the key is missing.
bool KtbValue(intptr_t handle, const char* key, std::string& text, int32_t& kind) {
    const TexLib* t = Texhandle();
    if (!t || !handle || !key)
        return false;
    void* h = reinterpret_cast<void*>(handle);
    int32_t i = t->search(h, key);
    if (i < 0 || t->kind(h, i, &kind) <= 0)
        return false;
    // Numbers sit in the tag itself; only strings and bytes are sized first.
    int32_t n = kind == kTagInt || kind == kTagDouble ? 8 : t->data(h, i, nullptr);
    // Refuses empty values and sizes above 16 MiB, so that a damaged file cannot ask for a huge
    // buffer.
    if (n <= 0 || n > (1 << 24))
        return false;
    std::string buf(n, '\0');
    if (t->data(h, i, buf.data()) <= 0)
        return false;
    if (kind == kTagInt && n >= 4) {
        int32_t v;
        std::memcpy(&v, buf.data(), 4);
        text = std::to_string(v);
    } else if (kind == kTagDouble && n >= 8) {
        double v;
        std::memcpy(&v, buf.data(), 8);
        text = std::to_string(v);
    } else {
        // Cut at the first zero byte, so a terminator or padding stored with the string does not
        // end up in the text.
        text = std::string(buf.c_str());
    }
    return true;
}
} // namespace

// On failure the caller's buffer gets an empty text, so it holds no leftover from an earlier key.
KXAPI int32_t Kxi_KTBGetAttributeData(intptr_t handle, const char* key, char* value) {
    std::string text;
    int32_t kind = 0;
    if (!KtbValue(handle, key, text, kind)) {
        PutText(value, "");
        return KX_ERR_NOT_FOUND;
    }
    PutText(value, text, 1024);
    return KX_OK;
}

KXAPI int32_t Kxi_KTBGetAttributeLong(intptr_t handle, const char* key, int32_t* value) {
    std::string text;
    int32_t kind = 0;
    char* end = nullptr;
    long v = 0;
    if (KtbValue(handle, key, text, kind))
        v = std::strtol(text.c_str(), &end, 10);
    // `end` stays null when the key was not found and equals the start of the text when it begins
    // with no number; both give 0 and an error. A double tag of 2.5 arrives as "2.500000" and
    // yields 2.
    if (!end || end == text.c_str()) {
        Put(value, 0);
        return KX_ERR_NOT_FOUND;
    }
    Put(value, (int32_t)v);
    return KX_OK;
}

// The reflection and specular records of a texture file, read through the texture library.
namespace {
struct TexFileLib {
    void* (*open)(const char*) = nullptr;
    int32_t (*close)(void*) = nullptr;
    int32_t (*search)(void*, int32_t, int32_t, const char*) = nullptr;
    int32_t (*data)(void*, int32_t, void*) = nullptr;
};

// Bound separately from Texhandle above, because reading by path needs the open and close
// functions, which a caller with its own handle does not.
const TexFileLib* TexFiles() {
    static TexFileLib lib = [] {
        TexFileLib t;
        if (platform::HMODULE h = platform::LoadLibrary("Texhandle.dll")) {
            t.open = platform::GetProc<decltype(t.open)>(h, "OpenKTB");
            t.close = platform::GetProc<decltype(t.close)>(h, "CloseKTB");
            t.search = platform::GetProc<decltype(t.search)>(h, "SearchTag");
            t.data = platform::GetProc<decltype(t.data)>(h, "GetData");
        }
        return t;
    }();
    return lib.open && lib.close && lib.search && lib.data ? &lib : nullptr;
}

// A byte record (texture class 2, kind 4) of at least `size` bytes; false when the file, the
// library or the record is missing or the record is short.
bool ReadTextureRecord(const char* path, const char* tag, void* out, size_t size) {
    const TexFileLib* t = TexFiles();
    if (!t || !path || !*path)
        return false;
    void* h = t->open(path);
    if (!h)
        return false;
    bool ok = false;
    const int32_t i = t->search(h, 2, 4, tag);
    const int32_t n = i >= 0 ? t->data(h, i, nullptr) : -1;
    // A longer record is accepted and only its first `size` bytes are used: for a size of 13, a
    // record of 20 bytes passes and one of 12 does not. Above 1 MiB it is refused.
    if (n >= (int32_t)size && n <= (1 << 20)) {
        std::string buf((size_t)n, '\0');
        if (t->data(h, i, buf.data()) > 0) {
            std::memcpy(out, buf.data(), size);
            ok = true;
        }
    }
    // Reached whether or not the record was read, so every file that was opened is closed again.
    t->close(h);
    return ok;
}

#pragma pack(push, 1)
// The layout must match the file byte for byte: 4 + 1 + 4 + 4 = 13. Without the packing, the
// compiler would align the floats and the record would grow to 16.
struct KtbReflectionRecord {
    int32_t kind;
    uint8_t transparency; // percent
    float refraction;
    float reflectance; // percent
};
struct KtbSpecularRecord {
    float specular[3], emission[3], power;
};
#pragma pack(pop)
static_assert(sizeof(KtbReflectionRecord) == 13 && sizeof(KtbSpecularRecord) == 28);
} // namespace

KXAPI int32_t Mci_KTBGetRefInfoFromFile(const char* path, int32_t* kind, int32_t* transparency,
                                        float* refraction, int32_t* reflectance) {
    KtbReflectionRecord r{};
    if (!ReadTextureRecord(path, "反射方法", &r, sizeof r))
        return KX_ERR_NOT_FOUND;
    Put(kind, r.kind);
    // A byte can hold up to 255, so it is capped at 100 percent.
    Put(transparency, (int32_t)std::min<uint8_t>(r.transparency, 100));
    Put(refraction, std::isfinite(r.refraction) ? r.refraction : 1.0f);
    // A value that is not finite becomes 0, since converting it to an integer would be undefined.
    // Others are limited to 0 to 100 and rounded, so 49.7 gives 50.
    const float reflect = std::isfinite(r.reflectance) ? std::clamp(r.reflectance, 0.0f, 100.0f) : 0.0f;
    Put(reflectance, (int32_t)std::nearbyint(reflect));
    return KX_OK;
}

KXAPI int32_t Mci_KTBGetSpecularInfoFromFile(const char* path, float* specular, float* emission,
                                             float* power) {
    KtbSpecularRecord r{};
    if (!ReadTextureRecord(path, "反射/発光", &r, sizeof r))
        return KX_ERR_NOT_FOUND;
    if (specular)
        std::memcpy(specular, r.specular, sizeof r.specular);
    if (emission)
        std::memcpy(emission, r.emission, sizeof r.emission);
    Put(power, r.power);
    return KX_OK;
}

KXAPI int32_t Kxi_GetBmpSize(const char* path, int32_t* width, int32_t* height, int32_t* bits,
                             int32_t* length) {
    std::ifstream f(InText(path), std::ios::binary);
    // 30 bytes reach just past the last field used, the 16-bit depth at offset 28. A shorter file
    // is refused.
    uint8_t h[30] = {};
    if (!f.read(reinterpret_cast<char*>(h), sizeof h))
        return KX_ERR;
    // BMP numbers are little-endian and are put together byte by byte, independent of the
    // machine's order: 36 10 00 00 in hex gives 0x1036, or 4150. The top byte is made unsigned
    // before the shift to keep it out of the sign bit.
    auto u32 = [&](int o) {
        return (uint32_t)h[o] | h[o + 1] << 8 | h[o + 2] << 16 | (uint32_t)h[o + 3] << 24;
    };
    auto u16 = [&](int o) { return (uint16_t)(h[o] | h[o + 1] << 8); };
    if (h[0] != 'B' || h[1] != 'M')
        return KX_ERR;
    uint32_t infoSize = u32(14);
    int32_t w, ht, b;
    if (infoSize == 12) { // the old core header keeps 16-bit sizes
        w = (int16_t)u16(18);
        ht = (int16_t)u16(20);
        b = u16(24);
    } else if (infoSize >= 40) {
        w = (int32_t)u32(18);
        ht = (int32_t)u32(22);
        b = u16(28);
    } else {
        return KX_ERR;
    }
    uint32_t size = u32(2);
    // A height of -2147483648 (top-down) has no positive size; a depth BMP does not have is
    // no bitmap.
    if (w <= 0 || ht == 0 || ht == INT32_MIN || size < 26 || size > 0x7FFFFFFF)
        return KX_ERR;
    if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32)
        return KX_ERR;
    Put(width, w);
    // A negative height marks rows stored from the top down; the caller gets the plain size, 600
    // for -600.
    Put(height, ht < 0 ? -ht : ht);
    Put(bits, b);
    Put(length, (int32_t)size);
    return KX_OK;
}

// The material changer. A style file is an ini text in the system code page:
//   [Material]
//   <work-part kind>=<texture image path, relative to the style file's folder>
// ChangeMaterial lays the kind's texture on every floor-plan work part of that kind.
namespace {
// The style now in force, from work-part kind to picture path. g_styleTextures remembers the
// texture made for each path, so that all parts with the same picture share one texture.
std::map<int32_t, std::string> g_style;
std::map<std::string, int32_t> g_styleTextures;
} // namespace

KXAPI int32_t Kxi_SetOrgMaterial(void) {
    S().orgMaterial = D();
    return KX_OK;
}

KXAPI int32_t Kxi_SetInterMaterial(const char* path, const char* file) {
    return Kxi_SetInterMaterialEx(path, file, -1);
}

KXAPI int32_t Kxi_SetInterMaterialEx(const char* path, const char* file, int32_t room) {
    S().interMaterialPath = InText(path);
    S().interMaterialFile = InText(file);
    S().interMaterialRoom = room;
    return KX_OK;
}

// Must come before Kxi_ChangeMaterial, which refuses to work until this has succeeded. If the file
// cannot be opened, a style loaded earlier stays in force.
KXAPI int32_t Kxi_beginChangeMaterial(const char* styleFile) {
    std::ifstream f(InText(styleFile), std::ios::binary);
    if (!f)
        return KX_ERR_NOT_FOUND;
    g_style.clear();
    g_styleTextures.clear();
    std::string dir = platform::DirPart(InText(styleFile)), line, section;
    while (std::getline(f, line)) {
        std::string t = acp::Decode(line);
        // The file is read in binary mode, so a Windows line end leaves its carriage return here;
        // left in place, it would become part of the path.
        while (!t.empty() && (t.back() == '\r' || t.back() == ' '))
            t.pop_back();
        if (t.empty() || t[0] == ';')
            continue;
        if (t[0] == '[') {
            section = acp::ToLowerAscii(t);
            continue;
        }
        size_t eq = t.find('=');
        // The section name was lowered to compare without regard to case. Entries before the first
        // section or in another one are ignored.
        if (section != "[material]" || eq == std::string::npos)
            continue;
        char* end = nullptr;
        // Reads the number at the start of the line and stops at the equals sign: "12=wood.jpg"
        // gives kind 12. A line that does not start with a number is skipped.
        long kind = std::strtol(t.c_str(), &end, 10);
        if (end == t.c_str())
            continue;
        std::string p = platform::NormalizeForeignPath(t.substr(eq + 1));
        if (!p.empty() && p[0] != '/')
            p = platform::JoinPath(dir, p);
        // If a kind appears twice, the later line wins.
        g_style[(int32_t)kind] = p;
    }
    S().changing = true;
    S().changeStyle = InText(styleFile);
    return KX_OK;
}

// Returns the number of parts changed, which is 0 when nothing in the branch matches. A mode other
// than 1 is accepted but changes nothing.
KXAPI int32_t Kxi_ChangeMaterial(int32_t mode, int32_t part, int32_t) {
    if (!S().changing || !D().parts.Has(part))
        return KX_ERR;
    if (mode != 1)
        return KX_OK;
    std::vector<int32_t> ids;
    CollectSubtree(part, ids);
    int32_t changed = 0;
    for (int32_t id : ids) {
        const Part* p = D().parts.Get(id);
        // Of these two bits, bit 28 must be set and bit 29 clear: 0x10000005 passes with kind 5,
        // while 0x30000005 and 0x00000005 are skipped. The kind itself is in the low 16 bits.
        if ((p->workId & 0x30000000) != 0x10000000)
            continue;
        auto it = g_style.find(p->workId & 0xFFFF);
        if (it == g_style.end())
            continue;
        auto known = g_styleTextures.find(it->second);
        int32_t tex = known != g_styleTextures.end() ? known->second : -1;
        // The remembered texture may have been deleted since, so it is checked and made again if
        // needed. The initial -1 takes the same way.
        if (!D().textures.Has(tex))
            tex = g_styleTextures[it->second] = Kxi_CreateTexture(it->second.c_str());
        if (tex < 0 || Kxi_SetPartsTexture(id, tex) < 0)
            continue;
        // Setting the texture does not map it, so the coordinates are computed here for the part's
        // whole branch.
        Kxi_CalcPartsTexture(id);
        ++changed;
    }
    return changed;
}

// Drops the style and the remembered textures. The textures themselves stay in the document, since
// the parts now use them.
KXAPI int32_t Kxi_endChangeMaterial(void) {
    S().changing = false;
    g_style.clear();
    g_styleTextures.clear();
    return KX_OK;
}

KXAPI int32_t Kxi_SetExtraColorModeByChanger(int32_t mode) {
    S().extraColorMode = mode;
    return KX_OK;
}

KXAPI int32_t Kxi_SetExtraSizeCodeByChanger(int32_t code) {
    S().extraSizeCode = code;
    return KX_OK;
}
