// The run-time binders: a library missing a required name is refused and the debug output names
// it; the texture binder keeps the level it reached; the engine binder's walks.
#include "binders.h"

#include <kx3d/kx3d.h>
#include <tlos/dynlib.h>

#include <gtest/gtest.h>

namespace {

struct DebugLines {
    std::string text;
    platform::ScopedDebugOutputSink sink{[this](std::string_view s) { text += s; }};
};

} // namespace

TEST(Binders, AnEngineMissingANameIsRefusedAndNamed) {
    DebugLines debug;
    IKX3DInterface engine;
    EXPECT_EQ(engine.Load(FAKE_ENGINE), 0);
    EXPECT_EQ(engine.IsLoaded(), 0);
    EXPECT_EQ(debug.text, "Error! GetProcAddress() - kx3d.dll:Kxi_GetExtEnv\n");
    EXPECT_EQ(engine.Load(nullptr), 0);
    EXPECT_EQ(engine.Load("no-such-library.dll"), 0);
    EXPECT_EQ(engine.FindPartsByNWizID(1, 0), -1); // nothing loaded

    // The real engine binds, and its walk finds parts by their floor-plan id.
    IKX3DInterface& real = IKX3DInterface::GetInstance();
    ASSERT_EQ(real.IsLoaded(), 1);
    ASSERT_EQ(Kxi_Initialize(), 0);
    const int32_t a = Kxi_CreateChildParts(0), b = Kxi_CreateChildParts(a);
    const int32_t c = Kxi_CreateChildParts(0);
    for (auto [part, id] : {std::pair{0, 5}, {a, 7}, {b, 9}, {c, 9}})
        Kxi_SetPartsExtendBlockDataEx(part, 302, &id, 4);
    EXPECT_EQ(real.FindPartsByNWizID(5, 0), 0); // the start part, before its children
    EXPECT_EQ(real.FindPartsByNWizID(9, 0), b); // depth first: a's subtree before c
    EXPECT_EQ(real.FindPartsByNWizID(9, c), c);
    EXPECT_EQ(real.FindPartsByNWizID(4, 0), -1);
    EXPECT_EQ(real.FindPartsByNWizID(9, -1), -1);
    Kxi_DeletePartsExtendBlockEx(b, 302);
    EXPECT_EQ(real.FindPartsByNWizID(-1, 0), b); // no block reads as -1
    std::string name;
    float eye[3];
    EXPECT_GE(real.GetViewInfo(0, 0, eye, nullptr, nullptr, nullptr, nullptr, &name), 0);
    Kxi_Terminate();
}

TEST(Binders, TheTextureBinderKeepsTheLevelItReached) {
    {
        DebugLines debug;
        KTBIF level2;
        EXPECT_EQ(level2.Load(FAKE_TEXTURE_LEVEL2), 1);
        EXPECT_EQ(level2.GetApiLevel(), 2);
        EXPECT_EQ(debug.text, std::string("Error! Function not found. - ") + FAKE_TEXTURE_LEVEL2 +
                                  " : GetQWCData\n");
        level2.Unload();
        EXPECT_EQ(level2.GetApiLevel(), 0);
    }
    DebugLines debug;
    KTBIF none;
    EXPECT_EQ(none.Load(FAKE_TEXTURE_LEVEL0), 0);
    EXPECT_EQ(none.GetApiLevel(), 0);
    EXPECT_EQ(none.IsLoaded(), 0);
    EXPECT_NE(debug.text.find("GetTextureData"), std::string::npos);
    // The texture library the suite ships offers levels 1 and 2.
    EXPECT_EQ(KTBIF::GetInstance().GetApiLevel(), 2);
}
