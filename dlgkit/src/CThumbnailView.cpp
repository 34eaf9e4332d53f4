/*
 * Shows a list of pictures, with optional captions, as a grid that scrolls by whole rows, and
 * reports mouse actions, selection changes and the Delete key to its owner as numeric codes.
 * Adding, inserting and removing change the item list but request no repaint; RecalcLayout later
 * derives the columns, gap and row range from the list and the viewport width. Painting begins
 * with RecalcLayout, so list changes show at the next repaint. The scroll bar, wheel, painting and
 * hit testing share firstRow_ as the scroll position. Cells are placed in content coordinates,
 * which ScrollOriginY relates to the viewport.
 */
#include "dlgkit/CThumbnailView.h"

#include "dlgkit/helpers.h"
#include "dlgkit/resources.h"

#include <qtforms/rt_trap.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace dlgkit {

CThumbnailView::CThumbnailView(QWidget* parent) : QAbstractScrollArea(parent) {
    // The bar shows only while there are rows to scroll to; the layout keeps its width free
    // all the same, so the columns stay put when it comes and goes.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::Box);
    // No tab stop: the grid takes the focus from a click or the pointer passing over it.
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent could
    // not take the focus as the pointer passes over.
    viewport()->setMouseTracking(true);
    font_ = QFont(QStringLiteral("ＭＳ Ｐゴシック"));
    SetFontCellHeight(font_, fontHeight_);
    rt::Connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
                QStringLiteral("CThumbnailView.OnVScroll"), [this](int v) {
                    // RecalcLayout and SetFirstRow raise this flag while they write to the bar.
                    // Without it their own writes would come back here and ask for another
                    // repaint, even from inside a paint.
                    if (settingScroll_)
                        return;
                    firstRow_ = std::clamp(v, 0, lastRow_);
                    viewport()->update();
                });
}

// The delegated constructor has already built the font with the default height, so the height is
// applied again once fontHeight_ holds the caller's value. A cell size of 0 means 64.
CThumbnailView::CThumbnailView(int cellW, int cellH, bool captions, unsigned textFormat,
                               int fontHeight, int leftMargin, int topMargin, int minColumnGap,
                               int columnGap, int captionGap, int rowGap, QWidget* parent)
    : CThumbnailView(parent) {
    cellW_ = cellW == 0 ? 64 : cellW;
    cellH_ = cellH == 0 ? 64 : cellH;
    captions_ = captions;
    textFormat_ = textFormat;
    fontHeight_ = fontHeight;
    SetFontCellHeight(font_, fontHeight_);
    leftMargin_ = leftMargin;
    topMargin_ = topMargin;
    minColumnGap_ = minColumnGap;
    columnGap_ = columnGap;
    captionGap_ = captionGap;
    rowGap_ = rowGap;
}

CThumbnailView::~CThumbnailView() = default;

// Takes the values as given, with no default for 0, unlike the constructor. The grid follows at
// the next RecalcLayout.
void CThumbnailView::SetCellSize(int w, int h) {
    cellW_ = w;
    cellH_ = h;
}

// The id is kept as the object name, in decimal text. show() has to come after setParent, because
// Qt hides a widget when it gets a new parent.
bool CThumbnailView::Create(const QRect& rect, QWidget* parent, int id) {
    setParent(parent);
    setObjectName(QString::number(id));
    font_ = QFont(QStringLiteral("ＭＳ Ｐゴシック"));
    SetFontCellHeight(font_, fontHeight_);
    setGeometry(rect);
    show();
    RecalcLayout();
    return true;
}

// Stores just the path; the file is opened when GetItemBitmap first needs the picture. The path is
// used for kModelFile and kPlanFile, so kind should be one of these. Returns the index of the new
// item.
int CThumbnailView::AddFile(const QString& path, const QString& caption, unsigned user,
                            unsigned kind) {
    Item it;
    it.kind = kind;
    it.path = path;
    it.caption = caption;
    it.user = user;
    items_.push_back(std::move(it));
    return int(items_.size()) - 1;
}

int CThumbnailView::AddBitmap(const QImage& bitmap, const QString& caption, unsigned user, int w,
                              int h) {
    Item it;
    it.kind = kBitmap;
    it.bitmap = bitmap;
    it.caption = caption;
    it.user = user;
    it.width = w;
    it.height = h;
    items_.push_back(std::move(it));
    return int(items_.size()) - 1;
}

