// Palette folders: the caption file, adding, renaming and deleting a folder, the new-folder
// dialog, and the library folder lists of the palette settings, over temporary folders.
#include "materials/Pal_FileForm.h"
#include "materials/Pal_NameForm.h"
#include "parts/PartsState.h"
#include "shell/KxRegistClass.h"
#include "ui/DirSelectForm.h"

#include <controls/FolderList.h>
#include <kx3d/kx3d.h>
#include <parts/Lev_WindowForm.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_error.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tltest/responders.h>

#include <gtest/gtest.h>

#include <QScreen>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>

#include "LibraryFiles.h"

using namespace tessaline;

namespace {

using testfiles::Write;
using testfiles::Read;

TEST(TabNameFile, ReadsTheFirstFieldAndWritesOneLineInTheCodePage) {
    QTemporaryDir dir;
    const QString f = dir.path();
    struct Case {
        QByteArray content;
        QString caption;
    } cases[] = {
        {"", ""},
        {QByteArray::fromStdString(acp::Encode("床材")) + "\r\n", "床材"},
        {"  wood, oak\r\n", "wood"},
        {"\"a, b\",c\r\nsecond\r\n", "a, b"},
        {"only line without end", "only line without end"},
        {QByteArray(100000, 'x'), QString(4095, u'x')},
    };
    for (const Case& c : cases) {
        Write(f + "/tabname.txt", c.content);
        EXPECT_EQ(Pal_NameForm::GetTabName(f), c.caption) << c.content.left(30).toStdString();
    }
    QFile::remove(f + "/tabname.txt");
    EXPECT_EQ(Pal_NameForm::GetTabName(f), QString());
    // A caption with a comma reads back cut at the comma.
    ASSERT_TRUE(Pal_NameForm::SetTabName(f, "表ソ,続き"));
    EXPECT_EQ(Read(f + "/tabname.txt"), QByteArray::fromStdString(acp::Encode("表ソ,続き")) + "\r\n");
    EXPECT_EQ(Pal_NameForm::GetTabName(f), QStringLiteral("表ソ"));
    // A caption the code page cannot hold is refused and the old file stays.
    EXPECT_FALSE(Pal_NameForm::SetTabName(f, QStringLiteral("emoji 😀")));
    EXPECT_EQ(Pal_NameForm::GetTabName(f), QStringLiteral("表ソ"));
}

TEST(PaletteFolders, SplitNamesProposalsAndDeletingAWholeTree) {
    QString name = "keep", parent;
    ASSERT_TRUE(Pal_NameForm::SplitName("/lib/TEXTURE/01床", name, parent));
    EXPECT_EQ(name, "01床");
    EXPECT_EQ(parent, "/lib/TEXTURE");
    name = "keep";
    ASSERT_TRUE(Pal_NameForm::SplitName("C:\\lib\\", name, parent));
    EXPECT_EQ(name, "keep");
    EXPECT_EQ(parent, "C:\\lib");
    EXPECT_FALSE(Pal_NameForm::SplitName("nofolder", name, parent));

    QTemporaryDir dir;
    const QString p = dir.path();
    EXPECT_EQ(Pal_NameForm::SetNewDirName(p), "01user");
    QDir().mkdir(p + "/01床");
    Write(p + "/02file.txt", "x");
    EXPECT_EQ(Pal_NameForm::SetNewDirName(p), "03user");
    for (int n = 1; n <= 99; ++n)
        QDir().mkdir(p + QStringLiteral("/%1x").arg(n, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(Pal_NameForm::SetNewDirName(p), "99user");

    // The whole tree goes, however deep; a link inside is removed, its target kept.
    const QString victim = p + "/victim";
    Write(victim + "/a.bmp", "x");
    Write(victim + "/sub/b.bmp", "x");
    Write(victim + "/sub/deeper/c.bmp", "x");
    Write(p + "/outside/keep.bmp", "keep");
    ASSERT_TRUE(QFile::link(p + "/outside", victim + "/sub/link"));
    Pal_NameForm::ClearFiles(victim);
    EXPECT_FALSE(QFileInfo::exists(victim));
    EXPECT_EQ(Read(p + "/outside/keep.bmp"), "keep");

    // The path label shortens long paths around their tail.
    EXPECT_EQ(Pal_NameForm::ShortPath("/short/path"), "/short/path");
    EXPECT_EQ(Pal_NameForm::ShortPath("/home/user/library/TEXTURE/01床"), "/ho.../TEXTURE/01床");
}

// Runs Pal_NameForm with `drive` acting on each showing of the dialog.
int16_t RunNameForm(int16_t mode, const QString& folder,
                    const std::function<void(Pal_NameForm&, int)>& drive) {
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (auto* f = dynamic_cast<Pal_NameForm*>(&d))
            drive(*f, shown++);
        return 0;
    });
    return Pal_NameForm::Execute(mode, folder);
}

TEST(PaletteFolders, AddRenameAndDeleteThroughTheDialog) {
    QTemporaryDir dir;
    const QString lib = dir.path() + "/TEXTURE";
    Write(lib + "/01床/tabname.txt", QByteArray::fromStdString(acp::Encode("床")) + "\r\n");
    Write(lib + "/01床/oak.bmp", "x");

    // Add: the proposal in the parent, an existing name refused and the dialog shown again
    // with the user's entries.
    tltest::MessageBoxScript boxes({platform::IDOK});
    QString proposed, tabProposed, keptOnSecond;
    const int16_t added = RunNameForm(1, lib + "/01床", [&](Pal_NameForm& f, int shown) {
        if (shown == 0) {
            proposed = f.DirName->text();
            tabProposed = f.TabName->text();
            EXPECT_EQ(f.DirView->Path(), lib);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("ﾌｫﾙﾀﾞの追加"));
            f.DirName->setText("01床");
            f.TabName->setText("カーペット");
        } else {
            keptOnSecond = f.TabName->text();
            f.DirName->setText("03絨毯");
        }
        f.OKButton->click();
    });
    EXPECT_EQ(added, 1);
    EXPECT_EQ(proposed, "02user");
    EXPECT_EQ(tabProposed, QStringLiteral("新規タブ"));
    EXPECT_EQ(keptOnSecond, QStringLiteral("カーペット"));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "入力されたﾌｫﾙﾀﾞ名は既に存在しています");
    EXPECT_EQ(Pal_NameForm::GetTabName(lib + "/03絨毯"), QStringLiteral("カーペット"));

    // A name that would climb out of the library makes no folder: like any folder that cannot
    // be made it ends the dialog in the error box, with no answer.
    {
        tltest::MessageBoxScript refuse({platform::IDOK});
        int shown = 0;
        EXPECT_EQ(RunNameForm(1, lib + "/01床", [&](Pal_NameForm& f, int) {
                      // Shown again, the dialog is cancelled.
                      if (shown++ > 0) {
                          f.CancelButton->click();
                          return;
                      }
                      f.DirName->setText("../escape");
                      f.OKButton->click();
                  }),
                  Pal_NameForm::kNoResult);
        EXPECT_EQ(shown, 1);
        ASSERT_EQ(refuse.requests().size(), 1u);
        EXPECT_EQ(refuse.requests()[0].text,
                  (rt::ErrorDescription(rt::ErrPathNotFound) + "Error 76").toStdString());
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/escape"));
    }

    // Caption: the folder keeps its name; an empty file reads as the empty caption.
    Write(lib + "/03絨毯/tabname.txt", "");
    EXPECT_EQ(RunNameForm(2, lib + "/03絨毯", [&](Pal_NameForm& f, int) {
                  EXPECT_TRUE(f.DirName->isReadOnly());
                  EXPECT_EQ(f.TabName->text(), QString());
                  EXPECT_FALSE(f.DirView->isVisibleTo(&f));
                  f.TabName->setText("ラグ");
                  f.OKButton->click();
              }),
              1);
    EXPECT_EQ(Pal_NameForm::GetTabName(lib + "/03絨毯"), QStringLiteral("ラグ"));

    // Delete: No keeps it, Yes removes the folder and all it holds.
    {
        tltest::MessageBoxScript answers({platform::IDNO, platform::IDYES});
        auto ok = [](Pal_NameForm& f, int) { f.OKButton->click(); };
        EXPECT_EQ(RunNameForm(3, lib + "/01床", ok), 1);
        EXPECT_TRUE(QFileInfo::exists(lib + "/01床/oak.bmp"));
        EXPECT_EQ(RunNameForm(3, lib + "/01床", ok), 1);
        ASSERT_EQ(answers.requests().size(), 2u);
        EXPECT_EQ(answers.requests()[0].text,
                  "[床] のすべてのファイルとフォルダを削除します。\nよろしいですか。");
        EXPECT_FALSE(QFileInfo::exists(lib + "/01床"));
    }
    // Cancel changes nothing; a path without any separator ends in the error box.
    EXPECT_EQ(RunNameForm(2, lib + "/03絨毯", [](Pal_NameForm& f, int) { f.CancelButton->click(); }), 0);
    tltest::MessageBoxScript error({platform::IDOK});
    EXPECT_EQ(Pal_NameForm::Execute(2, "nofolder"), Pal_NameForm::kNoResult);
    ASSERT_EQ(error.requests().size(), 1u);
    // The box is the description, "Error " and the number; the error is cleared once shown.
    EXPECT_EQ(error.requests()[0].text,
              (rt::ErrorDescription(rt::ErrPathNotFound) + "Error 76").toStdString());
    EXPECT_EQ(rt::Err.Number, 0);
}

