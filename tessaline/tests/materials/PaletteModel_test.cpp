// The palette model, the folder lister and the page arithmetic over temporary library trees.
#include "materials/ObjForm.h"
#include "shell/KxRegistClass.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteItems.h"
#include "ui/PaletteClass.h"

#include <qtforms/rt_error.h>
#include <controls/CommonControls.h>
#include <tlos/acp.h>
#include <tlos/registry.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace tessaline;

namespace {

void Touch(const QString& path, const QByteArray& data = QByteArray()) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

TEST(PaletteClass, StartsWithOneEmptyTabOnColoursOnly) {
    PaletteClass m;
    EXPECT_EQ(m.PalPos(), 0);
    EXPECT_EQ(m.TabNum(), 1);
    EXPECT_EQ(m.PopupItemNum(), 1);
    EXPECT_EQ(m.CurFileNum(), 0);
    EXPECT_EQ(m.CurPopupItemFilePt(), 0);
    EXPECT_EQ(m.CurPopupItemSelFile(), -1);
    EXPECT_EQ(m.PrevTabPos(), -1);
    for (int16_t k = 1; k <= 5; ++k) {
        m.SetPalPos(k);
        EXPECT_EQ(m.TabNum(), 0) << k;
        // A kind whose tabs were never reserved has no current tab to read.
        EXPECT_THROW(m.CurPopupItemPos(), rt::Error) << k;
    }
    EXPECT_THROW(m.SetPalPos(6), rt::Error);
}

TEST(PaletteClass, MergesTabsByTheirLastFolderNameWithCase) {
    PaletteClass m;
    m.SetPalPos(2);
    m.SetTabNum(2);
    m.SetTabPath(0, 0, QStringLiteral("/lib/special/01Sofa"));
    m.SetTabPath(1, 0, QStringLiteral("/lib/history"));
    m.InitTabs(2);
    EXPECT_EQ(m.RootNum(), 0);
    EXPECT_EQ(m.RootPath(0), QString()) << "the emptied root list keeps one empty entry";
    m.AddRootPath(QStringLiteral("/a"));
    m.AddRootPath(QStringLiteral("/b"));
    EXPECT_EQ(m.RootNum(), 2);
    // The emptied list counts no room of its own: the first root reserves five more beside it.
    EXPECT_EQ(m.RootPath(5), QString());
    EXPECT_THROW(m.RootPath(6), rt::Error);
    m.BeginAddTabPath(2);
    for (const char* p : {"/a/01Sofa", "/a/2Chairs", "/a/Sofa", "/b/10Beds", "/b/01Sofa", "/b/sofa"})
        m.AddTabPath(QString::fromLatin1(p), 2);
    m.EndAddTabPath(2);
    // The special tabs in front are neither joined nor moved, even by a same-named folder.
    EXPECT_EQ(m.TabPath(0, 0), QStringLiteral("/lib/special/01Sofa"));
    EXPECT_EQ(m.TabPathNum(0), 1);
    QStringList order;
    for (int16_t t = 2; t < m.TabNum(); ++t)
        order << QFileInfo(m.TabPath(t, 0)).fileName();
    // Ordinal order: "10Beds" before "2Chairs", capitals before small letters.
    EXPECT_EQ(order, (QStringList{"01Sofa", "10Beds", "2Chairs", "Sofa", "sofa"}));
    EXPECT_EQ(m.TabPathNum(2), 2);
    EXPECT_EQ(m.TabPath(2, 0), QStringLiteral("/a/01Sofa"));
    EXPECT_EQ(m.TabPath(2, 1), QStringLiteral("/b/01Sofa"));
    EXPECT_EQ(m.PrevTabPos(), -1);
}

TEST(PaletteClass, PopupItemsMergeAndKeepTheirPlaceOverARebuild) {
    PaletteClass m;
    m.SetPalPos(1);
    m.SetTabNum(1);
    m.SetTabPos(0);
    m.BeginAddItemPAth(0, 0);
    m.AddItemPath(0, QStringLiteral("/a/01Kitchen"), 0);
    m.AddItemPath(0, QStringLiteral("/b/01Kitchen"), 0);
    m.EndAddItemPath(0, 0);
    m.BeginAddItemPAth(0, 1);
    for (const char* p : {"/a/01Kitchen/Sink", "/b/01Kitchen/Oven", "/b/01Kitchen/Sink"})
        m.AddItemPath(0, QString::fromLatin1(p), 1);
    m.EndAddItemPath(0, 1);
    ASSERT_EQ(m.PopupItemNum(), 3);
    int16_t current = -1;
    EXPECT_EQ(m.CurItemPathNum(current), 2);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(m.PopupItemPath(1, 0), QStringLiteral("/b/01Kitchen/Oven"));
    EXPECT_EQ(m.ItemPathNum(1, 0, 2), 2);
    EXPECT_EQ(m.ItemPath(1, 0, 2, 1), QStringLiteral("/b/01Kitchen/Sink"));
    // Scroll place and selection stay with an item that comes back at its position.
    m.SetPopupItemFilePt(2, 8);
    m.SetPopupItemSelFile(2, 9);
    m.BeginAddItemPAth(0, 1);
    m.AddItemPath(0, QStringLiteral("/a/01Kitchen/Oven"), 1);
    m.AddItemPath(0, QStringLiteral("/a/01Kitchen/Sink"), 1);
    m.EndAddItemPath(0, 1);
    EXPECT_EQ(m.PopupItemFilePt(2), 8);
    EXPECT_EQ(m.PopupItemSelFile(2), 9);
    // An item beyond the popup items names the tab's own folder.
    m.SetTabPath(0, 0, QStringLiteral("/a/01Kitchen"));
    EXPECT_EQ(m.SpecifyItemPath(-1, -1, 7), QStringLiteral("/a/01Kitchen"));
    EXPECT_EQ(m.SpecifyItemPath(1, 0, 1), QStringLiteral("/a/01Kitchen/Oven"));
    // A rebuild with fewer items leaves the merged "Sink" as a spare record; when the table
    // grows, every record from the count on starts again with room for one path.
    m.BeginAddItemPAth(0, 1);
    m.AddItemPath(0, QStringLiteral("/a/01Kitchen/Oven"), 1);
    m.EndAddItemPath(0, 1);
    ASSERT_EQ(m.PopupItemNum(), 2);
    EXPECT_EQ(m.ItemPath(1, 0, 2, 1), QStringLiteral("/b/01Kitchen/Sink"));
    m.SetPopupItemNum(7);
    for (int32_t item : {2, 6}) {
        EXPECT_EQ(m.ItemPathNum(1, 0, item), 1) << item;
        EXPECT_EQ(m.PopupItemSelFile(int16_t(item)), -1) << item;
        EXPECT_THROW(m.ItemPath(1, 0, item, 1), rt::Error) << item;
    }
}

TEST(PaletteClass, KindSwitchReturnsToTheTabLeft) {
    PaletteClass m;
    m.SetPalPos(2);
    m.SetTabNum(6);
    m.SetTabPos(4);
    m.SetPalPos(1);
    EXPECT_EQ(m.TabPos(), 0);
    m.SetPalPos(2);
    EXPECT_EQ(m.TabPos(), 4);
    EXPECT_EQ(m.PrevTabPos(), -1);
    m.SetTabPos(5);
    EXPECT_EQ(m.PrevTabPos(), 4);
    m.SetPalPos(2);
    EXPECT_EQ(m.TabPos(), 5);
    EXPECT_EQ(m.PrevTabPos(), -1);
}

// The tab table of a kind comes into being with its first reservation of at least one tab; a
// build that asks for none and finds no folder leaves the kind without a table to read.
TEST(PaletteClass, TheTabTableComesWithTheFirstReservationOfATab) {
    struct Case {
        const char* what;
        void (*build)(PaletteClass&);
        bool hasTable;
        int16_t tabNum;
    };
    const Case cases[] = {
        {"a tab build from position 0 that adds nothing",
         [](PaletteClass& m) {
             m.BeginAddTabPath(0);
             m.EndAddTabPath(0);
         },
         false, 0},
        {"a count of no tabs", [](PaletteClass& m) { m.SetTabNum(0); }, false, 0},
        {"a tab build from position 1", [](PaletteClass& m) { m.BeginAddTabPath(1); }, true, 1},
        {"a count of one tab", [](PaletteClass& m) { m.SetTabNum(1); }, true, 1},
        // The cut keeps a record at position 0 but leaves the count as it was.
        {"tabs cut after position 0", [](PaletteClass& m) { m.InitTabs(0); }, true, 0},
    };
    for (const Case& c : cases) {
        PaletteClass m;
        m.SetPalPos(3);
        c.build(m);
        EXPECT_EQ(m.TabNum(), c.tabNum) << c.what;
        if (c.hasTable)
            EXPECT_EQ(m.TabPath(0, 0), QString()) << c.what;
        else
            EXPECT_THROW(m.TabPath(0, 0), rt::Error) << c.what;
    }
}

TEST(PaletteClass, FileTableHoldsCountPlusOneEntries) {
    PaletteClass m;
    m.SetTabPath(0, 0, QString());
    m.SetPopupItemPath(0, 0, QStringLiteral("/lib/tex/"));
    m.SetCurFileNum(3);
    for (int32_t i = 0; i <= 3; ++i)
        m.SetCurFileName(i, QStringLiteral("f%1.bmp").arg(i));
    EXPECT_THROW(m.SetCurFileName(4, QString()), rt::Error);
    EXPECT_EQ(m.CurFileNum(), 3);
    m.SetCurFilePathNo(1, 0);
    m.SetCurMargePathNo(1, 0);
    // A folder that ends in a separator gives no doubled one.
    EXPECT_EQ(m.CurFullPathFileName(1), QStringLiteral("/lib/tex/f1.bmp"));
    m.SetCurFilePathNo(2, -1);
    m.SetCurAbsolutePath(2, QStringLiteral("/hist"));
    EXPECT_EQ(m.CurFullPathFileName(2), QStringLiteral("/hist/f2.bmp"));

    // A tab without popup items answers the defaults and ignores the count.
    m.SetTabNum(2);
    m.SetTabPos(1);
    m.SetPopupItemNum(0);
    m.SetCurFileNum(5);
    EXPECT_EQ(m.CurFileNum(), 0);
    EXPECT_EQ(m.CurFileFormat(2), 1);
    EXPECT_EQ(m.CurFileName(2), QString());
    EXPECT_EQ(m.CurPopupItemSelFile(), -1);
    EXPECT_EQ(m.CurPopupItemPath(0), QString());
}

TEST(PaletteClass, TabNameFiles) {
    QTemporaryDir dir;
    const QString f = dir.filePath("tabname.txt");
    struct Case {
        QByteArray content;
        QString caption;
        int32_t error = 0;
    };
    const Case cases[] = {
        {"", "", 62},                                    // empty: no first line to read (past the end)
        {"  Bath, second\r\n", "Bath"},                  // blanks skipped, up to the comma
        {"Bath  ,x\r\n", "Bath  "},                      // blanks before the comma belong to it
        {"\"Bath, tub\",x\r\n", "Bath, tub"},            // quoted with its comma
        {"\" Bath \"\r\n", " Bath "},                      // quoted with its blanks
        {"\"Bath\r\n", "Bath"},                           // a quote left open ends with the line
        {"\r\nlater\r\n", ""},                           // an empty first item
        {",later\r\n", ""},                               // an empty first item before a comma
        {QByteArray::fromStdString(acp::Encode("浴室")), "浴室"}, // the system code page
    };
    PaletteClass m;
    for (const Case& c : cases) {
        Touch(f, c.content);
        int32_t error = 0;
        QString caption;
        try {
            caption = m.GetTabName(f, QStringLiteral("/lib/01Bath"));
        } catch (const rt::Error& e) {
            error = e.Number();
        }
        EXPECT_EQ(error, c.error) << c.content.toStdString();
        EXPECT_EQ(caption, c.caption) << c.content.toStdString();
    }
    EXPECT_EQ(m.GetTabName(dir.filePath("missing.txt"), QStringLiteral("/lib/01Bath")),
              QStringLiteral("01Bath"));
}

TEST(ObjForm, ListsFoldersAndPatternFiles) {
    QTemporaryDir dir;
    const QString root = dir.path();
    for (const char* name : {"b.ktb", "a.BMP", ".c.bmp", "d.txt", "sub/e.bmp"})
        Touch(root + "/tex/" + QString::fromLatin1(name));
    // Folders in name order with letters upper-cased: "_" after them.
    for (const char* name : {"_x", "Z", "01Bath"})
        QDir().mkpath(root + "/tex/" + QString::fromLatin1(name));
    // Only hidden entries are left out: a folder whose name matches is listed too.
    QDir().mkpath(root + "/tex/f.ktb");
    QDir().mkpath(root + "/tex/.g.bmp");
    ObjForm& lister = ObjForm::Instance();
    ASSERT_TRUE(lister.SetPaletteFile(root + "/tex/", QStringLiteral("*.bmp;*.ktb;*.ktm")));
    EXPECT_EQ(lister.PalFile(), (QStringList{"a.BMP", "b.ktb", "f.ktb"}));
    ASSERT_TRUE(lister.SetPalettePath(root + "/tex", true));
    EXPECT_EQ(lister.GetPalDirCount(), 5);
    EXPECT_EQ(lister.TabNameList(), (QStringList{"Bath", "f.ktb", "sub", "Z", "_x"}));
    // A folder that cannot be listed keeps the earlier listing.
    EXPECT_FALSE(lister.SetPalettePath(root + "/missing", false));
    EXPECT_EQ(lister.GetPalDirCount(), 5);
    EXPECT_FALSE(lister.SetPaletteFile2(root + "/missing/", QStringLiteral("*.bmp")));
    EXPECT_TRUE(lister.PalFile().isEmpty());
    ASSERT_TRUE(lister.SetPalettePath(root + "/tex/01Bath", false));
    EXPECT_EQ(lister.GetPalDirCount(), 0);
    EXPECT_TRUE(lister.SetPalettePath(QStringLiteral("tabname.txt"), false));
    EXPECT_EQ(lister.GetPalDirCount(), 0);
    EXPECT_FALSE(lister.SetPaletteFile2(QStringLiteral("tabname.txt"), QStringLiteral("*.bmp")));
}

// Japanese file names stand in the code page's order: full-width letters, kana, then kanji in
// their JIS order; half-width kana before all of them.
TEST(ObjForm, TheFileListKeepsTheCodePagesOrder) {
    QTemporaryDir dir;
    for (const char* name : {"一.bmp", "亜.bmp", "あ.ktb", "Ａ.bmp", "ｲ.ktb"})
        Touch(dir.path() + "/" + QString::fromUtf8(name));
    ObjForm& lister = ObjForm::Instance();
    ASSERT_TRUE(lister.SetPaletteFile(dir.path() + "/", QStringLiteral("*.bmp;*.ktb")));
    EXPECT_EQ(lister.PalFile(), (QStringList{"ｲ.ktb", "Ａ.bmp", "あ.ktb", "亜.bmp", "一.bmp"}));
}

// The status bar's icons come from the program folder named when they are asked for.
TEST(ObjForm, TheBarIconsFollowTheProgramFolder) {
    QTemporaryDir dir;
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("prog/bitmap/statusbar")));
    ASSERT_TRUE(picture.save(dir.filePath("prog/bitmap/statusbar/null.bmp"), "BMP"));
    auto programFolder = [](const QString& folder) {
        platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                               "Software\\Vardello\\3D Tessalux\\Directories", "ProgramDir",
                               QFile::encodeName(folder).toStdString());
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
    };
    programFolder(dir.filePath("none"));
    EXPECT_TRUE(ObjForm::Instance().BarIcon(1).ListImage(QStringLiteral("null")).isNull());
    programFolder(dir.filePath("prog"));
    EXPECT_EQ(ObjForm::Instance().BarIcon(1).ListImage(QStringLiteral("null")).size(), QSize(16, 16));
    EXPECT_TRUE(ObjForm::Instance().BarIcon(1).ListImage(QStringLiteral("polygon")).isNull());
}