// Keeps the resource id rather than the picture, which GetItemBitmap loads anew at each call.
int CThumbnailView::AddResourceBitmap(int id, const QString& caption, unsigned user, int w, int h) {
    Item it;
    it.kind = kResource;
    it.resource = id;
    it.caption = caption;
    it.user = user;
    it.width = w;
    it.height = h;
    items_.push_back(std::move(it));
    return int(items_.size()) - 1;
}

void CThumbnailView::InsertBitmap(int index, const QImage& bitmap, const QString& caption,
                                  unsigned user, int w, int h) {
    Item it;
    it.kind = kBitmap;
    it.bitmap = bitmap;
    it.caption = caption;
    it.user = user;
    it.width = w;
    it.height = h;
    // A negative index inserts in front and one past the end appends, so the iterator below stays
    // in range.
    index = std::clamp(index, 0, int(items_.size()));
    items_.insert(items_.begin() + index, std::move(it));
}

void CThumbnailView::RemoveAt(int index, int count) {
    if (index < 0 || count <= 0 || index >= int(items_.size()))
        return;
    // Cuts the count to what is left: with 10 items, index 8 and count 5 remove two. Comparing
    // with size minus index also avoids an overflow in index + count.
    count = std::min(count, int(items_.size()) - index);
    items_.erase(items_.begin() + index, items_.begin() + index + count);
}

void CThumbnailView::RemoveAll() {
    items_.clear();
    firstRow_ = 0;
    lastRow_ = 0;
}

// Shrinking drops items from the end, growing adds default ones, and a negative count empties the
// list.
void CThumbnailView::SetSize(int count) {
    items_.resize(std::size_t(std::max(0, count)));
}

// Codes sent from here: 1 selection changed, 2 double click, 3 left press, 4 right press, 5 left
// drag, 6 right drag, 7 left release, 8 right release, 10 right press while the left one is armed,
// 11 Delete. Nothing is sent while the view has no parent.
void CThumbnailView::Notify(int code) {
    if (OnNotify && parentWidget())
        OnNotify(code);
}

// An index past the end selects the last item, which in an empty list comes out as -1, no
// selection. Passing -1 clears the selection; anything lower is ignored. The owner hears of it
// only if the index really changed.
void CThumbnailView::SetCurSel(int index) {
    const int count = GetCount();
    if (index >= count)
        index = count - 1;
    else if (index < -1)
        return;
    const bool changed = index != sel_;
    sel_ = index;
    viewport()->update();
    if (changed)
        Notify(1);
}

int CThumbnailView::LineHeight() const {
    return QFontMetrics(font_).height();
}

// Distance from the top of one row to the top of the next. It is kept at 1 or more because HitTest
// and GetRowsPerPage divide by it.
int CThumbnailView::RowPitch() const {
    const int pitch = captions_ ? cellH_ + captionGap_ + captionLines_ * LineHeight() + rowGap_
                                : cellH_ + rowGap_;
    return std::max(1, pitch);
}

// Counts whole rows, so one cut off at the bottom is neither counted nor painted. With a height of
// 500, a top margin of 10 and a pitch of 100 it gives 490 / 100 = 4. A view too low for one row
// still gets 1.
int CThumbnailView::GetRowsPerPage() const {
    return std::max(1, (viewport()->height() - topMargin_) / RowPitch());
}

void CThumbnailView::RecalcLayout() {
    int width = viewport()->width();
    // A range of 0 to 0 means the bar is hidden and the viewport has its width too. Taking that
    // width off here gives the same column count with and without the bar.
    if (verticalScrollBar()->maximum() == 0 && verticalScrollBar()->minimum() == 0)
        width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const int divisor = std::max(1, cellW_ + minColumnGap_);
    // n columns need n cells but n - 1 gaps, hence the one gap added before dividing. With width
    // 320, margin 10, cell 64 and minimum gap 8: (320 - 20 + 8) / 72 = 4 columns. The next line
    // then spreads the rest, (320 - 20 - 256) / 3 = 14 pixels per gap; a single column has no gap
    // to divide by.
    columns_ = std::max(1, (width - 2 * leftMargin_ + minColumnGap_) / divisor);
    columnGap_ = columns_ == 1 ? 0 : (width - 2 * leftMargin_ - columns_ * cellW_) / (columns_ - 1);
    const int count = GetCount();
    // Rounds up for a part-filled row: 9 items in 4 columns make 3 rows, so lastRow_ is 2. An
    // empty list counts as one row, which keeps lastRow_ at 0 and the clamps valid.
    int rows = count / columns_ + (count % columns_ ? 1 : 0);
    rows = std::max(1, rows);
    lastRow_ = rows - 1;
    // The list may have shrunk or the columns grown since the last layout, so the position is
    // pulled back before the bar receives it.
    firstRow_ = std::min(firstRow_, lastRow_);
    settingScroll_ = true;
    verticalScrollBar()->setRange(0, lastRow_);
    verticalScrollBar()->setPageStep(GetRowsPerPage());
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setValue(firstRow_);
    settingScroll_ = false;
    laidOut_ = true;
}

