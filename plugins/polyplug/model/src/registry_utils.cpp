/*
 * Typed reads and writes for registry keys. Most calls take a flag that switches them off when 0:
 * a write then reports success without touching the registry, a read yields its default and an
 * open returns 0, just as it does on failure. Since a successful open returns the flag it was
 * given, its result can serve as the flag of the calls that follow, so after a failed open they do
 * nothing. Opened keys stay with the caller to close; only RegReadDefaultValue opens and closes a
 * key of its own.
 */
#include "polyplug/registry_utils.h"

#include <tlos/acp.h>

#include <cstring>
#include <vector>

namespace polyplug {

using namespace platform;

namespace {
// Reads a value that must fit `capacity` bytes; false when it is missing or larger.
bool ReadFitting(HKEY key, const char* name, void* data, DWORD capacity, DWORD* size) {
    // n goes in as the capacity and comes back as the stored size, so a longer value makes the
    // query fail instead of running past the caller's variable.
    DWORD n = capacity;
    if (RegQueryValueEx(key, name, nullptr, nullptr, static_cast<BYTE*>(data), &n) != ERROR_SUCCESS)
        return false;
    if (size)
        *size = n;
    return true;
}
} // namespace

int RegCreateForWrite(HKEY parent, const char* subKey, HKEY* out, int flag) {
    if (!flag)
        return 0;
    DWORD disposition = 0;
    return RegCreateKeyEx(parent, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, out, &disposition) == ERROR_SUCCESS
               ? flag
               : 0;
}

int RegOpenForQuery(HKEY parent, const char* subKey, HKEY* out, int flag) {
    if (!flag)
        return 0;
    return RegOpenKeyEx(parent, subKey, 0, KEY_QUERY_VALUE, out) == ERROR_SUCCESS ? flag : 0;
}

LSTATUS RegWriteInt(HKEY key, const char* name, std::int32_t value, int flag) {
    if (!flag)
        return ERROR_SUCCESS;
    BYTE data[4];
    std::memcpy(data, &value, 4);
    return RegSetValueEx(key, name, 0, REG_DWORD, data, 4);
}

LSTATUS RegWriteString(HKEY key, const char* name, const std::string& text, int flag) {
    if (!flag)
        return ERROR_SUCCESS;
    // The size includes the terminating null, as REG_SZ expects: "abc" is written as 4 bytes.
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1));
}

LSTATUS RegWriteDouble(HKEY key, const char* name, double value, int flag) {
    if (!flag)
        return ERROR_SUCCESS;
    BYTE data[8];
    std::memcpy(data, &value, 8);
    return RegSetValueEx(key, name, 0, REG_BINARY, data, 8);
}

std::int32_t RegReadInt(HKEY key, const char* name, std::int32_t def, int flag) {
    if (!flag)
        return def;
    std::int32_t value = 0;
    return ReadFitting(key, name, &value, 4, nullptr) ? value : def;
}

// A stored text whose encoded length plus terminator exceeds bufferSize is treated like a missing
// one, not shortened. In that case buffer gets the default cut to fit, while the return value is
// def in full.
std::string RegReadString(HKEY key, const char* name, std::string& buffer, const std::string& def,
                          std::size_t bufferSize, int flag) {
    if (flag) {
        DWORD size = 0;
        if (RegQueryValueEx(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
            // One zero byte beyond the reported size ends the text even when it was stored without
            // a terminator.
            std::vector<BYTE> data(size + 1, 0);
            DWORD n = size;
            if (RegQueryValueEx(key, name, nullptr, nullptr, data.data(), &n) == ERROR_SUCCESS) {
                std::string value(reinterpret_cast<const char*>(data.data()));
                if (acp::EncodedLength(value) + 1 <= bufferSize) {
                    buffer = value;
                    return buffer;
                }
            }
        }
    }
    buffer = acp::Decode(acp::Truncate(acp::Encode(def), bufferSize ? bufferSize - 1 : 0));
    return def;
}

double RegReadDouble(HKEY key, const char* name, double def, int flag) {
    if (!flag)
        return def;
    double value = 0.0;
    return ReadFitting(key, name, &value, 8, nullptr) ? value : def;
}

LSTATUS RegReadDefaultValue(const std::string& subKey, std::string& out, HKEY root) {
    HKEY key = 0;
    LSTATUS status = RegOpenKeyEx(root, subKey.c_str(), 0, KEY_QUERY_VALUE, &key);
    if (status != ERROR_SUCCESS)
        return status;
    char buf[260] = {};
    DWORD n = sizeof buf;
    // A null name addresses the key's default value. Data longer than buf fails here, and out
    // keeps its old content.
    status = RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &n);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return status;
    out.assign(buf, strnlen(buf, sizeof buf));
    return ERROR_SUCCESS;
}

} // namespace polyplug