TEST(ObjForm, PatternsAndCaptions) {
    EXPECT_EQ(ObjForm::SplitPatterns("*.bmp;"), QStringList{"*.bmp"});
    EXPECT_EQ(ObjForm::SplitPatterns(";*.bmp"), (QStringList{"", "*.bmp"}));
    EXPECT_EQ(ObjForm::SplitPatterns(""), QStringList{});
    const std::pair<const char*, const char*> names[] = {
        {"/x/01Bath", "Bath"}, {"/x/5Kitchen", "Kitchen"}, {"/x/123Rooms", "3Rooms"},
        {"/x/99MYPRTS", "MYPRTS"}, {"", ""}, {"/x/Bed", "Bed"}};
    for (const auto& [path, caption] : names)
        EXPECT_EQ(ObjForm::GetTabName(QString::fromUtf8(path)), QString::fromUtf8(caption)) << path;
    EXPECT_EQ(ObjForm::GetTabName("C:\\lib\\02Bed"), "Bed");
    // A bare name is no folder's path: the invalid-argument error, for the caller's trap.
    for (const char* bare : {"01Bath", "Bed"}) {
        try {
            ObjForm::GetTabName(QString::fromLatin1(bare));
            ADD_FAILURE() << bare << " gave a caption";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.Number(), rt::ErrInvalidCall) << bare;
        }
    }
}

