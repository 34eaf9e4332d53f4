#include "shell/qw_main/input_checks.h"

#include "shell/ShellState.h"

#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLineEdit>

#include <cmath>
#include <limits>

namespace tessaline::QW_MAIN {

struct InputCheckValues {
    int32_t lastResult = kInputValid;
    uint32_t (*resolver)(const QLineEdit&) = nullptr;
    uint32_t mainWindow = 0;
};

namespace detail {
namespace {
InputCheckValues& Checks() {
    return Made(Shell().InputChecks);
}
} // namespace
} // namespace detail

using detail::Checks;

namespace {
constexpr int32_t kWarningOk = 0x30; // exclamation icon, OK button
const QString kRangeTitle = QStringLiteral("入力値範囲オーバー");

void ResolveOwner(const QLineEdit& box, uint32_t& owner) {
    if (owner == 0)
        owner = OwnerWindowOf(box);
}

void ShowRangeMessage(QLineEdit& box, const QString& minText, const QString& maxText,
                      uint32_t owner) {
    rt::MsgBox(QStringLiteral("入力値は ") + minText + QStringLiteral("～") + maxText +
                   QStringLiteral(" の範囲で指定してください"),
               kWarningOk, kRangeTitle, owner);
    FinishClickTakenByMessage(box);
}

template <typename Real> QString BoundText(Real bound) {
    return rt::Format(bound, std::floor(bound) == bound ? QStringLiteral("0")
                                                        : QStringLiteral("0.0######"));
}
} // namespace

// A press on a button takes the focus before the button sees it; when the check that the focus
// change runs opens its message on the way, the release goes to the message and the button is
// left down, never clicked. Once the press has arrived, the click the user made is done.
void FinishClickTakenByMessage(QWidget& field) {
    QWidget* window = field.window();
    QMetaObject::invokeMethod(
        window,
        [window] {
            if (QGuiApplication::mouseButtons() != Qt::NoButton)
                return;
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (button->isDown()) {
                    button->setDown(false);
                    button->click();
                    return;
                }
        },
        Qt::QueuedConnection);
}

uint32_t OwnerWindowOf(const QLineEdit& box) {
    if (Checks().resolver) {
        if (const uint32_t own = Checks().resolver(box))
            return own;
    }
    return Checks().mainWindow;
}

void SetOwnerWindowResolver(uint32_t (*resolver)(const QLineEdit&), uint32_t mainWindow) {
    Checks().resolver = resolver;
    Checks().mainWindow = mainWindow;
}

void ResetInputCheckStateForTests() {
    Checks() = {};
}

int32_t GetInputCheckResult() {
    return Checks().lastResult;
}

int32_t CheckLongInput(QLineEdit& box, int32_t& previous, int32_t& minimum, int32_t& maximum,
                       uint32_t& owner) {
    ResolveOwner(box, owner);
    const QString minText = rt::Format(minimum, QStringLiteral("0"));
    const QString maxText = rt::Format(maximum, QStringLiteral("0"));
    const QString text = box.text();
    if (!rt::IsNumeric(text)) {
        ShowRangeMessage(box, minText, maxText, owner);
        box.setText(QString::number(previous));
        Checks().lastResult = kInputNotANumber;
        return previous;
    }
    Checks().lastResult = kInputValid;
    const double read = rt::Val(text);
    // 64 bits, so that "one above the maximum" cannot wrap when the maximum is the largest Long.
    int64_t value;
    if (read >= 1e9)
        value = int64_t(maximum) + 1;
    else if (read < double(std::numeric_limits<int32_t>::min()))
        value = int64_t(minimum) - 1;
    else
        value = static_cast<int64_t>(std::nearbyint(read));
    if (value >= minimum && value <= maximum) {
        box.setText(QString::number(value));
        return static_cast<int32_t>(value);
    }
    ShowRangeMessage(box, minText, maxText, owner);
    const bool below = value < minimum;
    Checks().lastResult = below ? kInputBelowMinimum : kInputAboveMaximum;
    const int32_t bound = below ? minimum : maximum;
    box.setText(QString::number(bound));
    return bound;
}

namespace {
template <typename Real>
Real CheckRealInput(QLineEdit& box, Real previous, Real minimum, Real maximum,
                    const QString& format, uint32_t& owner, bool keepResult) {
    const QString minText = BoundText(minimum);
    const QString maxText = BoundText(maximum);
    ResolveOwner(box, owner);
    const QString text = box.text();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype wholeLength = point < 0 ? text.size() : point;
    if (wholeLength > 10 || !rt::IsNumeric(text)) {
        ShowRangeMessage(box, minText, maxText, owner);
        box.setText(rt::Format(previous, format));
        if (keepResult)
            Checks().lastResult = kInputNotANumber;
        return previous;
    }
    if (keepResult)
        Checks().lastResult = kInputValid;
    Real value = static_cast<Real>(rt::Val(text));
    // A bound worked out in single precision can lie a hair inside the number the message
    // writes for it; a value within the range as written is taken as that bound, unrefused.
    if (!(value >= minimum && value <= maximum) && value >= Real(rt::Val(minText)) &&
        value <= Real(rt::Val(maxText)))
        value = value < minimum ? minimum : maximum;
    // A bound the check put back is shown in the field's format, which may round it outwards;
    // that text read again is the bound, not a value beyond it.
    if (!(value >= minimum && value <= maximum) && !format.isEmpty() &&
        (text == rt::Format(minimum, format) || text == rt::Format(maximum, format)))
        value = text == rt::Format(minimum, format) ? minimum : maximum;
    if (!(value >= minimum && value <= maximum)) {
        ShowRangeMessage(box, minText, maxText, owner);
        const bool below = value < minimum;
        if (keepResult)
            Checks().lastResult = below ? kInputBelowMinimum : kInputAboveMaximum;
        value = below ? minimum : maximum;
    }
    box.setText(rt::Format(value, format));
    return value;
}
} // namespace

float CheckSingleInput(QLineEdit& box, float& previous, float& minimum, float& maximum,
                       QString& format, uint32_t& owner) {
    return CheckRealInput(box, previous, minimum, maximum, format, owner, true);
}

double CheckDoubleInput(QLineEdit& box, double previous, double minimum, double maximum,
                        const QString& format, uint32_t& owner) {
    return CheckRealInput(box, previous, minimum, maximum, format, owner, false);
}

} // namespace tessaline::QW_MAIN

template <>
void tessaline::StateDeleter<tessaline::QW_MAIN::InputCheckValues>::operator()(
    tessaline::QW_MAIN::InputCheckValues* p) const {
    delete p;
}
