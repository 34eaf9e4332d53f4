// The library in the build's program folder, file by file, read back as the program's readers
// read it: each part file has a picture in front, a model the engine opens and a PNG thumbnail
// behind; lamps carry their light; textures and colour files have their pictures; a rerun of
// the maker clears what it no longer makes.
#include "libmaker/LibraryWriter.h"
#include "libmaker/Materials.h"
#include "libmaker/PartCatalogue.h"

#include <documents/QW_UTIL_materials.h>
#include <hostkit/Hostkit.h>
#include <kx3d/kx3d.h>
#include <lighting/LIT_MAIN.h>
#include <texhandle/ktb_format.h>
#include <tlos/acp.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <set>

namespace {

const QString kData = QStringLiteral(TL_DATA_DIR);

QString Str(const std::string& s) { return QString::fromStdString(s); }
QByteArray Local(const QString& s) { return QFile::encodeName(s); }

// The picture at the head of a file: the bitmap its own header measures.
QImage LeadingPicture(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = f.readAll();
    if (data.size() < 6 || !data.startsWith("BM"))
        return {};
    uint32_t size = 0;
    std::memcpy(&size, data.constData() + 2, 4);
    return size <= uint32_t(data.size()) ? QImage::fromData(data.left(int(size)), "BMP") : QImage();
}

// Parts of a picture that are see-through and parts that are solid: the model was cut out.
void ExpectCutOut(const QImage& png) {
    int clear = 0, solid = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const int a = qAlpha(png.pixel(x, y));
            clear += a == 0;
            solid += a == 255;
        }
    EXPECT_GT(clear, png.width() * png.height() / 10);
    EXPECT_GE(solid, 20); // tall thin lamps cover little of the picture
}

bool IsLamp(const libmaker::PartEntry& e) { return e.folder.rfind("Shomei/", 0) == 0; }

class LibraryFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Kxi_Initialize(), 0); }
    void TearDown() override { Kxi_Terminate(); }
};

TEST_F(LibraryFolder, EveryPartFileHasItsPicturesModelAndLight) {
    const auto& parts = libmaker::PartCatalogue();
    QSet<QString> categories;
    QMap<QString, int> perTab;
    const QString png = QDir::temp().filePath(QStringLiteral("thumb.png"));
    for (const libmaker::PartEntry& e : parts) {
        const QString path = kData + "PARTS/" + Str(e.folder) + u'/' + Str(e.name) + ".k3d";
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFileInfo(path).isFile());
        categories << Str(e.folder).section(u'/', 0, 0);
        ++perTab[Str(e.folder).section(u'/', 0, 1)];

        // The thumbnail the parts palette shows, at the size a save of the program gives it.
        int32_t tag = -1;
        QFile::remove(png);
        ASSERT_EQ(HKIT_GetPNGThumbImage(Local(path).constData(), Local(png).constData(), &tag), 1);
        const QImage thumb(png, "PNG");
        ASSERT_FALSE(thumb.isNull());
        EXPECT_EQ(thumb.size(), QSize(100, 63));
        ExpectCutOut(thumb.convertToFormat(QImage::Format_ARGB32));

        // The picture in front, which the engine shrinks for the open dialog and large files.
        const QImage front = LeadingPicture(path);
        EXPECT_EQ(front.size(), QSize(100, 63));
        const QString small = QDir::temp().filePath(QStringLiteral("small.bmp"));
        EXPECT_EQ(Kxi_SaveThumbnail(Local(path).constData(), Local(small).constData()), 0);

        // The model: one part of the entry's name with shapes, placed under the scene's root as
        // a palette drop places it, with the file's comment.
        char comment[260] = {};
        const int32_t before = Kxi_GetChildPartsNum(0);
        const int32_t part = Kxi_LoadFile(0, Local(path).constData(), comment, 0, nullptr);
        ASSERT_GT(part, 0);
        ASSERT_EQ(Kxi_GetChildPartsNum(0), before + 1);
        EXPECT_EQ(Kxi_GetChildPartsIndex(0, before), part);
        char name[260] = {};
        Kxi_GetPartsName(part, name);
        EXPECT_EQ(Str(name), Str(e.name));
        EXPECT_EQ(Str(comment), Str(e.comment));
        EXPECT_GT(Kxi_GetShapeNum(Kxi_GetPartsModelIndex(part)), 0);
        KxExtendLightInfo light{};
        EXPECT_EQ(Kxi_GetExtendLightInfoEx(part, &light) == 0, IsLamp(e));
        if (IsLamp(e)) {
            EXPECT_EQ(light.version, 2);
            EXPECT_EQ(light.lightSwitch, 1);
            EXPECT_GT(light.light.diffuse[0], 0.1f);
        }
    }
    EXPECT_GE(parts.size(), 40u);
    EXPECT_GE(categories.size(), 8);
    EXPECT_GE(perTab.size(), 8);
    // No light but the lamps' own came along with the parts.
    int lights = 0;
    char lightName[260] = {};
    for (int32_t l = Kxi_GetTopLightIndex(lightName); l >= 0; l = Kxi_GetNextLightIndex(lightName))
        ++lights;
    EXPECT_LE(lights, 1 + std::count_if(parts.begin(), parts.end(), IsLamp));
}

