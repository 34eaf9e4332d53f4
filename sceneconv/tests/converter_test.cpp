// The scene writer against a golden file, and the structure of the sample room's scene.
#include "buffered_file.h"
#include "library_state.h"
#include "mi_converter.h"
#include "test_model.h"
#include "tlos/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace sceneconv;

namespace {

// A path that cannot be opened gives an empty string rather than an error, so a missing golden
// file shows up as a text mismatch. Binary mode keeps the bytes exactly as written.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The lines that name the time and the source path differ from run to run.
std::string Masked(std::string text) {
    // Each pattern stops at the newline, so the rest of the scene is still compared byte for byte.
    text = std::regex_replace(text, std::regex("# Converted: [^\n]*"), "# Converted: <time>");
    text = std::regex_replace(text, std::regex("# Source File: [^\n]*"), "# Source File: <path>");
    return text;
}

std::string TestDir() {
    return platform::TempDir();
}

// gtest builds a fresh fixture for each test, so no model or switch setting carries over. The
// switches must stay declared before the converter, because members are initialised in that order
// and the converter is constructed from them.
struct Converter : ::testing::Test {
    ConversionSwitches switches;
    MiSceneConverter converter{switches};
};

} // namespace

TEST_F(Converter, TwoPartsSharingAModelMatchTheGoldenScene) {
    const std::string model = scvtest::BuildTwoPartModel(TestDir());
    ASSERT_TRUE(converter.OpenModel(model));
    ASSERT_NE(converter.GetViewList(), nullptr);
    ASSERT_EQ(converter.GetViewList()->size(), 2u);
    const std::string out = TestDir() + "/two_parts.mi";
    ASSERT_TRUE(converter.WriteScene(out));
    const std::string text = Masked(Read(out));
    const std::string golden = std::string(SCV_TEST_DATA) + "/two_parts.mi";
    // Any value of the variable, even an empty one, rewrites the golden file. The temporary stream
    // closes at the end of its statement, so the comparison below reads the new file. The text is
    // already masked, which is why the golden file is read back without masking.
    if (std::getenv("SCV_WRITE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << text;
    }
    EXPECT_EQ(text, Read(golden));
    // The converter's own temporary folder is gone once the scene is written.
    ASSERT_FALSE(converter.tempFolder().empty());
    // An empty path would also fail this access call, hence the check for a non-empty name before
    // it.
    EXPECT_NE(access(converter.tempFolder().c_str(), F_OK), 0);
    converter.CloseModel();
}

namespace {

// Every name a statement defines, by kind, and the references that must resolve.
struct SceneIndex {
    std::set<std::string> objects, groups, instances, lights, cameras, materials;
    std::vector<std::pair<std::string, std::string>> instanceItems; // instance, item
    std::vector<std::pair<std::string, std::string>> groupMembers;  // group, member
    std::vector<std::string> renders;

    // Reads the scene line by line with two pieces of state: a non-empty group means the line is
    // inside an instgroup, and a non-empty instance means the previous line opened an instance
    // without naming its item.
    explicit SceneIndex(const std::string& text) {
        std::istringstream in(text);
        std::string line, group, instance;
        // Group 1 is the kind, 2 the name and 4 an optional second name: instance "a" "b" gives
        // instance, a and b.
        const std::regex named(
            "^(object|instgroup|light|camera|material|instance) \"([^\"]*)\"( \"([^\"]*)\")?");
        const std::regex render("^render \"[^\"]*\" \"([^\"]*)\"");
        std::smatch m;
        while (std::getline(in, line)) {
            if (!group.empty()) {
                if (line == "end instgroup")
                    group.clear();
                else if (line.size() > 2 && line.front() == '"')
                    groupMembers.emplace_back(group, line.substr(1, line.size() - 2));
                continue;
            }
            if (!instance.empty()) {
                // A tab and a quote lead and a quote ends the line, so six characters holding abc
                // give substr(2, 3).
                if (line.rfind("\t\"", 0) == 0)
                    instanceItems.emplace_back(instance, line.substr(2, line.size() - 3));
                // Cleared whether or not an item was found, and the line goes on to the matching
                // below, so a statement here is still indexed.
                instance.clear();
            }
            if (std::regex_search(line, m, render)) {
                renders.push_back(m[1]);
            } else if (std::regex_search(line, m, named)) {
                const std::string kind = m[1], name = m[2];
                if (kind == "object")
                    objects.insert(name);
                if (kind == "instgroup")
                    groups.insert(group = name);
                if (kind == "light")
                    lights.insert(name);
                if (kind == "camera")
                    cameras.insert(name);
                if (kind == "material")
                    materials.insert(name);
                if (kind == "instance") {
                    instances.insert(name);
                    if (m[4].matched)
                        instanceItems.emplace_back(name, m[4]);
                    else
                        instance = name;
                }
            }
        }
    }
};

} // namespace

TEST_F(Converter, SampleRoomSceneIsWholeAndConsistent) {
    const std::string model = platform::ProgramDir() + "/samples/sample_room.k3d";
    ASSERT_TRUE(converter.OpenModel(model));
    const auto* views = converter.GetViewList();
    ASSERT_NE(views, nullptr);
    const std::string out = TestDir() + "/sample_room.mi";
    ASSERT_TRUE(converter.WriteScene(out));
    const SceneIndex scene(Read(out));
    // Without objects the loops below could pass with nothing to check.
    ASSERT_FALSE(scene.objects.empty());
    for (const auto& [instance, item] : scene.instanceItems)
        EXPECT_TRUE(scene.objects.count(item) || scene.groups.count(item) ||
                    scene.lights.count(item) || scene.cameras.count(item))
            << instance << " names " << item;
    for (const auto& [group, member] : scene.groupMembers)
        EXPECT_TRUE(scene.instances.count(member)) << group << " holds " << member;
    // One camera and one render statement per view, in the view list's order.
    ASSERT_EQ(scene.renders.size(), views->size());
    // The names are a set, so two views sharing a camera name would make this count too small.
    EXPECT_EQ(scene.cameras.size(), views->size());
    // A view of kind 1 and index 0 must be rendered through camera1_0. The sizes were asserted
    // equal above, so the index stays in range.
    for (std::size_t i = 0; i < views->size(); ++i)
        EXPECT_EQ(scene.renders[i], "camera" + std::to_string((*views)[i].kind) + "_" +
                                        std::to_string((*views)[i].index));
    converter.CloseModel();
}
