// The thumbnail grid, the self-drawn controls, the sample list and folder search, the log.
#include "fixtures.h"

#include "dlgkit/CSampleVidiviDlg.h"
#include "dlgkit/CThumbnailView.h"
#include "dlgkit/CustomControls.h"
#include "dlgkit/DlgkitApp.h"
#include "dlgkit/FolderItems.h"
#include "dlgkit/helpers.h"
#include "dlgkit/resources.h"

#include <tlos/acp.h>
#include <tlos/registry.h>

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace dlgkit;
using dlgtest::Spit;

namespace {
// What the view's frame and its scroll bar (shown or not) take from its width.
int BarRoom(CThumbnailView& view) {
    // A hidden bar leaves the viewport wider, so its style extent is added back. With a frame of 2
    // pixels in total and a bar of 16, the result is 18 in both cases: 18 + 0 while the bar shows,
    // 2 + 16 while it does not.
    const int bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view.verticalScrollBar());
    return view.width() - view.viewport()->width() + (view.verticalScrollBar()->isVisible() ? 0 : bar);
}

// The view is a child of `owner`, whose destructor deletes it, so the raw pointer needs no delete.
// The notification lambda holds `this`, so a fixture must stay where it was built: a copy's view
// would still write into the first one's `codes`.
struct ViewFixture {
    QWidget owner;
    CThumbnailView* view = new CThumbnailView(&owner);
    std::vector<int> codes;
    explicit ViewFixture(int count, QSize size = QSize(300, 400)) {
        owner.resize(600, 600);
        owner.show();
        view->Create(QRect(QPoint(0, 0), size), &owner, 32771);
        // The grid lays out in its viewport less the scroll bar's room: give that the width
        // asked for.
        view->resize(size.width() + BarRoom(*view), size.height());
        // Hooked up before the items are added, so a notification sent while filling the view
        // would show up in `codes` too.
        view->OnNotify = [this](int c) { codes.push_back(c); };
        for (int i = 0; i < count; ++i)
            view->AddBitmap(QImage(64, 64, QImage::Format_RGB32), QString::number(i), unsigned(i), 64, 64);
        view->RecalcLayout();
    }
    // `GetImageRect` answers in the coordinates of the whole scrolled content. Taking off the
    // scroll origin turns that into a viewport point, which is what the mouse events need once the
    // view has scrolled.
    QPoint Centre(int index) {
        const QRect r = view->GetImageRect(index, QImage(64, 64, QImage::Format_RGB32));
        return r.center() - QPoint(0, view->ScrollOriginY());
    }
};
} // namespace

TEST(DlgkitThumbnailView, LayoutRowsAndSelection) {
    ViewFixture empty(0);
    EXPECT_EQ(empty.view->LastRow(), 0);
    // With no items there is no last index to clamp to, so the selection stays at -1.
    empty.view->SetCurSel(5);
    EXPECT_EQ(empty.view->GetCurSel(), -1);

    // Four columns of 64 fit a viewport of 4 × 64 + 3 × 4 + 2 × 4 pixels.
    ViewFixture f(10, QSize(4 * 64 + 3 * 4 + 2 * 4, 300));
    EXPECT_EQ(f.view->Columns(), 4);
    // Ten items in four columns fill rows 0, 1 and 2; `LastRow` is an index, not a count.
    EXPECT_EQ(f.view->LastRow(), 2);
    // An index past the end is clamped to the last item, 99 to 9, while a negative one other than
    // -1 is ignored below. Only the first call changes the selection, hence the single code 1.
    f.view->SetCurSel(99);
    EXPECT_EQ(f.view->GetCurSel(), 9);
    f.view->SetCurSel(-7);
    EXPECT_EQ(f.view->GetCurSel(), 9);
    EXPECT_EQ(f.codes, std::vector<int>{1});
    // Item 9 lies in row 9 / 4 = 2, and that row becomes the first visible one.
    f.view->ScrollToItem(9);
    EXPECT_EQ(f.view->FirstVisibleRow(), 2);
    f.view->RemoveAll();
    EXPECT_EQ(f.view->GetCurSel(), 9); // owners select -1 first

    // 40 pixels cannot hold even one 64-pixel cell. The column count must still not drop to 0, as
    // item positions are worked out from it, and a lone column has no gap to share out.
    ViewFixture narrow(3, QSize(40, 300));
    EXPECT_EQ(narrow.view->Columns(), 1);
    EXPECT_EQ(narrow.view->ColumnGap(), 0);
}

