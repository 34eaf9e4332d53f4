// The family profiles from a profile file and from the wizard library (its real store), the
// wizard's add page, and the neutral answers out of range.
#include "shell/PreferenceDB.h"

#include <kinwiz/kinwiz.h>
#include <qtforms/RunModal.h>
#include <tlos/acp.h>
#include <tlos/dynlib.h>
#include <tlos/registry.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextStream>

#include <gtest/gtest.h>

namespace tessaline {
namespace {

// Checks PreferenceDB against two sources of family profiles: an ini file named by path, and the
// family.ini that Kinwiz.dll reads from the common data folder. The plain tests write a temp file
// and give it to LoadFromFile. The KinwizStore tests need the registry to name the folder and the
// store to be written before Load. Two of them also work the library's dialog pages, with a
// ScopedModalRunner acting as the user, and then call Update to see the change come back through
// the store.
QString WriteFile(const QString& name, const QByteArray& text) {
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    return path;
}

TEST(PreferenceDB, ProfileFileStylesFollowTheirCountAndPersonsStopAtTheFirstGap) {
    const QString path = WriteFile(QStringLiteral("family.ini"),
                                   "[Settings]\nVersion=3\n"
                                   "[Family.0]\nName=Hana\nStyleNum=2\nStyle=a,b,c\n"
                                   "[Family.1]\nName=Ken\nStyleNum=5\nStyle=a,b,c\n"
                                   "[Family.3]\nName=Late\nStyleNum=1\nStyle=x\n");
    PreferenceDB db;
    ASSERT_TRUE(db.LoadFromFile(path));
    EXPECT_EQ(db.Source(), PreferenceDB::kSourceFile);
    // Family.2 is absent, so reading ends after Ken and the section Family.3 is not reached.
    ASSERT_EQ(db.Count(), 2);
    EXPECT_EQ(db.name(0), QStringLiteral("Hana"));
    EXPECT_EQ(db.PersonName(0), QStringLiteral("Hana"));
    EXPECT_EQ(db.StyleCount(0), 2);
    // The last counted style takes the rest of the text, commas included: with StyleNum=2, a,b,c
    // gives "b,c" as style 1, not "b".
    EXPECT_EQ(db.Style(0, 1), QStringLiteral("b,c"));
    // A count larger than the text can fill is lowered to the pieces found: 5 announced, 3
    // present.
    EXPECT_EQ(db.StyleCount(1), 3);
    EXPECT_EQ(db.Style(1, 2), QStringLiteral("c"));
    EXPECT_EQ(db.FilterCount(), 0);
    EXPECT_EQ(db.ChoiceCount(0), 0);
    EXPECT_FALSE(db.Save(path));

    // Update reads the file again.
    WriteFile(QStringLiteral("family.ini"), "[Settings]\nVersion=3\n[Family.0]\nName=Solo\n");
    // Update takes no path, so the object has to remember the one given to LoadFromFile. The new
    // content replaces the old persons: two become one.
    ASSERT_TRUE(db.Update());
    ASSERT_EQ(db.Count(), 1);
    EXPECT_EQ(db.StyleCount(0), 0); // StyleNum missing: none
}

TEST(PreferenceDB, BrokenProfileFilesLeaveTheObjectEmptyAndUpdateIdle) {
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"none.ini", QByteArray()},
        {"nosettings.ini", "[Family.0]\nName=A\n"},
        {"badversion.ini", "[Settings]\nVersion=abc\n[Family.0]\nName=A\n"},
        {"noversion.ini", "[Settings]\nOther=1\n[Family.0]\nName=A\n"},
    };
    for (const auto& c : cases) {
        // A new object for each case, so a failed load cannot be hidden or caused by the state of
        // the one before.
        PreferenceDB db;
        EXPECT_FALSE(db.LoadFromFile(WriteFile(QString::fromLatin1(c.name), c.text))) << c.name;
        EXPECT_EQ(db.Count(), 0) << c.name;
        EXPECT_EQ(db.Source(), PreferenceDB::kSourceNone) << c.name;
        // A failed load leaves no source behind, so there is nothing for Update to read again.
        EXPECT_FALSE(db.Update()) << c.name;
    }
    PreferenceDB fresh;
    EXPECT_FALSE(fresh.Update());
    EXPECT_FALSE(fresh.LoadFromFile(QDir::tempPath() + QStringLiteral("/missing.ini")));
    EXPECT_TRUE(fresh.FilePath().isEmpty());
}

