// The main window's own document procedures: the reset to an empty model, the File menu's save

#include "documents/DocumentsCommands.h"
// entries, the temporary saves of the hand-offs and the last folder of each file kind.
#include "animation/AnimationRequests.h"
#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "channel/AppState.h"
#include "channel/ChannelRequests.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "documents/HostkitShell.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_imports.h"
#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "documents/MenuItemStates.h"
#include "documents/QW_UTIL_materials.h"
#include "documents/qw_main_docs.h"
#include "documents/qw_main_far_objects.h"
#include "documents/qw_main_plan.h"
#include "lighting/LIT_MAIN.h"
#include "output/MainWindow_print.h"
#include "output/XQVOutput.h"
#include "parts/PartServices.h"
#include "documents/StartupRequests.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_state.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_UTIL.h"
#include "shell/RegText.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/environment.h"
#include "shell/qw_main/settings.h"
#include "ui/FeatureSteps.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/clsVidiviViews.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <kx3d/kx3d.h>
#include <kximcnvj/kximcnvj.h>
#include <kximcnvp/kximcnvp.h>
#include <qtforms/FormTimer.h>
#include <qtforms/rt_trap.h>
#include <tlos/dynlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace tessaline::MainWindow {

namespace {
// The empty model as the engine makes it at start, kept in a private folder of the work folder
// (its clean-up leaves sub-folders alone) so every new document starts from the same state.
QString EmptyModelPath() {
    return QDir(Shell().TempWorkDir).filePath(QStringLiteral("~qwpriv/empty.k3d"));
}

void KeepEmptyModel() {
    if (Shell().TempWorkDir.isEmpty() || Kxi_GetChildPartsNum(0) > 0 ||
        Kxi_GetPartsModelIndex(0) != -1)
        return;
    QDir().mkpath(QFileInfo(EmptyModelPath()).path());
    Kxi_SaveFile(0, QFile::encodeName(EmptyModelPath()).constData(), "", 0, 3);
}

void EmptyTheModel() {
    const QByteArray path = QFile::encodeName(EmptyModelPath());
    if (QFileInfo::exists(EmptyModelPath()) &&
        Kxi_LoadFile(-1, path.constData(), nullptr, 0, nullptr) == 0)
        return;
    while (Kxi_GetChildPartsNum(0) > 0)
        if (Kxi_DeleteParts(Kxi_GetChildPartsIndex(0, 0)) != 0)
            break;
    // The scene's lights outlive its parts: every one but the default light goes as well, or
    // each new document would keep the last model's lamps and add its fill lights again.
    std::vector<int32_t> lights;
    char name[KX_TEXT_CAPACITY] = {};
    for (int32_t l = Kxi_GetTopLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name))
        if (l != 0)
            lights.push_back(l);
    for (const int32_t l : lights)
        Kxi_DelLight(l);
}
} // namespace

void Mai_NewFile(bool onOpen) {
    Kxi_SetPartsDisp(0, 0);
    Kxi_OffAllLights();
    QW_MAIN::RedrawView(3, false);
    Kxi_SetPartsDisp(0, 1);
    clsVidiviViews::Clear();
    // The engine's sessions nest, so starting it again would not empty the scene: the model is
    // emptied here, and the set-up again resets the display state without a new session.
    EmptyTheModel();
    // The model gone takes its path and change mark with it. The command mode set below titles
    // the window from them, so "無題" shows at once.
    SetFilePath(QString());
    MarkUnmodified();
    if (auto initialize = documents::StartupRequestsTable().Mai_Initialize)
        initialize(1);
    Kxi_ViewInitialize();
    QW_MAIN::PassPaneClipSizes();
    Kxi_ViewWholePerspective(1, 0, 1.0f);
    Kxi_ViewWholeOrthogonal(1);
    Kxi_TurnLights(0);
    LIT_MAIN::CreateSubLight(-1);
    Kxi_OnLight(0);
    Kxi_OnLight(1);
    if (const int32_t sub2 = LIT_MAIN::CreateSubLight2(-1); sub2 >= 0)
        Kxi_OnLight(sub2);
    // The engine keeps the scene's lighting off after the switch-off above until it is turned
    // on again, as an opened model's readying does: otherwise the new model draws black.
    Kxi_TurnLights(1);
    if (!onOpen) {
        documents::StartupRequestsTable().RestorePreviousPalette();
        MainWindow::MenuItemSettersTable().Mai_SetVidiviMenuEnabled(true);
    }
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    ResetSunnyPalette(0);
    if (MainWindowForm::IsLoaded()) {
        Mai_ResizeSplit(1);
        Mai_PrintGridInterval();
        Mai_PrintBaseSize();
        // A new model is this product's own: the older-product mark goes.
        SetFileProduct(KxRegistClass::kProductCode);
    }
    if (!onOpen) {
        QW_MAIN::AppLog(QStringLiteral("パレットの更新開始"));
        SelectPaletteMode(PaletteRequest::Parts);
        QW_MAIN::AppLog(QStringLiteral("パレットの更新終了"));
    }
}

