#include "corelink/mdStringArray.h"

#include "corelink/mdRegEx.h"

#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tlos/process.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace corelink {

namespace {

void AppendHex(std::string& out, unsigned byte) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%%%02X", byte & 0xFF);
    out += buf;
}

} // namespace

void mdStringArray::Sort() {
    // Each text is put into the code page once; the order is that code page's, without case.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(size());
    for (std::string& s : *this) {
        std::string key = acp::Encode(s);
        keyed.emplace_back(std::move(key), std::move(s));
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return acp::CompareCp932(a.first, b.first, true) < 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        (*this)[i] = std::move(keyed[i].second);
}

uint16_t SjisToEuc(uint16_t code) {
    if (code >= 161 && code <= 223)
        return uint16_t(0x8E00 + code);
    unsigned lead = code >> 8, trail = code & 0xFF;
    unsigned row = lead < 0xA0 ? 2 * (lead - 0x70) : 2 * (lead - 0xB0);
    unsigned col;
    if (trail < 0x9F) {
        row -= 1;
        col = trail < 0x7F ? trail - 0x1F : trail - 0x20;
    } else {
        col = trail - 0x7E;
    }
    return uint16_t(((row | 0x80) & 0xFF) << 8 | ((col | 0x80) & 0xFF));
}

std::string EscapeURL(std::string_view utf8) {
    return EscapeSystemBytes(acp::Encode(utf8), false);
}

std::string EscapeSystemBytes(std::string_view s, bool keepHalfWidthKana) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (acp::IsLeadByte(c)) {
            if (i + 1 >= s.size())
                break; // a lone lead byte at the end is dropped
            const uint16_t euc = SjisToEuc(uint16_t(c << 8 | static_cast<unsigned char>(s[++i])));
            AppendHex(out, euc >> 8);
            AppendHex(out, euc & 0xFF);
        } else if (c >= 161 && c <= 223 && keepHalfWidthKana) {
            AppendHex(out, c);
        } else if (c >= 161 && c <= 223) {
            const uint16_t euc = SjisToEuc(c);
            AppendHex(out, euc >> 8);
            AppendHex(out, euc & 0xFF);
        } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            out += char(c);
        } else {
            AppendHex(out, c);
        }
    }
    return out;
}

std::vector<std::string> BrowserCommand(std::string_view address, std::string_view extension,
                                        int& failure) {
    failure = 0;
    const mdRegEx reg;
    std::string type;
    if (reg.GetRegKey(platform::HKEY_CLASSES_ROOT, extension, type) != 0 || type.empty()) {
        failure = kBrowserNoFileType;
        return {};
    }
    std::string command;
    if ((reg.GetRegKey(platform::HKEY_CLASSES_ROOT, type + "\\shell\\open\\command", command) !=
             0 ||
         command.empty()) &&
        (reg.GetRegKey(platform::HKEY_CLASSES_ROOT, type + "\\shell\\read\\command", command) !=
             0 ||
         command.empty())) {
        failure = kBrowserNoCommand;
        return {};
    }
    if (const auto p = command.find("-nohome"); p != std::string::npos)
        command.erase(p);
    // The command ends where the placeholder stands (quoted or not): the address takes its place
    // and whatever followed it is cut off. The address stays one argument of its own, so that
    // nothing in it can add switches or name another program; without a placeholder it is the
    // last argument.
    std::vector<std::string> words = platform::SplitCommandLine(command);
    for (std::size_t i = 0; i < words.size(); ++i)
        if (const auto p = words[i].find("%1"); p != std::string::npos) {
            words[i] = words[i].substr(0, p) + std::string(address);
            words.resize(i + 1);
            return words;
        }
    words.emplace_back(address);
    return words;
}

int LaunchBrowser(std::string_view address, std::string_view extension) {
    int failure = 0;
    std::vector<std::string> words = BrowserCommand(address, extension, failure);
    if (words.empty()) {
        // Without a registered browser, the desktop's own opener serves.
        const int32_t rc = platform::ShellExecuteOpen(std::string(address));
        return rc > 32 ? 0 : failure;
    }
    int error = 0;
    if (platform::StartDetached(words.front(), words, {}, &error))
        return 0;
    switch (error) {
    case ENOMEM:
        return kBrowserNoResources;
    case ENOENT:
        return kBrowserFileNotFound;
    case ENOTDIR:
        return kBrowserPathNotFound;
    case ENOEXEC:
        return kBrowserBadFormat;
    default:
        return kBrowserOther;
    }
}

int OpenWebPage(std::string_view address, uint32_t owner) {
    const int rc = LaunchBrowser(address, ".htm");
    if (rc == 0)
        return 1;
    const char* text = "ページを表示できません。";
    switch (rc) {
    case kBrowserNoFileType:
    case kBrowserNoCommand:
        text = "ＷＥＢブラウザがインストールされていないため、\r\nページを表示できません。";
        break;
    case kBrowserNoResources:
        text = "メモリまたはリソースが不足しているため、\r\nページを表示できません。";
        break;
    case kBrowserFileNotFound:
    case kBrowserPathNotFound:
        text = "ＷＥＢブラウザが見つからないため、\r\nページを表示できません。";
        break;
    case kBrowserBadFormat:
        text = "ＷＥＢブラウザが破損しているため、\r\nページを表示できません。";
        break;
    default:
        break;
    }
    platform::ShowMessageBox(text, platform::MB_OK, "エラー", owner);
    return 0;
}

} // namespace corelink
