/*
 * Checks the life of a form from loading to deletion, and how it treats keys, focus and modal
 * runs. LogForm writes its events to the shared g_log, so a test can compare a whole sequence at
 * once. Instance() makes a default instance on demand, Forms::All() lists the loaded ones, and
 * Unload() takes a form off that list before the object itself is deleted. The fixture clears the
 * log before a test and unloads what is left after it, taking each loaded form for a LogForm. The
 * other forms are therefore locals shown with Qt's show(), or are unloaded by their own test.
 */
#include "qtforms/Application.h"
#include "qtforms/Form.h"
#include "qtforms/RunModal.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "tltest/qt_print.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Shared by all LogForms, so the entries of two forms keep their order relative to each other.
QStringList g_log;

// Deletes put off with deleteLater wait for the event loop, which a test does not run by itself.
// Sending them by hand lets a test see the object go and keeps it from lasting into the next test.
void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A form that logs its life cycle and cancels its unload while `keep` is set.
class LogForm : public Form {
public:
    explicit LogForm(const QString& name) : Form(name) {}
    bool keep = false;
    bool reenter = false; // Form_Unload unloads again
    // Null until CreateControls has run, so a test has to load or show the form before using it.
    QLineEdit* NameText = nullptr;
    QString accepted;

protected:
    void Form_Initialize() override { g_log << Name() + ".Initialize"; }
    void CreateControls() override {
        NameText = new QLineEdit(this);
        NameText->setObjectName("NameText");
        auto* ok = new QPushButton("OK", this);
        ok->setObjectName("OKButton");
        auto* cancel = new QPushButton("キャンセル", this);
        cancel->setObjectName("CancelButton");
        SetDefaultButton(ok);
        SetCancelButton(cancel);
        QObject::connect(ok, &QPushButton::clicked, this, [this] {
            // The text is kept before done(1) ends the dialog; 1 is then what ShowModal returns.
            // Unlike Cancel, OK leaves the form loaded.
            accepted = NameText->text();
            done(1);
        });
        QObject::connect(cancel, &QPushButton::clicked, this, [this] {
            g_log << Name() + ".Cancel";
            Unload();
        });
    }
    void Form_Load() override { g_log << Name() + ".Load"; }
    // The tests below expect mode 0 when the window is closed, 1 for Unload() from code, 2 for
    // EndSession(vbAppWindows) and 3 after SIGTERM.
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override {
        g_log << Name() + ".QueryUnload " + QString::number(UnloadMode);
        // Cancel goes in and out: setting it to -1 refuses the unload, and left alone it lets the
        // unload go on to Form_Unload.
        if (keep)
            Cancel = -1;
    }
    void Form_Unload(int16_t&) override {
        g_log << Name() + ".Unload";
        if (reenter) {
            // An unload already under way must refuse a second one. If it started over, the log
            // would show another QueryUnload and Unload.
            EXPECT_FALSE(Unload());
        }
    }
};

// Two classes, because a default instance belongs to its class; the tests of order and of ending
// the session need two forms loaded at once.
class FirstForm : public LogForm, public DefaultInstance<FirstForm> {
public:
    FirstForm() : LogForm("FirstForm") {}
};
class SecondForm : public LogForm, public DefaultInstance<SecondForm> {
public:
    SecondForm() : LogForm("SecondForm") {}
};

class Forms_ : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    void TearDown() override {
        for (FormBase* f : Forms::All()) {
            // The cast holds only if every form still loaded is a LogForm; a test that loads
            // another kind must unload it itself. keep is cleared first, or the form would refuse
            // and stay loaded for the next test.
            static_cast<LogForm*>(f)->keep = false;
            f->Unload();
        }
        FlushDeletes();
    }
};