// A popup item's folders listed one after the other: a folder that is missing lists nothing and
// the item keeps its scroll place and selection, while one whose name cannot be formed ends the
// listing with the item back at its top and nothing selected; what came before it stays.
TEST(PalettePage, AFolderWhoseNameCannotBeFormedPutsTheItemBackAtItsTop) {
    QTemporaryDir dir;
    // The folders of one popup item share their last name.
    const QString good = dir.filePath(QStringLiteral("a/01Wall"));
    for (const char* name : {"a.bmp", "b.ktb", "c.txt"})
        Touch(good + u'/' + QString::fromLatin1(name));
    struct Case {
        QString second;
        int32_t filePt, selFile;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("gone/01Wall")), 8, 3},
        {dir.filePath(QString(300, u'x') + QStringLiteral("/01Wall")), 0, -1},
    };
    Materials().PaletteFileType = 2;
    for (const Case& c : cases) {
        MainWindow::CreatePaletteModel();
        PaletteClass& m = MainWindow::PaletteModel();
        m.SetTabNum(1);
        m.SetTabPos(0);
        m.SetPopupItemNum(1);
        m.BeginAddItemPAth(0, 0);
        m.AddItemPath(0, good, 0);
        m.AddItemPath(0, c.second, 0);
        m.EndAddItemPath(0, 0);
        ASSERT_EQ(m.PopupItemNum(), 1);
        m.SetCurPopupItemFilePt(8);
        m.SetCurPopupItemSelFile(3);
        MainWindow::ListPalFiles(0, 0);
        ASSERT_EQ(m.CurFileNum(), 2) << c.second.size();
        EXPECT_EQ(m.CurFileName(0), QStringLiteral("a.bmp"));
        EXPECT_EQ(m.CurFileName(1), QStringLiteral("b.ktb"));
        EXPECT_EQ(m.CurPopupItemFilePt(), c.filePt) << c.second.size();
        EXPECT_EQ(m.CurPopupItemSelFile(), c.selFile) << c.second.size();
        EXPECT_EQ(Materials().PalFilePt, c.filePt) << c.second.size();
        EXPECT_EQ(Materials().PalSelFile, c.selFile) << c.second.size();
    }
}

