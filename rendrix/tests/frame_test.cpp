// The main frame's commands and messages, driven through its command map as the menus and the
// toolbar drive them.
#include "CExRenderCtl.h"
#include "CMainFrame.h"
#include "CPrintDlg.h"
#include "CRenderView.h"
#include "CSettingDialog.h"

#include "classlib/CommandMap.h"
#include "qtforms/CommonDialogs.h"
#include "qtforms/RunModal.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"
#include "tlos/profile.h"
#include "tltest/sandbox.h"

#include "mapi32/mapi32.h"
#include <standins/path_programs.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSlider>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using rendrix::CMainFrame;

// Binary mode keeps the \r\n pairs that the ini comparison needs. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A 24-bit bitmap file of one colour.
std::string WriteBitmap(const std::string& name, QSize size = {40, 30}) {
    // Three bytes a pixel, so the saved file has 24 bits and no colour table. Later tests
    // recognise the bitmap by the fill colour (100, 150, 200) and tell it from the red and blue of
    // a raw picture.
    QImage image(size, QImage::Format_RGB888);
    image.fill(QColor(100, 150, 200));
    const std::string path = platform::JoinPath(tltest::SandboxDir(), name);
    image.save(QString::fromStdString(path), "BMP");
    return path;
}

// A 300 dpi printer that writes a PDF file into the sandbox.
void PrintToPdf(QPrinter& printer, const char* name) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(
        QString::fromStdString(platform::JoinPath(tltest::SandboxDir(), name)));
    printer.setResolution(300);
}

// A raw picture of 24 bits, bottom row first: the left half of one colour, the right of another.
struct RawPicture {
    // The header is the 40-byte info header alone, with no file header before it and no colour
    // table, and the bits are its padded rows.
    std::vector<uint8_t> header, bits;
};
RawPicture Raw(int w, int h, QColor left, QColor right) {
    RawPicture raw;
    // Appends the lowest byte first, so put(24, 2) adds 24 and then 0. The calls below follow the
    // order of the header fields and add up to 40 bytes.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            raw.header.push_back(uint8_t(v >> (8 * i)));
    };
    // Rounds a row up to a multiple of four bytes. For 40 pixels that is (960 + 31) / 32 * 4 = 120
    // bytes, and 30 rows make 3600.
    const int rowBytes = (24 * w + 31) / 32 * 4;
    put(40, 4), put(uint32_t(w), 4), put(uint32_t(h), 4), put(1, 2), put(24, 2), put(0, 4);
    put(uint32_t(rowBytes * h), 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    raw.bits.assign(size_t(rowBytes) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With an odd width the middle column goes to the right colour, because w / 2 is cut.
            // All rows are alike, so this picture tells left from right but not top from bottom.
            const QColor c = x < w / 2 ? left : right;
            uint8_t* p = raw.bits.data() + size_t(rowBytes) * y + 3 * x;
            // The bytes of a pixel are stored as blue, green, red.
            p[0] = uint8_t(c.blue()), p[1] = uint8_t(c.green()), p[2] = uint8_t(c.red());
        }
    return raw;
}

// The pixels of one colour in an image: their count and the span of their x.
struct Spread {
    // The start values are an empty span: a colour that does not occur leaves count at 0 and minX
    // above maxX. Check the count before using the span.
    int count = 0, minX = INT32_MAX, maxX = -1;
};
Spread Find(const QImage& image, QColor colour) {
    Spread s;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may be off by up to 39, so pixels slightly changed by scaling or colour
            // conversion still count. Red, blue, green, white and the bitmap's fill colour are far
            // enough apart that no pixel matches two of them.
            if (std::abs(c.red() - colour.red()) < 40 &&
                std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40) {
                ++s.count;
                s.minX = std::min(s.minX, x);
                s.maxX = std::max(s.maxX, x);
            }
        }
    return s;
}

// Gives each test a new main frame that is not shown until the test does so. The frame is built
// from ctl and commandLine and is deleted in TearDown, before those two members are destroyed.
struct Frame : ::testing::Test {
    void SetUp() override {
        frame = NewForm<CMainFrame>(ctl, commandLine);
        frame->resize(300, 200);
    }
    void TearDown() override { delete frame; }
    bool Enabled(int id) { return frame->Commands().IsEnabled(id); }
    // A loaded bitmap with a raw picture (red left, blue right) held in its place.
    rendrix::CInfo& HoldRawPicture() {
        // The bitmap is loaded first and stays beneath the raw picture at the same size, so a test
        // can tell by colour which of the two was drawn. This is an EXPECT because a function
        // returning a reference cannot use ASSERT.
        EXPECT_EQ(frame->LoadPictureFile(WriteBitmap("under.bmp", {40, 30})), 1);
        rendrix::CInfo& info = frame->Document().info;
        const RawPicture raw = Raw(40, 30, Qt::red, Qt::blue);
        info.rawHeader = raw.header;
        info.rawBits = raw.bits;
        info.rawPicture = 1;
        return info;
    }
    // Returns a copy, so a test can keep the bits from before a command and compare them after the
    // command has changed the picture.
    std::vector<uint8_t> Bits() {
        const auto& dib = frame->Document().bitmap;
        return {dib.Bits(), dib.Bits() + dib.ImageSize()};
    }

