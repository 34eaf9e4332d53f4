// Undo journal, application-state blocks, the cut-and-copy buffer and dialog backups.
//
// Each record keeps the document as it was when the record opened and as it was when it
// closed. Tables share unchanged objects between those snapshots (see Table), so a level
// costs about one pointer per object plus the objects the record changed. Undo and redo move
// only the objects the record changed; a change made outside any record to another object
// stays. Cancel puts the whole document back as it was when the record opened.
#include "engine.h"
#include "views.h"
#include "kx3d/kx3d.h"

#include <algorithm>

using namespace kx;

namespace {
void Trim() {
    auto& u = S().undo;
    while ((int32_t)u.size() > S().undoLevels)
        u.erase(u.begin());
}

// Records are numbered one after another from the oldest that can be undone to the newest that
// can be redone, so a front end finds the next undo and redo by counting from the last id. A
// cancelled record or a dropped redo leaves no gap: a new record takes the number after the
// newest that can be undone.
int32_t NextOperationId() {
    const Session& s = S();
    if (!s.undo.empty())
        return s.undo.back().id + 1;
    if (!s.redo.empty())
        return s.redo.back().id;
    return s.nextOperationId;
}

const UndoRecord* FindRecord(int32_t id) {
    for (auto& r : S().undo)
        if (r.id == id)
            return &r;
    for (auto& r : S().redo)
        if (r.id == id)
            return &r;
    return nullptr;
}

OrthoFrame CurrentOrthoFrame() {
    return {VS().centre, VS().unitFactor};
}

void PutOrthoFrame(const OrthoFrame& f) {
    VS().centre = f.centre;
    VS().unitFactor = f.unitFactor;
}
} // namespace

KXAPI int32_t Kxi_InitializeUndo(int32_t levels) {
    if (levels < 0)
        return KX_ERR_ARG;
    Session& s = S();
    s.undoLevels = std::min(levels, 1000);
    s.undo.clear();
    s.redo.clear();
    s.open.reset();
    return KX_OK;
}

// While undo is off no record opens; a record already open stays open and takes in what
// changes until it ends.
KXAPI int32_t Kxi_EnableUndo(int32_t on) {
    S().undoEnabled = on != 0;
    return KX_OK;
}

namespace {
// Files the open record, as its end or the start of another record or an undo needs.
int32_t CloseOpenRecord() {
    Session& s = S();
    if (!s.open)
        return KX_ERR;
    UndoRecord& r = *s.open;
    s.undo.push_back(UndoRecord{r.id, r.type, std::move(r.caption), std::move(r.before), s.doc,
                                r.orthoBefore, CurrentOrthoFrame()});
    s.open.reset();
    s.redo.clear();
    Trim();
    return KX_OK;
}
} // namespace

KXAPI int32_t Kxi_BeginRecord(int32_t type, const char* caption) {
    Session& s = S();
    if (!s.undoEnabled || s.undoLevels == 0)
        return KX_ERR;
    if (s.open)
        CloseOpenRecord();
    const int32_t id = NextOperationId();
    s.nextOperationId = id + 1;
    // The snapshots are made, not assigned: the document itself does not change, so what is
    // derived from it (the picking trees, the panes' kept pictures) stays.
    s.open.emplace(UndoRecord{id, type, InText(caption), s.doc, {}, CurrentOrthoFrame(), {}});
    return s.open->id;
}

// While undo is off a record open from before neither ends nor is dropped: what changes meanwhile
// stays in it until undo is on again and the record ends.
KXAPI int32_t Kxi_EndRecord(void) {
    if (!S().undoEnabled)
        return KX_ERR;
    return CloseOpenRecord();
}

KXAPI int32_t Kxi_CancelRecord(void) {
    Session& s = S();
    if (!s.open || !s.undoEnabled)
        return KX_ERR;
    // A copy, not a move: the document keeps its objects until the snapshot's replace them, so
    // that a record that changed nothing puts back the same objects and changes nothing.
    Document from = s.doc;
    s.doc = std::move(s.open->before);
    if (CurrentOrthoFrame() != s.open->orthoBefore)
        PutOrthoFrame(s.open->orthoBefore);
    s.open.reset();
    CallAppStates(from, s.doc, 2);
    return KX_OK;
}

