/*
 * Shows pictures with titles under them in a grid of equal cells that scrolls by pixels. Layout
 * settles the cell size and column count and then sets the scroll range; painting, resizing,
 * presses and EnsureVisible run it first, because PictureRect and IndexAt rely on its results.
 * Positions are worked out in unscrolled coordinates, and the scroll bar's value is taken off when
 * drawing and added back when a point is looked up. Mouse actions change the selection and go out
 * as codes through Post.
 */
#include "drapewiz/TitledPicsWnd.h"

#include "drapewiz/ThumbnailView.h"

#include <classlib/DialogUnits.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace drapewiz {

CTitledPicsWnd::CTitledPicsWnd(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(p);
    ui::InstallDialogFontSubstitutions();
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(12);
    setFont(f);
}

bool CTitledPicsWnd::Create(const QRect& rect, QWidget* parent, int id) {
    setParent(parent);
    setGeometry(rect);
    controlId = id;
    setObjectName(QString::number(id));
    show();
    return true;
}

int CTitledPicsWnd::AddPicture(const QImage& picture, const std::string& title,
                               const std::string& tag, uint32_t userValue) {
    // Kind 1 carries its picture with it; kind 4, used by AddFile, carries a path that is read
    // whenever the picture is needed.
    items_.push_back({1, title, tag, picture, {}, userValue});
    // One titled item is enough to reserve title room in every cell, which keeps the pictures of a
    // row aligned.
    if (!title.empty())
        titleLines_ = 1;
    layoutDone_ = false;
    viewport()->update();
    return count() - 1;
}

int CTitledPicsWnd::AddFile(const std::string& path, const std::string& title,
                            const std::string& tag, uint32_t userValue) {
    items_.push_back({4, title, tag, {}, path, userValue});
    if (!title.empty())
        titleLines_ = 1;
    layoutDone_ = false;
    viewport()->update();
    return count() - 1;
}

void CTitledPicsWnd::RemoveAll() {
    items_.clear();
    layoutDone_ = false;
    viewport()->update();
}

// The range is checked because RemoveAll leaves selected_ alone, so it can point past the list;
// the tag is then empty.
std::string CTitledPicsWnd::GetCurSelTag() const {
    return selected_ >= 0 && selected_ < count() ? items_[size_t(selected_)].tag : std::string();
}

// An index out of range gives 0, which a caller cannot tell from a stored 0.
uint32_t CTitledPicsWnd::GetUserValue(int index) const {
    return index >= 0 && index < count() ? items_[size_t(index)].userValue : 0;
}

// Delivered from the event loop after the present handler is done, and dropped if the window is
// destroyed before then.
void CTitledPicsWnd::Post(int code) {
    QMetaObject::invokeMethod(
        this,
        [this, code] {
            if (notify)
                notify(code, controlId);
        },
        Qt::QueuedConnection);
}

// Reads and scales the file anew on each call, and both AutoLayout and every paint call it per
// item, so long lists of file items are costly. A file that cannot be read gives a white picture,
// not a null one.
QImage CTitledPicsWnd::PictureOf(const Item& item) const {
    if (item.kind == 4)
        return ScaleDibToBitmap(ReadHeadBitmap(item.path), filePictureWidth, filePictureHeight);
    return item.picture;
}

int CTitledPicsWnd::CharHeight() const {
    return QFontMetrics(font()).boundingRect('X').height();
}

