// The favourites and search buttons and the popularity sort on a loaded window: the search
// dialog cleans, limits and keeps its words, the progress window fetches hit by hit until done
// or cancelled, the dialog is placed near its button and on the screen, the list titles become
// tab descriptions, the sort choice is stored only for the user's clicks, a picture from the
// desktop is taken into the favourites only when its sides are powers of two, and the favourites
// tab stands after the search result tabs.
#include "MainWindowFixture.h"
#include "ui/MainWindow_palette_mode.h"

#include "dragdrop/DragdropState.h"
#include "dragdrop/DropState.h"
#include "materials/DroppedFiles.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteFavourites.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteTabs.h"
#include "materials/Srch_Dialog.h"
#include "materials/Srch_Progress.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/SRCH_MAIN.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewState.h"

#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/RunModal.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

QStringList StoredWords() {
    QStringList words;
    int32_t option = 0;
    SRCH_MAIN::LoadSearchHistory(words, option);
    words.removeAll(QString());
    return words;
}

int32_t StoredOption() {
    QStringList words;
    int32_t option = 0;
    SRCH_MAIN::LoadSearchHistory(words, option);
    return option;
}

// The test's data folder holds no catalogue: the search says so, and no list is written.
bool IsCatalogueMessage(const platform::MessageBoxRequest& r) {
    return r.text.find("索引データベース") != std::string::npos ||
           r.text.find("検索結果を保存できませんでした") != std::string::npos;
}

// Runs the search dialog; `drive` acts on it while it is shown.
void RunDialog(const std::function<void(QDialog&)>& drive) {
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (d.objectName() == QLatin1String("Srch_Dialog"))
            drive(d);
        return 0;
    });
    Srch_Dialog::ShowSearchDialog(nullptr, QPoint(10, 10));
}

void TypeAndSearch(QDialog& d, const QString& text) {
    auto* combo = d.findChild<QComboBox*>(QStringLiteral("SearchWordCombo"));
    ASSERT_NE(combo, nullptr);
    combo->setEditText(text);
    d.findChild<QPushButton*>(QStringLiteral("SearchButton"))->click();
}

