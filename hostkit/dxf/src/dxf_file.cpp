/*
 * Holds a drawing: the blocks it owns, the entities, and a transform and extents for the whole.
 * Inserts and dimensions refer to blocks by name and by pointer, so loading and copying both
 * finish by binding the names to this document's own blocks. A transform set here reaches the
 * entities when they are next drawn or measured. Reading takes the whole file into memory and then
 * parses it.
 */
#include "dxf/dxf_file.h"

#include "dxf/dimension.h"
#include "dxf/insert.h"

#include "archive_io.h"
#include "expansion_guard.h"

#include <tlos/atomic_file.h>

#include <algorithm>

namespace dxf {

const classlib::CRuntimeClass CDxfFile::runtimeClass = classlib::CRuntimeClass::Make<CDxfFile>(
    "CDxfFile", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

CDxfFile::CDxfFile() {
    m_entities.SetTransform(m_transform);
}

// The order of the calls is the archive layout, for saving and loading alike. Binding waits until
// the blocks and the entities are both in place.
void CDxfFile::Serialize(classlib::CArchive& ar) {
    m_transform.Serialize(ar);
    m_extents.Serialize(ar);
    detail::SerializeOwned<CDxfBlock>(ar, m_blocks);
    m_entities.Serialize(ar);
    detail::SerializeStrings(ar, m_layerNames);
    if (ar.IsLoading())
        ResolveBlockReferences();
}

CDxfFile::CDxfFile(const CDxfFile& o) : classlib::CObject(), m_transform(o.m_transform) {
    m_entities.SetTransform(m_transform);
    *this = o;
}

CDxfFile& CDxfFile::operator=(const CDxfFile& o) {
    if (this == &o)
        return *this;
    m_transform = o.m_transform;
    m_extents = o.m_extents;
    // Inserts bound to the old blocks are replaced below and must not be drawn or measured in
    // between.
    RemoveAllBlocks();
    for (const auto& b : o.m_blocks) {
        if (!b)
            continue;
        // Clone hands back an owning base pointer; release passes that ownership to the typed
        // pointer.
        m_blocks.push_back(
            std::unique_ptr<CDxfBlock>(static_cast<CDxfBlock*>(b->Clone().release())));
    }
    m_entities = o.m_entities;
    // Binds the copied entities to the clones made above rather than to blocks of the source.
    ResolveBlockReferences();
    return *this;
}

CDxfFile::~CDxfFile() = default;

void CDxfFile::SetTransform(const CMatrix& m) {
    m_transform = m;
}

void CDxfFile::UpdateExtents() {
    // The whole drawing is one operation: a small file of many inserts of one deep nest would
    // otherwise take a full budget for each of them.
    detail::ExpansionGuard guard;
    m_entities.SetTransform(m_transform);
    m_entities.UpdateExtents();
    m_extents = m_entities.GetExtents();
}

// Adds to the names already collected, in order of first use and without clearing: layers A, B, A
// in blocks and then C give A, B, C. Names differing only in case stay separate.
void CDxfFile::CollectLayerNames() {
    auto add = [&](const CDxfPrimitive* p) {
        if (!p)
            return;
        const std::string& name = p->GetLayer();
        if (std::find(m_layerNames.begin(), m_layerNames.end(), name) == m_layerNames.end())
            m_layerNames.push_back(name);
    };
    for (const auto& b : m_blocks)
        if (b)
            for (const auto& p : b->GetEntities().items())
                add(p.get());
    for (const auto& p : m_entities.items())
        add(p.get());
}

int CDxfFile::Draw(QPainter& dc) {
    m_entities.SetTransform(m_transform);
    m_entities.Draw(dc);
    return 1;
}

void CDxfFile::ResolveBlockReferences() {
    // The first block with exactly this name wins. Passing the containing block as the exception
    // keeps an insert from binding to the block it lies in, which would nest without end.
    auto find = [&](const std::string& name, const CDxfBlock* except) -> CDxfBlock* {
        for (const auto& b : m_blocks)
            if (b && b.get() != except && b->GetName() == name)
                return b.get();
        return nullptr;
    };
    auto bind = [&](CDxfPrimitive* p, const CDxfBlock* container) {
        // Unresolved names end unbound, so that no reference outlives another document's block.
        if (auto* ins = dynamic_cast<CDxfInsert*>(p))
            ins->SetBlock(find(ins->GetBlockName(), container));
        else if (auto* dim = dynamic_cast<CDxfDimension*>(p))
            dim->SetBlock(find(dim->GetBlockName(), nullptr));
    };
    for (const auto& b : m_blocks)
        if (b)
            for (const auto& p : b->GetEntities().items())
                bind(p.get(), b.get());
    for (const auto& p : m_entities.items())
        bind(p.get(), nullptr);
}

// A file that cannot be read leaves the document untouched; otherwise the parsed blocks and
// entities are added to those already held.
int CDxfFile::ReadDxf(const std::string& path) {
    std::string data;
    if (!platform::ReadFile(path, data))
        return kReadCannotOpen;
    return ReadDxfData(std::move(data));
}

int CDxfFile::ReadJwc(const std::string& path) {
    std::string data;
    if (!platform::ReadFile(path, data))
        return kReadCannotOpen;
    return ReadJwcData(data);
}

} // namespace dxf
