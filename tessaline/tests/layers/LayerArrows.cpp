#include "LayerArrows.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <unordered_map>

namespace fs = std::filesystem;

namespace tessaline::layers {

const std::vector<std::string>& FolderOrder() {
    static const std::vector<std::string> order{
        "shell",  "ui",        "parts",     "view",      "shapes",   "lighting", "channel",
        "output", "animation", "documents", "materials", "dragdrop", "app"};
    return order;
}

int RankOf(const std::string& folder) {
    const auto& order = FolderOrder();
    const auto it = std::find(order.begin(), order.end(), folder);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

std::string FolderOfPath(const std::string& relativePath) {
    const std::string first = relativePath.substr(0, relativePath.find('/'));
    return RankOf(first) >= 0 ? first : std::string();
}

const std::vector<Kind>& AllKinds() {
    static const std::vector<Kind> kinds{Kind::Includes, Kind::Symbols, Kind::Hooks,
                                         Kind::Declarations};
    return kinds;
}

std::string KindName(Kind kind) {
    switch (kind) {
    case Kind::Includes:
        return "includes";
    case Kind::Symbols:
        return "symbols";
    case Kind::Hooks:
        return "hooks";
    case Kind::Declarations:
        return "declarations";
    }
    return "";
}

bool Arrow::operator<(const Arrow& o) const {
    if (kind != o.kind)
        return kind < o.kind;
    if (from != o.from)
        return RankOf(from) < RankOf(o.from);
    return RankOf(to) < RankOf(o.to);
}

namespace {

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".inc";
}

std::string ReadWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every source of the layered folders: its folder, its path inside the program's folder and its
// full path, in a stable order.
struct SourceFile {
    std::string folder, relative;
    fs::path path;
};

std::vector<SourceFile> LayeredSources(const fs::path& programDir) {
    std::vector<SourceFile> out;
    for (const std::string& folder : FolderOrder()) {
        const fs::path dir = programDir / folder;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && IsSource(entry.path()))
                out.push_back({folder, fs::relative(entry.path(), programDir).generic_string(),
                               entry.path()});
    }
    std::sort(out.begin(), out.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.relative < b.relative; });
    return out;
}

// The folder an include's first path element names: the view's dialog and full-screen
// subfolders keep include folders of their own.
std::string OwnerOfInclude(const std::string& first) {
    if (first == "viewpoints" || first == "fullscreen")
        return "view";
    return first;
}

// ---- C++ tokens, for the headers' declarations and the hook table's users ----

struct Token {
    std::string text; // a string literal is "\"\"", a character literal "''"
    int line = 0;
};

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentifier(const std::string& t) {
    return !t.empty() && IsIdentStart(t[0]);
}

// Comments and preprocessor lines are left out; literals become placeholders.
std::vector<Token> Tokenize(const std::string& s) {
    static const char* const kTwo[] = {"::", "->", "==", "!=", "<=", ">=", "&&", "||", "+=",
                                       "-=", "*=", "/=", "|=", "&=", "^=", "%=", "<<", ">>"};
    std::vector<Token> out;
    int line = 1;
    bool lineStart = true;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && lineStart) {
            while (i < n && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') {
                    ++line;
                    ++i;
                }
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? n : end + 2;
            line += static_cast<int>(std::count(s.begin() + i, s.begin() + stop, '\n'));
            i = stop;
            continue;
        }
        if (IsIdentStart(c)) {
            size_t j = i;
            while (j < n && IsIdentChar(s[j]))
                ++j;
            const std::string word = s.substr(i, j - i);
            const bool rawPrefix =
                word == "R" || word == "u8R" || word == "LR" || word == "uR" || word == "UR";
            if (rawPrefix && j < n && s[j] == '"') {
                const size_t open = s.find('(', j);
                const std::string close = ")" + s.substr(j + 1, open - j - 1) + "\"";
                const size_t end =
                    open == std::string::npos ? std::string::npos : s.find(close, open);
                const size_t stop = end == std::string::npos ? n : end + close.size();
                out.push_back({"\"\"", line});
                line += static_cast<int>(std::count(s.begin() + i, s.begin() + stop, '\n'));
                i = stop;
                continue;
            }
            out.push_back({word, line});
            i = j;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < n && (IsIdentChar(s[j]) || s[j] == '.' || s[j] == '\''))
                ++j;
            out.push_back({s.substr(i, j - i), line});
            i = j;
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < n && s[j] != c && s[j] != '\n')
                j += s[j] == '\\' ? 2 : 1;
            out.push_back({std::string(2, c), line});
            i = std::min(n, j + 1);
            continue;
        }
        std::string punct(1, c);
        for (const char* two : kTwo)
            if (s.compare(i, 2, two) == 0)
                punct = two;
        out.push_back({punct, line});
        i += punct.size();
    }
    return out;
}

// The index of the token closing the bracket opened at `open`, or the last token.
size_t Closing(const std::vector<Token>& t, size_t open) {
    const std::string& o = t[open].text;
    const std::string c = o == "(" ? ")" : o == "[" ? "]" : "}";
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].text == o)
            ++depth;
        else if (t[i].text == c && --depth == 0)
            return i;
    }
    return t.size() - 1;
}

