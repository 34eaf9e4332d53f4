/*
 * Turns lists of part records, requests and responses into one flat byte buffer and back.
 * WriteList stores a length word, a count and, for each item, a type tag followed by what the
 * item's Serialize writes; ReadList checks the length, picks a class from the tag and lets the
 * same Serialize fill the new object. Since one Serialize serves both directions, the order of its
 * calls is the format. Responses carry a record that they delete unless it has been detached. A
 * read that fails leaves the list empty.
 */
#include "archive.h"
#include "buffers.h"
#include "partsrec/records.h"

#include <cstdlib>

namespace {

// Moves the 12 bytes that head the records, requests and responses; CTRZSymbolObj and
// CTRZPartsAttribute have no such head. On loading, type is overwritten with what the buffer says,
// so an object made for one tag can end up with a different type number.
void Header(CTRZArchive& ar, int32_t& idx, int32_t& nwid, int32_t& type) {
    ar.I32(idx);
    ar.I32(nwid);
    ar.I32(type);
}

// Keeps at most capacity - 1 bytes without cutting a UTF-8 sequence.
size_t CutLength(const std::string& s, size_t limit) {
    if (s.size() <= limit)
        return s.size();
    size_t n = limit;
    // s[n] is the first byte to be dropped. If it is a continuation byte (10xxxxxx), the cut would
    // fall inside a character, so n steps back to that character's lead byte. With three-byte
    // characters and a limit of 7, s[7] is a continuation byte and s[6] a lead byte, so 6 bytes
    // are kept.
    while (n > 0 && ((uint8_t)s[n] & 0xC0) == 0x80)
        --n;
    return n;
}

} // namespace

// ---- parts records ----

CTRZPartsInfo::CTRZPartsInfo() = default;
CTRZPartsInfo::~CTRZPartsInfo() = default;
const char* CTRZPartsInfo::GetRuntimeClass() const {
    return "CTRZPartsInfo";
}
void CTRZPartsInfo::Serialize(CTRZArchive& ar) {
    Header(ar, m_partsIdx, m_nwid, m_type);
}

CTRZPartsAttribute::CTRZPartsAttribute() = default;
CTRZPartsAttribute::~CTRZPartsAttribute() = default;
const char* CTRZPartsAttribute::GetRuntimeClass() const {
    return "CTRZPartsAttribute";
}
void CTRZPartsAttribute::SetAttribute(const std::string& key, const std::string& value) {
    m_map[key] = value;
}
// An unknown key gives an empty string, which a caller can't tell from a key stored with an empty
// value.
std::string CTRZPartsAttribute::GetAttribute(const std::string& key) const {
    auto it = m_map.find(key);
    return it == m_map.end() ? std::string() : it->second;
}
// Copies the value into a caller's buffer of capacity bytes, terminator included. With a null
// buffer or a capacity below 1 nothing is written; a capacity of 1 gives the empty string. The
// text may end a few bytes short of the room there is, since CutLength drops a character that
// doesn't fit whole.
void CTRZPartsAttribute::GetAttribute(const std::string& key, char* buffer,
                                      int32_t capacity) const {
    if (!buffer || capacity < 1)
        return;
    // Terminated before the lookup, which copies a string and may throw; the buffer then still
    // holds a valid empty string.
    buffer[0] = '\0';
    const std::string v = GetAttribute(key);
    const size_t n = CutLength(v, (size_t)capacity - 1);
    std::memcpy(buffer, v.data(), n);
    buffer[n] = '\0';
}
void CTRZPartsAttribute::Serialize(CTRZArchive& ar) {
    // When storing, the map stays as it is. When loading, it is cleared only after StringMap has
    // returned, so an exception thrown there leaves the old attributes in place.
    std::vector<std::pair<std::string, std::string>> entries(m_map.begin(), m_map.end());
    ar.StringMap(entries);
    if (!ar.IsStoring()) {
        m_map.clear();
        for (auto& [k, v] : entries)
            m_map[k] = v; // a key met twice: the later value stands
    }
}

