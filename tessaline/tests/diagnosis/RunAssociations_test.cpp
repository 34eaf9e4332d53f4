// The program's file associations: program paths from class-root command lines, the merged
// list, typed extensions, Add, Change and Delete, and what reaches the registry when the list
// closes.
#include "app/Run_EnvSetForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/RunModal.h>
#include <tlos/registry.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace tessaline {
namespace {

using RunAssociations::ProgramPath;

// Checks the file associations from parsing a command line to what ends up in the registry.
// ClassType fills the system's side under the class root, Store and Stored write and read the
// program's own side under RunObject, and the Associations fixture mixes the two. A Session opens
// the list through the menu handler and answers both dialogs, handing each to the test's hook. A
// delete reaches the registry at once while an added entry waits until the list closes, so the
// moment at which a test calls Stored matters.
TEST(RunAssociations, ProgramPathsFromCommandLines) {
    const struct {
        const char* line;
        const char* list;
        const char* programs;
    } cases[] = {
        {"C:\\ed\\ed.exe %1", "C:\\ed\\ed.exe", "C:\\ed\\ed.exe"},
        {"\"C:\\Program Files\\ed.exe\" \"%1\"", "C:\\Program Files\\ed.exe", "C:\\Program Files\\ed.exe"},
        {"\"C:\\Program Files\\ed.exe\" %1", "C:\\Program Files\\ed.exe", "C:\\Program Files\\ed.exe"},
        {"C:\\ed\\ed.EXE /open %1", "C:\\ed\\ed.EXE /open", "C:\\ed\\ed.EXE"},
        {"  C:\\ed\\ED.exe  ", "C:\\ed\\ED.exe", "C:\\ed\\ED.exe"},
        {"xdg-open \"%1\"", "", ""},
        {"", "", ""},
        {"\"C:\\x\\unclosed.exe %1", "C:\\x\\unclosed.exe", "C:\\x\\unclosed.exe"},
    };
    for (const auto& c : cases) {
        // With true, arguments other than the file placeholder stay, so "C:\ed\ed.EXE /open %1"
        // keeps "/open"; with false the text ends after ".exe", in either case of letters. A
        // command without ".exe", such as the xdg-open one, gives an empty text both ways.
        EXPECT_EQ(ProgramPath(QString::fromUtf8(c.line), true), QString::fromUtf8(c.list)) << c.line;
        EXPECT_EQ(ProgramPath(QString::fromUtf8(c.line), false), QString::fromUtf8(c.programs)) << c.line;
    }
    // The extension fills exactly four columns, padded (".a" and two blanks) or cut (".jpeg" to
    // ".jpe"); ten blanks and the path follow.
    EXPECT_EQ(RunAssociations::EntryText(QStringLiteral(".a"), QStringLiteral("/p")),
              QStringLiteral(".a  ") + QString(10, u' ') + QStringLiteral("/p"));
    EXPECT_EQ(RunAssociations::EntryText(QStringLiteral(".jpeg"), QStringLiteral("/p")).left(4),
              QStringLiteral(".jpe"));
}

void ClassType(const char* ext, const char* type, const char* description, const char* command) {
    using namespace platform;
    // The extension names a type, and the type holds the description and the open command. The
    // description is the name that the program form shows, such as "Picture" for paint.exe.
    RegSetString(HKEY_CLASSES_ROOT, ext, "", type);
    RegSetString(HKEY_CLASSES_ROOT, type, "", description);
    RegSetString(HKEY_CLASSES_ROOT, std::string(type) + "\\shell\\open\\command", "", command);
}

void Store(const char* ext, const char* program) {
    // Opening a key takes just the subkey, so the root has to be set first.
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("RunObject");
    Kxi_RegSetValueString(key, ext, program);
    Kxi_RegCloseKey(key);
}

QString Stored(const char* ext) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("RunObject");
    char buf[1024] = {};
    // Tells an extension that was never stored from one stored with an empty program. The two
    // differ in effect: an empty program hides the system's entry, a missing one leaves it in the
    // list.
    QString v = QStringLiteral("<missing>");
    if (Kxi_RegCheckValue(key, ext) == 0) {
        Kxi_RegGetValueString(key, ext, buf);
        v = QString::fromUtf8(buf);
    }
    Kxi_RegCloseKey(key);
    return v;
}

