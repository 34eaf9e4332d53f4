// The model thumbnail: the picture at the head of a model file, scaled and written as a BMP.
#include "colexport/SceneConverter.h"

#include <tlos/atomic_file.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <cmath>

namespace colexport {

namespace {

// The BMP at the file's head: its size field says where the model data begins.
QImage HeadPicture(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = f.read(6);
    if (head.size() < 6 || head[0] != 'B' || head[1] != 'M')
        return {};
    // The size is stored lowest byte first: 36 10 0E 00 in hex gives 0x000E1036, which is 921654.
    // The uint8_t casts keep bytes from 0x80 up from being sign-extended into the higher ones.
    const uint32_t size = uint8_t(head[2]) | uint8_t(head[3]) << 8 | uint8_t(head[4]) << 16 |
                          uint32_t(uint8_t(head[5])) << 24;
    // Checked before reading, so a damaged size field can neither request a huge buffer nor reach
    // past the end of the file.
    if (size < 26 || size > 64u * 1024 * 1024 || size > uint64_t(f.size()))
        return {};
    // The picture includes the six bytes already read.
    f.seek(0);
    return QImage::fromData(f.read(size), "BMP");
}

} // namespace

// Returns 1 when the file was written, otherwise 0. Mode 1 shrinks to fit and ignores `height`,
// mode 2 stretches to exactly width by height, and any other mode keeps the size.
int SceneConverter::ConvertPreviewImage(const std::string& source, const std::string& destination,
                                        int mode, int width, int height) {
    QImage picture = HeadPicture(source);
    if (picture.isNull() || width <= 0)
        return 0;
    if (mode == 1) {
        const int w = picture.width(), h = picture.height(), longer = std::max(w, h);
        // Smaller pictures are not enlarged. With a width of 200, 640 by 480 gives r = 3.2 and 200
        // by 150; 480 by 640 gives 150 by 200.
        if (longer > width) {
            const double r = double(longer) / width;
            const QSize size = w >= h ? QSize(width, int(std::trunc(h / r)))
                                      : QSize(int(std::trunc(w / r)), width);
            // A very narrow picture can lose its short side: 5000 by 10 gives r = 25, and 0.4 is
            // cut to 0.
            if (size.isEmpty())
                return 0;
            picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    } else if (mode == 2) {
        if (height <= 0)
            return 0;
        picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Encoded in memory first, so a failed encoding leaves the destination untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        return 0;
    return platform::WriteFileAtomic(destination, std::string_view(bytes.constData(), bytes.size()))
               ? 1
               : 0;
}

int SceneConverter::MakeThumbnail(const std::string& modelPath, const std::string& picturePath) {
    return ConvertPreviewImage(modelPath, picturePath, 1, 200, 150);
}

} // namespace colexport
