// EnvMap: a part's reflection map as a texture of the engine, by folder and file name; and the
// reflection map browser that chooses one.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::EnvMap {
// The part's map texture (0 or more) with its file's folder (ending in "/") and name; negative
// and empty texts when the part has none or the part is -1.
int32_t GetEnvironmentMap(int32_t part, QString& folder, QString& file);
// On with both texts: makes or changes the part's map; off: removes it. True when it changed
// something.
bool SetEnvironmentMap(int32_t part, int32_t on, const QString& folder, const QString& file);
} // namespace tessaline::EnvMap

namespace tessaline::EnvMapForm {
// Shows the reflection map browser on the given map; true with the chosen folder, file and
// switch after OK, false (arguments untouched) after Cancel.
// least form: the browser is not built yet and answers as cancelled. Owner: materials/, the
// reflection map browser.
bool Execute(QString& folder, QString& file, int32_t& on);
} // namespace tessaline::EnvMapForm
