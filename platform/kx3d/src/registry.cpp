// Registry helpers over the suite's registry: every key is a subkey of the product key under
// the chosen root (0 machine, 1 current user).
#include "tlos/registry.h"
#include "engine.h"
#include "kx3d/kx3d.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

using namespace kx;
using namespace platform;

namespace {
struct RegState {
    int32_t root = 1;
    std::string productKey;
    std::string productCode;
};
RegState& R() {
    static RegState r;
    return r;
}

HKEY Root() {
    return R().root == 0 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

std::string ProductPath(const std::string& sub) {
    std::string base = R().productKey;
    if (base.empty() && !R().productCode.empty())
        base = "Software\\Vardello\\" + R().productCode;
    if (sub.empty())
        return base;
    return base.empty() ? sub : base + "\\" + sub;
}

int32_t Status(LSTATUS s) {
    return s == ERROR_SUCCESS ? 0 : (s > 0 ? s : 1);
}
} // namespace

KXAPI int32_t Kxi_RegSetDefaultRoot(int32_t root) {
    if (root != 0 && root != 1)
        return KX_ERR_ARG;
    R().root = root;
    return KX_OK;
}

KXAPI int32_t Kxi_RegSetPath(const char* productKey) {
    R().productKey = InText(productKey);
    return KX_OK;
}

KXAPI int32_t Kxi_RegSetProductCode(const char* code) {
    R().productCode = InText(code);
    return KX_OK;
}

KXAPI int32_t Kxi_RegOpenKey(const char* subkey) {
    HKEY h = 0;
    const std::string path = ProductPath(InText(subkey));
    // Writers open and write without asking first, so a missing key is made.
    LSTATUS s = RegCreateKeyEx(Root(), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_ALL_ACCESS, nullptr, &h, nullptr);
    // A store this user may not write (the machine-wide settings of an installed suite) is
    // still read: a key that is there opens for reading.
    if (s != ERROR_SUCCESS)
        s = RegOpenKeyEx(Root(), path.c_str(), 0, KEY_READ, &h);
    return s == ERROR_SUCCESS ? (int32_t)h : 0;
}

KXAPI int32_t Kxi_RegCloseKey(int32_t key) {
    return Status(RegCloseKey((HKEY)key));
}

KXAPI int32_t Kxi_RegCheckKey(const char* subkey) {
    return RegKeyExists(Root(), ProductPath(InText(subkey))) ? 0 : 1;
}

KXAPI int32_t Kxi_RegCheckValue(int32_t key, const char* name) {
    DWORD type = 0, size = 0;
    return RegQueryValueEx((HKEY)key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS ? 0
                                                                                             : 1;
}

// A value's text: strings as stored, numbers in decimal.
static bool ReadText(HKEY key, const char* name, std::string& out) {
    DWORD type = 0, size = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    std::string buf(size, '\0');
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &size) !=
        ERROR_SUCCESS)
        return false;
    buf.resize(size);
    if (type == REG_DWORD && size == 4) {
        int32_t v;
        std::memcpy(&v, buf.data(), 4);
        out = std::to_string(v);
        return true;
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return false;
    out = std::string(buf.c_str());
    return true;
}

KXAPI int32_t Kxi_RegGetValueLong(int32_t key, const char* name, int32_t* value) {
    DWORD type = 0, size = 4;
    int32_t v = 0;
    LSTATUS s =
        RegQueryValueEx((HKEY)key, name, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size);
    if (s == ERROR_SUCCESS && type == REG_DWORD && size == 4) {
        Put(value, v);
        return KX_OK;
    }
    // A number written as text still reads as a number.
    std::string t;
    if (!ReadText((HKEY)key, name, t) || t.empty())
        return 1;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(t.c_str(), &end, 10);
    // A text that is no whole number, or one beyond 32 bits, is no value to read.
    if (*end != 0 || errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
        return 1;
    Put(value, (int32_t)n);
    return KX_OK;
}

KXAPI int32_t Kxi_RegSetValueLong(int32_t key, const char* name, int32_t value) {
    return Status(
        RegSetValueEx((HKEY)key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4));
}

KXAPI int32_t Kxi_RegGetValueString(int32_t key, const char* name, char* out) {
    std::string t;
    if (!ReadText((HKEY)key, name, t)) {
        PutText(out, "");
        return 1;
    }
    PutText(out, t);
    return KX_OK;
}

KXAPI int32_t Kxi_RegSetValueString(int32_t key, const char* name, const char* value) {
    std::string v = InText(value);
    return Status(RegSetValueEx((HKEY)key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.data()),
                                (DWORD)v.size()));
}

KXAPI int32_t Kxi_RegEnumKeyString(int32_t key, int32_t index, char* name) {
    char buf[1024];
    DWORD size = sizeof buf;
    if (index < 0)
        return 1;
    LSTATUS s =
        RegEnumKeyEx((HKEY)key, (DWORD)index, buf, &size, nullptr, nullptr, nullptr, nullptr);
    if (s != ERROR_SUCCESS) {
        PutText(name, "");
        return 1;
    }
    PutText(name, buf);
    return KX_OK;
}

KXAPI int32_t Kxi_RegEnumValueString(int32_t key, int32_t index, char* name, char* data) {
    char buf[1024];
    DWORD size = sizeof buf;
    if (index < 0)
        return 1;
    if (RegEnumValue((HKEY)key, (DWORD)index, buf, &size, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
        PutText(name, "");
        PutText(data, "");
        return 1;
    }
    std::string text;
    ReadText((HKEY)key, buf, text);
    PutText(name, buf);
    PutText(data, text);
    return KX_OK;
}

KXAPI int32_t Kxi_RegDeleteKey(const char* subkey) {
    std::string sub = InText(subkey);
    if (sub.empty())
        return KX_ERR_ARG; // never the whole product key by accident
    return Status(RegDeleteTree(Root(), ProductPath(sub).c_str()));
}

KXAPI int32_t Kxi_RegDeleteValue(int32_t key, const char* name) {
    return Status(RegDeleteValue((HKEY)key, name));
}

namespace kx {

std::vector<TableEntry> ReadRegistryTable(const std::string& key, const std::string& prefix) {
    std::vector<TableEntry> rows;
    std::string path = ProductPath(key);
    for (const std::string& sub : RegSubKeyNames(Root(), path)) {
        std::string p = path + "\\" + sub;
        TableEntry e;
        e.id = RegGetDword(Root(), p, prefix + "ID", -1);
        e.name = RegGetString(Root(), p, prefix + "Name");
        e.exePath = RegGetString(Root(), p, "ExePath");
        e.icon = RegGetString(Root(), p, "IconPath");
        if (e.id >= 0 || !e.name.empty())
            rows.push_back(std::move(e));
    }
    return rows;
}

} // namespace kx
