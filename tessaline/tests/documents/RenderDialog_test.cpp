// The rendering method dialog and the automatic light setting of the rendering client, on a
// loaded main window: the installed renderers, the page flow of both editions, the running
// check, the registry values, and what the client's answer does with the changed lights.
#include "../ui/MainWindowFixture.h"

#include "documents/DocumentsState.h"
#include "documents/MainWindow_outside.h"
#include "documents/RenderDialog.h"
#include "lighting/LIT_MAIN.h"
#include "shell/UndoInfo.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tlos/named_objects.h>
#include <tlos/profile.h>
#include <tlos/registry.h>
#include <tltest/responders.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>

#include <functional>

using namespace tessaline;

namespace {

// Each subkey here describes one renderer by the values InstallPath, RenderName and Sort. The tree
// is shared by the whole test process, so the fixture deletes it both before and after a case.
constexpr const char* kService = "SOFTWARE\\Vardello\\Rendering Service";

// Makes the missing folders and a one-byte file, which is enough for a lookup that asks whether
// the program exists. A failed ASSERT_TRUE returns from this helper but not from its caller.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// The window with an install (and program) folder of its own, so the programs found are the
// ones a test puts there.
class RenderDialogTest : public tessaline::testing::LoadedMainWindow {
protected:
    // The registry tree, settings object and folders are put in place before the base SetUp loads
    // the window, so nothing read while loading comes from an earlier case.
    void SetUp() override {
        ASSERT_TRUE(install.isValid());
        // The trailing slash matters: the tests append relative names such as
        // "program/ZeZavazu.exe" directly to this string.
        folder = install.path() + u'/';
        // The renderers an earlier case registered point into its install folder, gone by now:
        // left in place they would be this case's installed programs.
        platform::RegDeleteTree(platform::HKEY_LOCAL_MACHINE, kService);
        // The settings object keeps the folders it read for the run: a fresh one reads this
        // case's install folder.
        KxRegist() = KxRegistClass();
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        // The folder values are written under default root 0. Root 1 has to be put back
        // afterwards, because the default root holds for every later key that is opened.
        Kxi_RegSetDefaultRoot(0);
        const int32_t key = Kxi_RegOpenKey("Directories");
        // Both values name the same folder, so a test can place a program without caring which of
        // the two a lookup starts from.
        for (const char* name : {"ProgramDir", "InstallDir"})
            Kxi_RegSetValueString(key, name, QFile::encodeName(folder).constData());
        Kxi_RegCloseKey(key);
        Kxi_RegSetDefaultRoot(1);
        LoadedMainWindow::SetUp();
        // With -1 the cases get the pages of this edition; a test of the sibling edition sets 1
        // after this point.
        Docs().Render.EditionForTests = -1;
    }
    // The edition override and the registered renderers live outside the fixture object, so they
    // are cleared here lest they reach the next test.
    void TearDown() override {
        Docs().Render.EditionForTests = -1;
        platform::RegDeleteTree(platform::HKEY_LOCAL_MACHINE, kService);
        LoadedMainWindow::TearDown();
    }
    void InstallClient() { Touch(folder + QStringLiteral("Rendrix/Rendrix.exe")); }
    void InstallRayTracer() { Touch(folder + QStringLiteral("program/ZeZavazu.exe")); }
    // A child of the root with wizard number 2 counts as a floor plan. With one in the scene the
    // client's page flow goes on to the light pages; without one it ends on the start page.
    static void AddFloorPlanPart() {
        const int32_t part = Kxi_CreateChildParts(0);
        Kxi_SetWizard(part, 2, "間取り", "", "");
    }
    // Runs the dialog with `act` driving it; the pages it showed, in order.
    int32_t Run(RenderInfo& info, int32_t& start, const std::function<void(RenderDialog&)>& act,
                int* shown = nullptr) {
        // Stands in for the modal loop: `act` clicks through the dialog synchronously, and the
        // result its buttons left becomes the modal result. A dialog of another class fails the
        // test and is answered with 0.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<RenderDialog*>(&d);
            if (!f) {
                ADD_FAILURE() << "another dialog: " << d.objectName().toStdString();
                return 0;
            }
            // Counts the dialogs opened, not the pages turned within one.
            if (shown)
                ++*shown;
            act(*f);
            return d.result();
        });
        // `start` goes in as the page to open and may come back changed: a sibling edition run
        // given 0 leaves 1. Tests that run again therefore set it anew.
        return RenderDialog::Execute(info, start);
    }
    // The click is handled before this returns, so the caller can check the new page on its next
    // line. On the last page the same click ends the dialog.
    static void Next(RenderDialog& d) { d.NextButton->click(); }

    QTemporaryDir install;
    QString folder;
};

