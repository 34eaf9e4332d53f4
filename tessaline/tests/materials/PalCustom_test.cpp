// The palette customisation file: tab renames by folder piece, default names back from captions,
// backgrounds with shared pictures and colours, and files that claim more than they hold.
#include "materials/Pal_Custom.h"

#include "shell/KxRegistClass.h"
#include "view/QW_GDIPLUS.h"

#include <tlos/acp.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>


using namespace tessaline;
using namespace tessaline::Pal_Custom;

namespace {

// The file is in the system code page, as the library's installer writes it.
QString WriteIni(const QTemporaryDir& dir, const char* utf8) {
    const QString path = dir.filePath(QStringLiteral("tabxfer.ini"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(acp::Encode(utf8)));
    return path;
}

TEST(PaletteCustomFile, RenamesMatchAFolderPieceAndTheFirstEntryWins) {
    QTemporaryDir dir;
    const QString ini = WriteIni(dir, "[RENAME]\r\nCount=3\r\n"
                                      "Folder0=01sofa\r\nRename0=ソファ\r\n"
                                      "Folder1=02chair\r\nRename1=\r\n"
                                      "Folder2=chair\r\nRename2=椅子\r\n");
    TabCustomInfo info;
    ASSERT_TRUE(LoadCustomFile(info, ini));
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
    for (const Case& c : cases)
        EXPECT_EQ(GetTabCaption(info, QString::fromUtf8(c.path)), QString::fromUtf8(c.caption))
            << c.path;
    EXPECT_EQ(GetDefaultTabName(info, QStringLiteral("ソファ")), QStringLiteral("sofa"));
    EXPECT_EQ(GetDefaultTabName(info, QStringLiteral("table")), QStringLiteral("table"))
        << "an unrenamed caption is its own default name";
    ClearCustomInfo(info);
    EXPECT_FALSE(info.Loaded);
    EXPECT_EQ(GetTabCaption(info, QStringLiteral("/x/01sofa")), QStringLiteral("sofa"));
}

TEST(PaletteCustomFile, BackgroundsSharePicturesAndColoursNeedThreeNumbers) {
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("bitmap")));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(program.filePath(QStringLiteral("bitmap/wood.png"))));
    QW_GDIPLUS::Startup();
    QTemporaryDir dir;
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
    EXPECT_EQ(info.ImageCount, 1) << "one picture for both spellings";
    int32_t image = 0, w = 0, h = 0, r = -1, g = -1, b = -1;
    ASSERT_TRUE(GetTabBackground(info, QStringLiteral("/P/01Kitchen"), image, w, h, r, g, b));
    EXPECT_NE(image, 0);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(b, 30);
    int32_t image2 = 0;
    ASSERT_TRUE(GetTabBackground(info, QStringLiteral("/P/bath"), image2, w, h, r, g, b));
    EXPECT_EQ(image2, image);
    EXPECT_EQ(r, -1) << "no colour given";
    ASSERT_TRUE(GetTabBackground(info, QStringLiteral("/P/garden"), image, w, h, r, g, b));
    EXPECT_EQ(image, 0) << "a missing picture leaves the colour";
    EXPECT_EQ(g, 128);
    EXPECT_FALSE(GetTabBackground(info, QStringLiteral("/P/hall"), image, w, h, r, g, b));
    EXPECT_FALSE(GetTabBackground(info, QStringLiteral("/P/study"), image, w, h, r, g, b));
    ClearCustomInfo(info);
    EXPECT_EQ(info.ImageCount, 0);
}

TEST(PaletteCustomFile, MissingEmptyAndBoastfulFiles) {
    TabCustomInfo info;
    EXPECT_FALSE(LoadCustomFile(info, QStringLiteral("/nonexistent/tabxfer.ini")));
    QTemporaryDir dir;
    EXPECT_FALSE(LoadCustomFile(info, WriteIni(dir, "[RENAME]\r\nCount=0\r\n[BG_PNG]\r\nCount=\r\n")));
    // A count far beyond the entries present reads the few that are there.
    ASSERT_TRUE(LoadCustomFile(
        info, WriteIni(dir, "[RENAME]\r\nCount=100000\r\nFolder0=sofa\r\nRename0=ソファ\r\n")));
    EXPECT_LE(info.RenameCount, 32767);
    EXPECT_EQ(GetTabCaption(info, QStringLiteral("/x/sofa")), QStringLiteral("ソファ"));
    EXPECT_EQ(GetTabCaption(info, QStringLiteral("/x/12bed")), QStringLiteral("bed"));
}

} // namespace