// The scroll bar shows only while there is a row to scroll to, and its coming does not change
// the columns.
TEST(DlgkitThumbnailView, TheScrollBarShowsOnlyWithRowsToScrollTo) {
    // Two items fill half of the only row, so there is nothing to scroll to.
    ViewFixture few(2, QSize(4 * 64 + 3 * 4 + 2 * 4, 300));
    QApplication::processEvents();
    EXPECT_FALSE(few.view->verticalScrollBar()->isVisible());
    EXPECT_EQ(few.view->Columns(), 4);
    // 32 items make eight rows of four, more than 300 pixels can show.
    for (int i = 0; i < 30; ++i)
        few.view->AddBitmap(QImage(64, 64, QImage::Format_RGB32), QString(), 0, 64, 64);
    few.view->RecalcLayout();
    QApplication::processEvents();
    EXPECT_TRUE(few.view->verticalScrollBar()->isVisible());
    // Laying out again with the bar now visible is the case that could go wrong: if the bar's
    // width were taken off only while it shows, the fourth column would be lost here.
    few.view->RecalcLayout();
    EXPECT_EQ(few.view->Columns(), 4);
}

TEST(DlgkitThumbnailView, TheSettingsConstructorLaysOutWithItsArguments) {
    QWidget owner;
    owner.resize(600, 600);
    // Cells of 0 × 0 are 64 × 64; no captions; margins 10 and 6, gaps 20 (minimum), 20, 3, 7.
    auto* view = new CThumbnailView(0, 0, false, CThumbnailView::DT_CENTER, 20, 10, 6, 20, 20, 3, 7,
                                    &owner);
    owner.show();
    view->Create(QRect(0, 0, 300, 400), &owner, 32771);
    // The resize leaves 300 pixels for the grid after frame and bar, the width the column sums
    // below start from.
    view->resize(300 + BarRoom(*view), 400);
    for (int i = 0; i < 5; ++i)
        view->AddBitmap(QImage(64, 64, QImage::Format_RGB32), QString::number(i), unsigned(i), 64, 64);
    view->RecalcLayout();
    EXPECT_EQ(view->CellWidth(), 64);
    EXPECT_EQ(view->CellHeight(), 64);
    EXPECT_FALSE(view->CaptionsShown());
    EXPECT_EQ(view->TextFormat(), CThumbnailView::DT_CENTER);
    // The font height is the caption font's cell height (ascent plus descent), as a logical
    // font's positive height is: the largest size whose cell fits 20 pixels.
    QFont caption = view->CaptionFont();
    // These checks pin the font size from both sides: the chosen size fits in 20 pixels and the
    // next one up does not. The pixel size itself stays below 20 because the cell height also
    // covers the descent.
    EXPECT_LE(QFontMetrics(caption).height(), 20);
    EXPECT_LT(caption.pixelSize(), 20);
    caption.setPixelSize(caption.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(caption).height(), 20);
    // (300 - 2 × 10 + 20) / (64 + 20) = 3 columns, 300 - 20 - 3 × 64 = 88 shared by 2 gaps.
    EXPECT_EQ(view->Columns(), 3);
    EXPECT_EQ(view->ColumnGap(), 44);
    EXPECT_EQ(view->RowPitch(), 64 + 7); // no caption: cell and row gap only
    const QImage pic(64, 64, QImage::Format_RGB32);
    // Item 4 in three columns is row 1, column 1, so its corner is x = 10 + 108 = 118 and y = 6 +
    // 71 = 77. The picture is as large as the cell, so centring adds no offset.
    EXPECT_EQ(view->GetImageRect(4, pic).topLeft(), QPoint(10 + (64 + 44), 6 + 71));

    // This view has no owner and `Create` is not called, so the values read here come straight
    // from the constructor.
    CThumbnailView sized(80, 50, true, 0x2810, 12, 4, 4, 4, 4, 2, 4);
    EXPECT_EQ(sized.CellWidth(), 80);
    EXPECT_EQ(sized.CellHeight(), 50);
    EXPECT_TRUE(sized.CaptionsShown());
}