CTRZPartsLayout::CTRZPartsLayout() {
    m_type = TRZ_INFO_LAYOUT;
}
CTRZPartsLayout::~CTRZPartsLayout() = default;
const char* CTRZPartsLayout::GetRuntimeClass() const {
    return "CTRZPartsLayout";
}
// The fields follow the common header without names or sizes of their own. Moving, adding or
// removing a call here shifts the meaning of the bytes after it, so a peer built with the old
// order can no longer read the record.
void CTRZPartsLayout::Serialize(CTRZArchive& ar) {
    CTRZPartsInfo::Serialize(ar);
    ar.I32(m_layer);
    ar.I32(m_floor);
    ar.Floats(m_pos, 3);
    ar.F32(m_baseHeight);
    ar.Floats(m_rotate, 3);
    ar.Floats(m_scale, 3);
    ar.Floats(m_low, 3);
    ar.Floats(m_high, 3);
    ar.String(m_name);
    // The flag travels as one byte through a local that the archive can write into. A loaded byte
    // other than 0 becomes true and is stored as 1 from then on.
    uint8_t roof = m_roof ? 1 : 0;
    ar.U8(roof);
    m_roof = roof != 0;
    m_attribute.Serialize(ar);
}
// Shared by the getters of three floats. The result is always 0, so those getters can't report a
// failure.
static int32_t Three(const float* v, float& x, float& y, float& z) {
    x = v[0];
    y = v[1];
    z = v[2];
    return 0;
}
int32_t CTRZPartsLayout::GetPosition(float& x, float& y, float& z) const {
    return Three(m_pos, x, y, z);
}
// Gives the separately stored base height, not the z of m_pos; SetPosition doesn't change it.
void CTRZPartsLayout::GetPositionZfromGL(float& z) const {
    z = m_baseHeight;
}
int32_t CTRZPartsLayout::GetScale(float& x, float& y, float& z) const {
    return Three(m_scale, x, y, z);
}
int32_t CTRZPartsLayout::GetRotate(float& x, float& y, float& z) const {
    return Three(m_rotate, x, y, z);
}
int32_t CTRZPartsLayout::GetBoundaryLow(float& x, float& y, float& z) const {
    return Three(m_low, x, y, z);
}
int32_t CTRZPartsLayout::GetBoundaryHigh(float& x, float& y, float& z) const {
    return Three(m_high, x, y, z);
}
int32_t CTRZPartsLayout::GetLayer(int32_t& layer) const {
    layer = m_layer;
    return 0;
}
int32_t CTRZPartsLayout::GetFloor(int32_t& floor) const {
    floor = m_floor;
    return 0;
}
static void SetThree(float* v, float x, float y, float z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
}
void CTRZPartsLayout::SetPosition(float x, float y, float z) {
    SetThree(m_pos, x, y, z);
}
void CTRZPartsLayout::SetScale(float x, float y, float z) {
    SetThree(m_scale, x, y, z);
}
void CTRZPartsLayout::SetRotate(float x, float y, float z) {
    SetThree(m_rotate, x, y, z);
}
void CTRZPartsLayout::SetBoundaryLow(float x, float y, float z) {
    SetThree(m_low, x, y, z);
}
void CTRZPartsLayout::SetBoundaryHigh(float x, float y, float z) {
    SetThree(m_high, x, y, z);
}