TEST(PaletteFolders, NewFolderThatCannotBeMade) {
    QTemporaryDir dir;
    const QString p = dir.path();
    const QString tooLong(300, u'x');
    struct Case {
        QString parent, name, box;
    } cases[] = {
        // A missing parent: the path that could not be made.
        {p + "/gone", "x", p + "/gone/xを作成できませんでした"},
        // Any other failure: the error's own box.
        {p, tooLong, rt::ErrorDescription(rt::ErrPathFileAccess) + "Error 75"},
    };
    for (const Case& c : cases) {
        tltest::MessageBoxScript boxes({platform::IDOK});
        ui::ScopedModalRunner runner([&](QDialog& d) {
            if (auto* f = dynamic_cast<Dir_NewForm*>(&d)) {
                f->NewName->setText(c.name);
                f->OKButton->click();
            }
            return 0;
        });
        EXPECT_EQ(Dir_NewForm::Execute(c.parent), QString()) << c.box.toStdString();
        ASSERT_EQ(boxes.requests().size(), 1u) << c.box.toStdString();
        EXPECT_EQ(boxes.requests()[0].text, c.box.toStdString());
        EXPECT_EQ(rt::Err.Number, 0) << c.box.toStdString();
    }
}

TEST(PaletteFolders, NewFolderDialogChecksTheName) {
    QTemporaryDir dir;
    const QString p = dir.path();
    QDir().mkdir(p + "/taken");
    // A link to nothing is an entry of that name as well.
    ASSERT_TRUE(QFile::link(p + "/nowhere", p + "/stale"));
    tltest::MessageBoxScript boxes({platform::IDOK, platform::IDOK, platform::IDOK});
    // The window the user works in sits in a corner: the dialog still comes up mid-screen.
    QWidget corner;
    corner.setGeometry(10, 10, 200, 150);
    corner.show();
    corner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&corner));
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* f = dynamic_cast<Dir_NewForm*>(&d);
        if (!f)
            return 0;
        ++shown;
        // Shown centred on the screen.
        EXPECT_EQ(f->geometry().center(), f->screen()->availableGeometry().center());
        f->NewName->setText("");
        f->OKButton->click(); // empty: stays
        f->NewName->setText("taken");
        f->OKButton->click(); // exists: stays
        f->NewName->setText("stale");
        f->OKButton->click(); // exists as a link: stays
        f->NewName->setText("新しい");
        f->OKButton->click();
        return 0;
    });
    EXPECT_EQ(Dir_NewForm::Execute(p + "/"), QStringLiteral("新しい"));
    EXPECT_TRUE(QFileInfo(p + "/新しい").isDir());
    EXPECT_EQ(shown, 1) << "the dialog stayed open through every refusal";
    ASSERT_EQ(boxes.requests().size(), 3u);
    EXPECT_EQ(boxes.requests()[0].text, "新規ﾌｫﾙﾀﾞ名を入力してください");
    EXPECT_EQ(boxes.requests()[1].text, "入力されたﾌｫﾙﾀﾞ名は既に存在しています");
    EXPECT_EQ(boxes.requests()[2].text, "入力されたﾌｫﾙﾀﾞ名は既に存在しています");
}