// The codes are checked in order. A left press sends 3, followed by 1 only if the selection
// changes; a release without a drag sends 7, a drag 5, a right press 10, a double click 2 and the
// Delete key 11.
TEST(DlgkitThumbnailView, ClicksDragsAndKeysNotifyTheOwner) {
    ViewFixture f(6);
    QWidget* vp = f.view->viewport();
    const QPoint p = f.Centre(1);
    QTest::mousePress(vp, Qt::LeftButton, {}, p);
    // Four pixels of travel still count as a click; the five pixels of the next case start a drag.
    QTest::mouseMove(vp, p + QPoint(4, 0));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p + QPoint(4, 0));
    EXPECT_EQ(f.codes, (std::vector<int>{3, 1, 7}));
    EXPECT_EQ(f.view->GetCurSel(), 1);
    f.codes.clear();
    // Item 1 is already selected, so this press sends 3 without a 1.
    QTest::mousePress(vp, Qt::LeftButton, {}, p);
    // Built by hand so that the event states the left button as held. The changed button is
    // `NoButton`, as for every move event; the held buttons are a separate argument.
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(5, 0)), vp->mapToGlobal(QPointF(p + QPoint(5, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, p + QPoint(5, 0));
    EXPECT_EQ(f.codes, (std::vector<int>{3, 5})); // a drag, no click
    f.codes.clear();
    QTest::mousePress(vp, Qt::LeftButton, {}, f.Centre(2));
    // The left press has already selected item 2, so the right press adds only 10.
    QTest::mousePress(vp, Qt::RightButton, {}, f.Centre(2));
    EXPECT_EQ(f.codes, (std::vector<int>{3, 1, 10}));
    f.codes.clear();
    QTest::mouseDClick(vp, Qt::LeftButton, {}, f.Centre(0));
    // Code 1 has to be the last one sent, so the 2 looked for on the next line comes before it:
    // the owner hears of the double click before the final selection notice.
    EXPECT_EQ(f.codes.back(), 1);
    EXPECT_NE(std::find(f.codes.begin(), f.codes.end(), 2), f.codes.end());
    f.codes.clear();
    // Sent to the view itself, not to the viewport that receives the mouse events.
    QTest::keyClick(f.view, Qt::Key_Delete);
    EXPECT_EQ(f.codes, std::vector<int>{11});
}

TEST(DlgkitThumbnailView, TheVerticalWheelScrollsOneRowAndASidewaysTurnNone) {
    ViewFixture f(40, QSize(4 * 64 + 3 * 4 + 2 * 4, 200));
    ASSERT_EQ(f.view->Columns(), 4);
    // Makes sure two steps down are possible, so that the row counts below are not cut short by
    // the end of the list.
    ASSERT_GT(f.view->LastRow(), 2);
    QWidget* vp = f.view->viewport();
    const QPointF at(20, 20);
    // The turn goes in as the angle delta, with an empty pixel delta. 120 is one notch of a usual
    // wheel; negative y scrolls down.
    auto wheel = [&](QPoint delta, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      phase, false);
        QApplication::sendEvent(vp, &e);
    };
    wheel(QPoint(0, -120));
    EXPECT_EQ(f.view->FirstVisibleRow(), 1);
    wheel(QPoint(0, -120));
    EXPECT_EQ(f.view->FirstVisibleRow(), 2);
    // Neither of these two events has a vertical part. A handler that took every delta that is not
    // positive for a downward turn would move to row 3 here.
    wheel(QPoint(-120, 0)); // tilted sideways
    wheel(QPoint(0, 0), Qt::ScrollEnd); // a touchpad lifting off
    EXPECT_EQ(f.view->FirstVisibleRow(), 2);
    wheel(QPoint(0, 120));
    EXPECT_EQ(f.view->FirstVisibleRow(), 1);
}

