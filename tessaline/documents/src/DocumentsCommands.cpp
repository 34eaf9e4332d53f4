#include "documents/DocumentsCommands.h"

#include "documents/DocumentsState.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

namespace tessaline::documents {

namespace {
const MenuDecisions& Record() {
    return Docs().ModeMenus;
}

bool IsEnabled(const char* name) {
    const QString n = QString::fromLatin1(name);
    return MainWindow::HasMenu(n) && MainWindow::Menu(n).Enabled();
}

// The part or anything below it holds geometry: a model's shapes usually sit in child parts.
bool PartHasShapes(int32_t part) {
    const int32_t model = Kxi_GetPartsModelIndex(part);
    if (model != -1 && Kxi_GetShapeNum(model) > 0)
        return true;
    for (int32_t i = 0, n = Kxi_GetChildPartsNum(part); i < n; ++i)
        if (PartHasShapes(Kxi_GetChildPartsIndex(part, i)))
            return true;
    return false;
}

// The drawing's outputs go with the high-quality output.
void FollowRaytrace(MenuDecisions& m) {
    const bool on = IsEnabled("RaytraceFileMenu");
    for (int16_t i : {2, 6, 7, 3})
        m.Enable("ExportDataMenu", i, on);
}

// The File menu group, on in viewing and off while walking.
void FileMenus(MenuDecisions& m, const QW_UICTL::CommandModeContext& c, bool enabled) {
    const bool closed = !c.TreeOpen;
    for (const char* n : {"InitMenu", "OpenMenu"})
        m.Enable(n, enabled && closed);
    m.EnableRange("WriteMenu", 1, 2, enabled && closed);
    m.EnableRange("OpenFileName", 0, 7, enabled && closed);
    m.EnableRange("AutoSaveFile", 0, 4, enabled && closed);
    for (const char* n : {"OpenScriptMenu", "RaytraceFileMenu", "SendMailMenu"})
        m.Enable(n, enabled);
    m.EnableRange("ImportDataMenu", 0, 1, enabled);
    m.Enable("WriteMenu", 0, enabled && closed);
    FollowRaytrace(m);
    m.EnableRange("ExportDataMenu", 0, 1, enabled && closed);
    m.EnableRange("GazouKakouMenu", 0, 1, enabled && Shell().HasTextureWizard);
}

void CommonState(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    const bool closed = !c.TreeOpen;
    m.Enable("ExecuteXQVMenu", true);
    for (const char* n : {"InitMenu", "OpenMenu"})
        m.Enable(n, closed);
    m.EnableRange("WriteMenu", 0, 2, closed);
    m.EnableRange("OpenFileName", 0, 7, closed);
    m.EnableRange("AutoSaveFile", 0, 4, closed);
    m.EnableRange("ExportDataMenu", 0, 1, true);
}

void ModeChanges(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    switch (c.Mode) {
    case CommandMode::Idle:
        FileMenus(m, c, true);
        break;
    case CommandMode::PartSheet:
    case CommandMode::ShapeDialog:
    case CommandMode::LightDialog:
    case CommandMode::ViewpointDialog:
    case CommandMode::NumericViewpoint:
        m.Enable("ExecuteXQVMenu", false);
        break;
    case CommandMode::VideoOutput:
    case CommandMode::Measure:
        m.EnableRange("ExportDataMenu", 0, 1, false);
        break;
    case CommandMode::WalkThrough:
        m.EnableRange("ExportDataMenu", 0, 1, false);
        m.Enable("ExecuteXQVMenu", false);
        if (!c.WalkRecording)
            FileMenus(m, c, false);
        break;
    default:
        break;
    }
}

// The high-quality output needs something drawn in the part it starts from.
void RaytraceOutput(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    const CommandMode mode = c.Mode;
    if ((mode >= CommandMode::Idle && mode <= CommandMode::ShapeDialog) || mode == CommandMode::ShapeDrawing || mode == CommandMode::LightPalette)
        m.Enable("RaytraceFileMenu", PartHasShapes(c.WorkingPart) && !c.TreeOpen);
    else if (mode == CommandMode::Rendering)
        m.Enable("RaytraceFileMenu", false);
    else
        return;
    FollowRaytrace(m);
}
} // namespace

void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    MenuDecisions& m = Docs().ModeMenus;
    // Reading parts stops while walking or playing a path back, and viewing offers it again.
    const bool walking = c.Mode == CommandMode::WalkThrough && !c.WalkRecording;
    if (c.Mode == CommandMode::Idle || walking)
        for (const char* n : {"ReadMenu", "WriteVRMLMenu"})
            m.Enable(n, !walking);
    if (MainWindow::HasMenu(QStringLiteral("WriteVRMLMenu")))
        MainWindow::Menu(QStringLiteral("WriteVRMLMenu")).SetVisible(false);
    // The perspective is printed from its pane alone.
    if (MainWindowForm::InstanceIfLoaded())
        m.Enable("PrintPersMenu", c.PerspectivePrintable);
    CommonState(m, c);
    ModeChanges(m, c);
    RaytraceOutput(m, c);
}

MainWindow::MenuState ModeState(const QString& name) {
    return DecidedMenuState(name, {&Record});
}

} // namespace tessaline::documents
