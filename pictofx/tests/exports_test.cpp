// The library exports the names and ordinals its callers bind.
#include "pictofx/pictofx.h"

#include "tlos/dynlib.h"

#include <gtest/gtest.h>

#include <map>

// Goes through the dynamic loader as an outside caller would, so a missing or renumbered export
// shows up here even when code linked against the header still builds.
TEST(PictofxExports, NamesAndOrdinals) {
    platform::HMODULE lib = platform::LoadLibrary("Pictofx.dll");
    // Stops the test at once, because every lookup below needs a valid library handle.
    ASSERT_NE(lib, nullptr) << platform::DynlibLastError();
    // Written out by hand and not derived from the ordinal table, so that an accidental
    // renumbering there cannot change the expectation with it.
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
    // Each export is looked up twice, by name and by number, and both must give the same address.
    // These are EXPECT checks, so one run lists every mismatch.
    for (const auto& [ordinal, name] : expected) {
        void* byName = platform::GetProcAddress(lib, name);
        // Needed beside the comparison below: if both lookups failed, two null pointers would
        // compare equal.
        EXPECT_NE(byName, nullptr) << name;
        EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, uint16_t(ordinal)), byName) << name;
    }
    // One number from the gap stands for the rest; it must give null and not the nearest export.
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 11), nullptr) << "ordinals 11-49 are unused";
    // Handles from the loaded library carry the image tag.
    auto create = platform::GetProc<decltype(&ImgFxCreateImage)>(lib, "ImgFxCreateImage");
    // The operand of decltype is not evaluated: the header supplies only the signature, and the
    // call goes to the address found in the loaded library.
    auto remove = platform::GetProc<decltype(&ImgFxDeleteImage)>(lib, "ImgFxDeleteImage");
    // Creating an image through the looked-up pointer shows that the address is callable with the
    // declared signature, not merely present.
    const ImgFxHandle h = create(2, 2, 0, 0, 0);
    // The mask keeps the top byte, the kind tag, and ignores the slot number in the lower 24 bits.
    EXPECT_EQ(h & 0xFF000000u, 0x01000000u);
    EXPECT_EQ(remove(h), 0u);
    // Both function pointers lead into the library, so the image is deleted first and neither
    // pointer may be used after this.
    platform::FreeLibrary(lib);
}
