// The wizard's data record, its archive "SelInfo.dat", the hand-off files and the path helpers.
#include "drapewiz/AppState.h"
#include "drapewiz/CrtDataList.h"
#include "drapewiz/Histories.h"
#include "drapewiz/drapewiz.h"

#include "classlib/archive.h"
#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"
#include "tlos/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace drapewiz {
namespace {

// Each test starts from a reset application state with its own parts and wizard folders under
// `root`. TearDown resets only that state, so files a test puts elsewhere have to be removed by
// the test itself.
class DrapewizApp : public ::testing::Test {
protected:
    // ResetApp comes first because it would otherwise undo the data folder. That folder is set
    // last, so a failed MakeDirs leaves SetUp before the application points at a half-made tree.
    void SetUp() override {
        ResetApp();
        root = platform::TempDir() + "/data";
        ASSERT_TRUE(platform::MakeDirs(root + "/PARTS/Window/26腰窓/01腰窓2枚"));
        ASSERT_TRUE(platform::MakeDirs(root + "/Wizard/Drapewiz"));
        App().dataFolder = root;
    }
    void TearDown() override { ResetApp(); }
    // Creates a file below PARTS and returns its full path. The content is a mere placeholder, so
    // it serves tests that need the file to exist, not ones that load it as a model.
    std::string Touch(const std::string& relative) {
        const std::string path = root + "/PARTS/" + relative;
        platform::MakeDirs(platform::DirPart(path));
        EXPECT_TRUE(platform::WriteFileAtomic(path, "model"));
        return path;
    }
    std::string root;
};

// The kind fields agree with each other: code 11 is category 1 with variant 1. The six sizes all
// differ, so a value read into the wrong field cannot pass for the right one.
CCrtDataList SampleRecord(const std::string& windowPath) {
    CCrtDataList r;
    r.category = 1;
    r.blindVariant = 1;
    r.kindCode = 11;
    r.windowPath = windowPath;
    r.height = 1100;
    r.width = 1650;
    r.depth = 120;
    r.sillHeight = 900;
    r.ceilingHeight = 2400;
    r.embedDepth = 150;
    return r;
}

TEST_F(DrapewizApp, SelInfoRoundTripKeepsThePathRelativeToTheParts) {
    const std::string window = Touch("Window/26腰窓/01腰窓2枚/窓A.k3d");
    CCrtDataList stored = SampleRecord(window);
    ASSERT_TRUE(StoreSelInfo(stored));
    std::string bytes;
    ASSERT_TRUE(platform::ReadFile(root + "/Wizard/Drapewiz/SelInfo.dat", bytes));
    // version, six kind fields, the path in CP932 behind a one-byte length, six doubles.
    const std::string relative = acp::Encode("Window/26腰窓/01腰窓2枚/窓A.k3d");
    // The offsets follow from this sum: kind fields at 4, the length byte at 28, the path at 29.
    // The path takes 31 bytes in CP932, two for each kanji, so the whole file has 4 + 24 + 1 + 31
    // + 48 = 108 bytes.
    ASSERT_EQ(bytes.size(), 4 + 24 + 1 + relative.size() + 48);
    // The explicit length of 4 is needed because the literal holds NUL bytes; without it the
    // string would end after the first byte.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\0\0\0", 4));
    // The cast keeps a length of 128 or more from turning negative where char is signed.
    EXPECT_EQ((uint8_t)bytes[28], relative.size());
    EXPECT_EQ(bytes.substr(29, relative.size()), relative);

    CCrtDataList loaded;
    ASSERT_TRUE(LoadSelInfo(loaded));
    // The archive holds only the part below PARTS, so loading has to put the current data folder
    // in front again. This lets the data folder move without breaking the stored choice.
    EXPECT_EQ(loaded.windowPath, window);
    EXPECT_EQ(loaded.kindCode, 11);
    EXPECT_EQ(loaded.category, 1);
    EXPECT_EQ(loaded.blindVariant, 1);
    EXPECT_DOUBLE_EQ(loaded.width, 1650);
    EXPECT_DOUBLE_EQ(loaded.sillHeight, 900);
    EXPECT_DOUBLE_EQ(loaded.embedDepth, 150);
}

// In a wizard folder laid out for every user (the installer's mark above it) the stored choices
// and the curtains saved are the user's own: they go below the user's data folder, the shared
// record is read until the user has one, and the folder itself stays as installed.
TEST_F(DrapewizApp, AFolderForEveryUserKeepsEachUsersChoicesApart) {
    const std::string window = Touch("Window/26腰窓/01腰窓2枚/窓A.k3d");
    CCrtDataList shipped = SampleRecord(window);
    ASSERT_TRUE(StoreSelInfo(shipped));
    const std::string shared = root + "/Wizard/Drapewiz/SelInfo.dat";
    std::string before;
    ASSERT_TRUE(platform::ReadFile(shared, before));
    EXPECT_EQ(UserCopyPath(shared), shared) << "a folder of the user's own is written in place";

    // The mark goes into the parent of the data folder and is empty: its presence alone switches
    // UserCopyPath from the shared path to the user's.
    ASSERT_TRUE(
        platform::WriteFileAtomic(platform::DirPart(root) + "/" + platform::kForEveryUserMark, ""));
    const std::string own = UserCopyPath(shared);
    const std::string users = platform::GetSpecialFolderPath(platform::CSIDL_LOCAL_APPDATA);
    EXPECT_NE(own, shared);
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // check.
    EXPECT_EQ(own.rfind(users, 0), 0u) << own;
    // Only paths inside the wizard folder are redirected; others come back unchanged even with the
    // mark in place.
    EXPECT_EQ(UserCopyPath("/elsewhere/x.k3d"), "/elsewhere/x.k3d");

    CCrtDataList loaded;
    ASSERT_TRUE(LoadSelInfo(loaded)) << "the installed record, while the user has none";
    EXPECT_EQ(loaded.kindCode, 11);
    CCrtDataList mine = SampleRecord(window);
    // A kind other than the shipped 11 shows which of the two records a later load has read.
    mine.kindCode = 20;
    ASSERT_TRUE(StoreSelInfo(mine));
    EXPECT_TRUE(platform::FileExists(own));
    std::string after;
    ASSERT_TRUE(platform::ReadFile(shared, after));
    EXPECT_EQ(after, before) << "the installed record is not rewritten";
    CCrtDataList again;
    ASSERT_TRUE(LoadSelInfo(again));
    EXPECT_EQ(again.kindCode, 20) << "the user's own record from now on";
    // The mark and the user's record both lie outside `root`. Left behind, they would send the
    // SelInfo.dat of other tests to the user's folder.
    platform::RemoveAll(platform::DirPart(root) + "/" + platform::kForEveryUserMark);
    platform::RemoveAll(own);
}

// A stored window that no longer exists is replaced by one chosen from the sill height. Heights of
// 0 and 0.05 count as standing on the floor, while 0.2 already gets the waist window, so the limit
// lies between them.
TEST_F(DrapewizApp, MissingWindowGetsTheDefaultOfItsSillHeight) {
    struct Case {
        double sill;
        const char* expected;
    } cases[] = {
        {0, "Window/25掃出し窓/01掃出し2枚/掃窓R001.k3d"},
        {0.05, "Window/25掃出し窓/01掃出し2枚/掃窓R001.k3d"},
        {0.2, "Window/26腰窓/01腰窓2枚/腰窓R004.k3d"},
        {900, "Window/26腰窓/01腰窓2枚/腰窓R004.k3d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sill);
        // This path is never created, which forces the replacement. The test creates neither
        // default file, so the load is expected to name the default without one being there.
        CCrtDataList stored = SampleRecord(root + "/PARTS/Window/removed.k3d");
        stored.sillHeight = c.sill;
        ASSERT_TRUE(StoreSelInfo(stored));
        CCrtDataList loaded;
        ASSERT_TRUE(LoadSelInfo(loaded));
        EXPECT_EQ(loaded.windowPath, root + "/PARTS/" + c.expected);
    }
}

TEST_F(DrapewizApp, DamagedSelInfoLeavesTheRecordAsItWas) {
    CCrtDataList stored = SampleRecord(Touch("Window/a.k3d"));
    ASSERT_TRUE(StoreSelInfo(stored));
    std::string good;
    ASSERT_TRUE(platform::ReadFile(root + "/Wizard/Drapewiz/SelInfo.dat", good));
    // The first 28 bytes stay good and the damage begins at the length byte, with only two bytes
    // of path behind it. "ab" must be a separate literal: both letters are hex digits and would be
    // swallowed by the \x7F escape before them.
    std::string huge = good.substr(0, 28) + std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7) + "ab";
    // Tries every shorter length, from an empty file to one byte missing at the end, so each field
    // is cut at each of its bytes.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(
            platform::WriteFileAtomic(root + "/Wizard/Drapewiz/SelInfo.dat", good.substr(0, cut)));
        CCrtDataList loaded;
        // The stored kind is 11, so 20 reveals a partial load. From a cut of 28 on, the kind
        // fields are complete in the file, yet the record must stay untouched: values may be taken
        // over only once everything has been read.
        loaded.kindCode = 20;
        EXPECT_FALSE(LoadSelInfo(loaded));
        EXPECT_EQ(loaded.kindCode, 20);
        EXPECT_TRUE(loaded.windowPath.empty());
    }
    ASSERT_TRUE(platform::WriteFileAtomic(root + "/Wizard/Drapewiz/SelInfo.dat", huge));
    CCrtDataList loaded;
    EXPECT_FALSE(LoadSelInfo(loaded));
    // An absent file is reported as a failure too, not as an empty record.
    platform::RemoveAll(root + "/Wizard/Drapewiz/SelInfo.dat");
    EXPECT_FALSE(LoadSelInfo(loaded));
}

