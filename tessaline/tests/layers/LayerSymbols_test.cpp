// The layers read from the built objects: the base's objects use no symbol that only the
// features or the start-up define, and the features' objects none that only the start-up
// defines. The linker cannot tell (every program links all three), so nm does.
// Arguments: the base's archive, the features' archive, then the start-up's objects (a list
// separated by ';').
#include "../shell/CommandOutput.h"
#include "JoinedLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gArgs;

struct Layer {
    std::string name;
    std::set<std::string> defined, used;
};

// Symbols of one `nm -C` listing, defined (any of T D B R V W u and their local forms, weak
// ones included) or undefined (U); member headers and blank lines are skipped.
void ReadListing(const std::string& text, Layer& layer) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // "<address> <type> <name>" or "                 U <name>"
        const size_t type = line.find_first_not_of(' ', line.find_first_not_of("0123456789abcdef"));
        if (line.empty() || line.back() == ':' || type == std::string::npos || type + 2 > line.size() ||
            line[type + 1] != ' ')
            continue;
        const char t = line[type];
        const std::string name = line.substr(type + 2);
        if (t == 'U')
            layer.used.insert(name);
        else if (std::string("TDBRVWutdbrvw").find(t) != std::string::npos)
            layer.defined.insert(name);
    }
}

// Uses by each layer of symbols defined only in layers above it: "layer -> above: symbol".
std::vector<std::string> UpwardUses(const std::vector<Layer>& layers) {
    std::vector<std::string> out;
    for (size_t i = 0; i < layers.size(); ++i)
        for (const std::string& s : layers[i].used) {
            bool below = false;
            for (size_t j = 0; j <= i && !below; ++j)
                below = layers[j].defined.count(s) > 0;
            if (below)
                continue;
            for (size_t j = i + 1; j < layers.size(); ++j)
                if (layers[j].defined.count(s)) {
                    out.push_back(layers[i].name + " -> " + layers[j].name + ": " + s);
                    break;
                }
        }
    return out;
}

std::string Run(const std::string& command) { return tessaline::testing::CommandOutput(command); }

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

Layer ReadFiles(const std::string& name, const std::vector<std::string>& files) {
    Layer layer{name, {}, {}};
    for (const std::string& f : files) {
        ReadListing(Run("nm -C --defined-only " + Quoted(f) + " 2>/dev/null"), layer);
        ReadListing(Run("nm -C -u " + Quoted(f) + " 2>/dev/null"), layer);
    }
    return layer;
}

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    std::string item;
    while (std::getline(in, item, ';'))
        if (!item.empty())
            out.push_back(item);
    return out;
}

using tessaline::testing::Joined;

TEST(LayerSymbols, AUseOfASymbolOnlyAHigherLayerDefinesIsFound) {
    Layer core{"core", {}, {}}, features{"features", {}, {}}, app{"app", {}, {}};
    ReadListing("form.o:\n"
                "0000000000000000 T tessaline::MainWindow::form()\n"
                "                 U tessaline::Hooks()\n"
                "                 U tessaline::MainWindow::InitMainWindow(bool)\n"
                "                 U QString::number(int, int)\n"
                "0000000000000010 W inline_helper()\n",
                core);
    ReadListing("0000000000000000 T tessaline::Hooks()\n", core);
    ReadListing("                 U tessaline::MainWindow::form()\n"
                "                 U tessaline::MainWindow::EndSession()\n"
                "                 U inline_helper()\n"
                "0000000000000020 W inline_helper()\n"
                "0000000000000000 T tessaline::MainWindow::DispPalImage()\n",
                features);
    ReadListing("0000000000000000 T tessaline::MainWindow::InitMainWindow(bool)\n"
                "0000000000000040 T tessaline::MainWindow::EndSession()\n"
                "                 U tessaline::MainWindow::DispPalImage()\n",
                app);
    const auto uses = UpwardUses({core, features, app});
    EXPECT_EQ(uses, (std::vector<std::string>{
                        "core -> app: tessaline::MainWindow::InitMainWindow(bool)",
                        "features -> app: tessaline::MainWindow::EndSession()"}))
        << Joined(uses);
}

TEST(LayerSymbols, NoLayerUsesASymbolOfAHigherOne) {
    ASSERT_EQ(gArgs.size(), 3u) << "arguments: base archive, features archive, start-up objects";
    const Layer core = ReadFiles("tl_core", {gArgs[0]});
    const Layer features = ReadFiles("tl_features", {gArgs[1]});
    const Layer app = ReadFiles("tl_app", Split(gArgs[2]));
    ASSERT_GT(core.defined.size(), 200u) << "nm read " << gArgs[0];
    ASSERT_GT(features.defined.size(), 1000u) << "nm read " << gArgs[1];
    ASSERT_GT(app.defined.size(), 100u) << "nm read the start-up's objects";
    const auto uses = UpwardUses({core, features, app});
    EXPECT_TRUE(uses.empty()) << "calls up past the hook table (shell/AppHooks.h):\n"
                              << Joined(uses);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        gArgs.emplace_back(argv[i]);
    return RUN_ALL_TESTS();
}