TEST(DlgkitThumbnailView, FileItemsDecodeTheirPictureAndCacheIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dlgtest::MakeModel(dir.path() + "/a.k3d", "c", 200, 100));
    ASSERT_TRUE(dlgtest::MakeZrd(dir.path() + "/p.zrd", "plan"));
    ViewFixture f(0);
    f.view->SetImageSize(128, 128);
    // With caching on, the decoded picture takes the place of the file entry, which is why item 0
    // reports `kBitmap` once its picture has been fetched.
    f.view->SetCacheImages(true);
    f.view->AddFile(dir.path() + "/a.k3d", "a", 1, CThumbnailView::kModelFile);
    f.view->AddFile(dir.path() + "/p.zrd", "p", 2, CThumbnailView::kPlanFile);
    // `AddFile` takes a path that does not exist; the failure shows only when the picture is asked
    // for, as a null image.
    f.view->AddFile(dir.path() + "/gone.k3d", "gone", 1, CThumbnailView::kModelFile);
    // 200 × 100 is scaled by 128 / 200 = 0.64 to fit the square and keeps its proportions: 128 ×
    // 64.
    EXPECT_EQ(f.view->GetItemBitmap(0).size(), QSize(128, 64));
    EXPECT_EQ(f.view->GetItemKind(0), CThumbnailView::kBitmap);
    EXPECT_EQ(f.view->GetItemBitmap(1).size(), QSize(128, 85));
    EXPECT_TRUE(f.view->GetItemBitmap(2).isNull());
    // A space goes in where half-width katakana meets the Latin letter; full-width katakana before
    // the same letters is left as it is.
    EXPECT_EQ(CThumbnailView::InsertBreakSpace(QStringLiteral("ｿﾌｧｾｯﾄA004")),
              QStringLiteral("ｿﾌｧｾｯﾄ A004"));
    EXPECT_EQ(CThumbnailView::InsertBreakSpace(QStringLiteral("ソファA004")), QStringLiteral("ソファA004"));
}

TEST(DlgkitControls, ImageButtonPicksItsBitmapByState) {
    QWidget owner;
    CImageButtonEx b;
    b.Create(QRect(0, 0, 100, 20), &owner, 1042);
    // normal 232, hover none, pressed 233, disabled 232, checked 233, checked hover none,
    // checked pressed 233, checked disabled none: two bitmaps shared by six states.
    EXPECT_EQ(b.LoadBitmaps({232, 0, 233, 232, 233, 0, 233, 0}), 1);
    // The state numbers follow the order of the list given to `LoadBitmaps`: 0 normal, 1 hover, 2
    // pressed, 3 disabled, and 4 to 7 the same four while checked.
    EXPECT_EQ(b.ChosenState(), 0);
    b.SetChecked(true);
    EXPECT_EQ(b.ChosenState(), 4);
    b.setEnabled(false);
    // State 7, checked and disabled, has no bitmap, so the button falls back to plain disabled and
    // not to checked.
    EXPECT_EQ(b.ChosenState(), 3);
    b.setEnabled(true);
    int clicks = 0;
    b.OnClick = [&] { ++clicks; };
    owner.show();
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(b.ChosenState(), 6);
    // A press alone does not count: x = 500 is outside the 100-pixel button, so `OnClick` is not
    // called.
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(500, 5)); // released outside
    EXPECT_EQ(clicks, 0);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.LoadBitmaps({999, 0, 0, 0, 0, 0, 0, 0}), 0);
}

