// The picture lists (codes, layout, categories) and the model information with its captions.
#include "drapewiz/BitmapButton.h"
#include "drapewiz/CrtDataList.h"
#include "drapewiz/DoorThumbnailList.h"
#include "drapewiz/PartsInfo.h"
#include "drapewiz/PreviewImages.h"
#include "drapewiz/TitledPicsWnd.h"
#include "window_part.h"

#include <kx3d/kx3d.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace drapewiz {
namespace {

void Flush() {
    QCoreApplication::processEvents();
}

struct Codes {
    std::vector<int> got;
    void Attach(CThumbnailView& v) {
        v.notify = [this](int code, int) { got.push_back(code); };
    }
};

void Mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

// Six items in a view of two columns and two full rows (cells 64 x 64, pitch 70), with the
// vertical scroll bar beside them.
std::unique_ptr<CThumbnailView> SixItems() {
    auto v = std::make_unique<CThumbnailView>();
    v->resize(150 + QScrollBar().sizeHint().width(), 150);
    QImage pic(10, 10, QImage::Format_RGB32);
    pic.fill(Qt::blue);
    for (int i = 0; i < 6; ++i)
        v->AddItem(pic, "item" + std::to_string(i));
    v->RecalcLayout();
    return v;
}

TEST(ThumbnailView, LayoutKeepsOneColumnAndRowAndClampsTheTopRow) {
    CThumbnailView v;
    v.resize(20, 20);
    v.RecalcLayout();
    EXPECT_EQ(v.columns(), 1);
    EXPECT_EQ(v.visibleRows(), 1);
    EXPECT_EQ(v.maxTopRow(), 0);
    auto six = SixItems();
    EXPECT_EQ(six->columns(), 2);
    EXPECT_EQ(six->visibleRows(), 2);
    EXPECT_EQ(six->maxTopRow(), 2);
    six->SetTopRow(9);
    EXPECT_EQ(six->topRow(), 2);
}

TEST(ThumbnailView, PressesReleasesAndDragsReportTheirCodes) {
    struct Case {
        const char* what;
        QPoint press, move;
        bool right = false;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"click", {10, 10}, {13, 13}, false, {3, 1, 7}},
        {"drag of five pixels down", {10, 10}, {10, 15}, false, {3, 1, 5}},
        {"press in the partly shown bottom row", {10, 140}, {10, 140}, false, {3, 1, 7}},
        {"right click", {80, 10}, {80, 10}, true, {4, 1, 8}},
    };
    for (const Case& c : cases) {
        auto v = SixItems();
        Codes codes;
        codes.Attach(*v);
        const Qt::MouseButton b = c.right ? Qt::RightButton : Qt::LeftButton;
        Mouse(*v, QEvent::MouseButtonPress, c.press, b, b);
        Mouse(*v, QEvent::MouseMove, c.move, Qt::NoButton, b);
        Mouse(*v, QEvent::MouseButtonRelease, c.move, b, Qt::NoButton);
        Flush();
        EXPECT_EQ(codes.got, c.codes) << c.what;
    }
    // The bottom row shows only partly: the press picks the last full row's item.
    auto v = SixItems();
    Mouse(*v, QEvent::MouseButtonPress, {10, 140}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(v->GetCurSel(), 2);
    // Pressing the selected item again gives no selection change; a right press during the
    // left press reports 10.
    Mouse(*v, QEvent::MouseButtonRelease, {10, 140}, Qt::LeftButton, Qt::NoButton);
    Flush();
    Codes codes;
    codes.Attach(*v);
    Mouse(*v, QEvent::MouseButtonPress, {10, 140}, Qt::LeftButton, Qt::LeftButton);
    Mouse(*v, QEvent::MouseButtonPress, {80, 10}, Qt::RightButton,
          Qt::LeftButton | Qt::RightButton);
    Flush();
    EXPECT_EQ(codes.got, (std::vector<int>{3, 10}));
}

TEST(ThumbnailView, WheelAtTheTopRowIsNotHandled) {
    auto v = SixItems();
    QWheelEvent up(QPointF(10, 10), v->mapToGlobal(QPointF(10, 10)), {}, {0, 120}, Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(v.get(), &up);
    EXPECT_FALSE(up.isAccepted());
    QWheelEvent down(QPointF(10, 10), v->mapToGlobal(QPointF(10, 10)), {}, {0, -120}, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(v.get(), &down);
    EXPECT_TRUE(down.isAccepted());
    EXPECT_EQ(v->topRow(), 1);
}

// A tilt of the wheel (a horizontal turn) is no notch of the vertical wheel: the rows stay.
TEST(ThumbnailView, ATiltOfTheWheelDoesNotScroll) {
    auto v = SixItems();
    for (const QPoint tilt : {QPoint(120, 0), QPoint(-120, 0)}) {
        QWheelEvent e(QPointF(10, 10), v->mapToGlobal(QPointF(10, 10)), {}, tilt, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(v.get(), &e);
        EXPECT_FALSE(e.isAccepted()) << tilt.x();
        EXPECT_EQ(v->topRow(), 0) << tilt.x();
    }
}

// The captions are written in the view's 12-pixel font, whoever places the view.
TEST(ThumbnailView, CaptionsUseTheTwelvePixelFontWithoutCreateView) {
    CThumbnailView v(106, 80);
    EXPECT_EQ(v.font().pixelSize(), 12);
    EXPECT_EQ(v.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    CTitledPicsWnd w;
    EXPECT_EQ(w.font().pixelSize(), 12);
    EXPECT_EQ(w.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
}

// Under the pictures lies the owner's background picture, tiled across the width (stretched
// when it is narrower than 2 pixels), or the fill colour, or the window's white.
TEST(ThumbnailView, TheBackgroundIsThePictureOrTheFillColour) {
    struct Case {
        const char* what;
        bool fill;
        QSize picture; // empty: none
        QColor pictureColour;
        QColor expected;
    };
    const Case cases[] = {
        {"plain", false, {}, {}, Qt::white},
        {"filled", true, {}, {}, Qt::yellow},
        {"tiled picture over the fill", true, {7, 5}, Qt::green, Qt::green},
        {"stretched one-pixel picture", false, {1, 1}, Qt::magenta, Qt::magenta},
    };
    for (const Case& c : cases) {
        CThumbnailView v;
        v.resize(120, 90);
        v.fillBackground = c.fill;
        v.backgroundColor = Qt::yellow;
        if (!c.picture.isEmpty()) {
            QImage pic(c.picture, QImage::Format_RGB32);
            pic.fill(c.pictureColour);
            v.backgroundPicture = pic;
            v.useBackgroundPicture = true;
        }
        const QImage shot = v.grab().toImage();
        for (const QPoint at : {QPoint(1, 1), QPoint(60, 45), QPoint(110, 80)})
            EXPECT_EQ(shot.pixelColor(at), c.expected) << c.what << " " << at.x();
    }
}

// The vertical scroll bar shows while there are rows to scroll to; its arrows, page clicks and
// thumb move the top row within 0 … the last row, and scrolling by wheel or to an item moves
// the bar with it.
TEST(ThumbnailView, TheScrollBarMovesTheRows) {
    auto v = SixItems();
    v->show();
    Flush();
    auto* bar = v->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 2);
    EXPECT_EQ(v->columns(), 2);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(v->topRow(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(v->topRow(), 2);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(v->topRow(), 2);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(v->topRow(), 0);
    // A press on the first visible row now picks the item of the scrolled row.
    bar->setValue(1);
    Mouse(*v, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    Mouse(*v, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(v->GetCurSel(), 2);
    QWheelEvent down(QPointF(10, 10), v->mapToGlobal(QPointF(10, 10)), {}, {0, -120}, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(v.get(), &down);
    EXPECT_EQ(bar->value(), 2);
    v->EnsureVisible(0);
    EXPECT_EQ(bar->value(), 0);
    // With every row in view there is nothing to scroll: no bar.
    v->Truncate(2);
    Flush();
    EXPECT_FALSE(bar->isVisible());
}

// Only whole rows are drawn; an item of a row that shows whole needs no scrolling to be seen,
// one below them becomes the last row that shows below the top margin.
TEST(ThumbnailView, OnlyWholeRowsAreDrawnAndScrolledTo) {
    auto v = SixItems();
    v->captionLines = 0;
    v->resize(v->width(), 180); // two whole rows and part of the third
    v->RecalcLayout();
    ASSERT_EQ(v->visibleRows(), 2);
    ASSERT_EQ(v->columns(), 2);
    const QImage shown = v->grab().toImage();
    const QRect second = v->PictureRect(2, 10, 10);
    const QRect third = v->PictureRect(4, 10, 10);
    ASSERT_LT(third.bottom(), shown.height());
    EXPECT_EQ(shown.pixel(second.center()), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(third.center()), qRgb(255, 255, 255));

    // Two whole rows, but only one below the top margin.
    v->resize(v->width(), 130);
    v->RecalcLayout();
    ASSERT_EQ(v->visibleRows(), 2);
    v->EnsureVisible(2);
    EXPECT_EQ(v->topRow(), 0);
    v->EnsureVisible(4);
    EXPECT_EQ(v->topRow(), 2);
    v->EnsureVisible(1);
    EXPECT_EQ(v->topRow(), 0);
}

TEST(ThumbnailView, CaptionsBreakBetweenHalfWidthKatakanaAndDigits) {
    EXPECT_EQ(BreakCaption("ｶｰﾃﾝﾎﾞｯｸｽ01"), "ｶｰﾃﾝﾎﾞｯｸｽ 01");
    EXPECT_EQ(BreakCaption("腰窓二枚"), "腰窓二枚");
    EXPECT_EQ(BreakCaption("abc12"), "abc12");
}

TEST(ThumbnailView, PicturesAreFittedIntoTheTopLeftCorner) {
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::black);
    const QImage out = ScaleDibToBitmap(wide, 100, 100);
    EXPECT_EQ(out.size(), QSize(100, 100));
    EXPECT_EQ(out.pixel(50, 25), qRgb(0, 0, 0));
    EXPECT_EQ(out.pixel(50, 75), qRgb(255, 255, 255));
    // A head that announces more bytes than the file holds is read as far as it goes.
    const std::string path = platform::JoinPath(tltest::SandboxDir(), "cut.bmp");
    QImage small(4, 4, QImage::Format_RGB888);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(QString::fromStdString(path), "BMP"));
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(2);
    f.write("\xff\xff\xff\x7f", 4);
    f.close();
    EXPECT_NO_FATAL_FAILURE(ReadHeadBitmap(path));
    EXPECT_TRUE(ReadHeadBitmap(platform::JoinPath(tltest::SandboxDir(), "none.bmp")).isNull());
}

void Touch(const std::string& path) {
    QDir().mkpath(QString::fromStdString(platform::DirPart(path)));
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a bitmap");
}

TEST(BitmapButton, StatesFollowTheMouseAndADisabledOneSendsNothing) {
    const ButtonBitmaps pictures = MakeButtonBitmaps("undo", {27, 26});
    CBitmapButtonEx plain;
    CBitmapButtonEx2 sticky;
    int clicks = 0;
    for (CBitmapButtonEx* b : {&plain, static_cast<CBitmapButtonEx*>(&sticky)}) {
        b->LoadBitmaps(pictures.normal, pictures.selected, pictures.focus, pictures.disabled);
        QObject::connect(b, &QAbstractButton::clicked, [&] { ++clicks; });
        EXPECT_EQ(b->size(), QSize(27, 26));
    }
    Mouse(plain, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(plain.drawState(), 2);
    Mouse(plain, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(plain.drawState(), 0);
    Mouse(sticky, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    Mouse(sticky, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(sticky.drawState(), 1);
    EXPECT_EQ(clicks, 2);
    plain.SetDrawState(3);
    Mouse(plain, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    Mouse(plain, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    plain.click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(plain.drawState(), 3);
    // The disabled picture is drawn in state 3, the selected one in state 1.
    EXPECT_EQ(plain.grab().toImage().convertToFormat(QImage::Format_RGB32),
              pictures.disabled.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(sticky.grab().toImage().convertToFormat(QImage::Format_RGB32),
              pictures.selected.convertToFormat(QImage::Format_RGB32));
}

std::unique_ptr<CTitledPicsWnd> Pictures(int n, QSize size) {
    auto w = std::make_unique<CTitledPicsWnd>();
    w->resize(size);
    QImage pic(64, 64, QImage::Format_RGB32);
    pic.fill(Qt::green);
    for (int i = 0; i < n; ++i)
        w->AddPicture(pic, "", "tag" + std::to_string(i), uint32_t(i));
    w->show();
    Flush();
    return w;
}

TEST(TitledPicsWnd, LayoutTitlesAndCodes) {
    // No items and no cell size: cells of 12 by 12 plus two character heights.
    auto empty = Pictures(0, {200, 200});
    empty->Layout();
    const int ch = QFontMetrics(empty->font()).boundingRect('X').height();
    EXPECT_EQ(empty->cellHeight, 12 + 2 * ch);
    EXPECT_GE(empty->columns(), 1);
    // With pictures, twelve pixels around the largest one: 64 wide gives a pitch of 76.
    auto measured = Pictures(3, {300, 300});
    measured->Layout();
    EXPECT_EQ(measured->cellHeight, 64 + 12 + 2 * ch);
    EXPECT_EQ(measured->columns(), measured->UsableWidth() / 76);
    auto narrow = Pictures(3, {30, 200});
    narrow->cellWidth = narrow->cellHeight = 94;
    narrow->Layout();
    EXPECT_EQ(narrow->columns(), 1);
    // The usable width keeps room for a scroll bar that is not there yet.
    auto few = Pictures(1, {300, 300});
    few->cellWidth = few->cellHeight = 94;
    few->Layout();
    EXPECT_LT(few->UsableWidth(), few->viewport()->width());
    // Titles make room only once one is given; removing the items keeps the room.
    EXPECT_EQ(few->titleLines(), 0);
    few->AddPicture(QImage(64, 64, QImage::Format_RGB32), "赤", "tag", 0);
    EXPECT_EQ(few->titleLines(), 1);
    few->RemoveAll();
    EXPECT_EQ(few->titleLines(), 1);

    // A press and a release inside, however the mouse moved: 3, 1, 7; a drag out: 5.
    auto w = Pictures(4, {300, 300});
    w->cellWidth = w->cellHeight = 94;
    w->show();
    Codes codes;
    w->notify = [&](int code, int) { codes.got.push_back(code); };
    QWidget* port = w->viewport();
    Mouse(*port, QEvent::MouseButtonPress, {100, 10}, Qt::LeftButton, Qt::LeftButton);
    Mouse(*port, QEvent::MouseMove, {150, 60}, Qt::NoButton, Qt::LeftButton);
    Mouse(*port, QEvent::MouseButtonRelease, {150, 60}, Qt::LeftButton, Qt::NoButton);
    Flush();
    EXPECT_EQ(codes.got, (std::vector<int>{3, 1, 7}));
    EXPECT_EQ(w->GetCurSelTag(), "tag1");
    codes.got.clear();
    Mouse(*port, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    Mouse(*port, QEvent::MouseMove, {10, 900}, Qt::NoButton, Qt::LeftButton);
    Flush();
    EXPECT_EQ(codes.got, (std::vector<int>{3, 1, 5}));
    EXPECT_EQ(w->GetUserValue(w->GetCurSel()), 0u);
}

// A title sits on one line centred in the room from the picture's foot to its top plus a cell
// height, as the window draws it.
// Bringing an item into view scrolls by whole rows: an item above the first shown goes to the top
// row; one below the shown ones scrolls to the row of (item - shown count) / columns; one shown
// stays where it is.
TEST(TitledPicsWnd, EnsureVisibleScrollsByTheRowRule) {
    auto w = Pictures(30, {300, 240});
    w->cellWidth = w->cellHeight = 60;
    w->autoLayout = false;
    w->Layout();
    const int columns = w->columns();
    ASSERT_GE(columns, 2);
    const int shown = (w->viewport()->height() / 60) * columns;
    ASSERT_GE(shown, columns);
    QScrollBar* bar = w->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int last = 29;
    w->EnsureVisible(last);
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), (last - shown) / columns * 60));
    const int top = bar->value() / 60;
    w->EnsureVisible(top * columns); // shown: no scrolling
    EXPECT_EQ(bar->value(), top * 60);
    w->EnsureVisible(columns + 1); // above the first shown: its row at the top
    EXPECT_EQ(bar->value(), 60);
    w->EnsureVisible(0);
    EXPECT_EQ(bar->value(), 0);
    // Just below the shown rows.
    w->EnsureVisible(shown);
    EXPECT_EQ(bar->value(), 0);
    w->EnsureVisible(shown + columns);
    EXPECT_EQ(bar->value(), 60);
}

TEST(TitledPicsWnd, TitlesAreCentredUnderTheirPicture) {
    auto w = std::make_unique<CTitledPicsWnd>();
    w->resize(300, 300);
    w->cellWidth = w->cellHeight = 94;
    w->autoLayout = false;
    QImage pic(50, 30, QImage::Format_RGB32);
    pic.fill(Qt::blue);
    w->AddPicture(pic, "ABC", "tag", 0);
    w->show();
    Flush();
    const QImage shot = w->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int top = -1, bottom = -1, inkTop = -1, inkBottom = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < 94; ++x) {
            const QRgb c = shot.pixel(x, y);
            if (c == qRgb(0, 0, 255)) {
                top = top < 0 ? y : top;
                bottom = y;
            } else if (bottom >= 0 && qGray(c) < 128) {
                inkTop = inkTop < 0 ? y : inkTop;
                inkBottom = y;
            }
        }
    ASSERT_GE(top, 0);
    ASSERT_GE(inkTop, 0) << "no title drawn";
    const double roomCentre = (bottom + 1 + top + 94) / 2.0;
    EXPECT_NEAR((inkTop + inkBottom) / 2.0, roomCentre, 3.0);
}

TEST(DoorThumbnailList, FolderAndListCategories) {
    const std::string root = platform::JoinPath(tltest::SandboxDir(), "Window");
    Touch(root + "/26腰窓/b.k3d");
    Touch(root + "/26腰窓/01sub/a.k3d");
    Touch(root + "/26腰窓/07天窓/sky.k3d");
    Touch(root + "/25掃出し窓/c.K3D");
    Touch(root + "/25掃出し窓/readme.txt");
    Touch(root + "/99Myprts/mine.k3d");
    mdDoorThumbnailList list(106, 80);
    EXPECT_EQ(list.AddListCategory("使用中", {}), 0);
    EXPECT_EQ(list.AddListCategory("使用中", {root + "/26腰窓/b.k3d", root + "/gone.k3d",
                                              root + "/25掃出し窓/readme.txt"}),
              1);
    EXPECT_EQ(list.categories()[0]->files.size(), 2u);
    EXPECT_EQ(list.AddFolderCategories(root), 3);
    EXPECT_EQ(list.categories()[1]->displayName, "掃出し窓");
    EXPECT_EQ(list.categories()[2]->displayName, "腰窓");

    // The list category shows its model files only.
    list.SelectCategory(0);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.caption(0), "b");
    // Files below a folder category, sorted by full path; an excluded folder is not searched.
    list.exclusions = {"07天窓"};
    list.SelectCategory(2);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.GetItemPath(0), root + "/26腰窓/01sub/a.k3d");
    EXPECT_EQ(list.GetItemPath(1), root + "/26腰窓/b.k3d");
    EXPECT_EQ(list.GetItemPath(2), "");
    list.exclusions.clear();
    list.SelectCategory(2);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.FindCategoryOfPath(root + "/26腰窓/01SUB/x.k3d"), 2);
    EXPECT_EQ(list.FindCategoryOfPath("/elsewhere/x.k3d"), -1);
    EXPECT_EQ(list.FindItem(root + "/26腰窓/B.K3D"), 2);
    EXPECT_EQ(list.FindItem(root + "/none.k3d"), -1);

    // Selecting a category while item 1 is selected reports one selection change.
    list.SetCurSel(1);
    Flush();
    Codes codes;
    codes.Attach(list);
    list.SelectCategory(1);
    Flush();
    EXPECT_EQ(codes.got, (std::vector<int>{1}));
    EXPECT_EQ(list.count(), 1);
}

TEST(DoorThumbnailList, FolderTreeSortsStyleAndOwnFoldersLast) {
    const std::string root = platform::JoinPath(tltest::SandboxDir(), "Tree");
    for (const char* n : {"99Myprts", "02b", "98Style", "01a"})
        QDir().mkpath(QString::fromStdString(root + "/" + n));
    const mdFolder tree = BuildFolderTree(root);
    ASSERT_EQ(tree.children.size(), 4u);
    EXPECT_EQ(tree.children[0].name, "01a");
    EXPECT_EQ(tree.children[0].displayName, "a");
    EXPECT_EQ(tree.children[2].name, "98Style");
    EXPECT_EQ(tree.children[3].name, "99Myprts");
    EXPECT_EQ(StripLeadingDigits("123"), "123");
    // Each node knows its path from the root down.
    EXPECT_EQ(tree.GetFullPath(), root);
    EXPECT_EQ(tree.children[0].GetFullPath(), root + "/01a");
    QDir().mkpath(QString::fromStdString(root + "/01a/05deep"));
    const mdFolder again = BuildFolderTree(root);
    ASSERT_EQ(again.children[0].children.size(), 1u);
    EXPECT_EQ(again.children[0].children[0].GetFullPath(), root + "/01a/05deep");
}

// The library's folders and files come in the order of their names in the system code page
// (腰 is 8D 98 there, 掃 91 7C, the other way round in Unicode), files without case; a folder
// named from a double-byte character loses that character as it would lose two digits.
TEST(DoorThumbnailList, CategoriesAndFilesFollowTheCodePageOrder) {
    const std::string root = platform::JoinPath(tltest::SandboxDir(), "CodePage");
    for (const char* f : {"01掃出し窓/x.k3d", "01腰窓/掃.k3d", "01腰窓/腰.k3d", "01腰窓/b.k3d",
                          "01腰窓/A.k3d", "窓枠/y.k3d"})
        Touch(root + "/" + f);
    mdDoorThumbnailList list(106, 80);
    ASSERT_EQ(list.AddFolderCategories(root), 3);
    EXPECT_EQ(list.categories()[0]->displayName, "腰窓");
    EXPECT_EQ(list.categories()[1]->displayName, "掃出し窓");
    EXPECT_EQ(list.categories()[2]->displayName, "枠");
    list.SelectCategory(0);
    std::vector<std::string> captions;
    for (int i = 0; i < list.count(); ++i)
        captions.push_back(list.caption(i));
    EXPECT_EQ(captions, (std::vector<std::string>{"A", "b", "腰", "掃"}));
}

TEST(PartsInfo, PriceSizeAndCaptionTexts) {
    const std::pair<std::pair<const char*, const char*>, const char*> prices[] = {
        {{"1234567", "円"}, "1,234,567円"}, {{"1500", ""}, "1,500円"},  {{"000", "円"}, ""},
        {{"オープン", ""}, "オープン"},     {{"1500~", ""}, "1500~円"}, {{"", "円"}, ""},
        {{"123", "ドル"}, "123ドル"},
    };
    for (const auto& [in, out] : prices)
        EXPECT_EQ(FormatPriceText(in.first, in.second), out) << in.first;

    PartsInfoRecord r;
    r.texts[5] = "1800";
    BuildPartsCaptions(r);
    EXPECT_EQ(r.sizeText, "W1800");
    r.texts[5].clear();
    r.texts[6] = "100";
    r.texts[7] = "2000";
    r.texts[1] = "メーカー";
    r.texts[12] = "窓";
    BuildPartsCaptions(r);
    EXPECT_EQ(r.sizeText, "D100×H2000");
    EXPECT_EQ(r.texts[2], "窓");
    EXPECT_EQ(r.title, "メーカー ");

    EXPECT_EQ(FormatWholeNumber(1799.6), "1800");
    double v = -1;
    for (const char* good : {"0", "  0.0", "12.5"})
        EXPECT_TRUE(ParseNumberText(good, v)) << good;
    EXPECT_DOUBLE_EQ(v, 12.5);
    for (const char* bad : {"abc", ""})
        EXPECT_FALSE(ParseNumberText(bad, v)) << bad;

    const auto thirty = SplitAttributeText(std::string(30, 'a'));
    EXPECT_EQ(thirty[0].size(), 30u);
    EXPECT_TRUE(thirty[1].empty());
    std::string hundred;
    for (int i = 0; i < 100; ++i)
        hundred += "あ";
    const auto pieces = SplitAttributeText(hundred);
    EXPECT_EQ(pieces[0].size(), 48u * 3);
    EXPECT_EQ(pieces[1].size(), 48u * 3);
    EXPECT_EQ(pieces[2].size(), 4u * 3);
    EXPECT_TRUE(pieces[3].empty());
}

TEST(PartsInfo, TextBlockIsReadWithinItsBounds) {
    std::array<std::string, 16> texts;
    std::vector<uint8_t> block = {1, 0, 0, 0, 0, 0, 0, 0};
    const auto add = [&](const std::string& s) {
        const int32_t len = int32_t(s.size() + 1);
        block.insert(block.end(), reinterpret_cast<const uint8_t*>(&len),
                     reinterpret_cast<const uint8_t*>(&len) + 4);
        block.insert(block.end(), s.begin(), s.end());
        block.push_back(0);
    };
    add("maker");
    add("name");
    block.insert(block.end(), {200, 0, 0, 0, 'x'}); // announces more than the block holds
    ASSERT_TRUE(ParseTextBlock321(block.data(), block.size(), texts));
    EXPECT_EQ(texts[1], "maker");
    EXPECT_EQ(texts[2], "name");
    EXPECT_TRUE(texts[3].empty());
    block[0] = 2;
    std::array<std::string, 16> untouched;
    EXPECT_FALSE(ParseTextBlock321(block.data(), block.size(), untouched));
    EXPECT_TRUE(untouched[1].empty());
}

TEST(WindowAnalysis, TheShapesGiveTheUnroundedFrameAndTheirSizes) {
    const std::string path = platform::JoinPath(tltest::SandboxDir(), "narrow.k3d");
    test::WriteBoxWindow(path, "window", 799.5f, 1200.25f, 100);
    CCrtDataList record;
    record.analysis.depth = 77; // the caller's, left alone
    AnalyseWindowShape(1200, 799, path, record);
    const WindowAnalysis& a = record.analysis;
    EXPECT_NEAR(a.width, 799.5, 1e-3);
    EXPECT_NEAR(a.height, 1200.25, 1e-3);
    EXPECT_NEAR(a.frameLeft, -399.75, 1e-3);
    EXPECT_NEAR(a.frameRight, 399.75, 1e-3);
    EXPECT_NEAR(a.frameBottom, 100, 1e-3);
    EXPECT_NEAR(a.frameTop, 1300.25, 1e-3);
    EXPECT_EQ(a.depth, 77);

    // Without a readable file the given sizes stand and no old frame is left behind.
    for (const std::string& bad : {path + ".none", std::string()}) {
        AnalyseWindowShape(900, 600, bad, record);
        EXPECT_EQ(record.analysis.width, 600) << bad;
        EXPECT_EQ(record.analysis.height, 900) << bad;
        EXPECT_EQ(record.analysis.frameLeft, 0) << bad;
        EXPECT_EQ(record.analysis.frameTop, 0) << bad;
    }
}

TEST(PartsInfo, ModelFileGivesItsBoxAndMountingHeight) {
    const std::string path = platform::JoinPath(tltest::SandboxDir(), "shaku.k3d");
    Kxi_Initialize();
    ASSERT_EQ(Kxi_SetUnit(KX_UNIT_SHAKU), 0);
    const int32_t part = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(part, "window");
    const KxVec3 pos{0, 0, 3}, rot{0, 0, 0}, scale{1, 1, 1};
    Kxi_SetPartsOffset(part, &pos, &rot, &scale);
    ASSERT_EQ(Kxi_SaveFile(part, path.c_str(), "comment", 0, 3), 0);
    Kxi_Terminate();

    PartsInfoRecord r;
    ASSERT_TRUE(LoadPartsInfo(path, r));
    EXPECT_NEAR(r.mountingHeight, 909.09, 0.01);
    EXPECT_EQ(r.texts[11], "window");
    PartsInfoRecord missing;
    EXPECT_FALSE(LoadPartsInfo(path + ".none", missing));
}

} // namespace
} // namespace drapewiz
