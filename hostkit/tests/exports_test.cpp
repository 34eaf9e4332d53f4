// Both libraries export exactly the Parts' names: Hostkit its functions and its ordinal table,
// Partsrec its flat functions, record buffer functions and classes.
#include <hostkit/Hostkit.h>
#include <tlos/dynlib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <utility>

namespace {

// The owners of the library's dynamic symbols: a function's name, or a member's class.
std::set<std::string> ExportedOwners(const std::string& library) {
    std::set<std::string> owners;
    const std::string command = "nm -D --defined-only -C '" + library + "'";
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return owners;
    char line[4096];
    while (std::fgets(line, sizeof line, p)) {
        std::string s(line);
        s = s.substr(std::min(s.size(), s.find(' ', s.find(' ') + 1) + 1));
        while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
            s.pop_back();
        for (const char* prefix : {"typeinfo name for ", "typeinfo for ", "vtable for "})
            if (s.rfind(prefix, 0) == 0)
                s = s.substr(std::strlen(prefix));
        const size_t paren = s.find('('), scope = s.find("::");
        if (scope != std::string::npos && scope < paren)
            s = s.substr(0, scope);
        else if (paren != std::string::npos)
            s = s.substr(0, paren);
        owners.insert(s);
    }
    pclose(p);
    return owners;
}

std::set<std::string> Listed(const char* path) {
    std::set<std::string> names;
    std::ifstream f(path);
    for (std::string line; std::getline(f, line);)
        if (!line.empty() && line[0] != '#')
            names.insert(line);
    return names;
}

} // namespace

TEST(Exports, EachLibraryListsExactlyItsNames) {
    EXPECT_EQ(ExportedOwners(HOSTKIT_LIBRARY), Listed(HOSTKIT_NAMES));
    EXPECT_EQ(ExportedOwners(PARTSREC_LIBRARY), Listed(PARTSREC_NAMES));
}

TEST(Exports, HostkitPublishesItsOrdinals) {
    platform::HMODULE lib = platform::LoadLibrary("Hostkit.dll");
    ASSERT_NE(lib, nullptr) << platform::DynlibLastError();
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 210),
              platform::GetProcAddress(lib, "KTMOpen"));
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 256),
              platform::GetProcAddress(lib, "IsKtmColorFile"));
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 226), nullptr);
    for (const auto& [ordinal, name] : {std::pair<uint16_t, const char*>{5, "GetStyleFileName"},
                                        {14, "ShellOpenCommand"},
                                        {130, "InitDataFolder"},
                                        {160, "HKIT_RegistJumpList"},
                                        {161, "HKIT_AddJumpList"},
                                        {20, "DownloadProgressDoModal"},
                                        {170, "BeginEnumDisplayHost"},
                                        {3, "GetVideoMemory"},
                                        {27, "EnvChk_GetGLSpec"}})
        EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, ordinal),
                  platform::GetProcAddress(lib, name))
            << name;
    platform::FreeLibrary(lib);
}