TEST(DlgkitControls, ImageButtonLoadsItsBitmapsByResourceName) {
    QWidget owner;
    CImageButtonEx b;
    b.Create(QRect(0, 0, 100, 20), &owner, 1042);
    // The names of the same two bitmaps as by number; equal names share, empty ones are not given.
    EXPECT_EQ(b.LoadBitmaps({QStringLiteral("#232"), QString(), QStringLiteral("#233"),
                             QStringLiteral("#232"), QStringLiteral("#233"), QString(),
                             QStringLiteral("#233"), QString()}),
              1);
    EXPECT_EQ(b.ChosenState(), 0);
    b.SetChecked(true);
    EXPECT_EQ(b.ChosenState(), 4);
    b.setEnabled(false);
    EXPECT_EQ(b.ChosenState(), 3);
    // A name that is no number of the library, or a missing normal picture, fails.
    EXPECT_EQ(b.LoadBitmaps({QStringLiteral("#232"), QStringLiteral("OPEN"), QString(), QString(),
                             QString(), QString(), QString(), QString()}),
              0);
    // The form is right but there is no bitmap 999, and without a normal picture the whole load
    // fails.
    EXPECT_EQ(b.LoadBitmaps({QStringLiteral("#999"), QString(), QString(), QString(), QString(),
                             QString(), QString(), QString()}),
              0);
    // The digits must run to the end of the name; `#23x` is not read as 23.
    EXPECT_EQ(b.LoadBitmaps({QStringLiteral("#23x"), QString(), QString(), QString(), QString(),
                             QString(), QString(), QString()}),
              0);
    EXPECT_EQ(LoadBitmapResource(QStringLiteral("#232")).size(), LoadBitmapResource(232).size());
    // Without the leading `#` the digits are not taken for a number, so nothing is found.
    EXPECT_TRUE(LoadBitmapResource(QStringLiteral("232")).isNull());
}