TEST(SearchDialog, WordsAreCleanedAndLimitedInCodePageBytes) {
    const std::pair<const char*, const char*> words[] = {
        {"　椅子　", "椅子"}, {"  dining table ", "dining table"}, {"　 　", ""}, {"a　b", "a b"}};
    for (const auto& [in, out] : words)
        EXPECT_EQ(Srch_Dialog::CleanWord(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    const QString wide(41, QChar(0x6905)); // 82 bytes
    const QString limited = Srch_Dialog::LimitWord(wide);
    EXPECT_EQ(limited.size(), 40);
    EXPECT_EQ(Srch_Dialog::LimitWord(QStringLiteral("a") + wide).size(), 40)
        << "a cut never splits a double-byte character";
    EXPECT_EQ(Srch_Dialog::LimitWord(QString(80, u'x')).size(), 80);
    EXPECT_EQ(Srch_Dialog::HistoryAfter(QStringLiteral("b"), {"a", "b", "c"}),
              (QStringList{"b", "a", "c"}));
}

TEST_F(LoadedMainWindow, SearchDialogKeepsTheWordOnTopAndACancelKeepsTheOption) {
    platform::ScopedMessageBoxResponder answer([](const platform::MessageBoxRequest& r) {
        EXPECT_TRUE(IsCatalogueMessage(r)) << r.text;
        return platform::IDOK;
    });
    SRCH_MAIN::SetSearchKind(0);
    SRCH_MAIN::SaveSearchHistory({"a", "b", "c"}, 0, 2);
    RunDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), SRCH_MAIN::GetSearchCaption());
        auto* combo = d.findChild<QComboBox*>(QStringLiteral("SearchWordCombo"));
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(SRCH_MAIN::GetDialogState(), -1);
        TypeAndSearch(d, QStringLiteral("　b　"));
    });
    EXPECT_EQ(SRCH_MAIN::GetDialogState(), 0);
    EXPECT_EQ(StoredWords(), (QStringList{"b", "a", "c"}));

    // Cancelling after a change of the internet option stores nothing.
    RunDialog([](QDialog& d) {
        d.findChild<QCheckBox*>(QStringLiteral("DataCenterCheck"))->setChecked(true);
        d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    EXPECT_EQ(SRCH_MAIN::GetDialogState(), -1);
    EXPECT_EQ(StoredOption(), 0);

    // Enter in the word box searches.
    RunDialog([](QDialog& d) {
        auto* combo = d.findChild<QComboBox*>(QStringLiteral("SearchWordCombo"));
        combo->setEditText(QStringLiteral("chair"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(combo->lineEdit(), &enter);
    });
    EXPECT_EQ(StoredWords().value(0), QStringLiteral("chair"));
}

// The word searched for is the word typed: nothing completes it from the history, whatever its
// case, and Enter searches for it as it stands.
TEST_F(LoadedMainWindow, SearchDialogSearchesTheWordTypedNotAnEarlierOne) {
    platform::ScopedMessageBoxResponder answer([](const platform::MessageBoxRequest& r) {
        EXPECT_TRUE(IsCatalogueMessage(r)) << r.text;
        return platform::IDOK;
    });
    const char* typed[] = {"ch", "CHA", "chair", "desk"};
    for (const char* word : typed) {
        SCOPED_TRACE(word);
        SRCH_MAIN::SetSearchKind(0);
        SRCH_MAIN::SaveSearchHistory({"chair", "table"}, 0, 1);
        RunDialog([word](QDialog& d) {
            QLineEdit* edit = d.findChild<QComboBox*>(QStringLiteral("SearchWordCombo"))->lineEdit();
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(word));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        EXPECT_EQ(StoredWords().value(0), QString::fromLatin1(word));
    }
}

// The history lies under value names of the search kind, the index in two digits, and the words
// as they were given; the internet option under the kind word.
TEST_F(LoadedMainWindow, SearchHistoryIsStoredUnderTheKindsValueNames) {
    struct Row {
        int16_t kind;
        const char* name;
        const char* text; // nullptr: a 32-bit value, compared with `number`
        int32_t number;
    };
    const Row rows[] = {
        {0, "History00", "椅子", 0},        {0, "History01", "w1", 0},
        {0, "History10", "w10", 0},         {0, "PARTSDcCheck", nullptr, 1},
        {1, "TEXTUREHistory00", "椅子", 0}, {1, "TEXTUREHistory10", "w10", 0},
        {1, "TEXTUREDcCheck", nullptr, 1},
    };
    QStringList words{QStringLiteral("椅子")};
    for (int i = 1; i <= 10; ++i)
        words << QStringLiteral("w%1").arg(i);
    for (int16_t kind : {0, 1}) {
        SRCH_MAIN::SetSearchKind(kind);
        SRCH_MAIN::SaveSearchHistory(words, 1, 10);
    }
    const int32_t key = Kxi_RegOpenKey("Search");
    for (const Row& r : rows) {
        if (r.text) {
            char text[1024] = {};
            ASSERT_EQ(Kxi_RegGetValueString(key, r.name, text), 0) << r.name;
            EXPECT_STREQ(text, r.text) << r.name;
        } else {
            int32_t v = -1;
            ASSERT_EQ(Kxi_RegGetValueLong(key, r.name, &v), 0) << r.name;
            EXPECT_EQ(v, r.number) << r.name;
        }
    }
    EXPECT_NE(Kxi_RegCheckValue(key, "History11"), 0) << "only entries up to the last index";
    Kxi_RegCloseKey(key);
}

// The catalogue library is started with the window, before any search asks for it, and ended
// at its close. A kind other than parts and textures has no caption and keeps the last kind's
// folder.
TEST_F(LoadedMainWindow, TheCatalogueStartsWithTheWindowAndAnotherKindHasNoCaption) {
    EXPECT_TRUE(SRCH_MAIN::IsSearchStarted());
    SRCH_MAIN::SetSearchKind(1);
    const QString folder = SRCH_MAIN::GetSearchFolder();
    SRCH_MAIN::SetSearchKind(2);
    EXPECT_EQ(SRCH_MAIN::GetSearchCaption(), QString());
    EXPECT_EQ(SRCH_MAIN::GetSearchFolder(), folder);
    SRCH_MAIN::SetSearchKind(0);
    EXPECT_EQ(SRCH_MAIN::GetSearchCaption(), QStringLiteral("パーツ検索"));
    MainWindow::Mai_ExecuteQuit(QString());
    EXPECT_FALSE(SRCH_MAIN::IsSearchStarted());
}

TEST_F(LoadedMainWindow, SearchDialogRefusesAnEmptyWordAndKeepsTwentyFiveWords) {
    SRCH_MAIN::SetSearchKind(1);
    QStringList full;
    for (int i = 0; i < 25; ++i)
        full << QStringLiteral("w%1").arg(i);
    SRCH_MAIN::SaveSearchHistory(full, 0, 24);
    std::vector<platform::MessageBoxRequest> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        if (!IsCatalogueMessage(r))
            boxes.push_back(r);
        return platform::IDOK;
    });
    RunDialog([](QDialog& d) {
        TypeAndSearch(d, QStringLiteral("　"));
        EXPECT_TRUE(d.isVisible()) << "the dialog stays for another word";
        TypeAndSearch(d, QStringLiteral("new"));
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "検索語句を記入してください");
    const QStringList words = StoredWords();
    ASSERT_EQ(words.size(), 25);
    EXPECT_EQ(words.front(), QStringLiteral("new"));
    EXPECT_EQ(words.back(), QStringLiteral("w23"));
}

TEST_F(LoadedMainWindow, ProgressFetchesHitByHitUntilDoneOrCancelled) {
    for (const int stopAfter : {10, 3}) {
        SCOPED_TRACE(stopAfter);
        QStringList lines;
        QString lastLabel;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("実行中・・・"));
            auto& form = static_cast<Srch_ProgressForm&>(d);
            for (int i = 0; i < stopAfter && form.isVisible(); ++i) {
                form.Timer1_Timer();
                lastLabel = form.label1->text();
            }
            if (form.isVisible())
                form.Command1->click();
            return 0;
        });
        Srch_Progress::SearchingProgressStart(10, lines);
        EXPECT_EQ(lines.size(), stopAfter);
        EXPECT_EQ(lastLabel, QStringLiteral("データセンターから取得中です　%1／10").arg(stopAfter));
        EXPECT_EQ(Srch_ProgressForm::InstanceIfLoaded(), nullptr);
    }
}