struct FolderLists : ::testing::Test {
    void SetUp() override {
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        Kxi_RegSetDefaultRoot(1);
        key = Kxi_RegOpenKey("Directories");
    }
    void TearDown() override { Kxi_RegCloseKey(key); }
    int32_t key = 0;
};

TEST_F(FolderLists, GapsEndAListAndSavingDeletesTheSurplus) {
    Kxi_RegSetValueString(key, "TextureLibDir0", "/a");
    Kxi_RegSetValueString(key, "TextureLibDir1", "/b");
    Kxi_RegSetValueString(key, "TextureLibDir3", "/d");
    // A folder that is gone is still listed, so the user can see and remove it.
    Kxi_RegSetValueString(key, "PartsLibDir0", "/gone/p");
    EXPECT_EQ(Pal_FileForm::LoadFolders(1), (QStringList{"/a", "/b"}));
    EXPECT_EQ(Pal_FileForm::LoadFolders(2), QStringList{"/gone/p"});
    EXPECT_EQ(Pal_FileForm::LoadFolders(0), QStringList());

    Pal_FileForm::SaveFolders(1, {"/x"});
    EXPECT_EQ(Pal_FileForm::LoadFolders(1), QStringList{"/x"});
    EXPECT_NE(Kxi_RegCheckValue(key, "TextureLibDir1"), 0);
    // The deleting stops at the first number that is already gone: 3 stays.
    EXPECT_EQ(Kxi_RegCheckValue(key, "TextureLibDir3"), 0);
}

