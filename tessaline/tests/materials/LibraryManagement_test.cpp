// The palette's item context menu by palette, tab, file and mode; moving and copying between
// categories; deleting an item; the light copy between part files with a stand-in tool.
#include "materials/LightCopy.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/PaletteContextMenu.h"
#include "materials/PaletteFolders.h"
#include "materials/PartsMoveDialog.h"
#include "shell/KxRegistClass.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <qtforms/RunModal.h>
#include <specpane/specpane.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tltest/responders.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include "LibraryFiles.h"
#include "shell/ShellState.h"

using namespace tessaline;
using MainWindow::ContSubElement;
using MainWindow::PaletteMenuState;

namespace {

using testfiles::Write;
using testfiles::Read;

// Replaces the whole permission set, so the writable state has to name every right the owner
// needs. It is used on folders as well as files, and a folder needs the execute right to be
// entered again, which is why the writable set includes it.
void SetReadOnly(const QString& path, bool on) {
    QFile::setPermissions(path, on ? QFileDevice::ReadOwner
                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
}

// "caption:1" for an enabled element, "caption:0" for a disabled one; separators as "-".
QStringList Shape(const std::vector<ContSubElement>& e) {
    // A separator is reduced to "-" and its enabled flag is dropped, so the expectations don't
    // depend on that flag. An enabled delete element becomes "削除(&D):1", a disabled one
    // "削除(&D):0".
    QStringList out;
    for (const ContSubElement& x : e)
        out << (x.caption == QLatin1String("-") ? QStringLiteral("-")
                                                : x.caption + (x.enabled ? ":1" : ":0"));
    return out;
}

// Thirteen ideographic spaces (U+3000) that stand before the second and third search captions in
// place of the heading words of the first. Ordinary blanks would not compare equal.
const QString G = QString(13, QChar(0x3000));

TEST(PaletteContextMenu, ElementsByPaletteTabAndFile) {
    // One menu state with the full list it must give, in order; `what` names the row when the
    // comparison fails.
    struct Case {
        const char* what;
        PaletteMenuState s;
        QStringList expected;
    };
    // The three flags after the palette kind are, as the rows below use them, colour in use,
    // texture in use and file writable. The tab, replace, developer and light copy flags are set
    // by name where a row needs them.
    PaletteMenuState colours{PaletteKind::Colours, false, false, true};
    PaletteMenuState usedColours{PaletteKind::Colours, true, false, false};
    PaletteMenuState textures{PaletteKind::Textures, false, false, true};
    PaletteMenuState usedTextures{PaletteKind::Textures, false, true, true};
    PaletteMenuState readOnlyTexture{PaletteKind::Textures, false, false, false};
    // Starts out equal to `textures`, so the tab flag alone accounts for the one difference
    // between the two expected lists: the delete element turns into "履歴から削除".
    PaletteMenuState history{PaletteKind::Textures, false, false, true};
    history.historyTab = true;
    PaletteMenuState searchTab{PaletteKind::Textures, false, false, true};
    searchTab.searchTab = true;
    PaletteMenuState internet{PaletteKind::Parts, false, false, true};
    internet.internetTab = true;
    PaletteMenuState parts{PaletteKind::Parts, false, false, true};
    parts.replaceEnabled = true;
    // `replaceEnabled` is left unset here, unlike in `parts`, so the developer rows expect
    // "このパーツに入れ替え:0".
    PaletteMenuState developer{PaletteKind::Parts, false, false, true};
    developer.developer = true;
    // Differs from `developer` in the kept light source alone, which turns the paste element from
    // ":0" to ":1" and changes nothing else.
    PaletteMenuState pasting = developer;
    pasting.lightCopySet = true;
    // Shared tail of the texture and parts menus; the two colour rows go without it.
    const QStringList search{"インターネットで検索－Yahoo!(&Y):1", G + " Google(&G):1",
                             G + " 楽天(&R):1"};
    // Brings its own leading separator, so a row ends with its last real element or with the
    // search block and adds no "-" before this.
    const QStringList close{"-", "このメニューを閉じる(&X):1"};
    // The rows are best read against each other. A texture in use loses move, rename and delete
    // but can still be copied and processed; a read-only one loses processing too. On the search
    // tab delete alone is off. On the internet tab just the properties remain, and the search
    // block follows them with no separator between.
    const Case cases[] = {
        {"colours", colours,
         QStringList{"他の分類へ移動(&M)...:1", "他の分類へコピー(&C)...:1", "名称変更(&N)...:1",
                     "プロパティ(&P)...:1", "-", "削除(&D):1"} + close},
        {"colours in use", usedColours,
         QStringList{"他の分類へ移動(&M)...:0", "他の分類へコピー(&C)...:0", "名称変更(&N)...:1",
                     "プロパティ(&P)...:1", "-", "削除(&D):0"} + close},
        {"textures", textures,
         QStringList{"他の分類へ移動(&M)...:1", "他の分類へコピー(&C)...:1", "名称変更(&N)...:1",
                     "テクスチャ加工(&W)...:1", "プロパティ(&P)...:1", "-", "削除(&D):1", "-"} +
             search + close},
        {"textures in use", usedTextures,
         QStringList{"他の分類へ移動(&M)...:0", "他の分類へコピー(&C)...:1", "名称変更(&N)...:0",
                     "テクスチャ加工(&W)...:1", "プロパティ(&P)...:1", "-", "削除(&D):0", "-"} +
             search + close},
        {"read-only texture", readOnlyTexture,
         QStringList{"他の分類へ移動(&M)...:0", "他の分類へコピー(&C)...:1", "名称変更(&N)...:0",
                     "テクスチャ加工(&W)...:0", "プロパティ(&P)...:1", "-", "削除(&D):0", "-"} +
             search + close},
        {"history tab", history,
         QStringList{"他の分類へ移動(&M)...:1", "他の分類へコピー(&C)...:1", "名称変更(&N)...:1",
                     "テクスチャ加工(&W)...:1", "プロパティ(&P)...:1", "-", "履歴から削除(&D):1",
                     "-"} +
             search + close},
        {"search tab", searchTab,
         QStringList{"他の分類へ移動(&M)...:1", "他の分類へコピー(&C)...:1", "名称変更(&N)...:1",
                     "テクスチャ加工(&W)...:1", "プロパティ(&P)...:1", "-", "削除(&D):0", "-"} +
             search + close},
        {"internet tab", internet, QStringList{"プロパティ(&P)...:1"} + search + close},
        {"parts", parts,
         QStringList{"他の分類へ移動(&M)...:1", "他の分類へコピー(&C)...:1", "名称変更(&N)...:1",
                     "プロパティ(&P)...:1", "-", "削除(&D):1", "-", "このパーツに入れ替え:1"} +
             search + close},
        {"parts, developer", developer,
         QStringList{"他の分類へ移動(&M)...:1", "他の分類へコピー(&C)...:1", "名称変更(&N)...:1",
                     "プロパティ(&P)...:1", "-", "光源情報をコピー(&L):1",
                     "光源情報をペースト(&O):0", "-", "削除(&D):1", "-",
                     "このパーツに入れ替え:0"} +
             search + close},
        {"parts, developer, source kept", pasting,
         QStringList{"他の分類へ移動(&M)...:1", "他の分類へコピー(&C)...:1", "名称変更(&N)...:1",
                     "プロパティ(&P)...:1", "-", "光源情報をコピー(&L):1",
                     "光源情報をペースト(&O):1", "-", "削除(&D):1", "-",
                     "このパーツに入れ替え:0"} +
             search + close},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shape(MainWindow::PaletteMenuElements(c.s)), c.expected) << c.what;
}

// Two large categories with a caption file, one of them with two small categories; one more
// without a caption file and one read-only.
struct MoveLibrary : ::testing::Test {
    // Builds the tree that the captions in the tests refer to. `root` ends in a slash, so folder
    // names are appended to it directly. 床 has its file inside a small category, while 壁 keeps
    // brick.bmp in the category folder itself.
    void SetUp() override {
        root = dir.path() + QStringLiteral("/TEXTURE/");
        Write(root + "01床/tabname.txt", "床\r\n");
        Write(root + "01床/01フローリング/oak.bmp", "oak");
        QDir().mkpath(root + "01床/02タイル");
        Write(root + "02壁/tabname.txt", "壁\r\n");
        Write(root + "02壁/brick.bmp", "brick");
        // Without tabname.txt this category must be left out of the offered list, though Offer
        // adds it like the others.
        QDir().mkpath(root + "03天井");
        Write(root + "04屋根/tabname.txt", "屋根\r\n");
        // Has to come after tabname.txt is written, since nothing can be created in the folder
        // once the write right is gone.
        SetReadOnly(root + "04屋根", true);
    }
    // Gives the rights back before `dir` is destroyed; otherwise the temporary tree could not be
    // removed completely.
    void TearDown() override { SetReadOnly(root + "04屋根", false); }

    // Prepares the shared dialog in the order it needs: clear with the source folder, add the
    // groups, then initialise with mode, file name and source captions. All four categories are
    // added each time, so leaving out the unfit ones is the dialog's work. In these tests mode 4
    // copies a texture, 6 copies and 5 moves without the catalogue message, and 3 is used from the
    // history tab.
    PartsMoveDialog& Offer(int16_t mode, const QString& folder, const QString& name,
                           const QString& top, const QString& sub) {
        PartsMoveDialog& d = PartsMoveDialog::Instance();
        d.ClearDialog(folder);
        d.addPartsGruop("床", root + "01床");
        d.addPartsGruop("壁", root + "02壁");
        d.addPartsGruop("天井", root + "03天井");
        d.addPartsGruop("屋根", root + "04屋根");
        d.InitDialog(mode, name, top, sub);
        return d;
    }
    // Shows the dialog; `drive` acts on it.
    void Run(PartsMoveDialog& d, const std::function<void(PartsMoveDialog&)>& drive) {
        // The runner must exist before ShowModal, because it is what hands control to `drive`
        // while the dialog is up. An ASSERT that fails inside `drive` leaves just that function,
        // so the test body after Run still goes on.
        ui::ScopedModalRunner runner([&](QDialog&) {
            drive(d);
            return 0;
        });
        d.ShowModal();
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(MoveLibrary, OffersCategoriesThatCanReceiveAndPreselectsTheSource) {
    // Both captions are 壁 because brick.bmp lies directly in the category folder, which then
    // counts as its own small category.
    PartsMoveDialog& d = Offer(4, root + "02壁/", "brick.bmp", "壁", "壁");
    EXPECT_EQ(d.OfferedCaptions(), (QStringList{"床", "壁"}));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("テクスチャを他の分類へコピー"));
    // The offered list is 床 (row 0) and 壁 (row 1), so row 1 is the source.
    EXPECT_EQ(d.GroupList0->currentRow(), 1);
    EXPECT_TRUE(d.OKButton->isEnabled());
    // No subfolders: the category itself is the only small category, and its list is hidden.
    EXPECT_FALSE(d.GroupList1->isVisibleTo(&d));
    // The result is the index of the last small category listed, not their number: 0 for 壁 with
    // its single entry, 1 for 床 with フローリング and タイル, -1 when no category is given. The call for
    // row 0 comes last because the count checked next is that of the list it filled.
    EXPECT_EQ(d.ListSubGroups(1), 0);
    EXPECT_EQ(d.ListSubGroups(0), 1);
    EXPECT_EQ(d.GroupList1->count(), 2);
    EXPECT_EQ(d.ListSubGroups(-1), -1);
    // The dialog is one shared instance and was not shown here, so it has to be unloaded by hand
    // before the next Offer.
    d.UnloadWithMode(vbFormCode, false);

    // From the history tab the first offered category is chosen and OK is ready.
    PartsMoveDialog& h = Offer(3, root + "02壁/", "brick.bmp", "履歴", "");
    // 履歴 is no offered caption either, yet row 0 is chosen; compare the 天井 case at the end of this
    // test, where an unoffered source leaves OK disabled.
    EXPECT_EQ(h.GroupList0->currentRow(), 0);
    EXPECT_TRUE(h.OKButton->isEnabled());
    EXPECT_TRUE(h.GroupList1->isVisibleTo(&h));
    // ...and OK puts the file there at once.
    {
        // Two answers are scripted for boxes the texture mode may raise. Their number and text are
        // not checked here; the catalogue message is pinned in the copy test further down.
        tltest::MessageBoxScript boxes(std::vector<int32_t>(2, platform::IDOK));
        Run(h, [](PartsMoveDialog& x) { x.OKButton->click(); });
    }
    // Nobody picked a small category, so the file lands in the first one of 床. A finished
    // operation also unloads the dialog, which the next check relies on.
    EXPECT_EQ(Read(root + "01床/01フローリング/brick.bmp"), "brick");
    EXPECT_FALSE(PartsMoveDialog::IsLoaded());

    // A source category that is not offered leaves OK disabled.
    PartsMoveDialog& n = Offer(4, root + "03天井/", "x.bmp", "天井", "天井");
    EXPECT_FALSE(n.OKButton->isEnabled());
    n.UnloadWithMode(vbFormCode, false);
}

// With the source's category not offered nothing is chosen: the focus reaching the list of
// categories (the dialog opens with it there) chooses none, and Enter then copies nothing. A
// category chosen from the keyboard is a choice.
TEST_F(MoveLibrary, TheFocusOnTheCategoriesChoosesNoDestination) {
    // One keyboard sequence sent to the list of categories, and the folder under `root` where the
    // file must turn up.
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;
        const char* copiedTo; // nullptr: nothing copied
    };
    const Case cases[] = {
        {"focus only", {}, nullptr},
        {"Space on the first category", {Qt::Key_Space}, "01床/01フローリング/"},
        {"Down to the second category", {Qt::Key_Down}, "02壁/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from the same files. A copy left by the row before would pass for a new
        // one, and would also make the next copy take a numbered name such as x_00.bmp.
        Write(root + "03天井/x.bmp", "x");
        QFile::remove(root + "01床/01フローリング/x.bmp");
        QFile::remove(root + "02壁/x.bmp");
        tltest::MessageBoxScript boxes(std::vector<int32_t>(2, platform::IDOK));
        PartsMoveDialog& d = Offer(4, root + "03天井/", "x.bmp", "天井", "天井");
        // Starts as true so that the "focus only" row fails if the lambda returns before it has
        // read the button.
        bool enabled = true;
        Run(d, [&](PartsMoveDialog& x) {
            x.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&x));
            // Tabs at most four times until the list has the focus. The key goes to whatever
            // widget holds the focus at that moment, as it would for a user.
            for (int tab = 0; tab < 4 && x.focusWidget() != x.GroupList0; ++tab)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(x.focusWidget(), x.GroupList0);
            // Space selects the current first row, 床. Down moves from that row to the next, 壁, and
            // selects it.
            for (Qt::Key key : c.keys)
                QTest::keyClick(x.GroupList0, key);
            enabled = x.OKButton->isEnabled();
            // Enter has to act like OK. After a copy the dialog is already gone, so it is touched
            // again only if it is still loaded and visible; with nothing chosen it stays open and
            // is cancelled.
            QTest::keyClick(x.GroupList0, Qt::Key_Return);
            if (PartsMoveDialog::IsLoaded() && x.isVisible())
                x.CancelButton->click();
        });
        EXPECT_EQ(enabled, c.copiedTo != nullptr);
        // Both folders are checked in every row, so a copy to the wrong one is noticed as well. A
        // null `copiedTo` expects the file in neither. QByteArray compares the characters; two
        // plain char pointers would compare addresses.
        for (const char* folder : {"01床/01フローリング/", "02壁/"})
            EXPECT_EQ(QFileInfo::exists(root + QString::fromUtf8(folder) + "x.bmp"),
                      c.copiedTo && QByteArray(c.copiedTo) == folder)
                << folder;
        if (PartsMoveDialog::IsLoaded())
            d.UnloadWithMode(vbFormCode, false);
    }
}

// Ctrl with a click takes the selection off the chosen category and leaves it current: with
// no category selected, OK puts the file nowhere; nor with no small category selected in a
// category that has them (the category's own folder is no small category of it).
TEST_F(MoveLibrary, ACategoryWithOnlyTheFocusTakesNoFile) {
    // The first pass deselects the large category and the second the small one, with the same
    // steps and the same result.
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "small category" : "large category");
        tltest::MessageBoxScript boxes(std::vector<int32_t>(2, platform::IDOK));
        PartsMoveDialog& d = Offer(3, root + "02壁/", "brick.bmp", "履歴", "");
        ASSERT_EQ(d.GroupList0->currentRow(), 0);
        Run(d, [small](PartsMoveDialog& x) {
            QListWidget& list = small ? *x.GroupList1 : *x.GroupList0;
            // The Ctrl click toggles, so the item has to be selected beforehand; on an unselected
            // item the click would select it.
            ASSERT_TRUE(list.item(0)->isSelected());
            // visualItemRect gives viewport coordinates, so the click is sent to the viewport and
            // not to the list widget.
            const QPoint at = list.visualItemRect(list.item(0)).center();
            QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, at);
            EXPECT_FALSE(list.item(0)->isSelected());
            x.OKButton->click();
            if (PartsMoveDialog::IsLoaded() && x.isVisible())
                x.CancelButton->click();
        });
        EXPECT_FALSE(QFileInfo::exists(root + "01床/01フローリング/brick.bmp"));
        // The category's own folder is checked too: with no small category selected, falling back
        // to 01床 itself would be wrong.
        EXPECT_FALSE(QFileInfo::exists(root + "01床/brick.bmp"));
        if (PartsMoveDialog::IsLoaded())
            d.UnloadWithMode(vbFormCode, false);
    }
}

