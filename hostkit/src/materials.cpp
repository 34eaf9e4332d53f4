// Texture and material data: tag records of texture files read through the texture-file binder,
// material data blocks, and material data attached to the engine's colours and textures (their
// block 300). The material data itself belongs to a fuller texture library (level 3) than the one
// the suite ships (levels 1 and 2): below level 3 whatever needs it answers HKIT_ERR_LEVEL and
// touches no output.
#include "binders.h"

#include <hostkit/Hostkit.h>
#include <kx3d/kx3d.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace {

// The engine keeps extra data under block numbers; the attach, update and compare functions below
// must use this same number to find each other's data.
constexpr int32_t kMaterialBlock = 300;

// Material data blocks handed out; a handle not in the list is refused.
struct MaterialData {
    // Kept equal to data.size(): KTMCreateData and UpdateBlock set the two together.
    // SetKtmColorExtendInfo passes both to the engine and CompKtmColorExtendInfo compares this
    // count first, so code that changes one must change the other.
    int32_t size = 0;
    std::vector<uint8_t> data;
};
std::set<MaterialData*>& Blocks() {
    static std::set<MaterialData*> s;
    return s;
}
// Looks the handle up by its pointer value before anything is dereferenced, so a null, released or
// foreign handle gives null. Despite the name nothing is locked, and there is no matching unlock.
MaterialData* Lock(HKIT_MaterialBlock block) {
    auto* p = reinterpret_cast<MaterialData*>(block);
    return Blocks().count(p) ? p : nullptr;
}

KtbHandle H(HKIT_KtmHandle h) {
    return reinterpret_cast<KtbHandle>(h);
}

// Asked of the library at each call and not cached.
int Level() {
    return KTBIF::GetInstance().GetApiLevel();
}

constexpr int kDataLevel = 3;
// The library writes a name into 32 bytes; the last is kept for the terminator, which leaves 31
// for the text.
constexpr size_t kNameBuffer = 32;
constexpr size_t kNameBytes = 31;

// The list holds plain pointers and does not own the blocks: whoever receives one must end it with
// FreeBlock, reached from outside through KTMDeleteData.
MaterialData* NewBlock() {
    auto* d = new MaterialData;
    Blocks().insert(d);
    return d;
}
// Taken off the list before the delete, so Lock no longer finds the handle once the memory is
// gone.
void FreeBlock(MaterialData* d) {
    Blocks().erase(d);
    delete d;
}
// data() of an empty vector need not be null, so emptiness is tested here and the library gets a
// plain null for "no material data yet".
const void* DataOrNull(const MaterialData& d) {
    return d.data.empty() ? nullptr : d.data.data();
}

// A byte-block tag (class 2, kind 4) read whole; the first `length` bytes go to `out`.
int32_t ReadTagRecord(HKIT_KtmHandle handle, const char* tag, void* out, size_t length) {
    // The level is tested ahead of the arguments, so a null handle below level 1 answers
    // HKIT_ERR_LEVEL and not HKIT_ERR_NULL.
    if (Level() < 1)
        return HKIT_ERR_LEVEL;
    if (!handle || !out)
        return HKIT_ERR_NULL;
    KTBIF& t = KTBIF::GetInstance();
    const int32_t index = t.SearchTag(H(handle), 2, 4, tag);
    if (index == -1)
        return HKIT_ERR_NOT_FOUND;
    // GetData with a null buffer answers the size; a second call with a buffer fetches the bytes.
    // The same two-step pattern is used by the attribute readers below.
    const int32_t size = t.GetData(H(handle), index, nullptr);
    if (size == 0 || size == -1 || size < 0)
        return HKIT_ERR_NOT_FOUND;
    // GetData takes no capacity, so the record goes into a buffer of its full size first and not
    // straight into `out`, which may be smaller.
    std::vector<uint8_t> buf((size_t)size, 0);
    t.GetData(H(handle), index, buf.data());
    // A record shorter than `length` leaves the tail of `out` as it was, which is why callers pass
    // a zeroed struct. With 20 bytes for the 28-byte EmissionRecord, specular and two emission
    // floats are filled; the third one and shininess keep their zero.
    std::memcpy(out, buf.data(), std::min(length, buf.size()));
    return 0;
}

