/*
 * Loads interface pictures and draws into picture boxes. LoadUiPicture and LayoutPalettePanel both
 * read their files through LoadPictureIfExists, which treats a missing file as a null pixmap and
 * an unreadable one as an rt::Error, so callers have to expect both.
 */
#include "shell/qw_main/pictures.h"

#include "shell/AppInfo.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"

#include <controls/ImageControl.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_error.h>

#include <QFileInfo>
#include <QPainter>

#include <cmath>

namespace tessaline::QW_MAIN {

namespace {
// The run time's number for a file that is no picture.
constexpr int32_t kErrInvalidPicture = 481;
} // namespace

QPixmap LoadPictureIfExists(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    // A folder cannot be read as a file at all.
    if (QFileInfo(path).isDir())
        throw rt::Error(rt::ErrPathFileAccess);
    QPixmap picture;
    if (!picture.load(path))
        throw rt::Error(kErrInvalidPicture, QStringLiteral("ピクチャが不正です。"));
    return picture;
}

// The whole path is lowered, not just the folder: "C:/App/Bitmap/Ok.bmp" becomes
// "c:/app/bitmap.dez/ok.bmp". Either kind of slash is matched.
QString SiblingEditionPicturePath(const QString& path) {
    QString lower = path.toLower();
    lower.replace(QStringLiteral("bitmap/"), QStringLiteral("bitmap.dez/"));
    lower.replace(QStringLiteral("bitmap\\"), QStringLiteral("bitmap.dez\\"));
    return lower;
}

QPixmap LoadUiPicture(const QString& path) {
    if (!path.isEmpty() && QFileInfo::exists(path) && App().ProductMode() != 0 &&
        App().IsTessaformSolo()) {
        // The sibling picture is optional; when it does not exist, the path as given is loaded.
        const QString own = SiblingEditionPicturePath(path);
        if (QFileInfo::exists(own))
            return LoadPictureIfExists(own);
    }
    return LoadPictureIfExists(path);
}

void CapturePictureBoxImage(PictureBox& source, PictureBox& work) {
    // The scale is in pixels here: the box's size, rounded as the scale would be.
    const int w = static_cast<int>(std::nearbyint(source.width()));
    const int h = static_cast<int>(std::nearbyint(source.height()));
    if (w <= 0 || h <= 0)
        return;
    // What the screen shows: the persistent image as the box paints it, overlays included.
    const QImage screen = source.grab(QRect(0, 0, w, h)).toImage().convertToFormat(
        source.Image().isNull() ? QImage::Format_RGB32 : source.Image().format());
    // The work box takes the same place and size, so its image lines up with the source.
    work.setGeometry(source.x(), source.y(), w, h);
    // A deep copy, so later drawing on one box's image does not show in the other.
    work.Image() = screen.copy();
    source.Image() = screen;
    source.Refresh();
}

void LayoutPalettePanel() {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowControls& c = MainWindow::Controls();
    if (!c.ExterPalette || !c.ExterPaletteImage.Exists(0) || !c.ExterPaletteImage.Exists(1))
        return;
    // Loaded once per run; a missing file is remembered as a null pixmap, and the panel then stays
    // untiled.
    static const QPixmap piece =
        LoadPictureIfExists(KxRegist().ProgramDir() + QStringLiteral("bitmap/palbase_walk.bmp"));
    if (piece.isNull())
        return;
    const controls::ImageControl& left = c.ExterPaletteImage(0);
    const int a = left.height(), b = left.x() + left.width(),
              cEdge = c.ExterPaletteImage(1).x();
    if (c.ExterPalette->Image().isNull())
        return;
    {
        // The block ends the painter before Refresh shows the image.
        QPainter p(&c.ExterPalette->Image());
        // Tiles the gap between the two end images. With b at 10 and cEdge at 100, 90 / 22 is 4,
        // so five pieces start at 10, 32, 54, 76 and 98; the last may run past cEdge, which leaves
        // no gap.
        for (int i = 0; i <= (cEdge - b) / 22; ++i)
            p.drawPixmap(QRect(b + 22 * i, 0, 22, a), piece);
    }
    c.ExterPalette->Refresh();
}

} // namespace tessaline::QW_MAIN
