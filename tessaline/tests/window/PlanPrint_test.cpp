// The plan print and the output ranges on the real window with the sample room:
// "平面図・立面図を印刷(&O)..." into the PDF printer with the floor plan's dimension lines, and
// "立面図の出力範囲(&S)..." through the guide, the list and the three steps by mouse to a
// registered range that is listed with its preview after saving and opening the model again;
// the section line of a range following the plan's scroll and zoom.
#include "RealWindow.h"

#include "channel/CommandForm.h"
#include "documents/MainWindow_docs.h"
#include "output/MainWindow_print.h"
#include "output/OutPutRange.h"
#include "output/OutputGuideForm.h"
#include "output/OutputRangeAboutForm.h"
#include "output/OutputRangeForm.h"
#include "output/PrintViewImages.h"
#include "output/QW_PRINT_board.h"
#include "output/QW_PRINT_cad.h"
#include "output/QW_PRINT_ortho.h"
#include "parts/CurrentSelection.h"
#include "parts/PartsLayers.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/settings.h"
#include "ui/PictureButton.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"

#include <cstring>
#include <controls/Bar3DCR3.h>
#include <dodizod/printers.h>
#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <relaybus/relaybus.h>
#include <tlos/acp.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QRegularExpression>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <tltest/responders.h>
#include <tltest/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tessaline;

namespace {

// The floor plan's dimension record of the plan: one chain 0, 600, 1000.
void SendPlanDimensions() {
    const int32_t counts[4] = {3, 0, 0, 0};
    const double values[3] = {0, 600, 1000};
    QByteArray block(reinterpret_cast<const char*>(counts), 16);
    block.append(reinterpret_cast<const char*>(values), 24);
    relaybus::DataAnalyzer build;
    build.SetCommand(108, 2, 0);
    int32_t ok = 0;
    build.AddDimensionItem(13, 113, int32_t(block.size()), block.constData(), ok);
    ASSERT_EQ(ok, 1);
    const uint8_t* b = nullptr;
    int32_t size = 0;
    build.GetSendData(b, size, ok);
    auto& an = CommandForm::Analyzer();
    an.SetData(b, uint32_t(size));
    int32_t reserved = 0, type = 0, cmd = 0, sender = 0, param = 0;
    an.CheckData(reserved, type, ok);
    an.GetCommand(cmd, sender, param, ok);
    CommandForm::ReadAllDimensionData();
    ASSERT_GT(CommandForm::GetDimensionDataSize(0), 0);
}

QByteArray RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return p.readAllStandardOutput();
}

int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// The PDF printer's output for one case: `file` in `folder`, which is made when missing.
QString PdfPrinterFile(const QString& folder, const QString& file) {
    QDir().mkpath(folder);
    const QString pdf = QDir(folder).filePath(file);
    qputenv("TL_PRINTER_PDF", QFile::encodeName(pdf));
    return pdf;
}

TEST(PlanPrint, ThePlanIsPrintedIntoThePdfPrinterWithItsDimensions) {
    const QString folder = QDir::temp().filePath(QStringLiteral("plan print"));
    const QString pdf = PdfPrinterFile(folder, QStringLiteral("plan.pdf"));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    SendPlanDimensions();
    int dialogs = 0;
    bool previewed = false;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++dialogs;
        EXPECT_EQ(d.objectName(), QStringLiteral("PlanPrintDialog"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("平面図・立面図を印刷"));
        auto* dims = d.findChild<QCheckBox*>(QStringLiteral("DimensionCheck"));
        EXPECT_TRUE(dims->isEnabled());
        EXPECT_TRUE(dims->isChecked()) << "dimension lines are on when the floor plan sent them";
        auto* preview = d.findChild<QLabel*>(QStringLiteral("PreviewPicture"));
        previewed = !preview->pixmap().isNull();
        d.findChild<QLineEdit*>(QStringLiteral("ScaleText"))->setText(QStringLiteral("50"));
        // The detail page's line thickness goes with the print into the settings.
        auto* thick = d.findChild<QLineEdit*>(QStringLiteral("SegThickText"));
        EXPECT_NE(thick, nullptr) << "the plan print offers the detail settings";
        if (thick)
            thick->setText(QStringLiteral("0.5"));
        d.findChild<QPushButton*>(QStringLiteral("PrintCmd"))->click();
        return 1;
    });
    // The print's steps go to the application log, each line the step and its time.
    const QString log = QDir(folder).filePath(QStringLiteral("3dcr.log"));
    Shell().m_Logging = true;
    QW_MAIN::StartAppLog(log);
    MainWindow::Menu(QStringLiteral("PrintOrthoMenu"), 0).Action()->trigger();
    Shell().m_Logging = false;
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList steps;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.trimmed().isEmpty()) {
                // Each line ends in a comma and the time.
                const QString text = QString::fromStdString(acp::Decode(line.trimmed().toStdString()));
                steps << text.left(text.lastIndexOf(u','));
            }
        // Only the print's own steps: the drawings it makes may log their own.
        steps = steps.filter(QRegularExpression(QStringLiteral("^(印刷|プレビュー)")));
        // The pane's size at the print is its size with the view bars hidden.
        static const QRegularExpression size(QStringLiteral("w=\\d+ h=\\d+ "));
        for (QString& step : steps)
            step.replace(size, QStringLiteral("w=* h=* "));
        const int lib = Shell().DrawWindows[0].LibraryType == 3 ? 1 : 0;
        const QStringList expected = {
            QStringLiteral("印刷処理開始 index=0"),
            QStringLiteral("印刷シーケンス開始"),
            QStringLiteral("プレビュー用イメージ準備終了"),
            QStringLiteral("印刷ダイアログを開く w=* h=* lib=%1 max=%2,%3")
                .arg(lib)
                .arg(QGuiApplication::primaryScreen()->size().width())
                .arg(QGuiApplication::primaryScreen()->size().height()),
            QStringLiteral("印刷成功"),
            QStringLiteral("印刷ダイアログを閉じる ret=1 ow=0 oh=0 ppi=0 lib=%1").arg(lib),
            QStringLiteral("印刷シーケンス終了"),
            QStringLiteral("印刷処理終了")};
        EXPECT_EQ(steps, expected) << steps.join(u'|').toStdString();
    }
    {
        QW_PRINT::DetailSettings detail{};
        ASSERT_TRUE(QW_PRINT::ReadDetailSettings(detail));
        EXPECT_FLOAT_EQ(detail.SegThick, 0.5f);
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(previewed) << "the dialog shows the drawing";
    ASSERT_TRUE(QFile::exists(pdf));

    // The page holds lines and the dimension text.
    const QString png = QDir(folder).filePath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                     png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(DarkPixels(page), 50);
    const QString text = QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    EXPECT_TRUE(text.contains(QStringLiteral("600"))) << text.toStdString();

    // The scale the user left is offered again in the same run; the view kind is not kept.
    QW_PRINT::OrthoPrintSettings s;
    QW_PRINT::InitPrintSettings(s);
    s.ViewKind = 3;
    QW_PRINT::LoadPrintSettings(s);
    EXPECT_EQ(s.Scale, 50);
    EXPECT_EQ(s.ViewKind, 3);

    // Two previews of one record reuse the drawing and write the file each time; another view
    // kind draws anew.
    QW_PRINT::CallbackState state;
    QW_PRINT::DialogRecordTexts texts;
    dodizod::PrintRecord record = QW_PRINT::ToDialogRecord(s, texts);
    record.ViewKind = 0;
    ASSERT_EQ(QW_PRINT::WireImageCallback(2, &state, &record), 1);
    const int32_t first = state.handle;
    const QString wire = QString::fromUtf8(record.FileName);
    ASSERT_TRUE(QFile::exists(wire));
    QFile::remove(wire);
    ASSERT_EQ(QW_PRINT::WireImageCallback(2, &state, &record), 1);
    EXPECT_EQ(state.handle, first);
    EXPECT_TRUE(QFile::exists(wire));
    record.ViewKind = 1;
    QFile::remove(wire);
    ASSERT_EQ(QW_PRINT::WireImageCallback(2, &state, &record), 1);
    EXPECT_EQ(state.key.viewKind, 1);
    EXPECT_TRUE(QFile::exists(wire));
    EXPECT_EQ(QW_PRINT::WireImageCallback(7, &state, &record), 0) << "not a drawing event";
    QW_PRINT::DeleteWire(state.handle);
    qunsetenv("TL_PRINTER_PDF");
    e2e::QuitRealWindow();
    QDir(folder).removeRecursively();
}