TEST_F(RenderDialogTest, InstalledRenderersAreCheckedRewrittenAndSortedByExchange) {
    using platform::HKEY_LOCAL_MACHINE;
    const std::string base = kService;
    Touch(folder + QStringLiteral("a.exe"));
    // C is registered under another folder, but its file name is looked for here. Without this
    // file the rewritten path would lead nowhere.
    Touch(folder + QStringLiteral("ZeZaVaZu.EXE"));
    auto add = [&](const char* name, const QString& path, int sort) {
        const std::string key = base + "\\" + name;
        platform::RegSetString(HKEY_LOCAL_MACHINE, key, "InstallPath", path.toStdString());
        platform::RegSetString(HKEY_LOCAL_MACHINE, key, "RenderName", std::string("名") + name);
        platform::RegSetDword(HKEY_LOCAL_MACHINE, key, "Sort", sort);
    };
    add("A", folder + QStringLiteral("a.exe"), 2);
    add("B", folder + QStringLiteral("a.exe"), 2);
    // Another folder's ray-trace renderer is read as this installation's.
    add("C", QStringLiteral("/elsewhere/bin/ZeZaVaZu.EXE"), 1);
    // Sort 0 would put this entry first, so the checks on list[0] also show that an entry without
    // its file is dropped before it can take a place.
    add("Missing", folder + QStringLiteral("none.exe"), 0);
    // A number where a path string belongs, and below it an empty path: neither may become an
    // entry. Of the six keys, A, B and C remain.
    platform::RegSetDword(HKEY_LOCAL_MACHINE, base + "\\WrongType", "InstallPath", 7);
    platform::RegSetString(HKEY_LOCAL_MACHINE, base + "\\Empty", "InstallPath", "");

    const auto list = RenderDialog::ReadInstalledRenderers();
    ASSERT_EQ(list.size(), 3u);
    // With the keys read as A(2), B(2), C(1), the first place is exchanged with the smaller C,
    // giving C, B, A. B and A are equal and are not exchanged again, so B ends up before A.
    EXPECT_EQ(list[0].Key, QStringLiteral("C"));
    EXPECT_EQ(list[1].Key, QStringLiteral("B")) << "the exchange sort is not stable";
    EXPECT_EQ(list[2].Key, QStringLiteral("A"));
    EXPECT_EQ(list[0].InstallPath, folder + QStringLiteral("ZeZaVaZu.EXE"));
    EXPECT_EQ(list[0].RenderName, QStringLiteral("名C"));

    // The client's entry takes the first "Rendrix" of the sorted list.
    add("Rendrix", folder + QStringLiteral("a.exe"), 5);
    // Sort 5 places the client last in the list, so it must be found by its key and not by
    // position. The table index is the method number: 0 is the ray tracer and 1 the client.
    const auto methods = RenderDialog::BuildMethodTable(0, RenderDialog::ReadInstalledRenderers());
    EXPECT_EQ(methods[1].FullPath, folder + QStringLiteral("a.exe"));
    EXPECT_EQ(methods[1].DisplayName, QStringLiteral("名Rendrix"));
    EXPECT_TRUE(methods[1].Available);
    EXPECT_FALSE(methods[0].Available) << "this edition has no ray-trace renderer";
    EXPECT_FALSE(methods[2].Available);
}

TEST_F(RenderDialogTest, NothingInstalledSaysSoOrFallsBackToTheRayTracer) {
    RenderInfo info;
    int32_t start = 0;
    {
        tltest::MessageBoxScript boxes({1});
        // No modal runner is set up here: with no renderer available, Execute has to answer with
        // the message box and -1 before any dialog is opened.
        EXPECT_EQ(RenderDialog::Execute(info, start), -1);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "高画質出力機能は、インストールされていません");
    }
    // The sibling edition answers at once: the ray-trace renderer, or nothing without a word.
    Docs().Render.EditionForTests = 1;
    start = 0;
    EXPECT_EQ(RenderDialog::Execute(info, start), -1);
    InstallRayTracer();
    start = 0;
    // The return value is the chosen method, the same number as RenderType: 0 for the ray tracer,
    // 1 for the client and -1 for none.
    EXPECT_EQ(RenderDialog::Execute(info, start), 0);
    EXPECT_EQ(info.ProgramPath, folder + QStringLiteral("program/ZeZavazu.exe"));
    EXPECT_EQ(info.ExecMode, 0);
}

