// The colour files of the colours the palette lists, written in one go, and the dark parts of a
// script's colours made again after it was opened.
#include "materials/ColorFiles.h"

#include "materials/MaterialsState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/pictures.h"
#include "ui/DirSelectForm.h"
#include "ui/PaletteClass.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>

namespace tessaline::MainWindow {

namespace {

// Over the palette's first item image, where the user sees the colours.
void PlaceSampleWindow(MainWindowForm& form, PictureBox& box) {
    int left = 0, top = 0;
    const MainWindowControls& c = Controls();
    if (c.Picture1) {
        left = c.Picture1->x();
        top = c.Picture1->y();
    }
    if (c.Img.Exists(0)) {
        left += c.Img(0).x();
        top += c.Img(0).y();
    }
    if (form.PalettePanel)
        top += form.PalettePanel->y();
    box.setGeometry(left, top, 64, 64);
}

// The window's picture as a Windows bitmap, the engine's colour data behind it. A colour that
// cannot be written is passed over: the batch goes on.
void SaveWindowImage(PictureBox& box, const QString& path, const QString& name) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (box.Image().isNull() || !box.Image().save(&buffer, "BMP"))
        return;
    const QByteArray native = QFile::encodeName(path);
    // A failed write leaves an existing file of that name as it was.
    platform::AtomicFile file(native.toStdString());
    if (!file.ok() || !file.Write(bytes.constData(), size_t(bytes.size())) || !file.Commit())
        return;
    int32_t w = 0, h = 0, bits = 0, length = 0;
    Kxi_GetBmpSize(native.constData(), &w, &h, &bits, &length);
    Kxi_SaveColorFile(native.constData(), length, &Materials().CurrentColor,
                      name.toUtf8().constData());
}

// A colour name that would place its file outside the chosen folder.
bool LeavesFolder(const QString& name) {
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
           name.contains(QStringLiteral(".."));
}

} // namespace

void Mai_SaveUsingEachColor(QString& path, QString& name) {
    auto* form = MainWindowForm::InstanceIfLoaded();
    if (!form || !form->ColPicture)
        return;
    COL_MAIN::UpdateColorSample();
    if (form->SavePict)
        QW_MAIN::CapturePictureBoxImage(*form->ColPicture, *form->SavePict);
    SaveWindowImage(*form->ColPicture, path, name);
}

void Mai_SaveUsingColors() {
    rt::TrapFatal(QStringLiteral("MainWindow.Mai_SaveUsingColors"), [] {
        const QString data = KxRegist().DataDir();
        const QString colours = data.isEmpty() ? QString() : data + QStringLiteral("COLOR");
        if (!colours.isEmpty())
            QDir().mkpath(colours);
        QString folder = colours;
        if (DirSelectForm::GetSaveDir2(folder, 0) != 1 || folder.isEmpty())
            return;
        auto* form = MainWindowForm::InstanceIfLoaded();
        if (!form || !form->ColPicture)
            return;
        PictureBox& box = *form->ColPicture;

        PlaceSampleWindow(*form, box);
        box.show();
        box.raise();
        box.Refresh();
        Kxi_SetCheckerMode(1);
        Kxi_InitColorSample(reinterpret_cast<intptr_t>(&box), 64, 64);

        const KxColorInfo kept = Materials().CurrentColor;
        Materials().ColorSampleFlag = 1;
        // The window, the renderer and the current colour are put back however the batch ends.
        struct Restore {
            PictureBox& box;
            const KxColorInfo& kept;
            ~Restore() {
                Materials().ColorSampleFlag = 0;
                Kxi_TermColorSample(reinterpret_cast<intptr_t>(&box));
                COL_MAIN::SetCurrentColor(kept);
                box.hide();
            }
        } restore{box, kept};

        QStringList skipped;
        const PaletteClass& list = PaletteModel();
        for (int32_t i = 0; i < list.CurFileNum(); ++i) {
            char engineName[KX_TEXT_CAPACITY] = {};
            QString name = list.CurFileName(i);
            if (LeavesFolder(name)) {
                skipped << name;
                continue;
            }
            // A failed read would write the colour before it under this name.
            if (Kxi_GetColor(-list.CurFileLength(i), &Materials().CurrentColor, engineName) != 0)
                continue;
            // The folder is made again when it went away during the batch.
            QDir().mkpath(folder);
            QString path = folder + QStringLiteral("/") + name + QStringLiteral(".qwc");
            Mai_SaveUsingEachColor(path, name);
        }
        if (!skipped.isEmpty()) {
            QString text = QStringLiteral("次の色は名前にフォルダの区切りを含むため、"
                                          "色ファイルを作成しませんでした。\n");
            for (const QString& name : skipped)
                text += QStringLiteral("    「") + name + QStringLiteral("」\n");
            rt::MsgBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION,
                       Shell().AppProductName);
        }
    });
}

void Kxc_ColorInit() {
    char name[KX_TEXT_CAPACITY] = {};
    int32_t index = Kxi_GetTopColorIndex(name);
    if (index > 31)
        return;
    do {
        index = Kxi_GetNextColorIndex(name);
        if (index < 0)
            break;
        KxColorInfo c{};
        if (Kxi_GetColor(index, &c, name) != 0)
            break;
        const float brightness =
            std::min(std::max({c.ambient[0], c.ambient[1], c.ambient[2]}), 1.0f);
        COL_MAIN::ScaleToBrightness(c.diffuse, brightness, c.ambient);
        Kxi_SetColor(index, &c, name);
    } while (index <= 30);
}

void MakeColorFileMenu_Click() {
    Mai_SaveUsingColors();
}

} // namespace tessaline::MainWindow