TEST(SearchPlace, NearTheButtonAndOnTheScreen) {
    const QRect main(100, 50, 800, 600);
    const QRect work(0, 0, 1280, 1000);
    const QSize dialog(360, 150);
    struct Case {
        QRect main;
        float x, y;
        QPoint at;
    } cases[] = {
        {main, 10, 5, {100 + 10 - 60, 50 + 5 + 600 - 113}},
        {QRect(0, 0, 800, 600), 5, 5, {0, 492}},            // a negative left becomes 0
        {QRect(100, 400, 800, 600), 10, 5, {50, 850}},      // held above the work area's bottom
        {QRect(1100, 50, 800, 600), 10, 5, {920, 542}},     // held inside the screen's width
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::SearchDialogPlace(c.main, dialog, work, 1280, c.x, c.y), c.at);
}

TEST(ListTitles, FirstLineWithoutItsMark) {
    QTemporaryDir dir;
    const std::pair<const char*, const char*> files[] = {
        {"#検索結果：椅子\r\nA\\a.qwm\r\n", "検索結果：椅子"}, {"", ""}, {"検索結果\r\n", ""}};
    int n = 0;
    for (const auto& [text, title] : files) {
        const QString path = dir.filePath(QString::number(n++));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(acp::Encode(text).c_str());
        f.close();
        EXPECT_EQ(MainWindow::ReadListFileTitle(path), QString::fromUtf8(title)) << text;
    }
    EXPECT_EQ(MainWindow::ReadListFileTitle(dir.filePath("missing")), QString());
}

int32_t StoredSort() {
    const int32_t key = Kxi_RegOpenKey("Others");
    int32_t v = -5;
    Kxi_RegGetValueLong(key, "PopularitySort", &v);
    Kxi_RegCloseKey(key);
    return v;
}

