// The drawing model in the plug-in as the main program runs it: a drawing of joined walls,
// doors, a floor with its 3D colours and a group, handed over in the parameter file, is read,
// copied and pasted through the native clipboard format in the real window, and written back
// by make 3D.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "tltest/sandbox.h"

#include <classlib/archive.h>
#include <polyplug/model.h>
#include <tlos/atomic_file.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace polyplug::test {
namespace {

namespace fs = std::filesystem;

void WriteText(const std::string& path, const char* text) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

int RunPolyplug(const QStringList& args, const char* input) {
    const std::string dir = tltest::SandboxDir();
    WriteText(dir + "/input.json", input);
    WriteText(dir + "/answers.json", "[]");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TL_INPUT_SCRIPT", QString::fromStdString(dir + "/input.json"));
    env.insert("TL_ANSWER_FILE", QString::fromStdString(dir + "/answers.json"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationDirPath() + "/../bin/polyplug", args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

template <class T> T* Add(app::CPolyplugDoc& doc, T* p, int layer = 1) {
    p->SetLayer(layer);
    mdRect r;
    p->CalcBoundRect(r, nullptr);
    p->SetBoundRect(r);
    p->SetBorn(doc.m_drawing);
    doc.m_drawing.Append(p);
    return p;
}

mdWall* Wall(std::initializer_list<mdPoint> pts, int colour) {
    auto* w = new mdWall;
    for (const mdPoint& p : pts)
        w->AddVertex(p);
    w->m_thicknessL = w->m_thicknessR = 50;
    w->m_innerColor = w->m_outerColor = colour;
    return w;
}

mdDoor* Door(double y) {
    auto* d = new mdDoor;
    d->m_position = {-500, y};
    d->m_width = 800;
    d->m_height = 2000;
    return d;
}

TEST(PolyplugModelProcess, ADrawingOfWallsIsReadCopiedAndPastedThroughTheNativeFormat) {
    const std::string dir = tltest::SandboxDir() + "/work";
    fs::create_directories(dir);
    const std::string script = dir + "/~QWPLG.QWS", param = dir + "/~QWPLG.QWP",
                      option = dir + "/~QWPLG.QWO";
    int red = 0;
    {
        app::CPolyplugApp app;
        app::CPolyplugDoc doc;
        app.SetDocument(&doc);
        app.GetColorArray().ResetToDefault();
        ColorMaterial m;
        SetMaterialFromRGB(0x0000FF, m);
        red = app.GetColorArray().AddMaterial(m, "赤");
        Add(doc, Wall({{-1000, 0}, {0, 0}}, red));
        Add(doc, Wall({{0, 0}, {0, 1000}}, red));
        Add(doc, Door(100));
        Add(doc, Door(100.5));
        auto* floor = new mdFloor;
        for (const mdPoint& p : {mdPoint(-1000, 0), mdPoint(0, 0), mdPoint(0, 1000)})
            floor->AddVertex(p);
        floor->m_color1 = floor->m_color2 = red;
        Add(doc, floor);
        // A square to make 3D from, in a group with a line.
        mdGroup::SetNextGroupId(4);
        Add(doc, new mdPolygon(0, 1, 0, 0, 0, 0, {{2000, 0}, {3000, 0}, {3000, 1000}, {2000, 1000}},
                               1, 4));
        Add(doc, new mdPolyline(0, 1, 0, {{2000, 0}, {3000, 1000}}, 1, 4));
        Add(doc, new mdGroup(&doc.m_drawing, 1, "g"));
        classlib::CArchive ar;
        doc.Serialize(ar);
        ASSERT_TRUE(platform::WriteFileAtomic(param, ar.Data()));
        app.SetDocument(nullptr);
    }

    // Select everything, copy, paste (one grid step away), make 3D.
    ASSERT_EQ(RunPolyplug({QString::fromStdString(script), QString::fromStdString(param),
                           QString::fromStdString(option)},
                          R"J([
 {"key": "Ctrl+A", "widget": "CPolyplugView"},
 {"key": "Ctrl+C", "widget": "CPolyplugView"},
 {"key": "Ctrl+V", "widget": "CPolyplugView"},
 {"menu": "立体化(&X)"}
])J"),
              0);
    ASSERT_TRUE(fs::exists(script));

    app::CPolyplugApp app;
    app::CPolyplugDoc doc;
    app.SetDocument(&doc);
    std::string bytes;
    ASSERT_TRUE(platform::ReadFile(param, bytes));
    classlib::CArchive in(bytes);
    doc.Serialize(in);
    std::map<std::string, std::vector<mdPrimitive*>> kinds;
    doc.m_drawing.ForEachAlive(
        [&](mdPrimitive& p) { kinds[p.GetRuntimeClass()->m_lpszClassName].push_back(&p); });
    ASSERT_EQ(kinds["mdWall"].size(), 4u);
    ASSERT_EQ(kinds["mdDoor"].size(), 4u);
    ASSERT_EQ(kinds["mdFloor"].size(), 2u);
    ASSERT_EQ(kinds["mdGroup"].size(), 2u);
    // The pasted walls and floor found their colour in the list instead of adding it.
    EXPECT_EQ(app.GetColorArray().GetSize(), 2);
    for (mdPrimitive* p : kinds["mdWall"])
        EXPECT_EQ(static_cast<mdWall*>(p)->m_innerColor, red);
    EXPECT_EQ(static_cast<mdFloor*>(kinds["mdFloor"][1])->m_color2, red);
    // The pasted copy lies apart from the original, and its group and members took a new
    // number.
    const auto* first = static_cast<mdWall*>(kinds["mdWall"][0]);
    const auto* copy = static_cast<mdWall*>(kinds["mdWall"][2]);
    EXPECT_NE(copy->GetVertex(0), first->GetVertex(0));
    EXPECT_EQ(copy->GetVertex(1) - copy->GetVertex(0), first->GetVertex(1) - first->GetVertex(0));
    const int oldGroup = kinds["mdGroup"][0]->GetGroup();
    const int newGroup = kinds["mdGroup"][1]->GetGroup();
    EXPECT_NE(oldGroup, newGroup);
    int members = 0;
    for (const char* kind : {"mdPolygon", "mdPolyline"})
        for (mdPrimitive* p : kinds[kind])
            members += p->GetGroup() == newGroup;
    EXPECT_EQ(members, 2);
    // Read, the walls are joined and the doors have found their wall.
    EXPECT_EQ(static_cast<mdWall*>(kinds["mdWall"][0])->GetOutline()->Vertices()[1],
              mdPoint(-50, 50));
    EXPECT_EQ(static_cast<mdDoor*>(kinds["mdDoor"][0])->m_onWall, 1);
    EXPECT_EQ(static_cast<mdDoor*>(kinds["mdDoor"][1])->m_onWall, 0);
    app.SetDocument(nullptr);
}

} // namespace
} // namespace polyplug::test
