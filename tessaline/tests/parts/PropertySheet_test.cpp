// The parts property sheet: its field checks, Preview, Restore, OK and Cancel with their one
// undo record, the multiple selection, the maker data kept in the part, and the product page
// address handed to the browser.
#include "../documents/DocsFixture.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/Prt_AllocateForm.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/UiState.h"

#include <tlos/registry.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <cmath>
#include <cstdlib>
#include <functional>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class PropertySheet : public Documents {
protected:
    void BeforeStart() override {
        install = QDir::temp().filePath(QStringLiteral("sheet_install"));
        QDir(install).removeRecursively();
        QDir().mkpath(install);
        platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                               "Software\\Vardello\\3D Tessalux\\Directories", "InstallDir",
                               QFile::encodeName(install + u'/').toStdString());
    }
    void SetUp() override {
        Documents::SetUp();
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
        part = AddBoxPart("棚");
        Select(part);
    }
    void TearDown() override {
        Prt_AllocateForm::CloseWindow();
        Documents::TearDown();
        QDir(install).removeRecursively();
    }
    static void Select(int32_t p) {
        PRT_ALOC::ClearSelection();
        CurrentSelection().SelectedPart = p;
        Kxi_SelectParts(p);
    }
    static Prt_AllocateForm& Open() {
        MainWindow::EditAttributeSubMenu_Click(0);
        EXPECT_TRUE(Prt_AllocateForm::IsLoaded());
        return Prt_AllocateForm::Instance();
    }
    static KxVec3 Position(int32_t p) {
        KxVec3 pos{}, rot{}, size{};
        Kxi_GetPartsOffset(p, &pos, &rot, &size);
        return pos;
    }
    static KxVec3 Size(int32_t p) {
        KxVec3 pos{}, rot{}, size{};
        Kxi_GetPartsOffset(p, &pos, &rot, &size);
        return size;
    }
    // Types into the box and leaves it, as the user does.
    static void Type(QLineEdit& box, const QString& text) {
        box.setText(text);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(&box, &out);
    }
    int32_t part = -1;
    QString install;
};

// A mouse or keyboard move while the sheet is open refills its fields; the values of opening
// can then be put back with Restore.
TEST_F(PropertySheet, AMoveRefillingTheSheetOffersRestore) {
    Prt_AllocateForm& f = Open();
    const QString x = f.LocateText(0).text();
    EXPECT_FALSE(f.RestoreCmd->isEnabled());
    KxVec3 pos{}, rot{}, size{};
    Kxi_GetPartsOffset(part, &pos, &rot, &size);
    pos.x += 500;
    Kxi_SetPartsOffset(part, &pos, &rot, &size);
    PRT_ALOC::RefreshPropertyDialog();
    ASSERT_NE(f.LocateText(0).text(), x);
    EXPECT_TRUE(f.RestoreCmd->isEnabled());
    f.RestoreCmd->click();
    EXPECT_EQ(f.LocateText(0).text(), x);
    EXPECT_FALSE(f.RestoreCmd->isEnabled());
}

TEST_F(PropertySheet, FieldChecksRefuseOrClampAsTheRangeRulesSay) {
    Prt_AllocateForm& f = Open();
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSheet);
    EXPECT_EQ(CurrentSelection().OpenDialog, 1);
    EXPECT_TRUE(Ui().LayerControlsLocked);
    const QString range = QStringLiteral("入力値は -10000000000～10000000000 の範囲で指定してください");
    struct Case {
        const char* name;
        QLineEdit* box;
        QString typed;
        QString message; // empty: no box
        QString shown;
    } cases[] = {
        {"text in X", &f.LocateText(0), QStringLiteral("abc"), range, QStringLiteral("0.0")},
        {"11 digits in RZ", &f.RotateText(2), QStringLiteral("20000000000"), range,
         QStringLiteral("0.00")},
        {"a sign and ten digits in X", &f.LocateText(0), QStringLiteral("-1500000000"), range,
         QStringLiteral("0.0")},
        {"a zero width", &f.sizeText(0), QStringLiteral("0"),
         QStringLiteral("入力値は 0.1～10000000000 の範囲で指定してください"), QStringLiteral("0.1")},
        {"a good height", &f.sizeText(2), QStringLiteral("1200"), QString(),
         QStringLiteral("1200.0")},
    };
    for (const Case& c : cases) {
        tltest::MessageBoxScript boxes({1});
        Type(*c.box, c.typed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.requests().empty()) << c.name;
        } else {
            ASSERT_EQ(boxes.requests().size(), 1u) << c.name;
            EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text), c.message) << c.name;
            EXPECT_EQ(QString::fromStdString(boxes.requests()[0].title),
                      QStringLiteral("入力値範囲オーバー"))
                << c.name;
        }
        EXPECT_EQ(c.box->text(), c.shown) << c.name;
    }
    // 1200 over the box's 600 high extent is a factor of 2.
    EXPECT_FLOAT_EQ(CurrentSelection().Offset.Size.z, 2.0f);
}

