/*
 * Checks how Windows-style library calls work on Linux shared objects. Names are first mapped to
 * files, then a small fixture library is loaded and its functions are looked up by name and by
 * ordinal, with the error text read after each failed lookup. The last test follows debug output
 * into a sink that lives for one scope.
 */
#include "tlos/dynlib.h"
#include "tlos/paths.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

TEST(Dynlib, WindowsNamesMapIntoTheLibraryFolder) {
    const std::string dir = LibraryDir();
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"Texhandle.dll", dir + "/libtexhandle.so"},
        {".\\kx3d.dll", dir + "/libkx3d.so"},
        {".\\KX3D.DLL", dir + "/libkx3d.so"},
        {"C:\\Program Files\\Vardello\\Corelink.dll", dir + "/libcorelink.so"},
        {"kxwire", dir + "/libkxwire.so"},
        {"/opt/x/libfoo.so", "/opt/x/libfoo.so"},
        {"libbar.so.1", "libbar.so.1"},
    };
    // Names ending in .dll or without an extension lose their folder and case and gain "lib" and
    // ".so"; names that are already .so files stay as they are.
    for (const Case& c : cases)
        EXPECT_EQ(MapLibraryName(c.name), c.file) << c.name;
}

TEST(Dynlib, BindsByNameAndByOrdinalAndReportsWhatIsMissing) {
    // Has to come before the load, which looks for the mapped name, libtldyntest.so, in this
    // folder.
    setenv("TL_LIBRARY_DIR", TLDYNTEST_DIR, 1);
    HMODULE m = LoadLibrary(".\\TlDynTest.DLL");
    ASSERT_NE(m, nullptr) << DynlibLastError();

    auto add = GetProc<int (*)(int, int)>(m, "TL_Add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(GetProcAddressByOrdinal(m, 1), reinterpret_cast<void*>(add));
    auto mul = reinterpret_cast<int (*)(int, int)>(GetProcAddressByOrdinal(m, 7));
    ASSERT_NE(mul, nullptr);
    EXPECT_EQ(mul(4, 5), 20);
    // An ordinal passed where a name goes, as Windows callers do.
    EXPECT_EQ(GetProcAddress(m, reinterpret_cast<const char*>(uintptr_t{7})),
              reinterpret_cast<void*>(mul));

    EXPECT_EQ(GetProcAddress(m, "Kxi_GetExtEnv"), nullptr);
    EXPECT_NE(DynlibLastError().find("Kxi_GetExtEnv"), std::string::npos);
    // Ordinal 9 fails with the name its table entry gives, while ordinal 2 has no entry and fails
    // with its number.
    EXPECT_EQ(GetProcAddressByOrdinal(m, 9), nullptr); // in the table, not exported
    EXPECT_NE(DynlibLastError().find("TL_Missing"), std::string::npos);
    EXPECT_EQ(GetProcAddressByOrdinal(m, 2), nullptr);
    EXPECT_NE(DynlibLastError().find("ordinal 2"), std::string::npos);
    EXPECT_TRUE(FreeLibrary(m));

    EXPECT_EQ(LoadLibrary("Missing.dll"), nullptr);
    EXPECT_NE(DynlibLastError().find("libmissing.so"), std::string::npos);
    EXPECT_EQ(GetProcAddress(nullptr, "TL_Add"), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));

    // A library without a table answers no ordinal.
    unsetenv("TL_LIBRARY_DIR");
    // With the variable unset, the lookup goes back to the default library folder.
    HMODULE os = LoadLibrary("tlos.dll");
    ASSERT_NE(os, nullptr) << DynlibLastError();
    EXPECT_EQ(GetProcAddressByOrdinal(os, 1), nullptr);
    EXPECT_NE(DynlibLastError().find("no ordinal table"), std::string::npos);
    FreeLibrary(os);
}

TEST(Dynlib, DebugOutputGoesToTheInstalledSink) {
    std::vector<std::string> lines;
    {
        // The sink writes into lines by reference, so lines is declared outside the block and
        // outlives it.
        ScopedDebugOutputSink sink([&](std::string_view s) { lines.emplace_back(s); });
        OutputDebugString("Error! GetProcAddress() - kx3d.dll:");
        OutputDebugString("Kxi_GetExtEnv");
    }
    // The sink ended with its block, so this text must not become a third entry.
    OutputDebugString("not captured");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Error! GetProcAddress() - kx3d.dll:", "Kxi_GetExtEnv"}));
}

} // namespace
