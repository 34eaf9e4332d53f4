// Texture and material data: tag records of texture files read through the texture-file binder,
// material data blocks, and material data attached to the engine's colours and textures (their
// block 300). The texture library the suite ships offers levels 1 and 2; whatever needs level 3
// answers HKIT_ERR_LEVEL and touches no output.
#include "binders.h"

#include <hostkit/Hostkit.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace {

constexpr int32_t kMaterialBlock = 300;

// Material data blocks handed out; a handle not in the list is refused.
struct MaterialData {
    int32_t size = 0;
    std::vector<uint8_t> data;
};
std::set<MaterialData*>& Blocks() {
    static std::set<MaterialData*> s;
    return s;
}
MaterialData* Lock(HKIT_MaterialBlock block) {
    auto* p = reinterpret_cast<MaterialData*>(block);
    return Blocks().count(p) ? p : nullptr;
}

KtbHandle H(HKIT_KtmHandle h) {
    return reinterpret_cast<KtbHandle>(h);
}

int Level() {
    return KTBIF::GetInstance().GetApiLevel();
}

// A byte-block tag (class 2, kind 4) read whole; the first `length` bytes go to `out`.
int32_t ReadTagRecord(HKIT_KtmHandle handle, const char* tag, void* out, size_t length) {
    if (Level() < 1)
        return HKIT_ERR_LEVEL;
    if (!handle || !out)
        return HKIT_ERR_NULL;
    KTBIF& t = KTBIF::GetInstance();
    const int32_t index = t.SearchTag(H(handle), 2, 4, tag);
    if (index == -1)
        return HKIT_ERR_NOT_FOUND;
    const int32_t size = t.GetData(H(handle), index, nullptr);
    if (size == 0 || size == -1 || size < 0)
        return HKIT_ERR_NOT_FOUND;
    std::vector<uint8_t> buf((size_t)size, 0);
    t.GetData(H(handle), index, buf.data());
    std::memcpy(out, buf.data(), std::min(length, buf.size()));
    return 0;
}

constexpr const char* kMappingTag = "貼付方法";
constexpr const char* kReflectionTag = "反射方法";
constexpr const char* kEmissionTag = "反射/発光";

#pragma pack(push, 1)
struct ReflectionRecord {
    int32_t code;
    uint8_t level;
    float value1, value2;
};
struct EmissionRecord {
    float specular[3], emission[3], shininess;
};
#pragma pack(pop)
static_assert(sizeof(ReflectionRecord) == 13 && sizeof(EmissionRecord) == 28);

template <class Fn> int32_t Guard(Fn fn, int32_t failure = HKIT_ERR_MEMORY) {
    try {
        return fn();
    } catch (...) {
        return failure;
    }
}

} // namespace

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

int32_t KTMClose(HKIT_KtmHandle handle) {
    if (Level() < 1)
        return HKIT_ERR_LEVEL;
    if (handle)
        KTBIF::GetInstance().CloseKTB(H(handle));
    return 0;
}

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
            std::vector<char> buf((size_t)size, 0);
            t.GetData(H(handle), index, buf.data());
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
        if (t.GetData(H(handle), index, nullptr) != 4)
            return HKIT_ERR_CLASS;
        t.GetData(H(handle), index, &v);
        if (value)
            *value = v;
        return 0;
    });
}

int32_t KTMGetMappingInfo(HKIT_KtmHandle handle, int32_t* bumpKind, double* bumpAmount,
                          int32_t* sizeMethod, float* size1, float* size2) {
    uint8_t m[68] = {};
    const int32_t r = ReadTagRecord(handle, kMappingTag, m, sizeof m);
    if (r != 0)
        return r;
    double d;
    if (bumpKind)
        std::memcpy(bumpKind, m + 56, 4);
    if (bumpAmount)
        std::memcpy(bumpAmount, m + 60, 8);
    if (sizeMethod)
        std::memcpy(sizeMethod, m + 20, 4);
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
    if (level)
        *level = rec.level;
    if (value1)
        *value1 = rec.value1;
    if (value2)
        *value2 = rec.value2;
    return 0;
}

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

