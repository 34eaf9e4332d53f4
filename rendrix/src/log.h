// The diagnostic log "rendrix.log": truncated by the first message of a run, appended to by every
// later one, from the user-interface thread and the controller's threads alike.
#pragma once

#include <string>

namespace rendrix {

// Formats printf-style (cut to 1023 bytes) and appends; the texts carry their own line ends.
void WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The folder of $kx3d_debug_out_dir, else $tmp, else $temp, else ".", with "rendrix.log".
std::string LogPath();
// The empty marker file of a run in the temporary folder, made at start.
void CreateDebugMarker();
// Forgets the path and the first-message mark (tests).
void ResetLogForTests();

} // namespace rendrix
