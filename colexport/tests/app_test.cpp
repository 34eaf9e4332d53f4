// The application object: command lines, "ps.ini", host classes, settings stores, the account
// record, the file helpers and the floor-plan step against the editor stand-in.
#include "floorplan_standin.h"

#include "colexport/AccountInfo.h"
#include "colexport/FileHelpers.h"
#include "colexport/PathHelpers.h"
#include "colexport/ProductSetting.h"
#include "colexport/Settings.h"
#include "colexport/VO3d2UZIZur.h"
#include "colexport/mdCommandLineInfo.h"

#include <corelink/stored_password.h>
#include <standins/private_keyring.h>
#include <tlos/paths.h>
#include <tlos/profile.h>
#include <tlos/registry.h>
#include <tltest/responders.h>
#include <tltest/sandbox.h>
#include <tltest/stored.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace colexport;

namespace {

// The sample model is looked up below the program's folder, so the samples have to be deployed
// beside the test binary.
std::string Sample() {
    return platform::JoinPath(platform::ProgramDir(), "samples/sample_room.k3d");
}

// The floor-plan step is expected to leave its pictures in this folder below the work root. The
// tests compare whole paths built from it, so a change of location has to be made here as well.
std::string DataFolder() {
    return platform::JoinPath(WorkRoot(), "colexportData");
}

} // namespace

TEST(ColexportApp, CommandLines) {
    // The row with "abc", "12", "third", "more" gives window 12 and the third argument "third",
    // and "more" is dropped. After "0", "next", "x" the window is still 0 and neither word becomes
    // the third argument.
    struct Case {
        std::vector<std::string> args;
        std::string file;
        int window, type, localOut, del;
        std::string title, third;
        double dir;
    } cases[] = {
        {{"m.k3d", "1234", "-type", "2", "/title", "Demo"}, "m.k3d", 1234, 2, 0, 0, "Demo", "", 0},
        {{"m.k3d", "7", "TYPE"}, "m.k3d", 7, 9, 0, 0, "", "", 0}, // no value: the preset stays
        {{"m.k3d", "0", "next", "x"}, "m.k3d", 0, 9, 0, 0, "", "", 0},
        {{"m.k3d", "abc", "12", "third", "more"}, "m.k3d", 12, 9, 0, 0, "", "third", 0},
        {{"m.k3d", "5", "-R", "arg", "/localout", "-delete", "-DIR", "-12.5"},
         "m.k3d",
         5,
         9,
         1,
         1,
         "",
         "arg",
         -12.5},
        {{"-TITLE", "T", "model path.k3d", "3"}, "model path.k3d", 3, 9, 0, 0, "T", "", 0},
        // An absolute path is the model, not a slash switch; the host's export line.
        {{"/tmp/x/居間.k3d", "4660", "/DIR", "30", "-R", "Software\\V"},
         "/tmp/x/居間.k3d",
         4660,
         9,
         0,
         0,
         "",
         "Software\\V",
         30},
    };
    for (const Case& c : cases) {
        mdCommandLineInfo info;
        // The 9 differs from the 2 that the first row passes, so finding it afterwards proves that
        // the parser left the field alone.
        info.type = 9; // as "ps.ini" preset it
        ParseConverterCommandLine(c.args, info);
        // The second argument labels a failing row, so a new row needs at least two arguments.
        EXPECT_EQ(info.m_strFileName, c.file) << c.args[1];
        EXPECT_EQ(info.windowNumber, c.window) << c.args[1];
        EXPECT_EQ(info.type, c.type) << c.args[1];
        EXPECT_EQ(info.localOut, c.localOut) << c.args[1];
        EXPECT_EQ(info.deleteModel, c.del) << c.args[1];
        EXPECT_EQ(info.title, c.title) << c.args[1];
        EXPECT_EQ(info.thirdArgument, c.third) << c.args[1];
        EXPECT_DOUBLE_EQ(info.dir, c.dir) << c.args[1];
    }
    // A "-R" with nothing behind it is kept as a flag, without its dash. In the table "-R" is
    // followed by "arg", which lands in the third argument, so the switch takes no value of its
    // own.
    mdCommandLineInfo flags;
    ParseConverterCommandLine({"a", "-R"}, flags);
    EXPECT_EQ(flags.m_flags, std::vector<std::string>{"R"});
}