// Clamps against lastRow_, so callers may pass rows out of range, but lastRow_ must be current.
// The last row can be scrolled up to the top of the view.
void CThumbnailView::SetFirstRow(int row) {
    firstRow_ = std::clamp(row, 0, lastRow_);
    settingScroll_ = true;
    verticalScrollBar()->setValue(firstRow_);
    settingScroll_ = false;
    viewport()->update();
}

// Puts the item's row at the top. The layout comes first because columns_ and lastRow_ may predate
// the latest list changes. A negative index or an empty list goes to row 0.
void CThumbnailView::ScrollToItem(int index) {
    RecalcLayout();
    const int count = GetCount();
    const int target = count == 0 ? 0 : std::min(index, count - 1);
    SetFirstRow(count == 0 || target < 0 ? 0 : target / columns_);
}

void CThumbnailView::EnsureVisible(int index) {
    RecalcLayout();
    if (cellW_ <= 0 || cellH_ <= 0 || columns_ <= 0)
        return;
    const int first = GetFirstVisibleIndex();
    const int perPage = GetRowsPerPage();
    const int lastOnPage = std::min(first + perPage * columns_ - 1, GetCount() - 1);
    if (index < first)
        SetFirstRow(index / columns_);
    else if (index > lastOnPage)
        SetFirstRow((index - (perPage - 1) * columns_) / columns_);
}

QString CThumbnailView::GetCaption(int index) const {
    return index >= 0 && index < GetCount() ? items_[std::size_t(index)].caption : QString();
}
QString CThumbnailView::GetCurSelCaption() const {
    return sel_ < 0 ? QString() : GetCaption(sel_);
}
unsigned CThumbnailView::GetUserValue(int index) const {
    return index >= 0 && index < GetCount() ? items_[std::size_t(index)].user : 0;
}
// Gives -1 when nothing valid is selected, whereas GetUserValue answers 0 for a bad index.
int CThumbnailView::GetCurSelUserValue() const {
    return sel_ < 0 || sel_ >= GetCount() ? -1 : int(GetUserValue(sel_));
}
int CThumbnailView::GetImageWidth(int index) const {
    return index >= 0 && index < GetCount() ? items_[std::size_t(index)].width : 0;
}
int CThumbnailView::GetImageHeight(int index) const {
    return index >= 0 && index < GetCount() ? items_[std::size_t(index)].height : 0;
}
int CThumbnailView::GetCurSelImageWidth() const {
    return sel_ < 0 ? 0 : GetImageWidth(sel_);
}
int CThumbnailView::GetCurSelImageHeight() const {
    return sel_ < 0 ? 0 : GetImageHeight(sel_);
}
unsigned CThumbnailView::GetItemKind(int index) const {
    return index >= 0 && index < GetCount() ? items_[std::size_t(index)].kind : 0;
}

// The index is ignored: the whole grid is laid out and repainted, so this also serves after
// changes to the list.
void CThumbnailView::RedrawItem(int) {
    RecalcLayout();
    viewport()->update();
}

// Content y that lies at the top of the viewport. At row 0 the top margin shows; further down the
// first row's cells start rowGap_ below the edge, since a cell top is row * pitch + topMargin_.
int CThumbnailView::ScrollOriginY() const {
    return firstRow_ == 0 ? 0 : firstRow_ * RowPitch() + topMargin_ - rowGap_;
}

// Takes content coordinates, so callers add ScrollOriginY to the mouse y. Adding half a gap splits
// the space between cells evenly between neighbours. Points beyond the left, right or top edge
// count for the nearest column or row; a slot without an item gives -1.
int CThumbnailView::HitTest(int x, int y) const {
    int column = (x - leftMargin_ + columnGap_ / 2) / ColumnPitch();
    if (x - leftMargin_ + columnGap_ / 2 < 0)
        column = 0;
    column = std::clamp(column, 0, columns_ - 1);
    int row = (y - topMargin_ + rowGap_ / 2) / RowPitch();
    row = std::max(0, y - topMargin_ + rowGap_ / 2 < 0 ? 0 : row);
    const int index = row * columns_ + column;
    return index < GetCount() ? index : -1;
}

