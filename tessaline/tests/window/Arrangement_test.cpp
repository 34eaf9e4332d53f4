// The image arrangement on the real window: the navigation entry shows the arrangement palette,
// 320 x 240 pixels are typed, the start button renders the sample room and previews it, and the
// preview's save button writes a 320 x 240 PNG through the save dialog; then a timescale path
// made from the path menu is kept by the timeline's OK.
#include "RealWindowTest.h"

#include "animation/ScheduleForm.h"
#include "materials/NaviModes.h"
#include "output/ArrangePaletteControl.h"
#include "output/ILPreviewDialog.h"
#include "output/ILUtil.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "ui/PictureButton.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"

#include <controls/CMB3DCR3.h>
#include <qtforms/PictureBox.h>
#include <kx3d/kx3d.h>
#include <tlos/acp.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>

#include <gtest/gtest.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaline;

namespace {

// Typed in and confirmed with Enter, as a user does.
void Type(QLineEdit* box, const QString& text) {
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

using ArrangementWindow = e2e::SampleWindowTest;

// The image arrangement's navigation entry, chosen as the panel chooses it: the palette it shows.
ArrangePaletteControl* ChooseArrangementEntry() {
    MainWindow::Mai_SelectNavi(QStringLiteral("IMAG_ARNG"), false);
    QApplication::processEvents();
    return MainWindow::Controls().ArrangePalette;
}

// The start button pressed; `use` is what the user does in each preview shown before closing it
// with its cancel button. The number of previews shown.
template <class Use>
int StartAndClosePreview(ArrangePaletteControl* palette, Use use) {
    int previews = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* preview = dynamic_cast<ILPreviewDialog*>(&d);
        if (!preview)
            return 0;
        ++previews;
        use(*preview);
        preview->CancelButton_Click();
        return 0;
    });
    palette->ArrangeStartBtn->ClickOnImage();
    QApplication::processEvents();
    return previews;
}

TEST_F(ArrangementWindow, ThePaletteRendersAtTheChosenSizeAndThePreviewSavesAPng) {
    e2e::Settle(engine);

    ArrangePaletteControl* palette = ChooseArrangementEntry();
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Arrangement);
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisibleTo(palette->window()));
    ASSERT_FALSE(palette->Groups.empty()) << "arrange.ini is read";

    palette->SizeOptionCombo(0).ChooseEntry(1); // by pixels
    palette->SizeByPixelCombo->ChooseEntry(8);  // typed
    EXPECT_FALSE(palette->WidthText->isReadOnly());
    // The lock of the preset chosen before keeps the pane's ratio; it is taken off.
    if (palette->FixedAspectRatioCheck->isChecked())
        palette->FixedAspectRatioCheck->click();
    EXPECT_FALSE(palette->Size.FixedAspectRatio());
    Type(palette->WidthText, QStringLiteral("320"));
    Type(palette->HeightText, QStringLiteral("240"));
    EXPECT_EQ(palette->Size.PixelX(), 320);
    EXPECT_EQ(palette->Size.PixelY(), 240);

    QTemporaryDir out;
    const QString png = out.filePath(QStringLiteral("arranged.png"));
    QSize shown;
    QString statusWhileShown;
    tltest::MessageBoxScript boxes({1});
    ui::ScopedCommonDialogResponder save([&](const ui::CommonDialogRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("画像出力"));
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.paths = {png};
        reply.filterIndex = 3;
        return reply;
    });
    const int previews = StartAndClosePreview(palette, [&](ILPreviewDialog& preview) {
        statusWhileShown = QW_UICTL::StatusPanelText(QStringLiteral("Message"));
        shown = QImage(preview.ImagePath()).size();
        preview.OutputImageButton_Click();
    });
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(shown, QSize(320, 240));
    // The running text holds while the run lasts, and is still there once the result's window
    // has closed: only another message takes its place.
    EXPECT_TRUE(statusWhileShown.startsWith(QStringLiteral("アレンジ処理を実行中です")))
        << statusWhileShown.toStdString();
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")), statusWhileShown);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "画像を保存しました");
    QImageReader reader(png);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    EXPECT_EQ(reader.size(), QSize(320, 240));

    // Then a timescale path from the path menu, kept by the timeline's OK.
    const int32_t paths = Kxi_GetPathNum();
    MenuItem& create = MainWindow::Menu(QStringLiteral("LeadMenu"), 1);
    ASSERT_TRUE(create.Enabled());
    create.Action()->trigger();
    ScheduleForm* timeline = ScheduleForm::InstanceIfLoaded();
    ASSERT_NE(timeline, nullptr);
    timeline->OKCmd->click();
    QApplication::processEvents();
    EXPECT_EQ(Kxi_GetPathNum(), paths + 1);
    e2e::QuitRealWindow();
}