TEST(PalettePage, ScrollBarFromTheItemCount) {
    struct Case {
        int32_t count, filePt;
        int16_t cols;
        bool enabled;
        int32_t maximum, value;
    };
    const Case cases[] = {
        {0, 0, 8, false, 7, 0},  // nothing listed: off, maximum kept
        {5, 0, 8, false, 7, 0},  // one row at the top: off, maximum kept
        {17, 0, 8, true, 2, 0},  {16, 8, 8, true, 1, 1},
        {17, 24, 8, true, 3, 3}, // the list shrank under the page: the top row stays
    };
    for (const Case& c : cases) {
        const MainWindow::ScrollState s = MainWindow::ScrollFor(c.count, c.filePt, c.cols, 1, false, 7);
        EXPECT_EQ(s.enabled, c.enabled) << c.count << " " << c.filePt;
        EXPECT_EQ(s.maximum, c.maximum) << c.count << " " << c.filePt;
        if (c.enabled) {
            EXPECT_EQ(s.value, c.value) << c.count << " " << c.filePt;
        }
    }
    EXPECT_EQ(MainWindow::ScrollFor(40, 0, 8, 2, false, 0).pageStep, 2);
    EXPECT_EQ(MainWindow::ScrollFor(40, 0, 8, 2, true, 0).pageStep, 1);
    // One row at the top turns the bar off but still gives it its page step; an empty list
    // leaves the bar as it was.
    const MainWindow::ScrollState oneRow = MainWindow::ScrollFor(5, 0, 8, 3, false, 7);
    EXPECT_TRUE(oneRow.setsPageStep);
    EXPECT_EQ(oneRow.pageStep, 3);
    EXPECT_FALSE(MainWindow::ScrollFor(0, 0, 8, 3, false, 7).setsPageStep);
}

