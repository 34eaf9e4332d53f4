// The build-up plug-in loader against real plug-in libraries built beside the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "planbase/plugins.h"
#include "tlos/paths.h"

namespace fs = std::filesystem;
using namespace planbase;

namespace {

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(platform::TempDir()) / "mpi-folder";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        log_ = fs::path(platform::TempDir()) / "mipi.log";
        fs::remove(log_);
        setenv("MIPI_TEST_LOG", log_.c_str(), 1);
    }
    void TearDown() override { UnloadPlugins(); }

    void Place(const char* built, const char* as) {
        fs::copy_file(fs::path(TEST_MPI_DIR) / built, folder_ / as);
    }
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream in(log_);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // The calls that one plug-in received.
    std::vector<std::string> LogOf(const std::string& tag) const {
        std::vector<std::string> out;
        for (const std::string& l : Log())
            if (l.rfind(tag + " ", 0) == 0)
                out.push_back(l.substr(tag.size() + 1));
        return out;
    }

    fs::path folder_;
    fs::path log_;
};

} // namespace

TEST_F(PluginTest, LoadsPluginFilesOfEitherCaseAndSkipsTheRest) {
    Place("alpha.mpi", "alpha.mpi");
    Place("beta.mpi", "BETA.MPI");
    Place("refuse.mpi", "refuse.mpi");
    Place("nameless.mpi", "nameless.Mpi");
    Place("alpha.mpi", "alpha.txt");
    fs::create_directories(folder_ / "folder.mpi");
    std::ofstream(folder_ / "broken.mpi") << "not a library";

    EXPECT_EQ(LoadPlugins(folder_.c_str(), MIPI_VERSION), 3);
    std::vector<std::string> names;
    for (auto& p : GetPluginList()) {
        EXPECT_TRUE(p->IsLoaded());
        EXPECT_EQ(fs::path(p->Path()).parent_path(), folder_);
        names.push_back(p->Name());
    }
    // Listed, and so told of every stage, in the folder's name order, whatever the case of a
    // name: "BETA.MPI" after "alpha.mpi", "nameless.Mpi" last.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "beta", ""}));

    EXPECT_EQ(LogOf("alpha"), (std::vector<std::string>{"1 1536 0", "16 0 0", "16 ptr 5"}));
    EXPECT_EQ(LogOf("refuse"), (std::vector<std::string>{"1 1536 0"}))
        << "a refusing plug-in is freed at once";
    EXPECT_EQ(LogOf("nameless"), (std::vector<std::string>{"1 1536 0", "16 0 0"}))
        << "no second name call without a name";
}

TEST_F(PluginTest, EveryStageIsToldAndSessionsReloadThePlugins) {
    Place("alpha.mpi", "alpha.mpi");
    Place("beta.mpi", "beta.mpi");
    const MdiObjectHandle root = 0x01000000u, pillar = 0x07000005u;

    ASSERT_EQ(LoadPlugins(folder_.c_str(), MIPI_VERSION), 2);
    NotifyPlugins(MIPI_STAGE_BEGIN, root);
    NotifyPlugins(MIPI_STAGE_OBJECT, pillar);
    ASSERT_EQ(LoadPlugins(folder_.c_str(), MIPI_VERSION), 2) << "a second session reloads";
    NotifyPlugins(MIPI_STAGE_OBJECT, pillar);
    NotifyPlugins(MIPI_STAGE_END, root);
    UnloadPlugins();
    EXPECT_TRUE(GetPluginList().empty());
    NotifyPlugins(MIPI_STAGE_END, root); // nothing listed, nothing told

    for (const char* tag : {"alpha", "beta"}) {
        SCOPED_TRACE(tag);
        const std::string name = std::string("16 ptr ") + (tag[0] == 'a' ? "5" : "4");
        EXPECT_EQ(LogOf(tag),
                  (std::vector<std::string>{
                      "1 1536 0", "16 0 0", name, "3 1 16777216", "3 3 117440517",
                      "2 0 0", // terminated before it is loaded again
                      "1 1536 0", "16 0 0", name, "3 3 117440517", "3 2 16777216", "2 0 0"}));
    }
    // Stage 2 reaches every plug-in before any is terminated.
    const auto log = Log();
    std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_NE(tail[0].find(" 3 2 "), std::string::npos);
    EXPECT_NE(tail[1].find(" 3 2 "), std::string::npos);
    EXPECT_NE(tail[2].find(" 2 0 0"), std::string::npos);
}

TEST_F(PluginTest, SingleLoadsAndMissingFolders) {
    Place("alpha.mpi", "alpha.mpi");
    MDBuildupPlugin p;
    EXPECT_FALSE(p.Load(nullptr, MIPI_VERSION));
    EXPECT_FALSE(p.Load((folder_ / "missing.mpi").c_str(), MIPI_VERSION));
    EXPECT_EQ(p.Notify(MIPI_STAGE_BEGIN, 1), 0);
    EXPECT_FALSE(p.Unload());
    ASSERT_TRUE(p.Load((folder_ / "alpha.mpi").c_str(), MIPI_VERSION));
    EXPECT_EQ(p.Name(), "alpha");
    EXPECT_TRUE(p.Unload());
    EXPECT_TRUE(p.Path().empty());

    EXPECT_EQ(LoadPlugins((folder_ / "nowhere").c_str(), MIPI_VERSION), 0);
    EXPECT_FALSE(LibraryFolder().empty());
    EXPECT_TRUE(fs::exists(fs::path(LibraryFolder()) / "libplanbase.so"));
}
