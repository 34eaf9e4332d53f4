// The per-user folders of the main program.
#pragma once

#include <QString>

namespace tessaline {

// The per-user application-data folder ("<local app data>/Vardello/TESSALINE/", with a trailing
// separator), created when missing.
QString LocalAppDataFolder();

} // namespace tessaline
