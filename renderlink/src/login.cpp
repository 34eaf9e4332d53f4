// The login flow, the first-use and login dialogs, the saved login with its one-day silent
// login, the login key and the news folder.
#include "CExEdit.h"
#include "dialogs.h"
#include "mdRasControl.h"
#include "library.h"
#include "mdMentalRayAccess.h"
#include "settings.h"

#include <corelink/mdRegEx.h>
#include <corelink/mdStringArray.h>
#include <corelink/stored_password.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tlos/run_folders.h>

#include <QLineEdit>
#include <QUuid>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace renderlink {

using classlib::ControlKind;
using namespace platform;

namespace {

constexpr int kPassword = 1001, kEmail = 1002, kRemember = 1003, kBuyPoints = 1018,
              kAddPoints = 1022, kNews = 1027, kChange = 1030, kForgot = 1031, kUsedPoints = 1032,
              kConnection = 1034, kVersion = 1044;
constexpr std::size_t kCapacity = 520;
constexpr const char* kCaptionService = "インターネットレンダリングサービス Prismora";

// Appended rather than joined with +: g++ 12 takes the moved sum for an overrun of the
// temporary (a false -Warray-bounds).
std::string ServiceSubKey(const char* sub) {
    return std::string(kServiceKey).append("\\").append(sub);
}

classlib::DialogTemplate LoginTemplate(bool corporate) {
    classlib::DialogTemplate t;
    t.id = corporate ? 25159 : 25156;
    t.caption = QStringLiteral("インターネットレンダリングサービス Prismoraにログイン");
    t.size = QSize(300, 200);
    const unsigned standardOnly = corporate ? classlib::kHidden : 0u;
    const unsigned corporateOnly = corporate ? 0u : classlib::kHidden;
    t.controls = {
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("メールアドレス(&M)："),
         QRect(10, 10, 70, 10)},
        {kEmail, ControlKind::Edit, QString(), QRect(84, 8, 130, 12)},
        {classlib::IDC_STATIC, ControlKind::Static, QStringLiteral("パスワード(&P)："),
         QRect(10, 26, 70, 10)},
        {kPassword, ControlKind::Edit, QString(), QRect(84, 24, 130, 12), classlib::kPassword},
        {kRemember, ControlKind::CheckBox, QStringLiteral("パスワードを覚えておく (&I)"),
         QRect(84, 40, 130, 10)},
        {kBuyPoints, ControlKind::PushButton, QStringLiteral("ポイントの購入"),
         QRect(222, 8, 70, 14), classlib::kDisabled | standardOnly},
        {kAddPoints, ControlKind::PushButton, QStringLiteral("ポイントの追加"),
         QRect(222, 24, 70, 14), classlib::kDisabled | standardOnly},
        {kChange, ControlKind::PushButton, QStringLiteral("登録内容の変更"),
         QRect(222, 40, 70, 14), classlib::kDisabled},
        {kForgot, ControlKind::PushButton, QStringLiteral("パスワードを忘れた"),
         QRect(222, 56, 70, 14)},
        {kUsedPoints, ControlKind::PushButton,
         corporate ? QStringLiteral("使用ポイントの確認")
                   : QStringLiteral("今月の使用ポイントの確認"),
         QRect(222, 72, 70, 14), classlib::kDisabled | corporateOnly},
        {kConnection, ControlKind::PushButton, QStringLiteral("接続の詳細設定(&D)"),
         QRect(10, 176, 80, 14), classlib::kHidden},
        {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("ログイン(&S)..."),
         QRect(170, 176, 60, 14)},
        {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル(&C)"),
         QRect(234, 176, 60, 14)},
        {classlib::IDC_STATIC, ControlKind::GroupBox, QStringLiteral("お知らせ"),
         QRect(10, 92, 284, 76)},
        {kNews, ControlKind::Custom, QString(), QRect(16, 102, 272, 62)},
        {kVersion, ControlKind::Static, QStringLiteral("Ver. 0.00"), QRect(10, 60, 100, 10)},
        {classlib::IDC_STATIC, ControlKind::Static,
         QStringLiteral("Prismora コーポレートエディション"), QRect(10, 76, 150, 10),
         corporateOnly},
    };
    return t;
}

classlib::DialogTemplate FirstTemplate() {
    classlib::DialogTemplate t;
    t.id = mdMentalRayFirstDialog::IDD;
    t.caption = QStringLiteral("インターネットレンダリングサービス Prismoraに登録");
    t.size = QSize(240, 90);
    t.controls = {
        {classlib::IDC_STATIC, ControlKind::Static,
         QStringLiteral("インターネットレンダリングサービスを利用するには登録が必要です。\n"
                        "初めてご利用の方は「初めてご利用の方」を、登録済みの方は"
                        "「すでに登録されている方」をクリックしてください。"),
         QRect(10, 8, 220, 40)},
        {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("初めてご利用の方(&F)..."),
         QRect(10, 60, 105, 16)},
        {1029, ControlKind::PushButton, QStringLiteral("すでに登録されている方(&O)..."),
         QRect(125, 60, 105, 16)},
        {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("ｷｬﾝｾﾙ"),
         QRect(10, 60, 10, 10), classlib::kHidden},
    };
    return t;
}