// After objects moved on their own, parents and children agree again: a part names only
// children that exist, and an existing part is named by its parent.
void RepairTree() {
    Document& d = D();
    std::vector<char> listed(d.parts.Limit(), 0);
    for (int32_t i = 0; i < d.parts.Limit(); ++i) {
        const Part* p = d.parts.Get(i);
        if (!p)
            continue;
        auto fits = [&](int32_t c) {
            const Part* cp = d.parts.Get(c);
            return cp && cp->parent == i;
        };
        if (!std::all_of(p->children.begin(), p->children.end(), fits))
            std::erase_if(d.parts.Mut(i)->children, [&](int32_t c) { return !fits(c); });
        for (int32_t c : d.parts.Get(i)->children)
            listed[c] = 1;
        if (p->model >= 0 && !d.models.Has(p->model))
            d.parts.Mut(i)->model = -1;
    }
    for (int32_t i = 1; i < d.parts.Limit(); ++i) {
        const Part* p = d.parts.Get(i);
        if (!p || p->hidden || listed[i])
            continue;
        if (!d.parts.Has(p->parent))
            d.parts.Erase(i); // its branch was taken back
        else
            d.parts.Mut(p->parent)->children.push_back(i);
    }
}

// Moves up to levels records from one list to the other, restoring the side they name.
static int32_t Step(std::vector<UndoRecord>& from, std::vector<UndoRecord>& to, int32_t levels,
                    bool redo) {
    Session& s = S();
    int32_t n = 0;
    for (; n < levels && !from.empty(); ++n) {
        UndoRecord r = std::move(from.back());
        from.pop_back();
        Document was;
        was.appState = s.doc.appState; // the callbacks compare only the state blocks
        if (redo)
            s.doc.Replay(r.before, r.after);
        else
            s.doc.Replay(r.after, r.before);
        // Only a record that moved the orthographic panes moves them back (or again).
        if (r.orthoBefore != r.orthoAfter)
            PutOrthoFrame(redo ? r.orthoAfter : r.orthoBefore);
        RepairTree();
        to.push_back(std::move(r));
        CallAppStates(was, s.doc, redo ? 1 : 0);
    }
    return n;
}

KXAPI int32_t Kxi_Undo(int32_t levels) {
    if (S().open)
        CloseOpenRecord();
    return Step(S().undo, S().redo, levels, false);
}

KXAPI int32_t Kxi_Redo(int32_t levels) {
    if (S().open)
        return KX_ERR; // a new change is under way; there is nothing to redo over it
    return Step(S().redo, S().undo, levels, true);
}

KXAPI int32_t Kxi_GetMaxUndoLevel(void) {
    return S().undoLevels;
}
KXAPI int32_t Kxi_GetAvailableUndoLevel(void) {
    return (int32_t)S().undo.size();
}
KXAPI int32_t Kxi_GetAvailableRedoLevel(void) {
    return (int32_t)S().redo.size();
}

KXAPI int32_t Kxi_GetLastOperationID(void) {
    const Session& s = S();
    if (!s.undo.empty())
        return s.undo.back().id;
    // Nothing to undo: the number before the next redo, so the redo is still found after it.
    return s.redo.empty() ? -1 : s.redo.back().id - 1;
}

KXAPI int32_t Kxi_GetOperationTag(int32_t id, int32_t* type, char* caption) {
    const UndoRecord* r = FindRecord(id);
    if (!r)
        return KX_ERR;
    Put(type, r->type);
    PutText(caption, r->caption);
    return KX_OK;
}

KXAPI int32_t Kxi_RegisterAppState(int32_t id, int32_t*, int32_t*, int32_t,
                                   KxAppStateCallback callback) {
    S().appStates[id].callback = callback;
    return KX_OK;
}

KXAPI int32_t Kxi_SetAppStateData(int32_t id, const void* block, int32_t size) {
    if (size < 0 || (size > 0 && !block))
        return KX_ERR_ARG;
    const uint8_t* b = static_cast<const uint8_t*>(block);
    D().appState[id] = Bytes(b, b + size);
    return KX_OK;
}