TEST(PalettePage, PicturesFitTheirCells) {
    struct Case {
        int32_t pw, ph;
        int16_t x, y, w, h;
    };
    // Tall pictures are centred across; wide ones keep to the top.
    const Case cases[] = {{64, 64, 0, 0, 64, 64}, {32, 64, 16, 0, 32, 64}, {128, 64, 0, 0, 64, 32},
                          {102, 64, 0, 0, 64, 40}};
    for (const Case& c : cases) {
        int16_t x = -1, y = -1, w = -1, h = -1;
        MainWindow::FitImageSize(64, 64, c.pw, c.ph, x, y, w, h);
        EXPECT_EQ(std::tuple(x, y, w, h), std::tuple(c.x, c.y, c.w, c.h)) << c.pw << "x" << c.ph;
    }
    int16_t x = 5, y = 6, w = 7, h = 8;
    MainWindow::FitImageSize(64, 64, 0, 10, x, y, w, h);
    EXPECT_EQ(std::tuple(x, y, w, h), std::tuple(int16_t(5), int16_t(6), int16_t(7), int16_t(8)));
}

TEST(PalettePage, DragPictureKeepsTheItemsProportionsInASquare) {
    struct Case {
        int32_t pw, ph;
        int16_t box, w, h;
    };
    // The box is square, so a tall picture is not shrunk to the cell's height.
    const Case cases[] = {{102, 64, 102, 102, 64}, {64, 102, 102, 64, 102}, {64, 64, 64, 64, 64},
                          {300, 100, 64, 64, 21}, {0, 50, 64, 64, 64}};
    for (const Case& c : cases) {
        int16_t w = -1, h = -1;
        MainWindow::DragImageSize(c.pw, c.ph, c.box, w, h);
        EXPECT_EQ(std::pair(w, h), std::pair(c.w, c.h)) << c.pw << "x" << c.ph;
    }
}

} // namespace