// What the preview's print says about itself, printed or not, is still in the status bar after
// the preview has closed.
TEST_F(ArrangementWindow, ThePrintsOutcomeStaysInTheStatusBarAfterThePreviewCloses) {
    e2e::Settle(engine);
    ArrangePaletteControl* palette = ChooseArrangementEntry();
    ASSERT_NE(palette, nullptr);

    ui::ScopedCommonDialogResponder print([&](const ui::CommonDialogRequest& r) {
        EXPECT_EQ(r.kind, ui::CommonDialogKind::Print);
        ui::CommonDialogReply reply;
        reply.accepted = false;
        return reply;
    });
    ASSERT_EQ(StartAndClosePreview(
                  palette, [](ILPreviewDialog& preview) { preview.PrintButton->ClickOnImage(); }),
              1);
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
              QStringLiteral("印刷をキャンセルしました"));
    e2e::QuitRealWindow();
}

// The three images of an arrangement that draws lines without a white background: the normal
// image, the mask on a white ground and the background without the parts; each pass logs its
// steps, and the settings the passes change are back afterwards.
TEST_F(ArrangementWindow, ThePerspectiveIsWrittenAsNormalMaskAndBackgroundImages) {
    e2e::Settle(engine);

    QTemporaryDir out;
    const QStringList images = {out.filePath(QStringLiteral("normal.bmp")),
                                out.filePath(QStringLiteral("mask.bmp")),
                                out.filePath(QStringLiteral("back.bmp"))};
    ArrangeItem line;
    line.Kind = 1;
    line.Command = QStringLiteral("LINEDRAW");
    line.Params = {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0,0,0"),
                   QStringLiteral("0,0,0"), QStringLiteral("0")};
    line.ParamNum = 5;
    const int32_t white = Kxi_GetWhiteModelFlag();
    int32_t partDisp = 0;
    Kxi_GetPartsDisp(0, &partDisp);
    const int32_t dispMode = Kxi_GetPartsDispMode();

    // Files of an earlier output in the images' places: each is replaced.
    for (const QString& path : images) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier output");
    }
    const QString log = out.filePath(QStringLiteral("3dcr.log"));
    Shell().m_Logging = true;
    QW_MAIN::StartAppLog(log);
    ILUtil::ILUTL_SaveArrengePersImage(images, {line}, 0, LineSettings{}, nullptr, false, 160, 120);
    Shell().m_Logging = false;

    for (const QString& path : images) {
        const QImage image(path);
        EXPECT_EQ(image.size(), QSize(160, 120)) << path.toStdString();
    }
    const QImage mask(images[1]);
    EXPECT_EQ(QColor(mask.pixel(0, 0)), QColor(Qt::white)) << "the mask has a white ground";
    EXPECT_EQ(Kxi_GetWhiteModelFlag(), white);
    int32_t partDispAfter = -1;
    Kxi_GetPartsDisp(0, &partDispAfter);
    EXPECT_EQ(partDispAfter, partDisp);
    EXPECT_EQ(Kxi_GetPartsDispMode(), dispMode);

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList steps;
    for (const QString& l : QString::fromStdString(acp::Decode(f.readAll().toStdString()))
                                .split(QRegularExpression(QStringLiteral("[\r\n]+")),
                                       Qt::SkipEmptyParts))
        steps << l.section(u',', 0, 0);
    const QString p = QStringLiteral("ILUTL_SaveArrengePersImage ");
    const QStringList passes = {QStringLiteral("マスクイメージ用前処理開始"),
                                p + QStringLiteral("マスクイメージ処理"),
                                p + QStringLiteral("マスクイメージ後処理"),
                                QStringLiteral("背景イメージ処理確認"),
                                QStringLiteral("背景イメージ変更復帰")};
    QStringList seen;
    for (const QString& s : steps)
        if (passes.contains(s))
            seen << s;
    EXPECT_EQ(seen, passes);
    EXPECT_EQ(steps.count(p + QStringLiteral("ファイル名称変更")), 3);
    EXPECT_EQ(steps.count(p + QStringLiteral("ファイル削除")), 3) << "each old file is logged as replaced";

    // Images that cannot be written (a folder stands in the temporary file's place): the earlier
    // outputs go all the same, so that none passes for this run's.
    for (const QString& path : images) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier output");
    }
    const QString blocked = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~tvnimg.tmp.0"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    ILUtil::ILUTL_SaveArrengePersImage(images, {line}, 0, LineSettings{}, nullptr, false, 160, 120);
    QDir(blocked).removeRecursively();
    for (const QString& path : images)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    e2e::QuitRealWindow();
}

