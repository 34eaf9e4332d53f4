/*
 * Turns rectangles in dialog units into pixels and supplies the fonts those units are measured
 * from. Base units come from a font's metrics, and rectangles are scaled by them through one
 * rounding helper. A process-wide override is only stored here; the code that measures has to ask
 * for it.
 */
#include "classlib/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace ui {
namespace {
std::optional<DialogBaseUnits> g_override;
}

// Rounds halves away from zero: 7 * 6 / 4 gives 10 remainder 2, hence 11, and -7 gives -11. A zero
// denominator or a result outside int yields -1, which callers cannot tell from a real -1.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    const std::int64_t p = std::int64_t(number) * numerator;
    std::int64_t q = p / denominator;
    const std::int64_t r = p % denominator;
    if (2 * std::llabs(r) >= std::llabs(denominator))
        q += ((p < 0) != (denominator < 0)) ? -1 : 1;
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(q);
}

// Scales the edges, not the size, so touching controls still touch. With u.x = 6, x = 1 and width
// 1 map to edges 2 and 3, one pixel wide.
QRect MapDialogRect(const QRect& dlu, DialogBaseUnits u) {
    const int left = MulDiv(dlu.x(), u.x, 4);
    const int right = MulDiv(dlu.x() + dlu.width(), u.x, 4);
    const int top = MulDiv(dlu.y(), u.y, 8);
    const int bottom = MulDiv(dlu.y() + dlu.height(), u.y, 8);
    return QRect(left, top, right - left, bottom - top);
}

// Averages 52 letters with rounding: 390 / 26 = 15, (15 + 1) / 2 = 8.
DialogBaseUnits BaseUnitsFromMetrics(int lettersWidth, int fontHeight) {
    return {(lettersWidth / 26 + 1) / 2, fontHeight};
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics fm(font);
    return BaseUnitsFromMetrics(fm.horizontalAdvance(QStringLiteral(
                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
                                fm.height());
}

void InstallDialogFontSubstitutions() {
    static const bool done = [] {
        const QStringList proportional = {QStringLiteral("IPAPGothic"),
                                          QStringLiteral("Noto Sans CJK JP"),
                                          QStringLiteral("IPAGothic")};
        const QStringList fixed = {QStringLiteral("IPAGothic"),
                                   QStringLiteral("Noto Sans Mono CJK JP")};
        for (const char* face :
             {"ＭＳ Ｐゴシック", "MS PGothic", "MS UI Gothic", "MS　UI　ゴシック", "MS UI ゴシック",
              "MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "System"})
            QFont::insertSubstitutions(QString::fromUtf8(face), proportional);
        for (const char* face : {"ＭＳ ゴシック", "MS Gothic"})
            QFont::insertSubstitutions(QString::fromUtf8(face), fixed);
        return true;
    }();
    (void)done;
}

QFont DialogFont(const QString& face, int pointSize) {
    InstallDialogFontSubstitutions();
    QFont f(face);
    // 9 points become 12 pixels.
    f.setPixelSize(MulDiv(pointSize > 0 ? pointSize : 9, 96, 72));
    return f;
}

void SetDialogBaseUnitsOverride(std::optional<DialogBaseUnits> units) {
    g_override = units;
}

std::optional<DialogBaseUnits> DialogBaseUnitsOverride() {
    return g_override;
}

} // namespace ui
