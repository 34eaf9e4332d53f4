// Qt's own texts (the buttons and labels of the standard dialogs) in Japanese, as the rest of the
// program speaks, whatever the user's locale says.
#pragma once

namespace tessaline {

// Installs Qt's Japanese translations from Qt's translations folder; false when none was found
// (the standard dialogs then keep Qt's English texts).
bool InstallQtTranslations();

} // namespace tessaline
