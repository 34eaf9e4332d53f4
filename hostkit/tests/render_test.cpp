// The render settings, method detail and multi-view dialogs through the loader, driven by a
// modal runner: what reaches the registry, the view ini and the caller, in local mode and in
// service mode through Renderlink's login against a stand-in of the web service.
#include "hostkit_fixture.h"

#include <corelink/mdRegEx.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>
#include <standins/http_server.h>
#include <standins/test_ca.h>
#include <tlos/profile.h>
#include <tlos/registry.h>
#include <tltest/stored.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;
using platform::HKEY_CURRENT_USER;

// SetUp deletes this whole key before each test. The dialogs keep their values in its Settings and
// Directories subkeys.
constexpr const char* kKey = "Software\\Vardello\\Render Test";

std::string Cwd() {
    return fs::current_path().string();
}

// The dialogs' controls carry their numeric id as object name, so these helpers find them by the
// id in decimal. The id must exist in the dialog, since the pointer found is used unchecked.
void Click(QDialog& d, int id) {
    d.findChild<QAbstractButton*>(QString::number(id))->click();
}
QComboBox* Combo(QDialog& d, int id) {
    return d.findChild<QComboBox*>(QString::number(id));
}
// Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
// hand. It goes out even when the index stays the same, which is how the tests choose the
// user-specified method twice in a row.
void Choose(QDialog& d, int id, int index) {
    QComboBox* box = Combo(d, id);
    box->setCurrentIndex(index);
    emit box->activated(index); // as the user's choice
}
// An id may belong to a label or to an edit field; the label is tried first, and anything else
// must be a line edit.
QString Text(QDialog& d, int id) {
    if (auto* l = d.findChild<QLabel*>(QString::number(id)))
        return l->text();
    return d.findChild<QLineEdit*>(QString::number(id))->text();
}
void Type(QDialog& d, int id, const QString& text) {
    d.findChild<QLineEdit*>(QString::number(id))->setText(text);
}
// Asks for the explicit hidden flag rather than isVisible, which would also be false for each
// control of a dialog that is not on screen itself.
bool Shown(QDialog& d, int id) {
    return !d.findChild<QWidget*>(QString::number(id))->isHidden();
}
// -999 stands for a value that is not there, so a setting that was never written cannot pass for a
// real one such as 0.
int Setting(const char* name) {
    return platform::RegGetDword(HKEY_CURRENT_USER, std::string(kKey) + "\\Settings", name, -999);
}

// Runs each dialog by its class name through the script given for it.
using Script = std::function<int(QDialog&)>;
// Scripts are looked up by the dialog's object name and taken in order of opening, and the last
// one repeats: with two scripts, the third opening has n = 2 and gets min(2, 1) = 1. The lambda
// holds this, so a Runner must stay where it was built.
struct Runner {
    std::map<QString, std::vector<Script>> scripts;
    std::map<QString, int> shown;
    // Declared after the two maps it uses, so it is destroyed before them and no dialog can reach
    // a script that is already gone.
    ui::ScopedModalRunner runner{[this](QDialog& d) -> int {
        const QString name = d.objectName();
        const int n = shown[name]++;
        auto& list = scripts[name];
        // A dialog without a script fails the test but still gets a result, so the call under test
        // can return.
        if (list.empty()) {
            ADD_FAILURE() << "unexpected " << name.toStdString();
            return 2;
        }
        return list[std::size_t(std::min<std::size_t>(n, list.size() - 1))](d);
    }};
};

// A view ini as the main program writes it.
std::string ViewIni(const std::vector<std::pair<std::string, std::string>>& views,
                    const std::string& savePath = "") {
    // The old file goes first, because the dialogs add keys such as renderOn and roofOn to it and
    // those would otherwise carry over into the next test that uses the same directory.
    const std::string ini = Cwd() + "/view.ini";
    fs::remove(ini);
    platform::IniWriteString(ini, "RenderView", "number", std::to_string(views.size()));
    platform::IniWriteString(ini, "RenderView", "savePath", savePath);
    for (std::size_t i = 0; i < views.size(); ++i) {
        const std::string s = "View" + std::to_string(i);
        // The index starts at 10 so that it differs from the view's position. A test can then tell
        // which of the two the view box carries: the second entry must hold 11, not 1.
        platform::IniWriteString(ini, s, "index", std::to_string(10 + i));
        platform::IniWriteString(ini, s, "viewname", views[i].first);
        platform::IniWriteString(ini, s, "filename", views[i].second);
    }
    return ini;
}
// The fallback text tells a key that is missing from one written with an empty value.
std::string Ini(const std::string& ini, const std::string& section, const char* key) {
    return platform::IniGetString(ini, section, key, "<none>");
}

class RenderDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(HostkitLibrary(), nullptr);
        platform::RegDeleteTree(HKEY_CURRENT_USER, kKey);
    }
    // Opens the dialog in local mode, which is the 0 before the view size; the service tests pass
    // 1 there. The roof, the sound and its switch go in and come back through the references,
    // while the login must keep its text in this mode whether the dialog is started or cancelled.
    int32_t Local(const std::string& ini, int32_t& roof, std::string& sound, int32_t& soundOn,
                  int32_t projection = -1, int32_t viewW = 1000, int32_t viewH = 500) {
        std::string login = "untouched";
        const int32_t r =
            HK(RenderDialogDoModalEx)(nullptr, 100, 100, 0, viewW, viewH, &roof, "レンダリング",
                                      kKey, ini.c_str(), &login, &soundOn, &sound, projection);
        EXPECT_EQ(login, "untouched") << "the login is the service's";
        return r;
    }
};

// With nothing in the registry the dialog opens on its defaults, and the start must carry them to
// three places: the settings key, the sections of the view ini and the caller's variables. The
// default of 125 dpi gives the 1264 × 836 that the arithmetic tests expect of A4 landscape.
TEST_F(RenderDialogs, LocalStartWritesTheSettingsTheIniAndTheCallersValues) {
    const std::string ini =
        ViewIni({{"現在の視点", "1現在の視点"}, {"玄関", "2玄関"}, {"_no_data_", ""}});
    Runner run;
    run.scripts["CRenderSettingDialogEx"] = {[](QDialog& d) {
        EXPECT_EQ(Combo(d, 1050)->count(), 3);
        EXPECT_EQ(Combo(d, 1050)->itemData(0).toInt(), 2);
        EXPECT_FALSE(Shown(d, 1033)) << "no test rendering locally";
        EXPECT_FALSE(Shown(d, 2128));
        EXPECT_EQ(Combo(d, 1049)->count(), 3);
        EXPECT_EQ(Combo(d, 1049)->itemText(1), "玄関");
        EXPECT_EQ(Combo(d, 1049)->itemData(1).toInt(), 11);
        EXPECT_EQ(Combo(d, 1049)->itemText(2), "") << "no data: an empty name";
        EXPECT_EQ(Combo(d, 1088)->itemText(4), "最大（5000×5000）");
        EXPECT_TRUE(Shown(d, 1074)) << "by paper at first";
        EXPECT_FALSE(Shown(d, 1088));
        EXPECT_EQ(Text(d, 1006), "125");
        EXPECT_FALSE(d.findChild<QWidget*>("1006")->isEnabled());
        // The box shows the file name alone, yet the caller gets the full path back further down,
        // so the folder has to be kept apart and joined again at the start.
        EXPECT_EQ(Text(d, 1036), "bell.wav");
        EXPECT_TRUE(d.findChild<QCheckBox*>("2132")->isChecked());
        // No activated signal is needed here: the view is read from the box at the start, and view
        // 1 is then the one with renderOn set to 1.
        Combo(d, 1049)->setCurrentIndex(1);
        Click(d, 1160); // semi-transparent roof
        d.findChild<QCheckBox*>("2132")->setChecked(false);
        Click(d, 1032);
        return d.result();
    }};
    int32_t roof = 2, soundOn = 1;
    std::string sound = "/sounds/bell.wav";
    ASSERT_EQ(Local(ini, roof, sound, soundOn), 1);
    EXPECT_EQ(roof, 1);
    EXPECT_EQ(soundOn, 0);
    EXPECT_EQ(sound, "/sounds/bell.wav");
    EXPECT_EQ(Setting("RenderWidth"), 1264);
    EXPECT_EQ(Setting("RenderHeight"), 836);
    EXPECT_EQ(Setting("DPI"), 125);
    EXPECT_EQ(Setting("Sampling"), 2);
    EXPECT_EQ(Setting("TextureAmb"), 50);
    EXPECT_EQ(Setting("RenderType"), 0);
    EXPECT_EQ(Ini(ini, "View0", "renderOn"), "0");
    EXPECT_EQ(Ini(ini, "View1", "renderOn"), "1");
    for (const char* v : {"View0", "View1", "View2"})
        EXPECT_EQ(Ini(ini, v, "roofOn"), "1") << "semi-transparent shows the roof";
    EXPECT_EQ(Ini(ini, "RenderView", "mode"), "0");
    EXPECT_EQ(Ini(ini, "DispOption", "SpotlightRadius"), "0.05");
    EXPECT_EQ(Ini(ini, "DispOption", "SpotlightSampling"), "5");

    // Pixels by preset, the resolution refused out of range, a sound never chosen stays none,
    // and a cancel writes nothing back.
    run.scripts["CRenderSettingDialogEx"] = {[](QDialog& d) {
        Choose(d, 1077, 1);
        EXPECT_TRUE(Shown(d, 1088));
        EXPECT_FALSE(Shown(d, 1074));
        // The view is 1000 × 500, so the largest local preset gives 5000 × 2500. Entry 8 then
        // opens the fields for typing, and a width of 800 pulls the height to 800 * 500 / 1000 =
        // 400.
        Choose(d, 1088, 0);
        EXPECT_EQ(Text(d, 1002), "5000");
        EXPECT_EQ(Text(d, 1003), "2500");
        Choose(d, 1088, 8);
        EXPECT_TRUE(d.findChild<QWidget*>("1002")->isEnabled());
        Type(d, 1002, "800");
        EXPECT_EQ(Text(d, 1003), "400") << "the height follows the view's ratio";
        Choose(d, 1053, 3);
        Type(d, 1006, "30");
        Click(d, 1032);
        // A result of 0 here means that the start was not accepted. The script then corrects the
        // value and clicks the same button again, which also shows that the dialog can still be
        // used after a refusal.
        EXPECT_EQ(d.result(), 0) << "refused: the dialog stays";
        Type(d, 1006, "150");
        Type(d, 1036, "");
        Click(d, 1032);
        return d.result();
    }};
    std::vector<std::string> boxes;
    {
        // The responder lives in its own block so that it stops answering before the texts are
        // checked, and the cancelled openings further down run without it.
        platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return 1;
        });
        sound = "";
        ASSERT_EQ(Local(ini, roof, sound, soundOn), 1);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "36 から 2400 までの整数を入力してください。");
    EXPECT_EQ(sound, "") << "no sound chosen: none, not a lone separator";
    EXPECT_EQ(Setting("Sizing"), 1);
    EXPECT_EQ(Setting("PixelSizeType"), 8);
    EXPECT_EQ(Setting("RenderWidth"), 800);
    EXPECT_EQ(Setting("RenderHeight"), 400);
    EXPECT_EQ(Setting("DPI"), 150);

    run.scripts["CRenderSettingDialogEx"] = {[](QDialog& d) {
        EXPECT_EQ(Combo(d, 1077)->currentIndex(), 1) << "the last settings come back";
        EXPECT_EQ(Text(d, 1002), "800");
        // Changes the roof before cancelling; otherwise an unchanged roof value in the caller
        // would prove nothing.
        Click(d, 1160 + 1);
        Click(d, 2);
        return d.result();
    }};
    roof = 0;
    sound = "keep";
    EXPECT_EQ(Local(ini, roof, sound, soundOn), 0);
    EXPECT_EQ(roof, 0);
    EXPECT_EQ(sound, "keep");
    EXPECT_EQ(Local(ini, roof, sound, soundOn, -1, 0, 500), 0) << "a view without width";
}

