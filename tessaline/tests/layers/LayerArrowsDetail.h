// What the four counts of the layers test share: the layered folders' sources, C++ tokens, the
// symbols' defining folders and the functions the headers declare.
#pragma once

#include "LayerArrows.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tessaline::layers {

std::string ReadWhole(const std::filesystem::path& p);
bool StartsWith(const std::string& s, const std::string& prefix);
bool EndsWith(const std::string& s, const std::string& suffix);

// Every source of the layered folders: its folder, its path inside the program's folder and its
// full path, in a stable order.
struct SourceFile {
    std::string folder, relative;
    std::filesystem::path path;
};
std::vector<SourceFile> LayeredSources(const std::filesystem::path& programDir);

struct Token {
    std::string text; // a string literal is "\"\"", a character literal "''"
    int line = 0;
};
// Comments and preprocessor lines are left out; literals become placeholders.
std::vector<Token> Tokenize(const std::string& s);
bool IsIdentChar(char c);
bool IsIdentifier(const std::string& t);
// The index of the token closing the bracket opened at `open`, or the last token.
size_t Closing(const std::vector<Token>& t, size_t open);
// Parameters in a list's tokens: commas outside any inner bracket, plus one.
int CountParameters(const std::vector<std::string>& parts);
// "a :: b :: c" at the end of [begin, end) joined, empty when it does not end in a name.
std::string TrailingQualifiedName(const std::vector<Token>& s, size_t begin, size_t end);

// The symbols' defining folders as bit masks over the folders' ranks.
struct SymbolIndex {
    std::unordered_map<std::string, uint32_t> strong, any;
    explicit SymbolIndex(const SymbolsByFolder& symbols) {
        for (const auto& [folder, s] : symbols) {
            const uint32_t bit = 1u << RankOf(folder);
            for (const std::string& name : s.strong) {
                strong[name] |= bit;
                any[name] |= bit;
            }
            for (const std::string& name : s.weak)
                any[name] |= bit;
        }
    }
    static uint32_t Find(const std::unordered_map<std::string, uint32_t>& m, const std::string& s) {
        const auto it = m.find(s);
        return it == m.end() ? 0 : it->second;
    }
};

inline int LowestRank(uint32_t mask) {
    for (int r = 0; r < 32; ++r)
        if (mask & (1u << r))
            return r;
    return -1;
}

// The functions each folder's headers declare: (name, parameters) to the folders and places.
struct DeclaredIn {
    std::string folder, where;
};
using DeclarationIndex = std::map<std::pair<std::string, int>, std::vector<DeclaredIn>>;
DeclarationIndex HeaderDeclarations(const std::filesystem::path& programDir);

// The folder a symbol belongs to: the one defining it once, else the lowest whose headers
// declare it (an inline function is defined in every object that uses it); empty when neither.
std::string OwnerOf(const std::string& symbol, const SymbolIndex& index,
                    const DeclarationIndex& declarations);

struct Resolver {
    SymbolIndex index;
    DeclarationIndex declarations;
};

void AddLowerDeclarationsWith(const Resolver& r, const SymbolsByFolder& symbols, Found& found);
std::string FillTargetWith(const HookFill& fill, const FillerObject& filler, const Resolver& r);
// How many entries the hook table has, how many are filled and how many a lower folder calls,
// by the layers of the caller and of what the entry reaches.
std::string HookFigures(const std::set<std::string>& entries,
                        const std::map<std::string, std::vector<HookUse>>& usesByFolder,
                        const std::map<std::string, std::set<std::string>>& targets);

} // namespace tessaline::layers
