// The library exports the names and ordinals its callers bind.
#include "pictofx/pictofx.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>

TEST(PictofxExports, NamesAndOrdinals) {
    void* lib = dlopen(PICTOFX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    const std::map<int, const char*> expected = {{1, "ImgFxCreateImage"},
                                                 {2, "ImgFxDeleteImage"},
                                                 {3, "ImgFxLoadImage"},
                                                 {4, "ImgFxSaveImage"},
                                                 {5, "ImgFxCopyImage"},
                                                 {6, "ImgFxFillImage"},
                                                 {7, "ImgFxGetImageInfo"},
                                                 {8, "ImgFxBlendImage"},
                                                 {9, "ImgFxResizeImage"},
                                                 {10, "ImgFxDrawShape"},
                                                 {50, "ImgFxCreateEffect"},
                                                 {51, "ImgFxDeleteEffect"},
                                                 {52, "ImgFxSetEffectParam"},
                                                 {53, "ImgFxGetEffectParam"},
                                                 {54, "ImgFxResetEffect"},
                                                 {100, "ImgFxApplyEffect"},
                                                 {200, "ImgFxFuncVA"},
                                                 {201, "ImgFxFuncV8"},
                                                 {1000, "KXIL_BeginFiltering"},
                                                 {1001, "KXIL_AddImage"},
                                                 {1002, "KXIL_Binalize"},
                                                 {1003, "KXIL_DropShadow"},
                                                 {1004, "KXIL_FindContoursLine"},
                                                 {1005, "KXIL_DrawLineArrange"},
                                                 {1006, "KXIL_WaterColorPaint"},
                                                 {1007, "KXIL_LineDrawing"},
                                                 {1008, "KXIL_SaveFilteringImg"},
                                                 {1009, "KXIL_EndFiltering"},
                                                 {1010, "KXIL_CompositionImg"},
                                                 {1011, "KXIL_ClearFilter"},
                                                 {1012, "KXIL_BackgroundApply"},
                                                 {1013, "KXIL_GetImage"},
                                                 {1014, "KXIL_SetFilterOption"},
                                                 {1015, "KXIL_Oilify"},
                                                 {1016, "KXIL_CorrectRGB"},
                                                 {1017, "KXIL_CorrectHLS"},
                                                 {1018, "KXIL_ContrastBrightness"}};
    for (const auto& [ordinal, name] : expected)
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    auto* table = static_cast<const PictofxOrdinal*>(dlsym(lib, "PictofxOrdinalTable"));
    ASSERT_NE(table, nullptr);
    std::map<int, std::string> published;
    for (int i = 0; table[i].name; ++i)
        published[table[i].ordinal] = table[i].name;
    ASSERT_EQ(published.size(), expected.size());
    for (const auto& [ordinal, name] : expected)
        EXPECT_EQ(published[ordinal], name);
    // Handles from the loaded library carry the image tag.
    auto create = reinterpret_cast<decltype(&ImgFxCreateImage)>(dlsym(lib, "ImgFxCreateImage"));
    auto remove = reinterpret_cast<decltype(&ImgFxDeleteImage)>(dlsym(lib, "ImgFxDeleteImage"));
    const ImgFxHandle h = create(2, 2, 0, 0, 0);
    EXPECT_EQ(h & 0xFF000000u, 0x01000000u);
    EXPECT_EQ(remove(h), 0u);
    dlclose(lib);
}
