// Polyplug as the main program runs it: a process with the four quoted paths, driven through
// its real window (keys, clicks, the menu) with its dialogs answered from an answer file; the
// script it writes is then loaded by the engine.
#include "tltest/process.h"
#include "tltest/sandbox.h"

#include <kx3d/kx3d.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

namespace {

namespace fs = std::filesystem;

struct Paths {
    std::string script, param, option;
};

Paths MakePaths(const std::string& name) {
    const std::string dir = tltest::SandboxDir() + "/" + name + " work";
    fs::create_directories(dir);
    return {dir + "/~QWPLG.QWS", dir + "/~QWPLG.QWP", dir + "/~QWPLG.QWO"};
}

void WriteText(const std::string& path, const char* text) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Runs polyplug with the arguments (or, when given, the arguments' bytes), the input script and
// the answers; the exit code.
int RunPolyplug(const QStringList& args, const char* input, const char* answers,
                const QList<QByteArray>* bytes = nullptr) {
    const std::string dir = tltest::SandboxDir();
    WriteText(dir + "/input.json", input);
    WriteText(dir + "/answers.json", answers);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TL_INPUT_SCRIPT", QString::fromStdString(dir + "/input.json"));
    env.insert("TL_ANSWER_FILE", QString::fromStdString(dir + "/answers.json"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString program = QCoreApplication::applicationDirPath() + "/../bin/polyplug";
    if (bytes)
        tltest::StartWithArgumentBytes(p, program, *bytes);
    else
        p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QStringList Args(const Paths& p) {
    return {QString::fromStdString(p.script), QString::fromStdString(p.param),
            QString::fromStdString(p.option)};
}

// Every triangle of every shape of the part, over shared positions: closed and consistently
// wound when each directed edge meets its reverse exactly once.
bool ClosedAndConsistent(int32_t model, int& shapes) {
    using P = std::tuple<float, float, float>;
    std::map<std::pair<P, P>, int> edges;
    shapes = Kxi_GetShapeNum(model);
    for (int s = 0; s < shapes; ++s) {
        const int nv = Kxi_Poly2GetVertexComponentSize(model, s, 1);
        std::vector<float> v(static_cast<std::size_t>(nv) * 3);
        Kxi_Poly2GetVertexComponentEx(model, s, 1, 1, nv * 12, v.data(), 0);
        // The mesh is kept in the shape's unit frame: back to the part's by its offset.
        KxVec3 pos, rot, size;
        Kxi_GetShapeOffset(model, s, &pos, &rot, &size);
        for (int i = 0; i < nv; ++i) {
            float* q = &v[static_cast<std::size_t>(i) * 3];
            q[0] = std::round((q[0] * size.x + pos.x) * 100) / 100;
            q[1] = std::round((q[1] * size.y + pos.y) * 100) / 100;
            q[2] = std::round((q[2] * size.z + pos.z) * 100) / 100;
        }
        const int nf = Kxi_Poly2GetFaceNum(model, s);
        for (int f = 0; f < nf; ++f) {
            uint16_t ix[3];
            int32_t bits = 0;
            Kxi_Poly2GetFace(model, s, f, ix, &bits);
            auto at = [&](int i) {
                const std::size_t k = ix[i % 3] * 3u;
                return P{v[k], v[k + 1], v[k + 2]};
            };
            for (int i = 0; i < 3; ++i)
                ++edges[{at(i), at(i + 1)}];
        }
    }
    int bad = 0;
    for (const auto& [e, n] : edges) {
        auto rev = edges.find({e.second, e.first});
        bad += n != 1 || rev == edges.end() || rev->second != 1;
    }
    return !edges.empty() && bad == 0;
}

// Ctrl+G, four clicks and Enter draw a square on the grid; a click selects it.
const std::string kSquareAndPick = R"J(
 {"key": "Ctrl+G", "widget": "CPolyplugView"},
 {"click": [0, 0], "origin": "center", "widget": "CPolyplugView"},
 {"click": [100, 0], "origin": "center", "widget": "CPolyplugView"},
 {"click": [100, -100], "origin": "center", "widget": "CPolyplugView"},
 {"click": [0, -100], "origin": "center", "widget": "CPolyplugView"},
 {"key": "Return", "widget": "CPolyplugView"},
 {"click": [50, 0], "origin": "center", "widget": "CPolyplugView"},)J";
// The square's properties, then make 3D.
const std::string kDrawSquare = "[" + kSquareAndPick + R"J(
 {"key": "Alt+Return", "widget": "CPolyplugView"},
 {"menu": "立体化(&X)"}
])J";

TEST(PolyplugProcess, DrawSetChamferMakeSolidAndLoadInTheEngine) {
    const Paths p = MakePaths("run one");
    ASSERT_EQ(RunPolyplug(Args(p), kDrawSquare.c_str(), R"J([
        {"dialog": "mdSingleBrushRectChangeNKDialog",
         "fields": {"thickness": "150", "edgeKind": 1, "chamferEdges": 1, "chamferSize": "10"},
         "button": "1"}
    ])J"),
              0);
    ASSERT_TRUE(fs::exists(p.param));
    ASSERT_TRUE(fs::exists(p.script));
    EXPECT_LE(fs::last_write_time(p.param), fs::last_write_time(p.script));
    EXPECT_FALSE(fs::exists(p.option));

    ASSERT_EQ(Kxi_Initialize(), 0);
    const int32_t part = Kxi_CreateChildParts(Kxi_GetTopPartsIndex());
    ASSERT_EQ(Kxi_LoadScript(part, p.script.c_str(), 0), 0);
    int shapes = 0;
    int32_t model = Kxi_GetPartsModelIndex(part);
    if (Kxi_GetShapeNum(model) <= 0 && Kxi_GetChildPartsNum(part) > 0)
        model = Kxi_GetPartsModelIndex(Kxi_GetChildPartsIndex(part, 0));
    EXPECT_TRUE(ClosedAndConsistent(model, shapes));
    EXPECT_EQ(shapes, 5); // upper and lower chamfer, wall, top and bottom cap
    Kxi_Terminate();

    // A second run reads the drawing back: make 3D alone writes the solid again.
    fs::remove(p.script);
    ASSERT_EQ(RunPolyplug(Args(p), R"J([{"menu": "立体化(&X)"}])J", "[]"), 0);
    EXPECT_TRUE(fs::exists(p.script));
}

// The shapes of a part and the parts below it.
int ShapesBelow(int32_t part) {
    int n = std::max(0, int(Kxi_GetShapeNum(Kxi_GetPartsModelIndex(part))));
    for (int32_t i = 0, c = Kxi_GetChildPartsNum(part); i < c; ++i)
        n += ShapesBelow(Kxi_GetChildPartsIndex(part, i));
    return n;
}

int SolidShapesOf(const Paths& p) {
    EXPECT_EQ(Kxi_Initialize(), 0);
    const int32_t part = Kxi_CreateChildParts(Kxi_GetTopPartsIndex());
    EXPECT_EQ(Kxi_LoadScript(part, p.script.c_str(), 0), 0);
    const int n = ShapesBelow(part);
    Kxi_Terminate();
    return n;
}

// The main program's work folder under a name that is no UTF-8 (a user name in the other code
// page): the paths reach the files they name, so the solid is written where it is read.
TEST(PolyplugProcess, PathsThatAreNoUtf8NameTheirFiles) {
    const std::string dir = tltest::SandboxDir() + "/\x95\x94\x89\xAE bad\xFF\xFE work";
    fs::create_directories(dir);
    const Paths p{dir + "/~QWPLG.QWS", dir + "/~QWPLG.QWP", dir + "/~QWPLG.QWO"};
    const QList<QByteArray> bytes{QByteArray::fromStdString(p.script),
                                  QByteArray::fromStdString(p.param),
                                  QByteArray::fromStdString(p.option)};
    const std::string square = "[" + kSquareAndPick + R"J({"menu": "立体化(&X)"}])J";
    ASSERT_EQ(RunPolyplug({}, square.c_str(), "[]", &bytes), 0);
    ASSERT_TRUE(fs::exists(p.param));
    ASSERT_TRUE(fs::exists(p.script));
    EXPECT_GT(SolidShapesOf(p), 0);
}

// A square drawn and picked, then copied by two points through the menu: the solid made of the
// drawing has the square twice.
TEST(PolyplugProcess, TwoPointCopyThroughTheMenuDoublesTheSolid) {
    const std::string& square = kSquareAndPick;
    const Paths one = MakePaths("one square");
    ASSERT_EQ(RunPolyplug(Args(one), ("[" + square + R"J({"menu": "立体化(&X)"}])J").c_str(), "[]"),
              0);
    const int single = SolidShapesOf(one);
    ASSERT_GT(single, 0);

    const Paths two = MakePaths("copied square");
    ASSERT_EQ(RunPolyplug(Args(two),
                          ("[" + square + R"J(
     {"menu": "2点指示コピー(&A)"},
     {"click": [0, 0], "origin": "center", "widget": "CPolyplugView"},
     {"click": [200, 0], "origin": "center", "widget": "CPolyplugView"},
     {"menu": "立体化(&X)"}])J")
                              .c_str(),
                          "[]"),
              0);
    EXPECT_EQ(SolidShapesOf(two), 2 * single);
}

