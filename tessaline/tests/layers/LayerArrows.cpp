/*
 * Finds where code in a lower folder reaches up into a higher one, and holds the result against a
 * written list of such arrows. An arrow is a key of kind, from and to in a Found map; its value is
 * the set of items behind it, and the set's size is the arrow's count. CountUpwardArrows fills
 * that map from include lines, nm listings, header declarations and hook entries, with the ranks
 * from FolderOrder deciding what is up. ListText writes the map in the format ReadList parses, and
 * Differences compares the two sides count by count.
 */
#include "LayerArrows.h"

#include "LayerArrowsDetail.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace tessaline::layers {

// A folder's position here is its rank, lowest first: shell is 0, ui is 1, app is 12. Moving a
// name changes which arrows count as upward. AddUpwardSymbols keeps ranks as bits of a uint32_t,
// so the order has room for 32 folders.
const std::vector<std::string>& FolderOrder() {
    static const std::vector<std::string> order{
        "shell",  "ui",        "parts",     "view",      "shapes",   "lighting", "channel",
        "output", "animation", "documents", "materials", "dragdrop", "app"};
    return order;
}

// An unknown folder gets -1, below every real rank, so a test of the form RankOf(to) >
// RankOf(from) is never true for an unknown target.
int RankOf(const std::string& folder) {
    const auto& order = FolderOrder();
    const auto it = std::find(order.begin(), order.end(), folder);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

// "ui/src/a.cpp" gives "ui". A path without a slash is taken whole, and a first part that is not
// in FolderOrder gives an empty string.
std::string FolderOfPath(const std::string& relativePath) {
    const std::string first = relativePath.substr(0, relativePath.find('/'));
    return RankOf(first) >= 0 ? first : std::string();
}

// A new kind has to be added here, in KindName and in the unit map of Differences, whose at()
// throws for a kind it lacks.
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

// Orders by kind, then by rank from the bottom up rather than by name. Two unknown folders both
// rank -1 and would compare as the same key, so arrows should hold only names from FolderOrder;
// ReadList checks this before it stores one.
bool Arrow::operator<(const Arrow& o) const {
    if (kind != o.kind)
        return kind < o.kind;
    if (from != o.from)
        return RankOf(from) < RankOf(o.from);
    return RankOf(to) < RankOf(o.to);
}

namespace {

// Include paths that start with viewpoints/ or fullscreen/ count as the view folder's. Other names
// pass unchanged, and AddUpwardIncludes drops those without a rank.
std::string OwnerOfInclude(const std::string& first) {
    if (first == "viewpoints" || first == "fullscreen")
        return "view";
    return first;
}

} // namespace

// ---- 1. includes ----

void AddUpwardIncludes(const fs::path& programDir, Found& found) {
    // Captures the first part of the include path and needs a slash after it, so <string> or "a.h"
    // does not match.
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([A-Za-z_]+)/)");
    for (const SourceFile& f : LayeredSources(programDir)) {
        std::ifstream in(f.path);
        std::string line;
        std::smatch m;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!std::regex_search(line, m, include))
                continue;
            // A system path such as <sys/types.h> matches the pattern too, but "sys" ranks -1 and
            // is never above the including file. Each item is file:line, so two upward includes in
            // one file count as two.
            const std::string to = OwnerOfInclude(m[1].str());
            if (RankOf(to) > RankOf(f.folder))
                found[{Kind::Includes, f.folder, to}].insert(f.relative + ":" +
                                                             std::to_string(number));
        }
    }
}

// ---- 2. symbols ----