TEST(PreferenceDB, OutOfRangeIndexesGiveTheirNeutralAnswers) {
    // Nothing is loaded, so even index 0 is out of range.
    PreferenceDB db;
    EXPECT_EQ(db.name(0), QString());
    EXPECT_EQ(db.PersonName(-1), QString());
    // Here -1 means that there is no such person; a person who exists but has no choices gets 0,
    // as in the profile file test.
    EXPECT_EQ(db.ChoiceCount(0), -1);
    EXPECT_EQ(db.Choice(0, 0), -1);
    EXPECT_EQ(db.StyleCount(3), -1);
    EXPECT_EQ(db.Style(0, 0), QString());
    EXPECT_EQ(db.Filter(0), QString());
    EXPECT_EQ(db.FilterWordCount(7), 0); // 0, not -1
    EXPECT_EQ(db.FilterWord(0, 0), QString());
}

// The wizard library's store is family.ini of the common data folder the machine names.
class KinwizStore : public ::testing::Test {
protected:
    // The registry value must be in place before the library looks for its store. The folder and
    // its family.ini outlast a test, so each test begins by writing its own content with Store.
    void SetUp() override {
        folder = QDir::tempPath() + QStringLiteral("/common");
        QDir().mkpath(folder);
        platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                               "Software\\Vardello\\3D Tessalux\\Directories", "CommonDataDir",
                               (folder + QLatin1Char('/')).toStdString());
    }
    // Profile files are in the system code page.
    void Store(const QByteArray& utf8) {
        // The file is closed, and so fully written, when f goes out of scope; a Load straight
        // after Store sees the whole text.
        QFile f(folder + QStringLiteral("/family.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(acp::Encode(utf8.toStdString())));
    }
    // The wizard library's page, the library loaded until the test ends.
    int32_t (*WizardPage())(int32_t) {
        lib_ = platform::LoadLibrary("Kinwiz.dll");
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. The
        // caller has to check the returned pointer for null instead.
        EXPECT_NE(lib_, nullptr) << platform::DynlibLastError();
        return lib_ ? platform::GetProc<int32_t (*)(int32_t)>(lib_, "KinwizDialog") : nullptr;
    }
    void TearDown() override {
        if (lib_)
            platform::FreeLibrary(lib_);
    }
    QString folder;
    platform::HMODULE lib_ = nullptr;
};

TEST_F(KinwizStore, LoadReadsPersonsAndFiltersThroughTheLibrary) {
    Store("[Settings]\nVersion=1\n"
          "[Family.0]\nName=Hana\nStyleNum=2\nStyle=Modern,Natural\n"
          "[Family.1]\nName=Ken\nStyleNum=9\nStyle=A,B,C,D,E\n"
          "[FamilyStyle.0]\nName=Calm\nWordNum=3\nWord=wood,linen,white\n");
    PreferenceDB db;
    ASSERT_TRUE(db.Load());
    EXPECT_EQ(db.Source(), PreferenceDB::kSourceWizard);
    ASSERT_EQ(db.Count(), 2);
    EXPECT_EQ(db.PersonName(1), QStringLiteral("Ken"));
    EXPECT_EQ(db.StyleCount(0), 2);
    EXPECT_EQ(db.Style(0, 1), QStringLiteral("Natural"));
    EXPECT_EQ(db.StyleCount(1), 3); // the library never gives more than three
    EXPECT_EQ(db.ChoiceCount(0), 0);
    ASSERT_EQ(db.FilterCount(), 1);
    EXPECT_EQ(db.Filter(0), QStringLiteral("Calm"));
    EXPECT_EQ(db.FilterWordCount(0), 3);
    EXPECT_EQ(db.FilterWord(0, 2), QStringLiteral("white"));
}

TEST_F(KinwizStore, LongTextsAreCutToTheBuffersWithoutBreakingACharacter) {
    // 40 bytes of three-byte characters for a 32-byte style buffer; a 600-byte name.
    const QByteArray style = QString(13, QChar(0x548C)).toUtf8() + "x";
    Store("[Settings]\nVersion=1\n[Family.0]\nName=" + QByteArray(600, 'n') +
          "\nStyleNum=1\nStyle=" + style + "\n");
    PreferenceDB db;
    ASSERT_TRUE(db.Load());
    ASSERT_EQ(db.Count(), 1);
    EXPECT_EQ(db.name(0).size(), 511);
    // Ten characters take 30 bytes; an eleventh would end at byte 33, past the 32 of the buffer,
    // so it is dropped whole.
    EXPECT_EQ(db.Style(0, 0), QString(10, QChar(0x548C)));
}

TEST_F(KinwizStore, TheAddPageRegistersAPersonThatUpdatePicksUp) {
    Store("[Settings]\nVersion=1\n[Family.0]\nName=Hana\nStyleNum=0\n");
    PreferenceDB db;
    ASSERT_TRUE(db.Load());
    ASSERT_EQ(db.Count(), 1);
    platform::HMODULE lib = platform::LoadLibrary("Kinwiz.dll");
    ASSERT_NE(lib, nullptr) << platform::DynlibLastError();
    auto dialog = platform::GetProc<int32_t (*)(int32_t)>(lib, "KinwizDialog");
    ASSERT_NE(dialog, nullptr);
    {
        // The runner's result stands for the user's answer, here a cancel. That nothing was stored
        // shows further down, where the count is 2 (Hana and Mio) and not 3.
        ui::ScopedModalRunner cancel([](QDialog&) { return 0; });
        EXPECT_EQ(dialog(1), 0);
    }
    {
        ui::ScopedModalRunner fill([](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("NameText"))->setText(QStringLiteral("Mio"));
            // StyleText(1) is left blank on purpose: the styles close up, so the third field comes
            // back as style 1 and the count is 2.
            d.findChild<QLineEdit*>(QStringLiteral("StyleText(0)"))->setText(QStringLiteral("Retro"));
            // A comma separates styles in the store, so the page drops a typed one; kept,
            // "Pop,Art" would be read back as two styles.
            d.findChild<QLineEdit*>(QStringLiteral("StyleText(2)"))->setText(QStringLiteral("Pop,Art"));
            return 1;
        });
        EXPECT_EQ(dialog(1), 1);
    }
    EXPECT_EQ(dialog(2), 0); // no other page here
    // The test's own handle is given back first, so Update has to reach the library without it.
    platform::FreeLibrary(lib);
    ASSERT_TRUE(db.Update());
    ASSERT_EQ(db.Count(), 2);
    EXPECT_EQ(db.name(1), QStringLiteral("Mio"));
    EXPECT_EQ(db.StyleCount(1), 2);
    EXPECT_EQ(db.Style(1, 1), QStringLiteral("PopArt"));
}