TEST(ColexportApp, ProductSettingsAndHostClasses) {
    const std::string ini = platform::JoinPath(tltest::SandboxDir(), "ps.ini");
    ProductSetting none;
    // This read comes before the test has written the file: missing entries give the number 0 and
    // empty texts, not an error.
    none.Read(ini);
    EXPECT_EQ(none.AppTypeNumber(), 0);
    EXPECT_TRUE(none.RegKeyIn.empty());

    platform::IniWriteString(ini, "AppInfo", "AppType", "2345");
    // Overlong entries are cut, not refused: "2345" is read as "234" and the 700 characters of the
    // title as 519, which with a terminator makes 520.
    platform::IniWriteString(ini, "AppInfo", "Title", std::string(700, 'x'));
    platform::IniWriteString(ini, "AppInfo", "Class", "Vardello 3D Tessalux 2026");
    ProductSetting s;
    s.Read(ini);
    EXPECT_EQ(s.AppType, "234");
    EXPECT_EQ(s.AppTypeNumber(), 234);
    EXPECT_EQ(s.Title.size(), 519u);

    // The class name is searched for known parts, and -1 means that no host was found. The last
    // row holds two known names and gives 2 although "3D Lomavere" stands first in the text, so
    // the order of the checks decides, not the position.
    struct Case {
        const char* cls;
        int host;
    } hosts[] = {{"Vardello 3D Tessalux 2026", 4},
                 {"3D Casarel Designer PRO", 0},
                 {"3D Casarel Designer LS 2", 1},
                 {"3D Brevane PRO", 2},
                 {"3D Lomavere", 3},
                 {"Tessalux", -1},
                 {"", -1},
                 {"3D Lomavere and 3D Brevane PRO", 2}};
    for (const Case& c : hosts)
        EXPECT_EQ(DetectHostClass(c.cls), c.host) << c.cls;
}

// Each store as the registry keeps it: texts with their NUL, numbers as DWORDs; and the read sizes
// counted in bytes of the system code page, where a Japanese character takes two.
TEST(ColexportApp, SettingsStoresKeepTheirTypesAndReadSizes) {
    VO3d2UZIZur app;
    // SaveShowExplanation takes no key, yet its row below expects the value under this host key
    // plus "\VEZ". The key therefore has to be set before the saves.
    app.hostRegistryKey = "Software\\Vardello\\Host";
    SaveNickname("山田 太郎");
    SaveAccessCode("ab-12");
    SaveUseArea(2);
    SaveShowExplanation(0);
    // With "remember" at 0 the mail address is still stored, but the password value is written as
    // an empty text; the rows below expect both.
    SaveLoginSettings(0, "a@example.com", "secret");
    const struct {
        std::string key;
        const char* name;
        tltest::StoredValue expected;
    } rows[] = {
        {kConverterKey, "NICKNAME", tltest::StoredText{"山田 太郎"}},
        {kConverterKey, "ACCESS_CODE", tltest::StoredText{"ab-12"}},
        {kConverterKey, "UseArea", 2},
        {kConverterKey, "MailAddress", tltest::StoredText{"a@example.com"}},
        {kConverterKey, "RememberPassword", 0},
        {kConverterKey, "Password", tltest::StoredText{""}},
        {"Software\\Vardello\\Host\\VEZ", "SHOW_EXPLANATION", 0},
    };
    for (const auto& r : rows)
        tltest::ExpectRegistryValue(platform::HKEY_CURRENT_USER, r.key, r.name, r.expected);

    auto repeat = [](const char* piece, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += piece;
        return s;
    };
    // The terminator counts too: 259 one-byte letters plus the NUL fill the 260 bytes exactly,
    // while 130 two-byte characters would need 261. A text that does not fit is not cut but reads
    // as missing.
    const struct {
        std::string stored;
        std::string read;
    } sizes[] = {
        {repeat("a", 259), repeat("a", 259)},
        {repeat("a", 260), ""},                 // longer than the 260-byte buffer: missing
        {repeat("名", 129), repeat("名", 129)}, // 258 bytes and the NUL
        {repeat("名", 130), ""},
    };
    for (const auto& c : sizes) {
        // The traced size counts UTF-8 bytes, so the row with 129 Japanese characters is reported
        // as 387, not as the 258 bytes of the code page.
        SCOPED_TRACE(c.stored.size());
        SaveNickname(c.stored);
        SaveAccessCode(c.stored);
        // Both texts start as "x", so an empty result proves that a value too long to read clears
        // the output. No nickname is stored under the host key here, so the fallback to it finds
        // nothing either.
        std::string nick = "x", code = "x";
        LoadNickname(app.hostRegistryKey, nick);
        LoadAccessCode(code);
        EXPECT_EQ(nick, c.read);
        EXPECT_EQ(code, c.read);
    }
}

