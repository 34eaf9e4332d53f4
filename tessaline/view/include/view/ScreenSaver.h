// Keeping the screen saver and the idle sleep away while a video is written: the desktop's
// inhibit (org.freedesktop.ScreenSaver on the session bus). Without a session bus or the
// service nothing happens and nothing is said: the video is written all the same.
#pragma once

#include <QString>

namespace tessaline::QW_UTIL {

// Off asks the desktop to hold the screen saver back; on gives the hold back. Calls pair up:
// a second off keeps the one hold, an on without a hold does nothing.
void EnableScreenSaver(bool on);
// Whether a hold is in force.
bool ScreenSaverHeld();
// The bus the inhibit goes to: a bus address, or empty for the session bus.
void SetScreenSaverBus(const QString& address);

} // namespace tessaline::QW_UTIL
