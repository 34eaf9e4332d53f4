// What the window benchmarks that wait for a picture on the screen share: the models they open
// and a view engine that notes the panes' draws and the paints of those pictures.
#pragma once

#include "window/RealWindow.h"

#include "../platform/kx3d/bench/grid_models.h"

#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/PictureBox.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <ctime>
#include <vector>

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

// The part whose top shows nearest the middle of the plan pane (`which` 1 the next nearest, a
// neighbour) and where its top shows.
inline bool MiddlePart(int which, int32_t& part, QPointF& at) {
    PictureBox* plan = view::Pane(2);
    if (!plan)
        return false;
    const QPointF middle(plan->width() / 2.0, plan->height() / 2.0);
    struct Seen {
        double distance;
        int32_t part;
        QPointF at;
    };
    std::vector<Seen> seen;
    const int32_t count = Kxi_GetChildPartsNum(0);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t p = Kxi_GetChildPartsIndex(0, i);
        KxVec3 lo{}, hi{};
        if (p < 0 || Kxi_GetPartsBoundary(p, 0, &lo) != 0 || Kxi_GetPartsBoundary(p, 1, &hi) != 0)
            continue;
        const KxVec3 top{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, hi.z};
        float x = 0, y = 0;
        if (Kxi_GetPosInWindow(2, &top, &x, &y) != 0 || x < 1 || y < 1 || x >= plan->width() - 1 ||
            y >= plan->height() - 1)
            continue;
        seen.push_back({std::hypot(x - middle.x(), y - middle.y()), p, QPointF(x, y)});
    }
    if (int(seen.size()) <= which)
        return false;
    std::nth_element(seen.begin(), seen.begin() + which, seen.end(),
                     [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    part = seen[which].part;
    at = seen[which].at;
    return true;
}

// The hash of a pane's picture as the window shows it.
inline size_t PictureHash(int pane) {
    PictureBox* box = view::Pane(pane);
    if (!box || !box->isVisible())
        return 0;
    const QImage& image = box->Image();
    return qHashBits(image.constBits(), size_t(image.sizeInBytes()), size_t(image.width()));
}

// Waits until the X server has handled every request the window sent so far: a picture put on
// the screen is then in the server's frame buffer. Offscreen there is no server to wait for.
inline void ServerRoundTrip() {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (xcb_connection_t* c = x11->connection())
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// The process's CPU time (all its threads: the software rasteriser's too), in ms.
inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Notes each pane's draws after Start and when each pane's picture reached the screen: the
// window's update that painted the pane done (it paints every pane due and puts the window's
// picture on the screen) and the X server past it. A pane "shown" at a time is one whose
// picture, as painted then, differs from the one painted before; the step's pane is on the
// screen when its last such change is. The panes a step changes are those whose picture at
// the end differs from the one at Start.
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
        ++activity;
        return rc;
    }
    int32_t Redraw(int32_t pane) override {
        const int32_t rc = CountingViewEngine::Redraw(pane);
        Note(pane);
        ++activity;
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
        for (int pane = 0; pane < 4; ++pane)
            startHash[pane] = shownHash[pane] = PictureHash(pane);
        firstDrawMs = -1;
        drawMs = 0;
        drawsSince = 0;
        cpuFrom = ProcessCpuMs();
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
                if (watched == view::Pane(pane)) {
                    painted[pane] = true;
                    ++activity;
                }
        return false;
    }
    // The panes painted so far are on the screen once the server is past them.
    void Flushed() {
        if (!clock.isValid() ||
            std::none_of(painted.begin(), painted.end(), [](bool p) { return p; }))
            return;
        ServerRoundTrip();
        const double now = double(clock.nsecsElapsed()) / 1e6;
        for (int pane = 0; pane < 4; ++pane) {
            if (!painted[pane])
                continue;
            painted[pane] = false;
            const size_t hash = PictureHash(pane);
            if (hash != shownHash[pane]) {
                shownHash[pane] = hash;
                shownMs[pane] = now;
            }
        }
    }
    // Runs the event loop until nothing was drawn or painted for `quietMs` (at most `limitMs`
    // after Start); the CPU time of the step is taken then. The wait sleeps between events, so
    // that the CPU time is the window's: a quiet time past the window's return of the draws'
    // scratch heap after a rest counts that too.
    void Settle(int quietMs = 700, int limitMs = 15000) {
        QElapsedTimer quiet;
        quiet.start();
        QTimer wake;
        wake.start(5);
        int seen = activity;
        while (quiet.elapsed() < quietMs && clock.elapsed() < limitMs) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            Flushed();
            if (activity != seen) {
                seen = activity;
                quiet.restart();
            }
        }
        cpuMs = ProcessCpuMs() - cpuFrom;
    }
    // The pane's picture at the end differs from the one at Start.
    bool Changed(int pane) const { return PictureHash(pane) != startHash[pane]; }
    // The pane's last picture is the one on the screen.
    bool Shown(int pane) const { return shownHash[pane] == PictureHash(pane); }
    // When every pane the step changed had its last picture on the screen, or -1 when one of
    // them has not (or nothing changed).
    double EveryChangedShownMs() const {
        double last = -1;
        for (int pane = 0; pane < 4; ++pane)
            if (Changed(pane)) {
                if (!Shown(pane) || shownMs[pane] < 0)
                    return -1;
                last = std::max(last, shownMs[pane]);
            }
        return last;
    }
    int ChangedPanes() const {
        int n = 0;
        for (int pane = 0; pane < 4; ++pane)
            n += Changed(pane) ? 1 : 0;
        return n;
    }
    // The engine's own frames of the panes the step changed, each drawn once more by Kxi_Draw
    // alone with the camera and model as the step left them (the baseline of the step).
    double ChangedPanesFramesMs() {
        const std::array<int, 4> keep = draws;
        double sum = 0;
        frameMs.fill(0);
        const double cpu = ProcessCpuMs();
        for (int pane = 0; pane < 4; ++pane)
            if (Changed(pane)) {
                QElapsedTimer frame;
                frame.start();
                Kxi_Draw(pane);
                frameMs[pane] = double(frame.nsecsElapsed()) / 1e6;
                sum += frameMs[pane];
            }
        draws = keep;
        framesCpuMs = ProcessCpuMs() - cpu;
        return sum;
    }
    QElapsedTimer clock;
    int32_t part = -1;
    double firstDrawMs = -1;         // the first draw done (with the selection, if one is given)
    double drawMs = 0;               // in the engine's full draws since Start
    int drawsSince = 0;              // those draws
    double cpuMs = 0;                // the process's CPU time from Start to the end of Settle
    double framesCpuMs = 0;          // that of the frames of ChangedPanesFramesMs
    std::array<double, 4> shownMs{}; // when each pane's last new picture reached the screen
    std::array<double, 4> frameMs{}; // each changed pane's engine frame, by ChangedPanesFramesMs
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
    std::array<size_t, 4> startHash{}, shownHash{};
    double cpuFrom = 0;
    int activity = 0;
    QWidget* window = nullptr;
    bool inUpdate = false;
};

