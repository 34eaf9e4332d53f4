#include "materials/Bak_Image.h"

#include "shell/KxRegistClass.h"
#include "materials/LibraryNames.h"
#include "materials/MaterialsState.h"
#include "shell/ShellState.h"
#include "shell/SplitLayout.h"
#include "view/ViewState.h"

#include <hostkit/Hostkit.h>
#include <kx3d/kx3d.h>
#include <shell/DBG_UTIL.h>
#include <shell/HostkitImports.h>
#include <shell/MainWindowForm.h>
#include <materials/qw_main/navi.h>
#include <shell/qw_main/settings.h>
#include <surfacer/surfacer.h>
#include <view/MainWindow_view.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <qtforms/PictureBox.h>

#include <map>
#include <string>

namespace tessaline {

// The file name of the picture kept in the model, the picture each bitmap in the work folder was
// last converted from, and the background set aside for a save.
struct BackImageValues {
    QString keptName;
    std::map<QString, QString> sourceOfBitmap;
    bool suspended = false;
    int32_t savedType = 0, savedMode = 0;
    QByteArray savedPath;
};

namespace {
BackImageValues& S() {
    return Made(Materials().BackImage);
}

QString WorkFile(const QString& name) {
    QString folder = Shell().TempWorkDir;
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString Ending(const QString& path) { return path.right(3).toLower(); }

void Trace(const QString& text) { DBG_UTIL::Trace(text); }

// The perspective pane's own colour, behind whatever the engine draws there.
void SetPerspectivePaneColour(int32_t colour) {
    if (!MainWindowForm::IsLoaded())
        return;
    auto& panes = MainWindowForm::Instance().DrawAreaPicture;
    if (panes.Exists(3) && panes(3).BackColor() != colour)
        panes(3).SetBackColor(colour);
}
} // namespace

QString Bak_Image::KeptImageName() { return S().keptName; }

QString Bak_Image::ChangeJpgtoBGbmp(const QString& path) {
    const QFileInfo source(path);
    const QString ext = source.suffix().toLower();
    const QString copy = WorkFile(QStringLiteral("ConvBackimg.jpg"));
    // The name with its extension changed to ".bmp", which becomes "_mbp_.bmp" or "_jpg_.bmp"
    // after those two extensions.
    QString target = WorkFile(source.completeBaseName() + QStringLiteral(".bmp"));
    if (ext == QLatin1String("mbp") || ext == QLatin1String("jpg")) {
        target.chop(4);
        target +=
            ext == QLatin1String("mbp") ? QStringLiteral("_mbp_.bmp") : QStringLiteral("_jpg_.bmp");
    }
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) {
        Trace(QStringLiteral("Bak_ChangeJpgtoBGbmp:") + path + QStringLiteral(" をコピーできません"));
        return QString();
    }
    const int32_t r = VDSURFACER_Jpeg2Bmp(Native(copy).constData(), Native(target).constData());
    QFile::remove(copy);
    return r < 0 ? QString() : target;
}

QString Bak_Image::SourceOfShownImage(const QString& shown) {
    // The bitmap's name alone names a file in the work folder, which is not the picture chosen;
    // an undo may show an earlier bitmap again.
    const auto& sources = S().sourceOfBitmap;
    if (const auto it = sources.find(shown); it != sources.end() && QFileInfo(it->second).isFile())
        return it->second;
    return RestoreImageExtension(shown);
}

QString Bak_Image::RestoreImageExtension(const QString& name) {
    QString n = name;
    // The converted names are always written in small letters: a bitmap of the user's own whose
    // name merely ends alike in capitals is that bitmap.
    n.replace(QStringLiteral("_mbp_.bmp"), QStringLiteral(".mbp"));
    n.replace(QStringLiteral("_jpg_.bmp"), QStringLiteral(".jpg"));
    return n;
}

bool Bak_Image::SetExtendBackImage(const QString& path) {
    auto fn = HOSTKIT_FN(SetExtendBackImage);
    if (!fn || fn(Native(path).constData()) != 1)
        return false;
    S().keptName = QFileInfo(path).fileName();
    return true;
}

QString Bak_Image::GetExtendBackImageFile() {
    const QString temp = WorkFile(QStringLiteral("backimgtemp.tmp"));
    QFile::remove(temp);
    auto fn = HOSTKIT_FN(GetExtendBackImage);
    std::string name;
    if (!fn || fn(Native(temp).constData(), &name) != 1)
        return QString();
    // The name comes from the model file: it must stay a name inside the work folder.
    const QString file = QString::fromStdString(name);
    if (!IsPlainName(file)) {
        QFile::remove(temp);
        Trace(QStringLiteral("Bak_GetExtBackImage:") + file + QStringLiteral(" は使えない名前です"));
        return QString();
    }
    const QString target = WorkFile(file);
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        Trace(QStringLiteral("Bak_GetExtBackImage:") + target + QStringLiteral(" に移せません"));
        return QString();
    }
    return target;
}

