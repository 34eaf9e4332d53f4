/*
 * Drives QW_MAIN::CheckLongInput and CheckSingleInput on real QLineEdit widgets and compares what
 * a call leaves behind: the returned value, the text in the field, the code from
 * GetInputCheckResult and the message shown. In the tables, code 0 means the text was taken, -1
 * that it was raised to the minimum, -2 that it was lowered to the maximum, and -3 that it was
 * refused and the previous value put back. Scripted responders answer the messages, so no test
 * waits for a user. The result code and the fallback owner window outlive a call, so tests that
 * depend on them set them first.
 */
#include "shell/qw_main/input_checks.h"

#include <tltest/qt_print.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

const std::string kTitle = "入力値範囲オーバー";

// Takes the bounds as text, so it settles the wording but not how a number is written. The
// single-precision rows spell out their messages instead, because there the writing of the bound
// is under test.
std::string RangeText(const char* minimum, const char* maximum) {
    return std::string("入力値は ") + minimum + "～" + maximum + " の範囲で指定してください";
}

// In the rows, previous is 7, which is neither bound, so a restored value can't be mistaken for a
// clamped one.
struct LongCase {
    const char* text;
    int32_t minimum, maximum, previous;
    int32_t expected;
    const char* shown;
    int32_t code;
    bool warned;
};

