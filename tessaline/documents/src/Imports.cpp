// The imports of the File menu: model parts, 3D DXF drawings, SketchUp models and scripts.

#include "documents/DocumentsCommands.h"
#include "documents/MainWindow_imports.h"
#include "ui/UiState.h"
#include "view/MainWindow_viewcmds.h"

#include "animation/MainWindow_walk.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "documents/MainWindow_docs.h"
#include "lighting/LIT_MAIN.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_parts.h"
#include "parts/MainWindow_replace.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "documents/MaterialRequests.h"
#include "shell/DBG_UTIL.h"
#include "shell/Etc_File.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_PROC.h"
#include "shell/QW_UTIL.h"
#include "shell/RegText.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/settings.h"
#include "ui/Hlp_Main.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaline::MainWindow {

namespace {

// Status-line texts shared by the model-part and DXF imports; the SketchUp import reports through
// the log and message boxes instead.
const QString kReading = QStringLiteral("データ読み込み中．．．しばらくお待ち下さい");
const QString kFailed = QStringLiteral("読み込みに失敗しました");
const QString kDone = QStringLiteral("読み込みが終了しました");

// Paths handed to the engine go in the system's file-name encoding. Part names and the SketchUp
// converter's arguments go as UTF-8 instead, so this helper must not be used for those.
QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// The window handle the file dialogs and the converter take as their owner. internalWinId does not
// create a native window, so 0 is the answer both without a main window and before its handle
// exists.
intptr_t Owner() {
    auto* w = MainWindowForm::InstanceIfLoaded();
    return w ? static_cast<intptr_t>(w->internalWinId()) : 0;
}

// The hourglass for the length of one import; an import gives the pointer back before its
// last steps.
struct BusyPointer {
    // Qt keeps override cursors on a stack, so this push needs exactly one matching restore.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { Restore(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    // May be called early and again by the destructor: held_ lets only the first call pop the
    // cursor. A second pop would take off an hourglass some outer operation had set.
    void Restore() {
        if (held_)
            QApplication::restoreOverrideCursor();
        held_ = false;
    }

private:
    bool held_ = true;
};

// Paths pushed on the loader's stack for one load, taken off again whatever happens.
struct LoaderPaths {
    // Number of search paths before this load, taken ahead of the pushes in the constructor body.
    // The destructor cuts the list back to this length.
    int32_t before;
    explicit LoaderPaths(const QStringList& folders) : before(Kxi_GetSearchPathNum(0)) {
        for (const QString& f : folders)
            Kxi_SetSearchPath(0, -1, Native(f).constData());
    }
    // Removes from the end until the old length is reached: with 2 paths before and 2 pushed,
    // index 3 goes first, then index 2. A negative starting count removes nothing, and a refused
    // delete ends the loop, which would otherwise never finish.
    ~LoaderPaths() {
        while (before >= 0 && Kxi_GetSearchPathNum(0) > before)
            if (Kxi_DeleteSearchPath(0, Kxi_GetSearchPathNum(0) - 1) != 0)
                break;
    }
};

// Shifts a part by the current base position, keeping its rotation and size: an offset of (1, 0,
// 2) with a base of (10, 0, 5) becomes (11, 0, 7). The shift adds to what is there, so call it
// once for each imported part. If the offset cannot be read, the part stays where it is.
void AddPlacementBase(int32_t part) {
    KxVec3 p{}, r{}, s{};
    if (Kxi_GetPartsOffset(part, &p, &r, &s) != 0)
        return;
    const auto& base = CurrentSelection().BasePosition;
    p.x += float(base.x);
    p.y += float(base.y);
    p.z += float(base.z);
    Kxi_SetPartsOffset(part, &p, &r, &s);
}

// The material services are reached through a table whose entries may be unset; the refresh is
// then skipped and the import goes on. UpdatePalette below follows the same rule.
void ReloadColours() {
    if (documents::MaterialRequestsTable().ReloadUsedColorList)
        documents::MaterialRequestsTable().ReloadUsedColorList();
}

void UpdatePalette() {
    if (documents::MaterialRequestsTable().Mai_UpdatePalette)
        documents::MaterialRequestsTable().Mai_UpdatePalette();
}

void MarkLevelTree(bool rebuild) {
    if (!Parts().TreeWindowOpen)
        return;
    const auto& s = CurrentSelection();
    // Only the part just read is listed and hung under the current level: listing the level
    // itself would add its parts a second time.
    if (rebuild) {
        LEV_PRT::RebuildLevelTree(-1, -1);
    } else {
        LEV_PRT::RefreshCurrentLevel();
        LEV_PRT::MarkCurrentLevelNodes(s.LevelPart, s.SelectedPart);
    }
}

// The parent of a DXF part: the placement layer while there is one, else the current level.
int32_t DxfParent() {
    const auto& s = CurrentSelection();
    return s.LayerPart >= 0 ? s.LayerPart : s.LevelPart;
}

} // namespace

