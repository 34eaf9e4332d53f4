/*
 * Opens pages, files and mail addresses with the program the registry names for them. The two
 * ShellOpenBy functions look up an open command, put the target into it, start it and return a
 * code from 0 to 7. OpenHtmlPage, OpenTextFile, OpenPdfFile and SendMailTo turn that code into a
 * message from their own table and return 1 on success or 0 after showing it. Codes 1 and 2 mean a
 * failed registry lookup, 3 to 7 a failed launch. The remaining functions serve the download
 * address, folder names and the length check of dialog text.
 */
#include "polyplug/shell_utils.h"

#include "polyplug/registry_utils.h"

#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tlos/process.h>

#include <cstdio>
#include <vector>

namespace polyplug {

namespace {
// The application name is the title of every message box of the program.
constexpr const char* kMessageTitle = "３Ｄ多角形プラグイン";
constexpr std::size_t kCommandBuffer = 520;

// Built on first use and shared by the setter and OpenPdfFile; it stays empty until
// SetPdfReaderDownloadAddress has been called.
std::string& PdfAddress() {
    static std::string address;
    return address;
}

bool EndsWithBlank(const std::string& s) {
    return !s.empty() && (s.back() == ' ' || s.back() == '\t');
}

// The command of `prefix` with the target as one whole argument: a quoted placeholder or a
// blank before the target makes it an argument of its own, otherwise it joins the last word
// as the text would. The target is never split or interpreted.
int RunWithTarget(const std::string& prefix, const std::string& target, bool ownArgument) {
    // Both lengths are counted in encoded form; a sum of 518 or more is refused with code 7 before
    // anything is started.
    if (acp::EncodedLength(prefix) + acp::EncodedLength(target) + 2 >= kCommandBuffer)
        return 7;
    std::vector<std::string> argv = platform::SplitCommandLine(prefix);
    // With the prefix "app.exe " the target becomes a second argument; with "app.exe /f:" it is
    // appended to the word "/f:". An empty command leaves the target as the only word.
    if (ownArgument || argv.empty() || EndsWithBlank(prefix))
        argv.push_back(target);
    else
        argv.back() += target;
    // WinExec reports success with a value above 31. Below that, 0 means no memory, 2 file not
    // found, 3 path not found and 11 a bad executable, and these select messages 3 to 6.
    const auto r = static_cast<int>(platform::WinExec(platform::BuildCommandLine(argv), 5));
    if (r == 0)
        return 3;
    if (r == 2)
        return 4;
    if (r == 3)
        return 5;
    if (r == 11)
        return 6;
    if (r < 32)
        return 7;
    return 0;
}

// The quoted placeholder is searched first, because the bare search would also match inside it and
// leave an open quote at the end of the prefix. Whatever follows the placeholder is dropped;
// without one, the target goes to the end of the command.
int OpenWithCommand(const std::string& command, const std::string& target) {
    const std::size_t quotedAt = command.find("\"%1\"");
    if (quotedAt != std::string::npos)
        return RunWithTarget(command.substr(0, quotedAt), target, true);
    const std::size_t bareAt = command.find("%1");
    if (bareAt != std::string::npos)
        return RunWithTarget(command.substr(0, bareAt), target, false);
    return RunWithTarget(command, target, false);
}

int Report(int code, const char* const messages[8]) {
    if (code == 0)
        return 1;
    // Codes outside 1 to 7 fall back to the general text in slot 7, so the index stays inside the
    // table.
    const char* text = messages[code < 1 || code > 7 ? 7 : code];
    platform::ShowMessageBox(text, platform::MB_OK, kMessageTitle);
    return 0;
}
} // namespace

// Two lookups in a row: the extension's default value names a class, and the open command is then
// read below that class. The separate codes 1 and 2 tell which of them failed.
int ShellOpenByExtension(const std::string& target, const std::string& extension) {
    std::string className;
    if (RegReadDefaultValue(extension, className, platform::HKEY_CLASSES_ROOT) != 0)
        return 1;
    std::string command;
    if (RegReadDefaultValue(className + "\\shell\\open\\command", command,
                            platform::HKEY_CLASSES_ROOT) != 0)
        return 2;
    return OpenWithCommand(command, target);
}

int ShellOpenByClass(const std::string& argument, const std::string& className) {
    std::string command;
    if (RegReadDefaultValue(className + "\\shell\\open\\command", command,
                            platform::HKEY_CLASSES_ROOT) != 0)
        return 2;
    return OpenWithCommand(command, argument);
}

int OpenHtmlPage(const std::string& address) {
    static const char* const messages[8] = {
        "",
        "ＷＥＢブラウザがインストールされていないため、\r\nページを表示できません。",
        "ＷＥＢブラウザがインストールされていないため、\r\nページを表示できません。",
        "メモリまたはリソースが不足しているため、\r\nページを表示できません。",
        "ＷＥＢブラウザが見つからないため、\r\nページを表示できません。",
        "ＷＥＢブラウザが見つからないため、\r\nページを表示できません。",
        "ＷＥＢブラウザが破損しているため、\r\nページを表示できません。",
        "ページを表示できません。"};
    return Report(ShellOpenByExtension(address, ".htm"), messages);
}

int OpenTextFile(const std::string& path) {
    static const char* const messages[8] = {
        "",
        "メモ帳がインストールされていないため、\r\nページを表示できません。",
        "メモ帳がインストールされていないため、\r\nページを表示できません。",
        "メモリまたはリソースが不足しているため、\r\nページを表示できません。",
        "メモ帳が見つからないため、\r\nページを表示できません。",
        "メモ帳が見つからないため、\r\nページを表示できません。",
        "メモ帳が破損しているため、\r\nページを表示できません。",
        "ページを表示できません。"};
    return Report(ShellOpenByExtension(path, ".txt"), messages);
}

int OpenPdfFile(const std::string& path) {
    // Composed on each call, since the address can change between calls. The string has to outlive
    // Report, because the table holds pointers into it.
    const std::string missing = "Acrobat Readerがインストールされていないため、\r\nファイルを表示で"
                                "きません。\r\nAcrobat Readerは以下のURLからダウンロードできます。"
                                "\r\n" +
                                PdfAddress();
    const char* const messages[8] = {
        "",
        missing.c_str(),
        missing.c_str(),
        "メモリまたはリソースが不足しているため、\r\nファイルを表示できません。",
        "Acrobat Readerが見つからないため、\r\nファイルを表示できません。",
        "Acrobat Readerが見つからないため、\r\nファイルを表示できません。",
        "Acrobat Readerが破損しているため、\r\nファイルを表示できません。",
        "ファイルを表示できません。"};
    return Report(ShellOpenByExtension(path, ".pdf"), messages);
}

int SendMailTo(const std::string& address) {
    static const char* const messages[8] = {
        "",
        "メーラーがインストールされていないため、\r\nメールの送信ができません。",
        "メーラーがインストールされていないため、\r\nメールの送信ができません。",
        "メモリまたはリソースが不足しているため、\r\nメールの送信ができません。",
        "メーラーが見つからないため、\r\nメールの送信ができません。",
        "メーラーが見つからないため、\r\nメールの送信ができません。",
        "メーラーが破損しているため、\r\nメールの送信ができません。",
        "メールの送信ができません。"};
    return Report(ShellOpenByClass(address, "mailto"), messages);
}

void SetPdfReaderDownloadAddress(std::string address) {
    PdfAddress() = std::move(address);
}

// offset is the index at which the file name starts, and the separator before it is dropped except
// after a drive colon. "C:\dir\a.txt" with offset 7 gives "C:\dir", while "C:\a.txt" with offset 3
// keeps "C:\". Input that is too short or an offset past the end leaves out unchanged.
void SetFolderPart(std::string& out, const char* path, std::uint16_t offset) {
    if (!path || offset < 2)
        return;
    const std::string p = path;
    if (p.size() < 3 || offset > p.size())
        return;
    const std::string buf = p.substr(0, 259);
    const std::size_t cut = buf.size() >= offset && buf[offset - 2] == ':' ? offset : offset - 1u;
    out = buf.substr(0, std::min(cut, buf.size()));
}

const char* MessageTitle() {
    return kMessageTitle;
}

void CDataExchange::Fail() {
    throw DataExchangeFailure{};
}

// The range is tested only when data travels from the controls to the members. Fail throws, so
// after a rejected text the limit below is not set and the rest of the caller's exchange is
// skipped.
void DDV_StringLength(CDataExchange& dx, const std::string& text, int min, int max) {
    const auto length = static_cast<long long>(acp::EncodedLength(text));
    if (dx.m_bSaveAndValidate) {
        if (length > max || length < min) {
            char message[160];
            std::snprintf(message, sizeof message, "%d 文字以上、%d文字以下で入力してください。",
                          min, max);
            platform::ShowMessageBox(message, platform::MB_ICONEXCLAMATION, kMessageTitle);
            dx.Fail();
        }
    }
    if (dx.m_limitLastEdit)
        dx.m_limitLastEdit(max);
}

} // namespace polyplug
