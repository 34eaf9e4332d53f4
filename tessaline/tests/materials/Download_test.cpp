// Data files named by addresses: fetched through the download dialog into the user's folders,
// self-extracting archives unpacked there (the last file placed made a texture when it is a
// picture), broken archives and files refused without a message of their own and nothing placed
// (the download dialog says what went wrong with a transfer), and archive members that would land
// outside the folder left out with a message.
#include "../ui/MainWindowFixture.h"
#include "../../../platform/unlha32/tests/lha_writer.h"

#include "dragdrop/MainWindow_dropfiles.h"
#include "materials/DownloadClass.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteOutsideDrops.h"
#include "shell/PaletteKind.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/SRCH_MAIN.h"

#include <qtforms/RunModal.h>
#include <standins/http_server.h>
#include <tlos/msgbox.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QDirIterator>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

std::string Picture(const char* format, Qt::GlobalColor colour) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// A self-extracting archive: a program stub, then the LHA archive.
std::string SelfExtracting(const std::vector<lhatest::Member>& members) {
    std::string stub = "MZ";
    stub.resize(1024, '\x90');
    return stub + lhatest::Archive(members);
}

class Downloads : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        DownloadSettings::SetAutoDownload(1);
        mine = MainWindow::MyTextureFolder();
        ASSERT_FALSE(mine.isEmpty());
        QDir().mkpath(mine);
        before = QDir(mine).entryList(QDir::Files);
    }
    QStringList NewFiles() const {
        QStringList now = QDir(mine).entryList(QDir::Files);
        for (const QString& f : before)
            now.removeAll(f);
        return now;
    }
    // The download dialog starts by itself; when it fails it waits to be closed, as by a user.
    ui::ScopedModalRunner dialogs{[this](QDialog& d) -> int {
        EXPECT_EQ(d.objectName(), QStringLiteral("CDownloadDialog"));
        ++shown;
        // Placed as it initialised, before it runs.
        dialogCentre = QPoint(d.x() + d.width() / 2, d.y() + d.height() / 2);
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, &d, [&d] {
            if (d.property("downloadState").toString() == QStringLiteral("Failed"))
                if (auto* close = d.findChild<QAbstractButton*>(QStringLiteral("2")))
                    close->click();
        });
        poll.start();
        return d.exec();
    }};
    std::vector<platform::MessageBoxRequest> boxes;
    platform::ScopedMessageBoxResponder answer{[this](const platform::MessageBoxRequest& r) {
        boxes.push_back(r);
        return platform::IDOK;
    }};
    standins::HttpServer server;
    QString mine;
    QStringList before;
    int shown = 0;
    QPoint dialogCentre;
};

TEST_F(Downloads, PicturesAndArchivesLandInTheUsersFolderOrNotAtAll) {
    ASSERT_TRUE(server.ok());
    standins::Reply jpeg;
    jpeg.body = Picture("JPEG", Qt::red);
    jpeg.contentType = "image/jpeg";
    server.On("GET", "/t/good.jpg", jpeg);
    server.On("GET", "/t/page.jpg", standins::Reply::Text("<html>not found</html>"));
    server.On("GET", "/t/moved.jpg", standins::Reply::Redirect(302, server.Url("/t/../../../escape.jpg")));
    server.On("GET", "/escape.jpg", jpeg);
    server.On("GET", "/t/Wood Floor.jpg", jpeg); // the server's routes take paths decoded
    const std::string bmp = Picture("BMP", Qt::green), bmp2 = Picture("BMP", Qt::blue);
    const auto serve = [&](const char* path, const std::string& body) {
        standins::Reply r;
        r.body = body;
        r.contentType = "application/octet-stream";
        server.On("GET", path, r);
    };
    serve("/a/pack.exe", SelfExtracting({{"maple.bmp", bmp}, {"Birch.bmp", bmp2}}));
    serve("/a/evil.exe", SelfExtracting({{"one.bmp", bmp}, {"two.bmp", bmp2}, {"../evil.bmp", bmp}}));
    const std::string whole = SelfExtracting({{"cut.bmp", bmp}});
    serve("/a/cut.exe", whole.substr(0, whole.size() - 40));
    lhatest::Member bad{"crc.bmp", bmp};
    bad.badDataCrc = true;
    serve("/a/crc.exe", SelfExtracting({bad}));
    serve("/a/none.exe", "MZ this is no archive at all");

    struct Case {
        const char* path;
        bool ok;
        int files;
        std::vector<const char*> made; // new files of the user's texture folder
        int boxes;                     // messages besides the dialog's own: only the refusal of
                                       // members that would land outside
    } cases[] = {
        {"/t/good.jpg", true, 1, {"good.ktb"}, 0},
        {"/t/missing.jpg", false, 0, {}, 0}, // the dialog shows the 404 itself
        {"/t/page.jpg", false, 0, {}, 0},
        {"/t/moved.jpg", true, 1, {"moved.ktb"}, 0},
        // The file keeps its name as the address sends it, escapes and all.
        {"/t/Wood%20Floor.jpg", true, 1, {"wood%20floor.ktb"}, 0},
        // Every file comes as it is; the last one placed becomes a texture.
        {"/a/pack.exe", true, 2, {"Birch.bmp", "maple.ktb"}, 0},
        // The entry that climbs out is refused and said; the two pictures come.
        {"/a/evil.exe", true, 2, {"one.bmp", "two.ktb"}, 1},
        {"/a/cut.exe", false, 0, {}, 0},
        {"/a/crc.exe", false, 0, {}, 0},
        {"/a/none.exe", false, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        boxes.clear();
        for (const QString& f : NewFiles())
            QFile::remove(QDir(mine).filePath(f));
        DownloadClass download;
        int16_t kind = 2;
        const bool ok = download.Execute(QString::fromStdString(server.Url(c.path)), kind, QString());
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(download.FileNum(), c.files);
        QStringList expected;
        for (const char* f : c.made)
            expected << QString::fromLatin1(f);
        QStringList made = NewFiles();
        made.sort();
        EXPECT_EQ(made, expected);
        if (c.ok)
            EXPECT_TRUE(download.SavedFileName().endsWith(expected.last()))
                << download.SavedFileName().toStdString();
        else
            EXPECT_TRUE(download.SavedFileName().isEmpty());
        EXPECT_EQ(int(boxes.size()), c.boxes);
    }
    // Nothing was left beside the folder or in the work folder.
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({QStringLiteral("~dl-*")}, QDir::Dirs).isEmpty());
    QDir up(mine);
    up.cdUp();
    EXPECT_FALSE(up.exists(QStringLiteral("evil.bmp")));
    EXPECT_FALSE(up.exists(QStringLiteral("evil.ktb")));
    EXPECT_FALSE(up.exists(QStringLiteral("escape.jpg")));
    for (const QString& f : NewFiles())
        QFile::remove(QDir(mine).filePath(f));
}