CTRZPartsDefine::CTRZPartsDefine() {
    m_type = TRZ_INFO_DEFINE;
}
// Delegates to the default constructor so that m_type is set in one place. The index is assigned
// in the body because a delegating constructor can't have member initializers as well.
CTRZPartsDefine::CTRZPartsDefine(int32_t partsIdx) : CTRZPartsDefine() {
    m_partsIdx = partsIdx;
}
CTRZPartsDefine::~CTRZPartsDefine() = default;
const char* CTRZPartsDefine::GetRuntimeClass() const {
    return "CTRZPartsDefine";
}
// Replaces the block under key with size zero bytes and returns where to fill them in. The old
// block goes first, so a size below 1 amounts to deleting the key, and pointers obtained earlier
// for it are no longer valid.
uint8_t* CTRZPartsDefine::AllocDataBuff(uint16_t key, int32_t size) {
    m_data.erase(key);
    if (size < 1)
        return nullptr;
    KUKAKU_DATA& d = m_data[key];
    d.size = size;
    d.bytes.assign((size_t)size, 0);
    return d.bytes.data();
}
// With null bytes the block still exists, filled with zeros. The source must not be the key's own
// old block, because AllocDataBuff frees that before the copy.
void CTRZPartsDefine::SetData(uint16_t key, int32_t size, const void* bytes) {
    if (uint8_t* p = AllocDataBuff(key, size); p && bytes)
        std::memcpy(p, bytes, (size_t)size);
}
// A missing key returns 0 and leaves bytes untouched, so callers must test the result before they
// use the pointer. The pointer refers to the record's own storage and ends with the entry.
int32_t CTRZPartsDefine::GetData(uint16_t key, const uint8_t*& bytes) const {
    auto it = m_data.find(key);
    if (it == m_data.end())
        return 0;
    bytes = it->second.bytes.data();
    return it->second.size;
}
void CTRZPartsDefine::RemoveAllPartsData() {
    m_data.clear();
}
void CTRZPartsDefine::Serialize(CTRZArchive& ar) {
    CTRZPartsInfo::Serialize(ar);
    int32_t count = (int32_t)m_data.size();
    ar.I32(count);
    if (ar.IsStoring()) {
        for (auto& [key, d] : m_data) {
            // Copied into locals because a map key is const, while the archive calls take
            // references they can also write to.
            uint16_t k = key;
            int32_t n = d.size;
            ar.U16(k);
            ar.I32(n);
            ar.Bytes(d.bytes, (size_t)n);
        }
        return;
    }
    // An entry takes at least 6 bytes, 2 for the key and 4 for the size, so a count of 3 with 17
    // bytes left is refused before the loop starts. The test for a negative count comes first, as
    // the cast would turn -1 into a huge number.
    if (count < 0 || (size_t)count > ar.Remaining() / 6)
        throw ArchiveError();
    m_data.clear();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t k = 0;
        int32_t n = 0;
        ar.U16(k);
        ar.I32(n);
        if (n < 0)
            throw ArchiveError();
        // Read into a local first, so the map gets its entry only once the bytes have arrived.
        std::vector<uint8_t> bytes;
        ar.Bytes(bytes, (size_t)n);
        // If a key comes twice, the later entry decides: 5 bytes followed by an entry of size 0
        // leaves the key absent, matching AllocDataBuff, which doesn't keep empty blocks either.
        if (n == 0) {
            m_data.erase(k); // an empty entry leaves its key absent
            continue;
        }
        KUKAKU_DATA& d = m_data[k];
        d.size = n;
        d.bytes = std::move(bytes);
    }
}

CTRZSymbolObj::CTRZSymbolObj() = default;
CTRZSymbolObj::CTRZSymbolObj(int32_t kind, int32_t size, const void* bytes) : m_kind(kind) {
    SetData(size, bytes);
}
CTRZSymbolObj::~CTRZSymbolObj() = default;
const char* CTRZSymbolObj::GetRuntimeClass() const {
    return "CTRZSymbolObj";
}
// Keeps m_size equal to the length of m_data: both are reset before the size is looked at, so a
// size of 0 or less leaves an empty object and returns null.
uint8_t* CTRZSymbolObj::AllocDataBuff(int32_t size) {
    m_data.clear();
    m_size = 0;
    if (size <= 0)
        return nullptr;
    m_data.assign((size_t)size, 0);
    m_size = size;
    return m_data.data();
}
void CTRZSymbolObj::SetData(int32_t size, const void* bytes) {
    if (uint8_t* p = AllocDataBuff(size); p && bytes)
        std::memcpy(p, bytes, (size_t)size);
}
void CTRZSymbolObj::Serialize(CTRZArchive& ar) {
    ar.I32(m_kind);
    ar.I32(m_size);
    // Checked before the cast below, where a negative size would become an enormous length.
    if (!ar.IsStoring() && m_size < 0)
        throw ArchiveError();
    ar.Bytes(m_data, (size_t)m_size);
}

