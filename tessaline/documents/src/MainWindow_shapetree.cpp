// Engine shape operations applied to every part of a subtree.
#include "documents/MainWindow_imports.h"

#include <kx3d/kx3d.h>

namespace tessaline::MainWindow {

namespace {
// The part, then its children in the engine's order; `each` gets the model of a part with one.
template <typename F> void ForEachModel(int32_t part, F&& each) {
    // A negative index ends the walk at once, so a caller without a part may pass -1 and nothing
    // is touched.
    if (part < 0)
        return;
    // Model 0 counts as a model, hence the test for >= 0. A part without one is passed over, but
    // its children are still visited.
    if (const int32_t model = Kxi_GetPartsModelIndex(part); model >= 0)
        each(model);
    // Read once, after `each` has run on the part itself; a callback must not add or remove
    // children during the walk.
    const int32_t n = Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < n; ++i)
        ForEachModel(Kxi_GetChildPartsIndex(part, i), each);
}

// The shape count is taken before the first call for a model, so `each` may change shapes but not
// their number.
template <typename F> void ForEachShape(int32_t part, F&& each) {
    ForEachModel(part, [&](int32_t model) {
        const int32_t shapes = Kxi_GetShapeNum(model);
        for (int32_t s = 0; s < shapes; ++s)
            each(model, s);
    });
}
} // namespace

void ReverseFacesInTree(int32_t part) {
    ForEachShape(part, [](int32_t model, int32_t s) { Kxi_ReversPolygonFace(model, s); });
}

void SetPolygonParameterInTree(int32_t part, int32_t value) {
    ForEachShape(part, [value](int32_t model, int32_t s) {
        int32_t first = 0, second = 0;
        // The setter takes both values together, so the first is read here and handed back
        // unchanged.
        Kxi_GetPolygonParameter(model, s, &first, &second);
        Kxi_SetPolygonParameter(model, s, first, value);
    });
}

void RotatePolygonsInTree(int32_t part, const KxVec3& rotation) {
    ForEachModel(part, [&rotation](int32_t model) { Kxi_RotatePolygon(model, &rotation); });
}

void FixShapesInTree(int32_t part) {
    ForEachShape(part, [](int32_t model, int32_t s) { Kxi_FixShape(model, s); });
}

void RotatePolygonsOfTree(int32_t part, float x, float y, float z) {
    RotatePolygonsInTree(part, KxVec3{x, y, z});
}
void FixShapesOfTree(int32_t part) {
    FixShapesInTree(part);
}
void ReverseFacesOfTree(int32_t part) {
    ReverseFacesInTree(part);
}
void SetPolygonParameterOfTree(int32_t part, int32_t value) {
    SetPolygonParameterInTree(part, value);
}

} // namespace tessaline::MainWindow