std::string ReadText(const corelink::mdRegEx& reg, HKEY k, const char* name, bool ok,
                     std::size_t size = kCapacity) {
    std::string v;
    return reg.GetRegStr(k, name, v, "", size, ok);
}

// Copies the files of source that match the pattern ("*" for all) into destination; single
// failures and folders are skipped.
void CopyFiles(const std::string& source, const std::string& destination,
               const std::string& pattern, bool failIfExists) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto options = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    if (pattern.empty() || pattern[0] != '*') {
        fs::copy_file(fs::path(source) / pattern, fs::path(destination) / pattern, options, ec);
        return;
    }
    const std::string suffix = pattern.substr(1) == ".*" ? std::string() : pattern.substr(1);
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const std::string name = it->path().filename().string();
        if (name.size() < suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::error_code one;
        fs::copy_file(it->path(), fs::path(destination) / name, options, one);
    }
}

bool PrepareNewsFolder() {
    RegKey machine = RegKey::Open(HKEY_LOCAL_MACHINE, kServiceKey);
    if (!machine.ok())
        return false;
    const corelink::mdRegEx reg;
    std::string common;
    RegKey updater = RegKey::Open(machine.get(), "Updater");
    if (updater.ok()) {
        const std::string source =
            JoinPath(NormalizeForeignPath(ReadText(reg, updater.get(), "InstallPath", true)), "news");
        // In this run's own folder: a fixed name in the shared temporary folder is one folder
        // for every user, which another could plant first or link elsewhere.
        const std::string& run = RunFolder("~renderlink");
        if (run.empty())
            return false;
        common = JoinPath(run, "VARDELLO_RendrixNews");
        MakeDirs(JoinPath(common, "news"));
        CopyFiles(source, JoinPath(common, "news"), "*.*", false);
    }
    RegKey dirs = RegKey::Create(HKEY_CURRENT_USER, ServiceSubKey("Directories"));
    if (!dirs.ok())
        return false;
    reg.SetRegStr(dirs.get(), "CommonDataDir", common, true);
    return true;
}

} // namespace

LibraryState& State() {
    static LibraryState state;
    return state;
}

std::string CreateLoginKeyText() {
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return {};
    char text[40];
    std::snprintf(text, sizeof text, "%08lX%04X%04x%02X%02X%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned long>(id.data1), id.data2, id.data3, id.data4[0],
                  id.data4[1], id.data4[2], id.data4[3], id.data4[4], id.data4[5], id.data4[6],
                  id.data4[7]);
    return text;
}

bool LoginTimeRecent(int64_t now) {
    RegKey key = RegKey::Open(HKEY_CURRENT_USER, kRenderInfoKey);
    const corelink::mdRegEx reg;
    const std::string scrambled = ReadText(reg, key.get(), "LoginTime", key.ok());
    if (scrambled.empty())
        return false;
    const std::string text = corelink::Unscramble(scrambled, kCapacity);
    char* end = nullptr;
    const long long then = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || end == text.c_str())
        return false;
    return (now - then) / 86400 < 1;
}

mdMentalRayFirstDialog::mdMentalRayFirstDialog(QWidget* parent)
    : TemplateDialog(FirstTemplate(), parent) {
    setObjectName(QStringLiteral("mdMentalRayFirstDialog"));
    OnCommandId(1029, [this] {
        alreadyRegistered = true;
        EndDialog(classlib::IDCANCEL);
    });
}

mdMentalRayLoginDialog::mdMentalRayLoginDialog(bool corporate, QWidget* parent)
    : TemplateDialog(LoginTemplate(corporate), parent), corporate_(corporate) {
    setObjectName(QStringLiteral("mdMentalRayLoginDialog"));
    OnCommandId(kForgot, [this] { OnForgotPassword(); });
    OnCommandId(kChange, [this] { OnChangeRegistration(); });
    OnCommandId(kAddPoints, [this] { OnAddPoints(); });
    OnCommandId(kUsedPoints, [this] { OnUsedPoints(); });
    OnCommandId(kBuyPoints, [] { corelink::OpenWebPage(LoadSettings().shopPage, 0); });
    OnCommandId(kConnection, [this] {
        mdRasControl dialog(this);
        dialog.DoModal();
    });
}

