// Main-window state services: the status bar messages (the rest follows with the command mode).
#pragma once

#include <QString>

namespace tessaline::QW_UICTL {

// Writes the text into the status bar panel "Message"; an empty text clears it.
void SetStatusMessage(const QString& text);
// The text of a status bar panel by its key ("Message", "BaseSize", "GridInterval").
QString StatusPanelText(const QString& key);
void SetStatusPanelText(const QString& key, const QString& text);

} // namespace tessaline::QW_UICTL
