#include "qtforms/rt_format.h"

#include "qtforms/rt_convert.h"

#include <QDateTime>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace rt {
namespace {

// A finite number as sign, significant digits and the power of ten: value = 0.d1d2... × 10^exp.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zeros; empty for zero
    int exp = 0;
};

Decimal ToDecimal(double v, int significant) {
    Decimal d;
    if (v == 0 || !std::isfinite(v))
        return d;
    d.negative = v < 0;
    // to_chars, unlike printf, does not follow the process locale.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                           significant - 1);
    std::string s(buf, r.ptr);
    auto e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            d.digits += s[i];
    d.exp = std::atoi(s.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Rounds to `frac` digits after the point, half away from zero.
void RoundTo(Decimal& d, int frac) {
    int keep = d.exp + frac;
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    bool up = keep >= 0 && d.digits[keep] >= '5';
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[i] == '9') {
                d.digits[i] = '0';
            } else {
                ++d.digits[i];
                break;
            }
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exp = 0;
}

std::string IntegerDigits(const Decimal& d) {
    std::string s;
    for (int i = 0; i < d.exp; ++i)
        s += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    return s;
}

std::string FractionDigits(const Decimal& d, int frac) {
    std::string s;
    for (int i = 0; i < frac; ++i) {
        int k = d.exp + i;
        s += k >= 0 && k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0';
    }
    return s;
}

QString General(double v, int significant) {
    if (v == 0)
        return QStringLiteral("0");
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, significant);
    QString s = QString::fromLatin1(buf, r.ptr - buf);
    return s.replace(u'e', u'E');
}

// One section of a number pattern, split into tokens: digit places and literal text.
struct Token {
    enum Kind { Digit, Literal, Point } kind;
    QChar place; // '0' or '#'
    QString text;
};

struct Section {
    std::vector<Token> tokens;
    bool grouping = false;
    bool percent = false;
    int fracPlaces = 0, fracZeros = 0, intZeros = 0;
};

Section ParseSection(const QString& p) {
    Section s;
    bool afterPoint = false;
    int firstZeroInt = -1, intPlaces = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        QChar c = p[i];
        if (c == u'0' || c == u'#') {
            s.tokens.push_back({Token::Digit, c, {}});
            if (afterPoint) {
                ++s.fracPlaces;
                if (c == u'0')
                    s.fracZeros = s.fracPlaces;
            } else {
                if (c == u'0' && firstZeroInt < 0)
                    firstZeroInt = intPlaces;
                ++intPlaces;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            s.tokens.push_back({Token::Point, {}, {}});
        } else if (c == u',' && !afterPoint) {
            s.grouping = true;
        } else if (c == u'"') {
            qsizetype j = p.indexOf(u'"', i + 1);
            if (j < 0)
                j = p.size();
            s.tokens.push_back({Token::Literal, {}, p.mid(i + 1, j - i - 1)});
            i = j;
        } else if (c == u'\\' && i + 1 < p.size()) {
            s.tokens.push_back({Token::Literal, {}, QString(p[++i])});
        } else {
            if (c == u'%')
                s.percent = true;
            s.tokens.push_back({Token::Literal, {}, QString(c)});
        }
    }
    s.intZeros = firstZeroInt < 0 ? 0 : intPlaces - firstZeroInt;
    return s;
}

QString Group(const QString& digits) {
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

QString FormatSection(const Section& s, Decimal d, bool showSign) {
    if (s.percent)
        d.exp += 2;
    RoundTo(d, s.fracPlaces);
    if (d.digits.empty())
        showSign = false;
    QString intDigits = QString::fromStdString(IntegerDigits(d));
    while (intDigits.size() < s.intZeros)
        intDigits.prepend(u'0');
    std::string fracAll = FractionDigits(d, s.fracPlaces);
    int frac = s.fracPlaces;
    while (frac > s.fracZeros && fracAll[frac - 1] == '0')
        --frac;

    // Integer places are filled from the right; the leftmost takes every digit left over.
    int intPlaces = 0;
    size_t pointAt = s.tokens.size();
    for (size_t i = 0; i < s.tokens.size(); ++i) {
        if (s.tokens[i].kind == Token::Point) {
            pointAt = i;
            break;
        }
        if (s.tokens[i].kind == Token::Digit)
            ++intPlaces;
    }
    std::vector<QString> out(s.tokens.size());
    QString rest = s.grouping ? Group(intDigits) : intDigits;
    int placesSeen = 0;
    for (size_t k = pointAt; k-- > 0;) {
        const Token& t = s.tokens[k];
        if (t.kind == Token::Literal) {
            out[k] = t.text;
            continue;
        }
        ++placesSeen;
        if (placesSeen == intPlaces) {
            out[k] = rest;
            rest.clear();
        } else if (!rest.isEmpty()) {
            // A group comma travels with the digit before it.
            qsizetype take = rest.size() >= 2 && rest[rest.size() - 2] == u',' ? 2 : 1;
            out[k] = rest.right(take);
            rest.chop(take);
        }
    }
    int fracSeen = 0;
    for (size_t k = pointAt; k < s.tokens.size(); ++k) {
        const Token& t = s.tokens[k];
        if (t.kind == Token::Point)
            out[k] = (intPlaces == 0 ? rest : QString()) + u'.';
        else if (t.kind == Token::Literal)
            out[k] = t.text;
        else if (fracSeen++ < frac)
            out[k] = QChar(fracAll[fracSeen - 1]);
    }
    QString r = showSign ? QStringLiteral("-") : QString();
    for (const QString& part : out)
        r += part;
    return r;
}

QString FormatNumber(double v, int significant, const QString& pattern) {
    if (pattern.isEmpty())
        return General(v, significant);
    QStringList sections = pattern.split(u';');
    Decimal d = ToDecimal(v, significant);
    if (d.negative && sections.size() >= 2 && !sections[1].isEmpty()) {
        Decimal m = d;
        m.negative = false;
        return FormatSection(ParseSection(sections[1]), m, false);
    }
    Section first = ParseSection(sections[0]);
    if (sections.size() >= 3 && !sections[2].isEmpty()) {
        Decimal z = d;
        RoundTo(z, first.fracPlaces + (first.percent ? 2 : 0));
        if (z.digits.empty())
            return FormatSection(ParseSection(sections[2]), z, false);
    }
    return FormatSection(first, d, d.negative);
}

// Date and time patterns.
enum class Part {
    Literal,
    Year4,
    Year2,
    Month,
    Month2,
    Day,
    Day2,
    Hour,
    Hour2,
    Min,
    Min2,
    Sec,
    Sec2
};

} // namespace