void mdMentalRayLoginDialog::LoadSavedLogin() {
    RegKey key = RegKey::Open(HKEY_CURRENT_USER, kRenderInfoKey);
    if (!key.ok())
        return;
    const corelink::mdRegEx reg;
    email = ReadText(reg, key.get(), "User", true, 256);
    remember = reg.GetRegInt(key.get(), "Save", 0, true) != 0;
    if (remember || keyBuffer)
        password =
            corelink::ReadStoredPassword(HKEY_CURRENT_USER, kRenderInfoKey, "Password", kCapacity);
}

void mdMentalRayLoginDialog::SaveLogin() const {
    RegKey key = RegKey::Create(HKEY_CURRENT_USER, kRenderInfoKey);
    if (!key.ok())
        return;
    const corelink::mdRegEx reg;
    reg.SetRegStr(key.get(), "User", email, true);
    reg.SetRegInt(key.get(), "Save", remember ? 1 : 0, true);
    if (remember || keyBuffer)
        corelink::WriteStoredPassword(HKEY_CURRENT_USER, kRenderInfoKey, "Password", password,
                                      kCapacity);
    reg.SetRegStr(key.get(), "LoginTime",
                  corelink::Scramble(std::to_string(static_cast<long long>(std::time(nullptr))),
                                     kCapacity),
                  true);
}

namespace {

// The login key logs in without the dialog, with the saved password: it is kept as a password
// is. One that an earlier version kept as it stands (32 hexadecimal characters, which no
// scrambled text of it and no keyring mark is) moves there on its first read.
std::string StoredLoginKey() {
    const std::string stored = RegGetString(HKEY_CURRENT_USER, kRenderInfoKey, "LoginKey");
    const bool asItStands =
        stored.size() == 32 &&
        std::all_of(stored.begin(), stored.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!asItStands)
        return corelink::ReadStoredPassword(HKEY_CURRENT_USER, kRenderInfoKey, "LoginKey",
                                            kCapacity);
    corelink::WriteStoredPassword(HKEY_CURRENT_USER, kRenderInfoKey, "LoginKey", stored, kCapacity);
    return stored;
}

} // namespace

void mdMentalRayLoginDialog::CreateLoginKey() {
    if (!keyBuffer)
        return;
    if (loginKey.empty())
        loginKey = CreateLoginKeyText();
    if (loginKey.empty())
        return;
    corelink::WriteStoredPassword(HKEY_CURRENT_USER, kRenderInfoKey, "LoginKey", loginKey,
                                  kCapacity);
}

bool mdMentalRayLoginDialog::KeyMatches(const char* buffer) const {
    if (!buffer || !*buffer)
        return false;
    const std::string stored = StoredLoginKey();
    return !stored.empty() && stored == buffer;
}

bool mdMentalRayLoginDialog::RecentLogin() {
    if (State().loggedInThisProcess)
        return true;
    if (!LoginTimeRecent(std::time(nullptr)))
        return false;
    RegKey key = RegKey::Open(HKEY_CURRENT_USER, kRenderInfoKey);
    const corelink::mdRegEx reg;
    email = ReadText(reg, key.get(), "User", key.ok(), 256);
    password = key.ok() ? corelink::ReadStoredPassword(HKEY_CURRENT_USER, kRenderInfoKey,
                                                       "Password", kCapacity)
                        : std::string();
    return true;
}

bool mdMentalRayLoginDialog::OnInitDialog() {
    if (afterRegistration) {
        SaveLogin();
    } else {
        LoadSavedLogin();
        if (!remember)
            password.clear();
    }
    SetItemText(kEmail, QString::fromStdString(email));
    SetItemText(kPassword, QString::fromStdString(password));
    CheckDlgButton(kRemember, remember ? classlib::BST_CHECKED : classlib::BST_UNCHECKED);
    {
        RegKey key = RegKey::Open(HKEY_LOCAL_MACHINE, ServiceSubKey("VersionInfo"));
        std::string version = ReadText(corelink::mdRegEx(), key.get(), "CurrentVersion", key.ok(), 33);
        const std::string full = "Ver " + version;
        const std::size_t dot = full.rfind('.');
        SetItemText(kVersion, dot == std::string::npos ? QString()
                                                       : QString::fromStdString(full.substr(0, dot)));
    }
    auto* mail = ItemAs<QLineEdit>(kEmail);
    (new CExEdit(mail))->SetMailMode();
    if (PrepareNewsFolder()) {
        if (QWidget* news = Item(kNews)) {
            news->setProperty("1", 10);
            news->setProperty("3", int(0x80000001u));
            news->setProperty("2", QStringLiteral("Rendering Service\\Rendrix"));
            news->setProperty("5", 1);
        }
    }
    connect(mail, &QLineEdit::textChanged, this, [this] { UpdateEnabling(); });
    connect(ItemAs<QLineEdit>(kPassword), &QLineEdit::textChanged, this, [this] { UpdateEnabling(); });
    UpdateEnabling();
    QWidget* focus = Item(classlib::IDOK);
    if (!remember && email.empty())
        focus = mail;
    else if (!remember && password.empty())
        focus = Item(kPassword);
    if (focus)
        focus->setFocus();
    return true;
}