// Loads file items on demand and records the size MakeThumbnail reports, so the size getters
// change after the first load. With cache_ set, the item turns into a kBitmap and forgets its
// path, and GetItemKind then answers kBitmap.
QImage CThumbnailView::GetItemBitmap(int index) {
    if (index < 0 || index >= GetCount())
        return {};
    Item& it = items_[std::size_t(index)];
    switch (it.kind) {
    case kBitmap:
        return it.bitmap;
    case kModelFile:
    case kPlanFile: {
        QByteArray dib;
        if (it.kind == kModelFile) {
            QFile f(it.path);
            if (f.open(QIODevice::ReadOnly))
                dib = ReadBitmapFile(f);
        } else {
            dib = ReadZrdThumbnail(QFile::encodeName(it.path).toStdString());
        }
        int w = 0, h = 0;
        QImage picture = dib.isEmpty() ? QImage() : MakeThumbnail(dib, imageW_, imageH_, w, h);
        // Returns before the caching step, so a file that could not be read stays a file item and
        // is tried again at the next paint.
        if (picture.isNull())
            return {};
        it.width = w;
        it.height = h;
        if (cache_) {
            it.kind = kBitmap;
            it.path.clear();
            it.bitmap = picture;
        }
        return picture;
    }
    default:
        return LoadBitmapResource(it.resource);
    }
}

// Centres the picture in its cell: 48 pixels in a cell of 64 start 8 in. A null picture gets the
// nominal image size, so the selection frame still has a place.
QRect CThumbnailView::GetImageRect(int index, const QImage& picture) const {
    const int w = picture.isNull() ? imageW_ : picture.width();
    const int h = picture.isNull() ? imageH_ : picture.height();
    const int column = index % columns_, row = index / columns_;
    const int left = column * ColumnPitch() + (cellW_ - w) / 2 + leftMargin_;
    const int top = row * RowPitch() + (cellH_ - h) / 2 + topMargin_;
    return QRect(left, top, w, h);
}

QRect CThumbnailView::GetCaptionRect(int index) const {
    const int column = index % columns_, row = index / columns_;
    return QRect(column * ColumnPitch() + leftMargin_,
                 row * RowPitch() + cellH_ + captionGap_ + topMargin_, cellW_,
                 captionLines_ * LineHeight());
}

// Gives word wrap a place to break where half-width katakana (U+FF61 to U+FF9F) runs straight into
// ASCII letters or digits. One space goes in, at the last such spot: in "ｱbc ｲd" index 1 is
// recorded first, then replaced by 5, which gives "ｱbc ｲ d".
QString CThumbnailView::InsertBreakSpace(const QString& caption) {
    enum { kReset, kAfterKana, kInWord } state = kReset;
    int recorded = -1;
    for (int i = 0; i < caption.size(); ++i) {
        const char16_t c = caption[i].unicode();
        const bool kana = c >= 0xFF61 && c <= 0xFF9F;
        // The test against 128 comes first because isalnum is defined only for unsigned char
        // values and EOF.
        const bool alnum = c < 128 && (std::isalnum(int(c)) != 0);
        if (kana) {
            state = kAfterKana;
        } else if (alnum) {
            if (state == kAfterKana) {
                recorded = i;
                state = kInWord;
            } else if (state != kInWord) {
                state = kReset;
            }
        } else {
            state = kReset;
        }
    }
    if (recorded < 0)
        return caption;
    QString out = caption;
    out.insert(recorded, u' ');
    return out;
}