TEST_F(RenderDialogTest, ThisEditionWithoutFloorPlanFinishesOnTheStartPage) {
    InstallClient();
    RenderInfo info;
    int32_t start = 0;
    int shown = 0;
    const int32_t r = Run(info, start, [](RenderDialog& d) {
        EXPECT_EQ(d.Page(), 0);
        EXPECT_TRUE(d.BasePicture(0).isVisibleTo(&d));
        // isVisibleTo asks whether the control would show if the dialog did, so the check holds
        // whether or not the dialog itself is on the screen.
        EXPECT_FALSE(d.BackButton->isVisibleTo(&d));
        EXPECT_TRUE(d.ExecModeCheck->isChecked()) << "\"RenderExecMode\" is created as 1";
        Next(d);
    }, &shown);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(info.RenderType, 1);
    EXPECT_EQ(info.ExecMode, 1);
    EXPECT_EQ(info.AutoLight, 0);
    EXPECT_EQ(info.ProgramPath, folder + QStringLiteral("Rendrix/Rendrix.exe"));
    // The choices must also have reached the registry, not just `info`; they are read back under
    // root 1.
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    char text[256] = {};
    int32_t exec = 0, scale = 0;
    Kxi_RegGetValueString(key, "RenderType", text);
    Kxi_RegGetValueLong(key, "RenderExecMode", &exec);
    Kxi_RegGetValueLong(key, "SliderScale", &scale);
    Kxi_RegCloseKey(key);
    // The method is stored by its key name, not by its number.
    EXPECT_STREQ(text, "Rendrix");
    EXPECT_EQ(exec, 1);
    // The scale is the brightness per slider step: with 5, slider 3 gives 15 and slider -5 gives
    // -25, the values the next test expects.
    EXPECT_EQ(scale, 5);
}

