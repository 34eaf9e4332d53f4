// Saving and opening documents through the File menu handlers, with the dialogs answered.
#include "DocsFixture.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm_requests.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "documents/qw_main_docs.h"
#include "lighting/LIT_MAIN.h"
#include "parts/CurrentSelection.h"
#include "shell/AppHooks.h"
#include "shell/HostkitImports.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_view.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"
#include "view/qw_main_camera.h"
#include "viewpoints/Viw_LinePath.h"

#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_error.h>
#include <tltest/responders.h>
#include <tlos/msgbox.h>

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>

#include <cmath>
#include <map>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {
// Answers the model save dialog with a path and a comment, recording what it offered.
struct SaveDialogAnswer {
    SaveDialogAnswer(QString p, QString c) : path(std::move(p)), comment(std::move(c)) {}
    QString path, comment;
    bool accept = true;
    QString offeredName, offeredTitle;
    bool hadPreview = false;
    int shown = 0;
    ui::ScopedModalRunner runner{[this](QDialog& d) {
        ++shown;
        offeredTitle = d.windowTitle();
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
        auto* text = d.findChild<QPlainTextEdit*>(QStringLiteral("Comment"));
        auto* preview = d.findChild<QLabel*>(QStringLiteral("Preview"));
        EXPECT_TRUE(name && text && preview);
        if (!name || !text || !preview)
            return 0;
        offeredName = name->text();
        hadPreview = !preview->pixmap().isNull();
        if (!accept)
            return 0;
        name->setText(path);
        text->setPlainText(comment);
        d.accept();
        return d.result();
    }};
};

// Gives the part a texture whose picture is then deleted.
void GiveMissingTexture(int32_t part, const QString& picture) {
    QImage(4, 4, QImage::Format_RGB888).save(picture, "BMP");
    Kxi_SetPartsTexture(part, Kxi_CreateTexture(QFile::encodeName(picture).constData()));
    QFile::remove(picture);
}

bool StartsWithBitmap(const QString& path) {
    return ReadAll(path).startsWith("BM");
}
// The perspective pane as the engine draws it now.
QByteArray PerspectivePicture() {
    EXPECT_EQ(Kxi_Draw(3), 0);
    int32_t w = 0, h = 0, stride = 0;
    const uint8_t* pixels = nullptr;
    EXPECT_EQ(Kxi_GetDrawImage(3, &w, &h, &stride, &pixels), 0);
    return pixels ? QByteArray(reinterpret_cast<const char*>(pixels), stride * h) : QByteArray();
}

// Saves the model through the menu under `path` and opens it again from the recent files.
void SaveAndReopen(const QString& path) {
    {
        SaveDialogAnswer answer(path, QString());
        MainWindow::WriteMenu_Click(0);
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    MainWindow::FileNew(false);
    MainWindow::OpenFileName_Click(0);
    ASSERT_EQ(Shell().FilePath, path);
}

} // namespace

// A new model switches off the wizard menu switch that the start-up read from the registry.
TEST_F(Documents, ANewModelSwitchesTheWizardMenuOff) {
    Shell().WizardMenuSwitch = 1;
    MainWindow::FileNew(false);
    EXPECT_EQ(Shell().WizardMenuSwitch, 0);
}

// The names of walk paths drawn on the plan go on counting over a new model: only a start of the
// program counts from 1 again.
TEST_F(Documents, DrawnWalkPathNamesGoOnCountingOverANewModel) {
    View().LinePath.PathNameCounter = 0;
    EXPECT_EQ(Viw_LinePath::MakePathName(), QStringLiteral("軌跡01"));
    EXPECT_EQ(Viw_LinePath::MakePathName(), QStringLiteral("軌跡02"));
    MainWindow::FileNew(false);
    EXPECT_EQ(Viw_LinePath::MakePathName(), QStringLiteral("軌跡03"));
}

TEST_F(Documents, SaveThenOpenKeepsNameCommentAndPreview) {
    AddBoxPart("棚");
    Shell().EditFlag = 1;
    const QString path = File(QStringLiteral("room.k3d"));
    {
        SaveDialogAnswer answer(path, QStringLiteral("居間の案"));
        MainWindow::WriteMenu_Click(0); // untitled: asks for a name
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(answer.offeredTitle, QStringLiteral("名前を付けて保存"));
        EXPECT_EQ(answer.offeredName, QStringLiteral("無題.k3d"));
        EXPECT_TRUE(answer.hadPreview);
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(StartsWithBitmap(path));
    EXPECT_EQ(Shell().EditFlag, 0);
    EXPECT_EQ(Shell().FilePath, path);
    EXPECT_EQ(Shell().Comment, QStringLiteral("居間の案"));
    EXPECT_EQ(RegText("Files", "ManualSaveFile0"), path);
    EXPECT_EQ(RegText("Directories", "DataDir"), work);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("OpenFileName"), 0).Visible());

    // A second Ctrl+S overwrites without a dialog.
    Shell().EditFlag = 1;
    MainWindow::WriteMenu_Click(0);
    EXPECT_EQ(Shell().EditFlag, 0);

    MainWindow::FileNew(false);
    EXPECT_EQ(Kxi_GetChildPartsNum(0), 0);
    EXPECT_TRUE(Shell().FilePath.isEmpty());

    MainWindow::OpenFileName_Click(0);
    EXPECT_EQ(Shell().FilePath, path);
    EXPECT_EQ(Shell().Comment, QStringLiteral("居間の案"));
    ASSERT_EQ(Kxi_GetChildPartsNum(0), 1);
    char name[260] = {};
    Kxi_GetPartsName(Kxi_GetChildPartsIndex(0, 0), name);
    EXPECT_STREQ(name, "棚");
    // The saving product and application are recorded with the file.
    int32_t product = 0, application = 0;
    EXPECT_EQ(Kxi_GetExtendBlockDataEx(0, 4, &product), 0);
    EXPECT_EQ(Kxi_GetExtendBlockDataEx(0, 300, &application), 0);
    EXPECT_EQ(product, 10422);
    EXPECT_EQ(application, 4);
    int32_t w = 0, h = 0, bits = 0, length = 0;
    EXPECT_EQ(Kxi_GetBmpSize(QFile::encodeName(path).constData(), &w, &h, &bits, &length), 0);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
}

