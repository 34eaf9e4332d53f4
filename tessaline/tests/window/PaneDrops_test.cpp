// Drops on the panes of the real window with the sample room: a part of the parts palette dragged
// onto the perspective pane loads on entry, follows the pointer and is placed where released in
// one undo step "パーツ配置" that Undo takes back; a texture of the texture palette dragged onto a
// wall changes that wall; a sample model dropped from another program as a "file:" address is
// placed; an address on a 127.0.0.1 stand-in server is fetched into the texture folder and laid.
#include "PaneDrag.h"
#include "RealWindow.h"

#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dragparts.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "materials/DownloadClass.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_pick.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/units.h"
#include "shell/qw_main/cursors.h"

#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <standins/http_server.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tltest/gl.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace tessaline;
using namespace tessaline::e2e;

namespace {

void Press(QWidget* w, QPoint at) {
    e2e::ClickAt(w, at);
    QTest::qWait(20);
}

QString UndoCaption() {
    return MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption();
}

// The parts palette, on its tab of dining furniture.
void ShowTheDiningParts() {
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    controls::Tab3DCR3& partTabs = c.TabStrip2(2);
    int16_t furniture = -1;
    for (int16_t t = 0; t < partTabs.TabCount(); ++t)
        if (partTabs.TabCaption(t) == QStringLiteral("ダイニング"))
            furniture = t;
    ASSERT_GE(furniture, 0);
    Press(&partTabs, partTabs.TabRect(furniture).center() - QPoint(10, 0));
}

// A part dragged out of its palette cell shows the part's pointer over the panes, the refusing
// one once it has left them for another control, the part's again when it comes back; placed
// where let go on a pane. Let go anywhere else (the palette's tabs, the cell it came from, outside
// every window), the drag takes the part it loaded for the panes away again and leaves nothing
// to undo.
TEST(PaneDrops, APartDragShowsItsPointerOverThePanesAndLetGoOffThemLeavesNothing) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ui::ScopedModalRunner upload([](QDialog&) { return 0; });
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    ASSERT_NO_FATAL_FAILURE(ShowTheDiningParts());
    const int16_t index = CellOf(QStringLiteral("ダイニングチェア"));
    ASSERT_GE(index, 0);
    MainWindowControls& c = MainWindow::Controls();
    QWidget& cell = c.Img(index);
    MainWindowForm& window = MainWindow::form();
    QCursor part, refusing;
    ASSERT_TRUE(QW_MAIN::LoadCursorFile(QStringLiteral("DragQWM2.cur"), part));
    ASSERT_TRUE(QW_MAIN::LoadCursorFile(QStringLiteral("nodrop.cur"), refusing));
    ASSERT_NE(part.pixmap().toImage(), refusing.pixmap().toImage());
    PictureBox* persp = view::Pane(3);
    const QPoint mid(persp->width() / 2, persp->height() / 2);
    // Over `at` of `over`, or at the screen point `at` for no control.
    auto move = [&](QEvent::Type type, QWidget* over, QPoint at, Qt::MouseButtons held) {
        Send(&cell, type, over ? cell.mapFrom(&window, over->mapTo(&window, at)) : cell.mapFromGlobal(at),
             held);
    };
    // The press and the first moves in the cell: the palette's own pointer, then out of it.
    auto press = [&] {
        Send(&cell, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton);
        Send(&cell, QEvent::MouseMove, QPoint(6, 6), Qt::LeftButton);
        Send(&cell, QEvent::MouseMove, QPoint(8, 8), Qt::LeftButton);
    };
    struct Step {
        const char* where;
        QWidget* over;
        QPoint at;
        const QCursor& shown;
    } steps[] = {
        {"the pane", persp, mid, part},
        {"the pane, further on", persp, mid + QPoint(8, 4), part},
        {"the palette's tabs", &c.TabStrip1(1), QPoint(5, 5), refusing},
        {"the pane again", persp, mid, part},
    };
    const int32_t before = Kxi_GetChildPartsNum(0);
    press();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.where);
        move(QEvent::MouseMove, s.over, s.at, Qt::LeftButton);
        const QCursor* shown = QGuiApplication::overrideCursor();
        ASSERT_NE(shown, nullptr) << "the drag shows its pointer";
        EXPECT_EQ(shown->pixmap().toImage(), s.shown.pixmap().toImage());
    }
    move(QEvent::MouseButtonRelease, persp, mid, Qt::NoButton);
    QTest::qWait(20);
    EXPECT_EQ(Kxi_GetChildPartsNum(0), before + 1) << "the part that followed is placed";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the drag's pointer goes with it";

    struct Row {
        const char* where;
        QWidget* over;
        QPoint at;
    } rows[] = {
        {"the palette's tabs", &c.TabStrip1(1), QPoint(5, 5)},
        {"the part tabs", &c.TabStrip2(2), QPoint(5, 5)},
        {"the cell it came from", &cell, QPoint(5, 5)},
        {"outside every window", nullptr, window.mapToGlobal(QPoint(-3000, -3000))},
    };
    const int levels = Undo().UndoLevel();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.where);
        press();
        move(QEvent::MouseMove, persp, mid, Qt::LeftButton);
        ASSERT_EQ(Kxi_GetChildPartsNum(0), before + 2) << "loaded on the way in";
        move(QEvent::MouseMove, r.over, r.at, Qt::LeftButton);
        move(QEvent::MouseButtonRelease, r.over, r.at, Qt::NoButton);
        QTest::qWait(20);
        EXPECT_EQ(Kxi_GetChildPartsNum(0), before + 1);
        EXPECT_EQ(Materials().m_DragDropParts, -1);
        EXPECT_EQ(Undo().UndoLevel(), levels);
    }
    e2e::QuitRealWindow();
}

