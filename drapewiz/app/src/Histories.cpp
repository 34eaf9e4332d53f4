#include "drapewiz/Histories.h"

#include "drapewiz/AppState.h"

#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace drapewiz {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string TrimRight(std::string_view s) {
    const size_t end = s.find_last_not_of(kBlanks);
    return std::string(end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1));
}

std::string Trim(std::string_view s) {
    const size_t begin = s.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos)
        return {};
    return TrimRight(s.substr(begin));
}

// The lines of a text file in the system code page, as UTF-8, without their line ends. A line
// end is LF; a CR before it is left for the callers' trimming, as text mode would leave a
// second CR.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::string bytes;
    if (path.empty() || !platform::ReadFile(platform::ResolveCase(path), bytes))
        return false;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line(bytes.data() + pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(acp::Decode(line));
        pos = end + 1;
    }
    return true;
}

// The count line: a decimal number after optional blanks; 0 for anything else.
long ReadCount(const std::string& line) {
    const std::string t = Trim(line);
    if (t.empty())
        return 0;
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(t.c_str(), &end, 10);
    return errno == 0 && end != t.c_str() ? n : 0;
}

std::string LocalPath(const std::string& line) {
    return line.find('\\') != std::string::npos ? platform::NormalizeForeignPath(line) : line;
}

} // namespace

std::vector<std::string> ReadUsedWindows() {
    std::vector<std::string> kept;
    const std::string file = GetWizardPath(kUsedWindowsFile);
    if (file.empty())
        return kept;
    std::vector<std::string> lines;
    if (ReadLines(file, lines) && lines.size() >= 2 && ReadCount(lines[1]) > 0) {
        // The count only says whether the list is there; the lines present are the list.
        for (size_t i = 2; i < lines.size(); ++i) {
            const std::string path = platform::ResolveCase(LocalPath(TrimRight(lines[i])));
            if (!TrimRight(lines[i]).empty() && platform::FileExists(path))
                kept.push_back(path);
        }
    }
    // The main program writes the list afresh for every start; an old one must not linger.
    platform::RemoveAll(platform::ResolveCase(file));
    return kept;
}

bool ReadHistoryFile(const std::string& path, std::vector<std::string>& list) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines) || lines.size() < 2)
        return false;
    const long count = ReadCount(lines[1]);
    long read = 0;
    if (count > 0) {
        for (size_t i = 2; i < lines.size(); ++i) {
            // A final line end leaves no line behind it.
            if (i + 1 == lines.size() && lines[i].empty())
                break;
            list.push_back(TrimRight(lines[i]));
            ++read;
        }
    }
    return read == std::max(count, 0L);
}

bool WriteHistoryFile(const std::string& path, const std::string& title,
                      const std::vector<std::string>& list) {
    if (path.empty())
        return false;
    // The entry lines end in CR CR LF, as the lists have always been written; readers trim it.
    std::string text = acp::Encode(title) + "\r\n" + std::to_string(list.size()) + "\r\n";
    for (const std::string& entry : list)
        text += acp::Encode(entry) + "\r\r\n";
    platform::MakeDirs(platform::DirPart(path));
    return platform::WriteFileAtomic(path, text);
}

std::string HistoryUpper(const std::string& utf8) {
    std::string out = utf8;
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = char(c - 'a' + 'A');
        } else if (c == 0xEF && i + 2 < out.size() &&
                   static_cast<unsigned char>(out[i + 1]) == 0xBD) {
            // Full-width "ａ" to "ｚ" (U+FF41..FF5A) to "Ａ" to "Ｚ" (U+FF21..FF3A).
            const auto t = static_cast<unsigned char>(out[i + 2]);
            if (t >= 0x81 && t <= 0x9A) {
                out[i + 1] = char(0xBC);
                out[i + 2] = char(t + 0x20);
            }
            i += 2;
        }
    }
    return out;
}

void RemoveHistoryDuplicate(const std::string& path, const std::string& title,
                            const std::string& fullPath, std::vector<std::string>& list) {
    const std::string name = platform::FileNamePart(HistoryUpper(Trim(fullPath)));
    if (name.empty())
        return;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (platform::FileNamePart(*it) == name) {
            list.erase(it);
            break;
        }
    }
    WriteHistoryFile(path, title, list);
}

void AddHistoryEntry(std::vector<std::string>& list, const std::string& path,
                     const std::string& title, const std::string& fullPath) {
    const std::string entry = HistoryUpper(Trim(fullPath));
    if (entry.empty())
        return;
    list.insert(list.begin(), entry);
    if (list.size() > kHistoryLimit)
        list.resize(kHistoryLimit);
    WriteHistoryFile(path, title, list);
}

std::string ResolveHistoryEntry(const std::string& entry) {
    return platform::ResolveCase(LocalPath(entry));
}

std::string GetHistoryPath(const std::string& name) {
    if (App().appDataRoot.empty())
        return {};
    return platform::JoinPath(App().appDataRoot, std::string("Wizard/Drapewiz/") + name);
}

} // namespace drapewiz
