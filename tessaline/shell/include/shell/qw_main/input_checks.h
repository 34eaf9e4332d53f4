// QW_MAIN: checks of numeric text boxes. Each check reads the box, warns in the range message
// when the text is out of range or not a number, writes the value to use back into the box and
// returns it; GetInputCheckResult tells the dialog what happened.
#pragma once

#include <QString>

#include <cstdint>

class QLineEdit;
class QWidget;

namespace tessaline::QW_MAIN {

// Result codes of the last check.
constexpr int32_t kInputValid = 0;
constexpr int32_t kInputBelowMinimum = -1;
constexpr int32_t kInputAboveMaximum = -2;
constexpr int32_t kInputNotANumber = -3;

// owner 0 is replaced, in the caller's variable, by the box's window or the main window.
int32_t CheckLongInput(QLineEdit& box, int32_t& previous, int32_t& minimum, int32_t& maximum,
                       uint32_t& owner);
float CheckSingleInput(QLineEdit& box, float& previous, float& minimum, float& maximum,
                       QString& format, uint32_t& owner);
// The double-precision twin of CheckSingleInput; it keeps no result code.
double CheckDoubleInput(QLineEdit& box, double previous, double minimum, double maximum,
                        const QString& format, uint32_t& owner);
int32_t GetInputCheckResult();

// The window token that owns message boxes about a control: the control's top-level window's
// token when it has one, else the main window's (0 when neither is known).
uint32_t OwnerWindowOf(const QLineEdit& box);
// Installs how widgets map to window tokens (the main window registers its forms).
void SetOwnerWindowResolver(uint32_t (*resolver)(const QLineEdit&), uint32_t mainWindow);

// For a message that a field's focus-out opens: the press on a button that took the focus
// left the button down and its release went to the message. Once the mouse is up, the button
// is clicked as the user meant.
void FinishClickTakenByMessage(QWidget& field);

void ResetInputCheckStateForTests();

} // namespace tessaline::QW_MAIN
