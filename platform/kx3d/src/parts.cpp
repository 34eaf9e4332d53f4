// Part tree, models, part switches and attribute records.
#include "engine.h"
#include "kx3d/kx3d.h"

#include <algorithm>
#include <cstring>

using namespace kx;

namespace {
// One walk is shared by all callers: Kxi_GetTopPartsIndex fills this list of ids and
// Kxi_GetNextPartsIndex reads on from g_walkPos. Starting a second walk drops the first, so two
// cannot be interleaved.
std::vector<int32_t> g_walk;
size_t g_walkPos = 0;

// The deleted-parts buffer is named by a handle no part id reaches.
constexpr int32_t kDeletedPartsHandle = 0x7FFF0001;
// Passed to PutText for attribute and maker texts in place of its default limit; kPathCap does the
// same for object paths.
constexpr size_t kAttributeCap = 4096;
constexpr size_t kPathCap = 520;

// A hidden part counts as missing here, so the calls that look up through P answer for it as they
// do for an unknown id. Only the part's own flag is tested, not those of its ancestors.
const Part* P(int32_t id) {
    const Part* p = D().parts.Get(id);
    return p && !p->hidden ? p : nullptr;
}
// The visibility test comes first, so Mut is reached only for a part that P accepts. Use P for
// reading and this for writing.
Part* MP(int32_t id) {
    return P(id) ? D().parts.Mut(id) : nullptr;
}
} // namespace

// Takes a snapshot of the tree and hands out its first id, leaving g_walkPos at 1 for
// Kxi_GetNextPartsIndex. Parts created later are not in the snapshot and stay unvisited until the
// next call here.
KXAPI int32_t Kxi_GetTopPartsIndex(void) {
    g_walk.clear();
    CollectSubtree(0, g_walk);
    g_walkPos = 0;
    return g_walk.empty() ? -1 : g_walk[g_walkPos++];
}

KXAPI int32_t Kxi_GetNextPartsIndex(void) {
    // With a snapshot of 0, 4, 7 and part 4 deleted after 0 was returned, the loop passes over 4
    // and returns 7. Once the list is used up, further calls keep returning -1.
    while (g_walkPos < g_walk.size()) {
        int32_t id = g_walk[g_walkPos++];
        if (P(id))
            return id; // skip parts deleted during the walk
    }
    return -1;
}

// Last means the highest id among the parts not hidden, found by scanning the table downwards; it
// need not be the last part in tree order.
KXAPI int32_t Kxi_GetLastPartsIndex(void) {
    for (int32_t i = D().parts.Limit() - 1; i >= 0; --i)
        if (P(i))
            return i;
    return -1;
}

KXAPI int32_t Kxi_GetPartsNum(void) {
    // A list of its own, so that counting does not disturb a walk in progress in g_walk.
    std::vector<int32_t> ids;
    CollectSubtree(0, ids);
    return (int32_t)ids.size();
}

KXAPI int32_t Kxi_CheckPartsIndex(int32_t part) {
    return P(part) ? 0 : KX_ERR;
}

KXAPI int32_t Kxi_IsTopParts(int32_t part) {
    const Part* p = P(part);
    if (!p)
        return KX_ERR;
    // The answer 0 covers part 0 and the parts directly under it; 1 means the part lies deeper.
    return part == 0 || p->parent == 0 ? 0 : 1;
}

KXAPI int32_t Kxi_GetParentPartsIndex(int32_t part) {
    const Part* p = P(part);
    return p ? p->parent : KX_ERR;
}

KXAPI int32_t Kxi_GetChildPartsNum(int32_t part) {
    const Part* p = P(part);
    return p ? (int32_t)p->children.size() : KX_ERR;
}

// Valid indices run from 0 to Kxi_GetChildPartsNum minus 1. Deleting, hiding or moving a child
// shifts those after it, so an index holds only while the child list is unchanged.
KXAPI int32_t Kxi_GetChildPartsIndex(int32_t part, int32_t index) {
    const Part* p = P(part);
    if (!p || index < 0 || index >= (int32_t)p->children.size())
        return KX_ERR;
    return p->children[index];
}

