// Tools > "色ファイルの一括作成(&B)...": a colour file for each listed colour, in the folder the
// user chose, that the engine reads back.
#include "RealWindow.h"

#include "documents/MainWindow_docs.h"
#include "materials/COL_MAIN.h"
#include "materials/ColorFiles.h"
#include "materials/MaterialsState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "ui/DirSelectForm.h"
#include "ui/FeatureSteps.h"
#include "ui/PaletteClass.h"

#include <controls/FolderList.h>
#include <qtforms/RunModal.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <tltest/responders.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include <cstring>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace tessaline;

namespace {

// The engine's sample of the colour, drawn on its own as the batch has it drawn.
QImage EngineSample(const KxColorInfo& info) {
    // Kxi_DrawColorSample takes no colour, so info is handed over through the shared
    // Materials().CurrentColor. The value found there is kept and put back on the way out, whether
    // or not the drawing worked.
    const KxColorInfo kept = Materials().CurrentColor;
    // Stays a null image if a step below fails; the caller's size comparison then stops the test.
    QImage img;
    Kxi_SetCheckerMode(1);
    if (Kxi_InitColorSample(7, 64, 64) == 0) {
        Materials().CurrentColor = info;
        COL_MAIN::UpdateColorSample();
        // The QImage built from pixels only wraps the engine's buffer. The copy() detaches it
        // while the sample still exists, because Kxi_TermColorSample comes before the image is
        // returned.
        int32_t w = 0, h = 0, stride = 0;
        const uint8_t* pixels = nullptr;
        if (Kxi_DrawColorSample() == 0 && Kxi_GetColorSampleImage(&w, &h, &stride, &pixels) == 0)
            img = QImage(pixels, w, h, stride, QImage::Format_RGB32).copy();
        Kxi_TermColorSample(7);
    }
    Materials().CurrentColor = kept;
    return img;
}

// Runs the menu handler twice with the same listed colours: first the picker is cancelled and
// nothing may be written, then a folder is made and chosen. Each file is then checked both as a
// picture and as a colour record.
TEST(ColorFiles, EachListedColourIsWrittenToTheChosenFolder) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    const char* names[] = {"若草", "煉瓦"};
    const float reds[] = {0.25f, 0.75f};
    PaletteClass& list = MainWindow::PaletteModel();
    list.SetCurFileNum(2);
    for (int i = 0; i < 2; ++i) {
        const int32_t colour = Kxi_CreateColor();
        KxColorInfo info{};
        info.diffuse[0] = reds[i];
        info.opacity = 1;
        Kxi_SetColor(colour, &info, names[i]);
        list.SetCurFileName(i, QString::fromUtf8(names[i]));
        // The list marks an entry as an engine colour by storing its number negated: colour 12 is
        // kept as -12. The checks below negate it again before asking the engine.
        list.SetCurFileLength(i, -colour);
    }
    // A colour unlike the listed ones, so that the byte comparison after the batch shows whether
    // the edited colour was restored.
    KxColorInfo editing{};
    editing.diffuse[1] = 0.5f;
    editing.opacity = 0.75f;
    Materials().CurrentColor = editing;
    const QString folder = QDir::temp().filePath(QStringLiteral("colour files"));
    // Clears what an earlier run may have left; otherwise the check that cancelling creates no
    // folder could fail for the wrong reason.
    QDir(folder).removeRecursively();
    // The folder picker of the batch: it starts in the colour folder, and the user makes the
    // target folder with its own button before choosing it.
    bool cancel = true;
    QString title, start;
    bool newFolderOffered = false;
    // One handler answers both dialogs. Clicking NewFolder further down brings up the InputBox
    // while the picker's own call is still running, so the handler is entered a second time and
    // tells the two apart by object name.
    ui::ScopedModalRunner chooser([&](QDialog& d) {
        if (d.objectName() == QLatin1String("InputBox")) {
            d.findChild<QLineEdit*>(QStringLiteral("Text"))->setText(QFileInfo(folder).fileName());
            d.accept();
            return int(QDialog::Accepted);
        }
        // The cast to a reference throws on a dialog of another type, so an unexpected window
        // cannot be mistaken for the picker.
        auto& f = dynamic_cast<DirSelectForm&>(d);
        title = f.windowTitle();
        // Read before SetPath below, which would replace the starting folder.
        start = f.DirView->Path();
        newFolderOffered = f.NewFolder->isVisibleTo(&f);
        if (cancel) {
            f.CancelCmd->click();
            return 0;
        }
        // The order matters: the InputBox is given only the last part of the path, "colour files",
        // so the picker must already stand in the temp folder when NewFolder is clicked.
        f.DirView->SetPath(QDir::tempPath());
        f.NewFolder->click();
        f.OKCmd->click();
        return 0;
    });
    // Static, so that the lambda put into the hook can reach it without a capture.
    static std::vector<intptr_t> raised;
    auto& foreground = MainWindow::ChannelQueriesTable().ForceForegroundWindow;
    const auto keptForeground = foreground;
    foreground = [](intptr_t window) { raised.push_back(window); };
    MainWindow::MakeColorFileMenu_Click();
    EXPECT_EQ(title, QStringLiteral("色ファイルの一括作成"));
    EXPECT_TRUE(newFolderOffered);
    EXPECT_EQ(QDir(start), QDir(KxRegist().DataDir() + QStringLiteral("COLOR")));
    EXPECT_FALSE(QDir(folder).exists()) << "cancelled: nothing written";
    ASSERT_EQ(raised.size(), 1u) << "the main window comes to the front after the picker";
    EXPECT_EQ(raised[0], static_cast<intptr_t>(MainWindowForm::Instance().winId()));
    // The real hook is back before the second pass, which therefore adds nothing to raised.
    foreground = keptForeground;