// A start writes every setting back as a DWORD, as it was read: the two texture values are held
// as hundredths in a float, and 53 must not come back as 52.
TEST_F(RenderDialogs, StartWritesBackEverySettingAsItWasRead) {
    const std::string k = std::string(kKey) + "\\Settings";
    // Seeds each value, starts the dialog without touching it and compares what is stored
    // afterwards. Where the two columns differ, the value is computed or normalised: RenderWidth
    // goes in as 1 and comes out as the 800 given by Width with PixelSizeType 8.
    const struct {
        const char* name;
        int32_t seeded;
        std::int64_t stored;
    } rows[] = {
        {"Sizing", 1, 1},
        {"DPI", 200, 200},
        {"RenderType", 7, 0}, // not read: always 0
        {"ZKind", 2, 2},
        {"Order", 3, 3},
        {"AntiAliasType", 2, 2},
        {"Sampling", 6, 6},
        {"Raycast", 7, 7},
        {"Mingain", 15, 15},
        {"PaperSize", 5, 5},
        {"Portrait", 1, 1},
        {"LMargin", 11, 11},
        {"RMargin", 12, 12},
        {"TMargin", 13, 13},
        {"BMargin", 14, 14},
        {"UNIT", 2, 2},
        {"PixelSizeType", 8, 8},
        {"SameRatio", 5, 0}, // a 0/1 value other than 1 reads as 0
        {"Width", 800, 800},
        {"Height", 400, 400},
        {"RenderWidth", 1, 800}, // not read: the size computed
        {"RenderHeight", 1, 400},
        {"TextureBase", 9, 9},
        {"AntiAliasEps1", 21, 21},
        {"AntiAliasEps2", 22, 22},
        {"AntiAliasEps3", 23, 23},
        {"AntiAliasFlag", 1, 1},
        {"TextureAmb", 53, 53},
        {"TextureSpec", 59, 59},
        {"TextureShin", 65, 65},
        {"UseBGLookup", 1, 1},
    };
    // The seeds avoid the defaults where those are known from the other tests, for example 200 dpi
    // instead of 125 and 53 instead of 50 for TextureAmb, so a value that was not read cannot look
    // as if it had been.
    for (const auto& r : rows)
        platform::RegSetDword(HKEY_CURRENT_USER, k, r.name, r.seeded);
    Runner run;
    run.scripts["CRenderSettingDialogEx"] = {[](QDialog& d) {
        Click(d, 1032);
        return d.result();
    }};
    int32_t roof = 2, soundOn = 0;
    std::string sound;
    ASSERT_EQ(Local("", roof, sound, soundOn), 1);
    for (const auto& r : rows)
        tltest::ExpectRegistryValue(HKEY_CURRENT_USER, k, r.name, r.stored);
    // "Method" follows the method entry the other values choose; it is written too.
    EXPECT_EQ(platform::RegValueNames(HKEY_CURRENT_USER, k).size(), std::size(rows) + 1);
}

