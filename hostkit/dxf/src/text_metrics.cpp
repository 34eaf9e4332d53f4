/*
 * Estimates text size by arithmetic, independent of the installed fonts, and builds the font used
 * for drawing.
 */
#include "text_metrics.h"

#include <tlos/acp.h>

#include <QStringList>

#include <cstdlib>

namespace dxf::detail {

const char* const kTextFaceName = "ＭＳ ゴシック";

namespace {
constexpr int kDefaultFontHeight = 16;
}

// An encoded byte counts as half the height wide, so 6 bytes at height 16 measure 48 by 16. The
// sign of the height is ignored.
TextExtent MeasureText(const std::string& utf8, int fontHeight) {
    const long long h =
        fontHeight == 0 ? kDefaultFontHeight : std::llabs(static_cast<long long>(fontHeight));
    const double bytes = static_cast<double>(acp::EncodedLength(utf8));
    return {bytes * static_cast<double>(h) / 2.0, static_cast<double>(h)};
}

QFont TextFont(int pixelHeight) {
    QFont f;
    f.setFamilies(QStringList{QString::fromUtf8(kTextFaceName), QStringLiteral("MS Gothic"),
                              QStringLiteral("IPAGothic"), QStringLiteral("monospace")});
    f.setStyleHint(QFont::Monospace);
    // Qt does not accept a pixel size below 1.
    f.setPixelSize(pixelHeight < 1 ? 1 : pixelHeight);
    f.setWeight(QFont::Normal);
    return f;
}

} // namespace dxf::detail
