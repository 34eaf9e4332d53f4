// A hidden-line library that lacks its last function, Zri_ReleaseLines.
#include <kxwire2/kxwire2.h>

// Both creators give a null object, so no caller gets one to work with.
ZRI_API ZriObject Zri_CreateHLEObject(void) { return nullptr; }
ZRI_API ZriObject Zri_CreateHLEObjectEx(void*, ZriCallback, int32_t) { return nullptr; }
ZRI_API int32_t Zri_ReleaseHLEObject(ZriObject) { return 0; }
ZRI_API int32_t Zri_AddFaces(ZriObject, const double*, const int32_t*, int32_t) { return 0; }
ZRI_API int32_t Zri_AddFacesEx(ZriObject, const double*, const uint8_t*, const int32_t*,
                               const int32_t*, const int32_t*, const void*, int32_t) {
    return 0;
}
ZRI_API int32_t Zri_AddLines(ZriObject, const double*, int32_t) { return 0; }
ZRI_API int32_t Zri_SetView(ZriObject, const double*, const double*, const double*, double) {
    return 0;
}
ZRI_API int32_t Zri_SetViewPort(ZriObject, double, double, double, double) { return 0; }
ZRI_API int32_t Zri_SetClipPlane(ZriObject, const double*, const int32_t*, int32_t) { return 0; }
ZRI_API int32_t Zri_CreateLines(ZriObject, int32_t, ZriLine**, int32_t*) { return 0; }
// Returns 0 without writing the lines or the count. KXWire::BindProcs finds this and every earlier
// name, then fails on Zri_ReleaseLines, the last it binds; adding that function here would let the
// binding succeed.
ZRI_API int32_t Zri_ComputeLines(ZriObject, int32_t, ZriLine**, int32_t*) { return 0; }
