/*
 * Builds the pop-up menu for the selected item of a material palette and carries out the command
 * picked from it. ShowPaletteContextMenu takes a snapshot of the palette state, turns it into an
 * ordered list of captions and enabled flags, and loads that list into the ContSub menu elements.
 * ContSub_Click recognises a command by comparing the clicked caption with the same constants,
 * because an index stands for different commands from one palette to the next. The item acted on
 * is read from PalSelFile when the click arrives, not remembered from the building of the menu.
 * Commands that do not return early end in a refresh of the views and the item list.
 */
#include "materials/PaletteContextMenu.h"

#include "materials/COL_MAIN.h"
#include "materials/LibraryNames.h"
#include "materials/LightCopy.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/ObjForm.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteTabMenu.h"
#include "materials/PaletteTabs.h"
#include "materials/PartsMoveDialog.h"
#include "materials/PartsReNameForm.h"
#include "shell/ShellState.h"

#include <channel/CommandForm_requests.h>
#include <controls/Tab3DCR3.h>
#include <shell/QW_PROC.h>
#include <view/qw_main/units.h>
#include <kx3d/kx3d.h>
#include <parts/CurrentSelection.h>
#include <parts/PRT_ALOC.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PopupMenu.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <shell/KxRegistClass.h>
#include <shell/MainWindowForm.h>
#include <shell/MainWindow_controls.h>
#include <shell/MainWindow_menus.h>
#include <shell/MainWindow_state.h>
#include <shell/globals.h>
#include <view/qw_main/drag_state.h>
#include <shell/qw_main/guidance.h>
#include <view/qw_main/redraw.h>
#include <specpane/specpane.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>
#include <ui/MainWindow_palette_mode.h>
#include <ui/PaletteClass.h>
#include <ui/SRCH_MAIN.h>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <array>
#include <cstring>

