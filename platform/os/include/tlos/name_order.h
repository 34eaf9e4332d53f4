// The order in which the suite lists a folder: the order the file system of the platform its
// libraries were made for enumerates one. Library folders carry two-digit order prefixes that
// count on it, and which folder wins or is dropped past a limit follows from it; the file
// system here gives its entries in no fixed order.
//
// Names are compared code unit by code unit in UTF-16 after each unit is upper-cased by the
// simple case mapping (Latin, Greek, Cyrillic and full-width Latin letters); uncased scripts
// such as kana and kanji compare by their code. Names equal so folded (they cannot both exist
// there) fall back to their bytes, so the order is the same on every machine.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Below 0 when a comes first, 0 for the same name, above 0 when b does.
int CompareFolderNames(std::u16string_view a, std::u16string_view b);
// The same on UTF-8 names (bytes that are not UTF-8 count as U+FFFD).
int CompareFolderNames(std::string_view a, std::string_view b);

// Names held as UTF-16 strings of their own kind (QString), by their code units.
template <class S>
requires requires(const S& s) {
    s.utf16();
    s.size();
}
int CompareFolderNames(const S& a, const S& b) {
    auto view = [](const S& s) {
        return std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()),
                                   static_cast<std::size_t>(s.size()));
    };
    return CompareFolderNames(view(a), view(b));
}

struct FolderNameLess {
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        return CompareFolderNames(a, b) < 0;
    }
};

// Sorts entries into folder order by the name `name(entry)` gives.
template <class Container, class Name> void SortFolderEntries(Container& entries, Name name) {
    std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        return CompareFolderNames(name(a), name(b)) < 0;
    });
}

// Sorts names (std::string, QString) into folder order.
template <class Container> void SortFolderNames(Container& names) {
    SortFolderEntries(
        names, [](const auto& n) -> const auto& { return n; });
}

} // namespace platform