int32_t KTMGetMappingDesc(HKIT_KtmHandle handle, void* record68) {
    if (!record68)
        return 0;
    return ReadTagRecord(handle, kMappingTag, record68, 68);
}

int32_t KTMGetMaterialDesc(HKIT_KtmHandle handle, HKIT_ColorRecord* record) {
    if (!handle)
        return HKIT_ERR_NULL;
    if (Level() < 1)
        return HKIT_ERR_LEVEL;
    HKIT_ColorRecord c{};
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
    if (record)
        *record = c;
    return 0;
}

int32_t KTMCreateData(HKIT_KtmHandle, HKIT_MaterialBlock*) {
    return HKIT_ERR_LEVEL;
}

int32_t KTMDeleteData(HKIT_MaterialBlock block) {
    if (!block)
        return HKIT_ERR_NULL;
    if (MaterialData* d = Lock(block)) {
        Blocks().erase(d);
        delete d;
    }
    return 0;
}

int32_t KTMUpdateDataByMaterial(HKIT_MaterialBlock, const HKIT_ColorRecord*, const char*) {
    return HKIT_ERR_LEVEL;
}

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

int32_t KTMUpdateDataByTexture(HKIT_MaterialBlock, const void*, const char*) {
    return HKIT_ERR_LEVEL;
}

int32_t KTMSaveColorFile(const char* const*, const char* const*, const char* const*,
                         const HKIT_ColorRecord*, HKIT_MaterialBlock) {
    return HKIT_ERR_LEVEL;
}

int32_t KTMUpdateColorFile(HKIT_MaterialBlock, const HKIT_ColorRecord*, const char* const*) {
    return HKIT_ERR_LEVEL;
}

int32_t CreateKtmColorExtendInfo(int32_t, const char* path) {
    HKIT_KtmHandle h = 0;
    if (const int32_t r = KTMOpen(path, &h); r != 0)
        return r;
    KTMClose(h);
    return HKIT_ERR_LEVEL; // the material data needs level 3
}

int32_t CreateKtmTextureExtendInfo(int32_t texture, const char* path) {
    return CreateKtmColorExtendInfo(texture, path);
}

int32_t UpdateKtmTextureExtendInfo(int32_t) {
    return 0; // below level 3 the attached data stays as it is
}

int32_t LoadKtmColorExtendInfo(const char* path, HKIT_ColorRecord*, std::string* name,
                               HKIT_MaterialBlock* block) {
    HKIT_KtmHandle h = 0;
    if (const int32_t r = KTMOpen(path, &h); r != 0)
        return r;
    if (name)
        name->clear(); // the colour data and its name need level 3
    KTMClose(h);
    return block ? HKIT_ERR_LEVEL : 0;
}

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

int32_t UpdateKtmColorExtendInfo(int32_t) {
    return 0; // below level 3 the attached data stays as it is
}

int32_t IsKtmColorFile(const char*) {
    return HKIT_ERR_LEVEL;
}

int32_t CompKtmColorExtendInfo(HKIT_MaterialBlock block, int32_t color) {
    return Guard(
        [&] {
            MaterialData* d = Lock(block);
            IKX3DInterface& e = IKX3DInterface::GetInstance();
            if (!d || !e.IsLoaded())
                return 0;
            const int32_t size = e.Kxi_GetColorExtendBlockData(color, kMaterialBlock, nullptr, 0);
            if (size < 0 || size != d->size)
                return 0;
            std::vector<uint8_t> attached((size_t)size, 0);
            e.Kxi_GetColorExtendBlockData(color, kMaterialBlock, attached.data(), size);
            return attached == d->data ? -1 : 0;
        },
        0);
}
