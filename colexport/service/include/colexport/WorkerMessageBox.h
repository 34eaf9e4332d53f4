// Message boxes of the upload worker. The worker runs beside the progress window's thread, and a
// box is a window: it is shown on the user-interface thread while the worker waits for the
// answer, owned by the progress window.
#pragma once

#include <cstdint>
#include <string>

namespace colexport {

// platform::ShowMessageBox on the application's thread (at once when called there or when no
// application runs); returns the button code.
int32_t WorkerMessageBox(const std::string& text, int32_t style, const std::string& caption,
                         uint32_t owner = 0);

} // namespace colexport