TEST_F(Documents, OverwriteQuestionAndReadOnlyChoiceReopenTheDialog) {
    AddBoxPart("a");
    Shell().EditFlag = 1;
    const QString existing = File(QStringLiteral("old.k3d"));
    const QString locked = File(QStringLiteral("locked.k3d"));
    for (const QString& p : {existing, locked}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous");
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadUser);
    // Locked first (refused), then the existing file (No), then again (Yes).
    QStringList answers = {locked, existing, existing};
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
        if (!name || shown >= answers.size())
            return 0;
        name->setText(answers[shown++]);
        d.accept();
        return d.result();
    });
    tltest::MessageBoxScript boxes({11, 7, 6});
    int16_t mode = MainWindow::kSaveAs;
    EXPECT_EQ(MainWindow::Mai_WriteQwFile(mode, true), 0);
    EXPECT_EQ(shown, 3);
    ASSERT_EQ(boxes.requests().size(), 3u);
    EXPECT_NE(boxes.requests()[0].text.find("読み取り専用ファイルのため保存ができません。"),
              std::string::npos);
    EXPECT_EQ(boxes.requests()[0].style & 0xF, 6);
    EXPECT_EQ(boxes.requests()[1].text, "同名ファイルが存在します。上書きしますか？");
    EXPECT_EQ(ReadAll(locked), QByteArray("previous"));
    EXPECT_TRUE(StartsWithBitmap(existing));
}

// Failures leave the previous file and the modified count as they were.
TEST_F(Documents, FailedSavesKeepThePreviousFileAndTheModifiedCount) {
    const int32_t part = AddBoxPart("a");
    const QString path = File(QStringLiteral("kept.k3d"));
    {
        SaveDialogAnswer answer(path, QStringLiteral("first"));
        Shell().EditFlag = 1;
        MainWindow::WriteMenu_Click(1);
    }
    const QByteArray before = ReadAll(path);
    ASSERT_FALSE(before.isEmpty());

    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<int32_t> answers;
        const char* message;
    } cases[] = {
        {"read-only document",
         [&] { QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser); },
         {11},
         "読み取り専用ファイルのため、上書き保存ができません。"},
        {"missing texture, cancelled",
         [&] {
             QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
             const QString tex = File(QStringLiteral("gone.bmp"));
             QImage(4, 4, QImage::Format_RGB888).save(tex, "BMP");
             Kxi_SetPartsTexture(part, Kxi_CreateTexture(QFile::encodeName(tex).constData()));
             QFile::remove(tex);
         },
         {2},
         "が参照できない為、保存に失敗しました。"},
        // The screen is asked before anything of the model.
        {"15-bit screen",
         [] { SetScreenColorBits(15); },
         {1},
         "２５６色モードでは、ファイルの保存ができません。"},
        // The preview is the perspective's: with the plan alone there is none to make.
        {"plan alone",
         [] {
             SetScreenColorBits(32);
             MainWindow::SplitMenu_Click(SplitLayout::Plan, 1);
         },
         {1},
         "パース図が表示されていないので保存できません。"},
    };
    for (const Case& c : cases) {
        c.arrange();
        Shell().EditFlag = 3;
        tltest::MessageBoxScript boxes(c.answers);
        int16_t mode = MainWindow::kSaveOverwrite;
        EXPECT_EQ(MainWindow::Mai_WriteQwFile(mode, true), -1) << c.what;
        ASSERT_EQ(boxes.requests().size(), 1u) << c.what;
        EXPECT_NE(boxes.requests()[0].text.find(c.message), std::string::npos)
            << c.what << ": " << boxes.requests()[0].text;
        EXPECT_EQ(Shell().EditFlag, 3) << c.what;
        EXPECT_EQ(ReadAll(path), before) << c.what;
        EXPECT_EQ(Shell().FilePath, path) << c.what;
    }
    SetScreenColorBits(32);
    MainWindow::SplitMenu_Click(SplitLayout::FourPanes, 1);

    // A folder that does not exist: the write error, and no file is left behind.
    const QString nowhere = File(QStringLiteral("no/such/folder/x.k3d"));
    {
        SaveDialogAnswer answer(nowhere, QString());
        tltest::MessageBoxScript boxes({11});
        Shell().EditFlag = 2;
        int16_t mode = MainWindow::kSaveAs;
        EXPECT_EQ(MainWindow::Mai_WriteQwFile(mode, true), -1);
        ASSERT_FALSE(boxes.requests().empty());
        EXPECT_NE(boxes.requests().back().text.find("書き込みができません。"), std::string::npos);
        EXPECT_EQ(boxes.requests().back().title, "確認");
    }
    EXPECT_EQ(Shell().EditFlag, 2);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_EQ(Shell().FilePath, path);
}

