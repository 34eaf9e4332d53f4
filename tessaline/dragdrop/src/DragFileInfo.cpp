// What a drop carries, by where the drag came from, with images that cannot be pasted as they are
// turned into textures of the user's own texture folder on the way.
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
#include "parts/CurrentSelection.h"
#include "shell/KxRegistClass.h"
#include "shell/QW_FileInfo.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/UserStore.h"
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
#include <qtforms/rt_trap.h>
#include <surfacer/surfacer.h>
#include <tlos/msgbox.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace tessaline::MainWindow {

namespace {

QString WithSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

bool Exists(const QString& path) {
    return QFileInfo::exists(path);
}

int32_t CreateTexture(const QString& source, const QString& target) {
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QByteArray s = source.toUtf8(), t = target.toUtf8();
    return VDSURFACER_CreateTexture(s.constData(), t.constData());
}

} // namespace

QString MyTextureFolder() {
    // Without a data folder there is no user's folder: never the file system's root.
    const QString data = KxRegist().DataDir();
    if (data.isEmpty() || data == QLatin1String("/"))
        return {};
    return UserFolderOf(WithSlash(data) + QStringLiteral("TEXTURE/99MYTX/"));
}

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

int32_t DragFileInfo(DragFile& info) {
    return rt::TrapFatal(QStringLiteral("MainWindow.DragFileInfo"), [&]() -> int32_t {
        PaletteClass& palette = PaletteModel();
        if (Dragdrop().m_PaletteItem < 0 || Dragdrop().m_PaletteItem >= palette.CurFileNum())
            return 0;
        info.folder = WithSlash(palette.CurFilePath(Dragdrop().m_PaletteItem));
        info.name = palette.CurFileName(Dragdrop().m_PaletteItem);
        info.width = palette.CurFileWidth(Dragdrop().m_PaletteItem);
        info.height = palette.CurFileHeight(Dragdrop().m_PaletteItem);
        info.length = palette.CurFileLength(Dragdrop().m_PaletteItem);
        info.kind = palette.CurFileFormat(Dragdrop().m_PaletteItem);
        if (info.kind == 2 && palette.CurFileBits(Dragdrop().m_PaletteItem) > 24)
            return ConvertAndCopyTextureFile(info.folder, info.name, info.kind);
        return 1;
    });
}

int32_t ConvertAndCopyTextureFile(QString& folder, QString& name, int32_t& kind) {
    const QString source = WithSlash(folder) + name;
    if (MyTextureFolder().isEmpty())
        return 0;
    const QString base = MyTextureFolder() + name.left(std::max<qsizetype>(name.size() - 4, 0));
    QString target = base + QStringLiteral(".ktb");
    if (Exists(target)) {
        target.clear();
        for (int n = 0; n <= 100; ++n) {
            const QString numbered = base + QStringLiteral("_%1.ktb").arg(n, 2, 10, QLatin1Char('0'));
            if (!Exists(numbered)) {
                target = numbered;
                break;
            }
        }
    }
    if (target.isEmpty()) {
        rt::MsgBox(QStringLiteral("貼り付けできない形式の画像のため変換が必要ですが、\r\n"
                                  "お気に入りに同名ファイルが大量にあるため、変換できません。\r\n"
                                  "お気に入りのファイルを整理してください。"),
                   platform::MB_CANCELTRYCONTINUE, QStringLiteral("確認"));
        return 0;
    }
    rt::MsgBox(QStringLiteral("貼り付けできない形式の画像のため、変換します。\r\nお気に入り/") +
                   QFileInfo(target).fileName() + QStringLiteral(" に保存します。"),
               platform::MB_CANCELTRYCONTINUE, QStringLiteral("確認"));
    if (CreateTexture(source, target) < 0)
        return 0;
    QW_UTIL::SplitPath(target, folder, name);
    kind = 3;
    ShowPaletteKind(PaletteKind::Textures);
    SetMyTabCurrent();
    ResetFamilyFilter(PaletteKind::Textures);
    Mai_SelectPaletteFromFileName(target);
    return 1;
}

int32_t DragFileInfoFromExplorer(DragFile& info) {
    return rt::TrapFatal(QStringLiteral("MainWindow.DragFileInfoFromExplorer"), [&]() -> int32_t {
        if (Dragdrop().m_DroppedFilePath.isEmpty())
            return -1;
        const QString source = Dragdrop().m_DroppedFilePath;
        QW_UTIL::SplitPath(source, info.folder, info.name);
        info.kind = QW_FileInfo::GetFileKind(source);
        if (QW_FileInfo::IsImageKind(info.kind)) {
            if (MyTextureFolder().isEmpty())
                return -1;
            const QString ext = QW_UTIL::GetLowerExtension(info.name);
            const QString target = MyTextureFolder() + info.name.left(info.name.size() - ext.size()) +
                                   QStringLiteral(".ktb");
            const bool differs = target.toLower() != source.toLower();
            if (differs && Exists(target))
                QFile::remove(target);
            if (info.kind == 3 || info.kind == 7) {
                if (differs) {
                    QDir().mkpath(MyTextureFolder());
                    QFile::copy(source, target);
                    QW_UTIL::SplitPath(target, info.folder, info.name);
                }
            } else {
                if (CreateTexture(source, target) < 0)
                    return -1;
                Dragdrop().m_DroppedFilePath = target;
                QW_UTIL::SplitPath(target, info.folder, info.name);
            }
            SetMyTabCurrent();
            ResetFamilyFilter(PaletteKind::Textures);
            Mai_SelectPaletteFromFileName(Dragdrop().m_DroppedFilePath);
        }
        if (info.kind != 9 && info.kind != -1) {
            const QByteArray file = Dragdrop().m_DroppedFilePath.toUtf8();
            int32_t bits = 0;
            Kxi_GetBmpSize(file.constData(), &info.width, &info.height, &bits, &info.length);
        }
        return 1;
    });
}

int32_t GetDragDropFileInfo(int16_t pane, float x, float y, DragFile& info) {
    int32_t result = -1;
    if (View().DragSource == 0 || View().DragSource == 3) {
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
            if (result == 0 && View().DragSource == 3)
                result = DragFileInfoFromExplorer(info);
        }
        if (View().DragSource == 3)
            SetDragSource(0);
        if (info.length > 0 && !Exists(WithSlash(info.folder) + info.name))
            result = -1;
        info.dropKind = Dragdrop().filetype;
        return result;
    }
    if (View().DragSource == 2) {
        result = DragFileInfoFromExplorer(info);
        info.dropKind = Dragdrop().filetype;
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

int32_t RemovePrimitiveTexture() {
    const auto& sel = CurrentSelection();
    int32_t count = 0;
    for (int32_t i = 0; i < Kxi_GetPrimitiveListNum(sel.ShapeModel, sel.ShapeNumber); ++i) {
        if (Kxi_GetPrimitiveTexture(sel.ShapeModel, sel.ShapeNumber, i) >= 0) {
            Kxi_RemovePrimitiveTexture(sel.ShapeModel, sel.ShapeNumber, i);
            ++count;
        }
    }
    return count;
}

void RemovePrimitiveTextureFromParts(int32_t part) {
    const int32_t model = Kxi_GetPartsModelIndex(part);
    if (model != -1)
        for (int32_t s = 0; s < Kxi_GetShapeNum(model); ++s)
            for (int32_t f = 0; f < Kxi_GetPrimitiveListNum(model, s); ++f)
                Kxi_RemovePrimitiveTexture(model, s, f);
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(part); ++i)
        RemovePrimitiveTextureFromParts(Kxi_GetChildPartsIndex(part, i));
}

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