int CTitledPicsWnd::UsableWidth() const {
    const QScrollBar* bar = verticalScrollBar();
    // Room is kept for a scroll bar that is not there yet.
    if (bar->minimum() == 0 && bar->maximum() == 0)
        return viewport()->width() - (style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    return viewport()->width();
}

// Sizes all cells from the largest picture and spreads them over the width. With 282 usable and a
// largest picture of 80 x 60, 282 / 92 gives 3 columns of 94. This overwrites cellWidth and
// cellHeight, so Layout afterwards keeps these sizes and only recounts the columns.
void CTitledPicsWnd::AutoLayout() {
    const int usable = UsableWidth();
    int w = 0, h = 0;
    for (const Item& item : items_) {
        const QImage picture = PictureOf(item);
        if (picture.isNull())
            break;
        w = std::max(w, picture.width());
        h = std::max(h, picture.height());
    }
    // Twelve pixels around the largest picture, and two title lines under it.
    columns_ = std::max(usable / (w + 12), 1);
    cellWidth = usable / columns_;
    cellHeight = h + 12 + 2 * CharHeight();
}

void CTitledPicsWnd::Layout() {
    // -1 in either size means it has not been set, and then both are measured.
    if (cellWidth == -1 || cellHeight == -1)
        AutoLayout();
    else
        columns_ = std::max(UsableWidth() / std::max(cellWidth, 1), 1);
    UpdateScrollSizes();
}

void CTitledPicsWnd::UpdateScrollSizes() {
    const int ch = std::max(cellHeight, 1);
    const int rows = (count() + columns_ - 1) / columns_;
    QScrollBar* bar = verticalScrollBar();
    // The range is in pixels while the steps are whole rows: 5 rows of 120 in a viewport of 250
    // scroll from 0 to 350. A new range can show or hide the bar, and the viewport's change of
    // size then leads back to Layout through resizeEvent.
    bar->setRange(0, std::max(rows * ch - viewport()->height(), 0));
    bar->setPageStep(ch);
    bar->setSingleStep(ch);
    layoutDone_ = true;
}

// Stretched pictures fill the cell less its margins and title room, whatever w and h are. Others
// are centred: a picture of 80 x 60 in a cell of 100 x 120, with no margin and a title line of 10,
// lands 10 across and 20 down.
QRect CTitledPicsWnd::PictureRect(int i, int w, int h) const {
    const int cw = cellWidth, chh = cellHeight;
    const int t = titleLines_ * CharHeight();
    const int col = i % columns_, row = i / columns_;
    if (stretch)
        return {margin + col * cw, margin + row * chh, cw - 2 * margin, chh - 2 * margin - 2 * t};
    return {col * cw + (cw - w) / 2 + margin, (chh - h - 2 * t) / 2 + margin + row * chh, w, h};
}

int CTitledPicsWnd::scrollRow() const {
    const int chh = cellHeight;
    return chh > 0 ? verticalScrollBar()->value() / chh : 0;
}

void CTitledPicsWnd::paintEvent(QPaintEvent*) {
    // PictureRect divides by columns_ and uses the cell sizes, so both must be settled before any
    // item is placed.
    Layout();
    QPainter p(viewport());
    p.translate(0, -verticalScrollBar()->value());
    const int chh = cellHeight;
    for (int i = 0; i < count(); ++i) {
        const QImage picture = PictureOf(items_[size_t(i)]);
        if (picture.isNull())
            continue;
        const QRect r = PictureRect(i, picture.width(), picture.height());
        if (stretch)
            p.drawImage(r, picture);
        else
            p.drawImage(r.topLeft(), picture);
        if (!items_[size_t(i)].title.empty()) {
            p.setPen(Qt::black);
            // One line, centred both ways in the room from the picture's foot to its top plus
            // a cell height.
            p.drawText(QRect(r.left(), r.bottom() + 1, r.width(), r.top() + chh - r.bottom() - 1),
                       Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                       QString::fromStdString(items_[size_t(i)].title));
        }
        // Drawn last, and one pixel outside the picture, so the frame lies on top of the title's
        // edge.
        if (i == selected_) {
            p.setPen(QPen(Qt::red, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(-1, -1, 1, 1));
        }
    }
}

void CTitledPicsWnd::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // Measures the cells again for the new width; without autoLayout the cells keep their size and
    // only the column count follows.
    if (autoLayout)
        AutoLayout();
    Layout();
}

// The whole cell counts as a hit, not just the picture. With 3 columns, cells of 100 x 120 and the
// bar at 120, the point (150, 30) is in column 1 of row 1, which is item 4. Empty cells and the
// strip right of the columns give -1.
int CTitledPicsWnd::IndexAt(const QPoint& pt) const {
    const int cw = cellWidth, chh = cellHeight;
    if (cw <= 0 || chh <= 0)
        return -1;
    const int col = pt.x() / cw;
    if (col >= columns_)
        return -1;
    const int index = col + columns_ * ((pt.y() + verticalScrollBar()->value()) / chh);
    return index < count() ? index : -1;
}

// -1 clears the selection. Only a real change is reported, though the view is repainted either
// way.
void CTitledPicsWnd::SetCurSel(int index) {
    if (index < -1 || index >= count())
        return;
    const bool changed = index != selected_;
    selected_ = index;
    viewport()->update();
    if (changed)
        Post(kNotifySelChange);
}

void CTitledPicsWnd::EnsureVisible(int index) {
    Layout();
    const int cw = cellWidth, chh = cellHeight;
    if (cw <= 0 || chh <= 0 || index < 0)
        return;
    const int first =
        (verticalScrollBar()->value() / chh) * columns_ + horizontalScrollBar()->value() / cw;
    const int visible = (viewport()->height() / chh) * columns_;
    // Stays -1 when the item already counts as visible, and the scroll position is then left
    // alone.
    int row = -1;
    if (index < first)
        row = index / columns_;
    else if (index > first + visible - 1)
        row = (index - visible) / columns_;
    if (row >= 0) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(row * chh);
    }
}

