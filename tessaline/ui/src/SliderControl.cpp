/*
 * Draws and drives a horizontal slider made of two picture labels, a track and a thumb lying on
 * it. The event filter turns mouse events on the labels into PressTrack, PressThumb, MoveThumb and
 * ReleaseThumb. UpdateThumb converts value_ into a pixel offset and MoveThumb converts pixels
 * back, both over travel_, the room left beside the thumb. The bitmap setters only store paths;
 * InitControl or SetEnabled loads the pictures.
 */
#include "ui/SliderControl.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tessaline {

namespace {

// Halves go to the even neighbour, as everywhere in the slider's arithmetic.
int Rounded(double v) {
    return static_cast<int>(std::nearbyint(v));
}

QString Existing(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

QPixmap Picture(const QString& path) {
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

constexpr int kRight = 39, kLeft = 37;

} // namespace

SliderControl::SliderControl(QWidget* parent) : QWidget(parent) {
    // The track label is created first so that the thumb, a later sibling, is stacked above it.
    backImage_ = new QLabel(this);
    thumb_ = new QLabel(this);
    backImage_->setObjectName(QStringLiteral("BackImage"));
    thumb_->setObjectName(QStringLiteral("Thumb"));
    backImage_->move(0, 0);
    thumb_->move(0, 0);
    backImage_->installEventFilter(this);
    thumb_->installEventFilter(this);
    // A held thumb follows the mouse whatever the buttons say: a release that came while the
    // control was disabled leaves it held until the next enabled release.
    thumb_->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    ComputeTravel();
}

SliderControl::~SliderControl() = default;

void SliderControl::SetThumbBitmap(int index, const QString& path) {
    // A missing file is stored as an empty path, which also drops the path set before; an index
    // outside the array is ignored.
    if (index >= 0 && index <= 1)
        thumbPaths_[index] = Existing(path);
}
void SliderControl::SetBackBitmap(int index, const QString& path) {
    if (index >= 0 && index <= 2)
        backPaths_[index] = Existing(path);
}

int SliderControl::ThumbWidth() const {
    return thumb_->pixmap().isNull() ? 0 : thumb_->width();
}
QPixmap SliderControl::ThumbPicture() const {
    return thumb_->pixmap();
}
QPixmap SliderControl::TrackPicture() const {
    return backImage_->pixmap();
}

void SliderControl::ComputeTravel() {
    // Negative when the control is narrower than the thumb, so code that uses travel_ tests for a
    // positive value first.
    travel_ = width() - ThumbWidth();
}

int32_t SliderControl::Clamped(int64_t v) const {
    // The 64-bit argument lets callers add a step to value_ near the int32_t limits without
    // wrapping before the comparison.
    if (v < min_)
        return min_;
    if (v > max_)
        return max_;
    return static_cast<int32_t>(v);
}

void SliderControl::SetValue(int32_t v) {
    value_ = max_ >= min_ ? Clamped(v) : v;
    UpdateThumb();
}

void SliderControl::UpdateThumb() {
    // An empty range or a track no wider than the thumb has nowhere to move the thumb to:
    // it stays at the left end rather than dividing by zero.
    if (max_ > min_ && travel_ > 0)
        thumbLeft_ = static_cast<float>(double(int64_t(value_) - min_) * travel_ / (double(max_) - min_));
    else
        thumbLeft_ = 0;
    // The label sits on whole pixels, but thumbLeft_ keeps its fraction for the hit test and the
    // drag. With a range of 0 to 10 and a travel of 180, value 5 gives 5 * 180 / 10 = 90.
    thumb_->move(static_cast<int>(thumbLeft_), thumb_->y());
    SetToolTipText(ValueText(value_));
}

QString SliderControl::ValueText(int32_t v) const {
    // The value itself is the index, not its distance from min_; a value without a text shows as a
    // number.
    if (v >= 0 && v < tips_.size())
        return tips_[v];
    return QString::number(v);
}

void SliderControl::SetEnabled(bool on) {
    enabled_ = on;
    ApplyEnabledImages();
}

void SliderControl::ApplyEnabledImages() {
    const int i = enabled_ ? 0 : 1;
    const QPixmap t = Picture(thumbPaths_[i]), b = Picture(backPaths_[i]);
    thumb_->setPixmap(t);
    thumb_->resize(t.isNull() ? QSize(0, 0) : t.size());
    backImage_->setPixmap(b);
    backImage_->resize(b.isNull() ? QSize(0, 0) : b.size());
}

void SliderControl::SetToolTipText(const QString& tip) {
    tip_ = tip;
    backImage_->setToolTip(tip);
    thumb_->setToolTip(tip);
}

void SliderControl::SetCaption(const QString& caption) {
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(backImage_),
                       static_cast<QWidget*>(thumb_)})
        w->setAccessibleName(caption);
}

void SliderControl::SetToolTipText(const QStringList& texts, int32_t nNum) {
    tips_ = nNum <= 0 ? QStringList() : texts.mid(0, nNum);
}

void SliderControl::SetBackColor(QRgb rgb) {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(rgb));
    setPalette(p);
}