    rendrix::CExRenderCtl ctl;
    rendrix::TCustomCommandLine commandLine;
    CMainFrame* frame = nullptr;
};

TEST_F(Frame, OnlyModelFilesAreTakenFromADrop) {
    frame->OnDropFiles({"/data/plan.txt"});
    EXPECT_TRUE(frame->pendingModelPath.empty());
    EXPECT_EQ(frame->askForModel, 1);
    // The ending matches in either case, and of two model files the first is taken. Taking one
    // also clears askForModel, which the refused text file left at 1.
    frame->OnDropFiles({"/data/plan.K3D", "/data/other.k3d"});
    EXPECT_EQ(frame->pendingModelPath, "/data/plan.K3D");
    EXPECT_EQ(frame->askForModel, 0);
}

TEST_F(Frame, ZoomStepsStopAtEightAndOneSixteenth) {
    EXPECT_FALSE(Enabled(rendrix::ID_ZOOM_IN)) << "no picture";
    const std::string picture = WriteBitmap("zoom.bmp");
    ASSERT_EQ(frame->LoadPictureFile(picture), 1);
    ASSERT_EQ(frame->LoadPictureFile(picture), 1) << "the same file read twice";
    EXPECT_EQ(frame->Document().lastPicturePath, picture);
    // A loaded picture counts as unsaved with the value 2; the tests about saving and closing rely
    // on this state.
    EXPECT_EQ(frame->Document().modified, 2);
    // Each step doubles the zoom, 1 to 2 to 4 to 8, and at 8 the command becomes disabled. The 40
    // x 30 picture is then shown at 320 x 240.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(frame->RunCommand(rendrix::ID_ZOOM_IN));
    EXPECT_EQ(frame->View()->zoom, 8);
    EXPECT_FALSE(Enabled(rendrix::ID_ZOOM_IN));
    EXPECT_EQ(frame->Document().GetDisplaySize(), std::make_pair(320, 240));
    EXPECT_TRUE(frame->RunCommand(rendrix::ID_ZOOM_ONE));
    EXPECT_FALSE(Enabled(rendrix::ID_ZOOM_ONE));
    // Four halvings from 1 lead to 1/16. The display size is cut and not rounded: 40 / 16 = 2.5
    // gives 2 and 30 / 16 = 1.875 gives 1.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(frame->RunCommand(rendrix::ID_ZOOM_OUT));
    EXPECT_EQ(frame->View()->zoom, 1.0 / 16);
    EXPECT_FALSE(Enabled(rendrix::ID_ZOOM_OUT));
    EXPECT_EQ(frame->Document().GetDisplaySize(), std::make_pair(2, 1));
}

TEST_F(Frame, OneUndoLevelAfterAColourCorrection) {
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("undo.bmp")), 1);
    // Loading left this at 2, so it is cleared for the 2 expected below to come from the
    // correction.
    frame->Document().modified = 0;
    const std::vector<uint8_t> before = Bits();
    EXPECT_FALSE(Enabled(rendrix::ID_EDIT_UNDO));
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            auto& dialog = static_cast<classlib::TemplateDialog&>(d);
            dialog.SetItemText(1092, "100"); // brightness
            // OK is clicked as a user would, so that the dialog takes the value over; the returned
            // IDOK then ends the modal run.
            dialog.ItemAs<QAbstractButton>(classlib::IDOK)->click();
            return classlib::IDOK;
        });
        EXPECT_TRUE(frame->RunCommand(rendrix::ID_CONTRAST));
    }
    const std::vector<uint8_t> corrected = Bits();
    EXPECT_NE(corrected, before);
    EXPECT_EQ(frame->Document().modified, 2);
    EXPECT_TRUE(Enabled(rendrix::ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(rendrix::ID_EDIT_REDO));
    EXPECT_TRUE(frame->RunCommand(rendrix::ID_EDIT_UNDO));
    // Undo and redo exchange two states: undo restores the loaded bits and enables redo, and redo
    // brings back exactly the corrected bits.
    EXPECT_EQ(Bits(), before);
    EXPECT_TRUE(Enabled(rendrix::ID_EDIT_REDO));
    EXPECT_TRUE(frame->RunCommand(rendrix::ID_EDIT_REDO));
    EXPECT_EQ(Bits(), corrected);

    // Cancel puts the picture back as it was before the dialog.
    ui::ScopedModalRunner cancel([](QDialog& d) {
        auto& dialog = static_cast<classlib::TemplateDialog&>(d);
        dialog.SetItemText(1099, "90");             // hue
        // The preview is requested before cancelling, so there is a change to take back. The
        // picture must return to the corrected bits, not to the ones first loaded.
        dialog.ItemAs<QAbstractButton>(3)->click(); // preview
        return classlib::IDCANCEL;
    });
    EXPECT_TRUE(frame->RunCommand(rendrix::ID_LUMINOSITY));
    EXPECT_EQ(Bits(), corrected);
}