TEST_F(PropertySheet, PreviewRestoreOkAndCancelKeepOneUndoRecord) {
    const int32_t before = Undo().UndoLevel();
    Prt_AllocateForm& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("パーツのプロパティ"));
    EXPECT_TRUE(Undo().InRecording());
    Type(f.LocateText(0), QStringLiteral("250"));
    f.PreviewCmd_Click();
    EXPECT_FLOAT_EQ(Position(part).x, 250.0f) << "preview applies";
    EXPECT_TRUE(Prt_AllocateForm::IsLoaded());
    f.RestoreCmd_Click();
    EXPECT_EQ(f.LocateText(0).text(), QStringLiteral("0.0")) << "restore shows the opening values";
    EXPECT_FALSE(f.RestoreCmd->isEnabled());
    // Cancel puts the part back and drops the record.
    Type(f.LocateText(0), QStringLiteral("300"));
    f.PreviewCmd_Click();
    f.CancelCmd_Click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Prt_AllocateForm::IsLoaded());
    EXPECT_FLOAT_EQ(Position(part).x, 0.0f);
    EXPECT_EQ(Undo().UndoLevel(), before);
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    EXPECT_EQ(CurrentSelection().OpenDialog, 0);
    EXPECT_FALSE(Ui().LayerControlsLocked);

    // OK applies name and placement as one step, which undo takes back.
    Prt_AllocateForm& g = Open();
    g.NameText->setText(QStringLiteral("本棚"));
    Type(g.LocateText(1), QStringLiteral("400"));
    Type(g.sizeText(0), QStringLiteral("2000"));
    g.OKCmd_Click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Prt_AllocateForm::IsLoaded());
    EXPECT_FLOAT_EQ(Position(part).y, 400.0f);
    EXPECT_FLOAT_EQ(Size(part).x, 2.0f);
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(part, name);
    EXPECT_STREQ(name, "本棚");
    EXPECT_EQ(Undo().UndoLevel(), before + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("パーツプロパティ"));
    EXPECT_EQ(Shell().Edit3DFlag, 1);
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    Undo().Undo(1);
    EXPECT_FLOAT_EQ(Position(part).y, 0.0f);
}

TEST_F(PropertySheet, SwitchesApplyAtOnce) {
    Prt_AllocateForm& f = Open();
    EXPECT_TRUE(f.DispCheck->isVisible() || !f.isVisible());
    EXPECT_TRUE(f.DispCheck->isChecked());
    f.DispCheck->click();
    int32_t shown = 1;
    Kxi_GetPartsDisp(part, &shown);
    EXPECT_EQ(shown, 0);
    f.LockCheck->click();
    int32_t m = 7, r = 7, z = 7;
    Kxi_GetPartsHandleControlSW(part, &m, &r, &z);
    EXPECT_EQ(m + r + z, 0);
    EXPECT_FALSE(f.SizeChangeCheck->isEnabled());
}

TEST_F(PropertySheet, NothingSelectedOpensAndLocksNothing) {
    Select(-1);
    QW_UICTL::UnlockLayerControls();
    MainWindow::EditAttributeSubMenu_Click(0);
    EXPECT_FALSE(Prt_AllocateForm::IsLoaded());
    EXPECT_FALSE(Ui().LayerControlsLocked);
}

