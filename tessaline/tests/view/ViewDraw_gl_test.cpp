// The engine draws a small model into the perspective pane's picture.
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"
#include "../shell/EngineScene.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <cstring>

using namespace tessaline;

namespace {

TEST(ViewDraw, PerspectivePaneShowsModelPixels) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    tessaline::testing::AddShapePart({0, 0, 0}, {1000, 1000, 1000});

    QWidget parent;
    std::array<PictureBox*, 4> boxes{};
    for (int i = 0; i < 4; ++i)
        boxes[i] = new PictureBox(&parent, QString("DrawAreaPicture(%1)").arg(i));
    boxes[3]->setGeometry(0, 0, 160, 120);
    // The pixel count below takes white as empty, so the picture has to start out white.
    boxes[3]->SetBackColor(0xFFFFFF);
    boxes[3]->Cls();
    view::SetViewPanes(boxes);
    view::SetPaneVisible(3, true);

    const int32_t init = view::Engine().InitDrawEx(view::PaneWindowHandle(3), 3, 0x88, 0, 1);
    // The skip leaves the test before the clean-up at its end, so the pane table and the engine
    // are let go here first.
    if (init == KX_ERR_NO_GRAPHICS) {
        view::SetViewPanes({});
        Kxi_Terminate();
        TL_SKIP_WITHOUT_GL("no OpenGL context can be made on this machine");
    }
    ASSERT_GE(init, 0);
    Kxi_ViewWholePerspective(0, 0, 0.9f);
    QW_MAIN::UpdateViewClipSizes();
    QW_MAIN::SetRedrawLocked(false);
    QW_MAIN::DrawViewPane(3, false);

    const QImage& image = boxes[3]->Image();
    // The comparison masks off the alpha byte, so only the colour decides whether a pixel counts.
    int model_pixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++model_pixels;
    EXPECT_GT(model_pixels, 100) << "the box should cover part of the pane";

    // The picture read again, into one of its size that a holder shares and into one of
    // another size: the engine's pixels row for row each time, and the holder keeps its own.
    int32_t w = 0, h = 0, stride = 0;
    const uint8_t* pixels = nullptr;
    ASSERT_EQ(Kxi_GetDrawImage(3, &w, &h, &stride, &pixels), 0);
    QImage drawn(w, h, QImage::Format_RGB32);
    // Rows are copied one at a time because the engine's stride may be wider than the w * 4 bytes
    // of a row.
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(drawn.scanLine(y), pixels + size_t(y) * size_t(stride), size_t(w) * 4);
    QImage held(w, h, QImage::Format_RGB32);
    held.fill(Qt::red);
    const QImage red = held.copy();
    // Copying a QImage shares its pixels until one of the two detaches, so reading into `shared`
    // has to detach it before writing. `red` is a deep copy and stays the reference for `held`.
    QImage shared = held;
    ASSERT_TRUE(view::Engine().ReadPaneImage(3, shared));
    EXPECT_TRUE(shared == drawn);
    EXPECT_TRUE(held == red) << "the holder's picture was written over";
    QImage other(1, 1, QImage::Format_RGB32);
    ASSERT_TRUE(view::Engine().ReadPaneImage(3, other));
    EXPECT_TRUE(other == drawn);
    // The boxes are children of `parent` and are deleted with it when the test ends, so the pane
    // table is emptied while they still exist.
    view::SetViewPanes({});
    Kxi_Terminate();
}

} // namespace
