// The reflection map: the part's map written by the table of choices, and the chooser's samples,
// current-map matching, thumbnail listing, fitting and scrolling.
#include "../ui/MainWindowFixture.h"
#include "../ui/RegistryValues.h"

#include "materials/EnvMap.h"
#include "view/clsMouseWheel.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/KxRegistClass.h"
#include "shell/QW_UTIL.h"
#include "shell/UndoInfo.h"

#include <kx3d/kx3d.h>
#include <controls/FolderList.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// Sends a left press at (2, 2) and no release. sendEvent delivers it before returning, so a caller
// can check the selection on its next line.
void Press(QWidget& w) {
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &down);
}

// Fixture for the reflection map tests. It gives each test a new part without a map and a
// temporary folder holding two small pictures, and lets a test drive the real chooser without a
// user.
class ReflectionMap : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        // The program folder of the build tree, with the sample maps.
        Kxi_RegSetDefaultRoot(0);
        // The default root is 0 just for this write and goes back to 1 straight after. Left at 0,
        // later calls that open a key by name alone, such as the one for "Environment" in the
        // notice test, would work under the wrong root.
        const int32_t key = Kxi_RegOpenKey("Directories");
        Kxi_RegSetValueString(key, "ProgramDir", TL_DATA_DIR);
        Kxi_RegCloseKey(key);
        Kxi_RegSetDefaultRoot(1);
        // The data folder as installed, with the folder of maps the chooser starts in.
        ASSERT_TRUE(QDir().mkpath(KxRegist().DataDir() + QStringLiteral("Environment")));
        part = Kxi_CreateChildParts(0);
        ASSERT_GT(part, 0);
        // One white and one black picture. Listed in a folder they come as a.bmp, then b.bmp, and
        // the thumbnail tests count on that order and on there being two.
        QImage a(8, 8, QImage::Format_RGB32), b(8, 8, QImage::Format_RGB32);
        a.fill(Qt::white);
        b.fill(Qt::black);
        ASSERT_TRUE(a.save(dir.filePath(QStringLiteral("a.bmp"))));
        ASSERT_TRUE(b.save(dir.filePath(QStringLiteral("b.bmp"))));
        // QTemporaryDir::path() has no slash at its end. The tests join folder and file name by
        // plain concatenation and compare the result as text, so the slash is added once here.
        folder = dir.path() + u'/';
    }
    // Runs the chooser; `drive` acts on it.
    bool Choose(QString& f, QString& file, int32_t& on,
                const std::function<void(EnvMapForm::Window&)>& drive) {
        // Stands in for the modal loop: the chooser is handed to this function instead of waiting
        // for a user. The 0 it returns is not what a test looks at; the outcome is what Execute
        // returns below. The runner has to be alive while Execute runs.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("EnvMapForm"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("映り込み設定"));
            // The cast to a reference throws if another dialog comes up, so `drive` cannot act on
            // a wrong window. An ASSERT inside `drive` leaves just that lambda; the test itself
            // goes on after Choose.
            drive(dynamic_cast<EnvMapForm::Window&>(d));
            return 0;
        });
        return EnvMapForm::Execute(f, file, on);
    }
    // Set in SetUp, where a part index has to be above 0; -1 marks no part.
    int32_t part = -1;
    QTemporaryDir dir;
    QString folder;
};