// Parameters in a list's tokens (or text): commas outside any inner bracket, plus one.
int CountParameters(const std::vector<std::string>& parts) {
    if (parts.empty() || (parts.size() == 1 && parts[0] == "void"))
        return 0;
    int depth = 0, count = 1;
    for (const std::string& p : parts) {
        if (p == "(" || p == "[" || p == "{" || p == "<")
            ++depth;
        else if (p == ")" || p == "]" || p == "}" || p == ">")
            depth = std::max(0, depth - 1);
        else if (p == ">>")
            depth = std::max(0, depth - 2);
        else if (p == "," && depth == 0)
            ++count;
    }
    return count;
}

const std::set<std::string>& NotANameBeforeParameters() {
    static const std::set<std::string> words{
        "void",     "int",      "bool",     "char",     "short",         "long",
        "float",    "double",   "unsigned", "signed",   "auto",          "decltype",
        "sizeof",   "alignof",  "alignas",  "noexcept", "return",        "static_assert",
        "if",       "while",    "for",      "switch",   "const",         "volatile",
        "typename", "explicit", "requires", "throw",    "__attribute__", "__declspec",
        "operator"};
    return words;
}

bool IsMacroName(const std::string& t) {
    if (t.size() < 2 || !std::isupper(static_cast<unsigned char>(t[0])))
        return false;
    return std::all_of(t.begin(), t.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) ||
               std::isdigit(static_cast<unsigned char>(c)) || c == '_';
    });
}

// Leading "template <...>" removed.
size_t AfterTemplateHead(const std::vector<Token>& s, size_t i) {
    while (i + 1 < s.size() && s[i].text == "template" && s[i + 1].text == "<") {
        int depth = 0;
        size_t j = i + 1;
        for (; j < s.size(); ++j) {
            if (s[j].text == "<")
                ++depth;
            else if (s[j].text == ">" && --depth == 0)
                break;
            else if (s[j].text == ">>" && (depth -= 2) <= 0)
                break;
        }
        i = j + 1;
    }
    return i;
}

// "a :: b :: c" at the end of [begin, end) joined, empty when it does not end in a name.
std::string TrailingQualifiedName(const std::vector<Token>& s, size_t begin, size_t end) {
    std::string name;
    size_t k = end;
    while (k > begin && IsIdentifier(s[k - 1].text)) {
        name = s[k - 1].text + (name.empty() ? "" : "::" + name);
        if (k - 1 > begin && s[k - 2].text == "::")
            k -= 2;
        else
            break;
    }
    return name;
}

struct Scope {
    std::string name;  // empty for a block that adds no name (extern "C")
    bool named = true; // false inside an anonymous namespace or an unnamed class
};

// What a statement before "{" opens: a namespace, a class or a linkage block; false for a
// function body, an enum or an initializer.
bool OpensScope(const std::vector<Token>& s, Scope& scope) {
    size_t i = AfterTemplateHead(s, 0);
    if (i < s.size() && s[i].text == "inline")
        ++i;
    if (i < s.size() && s[i].text == "namespace") {
        std::string name;
        for (size_t j = i + 1; j < s.size(); ++j)
            name += s[j].text;
        scope = {name, !name.empty()};
        return true;
    }
    if (s.size() == 2 && s[0].text == "extern" && s[1].text == "\"\"") {
        scope = {"", true};
        return true;
    }
    for (size_t k = i; k < s.size(); ++k) {
        const std::string& t = s[k].text;
        if (t == "(" || t == "=")
            return false;
        if (t != "class" && t != "struct" && t != "union")
            continue;
        if (k > 0 && (s[k - 1].text == "enum" || s[k - 1].text == "<" || s[k - 1].text == ","))
            return false;
        size_t end = k + 1;
        while (end < s.size() && s[end].text != ":")
            ++end;
        size_t last = end;
        if (last > k + 1 && s[last - 1].text == "final")
            --last;
        const std::string name = TrailingQualifiedName(s, k + 1, last);
        scope = {name, !name.empty()};
        return true;
    }
    return false;
}

bool AllNamed(const std::vector<Scope>& scopes) {
    return std::all_of(scopes.begin(), scopes.end(), [](const Scope& s) { return s.named; });
}

std::string ScopePrefix(const std::vector<Scope>& scopes) {
    std::string prefix;
    for (const Scope& s : scopes)
        if (!s.name.empty())
            prefix += s.name + "::";
    return prefix;
}

