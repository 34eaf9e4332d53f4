#include "documents/DocumentsCommands.h"

#include "documents/CurtainWizard.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_imports.h"
#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "documents/SendMailForm.h"
#include "output/MainWindow_print.h"
#include "output/XQVOutput.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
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

namespace tessaline::MainWindow {

void InstallDocumentsCommands() {
    QW_UICTL::AddModeMenuOwner(&documents::ModeMenus);
    for (const char* n : {"ReadMenu", "WriteVRMLMenu"})
        SetMenuState(QString::fromLatin1(n), documents::ModeState(QString::fromLatin1(n)));
    SetMenuHandler(QStringLiteral("InitMenu"), [](int16_t) { InitMenu_Click(); },
                   documents::ModeState(QStringLiteral("InitMenu")));
    SetMenuHandler(QStringLiteral("ExecuteXQVMenu"), [](int16_t) { ExecuteXQVMenu_Click(); },
                   documents::ModeState(QStringLiteral("ExecuteXQVMenu")));
    // Offered while the perspective pane shows: the ui folder decides with the split.
    SetMenuHandler(QStringLiteral("PrintPersMenu"), [](int16_t) { PrintPersMenu_Click(); },
                   documents::ModeState(QStringLiteral("PrintPersMenu")));
    SetMenuHandler(QStringLiteral("OpenMenu"), [](int16_t) { OpenMenu_Click(); },
                   documents::ModeState(QStringLiteral("OpenMenu")));
    SetMenuHandler(QStringLiteral("WriteMenu"), [](int16_t i) { WriteMenu_Click(i); },
                   documents::ModeState(QStringLiteral("WriteMenu")));
    SetMenuHandler(QStringLiteral("OpenFileName"), [](int16_t i) { OpenFileName_Click(i); },
                   documents::ModeState(QStringLiteral("OpenFileName")));
    SetMenuHandler(QStringLiteral("AutoSaveFile"), [](int16_t i) { AutoSaveFile_Click(i); },
                   documents::ModeState(QStringLiteral("AutoSaveFile")));
    // The plug-in runs are the documents' even on the basic-shape menu: a run's scene script
    // becomes a new part the way a wizard's does.
    SetMenuHandler(QStringLiteral("ModelPlugIn"), [](int16_t i) { ModelPlugIn_Click(i); });
    SetMenuHandler(QStringLiteral("ImportDataMenu"), [](int16_t i) { ImportDataMenu_Click(i); },
                   documents::ModeState(QStringLiteral("ImportDataMenu")));
    SetMenuHandler(QStringLiteral("OpenScriptMenu"), [](int16_t) { OpenScriptMenu_Click(); },
                   documents::ModeState(QStringLiteral("OpenScriptMenu")));
    SetMenuHandler(QStringLiteral("RaytraceFileMenu"), [](int16_t) { RaytraceFileMenu_Click(); },
                   documents::ModeState(QStringLiteral("RaytraceFileMenu")));
    SetMenuHandler(QStringLiteral("ExportDataMenu"), [](int16_t i) { ExportDataMenu_Click(i); },
                   documents::ModeState(QStringLiteral("ExportDataMenu")));
    SetMenuHandler(QStringLiteral("GazouKakouMenu"), [](int16_t i) { GazouKakouMenu_Click(i); },
                   documents::ModeState(QStringLiteral("GazouKakouMenu")));
    SetMenuHandler(QStringLiteral("VidiviMenu"), [](int16_t) { VidiviMenu_Click(); });
    SetMenuHandler(QStringLiteral("ExportCADMenu"), [](int16_t i) { ExportCADMenu_Click(i); });
    SetMenuHandler(QStringLiteral("SendMailMenu"), [](int16_t) { SendMailMenu_Click(); },
                   documents::ModeState(QStringLiteral("SendMailMenu")));
    SetMenuHandler(QStringLiteral("CurtainWizardMenu"), [](int16_t) { CurtainWizardMenu_Click(); });
    ConnectRunThreadEnds();
}

} // namespace tessaline::MainWindow