// The background image is made only for the first entry that asks for one: a line drawing
// whose fifth parameter leaves the white ground off, or a custom entry while the custom line
// settings are a line drawing without white ground; any other list leaves the third file as it
// was. No normal image is made for an empty first path, the mask puts every colour's opacity
// back, a transparent one included, and each run renders at the size asked although the run
// before it left the panes' sizes to be passed to the engine again.
TEST_F(ArrangementWindow, OnlyALineDrawingWithoutAWhiteGroundGetsABackgroundImage) {
    e2e::Settle(engine);
    auto entry = [](const char* command, QStringList params) {
        ArrangeItem e;
        e.Kind = 1;
        e.Command = QString::fromLatin1(command);
        e.Params = params;
        e.ParamNum = int32_t(params.size());
        return e;
    };
    const QStringList black = {QStringLiteral("0,0,0")};
    auto lineDraw = [&](const char* white) {
        return entry("LINEDRAW", QStringList{QStringLiteral("2"), QStringLiteral("0")} + black +
                                     black + QStringList{QString::fromLatin1(white)});
    };
    auto custom = [](int32_t kind, int32_t white) {
        LineSettings l;
        l.Kind = kind;
        l.WhiteBackground = white;
        return l;
    };
    struct Case {
        const char* what;
        std::vector<ArrangeItem> list;
        LineSettings line;
        bool back;
    };
    const Case cases[] = {
        {"a line drawing on no white ground", {lineDraw("0")}, {}, true},
        {"a line drawing on a white ground", {lineDraw("1")}, {}, false},
        // The line drawing rounds its white ground half to even, and so does this choice.
        {"a line drawing on a ground that rounds to none", {lineDraw("0.4")}, {}, true},
        {"a line drawing on a ground that rounds to white", {lineDraw("0.6")}, {}, false},
        {"no effect", {entry("NONE", {})}, {}, false},
        {"a later entry decides when the first does not ask", {entry("NONE", {}), lineDraw("0")},
         {}, true},
        {"custom line drawing on no white ground", {entry("CUSTOM", {QStringLiteral("1")})},
         custom(5, 0), true},
        {"custom line drawing on a white ground", {entry("CUSTOM", {QStringLiteral("1")})},
         custom(5, 1), false},
        {"custom outline", {entry("CUSTOM", {QStringLiteral("1")})}, custom(4, 0), false},
        {"custom entry without parameters", {entry("CUSTOM", {})}, custom(5, 0), false},
    };
    const int32_t half = Kxi_CreateColor(), clear = Kxi_CreateColor();
    KxColorInfo info{};
    info.opacity = 0.5f;
    Kxi_SetColor(half, &info, "half");
    info.opacity = 0;
    Kxi_SetColor(clear, &info, "clear");
    auto opacity = [](int32_t colour) {
        KxColorInfo c{};
        char name[KX_TEXT_CAPACITY + 4] = {};
        Kxi_GetColor(colour, &c, name);
        return c.opacity;
    };
    QTemporaryDir out;
    const QStringList images = {QString(), out.filePath(QStringLiteral("mask.bmp")),
                                out.filePath(QStringLiteral("back.bmp"))};
    const QString normal = out.filePath(QStringLiteral("normal.bmp"));
    for (const Case& c : cases) {
        for (const QString& path : {images[1], images[2]}) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("an earlier output");
        }
        ILUtil::ILUTL_SaveArrengePersImage(images, c.list, 0, c.line, nullptr, false, 160, 120);
        EXPECT_EQ(QImage(images[1]).size(), QSize(160, 120)) << c.what << ": the mask";
        EXPECT_FALSE(QFileInfo::exists(normal)) << c.what;
        if (c.back) {
            EXPECT_EQ(QImage(images[2]).size(), QSize(160, 120)) << c.what;
        } else {
            QFile kept(images[2]);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("an earlier output")) << c.what;
        }
        EXPECT_EQ(opacity(half), 0.5f) << c.what;
        EXPECT_EQ(opacity(clear), 0.0f) << c.what;
    }
    e2e::QuitRealWindow();
}