TEST_F(RenderDialogTest, AutomaticLightPagesAndARepeatThatKeepsTheChoices) {
    InstallClient();
    AddFloorPlanPart();
    RenderInfo info;
    int32_t start = 0;
    Run(info, start, [](RenderDialog& d) {
        // With the check off the program waits for the client, which gives ExecMode 0 and brings
        // up the note on the light page.
        d.ExecModeCheck->setChecked(false);
        Next(d);
        ASSERT_EQ(d.Page(), 2);
        EXPECT_TRUE(d.LightNote(0).isVisibleTo(&d)) << "shown when the client is waited for";
        // Option 1 is the automatic light: it leads on to the brightness page and sets AutoLight
        // to 1.
        d.LightOption(1).setChecked(true);
        Next(d);
        ASSERT_EQ(d.Page(), 3);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("おまかせ光源設定"));
        EXPECT_TRUE(d.SetLightLabel->isVisibleTo(&d)) << "no light part in the scene";
        EXPECT_FALSE(d.InteriorLightSlider->isEnabled());
        // The slider is locked until this choice is made; the choice itself comes back as
        // BrightnessMode 1.
        d.RadioLight(1).click();
        EXPECT_TRUE(d.InteriorLightSlider->isEnabled());
        // The signal is emitted directly in place of a real mouse press. Pressing a picture must
        // select its colour button and move the frame to it, just as the button would.
        emit d.InteriorImage(2).MouseDown(1, 0, 5, 5);
        EXPECT_TRUE(d.RadioColor(2).isChecked());
        EXPECT_TRUE(d.InteriorFrame(2).isVisibleTo(&d));
        EXPECT_FALSE(d.InteriorFrame(1).isVisibleTo(&d));
        d.InteriorLightSlider->setValue(3);
        Next(d);
    });
    EXPECT_EQ(info.RenderType, 1);
    EXPECT_EQ(info.ExecMode, 0);
    EXPECT_EQ(info.AutoLight, 1);
    EXPECT_EQ(info.LightColor, 2);
    // Slider 3 times the scale of 5.
    EXPECT_EQ(info.Brightness, 15);
    EXPECT_EQ(info.BrightnessMode, 1);
    EXPECT_EQ(info.DayTime, -1) << "this edition has no exterior page";

    // The repeat opens the brightness page with the earlier colour and slider.
    start = 3;
    const int32_t r = Run(info, start, [](RenderDialog& d) {
        EXPECT_EQ(d.Page(), 3);
        EXPECT_TRUE(d.RadioColor(2).isChecked());
        EXPECT_EQ(d.InteriorLightSlider->value(), 3);
        d.InteriorLightSlider->setValue(-5);
        // Back retraces the pages that were shown, 3 to 2 to 0, skipping page 1, which belongs to
        // the sibling edition.
        d.BackButton->click();
        EXPECT_EQ(d.Page(), 2);
        d.BackButton->click();
        EXPECT_EQ(d.Page(), 0);
        // Three steps are needed from the start page: to the light page, to the brightness page,
        // and to finish. The slider value set before going back must survive the round trip.
        Next(d);
        Next(d);
        Next(d);
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(info.Brightness, -25);

    // Cancel ends with nothing.
    start = 0;
    EXPECT_EQ(Run(info, start, [](RenderDialog& d) { d.CancelButton->click(); }), -1);
    // The same `info` still held the values of the previous run, so cancelling has to clear them
    // and not merely leave them alone.
    EXPECT_EQ(info.RenderType, -1);
    EXPECT_TRUE(info.ProgramPath.isEmpty());
}

// The program folder's pictures fill every page: the title bands, the start and light pictures,
// the service's mark and the six pictures of the automatic light.
TEST_F(RenderDialogTest, EveryPageShowsThePicturesOfTheProgramFolder) {
    InstallClient();
    AddFloorPlanPart();
    // QFile::copy does not create folders, so the target has to exist first.
    QDir().mkpath(folder + QStringLiteral("bitmap"));
    const QDir shipped(QStringLiteral(TL_DATA_DIR "bitmap"));
    for (const QString& name :
         shipped.entryList({QStringLiteral("title_select_render*.bmp"), QStringLiteral("img_select_render*.bmp"),
                            QStringLiteral("prismora_logo.bmp"), QStringLiteral("easy_*.bmp")}))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), folder + QStringLiteral("bitmap/") + name));
    // findChild gives null for a name that is not there, and a pixmap one pixel wide does not
    // count as a picture; both read as not shown.
    const auto shown = [](const QLabel* l) {
        return l && !l->pixmap().isNull() && l->pixmap().width() > 1;
    };
    RenderInfo info;
    int32_t start = 0;
    Run(info, start, [&](RenderDialog& d) {
        EXPECT_TRUE(shown(&d.TitleImage(0)));
        EXPECT_TRUE(shown(d.findChild<QLabel*>(QStringLiteral("StartImage"))));
        EXPECT_TRUE(shown(d.findChild<QLabel*>(QStringLiteral("PrismoraImage"))));
        d.ExecModeCheck->setChecked(false);
        Next(d);
        ASSERT_EQ(d.Page(), 2);
        EXPECT_TRUE(shown(&d.TitleImage(2)));
        EXPECT_TRUE(shown(d.findChild<QLabel*>(QStringLiteral("LightImage"))));
        // A picture box without its picture is one flat colour.
        const auto drawn = [](const QImage& image) {
            // Any pixel that differs from the top left one proves a picture was drawn. An image
            // without pixels gives false.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != image.pixel(0, 0))
                        return true;
            return false;
        };
        // The exterior pictures are checked as well, although this edition's page flow does not
        // reach their page: they are filled in all the same.
        for (int16_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(drawn(d.InteriorImage(i).Image())) << "interior picture " << i;
            EXPECT_TRUE(drawn(d.ExteriorImage(i).Image())) << "exterior picture " << i;
        }
        d.CancelButton->click();
    });
}

