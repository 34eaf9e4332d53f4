// Path, partner, bitmap and floor-plan document helpers; compound-file access; folder items.
#include "fixtures.h"

#include "dlgkit/CDirectoryTreeCtrl.h"
#include "dlgkit/CFileItem.h"
#include "dlgkit/CFileMoveDialog.h"
#include "dlgkit/FolderItems.h"
#include "dlgkit/helpers.h"
#include "dlgkit/mdStorageFile.h"

#include <tlos/paths.h>
#include <tlos/registry.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

using namespace dlgkit;
using dlgtest::Spit;

TEST(DlgkitPaths, HelpersSplitAtEitherSeparatorAndKeepDoubleByteNames) {
    struct Case {
        QString path, name, title, folder, ext;
    } cases[] = {
        {"C:\\a\\b\\", "b\\", "b\\", "C:\\a", ""},
        {"/d/archive.tar.gz", "archive.tar.gz", "archive.tar", "/d", ".gz"},
        {"README", "README", "README", "README", ""},
        // 表 and ソ end in the byte 0x5C in the system code page; here they are characters.
        {"/data/表示/ソファ/sofa.k3d", "sofa.k3d", "sofa", "/data/表示/ソファ", ".k3d"},
        {"D:\\表\\ソ.qwm", "ソ.qwm", "ソ", "D:\\表", ".qwm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(GetFileName(c.path), c.name);
        EXPECT_EQ(GetFileTitle(c.path), c.title);
        EXPECT_EQ(GetFolder(c.path), c.folder);
        EXPECT_EQ(GetExtension(c.path), c.ext);
    }
    EXPECT_EQ(WithTrailingSeparator(""), "/");
    EXPECT_EQ(WithTrailingSeparator("/a/表"), "/a/表/");
    EXPECT_EQ(WithoutTrailingSeparator("/a/ソ\\"), "/a/ソ");
    const SplitPathParts p = SplitPath("/x/ソファL.k3d");
    EXPECT_EQ(p.folder, "/x");
    EXPECT_EQ(p.title, "ソファL");
    EXPECT_EQ(p.ext, "K3D");
    EXPECT_EQ(SideOfTitle("doorl"), 1);
    EXPECT_EQ(SideOfTitle("doorR"), 2);
    EXPECT_EQ(SideOfTitle("desk"), 0);
}

// The dialogs' temporary folder is one of this run's own inside the shared temporary folder,
// entered only by this user, never the shared folder itself.
TEST(DlgkitPaths, TheTemporaryFolderIsThisRunsOwn) {
    const QString temp = TempFolder();
    ASSERT_FALSE(temp.isEmpty());
    const QFileInfo info(temp);
    EXPECT_TRUE(info.isDir() && !info.isSymLink()) << temp.toStdString();
    EXPECT_EQ(QDir::cleanPath(info.absolutePath()),
              QDir::cleanPath(QString::fromStdString(platform::TempDir())));
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup |
                                    QFile::ExeOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());
    EXPECT_EQ(TempFolder(), temp) << "one folder for the whole run";
}

TEST(DlgkitPaths, PartnerFileExistsBesideTheLeftOrRightPart) {
    QTemporaryDir dir;
    const QString d = dir.path() + "/表";
    Spit(d + "/sofaL.k3d", "l");
    QString partner;
    EXPECT_EQ(GetPartnerFile(d + "/sofaL.k3d", partner), 0);
    EXPECT_EQ(partner, d + "/sofaL.k3d");
    Spit(d + "/sofaR.k3d", "r");
    EXPECT_EQ(GetPartnerFile(d + "/sofaL.k3d", partner), 1);
    EXPECT_EQ(partner, d + "/sofaR.k3d"); // found whatever the case of its extension
    EXPECT_EQ(GetPartnerFile(d + "/sofa.k3d", partner), 0);
}