constexpr const char* kMappingTag = "貼付方法";
constexpr const char* kReflectionTag = "反射方法";
constexpr const char* kEmissionTag = "反射/発光";

#pragma pack(push, 1)
// Mirrors the bytes of the tag, where the floats start at 5 and 9. Without the packing the
// compiler would align value1 to 8 and the struct would take 16 bytes.
struct ReflectionRecord {
    int32_t code;
    uint8_t level;
    float value1, value2;
};
struct EmissionRecord {
    float specular[3], emission[3], shininess;
};
#pragma pack(pop)
// These structs are copied to and from raw bytes, so a changed field or lost packing has to stop
// the build here.
static_assert(sizeof(ReflectionRecord) == 13 && sizeof(EmissionRecord) == 28);

// Keeps exceptions, such as a failed allocation, from leaving the exported functions: they become
// the `failure` code. Functions that report nothing to their caller pass 0 instead of the default.
template <class Fn> int32_t Guard(Fn fn, int32_t failure = HKIT_ERR_MEMORY) {
    try {
        return fn();
    } catch (...) {
        return failure;
    }
}

} // namespace

// With a null `handle` the file is opened and closed again at once, which makes the call a test of
// whether the path opens. Otherwise the caller owns the handle and ends it with KTMClose.
int32_t KTMOpen(const char* path, HKIT_KtmHandle* handle) {
    return Guard([&] {
        if (Level() < 1)
            return HKIT_ERR_LEVEL;
        if (!path)
            return HKIT_ERR_NULL;
        KtbHandle h = KTBIF::GetInstance().OpenKTB(path);
        if (!h)
            return HKIT_ERR_OPEN;
        if (handle)
            *handle = reinterpret_cast<HKIT_KtmHandle>(h);
        else
            KTBIF::GetInstance().CloseKTB(h);
        return 0;
    });
}

// A null handle is accepted and answers 0.
int32_t KTMClose(HKIT_KtmHandle handle) {
    if (Level() < 1)
        return HKIT_ERR_LEVEL;
    if (handle)
        KTBIF::GetInstance().CloseKTB(H(handle));
    return 0;
}

// Reads an attribute tag of class 1 as text. A tag with no bytes yields an empty string and 0, and
// a null `value` still runs the whole check, so it can be used to ask whether the attribute
// exists.
int32_t KTMGetAttributeData(HKIT_KtmHandle handle, const char* name, std::string* value) {
    return Guard([&] {
        if (Level() < 1)
            return HKIT_ERR_LEVEL;
        if (!handle || !name)
            return HKIT_ERR_NULL;
        KTBIF& t = KTBIF::GetInstance();
        const int32_t index = t.SearchAttributeTag(H(handle), name);
        if (index == -1)
            return HKIT_ERR_NOT_FOUND;
        int32_t cls = 0;
        t.GetClass(H(handle), index, &cls);
        if (cls != 1)
            return HKIT_ERR_CLASS;
        const int32_t size = t.GetData(H(handle), index, nullptr);
        std::string text;
        if (size > 0) {
            // The count is the length the file records; a number tag's value is 4 or 8 bytes
            // whatever it records, so the buffer holds at least that.
            std::vector<char> buf(std::max<size_t>((size_t)size, 8), 0);
            t.GetData(H(handle), index, buf.data());
            // The last byte of the buffer is given up for a terminator. A recorded length of 12
            // therefore yields at most 11 characters, and a length of 3 uses the 8-byte minimum.
            buf.back() = '\0';
            text.assign(buf.data(), ::strnlen(buf.data(), buf.size()));
        }
        if (value)
            *value = text;
        return 0;
    });
}

