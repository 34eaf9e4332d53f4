/*
 * Builds Qt fonts from the model's values, measures text and draws it turned and aligned on a
 * point. MakeModelFont registers the face substitutions before it creates a font, so they are in
 * place for the first one. Measuring uses a shared one-pixel image, while drawing takes its
 * metrics from the painter's own device.
 */
#include "text_out.h"

#include "polyplug/line_style.h"

#include <classlib/DialogUnits.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace polyplug::detail {

namespace {
void InstallFaces() {
    static const bool done = [] {
        ui::InstallDialogFontSubstitutions();
        const QStringList mincho = {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho"),
                                    QStringLiteral("Noto Serif CJK JP")};
        for (const char* face : {"ＭＳ 明朝", "ＭＳ Ｐ明朝", "MS Mincho", "MS PMincho"})
            QFont::insertSubstitutions(QString::fromUtf8(face), mincho);
        return true;
    }();
    (void)done;
}

const QImage& MeasureSurface() {
    static const QImage image = [] {
        // Nothing is drawn on the pixel; the image only carries a resolution: 3780 dots per metre
        // * 0.0254 = 96.01 per inch.
        QImage i(1, 1, QImage::Format_RGB32);
        // 96 dots per inch.
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return image;
}
} // namespace

QFont MakeModelFont(const std::string& face, double cellHeight, std::uint8_t style) {
    InstallFaces();
    QFont f(QString::fromUtf8(face));
    // Qt accepts only pixel sizes above zero, hence the lower limit of 1.
    f.setPixelSize(std::max(1, static_cast<int>(cellHeight)));
    f.setWeight((style & 2) ? QFont::Bold : QFont::Normal);
    f.setItalic((style & 1) != 0);
    f.setUnderline((style & 4) != 0);
    return f;
}

QSizeF MeasureText(const QFont& font, const QString& text) {
    const QFontMetricsF fm(font, const_cast<QImage*>(&MeasureSurface()));
    return {fm.horizontalAdvance(text), fm.height()};
}

void TextOutAt(QPainter* dc, const QPoint& logical, const QFont& font, double angleDegrees,
               const QString& text, int align) {
    if (!dc)
        return;
    // Must be mapped before resetTransform drops the view's transform.
    const QPointF device = dc->transform().map(QPointF(logical));
    dc->save();
    dc->resetTransform();
    dc->translate(device);
    // The view's y runs upward, the device's downward: a counter-clockwise turn on the screen.
    dc->rotate(-angleDegrees);
    dc->setFont(font);
    const QFontMetricsF fm(font, dc->device());
    // drawText places the baseline, so adding the ascent puts the top of the text on the point.
    double x = 0, y = fm.ascent();
    // kTaCenter (6) contains the bit of kTaRight (2), so it is compared as a whole and tested
    // first.
    if ((align & kTaCenter) == kTaCenter)
        x = -fm.horizontalAdvance(text) / 2;
    else if (align & kTaRight)
        x = -fm.horizontalAdvance(text);
    if (align & kTaBottom)
        y = -fm.descent();
    dc->drawText(QPointF(x, y), text);
    dc->restore();
}

std::uint32_t SetTextColor(QPainter* dc, std::uint32_t colorRef) {
    if (!dc)
        return 0;
    QPen pen = dc->pen();
    const std::uint32_t old = RefFromColor(pen.color());
    pen.setColor(ColorFromRef(colorRef));
    dc->setPen(pen);
    return old;
}

} // namespace polyplug::detail
