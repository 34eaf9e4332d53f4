// The floor-plan object ids of the parts: who may carry one, how duplicates are renumbered, the
// id table handed to the floor-plan program, and the ids and channel values kept in a saved model.
#include "../documents/DocsFixture.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "documents/MainWindow_docs.h"
#include "view/MainWindow_view.h"
#include "view/ViewState.h"
#include "view/clsVidiviViews.h"

#include <kx3d/kx3d.h>
#include <relaybus/relaybus.h>

#include <QFile>

#include <cstring>
#include <optional>
#include <set>
#include <vector>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

// A full work-parts id is the work-part bit together with a kind, and the tests compare the whole
// value, as in work == kInterior. A part made without such an id stands for a user part here.
constexpr int32_t kInterior = CommandForm::kWorkPartBit | CommandForm::kWorkInterior;
constexpr int32_t kRoof = CommandForm::kWorkPartBit | CommandForm::kWorkRoof;
constexpr int32_t kWalls = CommandForm::kWorkPartBit | CommandForm::kWorkWallGroup;

// The channel, the command form and its id generator are reached through static calls, so their
// state outlives a single test. SetUp and TearDown both put it back, and the helpers below build
// parts directly in the engine without going through a real build.
class FloorPlanIds : public Documents {
protected:
    // The base fixture comes first. The old-file flag has to be down before a test starts, because
    // while it is up the id table goes out empty and the table checks would fail.
    void SetUp() override {
        Documents::SetUp();
        CommandForm::SetIdle();
        Channel().m_OldFileRebuild = false;
    }
    // The channel state is put back before the base fixture is torn down. A test may end with the
    // old-file flag still raised, as the table test does, so it is lowered here.
    void TearDown() override {
        Channel().m_OldFileRebuild = false;
        CommandForm::Analyzer().ClearSendData();
        CommandForm::SetModuleDisabled(3);
        CommandForm::SetIdle();
        Documents::TearDown();
    }
    // The floor-plan part, as a build leaves it: wizard 2 carrying the plan.
    static int32_t AddFloorPlanPart() {
        const int32_t floor = AddBoxPart("間取り");
        const char plan[] = "plan";
        // The array holds five bytes with its closing zero, and the length 4 stores just the
        // letters. EXPECT is used because gtest's ASSERT macros return without a value and would
        // not compile in a function that returns the part.
        EXPECT_EQ(Kxi_SetWizardEx(floor, 2, "間取り", "", 4, plan), 0);
        return floor;
    }
    // Parent 0 is the model's top part. With workId left at -1 the engine call for the work id is
    // skipped, which gives a plain user part; workFlags is then ignored. No floor-plan id is set
    // here, so each test decides who carries one.
    static int32_t AddChild(int32_t parent, const char* name, int32_t workId = -1,
                            int32_t workFlags = 0) {
        const int32_t part = Kxi_CreateChildParts(parent);
        Kxi_SetPartsName(part, name);
        if (workId != -1)
            Kxi_SetWorkPartsID(part, workId, workFlags);
        return part;
    }
    // The optional keeps "no id" apart from the id 0, which is a real value: part 0 carries it.
    static std::optional<int32_t> Id(int32_t part) {
        int32_t id = 0;
        if (!CommandForm::GetNWizID(part, id))
            return std::nullopt;
        return id;
    }
    // The id table as the floor-plan program reads it; the item is there and closed.
    static std::vector<relaybus::NWIDEntry> SentTable() {
        // This is the analyzer the channel itself sends with, so it is emptied first. Otherwise
        // items left from earlier use would stand before the command and the reader below would
        // meet them first.
        auto& out = CommandForm::Analyzer();
        out.ClearSendData();
        CommandForm::MakeCommand(104, 0);
        CommandForm::AddNWIDTable();
        const uint8_t* b = nullptr;
        int32_t size = 0, r = 0;
        out.GetSendData(b, size, r);
        EXPECT_NE(r, 0);
        // The reader takes the items in the order they were written: the check, the command, then
        // the table. The send buffer is cleared only after the entries have been read into their
        // own vector.
        relaybus::DataAnalyzer in;
        in.SetData(b, static_cast<uint32_t>(size));
        int32_t reserved = 0, type = 0, command = 0, sender = 0, param = 0;
        in.CheckData(reserved, type, r);
        in.GetCommand(command, sender, param, r);
        std::vector<relaybus::NWIDEntry> entries;
        // Resetting r makes the check below speak for GetNWIDTable alone; a nonzero value left by
        // GetCommand would otherwise hide a failed read.
        r = 0;
        in.GetNWIDTable(entries, r);
        EXPECT_NE(r, 0) << "the table item is closed";
        out.ClearSendData();
        return entries;
    }
};