    cancel = false;
    // A name that would leave the folder is passed over and named in one box at the end.
    const int32_t stray = Kxi_CreateColor();
    KxColorInfo strayInfo{};
    strayInfo.opacity = 1;
    Kxi_SetColor(stray, &strayInfo, "../外");
    list.SetCurFileNum(3);
    list.SetCurFileName(2, QStringLiteral("../外"));
    list.SetCurFileLength(2, -stray);
    tltest::MessageBoxScript boxes({1});
    MainWindow::MakeColorFileMenu_Click();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_NE(QString::fromStdString(boxes.requests()[0].text).indexOf(QStringLiteral("「../外」")),
              -1);
    // From the chosen folder, "../外" would resolve to 外.qwc directly in the temp folder, so that
    // is where a stray file would show.
    EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(QStringLiteral("外.qwc"))));
    // Three entries are listed but exactly two files are expected, which also catches the stray
    // colour being written inside the folder under an altered name.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(std::memcmp(&Materials().CurrentColor, &editing, sizeof editing), 0)
        << "the colour being edited is put back";
    EXPECT_FALSE(MainWindowForm::Instance().ColPicture->isVisible());
    for (int i = 0; i < 2; ++i) {
        const QString file =
            QDir(folder).filePath(QString::fromUtf8(names[i]) + QStringLiteral(".qwc"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray bytes = f.readAll();
        f.close();
        EXPECT_TRUE(bytes.startsWith("BM")) << "the sample picture comes first";
        const QImage picture =
            QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), QSize(64, 64));
        QSet<QRgb> shades;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                shades.insert(picture.pixel(x, y));
        // A flat fill would give one shade.
        EXPECT_GT(shades.size(), 8) << "a lit ball over a checker, not a flat fill";
        // The reference sample is made from the colour as the engine holds it, not from the values
        // set at the top of the test.
        KxColorInfo listed{};
        char listedName[KX_TEXT_CAPACITY] = {};
        ASSERT_EQ(Kxi_GetColor(-list.CurFileLength(i), &listed, listedName), 0);
        const QImage sample = EngineSample(listed);
        // Must hold before the loops, which read both images at the same coordinates.
        ASSERT_EQ(sample.size(), picture.size());
        // Counts unequal pixels. The mask 0xFFFFFF drops the top byte, so only red, green and blue
        // are compared.
        int differing = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                differing += (picture.pixel(x, y) & 0xFFFFFF) != (sample.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << "the picture is the engine's sample of " << names[i];
        int32_t w = 0, h = 0, bits = 0, length = 0;
        // Fills length, which Kxi_LoadColorFile needs below, so this call has to come first. Only
        // a negative result counts as failure here.
        ASSERT_GE(Kxi_GetBmpSize(QFile::encodeName(file).constData(), &w, &h, &bits, &length), 0);
        EXPECT_EQ(w, 64);
        KxColorInfo back{};
        char name[KX_TEXT_CAPACITY] = {};
        ASSERT_EQ(Kxi_LoadColorFile(QFile::encodeName(file).constData(), length, &back, name), 0);
        // The two reds differ, 0.25 and 0.75, so files with swapped contents would fail.
        EXPECT_FLOAT_EQ(back.diffuse[0], reds[i]);
        EXPECT_STREQ(name, names[i]);
    }
    QDir(folder).removeRecursively();
    e2e::QuitRealWindow();
}