TEST_F(Forms_, DefaultInstancesLoadOnceInOrderAndUnloadCompletely) {
    // Asking whether the form is loaded must not create it, while Instance() does.
    EXPECT_EQ(FirstForm::InstanceIfLoaded(), nullptr);
    EXPECT_FALSE(FirstForm::IsLoaded());
    SecondForm::Instance().Show();
    FirstForm::Instance().Load();
    FirstForm::Instance().Load();
    SecondForm::Instance().Show();
    // Show() loads a form that is not loaded yet, and a second Load() or Show() logs nothing more.
    EXPECT_EQ(g_log, QStringList({"SecondForm.Initialize", "SecondForm.Load",
                                  "FirstForm.Initialize", "FirstForm.Load"}));
    auto all = Forms::All();
    ASSERT_EQ(all.size(), 2u);
    // The list follows the order of loading, not of the classes. Find ignores case: "firstform"
    // finds FirstForm.
    EXPECT_EQ(all[0]->Name(), "SecondForm");
    EXPECT_EQ(all[1]->Name(), "FirstForm");
    EXPECT_EQ(Forms::Find("firstform"), all[1]);

    // A QPointer turns null when its object is destroyed, so it can tell an unloaded form from a
    // deleted one.
    QPointer<QWidget> first = FirstForm::InstanceIfLoaded();
    ASSERT_TRUE(first);
    EXPECT_TRUE(FirstForm::Instance().Unload());
    EXPECT_FALSE(FirstForm::IsLoaded());
    FlushDeletes();
    EXPECT_TRUE(first.isNull());
    // A new instance starts from scratch.
    g_log.clear();
    // The old object is gone, so Instance() makes a new one and Initialize is logged again, not
    // just Load.
    FirstForm::Instance().Load();
    EXPECT_EQ(g_log, QStringList({"FirstForm.Initialize", "FirstForm.Load"}));
}

TEST_F(Forms_, QueryUnloadSeesTheModeAndCanCancel) {
    FirstForm& f = FirstForm::Instance();
    f.Show();
    f.keep = true;
    EXPECT_FALSE(f.Unload()); // from code: mode 1
    EXPECT_FALSE(f.close());  // by the user: mode 0
    EXPECT_TRUE(FirstForm::IsLoaded());
    EXPECT_TRUE(f.isVisible());
    f.keep = false;
    // From here the close is allowed, and Form_Unload tries to unload again. The log still ends
    // with a single QueryUnload 0 and a single Unload for this close.
    f.reenter = true;
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(FirstForm::IsLoaded());
    EXPECT_EQ(g_log, QStringList({"FirstForm.Initialize", "FirstForm.Load",
                                  "FirstForm.QueryUnload 1", "FirstForm.QueryUnload 0",
                                  "FirstForm.QueryUnload 0", "FirstForm.Unload"}));
}