TEST_F(MoveLibrary, CopiesNumberTheNameAndMovesKeepReadOnlySources) {
    // Every box is recorded and answered; the texture modes register the result in the
    // catalogue, which has no index here and says so.
    auto copyToFloor = [&](int16_t mode, const QString& name) {
        // Four answers are more than any call here expects, so an extra box is answered, recorded
        // and shown in the compared list.
        tltest::MessageBoxScript boxes(std::vector<int32_t>(4, platform::IDOK));
        PartsMoveDialog& d = Offer(mode, root + "02壁/", name, "壁", "壁");
        Run(d, [](PartsMoveDialog& x) {
            // Changing the row also refills the small categories and takes the first of them,
            // which is why no second choice is made.
            x.GroupList0->setCurrentRow(0); // 床, small category フローリング
            x.OKButton->click();
        });
        QStringList texts;
        for (const auto& r : boxes.requests())
            texts << QString::fromStdString(r.text);
        return texts;
    };
    const QString floor = root + "01床/01フローリング/";
    const QString noIndex = QStringLiteral("索引データベースが見つかりませんでした。再インストールしてください。");
    // The three copies take successive free names: brick.bmp, then brick_00.bmp, then
    // brick_01.bmp. The third runs in texture mode, where the missing index gives a message but
    // the file is still written.
    EXPECT_EQ(copyToFloor(6, "brick.bmp"), QStringList());
    EXPECT_EQ(Read(floor + "brick.bmp"), "brick");
    EXPECT_EQ(copyToFloor(6, "brick.bmp"), QStringList());
    EXPECT_EQ(Read(floor + "brick_00.bmp"), "brick");
    EXPECT_EQ(copyToFloor(4, "brick.bmp"), QStringList{noIndex});
    EXPECT_TRUE(QFileInfo::exists(floor + "brick_01.bmp"));
    EXPECT_TRUE(QFileInfo::exists(root + "02壁/brick.bmp"));
    // No leftovers of the copy beside the files.
    EXPECT_EQ(QDir(floor).entryList(QDir::Files | QDir::Hidden).size(), 4);

    // A move onto its own category and small category does nothing.
    PartsMoveDialog& same = Offer(5, root + "02壁/", "brick.bmp", "壁", "壁");
    Run(same, [](PartsMoveDialog& x) { x.OKButton->click(); });
    EXPECT_TRUE(QFileInfo::exists(root + "02壁/brick.bmp"));
    EXPECT_FALSE(PartsMoveDialog::IsLoaded());

    // A read-only source is copied, reported and kept.
    SetReadOnly(root + "02壁/brick.bmp", true);
    const QStringList reported = copyToFloor(5, "brick.bmp");
    // Stops the test here if no box came, because the next line indexes the list.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0], QStringLiteral("「") + root + QStringLiteral("02壁/brick.bmp」は、\n") +
                               QStringLiteral("読み取り専用ファイルのため移動元を削除できません。"));
    EXPECT_TRUE(QFileInfo::exists(root + "02壁/brick.bmp"));
    EXPECT_TRUE(QFileInfo::exists(floor + "brick_02.bmp"));
    // The write right must be back before the next call, which expects the move to remove its
    // source. The read-only move has already taken brick_02.bmp, so this one gets brick_03.bmp.
    SetReadOnly(root + "02壁/brick.bmp", false);
    // A writable source goes.
    EXPECT_EQ(copyToFloor(5, "brick.bmp"), QStringList());
    EXPECT_FALSE(QFileInfo::exists(root + "02壁/brick.bmp"));
    EXPECT_TRUE(QFileInfo::exists(floor + "brick_03.bmp"));
}