TEST_F(LibraryFolder, TexturesColoursAndCaptionsAreThere) {
    for (const libmaker::TextureEntry& e : libmaker::TextureCatalogue()) {
        const QString path = kData + "TEXTURE/" + Str(e.folder) + u'/' + Str(e.FileName());
        SCOPED_TRACE(path.toStdString());
        const QImage img(path, "BMP");
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(libmaker::kTextureSize, libmaker::kTextureSize));
        int32_t w = 0, h = 0, bits = 0, length = 0;
        EXPECT_EQ(Kxi_GetBmpSize(Local(path).constData(), &w, &h, &bits, &length), 0);
        EXPECT_EQ(bits, 24);
        // The palette captions a texture with its file name: Japanese, as the parts and the
        // colours are named, and held whole by the system code page.
        const QString name = Str(e.name);
        EXPECT_FALSE(name.contains(QRegularExpression(QStringLiteral("[A-Za-z_]"))));
        EXPECT_EQ(QString::fromStdString(acp::Decode(acp::Encode(e.name))), name);
        // A product texture carries, behind its picture, the name, material and style the
        // catalogue lists it by; a plain picture ends with its bitmap.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string bytes = file.readAll().toStdString();
        ktb::Block block;
        const ktb::ParseStatus status = ktb::ParseBlock(bytes, ktb::BlockOffset(bytes), block);
        if (e.material.empty()) {
            EXPECT_EQ(status, ktb::ParseStatus::kNoBlock);
            continue;
        }
        ASSERT_EQ(status, ktb::ParseStatus::kOk);
        const ktb::VocabularyFound found = ktb::ReadVocabulary(block);
        EXPECT_EQ(found.textsCp932[ktb::kTextName], acp::Encode(e.name));
        EXPECT_EQ(found.textsCp932[ktb::kTextMaterial], acp::Encode(e.material));
        if (e.style.empty())
            EXPECT_FALSE(found.textsCp932[ktb::kTextStyle].has_value());
        else
            EXPECT_EQ(found.textsCp932[ktb::kTextStyle], acp::Encode(e.style));
    }
    EXPECT_TRUE(std::any_of(libmaker::TextureCatalogue().begin(), libmaker::TextureCatalogue().end(),
                            [](const libmaker::TextureEntry& e) { return !e.material.empty(); }));
    EXPECT_GE(libmaker::TextureCatalogue().size(), 20u);

    QMap<QString, int> numbers;
    for (const libmaker::ColourEntry& e : libmaker::ColourCatalogue()) {
        const QString path = kData + "COLOR/" + Str(e.folder) +
                             QStringLiteral("/col%1.qwc").arg(++numbers[Str(e.folder)], 2, 10, QChar(u'0'));
        SCOPED_TRACE(path.toStdString());
        KxColorInfo info{};
        char name[1024] = {};
        ASSERT_EQ(Kxi_LoadColorFile(Local(path).constData(), 0, &info, name), 0);
        EXPECT_EQ(Str(name), Str(e.name));
        EXPECT_EQ(std::memcmp(&info, &e.info, sizeof info), 0);
        const QImage sample = LeadingPicture(path);
        ASSERT_FALSE(sample.isNull());
        // The ball shows the colour itself in the middle, not the background.
        const QColor mid = sample.pixelColor(sample.width() / 2, sample.height() / 2);
        EXPECT_NE(mid, sample.pixelColor(1, 1));
    }

    // Tab captions in the system code page, as the palette reads them.
    for (const auto& [kind, captions] :
         {std::pair{"PARTS/", &libmaker::PartTabCaptions()},
          std::pair{"TEXTURE/", &libmaker::TextureTabCaptions()},
          std::pair{"COLOR/", &libmaker::ColourTabCaptions()}})
        for (const auto& [folder, caption] : *captions) {
            QFile f(kData + kind + Str(folder) + "/tabname.txt");
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            EXPECT_EQ(f.readAll().toStdString(), acp::Encode(caption) + "\r\n");
        }
    // The favourites folders the program saves into are there from the start.
    for (const char* own : {"PARTS/Zore/99MYPRTS", "TEXTURE/99MYTX", "COLOR/99MYCOL"})
        EXPECT_TRUE(QFileInfo(kData + own).isDir()) << own;
}

