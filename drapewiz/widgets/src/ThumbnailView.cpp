/*
 * Shows pictures in a grid that scrolls by whole rows, with captions above and texts beside them,
 * and reports mouse actions as codes. RecalcLayout derives the columns, the row limits and the
 * scroll bar from the widget's size and the item count, and painting and mouse handling run it
 * first so that both work on the same grid. PictureRect gives positions in unscrolled coordinates,
 * and paintEvent shifts the painter by topRow_. Notifications go through Post, which delivers them
 * after the current event handler has returned.
 */
#include "drapewiz/ThumbnailView.h"

#include <classlib/DialogUnits.h>

#include <QFile>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>

namespace drapewiz {

// Reads only the bitmap at the front of a file, using the size in bytes 2 to 5 of its head, so
// data that follows it is left alone. A file that cannot be opened, or does not start with BM,
// gives a null image.
QImage ReadHeadBitmap(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = f.read(14);
    if (head.size() < 14 || head[0] != 'B' || head[1] != 'M')
        return {};
    uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= uint32_t(uint8_t(head[2 + i])) << (8 * i);
    // A damaged head may announce more than the file holds.
    const qint64 length = std::min<qint64>(size, f.size());
    f.seek(0);
    const QByteArray bytes = f.read(length);
    QImage image;
    image.loadFromData(bytes, "BMP");
    return image;
}

// The result has the asked size even when the source is null; it is then plain white. The picture
// keeps its shape and sits at the top left: 200 x 100 into 100 x 100 fills the upper 50 rows and
// leaves the rest white.
QImage ScaleDibToBitmap(const QImage& source, int width, int height) {
    QImage out(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    out.fill(Qt::white);
    if (source.isNull())
        return out;
    const qint64 sw = std::max(source.width(), 1), sh = std::max(source.height(), 1);
    int w = width, h = height;
    // Comparing cross products avoids fractions, and 64 bits keep large pictures from overflowing.
    if (sw * height == sh * width) {
    } else if (sw * height > sh * width) {
        h = int(width * sh / sw);
    } else {
        w = int(height * sw / sh);
    }
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, w, h), source);
    return out;
}

// Puts a space before the last ASCII letter or digit that directly follows a half-width katakana,
// giving word wrap a place to break. A caption without such a spot comes back unchanged.
std::string BreakCaption(const std::string& caption) {
    // Half-width katakana are U+FF61 to U+FF9F: EF BD A1..BF and EF BE 80..9F in UTF-8.
    size_t last = std::string::npos;
    bool previousKana = false;
    for (size_t i = 0; i < caption.size();) {
        const auto c = uint8_t(caption[i]);
        // The lead byte gives the length of the character. Each step is at least 1, so the loop
        // ends even on malformed text.
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        bool kana = false;
        if (len == 3 && i + 2 < caption.size() && c == 0xEF) {
            const auto b1 = uint8_t(caption[i + 1]), b2 = uint8_t(caption[i + 2]);
            kana = (b1 == 0xBD && b2 >= 0xA1) || (b1 == 0xBE && b2 <= 0x9F);
        }
        if (len == 1 && previousKana && std::isalnum(c))
            last = i;
        previousKana = kana;
        i += len;
    }
    if (last == std::string::npos)
        return caption;
    std::string out = caption;
    // A character at an iterator: inserting the string " " trips a false -Wrestrict in g++ 12.
    out.insert(out.begin() + std::ptrdiff_t(last), ' ');
    return out;
}

CThumbnailView::CThumbnailView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    Init();
}

CThumbnailView::CThumbnailView(int cellW, int cellH, QWidget* parent) : QWidget(parent) {
    // Sizes of zero or less fall back to 64, since the layout divides by the cell size.
    cellWidth = cellW > 0 ? cellW : 64;
    cellHeight = cellH > 0 ? cellH : 64;
    topMargin = rightMargin = gap_ = 2;
    Init();
}