TEST_F(KinwizStore, TheChangePageRenamesAndDeletesPersonsThatUpdatePicksUp) {
    Store("[Settings]\nVersion=1\n[Family.0]\nName=Hana\nStyleNum=1\nStyle=Retro\n"
          "[Family.1]\nName=Ken\nStyleNum=0\n[Family.2]\nName=Mio\nStyleNum=2\nStyle=Pop,Art\n");
    PreferenceDB db;
    ASSERT_TRUE(db.Load());
    ASSERT_EQ(db.Count(), 3);
    auto dialog = WizardPage();
    ASSERT_NE(dialog, nullptr);
    {
        ui::ScopedModalRunner close([](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
            // The runner answers 1 but the page is expected to return 0: its result tells whether
            // a person was changed, not how the dialog ended.
            return 1;
        });
        EXPECT_EQ(dialog(0), 0) << "closed without a change";
    }
    {
        // Ken renamed with a style, then Hana deleted: the persons close up without a gap.
        ui::ScopedModalRunner edit([](QDialog& d) {
            auto* list = d.findChild<QListWidget*>(QStringLiteral("PersonList"));
            EXPECT_EQ(list->count(), 3);
            list->setCurrentRow(1);
            EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("NameText"))->text(),
                      QStringLiteral("Ken"));
            d.findChild<QLineEdit*>(QStringLiteral("NameText"))->setText(QStringLiteral("Kenta"));
            d.findChild<QLineEdit*>(QStringLiteral("StyleText(0)"))->setText(QStringLiteral("和風"));
            d.findChild<QPushButton*>(QStringLiteral("ChangeButton"))->click();
            // Deleting comes after the rename because it moves the rows: once Hana is gone, Kenta
            // is row 0 and Mio row 1.
            list->setCurrentRow(0);
            d.findChild<QPushButton*>(QStringLiteral("DeleteButton"))->click();
            EXPECT_EQ(list->count(), 2);
            d.findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
            return 1;
        });
        EXPECT_EQ(dialog(0), 1);
    }
    ASSERT_TRUE(db.Update());
    ASSERT_EQ(db.Count(), 2);
    EXPECT_EQ(db.name(0), QStringLiteral("Kenta"));
    EXPECT_EQ(db.StyleCount(0), 1);
    EXPECT_EQ(db.Style(0, 0), QStringLiteral("和風"));
    EXPECT_EQ(db.name(1), QStringLiteral("Mio"));
    // Mio's two styles moved with her from Family.2 to Family.1.
    EXPECT_EQ(db.StyleCount(1), 2);
}

} // namespace
} // namespace tessaline
