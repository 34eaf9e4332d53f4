// The thumbnail file browser: what a folder lists by mode and filter, and the page, selection and
// size arithmetic of its grid.
#include "../ui/MainWindowFixture.h"

#include "materials/FileSelectForm.h"
#include "materials/MaterialsState.h"
#include "view/clsMouseWheel.h"
#include "shell/KxRegistClass.h"

#include <controls/FolderList.h>
#include <kx3d/kx3d.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

void Picture(const QString& path, int w = 8, int h = 8) {
    QImage p(w, h, QImage::Format_RGB32);
    p.fill(Qt::green);
    ASSERT_TRUE(p.save(path, "BMP")) << path.toStdString();
}

void Bytes(const QString& path, const QByteArray& data = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QStringList Names(const std::vector<FileSelectForm::Entry>& v) {
    QStringList out;
    for (const auto& e : v)
        out << QStringLiteral("%1:%2").arg(e.name).arg(e.kind);
    return out;
}

class Listing : public LoadedMainWindow {};

// The image browser of the texture dialogs, opened with no folder of its own yet: the first
// listed texture library, else the documents (not the data folder's own texture library).
TEST_F(Listing, TheImageBrowserStartsInTheTextureLibrary) {
    const QString own = KxRegist().DataDir() + QStringLiteral("TEXTURE");
    ASSERT_TRUE(QDir().mkpath(own));
    QTemporaryDir listed;
    const auto startFolder = [&] {
        Materials().LastImageFolder.clear();
        QString started, name;
        int32_t w = 0, h = 0, offset = 0, kind = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            started = dynamic_cast<FileSelectForm::Window&>(d).Dir1->Path();
            return 0;
        });
        FileSelectForm::ImgFileSelect(name, w, h, offset, kind, 0, 0, 0);
        Materials().LastImageFolder.clear();
        return QDir::cleanPath(started);
    };
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegDeleteValue(key, "TextureLibDir0");
    Kxi_RegCloseKey(key);
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(startFolder(), QDir::cleanPath(QFileInfo(docs).isDir() ? docs : QDir::homePath()));
    key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(key, "TextureLibDir0", QFile::encodeName(listed.path()).constData());
    Kxi_RegCloseKey(key);
    EXPECT_EQ(startFolder(), QDir::cleanPath(listed.path()));
    key = Kxi_RegOpenKey("Directories");
    Kxi_RegDeleteValue(key, "TextureLibDir0");
    Kxi_RegCloseKey(key);
}

TEST_F(Listing, AFolderListsTheFilesOfTheModeAndFilterKindAfterKind) {
    QTemporaryDir dir;
    const QString f = dir.path() + u'/';
    // Made against the folder order (letters upper-cased, so "_" after them).
    Picture(f + QStringLiteral("壁 (1) #&'.bmp"));
    Picture(f + QStringLiteral("_z.bmp"));
    Picture(f + QStringLiteral("B.bmp"));
    Picture(f + QStringLiteral("a.bmp"));
    Picture(f + QStringLiteral("t.ktb"));
    Picture(f + QStringLiteral(".hidden.bmp"));
    Bytes(f + QStringLiteral("notes.txt"));
    Bytes(f + QStringLiteral("x.bmpx"));
    Bytes(f + QStringLiteral("photo.jpg"), "not a picture at all");
    Bytes(f + QStringLiteral("room.mbp"));
    Bytes(f + QStringLiteral("chair.k3d"));
    ASSERT_TRUE(QDir(f).mkdir(QStringLiteral("folder.bmp")));
    QTemporaryDir empty;

    struct Case {
        const char* what;
        QString folder;
        int16_t mode;
        int32_t filter;
        QStringList expected; // kind after kind, each in folder order
    } cases[] = {
        {"images: textures first, then bitmaps",
         f,
         2,
         0,
         {QStringLiteral("t.ktb:2"), QStringLiteral("a.bmp:3"), QStringLiteral("B.bmp:3"),
          QStringLiteral("_z.bmp:3"), QStringLiteral("壁 (1) #&'.bmp:3")}},
        {"BMP(*.bmp) lists bitmaps only",
         f,
         2,
         1,
         {QStringLiteral("a.bmp:3"), QStringLiteral("B.bmp:3"), QStringLiteral("_z.bmp:3"),
          QStringLiteral("壁 (1) #&'.bmp:3")}},
        {"KTB(*.ktb) lists textures only", f, 2, 2, {QStringLiteral("t.ktb:2")}},
        {"models", f, 1, 0, {QStringLiteral("chair.k3d:0")}},
        {"backgrounds",
         f,
         3,
         0,
         {QStringLiteral("room.mbp:9"), QStringLiteral("photo.jpg:10"), QStringLiteral("a.bmp:11"),
          QStringLiteral("B.bmp:11"), QStringLiteral("_z.bmp:11"),
          QStringLiteral("壁 (1) #&'.bmp:11")}},
        {"an empty folder", empty.path() + u'/', 2, 0, {}},
        {"a missing folder", f + QStringLiteral("gone/"), 2, 0, {}},
        {"no folder", QString(), 2, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(FileSelectForm::ListFolder(c.folder, c.mode, c.filter)), c.expected)
            << c.what;

    const auto back = FileSelectForm::ListFolder(f, 3, 2);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ((std::array<int32_t, 4>{back[0].width, back[0].height, back[0].bits, back[0].length}),
              (std::array<int32_t, 4>{10, 10, 24, 1}))
        << "a JPEG is listed without being opened";
    const auto images = FileSelectForm::ListFolder(f, 2, 1);
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images[0].width, 8);
    EXPECT_GT(images[0].length, 0);
}