// The ceiling is the larger of the base and sill plus height. For example 900 + 1100 = 2000 stays
// under 2400, while 900 + 2000 = 2900 raises it; a base of 0 simply gives 500 + 1000 = 1500.
TEST(DrapewizCeiling, WindowStoresApplyTheCeilingRule) {
    // base, height, sill -> ceiling
    const double cases[][4] = {{2400, 1100, 900, 2400},
                               {2400, 2000, 900, 2900},
                               {2600, 1000, 0, 2600},
                               {0, 1000, 500, 1500}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CeilingFor(c[0], c[1], c[2]), c[3]);
    CCrtDataList r;
    r.embedDepth = 150;
    r.sets[3].ceilingHeight = 3000;
    r.sets[3].embedDepth = 0;
    r.sets[4].ceilingHeight = 2000;
    // The arguments are height, width, depth, sill and base ceiling. 600 + 2000 = 2600 exceeds the
    // base of 2400, so both the record and the current set get 2600, and the set takes the
    // record's embed depth of 150.
    r.StoreWindow("w.k3d", 2000, 1600, 100, 600, 2400);
    EXPECT_DOUBLE_EQ(r.ceilingHeight, 2600);
    EXPECT_DOUBLE_EQ(r.sets[0].ceilingHeight, 2600);
    EXPECT_DOUBLE_EQ(r.sets[0].embedDepth, 150);
    EXPECT_EQ(r.sets[0].windowPath, "w.k3d");
    EXPECT_DOUBLE_EQ(r.sets[3].ceilingHeight, 3000); // kept sets change only on "next"
    r.ceilingHeight = 2400;
    // Here the window also reaches the kept sets, each with its own ceiling as the base. The
    // window needs 700 + 2000 = 2700, so set 3 keeps its 3000 and set 4 rises from 2000. Set 3
    // also keeps its embed depth of 0 instead of taking the record's 150.
    r.StoreWindowAll("w.k3d", 2000, 1600, 100, 700);
    EXPECT_DOUBLE_EQ(r.ceilingHeight, 2700);
    EXPECT_DOUBLE_EQ(r.sets[3].ceilingHeight, 3000);
    EXPECT_DOUBLE_EQ(r.sets[3].embedDepth, 0);
    EXPECT_DOUBLE_EQ(r.sets[4].ceilingHeight, 2700);
    // Index 9 is the slot of kind 31, whose KindIndex is 8, so the update has to reach that far.
    EXPECT_DOUBLE_EQ(r.sets[9].sillHeight, 700);
}