CTRZPartsSymbol::CTRZPartsSymbol() {
    m_type = TRZ_INFO_SYMBOL;
}
CTRZPartsSymbol::CTRZPartsSymbol(int32_t partsIdx) : CTRZPartsSymbol() {
    m_partsIdx = partsIdx;
}
CTRZPartsSymbol::~CTRZPartsSymbol() {
    RemoveAllSymbol();
}
const char* CTRZPartsSymbol::GetRuntimeClass() const {
    return "CTRZPartsSymbol";
}
// Takes ownership: the object must come from new and is deleted by RemoveAllSymbol. Returns the
// index of the new element, 0 for the first.
int32_t CTRZPartsSymbol::AddSymbol(CTRZSymbolObj* obj) {
    m_symbols.push_back(obj);
    return (int32_t)m_symbols.size() - 1;
}
// Deletes the objects, so pointers to them held elsewhere end here. The vector is cleared so that
// a later call, such as the destructor's, doesn't delete them again.
void CTRZPartsSymbol::RemoveAllSymbol() {
    for (CTRZSymbolObj* o : m_symbols)
        delete o;
    m_symbols.clear();
}
void CTRZPartsSymbol::GetSymbolBound(double& xMin, double& yMin, double& xMax,
                                     double& yMax) const {
    xMin = m_bound[0];
    yMin = m_bound[1];
    xMax = m_bound[2];
    yMax = m_bound[3];
}
void CTRZPartsSymbol::SetSymbolBound(double xMin, double yMin, double xMax, double yMax) {
    m_bound[0] = xMin;
    m_bound[1] = yMin;
    m_bound[2] = xMax;
    m_bound[3] = yMax;
}
// The values of SetSymbolBound are not part of the stream; a record that is read keeps the bounds
// it had. The wire frame value stands between the count and the objects.
void CTRZPartsSymbol::Serialize(CTRZArchive& ar) {
    CTRZPartsInfo::Serialize(ar);
    int32_t count = (int32_t)m_symbols.size();
    ar.I32(count);
    ar.I32(m_wireFrame);
    if (ar.IsStoring()) {
        for (CTRZSymbolObj* o : m_symbols)
            o->Serialize(ar);
        return;
    }
    // An object takes at least 8 bytes, its kind and its size, which limits the count that the
    // remaining bytes can hold.
    if (count < 0 || (size_t)count > ar.Remaining() / 8)
        throw ArchiveError();
    RemoveAllSymbol();
    for (int32_t i = 0; i < count; ++i) {
        auto* o = new CTRZSymbolObj();
        // Added before it is read: if Serialize throws, the object already belongs to this record
        // and is deleted with it.
        AddSymbol(o);
        o->Serialize(ar);
    }
}

CTRZParts3DData::CTRZParts3DData() {
    m_type = TRZ_INFO_3DDATA;
}
CTRZParts3DData::CTRZParts3DData(int32_t partsIdx) : CTRZParts3DData() {
    m_partsIdx = partsIdx;
}
CTRZParts3DData::~CTRZParts3DData() = default;
const char* CTRZParts3DData::GetRuntimeClass() const {
    return "CTRZParts3DData";
}
// Drops the old contents even when size is 0 or less, so a null result means that the record is
// now empty.
uint8_t* CTRZParts3DData::AllocDataBuff(int32_t size) {
    m_data.clear();
    m_size = 0;
    if (size <= 0)
        return nullptr;
    m_data.assign((size_t)size, 0);
    m_size = size;
    return m_data.data();
}
void CTRZParts3DData::SetData(int32_t size, const void* bytes) {
    if (uint8_t* p = AllocDataBuff(size); p && bytes)
        std::memcpy(p, bytes, (size_t)size);
}
// An empty record returns 0 and doesn't touch bytes. Otherwise the pointer stays valid until the
// data is next replaced or the record is destroyed.
int32_t CTRZParts3DData::GetData(const uint8_t*& bytes) const {
    if (m_size <= 0)
        return 0;
    bytes = m_data.data();
    return m_size;
}
void CTRZParts3DData::Serialize(CTRZArchive& ar) {
    CTRZPartsInfo::Serialize(ar);
    ar.I32(m_size);
    if (!ar.IsStoring() && m_size < 0)
        throw ArchiveError();
    ar.Bytes(m_data, (size_t)m_size);
}

