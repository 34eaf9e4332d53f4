// The thumbnails of the bottom palette on the real window, over a copy of the shipped library
// with folders of its own: captions cut by bytes, pictures measured from their files, textures
// repeated at their paste size, the error picture and the end of a drawing, DXF items, large
// models drawn from a cached bitmap, PNG thumbnails at their own size, and the state a drawing
// leaves (the texture remembered for tiling, bold captions, the browsers' reduced copies).
#include "../materials/TextureFiles.h"
#include "PaletteWindow.h"
#include "RealWindow.h"

#include "materials/MaterialsState.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteTabs.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_state.h"
#include "shell/ShellState.h"
#include "shell/WindowFrame.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_tiling.h"

#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <msglayer/window_ref.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_screen.h>
#include <texhandle/ktb_format.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <map>

using namespace tessaline;

namespace {

using e2e::CopyTree;
using e2e::Press;

QByteArray Bmp(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QImage Plain(int w, int h, const QColor& colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A library folder whose tab is captioned as given.
void MakeTabFolder(const QString& folder, const char* caption) {
    Write(folder + QStringLiteral("tabname.txt"), QByteArray::fromStdString(acp::Encode(caption)));
}

// A texture file whose picture is green with a red band down its left quarter, carrying a
// paste size (size mode 1 real sizes in millimetres, 0 repeat counts) and a comment.
void WriteBandedKtb(const QString& path, double width, double height, int32_t sizeMode = 1,
                    const char* comment = "") {
    QImage picture = Plain(16, 16, QColor(0, 200, 0));
    QPainter(&picture).fillRect(0, 0, 4, 16, QColor(220, 0, 0));
    ktb::VocabularyValues v;
    v.textsCp932[ktb::kTextComment] = acp::Encode(comment);
    ktb::KtbMappingInfo m{};
    m.sizeMode = sizeMode;
    m.horizontal = width;
    m.vertical = height;
    std::memcpy(v.mapping.data(), &m, sizeof m);
    const std::string block = ktb::BuildVocabularyBlock(v, 1);
    Write(path, Bmp(picture) + QByteArray(block.data(), qsizetype(block.size())));
}

// The tab of that caption on the strip of the palette shown, chosen by a click on it.
void ClickTab(controls::Tab3DCR3& strip, const QString& caption) {
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        if (strip.TabCaption(t) == caption) {
            Press(&strip, strip.TabRect(t).center() - QPoint(10, 0));
            ASSERT_EQ(MainWindow::PaletteModel().TabPos(), t);
            return;
        }
    QStringList all;
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        all << strip.TabCaption(t);
    FAIL() << "no tab " << caption.toStdString() << " among " << all.join(u'|').toStdString();
}

// The slot of the entry of that file name on the page shown; -1 when not on it.
int16_t SlotOf(const QString& name) {
    PaletteClass& m = MainWindow::PaletteModel();
    for (int32_t e = 0; e < m.CurFileNum(); ++e)
        if (m.CurFileName(e) == name) {
            const int32_t slot = e - Materials().PalFilePt;
            return slot >= 0 && slot < MainWindow::kPaletteCells ? int16_t(slot) : int16_t(-1);
        }
    return -1;
}

int32_t EntryOf(const QString& name) {
    PaletteClass& m = MainWindow::PaletteModel();
    for (int32_t e = 0; e < m.CurFileNum(); ++e)
        if (m.CurFileName(e) == name)
            return e;
    return -1;
}

// The palette redraw message, as the window's message hook receives it.
void RedrawMessage() {
    platform::WindowMessageEvent redraw(FrmMinMax::kPaletteRedrawMessage, 0, 0, {}, false, 0);
    QApplication::sendEvent(&MainWindowForm::Instance(), &redraw);
    QTest::qWait(10);
}

bool IsErrorCross(const QImage& img) {
    if (img.width() < 20 || img.height() < 20)
        return false;
    const QColor corner = img.pixelColor(8, 8), edge = img.pixelColor(img.width() / 2, 2);
    return corner.red() > 150 && corner.green() < 90 && edge == QColor(170, 170, 170);
}

bool Reddish(const QColor& c) { return c.red() > 150 && c.green() < 90; }

struct Library {
    QTemporaryDir dir;
    QString root;
    Library() {
        root = dir.path() + u'/';
        for (const char* kind : {"PARTS", "TEXTURE", "COLOR"})
            CopyTree(QStringLiteral(TL_DATA_DIR) + QString::fromLatin1(kind),
                     root + QString::fromLatin1(kind));
    }
};

// A model over 100 KB: a picture of one colour at its head, data behind.
void WriteLargeModel(const QString& path, const QColor& colour) {
    const QByteArray head = Bmp(Plain(200, 150, colour));
    Write(path, head + QByteArray(102401 - head.size() + 500, '\0'));
}

// The real window on the library with the user's list of parts library folders, as the
// settings dialog stores it: the parts palette builds its tabs from it when it is shown next,
// here on the tab of that caption.
void ShowPartsTab(const Library& lib, const QStringList& roots, const QString& caption) {
    ASSERT_TRUE(e2e::StartRealWindow(QString(), true, lib.root));
    Kxi_RegSetDefaultRoot(1);
    const int32_t dirs = Kxi_RegOpenKey("Directories");
    for (int i = 0; i < roots.size(); ++i)
        Kxi_RegSetValueString(dirs, ("PartsLibDir" + std::to_string(i)).c_str(),
                              (lib.root + roots[i]).toUtf8().constData());
    Kxi_RegCloseKey(dirs);
    Materials().TabsBuilt[2] = false;
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    ClickTab(c.TabStrip2(2), caption);
}

// The real window on the library, its texture palette showing the tab 試験.
void ShowTestTextureTab(const Library& lib) {
    ASSERT_TRUE(e2e::StartRealWindow(QString(), true, lib.root));
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    ClickTab(c.TabStrip2(1), QStringLiteral("試験"));
}

TEST(PaletteThumbnails, TexturePageCaptionsPicturesTilingAndSelection) {
    Library lib;
    const QString tab = lib.root + QStringLiteral("TEXTURE/50試験/");
    const QString twelve = QStringLiteral("abcdefghijkl.bmp");
    const QString long25 = QStringLiteral("abcdefghijklmnopqrstuvwxy.bmp");
    Write(tab + twelve, Bmp(Plain(64, 32, Qt::blue)));
    Write(tab + long25, Bmp(Plain(32, 64, Qt::yellow)));
    Write(tab + QStringLiteral("broken.bmp"), QByteArray("this is no picture at all"));
    WriteBandedKtb(tab + QStringLiteral("tall.ktb"), 910, 1820);
    QDir().mkpath(lib.root + QStringLiteral("TEXTURE/51空"));
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString(), true, lib.root));
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    // The thumbnail browsers' reduced copies do not outlive the next drawing.
    const QString copy = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~qwimg3.bmp"));
    Write(copy, Bmp(Plain(8, 8, Qt::gray)));
    ClickTab(c.TabStrip2(1), QStringLiteral("試験"));
    EXPECT_FALSE(QFileInfo::exists(copy));

    PaletteClass& m = MainWindow::PaletteModel();
    ASSERT_EQ(m.CurFileNum(), 4);
    // Captions: past 10 bytes a caption keeps its first 20.
    const int16_t s12 = SlotOf(twelve), s25 = SlotOf(long25);
    ASSERT_GE(s12, 0);
    ASSERT_GE(s25, 0);
    EXPECT_EQ(c.FName(s12).text(), QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(c.FName(s25).text(), QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(c.FName(s25).font().pointSize(), 9);
    // Each caption is twice its cell wide, on the palette's back, over the caption before it: a
    // long one is covered where its neighbour's starts, and the last of the page shows whole.
    const int W = Materials().PalImgWidth;
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_EQ(c.FName(i).width(), 2 * W) << i;
    QWidget* area = c.FName(0).parentWidget();
    const auto shownAt = [&](int16_t i, int dx) {
        return area->childAt(c.FName(i).geometry().topLeft() + QPoint(dx, 4));
    };
    EXPECT_EQ(shownAt(0, W + 8), &c.FName(1));
    EXPECT_EQ(shownAt(2, W + 8), &c.FName(3));
    EXPECT_EQ(shownAt(3, W + 8), &c.FName(3));
    EXPECT_EQ(c.FName(3).grab().toImage().pixelColor(2 * W - 2, 2), QColor(111, 111, 111));

    // Picture data as the file's header gives it: size, colour depth and length.
    const int32_t e12 = EntryOf(twelve);
    QFile header(tab + twelve);
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    const QByteArray head = header.read(30);
    uint32_t length = 0;
    uint16_t bits = 0;
    std::memcpy(&length, head.constData() + 2, 4);
    std::memcpy(&bits, head.constData() + 28, 2);
    EXPECT_EQ(m.CurFileWidth(e12), 64);
    EXPECT_EQ(m.CurFileHeight(e12), 32);
    EXPECT_EQ(m.CurFileBits(e12), int32_t(bits));
    EXPECT_EQ(m.CurFileLength(e12), int32_t(length));
    // A file the engine cannot measure counts as 64 x 64 and shows the error picture; the
    // drawing goes on past it.
    const int32_t eBroken = EntryOf(QStringLiteral("broken.bmp"));
    EXPECT_EQ(m.CurFileWidth(eBroken), 64);
    EXPECT_EQ(m.CurFileHeight(eBroken), 64);
    EXPECT_EQ(m.CurFileLength(eBroken), 0);
    const int16_t sBroken = SlotOf(QStringLiteral("broken.bmp"));
    ASSERT_GE(sBroken, 0);
    EXPECT_TRUE(IsErrorCross(c.Img(sBroken).pixmap().toImage()));
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_TRUE(c.Img(i).isVisible()) << i;

    // A texture of 910 x 1820 mm fills its cell with two copies side by side, each 32 x 64: the
    // red band shows at the left of each copy.
    const int16_t sTall = SlotOf(QStringLiteral("tall.ktb"));
    ASSERT_GE(sTall, 0);
    const QImage tall = c.Img(sTall).pixmap().toImage();
    ASSERT_EQ(tall.size(), QSize(64, 64));
    EXPECT_TRUE(Reddish(tall.pixelColor(2, 30)));
    EXPECT_TRUE(Reddish(tall.pixelColor(34, 30)));
    EXPECT_FALSE(Reddish(tall.pixelColor(20, 30)));
    EXPECT_FALSE(Reddish(tall.pixelColor(52, 30)));

    // With nothing selected the texture remembered for tiling is the last one drawn; once an
    // item is selected, the drawing's end makes it the selected one. (The relist of a tab click
    // ends by refreshing the paste combos, which forget the tiling texture while nothing is
    // selected; a drawing by itself is the palette redraw message.)
    ASSERT_EQ(Materials().PalSelFile, -1);
    EXPECT_TRUE(QW_UICTL::TileTextureFile().isEmpty());
    RedrawMessage();
    const int32_t last = std::max({EntryOf(twelve), EntryOf(long25), eBroken,
                                   EntryOf(QStringLiteral("tall.ktb"))});
    EXPECT_EQ(QW_UICTL::TileTextureFile(), m.CurFullPathFileName(last));
    Press(&c.Img(s12), QPoint(5, 5));
    ASSERT_EQ(Materials().PalSelFile, e12);
    EXPECT_TRUE(c.FName(s12).font().bold());
    RedrawMessage();
    EXPECT_EQ(QW_UICTL::TileTextureFile(), m.CurFullPathFileName(e12));
    EXPECT_TRUE(QW_UICTL::TileFileSet());
    {
        // Large fonts: a point smaller, so the caption keeps to its cell, and a byte more.
        rt::ScopedScreenInfo screen(rt::ScreenInfo::AtDpi(120, {1280, 1024}));
        MainWindow::DispPalImage();
        EXPECT_EQ(c.FName(s12).text(), QStringLiteral("abcdefghijkl"));
        EXPECT_EQ(c.FName(s25).text(), QStringLiteral("abcdefghijklmnopqrstuv"));
        EXPECT_EQ(c.FName(s25).font().pointSize(), 8);
    }
    MainWindow::DispPalImage();
    EXPECT_EQ(c.FName(s25).text(), QStringLiteral("abcdefghijklmnopqrst"));

    // An empty folder clears every cell, bold captions included.
    ClickTab(c.TabStrip2(1), QStringLiteral("空"));
    EXPECT_EQ(m.CurFileNum(), 0);
    for (int16_t i = 0; i < MainWindow::kPaletteCells; ++i) {
        EXPECT_FALSE(c.FName(i).font().bold()) << i;
        EXPECT_FALSE(c.Img(i).isVisible()) << i;
    }
    e2e::QuitRealWindow();
}

// A caption is cut by the bytes the name takes in the code page, but keeps the name's own
// letters: one the code page lacks ("é", written "?" there) is shown as it is.
TEST(PaletteThumbnails, ACaptionKeepsTheLettersTheCodePageLacks) {
    Library lib;
    const QString tab = lib.root + QStringLiteral("TEXTURE/50試験/");
    const struct {
        const char* file;
        const char* caption;
    } rows[] = {{"caféabcdefgh.bmp", "caféabcdefgh"},
                {"caféabcdefghijklmnopqrstu.bmp", "caféabcdefghijklmnop"},
                {"日本語abcdefghijklmnopq.bmp", "日本語abcdefghijklmn"}};
    for (const auto& row : rows)
        Write(tab + QString::fromUtf8(row.file), Bmp(Plain(32, 32, Qt::blue)));
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_NO_FATAL_FAILURE(ShowTestTextureTab(lib));
    MainWindowControls& c = MainWindow::Controls();
    for (const auto& row : rows) {
        const int16_t slot = SlotOf(QString::fromUtf8(row.file));
        ASSERT_GE(slot, 0) << row.file;
        EXPECT_EQ(c.FName(slot).text(), QString::fromUtf8(row.caption)) << row.file;
    }
    e2e::QuitRealWindow();
}

// The status text of a selected texture: its comment with the paste size it carries, or its
// name alone; a selection also switches texture tiling off.
TEST(PaletteThumbnails, SelectedTextureNamesItsCommentAndPasteSize) {
    Library lib;
    const QString tab = lib.root + QStringLiteral("TEXTURE/50試験/");
    WriteBandedKtb(tab + QStringLiteral("counts.ktb"), 2, 3, 0, "目地");
    Write(tab + QStringLiteral("plain.bmp"), Bmp(Plain(32, 32, Qt::blue)));
    WriteBandedKtb(tab + QStringLiteral("wall.ktb"), 910, 1820, 1, "白壁");
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString(), true, lib.root));
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ClickTab(c.TabStrip2(1), QStringLiteral("試験"));
    const struct {
        const char* file;
        const char* status;
    } cases[] = {
        {"wall.ktb", "白壁 (サイズ：910×1820mm)  [wall.ktb]"},
        {"counts.ktb", "目地 (反復回数：2×3)  [counts.ktb]"},
        {"plain.bmp", " [plain.bmp]"},
    };
    for (const auto& k : cases) {
        const int16_t slot = SlotOf(QString::fromUtf8(k.file));
        ASSERT_GE(slot, 0) << k.file;
        // As a texture dragged over a pane leaves it.
        QW_UICTL::EnableTextureTiling(true);
        Press(&c.Img(slot), QPoint(5, 5));
        EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")), QString::fromUtf8(k.status));
        EXPECT_FALSE(QW_UICTL::IsTextureTiling()) << k.file;
    }
    // The window hidden for a hand-off to another program takes the item's property window
    // with it.
    ASSERT_FALSE(Materials().PressedItemPath.isEmpty());
    MainWindow::FormHide();
    EXPECT_TRUE(Materials().PressedItemPath.isEmpty());
    EXPECT_FALSE(MainWindowForm::Instance().isVisible());
    MainWindowForm::Instance().show();
    e2e::QuitRealWindow();
}

TEST(PaletteThumbnails, PartsPageDxfLargeModelsPngThumbnailsAndTheEndOfADrawing) {
    Library lib;
    // A parts library folder of the user's beside the data folder's own: its tabs list their
    // folders' models of every kind (the data folder's tabs list the catalogue's parts).
    const QString parts = lib.root + QStringLiteral("MYPARTS/50試験/");
    const QString broken = lib.root + QStringLiteral("MYPARTS/51失敗/");
    QString desk;
    for (const QString& f : QDir(lib.root + QStringLiteral("PARTS/Zore/04書斎")).entryList({"*.k3d"}))
        if (f.startsWith(QStringLiteral("デスク")))
            desk = lib.root + QStringLiteral("PARTS/Zore/04書斎/") + f;
    ASSERT_FALSE(desk.isEmpty());
    MakeTabFolder(parts, "試験");
    MakeTabFolder(broken, "失敗");
    ASSERT_TRUE(QFile::copy(desk, parts + QStringLiteral("desk.k3d")));
    ASSERT_TRUE(QFile::copy(desk, broken + QStringLiteral("desk.k3d")));
    Write(parts + QStringLiteral("plan.dxf"), QByteArray("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"));
    WriteLargeModel(parts + QStringLiteral("big.qwm"), Qt::blue);
    Write(broken + QStringLiteral("bad.qwm"), QByteArray("no picture here"));
    Write(broken + QStringLiteral("good.qwm"), Bmp(Plain(100, 63, Qt::green)));
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_NO_FATAL_FAILURE(ShowPartsTab(lib, {QStringLiteral("PARTS"), QStringLiteral("MYPARTS")},
                                         QStringLiteral("試験")));
    MainWindowControls& c = MainWindow::Controls();
    PaletteClass& m = MainWindow::PaletteModel();
    ASSERT_EQ(m.CurFileNum(), 3);

    // The part with a PNG thumbnail shows it unstretched at 100 x 63.
    const int16_t sDesk = SlotOf(QStringLiteral("desk.k3d"));
    ASSERT_GE(sDesk, 0);
    EXPECT_FALSE(c.Img(sDesk).Stretch());
    EXPECT_EQ(c.Img(sDesk).size(), QSize(100, 63));
    EXPECT_EQ(c.Img(sDesk).pixmap().size(), QSize(100, 63));

    // The DXF item shows the DXF picture, and counts as 64 x 64.
    const int16_t sPlan = SlotOf(QStringLiteral("plan.dxf"));
    ASSERT_GE(sPlan, 0);
    const QImage dxf(QStringLiteral(TL_DATA_DIR) + QStringLiteral("bitmap/DXF256.bmp"));
    ASSERT_FALSE(dxf.isNull());
    EXPECT_EQ(c.Img(sPlan).pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              dxf.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(c.Img(sPlan).isVisible());
    const int32_t ePlan = EntryOf(QStringLiteral("plan.dxf"));
    EXPECT_EQ(m.CurFileWidth(ePlan), 64);
    EXPECT_EQ(m.CurFileHeight(ePlan), 64);

    // The large model is drawn from the bitmap the engine made in the work folder, and later
    // drawings take that bitmap as it is.
    const int16_t sBig = SlotOf(QStringLiteral("big.qwm"));
    ASSERT_GE(sBig, 0);
    QString cache = QDir::fromNativeSeparators(parts);
    while (cache.startsWith(u'/'))
        cache.remove(0, 1);
    cache = QDir(Shell().TempWorkDir).filePath(cache + QStringLiteral("big.BMP"));
    ASSERT_TRUE(QFileInfo::exists(cache)) << cache.toStdString();
    const QImage first = c.Img(sBig).pixmap().toImage();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixelColor(first.width() / 2, first.height() / 2), QColor(Qt::blue));
    Write(cache, Bmp(Plain(160, 120, Qt::red)));
    RedrawMessage();
    const QImage second = c.Img(sBig).pixmap().toImage();
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second.pixelColor(second.width() / 2, second.height() / 2), QColor(Qt::red));