TEST_F(LoadedMainWindow, PopularitySortIsStoredForTheUsersClicksOnly) {
    // The parts palette the start shows, over a library of one folder: its label and box are
    // the ones clicked below.
    QTemporaryDir library;
    ASSERT_TRUE(QDir().mkpath(library.filePath(QStringLiteral("01家具"))));
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(key, "PartsLibDir0", QFile::encodeName(library.path()).constData());
    Kxi_RegCloseKey(key);
    Materials().TabsBuilt[2] = false;
    MainWindow::SelectPaletteMode(PaletteRequest::Parts);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    MainWindowControls& c = MainWindow::Controls();
    MainWindow::SavePopularitySort(0);
    MainWindow::SetPopularitySortCheck(1);
    EXPECT_FALSE(c.PopularitySortCheckPrt->isChecked());
    // The label ticks its box, which stores the choice.
    MainWindow::PopularitySortSubLabelPrt_Click();
    EXPECT_TRUE(c.PopularitySortCheckPrt->isChecked());
    EXPECT_EQ(StoredSort(), 1);
    EXPECT_EQ(MainWindow::LoadPopularitySort(), -1);
    // The texture box shows it the next time the boxes are set up, and that stores nothing.
    MainWindow::SavePopularitySort(1);
    c.PopularitySortCheckTex->setProperty("Tag", QStringLiteral("1"));
    c.PopularitySortCheckTex->setChecked(false);
    MainWindow::PopularitySortCheckTex_Click();
    EXPECT_EQ(StoredSort(), 1) << "a value set by the program with Tag 1 is not stored";
    c.PopularitySortCheckTex->setProperty("Tag", QStringLiteral("0"));
    // Only the box asked for follows the choice; other kinds leave both alone.
    MainWindow::SetPopularitySortCheck(1);
    MainWindow::SetPopularitySortCheck(3);
    EXPECT_FALSE(c.PopularitySortCheckTex->isChecked());
    MainWindow::SetPopularitySortCheck(2);
    EXPECT_TRUE(c.PopularitySortCheckTex->isChecked());
    MainWindow::PopularitySortSubLabelTex_Click();
    EXPECT_EQ(StoredSort(), 0);
}

// The favourites folder's files with their contents, to see that a refused drop left it alone.
namespace {
std::map<QString, QByteArray> FolderFiles(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files)) {
        QFile file(f.filePath());
        if (file.open(QIODevice::ReadOnly))
            files[f.fileName()] = file.readAll();
    }
    return files;
}
} // namespace

// A desktop picture whose sides are not powers of two is refused with its size, and the texture
// favourites stay as they were: no texture made of it, an older one of its name kept.
TEST_F(LoadedMainWindow, FavouritesRefuseADesktopPictureWhoseSidesAreNotPowersOfTwo) {
    QTemporaryDir dir;
    std::vector<platform::MessageBoxRequest> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r);
        return platform::IDOK;
    });
    // The button is the texture palette's.
    MainWindow::SelectPaletteMode(PaletteRequest::Textures);
    const QString favourites = MainWindow::MyTextureFolder();
    ASSERT_FALSE(favourites.isEmpty());
    ASSERT_TRUE(QDir().mkpath(favourites));
    // An earlier favourite of the same name as the second picture's texture.
    ASSERT_TRUE(QImage(64, 64, QImage::Format_RGB32).save(favourites + "kept.ktb", "BMP"));
    const struct {
        const char* file;
        int width, height;
    } rows[] = {{"odd.bmp", 300, 256}, {"kept.jpg", 300, 200}, {"narrow.jpeg", 256, 100}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const QString source = dir.filePath(QString::fromLatin1(row.file));
        ASSERT_TRUE(QImage(row.width, row.height, QImage::Format_RGB32).save(source));
        const auto before = FolderFiles(favourites);
        boxes.clear();
        Dragdrop().filetype = 2;
        View().DragSource = 2;
        Dragdrop().m_DroppedFilePath = source;
        MainWindow::FavoriteCmd_DragDrop(1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text,
                  QStringLiteral("このイメージのサイズは、%1×%2です。\nテクスチャは縦及び横の"
                                 "サイズがそれぞれ\n２のべき乗のイメージでないと利用できません。")
                      .arg(row.width)
                      .arg(row.height)
                      .toStdString());
        EXPECT_EQ(boxes[0].title, "Tessalux");
        EXPECT_TRUE(FolderFiles(favourites) == before)
            << "the refused picture changed the favourites";
    }
    View().DragSource = -1;
}