// ---- requests ----

CTRZ3DInfoReq::CTRZ3DInfoReq() = default;
CTRZ3DInfoReq::CTRZ3DInfoReq(int32_t partsIdx, int32_t nwid, int32_t kind)
    : m_partsIdx(partsIdx), m_nwid(nwid), m_type(kind) {}
CTRZ3DInfoReq::~CTRZ3DInfoReq() = default;
const char* CTRZ3DInfoReq::GetRuntimeClass() const {
    return "CTRZ3DInfoReq";
}
// The define, 3D data and layout requests add nothing to this; their 12 bytes differ only in the
// values.
void CTRZ3DInfoReq::Serialize(CTRZArchive& ar) {
    Header(ar, m_partsIdx, m_nwid, m_type);
}

// The default constructors, with index -1 and id 0, are what MakeRequest uses; Serialize then
// replaces all three values from the buffer.
CTRZ3DInfoReqDefine::CTRZ3DInfoReqDefine() : CTRZ3DInfoReq(-1, 0, TRZ_REQ_DEFINE) {}
CTRZ3DInfoReqDefine::CTRZ3DInfoReqDefine(int32_t partsIdx)
    : CTRZ3DInfoReq(partsIdx, 0, TRZ_REQ_DEFINE) {}
CTRZ3DInfoReqDefine::~CTRZ3DInfoReqDefine() = default;
const char* CTRZ3DInfoReqDefine::GetRuntimeClass() const {
    return "CTRZ3DInfoReqDefine";
}

CTRZ3DInfoReqSymbol::CTRZ3DInfoReqSymbol() : CTRZ3DInfoReq(-1, 0, TRZ_REQ_SYMBOL) {}
CTRZ3DInfoReqSymbol::CTRZ3DInfoReqSymbol(int32_t partsIdx, int32_t nwid, int32_t reserved,
                                         int32_t source, int32_t paramA, int32_t paramB)
    : CTRZ3DInfoReq(partsIdx, nwid, TRZ_REQ_SYMBOL), m_reserved(reserved), m_source(source),
      m_paramA(paramA), m_paramB(paramB) {}
CTRZ3DInfoReqSymbol::~CTRZ3DInfoReqSymbol() = default;
const char* CTRZ3DInfoReqSymbol::GetRuntimeClass() const {
    return "CTRZ3DInfoReqSymbol";
}
// Four more numbers after the header, 28 bytes in all.
void CTRZ3DInfoReqSymbol::Serialize(CTRZArchive& ar) {
    CTRZ3DInfoReq::Serialize(ar);
    ar.I32(m_reserved);
    ar.I32(m_source);
    ar.I32(m_paramA);
    ar.I32(m_paramB);
}

CTRZ3DInfoReq3DData::CTRZ3DInfoReq3DData() : CTRZ3DInfoReq(-1, 0, TRZ_REQ_3DDATA) {}
CTRZ3DInfoReq3DData::CTRZ3DInfoReq3DData(int32_t partsIdx)
    : CTRZ3DInfoReq(partsIdx, 0, TRZ_REQ_3DDATA) {}
CTRZ3DInfoReq3DData::~CTRZ3DInfoReq3DData() = default;
const char* CTRZ3DInfoReq3DData::GetRuntimeClass() const {
    return "CTRZ3DInfoReq3DData";
}

CTRZ3DInfoReqLayout::CTRZ3DInfoReqLayout() : CTRZ3DInfoReq(-1, 0, TRZ_REQ_LAYOUT) {}
CTRZ3DInfoReqLayout::CTRZ3DInfoReqLayout(int32_t partsIdx, int32_t nwid)
    : CTRZ3DInfoReq(partsIdx, nwid, TRZ_REQ_LAYOUT) {}