struct Session {
    // Filled when the list opens, before onList acts, so it shows the opening state and not what
    // the hook changed.
    QStringList entries;
    std::function<void(QDialog&)> onList, onProgram;
    void Run() {
        // The runner must live while the menu handler runs. It is entered a second time, inside
        // the first, when onList clicks a button that opens the program form; the object name
        // tells the two dialogs apart.
        ui::ScopedModalRunner run([&](QDialog& d) {
            if (d.objectName() == QLatin1String("Run_ApliRelSetForm")) {
                if (onProgram)
                    onProgram(d);
                return d.result();
            }
            auto* list = d.findChild<QListWidget*>(QStringLiteral("EnvList"));
            entries.clear();
            for (int i = 0; i < list->count(); ++i)
                entries << list->item(i)->text();
            if (onList)
                onList(d);
            if (d.isVisible() || !d.isHidden())
                d.close(); // the close box keeps the changes like "終了"
            return d.result();
        });
        MainWindow::ObjectRelEnvMenu_Click();
    }
};

QString Entry(const char* ext, const char* path) {
    return RunAssociations::EntryText(QString::fromUtf8(ext), QString::fromUtf8(path));
}

class Associations : public ::testing::Test {
protected:
    void SetUp() override {
        // ".txt" is known to the system alone, ".k3x" to the program alone and ".bmp" to both with
        // different paths, so the merged list shows which side wins.
        ClassType(".txt", "txtfile", "Text", "C:\\ed\\ed.exe %1");
        ClassType(".bmp", "bmpfile", "Picture", "\"C:\\pics\\paint.exe\" \"%1\"");
        ClassType(".jpg", "jpgfile", "Photo", "\"C:\\pics\\photo.exe\" %1");
        ClassType(".htm", "htmlfile", "Page", "xdg-open \"%1\"");
        Store(".bmp", "/opt/paint/bin/paint");
        Store(".jpg", "");
        Store(".k3x", "/opt/viewer");
    }
};

TEST_F(Associations, TheListMergesTheSystemsWithTheProgramsOwn) {
    // Expected: ".bmp" keeps its place among the system's entries but shows the program's own
    // path, and ".k3x", unknown to the class root, comes last.
    Session s;
    s.Run();
    // Enumeration order of the class root, then the program's own; ".jpg" stored empty is gone,
    // ".htm" names no program.
    EXPECT_EQ(s.entries, (QStringList{Entry(".bmp", "/opt/paint/bin/paint"), Entry(".txt", "C:\\ed\\ed.exe"),
                                       Entry(".k3x", "/opt/viewer")}));
}

TEST_F(Associations, DeleteStoresAnEmptyProgramAtOnce) {
    Session s;
    s.onList = [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("EnvList"));
        // The list tabbed into holds a row without selecting it: delete waits for a choice.
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        d.findChild<QPushButton*>(QStringLiteral("DELCmd"))->click();
        // Still three rows, and ".bmp" keeps its stored program: the click did nothing.
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(Stored(".bmp"), QStringLiteral("/opt/paint/bin/paint"));
        list->setCurrentRow(1); // ".txt", the system's only
        d.findChild<QPushButton*>(QStringLiteral("DELCmd"))->click();
        EXPECT_EQ(list->count(), 2);
        // Read while the list is still open, so the delete did not wait for it to close. The value
        // is empty and not "<missing>": the system still has ".txt", and the empty entry is what
        // keeps it hidden.
        EXPECT_EQ(Stored(".txt"), QString());
    };
    s.Run();
    // A second session builds the list again from the registry, which proves that the deleted row
    // stays away.
    Session again;
    again.Run();
    EXPECT_EQ(again.entries.size(), 2);
    EXPECT_FALSE(again.entries.join(u'|').contains(QStringLiteral(".txt")));
}

TEST_F(Associations, AddAndChangeAreWrittenWhenTheListCloses) {
    const struct {
        const char* typed;
        // The dot is added and the result cut to four characters with it, so "wxyz" is stored as
        // ".wxy".
        const char* ext;
    } typed[] = {{"abc", ".abc"}, {"wxyz", ".wxy"}, {"q", ".q"}};
    for (const auto& t : typed) {
        Session s;
        s.onList = [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("ADDCmd"))->click(); };
        s.onProgram = [&](QDialog& d) {
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("OKCmd"));
            // OK stays disabled until an extension is typed.
            EXPECT_FALSE(ok->isEnabled());
            d.findChild<QLineEdit*>(QStringLiteral("ExtText"))->setText(QString::fromUtf8(t.typed));
            EXPECT_TRUE(ok->isEnabled());
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("ApliNameText"));
            name->setText(QStringLiteral("/usr/bin/tool"));
            // QLineEdit::setText does not emit textEdited, so the signal is raised by hand.
            emit name->textEdited(name->text()); // typed: the text is the program path
            ok->click();
            EXPECT_EQ(Stored(t.ext), QStringLiteral("<missing>")) << "not before the list closes";
        };
        s.Run();
        EXPECT_EQ(Stored(t.ext), QStringLiteral("/usr/bin/tool")) << t.typed;
    }

    // Change on ".bmp" preselects its program when the program list has it; "(なし)" and OK store
    // an empty program.
    ClassType(".pnt", "paintfile", "Paint", "/opt/paint/bin/paint.exe %1");
    // The path must equal the one just given to ".pnt"; through it ".bmp" shows the name "Paint"
    // although its own class command starts another program.
    Store(".bmp", "/opt/paint/bin/paint.exe");
    Session change;
    QString preselected;
    change.onList = [](QDialog& d) {
        // Row 0 is still ".bmp": the extensions added above are not in the class root and come
        // after the system's entries.
        d.findChild<QListWidget*>(QStringLiteral("EnvList"))->setCurrentRow(0);
        d.findChild<QPushButton*>(QStringLiteral("REPCmd"))->click();
    };
    change.onProgram = [&](QDialog& d) {
        // Read before the next line picks another program and replaces the text.
        preselected = d.findChild<QLineEdit*>(QStringLiteral("ApliNameText"))->text();
        d.findChild<QListWidget*>(QStringLiteral("ApliList"))->setCurrentRow(0);
        d.findChild<QPushButton*>(QStringLiteral("OKCmd"))->click();
    };
    change.Run();
    EXPECT_EQ(preselected, QStringLiteral("Paint"));
    EXPECT_EQ(Stored(".bmp"), QString());
}

