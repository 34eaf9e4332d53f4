// The engine as the wizard binds it: "kx3d.dll" through the name table, by ordinal for the
// preview and capture roles, plus the few calls of the model builder by name. Each role is
// called with the engine function's own arguments.
#pragma once

#include <kx3d/kx3d.h>

#include <cstdint>
#include <string>

namespace drapewiz {

template <typename F> using EngineFn = F*;

// X(member, ordinal, type)
#define DRAPEWIZ_ENGINE_ORDINALS(X)                                                                \
    X(NewScene, 3, decltype(&Kxi_Initialize))                                                      \
    X(CloseScene, 4, decltype(&Kxi_Terminate))                                                     \
    X(RedrawView, 1202, EngineFn<int32_t(int32_t)>)                                                \
    X(ReleaseViews, 1203, decltype(&Kxi_TerminateDraw))                                            \
    X(SetBackgroundColor, 1214, decltype(&Kxi_SetBackColor)) /* slot 5: every pane */              \
    X(SetPickTarget, 1219, EngineFn<int32_t(int32_t)>)                                             \
    X(AttachView, 1241, decltype(&Kxi_InitDrawEx))                                                 \
    X(BeginImageOutput, 1244, EngineFn<int32_t()>)                                                 \
    X(EndImageOutput, 1245, EngineFn<int32_t()>)                                                   \
    X(SaveViewImage, 1246, decltype(&Kxi_OutputRenderingImageToFile))                              \
    X(GetPartName, 1500, decltype(&Kxi_GetPartsName))                                              \
    X(DeletePart, 1507, decltype(&Kxi_DeleteParts))                                                \
    X(GetChildCount, 1511, decltype(&Kxi_GetChildPartsNum))                                        \
    X(GetChild, 1512, decltype(&Kxi_GetChildPartsIndex))                                           \
    X(GetPartBounds, 1523, decltype(&Kxi_GetPartsBoundary))                                        \
    X(SetPartVisible, 1525, decltype(&Kxi_SetPartsDisp))                                           \
    X(QueryPartFeature, 1528, EngineFn<int32_t(int32_t)>)                                          \
    X(SelectPartForPick, 1580, decltype(&Kxi_SetPartsDrawType))                                    \
    X(GetCamera, 1704, decltype(&Kxi_GetView))                                                     \
    X(SetCamera, 1706, decltype(&Kxi_SetView))                                                     \
    X(MoveCamera, 1708, decltype(&Kxi_WalkAlong))                                                  \
    X(RotateCamera, 1710, decltype(&Kxi_RotateViewAgainstSelection))                               \
    X(FitView, 1711, decltype(&Kxi_ViewWholePerspective))                                          \
    X(SetProjection, 1741, decltype(&Kxi_SetProjectionMode))                                       \
    X(GetProjection, 1742, decltype(&Kxi_GetProjectionMode))                                       \
    X(SetParallelSize, 1743, decltype(&Kxi_SetViewExtent))                                         \
    X(GetParallelSize, 1744, decltype(&Kxi_GetViewExtent))                                         \
    X(ScreenToWorld, 1800, decltype(&Kxi_GetVirtualCoordinates))                                   \
    X(SetFastDraw, 1822, decltype(&Kxi_SetDragMode))                                               \
    X(SetViewParameter, 1824, EngineFn<int32_t(const float*)>)                                     \
    X(SetViewOption, 1833, EngineFn<int32_t(int32_t)>)                                             \
    X(SetViewImageSize, 1844, decltype(&Kxi_SetScreenSize))                                        \
    X(SetMaskDrawing, 1915, EngineFn<int32_t()>)                                                   \
    X(PickRay, 2102, decltype(&Kxi_Select))                                                        \
    X(LoadModelFile, 2301, decltype(&Kxi_LoadFile))                                                \
    X(OpenWorkFolder, 2303, decltype(&Kxi_SetSearchPath))                                          \
    X(CloseWorkFolder, 2306, decltype(&Kxi_DeleteSearchPath))                                      \
    X(GetModelFileHeader, 4100, decltype(&Kxi_GetBmpSize))

// The model builder's own calls.
#define DRAPEWIZ_ENGINE_NAMES(X)                                                                   \
    X(SaveFile, Kxi_SaveFile)                                                                      \
    X(CreateChildParts, Kxi_CreateChildParts)                                                      \
    X(SetPartsName, Kxi_SetPartsName)                                                              \
    X(GetParent, Kxi_GetParentPartsIndex)                                                          \
    X(SetPartsOffset, Kxi_SetPartsOffset)                                                          \
    X(CreateModel, Kxi_CreateModel)                                                                \
    X(AddModel, Kxi_AddModel)                                                                      \
    X(CreateShape, Kxi_CreateShape)                                                                \
    X(SetShapeOffset, Kxi_SetShapeOffset)                                                          \
    X(SetShapeColor, Kxi_SetShapeColor)                                                            \
    X(FixShape, Kxi_FixShape)                                                                      \
    X(CreateColor, Kxi_CreateColor)                                                                \
    X(SetColor, Kxi_SetColor)                                                                      \
    X(LoadColorFile, Kxi_LoadColorFile)                                                            \
    X(SetPartsColor, Kxi_SetPartsColor)                                                            \
    X(CreateTexture, Kxi_CreateTexture)                                                            \
    X(SetPartsTexture, Kxi_SetPartsTexture)                                                        \
    X(RemovePartsTexture, Kxi_RemovePartsTexture)                                                  \
    X(GetDrawImage, Kxi_GetDrawImage)

struct EngineOps {
#define DRAPEWIZ_ORDINAL_MEMBER(member, ordinal, type) type member = nullptr;
    DRAPEWIZ_ENGINE_ORDINALS(DRAPEWIZ_ORDINAL_MEMBER)
#undef DRAPEWIZ_ORDINAL_MEMBER
#define DRAPEWIZ_NAMED_MEMBER(member, name) decltype(&name) member = nullptr;
    DRAPEWIZ_ENGINE_NAMES(DRAPEWIZ_NAMED_MEMBER)
#undef DRAPEWIZ_NAMED_MEMBER

