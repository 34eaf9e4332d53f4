// A box of the scene for the texture dialogs' tests: a part (under the top unless told) with one
// model of one fixed box shape, whose face groups the engine has made.
#pragma once

#include <kx3d/kx3d.h>

#include <cstdint>

namespace tessaline::testfiles {

struct BoxShape {
    int32_t part = -1, model = -1, shape = -1;
};

// Under `parent`, of `size` (millimetres).
inline BoxShape MakeBoxShape(int32_t parent = 0, KxVec3 size = {1000, 800, 600}) {
    BoxShape b;
    b.part = Kxi_CreateChildParts(parent);
    b.model = Kxi_CreateModel();
    Kxi_AddModel(b.part, b.model);
    b.shape = Kxi_CreateShape(b.model, 2);
    const KxVec3 pos{0, 0, 0}, rot{0, 0, 0};
    Kxi_SetShapeOffset(b.model, b.shape, &pos, &rot, &size);
    Kxi_FixShape(b.model, b.shape);
    return b;
}

} // namespace tessaline::testfiles