// An error raised on the way to the saved report: a save without the dialog ends at once with
// the path message, as an error before it would; after the dialog's OK the failing step is
// passed over and the save is done.
TEST_F(Documents, AnErrorBeforeTheSavedReportEndsOnlyASaveWithoutItsDialog) {
    AddBoxPart("a");
    const QString path = File(QStringLiteral("doc.k3d"));
    {
        SaveDialogAnswer first(path, QString());
        MainWindow::WriteMenu_Click(1);
    }
    ASSERT_EQ(Shell().FilePath, path);
    const auto keptHook = Hooks().SetStatusMessage;
    Hooks().SetStatusMessage = [](const QString&) { throw rt::Error(5); };
    const struct {
        const char* what;
        int16_t mode;
        int32_t result;
        int32_t editFlag; // after the save
        bool pathMessage;
    } rows[] = {
        {"overwrite, no dialog", MainWindow::kSaveOverwrite, -1, 3, true},
        {"save as, after the dialog", MainWindow::kSaveAs, 0, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SaveDialogAnswer answer(path, QString());
        tltest::MessageBoxScript boxes({1, 1, 1});
        Shell().EditFlag = 3;
        int16_t mode = r.mode;
        EXPECT_EQ(MainWindow::Mai_WriteQwFile(mode, true), r.result);
        EXPECT_EQ(Shell().EditFlag, r.editFlag);
        bool shown = false;
        for (const auto& q : boxes.requests())
            shown = shown || q.text.find("パスが見つからないため、上書き保存ができません。5") !=
                                 std::string::npos;
        EXPECT_EQ(shown, r.pathMessage);
    }
    Hooks().SetStatusMessage = keptHook;
}

// After the dialog's OK an error in a step of the failed save's report passes that step over:
// the save ends as not saved instead of the error leaving the save unfinished.
TEST_F(Documents, AnErrorInAFailedSavesReportIsPassedOverAfterTheDialog) {
    AddBoxPart("a");
    const QString nowhere = File(QStringLiteral("no/such/folder/x.k3d"));
    SaveDialogAnswer answer(nowhere, QString());
    std::vector<std::string> shown;
    platform::ScopedMessageBoxResponder boxes([&](const platform::MessageBoxRequest& q) -> int32_t {
        shown.push_back(q.text);
        if (q.text.find("書き込みができません。") != std::string::npos)
            throw rt::Error(5);
        return 1;
    });
    Shell().EditFlag = 2;
    int16_t mode = MainWindow::kSaveAs;
    int32_t result = 0;
    EXPECT_NO_THROW(result = MainWindow::Mai_WriteQwFile(mode, true));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(answer.shown, 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("書き込みができません。"), std::string::npos);
    EXPECT_EQ(Shell().EditFlag, 2);
    EXPECT_TRUE(Shell().FilePath.isEmpty());
}

TEST_F(Documents, MissingTextureOverwriteOffersASaveUnderAnotherName) {
    GiveMissingTexture(AddBoxPart("a"), File(QStringLiteral("gone.bmp")));
    Shell().FilePath = File(QStringLiteral("doc.k3d"));
    QFile f(Shell().FilePath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("previous");
    f.close();
    const QString other = File(QStringLiteral("other.k3d"));
    SaveDialogAnswer answer(other, QString());
    tltest::MessageBoxScript boxes({1});
    Shell().EditFlag = 1;
    int16_t mode = MainWindow::kSaveOverwrite;
    EXPECT_EQ(MainWindow::Mai_WriteQwFile(mode, true), 0);
    EXPECT_EQ(mode, MainWindow::kSaveAs);
    EXPECT_EQ(answer.shown, 1);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_NE(boxes.requests()[0].text.find("別名で保存しますか？"), std::string::npos);
    EXPECT_TRUE(StartsWithBitmap(other));
    EXPECT_EQ(ReadAll(File(QStringLiteral("doc.k3d"))), QByteArray("previous"));
    EXPECT_EQ(Shell().FilePath, other);
    EXPECT_EQ(Shell().EditFlag, 0);
}

// A forced save that ends on an error before its request leaves no force behind: the next save
// of a model with a missing file asks again instead of writing the broken reference unasked.
TEST_F(Documents, AForcedSaveEndedByAnErrorDoesNotForceTheNextSave) {
    GiveMissingTexture(AddBoxPart("a"), File(QStringLiteral("gone.bmp")));
    const QString first = File(QStringLiteral("first.k3d"));
    {
        int shown = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) -> int {
            // The forced retry's dialog fails: the save ends at once.
            if (++shown > 1)
                throw rt::Error(5);
            d.findChild<QLineEdit*>(QStringLiteral("FileName"))->setText(first);
            d.accept();
            return d.result();
        });
        tltest::MessageBoxScript boxes({1, 1});
        int16_t mode = MainWindow::kSaveAs;
        EXPECT_EQ(MainWindow::Mai_WriteQwFile(mode, true), -1);
        EXPECT_EQ(shown, 2);
    }
    const QString second = File(QStringLiteral("second.k3d"));
    SaveDialogAnswer answer(second, QString());
    tltest::MessageBoxScript boxes({2});
    Shell().EditFlag = 1;
    int16_t mode = MainWindow::kSaveAs;
    EXPECT_EQ(MainWindow::Mai_WriteQwFile(mode, true), -1);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_NE(boxes.requests()[0].text.find("強制保存を行いますか？"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_EQ(Shell().EditFlag, 1);
}

TEST_F(Documents, DamagedOrNewerFilesAreRefusedAndLeaveAnEmptyModel) {
    AddBoxPart("a");
    const QString good = File(QStringLiteral("good.k3d"));
    {
        SaveDialogAnswer answer(good, QString());
        Shell().EditFlag = 1;
        MainWindow::WriteMenu_Click(1);
    }
    QByteArray bytes = ReadAll(good);
    int32_t w = 0, h = 0, bits = 0, length = 0;
    ASSERT_EQ(Kxi_GetBmpSize(QFile::encodeName(good).constData(), &w, &h, &bits, &length), 0);
    struct Case {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"cut.k3d", bytes.left(length + 40)},
        {"garbage.k3d", QByteArray("not a model at all")},
        {"newer.k3d",
         [&] {
             QByteArray b = bytes;
             b[length + 8] = char(99); // a body version this program does not know
             return b;
         }()},
        {"flipped.k3d",
         [&] {
             QByteArray b = bytes;
             b[length + 100] = char(b[length + 100] ^ 0x10); // one bit of the body's header
             return b;
         }()},
    };
    for (const Case& c : cases) {
        const QString path = File(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        tltest::MessageBoxScript boxes({1});
        Channel().m_CmdType = 3;
        Channel().m_FilePath = path;
        CommandForm::ShowCommandFrm();
        EXPECT_FALSE(Channel().m_CmdResult) << c.name;
        ASSERT_EQ(boxes.requests().size(), 1u) << c.name;
        EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text),
                  QStringLiteral("ファイルのオープンに失敗しました。\nOpenFile ファイルの読み込みに失敗しました。") +
                      path + QStringLiteral("\nエラーが解消しない際には、TESSALUXを再起動してください｡ "))
            << c.name;
        EXPECT_EQ(Kxi_GetChildPartsNum(0), 0) << c.name;
        EXPECT_TRUE(Shell().FilePath.isEmpty()) << c.name;
    }
}

TEST_F(Documents, RecentItemsOfMissingOrEmptyEntries) {
    SetRegText("Files", "ManualSaveFile0", File(QStringLiteral("gone.k3d")));
    SetRegText("Files", "ManualSaveFile1", QString());
    {
        tltest::MessageBoxScript boxes({1});
        MainWindow::OpenFileName_Click(0);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text),
                  u' ' + File(QStringLiteral("gone.k3d")) +
                      QStringLiteral("　が見つかりませんでした。"));
    }
    MainWindow::OpenFileName_Click(1); // empty value: nothing at all
    EXPECT_EQ(RegText("Files", "ManualSaveFile0"), File(QStringLiteral("gone.k3d")));
}

// One file saved under its own folder and through a link to that folder is one recent entry.
// The recent list names a file as it was saved: through a linked folder it is another entry,
// and saving under a listed path again takes that entry to the top.
TEST_F(Documents, AFileSavedThroughALinkedFolderIsListedUnderThatPath) {
    AddBoxPart("a");
    const QString real = File(QStringLiteral("real"));
    ASSERT_TRUE(QDir().mkpath(real));
    const QString link = File(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(real, link));
    const QString viaReal = real + QStringLiteral("/room.k3d"),
                  viaLink = link + QStringLiteral("/room.k3d");
    struct Step {
        QString saved, second;
    } steps[] = {{viaReal, QString()}, {viaLink, viaReal}, {viaReal, viaLink}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.saved.toStdString());
        const bool exists = QFileInfo::exists(step.saved);
        tltest::MessageBoxScript overwrite(exists ? std::vector<int32_t>{6}
                                                  : std::vector<int32_t>{});
        SaveDialogAnswer answer(step.saved, QString());
        Shell().EditFlag = 1;
        MainWindow::WriteMenu_Click(1);
        ASSERT_EQ(answer.shown, 1);
        EXPECT_EQ(RegText("Files", "ManualSaveFile0"), step.saved);
        EXPECT_EQ(overwrite.requests().size(), exists ? 1u : 0u);
        EXPECT_EQ(RegText("Files", "ManualSaveFile1"), step.second);
        EXPECT_TRUE(RegText("Files", "ManualSaveFile2").isEmpty());
    }
}

