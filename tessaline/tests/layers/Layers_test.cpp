// The main program's layers read from its sources, without a build. Inside the features the
// folders stand in one order, each including only those before it; the include lines that still
// point later are listed, folder to folder with their count, in layer_exceptions.txt. The check
// fails when an arrow that is not listed appears, when a count differs from the list, or when a
// listed arrow is gone, so the list stays exact and can only shrink.
#include "JoinedLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The features from the bottom up.
const std::vector<std::string> kFeatureOrder{"ui",        "parts",     "view",      "shapes",
                                             "lighting",  "channel",   "output",    "animation",
                                             "documents", "materials", "dragdrop"};

using Arrows = std::map<std::pair<std::string, std::string>, int>;

int RankOf(const std::string& folder) {
    for (size_t i = 0; i < kFeatureOrder.size(); ++i)
        if (kFeatureOrder[i] == folder)
            return static_cast<int>(i);
    return -1;
}

// The feature folder that owns an include's first path element: the view's dialog and
// full-screen subfolders keep include folders of their own.
std::string OwnerOf(const std::string& first) {
    if (first == "viewpoints" || first == "fullscreen")
        return "view";
    return first;
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".inc";
}

// Include lines of each feature folder that name a header of a later feature folder.
Arrows UpwardArrows(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([A-Za-z_]+)/)");
    Arrows arrows;
    for (const std::string& from : kFeatureOrder) {
        const fs::path dir = root / from;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() || !IsSource(entry.path()))
                continue;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, include))
                    continue;
                const std::string to = OwnerOf(m[1].str());
                if (RankOf(to) > RankOf(from))
                    ++arrows[{from, to}];
            }
        }
    }
    return arrows;
}

// "from to count" per line; '#' starts a comment.
Arrows ReadList(const fs::path& file, std::string& error) {
    Arrows listed;
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return listed;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string from, to;
        int count = 0;
        if (!(words >> from))
            continue;
        if (!(words >> to >> count) || count <= 0 || RankOf(from) < 0 || RankOf(to) <= RankOf(from))
            error += file.filename().string() + ":" + std::to_string(number) +
                     ": not an upward arrow with its count: " + line + "\n";
        else
            listed[{from, to}] = count;
    }
    return listed;
}

// What differs between the tree and the list, one line each; empty when they agree.
std::vector<std::string> Differences(const Arrows& actual, const Arrows& listed) {
    std::vector<std::string> out;
    for (const auto& [arrow, count] : actual) {
        const std::string name = arrow.first + " -> " + arrow.second;
        const auto it = listed.find(arrow);
        if (it == listed.end())
            out.push_back("new upward arrow " + name + " (" + std::to_string(count) +
                          " lines): include only earlier folders, or move the code to its owner");
        else if (count > it->second)
            out.push_back(name + " grew from " + std::to_string(it->second) + " to " +
                          std::to_string(count) + " lines");
        else if (count < it->second)
            out.push_back(name + " shrank to " + std::to_string(count) +
                          " lines: lower its count in the list");
    }
    for (const auto& [arrow, count] : listed)
        if (!actual.count(arrow))
            out.push_back(arrow.first + " -> " + arrow.second +
                          " is gone: remove it from the list");
    return out;
}

using tessaline::testing::Joined;

// A throw-away source tree.
class FeatureTree {
public:
    FeatureTree() {
        root_ = fs::temp_directory_path() /
                ("tl_layers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    ~FeatureTree() { fs::remove_all(root_); }
    void Write(const std::string& rel, const std::string& text) const {
        const fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

TEST(Layers, CountsOnlyIncludesOfLaterFeatureFolders) {
    FeatureTree tree;
    tree.Write("ui/src/a.cpp", "#include \"ui/own.h\"\n"       // its own folder
                               "#include \"parts/up.h\"\n"     // later: counted
                               "  #  include <parts/up2.h>\n"  // both spellings
                               "#include \"shell/base.h\"\n"   // the base below
                               "#include <QString>\n"
                               "// #include \"dragdrop/x.h\" in a comment line\n");
    tree.Write("ui/include/ui/b.h", "#include \"materials/m.h\"\n");
    tree.Write("parts/src/c.cpp", "#include \"ui/down.h\"\n");          // earlier: fine
    tree.Write("view/viewpoints/src/d.cpp", "#include \"dragdrop/z.h\"\n");
    tree.Write("dragdrop/src/e.cpp", "#include \"viewpoints/v.h\"\n");  // down to view
    tree.Write("ui/src/notes.txt", "#include \"dragdrop/ignored.h\"\n");
    const Arrows got = UpwardArrows(tree.root());
    const Arrows want{{{"ui", "parts"}, 2}, {{"ui", "materials"}, 1}, {{"view", "dragdrop"}, 1}};
    EXPECT_EQ(got, want);
}

TEST(Layers, AnyDifferenceFromTheListFails) {
    const Arrows listed{{{"ui", "parts"}, 2}, {{"view", "animation"}, 3}};
    struct Case {
        const char* what;
        Arrows actual;
        size_t problems;
        const char* says;
    } cases[] = {
        {"as listed", {{{"ui", "parts"}, 2}, {{"view", "animation"}, 3}}, 0, ""},
        {"a new arrow", {{{"ui", "parts"}, 2}, {{"view", "animation"}, 3}, {{"ui", "view"}, 1}}, 1,
         "new upward arrow ui -> view"},
        {"more lines", {{{"ui", "parts"}, 3}, {{"view", "animation"}, 3}}, 1, "grew from 2 to 3"},
        {"fewer lines", {{{"ui", "parts"}, 1}, {{"view", "animation"}, 3}}, 1, "lower its count"},
        {"a listed arrow gone", {{{"ui", "parts"}, 2}}, 1, "view -> animation is gone"},
    };
    for (const Case& c : cases) {
        const auto diff = Differences(c.actual, listed);
        EXPECT_EQ(diff.size(), c.problems) << c.what << ":\n" << Joined(diff);
        if (c.problems) {
            EXPECT_NE(Joined(diff).find(c.says), std::string::npos) << c.what << ":\n"
                                                                    << Joined(diff);
        }
    }
}

TEST(Layers, TheListNamesOnlyUpwardArrowsWithCounts) {
    FeatureTree tree;
    tree.Write("list.txt", "# comment\n\nui parts 4  # trailing\n"
                           "parts ui 2\n"     // downward
                           "view output\n"    // no count
                           "shell view 1\n"); // not a feature
    std::string error;
    const Arrows listed = ReadList(tree.root() / "list.txt", error);
    EXPECT_EQ(listed, (Arrows{{{"ui", "parts"}, 4}}));
    EXPECT_NE(error.find("list.txt:4"), std::string::npos) << error;
    EXPECT_NE(error.find("list.txt:5"), std::string::npos) << error;
    EXPECT_NE(error.find("list.txt:6"), std::string::npos) << error;
}

TEST(Layers, UpwardIncludesInsideTheFeaturesAreTheListedOnes) {
    std::string error;
    const Arrows listed = ReadList(TL_LAYER_LIST, error);
    ASSERT_TRUE(error.empty()) << error;
    for (const std::string& folder : kFeatureOrder)
        ASSERT_TRUE(fs::is_directory(fs::path(TL_PROGRAM_DIR) / folder)) << folder;
    const Arrows actual = UpwardArrows(TL_PROGRAM_DIR);
    const auto diff = Differences(actual, listed);
    EXPECT_TRUE(diff.empty()) << "the features' upward includes differ from "
                                 "tests/layer_exceptions.txt:\n"
                              << Joined(diff);
}

} // namespace