int32_t KTMGetAttributeLong(HKIT_KtmHandle handle, const char* name, int32_t* value) {
    return Guard([&] {
        if (Level() < 1)
            return HKIT_ERR_LEVEL;
        if (!handle || !name)
            return HKIT_ERR_NULL;
        KTBIF& t = KTBIF::GetInstance();
        const int32_t index = t.SearchAttributeTag(H(handle), name);
        if (index == -1)
            return HKIT_ERR_NOT_FOUND;
        // The value is read as a 4-byte integer, so the tag must be of the integer kind.
        int32_t kind = 0;
        t.GetKind(H(handle), index, &kind);
        if (kind != 2)
            return HKIT_ERR_CLASS;
        int32_t v = 0;
        // GetData is about to write into a 4-byte variable and takes no capacity, so another
        // recorded length is refused before the second call.
        if (t.GetData(H(handle), index, nullptr) != 4)
            return HKIT_ERR_CLASS;
        t.GetData(H(handle), index, &v);
        if (value)
            *value = v;
        return 0;
    });
}

// Picks fields out of the 68-byte mapping record by byte position: size method at 20, the two
// sizes as doubles at 24 and 32, bump kind at 56, bump amount at 60. TextureRecord writes the same
// positions, so the two must change together.
int32_t KTMGetMappingInfo(HKIT_KtmHandle handle, int32_t* bumpKind, double* bumpAmount,
                          int32_t* sizeMethod, float* size1, float* size2) {
    // Zeroed so that fields beyond the end of a shorter tag read as 0.
    uint8_t m[68] = {};
    const int32_t r = ReadTagRecord(handle, kMappingTag, m, sizeof m);
    if (r != 0)
        return r;
    double d;
    if (bumpKind)
        std::memcpy(bumpKind, m + 56, 4);
    // Position 60 is not a multiple of 8, so the double is copied bytewise and not read through a
    // cast pointer.
    if (bumpAmount)
        std::memcpy(bumpAmount, m + 60, 8);
    if (sizeMethod)
        std::memcpy(sizeMethod, m + 20, 4);
    // The sizes are doubles in the record but floats for the caller, hence the detour through `d`.
    std::memcpy(&d, m + 24, 8);
    if (size1)
        *size1 = (float)d;
    std::memcpy(&d, m + 32, 8);
    if (size2)
        *size2 = (float)d;
    return 0;
}

int32_t KTMGetRefInfo(HKIT_KtmHandle handle, int32_t* code, int32_t* level, float* value1,
                      float* value2) {
    ReflectionRecord rec{};
    const int32_t r = ReadTagRecord(handle, kReflectionTag, &rec, sizeof rec);
    if (r != 0)
        return r;
    if (code)
        *code = rec.code;
    // The stored byte is widened as it stands, 0 to 255; KTMGetMaterialDesc turns the same byte
    // into an opacity.
    if (level)
        *level = rec.level;
    if (value1)
        *value1 = rec.value1;
    if (value2)
        *value2 = rec.value2;
    return 0;
}

// `specular` and `emission` must each have room for three floats; any of the outputs may be null.
int32_t KTMGetSpecularInfo(HKIT_KtmHandle handle, float* specular, float* emission,
                           float* shininess) {
    EmissionRecord rec{};
    const int32_t r = ReadTagRecord(handle, kEmissionTag, &rec, sizeof rec);
    if (r != 0)
        return r;
    if (specular)
        std::memcpy(specular, rec.specular, 12);
    if (emission)
        std::memcpy(emission, rec.emission, 12);
    if (shininess)
        *shininess = rec.shininess;
    return 0;
}

// A null record answers 0 before the handle or the level is looked at. Nothing is zeroed here, so
// after a short tag the caller's bytes past its end are unchanged.
int32_t KTMGetMappingDesc(HKIT_KtmHandle handle, void* record68) {
    if (!record68)
        return 0;
    return ReadTagRecord(handle, kMappingTag, record68, 68);
}

