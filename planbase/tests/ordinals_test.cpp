// The ordinal table: callers that bind by ordinal reach the same functions as by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "planbase/ordinals.h"

TEST(Ordinals, TableMatchesTheNamedExports) {
    void* lib = dlopen("libplanbase.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lib, nullptr);
    int32_t count = 0;
    const PlanbaseOrdinal* table = Planbase_GetOrdinalTable(&count);
    ASSERT_EQ(count, 140);
    std::set<std::string> names;
    for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(table[i].name);
        if (i > 0) {
            EXPECT_LT(table[i - 1].ordinal, table[i].ordinal);
        }
        EXPECT_EQ(dlsym(lib, table[i].name), table[i].address);
        EXPECT_EQ(Planbase_GetProcByOrdinal(table[i].ordinal), table[i].address);
        names.insert(table[i].name);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(count));
    dlclose(lib);
}

TEST(Ordinals, TheStairsBuilderImportsResolve) {
    const std::pair<int32_t, const char*> imports[] = {
        {1, "Mdi_QueryObjectType"},  {2, "Mdi_FindObject"},     {3, "Mdi_GetParentObject"},
        {10, "Mdi_GetObjectData"},   {11, "Mdi_GetObjectNWID"}, {15, "Mdi_GetObjectMaterial"},
        {59, "Mdi_GetTexture"},      {142, "Mdi_GetFloorInfo"}, {242, "Mdi_GetStairsInfo"},
        {244, "Mdi_GetStairsBlocks"}};
    for (auto [ordinal, name] : imports)
        EXPECT_EQ(Planbase_GetProcByOrdinal(ordinal), dlsym(RTLD_DEFAULT, name)) << name;
    EXPECT_EQ(Planbase_GetProcByOrdinal(181), nullptr);
    EXPECT_EQ(Planbase_GetProcByOrdinal(0), nullptr);
}
