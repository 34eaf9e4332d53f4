/*
 * Checks the dialog and command layer against real Qt widgets: the conversion of dialog units to
 * pixels, the building of dialogs from templates, and the enabling of menu and toolbar actions.
 * Templates name controls by number, and the tests reach them by that number to click, type and
 * read back. Modal tests install a runner whose function drives the dialog in place of a user
 * while DoModal is under way; how the dialog ended decides the returned code. Geometry and most
 * dialog tests fix the base units first, because the override has to be in place before the
 * controls are created. Timers, posted events and idle updates need the event loop to run before
 * their effect can be seen.
 */
#include "classlib/CommandMap.h"
#include "classlib/DialogUnits.h"
#include "classlib/TemplateDialog.h"

#include "msglayer/window_ref.h"
#include "qtforms/RunModal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QAccessible>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <climits>

using namespace classlib;

namespace {

// Fixed base units, so geometry does not depend on the installed fonts.
class FixedUnits {
public:
    // The override is global state, so it is cleared again in the destructor for the tests that
    // follow. With 6 by 12, one dialog unit is 6/4 pixels across and 12/8 down, that is 1.5 in
    // both directions.
    FixedUnits() { ui::SetDialogBaseUnitsOverride(ui::DialogBaseUnits{6, 12}); }
    ~FixedUnits() { ui::SetDialogBaseUnitsOverride(std::nullopt); }
};

// The order of the entries matters: the caption with id -1 comes directly before combo 1502 and
// becomes its label. The combo's height of 175 describes the dropped list and not the closed box.
DialogTemplate SearchTemplate() {
    return DialogTemplate{.id = 102 /* SearchDialog::IDD */,
                          .caption = "パーツ検索",
                          .size = QSize(150, 59),
                          .controls = {
                              {-1, ControlKind::Static, "検索語句(&P):", QRect(4, 4, 38, 8)},
                              {1502, ControlKind::ComboBox, "", QRect(4, 16, 140, 175)},
                              {1501, ControlKind::Static, "", QRect(7, 5, 173, 8)},
                              {1, ControlKind::DefPushButton, "検索(&S)", QRect(20, 40, 50, 14)},
                              {2, ControlKind::PushButton, "キャンセル", QRect(76, 40, 50, 14)},
                              {1025, ControlKind::PushButton, "開始", QRect(0, 0, 10, 10)},
                          }};
}

// Records what the dialog base class calls. The counters outlive a run, so a test can call DoModal
// twice on one object and see how often each hook ran.
class SearchDialog : public TemplateDialog {
public:
    static constexpr int IDD = 102;
    SearchDialog() : TemplateDialog(SearchTemplate()) {}
    bool OnInitDialog() override {
        ++inits;
        SetItemText(1501, "準備\r\nできました");
        // Ends the dialog with a code that is neither OK nor Cancel, which DoModal must pass on
        // unchanged.
        OnCommandId(1025, [this] { EndDialog(1025); });
        return true;
    }
    void OnOK() override {
        // The text is copied out before the dialog ends, because a later run replaces the
        // controls.
        words = GetItemText(1502);
        EndDialog(IDOK);
    }
    void OnCancel() override {
        ++cancels;
        // Without EndDialog the dialog stays open, so overriding this hook is enough to refuse a
        // cancel.
        if (!refuseCancel)
            EndDialog(IDCANCEL);
    }
    int inits = 0, cancels = 0;
    bool refuseCancel = false;
    QString words;
};

// An edit, the default button 1032, another button 1033 and Cancel.
DialogTemplate StartTemplate() {
    return DialogTemplate{.id = 104,
                          .caption = "レンダリング設定",
                          .size = QSize(175, 100),
                          .controls = {
                              {1006, ControlKind::Edit, "", QRect(4, 4, 40, 12)},
                              {1032, ControlKind::DefPushButton, "開始(&S)", QRect(4, 60, 50, 14)},
                              {1033, ControlKind::PushButton, "テスト(&T)", QRect(60, 60, 50, 14)},
                              {2, ControlKind::PushButton, "キャンセル", QRect(116, 60, 50, 14)},
                          }};
}
// Relies on each control having its id in decimal as its Qt object name. The result is null if no
// child has that name or if it is of another widget type.
template <class T> T* Find(QDialog& d, int id) {
    return d.findChild<T*>(QString::number(id));
}

} // namespace

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    // 5 * 6 / 4 is 7.5 and becomes 8, and -7.5 becomes -8, while 1 * 5 / 4 is 1.25 and becomes 1.
    // A zero divisor or a result too large for int gives -1. INT_MAX * 2 / 2 must still come out
    // exact, so the product needs more than 32 bits.
    const Case cases[] = {{5, 6, 4, 8},
                          {-5, 6, 4, -8},
                          {5, -6, 4, -8},
                          {-5, -6, 4, 8},
                          {3, 6, 4, 5},
                          {7, 12, 8, 11},
                          {1, 6, 4, 2},
                          {1, 5, 4, 1},
                          {1, 1, 0, -1},
                          {INT_MAX, 2, 1, -1},
                          {INT_MAX, 2, 2, INT_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(ui::MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(DialogUnits, RectanglesConvertEdgeByEdge) {
    const ui::DialogBaseUnits u{6, 12};
    struct Case {
        QRect dlu, px;
    };
    // Each edge is converted and rounded, and the size is the difference. For the second case left
    // is 7 * 1.5 = 10.5, so 11, and right is 180 * 1.5 = 270, which gives a width of 259. In the
    // negative case left goes from -4.5 to -5 and right from -1.5 to -2, giving 3.
    const Case cases[] = {
        {QRect(4, 4, 38, 8), QRect(6, 6, 57, 12)},
        // Converting the width alone would give 260 and 12 (8 * 12 / 8).
        {QRect(7, 5, 173, 8), QRect(11, 8, 259, 12)},
        {QRect(-3, -5, 2, 2), QRect(-5, -8, 3, 3)},
        {QRect(0, 0, 150, 59), QRect(0, 0, 225, 89)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::MapDialogRect(c.dlu, u), c.px) << c.dlu.x();
}

TEST(DialogUnits, BaseUnitsFromTheFont) {
    struct Case {
        int letters, height;
        ui::DialogBaseUnits expected;
    };
    // The expected widths fit a division of the letter total by 52, rounded to the nearest: 337 /
    // 52 is 6.48 and gives 6, 338 / 52 is 6.5 and gives 7. The height is taken over as it is.
    const Case cases[] = {
        {312, 12, {6, 12}}, {337, 12, {6, 12}}, {338, 13, {7, 13}}, {285, 12, {5, 12}}};
    for (const Case& c : cases)
        EXPECT_EQ(ui::BaseUnitsFromMetrics(c.letters, c.height), c.expected) << c.letters;

    // The template faces land on the installed Japanese fonts, 9 points as 12 pixels.
    struct Face {
        const char* face;
        const char* family;
    };
    for (const Face& f : {Face{"ＭＳ Ｐゴシック", "IPAPGothic"}, Face{"MS UI Gothic", "IPAPGothic"},
                          Face{"ＭＳ ゴシック", "IPAGothic"}}) {
        const QFont font = ui::DialogFont(QString::fromUtf8(f.face), 9);
        // QFontInfo reports the font that was really matched, where the QFont itself would just
        // repeat the requested name. The test therefore needs the IPA fonts on the machine.
        EXPECT_EQ(QFontInfo(font).family(), f.family) << f.face;
        // 9 points at 96 dots per inch are 9 * 96 / 72 = 12 pixels.
        EXPECT_EQ(font.pixelSize(), 12);
    }
}

TEST(TemplateDialog, ControlsComeFromTheTable) {
    FixedUnits units;
    SearchDialog d;
    // Create is enough to run OnInitDialog: the text it gives to 1501 is checked below without a
    // modal run.
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.TemplateId(), SearchDialog::IDD);
    EXPECT_EQ(d.size(), QSize(225, 89));
    EXPECT_EQ(d.windowTitle(), "パーツ検索");
    auto* ok = Find<QPushButton>(d, 1);
    ASSERT_TRUE(ok);
    // From the template's (20, 40, 50, 14): the edges 20, 40, 70 and 54 become 30, 60, 105 and 81,
    // hence 75 by 21.
    EXPECT_EQ(ok->geometry(), QRect(30, 60, 75, 21));
    EXPECT_EQ(ok->text(), "検索(&S)");
    EXPECT_EQ(d.Item(1), ok);
    EXPECT_EQ(d.DefaultId(), 1);
    auto* combo = d.ItemAs<QComboBox>(1502);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->geometry().topLeft(), QPoint(6, 24));
    EXPECT_EQ(combo->width(), 210);
    // The template's 175 units would come to more than 260 pixels if they were used for the closed
    // box.
    EXPECT_LT(combo->height(), 100) << "the dropped list is not the closed box";
    auto* label = Find<QLabel>(d, -1);
    ASSERT_TRUE(label);
    // The buddy is what lets the mnemonic in the label's text move the focus to the combo.
    EXPECT_EQ(label->buddy(), combo);

    // Line breaks show as such, and the text reads back as it was set.
    EXPECT_EQ(d.ItemAs<QLabel>(1501)->text(), "準備\nできました");
    EXPECT_EQ(d.GetItemText(1501), "準備\r\nできました");
    // An id that the template lacks gives a null control and an empty text instead of an error.
    EXPECT_EQ(d.Item(4711), nullptr);
    EXPECT_EQ(d.GetItemText(4711), "");

    struct IntCase {
        const char* text;
        bool ok;
        int value;
    };
    for (const IntCase& c :
         {IntCase{" 42 ", true, 42}, IntCase{"-7", true, -7}, IntCase{"4x", false, 0},
          IntCase{"", false, 0}, IntCase{"99999999999", false, 0}}) {
        d.SetItemText(1502, c.text);
        // Starts as the opposite of the expected flag, so the check fails if GetItemInt does not
        // write it.
        bool ok = !c.ok;
        EXPECT_EQ(d.GetItemInt(1502, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

// A size row as the render settings lay it out: each field is read by its own caption, never by
// the unit or sign that stands before it.
TEST(TemplateDialog, FieldsTakeTheirOwnCaptions) {
    FixedUnits units;
    // The second row sets the trap: edits 12 and 14 follow a drop-down and a multiplication sign,
    // and neither has a caption. In the third, the heading 16 stands above caption 17, and edit 18
    // must take the latter.
    TemplateDialog d(DialogTemplate{
        .id = 103,
        .caption = "サイズ",
        .size = QSize(150, 80),
        .controls = {
            {-1, ControlKind::Static, "高画質イメージを作成します。", QRect(4, 2, 140, 8)},
            {10, ControlKind::Static, "サイズ(&Z):", QRect(4, 12, 40, 8)},
            {11, ControlKind::DropDownList, "", QRect(46, 12, 60, 60)},
            {12, ControlKind::Edit, "", QRect(46, 26, 30, 12)},
            {13, ControlKind::Static, "×", QRect(78, 28, 8, 8)},
            {14, ControlKind::Edit, "", QRect(88, 26, 30, 12)},
            {15, ControlKind::Static, "mm", QRect(120, 28, 12, 8)},
            {16, ControlKind::Static, "余白", QRect(4, 42, 20, 8)},
            {17, ControlKind::Static, "上(&U):", QRect(4, 54, 25, 8)},
            {18, ControlKind::Edit, "", QRect(30, 52, 30, 12)},
            {19, ControlKind::Static, "用紙の向き:", QRect(62, 54, 40, 8)},
            {20, ControlKind::RadioButton, "横(&A)", QRect(104, 52, 40, 10)},
        }});
    ASSERT_TRUE(d.Create());
    struct Case {
        int field;
        const char* caption; // nullptr: no static captions it
    };
    for (const Case& c : {Case{11, "サイズ(&Z):"}, Case{12, nullptr}, Case{14, nullptr},
                          Case{18, "上(&U):"}, Case{20, "用紙の向き:"}}) {
        QStringList captions;
        // Gathers every label whose buddy is the field, so a wrong extra caption fails just like a
        // missing one.
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->buddy() == d.Item(c.field))
                captions << l->text();
        EXPECT_EQ(captions, c.caption ? QStringList{QString::fromUtf8(c.caption)} : QStringList())
            << c.field;
    }
}

TEST(TemplateDialog, DoModalReturnsTheLibraryCodes) {
    FixedUnits units;
    struct Case {
        const char* what;
        // Acts on the open dialog, and its return value becomes the runner's. Returning 0 does not
        // undo a code that EndDialog has already set, as the OK cases show; if nothing ended the
        // dialog, 0 means IDCANCEL.
        std::function<int(SearchDialog&)> drive;
        int expected;
    };
    const Case cases[] = {
        {"OK button",
         [](SearchDialog& d) {
             Find<QComboBox>(d, 1502)->setEditText("椅子");
             Find<QPushButton>(d, 1)->click();
             return 0;
         },
         IDOK},
        {"Enter in the combo",
         [](SearchDialog& d) {
             // The key goes to the line edit inside the combo, where a user types, so it has to
             // travel from there to the default button.
             QLineEdit* edit = Find<QComboBox>(d, 1502)->lineEdit();
             edit->setFocus();
             edit->setText("机");
             QTest::keyClick(edit, Qt::Key_Return);
             return 0;
         },
         IDOK},
        {"Esc",
         [](SearchDialog& d) {
             QTest::keyClick(&d, Qt::Key_Escape);
             return 0;
         },
         IDCANCEL},
        {"close box",
         [](SearchDialog& d) {
             d.close();
             return 0;
         },
         IDCANCEL},
        {"own code",
         [](SearchDialog& d) {
             Find<QPushButton>(d, 1025)->click();
             return 0;
         },
         1025},
        {"runner ends it as rejected", [](SearchDialog&) { return 0; }, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SearchDialog d;
        bool initialised = false;
        // While this object lives, DoModal calls the function instead of waiting for a user.
        // Without it the test would hang in the modal loop.
        ui::ScopedModalRunner runner([&](QDialog&) {
            // Noted inside the runner, since the question is what the controls hold at the time
            // the user could first see them.
            initialised = d.GetItemText(1501) == "準備\r\nできました";
            return c.drive(d);
        });
        EXPECT_EQ(d.DoModal(), c.expected);
        EXPECT_TRUE(initialised) << "OnInitDialog runs before the dialog is shown";
        if (c.expected == IDOK) {
            // The words are filled in OnOK alone, so this shows that the hook ran and could still
            // read the combo.
            EXPECT_FALSE(d.words.isEmpty());
        }
        EXPECT_FALSE(d.isVisible());
    }
}

TEST(TemplateDialog, CancelMayBeRefusedAndRunsAgainFresh) {
    FixedUnits units;
    SearchDialog d;
    d.refuseCancel = true;
    {
        // The inner block removes this runner before the next one is installed for the second run.
        ui::ScopedModalRunner runner([&](QDialog&) {
            d.close();
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible());
            // The close box and Esc each reach OnCancel exactly once, and the refusal leaves the
            // dialog visible.
            EXPECT_EQ(d.cancels, 2);
            Find<QComboBox>(d, 1502)->setEditText("棚");
            Find<QPushButton>(d, 1)->click();
            return 0;
        });
        EXPECT_EQ(d.DoModal(), IDOK);
    }
    EXPECT_EQ(d.words, "棚");
    ui::ScopedModalRunner runner([&](QDialog&) {
        EXPECT_EQ(d.GetItemText(1502), "") << "a new run starts from fresh controls";
        EXPECT_EQ(d.findChildren<QComboBox*>().size(), 1);
        return 0;
    });
    // refuseCancel is still set, yet the run ends: the refusal stops a user's cancel and not the
    // end that the runner itself brings about.
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    // OnInitDialog runs once for each DoModal, because each run builds its controls anew.
    EXPECT_EQ(d.inits, 2);
}

TEST(TemplateDialog, EnterSendsTheDefaultButtonsId) {
    FixedUnits units;
    TemplateDialog d(StartTemplate());
    std::vector<int> commands;
    ui::ScopedModalRunner runner([&](QDialog&) {
        // Neither handler calls EndDialog, so the dialog stays open and can take the next key.
        // They are attached inside the runner, when the dialog's controls exist.
        d.OnCommandId(1032, [&] { commands.push_back(1032); });
        d.OnCommandId(1033, [&] { commands.push_back(1033); });
        Find<QLineEdit>(d, 1006)->setFocus();
        QTest::keyClick(Find<QLineEdit>(d, 1006), Qt::Key_Return);
        Find<QPushButton>(d, 1033)->setFocus();
        // A focused push button takes Enter for itself, so 1033 arrives here although 1032 is the
        // default.
        QTest::keyClick(Find<QPushButton>(d, 1033), Qt::Key_Return);
        QTest::keyClick(&d, Qt::Key_Escape);
        return 0;
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(commands, (std::vector<int>{1032, 1033}));
}

// Enter goes to a focused button, else to the default button's id, and to nothing while the
// default button is disabled; a hidden default button still takes it. Esc is IDCANCEL.
TEST(TemplateDialog, EnterAndEscapeFollowTheDefaultButtonsState) {
    FixedUnits units;
    struct Row {
        const char* name;
        int focus;        // the control that has the focus
        bool enabled;     // the default button 1032
        bool shown;
        Qt::Key key;
        int command;      // the command that came, 0 for none
    };
    const Row rows[] = {
        {"Enter in the edit", 1006, true, true, Qt::Key_Return, 1032},
        {"keypad Enter in the edit", 1006, true, true, Qt::Key_Enter, 1032},
        {"Enter on another button", 1033, true, true, Qt::Key_Return, 1033},
        {"Enter with the default disabled", 1006, false, true, Qt::Key_Return, 0},
        {"Enter with the default hidden", 1006, true, false, Qt::Key_Return, 1032},
        {"Esc with the default disabled", 1006, false, true, Qt::Key_Escape, IDCANCEL},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TemplateDialog d(StartTemplate());
        std::vector<int> commands;
        ui::ScopedModalRunner runner([&](QDialog&) {
            // The cast gives the braced list one element type. Having a handler for IDCANCEL too
            // means that Esc is recorded like the other commands.
            for (int id : {1032, 1033, int(IDCANCEL)})
                d.OnCommandId(id, [&commands, id] { commands.push_back(id); });
            d.EnableItem(1032, r.enabled);
            d.ShowItem(1032, r.shown);
            // The state of the default button is set before the focus, so the key already meets
            // the state described by the row.
            QWidget* focus = d.Item(r.focus);
            focus->setFocus();
            QTest::keyClick(focus, r.key);
            return 0;
        });
        d.DoModal();
        // Compared after DoModal has returned, so the end brought about by the runner's 0 must not
        // show up as an IDCANCEL command. The rows expect at most one command, and a duplicate
        // would fail too.
        EXPECT_EQ(commands, r.command ? std::vector<int>{r.command} : std::vector<int>{});
    }
}

TEST(TemplateDialog, ButtonHelpers) {
    FixedUnits units;
    // kGroup on 1051 starts a second radio group. Without that mark, 1159 to 1052 would form one
    // run of radio buttons in which a single one could be checked.
    TemplateDialog d(DialogTemplate{
        .id = 130,
        .caption = "",
        .size = QSize(100, 100),
        .controls = {
            {2129, ControlKind::GroupBox, "屋根表示", QRect(0, 0, 90, 40)},
            {1159, ControlKind::RadioButton, "表示", QRect(4, 8, 40, 10)},
            {1160, ControlKind::RadioButton, "半透明", QRect(4, 18, 40, 10)},
            {1161, ControlKind::RadioButton, "非表示", QRect(4, 28, 40, 10)},
            {1051, ControlKind::RadioButton, "横(&A)", QRect(4, 50, 40, 10), kGroup},
            {1052, ControlKind::RadioButton, "縦(&O)", QRect(4, 60, 40, 10)},
            {1171, ControlKind::CheckBox, "同じ比", QRect(4, 70, 40, 10), kThreeState},
            {1104, ControlKind::PushButton, "複数", QRect(4, 80, 40, 10), kDisabled},
        }});
    d.Create();
    // A screen reader reads the choices of a group as radio buttons, the box as a check box.
    for (const auto& [id, role] : {std::pair{1159, QAccessible::RadioButton},
                                   std::pair{1052, QAccessible::RadioButton},
                                   std::pair{1171, QAccessible::CheckBox},
                                   std::pair{1104, QAccessible::Button}}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(d.Item(id));
        ASSERT_NE(a, nullptr) << id;
        EXPECT_EQ(a->role(), role) << id;
    }
    // The arguments are the first and last id of the range and then the button to check.
    d.CheckRadioButton(1159, 1161, 1160);
    d.CheckRadioButton(1051, 1052, 1051);
    EXPECT_EQ(d.GetCheckedRadioButton(1159, 1161), 1160);
    EXPECT_EQ(d.GetCheckedRadioButton(1051, 1052), 1051) << "the second group is apart";
    Find<QRadioButton>(d, 1161)->click();
    // The click on 1161 clears its neighbour 1160 but must leave 1051 in the other group alone.
    EXPECT_EQ(d.IsDlgButtonChecked(1160), BST_UNCHECKED);
    EXPECT_EQ(d.IsDlgButtonChecked(1051), BST_CHECKED);
    // Qt refuses a plain setChecked(false) on the checked button of an exclusive group, so the
    // helper has to get past that rule. Afterwards no button of the range is checked, which is
    // reported as 0.
    d.CheckDlgButton(1161, BST_UNCHECKED);
    EXPECT_EQ(d.GetCheckedRadioButton(1159, 1161), 0);
    // The middle state depends on the kThreeState style given to this box in the template.
    for (int check : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
        d.CheckDlgButton(1171, check);
        EXPECT_EQ(d.IsDlgButtonChecked(1171), check);
    }
    EXPECT_FALSE(d.Item(1104)->isEnabled());
    d.EnableItem(1104, true);
    d.ShowItem(1052, false);
    EXPECT_TRUE(d.Item(1104)->isEnabled());
    // isHidden looks at the control's own flag. The dialog has not been shown, so isVisible would
    // be false for its other controls as well.
    EXPECT_TRUE(d.Item(1052)->isHidden());
}

TEST(TemplateDialog, TimersAndWindowMessages) {
    FixedUnits units;
    struct Progress : TemplateDialog {
        Progress()
            : TemplateDialog(DialogTemplate{
                  .id = 101, .caption = "実行中・・・", .size = QSize(187, 55), .controls = {}}) {}
        void OnTimer(int id) override { ticks.push_back(id); }
        std::int32_t OnWindowMessage(std::uint32_t msg, std::int32_t w, std::int32_t l,
                                     const QByteArray&) override {
            messages.push_back(msg);
            // Returning the sum proves that both parameters arrive and that the answer gets back
            // to the sender.
            return w + l;
        }
        std::vector<int> ticks;
        std::vector<std::uint32_t> messages;
    } d;
    d.Create();
    d.SetTimer(10, 5);
    // Two ticks show that the timer repeats; the 5 seconds are just an upper bound for a slow
    // machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.ticks.size() >= 2; }, 5000));
    d.KillTimer(10);
    const std::size_t ticks = d.ticks.size();
    // Long enough for several more ticks at the interval of 5, had the timer not been stopped.
    QTest::qWait(30);
    EXPECT_EQ(d.ticks.size(), ticks);
    EXPECT_EQ(d.ticks.front(), 10);

    // Posted by a worker within the program, and sent through the window's token.
    QCoreApplication::postEvent(&d, new platform::WindowMessageEvent(0x401, 0, 0, {}, false, 0));
    platform::MessageWindow window(&d, "CStatusDlg", "");
    std::int32_t result = 0;
    // A sent message is handled before the call returns, with the answer 3 + 4 = 7 in result.
    ASSERT_TRUE(platform::SendMessage(window.Ref(), 0x402, 3, 4, &result));
    EXPECT_EQ(result, 7);
    QCoreApplication::processEvents();
    // The posted 0x401 came first but waits for processEvents, so the sent 0x402 overtakes it.
    EXPECT_EQ(d.messages, (std::vector<std::uint32_t>{0x402, 0x401}));
}

TEST(CommandMap, MenusAndToolbarsFollowTheUpdatePredicates) {
    CommandMap map;
    bool canSave = false;
    bool gridOn = false;
    int saves = 0;
    // The handler and the predicate capture the locals by reference. Changing canSave later has no
    // effect on an action until the map runs the predicate again.
    map.Add(
        57603, [&] { ++saves; }, [&](CmdUI& ui) { ui.Enable(canSave); });
    map.Add(
        32772, [&] { gridOn = !gridOn; },
        [&](CmdUI& ui) {
            ui.SetCheck(gridOn);
            ui.SetText(gridOn ? "グリッド非表示" : "グリッド表示");
        });

    QMenu menu;
    QAction* save = menu.addAction("上書き保存(&S)");
    QAction* grid = menu.addAction("グリッド");
    QAction* orphan = menu.addAction("未実装");
    map.Bind(save, 57603);
    map.Bind(grid, 32772);
    // 40000 is bound on purpose without a matching Add.
    map.Bind(orphan, 40000);
    map.AttachMenu(&menu);
    EXPECT_FALSE(orphan->isEnabled()) << "a command without a handler shows disabled";

    // Execute asks the predicate itself and answers false without running the handler, so a call
    // that goes past the menu is held to the same rule.
    EXPECT_FALSE(map.Execute(57603));
    save->trigger();
    EXPECT_EQ(saves, 0) << "a disabled command does not run";
    canSave = true;
    // Emitting the signal by hand stands in for opening the menu, which is when its actions are
    // brought up to date. Until then the action would stay disabled and ignore the trigger, even
    // though canSave has changed.
    emit menu.aboutToShow();
    EXPECT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_EQ(saves, 1);

    // The action toggles itself when triggered; the predicate decides what it shows.
    grid->trigger();
    EXPECT_TRUE(gridOn);
    EXPECT_TRUE(grid->isChecked());
    // The text has changed without the menu being opened again, so running a command also
    // refreshes the action.
    EXPECT_EQ(grid->text(), "グリッド非表示");
    grid->trigger();
    EXPECT_FALSE(gridOn);
    EXPECT_FALSE(grid->isChecked());

    QToolBar bar;
    QAction* tool = bar.addAction("保存");
    map.Bind(tool, 57603);
    map.AttachToolBar(&bar);
    bar.show();
    EXPECT_TRUE(tool->isEnabled());
    QTest::qWait(50); // let the window's own show and activation events settle
    // Changed behind the map's back and with no event, so the button is expected to keep its old
    // state through the wait.
    canSave = false;
    QTest::qWait(50);
    EXPECT_TRUE(tool->isEnabled()) << "an idle program runs no predicates";
    // The timers are searched among the children of the map, so a timer that polls would have to
    // be created with the map as its parent to be noticed.
    for (QTimer* t : map.findChildren<QTimer*>())
        EXPECT_FALSE(t->isActive()) << "nothing polls while idle";
    // A message posted by a worker thread, as a finished job does.
    QCoreApplication::postEvent(&bar, new QEvent(static_cast<QEvent::Type>(QEvent::User + 7)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tool->isEnabled(); }, 2000))
        << "the idle update after a posted message reaches toolbars";
    canSave = true;
    // Shift by itself triggers no command, so the change of state can come from the idle update
    // alone.
    QTest::keyClick(&bar, Qt::Key_Shift);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tool->isEnabled(); }, 2000))
        << "the idle update after input reaches toolbars";
    EXPECT_TRUE(save->isEnabled()) << "menus update only when they open";
}