TEST_F(MoveLibrary, HundredTakenNamesRefuseAndAFailedCopyLeavesTheSource) {
    const QString floor = root + "01床/01フローリング/";
    Write(floor + "brick.bmp", "x");
    // Fills every numbered name; the number is padded to two digits, so 7 gives brick_07.bmp. With
    // the plain brick.bmp that makes 101 taken names and leaves no free one.
    for (int n = 0; n < 100; ++n)
        Write(floor + QStringLiteral("brick_%1.bmp").arg(n, 2, 10, QLatin1Char('0')), "x");
    QString target;
    EXPECT_FALSE(PartsMoveDialog::FreeTargetName(floor, "brick.bmp", target));
    {
        PartsMoveDialog& d = Offer(5, root + "02壁/", "brick.bmp", "壁", "壁");
        tltest::MessageBoxScript boxes({platform::IDCONTINUE});
        bool stayed = false;
        Run(d, [&](PartsMoveDialog& x) {
            x.GroupList0->setCurrentRow(0);
            x.OKButton->click();
            // Read between OK and Cancel: the refusal must leave the dialog loaded, so that
            // another category can still be chosen.
            stayed = PartsMoveDialog::IsLoaded();
            x.CancelButton->click();
        });
        EXPECT_TRUE(stayed);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "同じファイルが大量にあるため、これ以上移動できません");
    }
    // The move was refused before anything was written, so the source must still be there with its
    // content.
    EXPECT_EQ(Read(root + "02壁/brick.bmp"), "brick");
    // Four-letter extensions are split four characters from the end all the same.
    Write(floor + "a.jpeg", "x");
    // "a.jpeg" is cut into "a." and "jpeg" and the number goes between them, which gives
    // "a._00jpeg". A three-letter extension keeps its dot in the second part, as in brick_00.bmp.
    ASSERT_TRUE(PartsMoveDialog::FreeTargetName(floor, "a.jpeg", target));
    EXPECT_EQ(QFileInfo(target).fileName(), QStringLiteral("a._00jpeg"));

    // A copy into a folder that refuses writing leaves nothing there and keeps the source.
    const QString locked = root + "05壁紙/";
    Write(locked + "tabname.txt", "壁紙\r\n");
    // The subfolder "gone" is not created anywhere, so the target can't be opened for writing and
    // the call has to report failure.
    EXPECT_FALSE(PartsMoveDialog::CopyFileSafely(root + "02壁/brick.bmp", locked + "gone/brick.bmp"));
    EXPECT_FALSE(QFileInfo::exists(locked + "gone/brick.bmp"));
    EXPECT_EQ(Read(root + "02壁/brick.bmp"), "brick");
}

