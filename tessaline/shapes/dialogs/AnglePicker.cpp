#include "shapes/AnglePicker.h"

#include "view/QW_UTIL_vectors.h"

#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>

#include <QLineEdit>
#include <QRadioButton>

#include "tlos/angles.h"
#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {
constexpr int32_t kRed = 0x0000FF; // &HBBGGRR
const QString kAngleFormat = QStringLiteral("####0.00");

int16_t Round16(double v) {
    return static_cast<int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}
int32_t Round32(double v) {
    if (!std::isfinite(v))
        return 0;
    return static_cast<int32_t>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}
float Number(const QString& text) {
    return static_cast<float>(rt::Val(text));
}
QString Degrees(double v) {
    return rt::Format(v, kAngleFormat);
}
} // namespace

AnglePicker::AnglePicker(Scheme scheme, CutFaces cuts) : scheme_(scheme), cuts_(cuts) {}

PictureBox* AnglePicker::Create(QWidget* parent, const QString& name, int left, int top) {
    constexpr int t = rt::TwipsPerPixel;
    picture_ = new PictureBox(parent, name);
    picture_->setObjectName(name);
    picture_->setGeometry(left / t, top / t, 705 / t, 705 / t);
    picture_->SetForeColor(0x000000);
    picture_->SetBackColor(0xFFFFFF);
    QObject::connect(picture_, &PictureBox::Paint, picture_, [this] { RunDraw(); });
    QObject::connect(picture_, &PictureBox::MouseDown, picture_,
                     [this](int16_t, int16_t, float x, float y) { Press(x, y); });
    QObject::connect(picture_, &PictureBox::MouseMove, picture_,
                     [this](int16_t, int16_t, float x, float y) { Move(x, y); });
    QObject::connect(picture_, &PictureBox::MouseUp, picture_,
                     [this](int16_t, int16_t, float, float) { Release(); });
    return picture_;
}

void AnglePicker::Bind(QLineEdit* start, QLineEdit* end, QLineEdit* divisions,
                       QRadioButton* cutsOn) {
    start_ = start;
    end_ = end;
    divisions_ = divisions;
    cutsOn_ = cutsOn;
}

void AnglePicker::Prepare() {
    if (!picture_)
        return;
    cx_ = Round16(picture_->width() / 2.0);
    cy_ = Round16(picture_->height() / 2.0);
    r_ = static_cast<int16_t>(cx_ - 2);
}

void AnglePicker::Route(std::function<void()> normalize, std::function<void()> draw) {
    normalize_ = std::move(normalize);
    draw_ = std::move(draw);
}

void AnglePicker::RunNormalize() {
    if (normalize_)
        normalize_();
    else
        Normalize();
}

void AnglePicker::RunDraw() {
    if (draw_)
        draw_();
    else
        Draw();
}

bool AnglePicker::CutsOn() const {
    return cutsOn_ && cutsOn_->isChecked();
}

int32_t AnglePicker::DivisionCount() const {
    // The count as a whole number; a text typed and not yet read that is beyond one goes no
    // further than its largest value, so the picture never draws without end.
    return divisions_ ? std::clamp(Round32(rt::Val(divisions_->text())), 0, 32767) : 0;
}

void AnglePicker::RedLine(float x1, float y1, float x2, float y2) {
    segments_.emplace_back(x1, y1, x2, y2);
    if (picture_)
        picture_->Line(x1, y1, x2, y2, kRed);
    penX_ = x2;
    penY_ = y2;
}

