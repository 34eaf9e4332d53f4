// The product window's live preview: the engine's drawing of the part turns with the window's
// timer, ends when the window hides, starts again with the next showing, and leaves the scene of
// the program that shows the window as it was.
#include "CSpecpane.h"
#include "engine_preview.h"

#include <kx3d/kx3d.h>
#include <tlos/paths.h>
#include <tltest/gl.h>
#include <tltest/sandbox.h>

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace corelink;

namespace {

constexpr int kFrameWait = 10000;

int32_t Box(int32_t parent, KxVec3 size, KxVec3 pos) {
    const int32_t p = Kxi_CreateChildParts(parent);
    const int32_t m = Kxi_CreateModel();
    Kxi_AddModel(p, m);
    const int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
    KxVec3 rot{0, 0, 0};
    Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    return p;
}

// An L of two boxes, so that every turn shows another outline.
std::string LModel(const std::string& folder) {
    EXPECT_EQ(Kxi_Initialize(), 0);
    const int32_t top = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(top, "corner sofa");
    Box(top, {1800, 600, 700}, {0, 0, 0});
    Box(top, {600, 1400, 700}, {600, 1000, 0});
    platform::MakeDirs(folder);
    const std::string path = folder + "/sofa.k3d";
    EXPECT_EQ(Kxi_SaveFile(top, path.c_str(), "", 0, 0), 0);
    Kxi_Terminate();
    return path;
}

QImage Preview(CSpecpane& pane) {
    QWidget* w = pane.Control(CSpecpane::kPreview);
    return w ? w->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

struct SpecPreview : ::testing::Test {
    void SetUp() override {
        folder = platform::JoinPath(tltest::SandboxDir(), "preview");
        pane.SetPreviewProgram(QStringLiteral(CORELINK_PREVIEW));
        pane.SetCursorSource([] { return QPoint(150, 150); });
        pane.move(100, 100);
    }
    std::string folder;
    SpecItem item;
    CSpecpane pane;
};

} // namespace

TEST_F(SpecPreview, TurnsTheModelAndEndsTheDrawingOnHide) {
    item.model = LModel(folder);
    item.livePreview = true;

    // The showing program's own scene, which the preview must not touch.
    ASSERT_EQ(Kxi_Initialize(), 0);
    const int32_t host = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(host, "host room");

    pane.SetItem(item);
    ASSERT_TRUE(pane.Create());
    pane.show();
    EXPECT_TRUE(pane.PreviewDrawing());
    // Waits for the first frame, or for the drawing to give up.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !pane.PreviewFrame().isNull() || !pane.PreviewDrawing(); }, kFrameWait))
        << "neither a frame nor the drawing's end";
    if (pane.PreviewFrame().isNull()) {
        Kxi_Terminate();
        if (pane.PreviewExitCode() == 3)
            TL_SKIP_WITHOUT_GL("no OpenGL context for the preview's engine");
        FAIL() << "no frame; the preview's exit code " << pane.PreviewExitCode();
    }
    EXPECT_EQ(pane.PreviewFrame().size(), QSize(148, 141));
    QImage before = Preview(pane);
    EXPECT_EQ(before, pane.PreviewFrame().convertToFormat(QImage::Format_RGB32))
        << "the preview shows the engine's drawing";
    const QColor back(255, 255, 200);
    int model = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            model += before.pixelColor(x, y) != back;
    EXPECT_GT(model, 148 * 141 / 20) << "the part fills a good share of the preview";

    // The turn timer runs while the test waits; the ticks given here add to it. Each turn
    // brings a new frame with another outline.
    const QImage first = pane.PreviewFrame();
    const double angle = pane.Angle();
    for (int i = 0; i < 4; ++i)
        pane.Tick(CSpecpane::kTurnTimer);
    EXPECT_GE(pane.Angle(), angle + 10);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return pane.PreviewFrame() != first && !pane.PreviewFrame().isNull(); },
        kFrameWait));
    EXPECT_NE(Preview(pane), before) << "the part turned";

    pane.hide();
    EXPECT_FALSE(pane.PreviewDrawing()) << "hiding ends the engine's drawing";
    EXPECT_TRUE(pane.PreviewFrame().isNull());
    EXPECT_EQ(pane.PreviewExitCode(), 0) << "it ended its own session cleanly";

    // The host's session and scene are as they were.
    char name[KX_TEXT_CAPACITY] = {};
    EXPECT_EQ(Kxi_GetPartsName(host, name), 0);
    EXPECT_STREQ(name, "host room");

    // A second showing draws again.
    const double hiddenAt = pane.Angle();
    QTest::qWait(200);
    EXPECT_DOUBLE_EQ(pane.Angle(), hiddenAt) << "hidden, the preview does not turn";
    pane.show();
    EXPECT_TRUE(pane.PreviewDrawing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.PreviewFrame().isNull(); }, kFrameWait));
    EXPECT_EQ(Preview(pane), pane.PreviewFrame().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane.Angle() != hiddenAt; }, kFrameWait))
        << "shown, it turns again";

    // Minimising ends it as well.
    pane.showMinimized();
    EXPECT_FALSE(pane.PreviewDrawing());
    EXPECT_EQ(Kxi_Terminate(), 0) << "the host's session is still open";
}