// Builds the colour in layers: fixed defaults, then the reflection and emission tags where they
// are present, then the library's own whole record at level 3. A file with neither tag still
// answers 0 with the defaults. The handle is tested before the level, the reverse of the other
// readers.
int32_t KTMGetMaterialDesc(HKIT_KtmHandle handle, HKIT_ColorRecord* record) {
    if (!handle)
        return HKIT_ERR_NULL;
    if (Level() < 1)
        return HKIT_ERR_LEVEL;
    HKIT_ColorRecord c{};
    // Defaults for a file without the tags: white in both colours, opaque, weak specular. Fields
    // not set here stay 0 from the initialiser.
    for (int i = 0; i < 3; ++i) {
        c.first[i] = c.second[i] = 1.0f;
        c.specular[i] = 0.2f;
    }
    c.opacity = 1.0f;
    c.reflection1 = 1.0f;
    c.shininess = 0.3f;
    ReflectionRecord refl{};
    if (ReadTagRecord(handle, kReflectionTag, &refl, sizeof refl) == 0) {
        c.method = refl.code;
        // The byte counts transparency: 0 gives 1.0, 51 gives 204 / 255 = 0.8 and 255 gives 0.
        c.opacity = (255 - refl.level) / 255.0f;
        c.reflection1 = refl.value1;
        c.reflection2 = refl.value2;
    }
    EmissionRecord em{};
    if (ReadTagRecord(handle, kEmissionTag, &em, sizeof em) == 0) {
        std::memcpy(c.specular, em.specular, 12);
        std::memcpy(c.emission, em.emission, 12);
        c.shininess = em.shininess;
    }
    if (Level() >= kDataLevel) {
        // Read into a separate record so that a call that gives nothing cannot disturb the values
        // gathered from the tags. The name is required by the call and dropped afterwards.
        HKIT_ColorRecord whole{};
        char name[kNameBuffer] = {};
        const int32_t r = KTBIF::GetInstance().GetQWCData(H(handle), &whole, name);
        // Both 0 and -1 mean that there is no record to take; with another answer the library's
        // record replaces `c` completely.
        if (r != 0 && r != -1)
            c = whole;
    }
    if (record)
        *record = c;
    return 0;
}

// Hands out a block that the caller must release with KTMDeleteData. A null handle, or a file
// without material data, still gives a valid block with no bytes, ready to be filled by the update
// functions.
int32_t KTMCreateData(HKIT_KtmHandle handle, HKIT_MaterialBlock* block) {
    return Guard([&] {
        if (Level() < kDataLevel)
            return HKIT_ERR_LEVEL;
        if (!block)
            return HKIT_ERR_NULL;
        MaterialData* d = NewBlock();
        if (handle) {
            KTBIF& t = KTBIF::GetInstance();
            const int32_t size = t.GetKtmData(H(handle), nullptr);
            if (size > 0) {
                // The block is already on the list at this point, so a failed allocation must
                // remove it before the exception goes on to Guard; the caller has not received a
                // handle to release it with.
                try {
                    d->data.assign((size_t)size, 0);
                } catch (...) {
                    FreeBlock(d);
                    throw;
                }
                d->size = size;
                t.GetKtmData(H(handle), d->data.data());
            }
        }
        *block = reinterpret_cast<HKIT_MaterialBlock>(d);
        return 0;
    });
}

// A handle that is not on the list is passed over and still answers 0; a null handle is an error.
int32_t KTMDeleteData(HKIT_MaterialBlock block) {
    if (!block)
        return HKIT_ERR_NULL;
    if (MaterialData* d = Lock(block))
        FreeBlock(d);
    return 0;
}