TEST_F(RenderDialogs, MethodDetailsOfTheLocalRenderer) {
    const std::string ini = ViewIni({{"現在の視点", "1"}});
    // Seeds a pair that does not fit together: type 3 offers a fixed list of random counts and 7
    // is not in it. The box falls back to an entry that stands for 2, and confirming the details
    // stores that 2 in place of the 7.
    platform::RegSetDword(HKEY_CURRENT_USER, std::string(kKey) + "\\Settings", "AntiAliasType", 3);
    platform::RegSetDword(HKEY_CURRENT_USER, std::string(kKey) + "\\Settings", "Sampling", 7);
    Runner run;
    std::vector<std::string> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return 1;
    });
    // The first opening is refused three times before it ends: 0 and 81 lie just outside 1 to 80,
    // and 21 just above 20. Each refusal leaves the dialog open and adds one message, so the texts
    // checked below come in this order.
    run.scripts["CRenderDetailDialog1"] = {
        [](QDialog& d) {
            EXPECT_EQ(Combo(d, 1107)->currentIndex(), 3);
            EXPECT_EQ(Combo(d, 1102)->currentText(), "２点") << "7 is no random count";
            EXPECT_EQ(Text(d, 1151), "10");
            Type(d, 1151, "0");
            Click(d, 1);
            Type(d, 1151, "81");
            Click(d, 1);
            Type(d, 1151, "10");
            Type(d, 1056, "21");
            Click(d, 1);
            Type(d, 1056, "4");
            Click(d, 1);
            return d.result();
        },
        [](QDialog& d) {
            EXPECT_EQ(Combo(d, 1102)->currentText(), "２点") << "2 stored";
            // Changing the type refills the list of counts while the stored 2 stays, so the same
            // number now reads as a 2 × 2 grid of four points. Type 1 with 2 is what the fine
            // preset consists of.
            Choose(d, 1107, 1);
            EXPECT_EQ(Combo(d, 1102)->currentText(), "  ４点 (2×2分割)");
            Click(d, 1);
            return d.result();
        }};
    run.scripts["CRenderSettingDialogEx"] = {[](QDialog& d) {
        // Choosing the last entry opens the detail dialog, and afterwards the box is set from the
        // details rather than from the choice. That is why the second visit ends on entry 1
        // although entry 2 was chosen, and why Method is stored as 1.
        Choose(d, 1050, 2); // user-specified
        EXPECT_EQ(Combo(d, 1050)->currentIndex(), 2) << "random sampling is no preset";
        Choose(d, 1050, 2);
        EXPECT_EQ(Combo(d, 1050)->currentIndex(), 1) << "the details are the fine preset's";
        Click(d, 1032);
        return d.result();
    }};
    int32_t roof = 0, soundOn = 0;
    std::string sound;
    ASSERT_EQ(Local(ini, roof, sound, soundOn), 1);
    EXPECT_EQ(run.shown["CRenderDetailDialog1"], 2);
    EXPECT_EQ(boxes, (std::vector<std::string>{"1 から 80 までの整数を入力してください。",
                                               "1 から 80 までの整数を入力してください。",
                                               "1 から 20 までの整数を入力してください。"}));
    EXPECT_EQ(Setting("AntiAliasType"), 1);
    EXPECT_EQ(Setting("Sampling"), 2);
    EXPECT_EQ(Setting("Method"), 1);
    EXPECT_EQ(Setting("RenderType"), 1);
}