// ---- model parts ---------------------------------------------------------------------------

void ImportModelParts() {
    MarkImportStarted();
    QW_MAIN::ShowGuidance(QStringLiteral("ReadQw"));
    // A fresh browser each time: the last one may still be open as a drag source.
    if (documents::MaterialRequestsTable().UnloadFileSelectForm)
        documents::MaterialRequestsTable().UnloadFileSelectForm();
    if (documents::MaterialRequestsTable().SetFileSelectCaption)
        documents::MaterialRequestsTable().SetFileSelectCaption(
            QStringLiteral("K3Dパーツを読み込む"));
    // The browser starts in the folder remembered under PartsDir, with no file chosen yet.
    QString folder, name;
    int32_t size = 0;
    RegGetLatestFilePath(QStringLiteral("PartsDir"), folder);
    SetDragSource(1);
    // The import runs from the browser's OK, or from a thumbnail dropped on a pane.
    if (documents::MaterialRequestsTable().QwmFileSelect)
        documents::MaterialRequestsTable().QwmFileSelect(folder, name, size, 1, 1);
}

// Reads one model file as a new part and returns its index, or -1 on failure. The undo recording
// opens before the load so that the new part falls inside it, and every way out has to close it:
// CancelRecording when nothing was read, EndRecording once the part is placed, named and listed.
int32_t Mai_ReadQwFile(const QString& folder, const QString& fileName, int32_t dataOffset) {
    BusyPointer busy;
    QW_UICTL::SetStatusMessage(kReading);
    Undo().BeginRecording(21, QStringLiteral("パーツ読み込み"),
                          QStringLiteral("パーツ読み込み:Mai_ReadQwFile"));
    const QString path = QDir(folder).filePath(fileName);
    const int32_t parent = MDL_MAIN::GetAllocateLayer();
    int32_t part = -1;
    {
        // The file's own folder and the work folder are searched during this load only. The
        // block's end takes them off again, so the failure branch and the later steps, the
        // missing-texture query among them, run with the search list as it was before.
        LoaderPaths paths({folder, Shell().TempWorkDir});
        part = Kxi_LoadFile(parent, Native(path).constData(), nullptr, dataOffset, nullptr);
        if (part >= 0) {
            // An imported file brings no kept background of its own.
            if (documents::MaterialRequestsTable().ClearExtendBackImage)
                documents::MaterialRequestsTable().ClearExtendBackImage(part);
            CommandForm::SetupNWID(part, 1);
            SetPartsVisibleGroupFromPath(part, path);
            if (Kxi_GetWizardID(part) < 1)
                Kxi_ClearWizardPartsID(part);
        }
    }
    // On failure nothing has been selected or marked as modified yet, so only the display, the
    // pointer, the recording and the command mode need putting back.
    if (part < 0) {
        QW_MAIN::RedrawAllViews();
        QW_UICTL::SetStatusMessage(kFailed);
        busy.Restore();
        Undo().CancelRecording();
        // The browser's mode ends here too, or the menus it locked would stay locked.
        QW_UICTL::SetCommandMode(CommandMode::Select);
        return -1;
    }
    PRT_ALOC::ClearSelection();
    const auto& s = CurrentSelection();
    SelectPart(part);
    AddPlacementBase(part);
    // The part is named after the file less its last four characters: "chair.k3d" gives "chair".
    // The lower bound of 0 matters for names shorter than four characters, since QString::left
    // returns the whole string for a negative length.
    Kxi_SetPartsName(
        part, fileName.left(std::max<qsizetype>(0, fileName.size() - 4)).toUtf8().constData());
    MarkModified();
    MarkLevelTree(true);
    QueryMissingTextures();
    SetPickedHandle(-1);
    ReloadColours();
    UpdatePalette();
    // Parts the file brings for the level list or the floor tabs are listed before the entry is
    // chosen.
    QW_UICTL::RefreshLayerCombo();
    if (Ui().PartsLayerMode != 0)
        QW_UICTL::SelectAllocateFloor(s.LayerPart);
    else
        QW_UICTL::SelectAllocateLayer(s.LevelPart);
    Undo().EndRecording();
    Kxi_SelectParts(part);
    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    QW_MAIN::SetPartHandles(part);
    int32_t lights = 0;
    LIT_MAIN::RefreshPartsLights(lights, true);
    CommandForm::QueryLightPartsTable(part);
    ActionView::SwitchActionView(-1, 0, true);
    QW_MAIN::RefreshAllViews();
    busy.Restore();
    QW_UICTL::SetStatusMessage(kDone);
    return part;
}

