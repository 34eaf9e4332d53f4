// The sample model of the program folder reads back as the room its builder makes.
#include "samples/SampleRoom.h"

#include <kx3d/kx3d.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include <utility>
#include <sys/wait.h>

using namespace tessaline::samples;

namespace {

// Names of the scene's parts with how often each occurs, and the whole scene's box.
struct SceneSummary {
    std::map<std::string, int> names;
    KxVec3 min{}, max{};
};

SceneSummary Summarise() {
    SceneSummary s;
    for (int32_t p = Kxi_GetTopPartsIndex(); p >= 0; p = Kxi_GetNextPartsIndex()) {
        char name[260] = {};
        Kxi_GetPartsName(p, name);
        ++s.names[name];
    }
    Kxi_GetCurrentBoundary(&s.min, &s.max);
    return s;
}

void ExpectNear(const KxVec3& a, const KxVec3& b) {
    EXPECT_NEAR(a.x, b.x, 1.0f);
    EXPECT_NEAR(a.y, b.y, 1.0f);
    EXPECT_NEAR(a.z, b.z, 1.0f);
}

TEST(SampleRoom, ShippedFileReadsBackAsTheBuiltRoom) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    const SampleRoomParts built = BuildSampleRoom(0);
    const SceneSummary expected = Summarise();
    Kxi_Terminate();
    EXPECT_EQ(expected.names.at("チェア"), 4);
    EXPECT_EQ(Kxi_GetParentPartsIndex(built.table), built.room);

    ASSERT_EQ(Kxi_Initialize(), 0);
    char comment[260] = {};
    ASSERT_EQ(Kxi_LoadFile(-1, TL_SAMPLE_MODEL, comment, 0, nullptr), 0)
        << "regenerate it with scripts/make-sample-model.sh";
    const SceneSummary shipped = Summarise();
    Kxi_Terminate();
    EXPECT_STREQ(comment, kSampleRoomComment);
    EXPECT_EQ(shipped.names, expected.names);
    ExpectNear(shipped.min, expected.min);
    ExpectNear(shipped.max, expected.max);
}

// What the floor-plan side of the program looks for in a model: the parts that keep the plan
// (wizard 2), the work-parts kinds with their floor-plan ids, the room a fitting names, and the
// element code of each shape.
struct PlanMarks {
    int32_t planParts = 0;
    std::map<std::string, std::vector<int32_t>> kinds, infos, ids, rooms, codes;
    // The size of the setback lines' script a part keeps (block 308), by part name.
    std::map<std::string, int32_t> setback;
};

PlanMarks ReadPlanMarks() {
    PlanMarks m;
    m.planParts = Kxi_GetWizardPartsNumEx(kFloorPlanWizard);
    std::vector<int32_t> parts;
    for (int32_t p = Kxi_GetTopPartsIndex(); p >= 0; p = Kxi_GetNextPartsIndex())
        parts.push_back(p);
    for (const int32_t p : parts) {
        char name[260] = {};
        Kxi_GetPartsName(p, name);
        int32_t work = 0, flags = 0, id = 0, size = 0;
        Kxi_GetWorkPartsID(p, &work, &flags);
        m.kinds[name].push_back(work);
        m.infos[name].push_back(flags);
        if (Kxi_GetPartsExtendBlockEx(p, 302, &size) == 0 && size == 4)
            Kxi_GetPartsExtendBlockDataEx(p, 302, &id);
        m.ids[name].push_back(id);
        int32_t room = -1;
        if (Kxi_GetPartsExtendBlockEx(p, 324, &size) == 0 && size == 4)
            Kxi_GetPartsExtendBlockDataEx(p, 324, &room);
        m.rooms[name].push_back(room);
        if (Kxi_GetPartsExtendBlockEx(p, 308, &size) == 0)
            m.setback[name] = size;
        const int32_t model = Kxi_GetPartsModelIndex(p);
        for (int32_t s = 0; model >= 0 && s < Kxi_GetShapeNum(model); ++s) {
            int32_t record[6] = {};
            Kxi_GetShapeExtendBlockData(model, s, 300, record, sizeof record);
            m.codes[name].push_back(record[3]);
        }
    }
    return m;
}

