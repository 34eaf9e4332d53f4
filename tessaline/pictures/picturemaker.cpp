// Renders the program's own pictures from their drawings: every line of the list names a kind,
// a file stem, a size and a drawing. A button gets its four state pictures (normal, mouse over,
// disabled, pressed) on one common face, so every bar looks alike; a plain picture is the
// drawing as it stands, for backgrounds, separators and spacers.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

QImage Drawing(QSvgRenderer& svg, QSize size, bool keepShape = true) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Square drawings keep their shape in a narrow picture, centred at the smaller side; strips
    // and fills are stretched to the box they are drawn for.
    QSizeF box = svg.viewBoxF().size();
    box.scale(QSizeF(size), keepShape ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    const QRectF r((size.width() - box.width()) / 2, (size.height() - box.height()) / 2,
                   box.width(), box.height());
    svg.render(&p, r);
    return img;
}

QImage Greyed(const QImage& in) {
    QImage out = in.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const int g = 120 + qGray(c) / 3;
            line[x] = qRgba(g, g, g, qAlpha(c) / 2);
        }
    }
    return out;
}

// state: 0 normal, 1 mouse over, 2 disabled, 3 pressed.
QImage ButtonPicture(QSvgRenderer& svg, QSize size, int state) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    const QRectF r = QRectF(img.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    const QColor top[] = {{240, 242, 246}, {252, 253, 255}, {232, 233, 236}, {176, 192, 216}};
    const QColor bottom[] = {{214, 218, 226}, {206, 222, 244}, {220, 221, 224}, {204, 216, 234}};
    g.setColorAt(0, top[state]);
    g.setColorAt(1, bottom[state]);
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor frame[] = {{168, 172, 182}, {86, 128, 196}, {196, 198, 202}, {62, 86, 128}};
    p.setPen(QPen(frame[state], 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    const QImage ink = Drawing(svg, size - QSize(4, 4));
    const QPoint at = state == 3 ? QPoint(3, 3) : QPoint(2, 2);
    p.drawImage(at, state == 2 ? Greyed(ink) : ink);
    return img;
}

QImage PlainPicture(QSvgRenderer& svg, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(222, 225, 230));
    QPainter p(&img);
    p.drawImage(0, 0, Drawing(svg, size, false));
    return img;
}

bool Save(const QImage& img, const QString& path) {
    if (img.save(path, "BMP"))
        return true;
    std::fprintf(stderr, "picturemaker: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: picturemaker LIST DRAWINGS-FOLDER OUT-FOLDER\n");
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "picturemaker: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir drawings(QString::fromLocal8Bit(argv[2]));
    const QDir out(QString::fromLocal8Bit(argv[3]));
    QTextStream in(&list);
    int failures = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        if (f.size() != 5) {
            std::fprintf(stderr, "picturemaker: bad line: %s\n", qPrintable(line));
            ++failures;
            continue;
        }
        const QString kind = f[0], stem = f[1];
        const QSize size(f[2].toInt(), f[3].toInt());
        QSvgRenderer svg(drawings.filePath(f[4]));
        if (!svg.isValid() || size.isEmpty()) {
            std::fprintf(stderr, "picturemaker: bad drawing or size: %s\n", qPrintable(line));
            ++failures;
            continue;
        }
        QDir().mkpath(QFileInfo(out.filePath(stem)).path());
        if (kind == QLatin1String("button")) {
            for (int s = 0; s <= 3; ++s)
                failures += !Save(ButtonPicture(svg, size, s),
                                  out.filePath(stem + u'_' + QString::number(s) + ".bmp"));
        } else if (kind == QLatin1String("plain")) {
            failures += !Save(PlainPicture(svg, size), out.filePath(stem + ".bmp"));
        } else {
            std::fprintf(stderr, "picturemaker: unknown kind: %s\n", qPrintable(line));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