TEST_F(SpecPreview, WithoutAModelThePictureShows) {
    platform::MakeDirs(folder);
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    item.picture = folder + "/picture.bmp";
    ASSERT_TRUE(picture.save(QString::fromStdString(item.picture), "BMP"));
    item.livePreview = true; // live, but there is no model to draw
    pane.SetItem(item);
    ASSERT_TRUE(pane.Create());
    pane.show();
    EXPECT_FALSE(pane.PreviewDrawing());
    const QImage shown = Preview(pane);
    EXPECT_EQ(shown.pixelColor(74, 70), QColor(Qt::red)) << "picture fitted and centred";
    EXPECT_NE(shown.pixelColor(74, 5), QColor(Qt::red)) << "148 wide, 98 high";

    // A model that cannot be read leaves the picture in place.
    item.model = folder + "/missing.k3d";
    pane.SetItem(item);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pane.PreviewDrawing(); }, kFrameWait));
    EXPECT_EQ(pane.PreviewExitCode(), 4);
    EXPECT_EQ(Preview(pane).pixelColor(74, 70), QColor(Qt::red));
    pane.hide();
}

// Hiding waits for the drawing program's own end (its engine session closed) before it kills
// it: a loaded machine may take seconds to close a session. A program that takes three seconds
// to end after its input closes still ends with its own exit code.
TEST(PreviewProgram, AProgramSlowToEndIsLeftToEndItself) {
    const std::string folder = platform::JoinPath(tltest::SandboxDir(), "slow-end");
    platform::MakeDirs(folder);
    const QString program = QString::fromStdString(folder + "/slow_preview");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ncat >/dev/null\nsleep 3\nexit 0\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

    EnginePreview preview([] {});
    preview.SetProgram(program);
    preview.Start(folder + "/none.k3d", QSize(20, 20), 0);
    ASSERT_TRUE(preview.Running());
    preview.Stop();
    EXPECT_FALSE(preview.Running());
    EXPECT_EQ(preview.ExitCode(), 0) << "it ended by itself, not killed";
}

// Started by hand the preview program says what it is for: --help answers on standard output,
// anything else is one line on standard error naming the program that starts it.
TEST(PreviewProgram, StartedByHandSaysWhoStartsIt) {
    struct Case {
        QStringList args;
        int code;
        const char* out; // the start of standard output
        bool errLine;    // one line on standard error naming Tessaline
    } cases[] = {
        {{"--help"}, 0, "usage: corelink_preview MODEL WIDTH HEIGHT", false},
        {{"-h"}, 0, "usage: corelink_preview", false},
        {{}, 2, "", true},
        {{"a.k3d"}, 2, "", true},
        {{"a.k3d", "0", "10"}, 2, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess p;
        p.start(QStringLiteral(CORELINK_PREVIEW), c.args);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), c.code);
        EXPECT_TRUE(p.readAllStandardOutput().startsWith(c.out));
        const QByteArray err = p.readAllStandardError();
        if (c.errLine) {
            EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
            EXPECT_TRUE(err.endsWith('\n'));
            EXPECT_TRUE(err.contains("Tessaline starts this program")) << err.toStdString();
        } else {
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        }
    }
}