TEST(PolyplugProcess, ClosingWritesNothing) {
    const Paths p = MakePaths("closed");
    ASSERT_EQ(RunPolyplug(Args(p) << "extra"
                                  << "more",
                          R"J([
        {"key": "Ctrl+G", "widget": "CPolyplugView"},
        {"click": [0, 0], "origin": "center", "widget": "CPolyplugView"},
        {"click": [100, 0], "origin": "center", "widget": "CPolyplugView"},
        {"click": [100, -100], "origin": "center", "widget": "CPolyplugView"},
        {"key": "Return", "widget": "CPolyplugView"},
        {"close": true, "widget": "CMainFrame"}
    ])J",
                          "[]"),
              0);
    EXPECT_FALSE(fs::exists(p.script));
    EXPECT_FALSE(fs::exists(p.param));
}

// Started on its own there is no program to take the solid: make 3D writes nothing and ends the
// run. An empty drawing ends it at once; a drawing is first offered to be stored, and only a
// store that was begun and did not happen keeps the window.
TEST(PolyplugProcess, WithoutAHostMakeSolidEndsTheRunAndOffersToKeepTheDrawing) {
    const auto written = [] {
        int n = 0;
        for (const auto& e : fs::recursive_directory_iterator(tltest::SandboxDir()))
            n += e.path().extension() == ".qws" || e.path().extension() == ".b3d" ||
                 e.path().extension() == ".QWS" || e.path().extension() == ".QWP";
        return n;
    };
    // Nothing drawn: no question, no file, and the run ends by itself.
    ASSERT_EQ(RunPolyplug({}, R"J([{"menu": "立体化(&X)"}])J", "[]"), 0);
    EXPECT_EQ(written(), 0);

    const std::string square = R"J(
        {"key": "Ctrl+G", "widget": "CPolyplugView"},
        {"click": [0, 0], "origin": "center", "widget": "CPolyplugView"},
        {"click": [100, 0], "origin": "center", "widget": "CPolyplugView"},
        {"click": [100, -100], "origin": "center", "widget": "CPolyplugView"},
        {"key": "Return", "widget": "CPolyplugView"},
        {"menu": "立体化(&X)"})J";
    // Declined: the run ends without a file, as closing would.
    ASSERT_EQ(
        RunPolyplug({}, ("[" + square + "]").c_str(),
                    R"J([{"box": "立体化したパーツを受け取る３Ｄ画面がないため", "answer": 7}])J"),
        0);
    EXPECT_EQ(written(), 0);

    // The store's dialog cancelled: the window stays with the drawing, so a second make 3D is
    // asked again (declined, it ends the run).
    ASSERT_EQ(RunPolyplug({}, ("[" + square + R"J(, {"menu": "立体化(&X)"}])J").c_str(), R"J([
        {"box": "図面をファイルに保存しますか", "answer": 6},
        {"file": null},
        {"box": "図面をファイルに保存しますか", "answer": 7}
    ])J"),
              0);
    EXPECT_EQ(written(), 0);

    // Stored: the run ends, and the kept drawing, handed over as the parameter file, is the
    // square again.
    const std::string saved = tltest::SandboxDir() + "/kept drawing.b3d";
    const std::string answers = R"J([
        {"box": "図面をファイルに保存しますか", "answer": 6},
        {"file": ")J" + saved + R"J("}
    ])J";
    ASSERT_EQ(RunPolyplug({}, ("[" + square + "]").c_str(), answers.c_str()), 0);
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(written(), 1);
    const Paths p = MakePaths("kept");
    fs::copy_file(saved, p.param);
    ASSERT_EQ(RunPolyplug(Args(p), R"J([{"menu": "立体化(&X)"}])J", "[]"), 0);
    EXPECT_GT(SolidShapesOf(p), 0);
}

} // namespace