void ReadSymbolListing(const std::string& listing,
                       const std::map<std::string, std::string>& folderOf, SymbolsByFolder& out) {
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        // "<object>:<address> <type> <name>", the address blank for an undefined symbol.
        const size_t colon = line.find(".o:");
        if (colon == std::string::npos)
            continue;
        // The key is the text up to and including ".o", and has to equal the object path in
        // folderOf exactly; lines of other objects are skipped.
        const auto folder = folderOf.find(line.substr(0, colon + 2));
        if (folder == folderOf.end())
            continue;
        std::string rest = line.substr(colon + 3);
        size_t p = rest.find_first_not_of(' ');
        const size_t word = rest.find(' ', p);
        if (p == std::string::npos || word == std::string::npos)
            continue;
        // The length of the first word tells the two layouts apart. In "0000000000000010 T
        // ui::F()" it is 16 long, so it is an address and p moves on to the T at 17. In a line
        // with a blank address the first word is the single type letter, and p already stands on
        // it.
        if (word - p > 1) // an address
            p = rest.find_first_not_of(' ', word);
        if (p == std::string::npos || p + 2 >= rest.size() || rest[p + 1] != ' ')
            continue;
        // The letter sorts the name into used, strong or weak. Letters outside these groups are
        // dropped, among them t, d and b, which mark symbols local to their object that no other
        // object can link to.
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

// Counts a used name as upward only if no folder at or below the user defines it. The folders in
// symbols must have a rank, since a shift by -1 is undefined.
void AddUpwardSymbols(const SymbolsByFolder& symbols, Found& found) {
    const SymbolIndex index(symbols);
    for (const auto& [folder, s] : symbols) {
        const int rank = RankOf(folder);
        // Sets the bits from 0 up to the folder's own rank: for parts, rank 2, (2 << 2) - 1 is 7,
        // the bits of shell, ui and parts. At rank 31 the shift wraps to 0 and the result is all
        // ones, as needed.
        const uint32_t atOrBelow = (2u << rank) - 1;
        for (const std::string& name : s.used) {
            const uint32_t mask = SymbolIndex::Find(index.any, name);
            if (mask & atOrBelow)
                continue;
            // A name gives at most one arrow per using folder, even if several higher folders
            // define it. The check below leaves out names without a layered definer, such as
            // library functions.
            const int above = LowestRank(mask & ~atOrBelow);
            if (above >= 0)
                found[{Kind::Symbols, folder, FolderOrder()[above]}].insert(name);
        }
    }
}

// ---- the whole count ----

namespace {

// The object's source inside the program's folder: ".../CMakeFiles/tl_x.dir/./ui/src/a.cpp.o" is
// "ui/src/a.cpp" (a moc object's is the folder of the header it was made from).
std::string SourceOfObject(const std::string& object) {
    const size_t dir = object.find(".dir/");
    if (dir == std::string::npos || !EndsWith(object, ".o"))
        return "";
    // The 5 skips ".dir/" and the 7 also takes off the closing ".o". For "t.dir/ui/a.cpp.o", 16
    // long with dir at 1, it takes 8 characters from 6: "ui/a.cpp".
    std::string source = object.substr(dir + 5, object.size() - dir - 7);
    while (StartsWith(source, "./"))
        source.erase(0, 2);
    return source;
}

// Nothing is special to the shell inside single quotes except the quote itself, which is written
// by closing, escaping and reopening: a'b becomes 'a'\''b'.
std::string ShellQuoted(const std::string& s) {
    std::string q = "'";
    for (const char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

} // namespace

// Problems are appended and the count goes on with what it has, except when no object belongs to a
// layered folder: then only the include arrows are returned and figures stays untouched.
Found CountUpwardArrows(const fs::path& programDir, const std::vector<std::string>& objects,
                        const std::function<std::string(const std::string&)>& run,
                        const fs::path& scratch, std::string& problems, std::string& figures) {
    Found found;
    AddUpwardIncludes(programDir, found);

    const std::vector<SourceFile> sources = LayeredSources(programDir);
    std::map<std::string, std::string> folderOf;
    std::map<std::string, std::string> objectOfSource;
    for (const std::string& o : objects) {
        const std::string folder = FolderOfPath(SourceOfObject(o));
        if (folder.empty())
            continue;
        // Keyed by the object's path as given, because nm prints that same path back and
        // ReadSymbolListing looks it up. The second map leads from a source to its object for the
        // hook pass.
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
        // The inner block closes the stream, so the whole list is on disk before nm reads it.
        std::ofstream out(list);
        for (const auto& [o, folder] : folderOf)
            out << ShellQuoted(o) << "\n";
    }
    SymbolsByFolder symbols;
    ReadSymbolListing(run("nm -C -A @" + ShellQuoted(list.string()) + " 2>/dev/null"), folderOf,
                      symbols);
    fs::remove(list);
    // nm's error output is discarded, so a failed run shows up here as folders without a strong
    // symbol. The lookup with [] also gives each folder an entry, if only an empty one.
    for (const std::string& folder : FolderOrder())
        if (symbols[folder].strong.empty())
            problems += "nm read no symbol that the objects of " + folder + "/ define\n";
    AddUpwardSymbols(symbols, found);
    // Built once the symbols are complete, and used again below to find the folder a hook fill
    // points at.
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
        // Uses are collected before the fills are looked at, so a file that only calls hooks, or
        // has no object, still contributes its uses.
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
        // The names the object defines join those it uses, so a fill that points at a function of
        // its own file has that name at hand too.
        filler.used = own[f.folder].used;
        filler.used.insert(own[f.folder].strong.begin(), own[f.folder].strong.end());
        filler.used.insert(own[f.folder].weak.begin(), own[f.folder].weak.end());
        // The disassembly is made only for files with a lambda among their fills; for the others
        // filler.functions stays empty.
        if (std::any_of(fills.begin(), fills.end(), [](const HookFill& h) { return h.lambda; })) {
            filler.functions = ReadDisassembly(run("objdump -drlC --no-show-raw-insn " +
                                                   ShellQuoted(object->second) + " 2>/dev/null"),
                                               f.relative);
        }
        for (const HookFill& fill : fills)
            if (const std::string to = FillTargetWith(fill, filler, resolver); !to.empty())
                targets[fill.entry].insert(to);
    }
    // Has to wait until the loop is done, because a hook may be used in a file that is read before
    // the one that fills it.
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
        // Cuts off the comment; without a '#' find gives npos and the line stays whole. Lines left
        // without a word are skipped, though they still count for the line number in messages.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string from, to, extra;
        int count = 0;
        if (!(words >> from))
            continue;
        if (from.front() == '[') {
            const auto k = std::find_if(AllKinds().begin(), AllKinds().end(),
                                        [&](Kind c) { return "[" + KindName(c) + "]" == from; });
            // An unknown section name also ends the section before it, so the arrows beneath are
            // reported instead of being added to the wrong kind.
            inSection = k != AllKinds().end();
            if (inSection)
                kind = *k;
            else
                error += where() + "not a kind of arrow: " + from + "\n";
            continue;
        }
        // In a section, "ui app 3" passes, since 12 is above 1. "app ui 3", "ui app 0", "ui app 3
        // x" and unknown folders are errors. For a repeated arrow emplace keeps the first count.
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

// The explanation is all '#' lines, which ReadList skips, so the text can be read back as it is.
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
    // Each section is written even when it has no arrows. Within one, the map's order puts the
    // lines from the lowest folder up, which keeps diffs of the list steady.
    for (const Kind kind : AllKinds()) {
        text += "[" + KindName(kind) + "]\n";
        for (const auto& [arrow, items] : found)
            if (arrow.kind == kind)
                text += arrow.from + " " + arrow.to + " " + std::to_string(items.size()) + "\n";
    }
    return text;
}

// The flag is true for a new or grown arrow and false for one that shrank or is gone. With 3
// listed, 5 found symbols give "grew from 3 to 5 symbols" and true, 2 give "shrank" and false, and
// 3 give nothing: only the counts are compared, not the items.
std::vector<Difference> Differences(const Found& found, const Listed& listed) {
    static const std::map<Kind, std::string> unit{{Kind::Includes, "lines"},
                                                  {Kind::Symbols, "symbols"},
                                                  {Kind::Hooks, "entries"},
                                                  {Kind::Declarations, "functions"}};
    const auto items = [](const std::set<std::string>& s) {
        std::string out;
        size_t shown = 0;
        for (const std::string& i : s) {
            // Prints at most 40 items; a set of 45 ends with "... and 5 more".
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
    // The loop above sees only arrows that were found, so listed ones without a match need this
    // second pass.
    for (const auto& [arrow, count] : listed)
        if (!found.count(arrow))
            out.push_back({"[" + KindName(arrow.kind) + "] " + arrow.from + " -> " + arrow.to +
                               " is gone: remove it from the list",
                           false});
    return out;
}

// A folder pair counts once in the leading number, however many kinds link it, but as an arrow in
// each kind. If ui to app has 2 include lines and 3 symbols, the text starts with 1 pair, then
// "includes 1 (2)" and "symbols 1 (3)".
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
