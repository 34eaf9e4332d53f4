// The tagged records of the extended-data export: a 4-character tag, a 32-bit little-endian
// payload length and the payload, built in memory and appended to the file's end.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace polyplug::detail {

inline void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline void PutDouble(std::string& out, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

inline void PutRgb(std::string& out, std::uint32_t colorRef) {
    out.push_back(static_cast<char>(colorRef & 0xFF));
    out.push_back(static_cast<char>((colorRef >> 8) & 0xFF));
    out.push_back(static_cast<char>((colorRef >> 16) & 0xFF));
}

inline void PutRecord(std::string& out, const char* tag, const std::string& payload) {
    out.append(tag, 4);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    out += payload;
}

} // namespace polyplug::detail