TEST_F(Forms_, EndOfSessionAsksEveryFormFirst) {
    FirstForm::Instance().Load();
    SecondForm::Instance().Load();
    SecondForm::Instance().keep = true;
    g_log.clear();
    // FirstForm agrees but SecondForm refuses. All are asked before the first is unloaded, so one
    // refusal keeps both forms and no Unload is logged.
    EXPECT_FALSE(Forms::EndSession(vbAppWindows));
    EXPECT_EQ(g_log, QStringList({"FirstForm.QueryUnload 2", "SecondForm.QueryUnload 2"}));
    EXPECT_EQ(Forms::All().size(), 2u);

    SecondForm::Instance().keep = false;
    g_log.clear();
    // Must come before the raise: without a handler SIGTERM would end the test process.
    rt::InstallTerminationHandler();
    std::raise(SIGTERM);
    // The forms may be unloaded from the event loop after raise has returned. The loop runs events
    // in steps of 10 ms, 500 ms at most, and stops as soon as no form is left.
    for (int i = 0; i < 50 && !Forms::All().empty(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(Forms::All().empty());
    EXPECT_EQ(g_log, QStringList({"FirstForm.QueryUnload 3", "SecondForm.QueryUnload 3",
                                  "FirstForm.Unload", "SecondForm.Unload"}));
}

TEST_F(Forms_, EscAndEnterPressTheFormsButtonsOnly) {
    FirstForm& f = FirstForm::Instance();
    f.Show();
    // The key goes to the text box, not to the button. Esc clicks the cancel button, whose handler
    // logs Cancel and unloads the form.
    QTest::keyClick(f.NameText, Qt::Key_Escape);
    EXPECT_FALSE(FirstForm::IsLoaded());
    EXPECT_TRUE(g_log.contains("FirstForm.Cancel"));

    // Without a cancel button Esc closes nothing; Enter presses the default button.
    FirstForm& g = FirstForm::Instance();
    g.Show();
    // After Show(), because loading runs CreateControls, which sets the cancel button again.
    g.SetCancelButton(nullptr);
    QTest::keyClick(g.NameText, Qt::Key_Escape);
    EXPECT_TRUE(g.isVisible());
    g.NameText->setText("x");
    QTest::keyClick(g.NameText, Qt::Key_Return);
    EXPECT_EQ(g.accepted, "x");
}

// A form whose first button is not its default, as the viewpoint dialogs are.
class ThreeButtonForm : public Form {
public:
    ThreeButtonForm() : Form("ThreeButtonForm") {
        // The controls are made here and not in CreateControls, so they exist without loading the
        // form. Register comes first, the button a plain QDialog would make its default if none is
        // named; the rows with None expect no such choice.
        Register = new QPushButton("登録", this);
        Text = new QLineEdit(this);
        Ok = new QPushButton("OK", this);
        Cancel = new QPushButton("キャンセル", this);
        for (QPushButton* b : {Register, Ok, Cancel})
            QObject::connect(b, &QPushButton::clicked, this, [this, b] { pressed = b; });
    }
    QPushButton *Register, *Ok, *Cancel;
    QLineEdit* Text;
    QPushButton* pressed = nullptr;
    // The one button drawn as the default; null when none is.
    QPushButton* Drawn() const {
        QPushButton* drawn = nullptr;
        for (QPushButton* b : {Register, Ok, Cancel})
            if (b->isDefault()) {
                // Without this check a second default button would just replace the first in drawn
                // and go unnoticed.
                EXPECT_EQ(drawn, nullptr) << "two buttons drawn as the default";
                drawn = b;
            }
        return drawn;
    }
};

TEST_F(Forms_, TheButtonDrawnAsTheDefaultIsTheOneEnterPresses) {
    // RegisterAfterShow names the default once the form is on screen, when Qt has already settled
    // its default buttons.
    enum class Named { Ok, None, RegisterAfterShow };
    struct Row {
        Named named;
        bool focusCancel; // the focus on a button rather than the text box
    };
    const Row rows[] = {{Named::Ok, false},
                        {Named::None, false},
                        {Named::RegisterAfterShow, false},
                        {Named::Ok, true},
                        {Named::None, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.named) << " focus on cancel " << r.focusCancel);
        // A new form for each row, so pressed starts null and no default is left from the row
        // before.
        ThreeButtonForm f;
        if (r.named == Named::Ok)
            f.SetDefaultButton(f.Ok);
        f.show();
        // Focus events come only to an active window, and the drawn default follows the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        if (r.named == Named::RegisterAfterShow)
            f.SetDefaultButton(f.Register);
        // The cast gives both branches one type; a button and a line edit pointer have no common
        // one by themselves.
        QWidget* focus = r.focusCancel ? static_cast<QWidget*>(f.Cancel) : f.Text;
        focus->setFocus();
        QCoreApplication::processEvents();
        // A focused button comes before the form's default. With Ok named and the focus on Cancel,
        // Cancel is drawn and pressed; with nothing named and the focus in the text box, Enter
        // presses nothing.
        QPushButton* const expected = r.focusCancel                         ? f.Cancel
                                      : r.named == Named::Ok                ? f.Ok
                                      : r.named == Named::RegisterAfterShow ? f.Register
                                                                            : nullptr;
        EXPECT_EQ(f.Drawn(), expected);
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_EQ(f.pressed, expected);
        // The focus leaving the button gives the look back to the form's default.
        if (r.focusCancel) {
            f.Text->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(f.Drawn(), r.named == Named::Ok ? f.Ok : nullptr);
        }
    }
}

// A form whose number field is read as the focus leaves it, as the dialogs' fields are: a number
// is taken, anything else is refused, the last value written back and the focus put back.
class CheckedFieldForm : public Form {
public:
    CheckedFieldForm() : Form("CheckedFieldForm") {
        Field = new QLineEdit(QStringLiteral("100"), this);
        Preview = new QPushButton(QStringLiteral("プレビュー(&P)"), this);
        Preview->move(0, 40);
        // The form gets the field's events before the field does, and so sees the focus leave.
        Field->installEventFilter(this);
        // Keeps the value found at the moment of the press: 1200 if the field was read first, 100
        // if the press came too early.
        QObject::connect(Preview, &QPushButton::clicked, this, [this] { previewed << value; });
    }
    QLineEdit* Field;
    QPushButton* Preview;
    int value = 100;
    QList<int> previewed; // the value each press of Preview found

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == Field && event->type() == QEvent::FocusOut) {
            bool number = false;
            // toInt gives 0 for text such as "12x", so the flag decides and the 0 is not stored.
            const int read = Field->text().toInt(&number);
            if (number) {
                value = read;
            } else {
                Field->setText(QString::number(value));
                Field->setFocus();
            }
        }
        // The event is passed on in both cases, so the field still does its own work for losing
        // the focus.
        return Form::eventFilter(watched, event);
    }
};