// The per-file table holds entries 0 to its capacity: 10 after a listing, 10 more each time the
// count passes it.
TEST(FileSelectTable, TheTableGrowsInStepsOfTen) {
    struct Case {
        int files;
        int16_t capacity;
    } cases[] = {{0, 10}, {10, 10}, {11, 20}, {20, 20}, {21, 30}, {25, 30}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (int i = 0; i < c.files; ++i)
            Bytes(dir.filePath(QStringLiteral("m%1.jpg").arg(i)));
        int16_t capacity = -1;
        const auto listed = FileSelectForm::ListFolder(dir.path() + u'/', 3, 2, &capacity);
        EXPECT_EQ(int(listed.size()), c.files);
        EXPECT_EQ(capacity, c.capacity) << c.files << " files";
    }
}

// What one drawing delivers to the window and its cells, in the order it happens.
class DrawLog : public QObject {
public:
    std::vector<std::pair<QObject*, QEvent::Type>> seen;
    std::vector<Qt::CursorShape> windowPaints;
    QWidget* window = nullptr;
    void Watch(QWidget* w) { w->installEventFilter(this); }
    int At(QObject* o, QEvent::Type t) const {
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i].first == o && seen[i].second == t)
                return int(i);
        return -1;
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint || e->type() == QEvent::Show)
            seen.emplace_back(o, e->type());
        if (o == window && e->type() == QEvent::Paint)
            windowPaints.push_back(window->cursor().shape());
        return false;
    }
};

// The page fills in cell by cell: each picture and its caption are painted before the next cell
// appears. The first listing paints the hourglass before it starts and the default pointer
// after it.
TEST_F(Listing, CellsArePaintedOneByOneAndTheListingUnderTheHourglass) {
    QTemporaryDir dir, empty;
    for (int i = 0; i < 3; ++i)
        Picture(dir.filePath(QStringLiteral("p%1.bmp").arg(i)));
    Materials().LastImageFolder = dir.path();
    QString name;
    int32_t w = 0, h = 0, offset = 0, kind = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto& b = dynamic_cast<FileSelectForm::Window&>(d);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&b));
        EXPECT_EQ(b.FileCount(), 3);
        EXPECT_EQ(b.ShowNames, 1);
        {
            DrawLog log;
            for (int16_t i = 0; i < 2; ++i) {
                log.Watch(&b.Img(i));
                log.Watch(&b.FName(i));
            }
            b.DispImage();
            const int next = log.At(&b.Img(1), QEvent::Show);
            EXPECT_GE(next, 0);
            for (QObject* first : {static_cast<QObject*>(&b.Img(0)), static_cast<QObject*>(&b.FName(0))}) {
                const int painted = log.At(first, QEvent::Paint);
                EXPECT_GE(painted, 0) << "painted during the drawing";
                EXPECT_LT(painted, next) << "before the next cell appears";
            }
        }
        QString folder = empty.path();
        b.SetFolder(folder);
        EXPECT_EQ(b.FileCount(), 0);
        {
            DrawLog log;
            log.window = &b;
            log.Watch(&b);
            b.Initialize_form();
            EXPECT_GE(log.windowPaints.size(), 2u);
            if (!log.windowPaints.empty()) {
                EXPECT_EQ(log.windowPaints.front(), Qt::WaitCursor);
                EXPECT_EQ(log.windowPaints.back(), Qt::ArrowCursor);
            }
        }
        b.CancelCommand->click();
        return 0;
    });
    FileSelectForm::ImgFileSelect(name, w, h, offset, kind, 0, 0, 0);
}

