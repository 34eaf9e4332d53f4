// Text values through the engine's registry helpers, on a key the caller opened.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::documents {

bool RegHasValue(int32_t key, const QString& name);
QString RegGetText(int32_t key, const QString& name);
void RegSetText(int32_t key, const QString& name, const QString& value);

} // namespace tessaline::documents

namespace tessaline::MainWindow {

// The last folder of a kind of file, under "Directories" (path unchanged when none is kept).
void RegGetLatestFilePath(const QString& name, QString& path);
void RegSetLatestFilePath(const QString& name, const QString& path);

} // namespace tessaline::MainWindow