// sets[0] holds the values in use and sets[1 + KindIndex(code)] the ones kept for a kind. Storing
// copies from the first to the second, selecting copies back.
TEST(DrapewizKinds, KindOperationsMoveTheParameterSets) {
    EXPECT_EQ(KindIndex(0), 0);
    EXPECT_EQ(KindIndex(31), 8);
    // An unknown code gives -1 and must be checked before indexing, because 1 + -1 = 0 would
    // address the current set.
    EXPECT_EQ(KindIndex(12), -1);
    CCrtDataList r;
    r.kindCode = 21;
    r.sets[0].openState = 3;
    StoreCurtainKindParams(r);
    EXPECT_EQ(r.sets[1 + KindIndex(21)].openState, 3);
    r.sets[1 + KindIndex(10)].mounting = 1;
    // Selecting replaces the whole current set: mounting 1 arrives from the slot of kind 10, and
    // the open state of 3 gives way to that slot's 0. The code also splits into category and
    // variant, 10 into 1 and 0, 31 into 3 and 1.
    SelectCurtainKindAt(r, 10);
    EXPECT_EQ(r.category, 1);
    EXPECT_EQ(r.blindVariant, 0);
    EXPECT_EQ(r.sets[0].mounting, 1);
    EXPECT_EQ(r.sets[0].openState, 0);
    SelectCurtainKindAt(r, 31);
    EXPECT_EQ(r.category, 3);
    EXPECT_EQ(r.screenVariant, 1);
    SelectCurtainKindAt(r, 5); // no kind: nothing changes
    EXPECT_EQ(r.category, 3);
    // With a code that is no kind, storing must not write to a kept slot. The loop starts at 1
    // because sets[0] itself holds the 2.
    r.kindCode = 99;
    r.sets[0].openState = 2;
    StoreCurtainKindParams(r);
    for (size_t i = 1; i < r.sets.size(); ++i)
        EXPECT_NE(r.sets[i].openState, 2);
}

