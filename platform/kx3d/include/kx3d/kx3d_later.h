/* Functions of the parts of the engine that are not built yet: each returns KX_NOT_BUILT
 * (-9000). Their argument lists are fixed when they are built. */
#pragma once

#include "kx3d_types.h"

/* Drawing and display */
KXAPI int32_t Kxi_SetSubViewExtent(...);
KXAPI int32_t Kxi_SetSubViewOption(...);
KXAPI int32_t Kxi_SetSubViewVisible(...);
KXAPI int32_t Kxi_InitColorSample(...);
KXAPI int32_t Kxi_TermColorSample(...);
KXAPI int32_t Kxi_SetColorSample(...);
KXAPI int32_t Kxi_SetColorSampleBack(...);
KXAPI int32_t Kxi_DrawColorSample(...);

/* Files and outputs */
KXAPI int32_t Kxi_RaytraceFileOut(...);
KXAPI int32_t Kxi_SetRaytraceFileVersion(...);
KXAPI int32_t Kxi_SetExtendRenderInfoEx(...);
KXAPI int32_t Kxi_GetExtendRenderInfoEx(...);
