// The per-user folders of the main program.
#pragma once

#include <QString>

namespace tessaline {

// The per-user application-data folder ("<local app data>/Vardello/TESSALINE/", with a trailing
// separator), "Vardello" and then "TESSALINE" each created when missing; a folder that cannot
// be created raises the file system's error (rt::Error 75 or 76).
QString LocalAppDataFolder();
// The user's local application-data folder itself, with a trailing separator.
QString UserLocalAppDataFolder();

} // namespace tessaline