namespace {

// Rebuilds a block's data with the library's size query and update for one kind of record; the
// old data stays when the library gives nothing or fails.
template <class SizeFn, class UpdateFn>
int32_t UpdateBlock(HKIT_MaterialBlock block, const void* record, const char* name,
                    SizeFn KTBIF::*sizeOf, UpdateFn KTBIF::*update) {
    // The two member pointers choose the colour or the texture pair of library calls; the
    // surrounding steps are the same for both.
    return Guard([&] {
        if (Level() < kDataLevel)
            return HKIT_ERR_LEVEL;
        if (!block || !record || !name)
            return HKIT_ERR_NULL;
        MaterialData* d = Lock(block);
        if (!d)
            return HKIT_ERR_MEMORY;
        // This points into the block's own bytes, or is null for an empty block. The bytes must
        // stay in place until the update has returned, so the result is built in `fresh` and moved
        // in last.
        const void* current = DataOrNull(*d);
        KTBIF& t = KTBIF::GetInstance();
        // The size query and the update must get the same three inputs, since the buffer for the
        // second is sized by the answer to the first.
        const int32_t size = (t.*sizeOf)(record, name, current);
        if (size <= 0)
            return -1;
        std::vector<uint8_t> fresh((size_t)size, 0);
        if ((t.*update)(record, name, current, fresh.data()) < 0)
            return -1;
        // Reached after both calls succeeded. Pointers given out earlier by KTMGetDataPointer
        // refer to the replaced bytes and must not be used from here on.
        d->data = std::move(fresh);
        d->size = size;
        return 0;
    });
}

} // namespace

int32_t KTMUpdateDataByMaterial(HKIT_MaterialBlock block, const HKIT_ColorRecord* record,
                                const char* name) {
    return UpdateBlock(block, record, name, &KTBIF::GetKtmColorDataSize,
                       &KTBIF::UpdateKtmColorData);
}

// Lends the block's bytes without copying them: the pointer holds until the block is updated or
// deleted. An empty block answers 0 with a null pointer and size 0.
int32_t KTMGetDataPointer(HKIT_MaterialBlock block, const uint8_t** data, int32_t* size) {
    MaterialData* d = Lock(block);
    if (!d)
        return HKIT_ERR_MEMORY;
    if (data)
        *data = d->data.empty() ? nullptr : d->data.data();
    if (size)
        *size = d->size;
    return 0;
}

int32_t KTMUpdateDataByTexture(HKIT_MaterialBlock block, const void* record109,
                               const char* textureFile) {
    return UpdateBlock(block, record109, textureFile, &KTBIF::GetKtmTextureDataSize,
                       &KTBIF::UpdateKtmTextureData);
}

// The three texts come as pointers to string pointers and are followed once. The answer after the
// checks is whatever the library's save returns.
int32_t KTMSaveColorFile(const char* const* path, const char* const* name,
                         const char* const* bitmapPath, const HKIT_ColorRecord* record,
                         HKIT_MaterialBlock block) {
    return Guard([&] {
        if (Level() < kDataLevel)
            return HKIT_ERR_LEVEL;
        if (!path || !name || !bitmapPath || !record)
            return -1;
        // A null block, or one not on the list, is no error: the file is saved with no material
        // data.
        const void* data = nullptr;
        if (block)
            if (MaterialData* d = Lock(block))
                data = DataOrNull(*d);
        return KTBIF::GetInstance().SaveKtmFile(*path, record, *name, data, *bitmapPath);
    });
}

// Works on the block in memory and writes no file, whatever the name suggests. A null record or
// block answers -1, while a missing name reaches UpdateBlock as null and answers HKIT_ERR_NULL.
int32_t KTMUpdateColorFile(HKIT_MaterialBlock block, const HKIT_ColorRecord* record,
                           const char* const* name) {
    if (Level() < kDataLevel)
        return HKIT_ERR_LEVEL;
    if (!record || !block)
        return -1;
    // Without a name there is nothing to give the library as one (never the record's bytes).
    return KTMUpdateDataByMaterial(block, record, name ? *name : nullptr);
}

