/*
 * Finds files below a folder whose name, or whose text attributes in the case of k3d files,
 * contain all the search words. Raw input is normalised, split into words and stored in a
 * PartsSearch, whose Walk then descends recursively and normalises each candidate text the same
 * way before comparing. The counters, the hits and the cancel flag are shared by all levels of the
 * recursion, and Walk doesn't reset them, so a new search needs a fresh object.
 */
#include "parts_search.h"

#include <tlos/acp.h>
#include <tlos/lcmap.h>
#include <tlos/name_order.h>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace hostkit {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool EndsWithNoCase(std::string_view s, std::string_view end) {
    if (end.size() > s.size())
        return false;
    return acp::ToUpperAscii(s.substr(s.size() - end.size())) == acp::ToUpperAscii(end);
}

} // namespace

std::string NormalizeSearchText(std::string_view text) {
    std::string s = platform::LCMapString(text, platform::LCMAP_FULLWIDTH |
                                                    platform::LCMAP_KATAKANA |
                                                    platform::LCMAP_UPPERCASE);
    // U+3000 takes three bytes in UTF-8, hence the length of 3.
    for (std::size_t p; (p = s.find("\u3000")) != std::string::npos;)
        s.replace(p, 3, " ");
    return std::string(Trim(s));
}

// Only ASCII blanks and tabs separate words, so a full-width blank splits only after
// NormalizeSearchText has replaced it. Runs of separators give no empty words: "a  b" yields "a"
// and "b".
std::vector<std::string> SplitSearchList(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t e = text.find_first_of(" \t", i);
        const std::string_view token =
            Trim(text.substr(i, e == std::string_view::npos ? std::string_view::npos : e - i));
        if (!token.empty())
            out.emplace_back(token);
        if (e == std::string_view::npos)
            break;
        i = e + 1;
    }
    return out;
}

// Only the text is normalised here, so the words must be already. An empty word list matches every
// non-empty text.
bool MatchesSearchWords(std::string_view text, const std::vector<std::string>& words) {
    if (text.empty())
        return false;
    // UTF-8 never finds a character inside another, so a byte search is character-aware.
    const std::string norm = NormalizeSearchText(text);
    return std::all_of(words.begin(), words.end(), [&](const std::string& w) {
        return norm.find(w) != std::string::npos;
    });
}

void PartsSearch::Walk(const std::string& folder, const std::function<void()>& update) {
    DIR* d = opendir(folder.c_str());
    if (!d)
        return;
    std::vector<std::string> names;
    while (dirent* e = readdir(d))
        names.emplace_back(e->d_name);
    // The folder is read completely and closed before descending, so deep trees don't hold one
    // open handle per level.
    closedir(d);
    platform::SortFolderNames(names);
    for (const std::string& name : names) {
        if (searched > 0) {
            if (update)
                update();
            // After a return here, each calling level meets the same condition at its next entry
            // and ends too.
            if (found >= kMaxSearchHits || cancelled)
                return;
        }
        if (name.empty() || name[0] == '.')
            continue;
        const std::string path = folder + name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0)
            continue;
        const bool link = S_ISLNK(st.st_mode);
        // stat replaces the link's own data with its target's: linked files are searched, dangling
        // links skipped.
        if (link && stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (!link)
                Walk(path + "/", update);
            continue;
        }
        if (!std::any_of(fileTypes.begin(), fileTypes.end(),
                         [&](const std::string& t) { return EndsWithNoCase(name, t); }))
            continue;
        ++searched;
        bool match = MatchesSearchWords(name, words);
        // Attributes are read only when the name didn't match. All words must occur in the title
        // or all in the text; one in each is no match.
        if (!match && readAttributes && EndsWithNoCase(path, "k3d")) {
            char title[260] = {}, text[1024] = {};
            if (readAttributes(path.c_str(), title, text) >= 0)
                match = MatchesSearchWords(std::string_view(title, strnlen(title, sizeof title)),
                                           words) ||
                        MatchesSearchWords(std::string_view(text, strnlen(text, sizeof text)),
                                           words);
        }
        if (match) {
            hits.push_back(path);
            ++found;
        }
    }
}

std::string SearchResultText(std::string_view rawWords, const std::vector<std::string>& hits) {
    std::string out = "#" + std::string(rawWords) + "\r\n";
    for (const std::string& h : hits)
        out += h + "\r\n";
    return out;
}

} // namespace hostkit