TEST(DlgkitBitmaps, ThumbnailsKeepTheirProportions) {
    struct Case {
        int w, h, boxW, boxH, outW, outH;
    } cases[] = {{200, 100, 128, 128, 128, 64}, {100, 200, 128, 128, 64, 128},
                 {64, 64, 96, 96, 96, 96},     {0, 0, 64, 64, 64, 64}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        FitIntoBox(c.w, c.h, c.boxW, c.boxH, w, h);
        EXPECT_EQ(w, c.outW);
        EXPECT_EQ(h, c.outH);
    }
    QByteArray file = QByteArray::fromStdString(dlgtest::Bmp(200, 100));
    QBuffer b(&file);
    b.open(QIODevice::ReadOnly);
    const QByteArray dib = ReadBitmapFile(b);
    ASSERT_FALSE(dib.isEmpty());
    EXPECT_EQ(PackedWidth(dib), 200);
    EXPECT_EQ(PackedHeight(dib), 100);
    int w = 0, h = 0;
    const QImage thumb = MakeThumbnail(dib, 128, 128, w, h);
    EXPECT_EQ(thumb.size(), QSize(128, 64));
    EXPECT_EQ(QColor(thumb.pixel(64, 32)), QColor(40, 120, 200));
}

// Shrinking keeps a one-pixel dark line dark (the plans' thumbnails are black lines on white)
// and enlarging repeats pixels without blending neighbours.
TEST(DlgkitBitmaps, ThumbnailsKeepDarkLinesAndRepeatPixelsWhenEnlarged) {
    struct Case {
        QImage picture;
        int box;
        QPoint at;
        QColor expected;
    };
    QImage plan(120, 120, QImage::Format_RGB32);
    plan.fill(Qt::white);
    for (int i = 0; i < 120; ++i)
        plan.setPixel(61, i, qRgb(0, 0, 0)), plan.setPixel(i, 31, qRgb(0, 0, 0));
    QImage pair(2, 1, QImage::Format_RGB32);
    pair.setPixel(0, 0, qRgb(250, 10, 10));
    pair.setPixel(1, 0, qRgb(10, 10, 250));
    const Case cases[] = {
        {plan, 40, QPoint(20, 5), Qt::black},   // the vertical line, three columns into one
        {plan, 40, QPoint(5, 10), Qt::black},   // the horizontal line
        {plan, 40, QPoint(5, 5), Qt::white},    // the paper
        {pair, 64, QPoint(31, 10), QColor(250, 10, 10)},
        {pair, 64, QPoint(32, 10), QColor(10, 10, 250)},
    };
    for (const Case& c : cases) {
        QByteArray file;
        QBuffer out(&file);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(c.picture.save(&out, "BMP"));
        QBuffer in(&file);
        in.open(QIODevice::ReadOnly);
        int w = 0, h = 0;
        const QImage thumb = MakeThumbnail(ReadBitmapFile(in), c.box, c.box, w, h);
        ASSERT_FALSE(thumb.isNull());
        EXPECT_EQ(QColor(thumb.pixel(c.at)), c.expected) << c.at.x() << "," << c.at.y() << " of " << w << "x" << h;
    }
}

// A packed bitmap of either header kind with `colours` table entries (blue, green, red[, 0]).
QByteArray PackedDib(bool core, int bits, uint32_t used, const std::vector<QRgb>& colours) {
    QByteArray d(core ? 12 : 40, '\0');
    auto put16 = [&](int at, int v) { d[at] = char(v), d[at + 1] = char(v >> 8); };
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            d[at + i] = char(v >> (8 * i));
    };
    put32(0, uint32_t(d.size()));
    if (core) {
        put16(4, 3), put16(6, 2), put16(8, 1), put16(10, bits);
    } else {
        put32(4, 3), put32(8, 2), put16(12, 1), put16(14, bits), put32(32, used);
    }
    for (QRgb c : colours) {
        d += char(qBlue(c)), d += char(qGreen(c)), d += char(qRed(c));
        if (!core)
            d += '\0';
    }
    d += QByteArray(16, char(0x5A)); // the pixels
    return d;
}

TEST(DlgkitBitmaps, ColourTablesOfBothHeaderKinds) {
    const std::vector<QRgb> two = {qRgb(10, 20, 30), qRgb(200, 100, 50)};
    const std::vector<QRgb> three = {qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)};
    struct Case {
        const char* what;
        bool core;
        int bits;
        uint32_t used;
        std::vector<QRgb> table;
        int count, tableBytes;
    } cases[] = {
        {"1 bit, info header", false, 1, 0, two, 2, 8},
        {"8 bits, 3 used", false, 8, 3, three, 3, 12},
        {"24 bits", false, 24, 0, {}, 0, 0},
        {"1 bit, core header", true, 1, 0, two, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray dib = PackedDib(c.core, c.bits, c.used, c.table);
        EXPECT_EQ(PackedColorCount(dib), c.count);
        EXPECT_EQ(PackedColorTableSize(dib), c.tableBytes);
        EXPECT_EQ(PackedWidth(dib), 3);
        EXPECT_EQ(PackedHeight(dib), 2);
        const QList<QRgb> palette = PackedPalette(dib);
        EXPECT_EQ(std::vector<QRgb>(palette.begin(), palette.end()), c.table);
        const uchar* pixels = PackedPixels(dib);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels - reinterpret_cast<const uchar*>(dib.constData()),
                  (c.core ? 12 : 40) + c.tableBytes);
        EXPECT_EQ(*pixels, 0x5A);
    }
    // A block that ends inside its colour table has no pixels.
    const QByteArray cut = PackedDib(false, 8, 0, three).left(40 + 8);
    EXPECT_EQ(PackedPixels(cut), nullptr);
    EXPECT_EQ(PackedPalette(cut).size(), 2);
}