TEST(SampleHouse, ShippedFileKeepsThePlanAndItsMarks) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    BuildSampleHouse(0);
    const SceneSummary expected = Summarise();
    const PlanMarks built = ReadPlanMarks();
    Kxi_Terminate();
    EXPECT_EQ(built.planParts, 1);
    const std::map<std::string, std::vector<int32_t>> codes{
        {"洋室1", {16}}, {"洋室2", {16}}, {"壁", {3, 3, 3, 3, 3}}, {"腰板", {9}}, {"ドア", {0, 0}}};
    EXPECT_EQ(built.codes, codes);
    EXPECT_EQ(built.kinds.at("家"), std::vector<int32_t>{0x10000009});
    EXPECT_EQ(built.kinds.at("壁"), (std::vector<int32_t>(3, 0x10000003)));
    // The rooms carry a style in their information word's top byte, as the floor-plan program's
    // rooms do: a pick in a pane takes them for rooms by it.
    EXPECT_EQ(built.infos.at("洋室1"), std::vector<int32_t>{0x01000000});
    EXPECT_EQ(built.infos.at("洋室2"), std::vector<int32_t>{0x01000000});
    EXPECT_EQ(built.infos.at("壁"), (std::vector<int32_t>(3, 0)));
    // Each room's door is a placed fitting that names its room, as an interior style finds it.
    EXPECT_EQ(built.kinds.at("ドア"), (std::vector<int32_t>(2, 0x10000007)));
    EXPECT_EQ(built.infos.at("ドア"), (std::vector<int32_t>(2, 8)));
    EXPECT_EQ(built.rooms.at("ドア"), (std::vector<int32_t>{100, 101}));
    EXPECT_EQ(built.ids.at("洋室1"), std::vector<int32_t>{100});
    // The site's setback lines on a part of the wall group of their own, as the setback check
    // looks for them.
    EXPECT_EQ(built.kinds.at("斜線"), std::vector<int32_t>{0x10000006});
    EXPECT_EQ(built.infos.at("斜線"), std::vector<int32_t>{0});
    ASSERT_EQ(built.setback.size(), 1u);
    EXPECT_GT(built.setback.at("斜線"), 100);

    ASSERT_EQ(Kxi_Initialize(), 0);
    char comment[260] = {};
    ASSERT_EQ(Kxi_LoadFile(-1, TL_SAMPLE_HOUSE, comment, 0, nullptr), 0)
        << "regenerate it with scripts/make-sample-model.sh";
    const SceneSummary shipped = Summarise();
    const PlanMarks read = ReadPlanMarks();
    Kxi_Terminate();
    EXPECT_STREQ(comment, kSampleHouseComment);
    EXPECT_EQ(shipped.names, expected.names);
    ExpectNear(shipped.min, expected.min);
    ExpectNear(shipped.max, expected.max);
    EXPECT_EQ(read.planParts, built.planParts);
    EXPECT_EQ(read.kinds, built.kinds);
    EXPECT_EQ(read.infos, built.infos);
    EXPECT_EQ(read.ids, built.ids);
    EXPECT_EQ(read.rooms, built.rooms);
    EXPECT_EQ(read.setback, built.setback);
    EXPECT_EQ(read.codes, built.codes);
}

// The marks of the saving version in the model's head: -1 where a file keeps none.
struct VersionMarks {
    int32_t product = -1, app = -1;
    bool operator==(const VersionMarks&) const = default;
};