TEST_F(PropertySheet, AMultipleSelectionEditsOnlyThePosition) {
    const int32_t other = AddBoxPart("机");
    const int32_t group = Kxi_CreateChildParts(0);
    Kxi_MoveParts(part, group);
    Kxi_MoveParts(other, group);
    PRT_ALOC::ClearSelection();
    CurrentSelection().GroupPart = group;
    CurrentSelection().SelectedPart = -1;
    Prt_AllocateForm& f = Open();
    EXPECT_EQ(Shell().CommandMode, CommandMode::GroupSheet);
    EXPECT_EQ(f.NameText->text(), QStringLiteral("複数選択"));
    EXPECT_TRUE(f.RotateText(0).isHidden());
    EXPECT_TRUE(f.sizeText(0).isHidden());
    EXPECT_TRUE(f.LockCheck->isHidden());
    Type(f.LocateText(0), QStringLiteral("500"));
    f.OKCmd_Click();
    EXPECT_FLOAT_EQ(Position(group).x, 500.0f);
    EXPECT_EQ(Shell().CommandMode, CommandMode::MultipleSelection);
}

TEST_F(PropertySheet, MakerDataIsKeptInThePart) {
    Prt_AllocateForm& f = Open();
    EXPECT_FALSE(f.GoCGICmd->isEnabled()) << "no maker";
    f.SetURLText(0, QStringLiteral("ABC家具"));
    EXPECT_TRUE(f.GoCGICmd->isEnabled());
    f.SetURLText(2, QStringLiteral("本棚"));
    f.SetURLText(5, QStringLiteral("1,234,567"));
    f.AtrSw->setChecked(true);
    {
        tltest::MessageBoxScript boxes({1});
        Type(f.PowerText(1), QStringLiteral("20000000"));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text),
                  QStringLiteral("入力値は 0～10000000 の範囲で指定してください"));
    }
    EXPECT_EQ(f.PowerText(1).text(), QStringLiteral("10000000.0"));
    f.PowerCheck->setChecked(true);
    f.OKCmd_Click();
    QCoreApplication::processEvents();
    // The part has a model attribute now, counted in the totals.
    const int32_t attribute = Kxi_GetAttributeIndex(Kxi_GetPartsModelIndex(part));
    ASSERT_GE(attribute, 0);
    char text[4096] = {};
    int32_t count = 0;
    Kxi_GetAttribute(attribute, text, &count);
    EXPECT_EQ(count, 1);
    Prt_AllocateForm& g = Open();
    EXPECT_TRUE(g.AtrSw->isChecked());
    // Back from blocks 321 and 322 through the host library.
    EXPECT_EQ(g.URLTextOf(0), QStringLiteral("ABC家具"));
    EXPECT_EQ(g.URLTextOf(2), QStringLiteral("本棚"));
    EXPECT_EQ(g.URLTextOf(5), QStringLiteral("1,234,567"));
    EXPECT_EQ(g.PowerText(1).text(), QStringLiteral("10000000.0"));
    EXPECT_TRUE(g.PowerCheck->isChecked());
}

// Without maker entries the boxes come from the fixed fields of the model's attribute text, and
// Restore puts the power values back to their defaults; OK then keeps the edits in the maker
// entries only, the attribute text as it was. With maker entries Restore leaves the power boxes
// as edited.
TEST_F(PropertySheet, WithoutMakerEntriesTheAttributeTextFillsTheBoxes) {
    // The fields count characters; only the blanks padding them go, a full-width space or a
    // tab belongs to the text.
    auto field = [](const char* text, int width) {
        return QString::fromUtf8(text).leftJustified(width, u' ');
    };
    const std::string text = (field("TABLE", 48) + field("T-100\u3000", 48) +
                              field("  1234567", 16) + field("\toak", 144))
                                 .toStdString();
    const int32_t attribute = Kxi_CreateAttribute();
    Kxi_AddAttribute(Kxi_GetPartsModelIndex(part), attribute);
    Kxi_SetMakerAttribute(attribute, "ABC");
    Kxi_SetAttribute(attribute, text.c_str(), 1);
    Prt_AllocateForm& f = Open();
    const std::pair<int16_t, const char*> shown[] = {
        {0, "ABC"}, {1, ""}, {2, "TABLE"}, {3, "T-100\u3000"}, {4, ""}, {5, "1,234,567"},
        {6, ""},    {7, ""}, {8, ""},      {9, ""},            {10, "\toak"}};
    for (const auto& [box, want] : shown)
        EXPECT_EQ(f.URLTextOf(box), QString::fromUtf8(want)) << box;
    EXPECT_TRUE(f.AtrSw->isChecked());
    EXPECT_TRUE(f.GoCGICmd->isEnabled());
    // The standby power stays kept out of sight, its box and its caption, the eighth label.
    ASSERT_TRUE(f.PowerLabel.Exists(8));
    EXPECT_EQ(f.PowerLabel(8).text(), QStringLiteral("待機電力:"));
    EXPECT_TRUE(f.PowerLabel(8).isHidden());
    EXPECT_TRUE(f.PowerText(6).isHidden());
    Type(f.PowerText(1), QStringLiteral("250"));
    f.PowerCheck->setChecked(true);
    f.AtrSw->setChecked(false);
    f.RestoreCmd_Click();
    EXPECT_EQ(f.PowerText(1).text(), QStringLiteral("0.0"));
    EXPECT_FALSE(f.PowerCheck->isChecked());
    EXPECT_TRUE(f.AtrSw->isChecked()) << "the count target as loaded";
    f.SetURLText(2, QStringLiteral("DESK"));
    f.OKCmd_Click();
    QCoreApplication::processEvents();
    char stored[4096] = {};
    int32_t count = 0;
    Kxi_GetAttribute(attribute, stored, &count);
    EXPECT_EQ(std::string(stored).substr(0, 5), "TABLE") << "the attribute text as loaded";
    Prt_AllocateForm& g = Open();
    EXPECT_EQ(g.URLTextOf(2), QStringLiteral("DESK")) << "from the maker entries now";
    Type(g.PowerText(1), QStringLiteral("250"));
    g.RestoreCmd_Click();
    EXPECT_EQ(g.PowerText(1).text(), QStringLiteral("250.0"));
    EXPECT_EQ(g.URLTextOf(2), QStringLiteral("DESK"));
}

