// What the light dialogs build alike: named controls, text boxes that apply on leaving or
// Enter, and the two angle dials (elevation: right half circle; direction: full circle).
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class PictureBox;

namespace tessaline::lightkit {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption);
QLabel* Label(QWidget* parent, const char* name, const QString& caption);
QLineEdit* Edit(QWidget* parent, const QString& text);
PictureBox* Dial(QWidget* parent, const char* name);

// Runs `f` (under the place's error trap) when the box loses the focus, and on Enter, which it
// swallows.
void OnLeave(QLineEdit* box, const QString& place, std::function<void()> f);
// Runs `f` (under the place's error trap) when the control loses the focus.
void OnFocusLost(QWidget* control, const QString& place, std::function<void()> f);

// Draws dial 1 (elevation) or any other (direction) with the pointer at `angle` and writes the
// angle into its box as "#####0.00".
void DrawDial(PictureBox& picture, QLineEdit& box, int16_t dial, float cx, float cy, float angle);
// The angle of a pointer position on a dial; false at the centre, which names no direction.
bool DialAngleAt(int16_t dial, float cx, float cy, float x, float y, float& angle);

// The colour dialog on the light colour `rgb` (0 to 1 each); true, with the chosen colour in
// `rgb`, when the user chose one.
bool ChooseLightColour(QWidget* owner, float (&rgb)[3]);

// The attenuation choice (1 to 3) whose factors `attenuation` holds, 0 (none) for any other.
int AttenuationChoice(const float* attenuation);

// The swatch colour of a hue and saturation at full value.
void PaintSwatch(PictureBox& swatch, float hue, float saturation);

} // namespace tessaline::lightkit
