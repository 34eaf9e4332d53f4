/*
 * Reads a registry value as raw type and bytes, then checks them against the layout that belongs
 * to the kind of value expected. Reading reports only found or not found, and the comparison turns
 * that into test failures.
 */
#include "tltest/stored.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace tltest {

namespace {

struct Raw {
    bool found = false;
    platform::DWORD type = 0;
    std::vector<platform::BYTE> data;
};

Raw ReadRaw(platform::HKEY root, const std::string& key, const std::string& name) {
    Raw r;
    platform::RegKey open = platform::RegKey::Open(root, key);
    if (!open.ok())
        return r;
    platform::DWORD size = 0;
    // Asked without a buffer, the first call gives only type and size; the second fetches the
    // bytes. A missing key, a missing value and a failed read all leave found false.
    if (platform::RegQueryValueEx(open.get(), name.c_str(), nullptr, &r.type, nullptr, &size) !=
        platform::ERROR_SUCCESS)
        return r;
    r.data.resize(size);
    if (platform::RegQueryValueEx(open.get(), name.c_str(), nullptr, &r.type, r.data.data(),
                                  &size) != platform::ERROR_SUCCESS)
        return r;
    r.data.resize(size);
    r.found = true;
    return r;
}

} // namespace

void ExpectRegistryValue(platform::HKEY root, const std::string& key, const std::string& name,
                         const StoredValue& expected) {
    SCOPED_TRACE(key + " : " + name);
    const Raw raw = ReadRaw(root, key, name);
    // An ASSERT leaves only this function, so the calling test goes on.
    ASSERT_TRUE(raw.found) << "the value is missing";
    const std::string bytes(raw.data.begin(), raw.data.end());
    if (const auto* i = std::get_if<std::int64_t>(&expected)) {
        ASSERT_EQ(raw.type, platform::REG_DWORD);
        ASSERT_EQ(raw.data.size(), 4u);
        std::uint32_t v = 0;
        std::memcpy(&v, raw.data.data(), 4);
        // The cast keeps the low 32 bits: an expected -1 matches the stored bytes FF FF FF FF.
        EXPECT_EQ(v, static_cast<std::uint32_t>(*i));
    } else if (const auto* d = std::get_if<double>(&expected)) {
        ASSERT_EQ(raw.type, platform::REG_BINARY);
        ASSERT_EQ(raw.data.size(), 8u);
        double v = 0;
        std::memcpy(&v, raw.data.data(), 8);
        EXPECT_EQ(v, *d);
    } else if (const auto* t = std::get_if<StoredText>(&expected)) {
        ASSERT_EQ(raw.type, platform::REG_SZ);
        // The terminator counts: "ab" must be stored as three bytes, 61 62 00.
        EXPECT_EQ(bytes, std::string(t->value) + '\0');
    } else {
        ASSERT_EQ(raw.type, platform::REG_BINARY);
        EXPECT_EQ(bytes, std::get<StoredBytes>(expected).bytes);
    }
}

// An empty file gives "" as well, so the result alone cannot tell it from a missing one.
std::string FileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace tltest