TEST_F(ReflectionMap, TheChoiceIsWrittenByTheTableOfCases) {
    QString f, file;
    EXPECT_EQ(EnvMap::GetEnvironmentMap(-1, f, file), -1);
    // A part that exists but has no map also gives a negative result, so callers test for the sign
    // and not for one value.
    EXPECT_LT(EnvMap::GetEnvironmentMap(part, f, file), 0);
    EXPECT_FALSE(EnvMap::SetEnvironmentMap(part, 1, folder, QString())) << "a name is needed";
    EXPECT_FALSE(EnvMap::SetEnvironmentMap(part, 0, folder, QStringLiteral("a.bmp")))
        << "off without a map";
    ASSERT_TRUE(EnvMap::SetEnvironmentMap(part, 1, folder, QStringLiteral("a.bmp")));
    const int32_t texture = EnvMap::GetEnvironmentMap(part, f, file);
    ASSERT_GE(texture, 0);
    EXPECT_EQ(file, QStringLiteral("a.bmp"));
    // False also means that nothing was changed, not just that the arguments were refused. The
    // undo test below relies on the same answer to get no step.
    EXPECT_FALSE(EnvMap::SetEnvironmentMap(part, 1, folder, QStringLiteral("a.bmp"))) << "same";
    ASSERT_TRUE(EnvMap::SetEnvironmentMap(part, 1, folder, QStringLiteral("b.bmp")));
    EXPECT_EQ(EnvMap::GetEnvironmentMap(part, f, file), texture) << "the image changes in place";
    EXPECT_EQ(file, QStringLiteral("b.bmp"));
    ASSERT_TRUE(EnvMap::SetEnvironmentMap(part, 0, QString(), QString()));
    EXPECT_LT(EnvMap::GetEnvironmentMap(part, f, file), 0);
    // A non-zero answer means the index no longer names a texture. Without this check a texture
    // left behind by switching the map off would go unnoticed.
    EXPECT_NE(Kxi_CheckTextureIndex(texture), 0) << "the map's texture goes with it";
}

TEST_F(ReflectionMap, AnUnreadableFolderIsAskedAboutUntilCancelledAndLongPathsAreShortened) {
    // A folder deep enough that its files' paths pass 100 characters.
    QString deep = folder;
    // Each pass adds 13 characters, the last a slash, so a file name can follow directly. From a
    // folder of 30 characters, six passes give 108 and the seventh 121, which ends the loop.
    while (deep.size() < 110)
        deep += QStringLiteral("とても長いフォルダの名前/");
    ASSERT_TRUE(QDir().mkpath(deep));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(deep + QStringLiteral("map.bmp")));
    std::vector<platform::MessageBoxRequest> boxes;
    QString f, file;
    int32_t on = 0;
    Choose(f, file, on, [&](EnvMapForm::Window& w) {
        w.ShowFolderPart(true);
        w.SetFolder(deep);
        ASSERT_EQ(w.FileCount(), 1);
        Press(w.Img(0));
        const QString full = deep + QStringLiteral("map.bmp");
        EXPECT_EQ(w.FileNameLabel->text(), QW_UTIL::ShortenPathForDisplay(full, 100));
        // Guards the check above: if the shortener gave the path back unchanged, that check would
        // pass without any shortening having been shown.
        EXPECT_NE(w.FileNameLabel->text(), full);
        {
            // The block limits the responder to the one SetFolder call. The counter answers Retry
            // at 1 and 2 and Cancel at 3; without the Cancel the question would be repeated
            // without end.
            int answers = 0;
            platform::ScopedMessageBoxResponder respond([&](const platform::MessageBoxRequest& r) {
                boxes.push_back(r);
                return ++answers < 3 ? platform::IDRETRY : platform::IDCANCEL;
            });
            w.SetFolder(folder + QStringLiteral("no such folder"));
        }
        // Both sides go through cleanPath because `deep` ends in a slash and the list's path may
        // not.
        EXPECT_EQ(QDir::cleanPath(w.Dir1->Path()), QDir::cleanPath(deep)) << "back to the last good one";
        w.CancelCmd->click();
    });
    ASSERT_EQ(boxes.size(), 3u) << "two retries, then Cancel";
    for (const auto& b : boxes) {
        EXPECT_EQ(b.text, "ドライブの準備が出来ていません。");
        EXPECT_EQ(b.title, "ドライブアクセスエラー");
        EXPECT_EQ(b.style, platform::MB_RETRYCANCEL | platform::MB_DEFBUTTON2 | platform::MB_ICONSTOP);
    }
}

