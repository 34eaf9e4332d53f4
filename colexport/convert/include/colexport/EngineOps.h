// The engine as Colexport binds it: "kx3d.dll" through the name table, by ordinal, plus five
// calls by name; each called with the engine function's own arguments.
#pragma once

#include <kx3d/kx3d.h>

#include <cstdint>
#include <string>

namespace colexport {

template <typename F> using EngineFn = F*;

// X(member, ordinal, type)
#define COLEXPORT_ENGINE_ORDINALS(X)                                                               \
    X(Initialize, 3, decltype(&Kxi_Initialize))                                                    \
    X(Terminate, 4, decltype(&Kxi_Terminate))                                                      \
    X(GetShapeNum, 1305, decltype(&Kxi_GetShapeNum))                                               \
    X(GetModelName, 1314, decltype(&Kxi_GetModelName))                                             \
    X(GetShapeName, 1400, decltype(&Kxi_GetShapeName))                                             \
    X(BeforeShape, 1402, EngineFn<int32_t(int32_t, int32_t)>)                                      \
    X(GetShapeColor, 1405, decltype(&Kxi_GetShapeColor))                                           \
    X(GetPrimitiveListNum, 1408, decltype(&Kxi_GetPrimitiveListNum))                               \
    X(GetGeometryName, 1409, EngineFn<int32_t(int32_t, int32_t, int32_t, char*)>)                  \
    X(GetPrimitiveDetail, 1460, decltype(&Kxi_GetPrimitiveDetail))                                 \
    X(GetShapeExtendBlockData, 1484, decltype(&Kxi_GetShapeExtendBlockData))                       \
    X(GetPartsName, 1500, decltype(&Kxi_GetPartsName))                                             \
    X(GetPartsOffset, 1502, decltype(&Kxi_GetPartsOffset))                                         \
    X(GetChildPartsNum, 1511, decltype(&Kxi_GetChildPartsNum))                                     \
    X(GetChildPartsIndex, 1512, decltype(&Kxi_GetChildPartsIndex))                                 \
    X(GetPartsModelIndex, 1513, decltype(&Kxi_GetPartsModelIndex))                                 \
    X(GetPartsBoundary, 1523, decltype(&Kxi_GetPartsBoundary))                                     \
    X(GetTopPartsIndex, 1547, decltype(&Kxi_GetTopPartsIndex))                                     \
    X(GetTopColorIndex, 1601, decltype(&Kxi_GetTopColorIndex))                                     \
    X(GetNextColorIndex, 1602, decltype(&Kxi_GetNextColorIndex))                                   \
    X(GetColor, 1605, decltype(&Kxi_GetColor))                                                     \
    X(GetTextureColor, 1611, EngineFn<int32_t(int32_t)>)                                           \
    X(GetViewNameTop, 1702, decltype(&Kxi_GetViewNameTop))                                         \
    X(GetViewNameNext, 1703, decltype(&Kxi_GetViewNameNext))                                       \
    X(GetView, 1704, decltype(&Kxi_GetView))                                                       \
    X(GetViewExtent, 1744, decltype(&Kxi_GetViewExtent))                                           \
    X(BeforeStart, 1833, EngineFn<int32_t(int32_t)>)                                               \
    X(GetTopLightIndex, 1901, decltype(&Kxi_GetTopLightIndex))                                     \
    X(GetNextLightIndex, 1902, decltype(&Kxi_GetNextLightIndex))                                   \
    X(GetLight, 1905, decltype(&Kxi_GetLight))                                                     \
    X(GetLightSwitch, 1910, decltype(&Kxi_GetLightSwitch))                                         \
    X(GetTextureInfo, 2005, decltype(&Kxi_GetTextureInfo))                                         \
    X(GetTextureFilename, 2006, decltype(&Kxi_GetTextureFilename))                                 \
    X(GetShapeTexture, 2007, decltype(&Kxi_GetShapeTexture))                                       \
    X(GetPrimitiveTexture, 2028, decltype(&Kxi_GetPrimitiveTexture))                               \
    X(GetMaxTextureNum, 2041, decltype(&Kxi_GetMaxTextureNum))                                     \
    X(CheckTextureIndex, 2042, decltype(&Kxi_CheckTextureIndex))                                   \
    X(LoadFile, 2301, decltype(&Kxi_LoadFile))                                                     \
    X(SetSearchPath, 2303, decltype(&Kxi_SetSearchPath))                                           \
    X(DeleteSearchPath, 2306, decltype(&Kxi_DeleteSearchPath))                                     \
    X(SaveLightFile, 2325, decltype(&Kxi_SaveLightFile))                                           \
    X(AfterStart, 4010, EngineFn<int32_t(int32_t)>)                                                \
    X(GetFileInfo, 4100, decltype(&Kxi_GetBmpSize))                                                \
    X(GetPartsExtendBlock, 9036, decltype(&Kxi_GetPartsExtendBlockEx))                             \
    X(GetPartsExtendBlockData, 9037, decltype(&Kxi_GetPartsExtendBlockDataEx))

#define COLEXPORT_ENGINE_NAMES(X)                                                                  \
    X(GetPrimitiveType, Kxi_GetPrimitiveType)                                                      \
    X(GetPrimitiveArrange, Kxi_GetPrimitiveArrange)                                                \
    X(GetPrimitivePolygon, Kxi_GetPrimtivePolygon)                                                 \
    X(GetPrimitivePolygonArrange, Kxi_GetPrimtivePolygonArrange)                                   \
    X(GetLightParts, Kxi_GetLightParts)

struct EngineOps {
#define COLEXPORT_ORDINAL_MEMBER(member, ordinal, type) type member = nullptr;
    COLEXPORT_ENGINE_ORDINALS(COLEXPORT_ORDINAL_MEMBER)
#undef COLEXPORT_ORDINAL_MEMBER
#define COLEXPORT_NAMED_MEMBER(member, name) decltype(&name) member = nullptr;
    COLEXPORT_ENGINE_NAMES(COLEXPORT_NAMED_MEMBER)
#undef COLEXPORT_NAMED_MEMBER

    // Start-up and model load (1833, 3, 4010, 2303, 4100, 2301): the loaded part's handle.
    int32_t StartAndLoad(const std::string& workFolder, const std::string& modelPath) const;
    // Release (2306 with 0, 0, then 4).
    void Release() const;
};

// The process's one binding, loaded on first use; null (with the reason in `error`) when the
// engine or one of its functions is missing.
const EngineOps* Engine(std::string* error = nullptr);

} // namespace colexport
