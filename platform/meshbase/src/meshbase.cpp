/*
 * Keeps a process-wide map of parts by id and fills it through C functions that check a record,
 * copy it into owned strings and vectors, and return a status or an index. A part has to be added
 * before shapes or entries can be hung on it, and a shape before its own entries. The adding calls
 * assemble the new object in a local and put it into the map last, so a refused or failed call
 * leaves the stored data as it was.
 */
#include <cstring>

#include "meshbase/store.h"

namespace meshbase {
namespace {

// Built on first use, so static initialisation order does not matter. A map keeps its nodes in
// place, so a Part pointer stays good until that part is deleted or Reset runs.
std::map<std::int32_t, Part>& Store() {
    static std::map<std::int32_t, Part> parts;
    return parts;
}

// Null data is accepted with length 0 and gives an empty entry; with a positive length it is
// refused.
bool CopyEntry(const MbsDataEntry* entry, DataEntry& out) {
    if (!entry || entry->length < 0 || (!entry->data && entry->length > 0))
        return false;
    out.key = entry->key;
    const auto* p = static_cast<const std::uint8_t*>(entry->data);
    out.data.assign(p, p + entry->length);
    return true;
}

// Exceptions such as bad_alloc must not run out through the C interface, so they become
// MBS_E_STORE here; a new export needs the same wrapping.
template <class F> std::int32_t Guard(F&& f) noexcept {
    try {
        return f();
    } catch (...) {
        return MBS_E_STORE;
    }
}

std::int32_t AddShape(std::int32_t partId, const MbsShapeRecord* s, std::int32_t flags) {
    auto it = Store().find(partId);
    if (it == Store().end())
        return MBS_E_NO_PART;
    if (!s || s->vertexCount < 0 || s->polygonCount < 0)
        return MBS_E_ARGUMENT;
    if ((s->vertexCount > 0 && !s->points) || (s->polygonCount > 0 && !s->polygonSizes))
        return MBS_E_ARGUMENT;
    // Summed in 64 bits: two sizes of 2000000000 would already overflow 32 bits before the
    // comparison with vertexCount.
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < s->polygonCount; ++i) {
        if (s->polygonSizes[i] < 0)
            return MBS_E_ARGUMENT;
        total += s->polygonSizes[i];
    }
    // The polygons take their vertices in turn from the points: they must use them all.
    if (total != s->vertexCount)
        return MBS_E_ARGUMENT;

    const auto n = static_cast<std::size_t>(s->vertexCount);
    Shape shape;
    shape.name = s->name ? s->name : "";
    shape.materialKey = s->materialKey;
    shape.materialId = s->materialId;
    shape.textureKey = s->textureKey;
    shape.mappingKind = s->mappingKind;
    if (s->mappingKind == MBS_MAP_COORDS && s->textureCoords)
        shape.textureCoords.assign(s->textureCoords, s->textureCoords + 2 * n);
    shape.repeatFlag = s->repeatFlag;
    shape.repeatWidth = s->repeatWidth;
    shape.repeatHeight = s->repeatHeight;
    shape.mapFlag1 = s->mapFlag1;
    shape.mapFlag2 = s->mapFlag2;
    shape.textureAngle = s->textureAngle;
    std::memcpy(shape.mapOrigin, s->mapOrigin, sizeof shape.mapOrigin);
    std::memcpy(shape.mapRotation, s->mapRotation, sizeof shape.mapRotation);
    std::memcpy(shape.mapScale, s->mapScale, sizeof shape.mapScale);
    if (n)
        shape.points.assign(s->points, s->points + 3 * n);
    if (s->vertexNormals)
        shape.vertexNormals.assign(s->vertexNormals, s->vertexNormals + 3 * n);
    shape.polygonSizes.assign(s->polygonSizes, s->polygonSizes + s->polygonCount);
    // The outer list gets one slot per polygon even where a pointer is null, so slot and polygon
    // indices agree. With sizes 4 and 3, four bytes are read from the first pointer and three from
    // the second.
    if (s->edgeFlags) {
        shape.edgeFlags.resize(static_cast<std::size_t>(s->polygonCount));
        for (std::int32_t i = 0; i < s->polygonCount; ++i)
            if (const std::uint8_t* f = s->edgeFlags[i])
                shape.edgeFlags[static_cast<std::size_t>(i)].assign(f, f + s->polygonSizes[i]);
    }
    shape.flags = flags;
    auto& shapes = it->second.shapes;
    // Shapes are only ever appended, so an index handed out stays right while the part exists. The
    // append may move them in memory, so Shape references from before it must not be kept.
    shapes.push_back(std::move(shape));
    return static_cast<std::int32_t>(shapes.size() - 1);
}

} // namespace

