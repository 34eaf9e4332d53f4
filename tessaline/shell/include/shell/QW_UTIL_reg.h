// Registry reads on a key the caller opened through the engine's helpers. GetRegLong seeds a
// missing value with its default first, then reads it back.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_UTIL {

// The status of the read; value holds what was read.
int32_t GetRegLong(int32_t key, const QString& name, int32_t& value, int32_t def);
// The stored text, or def when it is missing or unreadable; def is written then only when asked.
QString GetRegString(int32_t key, const QString& name, const QString& def, bool writeDefault);
// Reads only when present; false (value unchanged) when missing.
bool GetRegLongIfPresent(int32_t key, const QString& name, int32_t& value);
void SetRegLong(int32_t key, const QString& name, int32_t value);

} // namespace tessaline::QW_UTIL