TEST_F(ReflectionMap, AChooserThatWouldReachBelowTheWorkAreaIsCentredOnIt) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect work = screen->availableGeometry();
    MainWindowForm& main = MainWindowForm::Instance();
    // The main window is a single instance shared with other tests, so its geometry is kept here
    // and put back once the chooser has closed.
    const QRect was = main.geometry();
    // The main window low on the screen: the chooser centred over it would pass the bottom.
    main.setGeometry(work.left(), work.top() + work.height() - 200, work.width(), 400);
    QString f, file;
    int32_t on = 0;
    QRect placed;
    Choose(f, file, on, [&](EnvMapForm::Window& w) {
        placed = w.frameGeometry();
        w.CancelCmd->click();
    });
    main.setGeometry(was);
    // The checks below make sense just for a chooser lower than the work area; a taller one could
    // not be kept inside it.
    ASSERT_LT(placed.height(), work.height());
    // Placed before it was shown, when the window had no frame yet: a few pixels apart.
    EXPECT_NEAR(placed.left(), (work.width() - placed.width()) / 2, 6);
    EXPECT_NEAR(placed.top(), (work.height() - placed.height()) / 2, 6);
    EXPECT_LE(placed.top() + placed.height(), work.height());
}

TEST_F(ReflectionMap, SamplesAndTheCurrentMapAreFramedAndCancelLeavesTheChoice) {
    struct Case {
        QString folder, file;
        int32_t on;
        int16_t sample; // -1: none
    };
    // No map and switched off stands for sample 0. The second case has the test's own folder and
    // an upper-case ending and still finds sample 1, so a sample is matched by file name without
    // regard to letter case or folder. The third uses an alias name of sample 2. An unknown file
    // matches none and leaves OK disabled.
    const Case cases[] = {
        {QString(), QString(), 0, 0},
        {folder, QStringLiteral("光沢_縦01.BMP"), 1, 1},
        {folder, EnvMapForm::SampleAliasNames()[1], 1, 2},
        {QStringLiteral("/elsewhere/"), QStringLiteral("Unknown.bmp"), 1, -1},
    };
    for (const Case& c : cases) {
        QString f = c.folder, file = c.file;
        int32_t on = c.on;
        const bool ok = Choose(f, file, on, [&](EnvMapForm::Window& w) {
            EXPECT_EQ(w.SelectedSample, c.sample) << c.file.toStdString();
            EXPECT_EQ(w.OKCmd->isEnabled(), c.sample >= 0);
            if (c.sample < 0) {
                // The label shows the file name in lower case: "Unknown.bmp" went in and
                // "unknown.bmp" is shown.
                EXPECT_EQ(w.FileNameLabel->text(), QStringLiteral("/elsewhere/unknown.bmp"));
            }
            w.CancelCmd->click();
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(file, c.file) << "Cancel leaves the arguments";
        EXPECT_EQ(on, c.on);
    }
    // Sample 2 chosen by a click and OK: the program's sample folder, switched on.
    QString f, file;
    int32_t on = 0;
    ASSERT_TRUE(Choose(f, file, on, [](EnvMapForm::Window& w) {
        Press(w.SampleImage(2));
        EXPECT_EQ(w.SelectedSample, 2);
        w.OKCmd->click();
    }));
    // The name comes from the chooser's own table of samples, since f and file went in empty. The
    // folder comes back with a slash at its end, ready to be joined with the name.
    EXPECT_EQ(file, QStringLiteral("光沢_縦02.bmp"));
    EXPECT_TRUE(f.endsWith(QStringLiteral("Environment/")));
    EXPECT_EQ(on, 1);
}

// A press then a double click, as the mouse sends them.
void DoubleClick(QWidget& w) {
    Press(w);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &twice);
}

TEST_F(ReflectionMap, ADoubleClickAcceptsOnAThumbnailButOnlySelectsASample) {
    // On a sample picture the double click selects it and the chooser stays open.
    QString f, file;
    int32_t on = 0;
    EXPECT_FALSE(Choose(f, file, on, [](EnvMapForm::Window& w) {
        DoubleClick(w.SampleImage(1));
        EXPECT_EQ(w.SelectedSample, 1);
        // DialogResult is what Execute will report, so it is looked at while the window is still
        // open, before Cancel can settle it.
        EXPECT_FALSE(w.DialogResult) << "a sample is accepted only by OK";
        w.CancelCmd->click();
    }));
    EXPECT_TRUE(file.isEmpty());
    EXPECT_EQ(on, 0);
    // On a thumbnail it accepts that file.
    ASSERT_TRUE(Choose(f, file, on, [&](EnvMapForm::Window& w) {
        w.RefCmd->click();
        w.SetFolder(dir.path());
        ASSERT_EQ(w.FileCount(), 2);
        DoubleClick(w.Img(1));
        // The double click alone has set the result; OK is not clicked here. Index 1 is the second
        // file of the folder, b.bmp, and `on` comes back as 1 though it went in as 0.
        EXPECT_TRUE(w.DialogResult);
    }));
    EXPECT_EQ(file, QStringLiteral("b.bmp"));
    EXPECT_EQ(on, 1);
}

TEST_F(ReflectionMap, TheBrowserListsPicturesScrollsByRowsAndFitsThemInTheirCells) {
    // Five wide pictures, p2 to p6, join a.bmp and b.bmp from SetUp, which makes seven. The text
    // file below must not be counted.
    for (int i = 2; i < 7; ++i) {
        QImage p(256, 128, QImage::Format_RGB32);
        p.fill(Qt::blue);
        ASSERT_TRUE(p.save(dir.filePath(QStringLiteral("p%1.bmp").arg(i))));
    }
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    QString f, file;
    int32_t on = 0;
    // Taken before the chooser opens, because the main window may hold catchers of its own; the
    // checks compare with this count and not with zero.
    const int32_t catchers = modMouseWheel::Count();
    ASSERT_TRUE(Choose(f, file, on, [&](EnvMapForm::Window& w) {
        w.RefCmd->click();
        EXPECT_TRUE(w.FolderPartShown);
        w.SetFolder(dir.path());
        EXPECT_EQ(w.FileCount(), 7) << "pictures only";
        // With three thumbnails to a row, seven files fill rows 0, 1 and 2. The bar's value is the
        // row shown first, so it ends at 2.
        EXPECT_EQ(w.VScroll1->maximum(), 2);
        // The fifth file stays selected one row down, the sixth does not.
        w.DispSelect(4);
        w.VScroll1->setValue(1);
        // SelectedIndex numbers the files of the folder and not the cells, so it stays 4 although
        // the picture has moved to another cell.
        EXPECT_EQ(w.SelectedIndex, 4);
        w.VScroll1->setValue(0);
        w.DispSelect(5);
        w.VScroll1->setValue(1);
        EXPECT_EQ(w.SelectedIndex, -1);
        // Losing the selection by scrolling also takes OK away, so a file that is no longer marked
        // cannot be accepted.
        EXPECT_FALSE(w.OKCmd->isEnabled());
        // The window's catcher turns the bar only over the thumbnails or their bar.
        EXPECT_EQ(modMouseWheel::Count(), catchers + 1) << "the window's catcher, made in its load";
        // Sends a wheel turn at the middle of a widget; 120 is one notch, and a negative value
        // turns towards the user. The global position is filled in as well, so code that looks for
        // the widget under the pointer finds the same place.
        const auto turn = [](QWidget* over, int delta) {
            const QPointF at(over->width() / 2.0, over->height() / 2.0);
            QWheelEvent e(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(over, &e);
        };
        // The bar stands at 1 from the selection check above. The turns that follow give 1, 2 and
        // 1, so each check depends on the one before it.
        turn(w.Dir1, -120);
        EXPECT_EQ(w.VScroll1->value(), 1) << "the folder list's wheel is not the thumbnails'";
        turn(w.findChild<QWidget*>(QStringLiteral("Picture1")), -120);
        EXPECT_EQ(w.VScroll1->value(), 2);
        turn(w.VScroll1, 120);
        EXPECT_EQ(w.VScroll1->value(), 1) << "one row a notch over the bar too";
        // A wheel notch forward goes one row up; past the range nothing moves.
        w.Wheel(120);
        EXPECT_EQ(w.VScroll1->value(), 0);
        w.Wheel(120);
        EXPECT_EQ(w.VScroll1->value(), 0);
        // Two notches in one call: -240 moves two rows, from 0 to 2.
        w.Wheel(-240);
        EXPECT_EQ(w.VScroll1->value(), 2);
        EXPECT_TRUE(w.Img(0).isVisible());
        EXPECT_FALSE(w.Img(1).isVisible()) << "only the seventh picture at position 2";
        // Cell 0 shows the file numbered TopIndex. At position 2 with three to a row that is 2 * 3
        // = 6, the seventh file counted from 0.
        const int16_t seventh = w.TopIndex;
        Press(w.Img(0));
        EXPECT_EQ(w.SelectedIndex, seventh);
        // A thumbnail and a sample are never chosen together: picking the thumbnail clears the
        // sample.
        EXPECT_EQ(w.SelectedSample, -1);
        w.OKCmd->click();
    }));
    EXPECT_EQ(modMouseWheel::Count(), catchers) << "the unload stops and releases the catcher";
    // SetFolder was given the path without a slash at its end, and the chooser hands it back with
    // one.
    EXPECT_EQ(f, folder);
    EXPECT_EQ(on, 1);
    EXPECT_FALSE(file.isEmpty());

    struct Fit {
        int w, h, x, y, width, height;
    } fits[] = {{256, 128, 0, 32, 128, 64}, {10, 10, 0, 0, 128, 128}, {128, 256, 32, 0, 64, 128},
                {0, 5, 0, 0, 128, 128}};
    // A picture keeps its shape and is centred: 256x128 is halved to 128x64 and moved down (128 -
    // 64) / 2 = 32. Small ones are enlarged, 10x10 to the full 128x128. A width of 0 has no ratio
    // to keep and gets the whole cell.
    for (const Fit& c : fits) {
        // The -1 values are not among the expected results, so an output that is left unset shows
        // up.
        int32_t x = -1, y = -1, width = -1, height = -1;
        EnvMapForm::FitImageInCell(128, 128, c.w, c.h, x, y, width, height);
        EXPECT_EQ((std::array<int, 4>{x, y, width, height}),
                  (std::array<int, 4>{c.x, c.y, c.width, c.height}))
            << c.w << "x" << c.h;
    }
}

TEST_F(ReflectionMap, TheMenuAppliesTheChoiceAsOneUndoStepOrNone) {
    CurrentSelection().SelectedPart = part;
    const int32_t before = Undo().UndoLevel();
    // Sample 0 for a part without a map changes nothing: no step.
    {
        ui::ScopedModalRunner r([](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("OKCmd"))->click();
            return 0;
        });
        // The part has no map, so the chooser opens with sample 0 chosen and OK asks for the map
        // to be off, which it is already.
        EnvMap::ShowDialog(part);
    }
    EXPECT_EQ(Undo().UndoLevel(), before);
    {
        ui::ScopedModalRunner r([](QDialog& d) {
            auto& w = dynamic_cast<EnvMapForm::Window&>(d);
            Press(w.SampleImage(2));
            w.OKCmd->click();
            return 0;
        });
        EnvMap::ShowDialog(part);
    }
    // Setting a map may touch both texture and part, yet the user gets one step to undo. Its
    // caption is the same text as the chooser's window title.
    EXPECT_EQ(Undo().UndoLevel(), before + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("映り込み設定"));
    QString f, file;
    EXPECT_GE(EnvMap::GetEnvironmentMap(part, f, file), 0);
    EXPECT_EQ(file, QStringLiteral("光沢_縦02.bmp"));
}

TEST_F(ReflectionMap, TheChosenSampleIsFramedWhereItIsShownAndNowhereElse) {
    QString f, file;
    int32_t on = 0;
    Choose(f, file, on, [&](EnvMapForm::Window& w) {
        // Sample 0 was chosen while the window was set up, before it was laid out.
        ASSERT_EQ(w.SelectedSample, 0);
        // The runner takes the place of exec(), so nothing has shown the window yet. Showing it
        // and processing the events lets the layout settle before positions are measured and the
        // picture is taken.
        w.show();
        QCoreApplication::processEvents();
        const QImage shot = w.grab().toImage();
        const QWidget& sample = w.SampleImage(0);
        // Positions are mapped to the window, because the grabbed picture starts at the window's
        // corner and the sample may lie inside other widgets.
        const QRect inside(sample.mapTo(&w, QPoint(0, 0)), sample.size());
        const QRect outline = inside.adjusted(-2, -2, 2, 2); // a pen width either side
        int red = 0, stray = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) == 0xFF0000) {
                    ++red;
                    // The outline is the ring between the two rectangles. For a sample at (10, 20)
                    // of 64x64 the outer one starts at (8, 18) and is 68x68; red inside the sample
                    // itself counts as stray too.
                    const bool onEdge = outline.contains(x, y) && !inside.contains(x, y);
                    stray += onEdge ? 0 : 1;
                }
        // For a sample 100 wide more than 200 red pixels are needed. Without this lower limit a
        // window that draws no outline at all would pass the stray check.
        EXPECT_GT(red, 2 * inside.width()) << "the outline is drawn";
        EXPECT_EQ(stray, 0) << "no red away from the chosen sample's outline";
        w.CancelCmd->click();
    });
}

} // namespace