// The placed file is written again from a copy left in the work folder as "~dlfile.tmp"; the next
// download's refresh replaces that copy, a failed one leaves it. The dialog stands at the main
// window's centre, a half pixel rounded to the even one.
TEST_F(Downloads, APlacedDownloadIsRefreshedFromACopyInTheWorkFolder) {
    ASSERT_TRUE(server.ok());
    const auto serve = [&](const char* path, const std::string& body) {
        standins::Reply r;
        r.body = body;
        r.contentType = "application/octet-stream";
        server.On("GET", path, r);
    };
    serve("/t/red.jpg", Picture("JPEG", Qt::red));
    serve("/t/blue.bmp", Picture("BMP", Qt::blue));
    MainWindow::form().setGeometry(101, 51, 801, 601);
    const QRect frame = MainWindow::form().frameGeometry();
    const QPoint centre(int(std::nearbyint(frame.width() / 2.0 + frame.left())),
                        int(std::nearbyint(frame.height() / 2.0 + frame.top())));
    const QString work = Shell().TempWorkDir.isEmpty() ? QDir::tempPath() : Shell().TempWorkDir;
    const QString scratch = QDir(work).filePath(QStringLiteral("~dlfile.tmp"));
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const struct {
        const char* path;
        bool ok;
        const char* copied; // the file of the user's folder the copy holds
    } cases[] = {{"/t/red.jpg", true, "red.ktb"},
                 {"/t/missing.jpg", false, "red.ktb"},
                 {"/t/blue.bmp", true, "blue.ktb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        dialogCentre = {};
        DownloadClass download;
        int16_t kind = 2;
        EXPECT_EQ(download.Execute(QString::fromStdString(server.Url(c.path)), kind, QString()), c.ok);
        EXPECT_EQ(dialogCentre, centre);
        const QByteArray placed = bytes(QDir(mine).filePath(QString::fromLatin1(c.copied)));
        ASSERT_FALSE(placed.isEmpty());
        EXPECT_EQ(bytes(scratch), placed);
    }
    for (const QString& f : NewFiles())
        QFile::remove(QDir(mine).filePath(f));
}

// The catalogue takes a placed texture or parts file, from a drop on the palette and from a drop
// on a pane alike, whichever palette was shown: a part fetched onto a pane while the colours are
// shown is found by the search.
TEST_F(Downloads, TheCatalogueTakesWhatThePlacedFileAsksFor) {
    QString model;
    for (QDirIterator it(QStringLiteral(TL_DATA_DIR "PARTS"), {QStringLiteral("*.k3d")},
                         QDir::Files, QDirIterator::Subdirectories);
         it.hasNext() && model.isEmpty();)
        model = it.next();
    ASSERT_FALSE(model.isEmpty());
    QDir().mkpath(QFileInfo(SRCH_MAIN::CatalogueDatabase()).absolutePath());
    QTemporaryDir outside;
    const auto rows = [](const QString& name) {
        sqlite3* db = nullptr;
        int n = -1;
        const QByteArray path = QFile::encodeName(SRCH_MAIN::CatalogueDatabase());
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db,
                                   "SELECT COUNT(*) FROM PartsInfo WHERE upper(\"ファイル名\") = upper(?)",
                                   -1, &st, nullptr) == SQLITE_OK) {
                const QByteArray n8 = name.toUtf8();
                sqlite3_bind_text(st, 1, n8.constData(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW)
                    n = sqlite3_column_int(st, 0);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    };
    const struct {
        bool onPane;
        PaletteKind palette;
        const char* name;
        bool registered;
    } cases[] = {{false, PaletteKind::Colours, "plank.ktb", true},
                 {false, PaletteKind::Textures, "board.ktb", true},
                 {true, PaletteKind::Colours, "stool.k3d", true},
                 {true, PaletteKind::Parts, "chair.k3d", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = outside.filePath(QString::fromLatin1(c.name));
        if (QString::fromLatin1(c.name).endsWith(QLatin1String(".k3d"))) {
            ASSERT_TRUE(QFile::copy(model, file));
        } else {
            QFile t(file);
            ASSERT_TRUE(t.open(QIODevice::WriteOnly));
            t.write(QByteArray::fromStdString(Picture("BMP", Qt::gray)));
        }
        MainWindow::ShowPaletteKind(c.palette);
        QString saved;
        if (c.onPane) {
            MainWindow::DownloadAndDrop(file, -1, 0, 0);
            saved = QDir(MainWindow::GetSpecialFolder(2, 0)).filePath(QString::fromLatin1(c.name));
        } else {
            int32_t count = 0;
            EXPECT_TRUE(MainWindow::DownloadToPalette(1, file, c.palette, QString(),
                                                      MainWindow::GetSpecialFolder(0, 0), saved,
                                                      count));
        }
        EXPECT_TRUE(QFileInfo::exists(saved)) << saved.toStdString();
        EXPECT_EQ(rows(QString::fromLatin1(c.name)), c.registered ? 1 : 0);
        QFile::remove(saved);
    }
}

TEST_F(Downloads, LocalFilesAreCopiedAndTheTargetFolderIsChecked) {
    QTemporaryDir outside;
    const QString wood = outside.filePath(QStringLiteral("Wood Grain.jpg"));
    QFile f(wood);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(Picture("JPEG", Qt::yellow)));
    f.close();
    DownloadClass download;
    int16_t kind = 3; // a picture goes to the texture folder whatever the caller's palette
    ASSERT_TRUE(download.Execute(QUrl::fromLocalFile(wood).toString(), kind, QString()));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(download.SavedFileName(), QDir(mine).filePath(QStringLiteral("wood grain.ktb")));
    EXPECT_TRUE(QFile::exists(wood)) << "the source stays";
    QFile::remove(download.SavedFileName());
    // A plain path's name is percent-decoded as an address's is; a name that decodes to one that
    // would leave the folder, or holds a NUL, is refused and nothing is placed.
    const struct {
        const char* file;
        const char* placed; // empty: refused
    } names[] = {{"Oak%20Board.bmp", "oak board.ktb"},
                 {"..%2F..%2Fevil.bmp", ""},
                 {"a%5C..%5Cb.bmp", ""},
                 {"x%00.bmp", ""},
                 {"%2E%2E", ""}};
    QDir up(mine);
    up.cdUp();
    for (const auto& n : names) {
        SCOPED_TRACE(n.file);
        const QString path = outside.filePath(QString::fromUtf8(n.file));
        QFile o(path);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write(QByteArray::fromStdString(Picture("BMP", Qt::darkYellow)));
        o.close();
        const QStringList mineBefore = QDir(mine).entryList(QDir::Files);
        kind = 2;
        const bool ok = download.Execute(path, kind, QString());
        EXPECT_EQ(ok, *n.placed != '\0');
        if (ok) {
            EXPECT_EQ(download.SavedFileName(), QDir(mine).filePath(QString::fromUtf8(n.placed)));
            QFile::remove(download.SavedFileName());
        } else {
            EXPECT_EQ(QDir(mine).entryList(QDir::Files), mineBefore);
        }
    }
    EXPECT_FALSE(up.exists(QStringLiteral("evil.bmp")));
    EXPECT_FALSE(up.exists(QStringLiteral("evil.ktb")));

    // A folder the user cannot write to is refused before anything is copied.
    QTemporaryDir locked;
    QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    kind = 2;
    EXPECT_FALSE(download.Execute(wood, kind, locked.path()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "読み取り専用フォルダにはコピーできません");
    QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
    EXPECT_TRUE(QDir(locked.path()).entryList(QDir::Files).isEmpty());
    // A kind without a palette folder is not taken, nor a drawing or a model of another program,
    // which are imported rather than kept among the parts.
    const QString parts = MainWindow::GetSpecialFolder(2, 0);
    const QStringList partsBefore = QDir(parts).entryList(QDir::Files);
    for (const char* name : {"notes.txt", "plan.dxf", "house.skp"}) {
        const QString file = outside.filePath(QString::fromLatin1(name));
        QFile other(file);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("0\nSECTION\n");
        other.close();
        kind = 3;
        EXPECT_FALSE(download.Execute(file, kind, QString())) << name;
        EXPECT_TRUE(download.SavedFileName().isEmpty()) << name;
    }
    EXPECT_EQ(QDir(parts).entryList(QDir::Files), partsBefore);
}

} // namespace