// A plan print cancelled in its dialog says so in the status bar, prints nothing, and leaves the
// window as it was: the view bars shown again, the captions and the printing mark back.
TEST(PlanPrint, ACancelledPlanPrintSaysSoAndPutsTheWindowBack) {
    const QString folder = QDir::temp().filePath(QStringLiteral("plan cancel"));
    QDir().mkpath(folder);
    const QString pdf = QDir(folder).filePath(QStringLiteral("plan.pdf"));
    QFile::remove(pdf);
    qputenv("TL_PRINTER_PDF", QFile::encodeName(pdf));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    auto& c = MainWindow::Controls();
    std::vector<bool> bars;
    for (int16_t i = 0; i <= 6; ++i)
        bars.push_back(c.ViewBar.Exists(i) && c.ViewBar(i).isVisible());
    ASSERT_NE(std::count(bars.begin(), bars.end(), true), 0) << "some view bar is shown";
    const int16_t axis = View().AxisDisplay;
    bool hiddenWhileShown = true;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(View().PrintInProgress, 1);
        for (int16_t i = 0; i <= 6; ++i)
            if (c.ViewBar.Exists(i) && c.ViewBar(i).isVisible())
                hiddenWhileShown = false;
        d.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
        return 2;
    });
    MainWindow::Menu(QStringLiteral("PrintOrthoMenu"), 0).Action()->trigger();
    EXPECT_TRUE(hiddenWhileShown) << "the view bars are hidden while the print draws";
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
              QStringLiteral("印刷をキャンセルしました"));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(View().PrintInProgress, 0);
    EXPECT_EQ(View().AxisDisplay, axis);
    for (int16_t i = 0; i <= 6; ++i)
        EXPECT_EQ(c.ViewBar.Exists(i) && c.ViewBar(i).isVisible(), bars[size_t(i)]) << "bar " << i;
    qunsetenv("TL_PRINTER_PDF");
    e2e::QuitRealWindow();
    QDir(folder).removeRecursively();
}

