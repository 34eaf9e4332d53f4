// The main program's layers read from its sources and its built objects. The folders stand from
// the bottom up (the base, the features in their order, the start-up); every arrow that points
// up, of any of four kinds, is listed folder to folder with its count in layer_exceptions.txt.
// The check fails when an arrow that is not listed appears, when a count differs from the list,
// or when a listed arrow is gone, so the list stays exact and can only shrink.
#include "../shell/CommandOutput.h"
#include "JoinedLines.h"
#include "LayerArrows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace tessaline::layers {

// An arrow as a failure shows it.
void PrintTo(const Arrow& a, std::ostream* os) {
    *os << "[" << KindName(a.kind) << "] " << a.from << " -> " << a.to;
}

} // namespace tessaline::layers

namespace {

using namespace tessaline::layers;
using tessaline::testing::Joined;

// Reduces each arrow to the number of its items, the form the list file holds, so a Found can be
// compared with a Listed.
Listed Counts(const Found& found) {
    Listed counts;
    for (const auto& [arrow, what] : found)
        counts[arrow] = static_cast<int>(what.size());
    return counts;
}

// The reverse of Counts: a Found with as many made-up items as each count asks for. The items are
// a set, so the index keeps them distinct. A count of 0 leaves the arrow out altogether.
Found With(const Listed& counts) {
    Found found;
    for (const auto& [arrow, count] : counts)
        for (int i = 0; i < count; ++i)
            found[arrow].insert("item " + std::to_string(i));
    return found;
}

// The texts alone, in the order of the differences, ready for Joined.
std::vector<std::string> Messages(const std::vector<Difference>& diff) {
    std::vector<std::string> out;
    for (const Difference& d : diff)
        out.push_back(d.message);
    return out;
}

// A throw-away source tree.
class FeatureTree {
public:
    // The directory is named after the running test, so tests of one run do not share a tree. That
    // needs a current test: build the object inside a test body, since current_test_info() is null
    // outside one. Whatever an earlier run left under the same name is removed first.
    FeatureTree() {
        root_ = fs::temp_directory_path() /
                ("tl_layers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    // Takes the whole directory away, so paths into the tree are good only while the object lives.
    // A copy would share the directory and delete it when it dies.
    ~FeatureTree() { fs::remove_all(root_); }
    // Creates the folders on the way and replaces a file that exists. The stream is a temporary
    // that closes at the end of the statement, so the text is on disk when the method returns.
    void Write(const std::string& rel, const std::string& text) const {
        const fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// The upward arrow several tests below use: ui stands lower than parts in the folder order.
const Arrow kUiParts{Kind::Includes, "ui", "parts"};

// Each file written here tries one rule of the include count: what is upward, which spellings and
// file types are read, and which folder a path belongs to. The tree needs no real program, since
// only the text of the files matters.
TEST(Layers, CountsIncludesOfHigherFolders) {
    FeatureTree tree;
    tree.Write("ui/src/a.cpp", "#include \"ui/own.h\"\n"      // its own folder
                               "#include \"parts/up.h\"\n"    // later: counted
                               "  #  include <parts/up2.h>\n" // both spellings
                               "#include \"shell/base.h\"\n"  // the base below
                               "#include <QString>\n"
                               "// #include \"dragdrop/x.h\" in a comment line\n");
    // A header counts like a source file; this one line makes the arrow from ui to materials.
    tree.Write("ui/include/ui/b.h", "#include \"materials/m.h\"\n");
    tree.Write("parts/src/c.cpp", "#include \"ui/down.h\"\n"); // earlier: fine
    // The folder is the first part of the path, so a file under view/viewpoints stands for view.
    tree.Write("view/viewpoints/src/d.cpp", "#include \"dragdrop/z.h\"\n");
    tree.Write("dragdrop/src/e.cpp", "#include \"viewpoints/v.h\"\n"); // down to view
    // Not a C++ file, so its include must not show up although dragdrop is above ui.
    tree.Write("ui/src/notes.txt", "#include \"dragdrop/ignored.h\"\n");
    tree.Write("shell/src/f.cpp", "#include \"ui/x.h\"\n#include \"app/y.h\"\n"); // the base up
    tree.Write("lighting/src/g.cpp", "#include \"app/z.h\"\n");                   // a feature up
    tree.Write("app/src/h.cpp", "#include \"dragdrop/w.h\"\n#include \"shell/v.h\"\n"); // down
    Found found;
    AddUpwardIncludes(tree.root(), found);
    const Listed want{{kUiParts, 2},
                      {{Kind::Includes, "ui", "materials"}, 1},
                      {{Kind::Includes, "view", "dragdrop"}, 1},
                      {{Kind::Includes, "shell", "ui"}, 1},
                      {{Kind::Includes, "shell", "app"}, 1},
                      {{Kind::Includes, "lighting", "app"}, 1}};
    // The maps are compared whole, so an arrow too many fails just as a missing one does. This
    // comes before found[kUiParts] below, because operator[] would add an empty arrow if there
    // were none.
    EXPECT_EQ(Counts(found), want);
    EXPECT_EQ(found[kUiParts], (std::set<std::string>{"ui/src/a.cpp:2", "ui/src/a.cpp:3"}));
}

// Each case compares made-up findings with the same list of 2 includes and 3 hook entries. A new
// or grown arrow must be marked as a raise, a shrunk or vanished one must be reported without that
// mark.
TEST(Layers, AnyDifferenceFromTheListFails) {
    const Arrow hooks{Kind::Hooks, "view", "animation"};
    const Listed listed{{kUiParts, 2}, {hooks, 3}};
    // `says` is a piece the message must contain, and `raise` tells whether the difference goes
    // up. The last test in this file keeps only raises once it has rewritten the list.
    struct Case {
        const char* what;
        Listed actual;
        size_t problems;
        const char* says;
        bool raise;
    } cases[] = {
        {"as listed", {{kUiParts, 2}, {hooks, 3}}, 0, "", false},
        {"a new arrow",
         {{kUiParts, 2}, {hooks, 3}, {{Kind::Includes, "ui", "view"}, 1}},
         1,
         "new upward arrow [includes] ui -> view",
         true},
        {"the same folders, another kind",
         {{kUiParts, 2}, {hooks, 3}, {{Kind::Symbols, "ui", "parts"}, 1}},
         1,
         "new upward arrow [symbols] ui -> parts",
         true},
        {"more lines", {{kUiParts, 3}, {hooks, 3}}, 1, "grew from 2 to 3 lines", true},
        {"fewer entries", {{kUiParts, 2}, {hooks, 1}}, 1, "lower its count", false},
        {"a listed arrow gone", {{kUiParts, 2}}, 1, "[hooks] view -> animation is gone", false},
    };
    for (const Case& c : cases) {
        const auto diff = Differences(With(c.actual), listed);
        const std::string text = Joined(Messages(diff));
        // An assertion and not an expectation: it ends the test on a wrong number, so diff[0]
        // below exists.
        ASSERT_EQ(diff.size(), c.problems) << c.what << ":\n" << text;
        // With no problem expected there is no message to search and no first difference to read.
        if (!c.problems)
            continue;
        EXPECT_NE(text.find(c.says), std::string::npos) << c.what << ":\n" << text;
        EXPECT_EQ(diff[0].raise, c.raise) << c.what;
    }
}

// Two symbols are found where the list allows one. The list holds counts and no names, so it
// cannot tell which symbol is new, and the message has to show both.
TEST(Layers, ANewOrGrownArrowNamesWhatMakesItUp) {
    Found found;
    found[{Kind::Symbols, "ui", "materials"}] = {"tessaline::MainWindow::Mai_UpdatePalette()",
                                                 "tessaline::PaletteItems::Count()"};
    const Listed listed{{{Kind::Symbols, "ui", "materials"}, 1}};
    const std::string text = Joined(Messages(Differences(found, listed)));
    EXPECT_NE(text.find("tessaline::MainWindow::Mai_UpdatePalette()"), std::string::npos) << text;
    EXPECT_NE(text.find("tessaline::PaletteItems::Count()"), std::string::npos) << text;
}

// The list text mixes good and bad lines; the numbers in the margin are those the error text must
// name. A bad line must not spoil the good ones around it.
TEST(Layers, TheListNamesOnlyUpwardArrowsWithCounts) {
    FeatureTree tree;
    tree.Write("list.txt", "# comment\n"
                           "ui parts 1\n" // 2: before any kind
                           "[includes]\n\nui parts 4  # trailing\n"
                           "parts ui 2\n"     // 6: downward
                           "view output\n"    // 7: no count
                           "shell view 1\n"   // the base is a layer too
                           "samples view 1\n" // 9: not a layer
                           "[hooks]\n"
                           "view app 3\n"
                           "view app 1\n"    // 12: twice
                           "[wishes]\n"      // 13: not a kind
                           "ui view 2 3\n"); // 14: the section above is unknown
    std::string error;
    const Listed listed = ReadList(tree.root() / "list.txt", error);
    // Of the two `view app` lines the first one's 3 stands, and the repeated line with 1 is only
    // reported. Nothing under the unknown [wishes] section falls back into [hooks].
    EXPECT_EQ(listed, (Listed{{kUiParts, 4},
                              {{Kind::Includes, "shell", "view"}, 1},
                              {{Kind::Hooks, "view", "app"}, 3}}));
    // The colon after the number is part of the search, so that one number is not mistaken for the
    // start of a longer one.
    for (const int line : {2, 6, 7, 9, 12, 13, 14})
        EXPECT_NE(error.find("list.txt:" + std::to_string(line) + ":"), std::string::npos)
            << line << "\n"
            << error;
}

// One arrow of each of the four kinds goes through ListText and back through ReadList. Each has to
// point upward, because the reader refuses downward ones, as the test above shows.
TEST(Layers, TheWrittenListReadsBackAsFound) {
    FeatureTree tree;
    const Listed counts{{kUiParts, 2},
                        {{Kind::Symbols, "shell", "app"}, 5},
                        {{Kind::Hooks, "parts", "lighting"}, 7},
                        {{Kind::Declarations, "shell", "materials"}, 1}};
    tree.Write("list.txt", ListText(With(counts)));
    std::string error;
    EXPECT_EQ(ReadList(tree.root() / "list.txt", error), counts);
    EXPECT_TRUE(error.empty()) << error;
}

// Feeds a listing in the form of `nm -A`, each line starting with its object, through the reader
// and then the count. The arrows must come only from symbols that neither the folder itself nor
// one below it defines.
TEST(Layers, SymbolsAFolderTakesFromAHigherOneAreCounted) {
    // Ties each object to its folder. b/other/f.o is absent on purpose, so its lines must be
    // passed over.
    const std::map<std::string, std::string> folderOf{{"b/shell/a.o", "shell"},
                                                      {"b/ui/b.o", "ui"},
                                                      {"b/ui/c.o", "ui"},
                                                      {"b/materials/d.o", "materials"},
                                                      {"b/app/e.o", "app"}};
    const std::string listing =
        "b/shell/a.o:                 U tessaline::MainWindow::InitMainWindow(bool)\n" // app
        "b/shell/a.o:                 U QString::number(int, int)\n"                   // nobody's
        "b/shell/a.o:0000000000000000 T tessaline::Hooks()\n"
        "b/ui/b.o:                 U tessaline::Hooks()\n"                         // below
        "b/ui/b.o:                 U tessaline::MainWindow::Mai_UpdatePalette()\n" // materials
        "b/ui/b.o:                 U tessaline::UiOwn()\n"                         // its own
        "b/ui/b.o:                 U inline_helper()\n"
        "b/ui/c.o:0000000000000010 T tessaline::UiOwn()\n"
        "b/ui/c.o:0000000000000010 W inline_helper()\n"
        "b/ui/c.o:                 U tessaline::LocalThere()\n"  // only a local symbol above
        "b/ui/c.o:                 U tessaline::InlineAbove()\n" // defined weak above
        "b/materials/d.o:0000000000000000 T tessaline::MainWindow::Mai_UpdatePalette()\n"
        "b/materials/d.o:0000000000000020 W inline_helper()\n"
        "b/materials/d.o:0000000000000020 t tessaline::LocalThere()\n"
        "b/materials/d.o:0000000000000030 W tessaline::InlineAbove()\n"
        "b/materials/d.o:                 U tessaline::MainWindow::EndSession()\n"
        "b/app/e.o:0000000000000000 T tessaline::MainWindow::InitMainWindow(bool)\n"
        "b/app/e.o:0000000000000040 T tessaline::MainWindow::EndSession()\n"
        "b/app/e.o:0000000000000040 T tessaline::InlineAbove()\n"
        "b/other/f.o:0000000000000000 T tessaline::UiOwn()\n"; // not a layer's object
    SymbolsByFolder symbols;
    ReadSymbolListing(listing, folderOf, symbols);
    // The weak inline_helper() of the same object must not be among the strong ones. Strong
    // symbols alone make a folder the definer in the declaration count tested further down.
    EXPECT_EQ(symbols["ui"].strong, (std::set<std::string>{"tessaline::UiOwn()"}));
    Found found;
    AddUpwardSymbols(symbols, found);
    // InlineAbove() is weak in materials and strong in app, and the arrow goes to materials alone,
    // the lower of the two. LocalThere() makes no arrow, since a local symbol cannot serve another
    // object. inline_helper() makes none because ui has its own copy.
    EXPECT_EQ(
        found,
        (Found{
            {{Kind::Symbols, "shell", "app"}, {"tessaline::MainWindow::InitMainWindow(bool)"}},
            {{Kind::Symbols, "ui", "materials"},
             {"tessaline::InlineAbove()", "tessaline::MainWindow::Mai_UpdatePalette()"}},
            {{Kind::Symbols, "materials", "app"}, {"tessaline::MainWindow::EndSession()"}},
        }));
}

// The header mixes functions with things that look like them. Macros, variables, pointers to
// functions, hook entries, Q_PROPERTY, member initializers, comments and what an anonymous
// namespace holds must all be left out of the result.
TEST(Layers, HeadersDeclareFunctionsWithTheirScopes) {
    const std::string header = R"hdr(#pragma once
#include <QString>
#define TL_DECLARE(x) void x();
namespace tessaline {
class MainWindowForm;
namespace MainWindow {
void Mai_UpdatePalette();
QString Caption(int part, const std::map<int, QString>& names = {}, bool (*filter)(int, int) = nullptr);
inline int Twice(int x) { return x * 2; }
extern int gCount;
void (*gCallback)(int) = nullptr;
std::function<void(int, int)> gHandler;
} // namespace MainWindow
struct AppHooks {
    void (*FormLoad)(MainWindowForm&) = nullptr;
};
class Q_DECL_EXPORT Panel final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int size READ size)
public:
    explicit Panel(QWidget* parent = nullptr);
    ~Panel() override;
    int size() const { return size_; }
    bool operator==(const Panel& o) const;
    void operator()(int);
    enum class Mode { A, B };
    template <class T> T As(T v) const;
signals:
    void changed(int, QString);
private:
    int size_ = f(1, 2);
};
namespace {
void Hidden();
}
namespace detail::deep {
// void InAComment();
int Deep(const char* s = "(x, y)");
}
extern "C" {
int HKIT_Open(void);
}
} // namespace tessaline
)hdr";
    std::vector<std::pair<std::string, int>> got;
    for (const Declaration& d : DeclaredFunctions(header))
        got.emplace_back(d.name, d.parameters);
    // In the order of the header. Caption has 3 parameters: the commas inside the map's template
    // arguments and inside the filter's own parameter list do not count. The comma in Deep's
    // string default does not count either, and `(void)` means 0.
    const std::vector<std::pair<std::string, int>> want{
        {"tessaline::MainWindow::Mai_UpdatePalette", 0},
        {"tessaline::MainWindow::Caption", 3},
        {"tessaline::MainWindow::Twice", 1},
        {"tessaline::Panel::Panel", 1},
        {"tessaline::Panel::~Panel", 0},
        {"tessaline::Panel::size", 0},
        {"tessaline::Panel::operator==", 1},
        {"tessaline::Panel::operator()", 1},
        {"tessaline::Panel::As", 1},
        {"tessaline::Panel::changed", 2},
        {"tessaline::detail::deep::Deep", 1},
        {"tessaline::HKIT_Open", 0},
    };
    EXPECT_EQ(got, want);
    const std::vector<Declaration> lines = DeclaredFunctions(header);
    // Stops the test before lines[0] is read from an empty result.
    ASSERT_FALSE(lines.empty());
    // Lines count from 1: Mai_UpdatePalette stands on the seventh line of the header text.
    EXPECT_EQ(lines[0].line, 7);
}

// A symbol counts as a function only when it can be matched with a header's declaration. Trailing
// `const`, ABI tags and clone suffixes are cut off, while vtables, thunks, lambdas, members of
// anonymous namespaces and template instances with a return type are refused.
TEST(Layers, DemangledFunctionSymbolsSplitIntoNameAndParameters) {
    struct Case {
        const char* symbol;
        bool function;
        const char* name;
        int parameters;
    } cases[] = {
        {"tessaline::MainWindow::Mai_UpdatePalette()", true,
         "tessaline::MainWindow::Mai_UpdatePalette", 0},
        {"tessaline::Panel::Resize(int, QString const&) const", true, "tessaline::Panel::Resize",
         2},
        {"tessaline::Load[abi:cxx11](std::map<int, QString, std::less<int> > const&)", true,
         "tessaline::Load", 1},
        {"tessaline::Panel::operator()(int)", true, "tessaline::Panel::operator()", 1},
        {"tessaline::Set(void (*)(int, int), int) [clone .cold]", true, "tessaline::Set", 2},
        {"tessaline::Panel::~Panel()", true, "tessaline::Panel::~Panel", 0},
        {"vtable for tessaline::Panel", false, "", 0},
        {"typeinfo name for tessaline::Panel", false, "", 0},
        {"non-virtual thunk to tessaline::Panel::~Panel()", false, "", 0},
        {"tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)", false, "", 0},
        {"tessaline::Fill(tessaline::AppHooks&)::{lambda()#1}::_FUN()", false, "", 0},
        {"void tessaline::Convert<int>(int)", false, "", 0},
        {"tessaline::gCount", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string name;
        // Starts at a value no case expects, so a split that reports success without setting the
        // count is caught.
        int parameters = -1;
        ASSERT_EQ(SplitFunctionSymbol(c.symbol, name, parameters), c.function) << c.symbol;
        // For a refused symbol only the answer false is checked; the empty name and the 0 in the
        // table are placeholders.
        if (!c.function)
            continue;
        EXPECT_EQ(name, c.name) << c.symbol;
        EXPECT_EQ(parameters, c.parameters) << c.symbol;
    }
}

// A function declared in a low folder but defined in a higher one is an arrow of its own kind.
// Declarations come from the headers in the tree and definitions from the strong symbols given by
// hand, so no compiler is needed.
TEST(Layers, FunctionsDeclaredLowerThanDefinedAreCounted) {
    FeatureTree tree;
    tree.Write("shell/include/shell/MainWindow_palette.h",
               "namespace tessaline::MainWindow {\n"
               "void Mai_UpdatePalette();\n" // defined in materials
               "void Own();\n"               // defined here
               "inline void Small() {}\n"    // inline, a weak symbol wherever used
               "}\n");
    tree.Write("ui/include/ui/Walk.h", "namespace tessaline {\nclass Walk {\npublic:\n"
                                       "    void Start(int speed);\n};\n}\n");
    // The overload with one parameter is declared where it is defined, in materials, so it must
    // not be charged to shell, which declares the one without parameters.
    tree.Write("materials/include/materials/Palette.h",
               "namespace tessaline::MainWindow { void Mai_UpdatePalette(int kind); }\n");
    SymbolsByFolder symbols;
    symbols["shell"].strong = {"tessaline::MainWindow::Own()"};
    symbols["materials"].strong = {"tessaline::MainWindow::Mai_UpdatePalette()",
                                   "tessaline::MainWindow::Mai_UpdatePalette(int)"};
    // Small() is inline in a shell header. Its weak copy in materials only shows that materials
    // used it, not that it is defined there.
    symbols["materials"].weak = {"tessaline::MainWindow::Small()"};
    // ui declares Start with one parameter, so of these two overloads only Start(int) belongs to
    // that declaration, and the arrow from ui to animation counts 1.
    symbols["animation"].strong = {"tessaline::Walk::Start(int)",
                                   "tessaline::Walk::Start(int, int)"};
    Found found;
    AddLowerDeclarations(tree.root(), symbols, found);
    EXPECT_EQ(Counts(found), (Listed{{{Kind::Declarations, "shell", "materials"}, 1},
                                     {{Kind::Declarations, "ui", "animation"}, 1}}));
    const auto& shell = found[{Kind::Declarations, "shell", "materials"}];
    // The item's text is read through begin() below, which needs a set that is not empty.
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_NE(shell.begin()->find("tessaline::MainWindow::Mai_UpdatePalette() (declared at "
                                  "shell/include/shell/MainWindow_palette.h:2)"),
              std::string::npos)
        << *shell.begin();
}

// Reads one small table, one caller and one filler in turn. The entry names found in the table are
// the input of the two other readers, so a mistake in the first step shows in all three.
TEST(Layers, HookEntriesTheirUsesAndTheirFillsAreRead) {
    const std::string table = "struct AppHooks {\n"
                              "    // void (*Commented)() = nullptr;\n"
                              "    void (*InitMainWindow)(bool bOnOpen) = nullptr;\n"
                              "    bool (*ChannelActive)() = nullptr;\n"
                              "    int32_t (*Count)(int32_t (*of)(int)) = nullptr;\n"
                              "    void (*Unset)() = nullptr;\n"
                              "};\nAppHooks& Hooks();\n";
    const std::vector<std::string> entryList = HookEntries(table);
    // Commented is missing because it stands in a comment, and `of` because it is a parameter of
    // Count.
    EXPECT_EQ(entryList,
              (std::vector<std::string>{"InitMainWindow", "ChannelActive", "Count", "Unset"}));
    const std::set<std::string> entries(entryList.begin(), entryList.end());

    const std::string caller =
        "void F() {\n"
        "    Hooks().InitMainWindow(true);\n"
        "    if (Hooks().ChannelActive && Hooks()\n        .ChannelActive())\n"
        "        return;\n"
        "    const AppHooks& h = Hooks();\n"
        "    h.Count(nullptr);\n"
        "    other.h.Count(nullptr);\n"  // not the table
        "    Hooks().Unset = nullptr;\n" // a fill, not a use
        "    // Hooks().Unset();\n"
        "    Log(\"Hooks().Unset()\");\n"
        "}\n";
    std::vector<std::string> uses;
    for (const HookUse& u : HookUses(caller, "ui/src/a.cpp", entries))
        uses.push_back(u.entry + " " + u.where);
    EXPECT_EQ(uses, (std::vector<std::string>{
                        "InitMainWindow ui/src/a.cpp:2", "ChannelActive ui/src/a.cpp:3",
                        "ChannelActive ui/src/a.cpp:4", "Count ui/src/a.cpp:7"}));

    const std::string filler =
        "void Fill(AppHooks& h) {\n"
        "    h.InitMainWindow = &MainWindow::InitMainWindow;\n"
        "    h.ChannelActive = static_cast<bool (*)()>(&CommandForm::GetActive);\n"
        "    h.Count = [](int32_t (*of)(int)) {\n"
        "        return Tally::Of(of);\n"
        "    };\n"
        "    h.Unset = nullptr;\n"
        "}\n";
    const std::vector<HookFill> fills = HookFills(filler, entries);
    // All four assignments are fills, the one with nullptr included. The checks below index the
    // vector, so the number is asserted first.
    ASSERT_EQ(fills.size(), 4u);
    // The '&' is not part of the name, and neither is the cast around the second function below.
    EXPECT_EQ(fills[0].function, "MainWindow::InitMainWindow");
    EXPECT_FALSE(fills[0].lambda);
    EXPECT_EQ(fills[1].function, "CommandForm::GetActive");
    EXPECT_TRUE(fills[2].lambda);
    EXPECT_EQ(std::make_pair(fills[2].firstLine, fills[2].lastLine), std::make_pair(4, 6));
    EXPECT_EQ(fills[2].calls, (std::vector<std::pair<std::string, int>>{{"Tally::Of", 1}}));
    // An empty function without a lambda is how a fill with nullptr is told apart; FillTarget
    // gives no folder for it.
    EXPECT_EQ(fills[3].function, "");
    EXPECT_FALSE(fills[3].lambda);
}

// A start-up object's disassembly as objdump shows it: one fill function and two lambdas, the
// second reaching its body through a call of its own operator().
const char* const kFillerDisassembly = R"(
AppHooks_fill.cpp.o:     file format elf64-x86-64

Disassembly of section .text:

0000000000000000 <tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)::{lambda()#1}::_FUN()>:
tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)::{lambda()#1}::_FUN():
/work/build/../tessaline/app/src/AppHooks_fill.cpp:10
   0:	sub    $0x8,%rsp
   4:	call   9 <tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)::{lambda()#1}::_FUN()+0x9>
			5: R_X86_64_PLT32	tessaline::MainWindow::Controls()-0x4
operator()():
/work/build/../tessaline/app/src/AppHooks_fill.cpp:10 (discriminator 1)
  2c4:	jmp    2c9 <tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)::{lambda()#1}::_FUN()+0x19>
			2c5: R_X86_64_PLT32	tessaline::ArrangePaletteControl::Deactive()-0x4

0000000000000030 <tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)::{lambda(short)#1}::_FUN(short)>:
tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)::{lambda(short)#1}::_FUN(short):
/work/build/../tessaline/app/src/AppHooks_fill.cpp:12
  30:	jmp    40 <tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)::{lambda(short)#1}::operator()(short) const>

0000000000000040 <tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)::{lambda(short)#1}::operator()(short) const>:
/usr/include/c++/12/bits/unique_ptr.h:191
  40:	mov    0x0(%rip),%rbp        # 47 <tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)::{lambda(short)#1}::operator()(short) const+0x7>
			43: R_X86_64_REX_GOTPCRELX	tessaline::FolderState<tessaline::MaterialsState>::held-0x4
  47:	call   4c <tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)::{lambda(short)#1}::operator()(short) const+0xc>
			48: R_X86_64_PLT32	tessaline::MainWindow::Mai_SetPalette(short)-0x4
  4c:	call   51 <tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)::{lambda(short)#1}::operator()(short) const+0x11>
			4d: R_X86_64_PLT32	.text+0x100

0000000000000050 <tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)>:
tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&):
/work/build/../tessaline/app/src/AppHooks_fill.cpp:8
  50:	lea    0x0(%rip),%rax
			53: R_X86_64_PC32	tessaline::MainWindow::InitMainWindow(bool)-0x4
/work/build/../tessaline/app/src/AppHooks_fill.cpp:14
  57:	lea    0x0(%rip),%rax
			5a: R_X86_64_PC32	tessaline::StaysInTheBase()-0x4
)";