TEST_F(Frame, TheSavedFormatFollowsTheExtension) {
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("save.bmp")), 1);
    std::vector<std::string> boxes;
    // Answers every message box with OK and keeps its text, so the loop can check the last one
    // after each save.
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return platform::IDOK;
    });
    // Both spellings of the JPEG ending count and case does not matter. Any other ending, or none,
    // gives a bitmap: c.png starts with BM too. The markers contain no zero byte, so strlen gives
    // their full length.
    const struct {
        const char* name;
        const char* magic;
    } cases[] = {
        {"a.JPEG", "\xFF\xD8\xFF"}, {"b.jpg", "\xFF\xD8\xFF"}, {"c.png", "BM"}, {"d", "BM"}};
    for (const auto& c : cases) {
        const std::string path = platform::JoinPath(tltest::SandboxDir(), c.name);
        ui::ScopedCommonDialogResponder save([&](const ui::CommonDialogRequest& r) {
            EXPECT_EQ(r.kind, ui::CommonDialogKind::Save);
            EXPECT_EQ(r.title, "イメージ保存");
            ui::CommonDialogReply reply;
            reply.accepted = true;
            reply.paths = {QString::fromStdString(path)};
            return reply;
        });
        // Set again for each file, since a successful save clears it; without this the 0 below
        // would prove nothing after the first pass.
        frame->Document().modified = 2;
        EXPECT_TRUE(frame->RunCommand(rendrix::ID_IMAGE_SAVE));
        EXPECT_EQ(Read(path).substr(0, std::strlen(c.magic)), c.magic) << c.name;
        EXPECT_EQ(frame->Document().modified, 0);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), "イメージ保存を完了しました ");
    }
    // Saving also remembers the directory that was chosen, and the next dialog can start from it.
    EXPECT_EQ(rendrix::ReadDirectory("ImageDir", ""), tltest::SandboxDir());
}

// "Yes, save" followed by a cancelled save dialog stops the command that asked, and only that
// one: the next command runs as usual.
TEST_F(Frame, ACancelledSaveStopsTheCommandThatAsked) {
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("asked.bmp")), 1);
    ASSERT_EQ(frame->Document().modified, 2);
    const std::string other = WriteBitmap("other.bmp", {8, 6});
    int questions = 0;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        // Only this question is counted. The first time it is answered yes, which leads to the
        // save dialog, and after that no. Other boxes get OK.
        if (r.text == "現在のイメージをビットマップとして保存しますか？")
            return ++questions == 1 ? platform::IDYES : platform::IDNO;
        return platform::IDOK;
    });
    std::vector<ui::CommonDialogKind> dialogs;
    ui::ScopedCommonDialogResponder files([&](const ui::CommonDialogRequest& r) {
        dialogs.push_back(r.kind);
        ui::CommonDialogReply reply;
        // Save dialogs count as cancelled, while open dialogs are accepted with the 8 x 6 picture.
        // The size of the document's bitmap therefore shows whether the open command went through.
        reply.accepted = r.kind == ui::CommonDialogKind::Open;
        if (reply.accepted)
            reply.paths = {QString::fromStdString(other)};
        return reply;
    });
    // The action is found by its object name, the command number as text. Triggering it takes the
    // route of the menu and not a direct RunCommand call.
    auto* open = frame->findChild<QAction*>(QString::number(rendrix::ID_IMAGE_OPEN));
    ASSERT_NE(open, nullptr);

    open->trigger(); // yes, then the save dialog is cancelled
    // The save dialog is the only one recorded. If the cancelled save did not stop the command, an
    // Open entry would follow and the picture would become 8 x 6.
    EXPECT_EQ(dialogs, std::vector<ui::CommonDialogKind>{ui::CommonDialogKind::Save});
    EXPECT_EQ(frame->Document().modified, 2) << "the picture is still not saved";
    EXPECT_EQ(frame->Document().bitmap.GetDimensions(), std::make_pair(40, 30));

    // Emptied so that the next comparison sees only the dialogs of the second trigger.
    dialogs.clear();
    open->trigger(); // no: the picture file dialog follows
    EXPECT_EQ(dialogs, std::vector<ui::CommonDialogKind>{ui::CommonDialogKind::Open});
    EXPECT_EQ(frame->Document().bitmap.GetDimensions(), std::make_pair(8, 6));
    // One question for each trigger: the cancelled save neither repeats the question nor
    // suppresses the next one.
    EXPECT_EQ(questions, 2);
}