TEST_F(FolderLists, DialogAddsUpToNineDeletesAndCancels) {
    QTemporaryDir dir;
    Kxi_RegSetValueString(key, "ColorLibDir0", "/c0");
    tltest::MessageBoxScript boxes({platform::IDOK});
    int picked = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (auto* picker = dynamic_cast<DirSelectForm*>(&d)) {
            ++picked;
            EXPECT_EQ(picker->OKCmd->text(), QStringLiteral("追加(&A)"));
            picker->DirView->SetPath(dir.path());
            picker->OKCmd->click();
            return 0;
        }
        auto* f = dynamic_cast<Pal_FileForm*>(&d);
        if (!f)
            return 0;
        EXPECT_EQ(f->Combo1->currentIndex(), 0);
        EXPECT_FALSE(f->OKCmd->isEnabled());
        // A row that only has the keyboard's focus is not selected: change and delete wait.
        f->List1[0]->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        for (QPushButton* b : {f->ChangeCmd, f->DeleteCmd})
            b->click();
        EXPECT_EQ(f->List1[0]->count(), 1);
        EXPECT_EQ(picked, 0);
        EXPECT_FALSE(f->OKCmd->isEnabled());
        for (int i = 0; i < 9; ++i)
            f->AddCmd->click(); // the ninth is refused
        EXPECT_EQ(f->List1[0]->count(), 9);
        f->List1[0]->setCurrentRow(0);
        f->DeleteCmd->click();
        f->Combo1->setCurrentIndex(1);
        EXPECT_TRUE(f->List1[1]->isVisibleTo(f));
        EXPECT_FALSE(f->List1[0]->isVisibleTo(f));
        f->OKCmd->click();
        return 0;
    });
    EXPECT_EQ(Pal_FileForm::SetPaletteDir(0), 1);
    EXPECT_EQ(picked, 8);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "設定できるフォルダ数は9個です。");
    const QStringList saved = Pal_FileForm::LoadFolders(0);
    ASSERT_EQ(saved.size(), 8);
    EXPECT_EQ(saved[0], QDir::cleanPath(dir.path()));
}