void WriteMenu_Click(int16_t index) {
    // The save ends the walk round the outside altogether, its marker back at the start.
    if (Animation().ExteriorTurnActive || Animation().ExteriorTurnState != 0)
        StopExteriorTurn();
    int16_t mode = index;
    if (index == 0 && Shell().FilePath.isEmpty())
        mode = kSaveAs;
    // The level's own file leaves the document's file as it was: its changes are still to be
    // saved, or the quit would let them go without a word.
    const int32_t r = Mai_WriteQwFile(mode, index != 2);
    if (r >= 0 && (index == 0 || index == 1)) {
        Undo().Clear();
        QW_UICTL::UpdateUndoMenus();
    }
}

void DeleteFarPartsAndFarShape() {
    if (QW_MAIN::DeleteFarPartsAndShapes())
        AllViewMenu_Click(0);
}

namespace {
// A picture converter's call, bound by name from its library at run time.
template <class Fn> Fn BoundConverter(const char* library, const char* name) {
    platform::HMODULE m = platform::LoadLibrary(library);
    return m ? platform::GetProc<Fn>(m, name) : nullptr;
}
} // namespace

void Mai_CopyBackImage(const QString& textureFolder, bool fixedName) {
    int32_t kind = 0, mode = 0;
    char path[1024] = {};
    if (Kxi_GetBackInfo(&kind, &mode, path) != 0 || kind != 1)
        return;
    path[sizeof path - 1] = '\0';
    const QString image = QFile::decodeName(path);
    if (!QFileInfo::exists(image))
        return;
    const QString name = QFileInfo(image).fileName();
    // A name of fewer than four characters has no extension of three to take off.
    if (!fixedName && name.size() < 4)
        return;
    const QString base = fixedName ? QStringLiteral("qwtex_bk") : name.chopped(4);
    QString target = textureFolder;
    if (!target.endsWith(u'/') && !target.endsWith(u'\\'))
        target += u'/';
    target += base;
    const QByteArray from = QFile::encodeName(image);
    const auto to = [&](const char* extension) {
        return QFile::encodeName(target + QLatin1String(extension));
    };
    switch (Shell().VRMLTextureFormat) {
    case 0:
        if (static auto convert =
                BoundConverter<KxiConvertToJpegFn>("KXIMCNVJ.dll", "Kxi_ConvertToJpeg");
            convert)
            convert(from.constData(), to(".jpg").constData());
        break;
    case 1:
        QFile::remove(target + QStringLiteral(".bmp"));
        QFile::copy(image, target + QStringLiteral(".bmp"));
        break;
    case 3:
        if (static auto convert =
                BoundConverter<KxiConvertToPngFn>("KXIMCNVP.dll", "Kxi_ConvertToPng");
            convert)
            convert(from.constData(), to(".png").constData(), 0);
        break;
    default:
        break;
    }
}

bool Mai_SaveTempQwmFile(const QString& path, bool, int16_t mode) {
    bool result = false;
    const QString kept = Shell().FilePath;
    SetFilePath(path);
    rt::IgnoreErrors([&] {
        if (IsOrthographicAlone(View().SplitType) && mode != kSaveTempNoPlan) {
            SplitMenu_Click(SplitLayout::FourPanes, 0);
            Mai_ResizeSplit(1);
        }
        if (auto* w = MainWindowForm::InstanceIfLoaded(); w && w->isMinimized())
            w->showNormal();
        int16_t m = mode;
        result = Mai_WriteQwFile(m, false) == 0;
    });
    SetFilePath(kept);
    return result;
}