// After the dialog's print: a drawing the dialog made itself and named in the settings it hands
// back (the low byte of their existing-drawing field set) is printed as it is, and is a failure
// when its file is gone; otherwise "~wireimg.dat" is written again and printed.
TEST(PlanPrint, TheDialogsOwnDrawingIsPrintedAsNamedElseTheDrawingIsWrittenAgain) {
    const QString folder = QDir::temp().filePath(QStringLiteral("plan own drawing"));
    const QString pdf = PdfPrinterFile(folder, QStringLiteral("plan.pdf"));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    const QString own = QDir(folder).filePath(QStringLiteral("own.dat"));
    const QString wire = QDir(folder).filePath(QStringLiteral("~wireimg.dat"));
    QW_PRINT::OrthoPrintSettings s;
    WireLogFont font{};
    s.CaptionFont = &font;
    QW_PRINT::InitPrintSettings(s);
    QW_PRINT::LoadPrintSettings(s);
    EXPECT_EQ(s.ExistingDrawing, 0);
    const CurrentSelectionState& sel = CurrentSelection();
    const int32_t mode = Kxi_GetPartsDispMode();
    // The view images the print prepares before its dialog, which the drawings are laid over.
    QW_UICTL::MakePrintPreviewImages(Shell().TempWorkDir, sel.LevelPart, sel.LayerPart, -1,
                                     QW_UICTL::PrintViewImageSet(), false);
    WireOutputResult extents;
    ASSERT_EQ(QW_PRINT::MakeWireImage(own, sel.LevelPart, sel.LayerPart, mode, s, extents, true), 0);
    const QByteArray ownBytes = [&] {
        QFile f(own);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    struct Case {
        const char* what;
        int32_t existing;
        bool ownThere;
        const char* status;
        bool printed, writtenAgain;
    } cases[] = {
        {"the dialog's own drawing", 1, true, "印刷を終了しました", true, false},
        {"the dialog's own drawing gone", 1, false, "印刷に失敗しました", false, false},
        {"no drawing of the dialog's", 0, true, "印刷を終了しました", true, true},
        {"only the low byte counts", 0x100, false, "印刷を終了しました", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(pdf);
        QFile::remove(wire);
        QFile::remove(own);
        if (c.ownThere) {
            QFile f(own);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(ownBytes);
        }
        // The settings as the dialog hands them back.
        QW_PRINT::DialogRecordTexts texts;
        dodizod::PrintRecord record = QW_PRINT::ToDialogRecord(s, texts);
        const std::string ownName = QFile::encodeName(own).toStdString();
        record.FileName = ownName.c_str();
        record.ExistingDrawing = c.existing;
        QW_PRINT::OrthoPrintSettings back = s;
        QW_PRINT::FromDialogRecord(record, back);
        QW_UICTL::SetStatusMessage(QString());
        EXPECT_EQ(MainWindow::PrintFinalPlanDrawing(wire, mode, back), MainWindow::kPrintDone);
        EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")), QString::fromUtf8(c.status));
        EXPECT_EQ(QFile::exists(pdf), c.printed);
        EXPECT_EQ(QFile::exists(wire), c.writtenAgain);
    }
    qunsetenv("TL_PRINTER_PDF");
    e2e::QuitRealWindow();
    QDir(folder).removeRecursively();
}

void ClickAt(QWidget* w, QPoint p) {
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

// The section of the guide's first step on the plan pane: three clicks, two low and one high.
void ClickASectionOnThePlan(PictureBox* plan) {
    const int w = plan->width(), h = plan->height();
    ClickAt(plan, {w * 3 / 10, h * 7 / 10});
    ClickAt(plan, {w * 7 / 10, h * 7 / 10});
    ClickAt(plan, {w / 2, h * 3 / 10});
}

// A press, moves in four steps with the button held and a release.
void Drag(QWidget* w, Qt::MouseButton button, QPoint from, QPoint to) {
    auto send = [&](QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, QPointF at) {
        QMouseEvent e(type, at, w->mapToGlobal(at), b, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, button, button, from);
    for (int i = 1; i <= 4; ++i)
        send(QEvent::MouseMove, Qt::NoButton, button, from + (to - from) * (i / 4.0));
    send(QEvent::MouseButtonRelease, button, Qt::NoButton, to);
}

TEST(PlanPrint, ARangeSetByMouseIsListedWithItsPreviewAfterSavingAndOpening) {
    const QString folder = QDir::temp().filePath(QStringLiteral("ranges"));
    QDir().mkpath(folder);
    const QString model = QDir(folder).filePath(QStringLiteral("room.k3d"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), model));
    qputenv("TL_PRINTER_PDF", QFile::encodeName(QDir(folder).filePath(QStringLiteral("x.pdf"))));
    e2e::SetEnvironmentValue("ShowOutputRangeStepGuide", 1);
    ASSERT_TRUE(e2e::StartRealWindow(model));

    QStringList seen;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        seen << d.objectName();
        if (auto* about = dynamic_cast<OutputRangeAboutForm*>(&d)) {
            QTest::mouseClick(about->NextCmd, Qt::LeftButton);
        } else if (auto* list = dynamic_cast<OutputRangeForm*>(&d)) {
            if (list->Page() == 0 && seen.count(QStringLiteral("OutputRangeForm")) == 1) {
                QTest::mouseClick(list->NewCmd, Qt::LeftButton);
            } else if (list->Page() == 1) {
                list->RangeNameText->setText(QStringLiteral("南面"));
                QTest::mouseClick(list->RegistCmd, Qt::LeftButton);
                EXPECT_EQ(list->Page(), 0);
                EXPECT_EQ(list->RangeNameList->count(), 1);
                QTest::mouseClick(&list->CancelCmd(2), Qt::LeftButton);
            }
        }
        return 0;
    });
    MainWindow::Menu(QStringLiteral("PrintOrthoMenu"), 2).Action()->trigger();
    ASSERT_TRUE(OutputGuideForm::m_bActive());
    OutputGuideForm* guide = OutputGuideForm::InstanceIfLoaded();
    EXPECT_EQ(guide->Step(), 0);
    // Each step shows its own picture from the program folder; so does the small-form button.
    auto showsPicture = [&](int step) {
        const QImage file(QStringLiteral(TL_DATA_DIR "bitmap/OutGuide%1.bmp").arg(step + 1));
        return !file.isNull() &&
               guide->GuideImage->pixmap().toImage() == file.convertToFormat(
                   guide->GuideImage->pixmap().toImage().format());
    };
    EXPECT_TRUE(showsPicture(0));
    EXPECT_TRUE(guide->MiniButton->ShownBitmap().endsWith(QStringLiteral("OutGuide_BtnD.bmp")));
    EXPECT_EQ(QImage(guide->MiniButton->ShownBitmap()).size(), QSize(20, 20));
    // Step 0: the section on the plan, three clicks.
    PictureBox* plan = view::Pane(2);
    ClickASectionOnThePlan(plan);
    ASSERT_TRUE(tltest::WaitUntil([&] { return guide->Step() == 1; })) << guide->Step();
    EXPECT_TRUE(showsPicture(1));
    // Step 1, the view; step 2, the trim rectangle; then the register page.
    QTest::mouseClick(guide->NextCmd, Qt::LeftButton);
    ASSERT_TRUE(tltest::WaitUntil([&] { return guide->Step() == 2; })) << guide->Step();
    EXPECT_TRUE(showsPicture(2));
    QTest::mouseClick(guide->NextCmd, Qt::LeftButton);
    ASSERT_TRUE(tltest::WaitUntil([&] { return !OutputGuideForm::m_bActive(); }));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("OutputRangeAboutForm"),
                                 QStringLiteral("OutputRangeForm"),
                                 QStringLiteral("OutputRangeForm")}));
    EXPECT_EQ(MainWindow::m_clsOutputRange().mode(), 0);
    int16_t mode = MainWindow::kSaveOverwrite;
    ASSERT_EQ(MainWindow::Mai_WriteQwFile(mode, true), 0);
    e2e::QuitRealWindow();

    // Opened again: the range is listed, with its preview drawn from the model.
    e2e::SetEnvironmentValue("ShowOutputRangeStepGuide", 0);
    ASSERT_TRUE(e2e::StartRealWindow(model, false));
    QStringList names;
    bool preview = false;
    ui::ScopedModalRunner again([&](QDialog& d) {
        auto* list = dynamic_cast<OutputRangeForm*>(&d);
        if (!list)
            return 0;
        for (int i = 0; i < list->RangeNameList->count(); ++i)
            names << list->RangeNameList->item(i)->text();
        if (list->RangeNameList->count() > 0) {
            list->RangeNameList->setCurrentRow(0);
            preview = !list->PreviewPicture->pixmap().isNull();
        }
        QTest::mouseClick(&list->CancelCmd(2), Qt::LeftButton);
        return 0;
    });
    MainWindow::Menu(QStringLiteral("PrintOrthoMenu"), 2).Action()->trigger();
    EXPECT_EQ(names, QStringList{QStringLiteral("南面")});
    EXPECT_TRUE(preview);

    // "範囲指定立面図を印刷(&A)...": the range's elevation, with its print image, on paper.
    const QString pdf = QDir(folder).filePath(QStringLiteral("x.pdf"));
    bool offered = false;
    ui::ScopedModalRunner print([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("PlanPrintDialog"));
        auto* view = d.findChild<QComboBox*>(QStringLiteral("ViewKindCombo"));
        const int range = view->findData(11);
        offered = range >= 0 && view->itemText(range) == QStringLiteral("南面");
        view->setCurrentIndex(range);
        // The range is a small part of the room: large enough on paper to see.
        d.findChild<QLineEdit*>(QStringLiteral("ScaleText"))->setText(QStringLiteral("20"));
        d.findChild<QPushButton*>(QStringLiteral("PrintCmd"))->click();
        return 1;
    });
    MainWindow::Menu(QStringLiteral("PrintOrthoMenu"), 1).Action()->trigger();
    EXPECT_TRUE(offered);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(QFile::exists(MainWindow::m_clsOutputRange().GetPrintFileName(0)))
        << "the range's print image was rendered for the print";
    const QString png = QDir(folder).filePath(QStringLiteral("range"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                         pdf, png});
    EXPECT_GT(DarkPixels(QImage(png + QStringLiteral(".png"))), 20);
    qunsetenv("TL_PRINTER_PDF");
    e2e::QuitRealWindow();
    QDir(folder).removeRecursively();
}