// 変更 opens the picker on the chosen folder and puts the folder picked in its place, the
// other folders keeping theirs; a picker left by its cancel button changes nothing.
TEST_F(FolderLists, ChangeReplacesTheChosenFolderFromWhereItIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = QDir::cleanPath(dir.filePath("first")),
                  second = QDir::cleanPath(dir.filePath("second")),
                  other = QDir::cleanPath(dir.filePath("other"));
    for (const QString& f : {first, second, other})
        ASSERT_TRUE(QDir().mkpath(f));
    Kxi_RegSetValueString(key, "TextureLibDir0", first.toUtf8().constData());
    Kxi_RegSetValueString(key, "TextureLibDir1", second.toUtf8().constData());
    Kxi_RegDeleteValue(key, "TextureLibDir2");
    struct Case {
        bool confirm;
        QStringList saved;
    } cases[] = {{false, {first, second}}, {true, {first, other}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confirm);
        QString startedAt;
        bool okEnabled = true;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            if (auto* picker = dynamic_cast<DirSelectForm*>(&d)) {
                startedAt = QDir::cleanPath(picker->DirView->Path());
                picker->DirView->SetPath(other);
                (c.confirm ? picker->OKCmd : picker->CancelCmd)->click();
                return 0;
            }
            auto* f = dynamic_cast<Pal_FileForm*>(&d);
            if (!f)
                return 0;
            f->List1[1]->setCurrentRow(1);
            f->ChangeCmd->click();
            okEnabled = f->OKCmd->isEnabled();
            if (okEnabled)
                f->OKCmd->click();
            else
                f->CancelCmd->click();
            return 0;
        });
        EXPECT_EQ(Pal_FileForm::SetPaletteDir(1), c.confirm ? 1 : 0);
        EXPECT_EQ(startedAt, second);
        EXPECT_EQ(okEnabled, c.confirm);
        EXPECT_EQ(Pal_FileForm::LoadFolders(1), c.saved);
    }
}

TEST_F(FolderLists, CancelLeavesTheRegistry) {
    Kxi_RegSetValueString(key, "PartsLibDir0", "/p");
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (auto* f = dynamic_cast<Pal_FileForm*>(&d)) {
            EXPECT_EQ(f->Combo1->currentIndex(), 2);
            f->List1[2]->setCurrentRow(0);
            f->DeleteCmd->click();
            f->CancelCmd->click();
        }
        return 0;
    });
    EXPECT_EQ(Pal_FileForm::SetPaletteDir(2), 0);
    EXPECT_EQ(Pal_FileForm::LoadFolders(2), QStringList{"/p"});
}

// Each kind keeps its own list: opened on the textures, the texture list is in front; the
// selector brings each other list forward with its own folders; emptying the parts list and
// pressing OK removes its values from number 0 up, the others written back as they were.
TEST_F(FolderLists, EachKindShowsItsOwnListAndAnEmptiedListDeletesItsValues) {
    const char* const stems[] = {"ColorLibDir", "TextureLibDir", "PartsLibDir"};
    const QStringList lists[] = {{"/c0"}, {"/t0", "/t1"}, {"/p0", "/p1", "/p2"}};
    for (int k = 0; k < 3; ++k)
        for (int n = 0; n < 10; ++n)
            n < lists[k].size()
                ? void(Kxi_RegSetValueString(key, (stems[k] + std::to_string(n)).c_str(),
                                             lists[k][n].toUtf8().constData()))
                : void(Kxi_RegDeleteValue(key, (stems[k] + std::to_string(n)).c_str()));
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* f = dynamic_cast<Pal_FileForm*>(&d);
        if (!f)
            return 0;
        for (const int kind : {1, 0, 2}) {
            SCOPED_TRACE(kind);
            if (kind != 1)
                f->Combo1->setCurrentIndex(kind);
            EXPECT_EQ(f->Combo1->currentIndex(), kind);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(f->List1[size_t(k)]->isVisibleTo(f), k == kind) << k;
                QStringList shown;
                for (int i = 0; i < f->List1[size_t(k)]->count(); ++i)
                    shown << f->List1[size_t(k)]->item(i)->text();
                EXPECT_EQ(shown, lists[k]) << k;
            }
        }
        while (f->List1[2]->count() > 0) {
            f->List1[2]->setCurrentRow(0);
            f->DeleteCmd->click();
        }
        f->OKCmd->click();
        return 0;
    });
    EXPECT_EQ(Pal_FileForm::SetPaletteDir(1), 1);
    for (int n = 0; n < 3; ++n)
        EXPECT_NE(Kxi_RegCheckValue(key, ("PartsLibDir" + std::to_string(n)).c_str()), 0) << n;
    EXPECT_EQ(Pal_FileForm::LoadFolders(2), QStringList());
    EXPECT_EQ(Pal_FileForm::LoadFolders(0), lists[0]);
    EXPECT_EQ(Pal_FileForm::LoadFolders(1), lists[1]);
}