TEST_F(RenderDialogTest, ARunningClientIsRefusedEveryTime) {
    InstallClient();
    uint32_t error = 0;
    // The running check goes by the name of a system object, so an event under the client's name
    // is enough to pass for a running client.
    const platform::HANDLE running =
        platform::CreateEvent("CasarelDesignerRendrix", true, true, &error);
    ASSERT_NE(running, 0u);
    EXPECT_TRUE(RenderDialog::IsProgramRunning(QStringLiteral("CasarelDesignerRendrix")));
    // One answer for each of the two refused clicks; the second refusal shows that the check is
    // made again on every Next.
    tltest::MessageBoxScript boxes({1, 1});
    RenderInfo info;
    int32_t start = 0;
    const int32_t r = Run(info, start, [](RenderDialog& d) {
        Next(d);
        Next(d);
        EXPECT_EQ(d.Page(), 0);
        d.CancelButton->click();
    });
    EXPECT_EQ(r, -1);
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[1].text, "既に起動中です。");
    EXPECT_EQ(boxes.requests()[1].title, "確認");
    // Closing the last handle removes the named event, so the check turns false at once. An event
    // left open would also block the client in later cases.
    platform::CloseHandle(running);
    EXPECT_FALSE(RenderDialog::IsProgramRunning(QStringLiteral("CasarelDesignerRendrix")));
}

TEST_F(RenderDialogTest, SiblingEditionPagesByMethodAndInteriorLights) {
    Docs().Render.EditionForTests = 1;
    InstallClient();
    InstallRayTracer();
    AddFloorPlanPart();
    RenderInfo info;
    int32_t start = 0;
    Run(info, start, [](RenderDialog& d) {
        // The sibling edition opens on the method page, even though `start` was 0.
        EXPECT_EQ(d.Page(), 1);
        EXPECT_TRUE(d.RenderOption(0).isEnabled());
        EXPECT_FALSE(d.RenderOption(2).isVisibleTo(&d));
        d.RenderOption(0).setChecked(true);
        Next(d);
    });
    EXPECT_EQ(start, 1);
    EXPECT_EQ(info.RenderType, 0);
    // The ray tracer finishes on the method page: a floor plan is in the scene, yet no light page
    // follows and AutoLight stays 0.
    EXPECT_EQ(info.ExecMode, 0);
    EXPECT_EQ(info.AutoLight, 0);
    EXPECT_EQ(info.ProgramPath, folder + QStringLiteral("program/ZeZavazu.exe"));

    // InteriorLight 0 means lit rooms and 1 dark ones. Time 2 lights them, so the interior
    // brightness page 3 follows the exterior page 4; time 0 leaves them dark and the run ends
    // after page 4.
    struct Case {
        int16_t time;
        std::vector<int32_t> pages;
        int32_t interiorLight;
    } cases[] = {{2, {1, 2, 4, 3}, 0}, {0, {1, 2, 4}, 1}};
    for (const Case& c : cases) {
        start = 0;
        std::vector<int32_t> pages;
        Run(info, start, [&](RenderDialog& d) {
            d.RenderOption(1).setChecked(true);
            pages.push_back(d.Page());
            Next(d);
            pages.push_back(d.Page());
            d.LightOption(1).setChecked(true);
            Next(d);
            pages.push_back(d.Page());
            // The evening and night light the rooms, the day leaves them dark.
            d.RadioTime(c.time).click();
            EXPECT_TRUE(d.RadioInLight(int16_t(c.interiorLight)).isChecked());
            EXPECT_TRUE(d.ExteriorFrame(c.time).isVisibleTo(&d));
            Next(d);
            // Next has closed the dialog when the rooms are dark. Just the lit case still has a
            // page to record and one more Next to finish.
            if (d.isVisible()) {
                pages.push_back(d.Page());
                Next(d);
            }
        });
        EXPECT_EQ(pages, c.pages) << "time " << c.time;
        EXPECT_EQ(info.RenderType, 1);
        EXPECT_EQ(info.DayTime, c.time);
        EXPECT_EQ(info.InteriorLight, c.interiorLight);
        EXPECT_EQ(info.AutoLight, 1);
    }
}

// ---- the automatic light setting -------------------------------------------------------------