    // A small model whose picture does not load ends the drawing at its slot.
    ClickTab(c.TabStrip2(2), QStringLiteral("失敗"));
    ASSERT_EQ(m.CurFileNum(), 3);
    const int16_t sBad = SlotOf(QStringLiteral("bad.qwm"));
    ASSERT_GE(sBad, 0);
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_EQ(c.Img(i).isVisible(), i < sBad) << i;
    e2e::QuitRealWindow();
}

// Large models of one name in folders of one tab, listed together under its "すべて": each is
// drawn from a bitmap of its own, not from the one another left in the work folder; so is a
// model whose folder and name run on into another's ("0" + "3big" against "03" + "big").
TEST(PaletteThumbnails, SameNamedLargeModelsOfTwoFoldersKeepTheirOwnPictures) {
    Library lib;
    const QString tab = lib.root + QStringLiteral("MYPARTS/52同名/");
    MakeTabFolder(tab, "同名");
    const std::map<QString, QColor> models = {{QStringLiteral("01甲/big.qwm"), Qt::red},
                                              {QStringLiteral("02乙/big.qwm"), Qt::yellow},
                                              {QStringLiteral("03/big.qwm"), Qt::cyan},
                                              {QStringLiteral("0/3big.qwm"), Qt::magenta}};
    for (const auto& [file, colour] : models)
        WriteLargeModel(tab + file, colour);
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_NO_FATAL_FAILURE(ShowPartsTab(lib, {QStringLiteral("MYPARTS")}, QStringLiteral("同名")));
    MainWindowControls& c = MainWindow::Controls();
    PaletteClass& m = MainWindow::PaletteModel();
    ASSERT_EQ(m.CurPopupItemPos(), 0);
    ASSERT_EQ(m.CurFileNum(), int32_t(models.size()));
    // Drawn twice: the second drawing takes the bitmaps the first one made.
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t e = 0; e < m.CurFileNum(); ++e) {
            const QString file = QDir(tab).relativeFilePath(m.CurFullPathFileName(e));
            ASSERT_EQ(models.count(file), 1u) << file.toStdString();
            const QImage img = c.Img(int16_t(e - Materials().PalFilePt)).pixmap().toImage();
            ASSERT_FALSE(img.isNull()) << file.toStdString();
            EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2).name(),
                      models.at(file).name())
                << "drawing " << pass << ", " << file.toStdString();
        }
        RedrawMessage();
    }
    e2e::QuitRealWindow();
}