int32_t Mai_GetVRMLOption() {
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t v = 0;
    if (!documents::RegHasValue(key, QStringLiteral("VRMLOutput")))
        v = Kxi_GetVRMLOption(1);
    else
        Kxi_RegGetValueLong(key, "VRMLOutput", &v);
    Kxi_RegCloseKey(key);
    return v;
}

void ConnectDocumentsServices() {
    auto& mode = MainWindow::ModeChangeStepsTable();
    mode.Kxb_AutoSave = &QW_MAIN::Kxb_AutoSave;
    mode.WindowTitle = &QW_UICTL::WindowTitle;
    MainWindow::MenuItemSettersTable().SetVidiviMenuCaption = &SetVidiviMenuCaption;
    MainWindow::MenuItemSettersTable().CurrentWizardId = [] { return HandOff().WizardId; };
    auto& items = parts::DroppedItemsTable();
    items.QueryMissingTextures = &QueryMissingTextures;
    auto& wizards = parts::PartWizardsTable();
    wizards.Kxb_PlugInExeute = &Kxb_PlugInExeute;
    wizards.Mai_PreBackWizard = &Mai_PreBackWizard;
    wizards.Mai_ExeWizard2 = &Mai_ExeWizard2;
    wizards.SetCurrentWizard = [](int32_t id, const QString& name, const QString& program) {
        auto& h = HandOff();
        h.WizardId = id;
        h.WizardName = name;
        h.ProgramPath = program;
    };
    auto& requests = channel::DocumentRequestsTable();
    requests.FileNew = &FileNew;
    requests.Mai_OpenScript = &Mai_OpenScript;
    requests.Mai_Initialize = [](int16_t flag) {
        if (auto initialize = documents::StartupRequestsTable().Mai_Initialize)
            initialize(flag);
    };
    requests.Mai_CleanupTempDir = &Mai_CleanupTempDir;
    requests.DeleteFarPartsAndFarShape = &DeleteFarPartsAndFarShape;
    requests.AddRecentFile = [](bool automatic, const QString& path) {
        QW_MAIN::AddRecentFile(automatic, path, QW_MAIN::detail::CurrentTime());
    };
    requests.BuildRecentFilesMenu = &QW_MAIN::BuildRecentFilesMenu;
    requests.DividePlanParts = &QW_MAIN::DividePlanParts;
    requests.HKIT_SetPNGThumbImage = &Hostkit::HKIT_SetPNGThumbImage;
    requests.Mai_ExeWizard2 = &Mai_ExeWizard2;

    animation::DocumentRequestsTable().OpenWithAssociatedApp = &QW_MAIN::OpenWithAssociatedApp;
    animation::DocumentRequestsTable().IdleMinute = &QW_MAIN::AutoSaveIdleTick;
}

void StartDocumentServices() {
    rt::SetFatalErrorHandler([](const QString& place) { QW_MAIN::HandleFatalError(place); });
}

void Mai_StartDocuments() {
    KeepEmptyModel();
    QW_MAIN::RegisterJumpList();
    QW_MAIN::RemoveStaleSaveTemporaries();
    QW_MAIN::CheckAutoSaveList();
    QW_MAIN::BuildRecentFilesMenu();
    // Marks the run as under way: only a normal quit writes 0 again, so the next start can tell
    // an abnormal end.
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "SystemAbend", 2);
    Kxi_RegCloseKey(key);
    StartDocumentServices();
}

} // namespace tessaline::MainWindow

namespace tessaline::QW_UICTL {

void WindowTitle() {
    MainWindowForm* w = MainWindowForm::InstanceIfLoaded();
    if (!w)
        return;
    const QString file = Shell().FilePath.isEmpty() ? QStringLiteral("無題")
                                                    : QW_UTIL::GetFileNamePart(Shell().FilePath);
    w->setWindowTitle(file + QStringLiteral(" - ") + Shell().AppProductName + QStringLiteral(" "));
}

} // namespace tessaline::QW_UICTL
