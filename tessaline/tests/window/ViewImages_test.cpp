// The view pictures on the real window with the sample room: Ctrl+I saves the perspective as a
// JPEG at the size chosen in the save dialog, with the model drawn in it; "上面図(&T)" goes to
// the clipboard at the pane's size; an existing file is replaced only after Yes, and a refused
// pane says why.
#include "RealWindow.h"
#include "SampleRoomPicks.h"

#include "../shell/EngineScene.h"

#include "output/ViewImages.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "documents/MainWindow_docs.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_view.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/view_targets.h"
#include <qtforms/PictureBox.h>

#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <tltest/responders.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaline;

namespace {

// Answers the image save dialog with the name and size, or cancels when `name` is empty; the
// dialog shown again (after a refusal) is cancelled.
struct SaveAnswer {
    QString name;
    int width = 0, height = 0;
    int shown = 0;
    ui::ScopedModalRunner runner{[this](QDialog& d) {
        ++shown;
        auto* file = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
        if (!file || name.isEmpty() || shown > 1)
            return 0;
        file->setText(name);
        if (width > 0) {
            d.findChild<QSpinBox*>(QStringLiteral("ImageWidth"))->setValue(width);
            d.findChild<QSpinBox*>(QStringLiteral("ImageHeight"))->setValue(height);
        }
        d.accept();
        return d.result();
    }};
};

int Colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            seen.insert(image.pixel(x, y) & 0xF0F0F0);
    return int(seen.size());
}

TEST(ViewImages, APerspectiveJpegAtTheChosenSizeAndThePlanOnTheClipboard) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    auto& w = MainWindowForm::Instance();
    const QString jpeg = dir.filePath(QStringLiteral("room.jpg"));
    {
        SaveAnswer answer{jpeg, 640, 480};
        // The shortcut reaches the window only while it is the active one, and a tool window
        // shown after the start may have taken that over.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
        ASSERT_EQ(answer.shown, 1);
    }
    QFile f(jpeg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8\xFF")) << "a JPEG, not the bitmap under that name";
    f.close();
    const QImage image(jpeg);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(640, 480));
    EXPECT_GT(Colours(image), 8) << "the model is drawn, not a plain background";
    EXPECT_FALSE(QFile::exists(QDir(Shell().TempWorkDir).filePath(QStringLiteral("~tvrimg.tmp"))));

    // The same name again: No brings the dialog back (cancelled then), the file stays.
    const QByteArray before = [&] {
        QFile g(jpeg);
        g.open(QIODevice::ReadOnly);
        return g.readAll();
    }();
    {
        tltest::MessageBoxScript boxes({platform::IDNO});
        SaveAnswer answer{jpeg, 320, 240};
        int rounds = 0;
        ui::ScopedModalRunner second([&](QDialog& d) {
            if (++rounds == 1) {
                d.findChild<QLineEdit*>(QStringLiteral("FileName"))->setText(jpeg);
                d.accept();
                return d.result();
            }
            return 0;
        });
        MainWindow::Menu(QStringLiteral("ImageWriteMenu"), 0).Action()->trigger();
        EXPECT_EQ(rounds, 2);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "同名ファイルが存在します。上書きしますか？");
    }
    QFile g(jpeg);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), before);

    // A read-only JPEG target is refused and the dialog comes back; a bitmap name then gets the
    // engine's bitmap, and the JPEG of the first pass goes.
    const QString locked = dir.filePath(QStringLiteral("locked.jpg"));
    const QString bitmap = dir.filePath(QStringLiteral("room.bmp"));
    {
        QFile l(locked);
        ASSERT_TRUE(l.open(QIODevice::WriteOnly));
        l.write("old");
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    {
        tltest::MessageBoxScript boxes({2});
        std::vector<QString> names = {locked, bitmap};
        ui::ScopedModalRunner third([&](QDialog& d) {
            if (names.empty())
                return 0;
            d.findChild<QLineEdit*>(QStringLiteral("FileName"))->setText(names.front());
            names.erase(names.begin());
            d.accept();
            return d.result();
        });
        MainWindow::Menu(QStringLiteral("ImageWriteMenu"), 0).Action()->trigger();
        EXPECT_TRUE(names.empty());
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].style, 54);
    }
    QFile b(bitmap);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(b.read(2) == "BM");
    EXPECT_FALSE(QFile::exists(QDir(Shell().TempWorkDir).filePath(QStringLiteral("~tvrimg.jpg"))));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QGuiApplication::clipboard()->clear();
    MainWindow::Menu(QStringLiteral("CopyClipboard"), 1).Action()->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(view::PaneWidth(2), view::PaneHeight(2)));
    EXPECT_GT(Colours(copied), 1);
    e2e::QuitRealWindow();
}