TEST(CommentWindow, ShowsTheTextAndClosesWhenLeft) {
    Pal_ComViewForm::ShowText(QStringLiteral("無垢材の椅子\r\n幅 450"));
    Pal_ComViewForm* f = Pal_ComViewForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("コメント"));
    EXPECT_TRUE(f->Text1->toPlainText().startsWith(QStringLiteral("無垢材の椅子")));
    QEvent leave(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(f, &leave);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Pal_ComViewForm::IsLoaded());
}

// The open parts tree window stands aside for the comment and is above the others again once
// the comment goes, whether it is left or closed by its window box.
TEST(CommentWindow, TheTreeWindowIsTopmostAgainHoweverTheCommentCloses) {
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    tree.Load();
    tree.show();
    tree.SetWindowPos(-1);
    Parts().TreeWindowOpen = -1;
    for (const bool byTheBox : {false, true}) {
        SCOPED_TRACE(byTheBox ? "closed by its box" : "left");
        Pal_ComViewForm::ShowText(QStringLiteral("コメント"));
        Pal_ComViewForm* f = Pal_ComViewForm::InstanceIfLoaded();
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(tree.windowFlags() & Qt::WindowStaysOnTopHint) << "the tree covers it";
        if (byTheBox) {
            f->close();
        } else {
            QEvent leave(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(f, &leave);
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(Pal_ComViewForm::IsLoaded());
        EXPECT_TRUE(tree.windowFlags() & Qt::WindowStaysOnTopHint);
    }
    Parts().TreeWindowOpen = 0;
    delete &tree; // without the main window its full close has nothing to go back to
}

// Every call gives the folder back as named on disk: a mixed-case folder lower-cased would be
// no folder at all here.
TEST(FolderPicker, CallsDifferInWordingAndCancelStillGivesTheFolder) {
    QTemporaryDir dir;
    const QString mixed = dir.path() + "/Mixed/Sub";
    QDir().mkpath(mixed);
    struct Case {
        int32_t (*call)(QString&, int32_t);
        const char* title;
        const char* ok;
        bool line, create;
    } cases[] = {
        {&DirSelectForm::GetDir, "フォルダの変更", "追加(&A)", false, false},
        {&DirSelectForm::GetSaveDir, "フォルダの変更", "変更(&C)", true, false},
        {&DirSelectForm::GetSaveDir2, "色ファイルの一括作成", "OK", false, true},
    };
    for (const Case& c : cases) {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = dynamic_cast<DirSelectForm&>(d);
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.title));
            EXPECT_EQ(f.OKCmd->text(), QString::fromUtf8(c.ok));
            EXPECT_EQ(f.directoryText->isVisibleTo(&f), c.line);
            EXPECT_EQ(f.NewFolder->isVisibleTo(&f), c.create);
            f.OKCmd->click();
            return 0;
        });
        QString path = mixed;
        EXPECT_EQ(c.call(path, 0), 1);
        EXPECT_EQ(path, mixed);
        EXPECT_TRUE(QFileInfo(path).isDir());
    }
    // Cancel: 0, and the argument holds the tree's folder all the same.
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto& f = dynamic_cast<DirSelectForm&>(d);
        f.DirView->SetPath(dir.path() + "/Mixed");
        f.CancelCmd->click();
        return 0;
    });
    QString path = mixed;
    EXPECT_EQ(DirSelectForm::GetDir(path, 0), 0);
    EXPECT_EQ(path, dir.path() + "/Mixed");
}

