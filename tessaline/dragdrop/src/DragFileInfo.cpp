// What a drop on a pane carries, by where the drag came from (the palette item's file and a
// dropped file as the palette reads them, materials/DroppedFiles.h), and the last dropped texture
// laid again at a new tile size.
#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "dragdrop/MainWindow_dropmaterial.h"

#include "documents/qw_main_docs.h"
#include "dragdrop/DragdropState.h"
#include "materials/DragDropMat.h"
#include "materials/FileSelectForm.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteFolders.h"
#include "shell/QW_FileInfo.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_tiling.h"
#include "view/MainWindow_mouse.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>

#include <exception>

namespace tessaline::MainWindow {

// Asks the engine for the size before anything else, whatever the kind of file. Its 0 for success
// becomes 1 here; another code is handed back as it is, with kind, folder and name not yet filled
// in. The drop kind is left to the caller.
int32_t GetDroppedPathFileInfo(const QString& path, DragFile& info) {
    const QByteArray file = path.toUtf8();
    int32_t bits = 0;
    const int32_t r = Kxi_GetBmpSize(file.constData(), &info.width, &info.height, &bits, &info.length);
    if (r != 0)
        return r;
    info.kind = QW_FileInfo::GetFileKind(path);
    QW_UTIL::SplitPath(path, info.folder, info.name);
    if (info.kind == 3)
        QW_UICTL::SetTileTextureFile(path);
    return 1;
}

// Chooses the reader by the drag source: 0 and 3 start with the palette item, 2 reads the outside
// file, 1 the file browser, and another value gives -1. This is no plain query: it can start a
// download, use up the pending fetch state, change the drag source and show a message, so a second
// call for the same drag may answer differently.
int32_t GetDragDropFileInfo(int16_t pane, float x, float y, DragFile& info) {
    int32_t result = -1;
    if (View().DragSource == 0 || View().DragSource == 3) {
        // The item has an address but no local file yet. DownloadAndDrop gets the pane and the
        // pointer and takes the drop over, so -1 keeps DrawAreaPicture_DragDrop2, which goes on
        // only with 1, from dropping as well.
        if (Dragdrop().m_PaletteDownloadState == 1) {
            DownloadAndDrop(Dragdrop().CarriedItemAddress, pane, x, y);
            Pal_SelectTabFromCaption(QStringLiteral("ｲﾝﾀｰﾈｯﾄ検索"));
            Dragdrop().m_PaletteDownloadState = 0;
            return -1;
        }
        if (Dragdrop().m_PaletteDownloadState == 2) {
            result = GetDroppedPathFileInfo(Dragdrop().m_DroppedFilePath, info);
            Dragdrop().m_PaletteDownloadState = 0;
        } else {
            result = DragFileInfo(info);
            // The second reader steps in only where the palette answered 0, nothing usable; a
            // refusal of -1 stands.
            if (result == 0 && View().DragSource == 3)
                result = DragFileInfoFromExplorer(info);
        }
        if (View().DragSource == 3)
            SetDragSource(0);
        // A length of 0 skips the existence check and leaves the reader's result as it is.
        if (info.length > 0 && !DragFileExists(info))
            result = -1;
        info.dropKind = Dragdrop().filetype;
        return result;
    }
    if (View().DragSource == 2) {
        result = DragFileInfoFromExplorer(info);
        info.dropKind = Dragdrop().filetype;
        // Both sides must be powers of two: 256×512 passes, 300×256 is refused although one side
        // fits. A negative result skips the test.
        if (info.dropKind == 2 && result >= 0 &&
            (!QW_UTIL::IsPowerOfTwo(info.width) || !QW_UTIL::IsPowerOfTwo(info.height))) {
            rt::MsgBox(QStringLiteral("このイメージのサイズは、") + QString::number(info.width) +
                           QStringLiteral("×") + QString::number(info.height) +
                           QStringLiteral("です。\nテクスチャは縦及び横のサイズがそれぞれ\n"
                                          "２のべき乗のイメージでないと利用できません。"),
                       platform::MB_OK | platform::MB_ICONEXCLAMATION, QStringLiteral("TESSALUX"));
            QW_UICTL::EnableTextureTiling(false);
            return -1;
        }
        SetPickAtPointer(true);
        return result;
    }
    if (View().DragSource == 1) {
        // The browser closes itself; a file from it is a part to load. Its kind codes are the
        // browser's list entries, not file kinds, so the caller's kind stays.
        int32_t listed = 0;
        result = FileSelectForm::DragFileInfo(info.folder, info.name, info.width, info.height,
                                              info.length, listed)
                     ? 1
                     : 0;
        info.dropKind = 1;
        return result;
    }
    return -1;
}

// Lays the texture again in one of three ways: on the stored bulk targets if there are some, else
// through the material drag object when its mode is enabled, else on the last drop target. The
// resized flag is set at the end even when there was nothing to lay.
void ResizeDroppedTexture() {
    if (QW_UICTL::TileFileSet() &&
        (!Dragdrop().m_DroppedFilePath.isEmpty() || Dragdrop().m_PaletteItem >= 0)) {
        auto& mat = MaterialDrag();
        bool redraw = true;
        if (Dragdrop().BulkTextureTargets.empty()) {
            if (mat.ModeEnabled()) {
                mat.DropMaterial(true);
            } else {
                DropTargetInfo r = mat.DropInfo();
                if (Mai_GetCurrentNavi().startsWith(QLatin1String("INMT_")))
                    r.TargetKind = 3;
                redraw = ApplyDropTexture(r, true);
            }
        } else {
            Undo().BeginRecording(8, QStringLiteral("テクスチャリサイズ"),
                                  QStringLiteral("テクスチャリサイズ:MainWindow.ResizeDroppedTexture"));
            // The loop runs over a copy, so a change to the stored list while a texture is applied
            // cannot invalidate the iteration. The calls record no undo of their own; the record
            // around the loop makes all walls one step.
            const auto targets = Dragdrop().BulkTextureTargets;
            for (const auto& r : targets) {
                mat.SetDropInfo(r);
                ApplyDropTexture(mat.DropInfo(), false);
            }
            Undo().EndRecording();
            QW_UICTL::UpdateUndoMenus();
        }
        if (redraw)
            QW_MAIN::RedrawView(3, false);
    }
    QW_UICTL::SetTextureResized(true);
}

} // namespace tessaline::MainWindow