namespace tessaline::MainWindow {

namespace {
// These captions are both the text shown and the keys ContSub_Click compares, so each command's
// text must stay unique. History and Delete can share the mnemonic D because a menu holds at most
// one of them.
const QString kMove = QStringLiteral("他の分類へ移動(&M)...");
const QString kCopy = QStringLiteral("他の分類へコピー(&C)...");
const QString kRename = QStringLiteral("名称変更(&N)...");
const QString kWizard = QStringLiteral("テクスチャ加工(&W)...");
const QString kProperty = QStringLiteral("プロパティ(&P)...");
const QString kLightCopy = QStringLiteral("光源情報をコピー(&L)");
const QString kLightPaste = QStringLiteral("光源情報をペースト(&O)");
const QString kHistory = QStringLiteral("履歴から削除(&D)");
const QString kDelete = QStringLiteral("削除(&D)");
const QString kReplace = QStringLiteral("このパーツに入れ替え");
const QString kYahoo = QStringLiteral("インターネットで検索－Yahoo!(&Y)");
// Thirteen ideographic spaces and a blank put the service names under the first one's.
const QString kGoogle = QString(13, QChar(0x3000)) + QStringLiteral(" Google(&G)");
const QString kRakuten = QString(13, QChar(0x3000)) + QStringLiteral(" 楽天(&R)");
const QString kClose = QStringLiteral("このメニューを閉じる(&X)");
const QString kSeparator = QStringLiteral("-");
constexpr int32_t kNotice = platform::MB_CANCELTRYCONTINUE;
const QString kConfirm = QStringLiteral("確認");

} // namespace

struct ContextMenuValues {
    // Elements ContSub(1) and up loaded by the last build.
    int16_t LoadedElements = 0;
};

namespace {
ContextMenuValues& PaletteMenuValues() {
    return Made(Materials().PaletteMenu);
}

// An empty folder stays empty, so that adding a name does not produce a path at the root. "a/b"
// becomes "a/b/", while a folder ending in either kind of slash is returned unchanged.
QString WithSlash(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder
                                                                               : folder + u'/';
}

// True only for an existing regular file that is not read-only. The empty folder is refused first,
// since the bare name would otherwise be looked up in the current directory.
bool Writable(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return false;
    const QFileInfo fi(WithSlash(folder) + name);
    return fi.isFile() && !IsReadOnlyFile(fi.filePath());
}

// A negative selection and the top part can't be replaced. While the lock state is 1, a part
// qualifies only if it is flagged as a work part; with any other lock state the flag does not
// matter.
bool ReplaceEnabled() {
    const int32_t part = CurrentSelection().SelectedPart;
    if (part < 0 || part == Kxi_GetTopPartsIndex())
        return false;
    return !(PRT_ALOC::IsPartsLocked() == 1 && !QW_MAIN::IsWorkPartFlagged(part));
}

void Notice(const QString& text) { rt::MsgBox(text, kNotice, kConfirm); }

void Refresh(bool redraw = true) {
    if (redraw)
        QW_MAIN::RedrawAllViews();
    Pal_RefreshItems();
}

// The move dialog over the tabs of the palette shown.
void RunMoveDialog(int16_t mode, const QString& name, const QString& topCaption,
                   const QString& subCaption) {
    PaletteClass& m = PaletteModel();
    PartsMoveDialog& d = PartsMoveDialog::Instance();
    controls::Tab3DCR3* strip =
        Controls().TabStrip2.Exists(m.PalPos()) ? &Controls().TabStrip2(m.PalPos()) : nullptr;
    // Each tab is added even when the strip is missing or has fewer captions than the model has
    // tabs. It then gets an empty caption, which keeps the entries in step with the tab positions.
    for (int16_t i = 0; i < m.TabNum(); ++i)
        d.addPartsGruop(strip && i < strip->TabCount() ? strip->TabCaption(i) : QString(),
                        m.TabPath(i, 0));
    d.InitDialog(mode, name, topCaption, subCaption);
    d.ShowModal(&form());
    // The instance is asked for again because closing the modal dialog may already have unloaded
    // it, so the reference d is not used after ShowModal.
    if (PartsMoveDialog* left = PartsMoveDialog::InstanceIfLoaded())
        left->UnloadWithMode(vbFormControlMenu, false);
}

// A colour in use is identified to the form by its selected index alone; every other item by
// folder and name.
void RunRename(int16_t paletteType, const QString& folder, const QString& name, bool usedColour) {
    PartsReNameForm& f = PartsReNameForm::Instance();
    if (usedColour)
        f.InitUsedColDialog(paletteType, Materials().PalSelFile);
    else
        f.InitDialog(paletteType, folder, name);
    // The form is shown only if it is still loaded after its initialisation.
    if (PartsReNameForm* loaded = PartsReNameForm::InstanceIfLoaded())
        loaded->ShowModal(&form());
}

void ShowProperty(int16_t kind, QString fullPath) {
    if (IsInternetSearchTab()) {
        // The record must be filled for the selected item before the window below is opened from
        // it.
        SRCH_MAIN::GetItemAttributes(Materials().PalSelFile, Materials().PalSearchItemInfo);
        ShowItemPropertyWindowFromRecord(kind, Materials().PalSearchItemInfo);
    } else {
        ShowItemPropertyWindow(kind, fullPath);
    }
}

void SearchWeb(const QString& caption, const QString& fullPath) {
    // Yahoo gives 1, Google 2, and any other caption 3. Callers pass only the three search
    // captions, so 3 means the Rakuten entry.
    const int32_t kind = caption == kYahoo ? 1 : caption == kGoogle ? 2 : 3;
    VDSPECPANED_SearchWeb(kind, fullPath.toUtf8().constData());
}

void RunTextureWizard(const QString& fullPath) {
    const QString program =
        KxRegist().InstallDir() + QStringLiteral("wizard/surfacer/surfacer.exe");
    // Both paths are put in quotes so that a space in a folder name does not split them into
    // several arguments.
    const QString commandLine = u'"' + program + QStringLiteral("\" \"") + fullPath +
                                QStringLiteral("\" /texture");
    MainWindowForm& w = form();
    FormHide();
    QW_PROC::RunAndWait(program, commandLine);
    w.show();
    CommandForm::ForceForegroundWindow(static_cast<intptr_t>(w.winId()));
}

using PartsMoveDialogEx = int32_t (*)(int32_t, const char*, char*, int32_t, const char*);

// The common dialogs library's parts move dialog, bound at its first use; null without it.
PartsMoveDialogEx BindPartsMoveDialog() {
    // The static is initialised once, so a failed load is remembered too and not tried again in
    // this run. The library is never released, because the stored function pointer is valid only
    // while it stays loaded.
    static const PartsMoveDialogEx fn = [] {
        platform::HMODULE module = platform::LoadLibrary("Dlgkit.dll");
        return module ? platform::GetProc<PartsMoveDialogEx>(module, "CasarelPartsMoveDialogEx")
                      : nullptr;
    }();
    return fn;
}

// Passes 0 to move and 1 to copy. Without the library, or when the dialog returns 0, nothing is
// added to the catalogue.
void MovePart(int32_t copy, const QString& fullPath) {
    const PartsMoveDialogEx dialog = BindPartsMoveDialog();
    if (!dialog)
        return;
    std::array<char, 512> buffer{};
    if (dialog(copy, fullPath.toUtf8().constData(), buffer.data(), int32_t(buffer.size()),
               "Software\\Vardello\\3D Tessalux") == 0)
        return;
    // The length is bounded by the buffer size, so a result that fills all 512 bytes without a
    // terminator is not read past its end.
    const QString moved = QString::fromUtf8(buffer.data(), int(strnlen(buffer.data(), buffer.size())));
    if (!moved.isEmpty())
        SRCH_MAIN::AddToCatalogue(moved);
}
} // namespace

// Depends only on the state passed in. The position in the list becomes the ContSub index, and the
// list is never empty. An ordinary colour gives eight elements: move, copy, rename, property,
// separator, delete, separator and close, at indexes 0 to 7. On the internet tab a texture or part
// gives six.
std::vector<ContSubElement> PaletteMenuElements(const PaletteMenuState& s) {
    std::vector<ContSubElement> e;
    const bool textures = s.paletteType == PaletteKind::Textures,
               parts = s.paletteType == PaletteKind::Parts;
    if (s.internetTab && (textures || parts)) {
        e.push_back({kProperty, true});
    } else {
        // Shared by Move and Delete, which both take the file from its place. For a read-only file
        // both are off while Copy stays on.
        const bool move = !s.colourInUse && s.writable && !s.textureInUse;
        e.push_back({kMove, move});
        e.push_back({kCopy, !s.colourInUse});
        // A colour in use can be renamed without a writable file, since its name is held in the
        // model.
        e.push_back({kRename, s.colourInUse || (s.writable && !s.textureInUse)});
        if (textures)
            e.push_back({kWizard, s.writable});
        e.push_back({kProperty, true});
        e.push_back({kSeparator, true});
        if (parts && s.developer) {
            e.push_back({kLightCopy, true});
            e.push_back({kLightPaste, s.lightCopySet});
            e.push_back({kSeparator, true});
        }
        // On a history tab this entry stands in place of Delete, and it is enabled even when the
        // file is read-only.
        if (s.historyTab && (textures || parts))
            e.push_back({kHistory, true});
        else
            e.push_back({kDelete, !s.searchTab && move});
        if (parts) {
            e.push_back({kSeparator, true});
            e.push_back({kReplace, s.replaceEnabled});
        } else if (textures) {
            e.push_back({kSeparator, true});
        }
    }
    if (textures || parts) {
        e.push_back({kYahoo, true});
        e.push_back({kGoogle, true});
        e.push_back({kRakuten, true});
    }
    e.push_back({kSeparator, true});
    e.push_back({kClose, true});
    return e;
}

// Folder and name serve only the writable test; the rest comes from the palette and the current
// selection.
PaletteMenuState CurrentPaletteMenuState(const QString& folder, const QString& name) {
    PaletteClass& m = PaletteModel();
    PaletteMenuState s;
    s.paletteType = Shell().PaletteType;
    const int16_t tab = m.TabPos();
    // The count shifts the special tabs to the right. With n = 2, textures in use are at tab 3 and
    // texture history at tab 4, while part history is at tab 3; with n = 0 they are at 1, 2 and 1.
    const int16_t n = CountSearchResultFiles();
    s.colourInUse = Shell().PaletteType == PaletteKind::Colours && tab == 1;
    s.textureInUse = Shell().PaletteType == PaletteKind::Textures && tab == n + 1;
    s.writable = Writable(folder, name);
    s.internetTab = IsLibraryPalette(Shell().PaletteType) && IsInternetSearchTab();
    s.historyTab = (Shell().PaletteType == PaletteKind::Textures && tab == n + 2) ||
                   (Shell().PaletteType == PaletteKind::Parts && tab == n + 1);
    s.searchTab = IsLibraryPalette(Shell().PaletteType) && tab == 0 && n > 0;
    s.developer = Shell().DeveloperMode;
    s.lightCopySet = Kxb_LightCopyFlag();
    s.replaceEnabled = Shell().PaletteType == PaletteKind::Parts && ReplaceEnabled();
    return s;
}

void ShowPaletteContextMenu(const QString& folder, const QString& name) {
    if (!IsMaterialPalette(Shell().PaletteType))
        return;
    QMenu* menu = SubMenu(QStringLiteral("ContPalMenu"));
    if (!menu)
        return;
    const std::vector<ContSubElement> elements =
        PaletteMenuElements(CurrentPaletteMenuState(folder, name));
    // Element 0 is kept and given a new caption, so removal starts at 1. After a menu of eight
    // elements this removes 1 to 7, and a following menu of six adds 1 to 5.
    for (int16_t i = 1; i <= PaletteMenuValues().LoadedElements; ++i)
        RemoveMenuMember(QStringLiteral("ContSub"), i);
    PaletteMenuValues().LoadedElements = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        MenuItem* item = nullptr;
        if (i == 0) {
            item = &Menu(QStringLiteral("ContSub"), 0);
            item->SetCaption(elements[0].caption);
        } else {
            const int16_t index = int16_t(i);
            item = &AddMenuMember(menu, QStringLiteral("ContSub"), index, elements[i].caption);
            // Recorded after each addition, so the next build removes exactly the elements that
            // were loaded.
            PaletteMenuValues().LoadedElements = index;
        }
        // Set on every element because element 0 is reused and would otherwise keep the state of
        // the previous menu.
        item->SetEnabled(elements[i].enabled);
        item->SetVisible(true);
    }
    ui::RunPopupMenu(*menu, QCursor::pos());
}