TEST_F(Forms_, AButtonsAccessKeyLeavesTheFieldBeforeItPresses) {
    struct Row {
        const char* typed;
        QList<int> previewed;
        bool focusOnButton; // else back in the field
    };
    // "1200" is taken: Preview finds 1200 and keeps the focus. "12x" is refused: the focus returns
    // to the field, nothing is pressed and the text is 100 again.
    const Row rows[] = {{"1200", {1200}, true}, {"12x", {}, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        CheckedFieldForm f;
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.Field->setFocus();
        ASSERT_EQ(f.focusWidget(), f.Field);
        // Typing then replaces the 100; otherwise the digits would be added to it.
        f.Field->selectAll();
        QTest::keyClicks(f.Field, QString::fromLatin1(r.typed));
        // The &P in the button's text makes Alt+P its access key. The key is sent while the field
        // has the focus, so the field must lose it before the click.
        QTest::keyClick(f.Field, Qt::Key_P, Qt::AltModifier);
        // A press drawn down before it is made would be made once the button comes up.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Preview->isDown(); }));
        EXPECT_EQ(f.previewed, r.previewed);
        EXPECT_EQ(f.focusWidget(), r.focusOnButton ? static_cast<QWidget*>(f.Preview) : f.Field);
        EXPECT_EQ(f.Field->text(), r.focusOnButton ? QString::fromLatin1(r.typed) : "100");
    }
}

// The main window's way: keys are seen by the form before its controls.
class PreviewForm : public Form, public DefaultInstance<PreviewForm> {
public:
    PreviewForm() : Form("PreviewForm") {}
    QLineEdit* Text = nullptr;
    QList<int> downs;
    QString typed;

protected:
    void CreateControls() override {
        auto* frame = new QWidget(this);
        // The text box sits in a frame, not directly in the form, so the preview has to reach keys
        // of nested controls too.
        Text = new QLineEdit(frame);
        SetKeyPreview(true);
    }
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override {
        // One number for key and shift state: X, code 88, with Shift down gives 88 * 10 + 1 = 881.
        downs << KeyCode * 10 + Shift;
        // Setting the code to 0 swallows the key, so the focused control does not get it.
        if (KeyCode == 46)
            KeyCode = 0; // Del is served by the form
    }
    void Form_KeyPress(int32_t& KeyAscii) override { typed += QChar(KeyAscii); }
};

TEST_F(Forms_, KeyPreviewSeesKeysFirstAndCanSwallowThem) {
    PreviewForm& f = PreviewForm::Instance();
    f.Show();
    f.Text->setText("ab");
    // With the cursor in front of "ab", a Del that got through would remove the "a".
    f.Text->setCursorPosition(0);
    QTest::keyClick(f.Text, Qt::Key_Delete); // swallowed: the text stays
    QTest::keyClick(f.Text, Qt::Key_X, Qt::ShiftModifier);
    QTest::keyClick(f.Text, Qt::Key_Escape);              // ignored by the edit, previewed once
    EXPECT_EQ(f.Text->text(), "xab");                     // the test's synthetic key carries "x"
    EXPECT_EQ(f.downs, QList<int>({460, 161, 881, 270})); // Shift itself goes down first
    EXPECT_EQ(f.typed, QString("x") + QChar(27));
    // Needed here: the fixture's clean-up would cast a form left loaded to LogForm, which this one
    // is not.
    f.Unload();
}

TEST_F(Forms_, ModalFormsRunThroughTheRunner) {
    QStringList seen;
    // Plays the user inside the modal run. ShowModal has loaded the form by then, so its controls
    // can be found by name; the click on OK ends the dialog and result() reads the 1 given to
    // done.
    ui::ScopedModalRunner runner([&](QDialog& d) {
        seen << d.objectName();
        EXPECT_TRUE(d.isVisible());
        d.findChild<QLineEdit*>("NameText")->setText("abc");
        d.findChild<QPushButton*>("OKButton")->click();
        return d.result();
    });
    FirstForm& f = FirstForm::Instance();
    EXPECT_EQ(f.ShowModal(), 1);
    EXPECT_EQ(seen, QStringList({"FirstForm"}));
    EXPECT_EQ(f.accepted, "abc");
    EXPECT_FALSE(f.isVisible());
    // The caller can still read accepted after the run; the fixture unloads the form afterwards.
    EXPECT_TRUE(FirstForm::IsLoaded()); // hidden, not unloaded
}

} // namespace
