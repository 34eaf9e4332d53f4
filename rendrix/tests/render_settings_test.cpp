/*
 * Writes render settings to the registry and reads them back through a second object, so that
 * values kept only in memory cannot pass. The raw registry values are compared in between, which
 * pins down the stored form.
 */
#include "render_settings.h"

#include "tlos/registry.h"

#include <gtest/gtest.h>

namespace {

using platform::HKEY_CURRENT_USER;

TEST(RenderSettings, DefaultsWithoutTheKeyAndEveryValueWritten) {
    // Values left by an earlier run would hide the defaults.
    platform::RegDeleteTree(HKEY_CURRENT_USER, rendrix::kSettingsKey);
    rendrix::RenderSettings s;
    s.Read();
    EXPECT_EQ(s.resolution, 125);
    EXPECT_EQ(s.paper, 4);
    EXPECT_TRUE(s.sameRatio);
    EXPECT_FLOAT_EQ(s.textureAmb, 0.5f);

    s.resolution = 200;
    s.portrait = true;
    s.sameRatio = false;
    // Expected to be stored as 0, not as 3.
    s.renderType = 3;
    // Stored as whole hundredths without rounding: 0.257 becomes 25 and is read back as 0.25.
    s.textureAmb = 0.257f;
    s.textureShin = 12;
    s.Write();
    const struct {
        const char* name;
        int32_t value;
    } stored[] = {{"DPI", 200}, {"Portrait", 1}, {"SameRatio", 0}, {"RenderType", 0},
                  {"TextureAmb", 25}, {"TextureSpec", 50}, {"TextureShin", 12}, {"PixelSizeType", 1},
                  {"AntiAliasEps1", 20}, {"UseBGLookup", 0}};
    for (const auto& v : stored) {
        SCOPED_TRACE(v.name);
        ASSERT_TRUE(platform::RegValueExists(HKEY_CURRENT_USER, rendrix::kSettingsKey, v.name));
        EXPECT_EQ(platform::RegGetDword(HKEY_CURRENT_USER, rendrix::kSettingsKey, v.name), v.value);
    }
    // Write stores unchanged settings too.
    EXPECT_EQ(platform::RegValueNames(HKEY_CURRENT_USER, rendrix::kSettingsKey).size(), 29u);

    rendrix::RenderSettings back;
    back.Read();
    EXPECT_EQ(back.resolution, 200);
    EXPECT_TRUE(back.portrait);
    EXPECT_FALSE(back.sameRatio);
    EXPECT_FLOAT_EQ(back.textureAmb, 0.25f);
}

} // namespace