// In the view step of a new range the section line stays over the same place of the model
// while the plan pane is scrolled with the middle button, zoomed at a click and zoomed to a
// dragged rectangle.
TEST(PlanPrint, TheSectionLineFollowsThePlansScrollAndZoom) {
    e2e::SetEnvironmentValue("ShowOutputRangeStepGuide", 1);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (auto* about = dynamic_cast<OutputRangeAboutForm*>(&d))
            QTest::mouseClick(about->NextCmd, Qt::LeftButton);
        else if (auto* list = dynamic_cast<OutputRangeForm*>(&d); list && list->Page() == 0)
            QTest::mouseClick(list->NewCmd, Qt::LeftButton);
        return 0;
    });
    MainWindow::Menu(QStringLiteral("PrintOrthoMenu"), 2).Action()->trigger();
    ASSERT_TRUE(OutputGuideForm::m_bActive());
    OutputGuideForm* guide = OutputGuideForm::InstanceIfLoaded();
    PictureBox* plan = view::Pane(2);
    const int w = plan->width(), h = plan->height();
    ClickASectionOnThePlan(plan);
    ASSERT_TRUE(tltest::WaitUntil([&] { return guide->Step() == 1; })) << guide->Step();
    OutPutRange& editor = MainWindow::m_clsOutputRange();
    ASSERT_EQ(editor.mode(), 4);
    ASSERT_EQ(editor.SectionStatus(), 3);

    auto factor = [] {
        float f = 0;
        Kxi_GetUnitFactor(&f);
        return f;
    };
    auto length = [&] {
        const auto& n = editor.NearLine();
        return std::hypot(n[1].x - n[0].x, n[1].y - n[0].y);
    };
    // Off both lines, which run between 0.3 and 0.7 of the width.
    const QPoint off(w / 10, h / 2);

    // The middle button scrolls the plan: the line moves with the model.
    const auto before = editor.NearLine();
    Drag(plan, Qt::MiddleButton, off, off + QPoint(40, 32));
    const auto scrolled = editor.NearLine();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(scrolled[i].x - before[i].x, 40, 2) << i;
        EXPECT_NEAR(scrolled[i].y - before[i].y, 32, 2) << i;
    }

    // A zoom-in click, then a zoom rectangle: the line grows as the plan does.
    MainWindow::Menu(QStringLiteral("BothViewChange"), 1).Action()->trigger();
    ASSERT_EQ(Shell().BothViewMode, ZoomCameraMode::In);
    ASSERT_TRUE(editor.IsActive());
    for (const bool rectangle : {false, true}) {
        SCOPED_TRACE(rectangle ? "rectangle" : "click");
        const double f0 = factor(), l0 = length();
        if (rectangle) {
            Drag(plan, Qt::LeftButton, {w / 20, h / 10}, {w / 20 + w * 4 / 10, h / 10 + h * 4 / 10});
        } else {
            ClickAt(plan, off);
        }
        ASSERT_LT(factor(), f0 * 0.9) << "the plan zooms in";
        EXPECT_NEAR(length() / l0, f0 / factor(), 0.02);
    }

    editor.CancelSetting(0);
    if (OutputGuideForm* g = OutputGuideForm::InstanceIfLoaded())
        g->Unload();
    e2e::QuitRealWindow();
}