VersionMarks ReadVersionMarks(const std::string& path) {
    VersionMarks m;
    EXPECT_EQ(Kxi_Initialize(), 0);
    char comment[260] = {};
    EXPECT_EQ(Kxi_LoadFile(-1, path.c_str(), comment, 0, nullptr), 0) << path;
    for (auto [block, value] : {std::pair{4, &m.product}, std::pair{300, &m.app}}) {
        int32_t size = 0;
        if (Kxi_GetExtendBlockEx(0, block, &size) == 0 && size == 4)
            Kxi_GetExtendBlockDataEx(0, block, value);
    }
    Kxi_Terminate();
    return m;
}

// The shipped samples open as this version's own files, as the user's saves do; the house the
// maker writes with --older (test data) opens as an older version's.
TEST(SampleFiles, CarryTheMarksOfTheVersionThatWroteThem) {
    const QString dir = QDir::tempPath() + "/sample-marks";
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    const VersionMarks current{kThisVersionProduct, kThisVersionApp}, none{};
    EXPECT_EQ(current, (VersionMarks{10422, 4}));
    const std::string written = dir.toStdString() + "/written.k3d";
    const std::string older = dir.toStdString() + "/older.k3d";
    ASSERT_EQ(WriteSampleHouse(written), 0);
    ASSERT_EQ(std::system(("'" + std::string(MAKE_SAMPLE_ROOM) + "' --house --older '" + older +
                           "'").c_str()),
              0);
    struct Case {
        std::string path;
        VersionMarks marks;
    } cases[] = {
        {TL_SAMPLE_MODEL, current}, {TL_SAMPLE_HOUSE, current}, {written, current}, {older, none}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const VersionMarks read = ReadVersionMarks(c.path);
        EXPECT_EQ(read.product, c.marks.product) << "regenerate with scripts/make-sample-model.sh";
        EXPECT_EQ(read.app, c.marks.app);
    }
    QDir(dir).removeRecursively();
}

TEST(SampleRoom, WriterRefusesAFolderItCannotWriteTo) {
    const std::string path = QDir::tempPath().toStdString() + "/no/such/folder/room.k3d";
    EXPECT_NE(WriteSampleRoom(path), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// The tools answer --help and refuse an option they do not know, writing nothing for either.
TEST(SampleTools, AnswerHelpAndRefuseUnknownOptions) {
    const QString dir = QDir::tempPath() + "/tools";
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    struct Case {
        const char* tool;
        std::string args;
        int status;
        const char* output; // expected at the start of standard output, or null
    } cases[] = {
        {MAKE_SAMPLE_ROOM, "--help", 0, "usage: make_sample_room [--house [--older]] MODEL-FILE"},
        {MAKE_SAMPLE_ROOM, "--older room.k3d", 2, ""},
        {MAKE_SAMPLE_ROOM, "-h", 0, "usage: make_sample_room"},
        {MAKE_SAMPLE_ROOM, "--colour room.k3d", 2, ""},
        {MAKE_SAMPLE_ROOM, "", 2, ""},
        {MAKE_SAMPLE_ROOM, "a.k3d b.k3d", 2, ""},
        {MAKE_CAPTION_PICTURES, "--help", 0, "usage: make_caption_pictures FOLDER"},
        {MAKE_CAPTION_PICTURES, "-platform xcb pictures", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.args);
        const std::string out = dir.toStdString() + "/out.txt";
        const std::string command = "cd '" + dir.toStdString() + "' && '" + c.tool + "' " + c.args +
                                    " >'" + out + "' 2>/dev/null";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), c.status);
        QFile text(QString::fromStdString(out));
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        EXPECT_TRUE(text.readAll().startsWith(c.output));
        text.close();
        text.remove();
        EXPECT_TRUE(QDir(dir).isEmpty()) << "nothing written";
    }
    // After "--" a name that starts with "-" is a file like any other.
    const std::string command =
        "cd '" + dir.toStdString() + "' && '" + MAKE_SAMPLE_ROOM + "' -- -room.k3d";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(QFile::exists(dir + "/-room.k3d"));
}

} // namespace