QString Format(double v, const QString& pattern) {
    return FormatNumber(v, 15, pattern);
}
QString Format(float v, const QString& pattern) {
    return FormatNumber(v, 7, pattern);
}

QString Format(const QString& text, const QString& pattern) {
    return IsNumeric(text) ? Format(CDbl(text), pattern) : text;
}

QString Format(const QDateTime& t, const QString& pattern) {
    struct Tok {
        Part part;
        QString text;
    };
    std::vector<Tok> toks;
    auto run = [&](qsizetype i, QChar c) {
        qsizetype j = i;
        while (j < pattern.size() && pattern[j].toLower() == c)
            ++j;
        return j - i;
    };
    for (qsizetype i = 0; i < pattern.size();) {
        QChar c = pattern[i].toLower();
        qsizetype n = 1;
        if (c == u'y') {
            n = run(i, c);
            toks.push_back({n >= 3 ? Part::Year4 : Part::Year2, {}});
        } else if (c == u'm' || c == u'd' || c == u'h' || c == u'n' || c == u's') {
            n = std::min<qsizetype>(run(i, c), 2);
            bool two = n == 2;
            Part p = c == u'm'   ? (two ? Part::Month2 : Part::Month)
                     : c == u'd' ? (two ? Part::Day2 : Part::Day)
                     : c == u'h' ? (two ? Part::Hour2 : Part::Hour)
                     : c == u'n' ? (two ? Part::Min2 : Part::Min)
                                 : (two ? Part::Sec2 : Part::Sec);
            toks.push_back({p, {}});
        } else if (c == u'"') {
            qsizetype j = pattern.indexOf(u'"', i + 1);
            if (j < 0)
                j = pattern.size();
            toks.push_back({Part::Literal, pattern.mid(i + 1, j - i - 1)});
            n = j - i + 1;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            toks.push_back({Part::Literal, QString(pattern[i + 1])});
            n = 2;
        } else {
            toks.push_back({Part::Literal, QString(pattern[i])});
        }
        i += n;
    }
    // "m" means minutes right after an hour or right before seconds (literals between allowed).
    auto neighbour = [&](size_t k, int step) -> Part {
        for (long i = long(k) + step; i >= 0 && i < long(toks.size()); i += step)
            if (toks[i].part != Part::Literal)
                return toks[i].part;
        return Part::Literal;
    };
    for (size_t k = 0; k < toks.size(); ++k) {
        Part& p = toks[k].part;
        if (p != Part::Month && p != Part::Month2)
            continue;
        Part before = neighbour(k, -1), after = neighbour(k, 1);
        if (before == Part::Hour || before == Part::Hour2 || after == Part::Sec ||
            after == Part::Sec2)
            p = p == Part::Month ? Part::Min : Part::Min2;
    }
    const QDate d = t.date();
    const QTime tm = t.time();
    auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    QString out;
    for (const Tok& k : toks) {
        switch (k.part) {
        case Part::Literal:
            out += k.text;
            break;
        case Part::Year4:
            out += QString::number(d.year()).rightJustified(4, u'0');
            break;
        case Part::Year2:
            out += two(d.year() % 100);
            break;
        case Part::Month:
            out += QString::number(d.month());
            break;
        case Part::Month2:
            out += two(d.month());
            break;
        case Part::Day:
            out += QString::number(d.day());
            break;
        case Part::Day2:
            out += two(d.day());
            break;
        case Part::Hour:
            out += QString::number(tm.hour());
            break;
        case Part::Hour2:
            out += two(tm.hour());
            break;
        case Part::Min:
            out += QString::number(tm.minute());
            break;
        case Part::Min2:
            out += two(tm.minute());
            break;
        case Part::Sec:
            out += QString::number(tm.second());
            break;
        case Part::Sec2:
            out += two(tm.second());
            break;
        }
    }
    return out;
}

} // namespace rt