void CTitledPicsWnd::mousePressEvent(QMouseEvent* e) {
    if (takesFocusOnPress)
        setFocus();
    // Refreshes the cells before the lookup, in case items or sizes changed since the last paint.
    Layout();
    const int index = IndexAt(e->position().toPoint());
    if (index < 0)
        return;
    const bool changed = index != selected_;
    selected_ = index;
    viewport()->update();
    if (e->button() == Qt::LeftButton) {
        Post(kNotifyLeftPress);
        if (changed)
            Post(kNotifySelChange);
        // Set only for a press on an item, so a press on empty ground starts neither a drag nor a
        // release report.
        leftTracking_ = true;
    } else if (e->button() == Qt::RightButton) {
        // Both buttons together send a single code of their own, without the press and selection
        // codes.
        if (leftTracking_) {
            Post(kNotifyRightDuringLeft);
        } else {
            Post(kNotifyRightPress);
            if (changed)
                Post(kNotifySelChange);
        }
        rightTracking_ = true;
    }
}

void CTitledPicsWnd::mouseMoveEvent(QMouseEvent* e) {
    // A drag starts only when the pointer leaves the window.
    if (viewport()->rect().contains(e->position().toPoint()))
        return;
    if (leftTracking_) {
        // Ends tracking for both buttons, so the drag is reported once and no release follows it.
        leftTracking_ = rightTracking_ = false;
        Post(kNotifyLeftDrag);
    } else if (rightTracking_) {
        rightTracking_ = false;
        Post(kNotifyRightDrag);
    }
}

void CTitledPicsWnd::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && leftTracking_) {
        leftTracking_ = false;
        Post(kNotifyLeftRelease);
    } else if (e->button() == Qt::RightButton && rightTracking_) {
        rightTracking_ = false;
        Post(kNotifyRightRelease);
    }
}

// This takes the place of the second press, so tracking stays off and the release that follows
// posts nothing. The first press has normally selected the item already.
void CTitledPicsWnd::mouseDoubleClickEvent(QMouseEvent* e) {
    const int index = IndexAt(e->position().toPoint());
    if (index < 0)
        return;
    const bool changed = index != selected_;
    selected_ = index;
    viewport()->update();
    Post(kNotifyDoubleClick);
    if (changed)
        Post(kNotifySelChange);
}

} // namespace drapewiz
