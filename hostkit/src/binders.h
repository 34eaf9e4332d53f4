// Run-time binders: a binder loads one library by name, binds every function it needs by name
// and refuses the library as a whole when one is missing (the debug output names it).
// IKX3DInterface binds the engine, KTBIF the texture-file library in its interface levels; each
// exists once per process, loaded at first use and tried again at every use until it loads.
#pragma once

#include <kx3d/kx3d.h>
#include <texhandle/texhandle.h>
#include <tlos/dynlib.h>

#include <string>

class DLLImportBase {
public:
    // Thrown while binding: the name of the function that was not found.
    struct ELinkException {
        const char* name;
    };

    DLLImportBase() = default;
    virtual ~DLLImportBase();
    DLLImportBase(const DLLImportBase&) = delete;
    DLLImportBase& operator=(const DLLImportBase&) = delete;

    // 1 loaded and bound, 0 refused (the binder is then empty).
    virtual int Load(const char* fileName);
    virtual int Unload();
    virtual int IsLoaded() const { return module_ ? 1 : 0; }
    virtual int BindProcs() { return 1; }
    virtual int BeforeUnload() { return 1; }

    const std::string& FileName() const { return fileName_; }

protected:
    // Binds one function; throws ELinkException for a required one that is missing.
    template <class Fn> bool Bind(Fn& slot, const char* name, bool required = true) {
        slot = nullptr;
        if (!module_) {
            if (required)
                throw ELinkException{name};
            return false;
        }
        slot = platform::GetProc<Fn>(module_, name);
        if (!slot && required)
            throw ELinkException{name};
        return slot != nullptr;
    }

private:
    platform::HMODULE module_ = nullptr;
    std::string fileName_;
};

// The 74 engine functions Hostkit calls, in binding order.
#define HKIT_ENGINE_FUNCTIONS(X)                                                                   \
    X(Kxi_CheckPartsIndex) X(Kxi_GetChildPartsNum) X(Kxi_GetChildPartsIndex)                       \
    X(Kxi_GetPartsOffset) X(Kxi_SetPartsDisp) X(Kxi_GetPartsDisp) X(Kxi_SetPartsDrawType)          \
    X(Kxi_GetPartsDrawType) X(Kxi_GetWorkPartsID) X(Kxi_GetPartsModelIndex)                        \
    X(Kxi_GetModelAttributeIndex) X(Kxi_GetAttribute) X(Kxi_GetMakerAttribute) X(Kxi_GetShapeNum)  \
    X(Kxi_GetShapeType) X(Kxi_SetShapeOption) X(Kxi_GetShapeOption) X(Kxi_GetShapeOffset)          \
    X(Kxi_GetShapeBoundary) X(Kxi_GetExtendBlockEx) X(Kxi_GetExtendBlockDataEx)                    \
    X(Kxi_GetPartsExtendBlockEx) X(Kxi_GetPartsExtendBlockDataEx) X(Kxi_SetPartsExtendBlockDataEx) \
    X(Kxi_GetShapeExtendBlockData) X(Kxi_GetShapeExtendBlockNum) X(Kxi_GetView)                    \
    X(Kxi_GetProjectionMode) X(Kxi_GetViewExtent) X(Kxi_GetClippingMode) X(Kxi_GetNearClip)        \
    X(Kxi_GetFarClip) X(Kxi_GetPrimitiveType) X(Kxi_GetPrimitiveListNum) X(Kxi_GetPrimitiveDetail) \
    X(Kxi_GetPrimitiveArrange) X(Kxi_GetPrimtivePolygon) X(Kxi_GetPrimtivePolygonArrange)          \
    X(Kxi_Poly2GetFaceNum) X(Kxi_Poly2GetFace) X(Kxi_Poly2GetVertexComponentSize)                  \
    X(Kxi_Poly2GetVertexComponentEx) X(Kxi_SetPolygonParameter) X(Kxi_GetPolygonParameter)         \
    X(Kxi_GetVirtualCoordinates) X(Kxi_GetPosInWindow) X(Kxi_TransferPoints)                       \
    X(Kxi_TransferPointsAndNormals) X(Kxi_SetDrawOption) X(Kxi_GetDrawOption)                      \
    X(Kxi_GetPartsDrawTypeEnabled) X(Kxi_GetShapeColor) X(Kxi_GetTexture) X(Kxi_GetImageIndex)     \
    X(Kxi_SetColor) X(Kxi_GetColor) X(Kxi_GetTextureInfo) X(Kxi_GetTextureTransRefInfo)            \
    X(Kxi_GetTextureSpecularEmission) X(Kxi_GetTextureBumpInfo) X(Kxi_GetTextureFilename)          \
    X(Kxi_SetTextureExtendBlockData) X(Kxi_GetTextureExtendBlockData)                              \
    X(Kxi_GetTextureExtendBlockNum) X(Kxi_DeleteTextureExtendBlock) X(Kxi_GetTextureExtendBlockID) \
    X(Kxi_SetColorExtendBlockData) X(Kxi_GetColorExtendBlockData) X(Kxi_GetColorExtendBlockNum)    \
    X(Kxi_DeleteColorExtendBlock) X(Kxi_GetColorExtendBlockID) X(Kxi_Draw) X(Kxi_Redraw)           \
    X(Kxi_GetExtEnv)

