// The ordinal table: callers that bind by ordinal reach the same functions as by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "planbase/mdi.h"
#include "planbase/ordinals.h"
#include "tlos/dynlib.h"

TEST(Ordinals, TableMatchesTheNamedExports) {
    platform::HMODULE lib = platform::LoadLibrary("Planbase.dll");
    ASSERT_NE(lib, nullptr) << platform::DynlibLastError();
    void* raw = dlopen("libplanbase.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(raw, nullptr);
    const auto* table = static_cast<const platform::OrdinalEntry*>(dlsym(raw, "tl_ordinal_table"));
    ASSERT_NE(table, nullptr);
    std::set<std::string> names;
    int count = 0;
    for (const platform::OrdinalEntry* e = table; e->ordinal != 0; ++e, ++count) {
        SCOPED_TRACE(e->name);
        if (e != table) {
            EXPECT_LT(e[-1].ordinal, e->ordinal);
        }
        EXPECT_EQ(dlsym(raw, e->name), e->address);
        EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, e->ordinal), e->address);
        names.insert(e->name);
    }
    EXPECT_EQ(count, 140);
    EXPECT_EQ(names.size(), 140u);
    dlclose(raw);
    platform::FreeLibrary(lib);
}

TEST(Ordinals, TheStairsBuilderImportsResolve) {
    platform::HMODULE lib = platform::LoadLibrary("Planbase.dll");
    ASSERT_NE(lib, nullptr);
    namespace o = planbase::ordinal;
    const std::pair<std::uint16_t, void*> imports[] = {
        {o::kQueryObjectType, reinterpret_cast<void*>(&Mdi_QueryObjectType)},
        {o::kFindObject, reinterpret_cast<void*>(&Mdi_FindObject)},
        {o::kGetParentObject, reinterpret_cast<void*>(&Mdi_GetParentObject)},
        {o::kGetObjectData, reinterpret_cast<void*>(&Mdi_GetObjectData)},
        {o::kGetObjectNWID, reinterpret_cast<void*>(&Mdi_GetObjectNWID)},
        {o::kGetObjectMaterial, reinterpret_cast<void*>(&Mdi_GetObjectMaterial)},
        {o::kGetTexture, reinterpret_cast<void*>(&Mdi_GetTexture)},
        {o::kGetFloorInfo, reinterpret_cast<void*>(&Mdi_GetFloorInfo)},
        {o::kGetStairsInfo, reinterpret_cast<void*>(&Mdi_GetStairsInfo)},
        {o::kGetStairsBlocks, reinterpret_cast<void*>(&Mdi_GetStairsBlocks)}};
    for (auto [ordinal, address] : imports)
        EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, ordinal), address) << ordinal;
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 181), nullptr);
    platform::FreeLibrary(lib);
}
