// The view background: pictures converted for the engine, ".mbp" pictures kept in the model
// and set aside for a save, hostile pictures refused with the old background kept, and the
// stored default in both registry roots.
#include "materials/Bak_Image.h"
#include "shell/DBG_UTIL.h"
#include "shell/KxRegistClass.h"
#include "shell/LogStream.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <tlos/acp.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "LibraryFiles.h"
#include "shell/ShellState.h"

using namespace tessaline;

namespace {

struct Background : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(Kxi_Initialize(), 0);
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        Shell().TempWorkDir = dir.path() + QStringLiteral("/work/");
        QDir().mkpath(Shell().TempWorkDir);
        Bak_Image::ClearExtendBackImage(0);
        Bak_Image::SetBackground(0, 0, QString(), 0, false);
    }
    void TearDown() override { Kxi_Terminate(); }

    // A JPEG picture under the given name.
    QString Picture(const QString& name, int w = 64, int h = 48) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(200, 60, 30));
        const QString path = dir.path() + u'/' + name;
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }
    static void Shown(int32_t& type, int32_t& mode, QString& path) {
        char buf[1024] = {};
        Kxi_GetBackInfo(&type, &mode, buf);
        path = QString::fromUtf8(buf);
    }

    QTemporaryDir dir;
};

TEST_F(Background, PicturesAreConvertedKeptAndSetAsideForTheSave) {
    int32_t type = 0, mode = 0;
    QString shown;
    // ".MBP" in capitals: fit mode 3 whatever was asked, converted, kept in the model.
    const QString mbp = Picture("room.MBP");
    ASSERT_TRUE(Bak_Image::SetBackground(1, 255, mbp, 1, true));
    Shown(type, mode, shown);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(shown, QDir(Shell().TempWorkDir).filePath("room_mbp_.bmp"));
    EXPECT_EQ(QImage(shown).size(), QSize(64, 48));
    EXPECT_EQ(Bak_Image::KeptImageName(), QStringLiteral("room.MBP"));
    EXPECT_EQ(Bak_Image::RestoreImageExtension("room_mbp_.bmp"), "room.mbp");
    const struct {
        const char* name;
        const char* shown;
    } names[] = {{"a/room_jpg_.bmp", "a/room.jpg"},
                 {"ROOM_MBP_.BMP", "ROOM_MBP_.BMP"},
                 {"room_JPG_.bmp", "room_JPG_.bmp"},
                 {"room_Jpg_.Bmp", "room_Jpg_.Bmp"}};
    for (const auto& n : names)
        EXPECT_EQ(Bak_Image::RestoreImageExtension(n.name), n.shown) << n.name;
    int32_t w = 0, h = 0;
    ASSERT_EQ(Kxi_GetBackImageSize(&w, &h), 0);
    EXPECT_EQ(w, 64);
    int32_t colour = 0;
    Kxi_GetBackColor(3, &colour);
    EXPECT_EQ(colour, 255) << "the engine keeps the colour chosen with the picture";

    // The model carries the unconverted picture; the save names no temporary bitmap.
    const QString kept = Bak_Image::GetExtendBackImageFile();
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(QFileInfo(kept).fileName(), QStringLiteral("room.MBP"));
    EXPECT_EQ(testfiles::Read(kept), testfiles::Read(mbp));
    {
        const BackImageSetAside aside;
        Shown(type, mode, shown);
        EXPECT_EQ(type, 0);
        EXPECT_EQ(shown, QString());
    }
    Shown(type, mode, shown);
    EXPECT_EQ(type, 1);
    EXPECT_TRUE(shown.endsWith("room_mbp_.bmp"));

    // The kept picture comes back as the background of a model that brings it.
    Bak_Image::SetBackground(0, 0, QString(), 0, false);
    EXPECT_TRUE(Bak_Image::RestoreExtendBackImage());
    Shown(type, mode, shown);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(mode, 3);

    // A ".jpg" is converted but not kept; a ".bmp" goes to the engine as it is.
    ASSERT_TRUE(Bak_Image::SetBackground(1, -1, Picture("sky.jpg"), 1, true));
    Shown(type, mode, shown);
    EXPECT_TRUE(shown.endsWith("sky_jpg_.bmp"));
    EXPECT_EQ(Bak_Image::KeptImageName(), QString());
    EXPECT_TRUE(Bak_Image::GetExtendBackImageFile().isEmpty());
    QImage(10, 10, QImage::Format_RGB32).save(dir.path() + "/plain.bmp", "BMP");
    ASSERT_TRUE(Bak_Image::SetBackground(1, -1, dir.path() + "/plain.bmp", 0, false));
    Shown(type, mode, shown);
    EXPECT_EQ(shown, dir.path() + "/plain.bmp");

    // A colour background with a picture named keeps the name for the engine, unshown.
    ASSERT_TRUE(Bak_Image::SetBackground(0, 0x336699, dir.path() + "/plain.bmp", 2, false));
    Shown(type, mode, shown);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(shown, dir.path() + "/plain.bmp");
}

