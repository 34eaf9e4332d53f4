// The main program's upward arrows, counted four ways: include lines, symbols one folder's
// objects take from a higher folder's, entries of the hook table a higher folder fills for a lower
// one that calls them, and functions declared in a lower folder's header but defined only higher.
// The folders stand from the bottom up: the base, the features in their order, the start-up.
// Each arrow keeps what makes it up (lines, symbols, entries, functions), so a failure can say
// which, and its count is how many of those there are.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tessaline::layers {

// "shell", then ui < parts < ... < dragdrop, then "app".
const std::vector<std::string>& FolderOrder();
// The folder's place in that order, -1 for anything else (a library, a test folder).
int RankOf(const std::string& folder);
// The layered folder a path inside the program's folder belongs to ("view/viewpoints/src/a.cpp"
// is the view's), empty when none.
std::string FolderOfPath(const std::string& relativePath);

enum class Kind { Includes, Symbols, Hooks, Declarations };
const std::vector<Kind>& AllKinds();
// The list's section name: "includes", "symbols", "hooks", "declarations".
std::string KindName(Kind kind);

struct Arrow {
    Kind kind;
    std::string from, to;
    bool operator<(const Arrow& o) const;
    bool operator==(const Arrow& o) const = default;
};

// Each arrow with what makes it up; its count is the size of that set.
using Found = std::map<Arrow, std::set<std::string>>;
using Listed = std::map<Arrow, int>;

// 1. Include lines of a layered folder that name a header of a higher one.
void AddUpwardIncludes(const std::filesystem::path& programDir, Found& found);

// The symbols of one layered folder's objects (global ones only: a local symbol serves only its
// own object).
struct FolderSymbols {
    std::set<std::string> strong; // T D B R and their kin: defined here, once
    std::set<std::string> weak;   // W V u: inline functions and templates, defined wherever used
    std::set<std::string> used;   // U
};
using SymbolsByFolder = std::map<std::string, FolderSymbols>;

// The demangled `nm -A` listing of several objects (each line after its object's name and ':')
// added to the folders of those objects; objects not in `folderOf` are left out.
void ReadSymbolListing(const std::string& listing,
                       const std::map<std::string, std::string>& folderOf, SymbolsByFolder& out);

// 2. Symbols a folder's objects use that neither it nor a lower folder defines, but a higher one.
void AddUpwardSymbols(const SymbolsByFolder& symbols, Found& found);

// A function a header declares: its scope-qualified name and how many parameters it takes.
struct Declaration {
    std::string name; // "tessaline::MainWindow::Mai_UpdatePalette"
    int parameters = 0;
    int line = 0;
};
// The functions a header declares at namespace or class level (bodies are skipped).
std::vector<Declaration> DeclaredFunctions(const std::string& headerText);

// A demangled function symbol split into its name and parameter count; false for data, thunks,
// lambdas, templates and what an anonymous namespace holds.
bool SplitFunctionSymbol(const std::string& symbol, std::string& name, int& parameters);

// 4. Functions declared in a lower folder's header and defined only in a higher folder.
void AddLowerDeclarations(const std::filesystem::path& programDir, const SymbolsByFolder& symbols,
                          Found& found);

// The hook table: its entries, who calls them, and who fills them with what.
std::vector<std::string> HookEntries(const std::string& tableHeader);

struct HookUse {
    std::string entry, where; // "ui/src/a.cpp:12"
};
// Calls of the table's entries in one source (`Hooks().X`, or through a name bound to `Hooks()`).
std::vector<HookUse> HookUses(const std::string& text, const std::string& file,
                              const std::set<std::string>& entries);

struct HookFill {
    std::string entry;
    int firstLine = 0, lastLine = 0;
    bool lambda = false;
    std::string function; // the function pointed at, as written ("MainWindow::X"), for a non-lambda
    // A lambda's calls as written, with their argument counts: what it reaches when its object
    // has no line information to find its compiled body by.
    std::vector<std::pair<std::string, int>> calls;
};
// Assignments to the table's entries in one source: `h.X = &F;` or `h.X = [](...) { ... };`.
std::vector<HookFill> HookFills(const std::string& text, const std::set<std::string>& entries);

// One function of an object's disassembly: what it refers to and which lines of its source made it.
struct DisassembledFunction {
    std::string name;
    std::set<int> lines;              // of the object's own source file
    std::set<std::string> references; // relocations' symbols
    std::set<std::string> localCalls; // functions of the same object it calls or jumps to
};
// `objdump -drlC` of one object; `sourceName` is the file name its lines are kept for.
std::vector<DisassembledFunction> ReadDisassembly(const std::string& text,
                                                  const std::string& sourceName);

// What a filler's object holds for resolving its fills: the symbols it uses and its disassembly.
struct FillerObject {
    std::string folder;
    std::set<std::string> used;
    std::vector<DisassembledFunction> functions;
};

// The folder a fill reaches: for `&F` the folder defining F (the overload the object took), for
// a lambda the highest folder whose symbols its compiled body uses (or, without that, the
// symbols of the object its calls name); the filler's own folder when neither is another's,
// empty for an entry set to nothing. An inline function goes with the folder whose
// headers declare it.
std::string FillTarget(const HookFill& fill, const FillerObject& filler,
                       const SymbolsByFolder& symbols, const std::filesystem::path& programDir);

// Hook entries each calling folder uses and the filling sources point at a higher folder.
// `uses` by calling folder; `targets` the folders each entry reaches.
void AddUpwardHooks(const std::map<std::string, std::vector<HookUse>>& usesByFolder,
                    const std::map<std::string, std::set<std::string>>& targets, Found& found);

// All four kinds over the program's folder and its built objects (the base's, the features' and
// the start-up's). `run` gives a shell command's output; `scratch` is a folder for a response
// file. What keeps the count from being complete goes to `problems`; `figures` gets the hook
// table's entries in numbers.
Found CountUpwardArrows(const std::filesystem::path& programDir,
                        const std::vector<std::string>& objects,
                        const std::function<std::string(const std::string&)>& run,
                        const std::filesystem::path& scratch, std::string& problems,
                        std::string& figures);

// The list: sections "[includes]", "[symbols]", "[hooks]", "[declarations]", each with lines
// "from to count"; '#' starts a comment. Malformed lines go to `error`.
Listed ReadList(const std::filesystem::path& file, std::string& error);
// The list as it should read for what was found.
std::string ListText(const Found& found);
// One way what was found differs from the list: a new or grown arrow (a raise, with what makes
// it up), or one that shrank or is gone.
struct Difference {
    std::string message;
    bool raise = false;
};
// Empty when they agree.
std::vector<Difference> Differences(const Found& found, const Listed& listed);
// Distinct folder pairs and arrows per kind, in one line.
std::string Summary(const Found& found);

} // namespace tessaline::layers