KXAPI int32_t Kxi_CreateChildParts(int32_t parent) {
    if (!P(parent))
        return KX_ERR;
    Part p;
    p.parent = parent;
    int32_t id = D().parts.Add(p);
    // The tree is stored in both directions, the child's parent field and the parent's child list,
    // and both must agree. The parent is looked up after Add, so no pointer is held while the
    // table grows.
    D().parts.Mut(parent)->children.push_back(id);
    return id;
}

KXAPI int32_t Kxi_DeleteParts(int32_t part) {
    if (part <= 0 || !P(part))
        return KX_ERR;
    // The ids are gathered before RemovePart, while the branch can still be walked.
    // Kxi_DoesContainParts later searches them when asked about the deleted-parts handle.
    std::vector<int32_t> ids;
    CollectSubtree(part, ids);
    S().deletedIds.insert(S().deletedIds.end(), ids.begin(), ids.end());
    RemovePart(part);
    return KX_OK;
}

// The part leaves its parent's child list but keeps its record, id and own children. Nothing goes
// into deletedIds, so the deleted-parts handle does not report it.
KXAPI int32_t Kxi_HideParts(int32_t part) {
    Part* p = part > 0 ? MP(part) : nullptr;
    if (!p)
        return KX_ERR;
    if (Part* par = D().parts.Mut(p->parent))
        std::erase(par->children, part);
    // Looked up again because Mut was called for the parent in between.
    p = D().parts.Mut(part);
    p->hidden = true;
    return KX_OK;
}

KXAPI int32_t Kxi_CopyParts(int32_t part, int32_t mode) {
    const Part* p = part > 0 ? P(part) : nullptr;
    if (!p)
        return KX_ERR;
    // Only mode 1 links; other values make a plain copy. The same flag must go to both CaptureTree
    // and InsertTree. The result is placed under the parent of the source part.
    bool link = mode == 1;
    return InsertTree(CaptureTree(part, link), p->parent, link);
}

KXAPI int32_t Kxi_MoveParts(int32_t part, int32_t newParent) {
    const Part* p = part > 0 ? P(part) : nullptr;
    // A target inside the part's own branch is refused, as it would close a loop in the tree.
    // Position, rotation and size are left as they are by a move.
    if (!p || !P(newParent) || IsAncestor(part, newParent))
        return KX_ERR;
    // Moving a part under its own parent takes it to the end of the children, as any move does.
    if (Part* old = D().parts.Mut(p->parent))
        std::erase(old->children, part);
    // The append must follow the erase. With children 4, 7, 9, moving 4 under the same parent
    // gives 7, 9, 4; appending first would let std::erase remove both entries of 4.
    D().parts.Mut(newParent)->children.push_back(part);
    D().parts.Mut(part)->parent = newParent;
    return KX_OK;
}

KXAPI int32_t Kxi_DivideParts(int32_t part, int32_t maxLength) {
    if (!P(part))
        return KX_ERR;
    // Zero and negative lengths all become 0, so they compare equal in the test below.
    double len = maxLength > 0 ? maxLength : 0;
    std::vector<int32_t> ids;
    CollectSubtree(part, ids);
    for (int32_t id : ids) {
        int32_t m = P(id)->model;
        const Model* mo = D().models.Get(m);
        if (!mo)
            continue;
        for (size_t s = 0; s < mo->shapes.size(); ++s) {
            Shape* sh = MutShape(m, (int32_t)s);
            // A model may hang on several parts of the branch; its shapes are rebuilt at the first
            // one and skipped at the others, since the length already matches.
            if (sh->divideLen == len)
                continue;
            sh->divideLen = len;
            Rebuild(*sh);
        }
    }
    return KX_OK;
}

KXAPI int32_t Kxi_DoesContainParts(int32_t part, int32_t child) {
    // With the deleted-parts handle as child the roles turn round: the question is whether part
    // itself was deleted. An id that is live again answers 0 even though it is still listed.
    if (child == kDeletedPartsHandle) {
        auto& d = S().deletedIds;
        return std::find(d.begin(), d.end(), part) != d.end() && !P(part) ? 1 : 0;
    }
    if (!P(part) || !P(child))
        return 0;
    return IsAncestor(part, child) ? 1 : 0;
}

KXAPI int32_t Kxi_GetDeletePartsBuffer(void) {
    return kDeletedPartsHandle;
}