TEST(DlgkitBitmaps, AHeaderPromisingMoreThanTheFileHoldsIsRefused) {
    std::string bmp = dlgtest::Bmp(8, 8);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"size past the file", [&] { auto s = bmp; s[2] = char(0xFF), s[3] = char(0xFF), s[4] = 0x7F; return s; }()},
        {"cut short", bmp.substr(0, bmp.size() - 5)},
        {"no BM", "XM" + bmp.substr(2)},
        {"only a head", bmp.substr(0, 10)},
        {"size below a header", [&] { auto s = bmp; s[2] = 20, s[3] = s[4] = s[5] = 0; return s; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = QByteArray::fromStdString(c.bytes);
        QBuffer b(&bytes);
        b.open(QIODevice::ReadOnly);
        EXPECT_TRUE(ReadBitmapFile(b).isEmpty());
    }
    // A thumbnail whose pixels are no bitmap gives no picture.
    int w = 0, h = 0;
    EXPECT_TRUE(MakeThumbnail(QByteArray(40, 'x'), 64, 64, w, h).isNull());
    // A header announcing 6000 x 6000 over the pixels of 8 x 8 is not decoded.
    QByteArray dib = QByteArray::fromStdString(bmp.substr(14));
    for (int at : {4, 8}) {
        dib[at] = char(6000 & 0xFF);
        dib[at + 1] = char(6000 >> 8);
    }
    EXPECT_TRUE(MakeThumbnail(dib, 64, 64, w, h).isNull());
}

TEST(DlgkitZrd, CommentAndThumbnailOfAFloorPlanDocument) {
    QTemporaryDir dir;
    const QString plan = dir.path() + "/表示.zrd";
    // Stored in the system code page, where 表 and ソ end in the byte 0x5C.
    ASSERT_TRUE(dlgtest::MakeZrd(plan, "南向きの表とソファ"));
    const std::string p = QFile::encodeName(plan).toStdString();
    std::string raw;
    ASSERT_TRUE(ReadZrdItem(p, "FILECOMMENT", "FileComment.1", raw));
    EXPECT_EQ(raw, "\x93\xec\x8c\xfc\x82\xab\x82\xcc\x95\x5c\x82\xc6\x83\x5c\x83\x74\x83\x40");
    EXPECT_EQ(ReadZrdComment(p), "南向きの表とソファ");
    const QByteArray thumb = ReadZrdThumbnail(p);
    EXPECT_EQ(PackedWidth(thumb), 60);
    EXPECT_EQ(PackedHeight(thumb), 40);

    const QString bare = dir.path() + "/bare.zrd";
    ASSERT_TRUE(dlgtest::MakeZrd(bare, "説明だけ", false));
    EXPECT_EQ(ReadZrdComment(QFile::encodeName(bare).toStdString()), "説明だけ");
    EXPECT_TRUE(ReadZrdThumbnail(QFile::encodeName(bare).toStdString()).isEmpty());

    // The same from memory.
    std::vector<uint8_t> block;
    ASSERT_TRUE(WriteZrdToMemory(block, "メモリ", ""));
    std::string out;
    EXPECT_TRUE(ReadZrdItemFromMemory(block, "FILECOMMENT", "FileComment.1", out));
    EXPECT_EQ(out, "メモリ");
}