QString Bak_Image::ClearExtendBackImage(int32_t part) {
    if (auto fn = HOSTKIT_FN(ClearExtendBackImage))
        fn(part);
    // Only the whole model's block is the shown background: an imported part's block going
    // leaves the model's own kept picture, which the next save must still set aside.
    if (part == 0)
        S().keptName.clear();
    return QString();
}

bool Bak_Image::SetBackground(int32_t type, int32_t colour, const QString& path, int32_t mode,
                              bool keep, bool) {
    QString image = path;
    if (image.isEmpty())
        type = 0;
    if (type == 1) {
        const QFileInfo fi(image);
        if (!fi.isFile() || fi.isHidden()) {
            Trace(QStringLiteral("Bak_SetBackData:") + image + QStringLiteral(" アクセスエラー"));
            return false;
        }
    }
    const bool converted = type == 1 && (Ending(image) == QLatin1String("jpg") ||
                                         Ending(image) == QLatin1String("mbp"));
    if (type == 1 && Ending(image) == QLatin1String("mbp"))
        mode = 3;
    // Converted before anything else changes, so a picture that cannot be converted leaves the
    // model's kept picture and the shown background as they were.
    QString bitmap;
    if (converted) {
        bitmap = ChangeJpgtoBGbmp(image);
        if (bitmap.isEmpty()) {
            Trace(QStringLiteral("Bak_SetBackData:") + path + QStringLiteral(" の変換エラー"));
            return false;
        }
    }
    if (keep)
        ClearExtendBackImage(0);
    S().keptName.clear();
    if (converted) {
        if (mode == 3) {
            S().keptName = QFileInfo(image).fileName();
            if (keep)
                Bak_SetExtBackImage(image);
        }
        S().sourceOfBitmap[bitmap] = image;
        image = bitmap;
    }
    bool shown = false;
    int32_t engineMode = 0;
    const QByteArray native = Native(image);
    if (type == 1) {
        Kxi_ClearBackImage();
        if (Kxi_SetBackImage(native.constData()) == 0) {
            shown = true;
            engineMode = mode >= 0 && mode <= 3 ? mode : 0;
        }
    }
    Kxi_SetBackInfo(shown ? 1 : 0, engineMode, native.constData());
    if (colour != -1)
        Kxi_SetBackColor(3, colour);
    if (shown) {
        if (engineMode == 1 || engineMode == 3)
            ResetPerspectiveBackColor();
        else if (engineMode == 2)
            FitViewToBackImage();
    } else if (colour != -1) {
        SetPerspectivePaneColour(colour);
    }
    return true;
}

bool Bak_Image::RestoreExtendBackImage() {
    const QString path = GetExtendBackImageFile();
    if (path.isEmpty())
        return false;
    return SetBackground(1, -1, path, 3, false);
}

void Bak_Image::SuspendBackImage() {
    BackImageValues& s = S();
    if (s.keptName.isEmpty())
        return;
    char path[1024] = {};
    Kxi_GetBackInfo(&s.savedType, &s.savedMode, path);
    path[sizeof path - 1] = '\0';
    s.savedPath = path;
    s.suspended = true;
    Kxi_SetBackInfo(0, 0, "");
}

void Bak_Image::ResumeBackImage() {
    BackImageValues& s = S();
    if (s.keptName.isEmpty() || !s.suspended)
        return;
    Kxi_SetBackInfo(s.savedType, s.savedMode, s.savedPath.constData());
    s.suspended = false;
}

void Bak_Image::ResetPerspectiveBackColor() {
    // The pane's own colour only: the engine's background colour stays the one chosen.
    SetPerspectivePaneColour(kPictureBackColour);
}

