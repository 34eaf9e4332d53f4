/*
 * Builds and writes the tree of parts. Adding a shape, child or motion stores a copy, so a part
 * owns everything below it and later changes to the caller's object do not reach it. Writing runs
 * depth first: a part's own values, its shapes, its motion, then its children through the same
 * method. Each level wraps its failures with its own text, which turns an error deep in the tree
 * into a path of names.
 */
#include "scriptobj/QWFrame.h"

#include "scriptobj/QWStream.h"

namespace scriptobj {

namespace {
void WriteCoord(QWStream& s, const QWCoord& c) {
    s.WriteFloat(c.x);
    s.WriteFloat(c.y);
    s.WriteFloat(c.z);
}
uint16_t Count16(std::size_t n) { return static_cast<uint16_t>(n & 0xFFFF); }
} // namespace

// Goes through the virtual name methods, so an override decides what counts as unnamed. GetName
// leaves the local string empty when there is no name to copy.
void NameIfUnnamed(QWScriptObject& object, const std::string& defaultName) {
    QWString current;
    object.GetName(current);
    if (current.GetLength() == 0) object.SetName(defaultName.c_str());
}

// Uses the same 16-bit counts that are written later, so a list of 65,536 values counts as 0 here
// too. The sum is made in int and cannot wrap.
bool HasGridValues(const std::vector<float> (&lists)[3]) {
    return Count16(lists[0].size()) + Count16(lists[1].size()) + Count16(lists[2].size()) != 0;
}

void WriteGridValues(QWStream& s, const std::vector<float> (&lists)[3]) {
    for (const auto& list : lists) {
        uint16_t n = Count16(list.size());
        s.WriteUInt16(n);
        for (uint16_t i = 0; i < n; ++i) s.WriteFloat(list[i]);
    }
}

void WriteEnvironmentMap(QWStream& s, int32_t index) {
    s.WriteTag("ENVM");
    // Index 2 gives 1, 2, 0, 0; index -1 gives 0, -1, 0, 0.
    s.WriteInt32(index >= 0 ? 1 : 0);
    s.WriteInt32(index);
    s.WriteInt32(0);
    s.WriteInt32(0);
}

void QWActionParam::Write(QWStream& s) {
    s.WriteFloat(parameter);
    WriteCoord(s, position);
    WriteCoord(s, rotation);
    WriteCoord(s, scale);
}

void QWActionUnit::SetText(int kind, const char* text) {
    if (kind >= 10 && kind <= 13) texts[kind - 10].SetText(text);
}

void QWActionUnit::Write(QWStream& s) {
    uint16_t n = Count16(params.size());
    if (n == 0) return;
    WriteWrapped(Cp("動作設定"), true, [&] {
        s.WriteTag("ACTN");
        s.WriteInt16(type);
        s.WriteUInt16(option);
        s.WriteUInt16(n);
        for (uint16_t i = 0; i < n; ++i) params[i].Write(s);
        for (const auto& t : texts) s.WriteString(t.bytes());
    });
}

void QWSensorUnit::Write(QWStream& s) {
    WriteWrapped(Cp("動作設定"), true, [&] {
        s.WriteString(name_.bytes());
        WriteCoord(s, position);
        WriteCoord(s, size);
        s.WriteInt16(sensorCode);
    });
}

// The owning pointers rule out a default copy. Shapes and children are cloned through their
// virtual methods, which keeps their concrete class, and null entries are skipped. A new field
// must be added both here and in the assignment operator.
QWFrame::QWFrame(const QWFrame& o)
    : QWScriptObject(o), position(o.position), rotation(o.rotation), scale(o.scale),
      action(o.action ? std::make_unique<QWActionUnit>(*o.action) : nullptr),
      sprmValues1(o.sprmValues1), sprmValues2(o.sprmValues2), shown(o.shown),
      layerFlag(o.layerFlag), pmid1(o.pmid1), pmid2(o.pmid2), tcdn(o.tcdn), ptpl(o.ptpl),
      blocks(o.blocks), headerBlocks(o.headerBlocks), envMapIndex(o.envMapIndex) {
    for (const auto& sh : o.shapes)
        if (sh) shapes.push_back(sh->Clone());
    for (const auto& c : o.children)
        if (c) children.push_back(c->Clone());
    for (int i = 0; i < 3; ++i) {
        gridValues[i] = o.gridValues[i];
        lockMasks[i] = o.lockMasks[i];
    }
}

QWFrame& QWFrame::operator=(const QWFrame& o) {
    if (this == &o) return *this;
    // The full copy is made before anything changes, so a failure while cloning leaves this part
    // as it was. It also allows assigning from a descendant, which is destroyed when the children
    // are replaced; from then on only the copy is read.
    QWFrame copy(o);
    QWScriptObject::operator=(o);
    position = copy.position;
    rotation = copy.rotation;
    scale = copy.scale;
    action = std::move(copy.action);
    shapes = std::move(copy.shapes);
    children = std::move(copy.children);
    sprmValues1 = std::move(copy.sprmValues1);
    sprmValues2 = std::move(copy.sprmValues2);
    for (int i = 0; i < 3; ++i) {
        gridValues[i] = std::move(copy.gridValues[i]);
        lockMasks[i] = copy.lockMasks[i];
    }
    shown = copy.shown;
    layerFlag = copy.layerFlag;
    pmid1 = copy.pmid1;
    pmid2 = copy.pmid2;
    tcdn = copy.tcdn;
    ptpl = copy.ptpl;
    blocks = std::move(copy.blocks);
    headerBlocks = std::move(copy.headerBlocks);
    envMapIndex = copy.envMapIndex;
    return *this;
}

std::unique_ptr<QWFrame> QWFrame::Clone() const { return std::make_unique<QWFrame>(*this); }

int QWFrame::AddShape(const QWPrimitiveShape& shape) {
    auto copy = shape.Clone();
    if (!copy) return 0;
    shapes.push_back(std::move(copy));
    return 1;
}

void QWFrame::AddChild(QWFrame& frame) {
    if (&frame == this) return;
    // This names the caller's own frame, not just the copy stored here.
    NameIfUnnamed(frame, Cp("新規パーツ"));
    if (auto copy = frame.Clone()) children.push_back(std::move(copy));
}

void QWFrame::SetAction(const QWActionUnit* unit) {
    action.reset();
    if (unit) action = std::make_unique<QWActionUnit>(*unit);
}

void QWFrame::RemoveInvalidShapes() {
    bool removed = true;
    while (removed) {
        removed = false;
        for (auto it = shapes.begin(); it != shapes.end(); ++it) {
            if (!*it || !(*it)->IsValid()) {
                shapes.erase(it);
                removed = true;
                // Erasing invalidates the iterator, so the search starts again from the front
                // until a pass removes nothing. The remaining shapes keep their order.
                break;
            }
        }
    }
}

void QWFrame::Write(QWStream& s) {
    // If cause X arises in the motion of part B, a child of A, the chain becomes "X-> 動作設定-> B"
    // and A's name is the text raised from here.
    WriteWrapped(name_.bytes(), true, [&] {
        s.WriteTag("PART");
        s.WriteString(name_.bytes());
        WriteCoord(s, position);
        WriteCoord(s, rotation);
        WriteCoord(s, scale);
        if (shown == 0) {
            s.WriteTag("SHWP");
            s.WriteChar('N');
        }
        if (lockMasks[0] || lockMasks[1] || lockMasks[2]) {
            s.WriteTag("LCKP");
            // Mask 5 is written as 2, and an unset mask as 7; all three follow once one is set.
            for (uint32_t m : lockMasks) s.WriteUInt16(uint16_t(~m & 7));
        }
        if (layerFlag != 0) {
            s.WriteTag("LYRL");
            s.WriteChar('Y');
        }
        if (HasGridValues(gridValues)) {
            s.WriteTag("GRDP");
            WriteGridValues(s, gridValues);
        }
        s.WriteTag("PMID");
        s.WriteInt32(pmid1);
        s.WriteInt32(pmid2);
        s.WriteTag("TCDN");
        s.WriteInt32(tcdn);
        s.WriteTag("PTPL");
        s.WriteInt32(ptpl);
        WriteBlocks(s, "DVBL", blocks);
        WriteBlocks(s, "HDBL", headerBlocks);
        WriteEnvironmentMap(s, envMapIndex);
        // Must come before the count, so that the number written matches the shapes that follow
        // and the loop meets no null. It removes them from the part itself, so writing changes the
        // part.
        RemoveInvalidShapes();
        uint16_t ns = Count16(shapes.size());
        s.WriteUInt16(ns);
        for (uint16_t i = 0; i < ns; ++i) shapes[i]->Write(s);
        // One filled list is enough to write both; the empty one appears as a count of 0.
        if (!sprmValues1.empty() || !sprmValues2.empty()) {
            s.WriteTag("SPRM");
            for (const auto* list : {&sprmValues1, &sprmValues2}) {
                uint16_t n = Count16(list->size());
                s.WriteUInt16(n);
                for (uint16_t i = 0; i < n; ++i) s.WriteUInt16((*list)[i]);
            }
        }
        // A motion without key values writes nothing, and the child count then follows directly.
        if (action) action->Write(s);
        uint16_t nc = Count16(children.size());
        s.WriteUInt16(nc);
        for (uint16_t i = 0; i < nc; ++i) children[i]->Write(s);
    });
}

} // namespace scriptobj