TEST_F(ReflectionMap, TheNoticeSaysWhatTheDisplayLacksForReflections) {
    const struct Case {
        int32_t phongAcceptable;
        QString notice;
    } cases[] = {
        {0, QStringLiteral(
                "※これらの映り込み機能は、フォンシェーディングが有効な環境でのみ動作します。\r"
                "　フォンシェーディングに対応したビデオカードをご用意ください｡")},
        // This system has one drawing library, so the notice names no other to switch to.
        {1, QStringLiteral("※これらの映り込み機能は、現在のモードでは動作しません。\r"
                           "　フォンシェーディングが有効な表示でのみ動作します。")},
    };
    for (const Case& c : cases) {
        // The setting is written before the chooser is opened, so that the window finds it while
        // it sets up its labels. The key is opened under the default root that SetUp leaves at 1.
        const int32_t key = Kxi_RegOpenKey("Environment");
        Kxi_RegSetValueLong(key, "PhongShadingAcceptable", c.phongAcceptable);
        Kxi_RegCloseKey(key);
        QString f, file;
        int32_t on = 0;
        Choose(f, file, on, [&](EnvMapForm::Window& w) {
            EXPECT_EQ(w.MsgLabel(2).text(), c.notice) << c.phongAcceptable;
            w.CancelCmd->click();
        });
    }
}