TEST(ViewImages, ThePaneAndItsNameFollowTheIndexAndTheCompassNaming) {
    struct Case {
        PaneNaming direction;
        int16_t index, pane, other;
        const char* name;
    } cases[] = {
        {PaneNaming::TopAndFront, 0, 3, 0, "パース図"},
        {PaneNaming::TopAndFront, 1, 2, 0, "平面図"},
        {PaneNaming::TopAndFront, 2, 0, 0, "正面図"},
        {PaneNaming::TopAndFront, 3, 0, -1, "背面図"},
        {PaneNaming::TopAndFront, 4, 1, 0, "右側面図"},
        {PaneNaming::TopAndFront, 5, 1, -1, "左側面図"},
        {PaneNaming::Compass, 2, -9, -9, "東立面図"},
        {PaneNaming::Compass, 5, -9, -9, "北立面図"},
    };
    const PaneNaming kept = View().DirectionMode;
    for (const Case& c : cases) {
        View().DirectionMode = c.direction;
        int16_t pane = -1, other = -1;
        QString name;
        MainWindow::ChooseImagePane(c.index, pane, other, name);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.index;
        if (c.pane != -9) {
            EXPECT_EQ(pane, c.pane) << c.index;
            EXPECT_EQ(other, c.other) << c.index;
        } else {
            int16_t view = -1, side = -1;
            MainWindow::GetDispViewFromDirectType(c.index == 2 ? 0 : 2, view, side);
            EXPECT_EQ(pane, view);
            EXPECT_EQ(other, side);
        }
    }
    View().DirectionMode = kept;
}

// Forwards to the engine, which draws with OpenGL only, and keeps the window every start of
// the DirectX library was asked to draw into.
class DirectXWindows : public view::ViewEngine {
public:
    int32_t InitDrawEx(int32_t window, int32_t pane, int32_t flags, int32_t reserved,
                       int32_t mode) override {
        if (mode == 2 && pane == 3)
            windows.push_back(window);
        return ViewEngine::InitDrawEx(window, pane, flags, reserved, mode == 2 ? 1 : mode);
    }
    std::vector<int32_t> windows;
};

// The perspective pane on the DirectX library with quality effects, drawn through the windows
// above, until Restore puts the pane's library and flags back.
class QualityEffectsPerspective {
public:
    QualityEffectsPerspective()
        : use_(engine), keptLibrary_(Shell().DrawWindows[3].LibraryType),
          keptFlags_(Shell().DrawWindows[3].DrawFlags) {
        Shell().DrawWindows[3].LibraryType = 2;
        Shell().DrawWindows[3].DrawFlags |= 0x100;
    }
    void Restore() {
        Shell().DrawWindows[3].LibraryType = keptLibrary_;
        Shell().DrawWindows[3].DrawFlags = keptFlags_;
    }
    DirectXWindows engine;

private:
    view::ScopedViewEngine use_;
    int32_t keptLibrary_, keptFlags_;
};

// A perspective drawn by the DirectX library with quality effects is saved through an
// off-screen window of the chosen size, not through the pane's own window.
TEST(ViewImages, QualityEffectsDrawTheSaveInAnOffScreenWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    QualityEffectsPerspective effects;
    const QString file = dir.filePath(QStringLiteral("effects.bmp"));
    int shown = 0;
    {
        ui::ScopedModalRunner save([&](QDialog& d) {
            ++shown;
            auto* renderer = d.findChild<QComboBox*>(QStringLiteral("Renderer"));
            EXPECT_NE(renderer, nullptr);
            if (renderer)
                renderer->setCurrentIndex(renderer->findText(QStringLiteral("DirectX")));
            d.findChild<QLineEdit*>(QStringLiteral("FileName"))->setText(file);
            d.findChild<QSpinBox*>(QStringLiteral("ImageWidth"))->setValue(400);
            d.findChild<QSpinBox*>(QStringLiteral("ImageHeight"))->setValue(300);
            d.accept();
            return d.result();
        });
        MainWindow::Menu(QStringLiteral("ImageWriteMenu"), 0).Action()->trigger();
    }
    effects.Restore();
    EXPECT_EQ(shown, 1);
    const int32_t own = view::PaneWindowHandle(3);
    int offScreen = 0;
    for (int32_t w : effects.engine.windows)
        if (w != 0 && w != own)
            ++offScreen;
    EXPECT_EQ(offScreen, 1) << "one start into a window of its own, for the saved picture";
    const QImage image(file);
    EXPECT_EQ(image.size(), QSize(400, 300));
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top->objectName() == QStringLiteral("RenderForm"))
            << "the off-screen window is gone";
    e2e::QuitRealWindow();
}