// ---- DXF -----------------------------------------------------------------------------------

int32_t DxfReadCode(int32_t engineResult) {
    // Folds the engine's answer into one value: a part index of 0 or more passes unchanged, two
    // known errors get codes of their own, and any other negative answer becomes kDxfReadFailed.
    // The kDxf codes must stay negative, because ReadDxfFile and ImportDxfFile tell failure from a
    // part index by the sign alone.
    if (engineResult >= 0)
        return engineResult;
    switch (engineResult) {
    case KX_ERR_BINARY_DXF:
        return kDxfBinary;
    case KX_ERR_NOT_MODEL:
        return kDxfNothingToRead;
    default:
        return kDxfReadFailed;
    }
}

// Only the three DXF codes have a text. Any other value returns before the message box, so no
// empty box appears.
void ShowDxfReadError(int32_t code) {
    const QString nl = QStringLiteral("\r\n");
    QString text;
    switch (code) {
    case kDxfBinary:
        text = QStringLiteral("バイナリ形式のDXFファイルの読み込みはサポートしていません。") + nl +
               QStringLiteral("テキスト形式でDXFファイルを作成してから読み込みを行ってください。");
        break;
    case kDxfNothingToRead:
        text = QStringLiteral("読み込み対象のデータがありませんでした。") + nl +
               QStringLiteral("次の3次元データ形式を読み込めます。") + nl + nl +
               QStringLiteral("3DFACE、3D多角形(ポリライン)、3Dメッシュ、INSERT、BLOCK");
        break;
    case kDxfReadFailed:
        text = QStringLiteral("DXFファイルの読み込みに失敗しました。") + nl + nl +
               QStringLiteral(" ・セクションが存在しない") + nl +
               QStringLiteral(" ・コードとデータが対になっていない行がある") + nl +
               QStringLiteral(" ・ファイルに読み込み権限がない") + nl +
               QStringLiteral(" ・ファイルが破損している") + nl + nl +
               QStringLiteral("等の原因が考えられます。ファイルの内容を確認してください。");
        break;
    default:
        return;
    }
    rt::MsgBox(text, platform::MB_OK);
}