// A save dialog the user cancelled from the menu says nothing about the next question: its
// "no" lets the window close, and the next command that asks goes on.
TEST_F(Frame, ASaveCancelledFromTheMenuStopsNoLaterCommand) {
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("kept.bmp")), 1);
    const std::string other = WriteBitmap("next.bmp", {8, 6});
    ui::ScopedCommonDialogResponder files([&](const ui::CommonDialogRequest& r) {
        ui::CommonDialogReply reply;
        // As above, save dialogs are cancelled and open dialogs deliver the 8 x 6 picture.
        reply.accepted = r.kind == ui::CommonDialogKind::Open;
        if (reply.accepted)
            reply.paths = {QString::fromStdString(other)};
        return reply;
    });
    int questions = 0;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        if (r.text == "現在のイメージをビットマップとして保存しますか？")
            ++questions;
        return platform::IDNO;
    });
    // The command still returns true, as it was found and run. The cancel shows only in modified,
    // which stays 2.
    EXPECT_TRUE(frame->RunCommand(rendrix::ID_IMAGE_SAVE)); // cancelled in its dialog
    EXPECT_EQ(frame->Document().modified, 2);
    EXPECT_TRUE(frame->CanClose()) << "no, do not save, yet the window stays";
    EXPECT_EQ(questions, 1);

    // Loaded again so that the document counts as unsaved and the second half has something to ask
    // about.
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("kept.bmp")), 1);
    // The cancelled save comes directly before the open command. If its cancel were remembered,
    // the command would stop after the "no" and the picture would stay 40 x 30.
    EXPECT_TRUE(frame->RunCommand(rendrix::ID_IMAGE_SAVE));
    EXPECT_TRUE(frame->RunCommand(rendrix::ID_IMAGE_OPEN));
    EXPECT_EQ(frame->Document().bitmap.GetDimensions(), std::make_pair(8, 6))
        << "no, do not save, yet the picture file was not opened";
    EXPECT_EQ(questions, 2);
}

TEST_F(Frame, ClosingWaitsForTheJobAndTheClosingQuestion) {
    QWidget owner;
    // The shown status dialog alone is enough to refuse closing; it is removed again so that the
    // later steps test the closing question.
    ctl.ShowStatusDialog(&owner);
    EXPECT_FALSE(frame->CanClose()) << "the status dialog is shown";
    ctl.DestroyStatusDialog();

    const std::string ini = platform::JoinPath(tltest::SandboxDir(), "closing.ini");
    // With this flag set CanClose runs a modal dialog, whose answer goes to the ini file named in
    // viewIniPath.
    frame->closingQuestionOn = 1;
    frame->viewIniPath = ini;
    {
        // Cancelling the question keeps the window open and must not leave an ini file behind. The
        // inner block ends this runner before the next one is made.
        ui::ScopedModalRunner runner([](QDialog&) { return classlib::IDCANCEL; });
        EXPECT_FALSE(frame->CanClose());
    }
    EXPECT_FALSE(platform::FileExists(ini));

    // The picture is not saved: the question "no" lets the window go.
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("close.bmp")), 1);
    std::vector<std::string> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return platform::IDNO;
    });
    ui::ScopedModalRunner runner([](QDialog& d) {
        // Control 1101 ends up as check=1 in the file. The choice is left as it stands, which
        // gives option=0.
        static_cast<classlib::TemplateDialog&>(d).ItemAs<QAbstractButton>(1101)->setChecked(true);
        static_cast<classlib::TemplateDialog&>(d).ItemAs<QAbstractButton>(classlib::IDOK)->click();
        return classlib::IDOK;
    });
    EXPECT_TRUE(frame->CanClose());
    // Comparing the whole list also shows that no second box appeared.
    EXPECT_EQ(boxes, std::vector<std::string>{"現在のイメージをビットマップとして保存しますか？"});
    EXPECT_EQ(platform::IniGetInt(ini, "OptionalDialog", "type", 0), 1);
    // The default of -1 differs from the values expected here and in the next check, so a missing
    // line cannot pass for a stored 0.
    EXPECT_EQ(platform::IniGetInt(ini, "OptionalDialog", "option", -1), 0);
    EXPECT_EQ(platform::IniGetInt(ini, "OptionalDialog", "check", -1), 1);
    // The main program reads the answer back from these lines.
    EXPECT_EQ(Read(ini), "[OptionalDialog]\r\ntype=1\r\noption=0\r\ncheck=1\r\n");
}

TEST_F(Frame, EarlyEndsOfAJobAreShownInThePane) {
    // The state is set by hand, so no job has to run. While it is running, abort is enabled and
    // opening a file is not.
    frame->jobState = rendrix::jobRunning;
    EXPECT_TRUE(Enabled(rendrix::ID_RENDER_ABORT));
    EXPECT_FALSE(Enabled(rendrix::ID_FILE_OPEN));
    frame->OnRenderMessage(rendrix::WM_RENDER_TERMINATE, 0, 0);
    EXPECT_EQ(frame->PaneText(), "処理を中止しました");
    EXPECT_EQ(frame->jobState, rendrix::jobReady);
    // The first message has already put the state back to ready, so it is set again for the
    // failure message to have a job to end.
    frame->jobState = rendrix::jobRunning;
    frame->OnRenderMessage(rendrix::WM_RENDER_FAILED, 0, 5);
    // Only the fixed beginning is compared; the part that follows the colon is left open.
    EXPECT_TRUE(frame->PaneText().startsWith("処理を中止しました (サーバからのエラーコード:"));
    EXPECT_EQ(frame->jobState, rendrix::jobReady);
    EXPECT_FALSE(Enabled(rendrix::ID_RENDER_ABORT));
    EXPECT_FALSE(Enabled(rendrix::ID_RENDER_PAUSE));
}