TEST_F(Documents, AutoSaveItemOpensUntitled) {
    AddBoxPart("a");
    const QString copy = File(QStringLiteral("自動保存_20240315_143005.K3D"));
    {
        SaveDialogAnswer answer(copy, QString());
        Shell().EditFlag = 1;
        MainWindow::WriteMenu_Click(1);
    }
    SetRegText("Files", "AutoSaveFile0", copy);
    MainWindow::FileNew(false);
    MainWindow::AutoSaveFile_Click(0);
    EXPECT_EQ(Kxi_GetChildPartsNum(0), 1);
    EXPECT_TRUE(Shell().FilePath.isEmpty());
    EXPECT_EQ(CommandForm::getFileKind(), -1);
    // A following Ctrl+S asks for a name.
    SaveDialogAnswer answer(File(QStringLiteral("named.k3d")), QString());
    Shell().EditFlag = 1;
    MainWindow::WriteMenu_Click(0);
    EXPECT_EQ(answer.shown, 1);
}

// New forgets that the orthographic panes were painted: they show no caption or camera marks
// until each is painted again. The perspective keeps its flag.
TEST_F(Documents, NewForgetsTheOrthographicPanesWerePainted) {
    View().PanePainted.fill(true);
    Shell().EditFlag = 0;
    MainWindow::InitMenu_Click();
    EXPECT_EQ(View().PanePainted, (std::array<bool, 4>{false, false, false, true}));
    View().PanePainted.fill(false);
}

// A new document starts with the default light and the two fill lights it sets, whatever lights
// the last model had and however often New is chosen: from the empty model kept at the start,
// and without it (its folder emptied under the program), when the model's parts are deleted.
TEST_F(Documents, NewStartsWithOnlyItsOwnLights) {
    auto names = [] {
        QStringList out;
        char name[KX_TEXT_CAPACITY] = {};
        for (int32_t l = Kxi_GetTopLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name))
            out << QString::fromUtf8(name);
        return out;
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        if (round == 2) {
            ASSERT_TRUE(QFile::remove(Shell().TempWorkDir + QStringLiteral("/~qwpriv/empty.k3d")));
        }
        const KxLightRecord lamp{};
        ASSERT_EQ(Kxi_SetLight(Kxi_CreateLight(), &lamp, "室内灯"), 0);
        AddBoxPart("a");
        Shell().EditFlag = 0;
        MainWindow::InitMenu_Click();
        const QStringList lights = names();
        EXPECT_EQ(lights.size(), 3) << lights.join(u',').toStdString();
        EXPECT_FALSE(lights.contains(QStringLiteral("室内灯")));
        EXPECT_EQ(lights.count(QStringLiteral("補助光源")), 1);
        EXPECT_EQ(lights.count(QStringLiteral("補助光源2")), 1);
    }
}

TEST_F(Documents, NewAsksToSaveOnlyAChangedModel) {
    MainWindow::InitMenu_Click(); // empty model: no question
    AddBoxPart("a");
    Shell().EditFlag = 1;
    {
        tltest::MessageBoxScript boxes({2}); // Cancel
        MainWindow::InitMenu_Click();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "変更を保存しますか？");
        EXPECT_EQ(boxes.requests()[0].title, "保存確認");
        EXPECT_EQ(Kxi_GetChildPartsNum(0), 1);
    }
    {
        tltest::MessageBoxScript boxes({7}); // No
        MainWindow::InitMenu_Click();
        EXPECT_EQ(Kxi_GetChildPartsNum(0), 0);
        EXPECT_EQ(Shell().EditFlag, 0);
    }
}

// A model opened from a file and emptied by the user still differs from that file: closing it
// loses the deletion. Only an empty untitled model, or an unchanged one, has nothing to lose.
TEST_F(Documents, AnEmptiedFilesModelStillHasChangesToLose) {
    const QString path = File(QStringLiteral("kept.k3d"));
    const struct {
        bool holdsPart, fromFile, edited, asks;
    } cases[] = {
        {false, true, true, true},   {true, false, true, true},  {true, true, true, true},
        {false, false, true, false}, {true, true, false, false}, {false, true, false, false},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.holdsPart ? "holding a part" : "empty") +
                                 (c.fromFile ? ", from a file" : ", untitled") +
                                 (c.edited ? ", changed" : ", unchanged");
        MainWindow::FileNew(false);
        if (c.holdsPart)
            AddBoxPart("a");
        SetFilePath(c.fromFile ? path : QString());
        Shell().EditFlag = c.edited ? 1 : 0;
        EXPECT_EQ(MainWindow::HasChangesToLose(), c.asks) << name;
        tltest::MessageBoxScript boxes({2}); // Cancel
        MainWindow::InitMenu_Click();
        EXPECT_EQ(boxes.requests().size(), c.asks ? 1u : 0u) << name;
    }
}

// A step left to undo is asked about as the modified mark is: a view change marks nothing, yet
// the file keeps the view it was saved with. An empty model asks nothing.
TEST_F(Documents, AViewChangeLeftToUndoIsAskedAboutBeforeANewModel) {
    const struct {
        bool holdsPart, viewStep, asks;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        const std::string name = std::string(c.holdsPart ? "holding a part" : "empty") +
                                 (c.viewStep ? ", a view step" : ", no step");
        MainWindow::FileNew(false);
        if (c.holdsPart)
            AddBoxPart("a");
        Shell().EditFlag = 0;
        if (c.viewStep) {
            Undo().BeginRecording(7, QStringLiteral("視点変更"), QStringLiteral("test"));
            QW_MAIN::CameraAngles s;
            QW_MAIN::GetCameraState(0, 0, s);
            s.Elevation += 10;
            QW_MAIN::SetCameraState(0, 0, s);
            Undo().EndRecording();
        }
        ASSERT_EQ(Shell().EditFlag, 0) << name;
        ASSERT_EQ(Undo().UndoLevel(), c.viewStep ? 1 : 0) << name;
        tltest::MessageBoxScript boxes({2}); // Cancel
        MainWindow::InitMenu_Click();
        EXPECT_EQ(boxes.requests().size(), c.asks ? 1u : 0u) << name;
        EXPECT_EQ(Kxi_GetChildPartsNum(0), c.asks ? 1 : 0) << name << ": Cancel keeps the model";
    }
}