void ImportDxfFile() {
    MarkImportStarted();
    QW_MAIN::ShowGuidance(QStringLiteral("ReadDxf"));
    QString path;
    int32_t face = 0, poly = 0, mesh = 0, unit = 0;
    // As ReadDxfFile uses them: 0 switches the rotation on, 1 to 3 are its values, 4 reverses the
    // faces, 5 keeps the drawing as a part of its own (0 merges it into the parent), and 6 sets
    // the polygon parameter.
    int32_t options[7] = {};
    const int16_t chosen =
        Shell().DeveloperMode
            ? Etc_File::GetDxfOpenFileNameEx(Owner(), path, face, poly, mesh, unit, options)
            : Etc_File::GetDxfOpenFileName(Owner(), path, face, poly, mesh, unit);
    if (chosen != 1)
        return;
    // Null and seven zeros do not mean the same. Null skips every developer step, while zeros
    // still merge the drawing into its parent, because option 5 is then 0.
    const int32_t r =
        ReadDxfFile(path, face, poly, mesh, unit, Shell().DeveloperMode ? options : nullptr);
    // The message comes after ReadDxfFile has returned, so the hourglass is gone and the undo
    // recording is cancelled before the user has to answer it.
    if (r < 0)
        ShowDxfReadError(r);
}

// Returns the index of the part left selected: the new part, or the parent once the drawing has
// been merged into it. A failed read gives one of the negative kDxf codes and shows no message
// itself; that is left to the caller.
int32_t ReadDxfFile(const QString& path, int32_t face, int32_t poly, int32_t mesh, int32_t unit,
                    const int32_t* dev) {
    QW_UICTL::SetStatusMessage(kReading);
    BusyPointer busy;
    PRT_ALOC::ClearSelection();
    // Engine messages are off during the read, as this code reports failures itself. The former
    // setting is put back before the result is tested, so both outcomes restore it.
    const int32_t messages = Kxi_SetMessageSwitch(0);
    Undo().BeginRecording(21, QStringLiteral("DXF読み込み"), QStringLiteral("ReadDxfMenu_Click"));
    const int32_t parent = DxfParent();
    const int32_t read =
        DxfReadCode(Kxi_DXFRead(Native(path).constData(), face, poly, mesh, unit, parent));
    Kxi_SetMessageSwitch(messages);
    if (read < 0) {
        QW_MAIN::RedrawAllViews();
        QW_UICTL::SetStatusMessage(kFailed);
        busy.Restore();
        Undo().CancelRecording();
        return read;
    }
    // Has to be a reference, not a copy: s.SelectedPart is read again after the merge has selected
    // the parent, when the index in read belongs to a deleted part.
    const auto& s = CurrentSelection();
    CommandForm::SetNewNWID(read, 1);
    SelectPart(read);
    if (dev) {
        // Turning comes before the boundary is measured below, so the centring works on the turned
        // shape. Only a part with a model of its own is turned.
        if (dev[0] != 0 && Kxi_GetPartsModelIndex(read) >= 0)
            RotatePolygonsOfTree(read, float(dev[1]), float(dev[2]), float(dev[3]));
        FixShapesOfTree(read);
    }
    QW_MAIN::SetPartHandles(read);
    KxVec3 p{}, r{}, sz{}, lo{}, hi{}, centre{};
    // Puts the middle of the drawing's box on the engine's centre point, replacing the offset it
    // was read with. With a box from 100 to 300 in x and a centre of 50, p.x becomes 50 - 200 =
    // -150. The offset call also supplies the rotation and size written back unchanged. If one
    // query fails, the part stays as read.
    if (Kxi_GetPartsOffset(read, &p, &r, &sz) == 0 && Kxi_GetPartsBoundary(read, 0, &lo) == 0 &&
        Kxi_GetPartsBoundary(read, 1, &hi) == 0 && Kxi_GetTheCenter(&centre) == 0) {
        p.x = centre.x - (lo.x + hi.x) / 2;
        p.y = centre.y - (lo.y + hi.y) / 2;
        p.z = centre.z - (lo.z + hi.z) / 2;
        Kxi_SetPartsOffset(read, &p, &r, &sz);
    }
    bool merged = false;
    if (dev) {
        if (dev[4] != 0)
            ReverseFacesOfTree(read);
        if (dev[6] != 0)
            SetPolygonParameterOfTree(read, 1);
        // Merging moves the drawing's shapes to the parent and then deletes the part that carried
        // them. How they move depends on whether the parent already has a model.
        if (dev[5] == 0) {
            const int32_t into = Kxi_GetPartsModelIndex(parent);
            const int32_t model = Kxi_GetPartsModelIndex(read);
            if (into < 0 && model >= 0) {
                // A parent without a model takes over the drawing's model whole. It is then
                // detached from the part read, so that deleting that part below does not concern a
                // model the parent now uses.
                Kxi_AddModel(parent, model);
                Kxi_DivorceModel(read);
            } else if (into >= 0 && model >= 0) {
                // A parent with a model gets the shapes one by one through the engine's buffer.
                // Pasting only after a successful copy keeps a failed one from pasting the
                // previous shape a second time.
                for (int32_t i = 0, n = Kxi_GetShapeNum(model); i < n; ++i)
                    if (Kxi_CopyShapeToBuffer(model, i) == 0)
                        Kxi_PasteShapeFromBuffer(into);
            }
            Kxi_DeleteParts(read);
            // The selection must leave the deleted part before the steps below use s.SelectedPart
            // for fixing, selecting and the return value.
            SelectPart(parent);
            merged = true;
        }
        // The fixing done earlier came before the faces, polygon parameters or owner changed, so
        // it is repeated after any of these. After a merge it works on the parent's tree.
        if (dev[4] != 0 || dev[6] != 0 || merged)
            FixShapesOfTree(s.SelectedPart);
    }
    Kxi_SelectParts(s.SelectedPart);
    MarkModified();
    SetPickedHandle(-1);
    Undo().EndRecording();
    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    QW_MAIN::RedrawAllViews();
    // After a merge there is no new part to list, so the current level is refreshed instead of a
    // new entry being added.
    MarkLevelTree(!merged);
    QW_UICTL::SetStatusMessage(kDone);
    return s.SelectedPart;
}

