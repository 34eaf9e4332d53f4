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