TEST_F(Documents, OpenDialogShowsCommentAndRemembersTheFolder) {
    AddBoxPart("a");
    const QString path = File(QStringLiteral("shown.k3d"));
    {
        SaveDialogAnswer answer(path, QStringLiteral("見せる"));
        Shell().EditFlag = 1;
        MainWindow::WriteMenu_Click(1);
    }
    SetRegText("Directories", "DataDir", QStringLiteral("/elsewhere"));
    QString comment, group;
    // The common dialogs library's file dialog, with its comment box.
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto& fd = dynamic_cast<QFileDialog&>(d);
        group = d.findChild<QGroupBox*>(QStringLiteral("2000"))->title();
        emit fd.currentChanged(path);
        comment = d.findChild<QPlainTextEdit*>(QStringLiteral("2"))->toPlainText();
        fd.selectFile(path);
        QMetaObject::invokeMethod(&fd, "accept", Qt::DirectConnection);
        return d.result();
    });
    MainWindow::OpenMenu_Click();
    EXPECT_EQ(group, QStringLiteral("コメント"));
    EXPECT_EQ(comment, QStringLiteral("見せる"));
    EXPECT_EQ(Shell().FilePath, path);
    EXPECT_EQ(RegText("Directories", "DataDir"), work);
    EXPECT_EQ(Kxi_GetChildPartsNum(0), 1);
}

TEST_F(Documents, FloorPlanDocumentsGoToTheFloorPlanProgram) {
    AddBoxPart("a");
    const QString plan = File(QStringLiteral("house.zrd"));
    QFile(plan).open(QIODevice::WriteOnly);
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto& fd = dynamic_cast<QFileDialog&>(d);
        fd.selectFile(plan);
        QMetaObject::invokeMethod(&fd, "accept", Qt::DirectConnection);
        return d.result();
    });
    tltest::MessageBoxScript boxes({1});
    MainWindow::OpenMenu_Click();
    // Without the floor-plan program the hand-off fails; the 3D model stays.
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "間取りファイルのオープンに失敗しました。");
    EXPECT_EQ(Kxi_GetChildPartsNum(0), 1);
    EXPECT_EQ(RegText("Directories", "DataDir"), work);
}

TEST_F(Documents, TemporarySavesLeaveTheDocumentAsItWas) {
    AddBoxPart("a");
    Shell().FilePath = File(QStringLiteral("mine.k3d"));
    Shell().Comment = QStringLiteral("mine");
    Shell().EditFlag = 4;
    const QString temp = File(QStringLiteral("hand-off.k3d"));
    for (int16_t mode : {MainWindow::kSaveTemp, MainWindow::kSaveTempSmall}) {
        QFile::remove(temp);
        EXPECT_TRUE(MainWindow::Mai_SaveTempQwmFile(temp, false, mode)) << mode;
        EXPECT_TRUE(StartsWithBitmap(temp));
        EXPECT_EQ(Shell().FilePath, File(QStringLiteral("mine.k3d")));
        EXPECT_EQ(Shell().EditFlag, 4);
        EXPECT_TRUE(RegText("Files", "ManualSaveFile0").isEmpty());
    }
    // Mode 8 carries a 200 x 150 picture.
    int32_t w = 0, h = 0, bits = 0, length = 0;
    Kxi_GetBmpSize(QFile::encodeName(temp).constData(), &w, &h, &bits, &length);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
}

// A temporary save needs the perspective pane for its preview: from one plan or elevation pane
// it shows the four panes first; the perspective alone, a two-pane layout and the rendering
// run's save keep the layout. A minimised window is restored for the save.
TEST_F(Documents, ATemporarySaveFromOneOrthographicPaneShowsTheFourPanes) {
    AddBoxPart("a");
    const QString temp = File(QStringLiteral("hand-off.k3d"));
    const struct {
        SplitLayout before;
        int16_t mode;
        SplitLayout after;
    } cases[] = {
        {SplitLayout::Plan, MainWindow::kSaveTemp, SplitLayout::FourPanes},
        {SplitLayout::Side, MainWindow::kSaveTempSmall, SplitLayout::FourPanes},
        {SplitLayout::FrontBack, MainWindow::kSaveTemp, SplitLayout::FourPanes},
        {SplitLayout::Perspective, MainWindow::kSaveTemp, SplitLayout::Perspective},
        {SplitLayout::PlanAndPerspective, MainWindow::kSaveTemp, SplitLayout::PlanAndPerspective},
        {SplitLayout::Plan, MainWindow::kSaveTempNoPlan, SplitLayout::Plan},
    };
    for (const auto& c : cases) {
        MainWindow::SplitMenu_Click(c.before, 1);
        ASSERT_EQ(Shell().SplitMode, c.before);
        tltest::MessageBoxScript boxes({1, 1});
        const bool saved = MainWindow::Mai_SaveTempQwmFile(temp, false, c.mode);
        EXPECT_EQ(Shell().SplitMode, c.after) << int(c.before) << " " << c.mode;
        if (c.after != SplitLayout::Plan) {
            EXPECT_TRUE(saved) << int(c.before) << " " << c.mode;
        }
    }
    MainWindow::SplitMenu_Click(SplitLayout::FourPanes, 1);
    MainWindowForm& w = MainWindowForm::Instance();
    w.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(w.isMinimized());
    ASSERT_TRUE(MainWindow::Mai_SaveTempQwmFile(temp, false, MainWindow::kSaveTemp));
    EXPECT_FALSE(w.isMinimized());
}

// The background picture copied beside an export's textures: under its own name less the last
// four characters or under "qwtex_bk", converted or copied by the texture format; nothing without
// a background picture that exists, nothing for an unknown format.
TEST_F(Documents, TheBackgroundPictureIsCopiedByTheTextureFormat) {
    const QString picture = File(QStringLiteral("garden.bmp"));
    QImage image(8, 6, QImage::Format_RGB888);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture, "BMP"));
    // A picture of another kind under a bitmap's name is copied as it is.
    const QString other = File(QStringLiteral("sky.bmp"));
    ASSERT_TRUE(image.save(other, "PNG"));
    const QString folder = File(QStringLiteral("textures"));
    const int32_t format = Shell().VRMLTextureFormat;
    const struct {
        const char* what;
        int32_t kind;
        QString image;
        int32_t format;
        bool fixedName;
        QString folder;
        QString made;      // empty: nothing is made
        QByteArray starts; // the made file's first bytes
    } cases[] = {
        {"bitmap copy", 1, other, 1, false, folder, QStringLiteral("sky.bmp"), ReadAll(other)},
        {"fixed name", 1, picture, 1, true, folder + u'/', QStringLiteral("qwtex_bk.bmp"), ReadAll(picture)},
        {"jpeg", 1, picture, 0, false, folder, QStringLiteral("garden.jpg"), QByteArray("\xFF\xD8", 2)},
        {"png", 1, picture, 3, true, folder, QStringLiteral("qwtex_bk.png"), QByteArray("\x89PNG", 4)},
        {"unknown format", 1, picture, 2, false, folder, QString(), {}},
        {"colour background", 0, picture, 1, false, folder, QString(), {}},
        {"missing picture", 1, File(QStringLiteral("gone.bmp")), 1, false, folder, QString(), {}},
    };
    for (const auto& c : cases) {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        Kxi_SetBackInfo(c.kind, 0, QFile::encodeName(c.image).constData());
        Shell().VRMLTextureFormat = c.format;
        MainWindow::Mai_CopyBackImage(c.folder, c.fixedName);
        const QStringList made = QDir(folder).entryList(QDir::Files);
        if (c.made.isEmpty()) {
            EXPECT_TRUE(made.isEmpty()) << c.what << ": " << made.join(u' ').toStdString();
            continue;
        }
        EXPECT_EQ(made, QStringList{c.made}) << c.what;
        const QByteArray bytes = ReadAll(QDir(folder).filePath(c.made));
        EXPECT_TRUE(bytes.startsWith(c.starts)) << c.what;
        if (c.format == 1) {
            EXPECT_EQ(bytes, c.starts) << c.what << ": the bytes unchanged";
        }
    }
    Shell().VRMLTextureFormat = format;
    Kxi_SetBackInfo(0, 0, "");
}