TEST(DlgkitControls, CustomComboFaceButtonAndDisabledParent) {
    QTemporaryDir dir;
    QWidget owner;
    CCustomCombo c(&owner);
    c.addItems({"指定なし", "3LDK", "4LDK"});
    // Without a picture the drop button is as wide as a scroll bar; once picture 0 is set it takes
    // that picture's width, here 30.
    EXPECT_EQ(c.ButtonWidth(), c.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QImage pic(30, 18, QImage::Format_RGB32);
    pic.fill(Qt::red);
    pic.save(dir.path() + "/down.bmp");
    EXPECT_EQ(c.SetButtonPictureFile(0, dir.path() + "/down.bmp"), 1);
    // Picture slots run from 0 to 2, so 3 is refused even though the file loads.
    EXPECT_EQ(c.SetButtonPictureFile(3, dir.path() + "/down.bmp"), 0);
    EXPECT_EQ(c.ButtonWidth(), 30);
    // Only the parent is disabled; the combo must paint by its effective state, not by a flag of
    // its own.
    owner.setEnabled(false);
    EXPECT_EQ(c.PaintState(), CCustomCombo::kDisabled);
    owner.setEnabled(true);
    c.setCurrentIndex(1);
    // While the list is open the face keeps the text it had at opening, although the current index
    // already moves. Closing the list brings the face up to date.
    c.showPopup();
    c.setCurrentIndex(2); // moving through the open list
    EXPECT_EQ(c.FaceText(), "3LDK");
    c.hidePopup();
    EXPECT_EQ(c.FaceText(), "4LDK");
}

TEST(DlgkitControls, CustomComboPaintsItsFramesAndARaisedDropButton) {
    QWidget owner;
    CCustomCombo c(&owner);
    c.addItems({"3LDK"});
    c.setCurrentIndex(0);
    c.resize(120, 24);
    // Every system colour the face uses told apart, the window behind it too.
    QPalette pal = c.palette();
    const QColor window(10, 200, 10), button(200, 180, 40), light(250, 250, 250),
        midlight(220, 220, 120), dark(120, 20, 120), mid(60, 60, 200), shadow(30, 0, 0),
        arrow(0, 0, 250);
    // Setting a role without naming a group covers the active, inactive and disabled groups alike.
    // The comparison with the disabled control at the end relies on that.
    pal.setColor(QPalette::Window, window);
    pal.setColor(QPalette::Button, button);
    pal.setColor(QPalette::Light, light);
    pal.setColor(QPalette::Midlight, midlight);
    pal.setColor(QPalette::Dark, dark);
    pal.setColor(QPalette::Mid, mid);
    pal.setColor(QPalette::Shadow, shadow);
    pal.setColor(QPalette::ButtonText, arrow);
    pal.setColor(QPalette::WindowText, arrow);
    c.setPalette(pal);
    const auto at = [](const QImage& img, int x, int y) { return QColor(img.pixel(x, y)); };
    const QImage face = c.grab().toImage();
    // Sunken: button shadow outside at top and left, highlight at bottom and right; dark shadow
    // and face one pixel in.
    EXPECT_EQ(at(face, 5, 0), dark);
    EXPECT_EQ(at(face, 0, 5), dark);
    EXPECT_EQ(at(face, 5, 23), light);
    EXPECT_EQ(at(face, 119, 5), light);
    EXPECT_EQ(at(face, 5, 1), shadow);
    EXPECT_EQ(at(face, 5, 22), button);
    EXPECT_EQ(at(face, 5, 5), QColor(Qt::white));
    // The drop button fills the right strip of the inner area with a raised face.
    const int bw = c.ButtonWidth();
    // The frame takes two pixels on each side, leaving rows 2 to 21 for the strip. A button 16
    // wide would cover x = 102 to 117.
    const QRect strip(120 - 2 - bw, 2, bw, 20);
    // Sample points lie a few pixels along each edge, clear of the corners where two edge colours
    // meet.
    EXPECT_EQ(at(face, strip.left() + 4, strip.top()), midlight);
    EXPECT_EQ(at(face, strip.left() + 4, strip.top() + 1), light);
    EXPECT_EQ(at(face, strip.left() + 4, strip.bottom()), shadow);
    EXPECT_EQ(at(face, strip.left() + 4, strip.bottom() - 1), dark);
    EXPECT_EQ(at(face, strip.right(), strip.top() + 5), shadow);
    EXPECT_EQ(at(face, strip.left() + 2, strip.top() + 2), button);
    EXPECT_EQ(at(face, strip.right() - 2, strip.bottom() - 2), button);
    // Window pixels are counted over the whole strip, but arrow pixels only inside the two-pixel
    // edges, where any colour other than the button's must belong to the arrow.
    int windowPixels = 0, arrowPixels = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x) {
            windowPixels += at(face, x, y) == window;
            arrowPixels += strip.adjusted(2, 2, -2, -2).contains(x, y) && at(face, x, y) != button;
        }
    EXPECT_EQ(windowPixels, 0) << "the window shows through the drop button";
    EXPECT_GT(arrowPixels, 0) << "the drop button has no arrow";
    // The button looks the same when the control is disabled.
    c.setEnabled(false);
    const QImage disabled = c.grab().toImage();
    // Only the strip is compared, since the rest of the face may change when disabled.
    EXPECT_EQ(disabled.copy(strip), face.copy(strip));
}

