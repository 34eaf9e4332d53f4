#include "colexport/AccountInfo.h"

#include <QLocale>

namespace colexport {

namespace {

// The date-time reading of the user's locale, which for this suite's users is Japanese: the
// locale's short and long date forms, each alone (midnight) or with a time of hours and minutes
// and optional seconds, and a time alone (on the day the platform's dates count from). Month,
// day and hour take one or two digits, and "-" serves as a date separator as well as "/".
QDateTime ReadLocaleDateTime(const QString& text) {
    static const QLocale locale(QLocale::Japanese, QLocale::Japan);
    if (text.isEmpty())
        return {};
    const auto relaxed = [](QString format) {
        format.replace(QStringLiteral("MM"), QStringLiteral("M"));
        format.replace(QStringLiteral("dd"), QStringLiteral("d"));
        format.replace(QStringLiteral("HH"), QStringLiteral("H"));
        return format;
    };
    const QString shortDate = relaxed(locale.dateFormat(QLocale::ShortFormat));
    QString longDate = locale.dateFormat(QLocale::LongFormat);
    QStringList dates = {shortDate, QString(shortDate).replace(QLatin1Char('/'), QLatin1Char('-')),
                         longDate, longDate.remove(QStringLiteral("dddd")).trimmed()};
    const QString shortTime = relaxed(locale.timeFormat(QLocale::ShortFormat));
    // The long form without its time zone, which a registration time does not carry.
    const QString longTime =
        relaxed(locale.timeFormat(QLocale::LongFormat)).remove(QStringLiteral(" t")).trimmed();
    const QStringList times = {shortTime + QStringLiteral(":ss"), shortTime, longTime};
    for (const QString& d : dates) {
        for (const QString& t : times)
            if (QDateTime v = locale.toDateTime(text, d + QLatin1Char(' ') + t); v.isValid())
                return v;
        if (const QDate v = locale.toDate(text, d); v.isValid())
            return QDateTime(v, QTime(0, 0));
    }
    for (const QString& t : times)
        if (const QTime v = locale.toTime(text, t); v.isValid())
            return QDateTime(QDate(1899, 12, 30), v);
    return {};
}

} // namespace

void AccountInfo::SetRegTime(const std::string& text) {
    regtime = ReadLocaleDateTime(QString::fromStdString(text).trimmed());
}

} // namespace colexport