void CThumbnailView::Init() {
    ui::InstallDialogFontSubstitutions();
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(12);
    setFont(f);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setObjectName("verticalScrollBar");
    vbar_->setRange(0, 0);
    vbar_->hide();
    // Arrows, page clicks and the thumb move the top row; the bar is set back from the layout.
    connect(vbar_, &QScrollBar::valueChanged, this, [this](int row) {
        if (row != topRow_) {
            topRow_ = std::clamp(row, 0, maxTopRow_);
            update();
        }
    });
}

// Goes by barShown_ and not by the bar's own visibility, because RecalcLayout measures with the
// new state before the bar is placed.
int CThumbnailView::ClientWidth() const {
    return barShown_ ? std::max(width() - vbar_->sizeHint().width(), 0) : width();
}

void CThumbnailView::PlaceScrollBar() {
    const int w = vbar_->sizeHint().width();
    vbar_->setGeometry(width() - w, 0, w, height());
    {
        // Without the blocker, setRange could clamp the bar's old value and the handler would copy
        // it into topRow_. With topRow_ at 1, the bar still at 3 and a new maximum of 2, the view
        // would jump to row 2.
        const QSignalBlocker quiet(vbar_);
        vbar_->setRange(0, maxTopRow_);
        vbar_->setPageStep(std::max((height() - topMargin) / std::max(cellHeight, 1), 1));
        vbar_->setSingleStep(1);
        vbar_->setValue(topRow_);
    }
    vbar_->setVisible(barShown_);
}

bool CThumbnailView::CreateView(const QRect& rect, QWidget* parent, int id) {
    setParent(parent);
    setGeometry(rect);
    controlId = id;
    setObjectName(QString::number(id));
    RecalcGap();
    // setParent hides a widget, so it has to be shown again.
    show();
    return true;
}

int CThumbnailView::AddItem(const QImage& picture, const std::string& caption, uint32_t value,
                            uint8_t flag) {
    items_.push_back({1, picture, {}, caption, value, flag});
    RecalcLayout();
    update();
    return int(items_.size()) - 1;
}

// Keeps only the path. DrawItem reads the file at each paint, so it must stay in place, and a
// changed file shows at the next repaint.
int CThumbnailView::AddFileItem(const std::string& path, const std::string& caption,
                                uint32_t value) {
    items_.push_back({2, {}, path, caption, value, 0});
    RecalcLayout();
    update();
    return int(items_.size()) - 1;
}

void CThumbnailView::RemoveAll(bool) {
    items_.clear();
    sideTexts.clear();
    RecalcLayout();
    update();
}

void CThumbnailView::RemoveRange(int first, int n, bool) {
    if (first < 0 || first >= count() || n <= 0)
        return;
    // A count that runs past the end is cut: with 5 items, removing 10 from index 3 takes items 3
    // and 4.
    items_.erase(items_.begin() + first, items_.begin() + std::min(first + n, count()));
    RecalcLayout();
    update();
}

// Only shortens the list; a count at or above the present one removes nothing but still refreshes
// the layout.
void CThumbnailView::Truncate(int n) {
    if (n >= 0 && n < count())
        items_.resize(size_t(n));
    RecalcLayout();
    update();
}

// Queued, so the receiver runs outside the mouse handler and may change the list without upsetting
// it. With this as the context object, a call still waiting is dropped when the widget is
// destroyed. notify and controlId are read on delivery, not on posting.
void CThumbnailView::Post(int code) {
    QMetaObject::invokeMethod(
        this,
        [this, code] {
            if (notify)
                notify(code, controlId);
        },
        Qt::QueuedConnection);
}

// The least width a column needs, with rightMargin as the spacing. RecalcGap then shares out what
// is left over, so drawing and hit tests use gap_ instead.
int CThumbnailView::Pitch() const {
    return std::max(cellWidth + rightMargin + sideTextGap + sideTextWidth, 1);
}

