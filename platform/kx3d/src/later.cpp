// Functions of the engine that are not built yet answer KX_NOT_BUILT.
#include "kx3d/kx3d.h"

KXAPI int32_t Kxi_SetCurrentDispMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetLevelOfDetail(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetLevelOfDetail(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetPartsDrawDepth(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetPartsDrawDepth(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetReusePixelFormatFlag(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetForceTrueColor(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetWindowSaveBits(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_UseDrawFactor(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetDragMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetDragMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetGridMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetGridMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetGridInterval(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetGridInterval(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetBaseSize(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetBaseSize(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetBaseSizeMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetBaseSizeMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetUnitDegree(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetUnitDegree(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetBackImage(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_ClearBackImage(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetBackInfo(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetBackInfo(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetBackImageSize(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSubViewExtent(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSubViewOption(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSubViewVisible(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_CreateDiagram(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_AddLineToDiagram(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetDiagramVisible(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_DeleteDiagram(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_InitColorSample(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_TermColorSample(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetColorSample(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetColorSampleBack(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_DrawColorSample(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetCheckerMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetCheckerMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_DXFRead(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RaytraceFileOut(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetRaytraceFileVersion(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetExtendRenderInfoEx(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetExtendRenderInfoEx(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_BeginAVIRecording(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_WriteViewToAVIStream(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_EndAVIRecording(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_BeginWMVRecording(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_WriteViewToWMVStream(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_EndWMVRecording(...) {
    return KX_NOT_BUILT;
}
