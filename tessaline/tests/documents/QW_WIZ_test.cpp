// The wizard and plug-in menu switches derived from the installers' lists.
#include "shell/QW_WIZ.h"

#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"
#include "ui/QW_MAIN_window_helpers.h"

#include <kx3d/kx3d.h>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

void SetLong(int32_t root, const char* keyName, const char* name, int32_t v) {
    Kxi_RegSetDefaultRoot(root);
    const int32_t key = Kxi_RegOpenKey(keyName);
    Kxi_RegSetValueLong(key, name, v);
    Kxi_RegCloseKey(key);
    Kxi_RegSetDefaultRoot(1);
}

int32_t Env(const char* name, bool& present) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    present = Kxi_RegCheckValue(key, name) == 0;
    int32_t v = -9;
    Kxi_RegGetValueLong(key, name, &v);
    Kxi_RegCloseKey(key);
    return v;
}

TEST(WizardLists, MenuSwitchesFollowTheRegisteredCounts) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    ASSERT_TRUE(KxRegist().CurrentVersion().isEmpty()) << "the lists are read from the user root";
    struct Case {
        int32_t wizards, plugins, wizardShowBefore, pluginShowBefore;
        int32_t wizardSwitch, pluginSwitch;
    } cases[] = {
        {0, 0, -1, 1, 1, 0}, // no plug-ins turns the menu off though the user set it on
        {0, 2, 0, -1, 0, 1}, // a stored wizard choice stays, a missing plug-in one is created
        {-1, 2, 1, 0, 0, 0}, // a negative wizard count forces it off; the user's 0 stays
    };
    for (const Case& c : cases) {
        Kxi_RegDeleteKey("Environment");
        SetLong(1, "WIZARD", "WizardNum", c.wizards);
        SetLong(1, "PLUGIN", "PluginNum", c.plugins);
        if (c.wizardShowBefore >= 0)
            SetLong(1, "Environment", "WizardMenuShow", c.wizardShowBefore);
        if (c.pluginShowBefore >= 0)
            SetLong(1, "Environment", "PluginMenuShow", c.pluginShowBefore);
        QW_WIZ::InitWizardMenuFlags();
        EXPECT_EQ(Shell().WizardMenuSwitch, c.wizardSwitch);
        EXPECT_EQ(Shell().PluginMenuShow, c.pluginSwitch);
        bool present = false;
        EXPECT_EQ(Env("WizardMenuShow", present), c.wizardSwitch);
        EXPECT_TRUE(present);
        EXPECT_EQ(Env("PluginMenuShow", present), c.pluginSwitch);
        EXPECT_TRUE(present);
    }
    QString name = QStringLiteral("kept"), program = QStringLiteral("kept");
    EXPECT_FALSE(QW_WIZ::GetPlugInInfoById(987654, name, program));
    EXPECT_FALSE(QW_WIZ::GetWizardInfoById(987654, name, program));
    EXPECT_EQ(name, QStringLiteral("kept"));
}

// An installed product (a current version on the machine root) takes its lists from the machine
// root, whatever the user's root holds; the switches stay the user's. An id only the wizard list
// knows is no plug-in, and the wizard lookup that follows finds it.
TEST(WizardLists, AnInstalledProductReadsItsListsFromTheMachineRoot) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    Kxi_RegSetDefaultRoot(0);
    int32_t version = Kxi_RegOpenKey("VersionInfo");
    ASSERT_NE(version, 0);
    Kxi_RegSetValueString(version, "CurrentVersion", "6.0");
    Kxi_RegCloseKey(version);
    Kxi_RegSetDefaultRoot(1);
    KxRegist().SetProductCode(KxRegistClass::kProductCode); // forgets what it read before
    ASSERT_FALSE(KxRegist().CurrentVersion().isEmpty());
    Kxi_RegDeleteKey("Environment");
    SetLong(0, "WIZARD", "WizardNum", -1);
    SetLong(0, "PLUGIN", "PluginNum", 2);
    SetLong(1, "WIZARD", "WizardNum", 3);
    SetLong(1, "PLUGIN", "PluginNum", 0);
    SetLong(1, "Environment", "WizardMenuShow", 1);
    QW_WIZ::InitWizardMenuFlags();
    EXPECT_EQ(Shell().WizardMenuSwitch, 0) << "the machine's negative count";
    EXPECT_EQ(Shell().PluginMenuShow, 1) << "the machine's plug-ins, the switch created on";
    bool present = false;
    EXPECT_EQ(Env("WizardMenuShow", present), 0);
    EXPECT_EQ(Env("PluginMenuShow", present), 1);
    EXPECT_TRUE(present) << "the switches are the user's";

    Kxi_RegSetDefaultRoot(1);
    const int32_t wizard = Kxi_RegOpenKey("WIZARD\\curtain");
    ASSERT_NE(wizard, 0);
    Kxi_RegSetValueLong(wizard, "WizardID", 41);
    Kxi_RegSetValueString(wizard, "WizardName", "カーテン");
    Kxi_RegSetValueString(wizard, "ExePath", "/opt/wizard/curtain");
    Kxi_RegCloseKey(wizard);
    QString name = QStringLiteral("kept"), program = QStringLiteral("kept");
    EXPECT_FALSE(QW_WIZ::GetPlugInInfoById(41, name, program));
    EXPECT_EQ(name, QStringLiteral("kept"));
    ASSERT_TRUE(QW_WIZ::GetWizardInfoById(41, name, program));
    EXPECT_EQ(name, QStringLiteral("カーテン"));
    EXPECT_EQ(program, QStringLiteral("/opt/wizard/curtain"));

    Kxi_RegSetDefaultRoot(0);
    version = Kxi_RegOpenKey("VersionInfo");
    Kxi_RegDeleteValue(version, "CurrentVersion");
    Kxi_RegCloseKey(version);
    Kxi_RegSetDefaultRoot(1);
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
}

TEST(WizardLists, AWizardIdHandedOverAsTextIsTheNumberItStartsWith) {
    const struct {
        const char* text;
        int32_t id;
    } cases[] = {
        {"12", 12}, {"12x", 12}, {" 7", 7}, {"3.5", 4}, {"2.5", 2}, {"&H10", 16},
        {"", 0},    {"abc", 0},  {"1e20", 0}, {"-1e20", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QW_WIZ::WizardIdOfText(QString::fromLatin1(c.text)), c.id) << c.text;
}

} // namespace