TEST_F(Frame, AnUnreadableDownloadEndsTheJob) {
    const std::string path = platform::JoinPath(tltest::SandboxDir(), "Qel_J.bmp");
    // The file exists and has the expected name, but its content is text, so reading it fails and
    // not finding it.
    std::ofstream(path) << "not a bitmap";
    // The frame gets the path of the downloaded picture from the control; the message itself
    // carries no path.
    ctl.outputPicturePath = path;
    frame->jobState = rendrix::jobRunning;
    // Answers any message box that the failed read brings up, so the test does not wait for a
    // user.
    platform::ScopedMessageBoxResponder answer(
        [](const platform::MessageBoxRequest&) { return platform::IDOK; });
    frame->OnRenderMessage(rendrix::WM_IMAGE_DOWNLOADED, 0, 0);
    EXPECT_EQ(frame->PaneText(), "イメージファイルの読込エラーのため処理を中断しました");
    EXPECT_EQ(frame->jobState, rendrix::jobReady);
    EXPECT_FALSE(frame->Document().HasPicture());
}

TEST_F(Frame, PrintLayoutStartsAgainForANewPictureAndDragsOnThePage) {
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("print.bmp", {300, 200})), 1);
    rendrix::CRenderView& view = *frame->View();
    // Values left over from another page. They are valid only for the page they were made for, so
    // opening the layout with a different page size must reset them to 0 and 100.
    view.offsetX = 50;
    view.magnification = 300;
    QPrinter printer(QPrinter::HighResolution);
    PrintToPdf(printer, "p.pdf");
    rendrix::CPrintDlg dialog(*frame, printer);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(view.offsetX, 0) << "the remembered page was 0 x 0";
    EXPECT_EQ(view.magnification, 100);
    EXPECT_EQ(QSize(view.pageWidth, view.pageHeight), dialog.PageSize());
    // The scale is the number of preview pixels for one printer pixel, and the checks below divide
    // by it. The 300 pixel picture is 300 * 300 / 72 = 1250 printer pixels wide, so at a scale of
    // 0.2 it would take 250 in the preview.
    ASSERT_GT(dialog.scale, 0);
    EXPECT_TRUE(dialog.pageFrame.contains(dialog.page));

    // The picture at 72 dpi on a 300 dpi page: 300 x 300 / 72 printer pixels wide.
    EXPECT_EQ(dialog.picture.width(), int(300 * dialog.scale * 300.0 / 72));
    const QPoint inside = dialog.picture.topLeft() + QPoint(2, 2);
    // The pointer has to be over the picture before the button goes down, as it would be with a
    // real mouse.
    dialog.MouseMove(inside);
    EXPECT_EQ(dialog.hover, 1);
    dialog.ButtonDown(inside);
    dialog.MouseMove(inside + QPoint(10, 0));
    // The offset is kept in printer pixels. Ten preview pixels at a scale of 0.2 would move it by
    // 50, with any fraction cut off.
    EXPECT_EQ(view.offsetX, int(10 / dialog.scale));
    dialog.ButtonUp();
    // Outside the page the hover ends and the offsets stay.
    dialog.MouseMove(QPoint(0, 0));
    EXPECT_EQ(dialog.hover, 0);
    EXPECT_EQ(view.offsetX, int(10 / dialog.scale));

    // At 200 % the hit area doubles from the same corner.
    dialog.SetItemText(rendrix::CPrintDlg::IDC_MAGNIFICATION, "200");
    // Called directly because setting the text is not taken here as the user's change.
    dialog.OnMagnificationChange();
    EXPECT_EQ(view.magnification, 200);
    // One and a half picture widths from the corner is outside dialog.picture but inside the
    // doubled hit area. Whether the page reaches that far depends on its size, so the expected
    // value is computed from the page.
    dialog.MouseMove(dialog.picture.topLeft() + QPoint(dialog.picture.width() * 3 / 2, 2));
    EXPECT_EQ(dialog.hover, dialog.page.contains(dialog.picture.topLeft() +
                                                 QPoint(dialog.picture.width() * 3 / 2, 2)));
    const QImage preview = dialog.Render();
    // Just inside its corner the page is white, and the area around it is grey. This catches a
    // page drawn in the wrong place.
    EXPECT_EQ(preview.pixelColor(dialog.pageFrame.topLeft() + QPoint(1, 1)), QColor(Qt::white));
    EXPECT_EQ(preview.pixelColor(0, 0), QColor(150, 150, 150));
    // Create() opened the dialog without a modal loop, so the test ends it itself.
    dialog.EndDialog(0);
}

