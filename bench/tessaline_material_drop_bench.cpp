// One step of a texture preview over the sample room: the texture palette's brick dragged in the
// perspective pane from one surface to another, so each step takes the last preview back, lays the
// texture on the new surface in its own undo record and redraws the pane. Runs offscreen unless
// QT_QPA_PLATFORM says otherwise.
#include "window/RealWindow.h"

#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dragparts.h"
#include "materials/DragDropMat.h"
#include "materials/PaletteItems.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindowForm.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "view/qw_main/units.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_pick.h"
#include "view/ViewPanes.h"

#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>

#include <vector>

using namespace tessaline;

namespace {

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Press(QWidget* w, QPoint at) {
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
    QTest::qWait(20);
}

// Two pane points over different shapes of the room.
std::vector<QPointF> TwoSurfaces() {
    PictureBox* pane = view::Pane(3);
    std::vector<QPointF> found;
    int32_t firstModel = -1, firstShape = -1;
    for (double fy : {0.5, 0.35, 0.65, 0.25, 0.75})
        for (double fx : {0.5, 0.25, 0.75, 0.15, 0.85}) {
            int16_t p = 3;
            float x = float(pane->width() * fx), y = float(pane->height() * fy);
            QW_UTIL::Vector3D world, d, o;
            QW_MAIN::GetViewRay(p, x, y, world, d, o);
            MainWindow::PickHit hit;
            if (MainWindow::PickObjectInLevel(0, o, d, 0, hit, false) != 0 || hit.shape < 0)
                continue;
            if (found.empty()) {
                firstModel = hit.model;
                firstShape = hit.shape;
                found.push_back({x, y});
            } else if (hit.model != firstModel || hit.shape != firstShape) {
                found.push_back({x, y});
                return found;
            }
        }
    return found;
}

void BM_TexturePreviewStepSampleRoom(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    // The quit asks whether to send the catalogue's use counts: no.
    ui::ScopedModalRunner upload([](QDialog&) { return 0; });
    if (!e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL))) {
        state.SkipWithError("the main window did not come up");
        return;
    }
    int32_t w = 0, h = 0;
    if (Kxi_GetDrawImage(3, &w, &h, nullptr, nullptr) != 0) {
        e2e::QuitRealWindow();
        state.SkipWithError("the engine drew nothing: no OpenGL context");
        return;
    }
    e2e::Settle(engine);
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(2), QPoint(5, 5));
    controls::Tab3DCR3& tabs = c.TabStrip2(1);
    Press(&tabs, tabs.TabRect(4).center() - QPoint(10, 0));
    const std::vector<QPointF> points = TwoSurfaces();
    int16_t brick = -1;
    for (int16_t i = 0; i < MainWindow::kPaletteCells; ++i)
        if (c.FName.Exists(i) && c.FName(i).isVisible() && c.FName(i).text() == QStringLiteral("レンガ"))
            brick = i;
    if (points.size() < 2 || brick < 0) {
        e2e::QuitRealWindow();
        state.SkipWithError("no two surfaces or no texture item");
        return;
    }
    // The palette's own drag: pressed on the cell, carried over the pane.
    controls::ImageControl& cell = c.Img(brick);
    MainWindowForm& window = MainWindow::form();
    PictureBox* pane = view::Pane(3);
    auto inCell = [&](QPointF at) {
        return cell.mapFrom(&window, pane->mapTo(&window, at.toPoint()));
    };
    Send(&cell, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton);
    Send(&cell, QEvent::MouseMove, inCell(points[0]), Qt::LeftButton);
    int step = 0;
    for (auto _ : state)
        Send(&cell, QEvent::MouseMove, inCell(points[static_cast<size_t>(++step % 2)]), Qt::LeftButton);
    Send(&cell, QEvent::MouseButtonRelease, inCell(points[static_cast<size_t>(step % 2)]), Qt::NoButton);
    state.counters["previews"] = double(Undo().UndoLevel());
    e2e::Settle(engine);
    e2e::QuitRealWindow();
}
// One run of a fixed count: a second start of the window in the same process restores the
// palette page the first one left.
BENCHMARK(BM_TexturePreviewStepSampleRoom)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