// A DXF drawing read through the menu and its dialog onto the section layer: a quadrilateral
// (a SOLID) becomes a section polygon that make 3D turns into a closed solid; the open line
// lands in the underlay, which make 3D offers to erase.
TEST(PolyplugProcess, ImportedDxfSectionBecomesASolid) {
    const Paths p = MakePaths("dxf");
    const std::string dxf = tltest::SandboxDir() + "/plan.dxf";
    WriteText(dxf,
              "0\nSECTION\n2\nENTITIES\n"
              "0\nSOLID\n8\n0\n10\n0\n20\n0\n11\n800\n21\n0\n12\n0\n22\n600\n13\n800\n23\n600\n"
              "0\nLINE\n8\n0\n10\n0\n20\n-200\n11\n800\n21\n-200\n"
              "0\nENDSEC\n0\nEOF\n");
    const std::string answers = R"J([
        {"dialog": "CDxfInFileDialog", "fields": {"path": ")J" +
                                dxf + R"J(", "layer": 1},
         "button": "1"},
        {"box": "下絵を消去しますか?", "answer": 7}
    ])J";
    ASSERT_EQ(RunPolyplug(Args(p), R"J([
        {"menu": "DXFファイルを読み込む(&D)..."},
        {"menu": "立体化(&X)"}
    ])J",
                          answers.c_str()),
              0);
    ASSERT_TRUE(fs::exists(p.script));
    ASSERT_EQ(Kxi_Initialize(), 0);
    const int32_t part = Kxi_CreateChildParts(Kxi_GetTopPartsIndex());
    ASSERT_EQ(Kxi_LoadScript(part, p.script.c_str(), 0), 0);
    int32_t model = Kxi_GetPartsModelIndex(part);
    if (Kxi_GetShapeNum(model) <= 0 && Kxi_GetChildPartsNum(part) > 0)
        model = Kxi_GetPartsModelIndex(Kxi_GetChildPartsIndex(part, 0));
    // One extrusion of the 800 × 600 outline, the default thickness high.
    ASSERT_EQ(Kxi_GetShapeNum(model), 1);
    KxVec3 pos, rot, size;
    Kxi_GetShapeOffset(model, 0, &pos, &rot, &size);
    std::vector<float> extent = {std::abs(size.x), std::abs(size.y), std::abs(size.z)};
    std::sort(extent.begin(), extent.end());
    EXPECT_NEAR(extent[0], 100, 0.5);
    EXPECT_NEAR(extent[1], 600, 0.5);
    EXPECT_NEAR(extent[2], 800, 0.5);
    Kxi_Terminate();
}