TEST(PaletteDelete, ReportsMissingAndReadOnlyAndAsksFirst) {
    QTemporaryDir dir;
    const QString file = dir.filePath("chair.k3d");
    Write(file, "part");
    {
        tltest::MessageBoxScript boxes({platform::IDCONTINUE});
        // A missing file is reported in a single box and no confirmation follows.
        MainWindow::DeletePaletteFile(dir.filePath("gone.k3d"), "gone.k3d", false);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "選択したパーツ 「gone.k3d」が、\n見つかりません。");
        // The low four bits of the style hold the button set; the mask keeps an icon flag from
        // affecting the comparison.
        EXPECT_EQ(boxes.requests()[0].style & 0xF, platform::MB_CANCELTRYCONTINUE);
    }
    // On Unix a file's own write right does not stop it from being removed; the folder's right
    // decides. The refusal below therefore has to come from a check in the program.
    SetReadOnly(file, true);
    {
        tltest::MessageBoxScript boxes({platform::IDCONTINUE});
        MainWindow::DeletePaletteFile(file, "chair.k3d", false);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text,
                  "選択したパーツ 「chair.k3d」は、\n読み取り専用ファイルのため削除できません。");
    }
    EXPECT_TRUE(QFileInfo::exists(file));
    SetReadOnly(file, false);
    {
        // The answer No must leave the file alone. The same call with Yes, further down, is the
        // one that removes it.
        tltest::MessageBoxScript boxes({platform::IDNO});
        MainWindow::DeletePaletteFile(file, "chair.k3d", false);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "選択したパーツ 「chair.k3d」を、パレットから削除します。\n"
                                            "この操作は元に戻すことができません。");
        EXPECT_EQ(boxes.requests()[0].style & 0xF, platform::MB_YESNO);
    }
    EXPECT_TRUE(QFileInfo::exists(file));
    {
        tltest::MessageBoxScript boxes({platform::IDYES});
        MainWindow::DeletePaletteFile(file, "chair.k3d", false);
    }
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(PaletteHistoryRemoval, DropsEveryLineOfThePathAndKeepsTheOthersInOrder) {
    QTemporaryDir dir;
    // The history list is found through the registry, so the product code and CommonDataDir have
    // to be set before GetSpecialFolder is asked. The value is written with root 0 as the default,
    // and root 1 is selected again afterwards.
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    Kxi_RegSetDefaultRoot(0);
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(key, "CommonDataDir", (dir.path() + "/").toUtf8().constData());
    Kxi_RegCloseKey(key);
    Kxi_RegSetDefaultRoot(1);
    const QString list = MainWindow::GetSpecialFolder(1, 1);
    ASSERT_FALSE(list.isEmpty());
    // The list is stored in the ANSI code page, not in UTF-8. In code page 932 the second byte of
    // 表 is 0x5C, the backslash, so it also tries the handling of two-byte characters. Both lines
    // of a.bmp go, while A.bmp stays because the comparison respects case.
    Write(list, QByteArray::fromStdString(acp::Encode("/lib/a.bmp\r\n/lib/表.bmp\r\n/lib/a.bmp\r\n/lib/A.bmp\r\n")));
    MainWindow::RemoveFromHistory(1, "/lib/a.bmp");
    EXPECT_EQ(Read(list), QByteArray::fromStdString(acp::Encode("/lib/表.bmp\r\n/lib/A.bmp\r\n")));
    // A list longer than a history keeps only its first lines, less the removed one.
    QByteArray longer, kept;
    for (int i = 1; i <= 32; ++i) {
        const QByteArray line = "/lib/" + QByteArray::number(i) + ".bmp\r\n";
        longer += line;
        if (i != 5 && i <= 30)
            kept += line;
    }
    Write(list, longer);
    MainWindow::RemoveFromHistory(1, "/lib/5.bmp");
    EXPECT_EQ(Read(list), kept);
    // Only the texture and parts kinds have a history.
    for (int16_t other : {0, 3, 4, 5})
        MainWindow::RemoveFromHistory(other, "/lib/1.bmp");
    EXPECT_EQ(Read(list), kept);
    // Nothing happens without a list.
    QFile::remove(list);
    // Removing from a list that isn't there must not create an empty one.
    MainWindow::RemoveFromHistory(1, "/lib/A.bmp");
    EXPECT_FALSE(QFileInfo::exists(list));
}

