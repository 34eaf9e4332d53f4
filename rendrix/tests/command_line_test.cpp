#include "CExRenderCtl.h"
#include "CRenderApp.h"
#include "command_line.h"

#include "tlos/atomic_file.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <gtest/gtest.h>
#include <tltest/responders.h>

using rendrix::CExRenderCtl;
using rendrix::TCustomCommandLine;

namespace {

TEST(CommandLine, SwitchesTakeTheNextPlainArgument) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string file;
        int width, height, roof;
        std::string ini, key, sound;
    } cases[] = {
        {"main program's line",
         {"/data/room one.k3d", "-w", "800", "-h", "600", "-d", "1", "-i", "/tmp/v.ini", "-k", "K1",
          "-s", "/snd/done.wav"},
         "/data/room one.k3d", 800, 600, 1, "/tmp/v.ini", "K1", "/snd/done.wav"},
        {"upper case and slash switches", {"m.k3d", "-W", "10", "/H", "20", "/d", "2"}, "m.k3d", 10, 20, 2, "", "", ""},
        {"switch followed by a switch loses its value", {"m.k3d", "-w", "-h", "5"}, "m.k3d", 0, 5, 0, "", "", ""},
        {"no plain argument first: the number is the file argument", {"-w", "640"}, "640", 640, 0, 0, "", "", ""},
        {"unknown switch clears the pending one", {"m.k3d", "-w", "-x", "7"}, "m.k3d", 0, 0, 0, "", "", ""},
        {"not a number", {"m.k3d", "-w", "abc", "-h", "12px"}, "m.k3d", 0, 12, 0, "", "", ""},
        {"value without switch is ignored", {"m.k3d", "extra"}, "m.k3d", 0, 0, 0, "", "", ""},
        {"no arguments", {}, "", 0, 0, 0, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCustomCommandLine line;
        line.Parse(c.args);
        EXPECT_EQ(line.FileName(), c.file);
        EXPECT_EQ(line.GetWidth(), c.width);
        EXPECT_EQ(line.GetHeight(), c.height);
        EXPECT_EQ(line.GetRoof(), c.roof);
        EXPECT_EQ(line.GetIniPath(), c.ini);
        EXPECT_EQ(line.GetLoginKey(), c.key);
        EXPECT_EQ(line.GetSoundPath(), c.sound);
        EXPECT_EQ(line.ArgumentCount(), int(c.args.size()));
    }
}

TEST(CommandLine, ASlashArgumentIsAPathWhenItNamesOne) {
    EXPECT_TRUE(rendrix::IsSwitchArgument("/w"));
    EXPECT_TRUE(rendrix::IsSwitchArgument("-i"));
    EXPECT_FALSE(rendrix::IsSwitchArgument("/tmp/a.ini"));
    EXPECT_FALSE(rendrix::IsSwitchArgument("/tmp")); // exists
    EXPECT_FALSE(rendrix::IsSwitchArgument("/"));
    EXPECT_FALSE(rendrix::IsSwitchArgument("room.k3d"));
}

struct IniFixture : ::testing::Test {
    std::string Write(const std::string& text) {
        const std::string path = platform::JoinPath(platform::TempDir(), "view.ini");
        EXPECT_TRUE(platform::WriteFileAtomic(path, text));
        return path;
    }
    TCustomCommandLine WithIni(const std::string& path) {
        TCustomCommandLine line;
        line.Parse({"m.k3d", "-i", path});
        return line;
    }
};

