// Level-2 LHA archives for the tests, with stored members and CRC-16 in the headers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lhatest {

inline uint16_t Crc16(const std::string& bytes) {
    uint16_t crc = 0;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

// Every field has its initialiser, so that a member may be written naming only the fields it sets.
struct Member {
    std::string name{};
    std::string data{};
    std::string folder{};     // the folder header's pieces, "/"-separated ("" for none)
    std::string method = "-lh0-";
    uint16_t unixMode = 0;    // 0: no mode header
    bool badDataCrc = false;
    bool badHeaderCrc = false;
    // For compressed data: the size and CRC-16 of what it expands to (those of `data` without).
    std::optional<uint32_t> originalSize{};
    std::optional<uint16_t> originalCrc{};
};

inline void Le16(std::string& s, std::size_t at, uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}
inline void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
inline void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string Header(const Member& m) {
    std::vector<std::pair<uint8_t, std::string>> ext;
    ext.emplace_back(0x00, std::string(2, '\0')); // the header CRC, filled in below
    ext.emplace_back(0x01, m.name);
    if (!m.folder.empty()) {
        std::string dir;
        for (char c : m.folder)
            dir += c == '/' ? '\xFF' : c;
        if (dir.back() != '\xFF')
            dir += '\xFF';
        ext.emplace_back(0x02, dir);
    }
    if (m.unixMode) {
        std::string mode;
        Put16(mode, m.unixMode);
        ext.emplace_back(0x50, mode);
    }
    std::string h;
    Put16(h, 0); // total size, filled in below
    h += m.method;
    Put32(h, static_cast<uint32_t>(m.data.size()));
    Put32(h, m.originalSize.value_or(static_cast<uint32_t>(m.data.size())));
    Put32(h, 1700000000u);
    h += '\x20';
    h += '\x02';
    Put16(h, static_cast<uint16_t>(m.originalCrc.value_or(Crc16(m.data)) ^ (m.badDataCrc ? 0x5A5A : 0)));
    h += 'U';
    Put16(h, static_cast<uint16_t>(1 + ext[0].second.size() + 2));
    std::size_t crcAt = 0;
    for (std::size_t i = 0; i < ext.size(); ++i) {
        h += static_cast<char>(ext[i].first);
        if (ext[i].first == 0x00)
            crcAt = h.size();
        h += ext[i].second;
        Put16(h, i + 1 < ext.size() ? static_cast<uint16_t>(1 + ext[i + 1].second.size() + 2) : 0);
    }
    Le16(h, 0, static_cast<uint16_t>(h.size()));
    Le16(h, crcAt, static_cast<uint16_t>(Crc16(h) ^ (m.badHeaderCrc ? 0x1111 : 0)));
    return h;
}

inline std::string Archive(const std::vector<Member>& members) {
    std::string out;
    for (const Member& m : members)
        out += Header(m) + m.data;
    out += '\0';
    return out;
}

} // namespace lhatest
