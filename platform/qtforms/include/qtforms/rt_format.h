// Format with the runtime's patterns, locale-fixed.
//
// Numbers: '0' and '#' digit places, '.', ',' groups, '%', literal text (quoted or after '\'),
// up to three sections "positive;negative;zero". The shown last digit rounds half away from
// zero, taken from the number's decimal form: 15 significant digits for a double, 7 for a
// single, so 1234.5678f shows "1234.5680" with "####0.0000". An empty pattern gives the general
// form ("1000", "0.5").
// Dates and times: yyyy yy mm m dd d hh h nn n ss s; "mm" after an hour or before seconds means
// minutes, as in "yyyy/mm/dd hh:mm:ss".
#pragma once

#include <QString>

#include <concepts>
#include <cstdint>

class QDateTime;

namespace rt {

QString Format(double v, const QString& pattern = QString());
QString Format(float v, const QString& pattern = QString());
template <std::integral I> QString Format(I v, const QString& pattern = QString()) {
    return Format(static_cast<double>(v), pattern);
}
// A numeric text is formatted as its number; any other text is returned as it stands.
QString Format(const QString& text, const QString& pattern);
QString Format(const QDateTime& t, const QString& pattern);

} // namespace rt