// 25 bitmaps in the browser: pages of 24 at the medium size, the wheel moves a page, a selection
// in the second half of a page is lost by scrolling, the large size keeps a selection in view,
// and OK hands back the chosen file with its size and kind.
TEST_F(Listing, TheBrowserPagesSelectsAndHandsBackTheChosenPicture) {
    QTemporaryDir dir;
    for (int i = 0; i < 25; ++i)
        Picture(dir.filePath(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0'))), 16, 8);
    Picture(dir.filePath(QStringLiteral("odd.bmp")), 10, 6);
    Materials().LastImageFolder = dir.path();
    QString name;
    int32_t w = 0, h = 0, offset = 0, kind = 0;
    int shown = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            ++shown;
            EXPECT_EQ(d.objectName(), QStringLiteral("FileSelectForm"));
            auto& b = dynamic_cast<FileSelectForm::Window&>(d);
            EXPECT_EQ(b.FileCount(), 26);
            EXPECT_EQ(b.ThumbColumns * b.ThumbRows, 24);
            EXPECT_EQ(b.VScroll1->maximum(), 1);
            EXPECT_FALSE(b.OKCommand->isEnabled());
            EXPECT_TRUE(b.Img(0).isVisible());
            b.Wheel(-120);
            EXPECT_EQ(b.VScroll1->value(), 1);
            EXPECT_EQ(b.TopIndex, 24);
            EXPECT_TRUE(b.Img(1).isVisible());
            EXPECT_FALSE(b.Img(2).isVisible()) << "two files on the last page";
            b.Wheel(-120);
            EXPECT_EQ(b.VScroll1->value(), 1) << "no page past the last";
            b.Wheel(120);
            EXPECT_EQ(b.TopIndex, 0);
            b.DispSelect(14);
            EXPECT_TRUE(b.OKCommand->isEnabled());
            b.VScroll1->setValue(1);
            b.VScroll1->setValue(0);
            EXPECT_EQ(b.SelectedIndex, -1) << "a selection past half a page is lost";
            EXPECT_FALSE(b.OKCommand->isEnabled());
            // Large thumbnails: file 7 stays selected on the page that holds its row.
            b.DispSelect(7);
            b.SizeOption(2).setChecked(true);
            EXPECT_EQ(b.ThumbColumns * b.ThumbRows, 6);
            EXPECT_EQ(b.TopIndex, 6);
            EXPECT_EQ(b.SelectedIndex, 7);
            EXPECT_FALSE(b.Img(5).isVisible() && !b.Img(1).isVisible());
            int16_t odd = -1;
            for (int16_t i = 0; i < b.FileCount(); ++i)
                if (b.Files[size_t(i)].name == QStringLiteral("odd.bmp"))
                    odd = i;
            EXPECT_GE(odd, 0);
            if (odd < 0)
                return 0;
            b.TopIndex = static_cast<int16_t>(odd);
            b.DispSelect(0);
            // CheckTextureSize is off: any bitmap may be chosen.
            b.OKCommand->click();
            return 0;
        });
        EXPECT_EQ(FileSelectForm::ImgFileSelect(name, w, h, offset, kind, 0, 0, 0), 1);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(name, dir.path() + QStringLiteral("/odd.bmp"));
    EXPECT_EQ((std::array<int32_t, 3>{w, h, kind}), (std::array<int32_t, 3>{10, 6, 3}));
    EXPECT_GT(offset, 0);
    EXPECT_FALSE(Materials().BrowserLoaded);

    // Cancel hands back nothing and leaves the path alone.
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            dynamic_cast<FileSelectForm::Window&>(d).CancelCommand->click();
            return 0;
        });
        name = QStringLiteral("keep");
        EXPECT_EQ(FileSelectForm::ImgFileSelect(name, w, h, offset, kind, 0, 0, 1), 0);
        EXPECT_EQ(name, QStringLiteral("keep"));
    }
}

