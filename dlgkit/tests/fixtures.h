// Model files, floor-plan documents and folders for the tests and the benchmark.
#pragma once

#include "dlgkit/zrd_reader.h"

#include <kx3d/kx3d.h>
#include <tlos/acp.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <string>

namespace dlgtest {

// A Windows bitmap file of that size and colour.
inline std::string Bmp(int w, int h, QColor colour = QColor(40, 120, 200)) {
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return bytes.toStdString();
}

inline void Spit(const QString& path, const std::string& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes.data(), qint64(bytes.size()));
}

inline std::string Slurp(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

// A model file: its preview picture, then an (empty) model body carrying the comment.
inline bool MakeModel(const QString& path, const QString& comment, int w = 40, int h = 30) {
    static const bool ready = Kxi_Initialize() == 0;
    if (!ready)
        return false;
    Spit(path, Bmp(w, h));
    const QByteArray file = QFile::encodeName(path);
    int32_t a, b, c, length = 0;
    if (Kxi_GetBmpSize(file.constData(), &a, &b, &c, &length) != 0)
        return false;
    return Kxi_SaveFile(0, file.constData(), comment.toUtf8().constData(), length, 3) == 0;
}

// A floor-plan document as the floor-plan program writes it: the comment in the system code page.
inline bool MakeZrd(const QString& path, const QString& comment, bool thumbnail = true) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return dlgkit::WriteZrd(QFile::encodeName(path).toStdString(), acp::Encode(comment.toStdString()),
                            thumbnail ? Bmp(60, 40, QColor(200, 80, 40)) : std::string());
}

} // namespace dlgtest