// The picture is dragged with the mouse as the window system delivers it to the dialog; a move
// that outruns the picture's edge drops the drag, and the picture stays where it was left.
TEST_F(Frame, PrintLayoutDragEndsWhenTheMouseOutrunsThePicture) {
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("outrun.bmp", {300, 200})), 1);
    rendrix::CRenderView& view = *frame->View();
    QPrinter printer(QPrinter::HighResolution);
    PrintToPdf(printer, "outrun.pdf");
    rendrix::CPrintDlg dialog(*frame, printer);
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    // The mouse events go to the dialog, but the test points are counted from the preview's
    // corner, so this position is added to each.
    const QPoint origin = dialog.Item(rendrix::CPrintDlg::IDC_PREVIEW)->pos();
    auto send = [&](QEvent::Type type, QPoint previewPoint, Qt::MouseButton button,
                    Qt::MouseButtons held) {
        const QPointF local = previewPoint + origin;
        QMouseEvent event(type, local, dialog.mapToGlobal(local), button, held, Qt::NoModifier);
        // sendEvent calls the handler before it returns, so the fields can be checked right after
        // each event.
        QCoreApplication::sendEvent(&dialog, &event);
    };
    const QPoint start = dialog.picture.topLeft() + QPoint(4, 4);
    send(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(dialog.hover, 1);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(dialog.drag, 1);
    send(QEvent::MouseMove, start + QPoint(6, 3), Qt::NoButton, Qt::LeftButton);
    // Kept as the result of the valid part of the drag. Everything after this must leave the two
    // offsets at these values.
    const int x = view.offsetX, y = view.offsetY;
    EXPECT_EQ(x, int(6 / dialog.scale));
    EXPECT_EQ(y, int(3 / dialog.scale));
    // A copy of where the picture now lies, taken after the first move so that later checks do not
    // follow the live rectangle.
    const QRect left = dialog.picture;

    // One quick step from just inside the picture to past its right edge, still on the page.
    const QPoint past(left.right() + 20, left.top() + 10);
    // The point must be off the picture but still on the page. Otherwise leaving the page could be
    // what ended the drag.
    ASSERT_TRUE(dialog.page.contains(past));
    send(QEvent::MouseMove, past, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog.drag, 0);
    EXPECT_EQ(dialog.hover, 0);
    // The step that outruns the picture is not applied even in part: the drag ends and the picture
    // does not jump after the pointer.
    EXPECT_EQ(dialog.picture, left);
    EXPECT_EQ(view.offsetX, x);
    // Back over the picture with the button still down: it hovers but is not carried along.
    send(QEvent::MouseMove, left.topLeft() + QPoint(8, 8), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog.hover, 1);
    // A drag still alive would carry the picture four pixels to the right here. Only a new press
    // may start one.
    send(QEvent::MouseMove, left.topLeft() + QPoint(12, 8), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog.picture, left);
    EXPECT_EQ(QPoint(view.offsetX, view.offsetY), QPoint(x, y));
    send(QEvent::MouseButtonRelease, left.topLeft() + QPoint(12, 8), Qt::LeftButton,
         Qt::NoButton);
    dialog.EndDialog(0);
}

TEST_F(Frame, TheViewCentresASmallPictureAndPrintsAtTheMagnification) {
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("small.bmp", {40, 30})), 1);
    rendrix::CRenderView& view = *frame->View();
    frame->resize(800, 600);
    frame->show();
    // The window has to be shown and its events handled first, or the viewport would not yet have
    // its final size.
    QCoreApplication::processEvents();
    const QSize client = view.viewport()->size();
    ASSERT_GT(client.height(), 30);
    // Half the viewport less half the picture, each halved separately in whole numbers. A viewport
    // 796 wide puts the 40 pixel picture at 398 - 20 = 378.
    EXPECT_EQ(view.PictureOrigin(), QPoint(client.width() / 2 - 20, client.height() / 2 - 15));
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("large.bmp", {1200, 900})), 1);
    EXPECT_EQ(view.PictureOrigin(), QPoint(0, 0)) << "larger than the window: from the corner";
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("vga.bmp", {640, 480})), 1);
    frame->SetZoom(2);
    EXPECT_EQ(frame->Document().GetDisplaySize(), std::make_pair(1280, 960));
    // At a zoom of 2 the picture is 1280 wide in a window of 800, so there must be something to
    // scroll.
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);

    // At 72 dpi on a 72 dpi page the picture prints pixel for pixel; at 50 % it is half as big.
    frame->SetZoom(1);
    // The page is 700 wide, so even the full 640 pixels leave a white margin. At 100 % pixel 638
    // must be coloured and 642 white; at 50 % the edge lies at 320, with 318 and 322 checked.
    for (const int magnification : {100, 50}) {
        view.magnification = magnification;
        QImage page(700, 500, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter dc(&page);
        view.PrintPicture(dc, 72);
        // The painter is ended before the image is read, so all drawing has reached the pixels.
        dc.end();
        const int w = 640 * magnification / 100;
        EXPECT_NE(page.pixelColor(w - 2, 10), QColor(Qt::white)) << magnification;
        EXPECT_EQ(page.pixelColor(w + 2, 10), QColor(Qt::white)) << magnification;
    }
}

