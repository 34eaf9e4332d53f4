#include "qtforms/rt_convert.h"

#include "qtforms/rt_error.h"

#include <QGuiApplication>
#include <QPalette>

#include <charconv>
#include <limits>
#include <string>

namespace rt {
namespace {

double RoundToWhole(double v, double lo, double hi) {
    double r = std::nearbyint(v);
    if (!(r >= lo && r <= hi))
        throw Error(ErrOverflow); // also catches NaN
    return r;
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Reads "&H..." / "&O..." at i (just after '&'); returns false when no digit follows.
bool ReadRadix(const QString& s, qsizetype& i, double& out) {
    if (i >= s.size())
        return false;
    QChar k = s[i].toUpper();
    int base = k == u'H' ? 16 : k == u'O' ? 8 : 0;
    if (!base)
        return false;
    ++i;
    uint64_t acc = 0;
    int digits = 0;
    for (; i < s.size(); ++i) {
        if (IsBlank(s[i]))
            continue;
        int d = -1;
        char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0 || d >= base)
            break;
        acc = acc * base + d;
        if (acc > 0xFFFFFFFFull)
            throw Error(ErrOverflow);
        ++digits;
    }
    if (!digits)
        return false;
    // Up to 16 bits the literal is an Integer, above a Long: &HFFFF is -1, &H8000 is -32768.
    if (acc <= 0xFFFF)
        out = static_cast<int16_t>(static_cast<uint16_t>(acc));
    else
        out = static_cast<int32_t>(static_cast<uint32_t>(acc));
    return true;
}

// The decimal number at the start of `t` (already free of blanks); `used` tells how many
// characters it took, 0 when there is none. Commas are skipped within the whole part when
// `groups` is set.
double ReadDecimal(const QString& t, qsizetype& used, bool groups) {
    std::string buf;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            buf += '-';
        ++i;
    }
    int digits = 0;
    while (i < t.size() && (IsDigit(t[i]) || (groups && digits > 0 && t[i] == u','))) {
        if (t[i] != u',') {
            buf += char(t[i].unicode());
            ++digits;
        }
        ++i;
    }
    if (i < t.size() && t[i] == u'.') {
        buf += '.';
        ++i;
        while (i < t.size() && IsDigit(t[i])) {
            buf += char(t[i++].unicode());
            ++digits;
        }
    }
    if (!digits) {
        used = 0;
        return 0;
    }
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            exp += char(t[j++].unicode());
        qsizetype start = j;
        while (j < t.size() && IsDigit(t[j]))
            exp += char(t[j++].unicode());
        if (j > start) {
            buf += exp;
            i = j;
        }
    }
    used = i;
    // from_chars, unlike strtod, does not follow the process locale.
    double v = 0;
    auto r = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    if (r.ec == std::errc::result_out_of_range)
        return buf.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    return v;
}

} // namespace

int16_t CInt(double v) {
    return static_cast<int16_t>(RoundToWhole(v, -32768.0, 32767.0));
}
int32_t CLng(double v) {
    return static_cast<int32_t>(RoundToWhole(v, -2147483648.0, 2147483647.0));
}

double CDbl(const QString& s) {
    if (!IsNumeric(s))
        throw Error(ErrTypeMismatch);
    QString t = s.trimmed();
    if (t.startsWith(u'&')) {
        qsizetype i = 1;
        double v = 0;
        ReadRadix(t, i, v);
        return v;
    }
    qsizetype used = 0;
    return ReadDecimal(t, used, true);
}
int16_t CInt(const QString& s) {
    return CInt(CDbl(s));
}
int32_t CLng(const QString& s) {
    return CLng(CDbl(s));
}

double Val(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    if (i < s.size() && s[i] == u'&') {
        ++i;
        double v = 0;
        return ReadRadix(s, i, v) ? v : 0.0;
    }
    QString t;
    t.reserve(s.size() - i);
    for (; i < s.size(); ++i)
        if (!IsBlank(s[i]))
            t += s[i];
    qsizetype used = 0;
    double v = ReadDecimal(t, used, false);
    return std::isfinite(v) ? v : throw Error(ErrOverflow);
}

bool IsNumeric(const QString& s) {
    QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    if (t.startsWith(u'&')) {
        qsizetype i = 1;
        double v = 0;
        try {
            return ReadRadix(t, i, v) && i == t.size();
        } catch (const Error&) {
            return false;
        }
    }
    qsizetype used = 0;
    double v = ReadDecimal(t, used, true);
    return used == t.size() && std::isfinite(v);
}

namespace {
const QDate kSerialEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

double DateSerialOf(const QDateTime& t) {
    double days = static_cast<double>(kSerialEpoch.daysTo(t.date()));
    double frac = t.time().msecsSinceStartOfDay() / kMsPerDay;
    return days < 0 ? days - frac : days + frac;
}

QDateTime FromDateSerial(double serial) {
    double days = std::trunc(serial);
    double frac = std::fabs(serial - days);
    qint64 ms = static_cast<qint64>(std::llround(frac * kMsPerDay));
    QDate d = kSerialEpoch.addDays(static_cast<qint64>(days));
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        d = d.addDays(1);
        ms = 0;
    }
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

QColor ToQColor(int32_t colour) {
    uint32_t u = static_cast<uint32_t>(colour);
    if (u & 0x80000000u) {
        // System colours by their index, taken from the application palette.
        QPalette pal = QGuiApplication::palette();
        switch (u & 0xFF) {
        case 5:
            return pal.color(QPalette::Base); // window background
        case 8:
            return pal.color(QPalette::Text); // window text
        case 13:
            return pal.color(QPalette::Highlight);
        case 14:
            return pal.color(QPalette::HighlightedText);
        case 15:
            return pal.color(QPalette::Button); // button face
        case 16:
            return pal.color(QPalette::Dark); // button shadow
        case 17:
            return pal.color(QPalette::PlaceholderText); // grey text
        case 18:
            return pal.color(QPalette::ButtonText);
        case 20:
            return pal.color(QPalette::Light); // button highlight
        case 24:
            return pal.color(QPalette::ToolTipBase);
        case 23:
            return pal.color(QPalette::ToolTipText);
        default:
            return pal.color(QPalette::Window);
        }
    }
    return QColor(u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF);
}

int32_t FromQColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace rt
