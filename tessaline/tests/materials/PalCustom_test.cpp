// The palette customisation file: tab renames by folder piece, default names back from captions,
// backgrounds with shared pictures and colours, and files that claim more than they hold.
#include "materials/Pal_Custom.h"

#include "../ui/RegistryValues.h"
#include "shell/KxRegistClass.h"
#include "view/QW_GDIPLUS.h"

#include <tlos/acp.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>


using namespace tessaline;
using namespace tessaline::Pal_Custom;

namespace {

// The file is in the system code page, as the library's installer writes it.
QString WriteIni(const QTemporaryDir& dir, const char* utf8) {
    const QString path = dir.filePath(QStringLiteral("tabxfer.ini"));
    QFile f(path);
    // WriteOnly truncates, so a second call with the same folder replaces the earlier file.
    // Without the Text flag the \r\n ends go out as given.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(acp::Encode(utf8)));
    // The destructor of f closes the file on return, so the caller can load it at once.
    return path;
}

// A picture of that size in the program folder, its folders made.
void SavePicture(const QTemporaryDir& program, const char* relative, int width, int height) {
    const QString path = program.filePath(QString::fromLatin1(relative));
    // ASSERT_TRUE returns only from this helper; the calling test runs on after a failure here.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // QImage picks the file format from the suffix of the name.
    ASSERT_TRUE(picture.save(path));
}

TEST(PaletteCustomFile, RenamesMatchAFolderPieceAndTheFirstEntryWins) {
    QTemporaryDir dir;
    const QString ini = WriteIni(dir, "[RENAME]\r\nCount=3\r\n"
                                      "Folder0=01sofa\r\nRename0=ソファ\r\n"
                                      "Folder1=02chair\r\nRename1=\r\n"
                                      "Folder2=chair\r\nRename2=椅子\r\n");
    TabCustomInfo info;
    ASSERT_TRUE(LoadCustomFile(info, ini));
    // The entry with the empty rename counts too.
    EXPECT_EQ(info.RenameCount, 3);
    struct Case {
        const char* path;
        const char* caption;
    } cases[] = {
        {"/data/PARTS/Zore/101Sofa2", "ソファ"},   // case-insensitive piece, anywhere
        {"/data/PARTS/Zore/02chair", "chair"},     // empty rename: default name, later entry hidden
        {"/data/PARTS/Zore/05armchair", "椅子"},
        {"/data/PARTS/Zore/07table", "table"},
    };
    // "05armchair" holds "chair" but not "02chair", so it passes entry 1 and takes entry 2.
    // "07table" matches nothing and just loses its leading digits.
    for (const Case& c : cases)
        EXPECT_EQ(GetTabCaption(info, QString::fromUtf8(c.path)), QString::fromUtf8(c.caption))
            << c.path;
    // The way back goes through the entry's folder piece: the caption leads to "01sofa", and
    // without its digits that is "sofa".
    EXPECT_EQ(GetDefaultTabName(info, QStringLiteral("ソファ")), QStringLiteral("sofa"));
    EXPECT_EQ(GetDefaultTabName(info, QStringLiteral("table")), QStringLiteral("table"))
        << "an unrenamed caption is its own default name";
    // A cleared info can still be asked: "01sofa" now gives its default name instead of the
    // rename.
    ClearCustomInfo(info);
    EXPECT_FALSE(info.Loaded);
    EXPECT_EQ(GetTabCaption(info, QStringLiteral("/x/01sofa")), QStringLiteral("sofa"));
}

TEST(PaletteCustomFile, BackgroundsSharePicturesAndColoursNeedThreeNumbers) {
    QTemporaryDir program;
    SavePicture(program, "bitmap/wood.png", 40, 30);
    QW_GDIPLUS::Startup();
    QTemporaryDir dir;
    // One entry for each case: picture and colour, picture only, a colour whose picture is
    // missing, and a colour that does not parse.
    const QString ini = WriteIni(dir, "[BG_PNG]\r\nCount=4\r\n"
                                      "Folder0=kitchen\r\nBackground0=wood.png\r\n"
                                      "Backcolor0=10,20,30\r\n"
                                      "Folder1=bath\r\nBackground1=WOOD.PNG\r\n"
                                      "Folder2=garden\r\nBackground2=missing.png\r\n"
                                      "Backcolor2=0,128,0\r\n"
                                      "Folder3=hall\r\nBackcolor3=12,x\r\n");
    TabCustomInfo info;
    ASSERT_TRUE(LoadCustomFile(info, ini, program.filePath(QStringLiteral("bitmap"))))
        << "a file with backgrounds only is loaded";
    // wood.png and WOOD.PNG count once, and missing.png adds nothing.
    EXPECT_EQ(info.ImageCount, 1) << "one picture for both spellings";
    int32_t image = 0, w = 0, h = 0, r = -1, g = -1, b = -1;
    ASSERT_TRUE(GetTabBackground(info, QStringLiteral("/P/01Kitchen"), image, w, h, r, g, b));
    EXPECT_NE(image, 0);
    // Width and height differ, so a swap of the two would show.
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(b, 30);
    int32_t image2 = 0;
    // r still holds 10 from the kitchen call, so the -1 expected below must be written by
    // GetTabBackground itself.
    ASSERT_TRUE(GetTabBackground(info, QStringLiteral("/P/bath"), image2, w, h, r, g, b));
    EXPECT_EQ(image2, image);
    EXPECT_EQ(r, -1) << "no colour given";
    // image comes in with the kitchen picture and has to be set back to 0.
    ASSERT_TRUE(GetTabBackground(info, QStringLiteral("/P/garden"), image, w, h, r, g, b));
    EXPECT_EQ(image, 0) << "a missing picture leaves the colour";
    EXPECT_EQ(g, 128);
    // "12,x" is no colour and the entry names no picture, so the tab has no background, just like
    // one without an entry.
    EXPECT_FALSE(GetTabBackground(info, QStringLiteral("/P/hall"), image, w, h, r, g, b));
    EXPECT_FALSE(GetTabBackground(info, QStringLiteral("/P/study"), image, w, h, r, g, b));
    ClearCustomInfo(info);
    EXPECT_EQ(info.ImageCount, 0);
}

TEST(PaletteCustomFile, MissingEmptyAndBoastfulFiles) {
    TabCustomInfo info;
    EXPECT_FALSE(LoadCustomFile(info, QStringLiteral("/nonexistent/tabxfer.ini")));
    QTemporaryDir dir;
    // A count of zero and a count without a value both leave nothing to load, which is reported as
    // false.
    EXPECT_FALSE(LoadCustomFile(info, WriteIni(dir, "[RENAME]\r\nCount=0\r\n[BG_PNG]\r\nCount=\r\n")));
    // A count far beyond the entries present reads the few that are there.
    ASSERT_TRUE(LoadCustomFile(
        info, WriteIni(dir, "[RENAME]\r\nCount=100000\r\nFolder0=sofa\r\nRename0=ソファ\r\n")));
    // The bound is the largest signed 16-bit value; the exact count after such a claim is left
    // open.
    EXPECT_LE(info.RenameCount, 32767);
    EXPECT_EQ(GetTabCaption(info, QStringLiteral("/x/sofa")), QStringLiteral("ソファ"));
    EXPECT_EQ(GetTabCaption(info, QStringLiteral("/x/12bed")), QStringLiteral("bed"));
}

// The file is written on Windows: folder pieces and picture names may separate names with "\",
// and name files in another letter case than the disk has them; a picture name never leads out
// of the picture folder. The file itself is found in the data folder whatever its case.
TEST(PaletteCustomFile, WindowsWrittenPiecesAndNamesFindTheirTabsAndFiles) {
    QTemporaryDir program;
    // outside.png lies beside the bitmap folder and really exists, so a refusal further down
    // cannot come from a missing file.
    for (const char* name : {"bitmap/Wood.png", "bitmap/Tiles/stone.png", "outside.png"})
        SavePicture(program, name, 8, 6);
    QW_GDIPLUS::Startup();
    QTemporaryDir data;
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("Parts")));
    {
        QFile f(data.filePath(QStringLiteral("Parts/TabXfer.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(acp::Encode(
            "[RENAME]\r\nCount=1\r\nFolder0=Kagu\\01sofa\r\nRename0=ソファ\r\n"
            "[BG_PNG]\r\nCount=4\r\n"
            "Folder0=Kagu\\01sofa\r\nBackground0=wood.PNG\r\n"
            "Folder1=bath\r\nBackground1=tiles\\Stone.png\r\n"
            "Folder2=hall\r\nBackground2=..\\outside.png\r\n"
            "Folder3=porch\r\nBackground3=" + program.filePath("outside.png").toStdString() +
            "\r\n")));
    }
    const QString was = KxRegist().DataDir();
    // Runs on every way out of the test, a failed ASSERT included, so later tests get the former
    // data folder. It holds was by reference, which works because was is declared first and
    // destroyed last.
    const auto restore = qScopeGuard([&] {
        tessaline::testing::SetMachineFolder("CommonDataDir", QFile::encodeName(was).constData());
    });
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    tessaline::testing::SetMachineFolder("CommonDataDir",
                                         QFile::encodeName(data.path() + u'/').constData());
    // Stops here if the setting did not take, since the load below would then look in another
    // folder.
    ASSERT_EQ(KxRegist().DataDir(), data.path() + u'/');
    TabCustomInfo info;
    // The empty path makes the loader look for the file in the data folder.
    ASSERT_TRUE(LoadCustomFile(info, QString(), program.filePath(QStringLiteral("bitmap"))));
    EXPECT_EQ(GetTabCaption(info, QStringLiteral("/d/PARTS/kagu/01Sofa")), QStringLiteral("ソファ"));
    // Only the last part of "Kagu\01sofa" makes the default name.
    EXPECT_EQ(GetDefaultTabName(info, QStringLiteral("ソファ")), QStringLiteral("sofa"));
    const struct {
        const char* path;
        bool picture;
    } cases[] = {{"/d/PARTS/kagu/01Sofa", true},
                 {"/d/PARTS/x/Bath", true},
                 {"/d/PARTS/x/hall", false},
                 {"/d/PARTS/x/porch", false}};
    for (const auto& c : cases) {
        // Fresh values on each pass keep the width of one tab from passing for that of the next.
        int32_t image = 0, w = 0, h = 0, r = -1, g = -1, b = -1;
        EXPECT_EQ(GetTabBackground(info, QString::fromLatin1(c.path), image, w, h, r, g, b),
                  c.picture)
            << c.path;
        EXPECT_EQ(w, c.picture ? 8 : 0) << c.path;
    }
    // Wood.png and stone.png; the two refused names, one climbing out with ".." and one absolute,
    // are not counted.
    EXPECT_EQ(info.ImageCount, 2);
    ClearCustomInfo(info);
}

} // namespace