void CThumbnailView::RecalcLayout() {
    const auto layout = [this] {
        columns_ = std::max(ClientWidth() / Pitch(), 1);
        visibleRows_ = std::max(height() / std::max(cellHeight, 1), 1);
        // Rounds up, so 10 items in 4 columns make 3 rows. The last row may scroll right to the
        // top, which makes maxTopRow_ 2 here, and the bar shows as soon as there is a second row.
        const int rows = (count() + columns_ - 1) / columns_;
        maxTopRow_ = std::max(rows - 1, 0);
    };
    // A scroll range of more than the top row shows the bar, which narrows the client area
    // and so spreads the columns anew, as a change of size does.
    const bool wasShown = barShown_;
    // The first pass measures without the bar, so that the bar can go away again when the items
    // fit in one row.
    barShown_ = false;
    layout();
    if (maxTopRow_ > 0) {
        barShown_ = true;
        // Two passes are enough: a narrower area can only lower the column count and raise the row
        // count, so the bar is still needed afterwards.
        layout();
    }
    topRow_ = std::min(topRow_, maxTopRow_);
    if (barShown_ != wasShown)
        RecalcGap();
    if (vbar_)
        PlaceScrollBar();
}

// Shares the spare width among the columns. A client width of 300 with cells of 64, a rightMargin
// of 2 and no side text gives 4 columns and a gap of (300 - 256) / 4 = 11. When not even one
// column fits, the old gap stays.
void CThumbnailView::RecalcGap() {
    const int client = ClientWidth();
    const int cols = client / std::max(rightMargin + sideTextWidth + sideTextGap + cellWidth, 1);
    if (cols >= 1)
        gap_ = (client - cols * (cellWidth + sideTextGap + sideTextWidth)) / cols;
}

int CThumbnailView::CharHeight() const {
    return QFontMetrics(font()).boundingRect('X').height();
}

// With captions the picture hangs below the caption lines and h does not affect its place; without
// them it is centred in the row. For column 1, cells of 64, a gap of 11, no side text and a
// picture 50 wide, x is 75 + 7 + 5 + 2 = 89.
QRect CThumbnailView::PictureRect(int i, int w, int h) const {
    const int col = i % columns_, row = i / columns_;
    const int x = col * (cellWidth + gap_ + sideTextGap + sideTextWidth) + (cellWidth - w) / 2 +
                  gap_ / 2;
    const int y = captionLines > 0 ? captionLines * CharHeight() + row * cellHeight + topMargin
                                   : row * cellHeight + (cellHeight - h) / 2 - topMargin;
    return {x + 2, y + 2, w, h};
}

void CThumbnailView::SetTopRow(int row) {
    // The first pass brings maxTopRow_ up to date for the clamp; the second carries the new row to
    // the scroll bar.
    RecalcLayout();
    topRow_ = std::clamp(row, 0, maxTopRow_);
    RecalcLayout();
    update();
}

void CThumbnailView::EnsureVisible(int index) {
    RecalcLayout();
    if (index < 0 || index >= count() || cellHeight <= 0)
        return;
    // An item of the visible rows stays where it is; one below them comes to the last row
    // that shows below the top margin.
    const int rows = std::max((height() - topMargin) / cellHeight, 1);
    const int row = index / columns_;
    if (row < topRow_)
        topRow_ = row;
    else if (row >= topRow_ + visibleRows_)
        topRow_ = std::min(row - rows + 1, maxTopRow_);
    RecalcLayout();
    update();
}

// An index of -1 clears the selection, and one out of range is ignored. Choosing the same item
// again repaints but posts nothing.
void CThumbnailView::SetCurSel(int index) {
    if (index < -1 || index >= count())
        return;
    const bool changed = index != selected_;
    selected_ = index;
    update();
    if (changed)
        Post(kNotifySelChange);
}

void CThumbnailView::RedrawItem(int) {
    update();
}

void CThumbnailView::resizeEvent(QResizeEvent*) {
    RecalcLayout();
    // RecalcLayout renews the gap only when the bar comes or goes, so a plain change of width
    // needs this call.
    RecalcGap();
}