// A raw picture held in place of the bitmap is what the view shows, centred, and zoomed with
// its placement; without the raw-picture flag the bitmap comes back.
TEST_F(Frame, TheViewDrawsARawPictureInPlaceOfTheBitmap) {
    rendrix::CInfo& info = HoldRawPicture();
    rendrix::CRenderView& view = *frame->View();
    frame->resize(800, 600);
    frame->show();
    QCoreApplication::processEvents();
    const QColor bitmap(100, 150, 200);
    struct Case {
        double zoom;
        int raw;
    } cases[] = {{1, 1}, {2, 1}, {1, 0}};
    // The last case clears the flag while the raw data is still held, so the flag alone decides
    // what is shown. Both pictures are 40 x 30, so the same points serve for either.
    for (const Case& c : cases) {
        info.rawPicture = c.raw;
        frame->SetZoom(c.zoom);
        // The viewport is painted into an image, which gives the pixels that a user would see,
        // including the area around the picture.
        const QImage shown = view.viewport()->grab().toImage();
        const QPoint at = view.PictureOrigin();
        // The test points lie three pixels inside and three pixels outside these edges. At a zoom
        // of 2 the picture covers 80 x 60, and a raw picture drawn without the zoom would miss
        // them.
        const int w = int(40 * c.zoom), h = int(30 * c.zoom);
        ASSERT_GT(at.x(), 0) << "centred";
        const QColor left = c.raw ? QColor(Qt::red) : bitmap,
                     right = c.raw ? QColor(Qt::blue) : bitmap;
        EXPECT_EQ(shown.pixelColor(at + QPoint(3, h / 2)), left) << c.zoom << c.raw;
        EXPECT_EQ(shown.pixelColor(at + QPoint(w - 3, h / 2)), right) << c.zoom << c.raw;
        EXPECT_EQ(shown.pixelColor(at + QPoint(w - 3, h - 3)), right) << c.zoom << c.raw;
        EXPECT_NE(shown.pixelColor(at + QPoint(w + 3, h / 2)), right) << c.zoom << c.raw;
        EXPECT_NE(shown.pixelColor(at + QPoint(3, h + 3)), left) << c.zoom << c.raw;
    }
}