TEST(PaletteSearchWeb, AddressesByKind) {
    // The search words are the file name without folder and extension, percent-encoded, so "brick
    // wall.bmp" becomes "brick%20wall". The kinds 1 to 3 follow the order of the search elements
    // in the menu.
    EXPECT_EQ(specpane::SearchAddress(2, "/lib/TEXTURE/02壁/brick wall.bmp"),
              "https://www.google.co.jp/search?q=brick%20wall");
    // A backslash ends the folder part just as a slash does.
    EXPECT_EQ(specpane::SearchAddress(1, "C:\\lib\\a.k3d"), "https://search.yahoo.co.jp/search?p=a");
    // The words are part of the path for this kind, so "%" and "&" must be encoded: "%&" becomes
    // "%25%26".
    EXPECT_EQ(specpane::SearchAddress(3, "/x/%&.bmp"), "https://search.rakuten.co.jp/search/mall/%25%26/");
    // An unknown kind, or on the next line a path without a file name, gives an empty address.
    EXPECT_EQ(specpane::SearchAddress(4, "/x/a.bmp"), "");
    EXPECT_EQ(specpane::SearchAddress(1, "/x/"), "");
}

// A program folder holding the stand-in light tool, and three part files.
struct LightCopy : ::testing::Test {
    // Points the program folder, the work folder and the parts folder into the temporary tree, so
    // each test decides which tool is found. ProgramDir must be in the registry before a paste
    // looks for the tool.
    void SetUp() override {
        program = dir.path() + QStringLiteral("/program/");
        QDir().mkpath(program);
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        Kxi_RegSetDefaultRoot(0);
        const int32_t key = Kxi_RegOpenKey("Directories");
        Kxi_RegSetValueString(key, "ProgramDir", program.toUtf8().constData());
        Kxi_RegCloseKey(key);
        Kxi_RegSetDefaultRoot(1);
        Shell().TempWorkDir = dir.path() + QStringLiteral("/work/");
        lib = dir.path() + QStringLiteral("/PARTS/");
        QDir().mkpath(lib);
        // A model the engine can read back is what the tool must leave.
        ASSERT_GE(Kxi_SaveFile(Kxi_GetTopPartsIndex(), (lib + "lamp.k3d").toUtf8().constData(),
                               "", 0, 0),
                  0);
        // These targets are plain text and no models, which makes an untouched target easy to tell
        // from one that was replaced.
        Write(lib + "a.k3d", "A-original");
        Write(lib + "b.k3d", "B-original");
        // The remembered source outlives a single test, so it is cleared before and after each
        // one.
        MainWindow::Kxb_LightCopyClear();
    }
    void TearDown() override { MainWindow::Kxb_LightCopyClear(); }