class AutoLightTest : public tessaline::testing::LoadedMainWindow {
protected:
    // A free light and a part's light of one colour; the default light stays as it is.
    void SetUp() override {
        // The base comes first here, since the lights are created in the model it loads.
        LoadedMainWindow::SetUp();
        KxLightRecord r{};
        // In hue, saturation and value this is 20, 75 and 80: strongly coloured, so that a change
        // to grey shows in green and blue while red stays at 0.8.
        r.diffuse[0] = 0.8f, r.diffuse[1] = 0.4f, r.diffuse[2] = 0.2f;
        r.kind = 1;
        free = Kxi_CreateLight();
        Kxi_SetLight(free, &r, "室内灯");
        // The same record as the free light under another name, so a difference between the two
        // afterwards cannot come from their colours.
        sub = Kxi_CreateLight();
        Kxi_SetLight(sub, &r, "補助光源2");
        defaultLight = Light(0);
    }
    static KxLightRecord Light(int32_t l) {
        KxLightRecord r{};
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetLight(l, &r, name);
        return r;
    }
    static RenderInfo ClientInfo(int32_t execMode, int32_t colour, int32_t brightness) {
        RenderInfo info;
        info.RenderType = 1;
        info.ExecMode = execMode;
        info.AutoLight = 1;
        info.LightColor = colour;
        info.Brightness = brightness;
        info.DayTime = -1;
        return info;
    }
    // Writes just these two keys, so a "type" that SaveOption put into the same section stays as
    // it was.
    static void WriteAnswer(const QString& ini, int option, int check) {
        const std::string f = QFile::encodeName(ini).toStdString();
        platform::IniWriteString(f, "OptionalDialog", "option", std::to_string(option));
        platform::IniWriteString(f, "OptionalDialog", "check", std::to_string(check));
    }
    int32_t free = -1, sub = -1;
    KxLightRecord defaultLight{};
    QTemporaryDir dir;
};

TEST_F(AutoLightTest, LightsAreRecolouredInOneRecordButTheDefaultAndSubLightsStay) {
    ASSERT_GE(free, 0);
    clsExRender ex;
    EXPECT_EQ(ex.OptType, 1) << "a new object asks the client in every edition";
    // The lights change as soon as the settings are handed over, before any client runs. The
    // change is one undo record of type 41, which a later answer can take back.
    ex.SetRenderInfo(ClientInfo(0, 0, 0));
    EXPECT_EQ(Undo().UndoType(1), 41);
    EXPECT_TRUE(ex.UndoPending);
    // Daylight with no brightness change: a grey of the same value.
    const KxLightRecord r = Light(free);
    EXPECT_FLOAT_EQ(r.diffuse[0], 0.8f);
    EXPECT_FLOAT_EQ(r.diffuse[1], 0.8f);
    EXPECT_FLOAT_EQ(r.diffuse[2], 0.8f);
    // It began with the same colour as the free light, and its green is still 0.4 where the
    // other's became 0.8.
    EXPECT_FLOAT_EQ(Light(sub).diffuse[1], 0.4f);
    EXPECT_FLOAT_EQ(Light(0).diffuse[0], defaultLight.diffuse[0]);
    EXPECT_FLOAT_EQ(Light(0).diffuse[1], defaultLight.diffuse[1]);

    // A value pushed past the scale is held at its end.
    clsExRender bright;
    // This starts from the grey of the first change, value 80. Adding 25 would give 105, which is
    // held at 100; hue 30 and saturation 40 come from colour 2.
    bright.SetRenderInfo(ClientInfo(0, 2, 25));
    float h = 0, s = 0, v = 0;
    const KxLightRecord b = Light(free);
    ASSERT_TRUE(LIT_MAIN::RgbToHsv(b.diffuse[0], b.diffuse[1], b.diffuse[2], h, s, v));
    EXPECT_NEAR(v, 100, 0.01);
    EXPECT_NEAR(h, 30, 0.01);
    EXPECT_NEAR(s, 40, 0.01);
}

