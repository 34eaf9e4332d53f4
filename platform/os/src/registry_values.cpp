// The convenient layer over the Win32-shaped registry calls.
#include "tlos/registry.h"

#include <cstring>

namespace platform {

// Self-assignment has to be skipped, since Close() would zero the very handle about to be taken.
// The source is left at 0 so that one handle never has two owners.
RegKey& RegKey::operator=(RegKey&& o) noexcept {
    if (this != &o) {
        Close();
        handle_ = o.handle_;
        o.handle_ = 0;
    }
    return *this;
}

// Zeroing the handle makes a second call do nothing.
void RegKey::Close() {
    if (handle_)
        RegCloseKey(handle_);
    handle_ = 0;
}

// A string_view need not end in a null, hence the copy for the C-style call. On failure the
// returned key holds 0 and the reason is given only through `status`.
RegKey RegKey::Open(HKEY key, std::string_view path, REGSAM sam, LSTATUS* status) {
    HKEY h = 0;
    LSTATUS rc = RegOpenKeyEx(key, std::string(path).c_str(), 0, sam, &h);
    if (status)
        *status = rc;
    return RegKey(rc == ERROR_SUCCESS ? h : 0);
}

RegKey RegKey::Create(HKEY key, std::string_view path, REGSAM sam, LSTATUS* status, bool* created) {
    HKEY h = 0;
    DWORD disposition = 0;
    LSTATUS rc = RegCreateKeyEx(key, std::string(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                sam, nullptr, &h, &disposition);
    if (status)
        *status = rc;
    // The disposition tells a key made by this call from one that was already there; a failed call
    // reports false.
    if (created)
        *created = rc == ERROR_SUCCESS && disposition == REG_CREATED_NEW_KEY;
    return RegKey(rc == ERROR_SUCCESS ? h : 0);
}

namespace {

// Reads a whole value of any size; false when the key or value is missing.
bool ReadValue(HKEY key, std::string_view path, std::string_view name, DWORD& type,
               std::string& bytes) {
    RegKey k = RegKey::Open(key, path, KEY_QUERY_VALUE);
    if (!k.ok())
        return false;
    std::string n(name);
    // Each attempt asks for the size with a null buffer, then reads. If a value of 10 bytes grows
    // to 40 between the two calls, the read gives ERROR_MORE_DATA and the next attempt measures
    // again; after four such rounds the read fails.
    for (int attempt = 0; attempt < 4; ++attempt) { // another program may grow it meanwhile
        DWORD size = 0;
        if (RegQueryValueEx(k.get(), n.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return false;
        bytes.assign(size, '\0');
        LSTATUS rc = RegQueryValueEx(k.get(), n.c_str(), nullptr, &type,
                                     reinterpret_cast<BYTE*>(bytes.data()), &size);
        if (rc == ERROR_SUCCESS) {
            // The value may also have shrunk since it was measured, so the length from the second
            // call decides.
            bytes.resize(size);
            return true;
        }
        if (rc != ERROR_MORE_DATA)
            return false;
    }
    return false;
}

// Creates the key when it is missing, so the RegSet functions below need no existing path. A key
// that cannot be opened or made returns its own status.
LSTATUS WriteValue(HKEY key, std::string_view path, std::string_view name, DWORD type,
                   const void* data, std::size_t size) {
    LSTATUS rc = ERROR_SUCCESS;
    RegKey k = RegKey::Create(key, path, KEY_SET_VALUE, &rc);
    if (!k.ok())
        return rc;
    return RegSetValueEx(k.get(), std::string(name).c_str(), 0, type,
                         static_cast<const BYTE*>(data), static_cast<DWORD>(size));
}

} // namespace

// A missing value and one of a non-string type both give `def`. REG_EXPAND_SZ text comes back with
// its variables unexpanded.
std::string RegGetString(HKEY key, std::string_view path, std::string_view name,
                         std::string_view def) {
    DWORD type = 0;
    std::string bytes;
    if (!ReadValue(key, path, name, type, bytes) || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string(def);
    // RegSetString stores "abc" as 4 bytes with its terminator, which is dropped here. Data stored
    // without one is returned whole.
    if (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    return bytes;
}

int32_t RegGetDword(HKEY key, std::string_view path, std::string_view name, int32_t def) {
    DWORD type = 0;
    std::string bytes;
    if (!ReadValue(key, path, name, type, bytes) || type != REG_DWORD || bytes.size() != 4)
        return def;
    // The lowest byte comes first: FE FF FF FF gives 0xFFFFFFFE, returned as -2. The top byte is
    // widened to uint32_t before its shift, because as an int a byte of 0x80 or more would reach
    // the sign bit.
    uint32_t u = static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8 |
                 static_cast<uint8_t>(bytes[2]) << 16 |
                 static_cast<uint32_t>(static_cast<uint8_t>(bytes[3])) << 24;
    return static_cast<int32_t>(u);
}

// An empty string means a binary value of no bytes; nullopt means it is missing, unreadable or of
// another type.
std::optional<std::string> RegGetBinary(HKEY key, std::string_view path, std::string_view name) {
    DWORD type = 0;
    std::string bytes;
    if (!ReadValue(key, path, name, type, bytes) || type != REG_BINARY)
        return std::nullopt;
    return bytes;
}

LSTATUS RegSetString(HKEY key, std::string_view path, std::string_view name,
                     std::string_view value) {
    std::string z(value);
    return WriteValue(key, path, name, REG_SZ, z.c_str(), z.size() + 1);
}

LSTATUS RegSetDword(HKEY key, std::string_view path, std::string_view name, int32_t value) {
    uint32_t u = static_cast<uint32_t>(value);
    // Shifts fix the byte order whatever the host's: 258 is stored as 02 01 00 00, which
    // RegGetDword reads back.
    uint8_t le[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                     static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
    return WriteValue(key, path, name, REG_DWORD, le, 4);
}

LSTATUS RegSetBinary(HKEY key, std::string_view path, std::string_view name,
                     std::string_view bytes) {
    return WriteValue(key, path, name, REG_BINARY, bytes.data(), bytes.size());
}

bool RegKeyExists(HKEY key, std::string_view path) {
    return RegKey::Open(key, path, KEY_QUERY_VALUE).ok();
}

// Passing no data buffer asks for the size alone, so a value of any type or length counts.
bool RegValueExists(HKEY key, std::string_view path, std::string_view name) {
    RegKey k = RegKey::Open(key, path, KEY_QUERY_VALUE);
    DWORD size = 0;
    return k.ok() && RegQueryValueEx(k.get(), std::string(name).c_str(), nullptr, nullptr, nullptr,
                                     &size) == ERROR_SUCCESS;
}

namespace {
template <typename EnumOne>
std::vector<std::string> Names(HKEY key, std::string_view path, REGSAM sam, EnumOne one) {
    std::vector<std::string> out;
    RegKey k = RegKey::Open(key, path, sam);
    if (!k.ok())
        return out;
    DWORD maxKey = 0, maxValue = 0;
    RegQueryInfoKey(k.get(), nullptr, nullptr, nullptr, nullptr, &maxKey, nullptr, nullptr,
                    &maxValue, nullptr, nullptr, nullptr);
    // The lengths leave out the terminator, hence the 1. If the query fails both stay 0, and the
    // one-byte buffer grows in the loop.
    std::string buf(std::max(maxKey, maxValue) + 1, '\0');
    for (DWORD i = 0;; ++i) {
        // The call overwrites `size` with the name's length, so it is set to the full capacity
        // every round.
        DWORD size = static_cast<DWORD>(buf.size());
        LSTATUS rc = one(k.get(), i, buf.data(), &size);
        if (rc == ERROR_MORE_DATA) { // a longer name arrived meanwhile
            buf.assign(buf.size() * 2 + 256, '\0');
            // Cancels the loop's ++i so the same index is asked again. At index 0 the unsigned
            // counter wraps round and back to 0.
            --i;
            continue;
        }
        // The end of the list and a real error both stop here, and the names read so far are
        // returned.
        if (rc != ERROR_SUCCESS)
            break;
        out.emplace_back(buf.data(), size);
    }
    return out;
}
} // namespace

std::vector<std::string> RegSubKeyNames(HKEY key, std::string_view path) {
    return Names(key, path, KEY_READ, [](HKEY k, DWORD i, char* buf, DWORD* size) {
        return RegEnumKeyEx(k, i, buf, size, nullptr, nullptr, nullptr, nullptr);
    });
}

std::vector<std::string> RegValueNames(HKEY key, std::string_view path) {
    return Names(key, path, KEY_READ, [](HKEY k, DWORD i, char* buf, DWORD* size) {
        return RegEnumValue(k, i, buf, size, nullptr, nullptr, nullptr, nullptr);
    });
}

} // namespace platform
