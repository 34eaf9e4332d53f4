// The hook table's arrows: its entries, who calls them, and the folder each fill reaches, a
// lambda's by the symbols its compiled body uses.
#include "LayerArrows.h"
#include "LayerArrowsDetail.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace tessaline::layers {

// Walks the tokens with a count of open parentheses and takes the name in the shape ( * Name ) (
// only at depth 0. For `int32_t (*Count)(int32_t (*of)(int))` the group around Count closes before
// the parameter list opens, so Count is taken at depth 0, while `of` sits at depth 1 and is passed
// over.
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
    // Names that stand for the table, gathered over the whole text before any access is looked
    // for. They hold for the whole text, whichever function declares them.
    std::set<std::string> bound;
    for (size_t i = 0; i + 2 < t.size(); ++i) {
        if (t[i].text == "AppHooks" && t[i + 1].text == "&" && IsIdentifier(t[i + 2].text))
            bound.insert(t[i + 2].text);
        // With `auto&` the type says nothing, so the initializer has to be exactly `Hooks()` for
        // the name to count.
        if (t[i].text == "auto" && t[i + 1].text == "&" && i + 6 < t.size() &&
            t[i + 3].text == "=" && t[i + 4].text == "Hooks" && t[i + 5].text == "(" &&
            t[i + 6].text == ")")
            bound.insert(t[i + 2].text);
    }
    std::vector<size_t> out;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        // An access needs something before the dot, so a dot that is the first token is passed
        // over.
        if (t[i].text != "." || !entries.count(t[i + 1].text) || i == 0)
            continue;
        // Either the call `Hooks()` stands before the dot, or a bound name that is not itself a
        // member of something else: with h bound, `h.Count` is an access and `other.h.Count` is
        // not.
        const bool table =
            (i >= 3 && t[i - 1].text == ")" && t[i - 2].text == "(" && t[i - 3].text == "Hooks") ||
            (bound.count(t[i - 1].text) &&
             (i < 2 || (t[i - 2].text != "." && t[i - 2].text != "->")));
        if (table)
            out.push_back(i + 1);
    }
    return out;
}

// Splits the accesses between the two readers below: HookFills takes those followed by "=",
// HookUses takes the rest, so an access lands in exactly one of them.
bool IsAssignment(const std::vector<Token>& t, size_t entry) {
    return entry + 1 < t.size() && t[entry + 1].text == "=";
}

} // namespace

// A use need not be a call: testing an entry in a condition counts as well. The line given is that
// of the entry's name, which matters when `Hooks()` and `.X()` stand on different lines.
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
        HookFill fill{t[i].text, t[i].line, t[i].line, false, "", {}};
        size_t end = i + 2;
        // Finds the ';' that ends the assignment. Brackets are jumped over whole, because a
        // lambda's body has semicolons of its own that would otherwise cut the fill short.
        while (end < t.size() && t[end].text != ";")
            end = (t[end].text == "(" || t[end].text == "[" || t[end].text == "{")
                      ? Closing(t, end) + 1
                      : end + 1;
        // Text that ends without the ';' leaves end past the last token, and t[end] is read next.
        end = std::min(end, t.size() - 1);
        // The first and last line bound the fill in the source; LambdaReferences finds the
        // compiled lambda by this range.
        fill.lastLine = t[end].line;
        fill.lambda = i + 2 < t.size() && t[i + 2].text == "[";
        // A lambda's calls, in its body after the capture and the parameters.
        size_t body = fill.lambda ? Closing(t, i + 2) + 1 : end;
        // The parameter list is optional, as in `[] { ... }`. For a fill that is no lambda, body
        // equals end, so this step and the two loops after it do nothing.
        if (body < end && t[body].text == "(")
            body = Closing(t, body) + 1;
        // Passes over whatever stands between the parameters and the body, such as a return type.
        while (body < end && t[body].text != "{")
            ++body;
        // Moves on one token at a time and not past the closing parenthesis, so calls nested in
        // another call's arguments are recorded too.
        for (size_t k = body; k + 1 < end; ++k)
            if (IsIdentifier(t[k].text) && t[k + 1].text == "(") {
                const size_t close = Closing(t, k + 1);
                std::vector<std::string> args;
                for (size_t a = k + 2; a < close; ++a)
                    args.push_back(t[a].text);
                fill.calls.emplace_back(TrailingQualifiedName(t, body, k + 1),
                                        CountParameters(args));
            }
        if (!fill.lambda) {
            // The function after the last '&' (`&F`, `static_cast<...>(&F)`), else the first name.
            size_t from = i + 2;
            for (size_t k = i + 2; k < end; ++k)
                if (t[k].text == "&")
                    from = k + 1;
            // Stops at the first name that is neither `static_cast` nor `nullptr`. A fill with
            // `nullptr` thus keeps an empty function, which FillTargetWith answers with an empty
            // folder.
            for (size_t k = from; k < end && fill.function.empty(); ++k) {
                if (!IsIdentifier(t[k].text) || t[k].text == "static_cast" ||
                    t[k].text == "nullptr")
                    continue;
                size_t last = k;
                // Takes in the rest of a qualified name two tokens at a time, so
                // `CommandForm::GetActive` is kept whole.
                while (last + 2 < end && t[last + 1].text == "::" && IsIdentifier(t[last + 2].text))
                    last += 2;
                fill.function = TrailingQualifiedName(t, k, last + 1);
            }
        }
        out.push_back(fill);
    }
    return out;
}