TEST(DlgkitZrd, DamagedDocumentsGiveNothing) {
    QTemporaryDir dir;
    const QString plan = dir.path() + "/a.zrd";
    ASSERT_TRUE(dlgtest::MakeZrd(plan, "comment"));
    const std::string good = dlgtest::Slurp(plan);
    auto check = [&](const char* what, const std::string& bytes) {
        SCOPED_TRACE(what);
        Spit(plan, bytes);
        const std::string p = QFile::encodeName(plan).toStdString();
        EXPECT_EQ(ReadZrdComment(p), "");
        EXPECT_TRUE(ReadZrdThumbnail(p).isEmpty());
    };
    check("not a compound file", "just text, no storage at all");
    check("empty", "");
    check("cut in half", good.substr(0, good.size() / 2));
    // A compound file without the storages.
    {
        mdStorageFile f;
        f.Init();
        ASSERT_TRUE(f.CreateDocFile(QFile::encodeName(plan).toStdString()));
        ASSERT_TRUE(f.CreateSubStorage("Other"));
        f.Close();
        check("no VidiviWizard", dlgtest::Slurp(plan));
    }
    // A length prefix past the stream's end.
    {
        std::vector<uint8_t> block;
        mdStorageFile f;
        f.Init();
        ASSERT_TRUE(f.CreateOnMemory(block));
        f.CreateSubStorage("VidiviWizard");
        f.CreateSubStorage("FILECOMMENT");
        f.CreateStream("FileComment.1");
        const uint8_t len[] = {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'};
        f.WriteStream(len, sizeof len);
        f.Close();
        std::string out;
        EXPECT_FALSE(ReadZrdItemFromMemory(block, "FILECOMMENT", "FileComment.1", out));
        EXPECT_TRUE(out.empty());
    }
}

TEST(DlgkitStorage, StackDepthAndModes) {
    std::vector<uint8_t> block;
    mdStorageFile f;
    f.Init();
    EXPECT_EQ(f.PopStorage(), 0);
    EXPECT_EQ(f.ReturnToRoot(), 0);
    ASSERT_TRUE(f.CreateOnMemory(block));
    for (int i = 0; i < mdStorageFile::kMaxDepth; ++i)
        ASSERT_TRUE(f.OpenOrCreateSubStorage("s" + std::to_string(i), 1)) << i;
    EXPECT_EQ(f.Depth(), 100);
    EXPECT_EQ(f.CreateSubStorage("too deep"), 0);
    EXPECT_TRUE(f.ReturnToRoot());
    EXPECT_EQ(f.Depth(), 0);
    EXPECT_EQ(f.CreateSubStorage(std::string(256, 'n')), 0); // names hold 255 characters
    // A name is in a storage once (without regard to case): a second storage or stream of it
    // is refused, and the file reads back with one element of each name.
    ASSERT_TRUE(f.CreateStream("Data"));
    EXPECT_EQ(f.CreateSubStorage("data"), 0);
    EXPECT_EQ(f.CreateStream("DATA"), 0);
    EXPECT_EQ(f.CreateSubStorage("S0"), 0);
    f.Close();

    mdStorageFile r;
    r.Init();
    // An existing file opens for reading only: nothing writes into a document in place.
    EXPECT_EQ(r.OpenOnMemory(block), 0);
    r.SetReadOnly(1);
    ASSERT_TRUE(r.OpenOnMemory(block));
    EXPECT_EQ(r.OpenOrCreateSubStorage("missing", 0), 0);
    EXPECT_EQ(r.OpenOrCreateSubStorage("missing", 1), 0); // no creating in read-only mode
    EXPECT_TRUE(r.SubStorageExists("s0"));
    EXPECT_TRUE(r.StreamExists("Data"));
    EXPECT_FALSE(r.SubStorageExists("data"));
    EXPECT_TRUE(r.OpenSubStorage("s0"));
    EXPECT_EQ(r.Depth(), 1);
    EXPECT_EQ(r.DeleteElement("s1"), 0);
    EXPECT_TRUE(r.PopStorage());
    // Opening another document resets the stack.
    ASSERT_TRUE(r.OpenSubStorage("s0"));
    ASSERT_TRUE(r.OpenOnMemory(block));
    EXPECT_EQ(r.Depth(), 0);
}

TEST(DlgkitFreeNames, NumberedNamesAtEveryStep) {
    QTemporaryDir dir;
    const QString d = dir.path() + "/";
    struct Case {
        int taken; // chair_01 … chair_<taken> exist besides chair.k3d
        QString expected;
    } cases[] = {{0, "chair_01.k3d"}, {98, "chair_99.k3d"}, {99, "chair_100.k3d"},
                 {999, "chair_1000.k3d"}};
    Spit(d + "chair.k3d", "x");
    int made = 0;
    for (const Case& c : cases) {
        for (; made < c.taken; ++made) {
            const int n = made + 1;
            Spit(d + QStringLiteral("chair_%1.k3d").arg(n, n < 100 ? 2 : n < 1000 ? 3 : 4, 10, QChar('0')), "");
        }
        EXPECT_EQ(MakeFreeFileName(d, "chair.k3d", "/src/chair.k3d"), d + c.expected);
    }
    EXPECT_EQ(MakeFreeFileName(d, "table.k3d", "/src/table.k3d"), d + "table.k3d");
}

TEST(DlgkitFreeNames, LeftRightPairsKeepTheirSideLetter) {
    QTemporaryDir src, dst;
    Spit(src.path() + "/doorl.k3d", "l");
    Spit(src.path() + "/doorr.k3d", "r");
    Spit(dst.path() + "/DOORL.K3D", "taken"); // names compare without regard to case
    EXPECT_EQ(MakeFreeFileName(dst.path() + "/", "doorl.k3d", src.path() + "/doorl.k3d"),
              dst.path() + "/door_01L.k3d");
    // Without the partner it is a plain name.
    Spit(src.path() + "/lampL.k3d", "l");
    Spit(dst.path() + "/lampL.k3d", "taken");
    EXPECT_EQ(MakeFreeFileName(dst.path() + "/", "lampL.k3d", src.path() + "/lampL.k3d"),
              dst.path() + "/lampL_01.k3d");
}

// The move dialogs' folder lists (with case), the open dialogs' file lists (without) and the
// folder tree (without) come in the system code page's order: 腰 (8D 98) before 掃 (91 7C) and
// Ａ (82 60) before あ (82 A0), the other way round in Unicode.
TEST(DlgkitFolderItems, ListsFollowTheCodePageOrder) {
    const QStringList names = {"掃", "b", "あ", "Ａ", "A", "腰"};
    CFolderItemArray folders;
    CFileItemList files;
    for (const QString& n : names) {
        folders.Add({"/p/" + n + "/", n});
        files.push_back({1, "/p/" + n + ".k3d", nullptr});
    }
    folders.Sort();
    SortFileItems(files);
    QStringList folderOrder, fileOrder;
    for (int i = 0; i < folders.GetCount(); ++i)
        folderOrder << folders.GetAt(i).m_Name;
    for (const CFileItem& f : files)
        fileOrder << GetFileTitle(f.m_Path);
    EXPECT_EQ(folderOrder, (QStringList{"A", "b", "Ａ", "あ", "腰", "掃"}));
    EXPECT_EQ(fileOrder, folderOrder);

    QTemporaryDir dir;
    for (const QString& n : names)
        QDir().mkpath(dir.path() + "/" + n);
    CDirectoryTreeCtrl tree;
    tree.Build();
    ASSERT_EQ(tree.SelectPath(dir.path()), 1);
    QTreeWidgetItem* at = tree.currentItem();
    QStringList treeOrder;
    for (QTreeWidgetItem* c = tree.GetChildren(at); c; c = at->child(at->indexOfChild(c) + 1))
        treeOrder << c->text(0);
    EXPECT_EQ(treeOrder, folderOrder);
}

// A category without a display name (an empty "tabname.txt") is never moved by the sort, so
// it stays where the listing of its parent put it: the suite's folder order ("_" after the
// letters, as names compare upper-cased), not a listing's own case-blind order.
TEST(DlgkitFolderItems, ACategoryWithoutANameKeepsItsPlaceInFolderOrder) {
    QTemporaryDir dir;
    const QStringList made = {"Apple", "Bath", "_Misc"};
    for (const QString& name : made)
        QDir().mkpath(dir.path() + "/" + name);
    Spit(dir.path() + "/_Misc/tabname.txt", "");
    QStringList order;
    for (const FolderEntry& e : ListCategoryFolders(dir.path(), FolderDisplayName))
        order << GetFileName(WithoutTrailingSeparator(e.path));
    EXPECT_EQ(order, made);
}

TEST(DlgkitFolderItems, SortConditionsAndTokens) {
    CFolderItemArray a;
    a.Add({"/p/03Bath/", "Bath"});
    a.Add({"/p/01Living/", "Living"});
    a.Add({"/p/05Hall/", ""}); // never moved
    a.Add({"/p/02Dining/", "Dining"});
    a.Sort();
    EXPECT_EQ(a.GetAt(0).m_Path, "/p/01Living/");
    EXPECT_EQ(a.GetAt(1).m_Path, "/p/03Bath/");
    EXPECT_EQ(a.GetAt(2).m_Path, "/p/05Hall/");
    EXPECT_EQ(a.GetAt(3).m_Path, "/p/02Dining/");
    EXPECT_THROW(a.GetAt(4), std::invalid_argument);

    mdFolderCondition c;
    c.m_Name = "Living";
    for (auto [path, match] : std::initializer_list<std::pair<QString, bool>>{
             {"/r/03_Living", true}, {"/r/03Living", true}, {"/r/Living/", true},
             {"/r/3_Living", false}, {"/r/living", false}, {"/r/01_一戸建て住宅", false}})
        EXPECT_EQ(c.Matches(&path), match) << path.toStdString();
    EXPECT_FALSE(c.Matches(nullptr));
    c.m_Name.clear();
    const QString any = "/x";
    EXPECT_TRUE(c.Matches(&any));

    CStringHandler h("C:\\a\\\\b\\");
    h.Split(u'\\');
    ASSERT_EQ(h.GetTokenCount(), 3);
    EXPECT_EQ(h.GetToken(0), "C:");
    EXPECT_EQ(h.GetToken(2), "b");
    h.Split(QChar());
    h.Split(u'\\'); // appends again
    EXPECT_EQ(h.GetTokenCount(), 6);
    h.Reset("");
    h.Split(u'\\');
    EXPECT_EQ(h.GetTokenCount(), 0);

    EXPECT_EQ(mdFileFind::GetFilePath("/r/ソ", "a.k3d"), "/r/ソ/a.k3d");

    CFileItemList items{{2, "/a.zrd", nullptr}, {1, "/B.k3d", nullptr}, {1, "/a.k3d", nullptr}};
    SortFileItems(items);
    EXPECT_EQ(items[0].m_Path, "/a.k3d");
    EXPECT_EQ(items[1].m_Path, "/B.k3d");
    EXPECT_EQ(items[2].m_Path, "/a.zrd");
}

TEST(DlgkitFolderItems, DisplayNamesFromTabnameOrTheFolder) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("02Sofa");
    QDir(dir.path()).mkpath("2024");
    QDir(dir.path()).mkpath("named");
    Spit(dir.path() + "/named/tabname.txt", "\x83\x5c\x83\x74\x83\x40\r\nsecond"); // ソファ
    QDir(dir.path()).mkpath("long");
    Spit(dir.path() + "/long/tabname.txt", std::string(200, 'a'));
    EXPECT_EQ(FolderDisplayName(dir.path() + "/02Sofa/"), "Sofa");
    EXPECT_EQ(FolderDisplayName(dir.path() + "/2024"), "24");
    EXPECT_EQ(FolderDisplayName(dir.path() + "/named/"), "ソファ");
    EXPECT_EQ(FolderDisplayName(dir.path() + "/long/"), QString(127, 'a'));
}