// Printing a raw picture: its own bits as they are, or its print copy, reduced by twice the
// copy's level unless the frame is ready, and not at all at level 16. A level of 0 reduces
// nothing. The print command writes the raw picture on the printer's page.
TEST_F(Frame, ARawPictureIsPrintedAsItIsOrAsItsPrintCopy) {
    rendrix::CInfo& info = HoldRawPicture();
    // The print copy is entirely green, so green on the page means the copy and blue means the
    // picture's own bits.
    info.rawPrintBits = Raw(40, 30, Qt::green, Qt::green).bits;
    rendrix::CRenderView& view = *frame->View();
    // The offset leaves a margin on the left and above, so the checks at x = 9 and y = 19 can see
    // that the printing starts where it should.
    view.offsetX = 10, view.offsetY = 20;
    // At 144 dpi the 40 pixels become 40 * 144 / 72 = 80. A running job with level 1 divides this
    // by 2 to 40, and level 2 divides it by 4 to 20. Printing as it is ignores the level, so the
    // first row keeps 80 with level 2, while level 16 prints nothing even when the frame is ready.
    struct Case {
        int asIs, state, level;
        QColor right;
        int width; // printed at 144 dpi: 80 printer pixels for the 40 of the picture
    } cases[] = {
        {1, rendrix::jobRunning, 2, Qt::blue, 80},  {0, rendrix::jobRunning, 1, Qt::green, 40},
        {0, rendrix::jobReady, 1, Qt::green, 80},   {0, rendrix::jobRunning, 2, Qt::green, 20},
        {0, rendrix::jobRunning, 16, Qt::white, 0}, {0, rendrix::jobReady, 16, Qt::white, 0},
        {0, rendrix::jobRunning, 0, Qt::green, 80},
    };
    for (const Case& c : cases) {
        view.printAsIs = c.asIs;
        frame->jobState = c.state;
        info.rawReduction = c.level;
        QImage page(300, 200, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter dc(&page);
        view.PrintPicture(dc, 144);
        dc.end();
        const std::string what =
            std::to_string(c.asIs) + "/" + std::to_string(c.state) + "/" + std::to_string(c.level);
        // Nothing may be printed, so all 60000 pixels of the page must still be white.
        if (c.width == 0) {
            EXPECT_EQ(Find(page, Qt::white).count, 300 * 200) << what;
            continue;
        }
        // For a width of 40 this looks at x = 48, which must be coloured, and the next check at x
        // = 51, which must be white. The row at 22 lies two pixels below the offset of 20.
        EXPECT_EQ(page.pixelColor(10 + c.width - 2, 22), c.right) << what;
        EXPECT_EQ(page.pixelColor(10 + c.width + 1, 22), QColor(Qt::white)) << what;
        EXPECT_EQ(page.pixelColor(9, 22), QColor(Qt::white)) << what;
        EXPECT_EQ(page.pixelColor(11, 19), QColor(Qt::white)) << what;
    }

    // Through the print command onto a PDF page, read back with the poppler tools.
    view.printAsIs = 1;
    view.offsetX = view.offsetY = 0;
    frame->jobState = rendrix::jobReady;
    // The frame's own printer is redirected before the command runs, so the page lands in a file
    // that can be examined.
    PrintToPdf(frame->Printer(), "raw.pdf");
    // Accepts the print dialog without changing anything, so the printer keeps the settings made
    // above.
    ui::ScopedCommonDialogResponder accept([](const ui::CommonDialogRequest&) {
        ui::CommonDialogReply reply;
        reply.accepted = true;
        return reply;
    });
    ASSERT_TRUE(frame->RunCommand(rendrix::ID_FILE_PRINT));
    const QString pdf = QString::fromStdString(platform::JoinPath(tltest::SandboxDir(), "raw.pdf"));
    const QString png = QString::fromStdString(platform::JoinPath(tltest::SandboxDir(), "raw"));
    QProcess render;
    // With -singlefile the tool adds only the ending and no page number, which is why the output
    // name is given without .png and read back with it.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, png});
    // This also fails if the tool cannot be started, so the test needs pdftoppm on the machine.
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage printed(png + QStringLiteral(".png"));
    ASSERT_FALSE(printed.isNull());
    // At 72 dpi the picture's 40 x 30 pixels come out about as many page pixels.
    const Spread red = Find(printed, Qt::red), blue = Find(printed, Qt::blue);
    // Each half has 20 x 30 = 600 pixels. The limit of 400 leaves room for blended edges and
    // rounding in the conversion.
    EXPECT_GT(red.count, 400);
    EXPECT_GT(blue.count, 400);
    // Allows the two spans to meet or overlap by a column where the colours blend, but not to
    // change sides.
    EXPECT_LT(red.maxX, blue.minX + 2) << "red left of blue";
    EXPECT_EQ(Find(printed, QColor(100, 150, 200)).count, 0) << "not the bitmap";
}

TEST_F(Frame, AValueOutsideItsRangeIsNotTaken) {
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("range.bmp")), 1);
    const std::vector<uint8_t> before = Bits();
    ui::ScopedModalRunner runner([](QDialog& d) {
        auto& dialog = static_cast<classlib::TemplateDialog&>(d);
        auto* brightness = dialog.ItemAs<QLineEdit>(1092);
        brightness->setText("40");
        // setText does not send editingFinished, which a user's typing would, so it is sent by
        // hand after each text.
        emit brightness->editingFinished();
        brightness->setText("300");
        emit brightness->editingFinished();
        // 300 is refused and the field goes back to the last accepted value, with the slider still
        // at 40. It is not cut to the nearest limit.
        EXPECT_EQ(dialog.GetItemText(1092), "40");
        EXPECT_EQ(dialog.ItemAs<QSlider>(1090)->value(), 40);
        EXPECT_EQ(dialog.ItemAs<QSlider>(1091)->minimum(), -127);
        dialog.ItemAs<QAbstractButton>(classlib::IDOK)->click();
        return classlib::IDOK;
    });
    EXPECT_TRUE(frame->RunCommand(rendrix::ID_CONTRAST));
    // The accepted 40 is what OK applies, so the picture has to differ from the loaded one.
    EXPECT_NE(Bits(), before);
}

TEST_F(Frame, MailSendsTheModelsPictureAndGivesTheWindowsBack) {
    standins::PathPrograms programs;
    // Registers the mail program with the helper, so the command runs it and its arguments can be
    // read back afterwards.
    ASSERT_TRUE(programs.Add(kMailProgram));
    EXPECT_FALSE(Enabled(rendrix::ID_FILE_SEND_MAIL)) << "no picture";
    ASSERT_EQ(frame->LoadPictureFile(WriteBitmap("mail.bmp")), 1);
    frame->Document().info.modelFileName = "room.k3d";
    QWidget other;
    // A second window is shown so that the test can see whether the command leaves it usable: it
    // must be enabled again once the mail command returns.
    other.show();
    EXPECT_TRUE(frame->RunCommand(rendrix::ID_FILE_SEND_MAIL));
    const auto calls = programs.Calls(kMailProgram);
    // Exactly one start of the mail program is expected. The size is asserted before calls[0][1]
    // is read.
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_GE(calls[0].size(), 2u);
    EXPECT_EQ(calls[0][1], "--attach");
    EXPECT_TRUE(other.isEnabled());
    // The picture is still loaded, so it is the running job alone that disables mailing here.
    frame->jobState = rendrix::jobRunning;
    EXPECT_FALSE(Enabled(rendrix::ID_FILE_SEND_MAIL));
}

} // namespace