    // The tool's body after "#!/bin/sh": $2 source, $3 target, $4 result.
    void Tool(const QByteArray& body) {
        // Installs a shell script under the name the program looks for, replacing an earlier one.
        // The script leaves with 3 unless its first argument is /exlight, so a wrong call produces
        // no result file. The execute right is set last because Write alone doesn't give it.
        const QString path = program + QString::fromLatin1(MainWindow::kLightToolName);
        Write(path, "#!/bin/sh\n[ \"$1\" = /exlight ] || exit 3\n" + body + "\n");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
    }

    QTemporaryDir dir;
    QString program, lib;
};

TEST_F(LightCopy, PastesTheSourceIntoEachTargetAndNeverAStaleResult) {
    // Nothing remembered: nothing happens.
    EXPECT_FALSE(MainWindow::Kxb_SetPartsLighting(lib, "a.k3d"));
    EXPECT_EQ(Read(lib + "a.k3d"), "A-original");
    // This only remembers the source; the tool is not installed yet and is first needed by the
    // paste.
    EXPECT_TRUE(MainWindow::Kxb_GetPartsLighting(lib, "lamp.k3d", 1234));
    EXPECT_TRUE(MainWindow::Kxb_LightCopyFlag());
    Tool("cp \"$2\" \"$4\"");
    // The result is false here although the paste works, just as it was with nothing remembered.
    // It is no sign of success, so the tests look at the target's content.
    EXPECT_FALSE(MainWindow::Kxb_SetPartsLighting(lib, "a.k3d"));
    EXPECT_EQ(Read(lib + "a.k3d"), Read(lib + "lamp.k3d"));
    // The second paste, by a tool that leaves nothing, does not take the first one's result.
    Tool("exit 0");
    {
        tltest::MessageBoxScript boxes({platform::IDCONTINUE});
        // The result file of the first paste must not be used again: b.k3d would then become a
        // copy of the lamp, although this tool wrote nothing.
        MainWindow::Kxb_SetPartsLighting(lib, "b.k3d");
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text,
                  "光源情報コピーの為のテンポラリファイルが作成できませんでした。");
    }
    EXPECT_EQ(Read(lib + "b.k3d"), "B-original");
    // The source stays remembered: a good tool pastes it again.
    Tool("cp \"$2\" \"$4\"");
    MainWindow::Kxb_SetPartsLighting(lib, "b.k3d");
    EXPECT_EQ(Read(lib + "b.k3d"), Read(lib + "lamp.k3d"));
}