void SliderControl::SetTickColor(QRgb rgb) {
    tickColour_ = QColor(rgb);
    update();
}

void SliderControl::InitControl() {
    if (!thumbPaths_[0].isEmpty()) {
        thumb_->setPixmap(QPixmap(thumbPaths_[0]));
        thumb_->resize(thumb_->pixmap().size());
    }
    if (!backPaths_[0].isEmpty()) {
        backImage_->setPixmap(QPixmap(backPaths_[0]));
        backImage_->resize(backImage_->pixmap().size());
    }
    if (!backPaths_[2].isEmpty())
        background_ = QPixmap(backPaths_[2]);
    // The travel depends on the thumb's width, so it is computed after the thumb has its picture.
    ComputeTravel();
    setAutoFillBackground(tickStyle_ != 3);
    update();
}

void SliderControl::StepTo(int64_t v) {
    // Scroll goes out even when clamping leaves the value unchanged, unlike in MoveThumb.
    value_ = Clamped(v);
    UpdateThumb();
    emit Scroll();
}

void SliderControl::PressTrack(int x) {
    if (!enabled_)
        return;
    int64_t v = value_;
    if (x > thumbLeft_ + ThumbWidth())
        v += largeChange_;
    else if (x < thumbLeft_)
        v -= largeChange_;
    StepTo(v);
}

void SliderControl::PressThumb(double x) {
    if (!enabled_)
        return;
    dragging_ = true;
    // The offset inside the thumb is remembered so that the grabbed point stays under the mouse
    // while dragging.
    grab_ = x;
    emit MouseDown();
}

void SliderControl::MoveThumb(double x) {
    if (!enabled_ || !dragging_ || travel_ <= 0 || max_ <= min_)
        return;
    // x is relative to the thumb, which itself moves during the drag, so adding thumbLeft_ turns
    // it into a track position. With a range of 0 to 10, travel_ 180, thumbLeft_ 90 and grab_ 4, a
    // move to x 14 gives p = 100, then 100 / 180 * 10 = 5.56, rounded to 6, and UpdateThumb snaps
    // the thumb to 108.
    float p = static_cast<float>(Rounded(x) + thumbLeft_ - grab_);
    if (p <= 0)
        p = 0;
    else if (p >= travel_)
        p = static_cast<float>(travel_);
    const int32_t v = Rounded(double(p) / travel_ * (double(max_) - min_) + min_);
    if (v == value_)
        return;
    value_ = v;
    UpdateThumb();
    emit Scroll();
}

void SliderControl::ReleaseThumb() {
    if (!enabled_)
        return;
    dragging_ = false;
    emit MouseUp();
}

void SliderControl::KeyDown(int keyCode) {
    if (keyCode == kRight)
        StepTo(int64_t(value_) + smallChange_);
    else if (keyCode == kLeft)
        StepTo(int64_t(value_) - smallChange_);
}

std::vector<int> SliderControl::TickPositions() const {
    std::vector<int> xs;
    if (tickStyle_ != 0 || travel_ <= 0 || max_ <= min_ || tickFrequency_ <= 0)
        return xs;
    // g is the pixel distance between ticks. A travel of 180, a range of 0 to 10 and a frequency
    // of 2 give g = 36 and n = 5; with a thumb 20 wide the ticks fall at 10, 46 and so on to 190,
    // the thumb's centre at values 0, 2 and so on to 10.
    const float g = static_cast<float>(double(travel_) / (double(max_) - min_) * tickFrequency_);
    const int n = Rounded(travel_ / g);
    for (int i = 0; i <= n; ++i)
        xs.push_back(static_cast<int>(ThumbWidth() / 2.0 + double(g) * i));
    return xs;
}

void SliderControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!background_.isNull())
        p.drawPixmap(0, 0, background_);
    const std::vector<int> ticks = TickPositions();
    if (ticks.empty())
        return;
    p.setPen(tickColour_);
    const int y0 = thumb_->y() + thumb_->height();
    for (const int x : ticks)
        p.drawLine(x, y0, x, height());
}

void SliderControl::resizeEvent(QResizeEvent*) {
    ComputeTravel();
}

void SliderControl::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Right)
        KeyDown(kRight);
    else if (e->key() == Qt::Key_Left)
        KeyDown(kLeft);
    else
        QWidget::keyPressEvent(e);
}

bool SliderControl::eventFilter(QObject* watched, QEvent* event) {
    // Only a mouse event is one: the filter sees every event of the thumb and the track.
    const auto x = [event] { return static_cast<QMouseEvent*>(event)->position().x(); };
    // Any button presses the track or grabs the thumb, as the left one does.
    if (event->type() == QEvent::MouseButtonPress) {
        // The track label lies at the control's origin, so its x is already a control position;
        // the thumb's x is not, and MoveThumb converts it.
        if (watched == thumb_)
            PressThumb(x());
        else if (watched == backImage_)
            PressTrack(Rounded(x()));
        return true;
    }
    if (watched == thumb_ && event->type() == QEvent::MouseMove) {
        MoveThumb(x());
        return true;
    }
    if (watched == thumb_ && event->type() == QEvent::MouseButtonRelease) {
        ReleaseThumb();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tessaline
