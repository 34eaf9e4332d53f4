// The catalogue search on the real window: a keyword search over a copy of the sample library
// writes the result list, and the parts palette's result tab lists its hits as thumbnails. The
// search words and the internet option are kept per kind in the registry.
#include "PaletteWindow.h"
#include "RealWindowTest.h"
#include "materials/PaletteTabs.h"

#include "dragdrop/MainWindow_dropfiles.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteContextMenu.h"
#include "materials/PaletteItems.h"
#include "materials/Srch_Dialog.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/PaletteClass.h"
#include "ui/SRCH_MAIN.h"

#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <tlos/acp.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

using namespace tessaline;


namespace {

void Click(QWidget* w, QPoint at) { e2e::Press(w, at); }

using e2e::CopyTree;
using e2e::ShownCaptions;

// A copy of the sample library, so a search writes its lists there and not in the build's.
QString CopyLibrary(const QTemporaryDir& data) {
    const QString root = data.path() + u'/';
    for (const char* kind : {"PARTS", "TEXTURE", "COLOR"})
        CopyTree(QStringLiteral(TL_DATA_DIR) + QString::fromLatin1(kind), root + QString::fromLatin1(kind));
    return root;
}

class PaletteSearch : public e2e::RealWindowTest {
protected:
    // The window started with the build's library copied into a folder of the case's own.
    void StartOnACopiedLibrary() {
        ASSERT_TRUE(data.isValid());
        root = CopyLibrary(data);
        ASSERT_TRUE(e2e::StartRealWindow(QString(), true, root));
    }
    // The parts palette's result tab listed for a search, then chosen again by the palette (as
    // its buttons do): the second listing finds the query it made last and keeps its table.
    // Then the result list changes behind the palette (a search for fewer parts). The hit
    // counts of the two searches come back.
    void ListTheResultTabThenChangeItsList(int32_t& before, int32_t& after) {
        SRCH_MAIN::SetSearchKind(0);
        SRCH_MAIN::RunSearch(QStringLiteral("観葉植物"), 0);
        before = SRCH_MAIN::GetFoundCount();
        MainWindowControls& c = MainWindow::Controls();
        Click(&c.TabStrip1(1), QPoint(5, 5));
        ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
        MainWindow::MakePaletteTabs(2);
        controls::Tab3DCR3& strip = c.TabStrip2(2);
        ASSERT_EQ(strip.TabCaption(0), QStringLiteral("検索結果"));
        Click(&strip, strip.TabRect(0).center() - QPoint(10, 0));
        MainWindow::Pal_SelectTab(0);
        ASSERT_EQ(MainWindow::PaletteModel().CurFileNum(), before);
        SRCH_MAIN::RunSearch(QStringLiteral("サボテン"), 0);
        after = SRCH_MAIN::GetFoundCount();
        ASSERT_GT(after, 0);
        ASSERT_NE(after, before);
    }
    QTemporaryDir data;
    QString root;
};

TEST_F(PaletteSearch, ResultTabListsTheHitsOfAKeywordSearch) {
    ASSERT_NO_FATAL_FAILURE(StartOnACopiedLibrary());

    SRCH_MAIN::SetSearchKind(0);
    EXPECT_EQ(SRCH_MAIN::GetSearchFolder(), root + QStringLiteral("PARTS/"));
    SRCH_MAIN::RunSearch(QStringLiteral("観葉植物"), 0);
    const int32_t hits = SRCH_MAIN::GetFoundCount();
    EXPECT_GE(hits, 3);
    QFile list(root + QStringLiteral("PARTS/SEARCH.DAT"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = list.readAll().split('\n');
    ASSERT_GE(lines.size(), hits + 1);
    EXPECT_EQ(QString::fromStdString(acp::Decode(lines[0].toStdString())),
              QStringLiteral("#検索結果：観葉植物\r"));
    QStringList names;
    for (int i = 1; i <= hits; ++i) {
        const QString path = QString::fromStdString(acp::Decode(lines[i].chopped(1).toStdString()));
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        EXPECT_TRUE(path.startsWith(root + QStringLiteral("PARTS/"))) << path.toStdString();
        names << QFileInfo(path).completeBaseName();
    }
    names.sort();
    // The names, and the sub-folder's name for the other parts in it.
    for (const char* plant : {"観葉植物", "鉢植え", "サボテン"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(plant))) << plant;
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("PARTS/SEARCH_DC.DAT")));

    // The parts palette puts the result tab first; it lists the hits. The start built its tabs
    // before the search; they are made again, as the search button does after its search.
    MainWindowControls& c = MainWindow::Controls();
    Click(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    MainWindow::MakePaletteTabs(2);
    controls::Tab3DCR3& strip = c.TabStrip2(2);
    ASSERT_GT(strip.TabCount(), 0);
    EXPECT_EQ(strip.TabCaption(0), QStringLiteral("検索結果"));
    Click(&strip, strip.TabRect(0).center() - QPoint(10, 0));
    EXPECT_EQ(MainWindow::PaletteModel().TabPos(), 0);
    EXPECT_EQ(MainWindow::PaletteModel().CurFileNum(), hits);
    QStringList shown = ShownCaptions();
    shown.sort();
    EXPECT_EQ(shown, names);
    e2e::QuitRealWindow();
}

// A command of the palette's context menu lists the shown result tab again: what the result
// list holds now, not what it held at the last listing.
TEST_F(PaletteSearch, AContextCommandListsTheResultTabAgain) {
    ASSERT_NO_FATAL_FAILURE(StartOnACopiedLibrary());
    int32_t before = 0, after = 0;
    ASSERT_NO_FATAL_FAILURE(ListTheResultTabThenChangeItsList(before, after));
    Materials().PalSelFile = 0;
    MainWindow::Menu(QStringLiteral("ContSub"), 0).SetCaption(QStringLiteral("名称変更(&N)..."));
    {
        ui::ScopedModalRunner cancel([](QDialog&) { return 2; });
        MainWindow::ContSub_Click(0);
    }
    EXPECT_EQ(MainWindow::PaletteModel().CurFileNum(), after);
    e2e::QuitRealWindow();
}

// A file or an address dropped on a pane from another program may add to the palette's folders
// and the catalogue: the palette's next listing reads the list again instead of keeping the one
// it made last. Text that is neither a path nor an address leaves the listing alone.
TEST_F(PaletteSearch, ADropFromAnotherProgramMakesThePaletteListAgain) {
    ASSERT_NO_FATAL_FAILURE(StartOnACopiedLibrary());
    QTemporaryDir outside;
    const QString unknown = outside.filePath(QStringLiteral("memo.xyz"));
    {
        QFile f(unknown);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("memo");
    }
    const struct {
        const char* what;
        QString text;
        bool listsAgain;
    } drops[] = {{"a local path", unknown, true},
                 {"other text", QStringLiteral("ftp://example.invalid/a.k3d"), false}};
    const int16_t pane = 2;
    for (const auto& d : drops) {
        SCOPED_TRACE(d.what);
        int32_t before = 0, after = 0;
        ASSERT_NO_FATAL_FAILURE(ListTheResultTabThenChangeItsList(before, after));
        QMimeData data;
        data.setText(d.text);
        int32_t effect = 1;
        MainWindow::DrawAreaPicture_OLEDragDrop(pane, &data, effect, 1, 0, 10, 10);
        ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
        MainWindow::Pal_SelectTab(0);
        EXPECT_EQ(MainWindow::PaletteModel().CurFileNum(), d.listsAgain ? after : before);
    }
    e2e::QuitRealWindow();
}

TEST_F(PaletteSearch, HistoryAndOptionArePerKind) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    Kxi_RegSetDefaultRoot(1);
    SRCH_MAIN::SetSearchKind(1);
    QStringList words;
    int32_t option = 7;
    SRCH_MAIN::LoadSearchHistory(words, option);
    // A fresh registry: the option is written as 0 and the list holds only empty entries.
    EXPECT_EQ(option, 0);
    ASSERT_EQ(words.size(), 26);
    EXPECT_TRUE(words.join(QString()).isEmpty());
    const int32_t key = Kxi_RegOpenKey("Search");
    EXPECT_EQ(Kxi_RegCheckValue(key, "TEXTUREDcCheck"), 0);
    Kxi_RegCloseKey(key);

    SRCH_MAIN::SaveSearchHistory({QStringLiteral("白壁"), QString(), QStringLiteral("木目")}, 1, 2);
    SRCH_MAIN::LoadSearchHistory(words, option);
    EXPECT_EQ(option, 1);
    // An empty stored word is skipped; the list still ends with empty entries.
    EXPECT_EQ(words.mid(0, 3), (QStringList{QStringLiteral("白壁"), QStringLiteral("木目"), QString()}));
    EXPECT_EQ(SRCH_MAIN::GetLastSearchWord(1), QStringLiteral("白壁"));
    EXPECT_EQ(SRCH_MAIN::GetLastSearchWord(0), QString());
    EXPECT_EQ(SRCH_MAIN::GetSearchCaption(), QStringLiteral("テクスチャ検索"));
    SRCH_MAIN::SetSearchKind(0);
    SRCH_MAIN::LoadSearchHistory(words, option);
    EXPECT_EQ(option, 0);
    EXPECT_EQ(words[0], QString());
    EXPECT_EQ(SRCH_MAIN::SelectResultList(QString(), QString(), 0, 0, QString(), 3), 0);
}

// The parts palette's search button opens the search dialog; a word whose last part the input
// method is still composing when the box loses the focus is searched whole.
TEST_F(PaletteSearch, LeavingTheWordBoxKeepsTheComposition) {
    ASSERT_NO_FATAL_FAILURE(StartOnACopiedLibrary());
    MainWindowControls& c = MainWindow::Controls();
    Click(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);

    QString afterLeaving;
    bool shown = false;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* dialog = dynamic_cast<Srch_Dialog*>(&d);
        if (!dialog)
            return 0;
        shown = true;
        QLineEdit* edit = dialog->SearchWordCombo->lineEdit();
        edit->setFocus();
        // Japanese arrives through the input method: "観葉" committed, "植物" still composing.
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("観葉"));
        QApplication::sendEvent(edit, &committed);
        QInputMethodEvent composing(QStringLiteral("植物"), {});
        QApplication::sendEvent(edit, &composing);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        afterLeaving = dialog->SearchWordCombo->currentText();
        dialog->SearchButton->click();
        return 1;
    });
    Click(&c.SearchCmd(0), QPoint(5, 5));
    ASSERT_TRUE(shown) << "the search dialog opened";
    EXPECT_EQ(afterLeaving, QStringLiteral("観葉植物"));
    QFile list(root + QStringLiteral("PARTS/SEARCH.DAT"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromStdString(acp::Decode(list.readLine().toStdString())),
              QStringLiteral("#検索結果：観葉植物\r\n"));
    EXPECT_GE(SRCH_MAIN::GetFoundCount(), 3);
    e2e::QuitRealWindow();
}

} // namespace