TEST(InputChecks, LongInputClampsRestoresAndWarns) {
    // The first expectation needs this: the code of the last check stays readable, and another
    // test in the same process may have left one.
    QW_MAIN::ResetInputCheckStateForTests();
    EXPECT_EQ(QW_MAIN::GetInputCheckResult(), 0);
    const LongCase cases[] = {
        {"50", 1, 100, 7, 50, "50", 0, false},
        {"0", 1, 100, 7, 1, "1", -1, true},
        {"250", 1, 100, 7, 100, "100", -2, true},
        {"abc", 1, 100, 7, 7, "7", -3, true},
        {"12.5", 0, 100, 7, 12, "12", 0, false}, // halves to even
        {"13.5", 0, 100, 7, 14, "14", 0, false},
        {"5000000000", 0, 100, 7, 100, "100", -2, true},
        {"-5000000000", 0, 100, 7, 0, "0", -1, true},
        {"1,000", 0, 100, 7, 1, "1", 0, false}, // numeric, but the leading number is 1
        {"2000000000", 0, 2147483647, 7, 2147483647, "2147483647", -2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // One scripted answer when a message is due, none for the quiet rows; the request count is
        // asserted after the call.
        tltest::MessageBoxScript boxes(c.warned ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        QLineEdit box(c.text);
        int32_t previous = c.previous, minimum = c.minimum, maximum = c.maximum;
        uint32_t owner = 42;
        EXPECT_EQ(QW_MAIN::CheckLongInput(box, previous, minimum, maximum, owner), c.expected);
        EXPECT_EQ(box.text(), QString(c.shown));
        EXPECT_EQ(QW_MAIN::GetInputCheckResult(), c.code);
        // Has to be an ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(boxes.requests().size(), c.warned ? 1u : 0u);
        if (c.warned) {
            const auto& r = boxes.requests().front();
            EXPECT_EQ(r.text, RangeText(std::to_string(c.minimum).c_str(),
                                        std::to_string(c.maximum).c_str()));
            EXPECT_EQ(r.title, kTitle);
            EXPECT_EQ(r.style, 0x30);
            EXPECT_EQ(r.owner, 42u);
        }
    }
}

// expected and shown differ on purpose: the value keeps its precision while the field shows it
// through format, so a result of 422.65 with "####0.0" reads "422.7".
struct SingleCase {
    const char* text;
    float minimum, maximum, previous;
    const char* format;
    float expected;
    const char* shown;
    int32_t code;
    const char* message; // empty: no box
};

TEST(InputChecks, SingleInputClampsRestoresAndWarns) {
    // With a maximum of 422.65 and one decimal, the bound rounded outwards is 422.7. Typing 422.7
    // therefore gives 422.65 with code 0, while 422.71 lies past it and is clamped with code -2. A
    // minimum of 0.24 works the other way: it rounds down to 0.2, so 0.2 is taken as 0.24.
    const SingleCase cases[] = {
        {"12.25", 0, 100, 3, "0.00", 12.25f, "12.25", 0, ""},
        {"400", -1e10f, 360, 3, "0.0", 360, "360.0", -2,
         "入力値は -10000000000～360 の範囲で指定してください"},
        {"0.1", 0.5f, 2, 1, "0.0", 0.5f, "0.5", -1, "入力値は 0.5～2 の範囲で指定してください"},
        {"12345678901.5", 0, 100, 3, "0.0", 3, "3.0", -3,
         "入力値は 0～100 の範囲で指定してください"},
        {"x1", 0, 100, 3.5f, "0.0", 3.5f, "3.5", -3, "入力値は 0～100 の範囲で指定してください"},
        // A bound worked out in single precision lies a hair off the number the message writes:
        // that number is in the range the user is told, and is taken as the bound.
        {"422.6", 0, (1 - 0.57740003f) * 2000 / 2, 3, "####0.0", (1 - 0.57740003f) * 2000 / 2,
         "422.6", 0, ""},
        {"0.3333333", 1.0f / 3, 2, 1, "0.0000", 1.0f / 3, "0.3333", 0, ""},
        {"422.61", 0, (1 - 0.57740003f) * 2000 / 2, 3, "####0.0", (1 - 0.57740003f) * 2000 / 2,
         "422.6", -2, "入力値は 0～422.6 の範囲で指定してください"},
        // The bound as the field's format shows it, rounded outwards, read again is the bound.
        {"422.7", 0, 422.65f, 3, "####0.0", 422.65f, "422.7", 0, ""},
        {"0.2", 0.24f, 2, 1, "0.0", 0.24f, "0.2", 0, ""},
        {"422.71", 0, 422.65f, 3, "####0.0", 422.65f, "422.7", -2,
         "入力値は 0～422.65 の範囲で指定してください"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const bool warned = *c.message != 0;
        tltest::MessageBoxScript boxes(warned ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        QLineEdit box(c.text);
        float previous = c.previous, minimum = c.minimum, maximum = c.maximum;
        QString format = c.format;
        uint32_t owner = 9;
        // Compares within a few units in the last place, as some bounds are themselves computed in
        // single precision.
        EXPECT_FLOAT_EQ(QW_MAIN::CheckSingleInput(box, previous, minimum, maximum, format, owner),
                        c.expected);
        EXPECT_EQ(box.text(), QString(c.shown));
        EXPECT_EQ(QW_MAIN::GetInputCheckResult(), c.code);
        ASSERT_EQ(boxes.requests().size(), warned ? 1u : 0u);
        if (warned) {
            EXPECT_EQ(boxes.requests().front().text, c.message);
            EXPECT_EQ(boxes.requests().front().title, kTitle);
        }
    }
}

TEST(InputChecks, NoOwnerTakesTheMainWindowInTheCallersVariable) {
    // 77 is the fallback owner, used because the caller passes 0. The -1 typed below the minimum
    // forces a message, so the owner can be checked both there and in the variable.
    QW_MAIN::SetOwnerWindowResolver(nullptr, 77);
    tltest::MessageBoxScript boxes({1});
    QLineEdit box("-1");
    int32_t previous = 5, minimum = 0, maximum = 10;
    uint32_t owner = 0;
    QW_MAIN::CheckLongInput(box, previous, minimum, maximum, owner);
    EXPECT_EQ(owner, 77u);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests().front().owner, 77u);
    // The fallback is kept outside the test, so it is put back to 0 for those that follow.
    QW_MAIN::SetOwnerWindowResolver(nullptr, 0);
}

// A press on a button moves the focus out of the field first, and the check run there opens
// its message before the button sees the press: the message takes the release. The button
// still clicks once, on the value the check left in the field; a press with no message clicks
// once as well.
TEST(InputChecks, AButtonPressedPastTheRangeMessageStillClicksOnce) {
    // seen is the field's text at the moment of the click: 250 is clamped to 100, abc falls back
    // to the previous 7, and 50 stays.
    struct Row {
        const char* typed;
        const char* seen;
        size_t messages;
    };
    const Row rows[] = {{"250", "100", 1}, {"abc", "7", 1}, {"50", "50", 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit(QString::fromUtf8(r.typed));
        auto* ok = new QPushButton(QStringLiteral("OK"));
        layout->addWidget(field);
        layout->addWidget(ok);
        std::vector<QString> clicks;
        // Stores the text per click, so one comparison proves both that there was a single click
        // and that the check had already corrected the field.
        QObject::connect(ok, &QPushButton::clicked, [&] { clicks.push_back(field->text()); });
        // Runs the check while FocusOut is being delivered, which nests the message inside the
        // handling of the mouse press. Returning false lets the field still process the event
        // itself.
        struct Check : QObject {
            QLineEdit* field;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::FocusOut) {
                    int32_t previous = 7, minimum = 0, maximum = 100;
                    uint32_t owner = 1;
                    QW_MAIN::CheckLongInput(*field, previous, minimum, maximum, owner);
                }
                return false;
            }
        } check;
        check.field = field;
        field->installEventFilter(&check);
        window.show();
        window.activateWindow();
        // Focus needs an active window; without it the field would have no focus to lose, and the
        // check would never run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        size_t messages = 0;
        platform::ScopedMessageBoxResponder box([&](const platform::MessageBoxRequest&) {
            ++messages;
            // The release goes to the window's corner rather than to the button, so the button
            // gets none from the test in the rows with a message.
            QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(1, 1));
            return 1;
        });
        QTest::mousePress(ok, Qt::LeftButton);
        // Only the quiet row sends the button its release here, completing an ordinary click.
        if (r.messages == 0)
            QTest::mouseRelease(ok, Qt::LeftButton);
        // Two passes, so that events posted while the first one runs are also delivered before the
        // clicks are counted.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(messages, r.messages);
        EXPECT_EQ(clicks, std::vector<QString>{QString::fromUtf8(r.seen)});
        EXPECT_FALSE(ok->isDown());
    }
}

} // namespace