// The wizard button is offered for a part of a plug-in or wizard the tables know, never for the
// id 2, and not for an id no table knows.
TEST_F(PropertySheet, TheWizardButtonIsOfferedForAKnownMakerButNotForTwo) {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("PLUGIN");
    Kxi_RegSetValueLong(key, "PluginNum", 2);
    Kxi_RegCloseKey(key);
    for (const auto& [name, id] : {std::pair{"箱", 9}, std::pair{"二", 2}}) {
        key = Kxi_RegOpenKey((std::string("PLUGIN\\") + name).c_str());
        Kxi_RegSetValueLong(key, "PluginID", id);
        Kxi_RegSetValueString(key, "PluginName", name);
        Kxi_RegSetValueString(key, "ExePath", "/bin/true");
        Kxi_RegCloseKey(key);
    }
    const std::pair<int32_t, bool> rows[] = {{9, true}, {2, false}, {7, false}};
    for (const auto& [id, offered] : rows) {
        Kxi_SetWizard(part, id, "", "", "");
        Prt_AllocateForm& f = Open();
        EXPECT_EQ(f.WizardCmd->isEnabled(), offered) << id;
        f.CancelCmd_Click();
    }
}

TEST_F(PropertySheet, TheProductPageGoesToTheBrowserWithTheLoadedValues) {
    // The install folder as the program read it at its first use (this test's own folder).
    const QString folder = KxRegist().InstallDir();
    ASSERT_TRUE(folder.startsWith(QDir::tempPath())) << folder.toStdString();
    QDir().mkpath(folder);
    {
        QFile product(QDir(folder).filePath(QStringLiteral("Product")));
        ASSERT_TRUE(product.open(QIODevice::WriteOnly));
        product.write("\"http://127.0.0.1/page.cgi\",other\r\n");
    }
    const QString bin = QDir::temp().filePath(QStringLiteral("sheet_bin"));
    QDir().mkpath(bin);
    const QString opened = QDir::temp().filePath(QStringLiteral("opened.txt"));
    QFile::remove(opened);
    {
        QFile script(bin + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.toStdString() + "'\n").c_str());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + oldPath);
    // The maker as the engine attribute holds it, the part named "A B".
    const int32_t model = Kxi_GetPartsModelIndex(part);
    const int32_t attribute = Kxi_CreateAttribute();
    Kxi_AddAttribute(model, attribute);
    Kxi_SetMakerAttribute(attribute, "ABC");
    Kxi_SetAttribute(attribute, std::string(256, ' ').c_str(), 0);
    Kxi_SetPartsName(part, "A B");
    Prt_AllocateForm& f = Open();
    EXPECT_EQ(f.ProductPageAddress(),
              QStringLiteral("http://127.0.0.1/page.cgi?maker=ABC&number=&series=&name=&pg="
                             "Tessaline_3d&pn=A%20B"));
    // Edits of the boxes do not change the address; the typed part name does.
    f.SetURLText(0, QStringLiteral("XYZ"));
    f.NameText->setText(QStringLiteral("a-b_c.d"));
    EXPECT_TRUE(f.ProductPageAddress().endsWith(QStringLiteral("?maker=ABC&number=&series=&name=&pg=Tessaline_3d&pn=a%2Db%5Fc%2Ed")));
    // Japanese values go as EUC-JP bytes; a second opening reads the maker anew.
    f.CancelCmd_Click();
    Kxi_SetMakerAttribute(attribute, "家具");
    Prt_AllocateForm& g = Open();
    EXPECT_TRUE(g.ProductPageAddress().contains(QStringLiteral("?maker=%B2%C8%B6%F1&number=")))
        << g.ProductPageAddress().toStdString();
    g.CancelCmd_Click();
    // Only the blanks around the maker go: a full-width space belongs to it.
    Kxi_SetMakerAttribute(attribute, " \u3000ABC ");
    Prt_AllocateForm& padded = Open();
    EXPECT_TRUE(padded.ProductPageAddress().contains(
        QStringLiteral("?maker=") + QW_UTIL::UrlEncode(QStringLiteral("\u3000ABC")) +
        QStringLiteral("&number=")))
        << padded.ProductPageAddress().toStdString();
    padded.CancelCmd_Click();
    Kxi_SetMakerAttribute(attribute, "ABC");
    Prt_AllocateForm& h = Open();
    h.NameText->setText(QStringLiteral("a-b_c.d"));
    h.GoCGICmd_Click();
    QString got;
    for (int i = 0; i < 300 && got.isEmpty(); ++i) {
        QThread::msleep(10);
        QFile r(opened);
        if (r.open(QIODevice::ReadOnly))
            got = QString::fromUtf8(r.readAll()).trimmed();
    }
    qputenv("PATH", oldPath);
    EXPECT_EQ(got, h.ProductPageAddress());
    QDir(bin).removeRecursively();
}