// The wheel over the palette's item area steps its rows one a notch: over the items and over
// their scroll bar alike, also after a thumb drag left its skip standing; the kind's palette
// picture left of the items does not take it.
TEST(PaletteThumbnails, TheWheelOverTheItemAreaStepsOneRowANotch) {
    Library lib;
    const QString tab = lib.root + QStringLiteral("TEXTURE/50試験/");
    for (int i = 0; i < 60; ++i)
        Write(tab + QStringLiteral("t%1.bmp").arg(i, 2, 10, QLatin1Char('0')),
              Bmp(Plain(16, 16, Qt::blue)));
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_NO_FATAL_FAILURE(ShowTestTextureTab(lib));
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_EQ(MainWindow::PaletteModel().CurFileNum(), 60);
    controls::SCL3DCR& bar = *c.VScroll1;
    ASSERT_TRUE(bar.isVisible() && bar.isEnabled());
    ASSERT_GE(bar.Max(), 3);
    ASSERT_EQ(bar.Value(), 0);
    const int32_t cols = Materials().PalCols;
    ASSERT_GT(cols, 0);
    const auto wheel = [](QWidget* over, int delta) {
        const QPointF at = QRectF(over->rect()).center();
        QWheelEvent e(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &e);
    };
    wheel(c.Picture1, -120); // toward the user: the next row
    EXPECT_EQ(bar.Value(), 1);
    EXPECT_EQ(Materials().PalFilePt, cols);
    Materials().SkipScrollChange = true;
    wheel(c.Picture1, -120);
    EXPECT_EQ(bar.Value(), 2);
    EXPECT_EQ(Materials().PalFilePt, 2 * cols) << "the strip follows the bar";
    wheel(&bar, 120);
    EXPECT_EQ(bar.Value(), 1) << "one row, not the bar's own lines";
    EXPECT_EQ(Materials().PalFilePt, cols);
    wheel(&c.Pic_SEL(1), -120);
    EXPECT_EQ(bar.Value(), 1);
    e2e::QuitRealWindow();
}

