// Registry helpers over the suite's settings store (wired once that store is in place).
#include "engine.h"
#include "kx3d/kx3d.h"

KXAPI int32_t Kxi_RegSetDefaultRoot(int32_t) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegSetPath(const char*) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegSetProductCode(const char*) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegOpenKey(const char*) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegCloseKey(int32_t) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegCheckKey(const char*) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegCheckValue(int32_t, const char*) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegGetValueLong(int32_t, const char*, int32_t*) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegSetValueLong(int32_t, const char*, int32_t) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegGetValueString(int32_t, const char*, char*) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegSetValueString(int32_t, const char*, const char*) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegEnumKeyString(int32_t, int32_t, char*) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegEnumValueString(int32_t, int32_t, char*, char*) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegDeleteKey(const char*) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RegDeleteValue(int32_t, const char*) {
    return KX_NOT_BUILT;
}

namespace kx {
std::vector<TableEntry> ReadRegistryTable(const std::string&, const std::string&) {
    return {};
}
} // namespace kx