TEST_F(Background, HostilePicturesLeaveTheBackgroundAndTheKeptPicture) {
    const QString mbp = Picture("keep.mbp");
    ASSERT_TRUE(Bak_Image::SetBackground(1, -1, mbp, 3, true));
    int32_t type = 0, mode = 0;
    QString before, after;
    Shown(type, mode, before);

    // Not a picture, a picture claiming 30000 x 30000 pixels, a missing and a hidden file.
    testfiles::Write(dir.path() + "/junk.jpg", "not a picture at all");
    QByteArray huge = testfiles::Read(Picture("huge.jpg"));
    const int sof = huge.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    huge[sof + 5] = char(0x75);
    huge[sof + 6] = char(0x30);
    huge[sof + 7] = char(0x75);
    huge[sof + 8] = char(0x30);
    testfiles::Write(dir.path() + "/huge.mbp", huge);
    testfiles::Write(dir.path() + "/.hidden.jpg", testfiles::Read(mbp));
    for (const char* bad : {"/junk.jpg", "/huge.mbp", "/gone.jpg", "/.hidden.jpg"}) {
        EXPECT_FALSE(Bak_Image::SetBackground(1, -1, dir.path() + bad, 1, true)) << bad;
        Shown(type, mode, after);
        EXPECT_EQ(after, before) << bad;
    }
    // The model still keeps the picture it had.
    EXPECT_EQ(Bak_Image::KeptImageName(), QStringLiteral("keep.mbp"));
    EXPECT_EQ(QFileInfo(Bak_Image::GetExtendBackImageFile()).fileName(), QStringLiteral("keep.mbp"));
    // An imported part's block going leaves the model's own.
    Bak_Image::ClearExtendBackImage(Kxi_GetTopPartsIndex() + 12345);
    EXPECT_EQ(Bak_Image::KeptImageName(), QStringLiteral("keep.mbp"));
}

// The converted bitmap's name: the extension becomes ".bmp", and "_jpg_.bmp" or "_mbp_.bmp" after
// those two extensions only; a picture the converter refuses is traced once, by the background.
TEST_F(Background, TheConvertedBitmapIsNamedAfterTheSourcesExtension) {
    const struct {
        const char* source;
        const char* converted;
    } cases[] = {
        {"room.jpg", "room_jpg_.bmp"},
        {"scan.MBP", "scan_mbp_.bmp"},
        {"photo.xjpg", "photo.bmp"},
        {"nojpg", "nojpg.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        ASSERT_TRUE(Bak_Image::SetBackground(1, -1, Picture(c.source), 1, false));
        int32_t type = 0, mode = 0;
        QString shown;
        Shown(type, mode, shown);
        EXPECT_EQ(shown, QDir(Shell().TempWorkDir).filePath(QString::fromLatin1(c.converted)));
    }

    DBG_UTIL::OpenSessionLog();
    const QString path = DBG_UTIL::SessionLog().FilePath();
    ASSERT_FALSE(path.isEmpty());
    const QString junk = dir.path() + "/junk.jpg";
    testfiles::Write(junk, "not a picture at all");
    EXPECT_FALSE(Bak_Image::SetBackground(1, -1, junk, 1, false));
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromStdString(acp::Decode(log.readAll().toStdString()));
    EXPECT_TRUE(
        text.contains(QStringLiteral("Bak_SetBackData:") + junk + QStringLiteral(" の変換エラー")))
        << text.right(400).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Bak_ChangeJpgtoBGbmp:")))
        << text.right(400).toStdString();
}

TEST_F(Background, StoredDefaultsFromEitherRoot) {
    auto put = [](int32_t root, int32_t type, const QString& image, int32_t colour) {
        Kxi_RegSetDefaultRoot(root);
        const int32_t key = Kxi_RegOpenKey("Environment");
        Kxi_RegSetValueLong(key, "BGType", type);
        Kxi_RegSetValueString(key, "BGImage", image.toUtf8().constData());
        Kxi_RegSetValueLong(key, "BGColor", colour);
        Kxi_RegCloseKey(key);
        Kxi_RegSetDefaultRoot(1);
    };
    int32_t type = 0, colour = 0;
    QString image;
    // Nothing stored: the default colour.
    EXPECT_FALSE(Bak_Image::LoadBackgroundSettings(type, image, colour));
    EXPECT_EQ(type, 0);
    EXPECT_EQ(colour, Bak_Image::kDefaultColour);
    // A usable machine setting is copied to the user's.
    const QString sky = Picture("sky.jpg");
    put(0, 1, sky, 5);
    Bak_Image::LoadBackgroundSettings(type, image, colour);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(image, sky);
    EXPECT_TRUE(Bak_Image::ReadBackgroundSettings(1, type, image, colour));
    // A stored picture that was deleted is not usable.
    QFile::remove(sky);
    EXPECT_FALSE(Bak_Image::ReadBackgroundSettings(1, type, image, colour));
    put(1, 0, QString(), 123);
    EXPECT_TRUE(Bak_Image::LoadBackgroundSettings(type, image, colour));
    EXPECT_EQ(colour, 123);
}

} // namespace
