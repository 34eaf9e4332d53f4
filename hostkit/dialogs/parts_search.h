// The parts search: the folder walk and its matching, apart from the dialogs that show it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hostkit {

// The engine's reader of a model file's two text attributes (260 and 1024 bytes).
using FileAttributeReader = int32_t (*)(const char* path, char* title, char* text);

// The walk stops at this many hits.
inline constexpr int kMaxSearchHits = 1000;

// Full width, katakana, upper case; the full-width blank as " "; both ends trimmed.
std::string NormalizeSearchText(std::string_view text);
// The non-empty words between blanks and tabs, in order.
std::vector<std::string> SplitSearchList(std::string_view text);
// Every (normalised) word occurs in the normalised text; an empty text never matches.
bool MatchesSearchWords(std::string_view text, const std::vector<std::string>& words);

struct PartsSearch {
    std::vector<std::string> words;     // normalised
    std::vector<std::string> fileTypes; // name endings, compared without regard to ASCII case
    FileAttributeReader readAttributes = nullptr;

    // Written by the walking thread; the counters may be read meanwhile, the hits only after.
    std::atomic<bool> cancelled{false};
    std::atomic<int> searched{0};
    std::atomic<int> found{0};
    std::vector<std::string> hits;

    // Walks the folder (a path ending with "/") and its subfolders; `update` is called for every
    // entry once a file has been counted. Hidden entries (a leading ".") are skipped and linked
    // folders are not followed, so a tree that links back into itself ends.
    void Walk(const std::string& folder, const std::function<void()>& update);
};

// The result file: "#" and the words as given, then one hit a line, CR LF.
std::string SearchResultText(std::string_view rawWords, const std::vector<std::string>& hits);

} // namespace hostkit
