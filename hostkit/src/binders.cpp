#include "binders.h"

#include <cstdlib>
#include <cstring>

DLLImportBase::~DLLImportBase() {
    // The base's own BeforeUnload: a derived object is gone by now.
    if (module_)
        platform::FreeLibrary(module_);
    module_ = nullptr;
}

int DLLImportBase::Load(const char* fileName) {
    Unload();
    if (!fileName)
        return 0;
    platform::HMODULE m = platform::LoadLibrary(fileName);
    if (!m)
        return 0;
    module_ = m;
    fileName_ = fileName;
    int ok = 0;
    try {
        ok = BindProcs();
    } catch (const ELinkException&) {
        ok = 0;
    }
    if (ok)
        return 1;
    platform::FreeLibrary(module_);
    module_ = nullptr;
    fileName_.clear();
    return 0;
}

int DLLImportBase::Unload() {
    if (BeforeUnload() && module_) {
        platform::FreeLibrary(module_);
        module_ = nullptr;
        fileName_.clear();
    }
    return 1;
}

int IKX3DInterface::BindProcs() {
    try {
#define HKIT_BIND(name) Bind(name, #name);
        HKIT_ENGINE_FUNCTIONS(HKIT_BIND)
#undef HKIT_BIND
    } catch (const ELinkException& e) {
        platform::OutputDebugString("Error! GetProcAddress() - kx3d.dll:");
        platform::OutputDebugString(e.name);
        platform::OutputDebugString("\n");
        return 0;
    }
    return 1;
}

IKX3DInterface& IKX3DInterface::GetInstance() {
    static IKX3DInterface instance;
    static int loaded = 0;
    if (loaded == 0)
        loaded = instance.Load(".\\kx3d.dll");
    return instance;
}

int32_t IKX3DInterface::GetViewInfo(int32_t a, int32_t b, float* eye, float* target, float* v1,
                                    float* v2, float* v3, std::string* name) {
    // Names always come into a caller buffer here (text mode 1), whatever the engine reports.
    int32_t mode = 1;
    Kxi_GetExtEnv(KX_ENV_TEXT_MODE, &mode);
    KxVec3 e{}, t{};
    float x1 = 0, x2 = 0, x3 = 0;
    char buf[KX_TEXT_CAPACITY] = {};
    const int32_t r = Kxi_GetView(a, b, &e, &t, &x1, &x2, &x3, buf);
    if (r < 0)
        return r;
    if (eye)
        std::memcpy(eye, &e, 12);
    if (target)
        std::memcpy(target, &t, 12);
    if (v1)
        *v1 = x1;
    if (v2)
        *v2 = x2;
    if (v3)
        *v3 = x3;
    if (name)
        *name = std::string(buf, ::strnlen(buf, sizeof buf));
    return r;
}

int32_t IKX3DInterface::QueryView(int32_t kind, int32_t view, float* eye, float* direction,
                                  float* angle, float* bank, float* distance, float* reserved) {
    if (reserved)
        *reserved = 0;
    return GetViewInfo(kind, view, eye, direction, angle, bank, distance, nullptr);
}

int32_t IKX3DInterface::GetPartsNWizID(int32_t part) {
    if (!IsLoaded())
        return -1;
    int32_t size = 0;
    if (Kxi_GetPartsExtendBlockEx(part, 302, &size) < 0 || size != 4)
        return -1;
    int32_t v = -1;
    if (Kxi_GetPartsExtendBlockDataEx(part, 302, &v) < 0)
        return -1;
    return v;
}

int32_t IKX3DInterface::FindPartsByNWizID(int32_t id, int32_t part) {
    if (part < 0 || !IsLoaded())
        return -1;
    if (GetPartsNWizID(part) == id)
        return part;
    const int32_t n = Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t c = Kxi_GetChildPartsIndex(part, i);
        if (c < 0)
            continue;
        if (const int32_t f = FindPartsByNWizID(id, c); f >= 0)
            return f;
    }
    return -1;
}

int KTBIF::BindProcs() {
    level_ = 0;
    const char* missing = nullptr;
    try {
        Bind(OpenKTB, "OpenKTB");
        Bind(CloseKTB, "CloseKTB");
        Bind(CountTags, "CountTags");
        Bind(GetClass, "GetClass");
        Bind(GetKind, "GetKind");
        Bind(GetName, "GetName");
        Bind(SearchTag, "SearchTag");
        Bind(SearchAttributeTag, "SearchAttributeTag");
        Bind(GetData, "GetData");
        Bind(GetAttributeData, "GetAttributeData");
        Bind(GetTextureData, "GetTextureData");
        level_ = 1;
        Bind(GetTextureDataEx, "GetTextureDataEx");
        level_ = 2;
        Bind(GetQWCData, "GetQWCData");
        Bind(GetQWCDataBinary, "GetQWCDataBinary");
        Bind(GetKtmData, "GetKtmData");
        Bind(GetKtmColorDataSize, "GetKtmColorDataSize");
        Bind(UpdateKtmColorData, "UpdateKtmColorData");
        Bind(IsColor, "IsColor");
        Bind(IsTexture, "IsTexture");
        Bind(IsColorFromHandle, "IsColorFromHandle");
        Bind(IsTextureFromHandle, "IsTextureFromHandle");
        Bind(SaveKtmFile, "SaveKtmFile");
        Bind(GetKtmTextureDataSize, "GetKtmTextureDataSize");
        Bind(UpdateKtmTextureData, "UpdateKtmTextureData");
        level_ = 3;
    } catch (const ELinkException& e) {
        missing = e.name;
    }
    if (missing) {
        platform::OutputDebugString("Error! Function not found. - ");
        platform::OutputDebugString(FileName());
        platform::OutputDebugString(" : ");
        platform::OutputDebugString(missing);
        platform::OutputDebugString("\n");
    }
    return level_ > 0 ? 1 : 0;
}

KTBIF& KTBIF::GetInstance() {
    static KTBIF instance;
    static int loaded = 0;
    if (loaded == 0)
        loaded = instance.Load(".\\Texhandle.dll");
    return instance;
}