// Part numbers belong to loaded parts and become -1 or an empty list, while switches, file names
// and sizes survive, so the parts can be built again from them.
TEST(DrapewizKinds, ClearForgetsPartsAndKeepsChoices) {
    CCrtBaseData s;
    s.previewParts = {1, 2, 3, 4, 5, 6};
    s.box = {true, 7, {8, 9}, "Box/b.k3d"};
    s.lace.part = 10;
    s.others.parts = {11, 12};
    s.others.file = "Others/o.k3d";
    s.width = 1200;
    s.Clear();
    for (int32_t p : s.previewParts)
        EXPECT_EQ(p, -1);
    EXPECT_EQ(s.box.part, -1);
    EXPECT_EQ(s.box.related[1], -1);
    EXPECT_TRUE(s.box.on);
    EXPECT_EQ(s.box.file, "Box/b.k3d");
    EXPECT_EQ(s.lace.part, -1);
    EXPECT_TRUE(s.others.parts.empty());
    EXPECT_EQ(s.others.file, "Others/o.k3d");
    EXPECT_DOUBLE_EQ(s.width, 1200);
    EXPECT_FALSE(CanUndoColor(s));
    EXPECT_FALSE(CanRedoColor(s));
    s.colUndo.resize(2);
    // The position counts the entries in effect. With two entries, position 1 leaves one to undo
    // and one to redo; position 2 equals the size, so nothing is left to redo.
    s.colUndoPos = 1;
    EXPECT_TRUE(CanUndoColor(s));
    EXPECT_TRUE(CanRedoColor(s));
    s.colUndoPos = 2;
    EXPECT_FALSE(CanRedoColor(s));
}

TEST_F(DrapewizApp, PathHelpers) {
    const std::string existing = Touch("Window/x.k3d");
    EXPECT_EQ(GetPartsFilePath(existing), existing);
    // A relative path gets its backslashes turned and the PARTS folder put in front, whether or
    // not the file exists.
    EXPECT_EQ(GetPartsFilePath("Window\\y.k3d"), root + "/PARTS/Window/y.k3d");
    // The folder is matched without regard to case, so "parts" is recognised as PARTS; a path
    // elsewhere stays whole.
    EXPECT_EQ(GetPartsRelativePath(root + "/parts/Window/x.k3d"), "Window/x.k3d");
    EXPECT_EQ(GetPartsRelativePath("/elsewhere/x.k3d"), "/elsewhere/x.k3d");
    EXPECT_EQ(GetWizardPath("Box\\ｶｰﾃﾝﾎﾞｯｸｽ01.k3d"), root + "/Wizard/Drapewiz/Box/ｶｰﾃﾝﾎﾞｯｸｽ01.k3d");
    EXPECT_EQ(GetWizardRelativePath(root + "/Wizard/Drapewiz/Box/b.k3d"), "Box/b.k3d");
    // Without a data folder the two helpers differ: the wizard path becomes empty, but the parts
    // path comes back as given.
    App().dataFolder.clear();
    EXPECT_EQ(GetWizardPath("COLHIST.TXT"), "");
    EXPECT_EQ(GetPartsFilePath("Window/y.k3d"), "Window/y.k3d");
}

