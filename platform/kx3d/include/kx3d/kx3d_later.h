/* Functions of the parts of the engine that are not built yet: each returns KX_NOT_BUILT
 * (-9000). Their argument lists are fixed when they are built. */
#pragma once

#include "kx3d_types.h"

/* Drawing and display */
KXAPI int32_t Kxi_SetCurrentDispMode(...);
KXAPI int32_t Kxi_GetLevelOfDetail(...);
KXAPI int32_t Kxi_SetLevelOfDetail(...);
KXAPI int32_t Kxi_GetPartsDrawDepth(...);
KXAPI int32_t Kxi_SetPartsDrawDepth(...);
KXAPI int32_t Kxi_SetReusePixelFormatFlag(...);
KXAPI int32_t Kxi_SetForceTrueColor(...);
KXAPI int32_t Kxi_SetWindowSaveBits(...);
KXAPI int32_t Kxi_UseDrawFactor(...);
KXAPI int32_t Kxi_GetDragMode(...);
KXAPI int32_t Kxi_SetDragMode(...);
KXAPI int32_t Kxi_GetGridMode(...);
KXAPI int32_t Kxi_SetGridMode(...);
KXAPI int32_t Kxi_GetGridInterval(...);
KXAPI int32_t Kxi_SetGridInterval(...);
KXAPI int32_t Kxi_GetBaseSize(...);
KXAPI int32_t Kxi_SetBaseSize(...);
KXAPI int32_t Kxi_GetBaseSizeMode(...);
KXAPI int32_t Kxi_SetBaseSizeMode(...);
KXAPI int32_t Kxi_GetUnitDegree(...);
KXAPI int32_t Kxi_SetUnitDegree(...);
KXAPI int32_t Kxi_SetBackImage(...);
KXAPI int32_t Kxi_ClearBackImage(...);
KXAPI int32_t Kxi_GetBackInfo(...);
KXAPI int32_t Kxi_SetBackInfo(...);
KXAPI int32_t Kxi_GetBackImageSize(...);
KXAPI int32_t Kxi_SetSubViewExtent(...);
KXAPI int32_t Kxi_SetSubViewOption(...);
KXAPI int32_t Kxi_SetSubViewVisible(...);
KXAPI int32_t Kxi_CreateDiagram(...);
KXAPI int32_t Kxi_AddLineToDiagram(...);
KXAPI int32_t Kxi_SetDiagramVisible(...);
KXAPI int32_t Kxi_DeleteDiagram(...);
KXAPI int32_t Kxi_InitColorSample(...);
KXAPI int32_t Kxi_TermColorSample(...);
KXAPI int32_t Kxi_SetColorSample(...);
KXAPI int32_t Kxi_SetColorSampleBack(...);
KXAPI int32_t Kxi_DrawColorSample(...);
KXAPI int32_t Kxi_GetCheckerMode(...);
KXAPI int32_t Kxi_SetCheckerMode(...);

/* Files and outputs */
KXAPI int32_t Kxi_DXFRead(...);
KXAPI int32_t Kxi_RaytraceFileOut(...);
KXAPI int32_t Kxi_SetRaytraceFileVersion(...);
KXAPI int32_t Kxi_SetExtendRenderInfoEx(...);
KXAPI int32_t Kxi_GetExtendRenderInfoEx(...);
KXAPI int32_t Kxi_BeginAVIRecording(...);
KXAPI int32_t Kxi_WriteViewToAVIStream(...);
KXAPI int32_t Kxi_EndAVIRecording(...);
KXAPI int32_t Kxi_BeginWMVRecording(...);
KXAPI int32_t Kxi_WriteViewToWMVStream(...);
KXAPI int32_t Kxi_EndWMVRecording(...);
