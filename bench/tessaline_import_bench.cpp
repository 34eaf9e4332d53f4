// The File menu's imports on the started main window: a generated 3D DXF of 20,000 faces read
// as a part (centred, selected, one undo step) and a generated script of 2,000 parts with a box
// each loaded into a part. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "window/RealWindow.h"

#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_imports.h"
#include "parts/CurrentSelection.h"

#include <scriptobj/scriptobj.h>
#include <tlos/msgbox.h>
#include <tltest/sandbox.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <string>

using namespace tessaline;

namespace {

// Faces lie on a grid of 200 a row, 100 units apart and 90 wide, so neighbours never touch or
// share a corner: face 201 starts at x = 100, y = 100. A later call overwrites the file, since the
// name is fixed and WriteOnly truncates.
QString WriteDxf(int faces) {
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < faces; ++i) {
        const int x = (i % 200) * 100, y = (i / 200) * 100;
        // A DXF item is a group code on one line and its value on the next; codes 10 to 13, 20 to
        // 23 and 30 to 33 carry x, y and z of the four corners.
        auto p = [&](int code, int v) {
            text += std::to_string(code) + "\n" + std::to_string(v) + "\n";
        };
        text += "0\n3DFACE\n8\n0\n";
        p(10, x), p(20, y), p(30, 0), p(11, x + 90), p(21, y), p(31, 0);
        // Only the third corner is raised, by 0 to 60, so six faces in seven are not planar.
        p(12, x + 90), p(22, y + 90), p(32, (i % 7) * 10), p(13, x), p(23, y + 90), p(33, 0);
    }
    text += "0\nENDSEC\n0\nEOF\n";
    const QString path = QDir::temp().filePath(QStringLiteral("bench-import.dxf"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.data(), qint64(text.size()));
    return path;
}

QString WriteScript(int parts) {
    using namespace scriptobj;
    QWScene scene;
    QWFrame root;
    root.SetName("imported");
    for (int i = 0; i < parts; ++i) {
        QWFrame part;
        part.SetName(("part" + std::to_string(i)).c_str());
        // The integer division picks the row: part 1999 lands at x = 49, y = 39.
        part.SetPosition(float(i % 50), float(i / 50), 0);
        QWMesh box;
        const float c[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                               {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
        // Halving the unit cube leaves a gap of 0.5 between boxes placed 1 apart.
        for (auto& v : c)
            box.AddVertex(v[0] * 0.5f, v[1] * 0.5f, v[2] * 0.5f);
        // Indices follow the order of the AddVertex calls above; each quad winds so that its
        // right-hand normal points out of the box.
        const uint16_t faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                      {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
        for (auto& f : faces)
            box.AddPolygon(4, f, nullptr);
        part.AddShape(box);
        root.AddChild(part);
    }
    scene.SetRootFrame(root);
    QWMemoryStream out(false);
    scene.Write(out);
    const QString path = QDir::temp().filePath(QStringLiteral("bench-import.qws"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(out.bytes().data(), qint64(out.bytes().size()));
    return path;
}

// On false the state already carries the error and the caller just returns, with no window to
// quit.
bool Start(benchmark::State& state, e2e::CountingViewEngine&) {
    if (!e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL))) {
        state.SkipWithError("the main window did not come up");
        return false;
    }
    return true;
}

void BM_ImportDxfTwentyThousandFaces(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    // Installed before the window starts and still in place when it quits.
    view::ScopedViewEngine use(engine);
    if (!Start(state, engine))
        return;
    const QString path = WriteDxf(20000);
    for (auto _ : state) {
        const int32_t part = MainWindow::ReadDxfFile(path, 1, 1, 1, 0, nullptr);
        // Deleting the imported part stays off the clock, and keeps imports from piling up in the
        // model from one round to the next.
        state.PauseTiming();
        if (part < 0)
            state.SkipWithError("the DXF was not read");
        else
            Kxi_DeleteParts(part);
        state.ResumeTiming();
    }
    e2e::QuitRealWindow();
}
BENCHMARK(BM_ImportDxfTwentyThousandFaces)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_OpenScriptTwoThousandParts(benchmark::State& state) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!Start(state, engine))
        return;
    const QString path = WriteScript(2000);
    for (auto _ : state) {
        state.PauseTiming();
        // Each round loads into a new part of its own, made off the clock.
        const int32_t part = Kxi_CreateChildParts(0);
        state.ResumeTiming();
        // Zero means success here, whereas ReadDxfFile returns a part number and signals failure
        // with a negative one.
        if (MainWindow::Mai_OpenScript(path, part) != 0)
            state.SkipWithError("the script was not loaded");
        state.PauseTiming();
        Kxi_DeleteParts(part);
        state.ResumeTiming();
    }
    e2e::QuitRealWindow();
}
BENCHMARK(BM_OpenScriptTwoThousandParts)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
