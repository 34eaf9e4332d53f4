/*
 * Draws the dialogs' bitmaps and icons at run time instead of loading image files. A bitmap id is
 * looked up in a table giving its text, size and state, and the state chooses the colours and
 * whether a frame and text are drawn. Names of the form "#205" are turned into ids and take the
 * same path. Icons bypass the table and are drawn from vector shapes by id.
 */
#include "dlgkit/resources.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <map>

namespace dlgkit {

namespace {
enum State { kNormal, kPressed, kDisabled, kCheckedDisabled, kHover, kBand, kBackground };

struct Art {
    QString text;
    int w, h;
    State state;
};

// Built on the first call and shared afterwards. emplace keeps the first entry of an id, so a
// second line with the same id would have no effect.
const std::map<int, Art>& Table() {
    static const std::map<int, Art> table = [] {
        std::map<int, Art> t;
        // Position in the list decides the state: in {232, 233, 234, 211} the last id, 211, gets
        // kCheckedDisabled although its number is the lowest. A list of two, such as {205, 206},
        // yields normal and pressed only. More than four ids would run past the end of s.
        auto four = [&](std::initializer_list<int> ids, const QString& text, int w, int h) {
            State s[] = {kNormal, kPressed, kDisabled, kCheckedDisabled};
            int i = 0;
            for (int id : ids)
                t.emplace(id, Art{text, w, h, s[i++]});
        };
        const QString none = QStringLiteral("指定なし");
        t.emplace(141, Art{QStringLiteral("条件から探す"), 960, 520, kBackground});
        t.emplace(250, Art{QStringLiteral("属性から探す"), 960, 520, kBackground});
        t.emplace(247, Art{QStringLiteral("属性から探す"), 203, 23, kNormal});
        t.emplace(248, Art{QStringLiteral("条件から探す"), 202, 23, kNormal});
        four({205, 206}, QStringLiteral("一戸建て住宅"), 136, 24);
        four({209, 210}, QStringLiteral("マンション"), 136, 24);
        t.emplace(207, Art{QString(), 412, 22, kBand});
        t.emplace(208, Art{QString(), 412, 22, kDisabled});
        t.emplace(230, Art{QString(), 412, 22, kBand});
        t.emplace(231, Art{QString(), 412, 22, kDisabled});
        four({232, 233, 234, 211}, none, 100, 20);
        four({240, 242, 243, 244}, none, 100, 20);
        four({170, 171, 172, 173}, QStringLiteral("20坪未満"), 100, 20);
        four({158, 159, 160, 161}, QStringLiteral("20坪～40坪"), 100, 20);
        four({162, 163, 164, 165}, QStringLiteral("40坪～50坪"), 100, 20);
        four({166, 167, 168, 169}, QStringLiteral("50坪以上"), 100, 20);
        four({193, 194, 195, 196}, QStringLiteral("夫婦"), 100, 20);
        four({197, 198, 199, 200}, QStringLiteral("夫婦＋子供"), 100, 20);
        four({201, 202, 203, 204}, QStringLiteral("2世帯・3世帯"), 100, 20);
        four({178, 179, 180, 181}, QStringLiteral("北向き"), 100, 20);
        four({174, 175, 176, 177}, QStringLiteral("東向き"), 100, 20);
        four({182, 183, 184, 185}, QStringLiteral("南向き"), 100, 20);
        four({186, 187, 188, 189}, QStringLiteral("西向き"), 100, 20);
        four({146, 147, 148, 149}, QStringLiteral("3LDK"), 100, 20);
        four({150, 151, 152, 153}, QStringLiteral("4LDK"), 100, 20);
        four({154, 155, 156, 157}, QStringLiteral("5LDK"), 100, 20);
        // The ids of these buttons do not follow the order of the states: 264 is the pressed
        // picture, 265 the normal one and 266 the hover one.
        t.emplace(265, Art{QStringLiteral("開く"), 86, 19, kNormal});
        t.emplace(266, Art{QStringLiteral("開く"), 86, 19, kHover});
        t.emplace(264, Art{QStringLiteral("開く"), 86, 19, kPressed});
        t.emplace(268, Art{QStringLiteral("キャンセル"), 86, 19, kNormal});
        t.emplace(269, Art{QStringLiteral("キャンセル"), 86, 19, kHover});
        t.emplace(267, Art{QStringLiteral("キャンセル"), 86, 19, kPressed});
        return t;
    }();
    return table;
}
} // namespace

// Accepts "#" followed by decimal digits; an empty name, a lone "#" or "205" without the mark
// gives a null image.
QImage LoadBitmapResource(const QString& name) {
    if (name.size() < 2 || name.front() != QLatin1Char('#'))
        return {};
    // Checked by hand because toInt would also take a sign, as in "#-5".
    for (qsizetype i = 1; i < name.size(); ++i)
        if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9'))
            return {};
    bool ok = false;
    const int id = name.mid(1).toInt(&ok);
    // ok is false when the digits exceed the range of int, so an overlong number gives a null
    // image too.
    return ok ? LoadBitmapResource(id) : QImage();
}

QImage LoadBitmapResource(int id) {
    const auto it = Table().find(id);
    // An id that is not in the table is answered by a null image, which callers can test with
    // isNull().
    if (it == Table().end())
        return {};
    const Art& a = it->second;
    // The pixels of a new QImage are uninitialised, so each state has to fill the whole rectangle
    // before anything else is drawn.
    QImage img(a.w, a.h, QImage::Format_RGB888);
    QPainter p(&img);
    const QRect r(0, 0, a.w, a.h);
    switch (a.state) {
    case kBackground: {
        QLinearGradient g(0, 0, 0, a.h);
        g.setColorAt(0, QColor(236, 242, 248));
        g.setColorAt(1, QColor(208, 220, 232));
        p.fillRect(r, g);
        p.fillRect(QRect(0, 0, a.w, 60), QColor(70, 100, 140));
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("IPAPGothic"), 16, QFont::Bold));
        p.drawText(QRect(24, 0, a.w, 60), Qt::AlignVCenter, QStringLiteral("間取りサンプル ― ") + a.text);
        // Backgrounds and bands return early and so get neither the frame nor the centred text
        // below, which the button states share.
        return img;
    }
    case kBand:
        p.fillRect(r, QColor(222, 232, 242));
        return img;
    case kNormal:
        p.fillRect(r, QColor(250, 250, 250));
        break;
    case kHover:
        p.fillRect(r, QColor(232, 242, 255));
        break;
    case kPressed:
        p.fillRect(r, QColor(255, 214, 150));
        break;
    case kDisabled:
        p.fillRect(r, QColor(214, 214, 214));
        break;
    case kCheckedDisabled:
        p.fillRect(r, QColor(226, 206, 176));
        break;
    }
    p.setPen(QColor(150, 150, 150));
    // A one pixel pen draws the right and bottom edges just outside the given rectangle. For a 100
    // by 20 button the size is cut to 99 by 19, which puts them on column 99 and row 19, still
    // inside the image.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // Only kDisabled greys the text; kCheckedDisabled keeps the dark colour and differs by its
    // fill.
    p.setPen(a.state == kDisabled ? QColor(140, 140, 140) : QColor(30, 30, 30));
    p.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    p.drawText(r, Qt::AlignCenter, a.text);
    return img;
}