// The size inputs of the palette: the first opening shows the panel of the size option in force
// with a preset's width, height and resolution filled in and locked; the focus selects the whole
// text, Enter validates the typed value and stays with the input instead of travelling on to the
// window.
TEST_F(ArrangementWindow, TheSizeInputsOpenLockedForAPresetSelectOnFocusAndKeepEnter) {
    e2e::Settle(engine);
    ArrangePaletteControl* palette = ChooseArrangementEntry();
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(palette->Size.SizeOption(), 1) << "sizing by pixels";
    ASSERT_NE(palette->Size.SizeByPixel(), 8) << "a preset";
    EXPECT_TRUE(palette->SizeBase(1).isVisibleTo(palette));
    EXPECT_FALSE(palette->SizeBase(0).isVisibleTo(palette));
    EXPECT_TRUE(palette->WidthText->isReadOnly());
    EXPECT_TRUE(palette->HeightText->isReadOnly());
    EXPECT_EQ(palette->WidthText->text(), QString::number(palette->Size.width()));
    EXPECT_EQ(palette->DPIText->text(), QStringLiteral("125"));
    EXPECT_TRUE(palette->DPIText->isReadOnly());

    palette->SizeOptionCombo(0).ChooseEntry(1);
    palette->SizeByPixelCombo->ChooseEntry(8);
    if (palette->FixedAspectRatioCheck->isChecked())
        palette->FixedAspectRatioCheck->click();

    struct KeySpy : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress)
                ++keys;
            return false;
        }
    } spy;
    QWidget* panel = palette->WidthText->parentWidget();
    panel->installEventFilter(&spy);
    for (QLineEdit* box : {palette->WidthText, palette->HeightText, palette->DPIText,
                           &palette->MarginText(0)}) {
        box->deselect();
        // A click's focus: the line edit itself selects only for the Tab key.
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(box, &in);
        QApplication::processEvents();
        EXPECT_EQ(box->selectedText(), box->text()) << box->objectName().toStdString();
        EXPECT_FALSE(box->text().isEmpty()) << box->objectName().toStdString();
    }
    palette->WidthText->setText(QStringLiteral("321"));
    palette->WidthText->setModified(true);
    QTest::keyClick(palette->WidthText, Qt::Key_Return);
    EXPECT_EQ(palette->Size.width(), 321);
    EXPECT_EQ(spy.keys, 0) << "Enter went on past the input";
    panel->removeEventFilter(&spy);
    e2e::QuitRealWindow();
}

// While the arrangement palette is shown, each new layout of the panes hands the perspective
// pane's new size to it: the sizes it offers by the pane follow the pane.
TEST_F(ArrangementWindow, EachLayoutHandsThePerspectivePaneSizeToThePalette) {
    e2e::Settle(engine);
    ArrangePaletteControl* palette = ChooseArrangementEntry();
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Arrangement);
    ASSERT_NE(palette, nullptr);
    struct Case {
        const char* name;
        void (*act)();
    } cases[] = {
        {"plan and perspective", [] { MainWindow::SplitAMenu_Click(0); }},
        {"four panes", [] { MainWindow::SplitAMenu_Click(1); }},
        {"the cross dragged",
         [] {
             MainWindow::Split_DragStart();
             MainWindow::Split().CrossX = int16_t(MainWindow::Split().CrossX - 60);
             MainWindow::Split().CrossY = int16_t(MainWindow::Split().CrossY + 30);
             MainWindow::Split_Moved();
         }},
        {"the cross centred", [] { MainWindow::ResetSplitMenu_Click(); }},
        {"perspective alone", [] { MainWindow::SplitAMenu_Click(2); }},
    };
    QSize before(view::PaneWidth(3), view::PaneHeight(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        QApplication::processEvents();
        ASSERT_EQ(Shell().PaletteType, PaletteKind::Arrangement);
        const QSize pane(view::PaneWidth(3), view::PaneHeight(3));
        EXPECT_NE(pane, before) << "the layout changes the perspective pane";
        EXPECT_EQ(palette->Size.PersWidth(), pane.width());
        EXPECT_EQ(palette->Size.PersHeight(), pane.height());
        before = pane;
    }
}

} // namespace
