// Shell services around documents: the jump list, mail, the engine's text conversions, the
// programs associated with file kinds, the search paths and the copies of listed files.
#include "documents/DocumentsState.h"
#include "documents/HostkitShell.h"
#include "documents/qw_main_docs.h"
#include "shell/DBG_UTIL.h"
#include "shell/KxRegistClass.h"
#include "shell/QW_UTIL.h"
#include "shell/RegText.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tlos/process.h>

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QUrl>

namespace tessaline::QW_MAIN {

struct ShellServiceValues {
    bool jumpListAvailable = false;
};

namespace {
ShellServiceValues& Services() {
    return Made(Docs().ShellServices);
}

bool StartProgramDefault(const QString& program, const QStringList& args) {
    return QProcess::startDetached(program, args);
}
bool ShellOpenDefault(const QString& document) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(document));
}
bool Start(const QString& program, const QStringList& args) {
    return Docs().StartProgram ? Docs().StartProgram(program, args)
                               : StartProgramDefault(program, args);
}
bool Open(const QString& document) {
    return Docs().ShellOpen ? Docs().ShellOpen(document) : ShellOpenDefault(document);
}
} // namespace

void RegisterJumpList() {
    rt::TrapAndReport([] { Services().jumpListAvailable = Hostkit::HKIT_RegistJumpList() == 1; },
                      [](const rt::Error& e) {
                          Services().jumpListAvailable = false;
                          DBG_UTIL::Trace(
                              QStringLiteral("crdReg.dll呼び出しエラー(RegApp). Err.Number=") +
                              QString::number(e.Number()) + u':' + e.Description());
                      });
}

bool JumpListAvailable() {
    return Services().jumpListAvailable;
}

void AddToJumpList(const QString& path) {
    if (!Services().jumpListAvailable) {
        DBG_UTIL::Trace(QStringLiteral("crdReg.dllが無効のためAddRecent処理をスキップ"));
        return;
    }
    rt::TrapAndReport(
        [&] {
            const int32_t r = Hostkit::HKIT_AddJumpList(path);
            DBG_UTIL::Trace(QStringLiteral("AddToJumpList ret=") + QString::number(r) +
                            QStringLiteral(" [") + path + u']');
        },
        [](const rt::Error& e) {
            DBG_UTIL::Trace(QStringLiteral("crdReg.dll呼び出しエラー(AddRecent). Err.Number=") +
                            QString::number(e.Number()) + u':' + e.Description());
        });
}

bool SendMailWithFile(int32_t window, QString& attachment, QString& subject, QString& body,
                      QString& address, QString& name) {
    return Hostkit::SendK3DMail(window, address, name, subject, body, attachment) >= 0;
}

namespace {
// The engine takes and gives UTF-8 like every call of ours; it turns the text into the system
// code page itself where the product pages need it.
QString EngineText(int32_t (*convert)(const char*, char*), const QString& text) {
    char out[2048] = {};
    const std::string in = text.toStdString();
    if (in.size() * 9 + 1 > sizeof out) // room for the longest form the engine makes
        return text;
    if (convert(in.c_str(), out) != 0)
        return text;
    out[sizeof out - 1] = '\0';
    return QString::fromUtf8(out);
}
} // namespace

QString UrlEncodeByEngine(const QString& text) {
    return EngineText(Kxi_UrlEncode, text);
}
QString ExchangeKana(const QString& text) {
    return EngineText(Kxi_ExChangeKana, text);
}

void OpenWithAssociatedApp(const QString& path) {
    const QString message =
        QStringLiteral("関連付けられたアプリケーションが起動できません。") + QChar(10) +
        QStringLiteral("環境設定のアプリケーションとの関連付けを確認してください。");
    QString ext;
    for (int i = static_cast<int>(path.size()) - 1; i >= 1; --i)
        if (path[i] == u'.') {
            ext = path.mid(i);
            break;
        }
    if (ext == QLatin1String(".exe") || ext == QLatin1String(".EXE")) {
        rt::IgnoreErrors([&] { Start(path, {}); });
        return;
    }
    QString program;
    bool listed = false;
    if (Kxi_RegCheckKey("RunObject") == 0) {
        // Value names are matched with their letter case, so ".BMP" is not ".bmp".
        const int32_t key = Kxi_RegOpenKey("RunObject");
        char name[1024] = {}, data[1024] = {};
        for (int32_t i = 0; key && Kxi_RegEnumValueString(key, i, name, data) == 0; ++i) {
            name[sizeof name - 1] = data[sizeof data - 1] = '\0';
            if (QString::fromUtf8(name) == ext) {
                program = EngineRegistry::TrimBlanks(QString::fromUtf8(data));
                listed = true;
                break;
            }
        }
        Kxi_RegCloseKey(key);
    }
    // A listed extension with no program set is the user's "no program": nothing to start,
    // so the message, not the desktop's opener.
    if (listed) {
        if (program.isEmpty() || !Start(program, {EngineRegistry::TrimBlanks(path)}))
            rt::MsgBox(message, platform::MB_OK, Shell().AppProductName);
        return;
    }
    // Not listed: the shell's open, which follows the class root before the desktop's opener.
    const std::vector<std::string> command = platform::ClassRootOpenCommand(path.toStdString());
    if (!command.empty()) {
        QStringList args;
        for (size_t i = 1; i < command.size(); ++i)
            args << QString::fromStdString(command[i]);
        if (!Start(QString::fromStdString(command[0]), args))
            rt::MsgBox(message, platform::MB_OK, Shell().AppProductName);
        return;
    }
    if (!Open(path))
        rt::MsgBox(message, platform::MB_OK, Shell().AppProductName);
}