// Walks from the settings to the multi-view dialog, back, and forth again. Six rows show a window
// onto ten views: row r has its tick at 2110 + r and its name at 2122 + r, so an id names a view
// only together with the scroll position.
TEST_F(RenderDialogs, MultiViewBackAndForthThenStart) {
    std::vector<std::pair<std::string, std::string>> views;
    for (int i = 0; i < 10; ++i)
        views.push_back(
            {i == 3 ? "_no_data_" : "視点" + std::to_string(i), std::to_string(i + 1) + "v"});
    const std::string out = Cwd() + "/out/images";
    const std::string ini = ViewIni(views, Cwd() + "/from-ini");
    // Ticks view 1 beforehand, so the first opening shows that ticks are read from the ini, and
    // the final 0 shows that a cleared tick is written back as well.
    platform::IniWriteString(ini, "View1", "renderOn", "1");
    // Given with a trailing separator and different from the ini's savePath, so the folder shown
    // tells both where it was taken from and that it was trimmed.
    platform::RegSetString(HKEY_CURRENT_USER, std::string(kKey) + "\\Directories", "ImageDir",
                           out + "/");
    Runner run;
    run.scripts["CRenderSettingDialogEx"] = {
        [](QDialog& d) {
            Choose(d, 1077, 1);
            Choose(d, 1088, 5); // 1024 × 768
            Click(d, 1104);
            return d.result();
        },
        [](QDialog& d) {
            // The width is the default again, so the script has to repeat its choices. Only this
            // second round can be the source of the 1024 checked at the end.
            EXPECT_EQ(Text(d, 1002), "1000")
                << "reopened from the registry: the first opening's choices never reached it";
            Choose(d, 1077, 1);
            Choose(d, 1088, 5);
            Click(d, 1104);
            return d.result();
        }};
    run.scripts["CRenderMultiViewDialog"] = {
        [](QDialog& d) {
            EXPECT_EQ(Text(d, 2136).toStdString(),
                      "選択した視点は、全て同じ投影モードでレンダリングされます。(あおり投影)");
            EXPECT_EQ(Combo(d, 1108)->count(), 2) << "bitmap and JPEG locally";
            EXPECT_EQ(Text(d, 1118).toStdString(), fs::current_path().string() + "/out/images")
                << "the registry's folder wins, its trailing separator dropped";
            EXPECT_TRUE(d.findChild<QCheckBox*>("2111")->isChecked());
            EXPECT_EQ(Text(d, 2123), "視点1");
            EXPECT_EQ(Text(d, 2125), "") << "a view without data keeps its row";
            auto* bar = d.findChild<QScrollBar*>("1122bar");
            // A page is 10 / 3 = 3 views, which puts view 3, the one without data, in the first
            // row and view 4 in the second. The next page would begin at 6, but with six rows the
            // last start is 10 - 6 = 4.
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            EXPECT_EQ(Text(d, 2122), "") << "first row 3 after a page of 10 / 3";
            EXPECT_EQ(Text(d, 2123), "視点4");
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            EXPECT_EQ(Text(d, 2122), "視点4") << "the first row stops at 4";
            Click(d, 2110); // ticks view 4 on
            // Goes back to the settings dialog. The tick set just before is not kept, as the next
            // opening checks.
            Click(d, 1117);
            return d.result();
        },
        [](QDialog& d) {
            // The result has to be cleared by hand, or the checks for 0 after a refused start
            // would see the 1117 left from the last opening.
            d.setResult(0); // the same dialog as before, which ended with 1117
            auto* bar = d.findChild<QScrollBar*>("1122bar");
            EXPECT_EQ(bar->value(), 0);
            // Dragging the thumb leaves the rows until it is let go.
            bar->setSliderDown(true);
            bar->setSliderPosition(3);
            EXPECT_EQ(Text(d, 2123), "視点1") << "rows stay while the thumb is dragged";
            bar->setSliderDown(false);
            EXPECT_EQ(Text(d, 2123), "視点4") << "the rows follow the thumb let go at 3";
            bar->setValue(4);
            EXPECT_FALSE(d.findChild<QCheckBox*>("2110")->isChecked())
                << "going back lost the tick of view 4";
            bar->setValue(0);
            // Clears the ticks, including the one that came from the ini, so the start right after
            // it has no view to render and is refused with the first message.
            Click(d, 1116);
            Click(d, 1032);
            EXPECT_EQ(d.result(), 0);
            Click(d, 2110);
            Click(d, 2116);
            Click(d, 2112);
            // JPEG is chosen so that the file names to be written end in .jpg. View 0 has the file
            // name 1v and therefore collides with the 1v.jpg already in the folder.
            Choose(d, 1108, 1);
            const QString folder = Text(d, 1118);
            Type(d, 1118, folder + "-new");
            Click(d, 1032); // not created
            EXPECT_EQ(d.result(), 0);
            Type(d, 1118, folder);
            Click(d, 1032); // not overwritten
            EXPECT_EQ(d.result(), 0);
            Click(d, 1032);
            return d.result();
        }};
    std::vector<platform::MessageBoxRequest> boxes;
    // One answer per expected message, used up in order: the missing selection, the folder that is
    // not created, the overwriting refused and then allowed. A new question in the dialog needs an
    // entry here at the same place.
    std::vector<int> answers = {1, platform::IDNO, platform::IDNO, platform::IDYES};
    fs::create_directories(out);
    std::ofstream(out + "/1v.jpg") << "old";
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r);
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    int32_t roof = 0, soundOn = 0;
    std::string sound;
    ASSERT_EQ(Local(ini, roof, sound, soundOn, 2), 1);
    EXPECT_EQ(run.shown["CRenderSettingDialogEx"], 2);
    EXPECT_EQ(run.shown["CRenderMultiViewDialog"], 2);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "視点を選択してください");
    EXPECT_EQ(boxes[0].title, "確認");
    EXPECT_EQ(boxes[1].text, "指定されたディレクトリが存在しません。\n作成しますか？");
    EXPECT_FALSE(fs::exists(out + "-new"));
    // Views 0 and 2 are ticked, but 3v.jpg does not exist, so the question lists just the one file
    // that would be lost.
    EXPECT_EQ(boxes[2].text,
              "これらのファイルが上書きされますがよろしいですか\n" + out + "/1v.jpg\n");
    EXPECT_EQ(boxes[3].text, boxes[2].text);
    EXPECT_EQ(
        platform::RegGetString(HKEY_CURRENT_USER, std::string(kKey) + "\\Directories", "ImageDir"),
        out);
    EXPECT_EQ(Ini(ini, "RenderView", "savePath"), out);
    EXPECT_EQ(Ini(ini, "RenderView", "mode"), "2");
    EXPECT_EQ(Ini(ini, "RenderView", "type"), "1");
    EXPECT_EQ(Ini(ini, "View0", "renderOn"), "1");
    EXPECT_EQ(Ini(ini, "View0", "roofOn"), "1");
    EXPECT_EQ(Ini(ini, "View2", "renderOn"), "1");
    EXPECT_EQ(Ini(ini, "View1", "renderOn"), "0");
    EXPECT_EQ(Ini(ini, "View3", "renderOn"), "0");
    EXPECT_EQ(Setting("RenderWidth"), 1024) << "saved after the multi-view dialog";
}

