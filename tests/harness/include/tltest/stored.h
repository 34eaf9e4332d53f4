// What a program left behind, read back raw: a registry value's type and bytes, a file's bytes.
// Tests of stored settings compare these against the layout that the next start and the other
// programs of the suite read, not only against the value a reader makes of them.
#pragma once

#include "tlos/registry.h"

#include <cstdint>
#include <string>
#include <variant>

namespace tltest {

// Text stored as REG_SZ: the UTF-8 text with its terminating NUL.
struct StoredText {
    const char* value;
};
// Bytes stored as REG_BINARY, compared as they are.
struct StoredBytes {
    std::string bytes;
};
// An integer (REG_DWORD, 4 bytes little endian), a real (8-byte little-endian double as
// REG_BINARY), a text or raw bytes.
using StoredValue = std::variant<std::int64_t, double, StoredText, StoredBytes>;

// Records a test failure, traced with the key and value name, when the value is missing or its
// type or bytes differ.
void ExpectRegistryValue(platform::HKEY root, const std::string& key, const std::string& name,
                         const StoredValue& expected);

// Every byte of the file; "" when it is missing.
std::string FileBytes(const std::string& path);

} // namespace tltest
