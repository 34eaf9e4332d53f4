// What a drop carries from the palette or from another program: the palette item's file and a
// dropped file, images that cannot be pasted as they are turned into textures of the user's own
// texture folder on the way and selected in the palette; and the face textures taken off before
// a material is laid.
#include "materials/DroppedFiles.h"

#include "materials/MaterialsState.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteFolders.h"
#include "parts/CurrentSelection.h"
#include "shell/KxRegistClass.h"
#include "shell/QW_FileInfo.h"
#include "shell/QW_UTIL.h"
#include "shell/UserStore.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <surfacer/surfacer.h>
#include <tlos/msgbox.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tessaline::MainWindow {

namespace {

// An empty folder stays empty, so that joining a file name to it does not give a path at the root.
// Either kind of slash counts as an ending.
QString WithSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

bool Exists(const QString& path) {
    return QFileInfo::exists(path);
}

// The target's folder is created first, as it may not exist yet. The byte arrays are named locals
// because the engine gets raw pointers into them; callers treat a negative result as failure.
int32_t CreateTexture(const QString& source, const QString& target) {
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QByteArray s = source.toUtf8(), t = target.toUtf8();
    return VDSURFACER_CreateTexture(s.constData(), t.constData());
}

} // namespace

bool DragFileExists(const DragFile& info) {
    return Exists(WithSlash(info.folder) + info.name);
}

QString MyTextureFolder() {
    // Without a data folder there is no user's folder: never the file system's root.
    const QString data = KxRegist().DataDir();
    if (data.isEmpty() || data == QLatin1String("/"))
        return {};
    return UserFolderOf(WithSlash(data) + QStringLiteral("TEXTURE/99MYTX/"));
}

// Gives 1 when info is filled, or 0 when the selection lies outside the current list or a
// conversion fails. An item of kind 2 with more than 24 bits, say 32, is converted; folder, name
// and kind then describe the new file, while width, height and length keep the palette's values.
int32_t DragFileInfo(DragFile& info) {
    return rt::TrapFatal(QStringLiteral("MainWindow.DragFileInfo"), [&]() -> int32_t {
        PaletteClass& palette = PaletteModel();
        if (Materials().PalSelFile < 0 || Materials().PalSelFile >= palette.CurFileNum())
            return 0;
        info.folder = WithSlash(palette.CurFilePath(Materials().PalSelFile));
        info.name = palette.CurFileName(Materials().PalSelFile);
        info.width = palette.CurFileWidth(Materials().PalSelFile);
        info.height = palette.CurFileHeight(Materials().PalSelFile);
        info.length = palette.CurFileLength(Materials().PalSelFile);
        info.kind = palette.CurFileFormat(Materials().PalSelFile);
        if (info.kind == 2 && palette.CurFileBits(Materials().PalSelFile) > 24)
            return ConvertAndCopyTextureFile(info.folder, info.name, info.kind);
        return 1;
    });
}

// Writes the picture as a .ktb file in the user's texture folder and points folder, name and kind
// to it. They change only after the conversion has succeeded, so a return of 0 leaves the caller's
// values as they were.
int32_t ConvertAndCopyTextureFile(QString& folder, QString& name, int32_t& kind) {
    const QString source = WithSlash(folder) + name;
    if (MyTextureFolder().isEmpty())
        return 0;
    // Cuts off the last four characters as the extension: wood.bmp gives wood. The lower bound of
    // 0 matters for shorter names, because left() with a negative length would return the whole
    // name.
    const QString base = MyTextureFolder() + name.left(std::max<qsizetype>(name.size() - 4, 0));
    QString target = base + QStringLiteral(".ktb");
    if (Exists(target)) {
        target.clear();
        // Numbers are padded to two digits: when wood.ktb exists, wood_00.ktb, wood_01.ktb and so
        // on are tried up to wood_100.ktb. If these 101 names are taken too, target stays empty
        // and the conversion is given up.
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
    // The palette is turned to textures, the user's tab and a reset filter before the file is
    // selected, so that the selection works on the list meant to hold the new file.
    ShowPaletteKind(PaletteKind::Textures);
    SetMyTabCurrent();
    ResetFamilyFilter(PaletteKind::Textures);
    Mai_SelectPaletteFromFileName(target);
    return 1;
}

// Gives 1 when info is filled, and -1 without a dropped path, without a user's texture folder for
// an image, or when the conversion fails. Unlike ConvertAndCopyTextureFile it replaces a file of
// the same name.
int32_t DragFileInfoFromExplorer(DragFile& info) {
    return rt::TrapFatal(QStringLiteral("MainWindow.DragFileInfoFromExplorer"), [&]() -> int32_t {
        if (Materials().m_DroppedFilePath.isEmpty())
            return -1;
        const QString source = Materials().m_DroppedFilePath;
        QW_UTIL::SplitPath(source, info.folder, info.name);
        info.kind = QW_FileInfo::GetFileKind(source);
        if (QW_FileInfo::IsImageKind(info.kind)) {
            if (MyTextureFolder().isEmpty())
                return -1;
            const QString ext = QW_UTIL::GetLowerExtension(info.name);
            const QString target = MyTextureFolder() + info.name.left(info.name.size() - ext.size()) +
                                   QStringLiteral(".ktb");
            // A file dropped from the texture folder itself can be its own target, perhaps in
            // another letter case. Without this test the removal below would delete the very file
            // to be used.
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
                // From here on the dropped path is the converted file, which the palette selection
                // and the size reading below go by.
                Materials().m_DroppedFilePath = target;
                QW_UTIL::SplitPath(target, info.folder, info.name);
            }
            SetMyTabCurrent();
            ResetFamilyFilter(PaletteKind::Textures);
            Mai_SelectPaletteFromFileName(Materials().m_DroppedFilePath);
        }
        if (info.kind != 9 && info.kind != -1) {
            const QByteArray file = Materials().m_DroppedFilePath.toUtf8();
            int32_t bits = 0;
            Kxi_GetBmpSize(file.constData(), &info.width, &info.height, &bits, &info.length);
        }
        return 1;
    });
}

// Counts just the faces that had a texture, so 0 tells that the shape had none.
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

// Walks the whole tree below the part, depth first. A part without a model (-1) has no faces to
// clear, but its children are still visited.
void RemovePrimitiveTextureFromParts(int32_t part) {
    const int32_t model = Kxi_GetPartsModelIndex(part);
    if (model != -1)
        for (int32_t s = 0; s < Kxi_GetShapeNum(model); ++s)
            for (int32_t f = 0; f < Kxi_GetPrimitiveListNum(model, s); ++f)
                Kxi_RemovePrimitiveTexture(model, s, f);
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(part); ++i)
        RemovePrimitiveTextureFromParts(Kxi_GetChildPartsIndex(part, i));
}

} // namespace tessaline::MainWindow