// Unlike the bitmaps, an unknown id is no failure here: it falls to the default case and gives the
// blue house.
QImage LoadIconResource(int id) {
    QImage img(32, 32, QImage::Format_ARGB32);
    // Clears the uninitialised pixels; what the shapes do not cover must stay transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (id) {
    case 136: // grey arrow pointing down
    case 140: { // grey arrow pointing right
        QPainterPath arrow;
        arrow.moveTo(10, 2);
        arrow.lineTo(22, 2);
        arrow.lineTo(22, 16);
        arrow.lineTo(30, 16);
        arrow.lineTo(16, 30);
        arrow.lineTo(2, 16);
        arrow.lineTo(10, 16);
        arrow.closeSubpath();
        if (id == 140) {
            QTransform t;
            t.translate(32, 0);
            t.rotate(90);
            arrow = t.map(arrow);
        }
        p.fillPath(arrow, QColor(150, 150, 150));
        return img;
    }
    default: { // the product icons: a house, in the colour of its kind
        const QColor c = id == 139 ? QColor(40, 140, 80) : id == 270 ? QColor(170, 70, 40)
                                                                     : QColor(40, 90, 170);
        QPainterPath roof;
        roof.moveTo(16, 3);
        roof.lineTo(30, 15);
        roof.lineTo(2, 15);
        roof.closeSubpath();
        p.fillPath(roof, c);
        // Walls and door are derived from the roof colour, so a new kind of icon needs just one
        // more colour above.
        p.fillRect(QRect(6, 15, 20, 14), c.lighter(150));
        p.fillRect(QRect(13, 20, 6, 9), c.darker(130));
        return img;
    }
    }
}

} // namespace dlgkit
