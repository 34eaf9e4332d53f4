// What the window benchmarks that wait for a picture on the screen share: the models they open
// and a view engine that notes the panes' draws and the paints of those pictures.
#pragma once

#include "window/RealWindow.h"

#include "../platform/kx3d/bench/grid_models.h"

#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/PictureBox.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cmath>

namespace tessaline::bench {

// The triangles of a model WriteModel writes.
inline double ModelTriangles(int kind) {
    return kx3d_bench::GridModelTriangles(kind);
}

// A model file of the kind BuildGridModel builds.
inline QString WriteModel(int kind) {
    const QString path = QDir::temp().filePath(QStringLiteral("bench-click-%1.k3d").arg(kind));
    Kxi_Initialize();
    kx3d_bench::BuildGridModel(kind);
    const bool saved = Kxi_SaveFile(0, path.toUtf8().constData(), "bench", 0, 0) == 0;
    Kxi_Terminate();
    return saved ? path : QString();
}

// A part near the middle of the model (`which` 1 its neighbour) and where its top shows in the
// plan pane.
inline bool MiddlePart(int which, int32_t& part, QPointF& at) {
    const int32_t count = Kxi_GetChildPartsNum(0);
    const int side = count > 100 ? (int)std::ceil(std::sqrt(double(count))) : 8;
    part = Kxi_GetChildPartsIndex(0, std::min(count / 2 + side / 2 + which, count - 1));
    KxVec3 lo{}, hi{};
    if (part < 0 || Kxi_GetPartsBoundary(part, 0, &lo) != 0 ||
        Kxi_GetPartsBoundary(part, 1, &hi) != 0)
        return false;
    const KxVec3 top{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, hi.z};
    float x = 0, y = 0;
    if (Kxi_GetPosInWindow(2, &top, &x, &y) != 0)
        return false;
    at = {x, y};
    return true;
}

// Notes each pane's draw after Start (that shows the part `part` selected, when one is given),
// and when that picture is on the screen: the window's update that painted it done, which paints
// every pane due and flushes the window's picture; or, for a paint that came another way, the
// next Flushed() (the event loop's pass that delivered it returned).
class PaintClock : public e2e::CountingViewEngine, public QObject {
public:
    int32_t Draw(int32_t pane) override {
        const qint64 from = clock.isValid() ? clock.nsecsElapsed() : 0;
        const int32_t rc = CountingViewEngine::Draw(pane);
        if (clock.isValid()) {
            drawMs += double(clock.nsecsElapsed() - from) / 1e6;
            ++drawsSince;
        }
        Note(pane);
        return rc;
    }
    int32_t Redraw(int32_t pane) override {
        const int32_t rc = CountingViewEngine::Redraw(pane);
        Note(pane);
        return rc;
    }
    void Watch() {
        for (int pane = 0; pane < 4; ++pane)
            if (PictureBox* box = view::Pane(pane)) {
                box->installEventFilter(this);
                window = box->window();
            }
        if (window)
            window->installEventFilter(this);
    }
    void Start(int32_t selecting = -1) {
        part = selecting;
        drawn.fill(false);
        painted.fill(false);
        shownMs.fill(-1);
        firstDrawMs = -1;
        drawMs = 0;
        drawsSince = 0;
        clock.start();
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest && watched == window && !inUpdate) {
            inUpdate = true;
            watched->event(e);
            inUpdate = false;
            Flushed();
            return true;
        }
        if (e->type() == QEvent::Paint)
            for (int pane = 0; pane < 4; ++pane)
                if (watched == view::Pane(pane) && drawn[pane])
                    painted[pane] = true;
        return false;
    }
    // The panes painted so far are on the screen now.
    void Flushed() {
        if (!clock.isValid())
            return;
        for (int pane = 0; pane < 4; ++pane)
            if (painted[pane] && shownMs[pane] < 0)
                shownMs[pane] = double(clock.nsecsElapsed()) / 1e6;
    }
    bool Shown(int pane) const { return shownMs[pane] >= 0; }
    QElapsedTimer clock;
    int32_t part = -1;
    double firstDrawMs = -1;           // the first such draw done
    double drawMs = 0;                 // in the engine's full draws since Start
    int drawsSince = 0;                // those draws
    std::array<double, 4> shownMs{};   // when each pane's picture was on the screen, or -1
    std::array<bool, 4> drawn{}, painted{};

private:
    void Note(int32_t pane) {
        if (pane < 0 || pane > 3 || !clock.isValid() ||
            (part >= 0 && CurrentSelection().SelectedPart != part))
            return;
        drawn[pane] = true;
        if (firstDrawMs < 0)
            firstDrawMs = double(clock.nsecsElapsed()) / 1e6;
    }
    QWidget* window = nullptr;
    bool inUpdate = false;
};

// The benchmark's model written, or "" with the benchmark skipped.
inline QString WrittenModel(benchmark::State& state) {
    const QString file = WriteModel(int(state.range(0)));
    if (file.isEmpty())
        state.SkipWithError("the model was not written");
    return file;
}

// Starts the window on `file` in the select mode, its draws done.
inline bool OpenInSelectMode(benchmark::State& state, PaintClock& engine, const QString& file) {
    if (!e2e::StartRealWindow(file)) {
        state.SkipWithError("the main window did not come up");
        return false;
    }
    engine.Watch();
    e2e::Settle(engine);
    MainWindow::Controls().MainToolBar->PressButton(0);
    // The select mode's own redraw done, as it is long before a user's click.
    e2e::Settle(engine);
    return true;
}

} // namespace tessaline::bench
