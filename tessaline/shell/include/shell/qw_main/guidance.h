// Status guidance: a command passes its operation key and the status bar shows the fixed text.
#pragma once

#include <QString>

namespace tessaline::QW_MAIN {

// The text for an operation key (compared exactly); empty for a key without a text.
QString GuidanceText(const QString& key);
// Shows it in the status bar's message panel (an empty text clears the panel).
void ShowGuidance(const QString& key);

} // namespace tessaline::QW_MAIN
