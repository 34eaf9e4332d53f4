/*
 * Cuts and searches strings with positions counted from 1, on top of Qt's 0-based calls. Arguments
 * out of range throw ErrInvalidCall, but a start past the end is no error: Mid gives an empty
 * string and InStr 0.
 */
#include "qtforms/rt_string.h"

#include "qtforms/rt_error.h"

namespace rt {

QString Left(const QString& s, int32_t length) {
    if (length < 0)
        throw Error(ErrInvalidCall);
    return s.left(length);
}

QString Right(const QString& s, int32_t length) {
    if (length < 0)
        throw Error(ErrInvalidCall);
    return s.right(length);
}

QString Mid(const QString& s, int32_t start, int32_t length) {
    // A length of -1 is let through because QString::mid takes it as "the rest of the string".
    if (start < 1 || length < -1)
        throw Error(ErrInvalidCall);
    if (start > s.size())
        return QString();
    return s.mid(start - 1, length);
}

int32_t InStr(int32_t start, const QString& s, const QString& find) {
    if (start < 1)
        throw Error(ErrInvalidCall);
    if (start > s.size())
        return 0;
    if (find.isEmpty())
        return start;
    // Looking for "c" in "abc" from 1 finds index 2, returned as 3.
    qsizetype at = s.indexOf(find, start - 1);
    return at < 0 ? 0 : static_cast<int32_t>(at + 1);
}

QString TrimAtNull(const QString& s) {
    qsizetype at = s.indexOf(QChar(0));
    return at < 0 ? s : s.left(at);
}

std::string TrimAtNull(const std::string& s) {
    auto at = s.find('\0');
    return at == std::string::npos ? s : s.substr(0, at);
}

} // namespace rt