// A typed extension preselects the program of its entry, matched in upper or lower case and
// with the blanks typed: an extension with a blank names no entry.
TEST_F(Associations, ATypedExtensionPreselectsTheProgramOfItsEntry) {
    const struct {
        const char* typed;
        const char* program;
    } cases[] = {{"txt", "Text"},      {".txt", "Text"},     {".TXT", "Text"},
                 {".Txt", "Text"},     {"txt ", "(なし)"}, {" txt", "(なし)"}};
    for (const auto& c : cases) {
        Session s;
        QString shown;
        s.onList = [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("ADDCmd"))->click(); };
        s.onProgram = [&](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("ExtText"))->setText(QString::fromUtf8(c.typed));
            // Setting the extension is enough to look up its entry, so the name can be read
            // straight away. Cancel then leaves the registry as it was for the next case.
            shown = d.findChild<QLineEdit*>(QStringLiteral("ApliNameText"))->text();
            d.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
        };
        s.Run();
        EXPECT_EQ(shown, QString::fromUtf8(c.program)) << "typed \"" << c.typed << '"';
    }
}

// A program typed, then a click on the list's chosen entry: the entry's program is taken again.
TEST_F(Associations, AClickOnTheChosenProgramTakesItAgainAfterATypedOne) {
    Session s;
    s.onList = [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("ADDCmd"))->click(); };
    s.onProgram = [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("ExtText"))->setText(QStringLiteral(".abc"));
        auto* list = d.findChild<QListWidget*>(QStringLiteral("ApliList"));
        const int paint = int(list->findItems(QStringLiteral("Picture"), Qt::MatchStartsWith)
                                  .isEmpty()
                              ? -1
                              : list->row(list->findItems(QStringLiteral("Picture"),
                                                          Qt::MatchStartsWith)
                                              .front()));
        // Row 0 is the "(なし)" choice, so a real program must lie below it; -1 means that "Picture"
        // was not found.
        ASSERT_GT(paint, 0);
        list->setCurrentRow(paint);
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("ApliNameText"));
        name->setText(QStringLiteral("/usr/bin/tool"));
        emit name->textEdited(name->text());
        // The list must be laid out on screen for the item's rectangle to give a point that the
        // mouse click can hit.
        d.show();
        // The row is already the current one, so the click changes no selection; the form has to
        // react to the click itself to drop the typed program.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(paint)).center());
        EXPECT_EQ(name->text(), QStringLiteral("Picture"));
        d.findChild<QPushButton*>(QStringLiteral("OKCmd"))->click();
    };
    s.Run();
    // The stored path comes from the class command of ".bmp", without its quotes and "%1", and not
    // from the typed text.
    EXPECT_EQ(Stored(".abc"), QStringLiteral("C:\\pics\\paint.exe"));
}

TEST_F(Associations, CancelTouchesNothingAndLongStoredValuesAreCut) {
    Store(".lng", std::string(600, 'x').c_str());
    Session s;
    s.onList = [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("ADDCmd"))->click(); };
    s.onProgram = [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("ExtText"))->setText(QStringLiteral(".zzz"));
        d.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
    };
    s.Run();
    // Checked after the list has closed, since that is when an accepted entry would have been
    // written.
    EXPECT_EQ(Stored(".zzz"), QStringLiteral("<missing>"));
    bool found = false;
    for (const QString& e : s.entries)
        if (e.startsWith(QStringLiteral(".lng"))) {
            found = true;
            // Uncut, the entry would have 614 characters: 4 for the extension, 10 blanks and the
            // 600 stored.
            EXPECT_LT(e.size(), 600);
        }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace tessaline
