// Glyphplug as the main program runs it, and its outline building.
#include "glyphplug/GlyphBuild.h"

#include "tltest/sandbox.h"

#include <kx3d/kx3d.h>
#include <scriptobj/QWFrame.h>
#include <scriptobj/QWShapes.h>
#include <tlos/atomic_file.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// Runs the built program as a separate process, with its dialog answered from a JSON file named in
// TL_ANSWER_FILE. Returns the exit code, or -1 after a crash, so that a crash cannot pass for the
// program's constant 0.
int RunGlyphplug(const QStringList& args, const char* answers) {
    const std::string file = tltest::SandboxDir() + "/answers.json";
    QFile f(QString::fromStdString(file));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(answers);
    f.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TL_ANSWER_FILE", QString::fromStdString(file));
    // Lets the dialog run on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationDirPath() + "/../bin/glyphplug", args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// V − E + F of the shape's triangles over welded positions (0 for a solid with one hole).
int Euler(int32_t model, int32_t shape) {
    using P = std::tuple<float, float, float>;
    // The shape's vertices may repeat a position, so corners are compared by their coordinates and
    // not by index. The match is exact, which suits points copied unchanged from one list.
    const int nv = Kxi_Poly2GetVertexComponentSize(model, shape, 1);
    std::vector<float> v(static_cast<std::size_t>(nv) * 3);
    // A vertex takes 12 bytes: three floats of 4 bytes each.
    Kxi_Poly2GetVertexComponentEx(model, shape, 1, 1, nv * 12, v.data(), 0);
    std::set<P> vertices;
    std::set<std::pair<P, P>> edges;
    const int nf = Kxi_Poly2GetFaceNum(model, shape);
    for (int f = 0; f < nf; ++f) {
        uint16_t ix[3];
        int32_t bits = 0;
        Kxi_Poly2GetFace(model, shape, f, ix, &bits);
        P p[3];
        for (int i = 0; i < 3; ++i) {
            const std::size_t k = ix[i] * 3u;
            p[i] = P{v[k], v[k + 1], v[k + 2]};
            vertices.insert(p[i]);
        }
        // Sorting the two ends makes an edge the same from both of its triangles, so a shared edge
        // is counted once.
        for (int i = 0; i < 3; ++i)
            edges.insert(std::minmax(p[i], p[(i + 1) % 3]));
    }
    // A square frame has 16 corners and 32 triangles (16 on the caps, 16 from the 8 bands); each
    // edge belongs to two triangles, so there are 48 edges and 16 - 48 + 32 = 0. A missing band or
    // cap triangle would change the sum.
    return static_cast<int>(vertices.size()) - static_cast<int>(edges.size()) + nf;
}

TEST(GlyphplugProcess, LettersBecomeMeshesAndExtrusionsAndTheSettingsAreReread) {
    const std::string dir = tltest::SandboxDir() + "/work dir";
    fs::create_directories(dir);
    const QString script = QString::fromStdString(dir + "/~QWPLG.QWS");
    const QString param = QString::fromStdString(dir + "/~QWPLG.QWP");
    const QString option = QString::fromStdString(dir + "/~QWPLG.QWO");
    // "O" has a hole and "l" has none, so one run takes both ways of building a shape. The
    // directory name with a space also checks that paths arrive whole as arguments.
    ASSERT_EQ(RunGlyphplug({script, param, option}, R"J([{"dialog": "GlyphDialog",
        "fields": {"text": "Ol", "font": "IPAGothic", "height": "500", "depth": "80"},
        "button": "1"}])J"),
              0);
    ASSERT_TRUE(fs::exists(script.toStdString()));
    ASSERT_TRUE(fs::exists(param.toStdString()));
    std::string first;
    // Kept for the comparison with the second run's script.
    platform::ReadFile(script.toStdString(), first);

    ASSERT_EQ(Kxi_Initialize(), 0);
    const int32_t part = Kxi_CreateChildParts(Kxi_GetTopPartsIndex());
    ASSERT_EQ(Kxi_LoadScript(part, script.toStdString().c_str(), 0), 0);
    const int32_t model = Kxi_GetPartsModelIndex(part);
    ASSERT_EQ(Kxi_GetShapeNum(model), 2); // "O" one mesh, "l" one extrusion
    EXPECT_EQ(Kxi_GetShapeType(model, 0), KX_SHAPE_POLYHEDRON);
    EXPECT_EQ(Euler(model, 0), 0);
    EXPECT_EQ(Kxi_GetShapeType(model, 1), KX_SHAPE_EXTRUSION);
    Kxi_Terminate();

    // The next run starts from the stored settings: OK alone makes the same script.
    fs::remove(script.toStdString());
    // These answers set no fields, so whatever the dialog shows comes from the parameter file. The
    // old script was removed first; finding one again proves that this run wrote it.
    ASSERT_EQ(RunGlyphplug({script, param, option}, R"J([{"dialog": "GlyphDialog", "button": "1"}])J"), 0);
    std::string second;
    ASSERT_TRUE(platform::ReadFile(script.toStdString(), second));
    // Byte equality holds only if text, font, height and depth all survive being written, read and
    // shown in the dialog.
    EXPECT_EQ(first, second);

    // Cancel writes nothing.
    fs::remove(script.toStdString());
    // The parameter file stays in place here, so its unchanged time stamp shows that cancel did
    // not rewrite it.
    const auto stamp = fs::last_write_time(param.toStdString());
    ASSERT_EQ(RunGlyphplug({script, param, option}, R"J([{"dialog": "GlyphDialog", "button": "2"}])J"), 0);
    EXPECT_FALSE(fs::exists(script.toStdString()));
    EXPECT_EQ(fs::last_write_time(param.toStdString()), stamp);
}