// The selection frame runs along the pixels just outside the chosen picture, on all four sides.
TEST_F(Listing, TheSelectionFrameHugsThePicture) {
    QTemporaryDir dir;
    Picture(dir.filePath(QStringLiteral("wide.bmp")), 16, 8);
    Materials().LastImageFolder = dir.path();
    QString name;
    int32_t w = 0, h = 0, offset = 0, kind = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto& b = dynamic_cast<FileSelectForm::Window&>(d);
        b.DispSelect(0);
        QWidget* area = b.findChild<QWidget*>(QStringLiteral("Picture1"));
        EXPECT_NE(area, nullptr);
        if (!area)
            return 0;
        const QImage shot = area->grab().toImage();
        const QRect g = b.Img(0).geometry();
        auto red = [&](int x, int y) { return shot.pixelColor(x, y) == QColor(255, 0, 0); };
        const int midX = g.center().x(), midY = g.center().y();
        EXPECT_TRUE(red(g.left() - 1, midY)) << "left";
        EXPECT_TRUE(red(g.right() + 1, midY)) << "right";
        EXPECT_TRUE(red(midX, g.top() - 1)) << "top";
        EXPECT_TRUE(red(midX, g.bottom() + 1)) << "bottom";
        EXPECT_FALSE(red(g.right() + 2, midY)) << "no gap before the right line";
        EXPECT_FALSE(red(midX, g.bottom() + 2)) << "no gap before the bottom line";
        b.CancelCommand->click();
        return 0;
    });
    FileSelectForm::ImgFileSelect(name, w, h, offset, kind, 0, 0, 0);
}

// The image filter comes back from its stored index: an entry of the list is chosen again, -1
// chooses no entry and lists every kind, a number past the list or below -1 the first entry;
// what the filter stood at is what is stored again.
TEST_F(Listing, TheStoredFilterIndexChoosesTheFilterEntry) {
    QTemporaryDir dir;
    Picture(dir.filePath(QStringLiteral("a.bmp")));
    Picture(dir.filePath(QStringLiteral("t.ktb")));
    struct Case {
        int32_t stored;
        int shownEntry;
        int files;
        int32_t storedAfter;
    } cases[] = {{2, 2, 1, 2}, {1, 1, 1, 1}, {-1, -1, 2, -1}, {7, 0, 2, 0}, {-3, 0, 2, 0}};
    for (const Case& c : cases) {
        FileSelectForm::Window::SetEnvironmentLong("ImageComboIndex", c.stored);
        Materials().LastImageFolder = dir.path();
        int entry = -9, files = -9;
        QString text = QStringLiteral("unread");
        {
            ui::ScopedModalRunner runner([&](QDialog& d) {
                auto& b = dynamic_cast<FileSelectForm::Window&>(d);
                entry = b.Combo1->currentIndex();
                text = b.Combo1->currentText();
                files = b.FileCount();
                b.CancelCommand->click();
                return 0;
            });
            QString name;
            int32_t w = 0, h = 0, offset = 0, kind = 0;
            FileSelectForm::ImgFileSelect(name, w, h, offset, kind, 0, 0, 0);
        }
        EXPECT_EQ(entry, c.shownEntry) << c.stored;
        EXPECT_EQ(files, c.files) << c.stored;
        if (c.shownEntry < 0) {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
        }
        EXPECT_EQ(FileSelectForm::Window::GetEnvironmentLong("ImageComboIndex"), c.storedAfter)
            << c.stored;
    }
}