// A picture a hand-off prepared serves its own save only: the next hand-off that prepares none
// draws its own rather than taking the earlier, smaller picture of another moment.
TEST_F(Documents, APreparedPictureServesOneSaveOnly) {
    AddBoxPart("a");
    const QString temp = File(QStringLiteral("hand-off.k3d"));
    auto pictureSize = [&] {
        int32_t w = 0, h = 0, bits = 0, length = 0;
        Kxi_GetBmpSize(QFile::encodeName(temp).constData(), &w, &h, &bits, &length);
        return QSize(w, h);
    };
    ASSERT_TRUE(MainWindow::Mai_SaveTempQwmFile(temp, false, MainWindow::kSaveTemp));
    const QSize own = pictureSize();
    ASSERT_NE(own, QSize(200, 150));

    Docs().PreparedSaveImage = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~tvrsave.tmp"));
    MainWindow::PrepareSaveImage(MainWindow::kSaveTempSmall, Docs().PreparedSaveImage,
                                 Docs().PreparedSaveFloorTab);
    ASSERT_TRUE(MainWindow::Mai_SaveTempQwmFile(temp, false, MainWindow::kSaveTempSmall));
    EXPECT_EQ(pictureSize(), QSize(200, 150));
    EXPECT_FALSE(QFileInfo::exists(Docs().PreparedSaveImage));

    ASSERT_TRUE(MainWindow::Mai_SaveTempQwmFile(temp, false, MainWindow::kSaveTemp));
    EXPECT_EQ(pictureSize(), own);
}

// The thumbnail a model file carries is the one drawn for it: a hand-off's temporary file, which
// draws none, does not take the one left from the save before it.
TEST_F(Documents, AHandOffsFileCarriesNoThumbnailOfTheSaveBeforeIt) {
    AddBoxPart("a");
    auto extract = HOSTKIT_FN(HKIT_GetPNGThumbImage);
    ASSERT_NE(extract, nullptr);
    const std::string out = QFile::encodeName(File(QStringLiteral("thumb-out.png"))).toStdString();
    auto carriesThumbnail = [&](const QString& model) {
        int32_t tag = -1;
        return extract(QFile::encodeName(model).constData(), out.c_str(), &tag) == 1;
    };
    Shell().FilePath = File(QStringLiteral("mine.k3d"));
    int16_t mode = MainWindow::kSaveOverwrite;
    ASSERT_EQ(MainWindow::Mai_WriteQwFile(mode, true), 0);
    ASSERT_TRUE(carriesThumbnail(Shell().FilePath));

    const QString temp = File(QStringLiteral("hand-off.k3d"));
    for (int16_t m : {MainWindow::kSaveTemp, MainWindow::kSaveTempNoPlan,
                      MainWindow::kSaveTempSmall}) {
        QFile::remove(temp);
        ASSERT_TRUE(MainWindow::Mai_SaveTempQwmFile(temp, false, m)) << m;
        EXPECT_FALSE(carriesThumbnail(temp)) << m;
    }
}

// A perspective pane the engine cannot render into a picture still gives every saved model file
// its preview in front: a plain picture of the size the save asks for, and the model behind it
// opens as saved.
TEST_F(Documents, AModelSavedWhileThePaneRendersNoPictureStillBeginsWithOne) {
    struct NoPicture : view::ViewEngine {
        int32_t OutputRenderingImageToFile(int32_t, const std::string&) override { return -1; }
    } engine;
    view::ScopedViewEngine scoped(engine);
    AddBoxPart("棚");
    const struct {
        int16_t mode;
        QSize picture;
    } rows[] = {
        {MainWindow::kSaveOverwrite, {100, 63}},
        {MainWindow::kSaveTemp, {100, 63}},
        {MainWindow::kSaveTempSmall, {200, 150}},
    };
    for (const auto& r : rows) {
        const QString path = File(QStringLiteral("mode%1.k3d").arg(r.mode));
        Shell().FilePath = path;
        int16_t mode = r.mode;
        ASSERT_EQ(MainWindow::Mai_WriteQwFile(mode, false), 0) << r.mode;
        ASSERT_TRUE(StartsWithBitmap(path)) << r.mode;
        int32_t w = 0, h = 0, bits = 0, length = 0;
        Kxi_GetBmpSize(QFile::encodeName(path).constData(), &w, &h, &bits, &length);
        EXPECT_EQ(QSize(w, h), r.picture) << r.mode;
        const int32_t top =
            Kxi_LoadFile(0, QFile::encodeName(path).constData(), nullptr, length, nullptr);
        EXPECT_GT(top, 0) << r.mode;
    }
}

// A forced save after a missing texture starts again with the picture the hand-off prepared.
TEST_F(Documents, AForcedTemporarySaveKeepsThePreparedPicture) {
    GiveMissingTexture(AddBoxPart("a"), File(QStringLiteral("gone.bmp")));
    const QString temp = File(QStringLiteral("hand-off.k3d"));
    Docs().PreparedSaveImage = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~tvrsave.tmp"));
    MainWindow::PrepareSaveImage(MainWindow::kSaveTempSmall, Docs().PreparedSaveImage,
                                 Docs().PreparedSaveFloorTab);
    tltest::MessageBoxScript boxes({1});
    ASSERT_TRUE(MainWindow::Mai_SaveTempQwmFile(temp, false, MainWindow::kSaveTemp));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_NE(boxes.requests()[0].text.find("強制保存を行いますか？"), std::string::npos);
    int32_t w = 0, h = 0, bits = 0, length = 0;
    Kxi_GetBmpSize(QFile::encodeName(temp).constData(), &w, &h, &bits, &length);
    EXPECT_EQ(QSize(w, h), QSize(200, 150));
    EXPECT_FALSE(QFileInfo::exists(Docs().PreparedSaveImage));
}