TEST(Glyphplug, SettingsFileIsVersioned) {
    const std::string path = tltest::SandboxDir() + "/p.qwp";
    glyphplug::GlyphSettings s;
    s.text = "日本";
    // 123.5 has an exact binary form and few digits, so it can be compared with == after the trip
    // through text.
    s.height = 123.5;
    ASSERT_TRUE(glyphplug::WriteSettings(path, s));
    glyphplug::GlyphSettings back;
    // Differs from both the default and the stored text, so the comparison below passes only if
    // the read replaced it.
    back.text = "x";
    ASSERT_TRUE(glyphplug::ReadSettings(path, back));
    EXPECT_EQ(back.text, s.text);
    EXPECT_EQ(back.height, 123.5);
    // Measures the dialog would refuse are refused from the file too: an infinite height would
    // scale every letter past what a double holds.
    for (const char* bad : {"Glyphplug 2\nA\nB\n1\n1\n", "Other 1\nA\nB\n1\n1\n",
                            "Glyphplug 1\nA\nB\n-1\n1\n", "Glyphplug 1\nA\n",
                            "Glyphplug 1\nA\nB\ninf\n1\n", "Glyphplug 1\nA\nB\n1\n1e400\n",
                            "Glyphplug 1\nA\nB\nnan\n1\n", "Glyphplug 1\nA\nB\n100001\n1\n",
                            "Glyphplug 1\nA\nB\n1\n0.5\n"}) {
        // The list covers a newer version, another first word, too few lines, and measures that
        // are negative, infinite, overflowing (1e400), NaN, just over the upper limit or under the
        // lower one.
        ASSERT_TRUE(platform::WriteFileAtomic(path, bad));
        glyphplug::GlyphSettings kept;
        EXPECT_FALSE(glyphplug::ReadSettings(path, kept)) << bad;
        // Most of the bad files carry the text "A"; still finding the default shows that nothing
        // was copied before the refusal.
        EXPECT_EQ(kept.text, glyphplug::GlyphSettings().text);
    }
}

TEST(Glyphplug, LettersWithHolesKeepThemPerOutline) {
    glyphplug::GlyphSettings s;
    s.text = "B8i";
    const auto letters = glyphplug::LetterOutlines(s);
    // One entry for each character, in text order, since all three have outlines.
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[0].outers.size(), 1u);
    EXPECT_EQ(letters[0].holes[0].size(), 2u); // B
    EXPECT_EQ(letters[1].holes[0].size(), 2u); // 8
    EXPECT_EQ(letters[2].outers.size(), 2u);   // i: stem and dot, no holes
    scriptobj::QWFrame frame;
    // "B" and "8" give one mesh each and "i" two extrusions, one for the stem and one for the dot:
    // 1 + 1 + 2 = 4.
    EXPECT_EQ(glyphplug::BuildText(frame, s), 4);
}

} // namespace