// The sheet's keys: the access keys of the labels move to their boxes (the maker page's digits
// from the keypad too), Enter in a placement box applies it and keeps the sheet open, Enter
// elsewhere is OK and Esc is Cancel.
TEST_F(PropertySheet, KeysMoveToTheBoxesApplyAndClose) {
    Prt_AllocateForm& f = Open();
    f.show();
    QApplication::setActiveWindow(&f);
    struct Row {
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QWidget* focusAfter;
    };
    const Row rows[] = {
        {f.NameText, Qt::Key_1, Qt::AltModifier, &f.URLText(4)},
        {f.NameText, Qt::Key_2, Qt::AltModifier, &f.URLText(6)},
        {&f.URLText(0), Qt::Key_3, Qt::AltModifier, &f.URLText(7)},
        {&f.LocateText(1), Qt::Key_4, Qt::AltModifier, &f.URLText(8)},
        {f.NameText, Qt::Key_1, Qt::AltModifier | Qt::KeypadModifier, &f.URLText(4)},
        {&f.URLText(4), Qt::Key_X, Qt::AltModifier, &f.LocateText(0)},
        {&f.URLText(4), Qt::Key_C, Qt::AltModifier, &f.RotateText(2)},
        {&f.URLText(4), Qt::Key_H, Qt::AltModifier, &f.sizeText(2)},
        {&f.URLText(4), Qt::Key_N, Qt::AltModifier, f.NameText},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.focus->objectName().toStdString() + " key " + std::to_string(r.key));
        // Leaving a placement box takes the sheet out of the topmost band and back; it is active
        // again only once the events have been processed, which these rows do not wait for.
        r.focus->setFocus();
        QApplication::setActiveWindow(&f);
        QTest::keyClick(r.focus, r.key, r.mods);
        EXPECT_EQ(f.focusWidget(), r.focusAfter);
    }
    // Enter in a placement box applies it; in a rotation box it offers Undo as well.
    QApplication::setActiveWindow(&f);
    f.LocateText(0).setFocus();
    f.LocateText(0).selectAll();
    QTest::keyClicks(&f.LocateText(0), QStringLiteral("250"));
    QTest::keyClick(&f.LocateText(0), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FLOAT_EQ(CurrentSelection().Offset.Position.x, 250.0f);
    EXPECT_EQ(f.LocateText(0).text(), QStringLiteral("250.0"));
    f.RotateText(2).setFocus();
    f.RestoreCmd->setEnabled(false);
    QTest::keyClick(&f.RotateText(2), Qt::Key_Enter);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.RestoreCmd->isEnabled());
    // Enter in the name box is OK's.
    QTest::keyClick(f.NameText, Qt::Key_Return);
    EXPECT_FALSE(Prt_AllocateForm::IsLoaded() && Prt_AllocateForm::Instance().isVisible());
    EXPECT_FLOAT_EQ(Position(part).x, 250.0f);
    // Esc is Cancel: the sheet goes and the part keeps its place.
    Prt_AllocateForm& g = Open();
    g.show();
    g.LocateText(0).setFocus();
    g.LocateText(0).setText(QStringLiteral("900"));
    QTest::keyClick(&g.LocateText(0), Qt::Key_Escape);
    EXPECT_FALSE(Prt_AllocateForm::IsLoaded() && Prt_AllocateForm::Instance().isVisible());
    EXPECT_FLOAT_EQ(Position(part).x, 250.0f);
}