TEST(ColexportApp, SettingsStores) {
    VO3d2UZIZur app;
    app.hostRegistryKey = "Software\\Vardello\\Host";
    // A fresh user: defaults, and the nickname from the host key's "\VEZ" when present.
    std::string nick, code;
    // Nothing has been saved yet, neither in the converter's own key nor in the host's, so the
    // nickname comes back empty.
    LoadNickname(app.hostRegistryKey, nick);
    EXPECT_EQ(nick, "");
    platform::RegSetString(platform::HKEY_CURRENT_USER, "Software\\Vardello\\Host\\VEZ", "NICKNAME",
                           "old name");
    LoadNickname(app.hostRegistryKey, nick);
    EXPECT_EQ(nick, "old name");
    LoadAccessCode(code);
    EXPECT_EQ(code, "");
    // The two numbers have different defaults: the use area starts at 0, while the explanation is
    // shown until the user turns it off.
    EXPECT_EQ(LoadUseArea(), 0);
    EXPECT_EQ(LoadShowExplanation(), 1);

    // The host's "old name" is still in the registry from above, so reading "new name" afterwards
    // shows that the converter's own value goes before the host's.
    SaveNickname("new name");
    SaveAccessCode("ABC123");
    SaveUseArea(2);
    SaveShowExplanation(0);
    LoadNickname(app.hostRegistryKey, nick);
    LoadAccessCode(code);
    EXPECT_EQ(nick, "new name");
    EXPECT_EQ(code, "ABC123");
    EXPECT_EQ(LoadUseArea(), 2);
    EXPECT_EQ(LoadShowExplanation(), 0);

    SaveLoginSettings(0, "a@example.com", "secret");
    EXPECT_EQ(platform::RegGetString(platform::HKEY_CURRENT_USER, kConverterKey, "Password"), "");
    // These starting values are marks: 5 has to be replaced by the stored 0, while "kept" has to
    // survive, because loading with "remember" off does not touch the caller's password.
    int remember = 5;
    std::string mail, password = "kept";
    LoadLoginSettings(remember, mail, password);
    EXPECT_EQ(remember, 0);
    EXPECT_EQ(mail, "a@example.com");
    EXPECT_EQ(password, "kept");

    SaveLoginSettings(1, "a@example.com", "secret");
    const std::string stored =
        platform::RegGetString(platform::HKEY_CURRENT_USER, kConverterKey, "Password");
    // The stored text must not be empty, or nothing would have been remembered, and must not
    // contain the password in readable form.
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("secret"), std::string::npos);
    // Cleared first, so that "secret" can have come from the store alone.
    password.clear();
    LoadLoginSettings(remember, mail, password);
    EXPECT_EQ(remember, 1);
    EXPECT_EQ(password, "secret");
    // A remembered password that cannot be had now (its keyring does not answer) leaves the
    // caller's text as it was.
    platform::RegSetString(platform::HKEY_CURRENT_USER, kConverterKey, "Password",
                           corelink::kPasswordInKeyring);
    password = "typed";
    LoadLoginSettings(remember, mail, password);
    EXPECT_EQ(remember, 1);
    EXPECT_EQ(password, "typed");

    std::string install;
    // A missing path gives an empty text. The value is then written below the host key plus
    // "\Updater", in the machine-wide branch and not in the user's, as the other settings are.
    GetUpdaterInstallPath(install);
    EXPECT_EQ(install, "");
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, "Software\\Vardello\\Host\\Updater",
                           "InstallPath", "/opt/host");
    GetUpdaterInstallPath(install);
    EXPECT_EQ(install, "/opt/host");
}