// The program folder's default colour, read as the program reads it at start: its own name
// and record, not the built-in fallback; under the standard lights a face turned full to the
// sun stays below white and one turned away from every light reads darker.
// The catalogue's installed master beside the library names every part file of it, by the
// library-relative folders and the upper-case name the catalogue keeps, and nothing else: a user
// without a catalogue starts in step with the library.
TEST(LibraryCatalogue, TheInstalledMasterNamesEveryPartOfTheLibrary) {
    const auto upperAscii = [](QString s) {
        for (QChar& ch : s)
            if (ch >= u'a' && ch <= u'z')
                ch = QChar(ch.unicode() - 32);
        return s;
    };
    std::set<QString> files;
    QFile list(kData + QStringLiteral(".library-files"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QString name = QString::fromUtf8(line).trimmed();
        if (name.startsWith(QStringLiteral("PARTS/")) && name.endsWith(QStringLiteral(".k3d")))
            files.insert(upperAscii(u'\\' + QString(name).replace(u'/', u'\\')));
    }
    ASSERT_FALSE(files.empty());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Local(kData + QStringLiteral("program/index.mdb")).constData(), &db,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT \"フォルダ名\", \"フォルダ名2\", \"フォルダ名3\", \"ファイル名\" "
                                 "FROM PartsInfo WHERE \"フォルダ名\" LIKE '\\PARTS\\%'",
                                 -1, &st, nullptr),
              SQLITE_OK);
    std::set<QString> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QString path;
        for (int i = 0; i < 4; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            const QString part = text ? QString::fromUtf8(text) : QString();
            if (!part.isEmpty())
                path += part + (i > 0 && i < 3 ? QStringLiteral("\\") : QString());
        }
        rows.insert(path);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(rows, files);
}