// A function declared (or defined inline) by one statement at namespace or class level.
void RecordDeclaration(const std::vector<Token>& s, const std::vector<Scope>& scopes,
                       std::vector<Declaration>& out) {
    size_t i = AfterTemplateHead(s, 0);
    // Macros that stand in front of a declaration (Q_PROPERTY(...), TL_EXPORT(...)).
    while (i + 1 < s.size() && IsMacroName(s[i].text) && s[i + 1].text == "(")
        i = Closing(s, i + 1) + 1;
    if (i >= s.size())
        return;
    static const std::set<std::string> skipped{"typedef", "using", "friend", "static_assert"};
    if (skipped.count(s[i].text))
        return;
    int angle = 0;
    size_t paren = s.size();
    for (size_t j = i; j < s.size() && paren == s.size(); ++j) {
        const std::string& t = s[j].text;
        if (t == "<")
            ++angle;
        else if (t == ">" && angle > 0)
            --angle;
        else if (t == ">>")
            angle = std::max(0, angle - 2);
        else if (t == "=" && angle == 0)
            return; // a variable with its initializer
        else if (t == "(" && angle == 0)
            paren = j;
    }
    if (paren == s.size() || paren == i)
        return;
    std::string name;
    size_t nameStart = paren - 1;
    if (s[paren - 1].text == "operator" && paren + 2 < s.size() && s[paren + 1].text == ")") {
        name = "operator()";
        paren += 2;
        if (s[paren].text != "(")
            return;
    } else {
        size_t op = paren;
        for (size_t j = i; j < paren; ++j)
            if (s[j].text == "operator")
                op = j;
        if (op < paren) {
            name = "operator";
            for (size_t j = op + 1; j < paren; ++j)
                name += (IsIdentifier(s[j].text) ? " " : "") + s[j].text;
            nameStart = op;
        } else {
            const std::string& word = s[paren - 1].text;
            if (!IsIdentifier(word) || NotANameBeforeParameters().count(word))
                return;
            name = word;
            if (nameStart > i && s[nameStart - 1].text == "~") {
                name = "~" + name;
                --nameStart;
            }
        }
    }
    if (paren + 1 < s.size()) {
        const std::string& next = s[paren + 1].text;
        if (next == "*" || next == "&" || next == "^")
            return; // a pointer to a function, not a function
    }
    const std::string qualifier = nameStart > i && s[nameStart - 1].text == "::"
                                      ? TrailingQualifiedName(s, i, nameStart - 1)
                                      : std::string();
    const size_t close = Closing(s, paren);
    std::vector<std::string> params;
    for (size_t j = paren + 1; j < close; ++j)
        params.push_back(s[j].text);
    out.push_back({ScopePrefix(scopes) + (qualifier.empty() ? "" : qualifier + "::") + name,
                   CountParameters(params), s[nameStart].line});
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string WithoutAbiTags(std::string s) {
    for (size_t p; (p = s.find("[abi:")) != std::string::npos;)
        s.erase(p, s.find(']', p) - p + 1);
    return s;
}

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

int LowestRank(uint32_t mask) {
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

DeclarationIndex HeaderDeclarations(const fs::path& programDir) {
    DeclarationIndex index;
    for (const SourceFile& f : LayeredSources(programDir)) {
        if (f.path.extension() != ".h")
            continue;
        for (const Declaration& d : DeclaredFunctions(ReadWhole(f.path)))
            index[{d.name, d.parameters}].push_back(
                {f.folder, f.relative + ":" + std::to_string(d.line)});
    }
    return index;
}

// The folder a symbol belongs to: the one defining it once, else the lowest whose headers
// declare it (an inline function is defined in every object that uses it); empty when neither.
std::string OwnerOf(const std::string& symbol, const SymbolIndex& index,
                    const DeclarationIndex& declarations) {
    const int strong = LowestRank(SymbolIndex::Find(index.strong, symbol));
    if (strong >= 0)
        return FolderOrder()[strong];
    std::string name;
    int parameters = 0;
    if (!SplitFunctionSymbol(symbol, name, parameters))
        return "";
    const auto it = declarations.find({name, parameters});
    if (it == declarations.end())
        return "";
    std::string lowest;
    for (const DeclaredIn& d : it->second)
        if (lowest.empty() || RankOf(d.folder) < RankOf(lowest))
            lowest = d.folder;
    return lowest;
}

std::string HigherOf(const std::string& a, const std::string& b) {
    return RankOf(b) > RankOf(a) ? b : a;
}

} // namespace

// ---- 1. includes ----

void AddUpwardIncludes(const fs::path& programDir, Found& found) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([A-Za-z_]+)/)");
    for (const SourceFile& f : LayeredSources(programDir)) {
        std::ifstream in(f.path);
        std::string line;
        std::smatch m;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!std::regex_search(line, m, include))
                continue;
            const std::string to = OwnerOfInclude(m[1].str());
            if (RankOf(to) > RankOf(f.folder))
                found[{Kind::Includes, f.folder, to}].insert(f.relative + ":" +
                                                             std::to_string(number));
        }
    }
}

// ---- 2. symbols ----

std::set<std::string> FolderSymbols::Defined() const {
    std::set<std::string> all = strong;
    all.insert(weak.begin(), weak.end());
    return all;
}

void ReadSymbolListing(const std::string& listing,
                       const std::map<std::string, std::string>& folderOf, SymbolsByFolder& out) {
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        // "<object>:<address> <type> <name>", the address blank for an undefined symbol.
        const size_t colon = line.find(".o:");
        if (colon == std::string::npos)
            continue;
        const auto folder = folderOf.find(line.substr(0, colon + 2));
        if (folder == folderOf.end())
            continue;
        std::string rest = line.substr(colon + 3);
        size_t p = rest.find_first_not_of(' ');
        const size_t word = rest.find(' ', p);
        if (p == std::string::npos || word == std::string::npos)
            continue;
        if (word - p > 1) // an address
            p = rest.find_first_not_of(' ', word);
        if (p == std::string::npos || p + 2 >= rest.size() || rest[p + 1] != ' ')
            continue;
        const char type = rest[p];
        const std::string name = rest.substr(p + 2);
        FolderSymbols& s = out[folder->second];
        if (type == 'U')
            s.used.insert(name);
        else if (std::string("TDBRGSCi").find(type) != std::string::npos)
            s.strong.insert(name);
        else if (std::string("WVu").find(type) != std::string::npos)
            s.weak.insert(name);
    }
}