TEST(PlanPrint, CtrlPPrintsThePerspectiveIntoThePdfPrinter) {
    const QString folder = QDir::temp().filePath(QStringLiteral("pers print"));
    const QString pdf = PdfPrinterFile(folder, QStringLiteral("pers.pdf"));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    int dialogs = 0;
    bool previewed = false;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++dialogs;
        EXPECT_EQ(d.objectName(), QStringLiteral("PersPrintDialog"));
        previewed = !d.findChild<QLabel*>(QStringLiteral("PreviewPicture"))->pixmap().isNull();
        d.findChild<QLineEdit*>(QStringLiteral("WidthText"))->setText(QStringLiteral("640"));
        d.findChild<QLineEdit*>(QStringLiteral("HeightText"))->setText(QStringLiteral("480"));
        d.findChild<QPushButton*>(QStringLiteral("PrintCmd"))->click();
        return 1;
    });
    const int16_t axis = View().AxisDisplay;
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(tltest::WaitUntil([&] { return dialogs == 1; })) << dialogs;
    EXPECT_EQ(View().AxisDisplay, axis) << "the captions come back after the print";
    EXPECT_EQ(View().PrintInProgress, 0);
    EXPECT_TRUE(previewed) << "the pane's picture";
    ASSERT_TRUE(tltest::WaitUntil([&] { return QFile::exists(pdf); }));
    const QString png = QDir(folder).filePath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                         pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(DarkPixels(page), 100) << "the rendered room on the page";
    // The depth-buffer picture of the room at another size.
    const QString rendered = MainWindow::RenderPrintImage(320, 240, 400, 300);
    EXPECT_EQ(QImage(rendered).size(), QSize(400, 300)) << rendered.toStdString();
    qunsetenv("TL_PRINTER_PDF");
    e2e::QuitRealWindow();
    QDir(folder).removeRecursively();
}

// The perspective print gives the pointer back as the default one, confirmed or cancelled, even
// when a wait was set on it before the print dialog opened.
TEST(PlanPrint, ThePerspectivePrintLeavesTheDefaultPointer) {
    const QString folder = QDir::temp().filePath(QStringLiteral("pers pointer"));
    const QString pdf = PdfPrinterFile(folder, QStringLiteral("pers.pdf"));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    for (const char* button : {"CancelCmd", "PrintCmd"}) {
        SCOPED_TRACE(button);
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        int dialogs = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            ++dialogs;
            d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return std::strcmp(button, "PrintCmd") == 0 ? 1 : 2;
        });
        MainWindow::PrintPersMenu_Click();
        ASSERT_TRUE(tltest::WaitUntil([&] { return dialogs == 1; })) << dialogs;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        if (std::strcmp(button, "PrintCmd") == 0) {
            EXPECT_TRUE(tltest::WaitUntil([&] { return QFile::exists(pdf); }));
        }
    }
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    qunsetenv("TL_PRINTER_PDF");
    e2e::QuitRealWindow();
    QDir(folder).removeRecursively();
}

// Without a printer set up (and without the tests' printer) both print dialogs offer a PDF file:
// choosing it asks Qt's print dialog for the file, whose folder is made when missing, and a
// cancel there keeps the print dialog open. No printer set-up is offered first.
TEST(PlanPrint, WithoutAPrinterThePrintsGoToAPdfFileNamedInThePrintDialog) {
    qunsetenv("TL_PRINTER_PDF");
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    const QString folder = QDir::home().filePath(QStringLiteral("印刷 出力/新しいフォルダ"));
    ASSERT_FALSE(QDir(folder).exists());
    struct Case {
        const char* menu;
        int16_t index;
        const char* dialog;
        const char* file;
    } cases[] = {{"PrintPersMenu", -1, "PersPrintDialog", "pers.pdf"},
                 {"PrintOrthoMenu", 0, "PlanPrintDialog", "plan.pdf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        const QString pdf = QDir(folder).filePath(QString::fromLatin1(c.file));
        std::vector<ui::CommonDialogRequest> asked;
        int answer = 0;
        ui::ScopedCommonDialogResponder files([&](const ui::CommonDialogRequest& r) {
            asked.push_back(r);
            ui::CommonDialogReply reply;
            if (++answer == 1)
                return reply; // cancelled: the print dialog stays
            reply.accepted = true;
            reply.paths << pdf;
            return reply;
        });
        QStringList offered;
        int clicks = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::fromLatin1(c.dialog));
            auto* printers = d.findChild<QComboBox*>(QStringLiteral("PrinterCombo"));
            for (int i = 0; i < printers->count(); ++i)
                offered << printers->itemText(i);
            printers->setCurrentText(dodizod::kPdfFilePrinter.toString());
            auto* print = d.findChild<QPushButton*>(QStringLiteral("PrintCmd"));
            print->click();
            ++clicks;
            EXPECT_FALSE(d.result() == 1) << "a cancelled file choice prints nothing";
            print->click();
            ++clicks;
            return 1;
        });
        if (c.index < 0)
            MainWindow::Menu(QString::fromLatin1(c.menu)).Action()->trigger();
        else
            MainWindow::Menu(QString::fromLatin1(c.menu), c.index).Action()->trigger();
        EXPECT_EQ(clicks, 2);
        EXPECT_EQ(offered.last(), dodizod::kPdfFilePrinter);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].kind, ui::CommonDialogKind::Print);
        ASSERT_TRUE(tltest::WaitUntil([&] { return QFile::exists(pdf); }, 20000));
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5) == "%PDF-");
        const QString png = QDir(folder).filePath(QStringLiteral("page"));
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"),
                                             QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                             pdf, png});
        EXPECT_GT(DarkPixels(QImage(png + QStringLiteral(".png"))), 20) << "the drawing on the page";
    }
    e2e::QuitRealWindow();
    QDir(QDir::home().filePath(QStringLiteral("印刷 出力"))).removeRecursively();
}

