/*
 * Supplies the pixmaps the controls show: one function reads a picture file, the other paints a
 * rounded button face with a caption for use where there is no picture. A path that is empty,
 * names no file or holds no readable image gives a null pixmap.
 */
#include "controls/ControlPictures.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>

namespace controls {

QPixmap LoadPicture(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QPixmap p;
    if (!p.load(path))
        return {};
    return p;
}

QPixmap DrawnFace(const QSize& size, const QString& label, int state, bool hot) {
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the one-pixel outline inside the pixmap: 100 by 30 leaves a face of 97 by
    // 27.
    const QRectF r = QRectF(pix.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool pressed = state == 1;
    const bool greyed = state == 2;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, pressed ? QColor(150, 170, 200)
                    : hot   ? QColor(250, 250, 255)
                            : QColor(236, 238, 242));
    g.setColorAt(1, pressed ? QColor(190, 205, 225)
                    : hot   ? QColor(215, 225, 240)
                            : QColor(205, 209, 216));
    p.setBrush(g);
    p.setPen(QPen(pressed ? QColor(60, 80, 120) : QColor(130, 135, 145), 1));
    p.drawRoundedRect(r, 3, 3);
    QFont f = p.font();
    f.setBold(true);
    // The face's text takes 45 % of its height, smaller where its longest line would not fit
    // the face's width: a narrow button keeps its whole caption.
    int px = std::max(8, int(size.height() * 0.45));
    // A height of 40 starts at 18 pixels and steps down until the label fits. At 8 the loop ends
    // whether it fits or not.
    for (;; --px) {
        f.setPixelSize(px);
        const QRectF need = QFontMetricsF(f).boundingRect(r, Qt::AlignCenter, label);
        if (px <= 8 || (need.width() <= r.width() && need.height() <= r.height()))
            break;
    }
    p.setFont(f);
    p.setPen(greyed ? QColor(160, 160, 160) : QColor(30, 40, 60));
    p.drawText(r, Qt::AlignCenter, label);
    return pix;
}

} // namespace controls
