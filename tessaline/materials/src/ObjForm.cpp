#include "materials/ObjForm.h"

#include "materials/MaterialsState.h"

#include <controls/CommonControls.h>
#include <qtforms/rt_error.h>
#include <shell/KxRegistClass.h>
#include <shell/QW_UTIL.h>
#include <tlos/acp.h>
#include <tlos/name_order.h>

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace tessaline {

namespace {
// The list files of the palettes live beside the folders; this one name is never a folder.
bool Refused(const QString& path) { return path == QLatin1String("tabname.txt"); }
} // namespace

ObjForm& ObjForm::Instance() {
    return Made(Materials().FolderLister);
}

controls::ImageList& ObjForm::BarIcon(int16_t index) {
    if (index != 1)
        throw rt::Error(340);
    // The list outlives the windows; the pictures belong to the program folder named now.
    const QString folder = KxRegist().ProgramDir() + QStringLiteral("bitmap/statusbar/");
    if (!barIcon_ || barIconFolder_ != folder) {
        barIcon_ = std::make_shared<controls::ImageList>();
        barIcon_->LoadFiles(folder, {"null", "parts_m", "polygon"});
        // The picture of a DXF item in the palettes, which has no picture of its own.
        barIcon_->Add(QStringLiteral("DXF256"),
                      QImage(KxRegist().ProgramDir() + QStringLiteral("bitmap/DXF256.bmp")));
        barIconFolder_ = folder;
    }
    return *barIcon_;
}

const QPixmap& ObjForm::ErrImg() {
    if (errImg_.isNull()) {
        // A grey cell crossed in red; the cell's image stretches it to the cell.
        QPixmap p(64, 64);
        p.fill(QColor(170, 170, 170));
        QPainter g(&p);
        g.setPen(QPen(QColor(200, 40, 40), 2));
        g.drawLine(8, 8, p.width() - 8, p.height() - 8);
        g.drawLine(p.width() - 8, 8, 8, p.height() - 8);
        g.end();
        errImg_ = p;
    }
    return errImg_;
}

bool ObjForm::ListFolders(const QString& path) {
    QDir dir(path);
    if (path.isEmpty() || !dir.exists() || !QFileInfo(path).isReadable())
        return false;
    QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    platform::SortFolderEntries(entries, [](const QFileInfo& e) { return e.fileName(); });
    palDir_.clear();
    for (const QFileInfo& e : entries)
        palDir_.append(e.absoluteFilePath());
    return true;
}

bool ObjForm::SetPalettePath(const QString& path, bool withNames) {
    if (Refused(path)) {
        valid_ = false;
        return true;
    }
    if (!ListFolders(path))
        return false;
    if (withNames)
        SetTabNameList();
    valid_ = true;
    return true;
}

bool ObjForm::SetPaletteFile(const QString& path, const QString& patterns) {
    return SetPaletteFile2(path, patterns);
}

bool ObjForm::SetPaletteFile2(const QString& path, const QString& patterns) {
    palFile_.clear();
    if (Refused(path)) {
        valid_ = false;
        return false;
    }
    const QStringList list = SplitPatterns(patterns);
    if (!ListFolders(path))
        return false;
    for (const QString& p : list)
        AddPaletteFiles(path, p);
    valid_ = true;
    return true;
}

void ObjForm::AddPaletteFiles(const QString& path, const QString& pattern) {
    if (pattern.isEmpty())
        return;
    // Libraries written on Windows name their files in any letter case (QDir's name filters
    // ignore case unless told otherwise); hidden entries are left out, and nothing else: a
    // folder whose name matches is listed as a file is.
    QDir ci(path);
    ci.setFilter(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    ci.setNameFilters({pattern});
    for (const QString& name : ci.entryList()) {
        // The file list keeps itself sorted by name, without regard to case, in the code page's
        // order as the system's sorted lists are.
        auto it = std::lower_bound(
            palFile_.begin(), palFile_.end(), name, [](const QString& a, const QString& b) {
                return acp::CompareInCodePage(a.toStdString(), b.toStdString(), true) < 0;
            });
        palFile_.insert(it, name);
    }
}

QStringList ObjForm::SplitPatterns(const QString& list) {
    QStringList parts = list.split(u';');
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

void ObjForm::SetTabNameList() {
    tabNameList_.clear();
    for (const QString& d : palDir_)
        tabNameList_.append(GetTabName(d));
}

QString ObjForm::GetTabName(const QString& path) {
    if (path.isEmpty())
        return QString();
    // A caption is only ever asked of a folder's path.
    if (!path.contains(u'/') && !path.contains(u'\\'))
        throw rt::Error(rt::ErrInvalidCall);
    return WithoutOrderPrefix(QW_UTIL::GetFileNamePart(path));
}

QString ObjForm::WithoutOrderPrefix(QString name) {
    for (int n = 0; n < 2 && !name.isEmpty() && name[0].isDigit() && name[0].unicode() < 128; ++n)
        name.remove(0, 1);
    return name;
}

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::ObjForm>::operator()(
    tessaline::ObjForm* p) const {
    delete p;
}
