// The perspective pane's picture against the bare OpenGL program of the render benchmark, which
// draws the same scene with the engine's shaders and nothing of the engine around it: the two
// must agree, so that the benchmark's baseline stays the pane's own work and a change to the
// pane's drawing that alters its picture shows here.
#include "../bench/bare_gl.h"
#include "render_fixture.h"

#include <vector>

namespace {

class BarePipeline : public Render {
protected:
    // A floor, a wall, spheres and boxes in the default colour; parts at the origin, the shapes
    // moved and sized by their offsets (not turned: the bare program's dragging boxes stand
    // square to the world).
    static void Room() {
        auto shape = [](int kind, KxVec3 size, KxVec3 pos, KxVec3 rot) {
            int32_t m;
            PartWithModel(0, &m);
            int32_t s = Kxi_CreateShape(m, kind);
            Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
            if (kind == KX_SHAPE_SPHERE)
                Kxi_SetSphereParameter(m, s, 12, 24, nullptr, nullptr, nullptr, nullptr, 0);
        };
        shape(KX_SHAPE_BOX, {4000, 3000, 100}, {0, 0, -100}, {0, 0, 0});
        shape(KX_SHAPE_BOX, {4000, 100, 2500}, {0, 1500, 0}, {0, 0, 0});
        for (int i = 0; i < 3; ++i) {
            const float x = -1200 + i * 1200.0f;
            shape(KX_SHAPE_SPHERE, {600, 600, 600}, {x, 0, 700}, {0, 0, 0});
            shape(KX_SHAPE_BOX, {700, 500, 400}, {x, -300, 0}, {0, 0, 0});
        }
    }
};

TEST_F(BarePipeline, DrawsThePanesPictureOfTheRoomAndOfItsBoxesWhileDragging) {
    Room();
    BareGl gl;
    const BareGl::View view{{0, -4000, 500}, {0, 1, 0}, 60};
    for (bool dragging : {false, true}) {
        SCOPED_TRACE(dragging ? "dragging" : "still");
        Kxi_SetDragMode(dragging ? 1 : 0);
        Kxi_SetLevelOfDetail(dragging ? 2 : 0);
        ASSERT_EQ(Kxi_Draw(3), 0);
        int32_t w = 0, h = 0;
        const uint8_t* px = nullptr;
        ASSERT_EQ(Kxi_GetDrawImage(3, &w, &h, nullptr, &px), 0);
        const std::vector<uint8_t> pane(px, px + (size_t)w * h * 4);
        if (gl.ctx == EGL_NO_CONTEXT) {
            ASSERT_TRUE(gl.Open(w, h));
            gl.TakeScene();
            ASSERT_EQ(gl.shapes.size(), 8u);
        }
        gl.Draw(view, dragging);
        // Not two empty pictures: the room fills most of the pane.
        size_t covered = 0;
        for (size_t i = 0; i < pane.size(); i += 4)
            covered += pane[i] < 240 || pane[i + 1] < 240 || pane[i + 2] < 240;
        EXPECT_GT(covered, pane.size() / 4 / 2);
        const PictureAgreement agree = Compare(pane.data(), gl.pixels.data(), (size_t)w * h);
        // Edge pixels may differ where the vertices round differently, moved on the GPU here and
        // on the CPU there.
        EXPECT_GE(agree.same, 0.998) << "largest difference " << agree.largest;
    }
    gl.Close();
    Kxi_SetDragMode(0);
    Kxi_SetLevelOfDetail(0);
}

// Fine spheres, whose vertex buffers take 16-bit indices once their shared corners are counted
// once (130 x 260) or need 32 bits all the same (200 x 400), draw as the bare program draws them.
TEST_F(BarePipeline, DrawsThePanesPictureOfFineSpheres) {
    for (auto [vDiv, x] : {std::pair{130, -1000.0f}, {200, 1000.0f}}) {
        int32_t m;
        PartWithModel(0, &m);
        int32_t s = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
        KxVec3 pos{x, 0, 0}, rot{0, 0, 0}, size{1800, 1800, 1800};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
        Kxi_SetSphereParameter(m, s, vDiv, 2 * vDiv, nullptr, nullptr, nullptr, nullptr, 0);
    }
    ASSERT_EQ(Kxi_Draw(3), 0);
    int32_t w = 0, h = 0;
    const uint8_t* px = nullptr;
    ASSERT_EQ(Kxi_GetDrawImage(3, &w, &h, nullptr, &px), 0);
    const std::vector<uint8_t> pane(px, px + (size_t)w * h * 4);
    BareGl gl;
    ASSERT_TRUE(gl.Open(w, h));
    gl.TakeScene();
    ASSERT_EQ(gl.shapes.size(), 2u);
    gl.Draw({{0, -4000, 500}, {0, 1, 0}, 60}, false);
    const PictureAgreement agree = Compare(pane.data(), gl.pixels.data(), (size_t)w * h);
    EXPECT_GE(agree.same, 0.998) << "largest difference " << agree.largest;
    gl.Close();
}

} // namespace