class IKX3DInterface : public DLLImportBase {
public:
#define HKIT_MEMBER(name) decltype(&::name) name = nullptr;
    HKIT_ENGINE_FUNCTIONS(HKIT_MEMBER)
#undef HKIT_MEMBER

    int BindProcs() override;
    static IKX3DInterface& GetInstance();

    // The engine's view with its name as UTF-8; outputs are written only on success.
    int32_t GetViewInfo(int32_t a, int32_t b, float* eye, float* target, float* v1, float* v2,
                        float* v3, std::string* name);
    // The engine's view (kind, number): eye, direction and opening angle in degrees; the three
    // further outputs are the bank, the distance and nothing. Outputs given as null are skipped.
    int32_t QueryView(int32_t kind, int32_t view, float* eye, float* direction, float* angle,
                      float* bank, float* distance, float* reserved);
    // The part's floor-plan object id (its 4-byte block 302), -1 when it has none.
    int32_t GetPartsNWizID(int32_t part);
    // The first part, depth first from `part` (itself first), whose id equals `id`; -1 if none.
    int32_t FindPartsByNWizID(int32_t id, int32_t part);
};

class KTBIF : public DLLImportBase {
public:
    decltype(&::OpenKTB) OpenKTB = nullptr;
    decltype(&::CloseKTB) CloseKTB = nullptr;
    decltype(&::CountTags) CountTags = nullptr;
    decltype(&::GetClass) GetClass = nullptr;
    decltype(&::GetKind) GetKind = nullptr;
    decltype(&::GetName) GetName = nullptr;
    decltype(&::SearchTag) SearchTag = nullptr;
    decltype(&::SearchAttributeTag) SearchAttributeTag = nullptr;
    decltype(&::GetData) GetData = nullptr;
    decltype(&::GetAttributeData) GetAttributeData = nullptr;
    decltype(&::GetTextureData) GetTextureData = nullptr;
    decltype(&::GetTextureDataEx) GetTextureDataEx = nullptr;
    // Level 3: a fuller texture library than the suite ships, with the material data of a file.
    // The data's layout is that library's; Hostkit only passes it on. Sizes are byte counts
    // (0 or negative for none), updates return the bytes written or a negative failure.
    int32_t (*GetQWCData)(KtbHandle h, void* colorRecord68, char* name32) = nullptr;
    void* GetQWCDataBinary = nullptr;
    int32_t (*GetKtmData)(KtbHandle h, void* data) = nullptr;
    int32_t (*GetKtmColorDataSize)(const void* colorRecord68, const char* name,
                                   const void* data) = nullptr;
    int32_t (*UpdateKtmColorData)(const void* colorRecord68, const char* name, const void* data,
                                  void* out) = nullptr;
    int32_t (*IsColor)(const char* path) = nullptr;
    void* IsTexture = nullptr;
    void* IsColorFromHandle = nullptr;
    void* IsTextureFromHandle = nullptr;
    int32_t (*SaveKtmFile)(const char* path, const void* colorRecord68, const char* name,
                           const void* data, const char* bitmapPath) = nullptr;
    int32_t (*GetKtmTextureDataSize)(const void* textureRecord109, const char* name,
                                     const void* data) = nullptr;
    int32_t (*UpdateKtmTextureData)(const void* textureRecord109, const char* name,
                                    const void* data, void* out) = nullptr;

    KTBIF() = default;
    int BindProcs() override;
    int BeforeUnload() override {
        level_ = 0;
        return 1;
    }
    virtual int GetApiLevel() const { return level_; }
    static KTBIF& GetInstance();

private:
    int level_ = 0;
};