// ---- SketchUp ------------------------------------------------------------------------------

namespace {
// The converter's answer when its reader package is missing.
constexpr int32_t kSkpNoPackage = -998;
using ProgressDoModal = int32_t (*)(uint32_t, int32_t, int32_t, const char*, const char*,
                                    const char*, const char*, int32_t, int32_t*);
// The library is loaded on the first call and the result kept for the run, a failed load included.
// Null means that either the library or its entry point is missing; OpenSkpFile turns both into
// kSkpNoPackage.
ProgressDoModal SkpConverter() {
    static platform::HMODULE lib = platform::LoadLibrary("Skpimport.dll");
    return lib ? platform::GetProc<ProgressDoModal>(lib, "S2K_ProgressDoModal") : nullptr;
}
void Log(const QString& line) {
    QString text = line;
    QW_MAIN::WriteAppLog(text);
}
} // namespace

void ImportSketchUpFile() {
    Log(QStringLiteral("[SketchUp]ファイル選択"));
    QString path;
    if (Etc_File::OpenSketchUpFileDialog(Owner(), path) != 1)
        return;
    Log(QStringLiteral("[SketchUp]ファイル存在確認"));
    if (!QW_PROC::FileExists(path)) {
        Log(QStringLiteral("[SketchUp]ファイルが存在しない"));
        rt::MsgBox(QStringLiteral("ファイルが存在しません。"), platform::MB_ICONEXCLAMATION,
                   Shell().AppProductName);
        return;
    }
    // Cleared only after the dialog and the existence check, so a cancelled choice or a missing
    // file leaves the user's selection alone.
    PRT_ALOC::ClearSelection();
    const int32_t part = OpenSkpFile(path, MDL_MAIN::GetAllocateLayer());
    // A cancel and a failure both come back as -1. OpenSkpFile has by then removed its part and
    // shown any message needed.
    if (part == -1)
        return;
    SelectPart(part);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    QW_MAIN::SetPartHandles(part);
    Kxi_SelectParts(part);
    MarkModified();
    SetPickedHandle(-1);
    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    QW_MAIN::RedrawAllViews();
}