TEST(PlanPrint, ThePlansCadExportCarriesTheDimensionLines) {
    const QString folder = QDir::temp().filePath(QStringLiteral("cad dims"));
    QDir().mkpath(folder);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    SendPlanDimensions();
    QW_PRINT::CAD2DSettings defaults;
    QW_PRINT::InitCAD2DSettings(defaults);
    EXPECT_EQ(defaults.Targets, 4111 | 0x20)
        << "the dimension lines with the floor plan's data, and the room's parts";
    EXPECT_EQ(defaults.DimLineOn, 1);
    e2e::SetEnvironmentValue("CAD2DTargets", 63 | 0x1000);
    const QString target = QDir(folder).filePath(QStringLiteral("plan.dxf"));
    ui::ScopedModalRunner save([&](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("FileNameText"))->setText(target);
        d.findChild<QPushButton*>(QStringLiteral("1"))->click();
        return 1;
    });
    MainWindow::Menu(QStringLiteral("ExportCADMenu"), 0).Action()->trigger();
    ASSERT_TRUE(QFile::exists(target));
    QProcess audit;
    audit.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(DXF_ENTITIES_SCRIPT), target});
    ASSERT_TRUE(audit.waitForFinished(60000));
    EXPECT_EQ(audit.exitCode(), 0) << audit.readAllStandardError().toStdString();
    const QByteArray entities = audit.readAllStandardOutput();
    EXPECT_TRUE(entities.contains("\"LINE\""));
    EXPECT_TRUE(entities.contains("\"600\"")) << "the dimension text";
    e2e::QuitRealWindow();
    QDir(folder).removeRecursively();
}

// With the parts layer mode on (a floor-plan model worked on by floors) the placement layer is
// printed, else the current part; an empty source stops the print with its warning.
TEST(PlanPrint, ThePrintSourceFollowsThePartsLayerMode) {
    QTemporaryDir pdf;
    ASSERT_TRUE(pdf.isValid());
    qputenv("TL_PRINTER_PDF", QFile::encodeName(pdf.filePath(QStringLiteral("x.pdf"))));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    const int32_t dining = 1, empty = Kxi_CreateChildParts(0);
    ASSERT_GT(empty, 0);
    struct Case {
        int16_t layerMode;
        int32_t level, layer;
        bool printable;
    } cases[] = {{0, dining, empty, true}, {0, empty, dining, false},
                 {1, empty, dining, true}, {1, dining, empty, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.layerMode << " " << c.level << " " << c.layer);
        QW_MAIN::SetPartsLayerMode(c.layerMode);
        CurrentSelection().LevelPart = c.level;
        CurrentSelection().LayerPart = c.layer;
        EXPECT_EQ(QW_PRINT::PrintTargetMode(), c.layerMode);
        tltest::MessageBoxScript boxes(c.printable ? std::vector<int32_t>{} : std::vector<int32_t>{1});
        EXPECT_EQ(QW_PRINT::CheckPrintTarget(), c.printable);
        ASSERT_EQ(boxes.requests().size(), c.printable ? 0u : 1u);
        if (!c.printable) {
            EXPECT_EQ(boxes.requests()[0].text, "印刷対象がありません");
        }
    }
    // From the menu: no dialog opens for an empty placement layer.
    bool opened = false;
    ui::ScopedModalRunner runner([&](QDialog&) {
        opened = true;
        return 2;
    });
    tltest::MessageBoxScript boxes({1});
    MainWindow::Menu(QStringLiteral("PrintOrthoMenu"), 0).Action()->trigger();
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "印刷対象がありません");
    // The perspective prints what the pane shows, whatever the print source.
    QString pers;
    ui::ScopedModalRunner persRunner([&](QDialog& d) {
        pers = d.objectName();
        d.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
        return 2;
    });
    MainWindow::PrintPersMenu_Click();
    EXPECT_EQ(pers, QStringLiteral("PersPrintDialog"));
    EXPECT_EQ(boxes.requests().size(), 1u);
    QW_MAIN::SetPartsLayerMode(0);
    qunsetenv("TL_PRINTER_PDF");
    e2e::QuitRealWindow();
}

// The board's line drawings (flags 44) show the building, not the furniture: the sample room,
// furniture only, has nothing to draw; with its room made the floor plan's wall group they draw
// the room without the table and chairs.
TEST(PlanPrint, TheBoardDrawingsLeaveTheFurnitureOut) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QW_PRINT::BoardDrawingSettings settings;
    settings.BoardHeader = 1;
    auto write = [&](int32_t kind, int32_t flags, const char* name) {
        return QW_PRINT::WriteBoardDrawing(dir.filePath(QString::fromLatin1(name)), 0, 0, kind,
                                           flags, true, false, true, settings);
    };
    for (int32_t kind = 0; kind < 5; ++kind)
        EXPECT_EQ(write(kind, 44, "furniture.dvo"), WIRE_ERR_EMPTY) << kind;
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("furniture.dvo"))));
    ASSERT_EQ(Kxi_SetWorkPartsID(1, 0x10000009, 0), 0);
    for (int32_t kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(write(kind, 44, "walls.dvo"), 0);
        ASSERT_EQ(write(kind, 0, "all.dvo"), 0);
        // The room's walls hide its furniture in some elevations; from above it shows.
        const qint64 walls = QFileInfo(dir.filePath(QStringLiteral("walls.dvo"))).size(),
                     all = QFileInfo(dir.filePath(QStringLiteral("all.dvo"))).size();
        if (kind == 0)
            EXPECT_LT(walls, all) << "the table and chairs are left out";
        else
            EXPECT_LE(walls, all);
    }
    e2e::QuitRealWindow();
}

