/*
 * Loads and saves a table of settings, whose entries name a registry group, a value, a type and
 * the address of a variable. Both directions walk the table with ForEachGroup, which handles a run
 * of equal groups under one opened key, and switch on the type to reach the variable through its
 * untyped pointer. Loading takes the user's key or else the machine's, while saving writes to the
 * user's. The kind must match the real type of the variable, and the two switches have to agree.
 */
#include "SettingsTable.h"

#include <tlos/registry.h>

#include <cstring>
#include <string>

namespace polyplug::app {

namespace {

// Calls f once per run of neighbouring entries with the same group: groups A, A, B give (A, 0, 2)
// and (B, 2, 3), the end being exclusive. Entries of one group should stand together, or its key
// is opened again for each run.
template <class F> void ForEachGroup(const std::vector<SettingEntry>& table, F f) {
    std::size_t i = 0;
    while (i < table.size()) {
        std::size_t j = i;
        while (j < table.size() && std::strcmp(table[j].group, table[i].group) == 0)
            ++j;
        f(table[i].group, i, j);
        i = j;
    }
}

} // namespace

void LoadSettingsTable(const char* keyName, const std::vector<SettingEntry>& table) {
    platform::HKEY key = 0;
    int open = RegOpenForQuery(platform::HKEY_CURRENT_USER, keyName, &key, 1);
    // The fallback applies to the whole key: once the user's key opens, the machine's is not
    // consulted for single missing values.
    if (!open)
        open = RegOpenForQuery(platform::HKEY_LOCAL_MACHINE, keyName, &key, 1);
    ForEachGroup(table, [&](const char* group, std::size_t from, std::size_t to) {
        platform::HKEY sub = 0;
        const int flag = RegOpenForQuery(key, group, &sub, open);
        for (std::size_t i = from; i < to; ++i) {
            const SettingEntry& e = table[i];
            switch (e.kind) {
            case SettingEntry::Int: {
                auto& v = *static_cast<std::int32_t*>(e.member);
                // The variable's present value is passed along, so it has to be initialised before
                // loading.
                v = RegReadInt(sub, e.name, v, flag);
                break;
            }
            case SettingEntry::UInt: {
                auto& v = *static_cast<std::uint32_t*>(e.member);
                // Values above 2147483647 travel through the signed type and come back by the
                // reverse cast: 4000000000 is held as -294967296.
                v = static_cast<std::uint32_t>(
                    RegReadInt(sub, e.name, static_cast<std::int32_t>(v), flag));
                break;
            }
            case SettingEntry::Byte: {
                auto& v = *static_cast<std::uint8_t*>(e.member);
                v = static_cast<std::uint8_t>(RegReadInt(sub, e.name, v, flag));
                break;
            }
            case SettingEntry::Double: {
                auto& v = *static_cast<double*>(e.member);
                v = RegReadDouble(sub, e.name, v, flag);
                break;
            }
            case SettingEntry::Float: {
                auto& v = *static_cast<float*>(e.member);
                v = static_cast<float>(RegReadDouble(sub, e.name, v, flag));
                break;
            }
            case SettingEntry::Text: {
                auto& v = *static_cast<std::string*>(e.member);
                std::string buffer;
                std::string read = RegReadString(sub, e.name, buffer, v, e.textLimit, flag);
                // With keepDefaultWhenEmpty an empty result leaves the variable alone; otherwise
                // an empty string replaces it.
                if (!(e.keepDefaultWhenEmpty && read.empty()))
                    v = read;
                break;
            }
            }
        }
        if (flag)
            platform::RegCloseKey(sub);
    });
    if (open)
        platform::RegCloseKey(key);
}

// Writes each entry, changed or not, to the user's key, so values first loaded from the machine's
// key are copied there and later loads find the copy first.
void SaveSettingsTable(const char* keyName, const std::vector<SettingEntry>& table) {
    // Each group is created from the root: a key opened only to set values may not create
    // sub-keys, so a first run would otherwise store nothing.
    ForEachGroup(table, [&](const char* group, std::size_t from, std::size_t to) {
        platform::HKEY sub = 0;
        const std::string path = std::string(keyName) + "\\" + group;
        const int flag = RegCreateForWrite(platform::HKEY_CURRENT_USER, path.c_str(), &sub, 1);
        for (std::size_t i = from; i < to; ++i) {
            const SettingEntry& e = table[i];
            switch (e.kind) {
            case SettingEntry::Int:
                RegWriteInt(sub, e.name, *static_cast<std::int32_t*>(e.member), flag);
                break;
            case SettingEntry::UInt:
                RegWriteInt(sub, e.name,
                            static_cast<std::int32_t>(*static_cast<std::uint32_t*>(e.member)),
                            flag);
                break;
            case SettingEntry::Byte:
                RegWriteInt(sub, e.name, *static_cast<std::uint8_t*>(e.member), flag);
                break;
            case SettingEntry::Double:
                RegWriteDouble(sub, e.name, *static_cast<double*>(e.member), flag);
                break;
            case SettingEntry::Float:
                RegWriteDouble(sub, e.name, *static_cast<float*>(e.member), flag);
                break;
            case SettingEntry::Text:
                RegWriteString(sub, e.name, *static_cast<std::string*>(e.member), flag);
                break;
            }
        }
        if (flag)
            platform::RegCloseKey(sub);
    });
}

} // namespace polyplug::app