const Part* FindPart(std::int32_t partId) {
    auto it = Store().find(partId);
    return it == Store().end() ? nullptr : &it->second;
}

const std::map<std::int32_t, Part>& Parts() {
    return Store();
}

void Reset() {
    Store().clear();
}

} // namespace meshbase

using namespace meshbase;

extern "C" {

int32_t Mbs_AddParts(const MbsPartsRecord* r) {
    return Guard([&]() -> std::int32_t {
        if (!r)
            return MBS_E_ARGUMENT;
        // Checked beforehand because emplace would silently keep the old part, and the caller
        // would take it for the new one.
        if (Store().count(r->partId))
            return MBS_E_EXISTS;
        Part part;
        part.partId = r->partId;
        part.ref1 = r->ref1;
        part.ref2 = r->ref2;
        part.name = r->name ? r->name : "";
        part.owner = r->owner;
        std::memcpy(part.position, r->position, sizeof part.position);
        std::memcpy(part.rotation, r->rotation, sizeof part.rotation);
        std::memcpy(part.scale, r->scale, sizeof part.scale);
        Store().emplace(r->partId, std::move(part));
        return MBS_OK;
    });
}

int32_t Mbs_AddShape(int32_t partId, const MbsShapeRecord* shape) {
    return Guard([&] { return AddShape(partId, shape, 0); });
}

int32_t Mbs_AddShapeEx(int32_t partId, const MbsShapeRecord* shape, int32_t flags) {
    return Guard([&] { return AddShape(partId, shape, flags); });
}

int32_t Mbs_AddDataEntry(int32_t partId, const MbsDataEntry* entry) {
    return Guard([&]() -> std::int32_t {
        auto it = Store().find(partId);
        if (it == Store().end())
            return MBS_E_NO_PART;
        DataEntry e;
        if (!CopyEntry(entry, e))
            return MBS_E_ARGUMENT;
        it->second.dataEntries.push_back(std::move(e));
        return static_cast<std::int32_t>(it->second.dataEntries.size() - 1);
    });
}

int32_t Mbs_AddShapeDataEntry(int32_t partId, int32_t shapeIndex, const MbsDataEntry* entry) {
    return Guard([&]() -> std::int32_t {
        auto it = Store().find(partId);
        if (it == Store().end())
            return MBS_E_NO_PART;
        auto& shapes = it->second.shapes;
        if (shapeIndex < 0 || static_cast<std::size_t>(shapeIndex) >= shapes.size())
            return MBS_E_NO_SHAPE;
        DataEntry e;
        if (!CopyEntry(entry, e))
            return MBS_E_ARGUMENT;
        auto& entries = shapes[static_cast<std::size_t>(shapeIndex)].dataEntries;
        entries.push_back(std::move(e));
        return static_cast<std::int32_t>(entries.size() - 1);
    });
}

int32_t Mbs_GetShapeNum(int32_t partId, int32_t* count) {
    return Guard([&]() -> std::int32_t {
        if (!count)
            return MBS_E_ARGUMENT;
        const Part* part = FindPart(partId);
        if (!part)
            return MBS_E_NO_PART;
        *count = static_cast<std::int32_t>(part->shapes.size());
        return MBS_OK;
    });
}

int32_t Mbs_DelParts(int32_t partId) {
    // erase gives the number of parts removed, 0 or 1, and takes the part's shapes and entries
    // along.
    return Guard([&]() -> std::int32_t { return Store().erase(partId) ? MBS_OK : MBS_E_NO_PART; });
}

} // extern "C"