// Tests the file in the order missing, in use, read-only, and asks for confirmation only when all
// three are passed. The disk is checked again here because the file may have changed since the
// menu was built.
void DeletePaletteFile(const QString& fullPath, const QString& name, bool texture) {
    const QString kind = texture ? QStringLiteral("テクスチャ") : QStringLiteral("パーツ");
    // Leaves the opening quotation bracket unclosed; each message that uses this text begins by
    // closing it.
    const QString item = QStringLiteral("選択した") + kind + QStringLiteral(" 「") + name;
    if (!QFileInfo(fullPath).isFile()) {
        Notice(item + QStringLiteral("」が、\n見つかりません。"));
        return;
    }
    // The menu disables Delete only on the textures in use tab, so a used texture picked from
    // another tab is caught here.
    if (texture && IsTextureInUse(fullPath)) {
        rt::MsgBox(QStringLiteral("このテクスチャは使用中なので削除できません。"),
                   platform::MB_ICONEXCLAMATION, kConfirm);
        return;
    }
    if (IsReadOnlyFile(fullPath)) {
        Notice(item + QStringLiteral("」は、\n読み取り専用ファイルのため削除できません。"));
        return;
    }
    if (rt::MsgBox(item + QStringLiteral("」を、パレットから削除します。\n") +
                       QStringLiteral("この操作は元に戻すことができません。"),
                   platform::MB_YESNO, kConfirm) != platform::IDYES)
        return;
    // A failed removal is reported only if the file still exists; one that has vanished in the
    // meantime counts as deleted.
    if (!QFile::remove(fullPath) && QFileInfo::exists(fullPath))
        Notice(item + QStringLiteral("」を、削除できませんでした。"));
    QW_MAIN::ResetDragState(true);
}