// The engine state the perspective pane is drawn with.
class DrawRecorder : public e2e::CountingViewEngine {
public:
    struct Drawn {
        KxVec3 eye;
        int32_t projection;
        float width, height;
    };
    int32_t Draw(int32_t pane) override {
        if (pane == 3) {
            Drawn d{};
            std::string name;
            KxVec3 direction{};
            float a = 0, b = 0, c = 0;
            GetView(0, 0, d.eye, direction, a, b, c, name);
            d.projection = GetProjectionMode(0, 0);
            GetViewExtent(0, 0, d.width, d.height);
            drawn.push_back(d);
        }
        return CountingViewEngine::Draw(pane);
    }
    std::vector<Drawn> drawn;
};

// A range's print image is an elevation of the range alone: parallel projection, the range's
// width and height as the view's extent, the camera moved onto the range's centre, and a
// picture of the range's proportions; the pane's own view comes back afterwards.
// One range looking north at a wall 2000 wide and 2400 high, kept in the model and read back
// into the window's range list.
bool LoadSouthRange() {
    OutPutRange::Range r;
    r.name = QStringLiteral("南");
    r.view.eye = {300, -5000, 1000};
    r.view.direction = {0, 1, 0};
    r.view.fov = 45;
    r.view.distance = 5000;
    r.view.nearClip = 100;
    r.view.farClip = 20000;
    r.trim.corner1 = {-1000, 2000, 2400};
    r.trim.corner2 = {1000, 2000, 0};
    r.wallMode = 0;
    r.roofMode = 0;
    const auto record = OutPutRange::PackRange(r);
    std::vector<uint8_t> block(12 + record.size() + 4, 0);
    const int32_t head[3] = {3, int32_t(block.size()), 1};
    std::memcpy(block.data(), head, 12);
    std::memcpy(block.data() + 12, record.data(), record.size());
    if (Kxi_SetPartsExtendBlockDataEx(0, 309, block.data(), int32_t(block.size())) < 0)
        return false;
    OutPutRange& ranges = MainWindow::m_clsOutputRange();
    ranges.InitRangeInfo();
    return ranges.LoadRangeInfo();
}

TEST(PlanPrint, ARangesPrintImageIsTheParallelViewOfTheRange) {
    DrawRecorder engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    ASSERT_TRUE(LoadSouthRange());
    OutPutRange& ranges = MainWindow::m_clsOutputRange();
    const int32_t projection = Kxi_GetProjectionMode(0, 0);
    engine.drawn.clear();

    std::vector<dodizod::PrintRangeEntry> table;
    ASSERT_EQ(QW_PRINT::BuildRangeTable(ranges, table, false, 0), 1);
    ASSERT_FALSE(engine.drawn.empty());
    const DrawRecorder::Drawn& d = engine.drawn.front();
    EXPECT_EQ(d.projection, 1);
    EXPECT_FLOAT_EQ(d.width, 2000);
    EXPECT_FLOAT_EQ(d.height, 2400);
    EXPECT_NEAR(d.eye.x, 0, 0.01) << "moved across onto the centre";
    EXPECT_NEAR(d.eye.y, -5000, 0.01) << "kept along the view";
    EXPECT_NEAR(d.eye.z, 1200, 0.01) << "moved up onto the centre";
    EXPECT_EQ(QImage(ranges.GetPrintFileName(0)).size(), QSize(1667, 2000));
    EXPECT_EQ(Kxi_GetProjectionMode(0, 0), projection);
    ranges.InitRangeInfo();
    e2e::QuitRealWindow();
}

// The lines of the current view (the image arrangement's outline) and of a range are taken with
// the walls as the wall display mode says, even when the mode is the one already chosen and the
// walls were left drawn otherwise since it was chosen.
TEST(PlanPrint, TheLineDrawingsPutTheWallDisplayModeOnTheWallsAgain) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    ASSERT_TRUE(LoadSouthRange());
    const CurrentSelectionState& sel = CurrentSelection();
    struct Case {
        const char* what;
        int16_t mode; // the mode chosen; the range keeps mode 0
        bool range;
        uint32_t stale20, stale21, wanted20, wanted21;
    } cases[] = {
        {"the current view, walls hidden", 2, false, 0xFF000000u, 0xFFFFFFFFu, 0xFE000000u,
         0xFF000000u},
        {"the current view, walls shown", 0, false, 0xFE000000u, 0xFF000000u, 0xFF000000u,
         0xFFFFFFFFu},
        {"a range of the mode chosen", 0, true, 0xFE000000u, 0xFF000000u, 0xFF000000u,
         0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        MainWindow::WallDispModeSelect_CB(c.mode, 0);
        ASSERT_EQ(View().WallDispMode, c.mode) << c.what;
        Kxi_SetDrawOption(20, int32_t(c.stale20));
        Kxi_SetDrawOption(21, int32_t(c.stale21));
        int32_t handle = 0, code = 0;
        if (c.range) {
            QW_PRINT::WireKey key;
            key.part = sel.LevelPart;
            key.layer = sel.LayerPart;
            key.viewKind = 0;
            code = QW_PRINT::CreateRangeWire(key, handle, false);
        } else {
            code = QW_PRINT::CreateViewWireData(sel.LevelPart, sel.LayerPart, handle, 0);
        }
        EXPECT_NE(code, QW_PRINT::kWireDataUnavailable) << c.what;
        QW_PRINT::DeleteWire(handle);
        EXPECT_EQ(uint32_t(Kxi_GetDrawOption(20)), c.wanted20) << c.what;
        EXPECT_EQ(uint32_t(Kxi_GetDrawOption(21)), c.wanted21) << c.what;
    }
    MainWindow::WallDispModeSelect_CB(0, 0);
    MainWindow::m_clsOutputRange().InitRangeInfo();
    e2e::QuitRealWindow();
}