// Each function label opens a new record, and the lines after it add to that record until the next
// label. Relocations give the references, source marks the lines, and direct calls or jumps the
// local calls.
std::vector<DisassembledFunction> ReadDisassembly(const std::string& text,
                                                  const std::string& sourceName) {
    std::vector<DisassembledFunction> out;
    std::istringstream in(text);
    std::string line;
    // The slash in front makes the name match from the start of a path component, and the colon
    // leads straight to the line number.
    const std::string lineMark = "/" + sourceName + ":";
    static const std::regex label(R"(^[0-9a-f]+ <(.*)>:$)");
    // A jmp counts like a call, since a function may end by jumping to another one. An offset such
    // as +0x19 is left out of the captured name.
    static const std::regex call(
        R"(^\s*[0-9a-f]+:\s+(?:call|jmp)\S*\s+[0-9a-f]+ <(.*?)(?:\+0x[0-9a-f]+)?>$)");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, label)) {
            out.push_back({m[1].str(), {}, {}, {}});
            continue;
        }
        // What precedes the first label, such as the file format line, belongs to no function.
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
            // Names starting with '.' are sections, as in `.text+0x100`, and tell nothing about
            // whose function is meant.
            if (!symbol.empty() && symbol[0] != '.' && symbol != "_GLOBAL_OFFSET_TABLE_")
                f.references.insert(symbol);
            continue;
        }
        // "/path/app/src/a.cpp:95", perhaps with " (discriminator 2)" after it.
        const size_t mark = line.rfind(lineMark);
        if (mark != std::string::npos && line[0] != ' ' && line[0] != '\t') {
            // atoi stops at the first character that is no digit, so "10 (discriminator 1)" gives
            // 10.
            f.lines.insert(std::atoi(line.c_str() + mark + lineMark.size()));
            continue;
        }
        // A call still to be relocated is printed as a jump into the function itself, such as
        // `call 9 <F+0x9>`; its real target is on the relocation line, so the function's own name
        // is dropped here. Looking for '<' first spares most lines the regex.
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
    // Starts from the lambdas that have a source line inside the fill. The function around them
    // has lines there too, but its name lacks "{lambda(", so its references to other entries'
    // functions stay out.
    for (const DisassembledFunction& f : filler.functions) {
        if (f.name.find("{lambda(") == std::string::npos)
            continue;
        // The smallest line not below firstLine decides: if it is past lastLine, the function has
        // none in the range.
        const auto first = f.lines.lower_bound(fill.firstLine);
        if (first != f.lines.end() && *first <= fill.lastLine)
            todo.push_back(&f);
    }
    std::set<std::string> visited, refs;
    while (!todo.empty()) {
        const DisassembledFunction* f = todo.back();
        todo.pop_back();
        // Functions may call each other in a circle; each name is expanded once, so the walk ends.
        if (!visited.insert(f->name).second)
            continue;
        refs.insert(f->references.begin(), f->references.end());
        for (const std::string& c : f->localCalls)
            if (const auto it = byName.find(c); it != byName.end())
                todo.push_back(it->second);
    }
    return refs;
}