// A hundred bitmaps as the user meets them: the wheel over the thumbnails or their bar turns
// a page per notch and over the folder list nothing; a click selects; the large size keeps a
// selection from the first half of its new page and drops one from the second half; a folder that
// cannot be read asks until the user gives up and goes back to the last good one.
TEST_F(Listing, WheelClickSizeAndAnUnreadyFolderAsTheUserMeetsThem) {
    QTemporaryDir dir;
    for (int i = 0; i < 100; ++i)
        Picture(dir.filePath(QStringLiteral("f%1.bmp").arg(i, 3, 10, QLatin1Char('0'))));
    Materials().LastImageFolder = dir.path();
    std::vector<platform::MessageBoxRequest> boxes;
    int shown = 0;
    const int32_t catchers = modMouseWheel::Count();
    const auto wheel = [](QWidget* over, int delta) {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent e(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &e);
    };
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            ++shown;
            auto& b = dynamic_cast<FileSelectForm::Window&>(d);
            EXPECT_EQ(modMouseWheel::Count(), catchers + 1)
                << "the window's wheel catcher, made in its load";
            b.SizeOption(0).setChecked(true);
            EXPECT_EQ(b.ThumbColumns * b.ThumbRows, 96);
            EXPECT_EQ(b.VScroll1->maximum(), 1) << "97 files or more make two pages";
            wheel(b.findChild<QWidget*>(QStringLiteral("Picture1")), -120);
            EXPECT_EQ(b.TopIndex, 96) << "one notch towards the user, one page down";
            wheel(b.findChild<QWidget*>(QStringLiteral("Picture1")), -120);
            EXPECT_EQ(b.VScroll1->value(), 1) << "nothing past the last page";
            wheel(b.Dir1, 120);
            EXPECT_EQ(b.TopIndex, 96) << "the folder list's wheel is not the thumbnails'";
            wheel(b.VScroll1, 120);
            EXPECT_EQ(b.TopIndex, 0);

            // File 50 selected with the mouse, then the large size: page 8, cell 2.
            QTest::mousePress(&b.Img(50), Qt::LeftButton);
            EXPECT_EQ(b.SelectedIndex, 50);
            b.SizeOption(2).setChecked(true);
            EXPECT_EQ((std::array<int, 3>{b.TopIndex, b.VScroll1->value(), b.SelectedIndex}),
                      (std::array<int, 3>{48, 8, 50}));
            EXPECT_TRUE(b.FileNameLabel->text().endsWith(b.Files[50].name))
                << b.FileNameLabel->text().toStdString();
            // File 52 lies in the second half of that page: the same change drops it.
            b.SizeOption(0).setChecked(true);
            b.VScroll1->setValue(0);
            QTest::mousePress(&b.Img(52), Qt::LeftButton);
            EXPECT_EQ(b.SelectedIndex, 52);
            b.SizeOption(2).setChecked(true);
            EXPECT_EQ((std::array<int, 3>{b.TopIndex, b.VScroll1->value(), b.SelectedIndex}),
                      (std::array<int, 3>{48, 8, -1}));
            EXPECT_TRUE(b.FileNameLabel->text().isEmpty());
            EXPECT_FALSE(b.OKCommand->isEnabled());

            int answers = 0;
            {
                platform::ScopedMessageBoxResponder respond(
                    [&](const platform::MessageBoxRequest& r) {
                        boxes.push_back(r);
                        return ++answers < 3 ? platform::IDRETRY : platform::IDCANCEL;
                    });
                QString gone = dir.filePath(QStringLiteral("gone"));
                b.SetFolder(gone);
            }
            EXPECT_EQ(QDir::cleanPath(b.Dir1->Path()), QDir::cleanPath(dir.path()));
            EXPECT_EQ(b.FileCount(), 100) << "the listing of the last good folder stays";
            b.CancelCommand->click();
            return 0;
        });
        QString name;
        int32_t w = 0, h = 0, offset = 0, kind = 0;
        EXPECT_EQ(FileSelectForm::ImgFileSelect(name, w, h, offset, kind, 0, 0, 0), 0);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(modMouseWheel::Count(), catchers) << "the unload stops and releases the catcher";
    ASSERT_EQ(boxes.size(), 3u) << "two retries, then Cancel";
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "ドライブの準備が出来ていません。");
        EXPECT_EQ(box.title, "ドライブアクセスエラー");
        EXPECT_EQ(box.style,
                  platform::MB_RETRYCANCEL | platform::MB_DEFBUTTON2 | platform::MB_ICONSTOP);
    }
}

TEST(FileSelectFit, PicturesKeepTheirProportionsInTheirCell) {
    struct Fit {
        int32_t w, h;
        int16_t x, y, width, height;
    } fits[] = {{200, 100, 0, 32, 128, 64}, {100, 200, 32, 0, 64, 128},
                {50, 50, 0, 0, 128, 128},   {0, 100, 0, 0, 128, 128}};
    for (const Fit& c : fits) {
        int16_t x = -1, y = -1, width = -1, height = -1;
        FileSelectForm::Window::CalcImgSize(128, 128, c.w, c.h, x, y, width, height);
        EXPECT_EQ((std::array<int16_t, 4>{x, y, width, height}),
                  (std::array<int16_t, 4>{c.x, c.y, c.width, c.height}))
            << c.w << "x" << c.h;
    }
}

} // namespace
