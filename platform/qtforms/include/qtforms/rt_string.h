// The runtime's string functions on QString (UTF-16, like the runtime), positions 1-based.
// A start or length below the allowed range raises error 5.
#pragma once

#include <QString>

#include <string>

namespace rt {

inline int32_t Len(const QString& s) {
    return static_cast<int32_t>(s.size());
}
QString Left(const QString& s, int32_t length);
QString Right(const QString& s, int32_t length);
// Characters from `start` (1-based); length -1 takes the rest.
QString Mid(const QString& s, int32_t start, int32_t length = -1);
// 1-based position of `find` in `s` from `start`, 0 when absent; an empty `find` gives `start`
// (0 when start is past the end).
int32_t InStr(int32_t start, const QString& s, const QString& find);
inline int32_t InStr(const QString& s, const QString& find) {
    return InStr(1, s, find);
}
// Text up to the first NUL, as fixed-capacity buffers hold it.
QString TrimAtNull(const QString& s);
std::string TrimAtNull(const std::string& s);

} // namespace rt