// Converts a SketchUp file into a new child of parent and returns the child's index, or -1. Name,
// placement, colours and palette are settled here; selection, change mark, command mode and redraw
// are left to the caller.
int32_t OpenSkpFile(const QString& path, int32_t parent) {
    const QString script = QDir(Shell().TempWorkDir).filePath(QStringLiteral("temp.qws"));
    const QString output = QDir(Shell().TempWorkDir).absolutePath() + QLatin1Char('/');
    Log(QStringLiteral("[SketchUp]ファイルコンバート開始"));
    int32_t x = 0, y = 0;
    // Centre of the main window, handed to the converter with its progress text: a left edge of
    // 200 and a width of 1000 give x = 700. Without a main window both stay 0.
    if (auto* w = MainWindowForm::InstanceIfLoaded()) {
        const QRect g = w->frameGeometry();
        x = g.left() + g.width() / 2;
        y = g.top() + g.height() / 2;
    }
    // The part is made before the conversion because the converter is given its index. Every
    // failure after this point therefore has to delete it, or an empty part would stay in the
    // model.
    const int32_t part = Kxi_CreateChildParts(parent);
    if (part < 0)
        return -1;
    int32_t cancelled = 0;
    const ProgressDoModal convert = SkpConverter();
    const int32_t r = convert ? convert(static_cast<uint32_t>(Owner()), x, y, "変換中...", path.toUtf8().constData(),
                                        output.toUtf8().constData(), script.toUtf8().constData(),
                                        part, &cancelled)
                              : kSkpNoPackage;
    if (r != 0) {
        Kxi_DeleteParts(part);
        // The cancel flag is looked at only when the converter reports something other than 0. A
        // cancel is logged without a message box, since the user asked for it.
        if (cancelled) {
            DBG_UTIL::Trace(QStringLiteral("[SketchUp]ファイル読込をキャンセル  "));
            Log(QStringLiteral("[SketchUp]ファイル読込をキャンセル"));
            return -1;
        }
        const QString failed =
            QStringLiteral("[SketchUp]ファイル読込に失敗。 エラーコード : ") + QString::number(r);
        DBG_UTIL::Trace(failed);
        Log(failed);
        QString text = QStringLiteral("SketchUpファイルのインポートに失敗しました。");
        // The reader is a program of its own that the suite does not bring: its absence is no
        // failed installation, and the user is told which program is missing.
        if (r == kSkpNoPackage)
            text += QStringLiteral("\nSketchUpファイルを読み込むプログラムがインストールされていません。");
        rt::MsgBox(text, platform::MB_ICONEXCLAMATION, Shell().AppProductName);
        return -1;
    }
    CommandForm::SetNewNWID(part, 1);
    Kxi_SetPartsName(part,
                     QW_UTIL::RemoveExtension(QW_UTIL::GetFileNamePart(path)).toUtf8().constData());
    AddPlacementBase(part);
    ReloadColours();
    UpdatePalette();
    Log(QStringLiteral("[SketchUp]ファイルコンバート成功"));
    return part;
}

// ---- scripts -------------------------------------------------------------------------------

void OpenScriptMenu_Click() {
    // Comes before the dialog, so tiling is switched off even when the user then cancels.
    QW_UICTL::EnableTextureTiling(false);
    QString path;
    if (Etc_File::OpenScriptFileDialog(Owner(), path) != 1)
        return;
    if (QW_PROC::FileExists(path))
        Mai_OpenScript(path, 0);
    else
        rt::MsgBox(QStringLiteral("ファイルが存在しません。"), platform::MB_OK);
}

// The index is the menu entry's number. One outside 0 to 3 imports nothing, but the flag update at
// the end still runs, as it does after a cancelled or failed import.
void ImportDataMenu_Click(int16_t index) {
    switch (index) {
    case 0:
        ImportModelParts();
        break;
    case 1:
        ImportDxfFile();
        break;
    case 2:
        OpenDataCenterPage();
        break;
    case 3:
        ImportSketchUpFile();
        break;
    default:
        break;
    }
    // The arrangement palette's line drawing may show what came in.
    UpdateReCalcWireFlag();
}

} // namespace tessaline::MainWindow
