// The engine as the converter binds it: "kx3d.dll" through the name table, every function by
// ordinal, each called with the engine function's own arguments.
#pragma once

#include "kx3d/kx3d.h"

#include "tlos/dynlib.h"

#include <string>

namespace sceneconv {

// Turns a function type into a pointer type that can stand in front of a member name.
// Fn<int32_t()> GetModelNum declares an ordinary member, whereas int32_t (*)() would need the name
// inside the parentheses and could not be passed to the list as one type. The comma in
// Fn<int32_t(int32_t, int32_t)> is inside parentheses, so the preprocessor still sees a single
// argument. The list spells out a signature this way in some entries and takes the type from a
// declaration through decltype in the others. decltype does not evaluate its operand, so those
// entries alone need no linking against the engine.
template <typename F> using Fn = F*;

// X(member, ordinal, type)
#define SCV_ENGINE_FUNCTIONS(X)                                                                    \
    X(Initialize, 3, decltype(&Kxi_Initialize))                                                    \
    X(Terminate, 4, decltype(&Kxi_Terminate))                                                      \
    X(GetBackColor, 1215, decltype(&Kxi_GetBackColor))                                             \
    X(GetModelNum, 1300, Fn<int32_t()>)                                                            \
    X(PrepareModels, 1301, Fn<int32_t(int32_t)>)                                                   \
    X(GetShapeNum, 1305, decltype(&Kxi_GetShapeNum))                                               \
    X(GetShapeName, 1400, decltype(&Kxi_GetShapeName))                                             \
    X(IsShapeSmoothed, 1402, Fn<int32_t(int32_t, int32_t)>)                                        \
    X(GetShapeColor, 1405, decltype(&Kxi_GetShapeColor))                                           \
    X(GetPrimitiveListNum, 1408, decltype(&Kxi_GetPrimitiveListNum))                               \
    X(GetPolygonParameter, 1424, decltype(&Kxi_GetPolygonParameter))                               \
    X(GetPrimitiveDetail, 1460, decltype(&Kxi_GetPrimitiveDetail))                                 \
    X(GetShapeAttribute, 1480, Fn<int32_t(int32_t, int32_t)>)                                      \
    X(GetPrimitiveType, 1492, decltype(&Kxi_GetPrimitiveType))                                     \
    X(GetPrimitiveArrange, 1493, decltype(&Kxi_GetPrimitiveArrange))                               \
    X(GetPrimitivePolygon, 1494, decltype(&Kxi_GetPrimtivePolygon))                                \
    X(GetPrimitivePolygonArrange, 1495, decltype(&Kxi_GetPrimtivePolygonArrange))                  \
    X(GetPartsName, 1500, decltype(&Kxi_GetPartsName))                                             \
    X(GetPartsOffset, 1502, decltype(&Kxi_GetPartsOffset))                                         \
    X(GetChildPartsNum, 1511, decltype(&Kxi_GetChildPartsNum))                                     \
    X(GetChildPartsIndex, 1512, decltype(&Kxi_GetChildPartsIndex))                                 \
    X(GetPartsModelIndex, 1513, decltype(&Kxi_GetPartsModelIndex))                                 \
    X(GetPartsDisp, 1524, decltype(&Kxi_GetPartsDisp))                                             \
    X(GetTopPartsIndex, 1547, decltype(&Kxi_GetTopPartsIndex))                                     \
    X(GetPartsKind, 1598, decltype(&Kxi_GetPartsVisibleGroup))                                     \
    X(GetMaxColorNum, 1600, decltype(&Kxi_GetMaxColorNum))                                         \
    X(GetTopColorIndex, 1601, decltype(&Kxi_GetTopColorIndex))                                     \
    X(GetNextColorIndex, 1602, decltype(&Kxi_GetNextColorIndex))                                   \
    X(GetColor, 1605, decltype(&Kxi_GetColor))                                                     \
    X(GetViewNameTop, 1702, decltype(&Kxi_GetViewNameTop))                                         \
    X(GetViewNameNext, 1703, decltype(&Kxi_GetViewNameNext))                                       \
    X(GetView, 1704, decltype(&Kxi_GetView))                                                       \
    X(GetViewAngles, 1705, decltype(&Kxi_GetView2))                                                \
    X(SetView, 1706, decltype(&Kxi_SetView))                                                       \
    X(SetViewAngles, 1707, decltype(&Kxi_SetView2))                                                \
    X(GetProjectionMode, 1742, decltype(&Kxi_GetProjectionMode))                                   \
    X(GetViewExtent, 1744, decltype(&Kxi_GetViewExtent))                                           \
    X(CheckView, 1746, Fn<int32_t(int32_t)>)                                                       \
    X(GetFarClip, 1807, decltype(&Kxi_GetFarClip))                                                 \
    X(GetNearClip, 1809, decltype(&Kxi_GetNearClip))                                               \
    X(GetClippingMode, 1812, decltype(&Kxi_GetClippingMode))                                       \
    X(SetClippingVolume, 1818, decltype(&Kxi_SetClippingVolume))                                   \
    X(BeforeStart, 1833, Fn<int32_t(int32_t)>)                                                     \
    X(GetLightNum, 1900, Fn<int32_t()>)                                                            \
    X(GetTopLightIndex, 1901, decltype(&Kxi_GetTopLightIndex))                                     \
    X(GetNextLightIndex, 1902, decltype(&Kxi_GetNextLightIndex))                                   \
    X(GetLight, 1905, decltype(&Kxi_GetLight))                                                     \
    X(GetLightSwitch, 1910, decltype(&Kxi_GetLightSwitch))                                         \
    X(GetLightCalcMode, 1919, Fn<int32_t(int32_t)>)                                                \
    X(GetShadeMode, 1921, decltype(&Kxi_GetShadeModeForRayTrace))                                  \
    X(GetTextureInfo, 2005, decltype(&Kxi_GetTextureInfo))                                         \
    X(GetTextureFilename, 2006, decltype(&Kxi_GetTextureFilename))                                 \
    X(GetShapeTexture, 2007, decltype(&Kxi_GetShapeTexture))                                       \
    X(GetPrimitiveTexture, 2028, decltype(&Kxi_GetPrimitiveTexture))                               \
    X(GetTextureBumpInfo, 2031, decltype(&Kxi_GetTextureBumpInfo))                                 \
    X(GetMaxTextureNum, 2041, decltype(&Kxi_GetMaxTextureNum))                                     \
    X(CheckTextureIndex, 2042, decltype(&Kxi_CheckTextureIndex))                                   \
    X(GetTextureTransRefInfo, 2048, decltype(&Kxi_GetTextureTransRefInfo))                         \
    X(GetBackInfo, 2204, decltype(&Kxi_GetBackInfo))                                               \
    X(LoadFile, 2301, decltype(&Kxi_LoadFile))                                                     \
    X(SetSearchPath, 2303, decltype(&Kxi_SetSearchPath))                                           \
    X(DeleteSearchPath, 2306, decltype(&Kxi_DeleteSearchPath))                                     \
    X(AfterStart, 4010, Fn<int32_t(int32_t)>)                                                      \
    X(GetFileInfo, 4100, decltype(&Kxi_GetBmpSize))                                                \
    X(GetPartsExtendBlock, 9036, decltype(&Kxi_GetPartsExtendBlockEx))                             \
    X(GetPartsExtendBlockData, 9037, decltype(&Kxi_GetPartsExtendBlockDataEx))

// A table of engine functions, reached through Engine() and called like methods, as in
// binding->GetShapeNum(...). Binding is all or nothing: if one ordinal is missing, Load fails, so
// a caller with a loaded binding need not test single members for null. To add a function, add one
// entry to the list; its member, its lookup and its error text follow from that. The ordinal alone
// selects the function. The type is applied with a cast, so the compiler cannot notice a signature
// that disagrees with the function behind the ordinal, and a wrong one fails only when called.
struct EngineBinding {
// Takes three arguments because the list passes three, though the ordinal matters only to the
// lookup in Load. The entry for GetModelNum becomes Fn<int32_t()> GetModelNum = nullptr; here, and
// in Load the same entry becomes the lookup of ordinal 1300 stored in that member.
#define SCV_MEMBER(member, ordinal, type) type member = nullptr;
    // Expanding the same list here and in Load keeps the declarations and the lookups in step: a
    // member cannot be declared without also being bound. The list macro has to stay defined after
    // this header, because Load expands it again, while the helper macro is removed at once.
    SCV_ENGINE_FUNCTIONS(SCV_MEMBER)
#undef SCV_MEMBER

    // Loads the engine once and binds every ordinal; false (with the missing ordinal in
    // `error`) when the library or a function is missing.
    bool Load(std::string& error);
    // Tests the module handle and not the members, since a failed Load may leave some of them set.
    // Load stores the handle only after the last function is bound, so true means that the whole
    // list is usable.
    bool loaded() const {
        return module_ != nullptr;
    }

private:
    // Null until a Load has fully succeeded. The struct has no destructor that frees the library,
    // so the function pointers stay valid after a successful load.
    platform::HMODULE module_ = nullptr;
};

// The process's one binding, loaded on first use and kept until the process ends.
EngineBinding* Engine(std::string& error);

} // namespace sceneconv
