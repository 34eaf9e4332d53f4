// Text values through the engine's registry helpers, on a key the caller opened.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::documents {

bool RegHasValue(int32_t key, const QString& name);
QString RegGetText(int32_t key, const QString& name);
void RegSetText(int32_t key, const QString& name, const QString& value);

} // namespace tessaline::documents