TEST_F(FloorPlanIds, WhoGetsANewId) {
    enum Parent { Top, Interior, Roof, User };
    struct Case {
        const char* what;
        Parent parent;
        const char* name;
        bool floorPlan;
        // When set, this id is put on the part before the call under test; nullopt starts the part
        // without one.
        std::optional<int32_t> before;
        // Passed straight to SetNewNWID: with 0 an existing id stays, with -1 it is replaced. For
        // a part starting with 77 that means 77 afterwards in the first case and some other
        // positive id in the second.
        int16_t overwrite;
        // nullopt: no id afterwards; 0: a new id; else this id.
        std::optional<int32_t> after;
    };
    // The two grid names differ only in their last character, a full-width １ against an ASCII 1,
    // so the exclusion has to match the exact name.
    const std::vector<Case> cases = {
        {"a top part gets one", Top, "箱", true, std::nullopt, 0, 0},
        {"an id is kept without overwrite", Top, "箱", true, 77, 0, 77},
        {"overwrite gives a new id", Top, "箱", true, 77, -1, 0},
        {"below an interior", Interior, "箱", true, std::nullopt, 0, 0},
        {"below a roof", Roof, "箱", true, std::nullopt, 0, 0},
        {"below a user part the id goes", User, "箱", true, 77, 0, std::nullopt},
        {"the elevation grid never has one", Top, "エレベーショングリッド１", true, 77, -1,
         std::nullopt},
        {"its ASCII-digit twin is a part like any", Top, "エレベーショングリッド1", true,
         std::nullopt, 0, 0},
        {"no floor plan, no ids", Top, "箱", false, 77, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // Each case starts from a new model and an emptied id table, so the 77 registered by one
        // case cannot influence the numbering in the next.
        MainWindow::FileNew(false);
        CommandForm::ClearAllNWIDTable();
        if (c.floorPlan)
            AddFloorPlanPart();
        int32_t parent = 0;
        if (c.parent == Interior)
            parent = AddChild(0, "内装", kInterior);
        else if (c.parent == Roof)
            parent = AddChild(0, "屋根", kRoof);
        else if (c.parent == User)
            parent = AddChild(0, "利用者の部品");
        const int32_t part = AddChild(parent, c.name);
        if (c.before) {
            // The id is made known in two places: the generator, so that it counts as taken, and
            // the part itself. Setting it on the part alone would leave the generator unaware of
            // it.
            int32_t taken = 0;
            CommandForm::IdGenerator().RegisterID(*c.before, taken);
            CommandForm::SetNWizID(part, *c.before);
        }
        CommandForm::SetNewNWID(part, c.overwrite);
        const std::optional<int32_t> id = Id(part);
        // A case that expects no id ends here, since the checks below dereference the optional.
        if (!c.after) {
            EXPECT_FALSE(id) << c.what;
            continue;
        }
        ASSERT_TRUE(id) << c.what;
        // 0 can stand for "a new id" because a numbered part below part 0 must have a positive
        // one. The inequality compares optionals: with before at 77 the id must differ from 77,
        // and with before empty it holds for any id, leaving only the test for a positive value.
        if (*c.after != 0)
            EXPECT_EQ(*id, *c.after) << c.what;
        else
            EXPECT_TRUE(*id > 0 && id != c.before) << c.what << ": " << *id;
    }
}

// The blocks come from model files: one whose length is not the value's reads as absent, and
// nothing of it lands in (or beyond) the value.
TEST_F(FloorPlanIds, ABlockOfAnotherLengthReadsAsAbsent) {
    MainWindow::FileNew(false);
    const int32_t part = AddChild(0, "箱");
    // No byte is zero, so even a partial copy into one of the outputs below would change its value
    // and be noticed.
    const unsigned char bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    struct Case {
        const char* what;
        bool header;
        int32_t block;
        int32_t length;
    };
    const Case cases[] = {
        {"an id block of eight bytes", false, 302, 8},
        {"an id block of two bytes", false, 302, 2},
        {"a saved-floor block of sixteen bytes", false, 310, 16},
        {"a saving-program block of eight bytes", true, 300, 8},
        {"a product block of two bytes", true, 4, 2},
        {"a north block of sixteen bytes", true, 301, 16},
        {"a north block of four bytes", true, 301, 4},
    };
    for (const Case& c : cases) {
        // Header blocks belong to the whole model and are written with 0; the other blocks hang on
        // the part.
        const int32_t on = c.header ? 0 : part;
        ASSERT_EQ(c.header ? Kxi_SetExtendBlockDataEx(on, c.block, bytes, c.length)
                           : Kxi_SetPartsExtendBlockDataEx(on, c.block, bytes, c.length),
                  0)
            << c.what;
        // 77 is a marker: a getter that returns false must leave it untouched. The three getters
        // without a success result show absence by their fallback values instead, 4, -1 and 0.0.
        // All five are asked in every case, so a bad block must not disturb the others either.
        int32_t id = 77, floor = 77;
        EXPECT_FALSE(CommandForm::GetNWizID(part, id)) << c.what;
        EXPECT_FALSE(CommandForm::GetSaveFloorNWID(floor, part)) << c.what;
        EXPECT_EQ(id, 77) << c.what;
        EXPECT_EQ(floor, 77) << c.what;
        EXPECT_EQ(CommandForm::GetSaveApp(), 4) << c.what;
        EXPECT_EQ(CommandForm::GetSaveProduct(), -1) << c.what;
        EXPECT_EQ(CommandForm::GetSaveDirection(), 0.0) << c.what;
        // The block is taken away again so that each case has just one badly sized block in the
        // model.
        if (c.header)
            Kxi_SetExtendBlockDataEx(0, c.block, nullptr, 0);
        else
            Kxi_DeletePartsExtendBlockEx(part, c.block);
    }
    // Blocks of the right length are read.
    const int32_t app = 2, product = 10422, own = 5;
    const double north = 30.5;
    Kxi_SetExtendBlockDataEx(0, 300, &app, 4);
    Kxi_SetExtendBlockDataEx(0, 4, &product, 4);
    Kxi_SetExtendBlockDataEx(0, 301, &north, 8);
    CommandForm::SetNWizID(part, own);
    int32_t id = 0;
    EXPECT_TRUE(CommandForm::GetNWizID(part, id));
    EXPECT_EQ(id, own);
    EXPECT_EQ(CommandForm::GetSaveApp(), app);
    EXPECT_EQ(CommandForm::GetSaveProduct(), product);
    EXPECT_EQ(CommandForm::GetSaveDirection(), north);
}

TEST_F(FloorPlanIds, SetupStripsTheIdsOfEveryPartBelow) {
    AddFloorPlanPart();
    const int32_t loaded = AddChild(0, "読み込んだ部品");
    const int32_t inner = AddChild(loaded, "中");
    CommandForm::SetNWizID(loaded, 40);
    CommandForm::SetNWizID(inner, 41);
    // Setup clears the ids of the whole subtree and then numbers the given part only. Here 40 and
    // 41 both go, loaded gets a fresh id and inner is left without one.
    EXPECT_TRUE(CommandForm::SetupNWID(loaded, 0));
    EXPECT_FALSE(Id(inner)) << "the other model's id is gone";
    ASSERT_TRUE(Id(loaded));
    EXPECT_NE(*Id(loaded), 40);
}

TEST_F(FloorPlanIds, ReloadKeepsTheFirstOfTwoEqualIdsAndNumbersWorkParts) {
    AddFloorPlanPart();
    const int32_t first = AddChild(0, "一", kInterior);
    const int32_t under = AddChild(first, "一の下");
    const int32_t second = AddChild(0, "二");
    const int32_t wall = AddChild(0, "壁", kWalls);
    const int32_t user = AddChild(0, "利用者");
    // SetNWizID accepts an id another part already has, which is how three parts come to share 9.
    // The walk meets first, then its child under, then the later sibling second, so the last two
    // are renumbered while wall and user get their first ids.
    CommandForm::SetNWizID(first, 9);
    CommandForm::SetNWizID(under, 9);
    CommandForm::SetNWizID(second, 9);
    CommandForm::ReloadNWIDs(-1);
    EXPECT_EQ(Id(first), 9) << "the first in depth-first order keeps it";
    ASSERT_TRUE(Id(under));
    ASSERT_TRUE(Id(second));
    ASSERT_TRUE(Id(wall));
    ASSERT_TRUE(Id(user)) << "a user part below part 0 is numbered";
    // A set drops duplicates, so five entries mean that no two of the five parts share an id.
    const std::set<int32_t> ids = {*Id(first), *Id(under), *Id(second), *Id(wall), *Id(user)};
    EXPECT_EQ(ids.size(), 5u) << "every id is its own";
    EXPECT_EQ(ids.count(0), 0u) << "0 is part 0's";
    EXPECT_EQ(Id(0), 0);
}

TEST_F(FloorPlanIds, WithoutAFloorPlanReloadStillNumbersTheWorkParts) {
    // No floor-plan part is added here. The reload still numbers a work part, whereas SetNewNWID
    // gives a user part nothing as long as the model has no floor plan.
    const int32_t wall = AddChild(0, "壁", kWalls);
    CommandForm::ReloadNWIDs(-1);
    EXPECT_TRUE(Id(wall));
    const int32_t added = AddChild(0, "後から");
    CommandForm::SetNewNWID(added, 0);
    EXPECT_FALSE(Id(added));
}

TEST_F(FloorPlanIds, TheTableListsWorkPartsDownToPlacedOnes) {
    AddFloorPlanPart();
    const int32_t interior = AddChild(0, "内装", kInterior);
    const int32_t placed = AddChild(interior, "据え置き", kWalls, CommandForm::kWorkPlaced);
    const int32_t insidePlaced = AddChild(placed, "据え置きの中", kWalls);
    const int32_t user = AddChild(0, "利用者");
    const int32_t userChild = AddChild(user, "利用者の下", kWalls);
    // Every part gets an id, so a part missing from the table was left out by the walk and not for
    // want of an id. The walk lists 11 and 12 and stops below the placed part, which drops 13.
    // User part 14 is no work part, and its child 15 is not reached although it is one.
    CommandForm::SetNWizID(interior, 11);
    CommandForm::SetNWizID(placed, 12);
    CommandForm::SetNWizID(insidePlaced, 13);
    CommandForm::SetNWizID(user, 14);
    CommandForm::SetNWizID(userChild, 15);
    const std::vector<relaybus::NWIDEntry> table = SentTable();
    // The size is asserted because the entries are indexed next; the parent is listed before its
    // child.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].id, 11);
    EXPECT_EQ(table[0].workId, kInterior);
    EXPECT_EQ(table[1].id, 12);
    EXPECT_EQ(table[1].workFlags, CommandForm::kWorkPlaced);

    Channel().m_OldFileRebuild = true;
    EXPECT_TRUE(SentTable().empty()) << "an old file's table goes out empty";
}

// The ids and the channel's values survive a save and an open; a file older than version 13
// raises the old-file flag.
TEST_F(FloorPlanIds, IdsSurviveSaveAndOpenAndOldFilesAreFlagged) {
    AddFloorPlanPart();
    const int32_t interior = AddChild(0, "内装", kInterior);
    const int32_t box = AddChild(interior, "箱");
    CommandForm::SetNWizID(interior, 21);
    CommandForm::SetNWizID(box, 22);
    View().NorthAngle = 30.5;
    const QString target = File(QStringLiteral("ids.k3d"));
    ASSERT_EQ(CommandForm::FileSave(target, 2, QStringLiteral("保存"), QString(), 0, true, true),
              0);
    // The window's north is zeroed and the model replaced before the open, so the values checked
    // afterwards must come from the file.
    View().NorthAngle = 0;
    MainWindow::FileNew(false);
    ASSERT_TRUE(CommandForm::OpenFile(target));
    EXPECT_FALSE(Channel().m_OldFileRebuild);
    const int32_t floor = CommandForm::FindWizardIndex(2, -1);
    ASSERT_GE(floor, 0);
    std::vector<int32_t> ids;
    // The part numbers from before the save are not reused after the open. The interior is found
    // again by its work id among the children of part 0, and the box as its first child.
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(0); ++i) {
        const int32_t child = Kxi_GetChildPartsIndex(0, i);
        int32_t work = -1, flags = 0;
        Kxi_GetWorkPartsID(child, &work, &flags);
        if (work == kInterior) {
            // A lost id turns into -1 and shows up in the comparison with 21 and 22. The exact
            // match also requires that just one interior was found.
            ids.push_back(Id(child).value_or(-1));
            ids.push_back(Id(Kxi_GetChildPartsIndex(child, 0)).value_or(-1));
        }
    }
    EXPECT_EQ(ids, std::vector<int32_t>({21, 22}));
    EXPECT_EQ(CommandForm::GetSaveProduct(), 10422);
    EXPECT_EQ(CommandForm::GetSaveApp(), 2);
    EXPECT_EQ(CommandForm::GetSaveDirection(), 30.5);
    EXPECT_EQ(View().NorthAngle, 30.5) << "the open hands the north to the window";
    // Starting at 0 shows that the -1 expected below was really read from the file.
    int32_t floorId = 0;
    EXPECT_TRUE(CommandForm::GetSaveFloorNWID(floorId, 0));
    EXPECT_EQ(floorId, -1) << "placing by level part saves no floor";

    // The same model as a version-12 file: its body without the checksums of later versions.
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray file = f.readAll();
    f.close();
    // The model need not start the file. Whatever stands before this mark and after the model's
    // end is carried over unchanged when the old file is put together.
    const qsizetype at = file.indexOf("KX3DMODL");
    ASSERT_GE(at, 0);
    // memcpy reads the number at any offset, aligned or not.
    auto u32 = [&](qsizetype o) {
        uint32_t v = 0;
        std::memcpy(&v, file.constData() + o, 4);
        return v;
    };
    QByteArray body;
    // The model header takes 16 bytes: the mark, the version at offset 8 and the body length at
    // offset 12. The body ends that many bytes after the header.
    const qsizetype end = at + 16 + u32(at + 12);
    // Each chunk is a four-byte tag, a four-byte length n, n bytes of data and a four-byte
    // checksum. Copying 8 + n bytes and stepping 4 further drops the checksum: for n = 10, 18
    // bytes are copied and p moves by 22. The END chunk is left out altogether.
    for (qsizetype p = at + 16; p < end;) {
        const uint32_t n = u32(p + 4);
        if (file.mid(p, 4) != "END ")
            body += file.mid(p, 8 + n);
        p += 8 + n + 4;
    }
    QByteArray head = file.mid(at, 16);
    // The length is taken from the rebuilt body, which is shorter than the one in the file; with
    // the old length the header would point past the model's end.
    const uint32_t version = 12, length = static_cast<uint32_t>(body.size());
    std::memcpy(head.data() + 8, &version, 4);
    std::memcpy(head.data() + 12, &length, 4);
    const QString old = File(QStringLiteral("old.k3d"));
    QFile o(old);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(file.left(at) + head + body + file.mid(end));
    o.close();
    ASSERT_TRUE(CommandForm::OpenFile(old));
    EXPECT_EQ(Kxi_GetLastFileVersion(), 12);
    EXPECT_TRUE(Channel().m_OldFileRebuild);
    EXPECT_TRUE(SentTable().empty());
    // The flag follows the file opened last, so it must not stay up after an old file.
    ASSERT_TRUE(CommandForm::OpenFile(target));
    EXPECT_FALSE(Channel().m_OldFileRebuild) << "a current file lowers it again";
}

} // namespace