// Each call's label above the tree, the frame two pixels round the tree and the buttons below
// it: OK just left of キャンセル at the row's right, the new-folder button on the same row.
TEST(FolderPicker, EachCallLaysItsLabelFrameAndButtonsOut) {
    QTemporaryDir dir;
    struct Case {
        int32_t (*call)(QString&, int32_t);
        const char* label;
        bool line, create;
    } cases[] = {
        {&DirSelectForm::GetDir, "追加するフォルダ(&F):", false, false},
        {&DirSelectForm::GetSaveDir, "変更後のフォルダ(&F):", true, false},
        {&DirSelectForm::GetSaveDir2, "保存するフォルダ(&F)", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = dynamic_cast<DirSelectForm&>(d);
            EXPECT_EQ(f.Label1->text(), QString::fromUtf8(c.label));
            EXPECT_EQ(f.Label2->isVisibleTo(&f), c.line);
            EXPECT_EQ(f.Label2->text(), "現在のフォルダ：");
            EXPECT_EQ(f.Label3->geometry(), f.DirView->geometry().adjusted(-2, -2, 2, 2));
            const QRect ok = f.OKCmd->geometry(), cancel = f.CancelCmd->geometry();
            EXPECT_GT(ok.top(), f.Label3->geometry().bottom());
            EXPECT_EQ(ok.top(), cancel.top());
            EXPECT_LT(ok.right(), cancel.left());
            EXPECT_LE(cancel.left() - ok.right(), 8) << "OK stands just left of キャンセル";
            EXPECT_GE(cancel.right(), f.Label3->geometry().right()) << "キャンセル at the right";
            if (c.create) {
                EXPECT_EQ(f.NewFolder->geometry().top(), ok.top());
                EXPECT_LT(f.NewFolder->geometry().right(), ok.left());
            }
            f.CancelCmd->click();
            return 0;
        });
        QString path = dir.path();
        EXPECT_EQ(c.call(path, 0), 0);
    }
}

// Made larger, the tree takes the room with its frame two pixels round it, the rows below it
// follow it down and the buttons keep to the right; it opens no smaller than its first size.
TEST(FolderPicker, ALargerDialogGivesTheTreeTheRoomAndKeepsTheRowsBelowIt) {
    QTemporaryDir dir;
    struct Case {
        int32_t (*call)(QString&, int32_t);
        bool line, create;
    } cases[] = {
        {&DirSelectForm::GetDir, false, false},
        {&DirSelectForm::GetSaveDir, true, false},
        {&DirSelectForm::GetSaveDir2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? "current-folder line" : c.create ? "new folder" : "plain");
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = dynamic_cast<DirSelectForm&>(d);
            const QSize opened = f.size();
            const QRect tree = f.DirView->geometry();
            EXPECT_EQ(f.minimumSize(), opened);
            f.resize(opened + QSize(200, 150));
            QCoreApplication::processEvents();
            EXPECT_EQ(f.size(), opened + QSize(200, 150));
            const QRect grown = f.DirView->geometry();
            EXPECT_EQ(grown.topLeft(), tree.topLeft());
            EXPECT_EQ(grown.size(), tree.size() + QSize(200, 150));
            EXPECT_EQ(f.Label3->geometry(), grown.adjusted(-2, -2, 2, 2));
            const QRect ok = f.OKCmd->geometry(), cancel = f.CancelCmd->geometry();
            EXPECT_GT(ok.top(), f.Label3->geometry().bottom());
            EXPECT_LE(ok.bottom(), f.height());
            EXPECT_EQ(ok.top(), cancel.top());
            EXPECT_LE(cancel.left() - ok.right(), 8);
            EXPECT_GE(cancel.right(), f.Label3->geometry().right());
            if (c.line) {
                EXPECT_GT(f.Label2->geometry().top(), f.Label3->geometry().bottom());
                EXPECT_LT(f.Label2->geometry().bottom(), ok.top());
            }
            if (c.create) {
                EXPECT_EQ(f.NewFolder->geometry().top(), ok.top());
            }
            f.CancelCmd->click();
            return 0;
        });
        QString path = dir.path();
        EXPECT_EQ(c.call(path, 0), 0);
    }
}