// The remarks box holds lines under a vertical scroll bar, kept in the part with CR LF; Enter
// in it is still OK's (Ctrl+Enter starts a line), and entering it by keyboard selects its text
// as the other boxes do, while a click does not.
TEST_F(PropertySheet, TheRemarksTakeLinesAndEnterInThemIsOk) {
    Prt_AllocateForm& f = Open();
    f.show();
    QApplication::setActiveWindow(&f);
    auto* remarks = qobject_cast<QPlainTextEdit*>(&f.URLText(10));
    ASSERT_NE(remarks, nullptr) << "a one-line box";
    EXPECT_EQ(remarks->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    remarks->setFocus();
    QTest::keyClicks(remarks, QStringLiteral("line one"));
    QTest::keyClick(remarks, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(remarks, QStringLiteral("line two"));
    EXPECT_TRUE(f.isVisible()) << "Ctrl+Enter closed the sheet";
    QTest::keyClick(remarks, Qt::Key_Return);
    EXPECT_FALSE(Prt_AllocateForm::IsLoaded() && Prt_AllocateForm::Instance().isVisible());

    Prt_AllocateForm& g = Open();
    g.show();
    QApplication::setActiveWindow(&g);
    auto* again = qobject_cast<QPlainTextEdit*>(&g.URLText(10));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->toPlainText(), QStringLiteral("line one\nline two"));
    EXPECT_EQ(g.URLTextOf(10), QStringLiteral("line one\r\nline two"));
    const auto wholeTextSelected = [again] {
        const QTextCursor c = again->textCursor();
        return c.selectionStart() == 0 && c.selectionEnd() == again->toPlainText().size();
    };
    // The first focus entry after the sheet loads selects nothing; later ones select all.
    g.NameText->setFocus();
    QCoreApplication::processEvents();
    again->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(wholeTextSelected()) << "keyboard entry";
    g.NameText->setFocus();
    QCoreApplication::processEvents();
    QTextCursor start = again->textCursor();
    start.clearSelection();
    again->setTextCursor(start);
    QTest::mouseClick(again->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::processEvents();
    EXPECT_TRUE(again->hasFocus());
    EXPECT_FALSE(wholeTextSelected()) << "a click selected the whole text";
}

// Enter in a placement box takes the sheet out of the topmost band for the range messages and
// back; the sheet keeps the keys throughout.
TEST_F(PropertySheet, EnterInABoxLeavesTheSheetActive) {
    Prt_AllocateForm& f = Open();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(QApplication::activeWindow(), &f);
    f.LocateText(0).setFocus();
    f.LocateText(0).setText(QStringLiteral("120"));
    QTest::keyClick(&f.LocateText(0), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&f] { return QApplication::activeWindow() == &f; }));
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
}

