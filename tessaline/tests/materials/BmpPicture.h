// A bitmap of one colour as the bytes of a BMP file, for the tests that hand pictures over as
// files or as the replies of stand-in services.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace tessaline::testfiles {

inline QByteArray BmpBytes(int w, int h, const QColor& colour,
                           QImage::Format format = QImage::Format_RGB32) {
    QImage image(w, h, format);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace tessaline::testfiles