namespace {

using ExtendSetter = int32_t (*)(int32_t, int32_t, const void*, int32_t, int32_t);

// Attaches the material data of a file to an engine colour or texture.
int32_t AttachFileData(int32_t index, const char* path, ExtendSetter set) {
    HKIT_KtmHandle h = 0;
    if (const int32_t r = KTMOpen(path, &h); r != 0)
        return r;
    HKIT_MaterialBlock block = 0;
    // Below level 3 this is the step that fails, after the file was opened, so the handle has to
    // be closed on this path too.
    if (const int32_t r = KTMCreateData(h, &block); r != 0) {
        KTMClose(h);
        return r;
    }
    const uint8_t* data = nullptr;
    int32_t size = 0;
    KTMGetDataPointer(block, &data, &size);
    // The bytes still belong to the block, so the block is deleted after the engine call and not
    // before. A null `set` stands for an engine that is not loaded and gives -1, as does a refusal
    // by the engine.
    const int32_t r = set && set(index, kMaterialBlock, data, size, 1) == 0 ? 0 : -1;
    KTMDeleteData(block);
    KTMClose(h);
    return r;
}

} // namespace

// The loaded check is passed down as a null setter, so errors of the file or the level are
// reported ahead of a missing engine.
int32_t CreateKtmColorExtendInfo(int32_t color, const char* path) {
    IKX3DInterface& e = IKX3DInterface::GetInstance();
    return AttachFileData(color, path, e.IsLoaded() ? e.Kxi_SetColorExtendBlockData : nullptr);
}

int32_t CreateKtmTextureExtendInfo(int32_t texture, const char* path) {
    IKX3DInterface& e = IKX3DInterface::GetInstance();
    return AttachFileData(texture, path, e.IsLoaded() ? e.Kxi_SetTextureExtendBlockData : nullptr);
}

namespace {

void Put(uint8_t* at, const void* value, size_t bytes) {
    std::memcpy(at, value, bytes);
}

// The texture-material record of an engine texture, as the library's update takes it.
std::vector<uint8_t> TextureRecord(IKX3DInterface& e, int32_t texture) {
    // 109 bytes in three parts: the 68-byte mapping record, the 13-byte reflection record at 68
    // and the 28-byte emission record at 68 + 13 = 81.
    std::vector<uint8_t> r(109, 0);
    int32_t method = 0, value2 = 0, value5 = 0, value6 = 0;
    float size1 = 0, size2 = 0, rotation = 0;
    e.Kxi_GetTextureInfo(texture, &method, &value2, &size1, &size2, &value5, &value6, &rotation);
    const int32_t words[3] = {1, -1, 0};
    Put(r.data(), words, 12);
    // The engine's one method number is split in two: from 4 upwards the size flag is 1 and 4 is
    // taken off. Method 6 is stored as 2 with flag 1, method 2 as 2 with flag 0.
    const int32_t split = method >= 4 ? method - 4 : method, sizes = method >= 4 ? 1 : 0;
    Put(r.data() + 12, &split, 4);
    Put(r.data() + 16, &value2, 4);
    Put(r.data() + 20, &sizes, 4);
    // The engine gives floats, but the record keeps these three as 8-byte doubles, so they are
    // widened before the copy.
    const double d1 = size1, d2 = size2, rot = rotation;
    Put(r.data() + 24, &d1, 8);
    Put(r.data() + 32, &d2, 8);
    Put(r.data() + 40, &value5, 4);
    Put(r.data() + 44, &value6, 4);
    Put(r.data() + 48, &rot, 8);
    int32_t bumpKind = 0;
    float bumpAmount = 0;
    e.Kxi_GetTextureBumpInfo(texture, &bumpKind, &bumpAmount);
    const double bump = bumpAmount;
    Put(r.data() + 56, &bumpKind, 4);
    Put(r.data() + 60, &bump, 8);
    ReflectionRecord refl{};
    uint8_t opacityByte = 0;
    double refraction = 0;
    int32_t reflectance = 0;
    e.Kxi_GetTextureTransRefInfo(texture, &refl.code, &opacityByte, &refraction, &reflectance);
    // The record takes the complement to 100 of the engine's value: 70 is stored as 30.
    refl.level = (uint8_t)(100 - opacityByte);
    refl.value1 = (float)refraction;
    refl.value2 = (float)reflectance;
    Put(r.data() + 68, &refl, sizeof refl);
    EmissionRecord em{};
    e.Kxi_GetTextureSpecularEmission(texture, em.specular, em.emission, &em.shininess);
    Put(r.data() + 81, &em, sizeof em);
    return r;
}

} // namespace