// The lowest folder whose headers declare a function of that name as written, empty for none.
std::string DeclaringFolder(const DeclarationIndex& declarations, const std::string& written) {
    std::string lowest;
    for (const auto& [key, where] : declarations)
        if (key.first == written || EndsWith(key.first, "::" + written))
            for (const DeclaredIn& d : where)
                if (lowest.empty() || RankOf(d.folder) < RankOf(lowest))
                    lowest = d.folder;
    return lowest;
}

std::string HigherOf(const std::string& a, const std::string& b) {
    return RankOf(b) > RankOf(a) ? b : a;
}

} // namespace

// The object's symbols a name as written stands for; with `arguments` given, those that take as
// many when there are such.
std::set<std::string> SymbolsNamed(const std::set<std::string>& used, const std::string& written,
                                   int arguments = -1) {
    // Without a count, arguments is -1, which no parameter list has, so fitting stays empty and
    // every overload is returned. With `Deactive` and 1, `Deactive(short)` is chosen over
    // `Deactive()`.
    std::set<std::string> any, fitting;
    for (const std::string& s : used) {
        std::string name;
        int parameters = 0;
        if (!SplitFunctionSymbol(s, name, parameters) ||
            (name != written && !EndsWith(name, "::" + written)))
            continue;
        any.insert(s);
        if (parameters == arguments)
            fitting.insert(s);
    }
    return fitting.empty() ? any : fitting;
}

// Gathers the folders owning what the fill reaches and returns the highest. A lambda is judged by
// its compiled body first and by the calls in its source only when that gives no reference. A fill
// that names nothing gives an empty string.
std::string FillTargetWith(const HookFill& fill, const FillerObject& filler, const Resolver& r) {
    if (!fill.lambda && fill.function.empty())
        return "";
    std::set<std::string> reached, owners;
    if (!fill.lambda)
        reached = SymbolsNamed(filler.used, fill.function);
    else if (reached = LambdaReferences(fill, filler); reached.empty())
        for (const auto& [written, arguments] : fill.calls) {
            std::set<std::string> named = SymbolsNamed(filler.used, written, arguments);
            if (named.empty()) // inlined: it left no symbol, but its header tells whose it is
                owners.insert(DeclaringFolder(r.declarations, written));
            reached.merge(named);
        }
    for (const std::string& s : reached)
        owners.insert(OwnerOf(s, r.index, r.declarations));
    std::string target;
    for (const std::string& owner : owners)
        if (!owner.empty())
            target = target.empty() ? owner : HigherOf(target, owner);
    // Nothing with a known owner was reached, so the fill stays with the folder of the object that
    // makes it.
    return target.empty() ? filler.folder : target;
}

// Indexes the symbols and reads the program's headers on each call. For many fills, build one
// Resolver and call FillTargetWith.
std::string FillTarget(const HookFill& fill, const FillerObject& filler,
                       const SymbolsByFolder& symbols, const fs::path& programDir) {
    const Resolver r{SymbolIndex(symbols), HeaderDeclarations(programDir)};
    return FillTargetWith(fill, filler, r);
}

void AddUpwardHooks(const std::map<std::string, std::vector<HookUse>>& usesByFolder,
                    const std::map<std::string, std::set<std::string>>& targets, Found& found) {
    for (const auto& [folder, uses] : usesByFolder) {
        // An entry counts once for each calling folder and target, and the first use in the list
        // is the one shown. Two uses of Init in shell that reach app make one item.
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

namespace {

std::string LayerOf(const std::string& folder) {
    return folder == "shell" ? "base" : folder == "app" ? "start-up" : "feature";
}

} // namespace

std::string HookFigures(const std::set<std::string>& entries,
                        const std::map<std::string, std::vector<HookUse>>& usesByFolder,
                        const std::map<std::string, std::set<std::string>>& targets) {
    // Sets of entry names, so several calls of one entry count once per way. An entry called from
    // both the base and a feature counts in two ways but once in upward, so the ways can add up to
    // more than the total.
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
                // Base and start-up are one folder each, so an upward call within the same layer
                // can only run between two features.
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

} // namespace tessaline::layers
