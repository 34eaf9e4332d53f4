// The layered folders' sources and a small C++ tokenizer: enough to find declarations and the
// hook table's uses in them, not a compiler.
#include "LayerArrowsDetail.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tessaline::layers {

namespace {

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".inc";
}

} // namespace

// An unopened file gives an empty string, not an error. Binary mode leaves the bytes as they are
// stored.
std::string ReadWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Walks each folder of FolderOrder() under programDir, subfolders included, and pairs every source
// with the folder it was found in.
std::vector<SourceFile> LayeredSources(const fs::path& programDir) {
    std::vector<SourceFile> out;
    for (const std::string& folder : FolderOrder()) {
        const fs::path dir = programDir / folder;
        // The directory iterator would throw on a missing folder, so one that doesn't exist is
        // passed over.
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && IsSource(entry.path()))
                out.push_back({folder, fs::relative(entry.path(), programDir).generic_string(),
                               entry.path()});
    }
    // Directory iteration has no specified order; sorting by relative path makes the result
    // repeatable.
    std::sort(out.begin(), out.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.relative < b.relative; });
    return out;
}

namespace {

bool IsIdentStart(char c) {
    // The cast matters: passing a negative char, such as a byte of UTF-8 text, to isalpha is
    // undefined.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
} // namespace

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
// Looks at the first character only, which is enough for whole tokens from Tokenize. Keywords pass
// as well.
bool IsIdentifier(const std::string& t) {
    return !t.empty() && IsIdentStart(t[0]);
}

// Makes one pass over the text, dropping whitespace, comments and preprocessor lines. Each token
// carries the line it starts on, so every branch that can step over newlines has to add them to
// the count.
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
        // A # counts as a directive only while nothing but whitespace has come before it on the
        // line.
        if (c == '#' && lineStart) {
            while (i < n && s[i] != '\n') {
                // A backslash before the newline continues the directive, so the newline is
                // counted and skipped here. The final newline is left for the main loop.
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
            // Raw strings need their own path because quotes and backslashes in the body don't end
            // or escape anything. For R"x(a"b)x" the closing text is )x", so the inner quote is
            // passed over.
            const bool rawPrefix =
                word == "R" || word == "u8R" || word == "LR" || word == "uR" || word == "UR";
            if (rawPrefix && j < n && s[j] == '"') {
                const size_t open = s.find('(', j);
                const std::string close = ")" + s.substr(j + 1, open - j - 1) + "\"";
                const size_t end =
                    open == std::string::npos ? std::string::npos : s.find(close, open);
                const size_t stop = end == std::string::npos ? n : end + close.size();
                // Pushed before the newlines are counted, so the token keeps the line where the
                // literal opens.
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
            // Taking in the digit separator keeps 1'000 one token; otherwise its quote would open
            // a character literal.
            while (j < n && (IsIdentChar(s[j]) || s[j] == '.' || s[j] == '\''))
                ++j;
            out.push_back({s.substr(i, j - i), line});
            i = j;
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            // An escape skips two characters, so \" doesn't close the literal. This can carry j
            // past the end, hence the min below.
            while (j < n && s[j] != c && s[j] != '\n')
                j += s[j] == '\\' ? 2 : 1;
            // Only an empty pair of quotes is kept, so text inside a literal can't be mistaken for
            // code.
            out.push_back({std::string(2, c), line});
            i = std::min(n, j + 1);
            continue;
        }
        std::string punct(1, c);
        // Pairs win over single characters, whatever the context: the end of nested templates
        // arrives as one ">>", which CountParameters allows for.
        for (const char* two : kTwo)
            if (s.compare(i, 2, two) == 0)
                punct = two;
        out.push_back({punct, line});
        i += punct.size();
    }
    return out;
}

// Returns the index of the bracket matching the one at open, which must be a valid index of "(",
// "[" or "{". Only that kind of bracket is counted: in f ( a , ( b ) ) with open 1, depth reaches
// 2 at index 4 and 0 at index 7. Without a match the last index comes back.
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

// Counts the commas outside brackets, plus one. For map < int , vector < int >> m , int n the
// first comma lies at depth 1, ">>" brings depth from 2 to 0, and the second comma makes the count
// 2.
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

// Reads backwards from end, which is exclusive, and stops at the first token that breaks the name
// :: name pattern. Thus int a :: b gives "a::b", and a range not ending in an identifier gives an
// empty string.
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

bool StartsWith(const std::string& s, const std::string& prefix) {
    // compare cuts the range to the length of s, so a shorter s simply differs.
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The size check must come first: the subtraction is unsigned and would wrap, making compare
    // throw.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace tessaline::layers
