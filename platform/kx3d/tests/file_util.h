// Small file helpers for the engine's file tests: every test works in its own folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kxtest {

// The folder name joins suite and test name, such as EngineFuzz.Dxf, so this needs a running test.
// Each call empties the folder, so a second call in the same test drops the files of the first.
inline std::string TestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A file that can't be opened gives an empty string, not an error.
inline std::string Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void Spit(const std::string& path, const std::string& data) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(data.data(), (std::streamsize)data.size());
}

// A 2 x 2 24-bit bitmap file, 70 bytes.
inline std::string TinyBmp() {
    std::string b(70, '\0');
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[at + i] = (char)(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, 70, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // Each row is 2 * 3 = 6 bytes padded to 8, so two rows take 16 and the file 54 + 16 = 70.
    put(34, 16, 4);
    for (size_t i = 54; i < 70; ++i)
        b[i] = (char)(0x40 + i);
    return b;
}

} // namespace kxtest
