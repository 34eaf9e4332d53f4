#include "materials/LightCopy.h"
#include "materials/MaterialsState.h"
#include "shell/ShellState.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <shell/KxRegistClass.h>
#include <shell/QW_PROC.h>
#include <shell/qw_main/settings.h>
#include <tlos/msgbox.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace tessaline::MainWindow {

struct LightCopyValues {
    QString LightCopySource;
    bool LightCopySet = false;
};

namespace {
LightCopyValues& Copy() {
    return Made(Materials().LightCopy);
}

void Notice(const QString& text) {
    rt::MsgBox(text, platform::MB_CANCELTRYCONTINUE, QStringLiteral("確認"));
}

QString Joined(const QString& folder, const QString& name) {
    return folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder + name
                                                                               : folder + u'/' + name;
}

// The engine reads the whole subtree of a model file it can open.
bool EngineOpens(const QString& path) {
    KxVec3 a{}, b{}, c{}, d{};
    return Kxi_GetBoundaryFromFileEx(QFile::encodeName(path).constData(), &a, &b, &c, &d) >= 0;
}
} // namespace

bool Kxb_GetPartsLighting(const QString& folder, const QString& name, int32_t) {
    Copy().LightCopySource = Joined(folder, name);
    Copy().LightCopySet = true;
    return true;
}

void Kxb_LightCopyClear() {
    Copy().LightCopySet = false;
}

bool Kxb_LightCopyFlag() {
    return Copy().LightCopySet;
}

// The exchange tool is taken only from where the suite installs it, never from the folder the
// program happened to be started in, and it is started by that full path.
QString LightToolPath() {
    const QString name = QString::fromLatin1(kLightToolName);
    for (const QString& folder : {KxRegist().ProgramDir(), QCoreApplication::applicationDirPath()}) {
        if (folder.isEmpty())
            continue;
        const QFileInfo fi(Joined(folder, name));
        if (fi.isFile() && fi.isExecutable())
            return fi.absoluteFilePath();
    }
    return QString();
}

QString LightExchangeResultPath() {
    QString folder = Shell().TempWorkDir;
    if (folder.isEmpty()) {
        char temp[1024] = {};
        Kxi_GetTempFolder(temp);
        folder = Joined(QString::fromUtf8(temp), QStringLiteral("~qwtempTessalux"));
    }
    return Joined(folder, QStringLiteral("~kexchng.tmp"));
}

bool Kxb_SetPartsLighting(const QString& folder, const QString& name) {
    if (!Copy().LightCopySet)
        return false;
    const QString result = LightExchangeResultPath();
    const QString target = Joined(folder, name);
    const QString tool = LightToolPath();
    if (tool.isEmpty()) {
        Notice(QStringLiteral("光源情報コピー用モジュール「") + QString::fromLatin1(kLightToolName) +
               QStringLiteral("」が見つかりませんでした。"));
        return false;
    }
    QFile::remove(result);
    QDir().mkpath(QFileInfo(result).absolutePath());
    // Each path is quoted with its own quotes escaped: a part file's name may hold blanks and
    // double quotes, and must reach the tool as one argument.
    QW_PROC::RunAndWait(tool, QW_PROC::QuotedArgument(tool) + QStringLiteral(" /exlight ") +
                                  QW_PROC::QuotedArgument(Copy().LightCopySource) + u' ' +
                                  QW_PROC::QuotedArgument(target) + u' ' +
                                  QW_PROC::QuotedArgument(result));
    // The target is replaced only by a complete model the engine can read, and in one step:
    // a failure at any point leaves it as it was.
    if (!QFileInfo(result).isFile() || !EngineOpens(result)) {
        Notice(QStringLiteral("光源情報コピーの為のテンポラリファイルが作成できませんでした。"));
        return false;
    }
    const QString staged = target + QStringLiteral(".~kexchng");
    QFile::remove(staged);
    if (!QFile::copy(result, staged) ||
        std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(staged);
        Notice(QStringLiteral("「") + target + QStringLiteral("」を置き換えられませんでした。"));
    }
    return false;
}

} // namespace tessaline::MainWindow

template <>
void tessaline::StateDeleter<tessaline::MainWindow::LightCopyValues>::operator()(
    tessaline::MainWindow::LightCopyValues* p) const {
    delete p;
}