KXAPI int32_t Kxi_CheckPartsBuffer(void) {
    return S().partsBuffer.root ? 1 : 0;
}
KXAPI int32_t Kxi_CheckShapeBuffer(void) {
    return S().shapeBuffer ? 1 : 0;
}

KXAPI int32_t Kxi_CopyPartsToBuffer(int32_t part, int32_t link) {
    if (!D().parts.Has(part))
        return KX_ERR;
    S().partsBuffer.link = link == 1;
    S().partsBuffer.root = CaptureTree(part, S().partsBuffer.link);
    return KX_OK;
}

KXAPI int32_t Kxi_CutPartsToBuffer(int32_t part) {
    if (part <= 0 || Kxi_CopyPartsToBuffer(part, 0) < 0)
        return KX_ERR;
    return Kxi_DeleteParts(part);
}

KXAPI int32_t Kxi_CopyShapeToBuffer(int32_t model, int32_t shape) {
    const Shape* s = GetShape(model, shape);
    if (!s)
        return KX_ERR;
    S().shapeBuffer = *s;
    return KX_OK;
}

KXAPI int32_t Kxi_CutShapeToBuffer(int32_t model, int32_t shape) {
    if (Kxi_CopyShapeToBuffer(model, shape) < 0)
        return KX_ERR;
    return Kxi_DeleteShape(model, shape) < 0 ? KX_ERR : KX_OK;
}

KXAPI int32_t Kxi_PastePartsFromBuffer(int32_t target) {
    auto& b = S().partsBuffer;
    if (!b.root || !D().parts.Has(target))
        return KX_ERR;
    return InsertTree(*b.root, target, b.link);
}

KXAPI int32_t Kxi_PasteShapeFromBuffer(int32_t model) {
    if (!S().shapeBuffer || !D().models.Has(model))
        return KX_ERR;
    Model* m = D().models.Mut(model);
    m->shapes.push_back(*S().shapeBuffer);
    return (int32_t)m->shapes.size() - 1;
}

KXAPI int32_t Kxi_BackupParts(int32_t part) {
    if (!D().parts.Has(part))
        return KX_ERR;
    Session::BranchBackup b;
    std::vector<int32_t> ids;
    CollectSubtree(part, ids);
    for (int32_t id : ids) {
        const Part* p = D().parts.Get(id);
        b.parts[id] = *p;
        if (const Model* m = D().models.Get(p->model))
            b.models[p->model] = *m;
    }
    S().partsBackup = std::move(b);
    return KX_OK;
}

KXAPI int32_t Kxi_RestoreParts(int32_t mode) {
    auto& b = S().partsBackup;
    if (!b)
        return KX_ERR;
    if (mode == 0)
        return KX_OK;
    for (auto& [id, saved] : b->parts) {
        const Part* now = D().parts.Get(id);
        if (!now)
            continue;
        Part p = saved; // the tree stays as it is now; the part's own state comes back
        p.parent = now->parent;
        p.children = now->children;
        D().parts.Put(id, p);
    }
    for (auto& [id, m] : b->models)
        if (D().models.Has(id))
            D().models.Put(id, m);
    return KX_OK;
}

KXAPI int32_t Kxi_BackupShape(int32_t model, int32_t shape) {
    const Shape* s = GetShape(model, shape);
    if (!s)
        return KX_ERR;
    S().shapeBackup = Session::ShapeBackup{model, shape, *s};
    return KX_OK;
}

KXAPI int32_t Kxi_RestoreShape(int32_t mode) {
    auto& b = S().shapeBackup;
    if (!b || !GetShape(b->model, b->shape))
        return KX_ERR;
    if (mode == 0)
        return KX_OK;
    *MutShape(b->model, b->shape) = b->value;
    return KX_OK;
}

// Called after a shape's own texture was taken off; nothing is read back from it, so the engine
// only answers whether the shape is there.
KXAPI int32_t Kxi_BackupShapeTexture(int32_t model, int32_t shape) {
    return GetShape(model, shape) ? KX_OK : KX_ERR;
}

