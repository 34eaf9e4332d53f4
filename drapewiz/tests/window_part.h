// A window part for the tests: one frame box of the given width and height standing on z0,
// saved as a model file under its part name.
#pragma once

#include <kx3d/kx3d.h>

#include <gtest/gtest.h>

#include <string>

namespace drapewiz::test {

inline void WriteBoxWindow(const std::string& path, const char* name, float width, float height,
                           float z0) {
    Kxi_Initialize();
    const int32_t part = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(part, name);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
    const KxVec3 at{0, 50, z0}, rot{0, 0, 0}, size{width, 100, height};
    Kxi_SetShapeOffset(model, shape, &at, &rot, &size);
    Kxi_FixShape(model, shape);
    EXPECT_EQ(Kxi_SaveFile(part, path.c_str(), "", 0, 3), 0) << path;
    Kxi_Terminate();
}

} // namespace drapewiz::test