// Service mode: the login through Renderlink against a stand-in of its web service, the points of
// the render size, the service's detail dialog and the test rendering.
class ServiceRender : public RenderDialogs {
protected:
    static constexpr const char* kService = "/RenderService/Service.asmx/";
    static constexpr const char* kSettings =
        "SOFTWARE\\Vardello\\Rendering Service\\Rendrix\\Settings";
    static constexpr const char* kInfo =
        "SOFTWARE\\Vardello\\Rendering Service\\Rendrix\\RenderInfo";
    static standins::Reply Xml(const std::string& inner) {
        return standins::Reply::Text("<?xml version=\"1.0\"?>\n<result>\n" + inner +
                                     "\n</result>\n");
    }
    void SetUp() override {
        RenderDialogs::SetUp();
        ASSERT_TRUE(ca.ok());
        ASSERT_TRUE(web.ok());
        setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
        platform::RegSetString(HKEY_CURRENT_USER, kSettings, "WebServiceHost",
                               "127.0.0.1:" + std::to_string(web.port()));
        platform::RegSetString(HKEY_CURRENT_USER, kSettings, "WebServiceScheme", "https");
        platform::RegSetString(HKEY_CURRENT_USER, kInfo, "User", "user@example.com");
        platform::RegSetString(HKEY_CURRENT_USER, kInfo, "Password", corelink::Scramble("secret1"));
        platform::RegSetString(HKEY_CURRENT_USER, kInfo, "LoginTime",
                               corelink::Scramble(std::to_string(std::time(nullptr))));
        platform::RegSetString(HKEY_CURRENT_USER, kInfo, "LoginKey", kLoginKey);
        // The two calls answered here are the login and the query for the remaining points; the
        // 12.5 comes back in the text that the settings dialog shows.
        web.On("POST", std::string(kService) + "renderLogin2", Xml("<status>0</status>"));
        web.On("POST", std::string(kService) + "getZanPoint",
               Xml("<status>0</status><zanPoint>12.5</zanPoint>"));
    }
    static constexpr const char* kLoginKey = "0123456789ABCDEF0123456789abcdef";
    // The authority must be declared before the server, which is constructed from it, and is then
    // also destroyed after it.
    standins::TestCa ca;
    standins::HttpServer web{ca};
};