TEST(DlgkitSamples, SampleListLinesAndNumbers) {
    QTemporaryDir dir;
    // `fields` counts the path as well, so 24 gives a path and 23 numbers. The first number can be
    // chosen; the others are 0.
    auto line = [](const std::string& path, int fields, const std::string& first = "1") {
        std::string s = path;
        for (int i = 1; i < fields; ++i)
            s += "," + (i == 1 ? first : std::string("0"));
        return s;
    };
    std::string csv = "; comment\n\n" + line("a.k3d", 24) + "\r\n" + line("b.k3d", 23) + "\n" +
                      line("c.k3d", 25) + "\n" + line("d.k3d", 24, "  -7x") + "\n" +
                      line("e.k3d", 24, "none") + "\n" + line(std::string(5000, 'L') + ".k3d", 24) +
                      "\n" + line("\x95\x5c\\f.k3d", 24); // 表\f.k3d in the system code page
    Spit(dir.path() + "/Sample.csv", csv);
    const auto list = LoadSampleList(dir.path() + "/Sample.csv", dir.path());
    // The comment, the blank line and the lines of 23 and 25 fields are dropped, which leaves a,
    // d, e, the long name and the last one.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].path, dir.path() + "/a.k3d");
    EXPECT_EQ(list[0].numbers[0], 1);
    // Leading blanks are skipped and reading stops at the first character that is not a digit, so
    // `  -7x` gives -7 and `none` gives 0.
    EXPECT_EQ(list[1].numbers[0], -7);
    EXPECT_EQ(list[2].numbers[0], 0);
    // The folder, one slash, then 5000 letters and the 4 of `.k3d`: long lines are not cut.
    EXPECT_EQ(list[3].path.size(), dir.path().size() + 1 + 5004);
    // The second byte of 表 has the value of a backslash. Separators must be replaced after
    // decoding; done on the raw bytes, it would split the character.
    EXPECT_EQ(list[4].path, dir.path() + "/表/f.k3d");
    EXPECT_TRUE(LoadSampleList(dir.path() + "/missing.csv", dir.path()).empty());

    std::array<int32_t, 23> filter{};
    // A 0 in the filter accepts any number at that place, so an all-zero filter matches every
    // entry. Once the first place is 1, the entry read from `none` no longer matches.
    EXPECT_TRUE(MatchesFilter(filter, list[0]));
    filter[0] = 1;
    EXPECT_TRUE(MatchesFilter(filter, list[0]));
    EXPECT_FALSE(MatchesFilter(filter, list[2]));
    EXPECT_EQ(ReadNumber(" +12ab"), 12);
    // A number too large for 32 bits stops at the maximum instead of wrapping round.
    EXPECT_EQ(ReadNumber("99999999999"), INT32_MAX);
}

TEST(DlgkitSamples, ComboDefinitions) {
    QTemporaryDir dir;
    // Encoded to the system code page first, because the items hold Japanese text and the loader
    // expects that encoding.
    Spit(dir.path() + "/SampleCombo.ini", acp::Encode(
         "; combos\n[Bitmap]\nDefault=cd.bmp\nDown=cdd.bmp\n\n"
         "[Combo.Rooms]\nx=10\ny=20\nWidth=100\nHeight=200\nItems=指定なし,1部屋,2部屋\n\n"
         "[Combo.Floor]\n[Combo.Ignored]\nx=5\nItems=a,b\nEnabled=FALSE\n"));
    const auto defs = LoadComboSettings(dir.path() + "/SampleCombo.ini", "/prog/Bitmap/");
    // `[Combo.Floor]` has no keys and gives no entry, so the second definition is the section with
    // x = 5.
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].x, 10);
    EXPECT_EQ(defs[0].height, 200);
    EXPECT_EQ(defs[0].items, (QStringList{"指定なし", "1部屋", "2部屋"}));
    // The folder is put directly before the file name, so it is passed with its trailing slash.
    // The `[Bitmap]` section names no third picture, which leaves slot 2 empty.
    EXPECT_EQ(defs[0].pictures[0], "/prog/Bitmap/cd.bmp");
    EXPECT_EQ(defs[0].pictures[2], "");
    // A section without an `Enabled` key counts as enabled.
    EXPECT_TRUE(defs[0].enabled);
    EXPECT_EQ(defs[1].x, 5);
    EXPECT_FALSE(defs[1].enabled);
}