KXAPI int32_t Kxi_GetPartsName(int32_t part, char* name) {
    const Part* p = P(part);
    if (!p)
        return KX_ERR;
    PutText(name, p->name);
    return KX_OK;
}

KXAPI int32_t Kxi_SetPartsName(int32_t part, const char* name) {
    Part* p = MP(part);
    if (!p)
        return KX_ERR;
    p->name = InText(name);
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsOffset(int32_t part, KxVec3* position, KxVec3* rotation, KxVec3* size) {
    const Part* p = P(part);
    if (!p)
        return KX_ERR;
    // Position goes through OutV, rotation and size through OutPlain. Kxi_SetPartsOffset pairs
    // these with InV and ToV, and a change to one side needs the same change on the other.
    OutV(p->pos, position);
    OutPlain(p->rot, rotation);
    OutPlain(p->size, size);
    return KX_OK;
}

KXAPI int32_t Kxi_SetPartsOffset(int32_t part, const KxVec3* position, const KxVec3* rotation,
                                 const KxVec3* size) {
    Part* p = MP(part);
    // All three vectors are tested before the first write, so a refused call leaves the part
    // unchanged. Below, only the vectors given are stored.
    if (!p || !Finite({position, rotation, size}))
        return KX_ERR;
    if (position)
        p->pos = InV(position);
    if (rotation)
        p->rot = ToV(rotation);
    if (size)
        p->size = ToV(size);
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsBoundary(int32_t part, int32_t kind, KxVec3* out) {
    const Part* p = P(part);
    if (!p || kind < 0 || kind > 3 || !out)
        return KX_ERR;
    // Kinds 0 and 1 measure the subtree under the part's own matrix, 2 and 3 the local box; part 0
    // uses the local box for all four. The low bit picks the corner, so kind 3 is the upper corner
    // of the local box.
    Box b = (kind >= 2 || part == 0) ? PartLocalBox(part) : SubtreeBox(part, PartMatrix(*p), false);
    if (b.Empty()) {
        *out = {0, 0, 0};
        return KX_ERR;
    }
    OutV((kind & 1) ? b.hi : b.lo, out);
    return KX_OK;
}

KXAPI int32_t Kxi_GetCurrentBoundary(KxVec3* minimum, KxVec3* maximum) {
    // The box follows the parts and models alone: an orbit drag, which asks for it at every
    // step, walks the scene once.
    static struct {
        uint64_t generation = 0;
        const Document* doc = nullptr;
        Box box;
    } last;
    // The document's address is compared as well, so a switch to another document recomputes the
    // box even if the generation numbers agree. It starts as null, which makes the first call
    // compute.
    if (last.generation != DocumentGeneration() || last.doc != &D()) {
        last.box = SubtreeBox(0, Mat4{}, true);
        last.generation = DocumentGeneration();
        last.doc = &D();
    }
    const Box& b = last.box;
    // An empty scene still writes zero vectors, so the outputs are defined although the call
    // reports an error.
    if (b.Empty()) {
        OutPlain({}, minimum);
        OutPlain({}, maximum);
        return KX_ERR;
    }
    OutV(b.lo, minimum);
    OutV(b.hi, maximum);
    return KX_OK;
}

KXAPI int32_t Kxi_GetRotatedVector(const KxVec3* rotation, KxVec3* v) {
    if (!rotation || !v)
        return KX_ERR_ARG;
    // Zero position and unit size leave rotation as the only effect. The result replaces the input
    // vector.
    Mat4 m = FromOffset({}, ToV(rotation), {1, 1, 1});
    Vec3 r = TransformVector(ToV(v), m);
    OutPlain(r, v);
    return KX_OK;
}

KXAPI int32_t Kxi_SetCurrentParts(int32_t part) {
    if (!P(part))
        return KX_ERR;
    // 0 only for a change of level: callers fit their views to a new level, not to the old one.
    if (S().currentParts == part)
        return 1;
    S().currentParts = part;
    return KX_OK;
}

KXAPI int32_t Kxi_SetAllocateLayer(int32_t part) {
    if (!P(part))
        return KX_ERR;
    S().allocateLayer = part;
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsDisp(int32_t part, int32_t* state) {
    const Part* p = P(part);
    if (!p)
        return KX_ERR;
    Put(state, p->disp);
    return KX_OK;
}

// A part's own display state; a hidden part hides its branch, so hiding part 0 hides everything
// and showing it again brings back each part as it was. Part -1 sets every part's own state: the
// end of a walk shows again what its sensors and the user hid.
KXAPI int32_t Kxi_SetPartsDisp(int32_t part, int32_t state) {
    if (part == -1) {
        // Setting every part stores just 0 or 1, whereas the single-part path below stores the
        // value as given: state 5 becomes 1 here and stays 5 there.
        const int32_t shown = state != 0 ? 1 : 0;
        // Hidden parts are passed over, and MP is called only where the state differs, so parts
        // already in that state are not opened for writing.
        for (int32_t i = 0; i < D().parts.Limit(); ++i)
            if (const Part* each = P(i); each && each->disp != shown)
                MP(i)->disp = shown;
        return KX_OK;
    }
    Part* p = MP(part);
    if (!p)
        return KX_ERR;
    p->disp = state;
    return KX_OK;
}

// The group is delivered twice, through the pointer and as the return value, unlike
// Kxi_GetPartsDisp, which returns only a status.
KXAPI int32_t Kxi_GetPartsVisibleGroup(int32_t part, int32_t* group, int32_t* reserved) {
    const Part* p = P(part);
    if (!p)
        return KX_ERR;
    Put(group, p->visibleGroup);
    Put(reserved, 0);
    return p->visibleGroup;
}

KXAPI int32_t Kxi_SetPartsVisibleGroup(int32_t part, int32_t group) {
    Part* p = MP(part);
    if (!p)
        return KX_ERR;
    p->visibleGroup = group;
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsLayerDispSW(int32_t part, int32_t* value) {
    const Part* p = P(part);
    if (!p)
        return KX_ERR;
    Put(value, p->layerDisp);
    return p->layerDisp;
}

KXAPI int32_t Kxi_SetPartsLayerDispSW(int32_t part, int32_t value) {
    Part* p = MP(part);
    if (!p)
        return KX_ERR;
    p->layerDisp = value;
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsDrawType(int32_t part, int32_t* type) {
    const Part* p = P(part);
    if (!p)
        return KX_ERR;
    Put(type, p->drawType);
    return KX_OK;
}

// The third argument is ignored and the type is stored unchecked.
KXAPI int32_t Kxi_SetPartsDrawType(int32_t part, int32_t type, int32_t) {
    Part* p = MP(part);
    if (!p)
        return KX_ERR;
    p->drawType = type;
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsDrawTypeEnabled(void) {
    return S().partsDrawTypeEnabled;
}

// One switch for the whole session state, kept as 0 or 1. The draw types stored on the parts are
// not altered by it.
KXAPI int32_t Kxi_SetPartsDrawTypeEnabled(int32_t on) {
    S().partsDrawTypeEnabled = on ? 1 : 0;
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsHandleControlSW(int32_t part, int32_t* move, int32_t* rotate,
                                          int32_t* size) {
    const Part* p = P(part);
    if (!p)
        return KX_ERR;
    Put(move, p->handle[0]);
    Put(rotate, p->handle[1]);
    Put(size, p->handle[2]);
    return KX_OK;
}

KXAPI int32_t Kxi_SetPartsHandleControlSW(int32_t part, int32_t move, int32_t rotate,
                                          int32_t size) {
    Part* p = MP(part);
    if (!p)
        return KX_ERR;
    p->handle[0] = move;
    p->handle[1] = rotate;
    p->handle[2] = size;
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsAnchor(int32_t part, char* target, char* text) {
    const Part* p = P(part);
    // A part without an anchor is an error, and both buffers are then left untouched.
    // Kxi_GetPartsInline follows the same rule.
    if (!p || !p->extras->anchor.set)
        return KX_ERR;
    PutText(target, p->extras->anchor.first, 1024);
    PutText(text, p->extras->anchor.second, 1024);
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsInline(int32_t part, char* file, int32_t* value) {
    const Part* p = P(part);
    if (!p || !p->extras->inlineFile.set)
        return KX_ERR;
    PutText(file, p->extras->inlineFile.first, 520);
    Put(value, p->extras->inlineFile.value);
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsDefInfoEx(int32_t part, uint8_t* record) {
    // For part -1 the record of the opened file is copied out unchanged. The caller's buffer must
    // hold 344 bytes on either path.
    if (const uint8_t* opened = files::OpenedFileDefInfo(); part == -1 && opened && record) {
        std::memcpy(record, opened, 344);
        return KX_OK;
    }
    const Part* p = P(part);
    if (!p || !record)
        return KX_ERR;
    std::memset(record, 0, 344);
    // The stored height is divided by the unit factor: a pos.z of 2400 with a factor of 10 is
    // written as 240. It is copied with memcpy because a byte buffer need not be aligned for a
    // double.
    double height = p->pos.z / UnitFactor();
    std::memcpy(record + 328, &height, 8);
    record[341] = (uint8_t)S().unit;
    return KX_OK;
}

KXAPI int32_t Kxi_BackupChildPartsIndices(int32_t part) {
    Part* p = MP(part);
    if (!p)
        return KX_ERR;
    // There is one saved order per part, and a new backup replaces the previous one.
    p->extras.Edit().savedChildren = p->children;
    return KX_OK;
}

KXAPI int32_t Kxi_RestoreChildPartsIndices(int32_t part) {
    const Part* p = P(part);
    if (!p)
        return KX_ERR;
    // The saved order is merged with the present children rather than put back whole. Saved 3, 5,
    // 8 and present 8, 9, 3 give 3, 8, 9: the departed 5 is dropped and the newcomer 9 goes last.
    // Without a backup the order stays as it is.
    std::vector<int32_t> order;
    for (int32_t c : p->extras->savedChildren)
        if (std::find(p->children.begin(), p->children.end(), c) != p->children.end())
            order.push_back(c);
    for (int32_t c : p->children)
        if (std::find(order.begin(), order.end(), c) == order.end())
            order.push_back(c);
    MP(part)->children = order;
    return KX_OK;
}

KXAPI int32_t Kxi_CreateModel(void) {
    return D().models.Add(Model{});
}

KXAPI int32_t Kxi_AddModel(int32_t part, int32_t model) {
    if (!P(part) || !D().models.Has(model))
        return KX_ERR;
    // Replaces the part's model reference; the model it had before stays in the table. Several
    // parts may refer to the same model.
    MP(part)->model = model;
    return KX_OK;
}

KXAPI int32_t Kxi_DeleteModel(int32_t model) {
    if (!D().models.Has(model))
        return KX_ERR;
    // The table is read directly instead of through P, so hidden parts also lose their reference
    // and none is left naming the erased model.
    for (int32_t i = 0; i < D().parts.Limit(); ++i)
        if (const Part* p = D().parts.Get(i); p && p->model == model)
            D().parts.Mut(i)->model = -1;
    D().models.Erase(model);
    return KX_OK;
}

KXAPI int32_t Kxi_DivorceModel(int32_t part) {
    Part* p = MP(part);
    if (!p)
        return KX_ERR;
    p->model = -1;
    return KX_OK;
}

// A missing part and a part without a model both give -1, so callers who must tell them apart need
// Kxi_CheckPartsIndex.
KXAPI int32_t Kxi_GetPartsModelIndex(int32_t part) {
    const Part* p = P(part);
    return p ? p->model : -1;
}

KXAPI int32_t Kxi_GetParentPartsNum(int32_t model) {
    if (!D().models.Has(model))
        return KX_ERR;
    int32_t n = 0;
    for (int32_t i = 0; i < D().parts.Limit(); ++i)
        if (const Part* p = P(i); p && p->model == model)
            ++n;
    return n;
}

KXAPI int32_t Kxi_GetModelParentPartsIndex(int32_t model, int32_t index) {
    for (int32_t i = 0; i < D().parts.Limit(); ++i)
        if (const Part* p = P(i); p && p->model == model && index-- == 0)
            return i;
    return KX_ERR;
}

KXAPI int32_t Kxi_GetModelName(int32_t model, char* name) {
    const Model* m = D().models.Get(model);
    if (!m)
        return KX_ERR;
    PutText(name, m->name);
    return KX_OK;
}

KXAPI int32_t Kxi_SetModelName(int32_t model, const char* name) {
    if (!D().models.Has(model))
        return KX_ERR;
    D().models.Mut(model)->name = InText(name);
    return KX_OK;
}

KXAPI int32_t Kxi_CreateAttribute(void) {
    return D().attributes.Add(AttributeRec{});
}

KXAPI int32_t Kxi_AddAttribute(int32_t model, int32_t attribute) {
    if (!D().models.Has(model) || !D().attributes.Has(attribute))
        return KX_ERR;
    D().models.Mut(model)->attribute = attribute;
    return KX_OK;
}

KXAPI int32_t Kxi_GetAttributeIndex(int32_t model) {
    const Model* m = D().models.Get(model);
    if (!m)
        return KX_ERR_NOT_FOUND;
    // The stored id is checked against the table, so a model whose attribute record does not exist
    // reports -1, distinct from the code for a missing model.
    return D().attributes.Has(m->attribute) ? m->attribute : -1;
}

KXAPI int32_t Kxi_GetModelAttributeIndex(int32_t model) {
    return Kxi_GetAttributeIndex(model);
}

static std::string FromBytes(const Bytes& b) {
    return std::string(b.begin(), b.end());
}
static Bytes ToBytes(const char* s) {
    std::string t = InText(s);
    return Bytes(t.begin(), t.end());
}

KXAPI int32_t Kxi_GetAttribute(int32_t attribute, char* text, int32_t* countTarget) {
    const AttributeRec* a = D().attributes.Get(attribute);
    if (!a)
        return KX_ERR;
    PutText(text, FromBytes(a->text), kAttributeCap);
    Put(countTarget, a->countTarget);
    return KX_OK;
}

KXAPI int32_t Kxi_SetAttribute(int32_t attribute, const char* text, int32_t countTarget) {
    AttributeRec* a = D().attributes.Mut(attribute);
    if (!a)
        return KX_ERR;
    a->text = ToBytes(text);
    a->countTarget = countTarget;
    return KX_OK;
}

KXAPI int32_t Kxi_GetMakerAttribute(int32_t attribute, char* text) {
    const AttributeRec* a = D().attributes.Get(attribute);
    if (!a)
        return KX_ERR;
    PutText(text, FromBytes(a->maker), kAttributeCap);
    return KX_OK;
}

KXAPI int32_t Kxi_SetMakerAttribute(int32_t attribute, const char* text) {
    AttributeRec* a = D().attributes.Mut(attribute);
    if (!a)
        return KX_ERR;
    a->maker = ToBytes(text);
    return KX_OK;
}

KXAPI int32_t Kxi_DelAttributeInf(int32_t attribute) {
    if (!D().attributes.Has(attribute))
        return KX_ERR;
    D().attributes.Erase(attribute);
    // References are cleared after the erase, so that a record created later cannot be picked up
    // by models that named the old one.
    for (int32_t i = 0; i < D().models.Limit(); ++i)
        if (const Model* m = D().models.Get(i); m && m->attribute == attribute)
            D().models.Mut(i)->attribute = -1;
    return KX_OK;
}

// An unknown record gives 0, the same answer as a record with no objects.
KXAPI int32_t Kxi_GetObjectNum(int32_t attribute) {
    const AttributeRec* a = D().attributes.Get(attribute);
    return a ? (int32_t)a->objects.size() : 0;
}

KXAPI int32_t Kxi_GetObject(int32_t attribute, int32_t index, char* path) {
    const AttributeRec* a = D().attributes.Get(attribute);
    if (!a || index < 0 || index >= (int32_t)a->objects.size())
        return KX_ERR;
    PutText(path, a->objects[index], kPathCap);
    return KX_OK;
}

KXAPI int32_t Kxi_SetObject(int32_t attribute, int32_t index, const char* path) {
    if (!D().attributes.Has(attribute) || index < 0 || index > 10000)
        return KX_ERR;
    // Writing past the end grows the list and leaves empty paths in the gap: with 2 entries, index
    // 5 makes 6, of which 2 to 4 are empty. The index limit above bounds this growth.
    AttributeRec* a = D().attributes.Mut(attribute);
    if ((int32_t)a->objects.size() <= index)
        a->objects.resize(index + 1);
    a->objects[index] = InText(path);
    return KX_OK;
}

KXAPI int32_t Kxi_DelObejectInf(int32_t attribute) {
    AttributeRec* a = D().attributes.Mut(attribute);
    if (!a)
        return KX_ERR;
    // Only the object paths go; the text, maker text and count target of the record remain.
    a->objects.clear();
    return KX_OK;
}