// Styles are numbered from 1 so that 0 can mean "no style". Names must match exactly; the trailing
// blank below is enough to miss.
TEST(DrapewizStyles, TheNineStyleNames) {
    const char* names[] = {"キュート", "ナチュラル", "エレガント", "カジュアル", "和",
                           "シック",   "アジアン",   "クラシック", "モダン"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(StyleIndexOfName(names[i]), i + 1) << names[i];
    EXPECT_EQ(StyleIndexOfName("モダン "), 0);
    EXPECT_EQ(StyleIndexOfName(""), 0);
    // A file that is no texture has no style.
    const std::string path = platform::TempDir() + "/plain.bmp";
    ASSERT_TRUE(platform::WriteFileAtomic(path, "BM not a bitmap"));
    EXPECT_EQ(GetTextureStyle(path), 0);
    EXPECT_EQ(GetTextureStyle(platform::TempDir() + "/missing.ktx"), 0);
}

TEST(DrapewizHandOff, RoomInfoSizesThatAreNoNumbersKeepTheirDefaults) {
    const std::string ini = platform::TempDir() + "/" + kRoomInfoFile;
    // The drive letter is dropped and the backslashes become slashes, hence "/w/窓.k3d" further
    // down.
    ASSERT_TRUE(platform::IniWriteString(ini, kRoomInfoSection, kRoomInfoPath, "C:\\w\\窓.k3d"));
    ASSERT_TRUE(platform::IniWriteString(ini, kRoomInfoSection, kRoomInfoWidth, "1650"));
    // Three kinds of unusable size follow: plain text, a negative value, and 1e400, which is
    // beyond the range of a double. None of them makes the read fail.
    ASSERT_TRUE(platform::IniWriteString(ini, kRoomInfoSection, kRoomInfoHeight, "tall"));
    ASSERT_TRUE(platform::IniWriteString(ini, kRoomInfoSection, kRoomInfoSillHeight, "-5"));
    ASSERT_TRUE(platform::IniWriteString(ini, kRoomInfoSection, kRoomInfoDepth, "1e400"));
    RoomInfo info;
    // The caller fills in the defaults first, and ReadRoomInfo overwrites only those fields whose
    // value is usable.
    info.height = 1100;
    info.sillHeight = 900;
    info.depth = 100;
    ASSERT_TRUE(ReadRoomInfo(ini, info));
    EXPECT_EQ(info.path, "/w/窓.k3d");
    EXPECT_DOUBLE_EQ(info.width, 1650);
    EXPECT_DOUBLE_EQ(info.height, 1100);
    EXPECT_DOUBLE_EQ(info.sillHeight, 900);
    EXPECT_DOUBLE_EQ(info.depth, 100);
    RoomInfo none;
    EXPECT_FALSE(ReadRoomInfo(platform::TempDir() + "/absent.ini", none));

    const std::string up = platform::TempDir() + "/" + kUpInfoFile;
    ASSERT_TRUE(WriteUpInfo(up, "/d/カーテン.k3d", 20, "カーテン"));
    EXPECT_EQ(platform::IniGetString(up, kUpInfoSection, kUpInfoPath), "/d/カーテン.k3d");
    EXPECT_EQ(platform::IniGetInt(up, kUpInfoSection, kUpInfoKind), 20);
    EXPECT_EQ(platform::IniGetString(up, kUpInfoSection, kUpInfoName), "カーテン");
}

// Modes run up to 3 and switches are accepted in lower case, as "-m" shows. A mode out of range, a
// value that is no number, a missing value, an unknown switch and a negative window number are all
// refused with an error text.
TEST(DrapewizCommandLine, Switches) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        int mode;
    } cases[] = {
        {{"drapewiz"}, true, 0},
        {{"drapewiz", "-C", "/d", "-M", "2", "-I", "/h", "-H", "77"}, true, 2},
        {{"drapewiz", "-m", "3"}, true, 3},
        {{"drapewiz", "-M", "4"}, false, 0},
        {{"drapewiz", "-M", "x"}, false, 0},
        {{"drapewiz", "-M"}, false, 0},
        {{"drapewiz", "-Q", "1"}, false, 0},
        {{"drapewiz", "-H", "-1"}, false, 0},
    };
    for (const Case& c : cases) {
        // A fresh state for each case keeps the mode of an earlier case from showing up in a later
        // one.
        AppState s;
        std::string error;
        EXPECT_EQ(ParseCommandLine((int)c.args.size(), c.args.data(), s, error), c.ok)
            << c.args.size() << " " << error;
        if (c.ok)
            EXPECT_EQ(s.startMode, c.mode);
        else
            EXPECT_FALSE(error.empty());
    }
    AppState s;
    std::string error;
    const char* full[] = {"drapewiz", "-C", "C:\\data", "-I", "/hand", "-H", "77"};
    ASSERT_TRUE(ParseCommandLine(7, full, s, error));
    EXPECT_EQ(s.dataFolder, "/data");
    EXPECT_EQ(s.handOffFolder, "/hand");
    EXPECT_EQ(s.callerWindow, 77u);
}