CTRZ3DInfoReqLayout::~CTRZ3DInfoReqLayout() = default;
const char* CTRZ3DInfoReqLayout::GetRuntimeClass() const {
    return "CTRZ3DInfoReqLayout";
}

// ---- responses ----

CTRZ3DInfoRes::CTRZ3DInfoRes() = default;
CTRZ3DInfoRes::CTRZ3DInfoRes(int32_t partsIdx, int32_t nwid, int32_t kind)
    : m_partsIdx(partsIdx), m_nwid(nwid), m_type(kind) {}
CTRZ3DInfoRes::~CTRZ3DInfoRes() = default;
const char* CTRZ3DInfoRes::GetRuntimeClass() const {
    return "CTRZ3DInfoRes";
}
void CTRZ3DInfoRes::Serialize(CTRZArchive& ar) {
    Header(ar, m_partsIdx, m_nwid, m_type);
}
// The base response carries no record; the classes made with TRZ_RESPONSE override this and
// DetachPartsInfo.
CTRZPartsInfo* CTRZ3DInfoRes::GetPartsInfo() {
    return nullptr;
}
CTRZPartsInfo* CTRZ3DInfoRes::DetachPartsInfo() {
    return nullptr;
}
void CTRZ3DInfoRes::SerializeWith(CTRZArchive& ar, CTRZPartsInfo*& record,
                                  CTRZPartsInfo* (*make)()) {
    // Named with its class on purpose: the overrides call SerializeWith, so a virtual call here
    // would recurse without end.
    CTRZ3DInfoRes::Serialize(ar);
    if (!ar.IsStoring()) {
        // A loaded response gets a new record of the class that make creates. The old one is
        // deleted, so pointers from an earlier GetPartsInfo must not be used after loading.
        delete record;
        record = make();
    }
    if (record)
        record->Serialize(ar);
}

// Defines the members that the four response classes share, differing only in the record class.
// GetPartsInfo lends the record, while DetachPartsInfo hands it to the caller and sets the member
// to null, so the destructor has nothing left to delete. The lambda captures nothing, which is
// what lets it convert to the plain function pointer that SerializeWith takes.
#define TRZ_RESPONSE(Class, Record, Kind)                                                          \
    Class::~Class() {                                                                              \
        delete m_record;                                                                           \
    }                                                                                              \
    const char* Class::GetRuntimeClass() const {                                                   \
        return #Class;                                                                             \
    }                                                                                              \
    void Class::Serialize(CTRZArchive& ar) {                                                       \
        SerializeWith(ar, m_record, [] { return static_cast<CTRZPartsInfo*>(new Record()); });    \
    }                                                                                              \
    CTRZPartsInfo* Class::GetPartsInfo() {                                                         \
        return m_record;                                                                           \
    }                                                                                              \
    CTRZPartsInfo* Class::DetachPartsInfo() {                                                      \
        CTRZPartsInfo* r = m_record;                                                               \
        m_record = nullptr;                                                                        \
        return r;                                                                                  \
    }

CTRZ3DInfoResDefine::CTRZ3DInfoResDefine() : CTRZ3DInfoRes(-1, 0, TRZ_REQ_DEFINE) {}
// The requested part index travels in the object-id field, so a peer finds it by that id.
CTRZ3DInfoResDefine::CTRZ3DInfoResDefine(int32_t requestedIdx, CTRZPartsDefine* record)
    : CTRZ3DInfoRes(-1, requestedIdx, TRZ_REQ_DEFINE), m_record(record) {}
TRZ_RESPONSE(CTRZ3DInfoResDefine, CTRZPartsDefine, TRZ_REQ_DEFINE)

CTRZ3DInfoResSymbol::CTRZ3DInfoResSymbol() : CTRZ3DInfoRes(-1, 0, TRZ_REQ_SYMBOL) {}
// Takes no record; SetRecord hands one over afterwards.
CTRZ3DInfoResSymbol::CTRZ3DInfoResSymbol(int32_t partsIdx, int32_t nwid, int32_t reserved,
                                         int32_t source, int32_t paramA, int32_t paramB)
    : CTRZ3DInfoRes(partsIdx, nwid, TRZ_REQ_SYMBOL), m_reserved(reserved), m_source(source),
      m_paramA(paramA), m_paramB(paramB) {}