void AddUpwardSymbols(const SymbolsByFolder& symbols, Found& found) {
    const SymbolIndex index(symbols);
    for (const auto& [folder, s] : symbols) {
        const int rank = RankOf(folder);
        const uint32_t atOrBelow = (2u << rank) - 1;
        for (const std::string& name : s.used) {
            const uint32_t mask = SymbolIndex::Find(index.any, name);
            if (mask & atOrBelow)
                continue;
            const int above = LowestRank(mask & ~atOrBelow);
            if (above >= 0)
                found[{Kind::Symbols, folder, FolderOrder()[above]}].insert(name);
        }
    }
}

// ---- 4. declarations ----

std::vector<Declaration> DeclaredFunctions(const std::string& headerText) {
    const std::vector<Token> t = Tokenize(headerText);
    std::vector<Declaration> out;
    std::vector<Scope> scopes;
    std::vector<Token> statement;
    static const std::set<std::string> access{"public", "protected", "private", "signals",
                                              "slots",  "Q_SIGNALS", "Q_SLOTS"};
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string& x = t[i].text;
        if (x == "{") {
            Scope scope;
            if (OpensScope(statement, scope)) {
                scopes.push_back(scope);
                statement.clear();
                continue;
            }
            const bool body = std::any_of(statement.begin(), statement.end(),
                                          [](const Token& k) { return k.text == "("; }) &&
                              std::none_of(statement.begin(), statement.end(),
                                           [](const Token& k) { return k.text == "="; });
            if (body && AllNamed(scopes))
                RecordDeclaration(statement, scopes, out);
            i = Closing(t, i);
            if (body)
                statement.clear(); // no ';' follows a body
        } else if (x == "}") {
            if (!scopes.empty())
                scopes.pop_back();
            statement.clear();
        } else if (x == ";") {
            if (AllNamed(scopes))
                RecordDeclaration(statement, scopes, out);
            statement.clear();
        } else if (x == ":" && !statement.empty() && access.count(statement.back().text)) {
            statement.clear();
        } else {
            statement.push_back(t[i]);
        }
    }
    return out;
}

bool SplitFunctionSymbol(const std::string& symbol, std::string& name, int& parameters) {
    static const char* const kNotFunctions[] = {
        "vtable for",     "VTT for",          "typeinfo",          "construction vtable",
        "guard variable", "virtual thunk",    "non-virtual thunk", "covariant return thunk",
        "TLS ",           "transaction clone"};
    for (const char* p : kNotFunctions)
        if (StartsWith(symbol, p))
            return false;
    std::string s = symbol;
    for (bool more = true; more;) {
        more = false;
        for (const char* tail : {" const", " volatile", " &&", " &"})
            if (EndsWith(s, tail)) {
                s.resize(s.size() - std::string(tail).size());
                more = true;
            }
        const size_t clone = s.rfind(" [clone");
        if (clone != std::string::npos && s.back() == ']') {
            s.resize(clone);
            more = true;
        }
    }
    if (s.empty() || s.back() != ')')
        return false;
    int depth = 0;
    size_t open = std::string::npos;
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] == ')')
            ++depth;
        else if (s[i] == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    if (open == std::string::npos || open == 0)
        return false;
    std::string head = WithoutAbiTags(s.substr(0, open));
    if (head.find_first_of("<({") != std::string::npos && !EndsWith(head, "operator()"))
        return false;
    const size_t space = head.find(' ');
    if (space != std::string::npos && head.rfind("operator", space) == std::string::npos)
        return false;
    // The demangler writes every '<' and '>' as a bracket and no default argument.
    std::vector<std::string> parts;
    std::string word;
    for (const char c : s.substr(open + 1, s.size() - open - 2)) {
        if (std::string(",()<>[]").find(c) != std::string::npos) {
            if (!word.empty())
                parts.push_back(word);
            word.clear();
            parts.emplace_back(1, c);
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            word += c;
        }
    }
    if (!word.empty())
        parts.push_back(word);
    name = head;
    parameters = CountParameters(parts);
    return true;
}

namespace {

struct Resolver {
    SymbolIndex index;
    DeclarationIndex declarations;
};

void AddLowerDeclarationsWith(const Resolver& r, const SymbolsByFolder& symbols, Found& found) {
    const SymbolIndex& index = r.index;
    const DeclarationIndex& declarations = r.declarations;
    for (const auto& [folder, s] : symbols) {
        const int rank = RankOf(folder);
        for (const std::string& symbol : s.strong) {
            std::string name;
            int parameters = 0;
            if (!SplitFunctionSymbol(symbol, name, parameters))
                continue;
            const auto it = declarations.find({name, parameters});
            if (it == declarations.end())
                continue;
            const uint32_t defined = SymbolIndex::Find(index.strong, symbol);
            std::set<std::string> seen;
            for (const DeclaredIn& d : it->second) {
                const int lower = RankOf(d.folder);
                if (lower >= rank || (defined & ((2u << lower) - 1)) ||
                    !seen.insert(d.folder).second)
                    continue;
                found[{Kind::Declarations, d.folder, folder}].insert(symbol + " (declared at " +
                                                                     d.where + ")");
            }
        }
    }
}

} // namespace