// Forwards to the window's host, noting at each removal of the render surface whether the
// surface was up and whether the printed page had been written yet.
class SurfaceWatch : public view::ViewHost {
public:
    SurfaceWatch(view::ViewHost& inner, QString page) : inner_(inner), page_(std::move(page)) {}
    struct Removal {
        bool surfaceUp, pagePrinted;
    };
    std::vector<Removal> removals;
    int shown = 0;

    bool IsMinimized() override { return inner_.IsMinimized(); }
    QPoint WindowPosition() override { return inner_.WindowPosition(); }
    int16_t WalkMethod() override { return inner_.WalkMethod(); }
    void SaveFloorLayers() override { inner_.SaveFloorLayers(); }
    bool IsolateFloorLayer(int32_t layer) override { return inner_.IsolateFloorLayer(layer); }
    void RestoreFloorLayers() override { inner_.RestoreFloorLayers(); }
    int32_t WalkFloorLayer() override { return inner_.WalkFloorLayer(); }
    int32_t CurrentLevelPart() override { return inner_.CurrentLevelPart(); }
    int32_t PlacementLayer() override { return inner_.PlacementLayer(); }
    void DrawSweepRoute(int16_t pane, bool asDiagram) override {
        inner_.DrawSweepRoute(pane, asDiagram);
    }
    void DrawRemovedPathRoute(int16_t pane) override { inner_.DrawRemovedPathRoute(pane); }
    void Ply_DrawPath(int16_t pane) override { inner_.Ply_DrawPath(pane); }
    void RedrawSection(int16_t pane) override { inner_.RedrawSection(pane); }
    void DrawTimelineRoute(int16_t pane) override { inner_.DrawTimelineRoute(pane); }
    void DrawPlacementMark(int16_t pane) override { inner_.DrawPlacementMark(pane); }
    void RedrawPathGuide(int16_t mode) override { inner_.RedrawPathGuide(mode); }
    void RedrawOutputRange(bool quick) override { inner_.RedrawOutputRange(quick); }
    void drawTargetCross() override { inner_.drawTargetCross(); }
    int32_t SetDispAttrToWalls(int32_t target, int32_t which, int32_t mask,
                               int32_t value) override {
        return inner_.SetDispAttrToWalls(target, which, mask, value);
    }
    int32_t ShowRenderSurfaceOver(int32_t width, int32_t height, int32_t flags,
                                  QPointer<QWidget>& owner) override {
        ++shown;
        return inner_.ShowRenderSurfaceOver(width, height, flags, owner);
    }
    void UnloadRenderSurface() override {
        bool up = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            up = up || (top->isVisible() && top->objectName() == QStringLiteral("RenderForm"));
        removals.push_back({up, QFile::exists(page_)});
        inner_.UnloadRenderSurface();
    }
    void ClearSelection() override { inner_.ClearSelection(); }
    std::array<int32_t, 9> ViewBarWidths() override { return inner_.ViewBarWidths(); }
    bool LightPanelShown() override { return inner_.LightPanelShown(); }
    void PlaceViewBars(const std::array<view::ViewBarPlace, 9>& bars) override {
        inner_.PlaceViewBars(bars);
    }
    void ApplyCommandMode() override { inner_.ApplyCommandMode(); }
    bool OfferMouseToSweepRoute(int16_t event, int16_t pane, int16_t button, float x,
                                float y) override {
        return inner_.OfferMouseToSweepRoute(event, pane, button, x, y);
    }
    bool OfferMouseToSectionLine(int16_t event, int16_t pane, int16_t button, int16_t shift,
                                 float x, float y) override {
        return inner_.OfferMouseToSectionLine(event, pane, button, shift, x, y);
    }

private:
    view::ViewHost& inner_;
    QString page_;
};

