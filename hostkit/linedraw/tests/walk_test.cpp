// The scene walk through the loader: the start part, the root part and invisible shapes.
#include "../../tests/hostkit_fixture.h"
#include "../../../platform/kxwire2/tests/drawing_compare.h"

#include <hostkit/HostkitWire.h>

using namespace drawing_compare;

namespace {

class SceneWalk : public HostkitEngine {
protected:
    struct Placed {
        int32_t part, model, shape;
    };
    static Placed Box(double x0) {
        const int32_t part = Kxi_CreateChildParts(0), model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        const int32_t s = Kxi_CreateShape(model, KX_SHAPE_BOX);
        KxVec3 pos{static_cast<float>(x0 + 500), 0, 0}, rot{0, 0, 0}, size{1000, 100, 1000};
        Kxi_SetShapeOffset(model, s, &pos, &rot, &size);
        Kxi_FixShape(model, s);
        return {part, model, s};
    }
    static std::vector<L2> Front(int32_t root, int32_t start, int32_t expectResult = 0) {
        int32_t h = 0;
        EXPECT_EQ(HK(CreateWireData)(root, start, 3, 0, 0, &h), expectResult);
        std::vector<L2> out;
        if (!h)
            return out;
        WireSelection sel{{0, 0}, 0x01};
        int32_t count = 0;
        HK(OutputWireData)(h, nullptr, &count, &sel);
        std::vector<WireSegment> buf(count / 2);
        HK(OutputWireData)(h, buf.data(), &count, &sel);
        for (const WireSegment& s : buf)
            out.push_back({s.x1, s.y1, s.x2, s.y2});
        HK(DeleteWireData)(h);
        return out;
    }
};

TEST_F(SceneWalk, StartPartRootPartAndInvisibleShapes) {
    const Placed a = Box(0), b = Box(2000);
    std::vector<L2> both = Rect(0, 0, 1000, 1000);
    for (const L2& l : Rect(2000, 0, 3000, 1000))
        both.push_back(l);
    ExpectDrawing(Front(0, 0), both);
    ExpectDrawing(Front(0, -1), both);
    // From the start part on, in depth-first order: the earlier part gives nothing.
    ExpectDrawing(Front(0, b.part), Rect(2000, 0, 3000, 1000));
    // Below another root the start part is ignored.
    ExpectDrawing(Front(a.part, b.part), Rect(0, 0, 1000, 1000));
    // A colour with alpha 0 and no texture hides the shape.
    const int32_t c = Kxi_CreateColor();
    KxColorInfo info{};
    Kxi_GetColor(c, &info, nullptr);
    info.opacity = 0;
    ASSERT_GE(Kxi_SetColor(c, &info, nullptr), 0);
    ASSERT_GE(Kxi_SetShapeColor(b.model, b.shape, c), 0);
    ExpectDrawing(Front(0, 0), Rect(0, 0, 1000, 1000));
    // Nothing left to draw: -2.
    Kxi_SetShapeColor(a.model, a.shape, c);
    EXPECT_TRUE(Front(0, 0, WIRE_ERR_EMPTY).empty());
}

// The engine's cylinder: smooth faces, so from the front only its outline; from above its rim.
TEST_F(SceneWalk, EngineCylinderShowsItsOutline) {
    const int32_t part = Kxi_CreateChildParts(0), model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    const int32_t s = Kxi_CreateShape(model, KX_SHAPE_CYLINDER);
    KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{1000, 1000, 500};
    Kxi_SetShapeOffset(model, s, &pos, &rot, &size);
    Kxi_FixShape(model, s);
    ExpectDrawing(Front(0, 0), Rect(-500, 0, 500, 500), 1e-4);
    int32_t h = 0;
    ASSERT_EQ(HK(CreateWireData)(0, 0, 6, 0, 0, &h), 0);
    WireSelection sel{{0, 0}, 0x01};
    int32_t count = 0;
    HK(OutputWireData)(h, nullptr, &count, &sel);
    std::vector<WireSegment> rim(count / 2);
    HK(OutputWireData)(h, rim.data(), &count, &sel);
    ASSERT_GE(rim.size(), 8u);
    for (const WireSegment& g : rim)
        for (double r : {std::hypot(g.x1, g.y1), std::hypot(g.x2, g.y2)})
            EXPECT_NEAR(r, 500, 1e-3) << "every line lies on the rim";
    HK(DeleteWireData)(h);
}

} // namespace
