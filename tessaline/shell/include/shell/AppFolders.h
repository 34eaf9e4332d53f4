// The per-user folders of the main program.
#pragma once

#include <QString>

namespace tessaline {

// The per-user application-data folder ("<local app data>/Vardello/TESSALINE/", with a trailing
// separator), created when missing.
QString LocalAppDataFolder();
// The user's local application-data folder itself, with a trailing separator.
QString UserLocalAppDataFolder();

} // namespace tessaline
