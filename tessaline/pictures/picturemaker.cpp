// Renders the program's own pictures from their drawings: every line of the list names a kind,
// a file stem, a size and a drawing (or, for the kinds that carry a caption, the caption as the
// rest of the line). A button gets its four state pictures (normal, mouse over, disabled,
// pressed) on one common face, so every bar looks alike; a plain picture is the drawing as it
// stands, for backgrounds, separators and spacers; a label is a panel with its caption (a band
// is a panel header whose band holds the panel's own controls, so it shows no caption that they
// would cut; its caption field is "-"); the fields after a band's caption or a plain picture's
// drawing draw the faces of the buttons that have no picture of their own in a state, each
// "drawing@x,y,width,height" in its normal state or "drawing@x,y,width,height,state"; the
// navigation kinds give a group, item or fixed button in the panel's four states (normal, mouse
// over, pressed, and chosen for groups and items or disabled for fixed buttons), their stem
// naming the state letter by "%" (d r c s, fixed d r c f) or "^" (the same in capitals);
// a face is one state of a button face (the state is the last field: 0 normal, 1 mouse over,
// 2 disabled, 3 pressed); a cursor is the drawing with a light rim in a Windows cursor file, with
// its hot spot; an icon is the drawing in a Windows icon file at its size and at half of it, for
// the large and the small icon. A stem without an extension is written as ".bmp"; ".png",
// ".jpg", ".cur" and ".ico" choose those formats.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <algorithm>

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

QFont CaptionFont(int pixels, bool bold) {
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A palette header or panel: a light face under a dark title band with the caption.
QImage LabelPicture(QSize size, const QString& caption, bool band = false) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(232, 235, 240));
    g.setColorAt(1, QColor(204, 209, 218));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(150, 156, 168));
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    if (band || caption != QLatin1String("-")) {
        const int height = std::min(20, size.height());
        p.fillRect(QRect(1, 1, size.width() - 2, height - 1), QColor(70, 84, 110));
        if (band)
            return img;
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(CaptionFont(std::max(9, height - 8), true));
        p.setPen(Qt::white);
        p.drawText(QRect(6, 0, size.width() - 8, height), Qt::AlignLeft | Qt::AlignVCenter,
                   caption);
    }
    return img;
}

// Draws each "drawing@x,y,width,height[,state]" as a button face onto a panel's picture.
bool DrawFaces(QImage& img, const QStringList& faces, const QDir& drawings) {
    QPainter p(&img);
    for (const QString& face : faces) {
        const QStringList at = face.section(u'@', 1).split(u',');
        QSvgRenderer svg(drawings.filePath(face.section(u'@', 0, 0)));
        if ((at.size() != 4 && at.size() != 5) || !svg.isValid())
            return false;
        const QSize size(at[2].toInt(), at[3].toInt());
        if (size.isEmpty())
            return false;
        const int state = at.size() == 5 ? std::clamp(at[4].toInt(), 0, 3) : 0;
        p.drawImage(at[0].toInt(), at[1].toInt(), ButtonPicture(svg, size, state));
    }
    return true;
}

// The navigation panel's buttons. state: 0 normal, 1 mouse over, 2 pressed, 3 chosen (a fixed
// button: disabled).
enum class NaviKind { Group, Item, Fixed };
QImage NaviPicture(QSize size, const QString& caption, NaviKind kind, int state) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor groupTop[] = {{86, 104, 140}, {112, 134, 176}, {54, 68, 96}, {196, 120, 40}};
    const QColor groupBottom[] = {{58, 72, 100}, {80, 100, 140}, {40, 50, 72}, {150, 86, 24}};
    const QColor itemTop[] = {{246, 247, 250}, {255, 255, 255}, {206, 214, 228}, {255, 236, 200}};
    const QColor itemBottom[] = {{226, 230, 238}, {232, 240, 252}, {220, 226, 236}, {246, 212, 160}};
    const bool dark = kind != NaviKind::Item;
    const bool disabled = kind == NaviKind::Fixed && state == 3;
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, disabled ? QColor(150, 156, 168) : dark ? groupTop[state] : itemTop[state]);
    g.setColorAt(1, disabled ? QColor(126, 132, 144)
                             : dark ? groupBottom[state] : itemBottom[state]);
    p.fillRect(img.rect(), g);
    p.setPen(dark ? QColor(34, 42, 60) : QColor(176, 182, 194));
    p.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    const QPoint shift = state == 2 ? QPoint(1, 1) : QPoint();
    const int textSize = kind == NaviKind::Group ? 14 : 12;
    p.setFont(CaptionFont(textSize, kind != NaviKind::Item));
    p.setPen(disabled ? QColor(196, 200, 208) : dark ? QColor(Qt::white) : QColor(30, 38, 56));
    if (kind == NaviKind::Item) {
        p.setBrush(state == 3 ? QColor(204, 110, 20) : QColor(86, 104, 140));
        p.setPen(Qt::NoPen);
        const int cy = size.height() / 2;
        p.drawEllipse(QPointF(14, cy) + shift, 3, 3);
        p.setPen(QColor(30, 38, 56));
        p.drawText(QRect(QPoint(24, 0) + shift, QSize(size.width() - 26, size.height())),
                   Qt::AlignLeft | Qt::AlignVCenter, caption);
    } else if (kind == NaviKind::Group) {
        p.drawText(QRect(QPoint(10, 0) + shift, QSize(size.width() - 12, size.height())),
                   Qt::AlignLeft | Qt::AlignVCenter, caption);
    } else {
        p.drawText(QRect(shift, size), Qt::AlignCenter, caption);
    }
    return img;
}

