// Self-seeding registry reads on a key the caller opened through the engine's helpers: a value
// that is missing is written with its default first, then read back.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_UTIL {

// The status of the read; value holds what was read.
int32_t GetRegLong(int32_t key, const QString& name, int32_t& value, int32_t def);
int32_t GetRegString(int32_t key, const QString& name, QString& value, const QString& def);
// Reads only when present; false (value unchanged) when missing.
bool GetRegLongIfPresent(int32_t key, const QString& name, int32_t& value);
void SetRegLong(int32_t key, const QString& name, int32_t value);

} // namespace tessaline::QW_UTIL