// A large rendering is thinned for the preview, not smoothed: the favourite's 300 x 189 drawing
// of the perspective pane becomes every third pixel of every third row.
TEST_F(Documents, TheFavouritesPreviewIsItsDrawingThinnedByThree) {
    AddBoxPart("棚");
    const QString drawn = File(QStringLiteral("drawn.bmp"));
    ASSERT_TRUE(QW_MAIN::BeginViewDrawMode(3, 1));
    Kxi_SetScreenSize(3, 300, 189);
    QW_MAIN::RedrawView(3, false);
    QW_MAIN::SaveViewImageToFile(3, drawn, 0, 0, 0);
    Kxi_SetScreenSize(3, view::PaneWidth(3), view::PaneHeight(3));
    QW_MAIN::EndViewDrawTarget(3);
    QString picture = File(QStringLiteral("favourite.bmp"));
    int32_t floorTab = 0;
    MainWindow::PrepareSaveImage(MainWindow::kSaveFavourite, picture, floorTab);
    const QImage full(drawn), thin(picture);
    ASSERT_EQ(full.size(), QSize(300, 189));
    ASSERT_EQ(thin.size(), QSize(100, 63));
    QSet<QRgb> colours;
    int differ = 0;
    for (int y = 0; y < thin.height(); ++y)
        for (int x = 0; x < thin.width(); ++x) {
            colours.insert(full.pixel(3 * x, 3 * y));
            differ += thin.pixel(x, y) != full.pixel(3 * x, 3 * y);
        }
    ASSERT_GE(colours.size(), 2) << "the box is drawn";
    EXPECT_EQ(differ, 0);
}

// A picture that cannot be copied to its place is noted in the application log.
TEST_F(Documents, AFailedPictureCopyIsNotedInTheApplicationLog) {
    AddBoxPart("a");
    const QString log = File(QStringLiteral("3dcr.log"));
    QW_MAIN::StartAppLog(log, true);
    const bool logging = Shell().m_Logging;
    SetApplicationLogging(true);
    QString picture = File(QStringLiteral("no such folder/~tvrsave.tmp"));
    int32_t floorTab = 0;
    MainWindow::PrepareSaveImage(MainWindow::kSaveTempSmall, picture, floorTab);
    SetApplicationLogging(logging);
    EXPECT_FALSE(QFileInfo::exists(picture));
    EXPECT_TRUE(ReadAll(log).contains("FileCopy Err.")) << ReadAll(log).toStdString();
}

// Only the document itself is offered under its file name; a level is offered as untitled.
TEST_F(Documents, OnlyTheWholeDocumentIsOfferedUnderItsOwnName) {
    AddBoxPart("a");
    Shell().FilePath = File(QStringLiteral("house.qwm"));
    const struct {
        int16_t item;
        const char* offered;
    } cases[] = {{1, "house.qwm"}, {2, "無題.k3d"}};
    for (const auto& c : cases) {
        SaveDialogAnswer answer{QString(), QString()};
        answer.accept = false;
        MainWindow::WriteMenu_Click(c.item);
        EXPECT_EQ(answer.shown, 1) << c.item;
        EXPECT_EQ(answer.offeredName, QString::fromUtf8(c.offered)) << c.item;
    }
    EXPECT_EQ(Shell().FilePath, File(QStringLiteral("house.qwm")));
}

TEST_F(Documents, FavouritePartsAreSavedWithTheirAttributesButWithoutTheirWizardData) {
    const int32_t part = AddBoxPart("椅子");
    const char data[] = "wizard parameters";
    ASSERT_EQ(Kxi_SetWizardEx(part, 7, "wiz", "/bin/wiz", sizeof data, data), 0);
    // The attribute entries, the attribute record and the part's further information block.
    const std::map<int32_t, QByteArray> attributes = {
        {321, QByteArray("\x01\0\0\0\x0f\0\0\0\x02\0\0\0A", 13)},
        {322, QByteArray(232, '\x22')},
        {323, QByteArray("more", 4)}};
    for (const auto& [n, bytes] : attributes)
        ASSERT_EQ(Kxi_SetPartsExtendBlockDataEx(part, n, bytes.constData(), bytes.size()), 0);
    CurrentSelection().SelectedPart = part;
    QString saved;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
        EXPECT_EQ(name->text(), QStringLiteral("椅子.k3d"));
        d.accept();
        return d.result();
    });
    Shell().EditFlag = 1;
    int16_t mode = MainWindow::kSaveFavourite;
    ASSERT_EQ(MainWindow::Mai_WriteQwFile(mode, true), 0);
    const QString file =
        QDir::cleanPath(KxRegist().DataDir() + QStringLiteral("PARTS/Zore/99MYPRTS/椅子.k3d"));
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(file.startsWith(dataDir));
    EXPECT_TRUE(Shell().FilePath.isEmpty()); // the document itself stays untitled
    EXPECT_TRUE(RegText("Files", "ManualSaveFile0").isEmpty());
    EXPECT_EQ(Kxi_GetWizardID(part), 7); // the model keeps its wizard data
    EXPECT_EQ(CurrentSelection().SelectedPart, part);
    // The file does not.
    MainWindow::FileNew(false);
    int32_t w = 0, h = 0, bits = 0, length = 0;
    Kxi_GetBmpSize(QFile::encodeName(file).constData(), &w, &h, &bits, &length);
    const int32_t top =
        Kxi_LoadFile(0, QFile::encodeName(file).constData(), nullptr, length, nullptr);
    ASSERT_GT(top, 0);
    EXPECT_LT(Kxi_GetWizardID(top), 1);
    // The attributes travel in the file's head, where a load of the part finds them.
    for (const auto& [n, bytes] : attributes) {
        int32_t size = 0;
        ASSERT_EQ(Kxi_GetExtendBlockEx(top, n, &size), 0) << n;
        QByteArray read(size, '\0');
        Kxi_GetExtendBlockDataEx(top, n, read.data());
        EXPECT_EQ(read, bytes) << n;
    }
}

// A favourite is drawn as the level on its own, the views fitted to it; afterwards the level
// is the one before and the part is still selected.
TEST_F(Documents, AFavouriteIsDrawnWithTheViewsFittedToIt) {
    AddBoxPart("床");
    const int32_t part = AddBoxPart("棚");
    QW_MAIN::CameraAngles far;
    QW_MAIN::GetCameraState(0, 0, far);
    far.Distance = 1e6f;
    QW_MAIN::SetCameraState(0, 0, far);
    CurrentSelection().SelectedPart = part;
    Kxi_SelectParts(part);
    ui::ScopedModalRunner runner([](QDialog& d) {
        d.accept();
        return d.result();
    });
    int16_t mode = MainWindow::kSaveFavourite;
    ASSERT_EQ(MainWindow::Mai_WriteQwFile(mode, false), 0);
    QW_MAIN::CameraAngles after;
    QW_MAIN::GetCameraState(0, 0, after);
    EXPECT_LT(after.Distance, 1e5f) << "fitted to the part";
    EXPECT_EQ(CurrentSelection().LevelPart, 0);
    EXPECT_EQ(CurrentSelection().SelectedPart, part);
}

