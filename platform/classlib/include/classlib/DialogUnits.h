// Dialog units of the class library's dialog templates, mapped onto pixels as the system did:
// base units from the template's font (the average width of "A…Za…z" and the font height),
// rectangles converted edge by edge with MulDiv rounding.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <optional>

namespace ui {

struct DialogBaseUnits {
    int x = 6;  // horizontal: 4 dialog units
    int y = 12; // vertical: 8 dialog units
    friend bool operator==(const DialogBaseUnits&, const DialogBaseUnits&) = default;
};

// number * numerator / denominator in 64 bits, rounded half away from zero; -1 when the
// denominator is 0 or the result does not fit 32 bits.
int MulDiv(int number, int numerator, int denominator);

QRect MapDialogRect(const QRect& dlu, DialogBaseUnits units);

// The rule on measured values: x = (width of the 52 letters / 26 + 1) / 2, y = font height.
DialogBaseUnits BaseUnitsFromMetrics(int lettersWidth, int fontHeight);
DialogBaseUnits BaseUnitsOf(const QFont& font);

// The font of a template: the face as given, sized in pixels at 96 dpi (9 points are 12 pixels).
// The Windows faces the templates name are mapped to the installed Japanese fonts.
QFont DialogFont(const QString& face, int pointSize);
void InstallDialogFontSubstitutions();

// Fixed base units for every template dialog while set (tests set 6 × 12 so that geometry does
// not depend on the installed fonts); nullopt measures the font again.
void SetDialogBaseUnitsOverride(std::optional<DialogBaseUnits> units);
std::optional<DialogBaseUnits> DialogBaseUnitsOverride();

} // namespace ui