// Takes ownership and deletes the record held so far. The argument must therefore not be the
// pointer already held.
void CTRZ3DInfoResSymbol::SetRecord(CTRZPartsSymbol* record) {
    delete m_record;
    m_record = record;
}
TRZ_RESPONSE(CTRZ3DInfoResSymbol, CTRZPartsSymbol, TRZ_REQ_SYMBOL)

CTRZ3DInfoRes3DData::CTRZ3DInfoRes3DData() : CTRZ3DInfoRes(-1, 0, TRZ_REQ_3DDATA) {}
CTRZ3DInfoRes3DData::CTRZ3DInfoRes3DData(int32_t partsIdx, CTRZParts3DData* record)
    : CTRZ3DInfoRes(partsIdx, 0, TRZ_REQ_3DDATA), m_record(record) {}
TRZ_RESPONSE(CTRZ3DInfoRes3DData, CTRZParts3DData, TRZ_REQ_3DDATA)

CTRZ3DInfoResLayout::CTRZ3DInfoResLayout() : CTRZ3DInfoRes(-1, 0, TRZ_REQ_LAYOUT) {}
CTRZ3DInfoResLayout::CTRZ3DInfoResLayout(int32_t partsIdx, int32_t nwid, CTRZPartsLayout* record)
    : CTRZ3DInfoRes(partsIdx, nwid, TRZ_REQ_LAYOUT), m_record(record) {}
TRZ_RESPONSE(CTRZ3DInfoResLayout, CTRZPartsLayout, TRZ_REQ_LAYOUT)

// ---- lists and buffers ----

CTRZPartsInfoList::CTRZPartsInfoList() = default;
CTRZPartsInfoList::~CTRZPartsInfoList() {
    RemoveAll();
}
CTRZ3DInfoReqList::CTRZ3DInfoReqList() = default;
CTRZ3DInfoReqList::~CTRZ3DInfoReqList() {
    RemoveAll();
}
CTRZ3DInfoResList::CTRZ3DInfoResList() = default;
CTRZ3DInfoResList::~CTRZ3DInfoResList() {
    RemoveAll();
}

