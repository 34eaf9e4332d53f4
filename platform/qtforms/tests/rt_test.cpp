/*
 * Checks conversions, text and date functions, truth values, colours and the display answers of
 * the runtime. The conversion cases form one table: each holds a call that yields text, and Eval
 * turns a thrown runtime error into text as well, so that one string comparison covers results and
 * failures alike. The display test works on shared state, the current ScreenInfo, which it
 * replaces only through scoped objects and finally compares with what was there before.
 */
#include "qtforms/rt.h"
#include "qtforms/rt_screen.h"

#include <QDateTime>

#include "tltest/qt_print.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs one expression and writes its result, or "error N" for a run-time error.
QString Eval(const std::function<QString()>& f) {
    // The call has to run inside this try, which is why callers hand over a function and not a
    // finished value. Only rt::Error becomes text; an exception of another type passes through and
    // is not mistaken for an expected result.
    try {
        return f();
    } catch (const rt::Error& e) {
        return QStringLiteral("error %1").arg(e.Number());
    }
}
QString N(double v) {
    return QString::number(v, 'g', 17);
}

TEST(Runtime, ConversionsParsingAndFormatting) {
    // Month, day, hour, minute and second are all single digits, so each case shows the padding
    // with zeros. Month 3 and minute 5 differ, so reading mm as the wrong one shows: "hh:mm" must
    // give "09:05", not "09:03".
    const QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 4));
    // Building the table runs none of the calls. For "CInt 32767.5" the stored function throws
    // only when the loop below calls it through Eval, which gives "error 6"; for "CInt 2.5" it
    // returns 2 and N makes that "2".
    struct Case {
        const char* what;
        // The date cases capture t by reference, so these functions may be called only while this
        // test's t is alive.
        std::function<QString()> actual;
        // Either the formatted result or "error N", in UTF-8 since one date pattern carries a
        // Japanese prefix.
        const char* expected;
    } cases[] = {
        // Whole numbers: halves to even, overflow is error 6.
        {"CInt 2.5", [] { return N(rt::CInt(2.5)); }, "2"},
        {"CInt 3.5", [] { return N(rt::CInt(3.5)); }, "4"},
        {"CInt -2.5", [] { return N(rt::CInt(-2.5)); }, "-2"},
        {"CInt 32767.4", [] { return N(rt::CInt(32767.4)); }, "32767"},
        {"CInt 32767.5", [] { return N(rt::CInt(32767.5)); }, "error 6"},
        {"CInt -32768.5", [] { return N(rt::CInt(-32768.5)); }, "-32768"},
        {"CInt NaN", [] { return N(rt::CInt(std::nan(""))); }, "error 6"},
        {"CLng 2147483647.5", [] { return N(rt::CLng(2147483647.5)); }, "error 6"},
        {"CLng -1.5", [] { return N(rt::CLng(-1.5)); }, "-2"},
        {"CInt text", [] { return N(rt::CInt(QStringLiteral("1,000"))); }, "1000"},
        {"CInt bad text", [] { return N(rt::CInt(QStringLiteral("x1"))); }, "error 13"},
        {"Int -2.5", [] { return N(rt::Int(-2.5)); }, "-3"},
        {"Fix -2.5", [] { return N(rt::Fix(-2.5)); }, "-2"},
        // The leading number.
        {"Val 12.5", [] { return N(rt::Val("12.5")); }, "12.5"},
        {"Val blanks", [] { return N(rt::Val(" 1 2\t3 ")); }, "123"},
        {"Val 1,000", [] { return N(rt::Val("1,000")); }, "1"},
        {"Val exponent", [] { return N(rt::Val("  -3.5e2x")); }, "-350"},
        {"Val two points", [] { return N(rt::Val("1.2.3")); }, "1.2"},
        {"Val &HFF", [] { return N(rt::Val("&HFF")); }, "255"},
        {"Val &HFFFF", [] { return N(rt::Val("&hFFFF")); }, "-1"},
        {"Val &H10000", [] { return N(rt::Val("&H10000")); }, "65536"},
        {"Val &O17", [] { return N(rt::Val("&O17")); }, "15"},
        {"Val text", [] { return N(rt::Val("abc")); }, "0"},
        {"Val empty", [] { return N(rt::Val("")); }, "0"},
        {"CInt Val 12.5", [] { return N(rt::CInt(rt::Val("12.5"))); }, "12"},
        {"CInt Val 13.5", [] { return N(rt::CInt(rt::Val("13.5"))); }, "14"},
        // Whole-text numbers.
        {"IsNumeric 1,000", [] { return N(rt::IsNumeric("1,000")); }, "1"},
        {"IsNumeric blanks", [] { return N(rt::IsNumeric(" 7.5 ")); }, "1"},
        {"IsNumeric 1e3", [] { return N(rt::IsNumeric("1e3")); }, "1"},
        {"IsNumeric &H1F", [] { return N(rt::IsNumeric("&H1F")); }, "1"},
        {"IsNumeric empty", [] { return N(rt::IsNumeric("")); }, "0"},
        {"IsNumeric sign", [] { return N(rt::IsNumeric("-")); }, "0"},
        {"IsNumeric 1.2.3", [] { return N(rt::IsNumeric("1.2.3")); }, "0"},
        {"IsNumeric 12a", [] { return N(rt::IsNumeric("12a")); }, "0"},
        {"IsNumeric ,1", [] { return N(rt::IsNumeric(",1")); }, "0"},
        // Number patterns: the shown digit rounds half away from zero.
        {"0 of 2.5", [] { return rt::Format(2.5, "0"); }, "3"},
        {"0 of -2.5", [] { return rt::Format(-2.5, "0"); }, "-3"},
        {"0.0 of 0.25", [] { return rt::Format(0.25, "0.0"); }, "0.3"},
        {"0.00 of 1.005", [] { return rt::Format(1.005, "0.00"); }, "1.01"},
        {"0.00 of -0.001", [] { return rt::Format(-0.001, "0.00"); }, "0.00"},
        {"####0.00 of 5", [] { return rt::Format(5.0, "####0.00"); }, "5.00"},
        {"####0.00 of 123456.789", [] { return rt::Format(123456.789, "####0.00"); }, "123456.79"},
        {"####0.0000 double", [] { return rt::Format(1234.5678, "####0.0000"); }, "1234.5678"},
        {"####0.0000 single", [] { return rt::Format(1234.5678f, "####0.0000"); }, "1234.5680"},
        {"0.0###### of 1/3", [] { return rt::Format(1.0 / 3, "0.0######"); }, "0.3333333"},
        {"0.0###### of 2", [] { return rt::Format(2.0, "0.0######"); }, "2.0"},
        {"0.0###### single 0.1", [] { return rt::Format(0.1f, "0.0######"); }, "0.1"},
        {"#### of 0", [] { return rt::Format(0.0, "####"); }, ""},
        {"#### of 12345", [] { return rt::Format(12345.0, "####"); }, "12345"},
        {"00 of 7", [] { return rt::Format(7, "00"); }, "07"},
        {"literal blanks", [] { return rt::Format(12, "   ###0"); }, "   12"},
        {"groups", [] { return rt::Format(1234567.0, "##,###,###"); }, "1,234,567"},
        {"short groups", [] { return rt::Format(12000, "#,##"); }, "12,000"},
        {"groups of 0", [] { return rt::Format(0.0, "##,###,###"); }, ""},
        {"groups of text", [] { return rt::Format(QStringLiteral("abc"), "##,###,###"); }, "abc"},
        {"#0.0###", [] { return rt::Format(3.14159, "#0.0###"); }, "3.1416"},
        {".00 keeps the whole part", [] { return rt::Format(12.5, ".00"); }, "12.50"},
        {"general", [] { return rt::Format(1000.0) + "|" + rt::Format(0.5); }, "1000|0.5"},
        // Date patterns: mm after hh is minutes.
        {"date and time", [&] { return rt::Format(t, "yyyy/mm/dd hh:mm:ss"); },
         "2026/03/07 09:05:04"},
        {"with prefix", [&] { return rt::Format(t, "動作ログ：yyyy/mm/dd hh:mm:ss"); },
         "動作ログ：2026/03/07 09:05:04"},
        {"compact date", [&] { return rt::Format(t, "yyyymmdd"); }, "20260307"},
        {"compact time", [&] { return rt::Format(t, "hhnnss"); }, "090504"},
        {"hh:mm", [&] { return rt::Format(t, "hh:mm"); }, "09:05"},
        // Date serials.
        {"serial", [&] { return N(rt::DateSerialOf(QDateTime(QDate(2000, 1, 1), QTime(6, 0)))); },
         "36526.25"},
        {"before the epoch",
         [&] { return N(rt::DateSerialOf(QDateTime(QDate(1899, 12, 29), QTime(6, 0)))); }, "-1.25"},
        {"from serial", [&] { return rt::Format(rt::FromDateSerial(-1.25), "yyyy/mm/dd hh:nn"); },
         "1899/12/29 06:00"},
        {"round trip",
         [&] { return rt::Format(rt::FromDateSerial(rt::DateSerialOf(t)), "yyyymmdd hhnnss"); },
         "20260307 090504"},
        // 1-based strings.
        {"Mid", [] { return rt::Mid("abcdef", 2, 3); }, "bcd"},
        {"Mid past end", [] { return rt::Mid("abc", 5); }, ""},
        {"Mid start 0", [] { return rt::Mid("abc", 0); }, "error 5"},
        {"Left long", [] { return rt::Left("abc", 5); }, "abc"},
        {"Right", [] { return rt::Right("abcdef", 2); }, "ef"},
        {"InStr", [] { return N(rt::InStr("abcabc", "c")); }, "3"},
        {"InStr from", [] { return N(rt::InStr(4, "abcabc", "c")); }, "6"},
        {"InStr empty", [] { return N(rt::InStr("abc", "")); }, "1"},
        {"InStr absent", [] { return N(rt::InStr("abc", "x")); }, "0"},
        {"Len", [] { return N(rt::Len(QStringLiteral("表ソa"))); }, "3"},
        {"TrimAtNull", [] { return rt::TrimAtNull(QString::fromUtf16(u"ab\0cd", 5)); }, "ab"},
    };
    // A mismatch is reported under the name of its case and the loop goes on, so one run shows
    // every case that differs.
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.actual), QString::fromUtf8(c.expected)) << c.what;
}