void CThumbnailView::paintEvent(QPaintEvent*) {
    RecalcLayout();
    QPainter p(viewport());
    // From here on the rectangles can be used in content coordinates, the same ones HitTest works
    // in.
    p.translate(0, -ScrollOriginY());
    p.setFont(font_);
    const int first = GetFirstVisibleIndex();
    const int end = std::min(first + GetRowsPerPage() * columns_, GetCount());
    int flags = Qt::AlignTop;
    flags |= (textFormat_ & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (textFormat_ & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    const QFontMetrics fm(font_);
    for (int i = first; i < end; ++i) {
        const QImage picture = GetItemBitmap(i);
        if (!picture.isNull())
            p.drawImage(GetImageRect(i, picture).topLeft(), picture);
        if (captions_) {
            const QRect r = GetCaptionRect(i);
            QString text = items_[std::size_t(i)].caption;
            // Changes the drawn copy alone; the stored caption, which GetCaption returns, stays as
            // it was.
            if (fm.horizontalAdvance(text) > r.width())
                text = InsertBreakSpace(text);
            p.save();
            p.setClipRect(r);
            p.setPen(Qt::black);
            p.drawText(r, flags, text);
            p.restore();
        }
    }
    // Drawn after the items so that no neighbour covers it. Removing items leaves sel_ untouched,
    // hence the check against the count.
    if (laidOut_ && sel_ >= 0 && sel_ < GetCount()) {
        QRect r = GetImageRect(sel_, GetItemBitmap(sel_));
        r.adjust(-1, -1, 2, 2);
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

void CThumbnailView::SelectAt(int index, bool& changed) {
    changed = index != sel_;
    sel_ = index;
    viewport()->update();
}

// A press on empty ground keeps the selection and sends nothing. Otherwise the selection is set
// before the owner is told, so a handler already reads the new one. Arming marks a press that may
// still become a drag or a plain release.
void CThumbnailView::mousePressEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    const int hit = HitTest(pt.x(), pt.y() + ScrollOriginY());
    if (hit < 0)
        return;
    bool changed = false;
    if (e->button() == Qt::LeftButton) {
        SelectAt(hit, changed);
        Notify(3);
        if (changed)
            Notify(1);
        leftArmed_ = true;
        leftPoint_ = pt;
    } else if (e->button() == Qt::RightButton) {
        SelectAt(hit, changed);
        // With the left press still armed, code 10 stands in for both the right press and the
        // change notice.
        if (leftArmed_) {
            Notify(10);
        } else {
            Notify(4);
            if (changed)
                Notify(1);
        }
        rightArmed_ = true;
        rightPoint_ = pt;
    }
}

void CThumbnailView::mouseMoveEvent(QMouseEvent* e) {
    // Takes the focus only from another widget in the same window, so hovering does not pull it
    // away from a different window.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != this && focus->window() == window())
        setFocus();
    const QPoint pt = e->position().toPoint();
    const bool outside = !viewport()->rect().contains(pt);
    if (leftArmed_) {
        // A drag starts beyond 4 pixels on either axis, so 4 is still a click and 5 a drag; the
        // right button allows 8. Both flags drop before the notice, so neither a second drag nor a
        // release is reported for this press.
        if (outside || std::abs(pt.x() - leftPoint_.x()) > 4 || std::abs(pt.y() - leftPoint_.y()) > 4) {
            leftArmed_ = rightArmed_ = false;
            Notify(5);
        }
    } else if (rightArmed_) {
        if (outside || std::abs(pt.x() - rightPoint_.x()) > 8 ||
            std::abs(pt.y() - rightPoint_.y()) > 8) {
            rightArmed_ = false;
            Notify(6);
        }
    }
}

void CThumbnailView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        if (leftArmed_)
            Notify(7);
        leftArmed_ = false;
    } else if (e->button() == Qt::RightButton) {
        if (rightArmed_)
            Notify(8);
        rightArmed_ = false;
    }
}

// Qt sends this in place of the second press. It arms nothing, so the release that follows sends
// no code 7.
void CThumbnailView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pt = e->position().toPoint();
    const int hit = HitTest(pt.x(), pt.y() + ScrollOriginY());
    if (hit < 0)
        return;
    bool changed = false;
    SelectAt(hit, changed);
    Notify(2);
    if (changed)
        Notify(1);
}

void CThumbnailView::wheelEvent(QWheelEvent* e) {
    // Each turn of the vertical wheel moves one row. A sideways tilt or swipe, and the start
    // and end of a touchpad scroll, are no turn of it and leave the rows where they are.
    const QPoint turn = e->angleDelta();
    const bool sideways = turn.y() == 0 && turn.x() != 0;
    const bool touchpadEdge =
        turn.y() == 0 && (e->phase() == Qt::ScrollBegin || e->phase() == Qt::ScrollEnd);
    if (!sideways && !touchpadEdge)
        SetFirstRow(firstRow_ + (turn.y() > 0 ? -1 : 1));
    // Accepted even if no row moved, so the wheel does not go on to scroll a parent.
    e->accept();
}

void CThumbnailView::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete) {
        Notify(11); // the owner's delete; the key goes no further
        e->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void CThumbnailView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    RecalcLayout();
}

} // namespace dlgkit