// First checks what ReadDisassembly makes of the sample above, then uses the result with hand-made
// symbols to ask FillTarget about one fill after another.
TEST(Layers, AFillReachesTheFolderOfItsFunctionOrOfItsLambdasBody) {
    const std::vector<DisassembledFunction> functions =
        ReadDisassembly(kFillerDisassembly, "app/src/AppHooks_fill.cpp");
    ASSERT_EQ(functions.size(), 4u);
    EXPECT_EQ(functions[0].lines, (std::set<int>{10}));
    EXPECT_EQ(functions[0].references,
              (std::set<std::string>{"tessaline::MainWindow::Controls()",
                                     "tessaline::ArrangePaletteControl::Deactive()"}));
    // This lambda's entry point only jumps to its operator(). The jump has no relocation, so the
    // target's name is taken from the instruction itself.
    EXPECT_EQ(
        functions[1].localCalls,
        (std::set<std::string>{
            "tessaline::(anonymous namespace)::Fill(tessaline::AppHooks&)::{lambda(short)#1}::"
            "operator()(short) const"}));
    EXPECT_TRUE(functions[2].lines.empty()) << "lines of a header are not the filler's";

    // These headers serve the functions that no object defines strongly: Small, and Materials,
    // which the object does not even mention. Their folder can only come from where they are
    // declared.
    FeatureTree tree;
    tree.Write("ui/include/ui/Small.h", "namespace tessaline { inline void Small(int) {} }\n");
    tree.Write("materials/include/materials/MaterialsState.h",
               "namespace tessaline { struct MaterialsState; MaterialsState& Materials(); }\n");
    SymbolsByFolder symbols;
    symbols["shell"].strong = {"tessaline::MainWindow::Controls()", "tessaline::StaysInTheBase()"};
    symbols["output"].strong = {"tessaline::ArrangePaletteControl::Deactive()"};
    symbols["lighting"].strong = {"tessaline::SunnyPaletteControl::Deactive(short)"};
    symbols["materials"].strong = {"tessaline::MainWindow::Mai_SetPalette(short)"};
    symbols["app"].strong = {"tessaline::MainWindow::InitMainWindow(bool)"};
    // The filling object: its folder, the symbols it uses and its disassembled functions. Both
    // Deactive overloads are present, so the number of arguments has to decide between them.
    FillerObject filler{"app",
                        {"tessaline::MainWindow::InitMainWindow(bool)",
                         "tessaline::StaysInTheBase()", "tessaline::Small(int)",
                         "tessaline::MainWindow::Controls()",
                         "tessaline::ArrangePaletteControl::Deactive()",
                         "tessaline::SunnyPaletteControl::Deactive(short)"},
                        functions};
    // Where the object has no line for a lambda, the calls its source names stand for it.
    const std::vector<std::pair<std::string, int>> deactivates{{"MainWindow::Controls", 0},
                                                               {"Deactive", 0}};
    struct Case {
        HookFill fill;
        const char* reaches;
    } cases[] = {
        {{"Init", 8, 8, false, "MainWindow::InitMainWindow", {}}, "app"},
        {{"Base", 14, 14, false, "StaysInTheBase", {}}, "shell"},
        {{"Small", 15, 15, false, "tessaline::Small", {}}, "ui"}, // inline: its header's folder
        {{"Local", 16, 16, false, "LocalHelper", {}}, "app"},     // the filler's own
        {{"Deactive", 9, 11, true, "", {}}, "output"},            // the highest its body reaches
        {{"Palette", 12, 13, true, "", {}}, "materials"},         // through its operator()
        {{"Nothing", 20, 21, true, "", {}}, "app"},               // a lambda of its own
        {{"Unset", 17, 17, false, "", {}}, ""},
        {{"NoLines", 30, 30, true, "", deactivates}, "output"}, // the overload called
        {{"NoLines1", 31, 31, true, "", {{"Deactive", 1}}}, "lighting"},
        {{"NoLines2", 32, 32, true, "", {{"Unknown", 0}}}, "app"},
        {{"NoLines3", 33, 33, true, "", {{"Materials", 0}}}, "materials"}, // inlined away
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillTarget(c.fill, filler, symbols, tree.root()), c.reaches) << c.fill.entry;
}