// The colour tabs measure their files on every drawing: a colour file that went bad since the
// listing ends the drawing at its slot.
TEST(PaletteThumbnails, ColourFilesAreMeasuredOnEveryDrawing) {
    Library lib;
    const QString tab = lib.root + QStringLiteral("COLOR/50試験/");
    MakeTabFolder(tab, "試験");
    QStringList colours = QDir(lib.root + QStringLiteral("COLOR")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QString source;
    for (const QString& d : colours)
        for (const QString& f : QDir(lib.root + QStringLiteral("COLOR/") + d).entryList({"*.qwc"}))
            if (source.isEmpty())
                source = lib.root + QStringLiteral("COLOR/") + d + u'/' + f;
    ASSERT_FALSE(source.isEmpty());
    for (const char* name : {"a.qwc", "b.qwc", "c.qwc"})
        ASSERT_TRUE(QFile::copy(source, tab + QLatin1String(name)));
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString(), true, lib.root));
    MainWindowControls& c = MainWindow::Controls();
    PaletteClass& m = MainWindow::PaletteModel();
    Press(&c.TabStrip1(3), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    ClickTab(c.TabStrip2(0), QStringLiteral("試験"));
    ASSERT_EQ(m.CurFileNum(), 3);
    const int32_t eB = EntryOf(QStringLiteral("b.qwc"));
    EXPECT_GT(m.CurFileWidth(eB), 0);
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_TRUE(c.Img(i).isVisible()) << i;
    // A relist of the colours leaves the drawing to the redraw message it posts to the window.
    MainWindow::Pal_RefreshItems();
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_FALSE(c.Img(i).isVisible()) << "drawn before the message " << i;
    QCoreApplication::sendPostedEvents(&MainWindowForm::Instance(),
                                       platform::WindowMessageEvent::EventType());
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_TRUE(c.Img(i).isVisible()) << i;

    Write(tab + QStringLiteral("b.qwc"), QByteArray("gone bad"));
    RedrawMessage();
    EXPECT_EQ(m.CurFileWidth(eB), 0);
    const int16_t sB = SlotOf(QStringLiteral("b.qwc"));
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_EQ(c.Img(i).isVisible(), i < sB) << i;
    e2e::QuitRealWindow();
}

} // namespace