// A typed value that the sheet throws away is not checked: Esc, Cancel and the close box close
// it without a range message, and the part stays where it was.
TEST_F(PropertySheet, ClosingThrowsATypedValueAwayUnchecked) {
    struct Row {
        const char* how;
        std::function<void(Prt_AllocateForm&)> close;
    } rows[] = {
        {"Esc", [](Prt_AllocateForm& f) { QTest::keyClick(&f.LocateText(0), Qt::Key_Escape); }},
        {"close box", [](Prt_AllocateForm& f) { f.close(); }},
    };
    for (const Row& r : rows) {
        Prt_AllocateForm& f = Open();
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f)) << r.how;
        f.LocateText(0).setFocus();
        QCoreApplication::processEvents();
        f.LocateText(0).setText(QStringLiteral("abc"));
        tltest::MessageBoxScript boxes({1});
        r.close(f);
        QCoreApplication::processEvents();
        EXPECT_TRUE(boxes.requests().empty()) << r.how;
        EXPECT_FALSE(Prt_AllocateForm::IsLoaded() && Prt_AllocateForm::Instance().isVisible())
            << r.how;
        EXPECT_FLOAT_EQ(Position(part).x, 0.0f) << r.how;
        EXPECT_FLOAT_EQ(CurrentSelection().Offset.Position.x, 0.0f) << r.how;
    }
}

// Only a move of the focus to another control of the sheet leaves a box: a window coming over
// the sheet (a range message, the main window clicked) or a menu takes the focus for a while and
// gives it back, and checks nothing.
TEST_F(PropertySheet, OnlyMovingToAnotherControlChecksTheBox) {
    Prt_AllocateForm& f = Open();
    const struct Row {
        Qt::FocusReason reason;
        bool checked;
    } rows[] = {{Qt::TabFocusReason, true},
                {Qt::MouseFocusReason, true},
                {Qt::ActiveWindowFocusReason, false},
                {Qt::PopupFocusReason, false}};
    for (const Row& r : rows) {
        f.LocateText(0).setText(QStringLiteral("abc"));
        tltest::MessageBoxScript boxes({1});
        QFocusEvent out(QEvent::FocusOut, r.reason);
        QCoreApplication::sendEvent(&f.LocateText(0), &out);
        EXPECT_EQ(boxes.requests().size(), r.checked ? 1u : 0u) << int(r.reason);
        EXPECT_EQ(f.LocateText(0).text(), r.checked ? QStringLiteral("0.0") : QStringLiteral("abc"))
            << int(r.reason);
    }
}

// The lock ticked and the sheet cancelled: the part is as it was, and so are the handles the
// engine offers for it, so its turning handle still turns it.
TEST_F(PropertySheet, ALockCancelledLeavesTheHandlesAsTheyWere) {
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(part, 0, &lo);
    Kxi_GetPartsBoundary(part, 1, &hi);
    // Straight down through the middle of the box's vertical edge at its x and y maximum, where
    // the handle that turns it about the vertical stands.
    const KxVec3 from{hi.x, hi.y, hi.z + 5000}, down{0, 0, -1};
    auto handleKind = [&] {
        int32_t kind = -1, number = -1;
        Kxi_SelectHandle(&from, &down, 0, &kind, &number);
        return kind;
    };
    QW_MAIN::SetPartHandles(part);
    ASSERT_EQ(handleKind(), 2) << "no turning handle before the sheet";
    Prt_AllocateForm& f = Open();
    f.LockCheck->click();
    ASSERT_NE(handleKind(), 2) << "the lock left the handles";
    f.CancelCmd_Click();
    QCoreApplication::processEvents();
    int32_t m = 0, r = 0, z = 0;
    Kxi_GetPartsHandleControlSW(part, &m, &r, &z);
    EXPECT_EQ(m + r + z, 21) << "the part stays locked";
    EXPECT_EQ(handleKind(), 2) << "the turning handle is gone";
}

// The layer-list switch is applied as the sheet goes, by OK and by Cancel alike; a Cancel keeps
// it too, with the model marked changed so that the quit asks to save it.
TEST_F(PropertySheet, TheLayerListSwitchOutlastsCancel) {
    struct Row {
        const char* how;
        bool ok;
    } rows[] = {{"OK", true}, {"Cancel", false}};
    for (const Row& r : rows) {
        int32_t before = -1;
        Kxi_GetPartsLayerDispSW(part, &before);
        Prt_AllocateForm& f = Open();
        MarkUnmodified();
        f.LayerDispCheck->click();
        if (r.ok)
            f.OKCmd_Click();
        else
            f.CancelCmd_Click();
        QCoreApplication::processEvents();
        int32_t after = -1;
        Kxi_GetPartsLayerDispSW(part, &after);
        EXPECT_EQ(after, before == 1 ? 0 : 1) << r.how;
        EXPECT_EQ(Ui().PartsLayerCombo.Find(part) >= 0, after == 1) << r.how;
        EXPECT_EQ(Shell().EditFlag, 1) << r.how;
    }
}

} // namespace