// shell uses Init in two files but gets one item, the first use. ui uses the same entry and gets
// its own. Unfilled has no target and view's Down points to a lower folder, so neither makes an
// arrow.
TEST(Layers, HookEntriesCountOncePerCallingFolderAndTarget) {
    const std::map<std::string, std::vector<HookUse>> uses{
        {"shell", {{"Init", "shell/src/a.cpp:1"}, {"Init", "shell/src/b.cpp:9"}}},
        {"ui",
         {{"Init", "ui/src/c.cpp:3"},
          {"Palette", "ui/src/c.cpp:4"},
          {"Unfilled", "ui/src/c.cpp:5"}}},
        {"view", {{"Down", "view/src/d.cpp:2"}}},
    };
    const std::map<std::string, std::set<std::string>> targets{
        {"Init", {"app"}}, {"Palette", {"materials"}}, {"Down", {"ui"}}};
    Found found;
    AddUpwardHooks(uses, targets, found);
    EXPECT_EQ(found, (Found{{{Kind::Hooks, "shell", "app"}, {"Init (shell/src/a.cpp:1)"}},
                            {{Kind::Hooks, "ui", "materials"}, {"Palette (ui/src/c.cpp:4)"}},
                            {{Kind::Hooks, "ui", "app"}, {"Init (ui/src/c.cpp:3)"}}}));
}