// After a script: each colour's dark part but the first's is its basic colour scaled to the dark
// part's brightness (at most 1); black stays black.
TEST(ColorFiles, OpeningAScriptRemakesTheDarkParts) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    struct Case {
        float ambient[3];
        float diffuse[3];
        float expected[3];
    };
    // Brightness is the largest component. First row: 0.4 over 1.0 gives a factor of 0.4, so 0.5,
    // 0.25, 1.0 becomes 0.2, 0.1, 0.4. Second row: a black basic colour has no component to divide
    // by and gives black. Third row: 1.5 is limited to 1, and 1 over 0.8 gives 1.25, so 0.8 and
    // 0.4 become 1.0 and 0.5.
    const Case cases[] = {
        {{0.2f, 0.4f, 0.1f}, {0.5f, 0.25f, 1.0f}, {0.2f, 0.1f, 0.4f}},
        {{0.9f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{1.5f, 0.3f, 0.0f}, {0.0f, 0.8f, 0.4f}, {0.0f, 1.0f, 0.5f}},
    };
    char name[KX_TEXT_CAPACITY] = {};
    const int32_t first = Kxi_GetTopColorIndex(name);
    ASSERT_GE(first, 0);
    KxColorInfo firstBefore{};
    ASSERT_EQ(Kxi_GetColor(first, &firstBefore, name), 0);
    // Gives the first colour a known dark red to look for after the pass. Its name, fetched just
    // above, is handed back with the changed values.
    firstBefore.ambient[0] = 0.7f;
    firstBefore.diffuse[0] = 0.1f;
    Kxi_SetColor(first, &firstBefore, name);
    std::vector<int32_t> made;
    for (const Case& c : cases) {
        const int32_t colour = Kxi_CreateColor();
        ASSERT_GE(colour, 0);
        ASSERT_LE(colour, 31);
        KxColorInfo info{};
        std::copy(c.ambient, c.ambient + 3, info.ambient);
        std::copy(c.diffuse, c.diffuse + 3, info.diffuse);
        info.opacity = 1;
        Kxi_SetColor(colour, &info, "dark");
        // Keeps made[i] in step with cases[i] for the comparison loop.
        made.push_back(colour);
    }
    // The pass is called directly; no script is opened in this test.
    MainWindow::Kxc_ColorInit();
    for (size_t i = 0; i < made.size(); ++i) {
        KxColorInfo after{};
        ASSERT_EQ(Kxi_GetColor(made[i], &after, name), 0);
        for (int k = 0; k < 3; ++k) {
            // The dark part is a computed value and gets a small tolerance; the basic colour is an
            // input that the pass must leave as it was.
            EXPECT_NEAR(after.ambient[k], cases[i].expected[k], 1e-5f) << i << " " << k;
            EXPECT_FLOAT_EQ(after.diffuse[k], cases[i].diffuse[k]);
        }
    }
    KxColorInfo firstAfter{};
    ASSERT_EQ(Kxi_GetColor(first, &firstAfter, name), 0);
    EXPECT_FLOAT_EQ(firstAfter.ambient[0], 0.7f) << "the first colour is left as it is";
    e2e::QuitRealWindow();
}

} // namespace
