// Typed registry reads and writes that chain without checks in between: each takes a flag and
// does nothing when it is 0, so callers pass the result of opening the key to every following
// call, and reads fall back to their defaults while writes are skipped when the open failed.
#pragma once

#include <tlos/registry.h>

#include <cstdint>
#include <string>

namespace polyplug {

int RegCreateForWrite(platform::HKEY parent, const char* subKey, platform::HKEY* out, int flag);
int RegOpenForQuery(platform::HKEY parent, const char* subKey, platform::HKEY* out, int flag);
platform::LSTATUS RegWriteInt(platform::HKEY key, const char* name, std::int32_t value, int flag);
platform::LSTATUS RegWriteString(platform::HKEY key, const char* name, const std::string& text,
                                 int flag);
platform::LSTATUS RegWriteDouble(platform::HKEY key, const char* name, double value, int flag);
std::int32_t RegReadInt(platform::HKEY key, const char* name, std::int32_t def, int flag);
// Fills `buffer` with the value when it fits bufferSize bytes in the system code page (its
// terminator counted) and answers it; otherwise fills it with the default and answers that.
std::string RegReadString(platform::HKEY key, const char* name, std::string& buffer,
                          const std::string& def, std::size_t bufferSize, int flag);
double RegReadDouble(platform::HKEY key, const char* name, double def, int flag);
// The default value of a subkey of the root (at most 260 bytes); 0 or the registry's error.
platform::LSTATUS RegReadDefaultValue(const std::string& subKey, std::string& out,
                                      platform::HKEY root);

} // namespace polyplug
