// The functions the headers declare, read from their tokens, matched by name and parameter count
// against the demangled functions the objects define.
#include "LayerArrows.h"
#include "LayerArrowsDetail.h"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

namespace tessaline::layers {

namespace {

// RecordDeclaration drops a statement when one of these words stands right before its first open
// parenthesis, since the word is then part of a type or an expression. In "void (*handler)(int)"
// the word is "void", so nothing is recorded.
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

// At least two characters, the first a capital and the rest capitals, digits or underscores. A
// lone "T" is therefore no macro name.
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
    // Loops because a member template of a class template has two heads in a row. A ">>" token
    // closes two levels: in "template <class T = std::vector<int>>" the depth goes 1, 2, 0. A head
    // that never closes leaves the result one past the end, so callers must compare it with
    // s.size() before indexing.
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

// One entry per open brace that OpensScope accepted. DeclaredFunctions pops one entry per closing
// brace, so even blocks that add no name need theirs.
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
        // The tokens are joined, so "namespace a::b" becomes the single scope "a::b", which its
        // one closing brace removes again.
        for (size_t j = i + 1; j < s.size(); ++j)
            name += s[j].text;
        scope = {name, !name.empty()};
        return true;
    }
    // Tokenize replaces the literal with a placeholder, so the language name can't be seen here.
    // The scope has no name but counts as named, which keeps the declarations inside it recorded.
    if (s.size() == 2 && s[0].text == "extern" && s[1].text == "\"\"") {
        scope = {"", true};
        return true;
    }
    for (size_t k = i; k < s.size(); ++k) {
        const std::string& t = s[k].text;
        // A parenthesis or "=" ahead of any class keyword means a function or an initializer, as
        // in "void f(struct X* p) {", where the keyword belongs to a parameter.
        if (t == "(" || t == "=")
            return false;
        if (t != "class" && t != "struct" && t != "union")
            continue;
        // After "enum" the keyword opens an enumeration, and after "<" or "," it stands in a
        // template's argument list. Neither opens a class.
        if (k > 0 && (s[k - 1].text == "enum" || s[k - 1].text == "<" || s[k - 1].text == ","))
            return false;
        // The class name is what stands last before the base list, once "final" is dropped. For
        // "class TL_EXPORT Window final : public Base" that is "Window", and the macro in front
        // stays out of it.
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

// One unnamed scope at any depth is enough to stop recording, because what it holds can't be
// matched by a qualified name.
bool AllNamed(const std::vector<Scope>& scopes) {
    return std::all_of(scopes.begin(), scopes.end(), [](const Scope& s) { return s.named; });
}

// Scopes "tessaline", "" and "MainWindow" give "tessaline::MainWindow::". The empty one must be
// passed over, or a stray "::" would keep the name from matching the demangled symbol.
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
    // Reached with nothing left for an empty statement, such as the ";" after a class's closing
    // brace, or when the macros used up all the tokens.
    if (i >= s.size())
        return;
    static const std::set<std::string> skipped{"typedef", "using", "friend", "static_assert"};
    if (skipped.count(s[i].text))
        return;
    // Looks for the first parenthesis outside angle brackets. In "std::function<void(int)>
    // Make(int n)" the one after "void" is at depth 1 and is passed over, so the one after "Make"
    // is taken. The search ends there, so a later "= default" or a default argument isn't mistaken
    // for an initializer.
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
    // Also guarantees that a token of this statement stands before the parenthesis, which the
    // reads of paren - 1 below rely on.
    if (paren == s.size() || paren == i)
        return;
    std::string name;
    size_t nameStart = paren - 1;
    // In "operator()(int a)" the first pair of parentheses is part of the name, so the parameter
    // list starts two tokens further on.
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
        // Spelled as the demangler does: a space before a word, none before a sign, giving
        // "operator bool" and "operator==". nameStart moves back to "operator" so that the
        // qualifier is looked for in front of it.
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
            // nameStart steps back over the "~", since the qualifier of a destructor ends before
            // that sign.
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
    // A function defined in the header outside its class carries its own qualifier: "inline int
    // Widget::Size() const" in namespace "a" is recorded as "a::Widget::Size", just like a
    // declaration inside the class.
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

// The compiler may add tags such as "[abi:cxx11]" to a symbol's name. Headers don't spell them, so
// "Title[abi:cxx11]" must become "Title" to match.
std::string WithoutAbiTags(std::string s) {
    for (size_t p; (p = s.find("[abi:")) != std::string::npos;)
        s.erase(p, s.find(']', p) - p + 1);
    return s;
}

} // namespace

// The key holds no parameter types, so f(int) and f(bool) share one entry. An entry can therefore
// list several places, in one folder or in several, in the order of LayeredSources.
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

std::string OwnerOf(const std::string& symbol, const SymbolIndex& index,
                    const DeclarationIndex& declarations) {
    // LowestRank gives -1 for an empty mask, so a symbol without a strong definition goes on to
    // the headers. With several strong definitions the lowest folder wins.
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
    // The test for empty has to come first: RankOf gives -1 for an empty name, which is below
    // every folder, so no folder would ever replace it.
    for (const DeclaredIn& d : it->second)
        if (lowest.empty() || RankOf(d.folder) < RankOf(lowest))
            lowest = d.folder;
    return lowest;
}

// Gathers tokens into a statement until ";", "{" or "}" ends it. Blocks that open no scope are
// jumped over whole, so a "}" met in the loop belongs to a namespace, class or linkage block, and
// the scope stack stays in step with the braces.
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
            // Parentheses without "=" mark a function body. For an enum or a braced initializer
            // the statement is kept, because its ";" is still to come.
            const bool body = std::any_of(statement.begin(), statement.end(),
                                          [](const Token& k) { return k.text == "("; }) &&
                              std::none_of(statement.begin(), statement.end(),
                                           [](const Token& k) { return k.text == "="; });
            if (body && AllNamed(scopes))
                RecordDeclaration(statement, scopes, out);
            // Leaves i on the closing brace, and the loop's own step then moves past it. Otherwise
            // that brace would pop a scope that is still open.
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
            // Drops a label such as "public slots:" along with whatever was gathered before it.
            // Other colons, as in a bit-field or a constructor's initializer list, stay in the
            // statement.
            statement.clear();
        } else if (x == ":" && !statement.empty() && access.count(statement.back().text)) {
            statement.clear();
        } else {
            statement.push_back(t[i]);
        }
    }
    return out;
}

