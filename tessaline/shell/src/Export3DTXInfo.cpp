#include "shell/Export3DTXInfo.h"

#include "shell/KxRegistClass.h"
#include "shell/MainWindow_programfiles.h"
#include "shell/ShellState.h"

#include <tlos/registry.h>

#include <QDir>
#include <QFile>

namespace tessaline {

void Export3DTXInfo::Update() {
    editions_.clear();
    // The products of the maker stand side by side under its key; ours is the last part of the
    // product key path.
    const QString path = KxRegist().RegPath();
    const qsizetype cut = path.lastIndexOf(u'\\');
    const QString maker = path.left(cut), own = path.mid(cut + 1);
    platform::HKEY key = 0;
    if (cut > 0 && platform::RegOpenKeyEx(platform::HKEY_LOCAL_MACHINE, maker.toUtf8().constData(), 0,
                                          platform::KEY_READ, &key) == platform::ERROR_SUCCESS) {
        char name[256];
        for (platform::DWORD i = 0;; ++i) {
            platform::DWORD size = sizeof name;
            if (platform::RegEnumKeyEx(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) !=
                platform::ERROR_SUCCESS)
                break;
            const QString product = QString::fromUtf8(name);
            if (product.compare(own, Qt::CaseInsensitive) == 0)
                continue;
            const QString folder = QString::fromStdString(platform::RegGetString(
                key, (product + QStringLiteral("\\Directories")).toStdString(), "InstallDir"));
            if (!folder.isEmpty() && QDir(folder).exists())
                editions_.append(folder);
        }
        platform::RegCloseKey(key);
    }
    converter_ = MainWindow::GetDxfConverterPath();
}

namespace MainWindow {
Export3DTXInfo& ExportInfo() {
    return Made(Shell().EarlierEditions);
}
} // namespace MainWindow

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::Export3DTXInfo>::operator()(
    tessaline::Export3DTXInfo* p) const {
    delete p;
}