// A whole program in miniature: every layer with one object, the base and a feature calling up
// through the table, the start-up filling it with a function and a lambda.
class MiniatureProgram : public FeatureTree {
public:
    // Writes the sources, then builds the nm listing that goes with them. The two must agree: what
    // a source calls or declares here is what the listing marks as used or defined.
    MiniatureProgram() {
        Write("shell/include/shell/AppHooks.h", "struct AppHooks {\n"
                                                "    void (*InitMainWindow)(bool) = nullptr;\n"
                                                "    void (*DispPalImage)() = nullptr;\n"
                                                "};\nAppHooks& Hooks();\n");
        // Declared in shell while the listing defines it in materials, which makes the one
        // declaration arrow of the program.
        Write("shell/include/shell/MainWindow_palette.h",
              "namespace tessaline::MainWindow {\nvoid DispPalImage();\n}\n");
        Write("shell/src/Form.cpp", "void Load() { Hooks().InitMainWindow(true); }\n");
        Write("ui/src/Pal.cpp", "#include \"materials/Palette.h\"\n"
                                "void Show() { Hooks().DispPalImage(); }\n");
        Write(kFill, "void Fill(AppHooks& h) {\n"
                     "    h.InitMainWindow = &MainWindow::InitMainWindow;\n"
                     "    h.DispPalImage = [] { MainWindow::DispPalImage(); };\n"
                     "}\n");
        // One object per folder, in the folder order, so an object's index is its folder's rank.
        // The start-up's object is named after the source that fills the table, which lets the
        // count find it.
        for (const std::string& folder : FolderOrder()) {
            const std::string source = folder == "app" ? kFill : folder + "/src/own.cpp";
            const std::string object = "/b/CMakeFiles/tl_x.dir/./" + source + ".o";
            objects.push_back(object);
            // Each object defines one symbol of its own, because the count reports a folder whose
            // objects define none.
            listing += object + ":0000000000000000 T tessaline::" + folder + "Own()\n";
            if (folder == "app")
                fillObject = object;
        }
        // An entry that is no object. It comes last, so the first FolderOrder().size() entries
        // stay the layers' objects, and Run checks that it was left out.
        objects.push_back("/b/CMakeFiles/tl_x.dir/./cmake_pch.hxx.gch");
        // These references point into the vector, so they are taken after the last push_back,
        // which could move the elements.
        const std::string& shell = objects[0];
        const std::string& ui = objects[1];
        const std::string& materials = objects[RankOf("materials")];
        // shell and ui each use a function defined higher up. The filling object defines
        // InitMainWindow and uses DispPalImage, so one fill reaches app and the other reaches
        // materials.
        listing += shell + ":                 U tessaline::MainWindow::InitMainWindow(bool)\n" +
                   ui + ":                 U tessaline::MainWindow::DispPalImage()\n" + materials +
                   ":0000000000000010 T tessaline::MainWindow::DispPalImage()\n" + fillObject +
                   ":0000000000000020 T tessaline::MainWindow::InitMainWindow(bool)\n" +
                   fillObject + ":                 U tessaline::MainWindow::DispPalImage()\n";
    }
    // nm over the response file, nm over the filling object, objdump of it.
    std::string Run(const std::string& command) {
        // Kept so that a failing test can print which commands were asked for.
        commands.push_back(command);
        // The prefix with '@' is ten characters and the opening quote is the eleventh, so the path
        // starts at index 11 and runs to the next quote. The response file is read here, so it has
        // to exist while the command runs.
        if (command.rfind("nm -C -A @", 0) == 0) {
            // Every layer's object is in the response file, and nothing else.
            std::ifstream in(command.substr(11, command.find('\'', 11) - 11));
            std::set<std::string> listed;
            for (std::string line; std::getline(in, line);)
                listed.insert(line);
            std::set<std::string> layered;
            for (size_t i = 0; i < FolderOrder().size(); ++i)
                layered.insert("'" + objects[i] + "'");
            // A wrong response file gets an empty answer, which the count reports as symbols it
            // could not read, and the test fails on that.
            return listed == layered ? listing : "";
        }
        if (command.rfind("nm -C -A '" + fillObject + "'", 0) == 0) {
            std::string own;
            std::istringstream in(listing);
            // Passes on only the lines of the filling object, as nm would when given that object
            // alone.
            for (std::string line; std::getline(in, line);)
                if (line.rfind(fillObject, 0) == 0)
                    own += line + "\n";
            return own;
        }
        // The jump's own target is a dummy name; the function reached is told by the relocation
        // below it.
        if (command.rfind("objdump", 0) == 0)
            return "0000000000000000 <tessaline::(anonymous "
                   "namespace)::Fill(tessaline::AppHooks&)::"
                   "{lambda()#1}::_FUN()>:\n"
                   "/b/../tessaline/app/src/AppHooks_fill.cpp:3\n"
                   "   0:\tjmp    5 <x>\n"
                   "\t\t\t1: R_X86_64_PLT32\ttessaline::MainWindow::DispPalImage()-0x4\n";
        return "";
    }
    static constexpr const char* kFill = "app/src/AppHooks_fill.cpp";
    std::vector<std::string> objects, commands;
    std::string listing, fillObject;
};

