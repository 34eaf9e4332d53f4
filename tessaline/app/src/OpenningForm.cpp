#include "app/OpenningForm.h"
#include "app/StartupState.h"

#include "channel/CommandForm.h"
#include "shell/DBG_UTIL.h"
#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/command_line.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_screen.h>
#include <qtforms/rt_trap.h>
#include <tlos/acp.h>

#include <QDateTime>
#include <QDir>
#include <QLocale>

namespace tessaline {

namespace {
constexpr int32_t vbOKOnly = 0, vbInformation = 64;
const QString kStars = QString(47, u'*');

int32_t OpenKey(const char* subkey) { return Kxi_RegOpenKey(subkey); }

// The country of the user's locale, from the environment as the C library reads it.
QString LocaleCountry() {
    QString name = qEnvironmentVariable("LC_ALL");
    if (name.isEmpty())
        name = qEnvironmentVariable("LC_MESSAGES");
    if (name.isEmpty())
        name = qEnvironmentVariable("LANG");
    name = name.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return QString();
    QLocale loc(name);
    if (loc.language() == QLocale::C)
        return QString();
    return QLocale::territoryToString(loc.territory()).left(255);
}
} // namespace

OpenningForm::OpenningForm() : Form(QStringLiteral("OpenningForm")) {}

int32_t OpenningForm::BridgeFlag() {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = OpenKey("ExchangeInfo");
    int32_t value = 0;
    if (key && Kxi_RegCheckValue(key, "BridgeFlag") == 0)
        Kxi_RegGetValueLong(key, "BridgeFlag", &value);
    if (key)
        Kxi_RegCloseKey(key);
    return value;
}

void OpenningForm::SetBridgeFlag(int32_t value) {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = OpenKey("ExchangeInfo");
    if (!key)
        return;
    Kxi_RegSetValueLong(key, "BridgeFlag", value);
    Kxi_RegCloseKey(key);
}

void OpenningForm::Opn_LoadStatus(int16_t status, const QString& text) {
    (void)status;
    (void)text;
}

int16_t OpenningForm::RegisterApplication() {
    DBG_UTIL::Trace(QStringLiteral("アプリケーション登録開始"));
    // No jump list on this desktop: the registration step is skipped and logged.
    DBG_UTIL::Trace(QStringLiteral("アプリケーション登録終了"));
    return 0;
}

bool OpenningForm::CheckJapaneseLocale() {
    QString country = LocaleCountry();
    if (country.left(5) == QLatin1String("Japan"))
        return true;
    DBG_UTIL::Trace(QStringLiteral("日本語以外の言語が選択されている：") + country);
    rt::MsgBox(
        QStringLiteral("言語の設定（ロケール）が日本語以外に設定されています。") + QChar(13) +
            QStringLiteral("言語を「日本語」（ja_JP.UTF-8 など）に変更してから、再度") +
            Shell().AppProductName + QStringLiteral("を実行してください。"),
        vbOKOnly, Shell().AppProductName);
    return false;
}

void OpenningForm::LoadLoggingFlag() {
    SetApplicationLogging(false);
    int32_t key = 0;
    for (int32_t root : {1, 0}) {
        Kxi_RegSetDefaultRoot(root);
        key = OpenKey("Environment");
        if (key && Kxi_RegCheckValue(key, "Logging") == 0)
            break;
        if (key)
            Kxi_RegCloseKey(key);
        key = 0;
    }
    if (!key) {
        Kxi_RegSetDefaultRoot(1);
        return;
    }
    int32_t value = 0;
    Kxi_RegGetValueLong(key, "Logging", &value);
    Kxi_RegCloseKey(key);
    SetApplicationLogging(value != 0);
    Kxi_RegSetDefaultRoot(1);
}

void OpenningForm::Form_Load() {
    using QW_MAIN::AppLog;
    // Boxes without a title of their own carry the product name from the first step on (a
    // damaged settings file is told at the first registry read), not the executable's name.
    rt::SetAppTitle(Shell().AppProductName);
    QW_MAIN::SetRedrawLocked(false);
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    // The logs live in the application-data folder: when it cannot be made, the run time's
    // error box names the folder and the start ends, before anything is opened.
    try {
        DBG_UTIL::OpenSessionLog();
    } catch (const rt::Error& e) {
        rt::Err.Set(e);
        rt::HandleFatal(QStringLiteral("OpenningForm.Form_Load"));
        return;
    }
    RegisterApplication();
    CheckJapaneseLocale();
    LoadLoggingFlag();
    QW_MAIN::StartAppLog(KxRegist().AppDataDir() + QStringLiteral("3dcr.log"));
    AppLog(kStars);
    AppLog(QDateTime::currentDateTime().toString(
        QStringLiteral("'動作ログ：'yyyy/MM/dd HH:mm:ss")));
    AppLog(kStars);
    AppLog(QStringLiteral("カレントパス：") + QDir::currentPath());
    AppLog(QStringLiteral("OpeningForm Form_Load"));
    hide();

    Startup().StartPosition = 0;
    rt::TrapAndReport(
        [&] {
            AppLog(QStringLiteral("グラフィックチェック終了"));
            Startup().StartPosition = 1;
            Startup().StartPosition = 2;
            AppLog(QStringLiteral("プロダクトコードセット終了"));
            // Another running copy holds the lock: this one ends at once, silently. A file for
            // the running copy reaches it through its hand-off (tldde), not through a start.
            if (Kxi_CreateSynchroObject() != 0)
                rt::End(0);
            AppLog(QStringLiteral("二重起動チェック終了"));
            Startup().StartPosition = 3;
            if (BridgeFlag() != 0) {
                AppLog(QStringLiteral("BridgeFlag != 0 : Goto retry_point5"));
                SetSoundServerActive(false);
            } else {
                AppLog(QStringLiteral("retry_point3"));
                SetSoundServerActive(false);
                Startup().StartPosition = 4;
                AppLog(QStringLiteral("retry_point4"));
                AppLog(QStringLiteral("ActiveX参照作成終了"));
            }
            AppLog(QStringLiteral("retry_point5"));
            Startup().StartPosition = 5;
            Startup().StartPosition = 6;
            AppLog(QStringLiteral("retry_point6"));
            SetAppProductName(QStringLiteral("Tessalux"));
            setWindowTitle(Shell().AppProductName);
            SetVrmlMenusEnabled(false);
            AppLog(QStringLiteral("アイコン設定終了"));
            Startup().StartPosition = 7;

            SetDeveloperMode(false);
            // Told rather than looked for: decoded, the name would be that of another file.
            if (!Shell().UnreadableCommandLineFile.isEmpty())
                rt::MsgBox(u' ' + Shell().UnreadableCommandLineFile +
                               QStringLiteral("　のファイル名はシステムの文字コードで読み取れないため、"
                                              "開くことができません。"),
                           vbInformation, QStringLiteral("起動ファイル"));
            const QStringList& args = Shell().CommandLineArgs;
            if (!args.isEmpty()) {
                QString file;
                QW_MAIN::GetCommandLineFile(args, file);
                if (QW_MAIN::HasCommandLineSwitch(args, QStringLiteral("/dev")))
                    SetDeveloperMode(true);
                static const QStringList kKinds = {QStringLiteral(".qws"), QStringLiteral(".k3d"),
                                                   QStringLiteral(".qwm")};
                if (!file.isEmpty() && !kKinds.contains(file.right(4).toLower())) {
                    rt::MsgBox(QStringLiteral("不正なファイル名が渡されました ") + file,
                               vbInformation, QStringLiteral("起動ファイル"));
                    Kxi_ReleaseSynchroObject();
                    rt::End(0);
                }
            }
            AppLog(QStringLiteral("コマンドラインチェック終了"));
            SetScreenColorBits(static_cast<int16_t>(rt::ScreenBitsPixel()));
            Startup().StartPosition = 8;
            Opn_LoadStatus(0, QStringLiteral("ロードしています．．．"));
            AppLog(QStringLiteral("ロード開始"));
            CommandForm::InitCommandFom();
            bool direct = QW_MAIN::HasCommandLineSwitch(args, QStringLiteral("/direct"));
            CommandForm::SetModuleDisabled(direct ? 3 : 0);
            // A start without the menu program opens a new document; the file argument was
            // only checked above.
            if (CommandForm::GetModuleDisabled() & 1) {
                // Each step of the window's load and of its new document asks for every pane:
                // the panes are drawn once, when the window is ready.
                struct Deferred {
                    Deferred() { QW_MAIN::SetPaneDrawsDeferred(true); }
                    ~Deferred() { QW_MAIN::SetPaneDrawsDeferred(false); }
                } deferred;
                CommandForm::LoadMainDirect();
            }
            AppLog(QStringLiteral("OpenningForm Form_Load Exit"));
        },
        [&](const rt::Error& e) {
            AppLog(QStringLiteral("位置") + QString::number(Startup().StartPosition) +
                   QStringLiteral("： ENum=") + QString::number(e.Number()));
            if (Startup().StartPosition == 3 || Startup().StartPosition == 4) {
                AppLog(QStringLiteral("err_func Set BridgeFlag = -1"));
                SetBridgeFlag(-1);
            }
            rt::MsgBox(QStringLiteral("３Ｄ画面を起動できませんでした。") + QChar(10) +
                           QStringLiteral("もう一度起動しなおしてください。"),
                       vbInformation, QStringLiteral("Tessalux"));
            if (Startup().StartPosition > 1)
                Kxi_ReleaseSynchroObject();
            rt::End(0);
        });
}

} // namespace tessaline
