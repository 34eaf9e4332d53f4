// What Rendrix leaves in the registry, read back raw: each value's type and bytes against what the
// next start, the main program and the account library read.
#include "CExRenderCtl.h"
#include "CMainFrame.h"
#include "CRenderProfile.h"
#include "account.h"
#include "render_settings.h"

#include "tlos/acp.h"
#include "tlos/registry.h"
#include "tltest/stored.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::HKEY_CURRENT_USER;
using tltest::StoredText;
using tltest::StoredValue;

const std::string kKey = rendrix::kRendrixKey;

struct Row {
    const char* section;
    const char* name;
    StoredValue expected;
};

void ExpectStored(const Row& row) {
    tltest::ExpectRegistryValue(HKEY_CURRENT_USER, kKey + "\\" + row.section, row.name,
                                row.expected);
}

// Every setting of the render settings dialog, read from values that differ from the defaults
// and written back after a job, so that a value read or written through the wrong member shows.
TEST(StoredValues, RenderSettingsAreDwordsOneEach) {
    platform::RegDeleteTree(HKEY_CURRENT_USER, rendrix::kSettingsKey);
    const struct {
        const char* name;
        int32_t seeded;
        std::int64_t stored;
    } rows[] = {
        {"DPI", 300, 300},         {"UNIT", 2, 2},
        {"LMargin", 11, 11},       {"RMargin", 12, 12},
        {"TMargin", 13, 13},       {"BMargin", 14, 14},
        {"Height", 768, 768},      {"Width", 1024, 1024},
        {"SameRatio", 0, 0},       {"RenderType", 5, 0}, // always written as 0
        {"Order", 3, 3},           {"AntiAliasType", 2, 2},
        {"Sampling", 6, 6},        {"Raycast", 7, 7},
        {"Mingain", 15, 15},       {"Method", 1, 1},
        {"TextureBase", 8, 8},     {"Sizing", 1, 1},
        {"PaperSize", 6, 6},       {"Portrait", 1, 1},
        {"PixelSizeType", 8, 8},   {"AntiAliasEps1", 21, 21},
        {"AntiAliasEps2", 22, 22}, {"AntiAliasEps3", 23, 23},
        {"AntiAliasFlag", 1, 1},   {"TextureAmb", 25, 25},
        {"TextureSpec", 53, 53},   {"TextureShin", 65, 65},
        {"UseBGLookup", 1, 1},
    };
    for (const auto& r : rows)
        platform::RegSetDword(HKEY_CURRENT_USER, rendrix::kSettingsKey, r.name, r.seeded);
    rendrix::RenderSettings s;
    s.Read();
    platform::RegDeleteTree(HKEY_CURRENT_USER, rendrix::kSettingsKey);
    s.Write();
    for (const auto& r : rows)
        tltest::ExpectRegistryValue(HKEY_CURRENT_USER, rendrix::kSettingsKey, r.name, r.stored);
    EXPECT_EQ(platform::RegValueNames(HKEY_CURRENT_USER, rendrix::kSettingsKey).size(),
              std::size(rows));
}

// The dialog holds the two texture values as hundredths in a float and writes them back after
// every job: what it read must come back as it was, not one lower.
TEST(StoredValues, TextureHundredthsSurviveEveryJob) {
    for (int32_t stored = 0; stored <= 1000; ++stored) {
        platform::RegSetDword(HKEY_CURRENT_USER, rendrix::kSettingsKey, "TextureAmb", stored);
        platform::RegSetDword(HKEY_CURRENT_USER, rendrix::kSettingsKey, "TextureSpec", stored);
        rendrix::RenderSettings s;
        s.Read();
        s.Write();
        ASSERT_EQ(platform::RegGetDword(HKEY_CURRENT_USER, rendrix::kSettingsKey, "TextureAmb"),
                  stored);
        ASSERT_EQ(platform::RegGetDword(HKEY_CURRENT_USER, rendrix::kSettingsKey, "TextureSpec"),
                  stored);
    }
}

// The proxy option dialog's OK: the host as text, the port text as its decimal number, the
// choice as 1 or 0; without a proxy only the choice is written.
TEST(StoredValues, ProxySettingsKeepTheirTypes) {
    rendrix::Profile().SetProgramPathForTests("/opt/x/rendrix");
    rendrix::Profile().Load();
    platform::RegDeleteTree(HKEY_CURRENT_USER, (kKey + "\\RenderInfo").c_str());
    const struct {
        bool use;
        const char* host;
        const char* port;
        Row rows[3];
    } cases[] = {
        {true, "proxy.例.jp", "8080",
         {{"RenderInfo", "ProxyServer", StoredText{"proxy.例.jp"}},
          {"RenderInfo", "Port", 8080},
          {"RenderInfo", "UsedProxy", 1}}},
        {false, "ignored", "99", // the earlier host and port stay
         {{"RenderInfo", "ProxyServer", StoredText{"proxy.例.jp"}},
          {"RenderInfo", "Port", 8080},
          {"RenderInfo", "UsedProxy", 0}}},
        {true, "p", "3128 ", // the number before the blank
         {{"RenderInfo", "ProxyServer", StoredText{"p"}},
          {"RenderInfo", "Port", 3128},
          {"RenderInfo", "UsedProxy", 1}}},
        {true, "", "",
         {{"RenderInfo", "ProxyServer", StoredText{""}},
          {"RenderInfo", "Port", 0},
          {"RenderInfo", "UsedProxy", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " " + c.port);
        rendrix::CExRenderCtl ctl;
        ctl.proxy.use = c.use;
        ctl.proxy.host = c.host;
        ctl.proxy.port = c.port;
        rendrix::StoreProxySettings(ctl);
        for (const Row& row : c.rows)
            ExpectStored(row);
    }
}

// The file dialogs' folders: the chosen folder as it stands, nothing for an empty one; read back
// into the 256-byte buffer, where a long path is cut on a character boundary.
TEST(StoredValues, DirectoriesAreTextCutOnACharacter) {
    platform::RegDeleteTree(HKEY_CURRENT_USER, (kKey + "\\Directories").c_str());
    rendrix::WriteDirectory("ImageDir", "/home/user/画像");
    rendrix::WriteDirectory("ExRenderDir", "");
    ExpectStored({"Directories", "ImageDir", StoredText{"/home/user/画像"}});
    EXPECT_FALSE(
        platform::RegValueExists(HKEY_CURRENT_USER, kKey + "\\Directories", "ExRenderDir"));

    const struct {
        std::string folder;
        std::string read;
    } cases[] = {
        {"/" + std::string(254, 'a'), "/" + std::string(254, 'a')},
        {"/" + std::string(300, 'a'), "/" + std::string(254, 'a')},
        // 1 + 2 x 127 CP932 bytes fit; the 128th character would need bytes 256 and 257.
        {[] {
             std::string s = "/";
             for (int i = 0; i < 140; ++i)
                 s += "表";
             return s;
         }(),
         [] {
             std::string s = "/";
             for (int i = 0; i < 127; ++i)
                 s += "表";
             return s;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.size());
        rendrix::WriteDirectory("ExRenderDir", c.folder);
        const std::string read = rendrix::ReadDirectory("ExRenderDir", "");
        EXPECT_EQ(read, c.read);
        EXPECT_LE(acp::Encode(read).size(), 255u);
    }
}

} // namespace
