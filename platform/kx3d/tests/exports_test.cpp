// The library exports exactly the interface, and the functions still waiting for their part of
// the engine say so with one status.
#include "kx3d_fixture.h"
#include "tlos/dynlib.h"

#include <dlfcn.h>

#include <fstream>
#include <set>

namespace {
std::vector<std::string> ReadNames(const char* path) {
    std::vector<std::string> names;
    std::ifstream f(path);
    std::string line;
    while (std::getline(f, line))
        if (!line.empty() && line[0] != '#' && line[0] != '[')
            names.push_back(line);
    return names;
}

struct Library {
    void* h = dlopen(KX3D_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ~Library() {
        if (h)
            dlclose(h);
    }
};
} // namespace

TEST(Exports, EveryInterfaceNameResolvesByName) {
    Library lib;
    ASSERT_NE(lib.h, nullptr) << dlerror();
    auto names = ReadNames(KX3D_NAMES);
    ASSERT_EQ(names.size(), 602u);
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
    for (auto& n : names)
        EXPECT_NE(dlsym(lib.h, n.c_str()), nullptr) << n;
    // Internals stay inside.
    EXPECT_EQ(dlsym(lib.h, "_ZN2kx1SEv"), nullptr);
}

TEST(Exports, OrdinalsResolveToTheNamedFunctions) {
    EXPECT_EQ(Kxi_ProcByOrdinal(3), reinterpret_cast<void*>(&Kxi_Initialize));
    EXPECT_EQ(Kxi_ProcByOrdinal(1502), reinterpret_cast<void*>(&Kxi_GetPartsOffset));
    EXPECT_EQ(Kxi_ProcByOrdinal(9037), reinterpret_cast<void*>(&Kxi_GetPartsExtendBlockDataEx));
    EXPECT_EQ(Kxi_ProcByOrdinal(12345), nullptr);
    // A role without a name of its own is served too: the model count.
    // The suite's binders find the same table.
    platform::HMODULE lib = platform::LoadLibrary("kx3d.dll");
    ASSERT_NE(lib, nullptr) << platform::DynlibLastError();
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 1502),
              reinterpret_cast<void*>(&Kxi_GetPartsOffset));
    platform::FreeLibrary(lib);
    auto modelNum = reinterpret_cast<int32_t (*)()>(Kxi_ProcByOrdinal(1300));
    ASSERT_NE(modelNum, nullptr);
    Kxi_Initialize();
    int32_t before = modelNum();
    Kxi_CreateModel();
    EXPECT_EQ(modelNum(), before + 1);
    Kxi_Terminate();
}