// The publishing login's remembered password is kept in the desktop keyring when one answers;
// turning "remember" off takes it out again.
TEST(ColexportApp, TheRememberedLoginPasswordLivesInTheDesktopKeyring) {
    standins::PrivateKeyring& keyring = standins::PrivateKeyring::Start();
    // A machine without a keyring program skips the test, whereas one that is installed but does
    // not start is a failure.
    if (!keyring.installed())
        GTEST_SKIP() << keyring.error();
    ASSERT_TRUE(keyring.ok()) << keyring.error();
    SaveLoginSettings(1, "a@example.com", "publishing secret");
    // With a keyring answering, the registry holds just the marker that sends the reader there,
    // and no form of the password itself.
    EXPECT_EQ(platform::RegGetString(platform::HKEY_CURRENT_USER, kConverterKey, "Password"),
              corelink::kPasswordInKeyring);
    int remember = 0;
    std::string mail, password;
    LoadLoginSettings(remember, mail, password);
    EXPECT_EQ(remember, 1);
    EXPECT_EQ(password, "publishing secret");

    // The same password is passed again on purpose: with "remember" at 0 it must be dropped, both
    // from the registry value and from what the password reader returns.
    SaveLoginSettings(0, "a@example.com", "publishing secret");
    EXPECT_EQ(platform::RegGetString(platform::HKEY_CURRENT_USER, kConverterKey, "Password"), "");
    EXPECT_EQ(
        corelink::ReadStoredPassword(platform::HKEY_CURRENT_USER, kConverterKey, "Password", 256),
        "");
}