// The median of `v` (0 when empty).
inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// False, with the benchmark skipped, unless the window shows on an X server.
inline bool OnAnXServer(benchmark::State& state) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return true;
    state.SkipWithError("needs an X server: xvfb-run -a env QT_QPA_PLATFORM=xcb BENCH");
    return false;
}

// The benchmark's model written, or "" with the benchmark skipped.
inline QString WrittenModel(benchmark::State& state) {
    const QString file = WriteModel(int(state.range(0)));
    if (file.isEmpty())
        state.SkipWithError("the model was not written");
    return file;
}

// Starts the window on `file` in the select mode, its draws done: in four panes, or with
// `panes` 2 the plan beside the perspective.
inline bool OpenInSelectMode(benchmark::State& state, PaintClock& engine, const QString& file,
                             int panes = 4) {
    if (!e2e::StartRealWindow(file)) {
        state.SkipWithError("the main window did not come up");
        return false;
    }
    engine.Watch();
    e2e::Settle(engine);
    if (panes == 2) {
        MainWindow::SplitMenu_Click(SplitLayout::PlanAndPerspective, -1);
        e2e::Settle(engine);
    }
    MainWindow::Controls().MainToolBar->PressButton(0);
    // The select mode's own redraw done, as it is long before a user's click.
    e2e::Settle(engine);
    return true;
}

} // namespace tessaline::bench