void mdMentalRayLoginDialog::UpdateEnabling() {
    const bool haveMail = !GetItemText(kEmail).isEmpty();
    if (!haveMail) {
        EnableItem(kForgot, false);
        return;
    }
    EnableItem(kForgot, true);
    const bool havePassword = !GetItemText(kPassword).isEmpty();
    for (int id : {kBuyPoints, kAddPoints, kChange, kUsedPoints})
        EnableItem(id, havePassword);
}

void mdMentalRayLoginDialog::OnOK() {
    email = GetItemText(kEmail).toStdString();
    password = GetItemText(kPassword).toStdString();
    remember = IsDlgButtonChecked(kRemember) == classlib::BST_CHECKED;
    mdMentalRayAccess* access = Access();
    std::string message;
    if (access && access->agent().renderLogin2(email, password, message)) {
        State().loggedInThisProcess = true;
        CreateLoginKey();
        SaveLogin();
        EndDialog(classlib::IDOK);
        return;
    }
    const std::string text =
        access && access->LastError() == kErrorNoConnection
            ? "レンダリングサービスに接続できませんでした。"
        : !message.empty()
            ? message
            : "ログインに失敗しました。メールアドレス、パスワードに誤りがないか確認してください。";
    ShowMessageBox(text, MB_OK | MB_ICONSTOP, "エラー");
}

void mdMentalRayLoginDialog::OnForgotPassword() {
    const std::string mail = GetItemText(kEmail).toStdString();
    if (mail.empty()) {
        ShowMessageBox("メールアドレスを入力してください。", MB_OK | MB_ICONEXCLAMATION,
                       "パスワードを忘れた");
        return;
    }
    if (ShowMessageBox("登録されているメールアドレスにパスワードを送信します。\nよろしいですか。",
                       MB_YESNO | MB_ICONQUESTION, "パスワードを忘れた") != IDYES)
        return;
    mdMentalRayAccess* access = Access();
    bool accepted = true;
    std::string message;
    if (!access || !access->agent().forgetPassword(mail, accepted, message))
        ShowConnectionMessage();
    else if (accepted)
        ShowMessageBox("メールでパスワードを送信しました。", MB_OK | MB_ICONINFORMATION,
                       "パスワードを忘れた");
    else
        ShowRefusal(message);
}

int32_t LoginFlow(LibraryObject& object, char* loginKeyBuffer) {
    object.keyPath = kServiceKey;
    const bool corporate = LoadSettings().corporate;
    bool firstUsePath = false;
    for (;;) {
        mdMentalRayLoginDialog dialog(corporate);
        dialog.keyPath = object.keyPath;
        dialog.keyBuffer = loginKeyBuffer != nullptr;
        dialog.LoadSavedLogin();
        if (!corporate && dialog.email.empty()) {
            firstUsePath = true;
            for (bool decided = false; !decided;) {
                mdMentalRayFirstDialog first;
                const int code = first.DoModal();
                if (code == classlib::IDOK) {
                    mdMentalRayRegister reg;
                    if (reg.DoModal() != classlib::IDOK)
                        continue;
                    dialog.email = reg.email;
                    dialog.password = reg.password;
                    if (reg.resultMessageId == 12)
                        dialog.password.clear();
                    if (reg.resultMessageId == 16) {
                        dialog.email.clear();
                        dialog.password.clear();
                    }
                    dialog.afterRegistration = true;
                    decided = true;
                } else if (first.alreadyRegistered) {
                    decided = true;
                } else {
                    return 0;
                }
            }
        }
        int code = 0;
        if (dialog.RecentLogin() && dialog.KeyMatches(loginKeyBuffer)) {
            mdMentalRayAccess* access = Access();
            std::string message;
            if (access && access->agent().renderLogin2(dialog.email, dialog.password, message)) {
                code = classlib::IDOK;
            } else if (access && access->LastError() == kErrorNoConnection) {
                ShowMessageBox("接続できませんでした。", MB_OK, "エラー", object.parent);
                return 0;
            } else {
                code = dialog.DoModal();
                if (code != classlib::IDOK)
                    return 0;
            }
        } else {
            code = dialog.DoModal();
        }
        if (code == classlib::IDOK) {
            if (loginKeyBuffer && !dialog.loginKey.empty()) {
                std::snprintf(loginKeyBuffer, 33, "%s", dialog.loginKey.c_str());
            }
            return 1;
        }
        if (firstUsePath && dialog.email.empty())
            continue;
        return 0;
    }
}

} // namespace renderlink