// "CRTUSED.TXT" as the main program leaves it, in the system code page.
TEST_F(DrapewizApp, UsedWindowsKeepTheExistingFilesAndConsumeTheList) {
    const std::string a = Touch("Window/26腰窓/01腰窓2枚/a.k3d");
    const std::string b = Touch("Window/26腰窓/01腰窓2枚/b.k3d");
    const std::string missing = root + "/PARTS/Window/gone.k3d";
    struct Case {
        const char* name;
        std::string text; // UTF-8; written encoded
        std::vector<std::string> expected;
    };
    // The lines are a title, a count, then the paths. The count is an upper limit: 40 stops at the
    // end of the file, and 0, a negative number or a word yields nothing. In the third case the
    // three lines are the missing file, the blank one and b, so a blank line does no harm.
    const Case cases[] = {
        {"count and lines agree", "使用中\r\n2\r\n" + a + "\r\n" + b + "\r\n", {a, b}},
        {"count beyond the lines", "x\r\n40\r\n" + a + "  \t\r\n", {a}},
        {"missing files dropped", "x\r\n3\r\n" + missing + "\r\n\r\n" + b + "\r\n", {b}},
        {"count of 0", "x\r\n0\r\n" + a + "\r\n", {}},
        {"count no number", "x\r\nmany\r\n" + a + "\r\n", {}},
        {"negative count", "x\r\n-2\r\n" + a + "\r\n", {}},
        {"title only", "x", {}},
        {"empty file", "", {}},
        {"no final line end", "x\n1\n" + b, {b}},
    };
    const std::string file = GetWizardPath(kUsedWindowsFile);
    for (const Case& c : cases) {
        // The paths contain kanji, so they must be written in the code page the reader expects, or
        // the files would not be found.
        ASSERT_TRUE(platform::WriteFileAtomic(file, acp::Encode(c.text))) << c.name;
        EXPECT_EQ(ReadUsedWindows(), c.expected) << c.name;
        // Reading removes the file even when it yields nothing, so a bad list is not met again on
        // the next start.
        EXPECT_FALSE(platform::FileExists(file)) << c.name << ": the list must be consumed";
    }
    EXPECT_TRUE(ReadUsedWindows().empty()); // and none at all
}

// Full-width Latin letters are raised like ASCII ones, while kanji, half-width katakana and digits
// pass through unchanged.
TEST(DrapewizHistory, UpperCaseCoversAsciiAndFullWidthLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"/tex/abc_z.ktb", "/TEX/ABC_Z.KTB"},
        {"ｃｕｒｔａｉｎ.ktb", "ＣＵＲＴＡＩＮ.KTB"},
        {"赤系_c/ｶｰﾃﾝ.qwc", "赤系_C/ｶｰﾃﾝ.QWC"},
        {"ＡＢＣ123", "ＡＢＣ123"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(HistoryUpper(in), out) << in;
}