TEST_F(LightCopy, MissingToolOrJunkLeavesTheTarget) {
    // Remembering a source succeeds without the tool; its absence is reported by the paste.
    MainWindow::Kxb_GetPartsLighting(lib, "lamp.k3d", 0);
    {
        tltest::MessageBoxScript boxes({platform::IDCONTINUE});
        MainWindow::Kxb_SetPartsLighting(lib, "a.k3d");
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text,
                  "光源情報コピー用モジュール「kxlightx」が見つかりませんでした。");
    }
    EXPECT_FALSE(QFileInfo::exists(MainWindow::LightExchangeResultPath()));
    // A result file does exist this time, but it is no model the engine can read. It must be
    // refused with one box, and the target must keep its content.
    Tool("printf junk > \"$4\"");
    {
        tltest::MessageBoxScript boxes({platform::IDCONTINUE});
        MainWindow::Kxb_SetPartsLighting(lib, "a.k3d");
        EXPECT_EQ(boxes.requests().size(), 1u);
    }
    EXPECT_EQ(Read(lib + "a.k3d"), "A-original");
}

TEST_F(LightCopy, NamesWithBlanksAndQuotesReachTheToolWhole) {
    // The tool copies only when it was handed the two part files themselves.
    Tool("[ -f \"$2\" ] && [ -f \"$3\" ] && [ $# = 4 ] || exit 4\ncp \"$2\" \"$4\"");
    // File names for one paste; each is passed on as a single argument of the tool.
    struct Case {
        const char *source, *target;
    };
    // The names hold what breaks a command line when it is split or quoted carelessly: single and
    // double blanks, quotes, a backslash right before a quote, and a backslash before the
    // extension. Unix allows all of these in file names.
    const Case cases[] = {{"my \"best\" lamp.k3d", "a.k3d"},
                          {"lamp.k3d", "x\" \"y.k3d"},
                          {"back\\\" slash.k3d", "two  blanks\\.k3d"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const QString source = QString::fromUtf8(c.source), target = QString::fromUtf8(c.target);
        if (source != QStringLiteral("lamp.k3d")) {
            // The source under its special name is a copy of the lamp, so every row can compare
            // its target with lamp.k3d.
            ASSERT_TRUE(QFile::copy(lib + "lamp.k3d", lib + source));
        }
        if (target != QStringLiteral("a.k3d")) {
            Write(lib + target, "T-original");
        }
        // Each row replaces the source remembered by the row before.
        MainWindow::Kxb_GetPartsLighting(lib, source, 0);
        // An answer is ready although no box is expected, so a failure is recorded and reported by
        // the check below.
        tltest::MessageBoxScript boxes({platform::IDCONTINUE});
        MainWindow::Kxb_SetPartsLighting(lib, target);
        EXPECT_TRUE(boxes.requests().empty());
        EXPECT_EQ(Read(lib + target), Read(lib + "lamp.k3d"));
    }
}

TEST_F(LightCopy, TheExchangeToolCarriesTheSourcesLightIntoTheTarget) {
    // The program's own tool in the program folder.
    ASSERT_TRUE(QFile::link(QStringLiteral(TL_KXLIGHTX),
                            program + QString::fromLatin1(MainWindow::kLightToolName)));
    const int32_t lamp = Kxi_CreateChildParts(0);
    // Starts zeroed, so all fields not set below are 0. The three diffuse values differ from each
    // other and are exact in binary, so rounding can't blur the comparison after saving and
    // loading.
    KxExtendLightInfo light{};
    light.version = 2;
    light.light.kind = 1;
    light.light.diffuse[0] = 0.25f;
    light.light.diffuse[1] = 0.5f;
    light.light.diffuse[2] = 0.75f;
    light.lightSwitch = 1;
    ASSERT_GE(Kxi_SetExtendLightInfoEx(lamp, &light), 0);
    ASSERT_EQ(Kxi_SaveFile(lamp, (lib + "spot.k3d").toUtf8().constData(), "", 0, 0), 0);
    // The target is saved without any light being set on it, so the light found after the paste
    // must come from spot.k3d.
    const int32_t chair = Kxi_CreateChildParts(0);
    ASSERT_EQ(Kxi_SaveFile(chair, (lib + "chair.k3d").toUtf8().constData(), "椅子", 0, 0), 0);

    MainWindow::Kxb_GetPartsLighting(lib, "spot.k3d", 0);
    MainWindow::Kxb_SetPartsLighting(lib, "chair.k3d");
    // Reads the pasted file back through the engine; the top part's index is asked for after
    // loading, since that is the part to inspect.
    ASSERT_EQ(Kxi_LoadFile(-1, (lib + "chair.k3d").toUtf8().constData(), nullptr, 0, nullptr), 0);
    KxExtendLightInfo pasted{};
    ASSERT_GE(Kxi_GetExtendLightInfoEx(Kxi_GetTopPartsIndex(), &pasted), 0);
    EXPECT_EQ(pasted.light.kind, 1);
    EXPECT_FLOAT_EQ(pasted.light.diffuse[2], 0.75f);
}

} // namespace