// Refreshes material data already attached to a texture from the texture's present settings. The
// answer is 0 in each case, failures and exceptions included, so the caller cannot tell from it
// whether anything changed.
int32_t UpdateKtmTextureExtendInfo(int32_t texture) {
    return Guard(
        [&] {
            IKX3DInterface& e = IKX3DInterface::GetInstance();
            if (Level() < kDataLevel || !e.IsLoaded())
                return 0; // the attached data stays as it is
            // A null buffer asks for the size. Without attached data there is nothing to refresh,
            // and this function does not attach a first block.
            const int32_t size =
                e.Kxi_GetTextureExtendBlockData(texture, kMaterialBlock, nullptr, 0);
            if (size <= 0)
                return 0;
            const std::vector<uint8_t> record = TextureRecord(e, texture);
            std::string file(KX_TEXT_CAPACITY * 2, '\0');
            e.Kxi_GetTextureFilename(texture, file.data());
            // The buffer is cut at the first zero byte, so the empty test below sees the real
            // length and not the capacity.
            file.resize(::strnlen(file.data(), file.size()));
            std::vector<uint8_t> attached((size_t)size, 0);
            e.Kxi_GetTextureExtendBlockData(texture, kMaterialBlock, attached.data(), size);
            if (file.empty())
                return 0;
            KTBIF& t = KTBIF::GetInstance();
            // The old attached bytes go into both library calls, as in UpdateBlock, and the new
            // data is derived from them.
            const int32_t n = t.GetKtmTextureDataSize(record.data(), file.c_str(), attached.data());
            if (n <= 0)
                return 0;
            std::vector<uint8_t> fresh((size_t)n, 0);
            const int32_t written =
                t.UpdateKtmTextureData(record.data(), file.c_str(), attached.data(), fresh.data());
            // The count attached is what the update reports, capped by the buffer: with n = 500
            // and 480 written, 480 bytes are attached. A negative result leaves the old data in
            // place.
            if (written >= 0)
                e.Kxi_SetTextureExtendBlockData(texture, kMaterialBlock, fresh.data(),
                                                std::min(written, n), 1);
            return 0;
        },
        0);
}

// Reads colour, name and material data of a file in one call; each output may be null. A block
// handed out belongs to the caller and is released with KTMDeleteData.
int32_t LoadKtmColorExtendInfo(const char* path, HKIT_ColorRecord* record, std::string* name,
                               HKIT_MaterialBlock* block) {
    HKIT_KtmHandle h = 0;
    if (const int32_t r = KTMOpen(path, &h); r != 0)
        return r;
    // The work runs inside Guard so that KTMClose below is reached even after an exception.
    const int32_t r = Guard([&] {
        char buffer[kNameBuffer] = {};
        // The name comes from the same library call as the record. With a null `record`, or below
        // level 3, the call is skipped and `name` receives 31 zero bytes.
        if (record && Level() >= kDataLevel)
            KTBIF::GetInstance().GetQWCData(H(h), record, buffer);
        // Terminates the name even if the library filled the whole buffer.
        buffer[kNameBytes] = '\0';
        // The name and the zero bytes after it, always the same length.
        if (name)
            name->assign(buffer, kNameBytes);
        return block ? KTMCreateData(h, block) : 0;
    });
    KTMClose(h);
    return r;
}