void AddLowerDeclarations(const fs::path& programDir, const SymbolsByFolder& symbols,
                          Found& found) {
    AddLowerDeclarationsWith({SymbolIndex(symbols), HeaderDeclarations(programDir)}, symbols,
                             found);
}

// ---- 3. hooks ----

std::vector<std::string> HookEntries(const std::string& tableHeader) {
    const std::vector<Token> t = Tokenize(tableHeader);
    std::vector<std::string> out;
    int depth = 0; // a parameter may be a pointer to a function too
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].text == ")")
            depth = std::max(0, depth - 1);
        if (t[i].text != "(")
            continue;
        if (depth == 0 && i + 4 < t.size() && t[i + 1].text == "*" && IsIdentifier(t[i + 2].text) &&
            t[i + 3].text == ")" && t[i + 4].text == "(")
            out.push_back(t[i + 2].text);
        ++depth;
    }
    return out;
}

namespace {

// Each access to an entry of the table (`Hooks().X`, `h.X` with h bound to the table): the
// token index of the entry's name.
std::vector<size_t> HookAccesses(const std::vector<Token>& t,
                                 const std::set<std::string>& entries) {
    std::set<std::string> bound;
    for (size_t i = 0; i + 2 < t.size(); ++i) {
        if (t[i].text == "AppHooks" && t[i + 1].text == "&" && IsIdentifier(t[i + 2].text))
            bound.insert(t[i + 2].text);
        if (t[i].text == "auto" && t[i + 1].text == "&" && i + 6 < t.size() &&
            t[i + 3].text == "=" && t[i + 4].text == "Hooks" && t[i + 5].text == "(" &&
            t[i + 6].text == ")")
            bound.insert(t[i + 2].text);
    }
    std::vector<size_t> out;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].text != "." || !entries.count(t[i + 1].text) || i == 0)
            continue;
        const bool table =
            (i >= 3 && t[i - 1].text == ")" && t[i - 2].text == "(" && t[i - 3].text == "Hooks") ||
            (bound.count(t[i - 1].text) &&
             (i < 2 || (t[i - 2].text != "." && t[i - 2].text != "->")));
        if (table)
            out.push_back(i + 1);
    }
    return out;
}

bool IsAssignment(const std::vector<Token>& t, size_t entry) {
    return entry + 1 < t.size() && t[entry + 1].text == "=";
}

} // namespace

std::vector<HookUse> HookUses(const std::string& text, const std::string& file,
                              const std::set<std::string>& entries) {
    const std::vector<Token> t = Tokenize(text);
    std::vector<HookUse> out;
    for (const size_t i : HookAccesses(t, entries))
        if (!IsAssignment(t, i))
            out.push_back({t[i].text, file + ":" + std::to_string(t[i].line)});
    return out;
}

std::vector<HookFill> HookFills(const std::string& text, const std::set<std::string>& entries) {
    const std::vector<Token> t = Tokenize(text);
    std::vector<HookFill> out;
    for (const size_t i : HookAccesses(t, entries)) {
        if (!IsAssignment(t, i))
            continue;
        HookFill fill{t[i].text, t[i].line, t[i].line, false, ""};
        size_t end = i + 2;
        while (end < t.size() && t[end].text != ";")
            end = (t[end].text == "(" || t[end].text == "[" || t[end].text == "{")
                      ? Closing(t, end) + 1
                      : end + 1;
        end = std::min(end, t.size() - 1);
        fill.lastLine = t[end].line;
        fill.lambda = i + 2 < t.size() && t[i + 2].text == "[";
        if (!fill.lambda) {
            // The function after the last '&' (`&F`, `static_cast<...>(&F)`), else the first name.
            size_t from = i + 2;
            for (size_t k = i + 2; k < end; ++k)
                if (t[k].text == "&")
                    from = k + 1;
            for (size_t k = from; k < end && fill.function.empty(); ++k) {
                if (!IsIdentifier(t[k].text) || t[k].text == "static_cast" ||
                    t[k].text == "nullptr")
                    continue;
                size_t last = k;
                while (last + 2 < end && t[last + 1].text == "::" && IsIdentifier(t[last + 2].text))
                    last += 2;
                fill.function = TrailingQualifiedName(t, k, last + 1);
            }
        }
        out.push_back(fill);
    }
    return out;
}