namespace {

TEST_F(ReflectionMap, TheSameImageIsKnownByItsPathAsWrittenLetterCaseAndAll) {
    QImage upper(8, 8, QImage::Format_RGB32);
    upper.fill(Qt::red);
    // Where the file system tells letter case apart this is a second file beside a.bmp, with its
    // own picture.
    ASSERT_TRUE(upper.save(dir.filePath(QStringLiteral("A.bmp"))));
    const struct Case {
        QString folder, file;
        bool changed;
    } cases[] = {
        {folder, QStringLiteral("a.bmp"), false},
        {folder, QStringLiteral("A.bmp"), true},
        {folder + QStringLiteral("./"), QStringLiteral("a.bmp"), true},
    };
    for (const Case& c : cases) {
        // A new part for each case, so that each starts from a.bmp and not from what the case
        // before it set.
        const int32_t own = Kxi_CreateChildParts(0);
        ASSERT_GT(own, 0);
        ASSERT_TRUE(EnvMap::SetEnvironmentMap(own, 1, folder, QStringLiteral("a.bmp")));
        QString f, file;
        const int32_t texture = EnvMap::GetEnvironmentMap(own, f, file);
        // Paths are compared as text. "./" in the folder leads to the same file on disk, yet it
        // counts as a change and is written.
        EXPECT_EQ(EnvMap::SetEnvironmentMap(own, 1, c.folder, c.file), c.changed)
            << (c.folder + c.file).toStdString();
        EXPECT_EQ(EnvMap::GetEnvironmentMap(own, f, file), texture);
        // Folder and name come back as they were given, "./" included; when nothing changed the
        // first path stands.
        EXPECT_EQ(f + file, c.changed ? c.folder + c.file : folder + QStringLiteral("a.bmp"));
    }
}

// The chooser's data folder, read anew.
void UseData(const QString& data) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    tessaline::testing::SetMachineFolder("CommonDataDir", QFile::encodeName(data).constData());
}