// Writes name and parameters only when it returns true; on false they keep the caller's values.
bool SplitFunctionSymbol(const std::string& symbol, std::string& name, int& parameters) {
    static const char* const kNotFunctions[] = {
        "vtable for",     "VTT for",          "typeinfo",          "construction vtable",
        "guard variable", "virtual thunk",    "non-virtual thunk", "covariant return thunk",
        "TLS ",           "transaction clone"};
    for (const char* p : kNotFunctions)
        if (StartsWith(symbol, p))
            return false;
    std::string s = symbol;
    // Repeats until nothing more comes off, since endings can be stacked: "A::f(int) const [clone
    // .cold]" first loses the clone mark, then " const", and ends in ")" as the next test needs.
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
    // Runs backwards to the partner of the last ")", so inner parentheses don't mislead it:
    // "F(void (*)(int), int)" is split right after "F", and "A::operator()(int)" after
    // "A::operator()".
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
    // A space normally means a return type in front of the name, as in "void f". It is allowed
    // when "operator" starts at or before it: in "Foo::operator bool" the space is at 13 and
    // "operator" at 5.
    const size_t space = head.find(' ');
    if (space != std::string::npos && head.rfind("operator", space) == std::string::npos)
        return false;
    // The demangler writes every '<' and '>' as a bracket and no default argument.
    std::vector<std::string> parts;
    // Splits at commas and brackets so that CountParameters can tell inner commas from outer ones:
    // "std::map<int, int>, bool" has one outer comma and counts as 2. Dropping spaces turns
    // "unsigned int" into "unsignedint", which doesn't change the count.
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

// Starts from the strong definitions and looks down for headers declaring the same name and
// parameter count. Weak symbols are left out, because an inline function is defined wherever it is
// used and says nothing about where it belongs.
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
                // (2u << lower) - 1 covers ranks 0 to lower: for rank 2 it is 7, bits 0, 1 and 2.
                // A definition at or below the declaring folder thus rules the arrow out. The text
                // inserted includes the place, so without `seen` a symbol matching two
                // declarations in one folder would count twice.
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

// Builds both indexes for this one call, which reads all the layered headers. With a Resolver at
// hand, AddLowerDeclarationsWith avoids that.
void AddLowerDeclarations(const fs::path& programDir, const SymbolsByFolder& symbols,
                          Found& found) {
    AddLowerDeclarationsWith({SymbolIndex(symbols), HeaderDeclarations(programDir)}, symbols,
                             found);
}

} // namespace tessaline::layers