// Runs the whole count on the miniature program and expects arrows of all four kinds. The runner
// is replaced by Run, so neither nm nor objdump has to be installed or to have real objects to
// read.
TEST(Layers, TheWholeCountReadsTheSourcesAndTheObjectsOfEveryLayer) {
    MiniatureProgram program;
    std::string problems, figures;
    const Found found = CountUpwardArrows(
        program.root(), program.objects, [&](const std::string& c) { return program.Run(c); },
        program.root(), problems, figures);
    // An expectation only, so the comparison of the arrows below is still shown when something
    // could not be read.
    EXPECT_TRUE(problems.empty()) << problems << Joined(program.commands);
    // DispPalImage is filled from app, yet its hook arrow goes to materials, because the lambda's
    // compiled body refers to a function defined there.
    EXPECT_EQ(
        found,
        (Found{
            {{Kind::Includes, "ui", "materials"}, {"ui/src/Pal.cpp:1"}},
            {{Kind::Symbols, "shell", "app"}, {"tessaline::MainWindow::InitMainWindow(bool)"}},
            {{Kind::Symbols, "ui", "materials"}, {"tessaline::MainWindow::DispPalImage()"}},
            {{Kind::Hooks, "shell", "app"}, {"InitMainWindow (shell/src/Form.cpp:1)"}},
            {{Kind::Hooks, "ui", "materials"}, {"DispPalImage (ui/src/Pal.cpp:2)"}},
            {{Kind::Declarations, "shell", "materials"},
             {"tessaline::MainWindow::DispPalImage() (declared at "
              "shell/include/shell/MainWindow_palette.h:2)"}},
        }))
        << Joined(program.commands);
    // Both entries are filled and both are called from below: InitMainWindow from shell and
    // DispPalImage from ui.
    EXPECT_NE(figures.find("AppHooks: 2 entries, 2 filled, 2 called from a folder below"),
              std::string::npos)
        << figures;
}

