// One table of registry values drives both the reading and the writing of a settings group,
// so the two can never disagree: group (sub-key), value name, type and the member it fills.
#pragma once

#include <polyplug/registry_utils.h>

#include <cstdint>
#include <string>
#include <vector>

namespace polyplug::app {

struct SettingEntry {
    enum Kind { Int, UInt, Byte, Double, Float, Text };
    const char* group;
    const char* name;
    Kind kind;
    void* member;
    std::size_t textLimit = 260; // bytes in the system code page, terminator counted
    bool keepDefaultWhenEmpty = false;
};

inline SettingEntry Entry(const char* g, const char* n, std::int32_t& v) {
    return {g, n, SettingEntry::Int, &v};
}
inline SettingEntry Entry(const char* g, const char* n, std::uint32_t& v) {
    return {g, n, SettingEntry::UInt, &v};
}
inline SettingEntry Entry(const char* g, const char* n, std::uint8_t& v) {
    return {g, n, SettingEntry::Byte, &v};
}
inline SettingEntry Entry(const char* g, const char* n, double& v) {
    return {g, n, SettingEntry::Double, &v};
}
inline SettingEntry Entry(const char* g, const char* n, float& v) {
    return {g, n, SettingEntry::Float, &v};
}
inline SettingEntry Entry(const char* g, const char* n, std::string& v, std::size_t limit = 260,
                          bool keepDefaultWhenEmpty = false) {
    return {g, n, SettingEntry::Text, &v, limit, keepDefaultWhenEmpty};
}

// Reads the groups under `key` (HKEY_CURRENT_USER, then HKEY_LOCAL_MACHINE); each member's
// current value is its default.
void LoadSettingsTable(const char* key, const std::vector<SettingEntry>& table);
// Writes every entry under HKEY_CURRENT_USER, group by group in table order.
void SaveSettingsTable(const char* key, const std::vector<SettingEntry>& table);

} // namespace polyplug::app