void CThumbnailView::paintEvent(QPaintEvent*) {
    // Picks up changes to the cell and margin fields made since the last layout.
    RecalcLayout();
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The background stays in place on screen while the rows scroll over it.
    const QRect client(0, 0, ClientWidth(), height());
    if (useBackgroundPicture && !backgroundPicture.isNull()) {
        const int pw = backgroundPicture.width();
        // A strip one pixel wide is stretched over the whole area; wider pictures are repeated at
        // their own width, each stretched to the full height.
        if (pw < 2) {
            p.drawImage(client, backgroundPicture);
        } else {
            for (int i = 0, n = (client.width() + pw - 1) / pw; i < n; ++i)
                p.drawImage(QRect(i * pw, 0, pw, client.height()), backgroundPicture);
        }
    } else if (fillBackground) {
        p.fillRect(client, backgroundColor);
    }
    p.translate(0, -topRow_ * cellHeight);
    // Only whole rows are drawn: a press in the partly shown bottom row picks the row above
    // it, so a picture there would not be the item a press selects.
    const int first = topRow_ * columns_;
    const int last = std::min((topRow_ + visibleRows_) * columns_, count());
    for (int i = first; i < last; ++i)
        DrawItem(p, i);
}

void CThumbnailView::DrawItem(QPainter& p, int i) {
    const Item& item = items_[size_t(i)];
    // A file that cannot be read still gives a white picture here, so the item keeps its frame and
    // caption; only an empty stored picture is skipped below.
    QImage picture = item.kind == 2 ? ScaleDibToBitmap(ReadHeadBitmap(item.path),
                                                       filePictureWidth, filePictureHeight)
                                    : item.picture;
    if (picture.isNull())
        return;
    const QRect r = PictureRect(i, picture.width(), picture.height());
    p.drawImage(r.topLeft(), picture);
    if (i == selected_) {
        p.setPen(QPen(redFrame ? Qt::red : Qt::white, 2));
        p.drawRect(r.adjusted(-1, -1, 1 + sideTextGap + sideTextWidth, 1));
    }
    if (captionLines > 0) {
        const int ch = CharHeight();
        // This is the room PictureRect leaves above the picture: its top comes out at row *
        // cellHeight + 2.
        QRect box(r.left(), r.top() - captionLines * ch - topMargin,
                  r.width() + (sideTextWidth > 0 ? sideTextWidth / 2 : 0), captionLines * ch);
        QFont f = font();
        // Set before the width is measured, because bold text is wider and may be what makes the
        // caption need a break.
        f.setBold(i == selected_);
        p.setFont(f);
        QString text = QString::fromStdString(item.caption);
        if (captionLines > 1 && QFontMetrics(f).horizontalAdvance(text) > box.width())
            text = QString::fromStdString(BreakCaption(item.caption));
        p.setPen(QColor(50, 50, 50));
        p.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, text);
    }
    // sideTexts may be shorter than the item list, so the index is checked before use.
    if (size_t(i) < sideTexts.size() && !sideTexts[size_t(i)].empty()) {
        p.setFont(font());
        p.setPen(QColor(50, 50, 50));
        const QRect box(r.right() + 1 + sideTextGap, r.top(), sideTextWidth, r.height());
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   QString::fromStdString(sideTexts[size_t(i)]));
    }
}

// Must divide by the same step as PictureRect, or presses would drift away from the drawn columns.
// Points right of the last column give -1.
int CThumbnailView::ColumnAt(int x) const {
    const int col = x / std::max(cellWidth + gap_ + sideTextGap + sideTextWidth, 1);
    return col < columns_ ? col : -1;
}

// Posts nothing itself, so callers can send the press code ahead of the selection change.
void CThumbnailView::SelectAt(int index) {
    selected_ = index;
    update();
}

