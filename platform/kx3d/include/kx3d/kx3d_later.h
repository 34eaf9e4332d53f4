/* Functions of the parts of the engine that are not built yet: each returns KX_NOT_BUILT
 * (-9000). Their argument lists are fixed when they are built. */
#pragma once

#include "kx3d_types.h"

/* Files and outputs */
KXAPI int32_t Kxi_RaytraceFileOut(...);
KXAPI int32_t Kxi_SetRaytraceFileVersion(...);
KXAPI int32_t Kxi_SetExtendRenderInfoEx(...);
KXAPI int32_t Kxi_GetExtendRenderInfoEx(...);