TEST(PaneDrops, PartsTexturesFilesAndAddressesDropOnTheRealWindow) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    // The quit asks whether to send the catalogue's use counts that the drops counted: no.
    // The address is fetched through the download dialog, which starts by itself.
    ui::ScopedModalRunner upload([](QDialog& d) {
        if (d.objectName() == QStringLiteral("CDownloadDialog"))
            return d.exec();
        EXPECT_EQ(d.objectName(), QStringLiteral("mdConfirmUploadDialog"));
        return 0;
    });
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    MainWindowControls& c = MainWindow::Controls();
    PictureBox* persp = view::Pane(3);
    const QPointF mid(persp->width() / 2.0, persp->height() / 2.0);

    // A part of the parts palette: loaded on entry, following, placed where released.
    ASSERT_NO_FATAL_FAILURE(ShowTheDiningParts());
    const int32_t before = Kxi_GetChildPartsNum(0);
    const QPointF to = mid + QPointF(persp->width() / 6.0, persp->height() / 8.0);
    std::vector<QPointF> path;
    for (int i = 0; i <= 4; ++i)
        path.push_back(mid + (to - mid) * (i / 4.0));
    int32_t part = -1;
    KxVec3 p0{}, r{}, s{};
    ASSERT_TRUE(DragCellTo(QStringLiteral("ダイニングチェア"), 3, path, [&] {
        part = Materials().m_DragDropParts;
        Kxi_GetPartsOffset(part, &p0, &r, &s);
    }));
    ASSERT_GT(part, 0) << "the part is loaded when the drag enters the pane";
    KxVec3 p1{};
    Kxi_GetPartsOffset(part, &p1, &r, &s);
    EXPECT_GT(std::fabs(p1.x - p0.x) + std::fabs(p1.y - p0.y), 1.0f) << "the part follows";
    EXPECT_EQ(Kxi_GetChildPartsNum(0), before + 1);
    EXPECT_EQ(CurrentSelection().SelectedPart, part);
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) パーツ配置"));
    MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Action()->trigger();
    QTest::qWait(20);
    EXPECT_EQ(Kxi_GetChildPartsNum(0), before) << "undo takes the part away";

    // A texture of the texture palette onto a surface of the room.
    WallHit wall;
    ASSERT_TRUE(FindSurface(wall));
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    controls::Tab3DCR3& texTabs = c.TabStrip2(1);
    Press(&texTabs, texTabs.TabRect(4).center() - QPoint(10, 0));
    // The brick is a 24-bit picture: it is laid as it is, with no question.
    // The user's own favourites: the program folder is laid out for every user.
    const QString folder = MainWindow::GetSpecialFolder(1, 0) + u'/';
    EXPECT_FALSE(folder.startsWith(QStringLiteral(TL_DATA_DIR))) << folder.toStdString();
    Shell().EditFlag = 0;
    ASSERT_TRUE(DragCellTo(QStringLiteral("レンガ"), 3, {wall.at, wall.at + QPointF(1, 0)}));
    EXPECT_TRUE(ShapeTextureFile(wall.model, wall.shape).endsWith(QStringLiteral("02壁紙/レンガ.bmp")))
        << ShapeTextureFile(wall.model, wall.shape).toStdString();
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) テクスチャ設定"));
    EXPECT_EQ(Shell().EditFlag, 1) << "the document is changed";
    {
        // The texture goes first in the texture palette's history.
        QFile history(MainWindow::GetSpecialFolder(1, 1));
        ASSERT_TRUE(history.open(QIODevice::ReadOnly));
        const QString first =
            QString::fromStdString(acp::Decode(history.readLine().trimmed().toStdString()));
        EXPECT_TRUE(first.endsWith(QStringLiteral("レンガ.bmp"))) << first.toStdString();
    }

    // A sample model from another program, as a "file:" address of "text/uri-list".
    const QString model = QStringLiteral(TL_DATA_DIR) + QStringLiteral("PARTS/Shomei/07照明/06床置き/フロアスタンド.k3d");
    ASSERT_TRUE(QFile::exists(model));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(model)});
    const int32_t beforeFile = Kxi_GetChildPartsNum(0);
    // In a corner of the plan, away from the wall the next drop aims at.
    SendDrop(2, &files, QPointF(25, 25));
    ASSERT_EQ(Kxi_GetChildPartsNum(0), beforeFile + 1);
    char name[256] = {};
    Kxi_GetPartsName(CurrentSelection().SelectedPart, name);
    EXPECT_STREQ(name, "フロアスタンド");
    // The pane's caption image, when it is shown, hands the drop to the pane it lies in.
    controls::ImageControl& caption = c.DrawAreaImage(2);
    caption.setGeometry(0, 0, 51, 15);
    caption.show();
    caption.raise();
    SendDrop(&caption, &files, QPointF(20, 8));
    caption.hide();
    EXPECT_EQ(Kxi_GetChildPartsNum(0), beforeFile + 2);

    // An address on a stand-in server: fetched into the texture folder and laid on the wall.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    standins::HttpServer server;
    ASSERT_TRUE(server.ok());
    standins::Reply reply;
    reply.body = jpeg.toStdString();
    reply.contentType = "image/jpeg";
    server.On("GET", "/tex/e2e_wood.jpg", reply);
    QFile::remove(folder + QStringLiteral("e2e_wood.jpg"));
    QFile::remove(folder + QStringLiteral("e2e_wood.ktb"));
    DownloadSettings::SetAutoDownload(1);
    QMimeData link;
    link.setData(QStringLiteral("text/x-moz-url"),
                 QByteArray::fromStdString(server.Url("/tex/e2e_wood.jpg")) + "\nwood");
    SendDrop(3, &link, wall.at);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("e2e_wood.ktb")));
    EXPECT_TRUE(ShapeTextureFile(wall.model, wall.shape).endsWith(QStringLiteral("e2e_wood.ktb")))
        << ShapeTextureFile(wall.model, wall.shape).toStdString();
    for (const char* made : {"e2e_wood.jpg", "e2e_wood.ktb"})
        QFile::remove(folder + QString::fromLatin1(made));
    e2e::QuitRealWindow();
}

