// The view ini the main program writes for Rendrix: values are read into 512-byte buffers, so a
// value holds at most 511 bytes.
#pragma once

#include <string>

namespace rendrix {

inline constexpr std::size_t kIniValueCapacity = 512;
inline constexpr const char* kIniNoData = "no_data";

// A string value, cut as a 512-byte buffer cuts it.
std::string ReadIniString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& def);
int ReadIniInt(const std::string& path, const std::string& section, const std::string& key, int def);
// A number read with "%f"/"%g": 0 when the text is no number.
double ParseIniFloat(const std::string& text);
// "%g" of a value, as the defaults are written.
std::string FormatG(double value);

} // namespace rendrix