TEST(DrapewizHistory, DropsKeepOneEntryPerNameNewestFirstAndAtMostThirty) {
    ResetApp();
    App().appDataRoot = platform::TempDir() + "/appdata";
    const std::string file = GetHistoryPath(kTextureHistoryFile);
    ASSERT_FALSE(file.empty());
    // A history left by an earlier run would upset the sizes expected below.
    platform::RemoveAll(file);
    std::vector<std::string> list;
    EXPECT_FALSE(ReadHistoryFile(file, list));
    // The order matters: the old entry is removed by file name, so doing it after the insertion
    // would match the new entry as well.
    auto drop = [&](const std::string& path) {
        RemoveHistoryDuplicate(file, kTextureHistoryTitle, path, list);
        AddHistoryEntry(list, file, kTextureHistoryTitle, path);
    };
    struct Step {
        const char* dropped;
        size_t size;
        const char* top;
        const char* last;
    };
    // The folder plays no part in the comparison: "/other/A.KTB" replaces "/T/TEX/A.KTB" and the
    // size stays 2. Blanks around a path are trimmed, and a path of blanks only changes nothing.
    const Step steps[] = {
        {"/t/Tex/a.ktb", 1, "/T/TEX/A.KTB", "/T/TEX/A.KTB"},
        {"  /t/Tex/b.ktb \t", 2, "/T/TEX/B.KTB", "/T/TEX/A.KTB"},
        {"/t/Tex/a.ktb", 2, "/T/TEX/A.KTB", "/T/TEX/B.KTB"}, // the same texture again
        {"/other/A.KTB", 2, "/OTHER/A.KTB", "/T/TEX/B.KTB"}, // same name, other folder
        {"   ", 2, "/OTHER/A.KTB", "/T/TEX/B.KTB"},          // nothing to record
    };
    for (const Step& s : steps) {
        drop(s.dropped);
        ASSERT_EQ(list.size(), s.size) << s.dropped;
        EXPECT_EQ(list.front(), s.top) << s.dropped;
        EXPECT_EQ(list.back(), s.last) << s.dropped;
        // Reading back after each step shows that the file follows the list in memory, the step
        // without an entry included.
        std::vector<std::string> reread;
        EXPECT_TRUE(ReadHistoryFile(file, reread)) << s.dropped;
        EXPECT_EQ(reread, list) << s.dropped;
    }
    // 28 more distinct names fill the list to 30; the 31st pushes out the oldest ("B.KTB").
    for (int i = 0; i < 28; ++i)
        drop("/t/x" + std::to_string(i) + ".ktb");
    ASSERT_EQ(list.size(), 30u);
    EXPECT_EQ(list.back(), "/T/TEX/B.KTB");
    drop("/t/thirty-first.ktb");
    ASSERT_EQ(list.size(), 30u);
    EXPECT_EQ(list.front(), "/T/THIRTY-FIRST.KTB");
    EXPECT_EQ(list.back(), "/OTHER/A.KTB");

    // The file: title and count lines in CR LF, each entry in CR CR LF, the system code page.
    std::string bytes;
    ASSERT_TRUE(platform::ReadFile(file, bytes));
    const std::string head = acp::Encode("テクスチャ履歴") + "\r\n30\r\n/T/THIRTY-FIRST.KTB\r\r\n";
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    // 15 is the 12 characters of the path plus CR CR LF.
    EXPECT_EQ(bytes.substr(bytes.size() - 15), "/OTHER/A.KTB\r\r\n");
    // This test has no fixture, so it must reset the application data folder it set.
    ResetApp();
}

TEST(DrapewizHistory, ReadingFailsWhenTheCountDiffersButKeepsTheLines) {
    const std::string file = platform::TempDir() + "/hist.txt";
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::vector<std::string> lines;
    };
    // The count is a check here and not a limit: with a count of 1 both lines are still returned,
    // but the result is false. Both line endings are accepted, and a count of 0 without entries is
    // valid while a missing count is not.
    const Case cases[] = {
        {"agrees", "h\r\n2\r\n/A\r\r\n/B  \r\n", true, {"/A", "/B"}},
        {"count beyond", "h\r\n5\r\n/A\r\n", false, {"/A"}},
        {"count below", "h\r\n1\r\n/A\r\n/B\r\n", false, {"/A", "/B"}},
        {"empty list", "h\r\n0\r\n", true, {}},
        {"no count line", "h\r\n", false, {}},
        {"empty file", "", false, {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteFileAtomic(file, c.bytes));
        std::vector<std::string> list;
        EXPECT_EQ(ReadHistoryFile(file, list), c.ok) << c.name;
        EXPECT_EQ(list, c.lines) << c.name;
    }
}

} // namespace
} // namespace drapewiz