void ContSub_Click(int16_t Index) {
    if (!IsMaterialPalette(Shell().PaletteType) || Materials().PalSelFile < 0)
        return;
    PaletteClass& m = PaletteModel();
    const QString folder = WithSlash(m.CurFilePath(Materials().PalSelFile));
    const QString name = m.CurFileName(Materials().PalSelFile);
    const QString full = folder + name;
    // Done for every command, before RunMoveDialog adds the tabs to the same dialog.
    PartsMoveDialog::Instance().ClearDialog(folder);
    QString sub = folder;
    // Strips all trailing slashes, so "a/b/" is looked up as "a/b". A folder made of slashes alone
    // ends up empty and skips the lookup.
    while (sub.endsWith(u'/') || sub.endsWith(u'\\'))
        sub.chop(1);
    if (!sub.isEmpty())
        sub = ObjForm::GetTabName(sub);
    // The listing after the command reads the shown tab again, a result list too: the item may
    // have moved, changed its name or gone.
    ForgetLastResultQuery();
    // An element that does not exist yields an empty caption, which is then treated like Close.
    const QString caption =
        HasMenu(QStringLiteral("ContSub"), Index) ? Menu(QStringLiteral("ContSub"), Index).Caption()
                                                  : QString();
    if (caption == kClose || caption.isEmpty())
        return;
    // A library name that is not one path element never reaches a file operation. The colours
    // in use are named in the model, not on disk, and their names may hold any character.
    const bool usedColour = Shell().PaletteType == PaletteKind::Colours && m.TabPos() == 1;
    if (!usedColour && !name.isEmpty() && !IsPlainName(name))
        return;
    MainWindowControls& c = Controls();

    // The type codes differ between the helpers and must not be mixed: rename uses 1, 2 and 3 for
    // colours, textures and parts, property uses 1 for textures and 0 for parts, and history uses
    // 1 for textures and 2 for parts.
    switch (Shell().PaletteType) {
    case PaletteKind::Colours:
        if (caption == kMove || caption == kCopy) {
            RunMoveDialog(caption == kMove ? 5 : 6, name,
                          c.ColTopText ? c.ColTopText->text() : QString(), sub);
        } else if (caption == kRename) {
            // Renaming a colour reloads the items and updates the edit buttons, then returns
            // without redrawing the views.
            RunRename(1, folder, name, usedColour);
            Pal_RefreshItems();
            UpdateColorEditButtons();
            return;
        } else if (caption == kProperty) {
            CmdColMak_Click(1);
            QW_MAIN::RedrawAllViews();
            return;
        } else if (caption == kDelete) {
            CmdColMak_Click(2);
        }
        break;
    case PaletteKind::Textures:
        if (caption == kMove || caption == kCopy) {
            RunMoveDialog(caption == kMove ? 3 : 4, name,
                          c.TexTopText ? c.TexTopText->text() : QString(), sub);
        } else if (caption == kRename) {
            // Needed although the menu can disable Rename, because that happens only on the
            // textures in use tab and not for a used texture shown elsewhere.
            if (IsTextureInUse(full))
                rt::MsgBox(QStringLiteral("このテクスチャは使用中なので名称変更できません。"),
                           platform::MB_ICONEXCLAMATION, kConfirm);
            else
                RunRename(2, folder, name, false);
        } else if (caption == kWizard) {
            RunTextureWizard(full);
        } else if (caption == kProperty) {
            ShowProperty(1, full);
        } else if (caption == kHistory) {
            RemoveFromHistory(1, full);
        } else if (caption == kDelete) {
            DeletePaletteFile(full, name, true);
        } else if (caption == kYahoo || caption == kGoogle || caption == kRakuten) {
            SearchWeb(caption, full);
        }
        break;
    case PaletteKind::Parts:
        if (caption == kMove || caption == kCopy) {
            MovePart(caption == kMove ? 0 : 1, full);
        } else if (caption == kRename) {
            RunRename(3, folder, name, false);
        } else if (caption == kProperty) {
            ShowProperty(0, full);
        } else if (caption == kHistory) {
            RemoveFromHistory(2, full);
        } else if (caption == kDelete) {
            DeletePaletteFile(full, name, false);
        } else if (caption == kReplace) {
            QString replacedFolder = folder, replacedName = name;
            Mai_ChangeParts(replacedFolder, replacedName);
        } else if (caption == kYahoo || caption == kGoogle || caption == kRakuten) {
            SearchWeb(caption, full);
        } else if (caption == kLightCopy) {
            Kxb_GetPartsLighting(folder, name, m.CurFileLength(Materials().PalSelFile));
        } else if (caption == kLightPaste) {
            Kxb_SetPartsLighting(folder, name);
        }
        break;
    // The remaining kinds are named instead of covered by a default label, so a compiler that
    // checks switches over enums can point out a newly added kind.
    case PaletteKind::None:
    case PaletteKind::Walk:
    case PaletteKind::ExteriorMaterials:
    case PaletteKind::InteriorMaterials:
    case PaletteKind::ExteriorPack:
    case PaletteKind::InteriorPack:
    case PaletteKind::Lights:
    case PaletteKind::Diagnosis:
    case PaletteKind::Daylight:
    case PaletteKind::LightAndBackPack:
    case PaletteKind::SetbackCheck:
    case PaletteKind::Arrangement:
        break;
    }
    // Reached by every command that breaks out of the switch, also when the user cancelled its
    // dialog.
    Refresh();
}

// The palette is selected again only when it is showing the colours in use, tab 1 of the colour
// palette.
void ColorEditMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("ColorEdit"));
    Col_MainForm2::OpenUsingPaletteFromMenu(-1);
    if (Shell().PaletteType == PaletteKind::Colours && PaletteModel().TabPos() == 1)
        SelectPaletteMode(PaletteRequest::Current);
}

void ConnectPaletteContextMenu() {
    ConnectPaletteTabMenu();
}

} // namespace tessaline::MainWindow

// Defined here because ContextMenuValues is a complete type in this file, which delete needs in
// order to destroy it properly.
template <>
void tessaline::StateDeleter<tessaline::MainWindow::ContextMenuValues>::operator()(
    tessaline::MainWindow::ContextMenuValues* p) const {
    delete p;
}