// The drawing with a light rim, so the pointer shows on dark and light panes alike.
QImage CursorPicture(QSvgRenderer& svg, QSize size) {
    const QImage ink = Drawing(svg, size - QSize(2, 2));
    QImage rim(ink.size(), QImage::Format_ARGB32_Premultiplied);
    rim.fill(Qt::transparent);
    {
        QPainter r(&rim);
        r.drawImage(0, 0, ink);
        r.setCompositionMode(QPainter::CompositionMode_SourceIn);
        r.fillRect(rim.rect(), Qt::white);
    }
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    for (int dy = 0; dy <= 2; ++dy)
        for (int dx = 0; dx <= 2; ++dx)
            p.drawImage(dx, dy, rim);
    p.drawImage(1, 1, ink);
    return img;
}

void Put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void Put32(QByteArray& b, qint64 v) {
    Put16(b, int(v & 0xFFFF));
    Put16(b, int((v >> 16) & 0xFFFF));
}

// A Windows cursor (type 2) or icon (type 1) file of 32-bit pictures: the directory, one entry
// per picture (a cursor's with its hot spot, an icon's with its planes and depth), then each
// picture bottom-up with its alpha and its 1-bit mask (set where the picture is clear).
QByteArray IconFile(const QList<QImage>& pictures, int type, int hotX = 0, int hotY = 0) {
    QByteArray b;
    Put16(b, 0);
    Put16(b, type);
    Put16(b, int(pictures.size()));
    qint64 offset = 6 + 16 * qint64(pictures.size());
    QByteArray data;
    for (const QImage& picture : pictures) {
        const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
        const int w = img.width(), h = img.height();
        const int maskStride = (w + 31) / 32 * 4;
        const qint64 bytes = 40 + qint64(w) * h * 4 + qint64(maskStride) * h;
        b.append(char(w & 0xFF));
        b.append(char(h & 0xFF));
        b.append(char(0));
        b.append(char(0));
        Put16(b, type == 2 ? hotX : 1);
        Put16(b, type == 2 ? hotY : 32);
        Put32(b, bytes);
        Put32(b, offset);
        offset += bytes;
        Put32(data, 40);
        Put32(data, w);
        Put32(data, h * 2);
        Put16(data, 1);
        Put16(data, 32);
        Put32(data, 0);
        Put32(data, bytes - 40);
        for (int i = 0; i < 4; ++i)
            Put32(data, 0);
        for (int y = h - 1; y >= 0; --y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                data.append(char(qBlue(line[x])));
                data.append(char(qGreen(line[x])));
                data.append(char(qRed(line[x])));
                data.append(char(qAlpha(line[x])));
            }
        }
        for (int y = h - 1; y >= 0; --y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            QByteArray row(maskStride, '\0');
            for (int x = 0; x < w; ++x)
                if (qAlpha(line[x]) == 0)
                    row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            data.append(row);
        }
    }
    return b + data;
}

bool SaveBytes(const QByteArray& bytes, const QString& path) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "picturemaker: cannot write %s\n", qPrintable(path));
    return false;
}

// The file of a stem: its own extension when it has one of ours, else ".bmp".
QString FileOf(const QString& stem) {
    for (const char* ext : {".bmp", ".BMP", ".png", ".jpg", ".cur", ".ico"})
        if (stem.endsWith(QLatin1String(ext)))
            return stem;
    return stem + QStringLiteral(".bmp");
}

