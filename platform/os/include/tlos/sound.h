// Sound playback: a sound file is played asynchronously by the player program "aplay" on PATH,
// so the caller never waits for it.
#pragma once

#include <string>

namespace platform {

inline constexpr const char* kSoundPlayer = "aplay";

// Starts playing the file; false when the file does not exist or the player cannot be started.
bool PlaySoundAsync(const std::string& path);

} // namespace platform
