// The pieces the two thumbnail browsers (reflection maps, picture files) share: the framed
// drawing surface, the click and wheel hooks of their cells, and where a cell's picture comes from.
#pragma once

#include <qtforms/rt_trap.h>

#include <QDir>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

class QScrollBar;

#include <cstdint>
#include <functional>
#include <memory>

namespace tessaline::EnvMapForm {

// A drawing surface with a red outline of the selected picture: a rectangle of its own, or the
// place of a child widget as laid out when it is painted.
class FramedArea : public QWidget {
public:
    using QWidget::QWidget;
    QRect frame;
    void SetFrame(const QRect& r) {
        frame = r;
        framed_ = nullptr;
        update();
    }
    void SetFrameAround(QWidget* child) {
        frame = QRect();
        framed_ = child;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QRect r = frame;
        if (framed_)
            r = QRect(framed_->mapTo(this, QPoint(0, 0)), framed_->size()).adjusted(0, 0, 1, 1);
        if (r.isNull())
            return;
        QPainter p(this);
        p.setPen(QColor(255, 0, 0));
        // A stroked rectangle covers one pixel more than its size: the outline runs from the
        // pixel left of and above the picture to the pixel right of and below it, no gap.
        p.drawRect(r.adjusted(-1, -1, -1, -1));
    }

private:
    QPointer<QWidget> framed_;
};

} // namespace tessaline::EnvMapForm

namespace tessaline {
class clsMouseWheel;
}

namespace tessaline::thumbs {

// A browser's folder listed anew and shown from its first picture with none selected; the
// browser's own change steps are held back while the list and its scroll bar are set.
template <class Browser> void ListAnew(Browser& b) {
    ++b.SetupDepth;
    b.SearchFile();
    b.ScrollSet();
    b.SelectedIndex = -1;
    b.TopIndex = 0;
    --b.SetupDepth;
    b.DispImage();
}

class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, QString form, std::function<void()> press,
                std::function<void()> twice)
        : QObject(parent), form_(std::move(form)), press_(std::move(press)),
          twice_(std::move(twice)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && press_)
            rt::TrapFatal(form_ + QStringLiteral(".Img_MouseDown"), press_);
        else if (e->type() == QEvent::MouseButtonDblClick && twice_)
            rt::TrapFatal(form_ + QStringLiteral(".Img_DblClick"), twice_);
        return false;
    }

private:
    QString form_;
    std::function<void()> press_, twice_;
};

// The thumbnails and their bar leave the wheel to the window's catcher, which scrolls them: their
// own handling would move the bar a second time.
class WheelSwallow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Wheel; }
};

// The window's wheel catcher, started on it: each step goes to `handler` (the delta, the cursor's
// screen place in twips) under the error trap named after the form.
std::unique_ptr<clsMouseWheel> StartWheelCatcher(QWidget& window, const QString& form,
                                                 std::function<void(int16_t, float, float)> handler);
// True when the cursor's screen place in twips lies over `picture` or `bar`.
bool OverThumbnails(const QWidget& picture, const QWidget& bar, float x, float y);

// The bar at the page of item `top` among `count` items, `step` items a page, moved by one page
// at a time; the value never lies beyond the maximum on the way, so no change step runs for a
// place between.
void SetScrollPosition(QScrollBar& bar, int top, int count, int step);

// The work folder the reduced copies go to, with the last drawing's copies deleted.
QDir FreshCopyFolder();

// The picture a cell shows for folder + name (folder ends in "/"): a preview ending in "mbs"
// beside the file, a reduced copy of a large bitmap or texture (numbered from n on in the work
// folder), else the file itself read to the cell's size. A null picture when there is none; a
// file gone or a copy that cannot be made sets length to 0 so it can no longer be chosen.
QPixmap CellPicture(const QString& folder, const QString& name, int32_t& length, QSize cell,
                    const QDir& work, int& n);

} // namespace tessaline::thumbs