void CThumbnailView::mousePressEvent(QMouseEvent* e) {
    RecalcLayout();
    const QPoint pt = e->position().toPoint();
    const int col = ColumnAt(pt.x());
    if (col < 0)
        return;
    if (e->button() == Qt::LeftButton) {
        // Held to the last whole row, matching what is painted: with 2 visible rows of 100, a
        // press at y 220 picks the second row.
        const int row = pt.y() >= cellHeight && visibleRows_ > 1
                            ? topRow_ + std::min(pt.y() / cellHeight, visibleRows_ - 1)
                            : topRow_;
        const int index = row * columns_ + col;
        if (index >= count())
            return;
        const bool changed = index != selected_;
        SelectAt(index);
        Post(kNotifyLeftPress);
        if (changed)
            Post(kNotifySelChange);
        leftTracking_ = true;
        leftPress_ = pt;
    } else if (e->button() == Qt::RightButton) {
        const int row = (pt.y() + topRow_ * cellHeight) / cellHeight;
        const int index = row * columns_ + col;
        if (index >= count())
            return;
        const bool changed = index != selected_;
        SelectAt(index);
        // With the left button already tracked, this one code stands in for the usual press and
        // selection codes.
        if (leftTracking_) {
            Post(kNotifyRightDuringLeft);
        } else {
            Post(kNotifyRightPress);
            if (changed)
                Post(kNotifySelChange);
        }
        rightTracking_ = true;
        rightPress_ = pt;
    }
}

void CThumbnailView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    const bool inside = rect().contains(pt);
    if (leftTracking_) {
        const QPoint d = pt - leftPress_;
        // Leaving the widget starts a drag at once. Inside it, moves of up to 4 pixels each way
        // are taken as an unsteady click, and the fifth starts the drag; the right button allows
        // 8.
        if (inside && std::abs(d.x()) <= 4 && std::abs(d.y()) < 5)
            return;
        // Clearing both flags makes this the last report of the gesture: later releases of either
        // button post nothing.
        leftTracking_ = rightTracking_ = false;
        dragState_ = 1;
        Post(kNotifyLeftDrag);
    } else if (rightTracking_) {
        const QPoint d = pt - rightPress_;
        if (inside && std::abs(d.x()) <= 8 && std::abs(d.y()) < 9)
            return;
        rightTracking_ = false;
        Post(kNotifyRightDrag);
    }
}

void CThumbnailView::leaveEvent(QEvent*) {
    if (dragState_ == 1 || dragState_ == 2)
        ++dragState_;
}

void CThumbnailView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        if (leftTracking_) {
            leftTracking_ = false;
            Post(kNotifyLeftRelease);
        } else if (dragState_ == 2) {
            dragState_ = 0;
        }
    } else if (e->button() == Qt::RightButton && rightTracking_) {
        rightTracking_ = false;
        Post(kNotifyRightRelease);
    }
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so no tracking
// starts and the release after it is silent.
void CThumbnailView::mouseDoubleClickEvent(QMouseEvent* e) {
    RecalcLayout();
    const QPoint pt = e->position().toPoint();
    const int col = ColumnAt(pt.x());
    const int index = col < 0 ? -1 : (pt.y() + topRow_ * cellHeight) / cellHeight * columns_ + col;
    if (index < 0 || index >= count())
        return;
    const bool changed = index != selected_;
    SelectAt(index);
    Post(kNotifyDoubleClick);
    if (changed)
        Post(kNotifySelChange);
}

void CThumbnailView::wheelEvent(QWheelEvent* e) {
    // Only the vertical wheel scrolls the rows; a tilt of the wheel is not a notch.
    if (e->angleDelta().y() == 0) {
        e->ignore();
        return;
    }
    RecalcLayout();
    // One row per event, however large the turn.
    const int step = e->angleDelta().y() < 0 ? 1 : -1;
    const int row = std::clamp(topRow_ + step, 0, maxTopRow_);
    // At either end the event is ignored, which lets a parent widget scroll instead.
    if (row == topRow_) {
        e->ignore();
        return;
    }
    topRow_ = row;
    RecalcLayout();
    update();
    e->accept();
}

} // namespace drapewiz