std::vector<DisassembledFunction> ReadDisassembly(const std::string& text,
                                                  const std::string& sourceName) {
    std::vector<DisassembledFunction> out;
    std::istringstream in(text);
    std::string line;
    const std::string lineMark = "/" + sourceName + ":";
    static const std::regex label(R"(^[0-9a-f]+ <(.*)>:$)");
    static const std::regex call(
        R"(^\s*[0-9a-f]+:\s+(?:call|jmp)\S*\s+[0-9a-f]+ <(.*?)(?:\+0x[0-9a-f]+)?>$)");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, label)) {
            out.push_back({m[1].str(), {}, {}, {}});
            continue;
        }
        if (out.empty())
            continue;
        DisassembledFunction& f = out.back();
        const size_t reloc = line.find(": R_");
        if (reloc != std::string::npos) {
            const size_t tab = line.find('\t', reloc);
            if (tab == std::string::npos)
                continue;
            std::string symbol = line.substr(tab + 1);
            static const std::regex addend(R"([-+]0x[0-9a-f]+$)");
            symbol = std::regex_replace(symbol, addend, "");
            if (!symbol.empty() && symbol[0] != '.' && symbol != "_GLOBAL_OFFSET_TABLE_")
                f.references.insert(symbol);
            continue;
        }
        // "/path/app/src/a.cpp:95", perhaps with " (discriminator 2)" after it.
        const size_t mark = line.rfind(lineMark);
        if (mark != std::string::npos && line[0] != ' ' && line[0] != '\t') {
            f.lines.insert(std::atoi(line.c_str() + mark + lineMark.size()));
            continue;
        }
        if (line.find('<') != std::string::npos && std::regex_match(line, m, call) &&
            m[1].str() != f.name)
            f.localCalls.insert(m[1].str());
    }
    return out;
}

namespace {

// The symbols a lambda's body refers to, through the object's own functions it calls.
std::set<std::string> LambdaReferences(const HookFill& fill, const FillerObject& filler) {
    std::map<std::string, const DisassembledFunction*> byName;
    for (const DisassembledFunction& f : filler.functions)
        byName.emplace(f.name, &f);
    std::vector<const DisassembledFunction*> todo;
    for (const DisassembledFunction& f : filler.functions) {
        if (f.name.find("{lambda(") == std::string::npos)
            continue;
        const auto first = f.lines.lower_bound(fill.firstLine);
        if (first != f.lines.end() && *first <= fill.lastLine)
            todo.push_back(&f);
    }
    std::set<std::string> visited, refs;
    while (!todo.empty()) {
        const DisassembledFunction* f = todo.back();
        todo.pop_back();
        if (!visited.insert(f->name).second)
            continue;
        refs.insert(f->references.begin(), f->references.end());
        for (const std::string& c : f->localCalls)
            if (const auto it = byName.find(c); it != byName.end())
                todo.push_back(it->second);
    }
    return refs;
}

std::string FillTargetWith(const HookFill& fill, const FillerObject& filler, const Resolver& r) {
    if (!fill.lambda && fill.function.empty())
        return "";
    std::set<std::string> reached;
    if (fill.lambda) {
        reached = LambdaReferences(fill, filler);
    } else if (!fill.function.empty()) {
        for (const std::string& s : filler.used) {
            std::string name;
            int parameters = 0;
            if (SplitFunctionSymbol(s, name, parameters) &&
                (name == fill.function || EndsWith(name, "::" + fill.function)))
                reached.insert(s);
        }
    }
    std::string target;
    for (const std::string& s : reached) {
        const std::string owner = OwnerOf(s, r.index, r.declarations);
        if (!owner.empty())
            target = target.empty() ? owner : HigherOf(target, owner);
    }
    return target.empty() ? filler.folder : target;
}

} // namespace

std::string FillTarget(const HookFill& fill, const FillerObject& filler,
                       const SymbolsByFolder& symbols, const fs::path& programDir) {
    const Resolver r{SymbolIndex(symbols), HeaderDeclarations(programDir)};
    return FillTargetWith(fill, filler, r);
}

void AddUpwardHooks(const std::map<std::string, std::vector<HookUse>>& usesByFolder,
                    const std::map<std::string, std::set<std::string>>& targets, Found& found) {
    for (const auto& [folder, uses] : usesByFolder) {
        std::set<std::string> counted;
        for (const HookUse& use : uses) {
            const auto t = targets.find(use.entry);
            if (t == targets.end())
                continue;
            for (const std::string& to : t->second)
                if (RankOf(to) > RankOf(folder) && counted.insert(use.entry + " " + to).second)
                    found[{Kind::Hooks, folder, to}].insert(use.entry + " (" + use.where + ")");
        }
    }
}

// ---- the whole count ----