// A perspective printed with quality effects is drawn through the render surface, and the
// surface is gone again before the page goes to the printer.
TEST(ViewImages, ThePrintTakesTheRenderSurfaceAwayBeforeThePageIsPrinted) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("pers.pdf"));
    qputenv("TL_PRINTER_PDF", QFile::encodeName(pdf));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    QualityEffectsPerspective effects;
    view::ViewHost& windowHost = view::Host();
    SurfaceWatch watch(windowHost, pdf);
    view::SetViewHost(&watch);
    int dialogs = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            ++dialogs;
            // The tests' PDF printer, whatever an earlier print chose.
            d.findChild<QComboBox*>(QStringLiteral("PrinterCombo"))->setCurrentIndex(0);
            d.findChild<QLineEdit*>(QStringLiteral("WidthText"))->setText(QStringLiteral("400"));
            d.findChild<QLineEdit*>(QStringLiteral("HeightText"))->setText(QStringLiteral("300"));
            d.findChild<QPushButton*>(QStringLiteral("PrintCmd"))->click();
            return 1;
        });
        MainWindow::Menu(QStringLiteral("PrintPersMenu")).Action()->trigger();
    }
    view::SetViewHost(&windowHost);
    effects.Restore();
    qunsetenv("TL_PRINTER_PDF");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(watch.shown, 1) << "the picture is drawn through the render surface";
    ASSERT_FALSE(watch.removals.empty());
    EXPECT_TRUE(watch.removals.front().surfaceUp);
    EXPECT_FALSE(watch.removals.front().pagePrinted)
        << "the surface is taken away before the page is printed";
    EXPECT_TRUE(QFile::exists(pdf)) << "and the page is printed";
    e2e::QuitRealWindow();
}

// Forwards to the engine and notes, at each drawing of a pane, the facing of the front pane and
// the decorations the drawing honours.
class DrawnStates : public view::ViewEngine {
public:
    struct Drawn {
        int16_t frontOrBack, axis, output;
    };
    int32_t Draw(int32_t pane) override {
        Note();
        return ViewEngine::Draw(pane);
    }
    int32_t Redraw(int32_t pane) override {
        Note();
        return ViewEngine::Redraw(pane);
    }
    std::vector<Drawn> drawn;

private:
    void Note() {
        drawn.push_back({View().FrontOrBack, View().AxisDisplay, View().OutputInProgress});
    }
};

// The back elevation's save, cancelled in its dialog: the dialog belongs to the main window
// (another window being the active one) and shows the pane's preview, a bitmap under the work
// name; the views are then drawn again facing front, with the axes and without the output flag.
TEST(ViewImages, TheViewsAreDrawnAgainAsTheyWereAndTheDialogBelongsToTheMainWindow) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    auto& w = MainWindowForm::Instance();
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const QString preview = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~tvrimg.tmp.thumb"));
    QWidget* owner = nullptr;
    QByteArray previewHead;
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++shown;
        owner = d.parentWidget();
        QFile f(preview);
        if (f.open(QIODevice::ReadOnly))
            previewHead = f.read(2);
        return 0;
    });
    const int16_t axis = View().AxisDisplay;
    View().AxisDisplay = 1;
    View().FrontOrBack = 0;
    DrawnStates engine;
    {
        view::ScopedViewEngine use(engine);
        MainWindow::ImageWriteMenu_Click(3);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(owner, &w) << "the dialog belongs to the main window";
    EXPECT_EQ(previewHead, QByteArray("BM")) << "the preview is a bitmap under its work name";
    EXPECT_FALSE(QFile::exists(preview));
    ASSERT_FALSE(engine.drawn.empty());
    const DrawnStates::Drawn& last = engine.drawn.back();
    EXPECT_EQ(last.frontOrBack, 0) << "the front pane faces front again when the views are drawn";
    EXPECT_EQ(last.axis, 1) << "with the axes";
    EXPECT_EQ(last.output, 0) << "and not as a picture being taken";
    View().AxisDisplay = axis;
    e2e::QuitRealWindow();
}

// The image save leaves measure mode first, whether the picture is then saved or not.
TEST(ViewImages, TheSaveLeavesMeasureMode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    for (const QString& name : {QString(), dir.filePath(QStringLiteral("back.bmp"))}) {
        MainWindow::Menu(QStringLiteral("MeasureMenu")).Action()->trigger();
        ASSERT_EQ(Shell().CommandMode, CommandMode::Measure);
        SaveAnswer answer{name};
        MainWindow::Menu(QStringLiteral("ImageWriteMenu"), 3).Action()->trigger();
        ASSERT_EQ(answer.shown, 1);
        EXPECT_NE(Shell().CommandMode, CommandMode::Measure) << "measure mode was left";
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("back.bmp"))));
    e2e::QuitRealWindow();
}

