// The registry: keys and typed values under HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and
// HKEY_CLASSES_ROOT, kept in SQLite so that every program of the suite sees the others' writes at
// once and a crash loses nothing.
//
// Storage. The user root lives in $XDG_CONFIG_HOME/vardello/registry.db (~/.config when unset);
// the machine roots (HKLM and HKCR) in <prefix>/var/vardello/machine.db, <prefix> being the folder
// above the one that holds libtlos.so (in the build tree: build/var/vardello/machine.db). When
// TL_REGISTRY_DIR is set, both files lie in that folder instead (registry.db and machine.db); the
// variable is read on every call, so changing it switches registries. Every call is one SQLite
// transaction in WAL mode with a busy timeout, so concurrent writers wait for each other and never
// lose a write; a committed call survives a crash of any program.
// A file this user may not write (the machine file of an installed suite) is read as it stands,
// and every write to its roots answers ERROR_ACCESS_DENIED. The user's folder is kept 0700 and
// its files (the database, its WAL and shared-memory files, the open lock) 0600, tightened at
// open when they were made more open: they hold the passwords of the online services.
//
// Names. Key and value names compare without regard to ASCII case and keep the case they were
// created with. Key paths are separated by "\"; empty pieces ("a\\b", a leading or trailing "\")
// are ignored. A key name piece holds at most 255 characters, and a key lies at most
// kMaxKeyDepth levels below its root, as on Windows: RegCreateKeyEx refuses to make a deeper one
// with ERROR_INVALID_PARAMETER (one made earlier is still opened, listed and deleted). The empty
// (or null) value name is the key's default value.
//
// Text. All names and string data are UTF-8 (our interfaces are UTF-8), and every size is a byte
// count of that UTF-8. A REG_SZ or REG_EXPAND_SZ value is stored without its terminating NUL and
// cut at the first NUL it is given; a query hands it back NUL-terminated and its size counts that
// NUL, so RegQueryValueEx for "abc" reports 4 bytes. Enumerated names come back NUL-terminated; the
// in/out name length is in bytes, the NUL counted on the way in and not on the way out, as Windows
// does with characters. REG_DWORD data are 4 bytes, little endian; C++ callers read them as signed
// 32-bit values. Other types are kept as raw bytes.
//
// Handles are small 32-bit numbers; 0 is never a valid handle. The three roots are predefined
// handles that need no open and ignore RegCloseKey. An open handle keeps naming its key; once
// the key is deleted (by anyone) operations through it answer ERROR_KEY_DELETED. Access rights
// asked for at open are enforced (a handle opened with KEY_READ cannot write).
//
// Threads: every function may be called from any thread; calls are serialised per process and
// each is atomic. A child made by fork() opens its own database connections on first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using HKEY = uint32_t;
using REGSAM = uint32_t;
using LSTATUS = int32_t;
using DWORD = uint32_t;
using BYTE = uint8_t;

constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2; // kept and returned as stored; nothing is expanded
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7; // raw bytes

// Results.
constexpr LSTATUS ERROR_SUCCESS = 0;
constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
constexpr LSTATUS ERROR_OUTOFMEMORY = 14;
constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
constexpr LSTATUS ERROR_MORE_DATA = 234;
constexpr LSTATUS ERROR_NO_MORE_ITEMS = 259;
constexpr LSTATUS ERROR_BADDB = 1009;     // the database cannot be opened or is damaged
constexpr LSTATUS ERROR_CANTREAD = 1012;  // a read failed (for instance, busy beyond the timeout)
constexpr LSTATUS ERROR_CANTWRITE = 1013; // a write failed
constexpr LSTATUS ERROR_KEY_DELETED = 1018;

// The levels a key may lie below its root (a root's own subkeys are level 1).
constexpr std::size_t kMaxKeyDepth = 512;

// Access rights.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Creation options and dispositions.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

// The Win32-shaped interface. Reserved, class and security arguments are accepted and ignored.
LSTATUS RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM sam, HKEY* result);
LSTATUS RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, const char* keyClass,
                       DWORD options, REGSAM sam, const void* security, HKEY* result,
                       DWORD* disposition);
LSTATUS RegCloseKey(HKEY key);
LSTATUS RegFlushKey(HKEY key); // every call is already durable