namespace {

template <class List> int32_t WriteList(const List& list, uint8_t*& buffer) {
    CTRZArchive ar;
    // Keeps 4 bytes free for the total length, which isn't known until the items are written.
    int32_t placeholder = 0;
    ar.I32(placeholder);
    int32_t count = list.GetCount();
    ar.I32(count);
    for (int32_t i = 0; i < count; ++i) {
        auto* item = list.GetAt(i);
        // The tag stands before the item because the reader must know the class before it can call
        // Serialize. The item's own header repeats the type.
        int32_t tag = item->GetInfoType();
        ar.I32(tag);
        item->Serialize(ar);
    }
    std::vector<uint8_t>& out = ar.Output();
    const int32_t total = (int32_t)out.size();
    // The total counts the length word itself, so an empty list gives 8: 4 bytes of length and 4
    // of count.
    std::memcpy(out.data(), &total, 4);
    // The archive's vector dies with this function, so the caller gets a heap copy. It is
    // registered with RememberBuffer and is meant to be given back through the release functions.
    buffer = static_cast<uint8_t*>(std::malloc(out.size()));
    if (buffer) {
        std::memcpy(buffer, out.data(), out.size());
        partsrec::RememberBuffer(buffer);
    }
    return total;
}

// Only layouts and definitions can stand in a parts list. The other tags give null, and ReadList
// then refuses the whole buffer; symbols and 3D data travel inside responses.
CTRZPartsInfo* MakePartsItem(int32_t tag) {
    switch (tag) {
    case TRZ_INFO_LAYOUT:
        return new CTRZPartsLayout();
    case TRZ_INFO_DEFINE:
        return new CTRZPartsDefine();
    default:
        return nullptr;
    }
}
CTRZ3DInfoReq* MakeRequest(int32_t tag) {
    switch (tag) {
    case TRZ_REQ_DEFINE:
        return new CTRZ3DInfoReqDefine();
    case TRZ_REQ_SYMBOL:
        return new CTRZ3DInfoReqSymbol();
    case TRZ_REQ_3DDATA:
        return new CTRZ3DInfoReq3DData();
    case TRZ_REQ_LAYOUT:
        return new CTRZ3DInfoReqLayout();
    default:
        return nullptr;
    }
}
CTRZ3DInfoRes* MakeResponse(int32_t tag) {
    switch (tag) {
    case TRZ_REQ_DEFINE:
        return new CTRZ3DInfoResDefine();
    case TRZ_REQ_SYMBOL:
        return new CTRZ3DInfoResSymbol();
    case TRZ_REQ_3DDATA:
        return new CTRZ3DInfoRes3DData();
    case TRZ_REQ_LAYOUT:
        return new CTRZ3DInfoResLayout();
    default:
        return nullptr;
    }
}

template <class List, class Make>
int32_t ReadList(const uint8_t* buffer, List& list, int64_t available, Make make) {
    // Emptied before the arguments are checked, so the list holds nothing old whatever the result.
    list.RemoveAll();
    if (!buffer)
        return TRZ_ERR_BAD_ARG;
    // A negative available means that the caller doesn't know the size; then only the length word
    // limits the read. With a known size, at least that word must fit.
    if (available >= 0 && available < 4)
        return TRZ_ERR_DAMAGED;
    int32_t total;
    // Copied rather than read through a cast pointer, as the buffer need not be aligned.
    std::memcpy(&total, buffer, 4);
    // The least is 8, length and count. A total below available is accepted, and the bytes beyond
    // it are not looked at.
    if (total < 8 || (available >= 0 && total > available))
        return TRZ_ERR_DAMAGED;
    try {
        // Starts behind the length word. For a total of 8 the archive gets 4 bytes, just the
        // count.
        CTRZArchive ar(buffer + 4, (size_t)total - 4);
        int32_t count = 0;
        ar.I32(count);
        // An item has at least its 4-byte tag, so a count that can't fit ends the read before
        // anything is created.
        if (count < 0 || (size_t)count > ar.Remaining() / 4)
            throw ArchiveError();
        for (int32_t i = 0; i < count; ++i) {
            int32_t tag = 0;
            ar.I32(tag);
            auto* item = make(tag);
            if (!item)
                throw ArchiveError();
            // Handed to the list before its contents are read, so that the RemoveAll in the
            // handler also covers an item whose Serialize throws.
            list.AddTail(item);
            item->Serialize(ar);
        }
    } catch (const std::exception&) {
        // Reached for a failed allocation as well as for bad contents. Items read before the error
        // are dropped too: the caller gets the whole list or none of it.
        list.RemoveAll();
        return TRZ_ERR_DAMAGED;
    }
    return TRZ_OK;
}

} // namespace

int32_t WriteRecordBuffer(const CTRZPartsInfoList& list, uint8_t*& buffer) {
    return WriteList(list, buffer);
}
int32_t WriteRecordBuffer(const CTRZ3DInfoReqList& list, uint8_t*& buffer) {
    return WriteList(list, buffer);
}
int32_t WriteRecordBuffer(const CTRZ3DInfoResList& list, uint8_t*& buffer) {
    return WriteList(list, buffer);
}
// The three overloads differ only in the factory, which decides the tags that a list accepts.
int32_t ReadRecordBuffer(const uint8_t* buffer, CTRZPartsInfoList& list, int64_t available) {
    return ReadList(buffer, list, available, MakePartsItem);
}
int32_t ReadRecordBuffer(const uint8_t* buffer, CTRZ3DInfoReqList& list, int64_t available) {
    return ReadList(buffer, list, available, MakeRequest);
}
int32_t ReadRecordBuffer(const uint8_t* buffer, CTRZ3DInfoResList& list, int64_t available) {
    return ReadList(buffer, list, available, MakeResponse);
}