// Every name the save writes gets the bytes of the format it says, as an outside reader sees
// them; a name of another picture format is refused with the reason, the dialog comes back and
// no file is made; a name that says no picture format gets the bitmap.
TEST(ViewImages, ThePictureIsWrittenInTheFormatItsNameSays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    struct Case {
        const char* name;
        QByteArray magic; // empty: refused
        const char* format;
    } cases[] = {
        {"room.bmp", "BM", "bmp"},
        {"room.png", "\x89PNG", "png"},
        {"room.JPEG", "\xFF\xD8\xFF", "jpeg"},
        {"room.tif", QByteArray("II*\0", 4), "tiff"},
        {"room.tiff", QByteArray("II*\0", 4), "tiff"},
        {"room.dat", "BM", "bmp"},
        {"room.v2", "BM", "bmp"},
        {"room.gif", {}, nullptr},
        {"room.ppm", {}, nullptr},
        {"room.webp", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        tltest::MessageBoxScript boxes({platform::IDOK});
        SaveAnswer answer{path, 320, 240};
        MainWindow::Menu(QStringLiteral("ImageWriteMenu"), 0).Action()->trigger();
        const int rounds = answer.shown;
        if (c.magic.isEmpty()) {
            EXPECT_EQ(rounds, 2) << "the dialog comes back";
            ASSERT_EQ(boxes.requests().size(), 1u);
            EXPECT_NE(boxes.requests()[0].text.find(c.name), std::string::npos)
                << boxes.requests()[0].text;
            EXPECT_NE(boxes.requests()[0].text.find(".png"), std::string::npos);
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        EXPECT_EQ(rounds, 1);
        EXPECT_TRUE(boxes.requests().empty());
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.read(c.magic.size()) == c.magic);
        // Qt reads every format here but TIFF when its plug-in is missing.
        if (QImageReader::supportedImageFormats().contains(c.format)) {
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), QByteArray(c.format));
            EXPECT_EQ(reader.read().size(), QSize(320, 240));
        }
    }
    const QDir work(Shell().TempWorkDir);
    EXPECT_TRUE(work.entryList({QStringLiteral("~tvrimg*")}, QDir::Files).isEmpty())
        << work.entryList(QDir::Files).join(u' ').toStdString();
    e2e::QuitRealWindow();
}

// A new model is lit as an opened one is: its shapes draw in their colours, not black.
TEST(ViewImages, ANewModelDrawsItsShapesLit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    Shell().EditFlag = 0;
    MainWindow::InitMenu_Click();
    ASSERT_EQ(Kxi_GetChildPartsNum(0), 0);
    const tessaline::testing::ShapePart box = tessaline::testing::AddShapePart({0, 0, 0}, {1000, 1000, 1000});
    KxColorInfo white{};
    for (int k = 0; k < 3; ++k)
        white.diffuse[k] = white.ambient[k] = 0.8f;
    white.opacity = 1;
    const int32_t colour = Kxi_CreateColor();
    ASSERT_EQ(Kxi_SetColor(colour, &white, "白"), 0);
    Kxi_SetShapeColor(box.model, box.shape, colour);
    Kxi_ViewWholePerspective(1, 0, 1.0f);
    const QString file = dir.filePath(QStringLiteral("new.bmp"));
    ASSERT_TRUE(MainWindow::DrawViewImage(3, 0, 0, file, 200, 150, true));
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    const QColor centre = image.pixelColor(100, 75);
    EXPECT_GT(centre.lightness(), 60) << centre.name().toStdString();
    e2e::QuitRealWindow();
}

// Views rendered to files for the output ranges give up the selection first, so that no
// selection box or handles are drawn into the pictures.
TEST(ViewImages, ViewsRenderedToFilesLeaveTheSelectionOut) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    int32_t room = -1;
    ASSERT_TRUE(e2e::SelectInPlan("ダイニング", room));
    ASSERT_EQ(CurrentSelection().SelectedPart, room);
    const QString file = dir.filePath(QStringLiteral("range.bmp"));
    std::vector<QW_MAIN::ViewState> states(1);
    QW_MAIN::CaptureViewState(0, 0, states[0]);
    QPointer<QWidget> owner;
    EXPECT_EQ(QW_MAIN::RenderViewsToFiles({file}, states, {{200, 150}}, 1, owner, true, -1, -1), 1);
    EXPECT_EQ(QImage(file).size(), QSize(200, 150));
    EXPECT_EQ(CurrentSelection().SelectedPart, -1);
    EXPECT_EQ(CurrentSelection().GroupPart, -1);
    e2e::QuitRealWindow();
}

} // namespace