    // View 3 on a window (0 draws without one): option word 0 and mode 1 when the first display
    // flag is set or none of the other three is, else 0x233420 and mode 3.
    int32_t AttachPreviewView(intptr_t window, const bool flags[4]) const;
    // Offset of the model data behind a file's head picture (0 for none, -1 unreadable).
    int32_t ModelDataOffset(const std::string& path) const;
};

// The process's one binding, loaded on first use; null (with the reason in `error`) when the
// engine or one of its functions is missing.
const EngineOps* Engine(std::string* error = nullptr);

} // namespace drapewiz

namespace drapewiz {

// The engine functions the model information reader calls, from the engine's check libraries.
// Both check libraries are the engine itself in this suite.
#define DRAPEWIZ_CHECK_NAMES(X)                                                                    \
    X(Kxi_SetMessageSwitch)                                                                        \
    X(Kxi_GetBoundaryFromFileEx)                                                                   \
    X(Kxi_OpenExtendBlock)                                                                         \
    X(Kxi_GetPartsDefInfoEx)                                                                       \
    X(Kxi_GetExtendBlockEx)                                                                        \
    X(Kxi_GetExtendBlockDataEx)                                                                    \
    X(Kxi_CloseExtendBlock)                                                                        \
    X(Kxi_Initialize)                                                                              \
    X(Kxi_GetFileAttribute)                                                                        \
    X(Kxi_TerminateDraw)                                                                           \
    X(Kxi_Terminate)

struct EngineCheckFunctions {
#define DRAPEWIZ_CHECK_MEMBER(name) decltype(&::name) name = nullptr;
    DRAPEWIZ_CHECK_NAMES(DRAPEWIZ_CHECK_MEMBER)
#undef DRAPEWIZ_CHECK_MEMBER
};

// Once per program (later calls answer at once): both check libraries loaded and the functions
// resolved; false, with both libraries released, when a library or a function is missing.
bool BindEngineCheckFunctions();
// The resolved functions; all null until BindEngineCheckFunctions succeeded.
const EngineCheckFunctions& CheckFunctions();

} // namespace drapewiz