bool Save(const QImage& img, const QString& path) {
    const char* format = path.endsWith(QLatin1String(".png"))   ? "PNG"
                         : path.endsWith(QLatin1String(".jpg")) ? "JPEG"
                                                                : "BMP";
    if (img.save(path, format))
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
        if (f.size() < 5) {
            std::fprintf(stderr, "picturemaker: bad line: %s\n", qPrintable(line));
            ++failures;
            continue;
        }
        const QString kind = f[0], stem = f[1];
        const QSize size(f[2].toInt(), f[3].toInt());
        const QString caption = f.mid(4).join(u' ');
        if (size.isEmpty()) {
            std::fprintf(stderr, "picturemaker: bad size: %s\n", qPrintable(line));
            ++failures;
            continue;
        }
        QDir().mkpath(QFileInfo(out.filePath(stem)).path());
        const NaviKind naviKinds[] = {NaviKind::Group, NaviKind::Item, NaviKind::Fixed};
        const int navi = kind == QLatin1String("navigroup") ? 0
                         : kind == QLatin1String("naviitem") ? 1
                         : kind == QLatin1String("navifixed") ? 2
                                                              : -1;
        if (kind == QLatin1String("label")) {
            failures += !Save(LabelPicture(size, caption), out.filePath(FileOf(stem)));
            continue;
        }
        if (kind == QLatin1String("band")) {
            QImage img = LabelPicture(size, QString(), true);
            if (!DrawFaces(img, f.mid(5), drawings)) {
                std::fprintf(stderr, "picturemaker: bad face: %s\n", qPrintable(line));
                ++failures;
                continue;
            }
            failures += !Save(img, out.filePath(FileOf(stem)));
            continue;
        }
        if (navi >= 0) {
            // Groups and items have a chosen state; the fixed buttons a disabled one instead.
            const bool fixed = naviKinds[navi] == NaviKind::Fixed;
            const char* lower = fixed ? "drcf" : "drcs";
            const char* upper = fixed ? "DRCF" : "DRCS";
            for (int state = 0; state < 4; ++state) {
                QString name = stem;
                name.replace(u'%', QChar::fromLatin1(lower[state]));
                name.replace(u'^', QChar::fromLatin1(upper[state]));
                failures += !Save(NaviPicture(size, caption, naviKinds[navi], state),
                                  out.filePath(FileOf(name)));
            }
            continue;
        }
        const bool cursor = kind == QLatin1String("cursor");
        const bool icon = kind == QLatin1String("icon");
        const bool face = kind == QLatin1String("face");
        const bool plain = kind == QLatin1String("plain");
        if (plain ? f.size() < 5 : f.size() != (cursor ? 7 : face ? 6 : 5)) {
            std::fprintf(stderr, "picturemaker: bad line: %s\n", qPrintable(line));
            ++failures;
            continue;
        }
        QSvgRenderer svg(drawings.filePath(f[4]));
        if (!svg.isValid()) {
            std::fprintf(stderr, "picturemaker: bad drawing: %s\n", qPrintable(line));
            ++failures;
            continue;
        }
        if (kind == QLatin1String("button")) {
            for (int s = 0; s <= 3; ++s)
                failures += !Save(ButtonPicture(svg, size, s),
                                  out.filePath(stem + u'_' + QString::number(s) + ".bmp"));
        } else if (plain) {
            QImage img = PlainPicture(svg, size);
            if (!DrawFaces(img, f.mid(5), drawings)) {
                std::fprintf(stderr, "picturemaker: bad face: %s\n", qPrintable(line));
                ++failures;
                continue;
            }
            failures += !Save(img, out.filePath(FileOf(stem)));
        } else if (face) {
            failures += !Save(ButtonPicture(svg, size, std::clamp(f[5].toInt(), 0, 3)),
                              out.filePath(FileOf(stem)));
        } else if (cursor) {
            failures +=
                !SaveBytes(IconFile({CursorPicture(svg, size)}, 2, f[5].toInt(), f[6].toInt()),
                           out.filePath(stem));
        } else if (icon) {
            failures += !SaveBytes(IconFile({Drawing(svg, size), Drawing(svg, size / 2)}, 1),
                                   out.filePath(stem));
        } else {
            std::fprintf(stderr, "picturemaker: unknown kind: %s\n", qPrintable(line));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
