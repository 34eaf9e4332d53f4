// Whether a part or anything below it holds geometry: the outputs and the high-quality output
// refuse an empty part by it, and a model's shapes usually sit in child parts.
#include "output/ArrangePaletteControl.h"

#include <kx3d/kx3d.h>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

class PartShapes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Kxi_Initialize(), 0); }
    void TearDown() override { Kxi_Terminate(); }

    // A child part of parent with a model of `shapes` boxes, or with no model at all (-1).
    static int32_t Child(int32_t parent, int shapes) {
        const int32_t part = Kxi_CreateChildParts(parent);
        if (shapes < 0)
            return part;
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        for (int i = 0; i < shapes; ++i) {
            const int32_t shape = Kxi_CreateShape(model, 2);
            const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{100, 100, 100};
            Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
            Kxi_FixShape(model, shape);
        }
        return part;
    }
};

TEST_F(PartShapes, AShapeAnywhereBelowCountsAndEmptyModelsDoNot) {
    const int32_t top = Child(0, -1);
    const int32_t empty = Child(top, 0);
    const int32_t level = Child(top, -1);
    const int32_t leaf = Child(level, 1);
    ASSERT_GE(leaf, 0);
    EXPECT_TRUE(QW_MAIN::PartHasShapes(leaf)) << "its own model's shape";
    EXPECT_FALSE(QW_MAIN::PartHasShapes(empty)) << "a model of no shapes, no children";
    EXPECT_TRUE(QW_MAIN::PartHasShapes(top)) << "a grandchild's shape, after an empty child";
    const int32_t bare = Child(0, -1);
    Child(bare, 0);
    Child(bare, -1);
    EXPECT_FALSE(QW_MAIN::PartHasShapes(bare)) << "children without shapes";
}

} // namespace
