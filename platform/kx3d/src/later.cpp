// Functions of the engine that are not built yet answer KX_NOT_BUILT.
#include "kx3d/kx3d.h"

KXAPI int32_t Kxi_SetSubViewExtent(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSubViewOption(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSubViewVisible(...) {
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
