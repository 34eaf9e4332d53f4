// The colour files of the colours the palette lists, written in one go.
#include "documents/MainWindow_docs.h"

#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "ui/PaletteClass.h"

#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/rt_trap.h>
#include <tlos/atomic_file.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>

namespace tessaline::MainWindow {

namespace {

// Adds a half before cutting to a whole number, so 0.5 gives 127.5 + 0.5 = 128. The clamp takes
// what lies outside 0 to 1: 1.2 comes to 306 and ends as 255.
int Channel(float v) {
    return std::clamp(static_cast<int>(v * 255 + 0.5f), 0, 255);
}

// The colour's 64 x 64 picture as a Windows bitmap, the engine's colour data behind it.
void SaveColorFile(const QString& path, const KxColorInfo& info, const QString& name) {
    QImage sample(64, 64, QImage::Format_RGB32);
    sample.fill(QColor(Channel(info.diffuse[0]), Channel(info.diffuse[1]), Channel(info.diffuse[2])));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory first, so a failed encoding ends here before a file is
    // opened.
    if (!sample.save(&buffer, "BMP"))
        return;
    const QByteArray native = QFile::encodeName(path);
    platform::AtomicFile file(native.toStdString());
    if (!file.ok() || !file.Write(bytes.constData(), size_t(bytes.size())) || !file.Commit())
        return;
    int32_t w = 0, h = 0, bits = 0, length = 0;
    // Both engine calls work on the file by its path, so the bitmap has to be committed before
    // them. The length read from the bitmap goes to the save.
    Kxi_GetBmpSize(native.constData(), &w, &h, &bits, &length);
    Kxi_SaveColorFile(native.constData(), length, &info, name.toUtf8().constData());
}

} // namespace

void Mai_SaveUsingColors() {
    rt::TrapFatal(QStringLiteral("MainWindow.Mai_SaveUsingColors"), [] {
        const QString colours = KxRegist().DataDir() + QStringLiteral("COLOR");
        // Made before the dialog so that it has a folder to start in; it stays even when the user
        // cancels.
        QDir().mkpath(colours);
        ui::CommonDialogRequest r;
        r.kind = ui::CommonDialogKind::Folder;
        r.owner = MainWindowForm::InstanceIfLoaded();
        r.title = QStringLiteral("色ファイルの一括作成");
        r.fileName = colours;
        r.initialDir = colours;
        const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
        if (!reply.accepted || reply.paths.isEmpty())
            return;
        const QString folder = reply.paths.front();
        const PaletteClass& list = PaletteModel();
        for (int32_t i = 0; i < list.CurFileNum(); ++i) {
            // Cleared for each colour, so nothing of the one before can reach the next file.
            KxColorInfo info{};
            char engineName[KX_TEXT_CAPACITY] = {};
            const QString name = list.CurFileName(i);
            // The engine is asked with the list's value negated: an entry of 12 is asked for as
            // -12. A colour it can't give is skipped and the batch goes on.
            if (Kxi_GetColor(-list.CurFileLength(i), &info, engineName) != 0)
                continue;
            // The folder is made again when it went away during the batch.
            QDir().mkpath(folder);
            SaveColorFile(QDir(folder).filePath(name + QStringLiteral(".qwc")), info, name);
        }
    });
}

void MakeColorFileMenu_Click() {
    Mai_SaveUsingColors();
}

} // namespace tessaline::MainWindow
