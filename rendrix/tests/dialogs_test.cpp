/*
 * Opens the option, ask, detail and about dialogs and checks both what their controls show and
 * what remains once they end. A ScopedModalRunner plays the user: its callback gets the open
 * dialog, works the controls by id and returns the end code that DoModal passes on. The runner
 * therefore has to exist before DoModal is called. Checks inside a callback see the live dialog,
 * while checks after DoModal see the profile or the dialog's own fields. The option tests share
 * one global profile, which their fixture sets again before each test.
 */
#include "CExRenderCtl.h"
#include "CRenderProfile.h"
#include "dialogs.h"

#include <qtforms/RunModal.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "tlos/registry.h"
#include "tltest/qt_print.h"

#include <gtest/gtest.h>

namespace {

using rendrix::CAskDialog;
using rendrix::OptionDialog;

// The ASSERT leaves only this helper, so after a missing button the calling test goes on with the
// failure recorded. Qt's click() does nothing on a disabled button, so a click also relies on the
// control being enabled.
void Click(classlib::TemplateDialog& d, int id) {
    auto* button = d.ItemAs<QAbstractButton>(id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

struct OptionFixture : ::testing::Test {
    void SetUp() override {
        rendrix::Profile().SetProgramPathForTests("/opt/x/rendrix");
        rendrix::Profile().Load();
        // The proxy values are set after Load, so the tests start from these three and not from
        // whatever Load brought in.
        rendrix::Profile().SetUsedProxy(1);
        rendrix::Profile().SetProxyServer("old.example");
        rendrix::Profile().SetProxyPort("8080");
    }
    // Runs the dialog; `act` works the controls and answers the end code.
    int Run(std::function<int(OptionDialog&)> act) {
        // The cast is unchecked. It holds because the only dialog run under this runner is the
        // OptionDialog made on the next line.
        ui::ScopedModalRunner runner([&](QDialog& d) { return act(static_cast<OptionDialog&>(d)); });
        OptionDialog dialog(ctl);
        return dialog.DoModal();
    }
    rendrix::CExRenderCtl ctl;
};

TEST_F(OptionFixture, ShowsTheStoredProxyAndStoresTheNewOne) {
    EXPECT_EQ(Run([](OptionDialog& d) {
                  EXPECT_EQ(d.IsDlgButtonChecked(OptionDialog::IDC_USE_PROXY), 1);
                  EXPECT_EQ(d.GetItemText(OptionDialog::IDC_ADDRESS), "old.example");
                  EXPECT_TRUE(d.Item(OptionDialog::IDC_PORT)->isEnabled());
                  d.SetItemText(OptionDialog::IDC_ADDRESS, "new.example");
                  // Port text that does not start with a digit: it must come back as "0", neither
                  // as 12 nor as the earlier 8080.
                  d.SetItemText(OptionDialog::IDC_PORT, "x12");
                  Click(d, classlib::IDOK);
                  return classlib::IDOK;
              }),
              classlib::IDOK);
    EXPECT_EQ(rendrix::Profile().GetProxyServer(), "new.example");
    EXPECT_EQ(rendrix::Profile().GetProxyPort(), "0"); // not a number
    EXPECT_EQ(rendrix::Profile().GetUsedProxy(), 1);
}

TEST_F(OptionFixture, ClearingTheBoxKeepsTheStoredAddress) {
    Run([](OptionDialog& d) {
        // A click toggles the box, and it starts checked because the fixture stores a used proxy
        // with an address.
        Click(d, OptionDialog::IDC_USE_PROXY); // clears it
        EXPECT_FALSE(d.Item(OptionDialog::IDC_ADDRESS)->isEnabled());
        Click(d, classlib::IDOK);
        return classlib::IDOK;
    });
    EXPECT_EQ(rendrix::Profile().GetUsedProxy(), 0);
    EXPECT_EQ(rendrix::Profile().GetProxyServer(), "old.example");
    EXPECT_EQ(rendrix::Profile().GetProxyPort(), "8080");
}

TEST_F(OptionFixture, EmptyStoredAddressShowsTheBoxCleared) {
    // The used flag stays 1 here; the missing address alone makes the dialog show the box cleared
    // and the address field disabled.
    rendrix::Profile().SetProxyServer("");
    Run([](OptionDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(OptionDialog::IDC_USE_PROXY), 0);
        EXPECT_FALSE(d.Item(OptionDialog::IDC_ADDRESS)->isEnabled());
        Click(d, classlib::IDCANCEL);
        return classlib::IDCANCEL;
    });
    EXPECT_EQ(rendrix::Profile().GetUsedProxy(), 1); // cancel changes nothing
}

TEST(AskDialog, TheSecondChoiceSaysWhatGoingBackIsFor) {
    QStringList texts;
    ui::ScopedModalRunner runner([&](QDialog& qd) {
        // The label texts are copied while the dialog is open, so the check after DoModal needs no
        // live labels and can print them all when it fails.
        for (QLabel* l : qd.findChildren<QLabel*>())
            texts << l->text();
        return classlib::IDCANCEL;
    });
    CAskDialog dialog;
    dialog.DoModal();
    EXPECT_TRUE(texts.contains(QStringLiteral("光源の色合いや明るさを再調整する")))
        << texts.join(u'|').toStdString();
}

TEST(AskDialog, NotesFollowTheChosenOption) {
    ui::ScopedModalRunner runner([](QDialog& qd) {
        auto& d = static_cast<CAskDialog&>(qd);
        EXPECT_TRUE(d.Item(CAskDialog::IDC_CHECK)->isEnabled());
        // This choice greys out the check box and the first note; choosing IDC_END afterwards has
        // to bring them back, or the click on IDC_CHECK would have no effect.
        Click(d, CAskDialog::IDC_RETURN);
        EXPECT_FALSE(d.Item(CAskDialog::IDC_CHECK)->isEnabled());
        EXPECT_FALSE(d.Item(CAskDialog::IDC_NOTE1)->isEnabled());
        Click(d, CAskDialog::IDC_END);
        EXPECT_TRUE(d.Item(CAskDialog::IDC_NOTE2)->isEnabled());
        Click(d, CAskDialog::IDC_CHECK);
        Click(d, classlib::IDOK);
        return classlib::IDOK;
    });
    CAskDialog dialog;
    EXPECT_EQ(dialog.DoModal(), classlib::IDOK);
    EXPECT_EQ(dialog.option, 0);
    EXPECT_EQ(dialog.check, 1);
}

} // namespace

namespace {

using rendrix::SettingDetailMiDialog;

TEST(DetailDialog, ComboTextsAndReflection) {
    // Each row gives the values put in, an optional typed radius and the values expected back. A
    // radius of 0 is shown as a word and must still return as 0. In the last row the list shows
    // 0.05, the text 0.1 is typed over it, and 0.1 comes back while the sampling of 5 is
    // unchanged.
    const struct {
        float radius, sampling;
        int lookup;
        const char* typedRadius; // nullptr: leave the combo
        float radiusOut, samplingOut;
        int lookupOut;
        const char* shownRadius;
    } cases[] = {
        {0.05f, 5, 0, nullptr, 0.05f, 5, 0, "0.05"},
        {0, 15, 1, nullptr, 0, 15, 1, "なし"},
        {0.3f, 7, 0, nullptr, 0.3f, 7, 0, "0.3"}, // added to the list
        {0.05f, 5, 0, "0.1", 0.1f, 5, 0, "0.05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownRadius);
        ui::ScopedModalRunner runner([&](QDialog& qd) {
            auto& d = static_cast<SettingDetailMiDialog&>(qd);
            auto* radius = d.ItemAs<QComboBox>(SettingDetailMiDialog::IDC_RADIUS);
            EXPECT_EQ(radius->currentText(), QString::fromUtf8(c.shownRadius));
            EXPECT_EQ(d.IsDlgButtonChecked(SettingDetailMiDialog::IDC_REFLECTION), c.lookup);
            if (c.typedRadius)
                radius->setEditText(c.typedRadius);
            Click(d, classlib::IDOK);
            return classlib::IDOK;
        });
        SettingDetailMiDialog dialog;
        dialog.radius = c.radius;
        dialog.sampling = c.sampling;
        dialog.backgroundLookup = c.lookup;
        EXPECT_EQ(dialog.DoModal(), classlib::IDOK);
        EXPECT_FLOAT_EQ(dialog.radius, c.radiusOut);
        EXPECT_FLOAT_EQ(dialog.sampling, c.samplingOut);
        EXPECT_EQ(dialog.backgroundLookup, c.lookupOut);
    }
}

TEST(AboutDialog, VersionLineFromTheMachineValue) {
    // The order matters: the first pass needs the registry value absent to see the built-in
    // version text, and the second pass writes it.
    for (bool stored : {false, true}) {
        if (stored)
            platform::RegSetString(platform::HKEY_LOCAL_MACHINE, std::string(rendrix::kRendrixKey) + "\\VersionInfo",
                                   "CurrentVersion", "2.0.1");
        ui::ScopedModalRunner runner([&](QDialog& qd) {
            auto& d = static_cast<rendrix::CAboutDlg&>(qd);
            // The icon stands left of the text lines and shows a picture, not an empty square.
            auto* icon = d.ItemAs<QLabel>(rendrix::CAboutDlg::IDC_ICON);
            // EXPECT with an if, because ASSERT returns void and this lambda has to return an end
            // code.
            EXPECT_NE(icon, nullptr);
            if (icon) {
                EXPECT_LT(icon->geometry().right(), d.Item(rendrix::CAboutDlg::IDC_VERSION)->geometry().left());
                const QImage picture = icon->pixmap().toImage();
                EXPECT_FALSE(picture.isNull());
                // A fully transparent picture is not null, so the pixels with some opacity are
                // counted. For a 32 x 32 icon the limit is 1024 / 3 = 341, and at least 342 must
                // be painted.
                int painted = 0;
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        painted += qAlpha(picture.pixel(x, y)) > 0;
                EXPECT_GT(painted, picture.width() * picture.height() / 3);
            }
            EXPECT_EQ(d.GetItemText(rendrix::CAboutDlg::IDC_VERSION),
                      stored ? QStringLiteral("プリズモラ Ver.2.0.1") : QStringLiteral("プリズモラ  Ver.1.11.00033"));
            return classlib::IDOK;
        });
        rendrix::CAboutDlg dialog;
        EXPECT_EQ(dialog.DoModal(), classlib::IDOK);
    }
}

} // namespace
