// Draw modes and settings that only steer later draws: drag mode, detail, grid and snaps.
#include "../engine.h"
#include "settings.h"

#include "kx3d/kx3d.h"

using namespace kx;
using namespace kx::render;

namespace {
// The settings' fingerprint marks the kept images stale.
int32_t Keep(int32_t& field, int32_t value) {
    // Stores the value as it comes, so range checks and folding to 0 or 1 are the caller's part.
    field = value;
    return KX_OK;
}
} // namespace

KXAPI int32_t Kxi_SetDragMode(int32_t mode) {
    // Any nonzero mode becomes 1: the renderer compares this field when deciding whether to reuse
    // its collected items, so 5 after 1 counts as no change.
    return Keep(DS().dragMode, mode ? 1 : 0);
}
KXAPI int32_t Kxi_GetDragMode(void) {
    return DS().dragMode;
}
KXAPI int32_t Kxi_SetLevelOfDetail(int32_t level) {
    // A level outside 0 to 2 leaves the old one standing. The level only shows while drag mode is
    // on: 1 boxes small or deep shapes, 2 boxes every shape.
    if (level < 0 || level > 2)
        return KX_ERR_ARG;
    return Keep(DS().levelOfDetail, level);
}
KXAPI int32_t Kxi_GetLevelOfDetail(void) {
    return DS().levelOfDetail;
}
KXAPI int32_t Kxi_SetPartsDrawDepth(int32_t depth) {
    // A negative depth is valid and lifts the limit. With 2 at level 1, parts at tree depth 3
    // become boxes, while those at depth 2 are judged by size.
    return Keep(DS().partsDrawDepth, depth);
}
KXAPI int32_t Kxi_GetPartsDrawDepth(void) {
    return DS().partsDrawDepth;
}
KXAPI int32_t Kxi_SetGridMode(int32_t mode) {
    return Keep(DS().gridMode, mode);
}
KXAPI int32_t Kxi_GetGridMode(void) {
    return DS().gridMode;
}
KXAPI int32_t Kxi_SetGridInterval(float interval) {
    // Written as a negated test so that NaN is refused too; `interval <= 0` would let it through.
    if (!(interval > 0))
        return KX_ERR_ARG;
    DS().gridInterval = In(interval);
    Touch();
    return KX_OK;
}
KXAPI int32_t Kxi_GetGridInterval(float* interval) {
    // Out() here pairs with In() in the setter; change both together.
    Put(interval, Out(DS().gridInterval));
    return KX_OK;
}
KXAPI int32_t Kxi_SetBaseSize(float size) {
    if (!(size > 0))
        return KX_ERR_ARG;
    DS().baseSize = In(size);
    Touch();
    return KX_OK;
}
KXAPI int32_t Kxi_GetBaseSize(float* size) {
    Put(size, Out(DS().baseSize));
    return KX_OK;
}
KXAPI int32_t Kxi_SetBaseSizeMode(int32_t mode) {
    return Keep(DS().baseSizeMode, mode);
}
KXAPI int32_t Kxi_GetBaseSizeMode(void) {
    return DS().baseSizeMode;
}
KXAPI int32_t Kxi_SetUnitDegree(float degrees) {
    if (!(degrees > 0))
        return KX_ERR_ARG;
    // Unlike the grid interval and base size, the angle is stored and returned without In() or
    // Out().
    DS().unitDegree = degrees;
    return KX_OK;
}
KXAPI int32_t Kxi_GetUnitDegree(float* degrees) {
    Put(degrees, DS().unitDegree);
    return KX_OK;
}
KXAPI int32_t Kxi_SetCheckerMode(int32_t on) {
    return Keep(DS().checker, on ? 1 : 0);
}
KXAPI int32_t Kxi_GetCheckerMode(void) {
    return DS().checker;
}
KXAPI int32_t Kxi_SetReusePixelFormatFlag(int32_t on) {
    DS().reusePixelFormat = on ? 1 : 0;
    return KX_OK;
}
KXAPI int32_t Kxi_SetForceTrueColor(int32_t on) {
    DS().forceTrueColor = on ? 1 : 0;
    return KX_OK;
}
KXAPI int32_t Kxi_SetWindowSaveBits(int32_t bits) {
    // Kept whole, not folded to 0 or 1 like the switches around it: 6 stays 6.
    DS().windowSaveBits = bits;
    return KX_OK;
}
KXAPI int32_t Kxi_UseDrawFactor(int32_t on) {
    DS().drawFactor = on ? 1 : 0;
    return KX_OK;
}
KXAPI int32_t Kxi_SetCurrentDispMode(int32_t mode) {
    DS().currentDispMode = mode;
    return KX_OK;
}