// A start folder the tree cannot reach leaves the tree where it stood, says nothing, and the
// argument comes back as the tree's folder.
TEST(FolderPicker, AnUnreachableStartFolderIsPassedOverSilently) {
    QTemporaryDir dir;
    const QString missing = dir.path() + "/gone/away";
    tltest::MessageBoxScript boxes;
    QString shown, line;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto& f = dynamic_cast<DirSelectForm&>(d);
        shown = f.DirView->Path();
        line = f.directoryText->text();
        f.OKCmd->click();
        return 0;
    });
    QString path = missing;
    EXPECT_EQ(DirSelectForm::GetSaveDir(path, 0), 1);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_NE(shown, missing);
    EXPECT_EQ(path, shown);
    EXPECT_EQ(line, DirSelectForm::ShortPath(shown)) << "the line names the tree's folder";
    EXPECT_TRUE(boxes.requests().empty());
}

TEST(FolderPicker, RestrictionIsAPlainPrefixAndNewFoldersAreChecked) {
    QTemporaryDir dir;
    const QString data = dir.path() + "/data";
    for (const char* sub : {"/data/sub", "/database", "/other"})
        QDir().mkpath(dir.path() + sub);
    tltest::MessageBoxScript boxes({platform::IDOK, platform::IDOK, platform::IDOK});
    QStringList seen;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (d.objectName() == QLatin1String("InputBox")) {
            static int asked = 0;
            // An existing name first, then a new one.
            d.findChild<QLineEdit*>("Text")->setText(asked++ == 0 ? "sub" : "新規");
            d.accept();
            return int(QDialog::Accepted);
        }
        auto& f = dynamic_cast<DirSelectForm&>(d);
        f.DirView->SetPath(dir.path() + "/other"); // refused and undone
        seen << f.DirView->Path();
        f.DirView->SetPath(dir.path() + "/database"); // a plain prefix passes
        seen << f.DirView->Path();
        f.DirView->SetPath(data);
        f.NewFolder->click(); // exists
        f.NewFolder->click();
        seen << f.DirView->Path();
        f.OKCmd->click();
        return 0;
    });
    QString path = data;
    EXPECT_EQ(DirSelectForm::GetSaveDir2(path, 1), 1);
    EXPECT_EQ(seen, (QStringList{data, dir.path() + "/database", data + "/新規"}));
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].title, "フォルダの指定");
    EXPECT_EQ(boxes.requests()[1].text, "フォルダを作成できませんでした。");
    EXPECT_TRUE(QFileInfo(data + "/新規").isDir());

    EXPECT_EQ(DirSelectForm::ShortPath(QString(49, u'a')), QString(49, u'a'));
    EXPECT_EQ(DirSelectForm::ShortPath("/" + QString(40, u'a') + "/folder/inner"), "/aa.../folder/inner");
}

// The palette folder dialog and the folder picker cut a long path the same way, each from its
// own length on: the palette's line above 21 characters, the picker's from 50.
TEST(FolderLines, BothDialogsCutTheTailFromTheirOwnLength) {
    struct Row {
        QString path, palette, picker;
    };
    const QString keptByBoth = "/abc/defgh/ijklm/nopq";
    const QString cutByPalette = "/abc/defgh/ijklm/nopqr";
    const QString noSeparatorNearTheEnd = "/" + QString(30, u'a');
    const QString cutByBoth = "/" + QString(38, u'x') + "/kitchen/01";
    const QString backslashes = "C:\\" + QString(34, u'b') + "\\cc\\ddddddddd\\e";
    ASSERT_EQ(cutByBoth.size(), 50);
    ASSERT_EQ(backslashes.size(), 52);
    const Row rows[] = {
        {keptByBoth, keptByBoth, keptByBoth},
        {cutByPalette, "/ab.../ijklm/nopqr", cutByPalette},
        {noSeparatorNearTheEnd, "/aa...a", noSeparatorNearTheEnd},
        {cutByBoth, "/xx.../kitchen/01", "/xx.../kitchen/01"},
        {backslashes, "C:\\...\\cc\\ddddddddd\\e", "C:\\...\\cc\\ddddddddd\\e"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Pal_NameForm::ShortPath(row.path), row.palette) << row.path.toStdString();
        EXPECT_EQ(DirSelectForm::ShortPath(row.path), row.picker) << row.path.toStdString();
    }
}

} // namespace