TEST_F(IniFixture, ShownPartsStopAtTheFirstGapOrNoData) {
    const struct {
        const char* name;
        const char* text;
        const char* parts;
    } cases[] = {
        {"consecutive", "[ShowParts]\nParts1=Sofa\nParts2=Table\n", "Sofa,Table"},
        {"gap after 1", "[ShowParts]\nParts1=Sofa\nParts3=Lamp\n", "Sofa"},
        {"literal no_data", "[ShowParts]\nParts1=Sofa\nParts2=no_data\nParts3=Lamp\n", "Sofa"},
        {"none", "[RenderView]\nnumber=0\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithIni(Write(c.text)).GetShownParts(), c.parts);
    }
    TCustomCommandLine noIni;
    EXPECT_EQ(noIni.GetShownParts(), "");
    EXPECT_EQ(noIni.GetIniValue("RenderView", "mode"), "");
    EXPECT_EQ(WithIni(Write("[A]\nb=1\n")).GetIniValue("A", "c"), "no_data");
}

TEST_F(IniFixture, ValuesAreCutAt511Bytes) {
    const std::string longName(600, 'x');
    const std::string path = Write("[ShowParts]\nParts1=" + longName + "\n");
    EXPECT_EQ(WithIni(path).GetShownParts(), std::string(511, 'x'));
}

std::string TwoViews(int mode, const std::string& extra = {}) {
    return "[RenderView]\nloadPath=/models\nsavePath=/pictures/\nmode=" + std::to_string(mode) +
           "\nnumber=2\n[View0]\nindex=3\nviewname=Front\nfilename=front\nroofOn=1\nAoriParam=0.5\n"
           "renderOn=1\n[View1]\nindex=4\nviewname=Back\nfilename=back\nroofOn=0\nAoriParam=abc\n"
           "renderOn=1\n" + extra;
}

TEST_F(IniFixture, ViewListFromTheIni) {
    CExRenderCtl ctl;
    ctl.roofModeForIni = 1;
    EXPECT_TRUE(ctl.ReadViewIni(Write(TwoViews(2))));
    ASSERT_EQ(ctl.viewList.size(), 2u);
    const auto& front = *ctl.viewList[0];
    EXPECT_EQ(front.cameraIndex, 3);
    EXPECT_EQ(front.roofMode, 1);
    EXPECT_TRUE(front.aoriOn);
    EXPECT_FLOAT_EQ(front.aoriValue, 0.5f);
    EXPECT_EQ(front.render, 1);
    EXPECT_EQ(front.viewName, "Front");
    EXPECT_EQ(front.fileName, "front");
    const auto& back = *ctl.viewList[1];
    EXPECT_EQ(back.roofMode, 0);
    EXPECT_FALSE(back.aoriOn); // "abc" after a view with a value
    EXPECT_EQ(back.aoriValue, 0);
    EXPECT_EQ(ctl.loadFolder, "/models/");
    EXPECT_EQ(ctl.saveFolder, "/pictures/");
    EXPECT_EQ(ctl.viewsFromIni, 1);
    EXPECT_EQ(ctl.currentViewIndex, -1);
    EXPECT_EQ(ctl.modelPath, ""); // multi-view: the model comes per view
}

TEST_F(IniFixture, ViewIniCases) {
    const struct {
        const char* name;
        std::string text;
        int roofForIni;
        bool multi;
        size_t views;
        int firstRoof;
        std::string model;
        int test;
    } cases[] = {
        {"single view takes the first view's model", TwoViews(0), 2, false, 2, 2, "/models/front.k3d", 0},
        {"roofOn 1 with roof setting 2 (mode 0) is 2", TwoViews(0), 0, false, 2, 2, "/models/front.k3d", 0},
        {"test render", TwoViews(1), 1, false, 2, 1, "/models/front.k3d", 1},
        {"multi-view without renderable views is single view",
         "[RenderView]\nmode=2\nnumber=2\n[View0]\nviewname=A\nfilename=a\nrenderOn=0\n"
         "[View1]\nviewname=B\nrenderOn=1\n", 2, false, 0, 0, "", 0},
        {"number passes the sections", TwoViews(2) + "[RenderView2]\n", 2, true, 2, 2, "", 0},
        {"huge number", "[RenderView]\nmode=2\nnumber=2000000000\n[View0]\nviewname=A\nfilename=a\nrenderOn=1\n",
         2, true, 1, 0, "", 0},
        {"missing file", "", 2, false, 0, 0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CExRenderCtl ctl;
        ctl.roofModeForIni = c.roofForIni;
        const std::string path = c.text.empty() ? "/nonexistent/view.ini" : Write(c.text);
        EXPECT_EQ(ctl.ReadViewIni(path), c.multi);
        ASSERT_EQ(ctl.viewList.size(), c.views);
        if (c.views) {
            EXPECT_EQ(ctl.viewList[0]->roofMode, c.firstRoof);
        }
        EXPECT_EQ(ctl.modelPath, c.model);
        EXPECT_EQ(ctl.testRender, c.test);
        EXPECT_EQ(ctl.viewsFromIni, c.views ? 1 : 0);
    }
}

TEST_F(IniFixture, DisplayOptions) {
    CExRenderCtl ctl;
    ctl.ReadDisplayOptions(Write("[DispOption]\nShowCeil=0\nSpotlightRadius=0.25\nSpotlightSampling=abc\n"));
    EXPECT_EQ(ctl.ceilingShown, 0);
    EXPECT_FLOAT_EQ(ctl.spotLightRadius, 0.25f);
    EXPECT_FLOAT_EQ(ctl.spotLightSampling, 0.0f);
    CExRenderCtl defaults;
    defaults.ceilingShown = 0;
    defaults.ReadDisplayOptions("/nonexistent/view.ini");
    EXPECT_EQ(defaults.ceilingShown, 0); // never set again here
    EXPECT_FLOAT_EQ(defaults.spotLightRadius, 0.05f);
    EXPECT_FLOAT_EQ(defaults.spotLightSampling, 5.0f);
}

} // namespace

// A box asked for without a title carries the application's title, "Prismora",
// never an empty title bar that the window system fills with the executable's name.
TEST(Application, ABoxWithoutATitleCarriesTheApplicationsTitle) {
    platform::SetProgramTitle("");
    {
        rendrix::CRenderApp app;
        tltest::MessageBoxScript boxes({platform::IDOK});
        platform::ShowMessageBox("x", platform::MB_OK, "");
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].title, "Prismora");
    }
    platform::SetProgramTitle("");
}