// The registration time reads as the user's (Japanese) locale reads a date and time: the
// service's own form, shorter forms and the written-out one; what does not read stays invalid.
TEST(ColexportApp, AccountRegistrationTimes) {
    // Impossible values such as February 30 or hour 25 are refused, not rolled over to the next
    // month or day, and so is a month-first date. A time without a date gets 1899-12-30, the zero
    // day of OLE Automation dates.
    struct Case {
        const char* text;
        const char* read; // ISO form of the value, "" when invalid
    } const cases[] = {
        {"2026/03/04 05:06:07", "2026-03-04T05:06:07"},
        {" 2026/03/04 5:06:07 ", "2026-03-04T05:06:07"},
        {"2026/3/4 15:06", "2026-03-04T15:06:00"},
        {"2026/12/31", "2026-12-31T00:00:00"},
        {"2026-03-09 10:00:00", "2026-03-09T10:00:00"},
        {"2026年3月4日", "2026-03-04T00:00:00"},
        {"2026年3月4日 5時06分07秒", "2026-03-04T05:06:07"},
        {"5:06", "1899-12-30T05:06:00"},
        {"2026/02/30 10:00:00", ""},
        {"2026/03/04 25:00:00", ""},
        {"03/04/2026 10:00:00", ""},
        {"yesterday", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AccountInfo a;
        a.SetRegTime(c.text);
        // An invalid QDateTime turns into an empty string, which is why "" in the table stands for
        // a value that did not read.
        EXPECT_EQ(a.regtime.toString(Qt::ISODate).toStdString(), c.read);
    }
}

TEST(ColexportApp, FileAndImageHelpers) {
    const std::string dir = platform::JoinPath(tltest::SandboxDir(), "work");
    platform::MakeDirs(dir + "/sub");
    // Opening for writing is enough to create the empty file, and the temporary QFile closes it at
    // the end of the statement.
    QFile(QString::fromStdString(dir + "/a.txt")).open(QIODevice::WriteOnly);
    QFile(QString::fromStdString(dir + "/sub/b.txt")).open(QIODevice::WriteOnly);
    // A folder counts as existing too, not just a file.
    EXPECT_TRUE(FileExists(dir));
    // Deletion stops at the folder's own files: "a.txt" goes, while the subfolder and its "b.txt"
    // stay.
    DeleteFolderFiles(dir);
    EXPECT_FALSE(FileExists(dir + "/a.txt"));
    EXPECT_TRUE(FileExists(dir + "/sub/b.txt"));

    // The three pixels are pure black, one step away from black, and an ordinary colour. The
    // middle one would turn transparent if black were matched with a tolerance.
    QImage src(3, 1, QImage::Format_RGB888);
    src.setPixelColor(0, 0, Qt::black);
    src.setPixelColor(1, 0, QColor(1, 0, 0));
    src.setPixelColor(2, 0, QColor(10, 20, 30));
    const std::string bmp = dir + "/in.bmp", png = dir + "/out.png";
    src.save(QString::fromStdString(bmp), "BMP");
    // With the flag set, black becomes transparent by exact match: (0, 0, 0) gets alpha 0, while
    // (1, 0, 0) keeps its colour and alpha 255.
    ASSERT_TRUE(ConvertImageTo32Bit(bmp, png, true, 0, 0, 0, 0));
    QImage out(QString::fromStdString(png));
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0);
    EXPECT_EQ(out.pixel(1, 0), qRgba(1, 0, 0, 255));
    // The second conversion writes over the same PNG, and without the flag black stays opaque. The
    // picture has to be loaded again, since the QImage holds the earlier pixels.
    ASSERT_TRUE(ConvertImageTo32Bit(bmp, png, false, 0, 0, 0, 0));
    out.load(QString::fromStdString(png));
    EXPECT_EQ(out.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(out.pixel(2, 0), qRgba(10, 20, 30, 255));
    EXPECT_FALSE(ConvertImageTo32Bit(dir + "/missing.bmp", png, false, 0, 0, 0, 0));
}

TEST(ColexportFloorPlan, PicturesAndLevelsFromTheRunningEditor) {
    cxtest::FloorPlanStandin editor("editor");
    ASSERT_TRUE(editor.running());
    VO3d2UZIZur app;
    EXPECT_EQ(app.CountRunningFloorPlanDocuments(), 1);
    app.PrepareFloorPlanData(Sample());

    const std::vector<std::string> calls = editor.Calls();
    const std::vector<std::string> want = cxtest::ExpectedPictureCalls(DataFolder());
    // The sizes are asserted first because the loop indexes both lists by the position in the
    // expected one.
    ASSERT_EQ(calls.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        // An expected "79 " stands for a call whose argument is not fixed, so just its beginning
        // is compared; rfind with position 0 is a starts-with test.
        if (want[i] == "79 ")
            EXPECT_EQ(calls[i].rfind("79 a:", 0), 0u) << calls[i];
        else
            EXPECT_EQ(calls[i], want[i]) << i;
    }
    // The rectangle: the model's plan corners counter-clockwise from the minimum, then the
    // fixed values.
    EXPECT_NE(calls[14].find(" 5 0 16777215 0 16777215 16777215 0"), std::string::npos);

    ASSERT_EQ(app.floorPlanPictures.size(), 2u);
    for (const auto& [floor, path] : app.floorPlanPictures) {
        EXPECT_EQ(path, DataFolder() + "/Vidivi_" + std::to_string(floor) + ".png");
        const QImage png(QString::fromStdString(path));
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(png.size(), QSize(1024, 768));
        EXPECT_TRUE(png.hasAlphaChannel());
        EXPECT_EQ(qAlpha(png.pixel(0, 0)), 255);
        // The bitmap is an intermediate step towards the PNG and must be gone once the picture is
        // finished.
        EXPECT_FALSE(FileExists(DataFolder() + "/Vidivi_" + std::to_string(floor) + ".bmp"));
    }
    const std::map<int, double> levels{{0, -500}, {1, 1000}, {2, 3900},
                                       {3, 6700}, {4, 9400}, {5, 12000}};
    EXPECT_EQ(app.floorLevels, levels);
    // Removal has two halves, the entries of the list and the files on disk, and both are checked.
    app.DeleteFloorPlanPictures();
    EXPECT_TRUE(app.floorPlanPictures.empty());
    EXPECT_FALSE(FileExists(DataFolder() + "/Vidivi_1.png"));
}

TEST(ColexportFloorPlan, BadRepliesAndNoPlanFloors) {
    {
        // Replies of the wrong variant type read as 0: no plan floor, no picture, levels of 0.
        cxtest::FloorPlanStandin editor("wrong", QJsonObject{{"wrongTypes", true}});
        ASSERT_TRUE(editor.running());
        VO3d2UZIZur app;
        app.PrepareFloorPlanData(Sample());
        EXPECT_TRUE(app.floorPlanPictures.empty());
        // The levels are still filled in for six floors when the replies cannot be used; their
        // values are then 0.
        EXPECT_EQ(app.floorLevels.size(), 6u);
        EXPECT_EQ(app.floorLevels[5], 0);
        const std::vector<std::string> calls = editor.Calls();
        EXPECT_EQ(calls.front(), "62");
        EXPECT_EQ(calls.back(), "172 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    }
    {
        // A picture that is no bitmap keeps its entry and leaves no file.
        cxtest::FloorPlanStandin editor("notbmp", QJsonObject{{"notBitmap", true}});
        ASSERT_TRUE(editor.running());
        VO3d2UZIZur app;
        app.PrepareFloorPlanData(Sample());
        // The entry is made whether or not the conversion works, so a user of the list must expect
        // a path without a file behind it.
        ASSERT_EQ(app.floorPlanPictures.size(), 2u);
        EXPECT_FALSE(FileExists(app.floorPlanPictures[1]));
        EXPECT_FALSE(FileExists(DataFolder() + "/Vidivi_1.bmp"));
    }
    {
        cxtest::FloorPlanStandin editor("empty", QJsonObject{{"objects", QJsonArray{}}});
        ASSERT_TRUE(editor.running());
        VO3d2UZIZur app;
        app.PrepareFloorPlanData(Sample());
        // With no objects the step makes just its first and last call and asks for no picture. The
        // levels are read all the same, as the 1000 for floor 1 shows.
        EXPECT_EQ(editor.Calls(),
                  (std::vector<std::string>{"62", "172 0 0 0 0 0 0 0 0 0 0 0 0 0 0"}));
        EXPECT_EQ(app.floorLevels[1], 1000);
    }
}

TEST(ColexportFloorPlan, UnregisteredClassAndNoEditor) {
    platform::RegDeleteTree(platform::HKEY_CLASSES_ROOT, "CasarelDesignerVidivi.VidiviDoc");
    VO3d2UZIZur app;
    app.title = "T";
    {
        // The script answers the one expected box with 1 and records its text; it has to exist
        // before the call that raises the box.
        tltest::MessageBoxScript boxes({1});
        app.PrepareFloorPlanData(Sample());
        ASSERT_EQ(boxes.requests().size(), 1u);
        // What holds here: no program to run with rights only Windows grants, the run goes on.
        EXPECT_EQ(boxes.requests()[0].text,
                  "VidiviDoc が未登録です。\n間取り編集プログラムがインストールされていないため、"
                  "間取り図なしで続けます。");
    }
    // The class is registered again, so the next run gets past that check and meets the other
    // case, a known class with no editor running.
    platform::RegSetString(platform::HKEY_CLASSES_ROOT, "CasarelDesignerVidivi.VidiviDoc\\CLSID",
                           "", cxtest::kDocumentClsid);
    // The 7 is a mark: were the levels read or reset, it would be overwritten.
    app.floorLevels[3] = 7;
    app.PrepareFloorPlanData(Sample()); // nobody runs: nothing happens, no box
    EXPECT_EQ(app.floorLevels[3], 7);
    EXPECT_EQ(app.CountRunningFloorPlanDocuments(), 0);
}

TEST(ColexportFloorPlan, TwoRunningDocumentsEndTheServiceRun) {
    cxtest::FloorPlanStandin first("first"), second("second");
    ASSERT_TRUE(first.running() && second.running());
    const std::string folder = platform::JoinPath(tltest::SandboxDir(), "prog2");
    platform::MakeDirs(folder);
    // The run gets a settings folder of its own, whose title "Host" must turn up as the caption of
    // the box.
    platform::IniWriteString(platform::JoinPath(folder, "ps.ini"), "AppInfo", "Class",
                             "3D Tessalux");
    platform::IniWriteString(platform::JoinPath(folder, "ps.ini"), "AppInfo", "Title", "Host");
    tltest::MessageBoxScript boxes({1});
    VO3d2UZIZur app;
    app.settingsFolder = folder;
    // InitInstance returns false, so the program ends here and does not choose one of the two
    // editors.
    EXPECT_FALSE(app.InitInstance({Sample(), "55"}));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              "Casarelデザイナーあるいは、Tessaluxが複数起動しています。\r\n"
              "他のCasarelデザイナーあるいは、Tessaluxを終了してから、実行してください。");
    EXPECT_EQ(boxes.requests()[0].title, "Host");
    EXPECT_TRUE(first.Calls().empty()); // no picture was asked for
    // A box that a library of the run asks for without a caption carries the same name.
    EXPECT_EQ(platform::ProgramTitle(), "Host");
    // The program title is state of the whole process, so it is emptied again for the tests that
    // follow.
    platform::SetProgramTitle("");
}