namespace {

// Counts by walking the engine's view names until a negative result. The limit of 1000 ends the
// walk even if the chain never does; the names themselves are not used.
int32_t EngineViewCount() {
    char name[260] = {};
    int32_t n = 0;
    for (int32_t r = Kxi_GetViewNameTop(1, name); r >= 0 && n < 1000;
         r = Kxi_GetViewNameNext(1, name))
        ++n;
    return n;
}

TEST_F(FloorPlanIds, TheViewListOfTheFloorPlanParts) {
    // The view list is static and shared between tests, so it is emptied before the first count.
    clsVidiviViews::Clear();
    // The nines are markers that show whether a failed lookup writes to its outputs.
    float p[3] = {9, 9, 9}, d[3] = {9, 9, 9}, fovy = 9, bank = 9, dist = 9;
    int32_t id = 9;
    QString name = QStringLiteral("元");
    EXPECT_EQ(clsVidiviViews::Count(), 0);
    EXPECT_FALSE(clsVidiviViews::GetViewAt(0, id, p, d, fovy, bank, dist, name));
    EXPECT_EQ(id, 9) << "a miss leaves the outputs";
    EXPECT_EQ(name, QStringLiteral("元"));

    const float eye[3] = {100, -2000, 1500}, dir[3] = {0, 1, 0};
    clsVidiviViews::Add(5, eye, dir, 45, 0, 3000, QStringLiteral("居間"));
    clsVidiviViews::Add(6, eye, dir, 50, 0, 2000, QStringLiteral("寝室"));
    // A second view with id 5 is accepted and counted. Lookup by id finds the earlier one, with
    // the angle 45, while the later one can still be reached by its position, 2.
    clsVidiviViews::Add(5, eye, dir, 60, 0, 1000, QStringLiteral("二つ目"));
    EXPECT_EQ(clsVidiviViews::Count(), 3);
    EXPECT_TRUE(clsVidiviViews::Contains(6));
    EXPECT_FALSE(clsVidiviViews::Contains(7));
    ASSERT_TRUE(clsVidiviViews::GetViewById(5, p, d, fovy, bank, dist, name));
    EXPECT_EQ(name, QStringLiteral("居間")) << "the first with the id";
    EXPECT_EQ(fovy, 45);
    ASSERT_TRUE(clsVidiviViews::GetViewAt(1, id, p, d, fovy, bank, dist, name));
    EXPECT_EQ(id, 6);
    EXPECT_EQ(p[1], -2000);
    EXPECT_EQ(dist, 2000);
    bool found = false;
    clsVidiviViews::GetViewNameAt(2, name, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(name, QStringLiteral("二つ目"));
    // Three views have the positions 0 to 2, so 3 is the first one past the end.
    clsVidiviViews::GetViewNameAt(3, name, found);
    EXPECT_FALSE(found);

    // The engine may hold views of its own, so the checks compare with this count and not with
    // zero.
    const int32_t before = EngineViewCount();
    clsVidiviViews::DeleteViews();
    EXPECT_EQ(EngineViewCount(), before) << "no engine views yet, nothing to delete";
    // Adding to the list makes nothing in the engine; that happens here, one engine view for each
    // entry, the repeated id included. A second call must add none and keep the same engine view
    // for entry 0.
    clsVidiviViews::CreateViews();
    const int32_t first = clsVidiviViews::EngineViewAt(0);
    EXPECT_GE(first, 0);
    EXPECT_EQ(EngineViewCount(), before + 3);
    clsVidiviViews::CreateViews();
    EXPECT_EQ(EngineViewCount(), before + 3) << "each engine view is made once";
    EXPECT_EQ(clsVidiviViews::EngineViewAt(0), first);
    // Deleting removes the engine views and resets the link to them, so entry 0 answers -1; the
    // list itself is emptied separately by Clear.
    clsVidiviViews::DeleteViews();
    EXPECT_EQ(EngineViewCount(), before);
    EXPECT_EQ(clsVidiviViews::EngineViewAt(0), -1);
    clsVidiviViews::Clear();
    EXPECT_EQ(clsVidiviViews::Count(), 0);
}

} // namespace