TEST_F(AutoLightTest, TheClientsAnswerKeepsOrUndoesTheChange) {
    const QString ini = dir.filePath(QStringLiteral("Qelv_pref.ini"));
    // `kept` tells whether the new light colours remain after the answer, and `again` whether
    // PostProcessing asks for another rendering. Option 1 gives `again` and still takes the lights
    // back.
    struct Case {
        int32_t execMode;
        bool answered;
        int option, check;
        bool kept, again;
    } cases[] = {
        {0, true, 0, 1, true, false},  // keep the lights
        {0, true, 0, 0, false, false}, // drop them
        {0, true, 1, 0, false, true},  // readjust and render again
        {0, false, 0, 0, false, false}, // no answer file: the change goes
        {1, true, 0, 1, false, false},  // a client run while editing is never asked
    };
    for (const Case& c : cases) {
        QFile::remove(ini);
        // Each case must start from green 0.4, which the change turns into 0.8. That is why a kept
        // change is undone at the end of its case: otherwise the next one would find the lights
        // grey already and see no difference.
        const float before = Light(free).diffuse[1];
        clsExRender ex;
        ex.SetRenderInfo(ClientInfo(c.execMode, 0, 0));
        ASSERT_TRUE(ex.SaveOption(ini));
        // The type tells the client whether to ask its question: 1 when the program waits for it,
        // 0 when it runs beside the editing.
        EXPECT_EQ(platform::IniGetInt(QFile::encodeName(ini).toStdString(), "OptionalDialog", "type",
                                      -1),
                  c.execMode == 1 ? 0 : 1);
        if (c.answered)
            WriteAnswer(ini, c.option, c.check);
        else
            QFile::remove(ini);
        EXPECT_EQ(ex.LoadOption(ini), c.answered);
        EXPECT_EQ(ex.PostProcessing(), c.again);
        EXPECT_EQ(Light(free).diffuse[1] != before, c.kept) << c.option << c.check;
        EXPECT_EQ(Undo().UndoType(1) == 41, c.kept);
        if (c.kept)
            Undo().Undo(1);
    }

    // The client wrote its section and nothing in it: that is an answer, every value 0.
    clsExRender blank;
    blank.SetRenderInfo(ClientInfo(0, 0, 0));
    const float changed = Light(free).diffuse[1];
    ASSERT_TRUE(blank.SaveOption(ini));
    {
        // Truncating also removes the type that SaveOption wrote, so OptType 0 below comes from
        // the missing key and not from the saved value.
        QFile answer(ini);
        ASSERT_TRUE(answer.open(QIODevice::WriteOnly | QIODevice::Truncate));
        answer.write("[OptionalDialog]\r\n");
    }
    EXPECT_TRUE(blank.LoadOption(ini));
    EXPECT_EQ(blank.OptType, 0);
    EXPECT_FALSE(blank.PostProcessing());
    EXPECT_NE(Light(free).diffuse[1], changed) << "the change is undone";
    // Another section alone is no answer: the values stay as the run left them.
    clsExRender other;
    {
        QFile answer(ini);
        ASSERT_TRUE(answer.open(QIODevice::WriteOnly | QIODevice::Truncate));
        answer.write("[DispOption]\r\nShowCeil=0\r\n");
    }
    EXPECT_FALSE(other.LoadOption(ini));
    // No settings were handed to this object, so the value is still the 1 it was created with; a
    // refused file must not reset it to 0.
    EXPECT_EQ(other.OptType, 1);
}

TEST_F(AutoLightTest, OnlyItsOwnNewestRecordIsUndoneAndOtherMethodsChangeNothing) {
    const QString ini = dir.filePath(QStringLiteral("Qelv_pref.ini"));
    // The same settings apart from the method, so the missing light change can only be due to
    // RenderType 0.
    RenderInfo local = ClientInfo(0, 0, 0);
    local.RenderType = 0;
    clsExRender ray;
    ray.SetRenderInfo(local);
    EXPECT_NE(Undo().UndoType(1), 41);
    EXPECT_FALSE(ray.PostProcessing());

    clsExRender ex;
    ex.SetRenderInfo(ClientInfo(0, 0, 0));
    // Green after the recolouring. The answer below asks to drop the change, and this value has to
    // survive it.
    const float changed = Light(free).diffuse[1];
    // A newer record buries the light change: the answer leaves it alone.
    Undo().BeginRecording(26, QStringLiteral("形状作成"), QStringLiteral("test"));
    Kxi_CreateChildParts(0);
    Undo().EndRecording();
    WriteAnswer(ini, 0, 0);
    // Written after the answer's own keys. Text that is not a number must still leave the file a
    // valid answer.
    platform::IniWriteString(QFile::encodeName(ini).toStdString(), "OptionalDialog", "type", "abc");
    EXPECT_TRUE(ex.LoadOption(ini));
    EXPECT_EQ(ex.OptType, 0) << "an unreadable type counts as 0";
    EXPECT_FALSE(ex.PostProcessing());
    EXPECT_FLOAT_EQ(Light(free).diffuse[1], changed);
    // The pending mark is cleared even though nothing was undone, so the buried record is not left
    // waiting for a later answer.
    EXPECT_FALSE(ex.UndoPending);
}

} // namespace
