// Functions of the engine that are not built yet answer KX_NOT_BUILT.
#include "kx3d/kx3d.h"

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