// A desktop picture whose sides are powers of two is taken into the texture favourites and the
// status bar names it; a texture-kind file already in that folder is taken where it lies, not
// removed by its own copy.
TEST_F(LoadedMainWindow, FavouritesTakeADesktopPictureOfPowerOfTwoSides) {
    QTemporaryDir dir;
    std::vector<platform::MessageBoxRequest> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        if (!IsCatalogueMessage(r))
            boxes.push_back(r);
        return platform::IDOK;
    });
    MainWindow::SelectPaletteMode(PaletteRequest::Textures);
    const QString favourites = MainWindow::MyTextureFolder();
    ASSERT_FALSE(favourites.isEmpty());
    const struct {
        const char* file;
        int width, height;
        const char* taken; // the name in the favourites folder and the status text
    } rows[] = {{"wide.bmp", 256, 128, "wide.ktb"}, {"tall.jpg", 64, 512, "tall.ktb"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const QString source = dir.filePath(QString::fromLatin1(row.file));
        ASSERT_TRUE(QImage(row.width, row.height, QImage::Format_RGB32).save(source));
        Dragdrop().filetype = 2;
        View().DragSource = 2;
        Dragdrop().m_DroppedFilePath = source;
        QW_UICTL::SetStatusMessage(QString());
        MainWindow::FavoriteCmd_DragDrop(1);
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : boxes.front().text);
        const QString taken = QString::fromLatin1(row.taken);
        const QImage copy(favourites + taken);
        EXPECT_EQ(copy.size(), QSize(row.width, row.height));
        EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
                  taken + QStringLiteral(" をお気に入りへコピーしました"));
    }
    View().DragSource = -1;
}

// The favourites tab stands after the search result tabs that exist: a click on the favourites
// button shows it at that place, and a second click, the tab being shown, says nothing.
TEST_F(LoadedMainWindow, TheFavouritesTabFollowsTheSearchResultTabsThatExist) {
    MainWindow::SelectPaletteMode(PaletteRequest::Parts);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    const QString catalogue = MainWindow::GetSpecialFolder(2, -1);
    const QString internet = MainWindow::GetSpecialFolder(2, 3);
    ASSERT_FALSE(catalogue.isEmpty());
    ASSERT_FALSE(internet.isEmpty());
    auto write = [](const QString& path, const char* text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(acp::Encode(text).c_str());
    };
    const struct {
        bool catalogueList, internetList;
        int16_t tab;
    } rows[] = {{true, true, 2}, {false, true, 1}, {false, false, 0}, {true, false, 1}};
    MainWindowControls& c = MainWindow::Controls();
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.catalogueList << row.internetList);
        QFile::remove(catalogue);
        QFile::remove(internet);
        if (row.catalogueList)
            write(catalogue, "#検索結果：椅子\r\n");
        if (row.internetList)
            write(internet, "#インターネット検索結果：椅子\r\n");
        MainWindow::MakePaletteTabs(2);
        MainWindow::Pal_SelectTab(row.tab == 0 ? 1 : 0);
        EXPECT_EQ(MainWindow::GetMyTabPos(2), row.tab);
        QW_UICTL::SetStatusMessage(QString());
        MainWindow::FavoriteCmd_MouseDown(0);
        EXPECT_EQ(MainWindow::PaletteModel().TabPos(), row.tab);
        EXPECT_EQ(c.TabStrip2(2).TabCaption(row.tab), QStringLiteral("お気に入り"));
        EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
                  QStringLiteral("お気に入りフォルダを表示します"));
        QW_UICTL::SetStatusMessage(QString());
        MainWindow::FavoriteCmd_MouseDown(0);
        EXPECT_EQ(MainWindow::PaletteModel().TabPos(), row.tab);
        EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")), QString())
            << "the tab shown already: nothing said";
    }
    QFile::remove(catalogue);
    QFile::remove(internet);
    MainWindow::MakePaletteTabs(2);
}

} // namespace
