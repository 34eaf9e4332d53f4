#include "shell/ShellState.h"

#include "app/StartupState.h"
#include "lighting/LightingState.h"
#include "lighting/SunlightSeries.h"
#include "shapes/MDL_MAIN.h"
#include "view/MainWindow_mouse.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using tessaline::ResetShellState;
using tessaline::Shell;

namespace {

// What a test leaves behind, and the value the program starts with.
struct StartValue {
    const char* name;
    std::function<void()> change;
    std::function<bool()> atStart;
};

const StartValue kStartValues[] = {
    {"CommandMode", [] { Shell().CommandMode = 15; }, [] { return Shell().CommandMode == 99; }},
    {"EditFlag", [] { Shell().EditFlag = 1; }, [] { return Shell().EditFlag == 0; }},
    {"PaletteType", [] { Shell().PaletteType = 3; }, [] { return Shell().PaletteType == 0; }},
    {"AppProductName", [] { Shell().AppProductName = QStringLiteral("x"); },
     [] { return Shell().AppProductName == QStringLiteral("Tessalux"); }},
    {"ScreenColorBits", [] { Shell().ScreenColorBits = 16; },
     [] { return Shell().ScreenColorBits == 32; }},
    {"SplitMode", [] { Shell().SplitMode = 4; }, [] { return Shell().SplitMode == 5; }},
    {"ShadingMode", [] { Shell().ShadingMode = 1; }, [] { return Shell().ShadingMode == 4; }},
    {"DisplayViewArea", [] { Shell().DisplayViewArea = false; },
     [] { return Shell().DisplayViewArea; }},
    {"EyeHeight", [] { Shell().EyeHeight = 900; }, [] { return Shell().EyeHeight == 1500; }},
    {"WalkThreshold", [] { Shell().WalkThreshold = 10; },
     [] { return Shell().WalkThreshold == 450; }},
    {"PerspectiveViewMode", [] { Shell().PerspectiveViewMode = 0; },
     [] { return Shell().PerspectiveViewMode == 8; }},
    {"TempWorkDir", [] { Shell().TempWorkDir = QStringLiteral("/tmp/x"); },
     [] { return Shell().TempWorkDir.isEmpty(); }},
    {"Attenuation", [] { Shell().Attenuation[2][1] = 0.5f; },
     [] { return Shell().Attenuation[2][1] == 0.0f; }},
    {"DrawWindows",
     [] {
         Shell().DrawWindows[3] = {1, 7, true};
     },
     [] {
         const auto& d = Shell().DrawWindows[3];
         return d.LibraryType == 0 && d.DrawFlags == 0 && !d.Initialized;
     }},
};

} // namespace

// A test that changed the base's values starts the next one from the program's start values
// with one call, in the same process.
TEST(ShellState, OneResetPutsEveryValueBackToItsStartValue) {
    for (const StartValue& v : kStartValues)
        v.change();
    for (const StartValue& v : kStartValues)
        EXPECT_FALSE(v.atStart()) << v.name << " did not change";
    ResetShellState();
    for (const StartValue& v : kStartValues)
        EXPECT_TRUE(v.atStart()) << v.name;
}

// What holds the address of a value (a control bound to it, a reference kept by a caller) still
// reaches the value after a reset, and the modified flag's second name stays the same flag.
TEST(ShellState, AResetKeepsTheValuesInPlace) {
    int16_t* mode = &Shell().CommandMode;
    Shell().Edit3DFlag = 2;
    EXPECT_EQ(Shell().EditFlag, 2);
    ResetShellState();
    EXPECT_EQ(mode, &Shell().CommandMode);
    EXPECT_EQ(*mode, 99);
    Shell().Edit3DFlag = 1;
    EXPECT_EQ(Shell().EditFlag, 1) << "Edit3DFlag names the modified flag after a reset too";
    ResetShellState();
}

// The values a source file keeps to itself go back to their start values with the rest: where
// the shape dialogs open, the pane tools in use, the sunlight check's marker sphere.
TEST(ProgramState, OneResetReachesTheValuesSourceFilesKeepToThemselves) {
    using namespace tessaline;
    QWidget moved;
    moved.move(300, 400);
    MDL_MAIN::SaveFormPosition(moved);
    view::PaneTools tools;
    view::SetPaneTools(&tools);
    Lighting().markerPart = 7;
    ASSERT_EQ(&view::Tools(), &tools);
    ASSERT_EQ(QW_MAIN::MarkerSpherePart(), 7);

    ResetProgramState();

    QWidget opened;
    MDL_MAIN::RestoreFormPosition(opened);
    EXPECT_EQ(opened.pos(), QPoint(1000 / 15, 2000 / 15)) << "the shape dialogs' start place";
    EXPECT_NE(&view::Tools(), &tools) << "the pane tools a test installed";
    EXPECT_EQ(QW_MAIN::MarkerSpherePart(), -1);
}