void AnglePicker::Draw() {
    if (!start_ || !end_)
        return;
    segments_.clear();
    const float s = Number(start_->text());
    const int32_t n = DivisionCount();
    const bool cuts = CutsOn() && cuts_ != CutFaces::None;
    auto px = [this](double rad) { return float(Round16(cx_ + r_ * std::cos(rad))); };
    auto py = [this](double rad) { return float(Round16(cy_ - r_ * std::sin(rad))); };
    if (picture_) {
        picture_->Cls();
        picture_->Line(cx_, 0, cx_, 2 * cy_);
        picture_->Line(cx_, cy_, 2 * cx_, cy_);
    }
    if (scheme_ == Scheme::FullCircle) {
        constexpr double pi = 3.14159265358979;
        // The end a turn at most past the start: a positive span keeps a whole turn, a
        // negative or empty one none.
        const double span = double(Number(end_->text())) - s;
        const float e = static_cast<float>(
            s + (span > 0 ? platform::WrapTo(span, 360, 360) : platform::WrapFrom(span, 0, 360)));
        const double rs = s * pi / 180, re = e * pi / 180;
        const float x0 = px(rs), y0 = py(rs);
        if (cuts && cuts_ == CutFaces::RadiusLines)
            RedLine(cx_, cy_, x0, y0);
        penX_ = x0;
        penY_ = y0;
        for (int32_t i = 1; i <= n; ++i) {
            const double t = rs + (re - rs) * i / n;
            RedLine(penX_, penY_, px(t), py(t));
        }
        if (cuts && cuts_ == CutFaces::RadiusLines)
            RedLine(penX_, penY_, cx_, cy_);
        else if (cuts && cuts_ == CutFaces::Chord)
            RedLine(penX_, penY_, x0, y0);
    } else {
        const float pi = 4 * std::atan(1.0f);
        const float e = Number(end_->text());
        const float rs = s * pi / 180, re = e * pi / 180;
        const float x0 = px(rs), y0 = py(rs);
        if (cuts)
            RedLine(cx_, y0, x0, y0);
        penX_ = x0;
        penY_ = y0;
        for (int32_t i = 1; i <= n; ++i) {
            const float t = rs - (rs - re) * float(i) / float(n);
            RedLine(penX_, penY_, px(t), py(t));
        }
        if (cuts)
            RedLine(penX_, penY_, cx_, penY_);
    }
    if (picture_)
        picture_->Refresh();
}

void AnglePicker::Normalize() {
    if (!start_ || !end_)
        return;
    QString s = start_->text(), e = end_->text();
    if (scheme_ == Scheme::FullCircle)
        NormalizeFullPair(s, e);
    else
        NormalizeHalfPair(s, e);
    start_->setText(s);
    end_->setText(e);
}

void AnglePicker::NormalizeFullPair(QString& start, QString& end) {
    start = Degrees(Round32(rt::Val(start)) % 360);
    end = Degrees(Round32(rt::Val(end)) % 360);
    const double s = rt::Val(start), e = rt::Val(end);
    if (e - s > 360)
        end = Degrees(e - 360);
    if (start == end)
        end = Degrees(rt::Val(end) + 360);
}

void AnglePicker::NormalizeHalfPair(QString& start, QString& end) {
    float s = Number(start), e = Number(end);
    if (s < e)
        std::swap(s, e);
    if (s > 90)
        s = 90;
    if (e < -90)
        e = -90;
    start = Degrees(s);
    end = Degrees(e);
}

bool AnglePicker::PointerAngle(float cx, float cy, float x, float y, float& angle) {
    const float d = std::sqrt((cx - x) * (cx - x) + (cy - y) * (cy - y));
    if (d <= 1)
        return false;
    double a = QW_UTIL::ArcSinDeg((cy - y) / d);
    if (x < cx) {
        a = 180 - a;
        if (y > cy)
            a -= 360;
    }
    angle = static_cast<float>(a);
    return true;
}

int16_t AnglePicker::NearerFullEnd(float start, float end, float a) {
    const int32_t ds = std::abs(Round32(double(start) - a) % 360);
    const int32_t de = std::abs(Round32(double(end) - a) % 360);
    return ds < de ? 0 : 1;
}

void AnglePicker::Press(float x, float y) {
    dragging_ = true;
    movingEnd_ = -1;
    Move(x, y);
}

void AnglePicker::Move(float x, float y) {
    if (!dragging_ || !start_ || !end_)
        return;
    if (scheme_ == Scheme::FullCircle)
        PointerFull(x, y);
    else
        PointerHalf(x, y);
}

void AnglePicker::Release() {
    dragging_ = false;
}

void AnglePicker::PointerFull(float x, float y) {
    float a = 0;
    if (!PointerAngle(cx_, cy_, x, y, a))
        return;
    if (movingEnd_ == -1)
        movingEnd_ = NearerFullEnd(Number(start_->text()), Number(end_->text()), a);
    (movingEnd_ == 0 ? start_ : end_)->setText(Degrees(a));
    RunNormalize();
    RunDraw();
}

void AnglePicker::PointerHalf(float x, float y) {
    const float d = std::sqrt((cx_ - x) * (cx_ - x) + (cy_ - y) * (cy_ - y));
    if (d <= 1)
        return;
    if (x > cx_) {
        const float a = static_cast<float>(QW_UTIL::ArcSinDeg((cy_ - y) / d));
        const float m = (Number(start_->text()) + Number(end_->text())) / 2;
        (m < a ? start_ : end_)->setText(Degrees(a));
    } else if (y <= cy_) {
        start_->setText(Degrees(90));
    } else {
        end_->setText(Degrees(-90));
    }
    RunNormalize();
    RunDraw();
}

} // namespace tessaline