TEST(DlgkitSamples, FolderSearchFollowsTheLevelConditions) {
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString chain[] = {root, root + "/一戸建て住宅", root + "/一戸建て住宅/20坪未満",
                             root + "/一戸建て住宅/20坪未満/夫婦",
                             root + "/一戸建て住宅/20坪未満/夫婦/北向き"};
    // One file at each depth, m0 in the root down to m4 in the fourth level of folders.
    int n = 0;
    for (const QString& d : chain)
        Spit(d + QStringLiteral("/m%1.k3d").arg(n++), "x");
    Spit(root + "/一戸建て住宅/20坪未満/夫婦＋子供/c.k3d", "x");
    Spit(root + "/01_一戸建て住宅/p.zrd", "x");
    Spit(root + "/マンション/m0.d3u", "x"); // same title as a listed file
    // One condition per folder level below the root; an empty name lets every folder of its level
    // through.
    std::vector<mdFolderCondition> cond(4);
    cond[0].m_Name = "一戸建て住宅";
    cond[1].m_Name = "20坪未満";
    CFileItemList items;
    // The seven are m0 to m4, c.k3d and p.zrd. The folder `01_一戸建て住宅` passes the first condition
    // despite its number prefix, while `マンション` is not entered.
    EXPECT_EQ(SearchFolder(root, 0, cond, items), 7);
    cond[2].m_Name = "夫婦";
    items.clear();
    EXPECT_EQ(SearchFolder(root, 0, cond, items), 6); // 夫婦＋子供 is not descended
    for (const CFileItem& it : items)
        EXPECT_FALSE(it.m_Path.contains("子供"));
    // With the first level open, `マンション` is searched too and its m0.d3u meets the title of the
    // root's m0.k3d.
    cond[0].m_Name.clear();
    items.clear();
    SearchFolder(root, 0, cond, items);
    int m0 = 0;
    for (const CFileItem& it : items)
        m0 += GetFileTitle(it.m_Path) == "m0";
    EXPECT_EQ(m0, 1); // plan titles are listed once, the first found
}

TEST(DlgkitLog, LineFormatFileNameAndKeyHandling) {
    // The log state is shared by the whole process; the reset makes sure that no key or folder
    // from an earlier test is still set.
    ResetAppForTests();
    const QDateTime when(QDate(2012, 2, 9), QTime(13, 5, 7));
    // One-digit parts of the date and time are padded with a blank, those in the file name with a
    // zero.
    EXPECT_EQ(FormatLogLine("CFileMoveDialog::OnOK", when),
              "dlgkit.dll CFileMoveDialog::OnOK : 2012/ 2/ 9 13: 5: 7 0");
    EXPECT_EQ(LogFileName(when.date()), "vidivi20120209.log");

    const char* key = "Software\\Vardello\\LogTest";
    platform::RegSetDword(platform::HKEY_CURRENT_USER, std::string(key) + "\\Environment", "Logging", 1);
    // A fixed clock makes both the line and the file name predictable. It refers to the local
    // `when`, so it must not be used after this test ends.
    SetLogClockForTests([&] { return when; });
    WriteLog("before any key"); // no key: nothing, and no set-up
    EXPECT_FALSE(App().logReady);
    SetLoggingKey(key);
    WriteLog("ログの行");
    // The first write with a key does the set-up. The test stops here if that failed, as the file
    // path below is built from the folder it sets.
    ASSERT_TRUE(App().logReady);
    const QString file = App().logFolder + "/vidivi20120209.log";
    EXPECT_TRUE(App().logFolder.endsWith("/Vardello/TESSALINE"));
    // The system code page, one line each.
    const std::string first = "dlgkit.dll \x83\x8d\x83\x4f\x82\xcc\x8d\x73 : 2012/ 2/ 9 13: 5: 7 0\r\n";
    EXPECT_EQ(dlgtest::Slurp(file), first);
    // A parts-move call with a null key clears the key: writes stop until a key comes again.
    SetLoggingKey(QString());
    WriteLog("after the null key");
    EXPECT_EQ(dlgtest::Slurp(file), first);
    SetLoggingKey(key);
    WriteLog("again");
    // The new line is appended; neither the pause nor setting the key again starts the file
    // afresh.
    EXPECT_EQ(dlgtest::Slurp(file), first + "dlgkit.dll again : 2012/ 2/ 9 13: 5: 7 0\r\n");
    ResetAppForTests();
}