// A count that reads nothing would find few arrows and look like progress, so it has to say so in
// problems. The first call gets tools that print nothing, the second an object that belongs to no
// layer.
TEST(Layers, TheWholeCountSaysWhatItCouldNotRead) {
    MiniatureProgram program;
    std::string problems, figures;
    CountUpwardArrows(
        program.root(), program.objects, [](const std::string&) { return ""; }, program.root(),
        problems, figures);
    EXPECT_NE(problems.find("nm read no symbol that the objects of shell/ define"),
              std::string::npos)
        << problems;
    // Emptied so that the second check cannot be met by text left from the first call.
    problems.clear();
    CountUpwardArrows(
        program.root(), {"/b/other.o"}, [](const std::string&) { return ""; }, program.root(),
        problems, figures);
    EXPECT_NE(problems.find("no object of the layered folders"), std::string::npos) << problems;
}

// The lines of a file without the blank ones. A file that cannot be opened gives an empty list,
// which the size check in the test below turns into a failure.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            out.push_back(line);
    return out;
}

// TL_LAYERS_WRITE=1 writes the list anew from what is found; the run still fails on what went up,
// so a raise is seen once, when it is written.
TEST(Layers, EveryUpwardArrowIsTheListedOne) {
    std::string error;
    const Listed listed = ReadList(TL_LAYER_LIST, error);
    // A list with errors ends the test here, before anything could be written over it.
    ASSERT_TRUE(error.empty()) << error;
    const std::vector<std::string> objects = Lines(TL_LAYER_OBJECTS);
    // A lower bound against an empty or cut-off object list, with which most arrows would seem to
    // be gone.
    ASSERT_GT(objects.size(), 300u) << TL_LAYER_OBJECTS;
    std::string problems, figures;
    const Found found =
        CountUpwardArrows(TL_PROGRAM_DIR, objects, tessaline::testing::CommandOutput,
                          fs::temp_directory_path(), problems, figures);
    // Comes before the writing below, so an incomplete count does not replace the list.
    ASSERT_TRUE(problems.empty()) << problems;
    // Printed on passing runs too, so the present state can be read from the log.
    std::cout << Summary(found) << "\n" << figures << "\n";
    // Compared with the list as read at the start; writing the file below does not change this
    // result.
    std::vector<Difference> diff = Differences(found, listed);
    const char* write = std::getenv("TL_LAYERS_WRITE");
    // Unset, empty and "0" all mean that the list is left alone.
    if (write && *write && std::string(write) != "0") {
        std::ofstream(TL_LAYER_LIST) << ListText(found);
        // Lowered and vanished arrows are settled by the new list and are dropped. Raises stay, so
        // this run fails on them, while the next one reads the new list and passes if nothing else
        // has changed.
        std::erase_if(diff, [](const Difference& d) { return !d.raise; });
    }
    EXPECT_TRUE(diff.empty()) << "the upward arrows differ from tests/layer_exceptions.txt:\n"
                              << Joined(Messages(diff))
                              << "\nThe list for what is found now (TL_LAYERS_WRITE=1 writes it):\n"
                              << ListText(found);
}

} // namespace
