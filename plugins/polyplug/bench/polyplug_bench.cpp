// Make 3D of a drawing of 1000 chamfered polygons (meshes, parameter file and script), and the
// import of a big DXF drawing into an empty document.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/DxfImport.h"

#include "tltest/sandbox.h"

#include <polyplug/polygon.h>
#include <tlos/atomic_file.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using polyplug::mdPoint;
using polyplug::mdPolygon;
using polyplug::app::CPolyplugApp;
using polyplug::app::CPolyplugDoc;

// One application and document for the whole run, as the program has (made in main).
CPolyplugApp* g_app = nullptr;
// Valid only after main has set g_app, which it does before it runs the benchmarks.
CPolyplugApp& App() { return *g_app; }

// 1000 twelve-sided outlines in a 40 × 25 field, every one chamfered on its top and bottom edges.
void DrawChamferedPolygons(CPolyplugDoc& doc) {
    for (int k = 0; k < 1000; ++k) {
        std::vector<mdPoint> pts;
        // The integer division gives the row: k = 41 lies in column 1 of row 1, centred at (1000,
        // 1000).
        const double cx = (k % 40) * 1000.0, cy = (k / 40) * 1000.0;
        for (int i = 0; i < 12; ++i) {
            const double a = i * 2 * M_PI / 12;
            // Corners alternate between radius 300 and 400, which makes a six-pointed star with
            // reflex corners. At most 400 from centres 1000 apart, neighbours never touch.
            const double r = i % 2 ? 400 : 300;
            pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        auto* p = new mdPolygon(0, 0, 0, 1, 0, 0, pts, 1, 0);
        polyplug::mdRect r;
        p->CalcBoundRect(r, nullptr);
        p->SetBoundRect(r);
        p->thickness = 200;
        p->chamferMode = 1;
        p->chamferEdges = 1;
        p->chamferSize = 10;
        doc.m_drawing.Append(p);
    }
}

void BM_MakeSolid1000Chamfered(benchmark::State& state) {
    CPolyplugApp& app = App();
    CPolyplugDoc& doc = *app.Document();
    app.m_paramPath = tltest::SandboxDir() + "/~QWPLG.QWP";
    app.m_scriptPath = tltest::SandboxDir() + "/~QWPLG.QWS";
    // A parameter file left from an earlier run is removed, so each run starts without one.
    std::remove(app.m_paramPath.c_str());
    // The document is shared by the benchmarks, so it is emptied before the polygons go in.
    app.OnFileNew();
    DrawChamferedPolygons(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.MakeSolid());
    // The application outlives this benchmark; clearing the paths keeps them from reaching the
    // next one.
    app.m_paramPath.clear();
    app.m_scriptPath.clear();
}
BENCHMARK(BM_MakeSolid1000Chamfered)->Unit(benchmark::kMillisecond);

// A drawing of 20000 each of lines, arcs, circles and closed polylines, and 2000 references
// to a block of five lines.
std::string BigDxf() {
    // Block B holds five upright lines of length 10, at x = 0 to 4.
    std::string s = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n";
    for (int i = 0; i < 5; ++i)
        s += "0\nLINE\n10\n" + std::to_string(i) + "\n20\n0\n11\n" + std::to_string(i) +
             "\n21\n10\n";
    s += "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 20000; ++i) {
        // 200 columns and 100 rows, 50 apart: i = 201 gives x = 50 and y = 50.
        const std::string x = std::to_string(i % 200 * 50), y = std::to_string(i / 200 * 50);
        // Appending ".5" to the digits moves the end point by half a unit: "50" becomes "50.5".
        s += "0\nLINE\n8\nW\n62\n3\n10\n" + x + "\n20\n" + y + "\n11\n" + x + ".5\n21\n" + y +
             ".5\n";
        s += "0\nARC\n10\n" + x + "\n20\n" + y + "\n40\n20\n50\n30\n51\n300\n";
        s += "0\nCIRCLE\n10\n" + x + "\n20\n" + y + "\n40\n10\n";
        s += "0\nLWPOLYLINE\n90\n4\n70\n1\n10\n" + x + "\n20\n" + y + "\n10\n" + x + "1\n20\n" +
             y + "\n10\n" + x + "1\n20\n" + y + "1\n10\n" + x + "\n20\n" + y + "1\n";
        // Every tenth step adds a reference turned by 45 degrees, 2000 in all.
        if (i % 10 == 0)
            s += "0\nINSERT\n2\nB\n10\n" + x + "\n20\n" + y + "\n50\n45\n";
    }
    s += "0\nENDSEC\n0\nEOF\n";
    return s;
}

void BM_ImportBigDxf(benchmark::State& state) {
    CPolyplugApp& app = App();
    CPolyplugDoc& doc = *app.Document();
    const std::string path = tltest::SandboxDir() + "/big.dxf";
    const std::string text = BigDxf();
    platform::WriteFileAtomic(path, text);
    doc.m_dxf.inRatio = 1;
    for (auto _ : state) {
        // Each import needs an empty document, or the figures would pile up; the clearing is kept
        // out of the measured time.
        state.PauseTiming();
        app.OnFileNew();
        state.ResumeTiming();
        benchmark::DoNotOptimize(polyplug::ReadDxfIntoDrawing(path));
    }
    // The file's size times the number of imports, from which the library reports bytes per
    // second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    // Counts the last import alone, since the document is emptied before each one.
    state.counters["figures"] = doc.m_drawing.CountAlive();
}
BENCHMARK(BM_ImportBigDxf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    tltest::SetUpSandbox();
    // The final 0 keeps a platform already chosen in the environment. It must be set before
    // QApplication is constructed, which reads it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int rc = 0;
    {
        // The inner block destroys the application objects before the sandbox is torn down.
        // QApplication is declared first because the main window needs it, and so it is also
        // destroyed last.
        QApplication qapp(argc, argv);
        CPolyplugApp app;
        app.CreateMainWindow();
        g_app = &app;
        // Takes the library's own flags out of argv; whatever is left over is reported as an error
        // and gives exit code 1.
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            rc = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    tltest::TearDownSandbox();
    return rc;
}