void Bak_Image::FitViewToBackImage() {
    int32_t w = -1, h = -1;
    if (Kxi_GetBackImageSize(&w, &h) < 0 || w < 0 || h < 0 || !MainWindowForm::IsLoaded())
        return;
    MainWindowForm& f = MainWindowForm::Instance();
    view::SplitterModel& split = MainWindow::Split();
    const auto panes = view::ComputePaneRects(split, View().SplitType);
    const int palette = f.PalettePanel ? f.PalettePanel->height() : 0;
    const int status = f.statusBar() ? f.statusBar()->height() : 0;
    const int navi = Materials().NaviPanelWidth;
    // What the window has around the view besides the navigation panel, the palette panel and the
    // status bar (menus, tool bars, the view bars' strip); the window manager's frame lies outside
    // the size set here. The view shown then takes the picture's size.
    const auto around = [&](const view::PaneRect& pane) {
        return QSize(f.width() - pane.Width - navi, f.height() - pane.Height - palette - status);
    };
    if (View().SplitType == SplitLayout::FourPanes) {
        const int32_t totalW = panes[1].Width + panes[0].Width + split.BarWidth;
        if (totalW >= w)
            split.CrossX = int16_t(totalW - w);
        const int32_t totalH = panes[2].Height + panes[0].Height + split.BarWidth;
        if (totalH >= h)
            split.CrossY = int16_t(split.BarWidth + h);
        MainWindow::Mai_ResizeSplit(1);
    } else if (View().SplitType == SplitLayout::PlanAndPerspective) {
        const int32_t totalW = panes[3].Width + panes[2].Width + split.BarWidth;
        if (totalW >= w)
            split.CrossX = int16_t(totalW - w);
        f.resize(f.width(), h + around(panes[3]).height() + palette + status);
        MainWindow::Mai_ResizeSplit(1);
    } else if (const int16_t shown = SinglePaneOf(View().SplitType); shown >= 0) {
        const QSize extra = around(panes[static_cast<size_t>(shown)]);
        f.resize(w + extra.width() + navi, h + extra.height() + palette + status);
    }
}

bool Bak_Image::ReadBackgroundSettings(int32_t root, int32_t& type, QString& image,
                                       int32_t& colour) {
    type = -1;
    colour = -1;
    image.clear();
    Kxi_RegSetDefaultRoot(root);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key != 0) {
        int32_t v = 0;
        if (Kxi_RegCheckValue(key, "BGType") == 0 && Kxi_RegGetValueLong(key, "BGType", &v) == 0)
            type = v;
        QString text;
        if (Kxi_RegCheckValue(key, "BGImage") == 0 &&
            EngineRegistry::GetValueText(key, "BGImage", text) == 0)
            image = text;
        if (Kxi_RegCheckValue(key, "BGColor") == 0 && Kxi_RegGetValueLong(key, "BGColor", &v) == 0)
            colour = v;
        Kxi_RegCloseKey(key);
    }
    if (root == 0)
        Kxi_RegSetDefaultRoot(1);
    return (type == 1 && !image.isEmpty() && QFileInfo(image).isFile()) || (type == 0 && colour >= 0);
}

void Bak_Image::SaveBackgroundSettings(int32_t type, const QString& image, int32_t colour) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key == 0)
        return;
    Kxi_RegSetValueLong(key, "BGType", type);
    Kxi_RegSetValueString(key, "BGImage", image.toUtf8().constData());
    Kxi_RegSetValueLong(key, "BGColor", colour);
    Kxi_RegCloseKey(key);
}

bool Bak_Image::LoadBackgroundSettings(int32_t& type, QString& image, int32_t& colour) {
    if (ReadBackgroundSettings(1, type, image, colour))
        return true;
    if (ReadBackgroundSettings(0, type, image, colour)) {
        SaveBackgroundSettings(type, image, colour);
        return false;
    }
    type = 0;
    image.clear();
    colour = kDefaultColour;
    return false;
}

bool Bak_SetBackData(int32_t type, int32_t colour, const QString& path, int32_t mode, bool keep) {
    return Bak_Image::SetBackground(type, colour, path, mode, keep);
}
QString Bak_GetExtBackImage() { return Bak_Image::GetExtendBackImageFile(); }
bool Bak_SetExtBackImage(const QString& path) { return Bak_Image::SetExtendBackImage(path); }
QString Bak_ChangeJpgtoBGbmp(const QString& path) { return Bak_Image::ChangeJpgtoBGbmp(path); }

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::BackImageValues>::operator()(
    tessaline::BackImageValues* p) const {
    delete p;
}