namespace {
// A stored search folder without the blanks around it, unless they belong to the name of the
// folder (a folder here may end in a blank, and the settings store it as the engine has it).
QString StoredSearchFolder(int32_t key, const QString& name) {
    QString stored;
    if (EngineRegistry::GetValueTextAsStored(key, name.toUtf8().constData(), stored) != 0)
        return QString();
    const QString trimmed = EngineRegistry::TrimBlanks(stored);
    if (trimmed == stored || platform::DirExists(platform::ResolveCase(
                                 QFile::encodeName(trimmed).toStdString())))
        return trimmed;
    return platform::DirExists(platform::ResolveCase(QFile::encodeName(stored).toStdString()))
               ? stored
               : trimmed;
}
} // namespace

void LoadSearchPaths() {
    Kxi_ClearSearchPath(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    if (!key)
        return;
    if (!documents::RegHasValue(key, QStringLiteral("SearchPathNum"))) {
        Kxi_RegSetValueLong(key, "SearchPathNum", 0);
        Kxi_RegCloseKey(key);
        return;
    }
    int32_t n = 0;
    Kxi_RegGetValueLong(key, "SearchPathNum", &n);
    QString previous;
    for (int32_t i = 0; i < n; ++i) {
        const QString name = QStringLiteral("SearchPath") + QString::number(i);
        // A missing entry repeats the one before it, as the engine's text read leaves it.
        if (documents::RegHasValue(key, name))
            previous = StoredSearchFolder(key, name);
        Kxi_SetSearchPath(1, i, QFile::encodeName(previous).constData());
    }
    Kxi_RegCloseKey(key);
}

namespace {
// The next sequential field: up to a comma or the line end, leading blanks skipped, one pair of
// double quotes removed.
bool NextField(QTextStream& in, QString& pending, QString& field) {
    while (pending.isEmpty()) {
        if (in.atEnd())
            return false;
        pending = in.readLine();
        if (!pending.isEmpty())
            break;
    }
    int i = 0;
    while (i < pending.size() && pending[i] == u' ')
        ++i;
    if (i < pending.size() && pending[i] == u'"') {
        const int close = static_cast<int>(pending.indexOf(u'"', i + 1));
        field = close < 0 ? pending.mid(i + 1) : pending.mid(i + 1, close - i - 1);
        const int comma = close < 0 ? -1 : static_cast<int>(pending.indexOf(u',', close));
        pending = comma < 0 ? QString() : pending.mid(comma + 1);
        return true;
    }
    const int comma = static_cast<int>(pending.indexOf(u',', i));
    field = comma < 0 ? pending.mid(i) : pending.mid(i, comma - i);
    pending = comma < 0 ? QString() : pending.mid(comma + 1);
    return true;
}
} // namespace

int32_t CopyListedFiles(const QString& folder, const QString& listFile) {
    QFile list(listFile);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QTextStream in(&list);
    QString pending, field;
    if (!NextField(in, pending, field))
        return -1;
    bool ok = false;
    const int count = field.trimmed().toShort(&ok);
    if (!ok)
        return -1;
    QString message = QStringLiteral("以下のファイルが見付かりません。") + QChar(10);
    bool missing = false;
    for (int i = 0; i < count; ++i) {
        if (!NextField(in, pending, field))
            return -1;
        // The path starts at the second character after the first blank; without a blank, at
        // the entry's second character.
        const int blank = static_cast<int>(field.indexOf(u' '));
        const QString source = field.mid(blank + 2);
        QString normal = source;
        normal.replace(u'\\', u'/');
        const QString name = normal.section(u'/', -1);
        // A hidden file is not among the folder's listed files: it counts as missing.
        if (QW_UTIL::PathExists(source, false, true)) {
            QString target = folder;
            if (!target.endsWith(u'/') && !target.endsWith(u'\\'))
                target += u'/';
            target += name;
            if (target != source) {
                // The file itself under another spelling of its path cannot be copied onto
                // itself; it must not be removed as the old target either.
                if (QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
                    return -1;
                QFile::remove(target);
                if (!QFile::copy(source, target))
                    return -1;
            }
        } else {
            message += QStringLiteral("    「") + name + QStringLiteral("」") + QChar(10);
            missing = true;
        }
    }
    if (missing)
        rt::MsgBox(message, platform::MB_CANCELTRYCONTINUE | platform::MB_ICONSTOP,
                   QStringLiteral("ファイルのコピー"));
    return 1;
}

} // namespace tessaline::QW_MAIN

template <>
void tessaline::StateDeleter<tessaline::QW_MAIN::ShellServiceValues>::operator()(
    tessaline::QW_MAIN::ShellServiceValues* p) const {
    delete p;
}