// The folders and texts the dialogs read from the registry fit their buffers by their bytes in the
// system code page, where a Japanese character takes two; a longer value is not read.
TEST(DlgkitRegistry, TextsFitTheirBufferInTheSystemCodePage) {
    const QString key = QStringLiteral("Software\\Vardello\\Dlgkit Test\\Directories");
    auto repeat = [](const QString& piece, int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += piece;
        return s;
    };
    const struct {
        QString stored;
        int maxBytes;
        QString read;
    } cases[] = {
        {"/opt/samples", 128, "/opt/samples"},
        {"/" + repeat("a", 126), 128, "/" + repeat("a", 126)},
        {"/" + repeat("a", 127), 128, ""},
        {"/" + repeat("見本", 31) + "x", 128, "/" + repeat("見本", 31) + "x"}, // 126 bytes and the NUL
        {"/" + repeat("見本", 32), 128, ""},
        {"/ホーム/" + repeat("部品", 100), 512, "/ホーム/" + repeat("部品", 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        platform::RegSetString(platform::HKEY_CURRENT_USER, key.toStdString(), "SampleDir",
                               c.stored.toStdString());
        EXPECT_EQ(RegReadTextUnder(platform::HKEY_CURRENT_USER, key, "SampleDir", c.maxBytes),
                  c.read);
    }
}
