#include "corelink/owner_drawn.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QImageReader>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <cstring>
#include <functional>

namespace corelink {

CButtonEx::CButtonEx(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
}

QColor CButtonEx::TextColour() const {
    if (!isEnabled())
        return QColor(160, 160, 160);
    if (hovered_ || isDown())
        return QColor(255, 0, 0);
    return QColor(0, 0, 255);
}

void CButtonEx::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(TextColour());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (isEnabled() && (hovered_ || isDown()))
        p.drawLine(0, height() - 3, width(), height() - 3);
}

void CButtonEx::enterEvent(QEnterEvent* e) {
    hovered_ = true;
    update();
    QPushButton::enterEvent(e);
}

void CButtonEx::leaveEvent(QEvent* e) {
    hovered_ = false;
    update();
    QPushButton::leaveEvent(e);
}

void CButtonEx::focusOutEvent(QFocusEvent* e) {
    hovered_ = false;
    update();
    QPushButton::focusOutEvent(e);
}

// ---- CImageButtonEx2 ----

namespace {
std::unique_ptr<QImage> LoadPicture(const char* file) {
    QImageReader reader(QString::fromUtf8(file));
    auto image = std::make_unique<QImage>(reader.read());
    if (image->isNull())
        return nullptr;
    return image;
}
} // namespace

CImageButtonEx2::CImageButtonEx2(QWidget* parent) : QPushButton(parent) {
    setMouseTracking(true);
    setFlat(true);
}

CImageButtonEx2::~CImageButtonEx2() {
    Capture(false);
}

bool CImageButtonEx2::CreateImageButton(const QRect& rect, QWidget* parent, int id) {
    if (!parent)
        return false;
    setParent(parent);
    setText(QString());
    setGeometry(rect);
    id_ = id;
    setObjectName(QString::number(id));
    show();
    return true;
}

void CImageButtonEx2::ClearBitmaps() {
    for (auto& b : bitmaps_)
        b.reset();
    choices_.fill(nullptr);
    normalFile_.clear();
}

int CImageButtonEx2::SetBitmaps(const char* normal, const char* hover, const char* pressed,
                                const char* disabled, const char* normal2, const char* hover2,
                                const char* pressed2, const char* disabled2) {
    ClearBitmaps();
    update();
    const std::array<const char*, 8> files{normal, hover, pressed, disabled,
                                          normal2, hover2, pressed2, disabled2};
    if (!normal || !(bitmaps_[0] = LoadPicture(normal)))
        return 0;
    choices_[0] = bitmaps_[0].get();
    normalFile_ = normal;
    int result = 1;
    for (std::size_t i = 1; i < files.size(); ++i) {
        if (!files[i])
            continue;
        std::size_t same = i;
        for (std::size_t j = 0; j < i; ++j)
            if (files[j] && std::strcmp(files[j], files[i]) == 0) {
                same = j;
                break;
            }
        if (same != i) {
            choices_[i] = choices_[same];
        } else if ((bitmaps_[i] = LoadPicture(files[i]))) {
            choices_[i] = bitmaps_[i].get();
        }
        if (!choices_[i])
            result = 0;
    }
    return result;
}

int CImageButtonEx2::LoadedBitmaps() const {
    return int(std::count_if(bitmaps_.begin(), bitmaps_.end(), [](const auto& b) { return !!b; }));
}

const QImage* CImageButtonEx2::ChosenBitmap() const {
    const int set = alternate_ ? Normal2 : Normal;
    const int state = !isEnabled() ? Disabled : pressed_ ? Pressed : hovered_ ? Hover : Normal;
    if (const QImage* c = choices_[set + state])
        return c;
    if (const QImage* c = choices_[set])
        return c;
    return choices_[Normal];
}

void CImageButtonEx2::FitToBitmap() {
    if (choices_[Normal])
        resize(choices_[Normal]->size());
}

void CImageButtonEx2::Reset() {
    Capture(false);
    hovered_ = pressed_ = alternate_ = false;
    setEnabled(true);
    update();
}

void CImageButtonEx2::SetAlternate(bool on) {
    alternate_ = on;
    update();
}

void CImageButtonEx2::SetHover(bool on) {
    hovered_ = on;
    update();
}

void CImageButtonEx2::SetToolTipText(const QString& text) {
    toolTipText_ = text;
}

void CImageButtonEx2::Capture(bool on) {
    if (on == captured_)
        return;
    captured_ = on;
    // A hidden widget cannot hold the pointer; the flag still tracks the state.
    if (on && isVisible())
        grabMouse();
    else if (!on && QWidget::mouseGrabber() == this)
        releaseMouse();
}

void CImageButtonEx2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (const QImage* image = ChosenBitmap())
        p.drawImage(QPoint(0, 0), *image);
}

void CImageButtonEx2::mouseMoveEvent(QMouseEvent* e) {
    if (!isEnabled())
        return;
    const bool inside = rect().contains(e->position().toPoint());
    if (!inside && hovered_) {
        Capture(false);
        hovered_ = pressed_ = false;
        update();
    } else if (!hovered_) {
        Capture(true);
        hovered_ = true;
        pressed_ = false;
        update();
    }
}