// A truth value is a 16-bit integer where any nonzero value counts as true, and colours are
// integers with red in the lowest byte.
TEST(Runtime, TruthAndColours) {
    // True is -1, all bits set, so that inverting its bits gives 0, which is false.
    EXPECT_EQ(rt::Truth(true).Value(), -1);
    // Not inverts bits and does not test for zero: 1 becomes -2, which is still nonzero. Code that
    // treats Not as a logical negation goes wrong for true values other than -1.
    rt::Truth one(int16_t(1));
    EXPECT_EQ(rt::Not(one).Value(), -2); // Not 1 is still true
    EXPECT_TRUE(static_cast<bool>(rt::Not(one)));
    EXPECT_FALSE(static_cast<bool>(rt::Not(rt::Truth(true))));
    // Equal channels cannot show their order; this case checks only that each 87, hex 57, lands in
    // a byte of its own.
    EXPECT_EQ(rt::RGB(87, 87, 87), 0x575757);
    // Here the order shows: 255 in the lowest byte is pure red. In the next check red 1, green 2
    // and blue 3 give 3 * 65536 + 2 * 256 + 1, which is 0x030201.
    EXPECT_EQ(rt::ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(rt::FromQColor(QColor(1, 2, 3)), 0x030201);
}

} // namespace

// What the display answers, as a test sets it: twips per pixel and the point size that keeps a
// text's pixels by dots per inch, the free area defaulting to the whole screen, and the answers
// a test set given back when it ends.
TEST(Runtime, ScreenAnswersByResolution) {
    // Twips per pixel are 1440 / dpi, rounded: 120 dpi gives 12, and 95.6 gives 15.06, so 15. Nine
    // points become 9 * 96 / dpi: at 120 dpi 7.2, so 7, and at 72 dpi 12. The 95.6 row shows that
    // a display slightly off 96 still counts as the design resolution.
    const struct {
        double dpi;
        int twips, ninePoints;
        bool design;
    } displays[] = {{96, 15, 9, true},
                    {120, 12, 7, false},
                    {144, 10, 6, false},
                    {72, 20, 12, false},
                    {95.6, 15, 9, true}};
    // Taken before the first replacement, as the last two checks need the state that the scoped
    // objects must give back.
    const rt::ScreenInfo before = rt::Screen();
    for (const auto& d : displays) {
        rt::ScreenInfo info;
        info.bitsPixel = 8;
        info.dpiX = info.dpiY = d.dpi;
        info.size = {1024, 600};
        // Lives for one pass of the loop, so each display is taken back before the next is set and
        // the replacements do not pile up.
        rt::ScopedScreenInfo screen(info);
        EXPECT_EQ(rt::ScreenTwipsPerPixelX(), d.twips) << d.dpi;
        EXPECT_EQ(rt::ScreenTwipsPerPixelY(), d.twips) << d.dpi;
        EXPECT_EQ(rt::ScreenFontPoints(9), d.ninePoints) << d.dpi;
        EXPECT_EQ(rt::ScreenAtDesignDpi(), d.design) << d.dpi;
        EXPECT_EQ(rt::ScreenBitsPixel(), 8);
        EXPECT_EQ(rt::ScreenWorkArea(), QRect(0, 0, 1024, 600));
    }
    // A point size never falls to nothing, however fine the display.
    rt::ScreenInfo fine;
    // At this density one point would scale to 96 / 1440, about 0.07, which rounds to 0; the
    // expected answer is the lower limit of 1.
    fine.dpiY = 1440;
    fine.size = {640, 480};
    {
        // The inner block ends this object's life before the checks that follow it; without the
        // block they would still see the 640 by 480 display.
        rt::ScopedScreenInfo screen(fine);
        EXPECT_EQ(rt::ScreenFontPoints(1), 1);
    }
    // Both fields were changed above, so finding the old values shows that the nested lifetimes
    // unwound fully.
    EXPECT_EQ(rt::Screen().size, before.size);
    EXPECT_EQ(rt::Screen().dpiY, before.dpiY);
}