// The level's own file leaves the document's changes to be saved: its file, or the untitled
// model, still lacks them.
TEST_F(Documents, SavingTheCurrentLevelKeepsTheUndoHistoryAndTheChangesToSave) {
    AddBoxPart("a");
    Undo().BeginRecording(1, QStringLiteral("追加"), QStringLiteral("test"));
    AddBoxPart("b");
    Undo().EndRecording();
    ASSERT_EQ(Undo().UndoLevel(), 1);
    Shell().EditFlag = 1;
    {
        SaveDialogAnswer answer(File(QStringLiteral("level.k3d")), QString());
        MainWindow::WriteMenu_Click(2);
        EXPECT_EQ(answer.offeredTitle, QStringLiteral("現在の階層を保存"));
    }
    EXPECT_TRUE(QFileInfo::exists(File(QStringLiteral("level.k3d"))));
    EXPECT_EQ(Undo().UndoLevel(), 1);
    EXPECT_TRUE(Shell().FilePath.isEmpty());
    EXPECT_TRUE(MainWindow::HasChangesToLose());
    {
        SaveDialogAnswer answer(File(QStringLiteral("whole.k3d")), QString());
        MainWindow::WriteMenu_Click(1);
    }
    EXPECT_EQ(Undo().UndoLevel(), 0);
}

// A saved model opens with the camera it was saved with, the pane drawn as it was: the walk
// paths listed again on the way do not move it to a path's start, and the walk round circles
// the opened model.
TEST_F(Documents, AnOpenedModelShowsTheViewItWasSavedWith) {
    struct Camera {
        KxVec3 eye{}, dir{};
    };
    auto camera = [](int32_t list) {
        Camera c;
        float fov = 0, bank = 0, dist = 0;
        char name[1024] = {};
        Kxi_GetView(list, 0, &c.eye, &c.dir, &fov, &bank, &dist, name);
        return c;
    };
    const int32_t part = AddBoxPart("離れ");
    const KxVec3 far{30000, 24000, 0}, none{0, 0, 0}, one{1, 1, 1};
    Kxi_SetPartsOffset(part, &far, &none, &one);
    Kxi_ViewWholePerspective(1, 0, 1.0f);
    const Camera saved = camera(0);
    const QByteArray look = PerspectivePicture();
    ASSERT_FALSE(look.isEmpty());
    const QString path = File(QStringLiteral("far.k3d"));
    SaveAndReopen(path);
    if (HasFatalFailure())
        return;
    const Camera opened = camera(0);
    EXPECT_NEAR(opened.eye.x, saved.eye.x, 1.0);
    EXPECT_NEAR(opened.eye.y, saved.eye.y, 1.0);
    EXPECT_NEAR(opened.eye.z, saved.eye.z, 1.0);
    EXPECT_NEAR(opened.dir.x, saved.dir.x, 1e-3);
    EXPECT_NEAR(opened.dir.y, saved.dir.y, 1e-3);
    EXPECT_TRUE(PerspectivePicture() == look) << "the pane shows the model as it was saved";
    const int32_t walkRound = QW_UICTL::FindLocusPath();
    ASSERT_GE(walkRound, 2);
    const Camera start = camera(walkRound);
    // Its first key looks at the middle of the far part, not at the empty document's origin.
    const double toMiddleX = 30000 - start.eye.x, toMiddleY = 24000 - start.eye.y;
    const double along = toMiddleX * start.dir.x + toMiddleY * start.dir.y;
    const double across = std::abs(toMiddleX * start.dir.y - toMiddleY * start.dir.x);
    EXPECT_GT(along, 0);
    EXPECT_LT(across, 0.05 * along);
}

// A saved model opens looking as it was saved: the same lights, switched and lit alike, and the
// same picture in the perspective pane.
TEST_F(Documents, AReopenedModelHasTheLightsAndLookItWasSavedWith) {
    struct Light {
        QString name;
        QByteArray record;
        int32_t on, shade;
    };
    auto lights = [] {
        std::vector<Light> out;
        char name[KX_TEXT_CAPACITY] = {};
        for (int32_t l = Kxi_GetTopLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name)) {
            KxLightRecord r{};
            char n[KX_TEXT_CAPACITY] = {};
            Kxi_GetLight(l, &r, n);
            out.push_back({QString::fromUtf8(n),
                           QByteArray(reinterpret_cast<const char*>(&r), sizeof r),
                           Kxi_GetLightSwitch(l), Kxi_GetShadeModeForRayTrace(l)});
        }
        return out;
    };
    const auto picture = PerspectivePicture;
    const int32_t shelf = AddBoxPart("棚");
    KxColorInfo grey{};
    for (int i = 0; i < 3; ++i)
        grey.ambient[i] = grey.diffuse[i] = 0.5f;
    grey.opacity = 1;
    const int32_t colour = Kxi_CreateColor();
    Kxi_SetColor(colour, &grey, "灰");
    Kxi_SetShapeColor(Kxi_GetPartsModelIndex(shelf), 0, colour);
    // A warm lamp before the shelf, lit as the program lights a light part.
    const int32_t lamp = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(lamp, "照明");
    KxExtendLightInfo warm{};
    warm.version = 2;
    warm.light = LIT_MAIN::NewLightRecord();
    warm.light.kind = 1;
    warm.light.diffuse[0] = 0.3f;
    warm.light.diffuse[1] = 0.2f;
    warm.light.diffuse[2] = 0.05f;
    warm.light.ambient[0] = warm.light.ambient[1] = warm.light.ambient[2] = 0;
    warm.light.location[1] = -3000; // before the shelf's front, which the pane shows
    warm.light.location[2] = 300;
    warm.light.attenuation[0] = 1; // undimmed by the distance
    warm.light.attenuation[1] = warm.light.attenuation[2] = 0;
    warm.lightSwitch = 1;
    ASSERT_GE(Kxi_SetExtendLightInfoEx(lamp, &warm), 0);
    int32_t top = -1;
    LIT_MAIN::RefreshPartsLights(top, true);
    Kxi_ViewWholePerspective(1, 0, 1.0f);
    const std::vector<Light> saved = lights();
    const QByteArray look = picture();
    ASSERT_FALSE(look.isEmpty());
    const QString path = File(QStringLiteral("lit.k3d"));
    SaveAndReopen(path);
    if (HasFatalFailure())
        return;
    // The camera is not what is compared: the same whole view shows the lighting alike.
    Kxi_ViewWholePerspective(1, 0, 1.0f);
    EXPECT_TRUE(picture() == look);
    const std::vector<Light> opened = lights();
    ASSERT_EQ(opened.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(saved[i].name.toStdString());
        EXPECT_EQ(opened[i].name, saved[i].name);
        EXPECT_EQ(opened[i].record.toHex().toStdString(), saved[i].record.toHex().toStdString());
        EXPECT_EQ(opened[i].on, saved[i].on);
        EXPECT_EQ(opened[i].shade, saved[i].shade);
    }
}