// The perspective pane's camera, projection, clipping and grid, as the engine holds them.
struct PaneCamera {
    KxVec3 eye{}, direction{};
    float fov = 0, bank = 0, distance = 0, nearClip = 0, farClip = 0, width = 0, height = 0;
    int32_t projection = 0, clipping = 0, grid = 0;
    static PaneCamera Now() {
        PaneCamera c;
        char name[KX_TEXT_CAPACITY + 4] = {};
        Kxi_GetView(0, 0, &c.eye, &c.direction, &c.fov, &c.bank, &c.distance, name);
        c.projection = Kxi_GetProjectionMode(0, 0);
        c.clipping = Kxi_GetClippingMode();
        Kxi_GetNearClip(1, &c.nearClip);
        Kxi_GetFarClip(1, &c.farClip);
        c.grid = Kxi_GetGridMode();
        Kxi_GetViewExtent(0, 0, &c.width, &c.height);
        return c;
    }
    void ExpectSame(const PaneCamera& o, const char* what) const {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR((&eye.x)[i], (&o.eye.x)[i], 0.01) << what;
            EXPECT_NEAR((&direction.x)[i], (&o.direction.x)[i], 0.0001) << what;
        }
        EXPECT_FLOAT_EQ(fov, o.fov) << what;
        EXPECT_FLOAT_EQ(distance, o.distance) << what;
        EXPECT_EQ(projection, o.projection) << what;
        EXPECT_EQ(clipping, o.clipping) << what;
        EXPECT_FLOAT_EQ(nearClip, o.nearClip) << what;
        EXPECT_FLOAT_EQ(farClip, o.farClip) << what;
        EXPECT_EQ(grid, o.grid) << what;
        // The extent is what a parallel pane shows; a perspective pane takes a new one from its
        // camera when it turns parallel.
        if (o.projection == 1) {
            EXPECT_FLOAT_EQ(width, o.width) << what;
            EXPECT_FLOAT_EQ(height, o.height) << what;
        }
    }
};

// The five pictures the plan print places on paper: the four elevations and the plan at one
// scale, the model's largest extent 2000 pixels, each written at its own pixel size. Asked for
// the sizes alone nothing is drawn, and no picture of an earlier print stays named; either way
// the perspective pane keeps its camera, projection, fixed clipping and grid, and a parallel
// pane its extent.
TEST(PlanPrint, ThePrintViewImagesAreTheElevationsAndThePlanAtOneScale) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Kxi_SetFixedNearClip(50);
    Kxi_SetFixedFarClip(90000);
    Kxi_SetClippingMode(1);
    Kxi_SetGridMode(1);
    const CurrentSelectionState& sel = CurrentSelection();
    const int32_t projection = Kxi_GetProjectionMode(0, 0);
    for (const int pass : {0, 1, 2}) {
        const bool sizesOnly = pass == 0, parallel = pass == 2;
        const char* what = sizesOnly ? "sizes only" : parallel ? "drawn from a parallel pane" : "drawn";
        if (parallel) {
            Kxi_SetProjectionMode(0, 0, 1);
            Kxi_SetViewExtent(0, 0, 5000, 4000);
        }
        const PaneCamera before = PaneCamera::Now();
        QW_UICTL::PrintViewImages set;
        set.fileName.fill(dir.filePath(QStringLiteral("earlier.BMP")));
        EXPECT_EQ(QW_UICTL::MakePrintViewImages(dir.path(), sel.LevelPart, sel.LayerPart, -1, set,
                                                sizesOnly),
                  -1);
        ASSERT_GT(set.scale, 0) << what;
        int32_t largest = 0;
        for (size_t i = 0; i < 5; ++i) {
            largest = std::max({largest, set.pixelWidth[i], set.pixelHeight[i]});
            const QString file = dir.filePath(QStringLiteral("Print_%1.BMP").arg(i));
            if (sizesOnly) {
                EXPECT_TRUE(set.fileName[i].isEmpty()) << what << " " << i;
                EXPECT_FALSE(QFile::exists(file)) << what << " " << i;
            } else {
                EXPECT_EQ(set.fileName[i], file) << i;
                EXPECT_EQ(QImage(file).size(), QSize(set.pixelWidth[i], set.pixelHeight[i])) << i;
            }
        }
        EXPECT_EQ(largest, 2000) << what;
        EXPECT_EQ(set.pixelWidth[0], set.pixelWidth[1]) << "the side elevations are as wide";
        EXPECT_EQ(set.pixelWidth[2], set.pixelWidth[4]) << "the front elevations as the plan";
        PaneCamera::Now().ExpectSame(before, what);
    }
    Kxi_SetProjectionMode(0, 0, projection);
    Kxi_SetClippingMode(0);
    e2e::QuitRealWindow();
}

// The print picture drawn through the depth buffer has the perspective's background: its colour
// when only a colour is set, though the image it had is still named.
TEST(PlanPrint, ThePrintPictureOfAColourBackgroundShowsTheColour) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    const QString red = dir.filePath(QStringLiteral("red.bmp"));
    QImage solid(64, 64, QImage::Format_RGB888);
    solid.fill(QColor(255, 0, 0));
    ASSERT_TRUE(solid.save(red, "BMP"));
    int32_t kind = 0, mode = 0;
    char kept[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetBackInfo(&kind, &mode, kept);
    int32_t colour = 0;
    Kxi_GetBackColor(3, &colour);
    Kxi_SetBackInfo(0, mode, QFile::encodeName(red).constData());
    Kxi_SetBackColor(3, 0xC08000);
    const QString image = MainWindow::RenderPrintImage(320, 240, 320, 240);
    Kxi_SetBackInfo(kind, mode, kept);
    Kxi_SetBackColor(3, colour);
    ASSERT_FALSE(image.isEmpty());
    const QImage drawn(image);
    ASSERT_FALSE(drawn.isNull());
    int coloured = 0, pictured = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb p = drawn.pixel(x, y) & 0xFFFFFF;
            coloured += p == 0x0080C0;
            pictured += p == 0xFF0000;
        }
    EXPECT_GT(coloured, 0) << "the background colour shows";
    EXPECT_EQ(pictured, 0) << "the image the colour replaced does not";
    e2e::QuitRealWindow();
}

} // namespace
