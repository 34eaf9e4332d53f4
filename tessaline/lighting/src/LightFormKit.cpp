#include "LightFormKit.h"

#include "lighting/LIT_MAIN.h"
#include "shell/clsCommonDialog.h"
#include "view/QW_UTIL_vectors.h"

#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>
#include <qtforms/rt_trap.h>

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace tessaline::lightkit {

namespace {
constexpr double kPi = 3.14159265358979;

class LeaveFilter : public QObject {
public:
    LeaveFilter(QObject* parent, QString place, std::function<void()> f, bool enter)
        : QObject(parent), place_(std::move(place)), f_(std::move(f)), enter_(enter) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // A menu or a popup opened over the field hands the focus back to it when it closes:
        // the field was not left, and an edit of a menu (an undo) must not follow a second
        // write of the field. Nor is a window coming up over it (a command's dialog) a leave:
        // the write would land in the record that command has just opened.
        const auto leftFor = [](QEvent* out) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(out)->reason();
            return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
        };
        if (e->type() == QEvent::FocusOut && leftFor(e)) {
            rt::TrapFatal(place_, f_);
        } else if (enter_ && e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                rt::TrapFatal(place_, f_);
                return true;
            }
        }
        return false;
    }

private:
    QString place_;
    std::function<void()> f_;
    bool enter_;
};
} // namespace

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* Edit(QWidget* parent, const QString& text) {
    auto* e = new QLineEdit(text, parent);
    e->setFixedWidth(70);
    return e;
}

PictureBox* Dial(QWidget* parent, const char* name) {
    auto* p = new PictureBox(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFixedSize(47, 47);
    p->SetBackColor(rt::RGB(255, 255, 255));
    return p;
}

void OnLeave(QLineEdit* box, const QString& place, std::function<void()> f) {
    box->installEventFilter(new LeaveFilter(box, place, std::move(f), true));
}

void OnFocusLost(QWidget* control, const QString& place, std::function<void()> f) {
    control->installEventFilter(new LeaveFilter(control, place, std::move(f), false));
}

void DrawDial(PictureBox& p, QLineEdit& box, int16_t dial, float cx, float cy, float angle) {
    p.Cls();
    {
        QPainter g(&p.Image());
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::black);
        g.drawLine(QPointF(cx, 0), QPointF(cx, 2 * cy));
        const float r = 0.8f * cx;
        const QRectF circle(cx - r, cy - r, 2 * r, 2 * r);
        if (dial == 1) {
            g.drawArc(circle, -90 * 16, 180 * 16); // the right half, through 0
            g.drawLine(QPointF(cx, cy), QPointF(2 * cx, cy));
        } else {
            g.drawEllipse(circle);
            g.drawLine(QPointF(0, cy), QPointF(2 * cx, cy));
        }
    }
    LIT_MAIN::DrawAnglePointer(p, cx, cy, angle);
    p.Refresh();
    box.setText(rt::Format(angle, QStringLiteral("#####0.00")));
}

bool DialAngleAt(int16_t dial, float cx, float cy, float x, float y, float& angle) {
    const double d = std::sqrt(double(cx - x) * (cx - x) + double(cy - y) * (cy - y));
    if (d == 0)
        return false;
    const double a = QW_UTIL::ArcSin((cy - y) / d) * 180 / kPi;
    if (dial == 1) {
        angle = x >= cx ? static_cast<float>(a) : (y <= cy ? 90.0f : -90.0f);
        return true;
    }
    double r = a;
    if (x < cx) {
        r = 180 - r;
        if (y > cy)
            r -= 360;
    }
    angle = static_cast<float>(r);
    return true;
}

void PaintSwatch(PictureBox& swatch, float hue, float saturation) {
    float r = 0, g = 0, b = 0;
    LIT_MAIN::HsvToRgb(hue, saturation, 100, r, g, b);
    swatch.SetBackColor(rt::RGB(rt::CInt(r * 255), rt::CInt(g * 255), rt::CInt(b * 255)));
    swatch.Cls();
    swatch.Refresh();
}

bool ChooseLightColour(QWidget* owner, float (&rgb)[3]) {
    // The program's shared colour chooser, set up as every light form sets it: on the colour
    // given, the custom colours open, and a cancel reported as no choice.
    clsCommonDialog chooser;
    chooser.Owner = owner;
    chooser.flags = 3;
    chooser.color = rt::RGB(rt::CInt(rgb[0] * 255), rt::CInt(rgb[1] * 255), rt::CInt(rgb[2] * 255));
    chooser.CancelError = true;
    if (!chooser.ShowColor())
        return false;
    const int32_t c = chooser.color;
    rgb[0] = float(c & 255) / 255;
    rgb[1] = float((c >> 8) & 255) / 255;
    rgb[2] = float((c >> 16) & 255) / 255;
    return true;
}

int AttenuationChoice(const float* a) {
    for (int level = 1; level <= 3; ++level) {
        float t[3];
        LIT_MAIN::AttenuationOfLevel(level, t);
        if (a[0] == t[0] && a[1] == t[1] && a[2] == t[2])
            return level;
    }
    return 0;
}

} // namespace tessaline::lightkit