// A part clicked in the palette (pressed and released on its cell) is carried with no button
// held: it is loaded at the first move over a pane and follows the pointer; a left click on the
// pane places it as one undo step, a right click gives it up and takes the part away again, and so
// does a drag back onto the palette.
TEST(PaneDrops, APartCarriedByAClickIsPlacedByALeftClickAndGivenUpByARightOne) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ui::ScopedModalRunner upload([](QDialog&) { return 0; });
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    MainWindowControls& c = MainWindow::Controls();
    PictureBox* persp = view::Pane(3);
    const QPoint mid(persp->width() / 2, persp->height() / 2);
    ASSERT_NO_FATAL_FAILURE(ShowTheDiningParts());
    const int16_t chair = CellOf(QStringLiteral("ダイニングチェア"));
    ASSERT_GE(chair, 0);
    auto moveOver = [&](QPoint at) {
        QMouseEvent e(QEvent::MouseMove, at, persp->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(persp, &e);
    };
    auto click = [&](QPoint at, Qt::MouseButton button) {
        QMouseEvent down(QEvent::MouseButtonPress, at, persp->mapToGlobal(at), button, button,
                         Qt::NoModifier);
        QApplication::sendEvent(persp, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, persp->mapToGlobal(at), button,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(persp, &up);
        QTest::qWait(20);
    };
    const int32_t before = Kxi_GetChildPartsNum(0);

    struct Case {
        Qt::MouseButton button;
        int32_t partsAfter;
    };
    for (const Case k : {Case{Qt::RightButton, before}, Case{Qt::LeftButton, before + 1}}) {
        Press(&c.Img(chair), QPoint(4, 4));
        ASSERT_EQ(View().DragSource, 0) << "the click carries the item";
        moveOver(mid);
        const int32_t part = Materials().m_DragDropParts;
        ASSERT_GT(part, 0) << "loaded at the first move over the pane";
        EXPECT_EQ(Kxi_GetChildPartsNum(0), before + 1);
        KxVec3 p0{}, p1{}, r{}, s{};
        Kxi_GetPartsOffset(part, &p0, &r, &s);
        moveOver(mid + QPoint(persp->width() / 6, persp->height() / 8));
        Kxi_GetPartsOffset(part, &p1, &r, &s);
        EXPECT_GT(std::fabs(p1.x - p0.x) + std::fabs(p1.y - p0.y), 1.0f) << "the part follows";
        click(mid + QPoint(persp->width() / 6, persp->height() / 8), k.button);
        EXPECT_EQ(View().DragSource, -1);
        EXPECT_EQ(Kxi_GetChildPartsNum(0), k.partsAfter) << int(k.button);
        if (k.button == Qt::LeftButton) {
            EXPECT_EQ(CurrentSelection().SelectedPart, part);
            EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
            EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) パーツ配置"));
        }
    }

    // Dragged into the pane and back onto the palette's items before the release, the part is
    // given up: the part the pane had loaded goes again and nothing is left to undo.
    ASSERT_NE(c.Picture1, nullptr);
    const QString undoBefore = UndoCaption();
    const int32_t placed = Kxi_GetChildPartsNum(0);
    // Over the palette's items, beside the cells, in the pane's own coordinates.
    const QPoint items = c.Picture1->mapTo(&MainWindow::form(), QPoint(c.Picture1->width() - 8, 8));
    const QPointF back = persp->mapFrom(&MainWindow::form(), items);
    int32_t dragged = -1;
    ASSERT_TRUE(DragCellTo(QStringLiteral("ダイニングチェア"), 3,
                           {QPointF(mid), QPointF(mid) + QPointF(20, 10), back},
                           [&] { dragged = Materials().m_DragDropParts; }));
    ASSERT_GT(dragged, 0) << "the part is loaded when the drag enters the pane";
    EXPECT_EQ(Kxi_GetChildPartsNum(0), placed) << "the part went again";
    EXPECT_LT(Kxi_GetPartsDisp(dragged, nullptr), 0);
    EXPECT_EQ(View().DragSource, -1);
    EXPECT_EQ(UndoCaption(), undoBefore);
    e2e::QuitRealWindow();
}


} // namespace