// Attaches the block's bytes to an engine colour; the block stays with the caller. A null handle
// is an error, but an unknown handle or an engine that is not loaded answers 0, the same as having
// nothing to do.
int32_t SetKtmColorExtendInfo(int32_t color, HKIT_MaterialBlock block) {
    if (!block)
        return HKIT_ERR_NULL;
    return Guard([&] {
        MaterialData* d = Lock(block);
        IKX3DInterface& e = IKX3DInterface::GetInstance();
        if (!d || !e.IsLoaded())
            return 0;
        return e.Kxi_SetColorExtendBlockData(color, kMaterialBlock, d->data.data(), d->size, 1);
    });
}

// The colour counterpart of UpdateKtmTextureExtendInfo, with the same rules: data must already be
// attached, and the answer is 0 whatever happens.
int32_t UpdateKtmColorExtendInfo(int32_t color) {
    return Guard(
        [&] {
            IKX3DInterface& e = IKX3DInterface::GetInstance();
            if (Level() < kDataLevel || !e.IsLoaded())
                return 0; // the attached data stays as it is
            const int32_t size = e.Kxi_GetColorExtendBlockData(color, kMaterialBlock, nullptr, 0);
            if (size <= 0)
                return 0;
            HKIT_ColorRecord record{};
            std::string name(KX_TEXT_CAPACITY, '\0');
            // The engine fills our record through its own struct type, so HKIT_ColorRecord and
            // KxColorInfo must keep the same layout.
            const bool named = e.Kxi_GetColor(color, reinterpret_cast<KxColorInfo*>(&record),
                                              name.data()) == 0;
            name.resize(::strnlen(name.data(), name.size()));
            std::vector<uint8_t> attached((size_t)size, 0);
            e.Kxi_GetColorExtendBlockData(color, kMaterialBlock, attached.data(), size);
            KTBIF& t = KTBIF::GetInstance();
            // If the engine call failed, the library gets a null name and not an empty string.
            const char* n = named ? name.c_str() : nullptr;
            const int32_t need = t.GetKtmColorDataSize(&record, n, attached.data());
            if (need <= 0)
                return 0;
            std::vector<uint8_t> fresh((size_t)need, 0);
            const int32_t written = t.UpdateKtmColorData(&record, n, attached.data(), fresh.data());
            if (written >= 0)
                e.Kxi_SetColorExtendBlockData(color, kMaterialBlock, fresh.data(),
                                              std::min(written, need), 1);
            return 0;
        },
        0);
}

// After the level and null checks the library's own answer is passed through unchanged.
int32_t IsKtmColorFile(const char* path) {
    return Guard([&] {
        if (Level() < kDataLevel)
            return HKIT_ERR_LEVEL;
        if (!path)
            return HKIT_ERR_NULL;
        return KTBIF::GetInstance().IsColor(path);
    });
}

// Answers -1 when the colour's attached data equals the block byte for byte, and 0 when it differs
// or cannot be compared.
int32_t CompKtmColorExtendInfo(HKIT_MaterialBlock block, int32_t color) {
    return Guard(
        [&] {
            MaterialData* d = Lock(block);
            IKX3DInterface& e = IKX3DInterface::GetInstance();
            if (!d || !e.IsLoaded())
                return 0;
            const int32_t size = e.Kxi_GetColorExtendBlockData(color, kMaterialBlock, nullptr, 0);
            // Different sizes settle the question without fetching the bytes. A size of 0 on both
            // sides passes, and the two empty vectors then compare as equal.
            if (size < 0 || size != d->size)
                return 0;
            std::vector<uint8_t> attached((size_t)size, 0);
            e.Kxi_GetColorExtendBlockData(color, kMaterialBlock, attached.data(), size);
            return attached == d->data ? -1 : 0;
        },
        0);
}
