// One step of a box creation drag in the plan pane of the main window on the sample room: the
// pointer move through the pane's mouse handling, the dragged points, the status text and the
// rubber band, and the pane's redraw until it has been shown, or until it has been rendered. Also the section editor's full
// redraw of a long outline and a revolution's Preview. Runs offscreen unless
// QT_QPA_PLATFORM says otherwise.
#include "PaneMouse.h"
#include "SampleRoomBench.h"

#include "parts/CurrentSelection.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_EditForm.h"
#include "shapes/Mdl_OutlineForms.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindow_menus.h"
#include "view/ViewPanes.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <tlos/msgbox.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>
#include <cstdlib>

using namespace tessaline;

namespace {

using benchmouse::Send;

// Argument 0: a step is done when the pane shows it, by a full draw or by the quick redraw
// (Kxi_Redraw: the pane's last rendered picture with the rubber band over it). Argument 1: a
// step is done only when the pane has rendered the scene again (Kxi_Draw), the step with its
// re-render.
void BM_BoxCreationDragStepSampleRoom(benchmark::State& state) {
    const bool rerender = state.range(0) == 1;
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!e2e::StartSampleRoomDrawing(state, 2))
        return;
    e2e::Settle(engine);
    MainWindow::Menu(QStringLiteral("ModelCreate"), 4).Action()->trigger();
    PictureBox* pane = view::Pane(2);
    const QPointF from(pane->width() / 3.0, pane->height() / 3.0);
    Send(pane, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    Send(pane, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + QPointF(5, 5));
    int step = 0, missed = 0;
    auto done = [&] { return engine.draws[2] + (rerender ? 0 : engine.quick[2]); };
    const int drawsBefore = engine.draws[2], quickBefore = engine.quick[2];
    for (auto _ : state) {
        const int before = done();
        const double d = 10 + (step++ % 40) * 4;
        Send(pane, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + QPointF(d, d * 0.6));
        QElapsedTimer wait;
        wait.start();
        while (done() == before && wait.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (done() == before)
            ++missed;
    }
    state.SetLabel(rerender ? "step with its re-render" : "step shown (draw or quick redraw)");
    state.counters["steps_not_done"] = missed;
    state.counters["full_draws"] = engine.draws[2] - drawsBefore;
    state.counters["quick_redraws"] = engine.quick[2] - quickBefore;
    state.counters["band_kind"] = Shapes().DragLineType;
    // Released without creating: the drag is taken back to where it started.
    Send(pane, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from);
    Send(pane, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, from);
    e2e::Settle(engine);
    e2e::QuitRealWindow();
}
BENCHMARK(BM_BoxCreationDragStepSampleRoom)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A new solid of revolution of the sample room, selected, with its dialog open.
Mdl_RevolveForm* OpenRevolution(e2e::CountingViewEngine& engine) {
    if (!e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)))
        return nullptr;
    e2e::Settle(engine);
    Shapes().ModelCreateMethod = 0;
    MainWindow::Menu(QStringLiteral("ModelCreate"), 8).Action()->trigger();
    Shapes().ModelCreateMethod = 1;
    return Mdl_RevolveForm::InstanceIfLoaded();
}

// The section editor's full redraw (grid, segments, marks) of a 2,000-point outline.
void BM_SectionEditorRedraw2000Points(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!OpenRevolution(engine)) {
        state.SkipWithError("the revolution's dialog did not open");
        return;
    }
    Shapes().SectionPointCount = 2000;
    MDL_MAIN::SizeSection(2000);
    for (int i = 0; i < 2000; ++i) {
        const double t = i * 6.283185307179586 / 2000;
        Shapes().SectionPoints[size_t(i)] = {float(500 + 300 * std::cos(t)),
                                             float(300 * std::sin(t))};
        Shapes().SectionPointFlags[size_t(i)] = i % 2;
    }
    Mdl_EditForm& editor = Mdl_EditForm::Instance();
    editor.Show();
    for (auto _ : state)
        editor.Redraw();
    editor.hide();
    editor.UnloadWithMode(vbFormCode, false);
    e2e::QuitRealWindow();
}
BENCHMARK(BM_SectionEditorRedraw2000Points)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The dialog's Preview of an 80-division revolution: the outline written and the solid
// re-formed (its face groups asked for).
void BM_RevolutionPreview80Divisions(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    Mdl_RevolveForm* f = OpenRevolution(engine);
    if (!f) {
        state.SkipWithError("the revolution's dialog did not open");
        return;
    }
    f->DivText->setText(QStringLiteral("80"));
    const auto& sel = CurrentSelection();
    int32_t lists = 0;
    for (auto _ : state) {
        f->PreviewCmd->click();
        lists = Kxi_GetPrimitiveListNum(sel.ShapeModel, sel.ShapeNumber);
        benchmark::DoNotOptimize(lists);
    }
    state.counters["face_groups"] = lists;
    f->CancelCmd->click();
    e2e::QuitRealWindow();
}
BENCHMARK(BM_RevolutionPreview80Divisions)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