TEST_F(LibraryFolder, DefaultColourFileIsReadByTheProgramsReader) {
    const QString path = kData + QString::fromUtf8(libmaker::kDefaultColourFile);
    KxColorInfo info{};
    QString name;
    ASSERT_TRUE(tessaline::QW_UTIL::LoadColorOrDefault(path, info, name)) << path.toStdString();
    EXPECT_EQ(name, QStringLiteral("ﾃﾞﾌｫﾙﾄ色"));
    EXPECT_EQ(std::memcmp(&info, &libmaker::DefaultColour().info, sizeof info), 0);
    KxColorInfo builtIn{};
    QString builtInName;
    ASSERT_TRUE(tessaline::QW_UTIL::LoadColorOrDefault(QStringLiteral("<Default>"), builtIn,
                                                       builtInName));
    EXPECT_NE(std::memcmp(&info, &builtIn, sizeof info), 0);
    EXPECT_FALSE(LeadingPicture(path).isNull());

    float ambient = 0, brightest = 0;
    for (const KxLightRecord& l : {tessaline::LIT_MAIN::DefaultLightRecord(),
                                   tessaline::LIT_MAIN::SubLightRecord(),
                                   tessaline::LIT_MAIN::SubLight2Record()}) {
        ambient += info.ambient[0] * l.ambient[0];
        brightest = std::max(brightest, info.diffuse[0] * l.diffuse[0]);
    }
    EXPECT_LT(ambient + brightest, 1.0f);
    EXPECT_LT(ambient, 0.5f * (ambient + brightest));
}

// A second run into a folder an older build left: what it made before and makes no more goes,
// with the folders that held only that (a tab renamed leaves no empty tab of its old name), a
// link into the sources whose file went is cleared, and the user's own files and folders stay.
TEST(LibraryMaker, RerunClearsWhatItNoLongerMakes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + u'/';
    ASSERT_TRUE(QDir().mkpath(root + "PARTS/Zore/01家具/01テーブル"));
    ASSERT_TRUE(QDir().mkpath(root + "PARTS/Zore/99MYPRTS"));
    const QString stale = root + "PARTS/Zore/old_sofa.k3d";
    const QString mine = root + "PARTS/Zore/99MYPRTS/my_chair.k3d";
    const QString dangling = root + "PARTS/Zore/01家具/01テーブル/dining_room.k3d";
    const QString renamed = root + "TEXTURE/01床/01フローリング/oak.bmp";
    ASSERT_TRUE(QDir().mkpath(root + "TEXTURE/01床/01フローリング"));
    ASSERT_TRUE(QDir().mkpath(root + "TEXTURE/98mine"));
    for (const QString& f : {stale, mine, renamed}) {
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
    }
    ASSERT_TRUE(QFile::link(root + "gone/dining_room.k3d", dangling));
    // A brick texture that was a link into the sources is replaced, not written through.
    const QString source = root + "source_brick.bmp";
    {
        QFile out(source);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("source");
    }
    ASSERT_TRUE(QDir().mkpath(root + "TEXTURE/02壁紙"));
    ASSERT_TRUE(QFile::link(source, root + "TEXTURE/02壁紙/レンガ.bmp"));
    {
        QFile list(root + libmaker::kManifestName);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("PARTS/Zore/old_sofa.k3d\nTEXTURE/01床/01フローリング/oak.bmp\n../outside.txt\n");
    }

    libmaker::LibraryReport report;
    std::string error;
    ASSERT_TRUE(libmaker::WriteLibrary(QFile::encodeName(root).toStdString(), report, error))
        << error;
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(QFileInfo::exists(root + "TEXTURE/01床"));
    EXPECT_TRUE(QFileInfo(root + "TEXTURE/98mine").isDir());
    EXPECT_TRUE(QFileInfo(root + "PARTS/Zore").isDir());
    EXPECT_FALSE(QFileInfo(dangling).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(mine));
    EXPECT_FALSE(QFileInfo(root + "TEXTURE/02壁紙/レンガ.bmp").isSymLink());
    QFile kept(source);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("source"));
    // The default colour's file besides the library's.
    EXPECT_EQ(int(report.files.size()), 1 + report.parts + report.textures + report.colours +
                                            int(libmaker::PartTabCaptions().size() +
                                                libmaker::TextureTabCaptions().size() +
                                                libmaker::ColourTabCaptions().size()));
    QFile list(root + libmaker::kManifestName);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll().count('\n'), qsizetype(report.files.size()));
}

} // namespace