void CImageButtonEx2::mousePressEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton)
        return;
    Capture(true);
    pressed_ = true;
    update();
}

void CImageButtonEx2::mouseDoubleClickEvent(QMouseEvent* e) {
    mousePressEvent(e);
}

void CImageButtonEx2::mouseReleaseEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton)
        return;
    if (rect().contains(e->position().toPoint())) {
        if (pressed_) {
            pressed_ = false;
            update();
            emit clicked();
        } else {
            hovered_ = true;
        }
        return;
    }
    Capture(false);
    hovered_ = pressed_ = false;
    update();
}

void CImageButtonEx2::leaveEvent(QEvent* e) {
    // Without a pointer grab the move outside arrives as leaving.
    if (hovered_ && !pressed_ && QWidget::mouseGrabber() != this) {
        Capture(false);
        hovered_ = false;
        update();
    }
    QPushButton::leaveEvent(e);
}

void CImageButtonEx2::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange)
        update();
    QPushButton::changeEvent(e);
}

bool CImageButtonEx2::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        // Only a control with an id has a tip.
        if (id_ != 0 && !toolTipText_.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), toolTipText_, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QPushButton::event(e);
}

// ---- CMarqueeCtrl ----

CMarqueeCtrl::CMarqueeCtrl(QWidget* parent) : QLabel(parent) {}

void CMarqueeCtrl::SetMarqueeFont(const QFont* font, bool redraw) {
    font_ = font;
    if (redraw)
        update();
}

void CMarqueeCtrl::paintEvent(QPaintEvent*) {
    if (!timer_.isActive())
        timer_.start(kIntervalMs, this);
    offset_ += 2;
    QPainter p(this);
    const QFont f = font_ ? *font_ : font();
    p.setFont(f);
    const QFontMetrics fm(f);
    const QString t = text();
    const int textWidth = fm.horizontalAdvance(t);
    p.setClipRect(rect());
    p.fillRect(rect(), palette().color(backgroundRole()));
    p.setPen(palette().color(foregroundRole()));
    const int left = width() - offset_;
    p.drawText(QPoint(left, (height() - fm.height()) / 2 + fm.ascent()), t);
    lastLeft_ = left;
    if (left < -textWidth)
        offset_ = 0;
}

void CMarqueeCtrl::timerEvent(QTimerEvent* e) {
    if (e->timerId() == timer_.timerId())
        update();
    else
        QLabel::timerEvent(e);
}

void CMarqueeCtrl::hideEvent(QHideEvent* e) {
    // A hidden marquee costs nothing; the next paint starts the timer again.
    timer_.stop();
    QLabel::hideEvent(e);
}

// ---- CBigWin ----

namespace {

QRect MovedInside(QRect r, const QRect& m) {
    if (r.right() > m.right())
        r.translate(m.right() - r.right(), 0);
    if (r.left() < m.left())
        r.translate(m.left() - r.left(), 0);
    if (r.bottom() > m.bottom())
        r.translate(0, m.bottom() - r.bottom());
    if (r.top() < m.top())
        r.translate(0, m.top() - r.top());
    return r;
}

std::vector<QRect> Monitors() {
    std::vector<QRect> out;
    for (QScreen* s : QGuiApplication::screens())
        out.push_back(s->geometry());
    return out;
}

classlib::DialogTemplate BigWinTemplate() {
    classlib::DialogTemplate t;
    t.caption = QStringLiteral("拡大表示");
    t.size = QSize(4, 24);
    return t;
}

} // namespace

PaintedFrame::PaintedFrame(QWidget* parent, int id,
                           std::function<void(QPainter&, const QRect&)> paint)
    : QWidget(parent), paint_(std::move(paint)) {
    setObjectName(QString::number(id));
}

void PaintedFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint_(p, rect());
}

QRect FitRectOntoMonitors(const QRect& rect, const std::vector<QRect>& all) {
    const std::vector<QRect> monitors(all.begin(), all.begin() + std::min<std::size_t>(all.size(), 16));
    if (monitors.empty())
        return rect;
    for (const QRect& m : monitors)
        if (m.contains(rect))
            return rect;
    QRect r = rect;
    bool overlapped = false;
    for (const QRect& m : monitors) {
        if (!m.intersects(rect))
            continue;
        overlapped = true;
        r = MovedInside(r, m);
        if (m.contains(rect.topLeft()))
            break;
    }
    if (!overlapped)
        r.moveCenter(monitors.front().center());
    return r;
}

QSize FitPictureSize(const QSize& picture, int maxWidth, int maxHeight) {
    if (picture.width() <= 0 || picture.height() <= 0)
        return QSize(0, 0);
    if (picture.width() <= maxWidth && picture.height() <= maxHeight)
        return picture;
    const double scale = std::min(double(std::max(maxWidth, 1)) / picture.width(),
                                  double(std::max(maxHeight, 1)) / picture.height());
    return QSize(std::max(1, int(picture.width() * scale)), std::max(1, int(picture.height() * scale)));
}

CBigWin::CBigWin(QWidget* parent) : TemplateDialog(BigWinTemplate(), parent) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("CBigWin"));
    OnCommandId(kClose, [this] {
        hide();
        if (close_)
            close_->Reset();
    });
}