TEST_F(ReflectionMap, AStartFolderThatCannotBeOpenedIsAskedAboutBeforeTheSamplesAreShown) {
    const QString was = KxRegist().DataDir();
    // Runs however the test ends, a failed ASSERT included. Without it later tests would look for
    // their data in a temporary folder that is gone.
    const auto restore = qScopeGuard([&] { UseData(was); });
    QTemporaryDir data;
    UseData(data.path() + u'/');
    // Makes sure the new folder is in use. SetUp made the Environment folder under the former data
    // folder, so the new one has none yet.
    ASSERT_EQ(KxRegist().DataDir(), data.path() + u'/');
    const QString maps = data.filePath(QStringLiteral("Environment"));
    struct Case {
        bool present;
        size_t boxes;
        QString listed;
    };
    // The order matters, since the folder made for the second case stays. When it is missing there
    // is one question, and Cancel leaves the list at the program's sample folder; when it is
    // there, nothing is asked and the list opens in it.
    const Case cases[] = {{false, 1, QStringLiteral(TL_DATA_DIR) + QStringLiteral("Environment")},
                          {true, 0, maps}};
    for (const Case& c : cases) {
        if (c.present) {
            ASSERT_TRUE(QDir().mkpath(maps));
            QImage p(8, 8, QImage::Format_RGB32);
            p.fill(Qt::green);
            ASSERT_TRUE(p.save(maps + QStringLiteral("/own.bmp")));
        }
        std::vector<platform::MessageBoxRequest> boxes;
        QString listed;
        {
            // Installed around the whole of Choose, because the question comes while the chooser
            // is being set up, before `drive` is called.
            platform::ScopedMessageBoxResponder respond([&](const platform::MessageBoxRequest& r) {
                boxes.push_back(r);
                return platform::IDCANCEL;
            });
            QString f, file;
            int32_t on = 0;
            Choose(f, file, on, [&](EnvMapForm::Window& w) {
                // Copied out while the window is open and compared after the chooser has closed.
                listed = w.Dir1->Path();
                w.CancelCmd->click();
            });
        }
        ASSERT_EQ(boxes.size(), c.boxes) << c.present;
        for (const auto& b : boxes) {
            EXPECT_EQ(b.text, "ドライブの準備が出来ていません。");
            EXPECT_EQ(b.title, "ドライブアクセスエラー");
        }
        EXPECT_EQ(QDir::cleanPath(listed), QDir::cleanPath(c.listed)) << c.present;
    }
}

} // namespace