TEST_F(ServiceRender, LoginPointsDetailsAndTest) {
    const std::string ini = ViewIni({{"現在の視点", "1"}});
    Runner run;
    // One script per visit to the detail dialog. The first leaves values of its own, the second
    // turns reflections on, and the third turns them off and returns to the preset's 5, so the
    // method box can be checked after each state that matters.
    run.scripts["CRenderDetailDialog"] = {
        [](QDialog& d) {
            EXPECT_TRUE(d.findChild<QAbstractButton*>("1138")->isChecked());
            EXPECT_EQ(Combo(d, 1101)->currentText(), "0.05");
            EXPECT_EQ(Combo(d, 1102)->currentText(), "5");
            Combo(d, 1101)->setEditText("0.3");
            // Typed text is not taken as it stands for the sampling: 1 is matched against the
            // beginnings of the entries and becomes 15 at the next opening. A radius that is
            // missing from the list, such as 0.3, is added to it instead.
            Combo(d, 1102)->setEditText("1");
            Click(d, 1);
            return d.result();
        },
        [](QDialog& d) {
            EXPECT_EQ(Combo(d, 1101)->count(), 5) << "0.3 added";
            EXPECT_EQ(Combo(d, 1101)->currentText(), "0.3");
            EXPECT_EQ(Combo(d, 1102)->currentText(), "15") << "the first entry beginning with 1";
            Combo(d, 1101)->setCurrentIndex(1);
            Click(d, 1139);
            Click(d, 1);
            return d.result();
        },
        [](QDialog& d) {
            EXPECT_TRUE(d.findChild<QAbstractButton*>("1139")->isChecked());
            Click(d, 1138);
            Combo(d, 1102)->setCurrentIndex(0);
            Click(d, 1);
            return d.result();
        }};
    run.scripts["CRenderSettingDialogEx"] = {[](QDialog& d) {
        EXPECT_EQ(Combo(d, 1050)->count(), 2);
        EXPECT_TRUE(Shown(d, 1033));
        // The 12.5 points are shown with two decimals but as 12 whole sheets, so the count is cut
        // down rather than rounded.
        EXPECT_EQ(Text(d, 1166).toStdString(),
                  "残り: 12.50ポイント(A4標準で12枚相当)\n今回: 1.00ポイント")
            << "the points of the render size, on two lines";
        Choose(d, 1050, 1);
        Choose(d, 1050, 1);
        EXPECT_EQ(Combo(d, 1050)->currentIndex(), 1) << "reflections on: no preset";
        Choose(d, 1050, 1);
        EXPECT_EQ(Combo(d, 1050)->currentIndex(), 0) << "back to the plain preset";
        // The test rendering ends the dialog like a start, but stores a size of 400 × 300 and
        // writes mode 1 to the ini instead of 0.
        Click(d, 1033);
        return d.result();
    }};
    std::string login = kLoginKey;
    int32_t roof = 0, soundOn = 0;
    std::string sound;
    ASSERT_EQ(HK(RenderDialogDoModalEx)(nullptr, 100, 100, 1, 1000, 500, &roof, "", kKey,
                                        ini.c_str(), &login, &soundOn, &sound, 0),
              1);
    EXPECT_EQ(login, kLoginKey);
    EXPECT_EQ(Setting("RenderWidth"), 400);
    EXPECT_EQ(Setting("RenderHeight"), 300);
    EXPECT_EQ(Setting("UseBGLookup"), 0);
    EXPECT_EQ(Ini(ini, "RenderView", "mode"), "1");
    EXPECT_EQ(Ini(ini, "DispOption", "SpotlightRadius"), "0.05");
    EXPECT_EQ(Ini(ini, "DispOption", "SpotlightSampling"), "5");
    // Looks through the requests the server received, so the points shown are known to have been
    // asked for over the network.
    bool askedPoints = false;
    for (const auto& r : web.Requests())
        askedPoints |= r.path == std::string(kService) + "getZanPoint";
    EXPECT_TRUE(askedPoints);

    // Without Renderlink there is no service: nothing is shown, nothing written back.
    fs::create_directory("nolibs");
    // The directory is remembered and set back after the call, because the environment belongs to
    // the whole process and later tests load their libraries through it. The check in between is
    // an EXPECT, so a failure does not skip the restoring.
    const std::string old = platform::LibraryDir();
    setenv("TL_LIBRARY_DIR", (Cwd() + "/nolibs").c_str(), 1);
    login = "kept";
    roof = 2;
    EXPECT_EQ(HK(RenderDialogDoModal)(nullptr, 100, 100, 1, 1000, 500, &roof, "", kKey, ini.c_str(),
                                      &login),
              0);
    setenv("TL_LIBRARY_DIR", old.c_str(), 1);
    EXPECT_EQ(login, "kept");
    EXPECT_EQ(roof, 2);
}

} // namespace