namespace {

// The object's source inside the program's folder: ".../CMakeFiles/tl_x.dir/ui/src/a.cpp.o" is
// "ui/src/a.cpp".
std::string SourceOfObject(const std::string& object) {
    const size_t dir = object.find(".dir/");
    if (dir == std::string::npos || !EndsWith(object, ".o"))
        return "";
    std::string source = object.substr(dir + 5, object.size() - dir - 7);
    while (StartsWith(source, "./"))
        source.erase(0, 2);
    return source;
}

// The folder of an object; a moc object goes with the header it was made from.
std::string FolderOfObject(const std::string& object,
                           const std::map<std::string, std::string>& headers) {
    const std::string source = SourceOfObject(object);
    const std::string folder = FolderOfPath(source);
    if (!folder.empty())
        return folder;
    const std::string base = fs::path(source).stem().string();
    if (StartsWith(base, "moc_")) {
        const auto it = headers.find(base.substr(4) + ".h");
        if (it != headers.end())
            return it->second;
    }
    return "";
}

std::string LayerOf(const std::string& folder) {
    return folder == "shell" ? "base" : folder == "app" ? "start-up" : "feature";
}

// How many entries the table has, how many are filled and how many a lower folder calls, by the
// layers of the caller and of what the entry reaches.
std::string HookFigures(const std::set<std::string>& entries,
                        const std::map<std::string, std::vector<HookUse>>& usesByFolder,
                        const std::map<std::string, std::set<std::string>>& targets) {
    std::map<std::string, std::set<std::string>> byWay;
    std::set<std::string> upward;
    for (const auto& [folder, uses] : usesByFolder)
        for (const HookUse& u : uses) {
            const auto t = targets.find(u.entry);
            if (t == targets.end())
                continue;
            for (const std::string& to : t->second) {
                if (RankOf(to) <= RankOf(folder))
                    continue;
                const std::string layer =
                    LayerOf(to) == LayerOf(folder) ? "higher feature" : LayerOf(to);
                byWay[LayerOf(folder) + " -> " + layer].insert(u.entry);
                upward.insert(u.entry);
            }
        }
    std::string ways;
    for (const auto& [way, which] : byWay)
        ways += (ways.empty() ? "" : ", ") + way + " " + std::to_string(which.size());
    return "AppHooks: " + std::to_string(entries.size()) + " entries, " +
           std::to_string(targets.size()) + " filled, " + std::to_string(upward.size()) +
           " called from a folder below what they reach (" + ways + ")";
}

std::string ShellQuoted(const std::string& s) {
    std::string q = "'";
    for (const char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

} // namespace

Found CountUpwardArrows(const fs::path& programDir, const std::vector<std::string>& objects,
                        const std::function<std::string(const std::string&)>& run,
                        const fs::path& scratch, std::string& problems, std::string& figures) {
    Found found;
    AddUpwardIncludes(programDir, found);

    const std::vector<SourceFile> sources = LayeredSources(programDir);
    std::map<std::string, std::string> headers; // "X.h" -> folder
    for (const SourceFile& f : sources)
        if (f.path.extension() == ".h")
            headers.emplace(f.path.filename().string(), f.folder);
    std::map<std::string, std::string> folderOf;
    std::map<std::string, std::string> objectOfSource;
    for (const std::string& o : objects) {
        const std::string folder = FolderOfObject(o, headers);
        if (folder.empty())
            continue;
        folderOf[o] = folder;
        objectOfSource[SourceOfObject(o)] = o;
    }
    if (folderOf.empty()) {
        problems += "no object of the layered folders among " + std::to_string(objects.size()) +
                    " objects\n";
        return found;
    }
    // One nm for all the objects, their names in a response file (the command line would be
    // too long).
    const fs::path list = scratch / "layer_objects.rsp";
    {
        std::ofstream out(list);
        for (const auto& [o, folder] : folderOf)
            out << ShellQuoted(o) << "\n";
    }
    SymbolsByFolder symbols;
    ReadSymbolListing(run("nm -C -A @" + ShellQuoted(list.string()) + " 2>/dev/null"), folderOf,
                      symbols);
    fs::remove(list);
    for (const std::string& folder : FolderOrder())
        if (symbols[folder].strong.empty())
            problems += "nm read no symbol that the objects of " + folder + "/ define\n";
    AddUpwardSymbols(symbols, found);
    const Resolver resolver{SymbolIndex(symbols), HeaderDeclarations(programDir)};
    AddLowerDeclarationsWith(resolver, symbols, found);

    const fs::path table = programDir / "shell/include/shell/AppHooks.h";
    const std::vector<std::string> entryList = HookEntries(ReadWhole(table));
    if (entryList.empty())
        problems += "no entry read from " + table.string() + "\n";
    const std::set<std::string> entries(entryList.begin(), entryList.end());
    std::map<std::string, std::vector<HookUse>> usesByFolder;
    std::map<std::string, std::set<std::string>> targets;
    for (const SourceFile& f : sources) {
        const std::string text = ReadWhole(f.path);
        if (text.find("Hooks") == std::string::npos)
            continue;
        for (const HookUse& u : HookUses(text, f.relative, entries))
            usesByFolder[f.folder].push_back(u);
        const std::vector<HookFill> fills = HookFills(text, entries);
        if (fills.empty())
            continue;
        const auto object = objectOfSource.find(f.relative);
        if (object == objectOfSource.end()) {
            problems += f.relative + " fills hook entries but has no object\n";
            continue;
        }
        FillerObject filler{f.folder, {}, {}};
        SymbolsByFolder own;
        ReadSymbolListing(run("nm -C -A " + ShellQuoted(object->second) + " 2>/dev/null"),
                          {{object->second, f.folder}}, own);
        filler.used = own[f.folder].used;
        filler.used.insert(own[f.folder].strong.begin(), own[f.folder].strong.end());
        filler.used.insert(own[f.folder].weak.begin(), own[f.folder].weak.end());
        if (std::any_of(fills.begin(), fills.end(), [](const HookFill& h) { return h.lambda; })) {
            filler.functions = ReadDisassembly(run("objdump -drlC --no-show-raw-insn " +
                                                   ShellQuoted(object->second) + " 2>/dev/null"),
                                               f.relative);
            if (std::none_of(filler.functions.begin(), filler.functions.end(),
                             [](const DisassembledFunction& d) { return !d.lines.empty(); }))
                problems += object->second + " has no line information: the lambdas " + f.relative +
                            " fills hook entries with cannot be followed\n";
        }
        for (const HookFill& fill : fills)
            if (const std::string to = FillTargetWith(fill, filler, resolver); !to.empty())
                targets[fill.entry].insert(to);
    }
    AddUpwardHooks(usesByFolder, targets, found);
    figures = HookFigures(entries, usesByFolder, targets);
    return found;
}

// ---- the list ----

Listed ReadList(const fs::path& file, std::string& error) {
    Listed listed;
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return listed;
    }
    std::string line;
    int number = 0;
    bool inSection = false;
    Kind kind = Kind::Includes;
    const auto where = [&] {
        return file.filename().string() + ":" + std::to_string(number) + ": ";
    };
    while (std::getline(in, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string from, to, extra;
        int count = 0;
        if (!(words >> from))
            continue;
        if (from.front() == '[') {
            const auto k = std::find_if(AllKinds().begin(), AllKinds().end(),
                                        [&](Kind c) { return "[" + KindName(c) + "]" == from; });
            inSection = k != AllKinds().end();
            if (inSection)
                kind = *k;
            else
                error += where() + "not a kind of arrow: " + from + "\n";
            continue;
        }
        if (!inSection)
            error += where() + "an arrow before its kind's section: " + line + "\n";
        else if (!(words >> to >> count) || (words >> extra) || count <= 0 || RankOf(from) < 0 ||
                 RankOf(to) <= RankOf(from))
            error += where() + "not an upward arrow with its count: " + line + "\n";
        else if (!listed.emplace(Arrow{kind, from, to}, count).second)
            error += where() + "listed twice: " + line + "\n";
    }
    return listed;
}

std::string ListText(const Found& found) {
    std::string order;
    for (const std::string& f : FolderOrder())
        order += (order.empty() ? "" : " < ") + f;
    std::string text =
        "# Every upward arrow of the main program, by kind, folder to folder with its count. The\n"
        "# folders from the bottom up (the base, the features, the start-up):\n"
        "#   " +
        order +
        "\n"
        "#   includes      include lines that name a higher folder's header\n"
        "#   symbols       symbols a folder's objects take from a higher folder's objects\n"
        "#   hooks         entries of shell/AppHooks.h a folder calls that point at a higher "
        "folder\n"
        "#   declarations  functions declared in a folder's headers and defined only higher\n"
        "# The layers test fails on an arrow not listed here, on a count above or below the list "
        "and\n"
        "# on a listed arrow that is gone: the list only shrinks, lowered with the code that "
        "mends\n"
        "# it (move the code to its owner). After such a change write it anew with\n"
        "#   TL_LAYERS_WRITE=1 ctest -R 'tessaline.layers$'\n"
        "# and check in its diff that every line only went down or away.\n";
    for (const Kind kind : AllKinds()) {
        text += "[" + KindName(kind) + "]\n";
        for (const auto& [arrow, items] : found)
            if (arrow.kind == kind)
                text += arrow.from + " " + arrow.to + " " + std::to_string(items.size()) + "\n";
    }
    return text;
}

std::vector<Difference> Differences(const Found& found, const Listed& listed) {
    static const std::map<Kind, std::string> unit{{Kind::Includes, "lines"},
                                                  {Kind::Symbols, "symbols"},
                                                  {Kind::Hooks, "entries"},
                                                  {Kind::Declarations, "functions"}};
    const auto items = [](const std::set<std::string>& s) {
        std::string out;
        size_t shown = 0;
        for (const std::string& i : s) {
            if (++shown > 40) {
                out += "\n      ... and " + std::to_string(s.size() - 40) + " more";
                break;
            }
            out += "\n      " + i;
        }
        return out;
    };
    std::vector<Difference> out;
    for (const auto& [arrow, what] : found) {
        const std::string name = "[" + KindName(arrow.kind) + "] " + arrow.from + " -> " + arrow.to;
        const int count = static_cast<int>(what.size());
        const std::string counted = std::to_string(count) + " " + unit.at(arrow.kind);
        const auto it = listed.find(arrow);
        if (it == listed.end())
            out.push_back({"new upward arrow " + name + " (" + counted +
                               "): move the code to the folder that owns it" + items(what),
                           true});
        else if (count > it->second)
            out.push_back(
                {name + " grew from " + std::to_string(it->second) + " to " + counted + items(what),
                 true});
        else if (count < it->second)
            out.push_back({name + " shrank from " + std::to_string(it->second) + " to " + counted +
                               ": lower its count in the list",
                           false});
    }
    for (const auto& [arrow, count] : listed)
        if (!found.count(arrow))
            out.push_back({"[" + KindName(arrow.kind) + "] " + arrow.from + " -> " + arrow.to +
                               " is gone: remove it from the list",
                           false});
    return out;
}

std::string Summary(const Found& found) {
    std::set<std::pair<std::string, std::string>> pairs;
    std::string perKind;
    for (const Kind kind : AllKinds()) {
        size_t arrows = 0, items = 0;
        for (const auto& [arrow, what] : found)
            if (arrow.kind == kind) {
                ++arrows;
                items += what.size();
                pairs.insert({arrow.from, arrow.to});
            }
        perKind += "; " + KindName(kind) + " " + std::to_string(arrows) + " (" +
                   std::to_string(items) + ")";
    }
    return std::to_string(pairs.size()) + " folder pairs with an upward arrow" + perKind;
}

} // namespace tessaline::layers