// data null with size non-null: *size receives the size needed. A buffer smaller than the value:
// ERROR_MORE_DATA, *size the size needed, the buffer unspecified. type may be null.
LSTATUS RegQueryValueEx(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                        DWORD* size);
LSTATUS RegSetValueEx(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                      DWORD size);
LSTATUS RegDeleteValue(HKEY key, const char* valueName);
// Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some), with its values.
LSTATUS RegDeleteKey(HKEY key, const char* subKey);
// Deletes a key with its whole subtree. A null or empty subKey deletes everything below `key`
// and its values, keeping the key itself (as Windows does).
LSTATUS RegDeleteTree(HKEY key, const char* subKey);

// Subkeys enumerate in case-insensitive name order, values in the order they were first set.
// A listing (index 0, 1, 2, ... on one handle) reads one snapshot of the key, taken at its first
// index or when the key changed before it; changes made while it runs show in the next listing.
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                     char* keyClass, DWORD* classSize, FILETIME* lastWrite);
LSTATUS RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                     DWORD* type, BYTE* data, DWORD* dataSize);
// Counts and the longest lengths (names without their NUL, data as a query reports them).
LSTATUS RegQueryInfoKey(HKEY key, char* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                        DWORD* maxSubKeyLen, DWORD* maxClassLen, DWORD* values,
                        DWORD* maxValueNameLen, DWORD* maxValueLen, DWORD* securityDescriptor,
                        FILETIME* lastWrite);

// The convenient layer. `path` is a subkey of `key` ("" = `key` itself). Reads answer the
// default when the key or value is missing or has another type; writes create the key.
std::string RegGetString(HKEY key, std::string_view path, std::string_view name,
                         std::string_view def = {});
int32_t RegGetDword(HKEY key, std::string_view path, std::string_view name, int32_t def = 0);
std::optional<std::string> RegGetBinary(HKEY key, std::string_view path, std::string_view name);
LSTATUS RegSetString(HKEY key, std::string_view path, std::string_view name,
                     std::string_view value);
LSTATUS RegSetDword(HKEY key, std::string_view path, std::string_view name, int32_t value);
LSTATUS RegSetBinary(HKEY key, std::string_view path, std::string_view name,
                     std::string_view bytes);
bool RegKeyExists(HKEY key, std::string_view path);
bool RegValueExists(HKEY key, std::string_view path, std::string_view name);
std::vector<std::string> RegSubKeyNames(HKEY key, std::string_view path);
std::vector<std::string> RegValueNames(HKEY key, std::string_view path);

// An open key that closes itself.
class RegKey {
public:
    RegKey() = default;
    explicit RegKey(HKEY handle) : handle_(handle) {}
    ~RegKey() { Close(); }
    RegKey(RegKey&& o) noexcept : handle_(o.handle_) { o.handle_ = 0; }
    RegKey& operator=(RegKey&& o) noexcept;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    // status receives the registry's answer when given.
    static RegKey Open(HKEY key, std::string_view path, REGSAM sam = KEY_READ,
                       LSTATUS* status = nullptr);
    static RegKey Create(HKEY key, std::string_view path, REGSAM sam = KEY_ALL_ACCESS,
                         LSTATUS* status = nullptr, bool* created = nullptr);

    bool ok() const { return handle_ != 0; }
    HKEY get() const { return handle_; }
    void Close();

private:
    HKEY handle_ = 0;
};

// The database files in use now (for tools and diagnostics).
std::string RegistryUserDatabasePath();
std::string RegistryMachineDatabasePath();

// A database file found damaged when it was opened (a quick check of every page runs at open).
// A damaged file is renamed beside itself ("registry.db.damaged-YYYYMMDD-HHMMSS", with its WAL)
// and never deleted, a fresh one is started, a line goes to stderr and the user is told once
// through the message-box seam. A file this user may not move stays, and its calls answer
// ERROR_BADDB.
struct RegistryDamage {
    std::string file;    // the path the registry uses
    std::string movedTo; // where the damaged file now lies; empty when it could not be moved
    std::string problem; // what the check reported
};
// Every damage this process found, oldest first.
std::vector<RegistryDamage> RegistryDamageFound();

} // namespace platform
