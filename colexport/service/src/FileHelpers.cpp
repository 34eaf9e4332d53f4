#include "colexport/FileHelpers.h"

#include <tlos/paths.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <tlos/atomic_file.h>

namespace colexport {

bool FileExists(const std::string& path) {
    return !path.empty() && QFileInfo::exists(QString::fromStdString(path));
}

void DeleteFolderFiles(const std::string& folder) {
    if (folder.size() <= 2)
        return;
    QDir dir(QString::fromStdString(folder));
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(f.absoluteFilePath());
}

void DrawPictureInWindow(QWidget* window, const std::string& path) {
    if (!window)
        return;
    // A widget paints only inside its paint event; the picture is kept as its background.
    QImage canvas(window->size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    p.setPen(Qt::black);
    p.drawRect(0, 0, canvas.width() - 1, canvas.height() - 1);
    QImage picture(QString::fromStdString(path));
    if (!picture.isNull())
        p.drawImage((canvas.width() - picture.width()) / 2,
                    (canvas.height() - picture.height()) / 2, picture);
    p.end();
    QPalette pal = window->palette();
    pal.setBrush(QPalette::Window, QBrush(canvas));
    window->setAutoFillBackground(true);
    window->setPalette(pal);
    window->update();
}

bool ConvertImageTo32Bit(const std::string& source, const std::string& destination, bool replace,
                         uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha) {
    QImageReader reader(QString::fromStdString(source));
    reader.setDecideFormatFromContent(true);
    const QImage in = reader.read();
    if (in.isNull())
        return false;
    const bool has32 = in.depth() >= 32 && in.hasAlphaChannel();
    const QImage src = in.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = s[x];
            if (replace && qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 0)
                d[x] = qRgba(red, green, blue, alpha);
            else
                d[x] = has32 ? c : (c | 0xFF000000u);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray format = QFileInfo(QString::fromStdString(destination)).suffix().toLatin1();
    if (!out.save(&buffer, format.isEmpty() ? "PNG" : format.constData()))
        return false;
    return platform::WriteFileAtomic(destination, std::string_view(bytes.constData(), bytes.size()));
}

} // namespace colexport