CBigWin::~CBigWin() = default;

void CBigWin::SetPictureFiles(const std::string& folder) {
    stripFile_ = folder + "/dtbase3.bmp";
    closeNormal_ = folder + "/dtclose0.bmp";
    closeHover_ = folder + "/dtclose3.bmp";
    closePressed_ = folder + "/dtclose1.bmp";
}

void CBigWin::SetPicture(const QImage* picture) {
    picture_ = picture;
}

void CBigWin::SetAnchor(int left, int bottom) {
    left_ = left;
    bottom_ = bottom;
}

bool CBigWin::CreateView() {
    if (created_)
        return true;
    pictureSize_ = picture_ ? picture_->size() : QSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int desktopWidth = screen ? screen->geometry().width() : pictureSize_.width() + 4;
    shown_ = FitPictureSize(pictureSize_, desktopWidth - 4, bottom_);
    created_ = Create();
    return created_;
}

bool CBigWin::OnInitDialog() {
    stripFrame_ = new PaintedFrame(this, kStrip, [this](QPainter& p, const QRect& r) {
        if (tileWidth_ <= 0)
            return;
        for (int x = 0; x < r.width(); x += tileWidth_)
            p.drawImage(QPoint(x, 0), strip_);
    });
    stripFrame_->setGeometry(0, shown_.height(), shown_.width() + 1, 23);
    QImageReader reader(QString::fromUtf8(stripFile_.c_str()));
    strip_ = reader.read();
    tileWidth_ = strip_.width();
    close_ = new CImageButtonEx2(this);
    close_->CreateImageButton(QRect((shown_.width() + 3) / 2 - 32, shown_.height() + 3, 64, 18),
                              this, kClose);
    close_->SetBitmaps(closeNormal_.c_str(), closeHover_.c_str(), closePressed_.c_str(), nullptr);
    connect(close_, &QPushButton::clicked, this, [this] { OnCommand(kClose); });
    pictureFrame_ = new PaintedFrame(this, kPicture, [this](QPainter& p, const QRect& r) {
        if (!picture_)
            return;
        if (picture_->size() == shown_)
            p.drawImage(QPoint(0, 0), *picture_);
        else
            p.drawImage(QRect(QPoint(0, 0), shown_), *picture_);
        (void)r;
    });
    pictureFrame_->setGeometry(1, 1, shown_.width(), shown_.height());
    close_->setFocus();
    return true;
}

void CBigWin::ShowView(int command) {
    if (!created_)
        return;
    if (command == 0) {
        hide();
        return;
    }
    const QRect wanted(left_, bottom_ - shown_.height(), shown_.width(), shown_.height());
    const QRect r = FitRectOntoMonitors(wanted, Monitors());
    const int left = r.left(), bottom = r.top() + shown_.height();
    setFixedSize(shown_.width() + 1, shown_.height() + 25);
    move(left, bottom - shown_.height() - 24);
    pictureFrame_->setGeometry(0, 0, shown_.width(), shown_.height());
    stripFrame_->setGeometry(0, shown_.height(), shown_.width() + 1, 23);
    close_->move((shown_.width() + 3) / 2 - 32, shown_.height() + 3);
    show();
    close_->show();
    close_->Reset();
    close_->SetHover(true);
}

// ---- CWaitDialog ----

namespace {
classlib::DialogTemplate WaitTemplate() {
    classlib::DialogTemplate t;
    t.id = CWaitDialog::IDD;
    t.caption = QStringLiteral("お待ちください");
    t.size = QSize(180, 48);
    t.controls = {
        {1089, classlib::ControlKind::Static, QString(), QRect(8, 8, 164, 10)},
        {1088, classlib::ControlKind::ProgressBar, QString(), QRect(8, 24, 164, 10),
         classlib::kHidden},
    };
    return t;
}
} // namespace

CWaitDialog::CWaitDialog(QWidget* parent, int mode, const QString& message, int range)
    : TemplateDialog(WaitTemplate(), parent), mode_(mode), message_(message), range_(range) {
    setObjectName(QStringLiteral("CWaitDialog"));
}

CWaitDialog::~CWaitDialog() {
    if (disabled_)
        disabled_->setEnabled(true);
}

bool CWaitDialog::OnInitDialog() {
    if (mode_ == 1)
        setWindowTitle(QStringLiteral("画像を保存しています"));
    if (QWidget* active = QApplication::activeWindow(); active && active != this) {
        adjustSize();
        move(active->frameGeometry().center() - QPoint(width() / 2, height() / 2));
        active->repaint();
        active->setEnabled(false);
        disabled_ = active;
    }
    SetItemText(1089, message_);
    if (range_ >= 0) {
        if (auto* bar = ItemAs<QProgressBar>(1088)) {
            bar->setRange(0, std::max(0, range_ - 1));
            bar->show();
        }
    }
    return true;
}

void CWaitDialog::Step() {
    ++steps_;
    if (auto* bar = ItemAs<QProgressBar>(1088))
        bar->setValue(steps_);
}

} // namespace corelink
