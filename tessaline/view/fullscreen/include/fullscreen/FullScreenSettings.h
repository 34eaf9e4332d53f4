// The registry section "FullScreenSettings" that the full-screen pages share: opened through the
// engine's registry calls, each value written with its default when missing and then read.
#pragma once

#include <cstdint>
#include <string>

namespace tessaline::FullScreenSettings {

// The section's key; 0 when it cannot be opened.
int32_t Open();
void Close(int32_t key);
int32_t ReadLong(int32_t key, const char* name, int32_t fallback);
std::string ReadText(int32_t key, const char* name, const std::string& fallback);
void WriteLong(int32_t key, const char* name, int32_t value);

} // namespace tessaline::FullScreenSettings