namespace {

// The ini claims 100000 views but has sections for two. The list must follow the sections that
// exist, not the number, in the view box as well as in the rows.
TEST_F(RenderDialogs, ViewCountPastTheSections) {
    const std::string ini = ViewIni({{"現在の視点", "1"}, {"玄関", "2"}});
    platform::IniWriteString(ini, "RenderView", "number", "100000");
    Runner run;
    run.scripts["CRenderSettingDialogEx"] = {[](QDialog& d) {
        EXPECT_EQ(Combo(d, 1049)->count(), 2);
        Click(d, 1104);
        return d.result();
    }};
    run.scripts["CRenderMultiViewDialog"] = {[](QDialog& d) {
        EXPECT_TRUE(Shown(d, 2111));
        EXPECT_FALSE(Shown(d, 2112)) << "two rows";
        EXPECT_FALSE(Shown(d, 1122)) << "no scrolling";
        // Cancelling here ends the whole call with 0. If it led back to the settings, their script
        // would open this dialog again each time.
        Click(d, 2);
        return d.result();
    }};
    int32_t roof = 0, soundOn = 0;
    std::string sound;
    EXPECT_EQ(Local(ini, roof, sound, soundOn), 0);
}

// The service takes a single format, stored as type 0. With no ImageDir in the registry, which
// SetUp has cleared, the folder now comes from the ini's savePath.
TEST_F(ServiceRender, MultiViewOffersBitmapsOnly) {
    const std::string out = Cwd() + "/service-images";
    fs::create_directories(out);
    const std::string ini = ViewIni({{"現在の視点", "1"}, {"玄関", "2"}}, out);
    Runner run;
    run.scripts["CRenderSettingDialogEx"] = {[](QDialog& d) {
        Click(d, 1104);
        return d.result();
    }};
    run.scripts["CRenderMultiViewDialog"] = {[](QDialog& d) {
        EXPECT_EQ(Combo(d, 1108)->count(), 1);
        EXPECT_TRUE(Shown(d, 1166));
        EXPECT_EQ(Text(d, 1166), "残り:\n今回") << "no points from the data center yet";
        EXPECT_EQ(Text(d, 2136).toStdString(),
                  "選択した視点は、全て同じ投影モードでレンダリングされます。(透視投影)");
        // This button marks the views. The folder exists and is empty of matching files as created
        // here, so the start goes through at the first click.
        Click(d, 1115);
        Click(d, 1032);
        return d.result();
    }};
    std::string login = kLoginKey;
    int32_t roof = 0, soundOn = 0;
    std::string sound;
    ASSERT_EQ(HK(RenderDialogDoModalEx)(nullptr, 100, 100, 1, 1000, 500, &roof, "", kKey,
                                        ini.c_str(), &login, &soundOn, &sound, 1),
              1);
    EXPECT_EQ(Ini(ini, "RenderView", "type"), "0");
    EXPECT_EQ(Ini(ini, "View1", "roofOn"), "1");
    EXPECT_EQ(Ini(ini, "RenderView", "savePath"), out);
}

} // namespace
