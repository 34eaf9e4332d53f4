// The arrangement without a window: the settings-file readers and "arrange.ini" with broken
// input, the lookups of the shipped definitions, the list the palette's settings make, colour
// parameters, the pipeline's library calls and step texts through a recording stand-in of the
// effects library, missing and unreadable images through the library itself, and the preview's
// save and print.
#include "output/ArrangePaletteControl.h"
#include "output/ILPreviewDialog.h"
#include "output/ILUtil.h"
#include "output/QW_Thumb.h"
#include "shell/RegText.h"
#include "shell/ShellState.h"
#include "ui/SliderControl.h"

#include "app/OpenningForm.h"
#include "shell/KxRegistClass.h"
#include "shell/qw_main/app_log.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <controls/CMB3DCR3.h>
#include <qtforms/CommonDialogs.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>

#include <gtest/gtest.h>
#include <tltest/responders.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QLabel>
#include <QRadioButton>
#include <QCheckBox>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

using namespace tessaline;

namespace {

// The text goes through acp::Encode, so a two-byte character costs two bytes on disk, which the
// length limits checked below depend on. A failed ASSERT in a void helper returns from the helper
// alone; the calling test runs on.
void WriteCp932(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string bytes = acp::Encode(text.toStdString());
    f.write(bytes.data(), qint64(bytes.size()));
}

TEST(IniReaders, ReadTheCurrentFileWithWindowsRules) {
    // The current settings file is state of ILUtil that outlives a test. It has to be cleared
    // first, or the next check would read whatever file an earlier test opened.
    ILUtil::ResetIniForTests();
    EXPECT_FALSE(ILUtil::ReadIniList(QStringLiteral("A"), QString())) << "no file named yet";
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("t.ini"));
    // 600 two-byte characters make 1200 bytes, well beyond what GetIniString hands back in one
    // read.
    const QString long600 = QString(600, u'あ');
    WriteCp932(ini, QStringLiteral("[A]\r\nGroupNum=\r\nCount=3\r\nLong=") + long600 +
                        QStringLiteral("\r\n[B]\r\nGroupNum=3\r\n"));
    // A failed open must not leave an older file answering: after it GetIniInt gives the default
    // and ReadIniList finds nothing.
    EXPECT_FALSE(ILUtil::OpenIniFile(dir.filePath(QStringLiteral("missing.ini"))));
    EXPECT_EQ(ILUtil::GetIniInt(QStringLiteral("A"), QStringLiteral("Count"), 0), 0);
    EXPECT_FALSE(ILUtil::ReadIniList(QStringLiteral("A"), QStringLiteral("Count")));
    EXPECT_TRUE(ILUtil::OpenIniFile(ini));
    // GroupNum stands in [A] without a value and counts as not found, while the same key in [B]
    // holds 3 and is found. An empty key asks for the section alone, an empty section with an
    // empty key for the file as a whole, so "C" with no key fails. Names match whatever their
    // case, as "a/count" shows.
    struct Case {
        const char* section;
        const char* key;
        bool found;
    } lists[] = {{"A", "GroupNum", false}, {"B", "GroupNum", true}, {"A", "", true},
                 {"", "", true},           {"C", "", false},        {"a", "count", true}};
    for (const Case& c : lists)
        EXPECT_EQ(ILUtil::ReadIniList(QString::fromLatin1(c.section), QString::fromLatin1(c.key)),
                  c.found)
            << c.section << "/" << c.key;
    // The default 7 differs from the stored 3, so the 3 can only have come from the file.
    EXPECT_EQ(ILUtil::GetIniInt(QStringLiteral("A"), QStringLiteral("Count"), 7), 3);
    // A missing key returns the caller's default untouched, commas included; the reader does not
    // interpret it.
    EXPECT_EQ(ILUtil::GetIniString(QStringLiteral("A"), QStringLiteral("Missing"),
                                   QStringLiteral("-1,-1,-1")),
              QStringLiteral("-1,-1,-1"));
    // 511 CP932 bytes of two-byte characters: 255 of them.
    EXPECT_EQ(ILUtil::GetIniString(QStringLiteral("A"), QStringLiteral("Long"), QString()),
              QString(255, u'あ'));
    // The text is cut at the first embedded null, so "ab", null, "cd" becomes "ab". Text without a
    // null comes back whole.
    EXPECT_EQ(ILUtil::TrimAtNull(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")),
              QStringLiteral("ab"));
    EXPECT_EQ(ILUtil::TrimAtNull(QStringLiteral("abc")), QStringLiteral("abc"));
}

// A hold answers from the file as it was when the hold began; a file opened during it, and the
// file after it, are read afresh.
TEST(IniReaders, AHoldReadsTheCurrentFileOnce) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("t.ini"));
    const QString other = dir.filePath(QStringLiteral("o.ini"));
    WriteCp932(ini, QStringLiteral("[A]\r\nCount=3\r\nName=first\r\n"));
    WriteCp932(other, QStringLiteral("[A]\r\nCount=9\r\n"));
    ASSERT_TRUE(ILUtil::OpenIniFile(ini));
    {
        // The hold lasts as long as this object, so the inner braces decide when the file on disk
        // counts again.
        const ILUtil::HeldIniFile hold;
        // The file now says 5 and "second" on disk, yet the two reads below must still give 3 and
        // "first".
        WriteCp932(ini, QStringLiteral("[A]\r\nCount=5\r\nName=second\r\n"));
        EXPECT_EQ(ILUtil::GetIniInt(QStringLiteral("A"), QStringLiteral("Count"), 0), 3);
        EXPECT_EQ(ILUtil::GetIniString(QStringLiteral("A"), QStringLiteral("Name"), QString()),
                  QStringLiteral("first"));
        // A key the held copy lacks still falls back to the caller's default.
        EXPECT_EQ(ILUtil::GetIniString(QStringLiteral("A"), QStringLiteral("None"),
                                       QStringLiteral("d")),
                  QStringLiteral("d"));
        // The hold belongs to the file that was current when it began. Another file opened
        // meanwhile is not held: its count reads 9, and 10 straight after the rewrite.
        ASSERT_TRUE(ILUtil::OpenIniFile(other));
        EXPECT_EQ(ILUtil::GetIniInt(QStringLiteral("A"), QStringLiteral("Count"), 0), 9);
        WriteCp932(other, QStringLiteral("[A]\r\nCount=10\r\n"));
        EXPECT_EQ(ILUtil::GetIniInt(QStringLiteral("A"), QStringLiteral("Count"), 0), 10);
        // The first file is made current again before the hold ends, so the reads after the block
        // ask it and not the other one. They must see 5 and "second", the contents written during
        // the hold.
        ASSERT_TRUE(ILUtil::OpenIniFile(ini));
    }
    EXPECT_EQ(ILUtil::GetIniInt(QStringLiteral("A"), QStringLiteral("Count"), 0), 5);
    EXPECT_EQ(ILUtil::GetIniString(QStringLiteral("A"), QStringLiteral("Name"), QString()),
              QStringLiteral("second"));
}

TEST(ArrangeIni, BrokenFilesGiveWhatTheyHoldAndNoMore) {
    QTemporaryDir dir;
    // One palette serves all the cases, so each load must replace the groups of the load before.
    // The negative count shows it: it comes right after a load of 1000 groups and must leave none.
    ArrangePaletteControl palette;
    // The counts in the file decide how many entries are made, not the sections present.
    // ArrangeNum=3 gives three buttons though [Button11] is the one section there is, and
    // ParamNum=4 gives four parameters though Param1 alone is written. GroupNum is held between 0
    // and 1000: 99999999 gives 1000 and -5 gives 0.
    struct Case {
        const char* what;
        QString text;
        size_t groups;
        // The list may be shorter than the number of groups; groups beyond its end are not checked
        // for their buttons.
        std::vector<size_t> buttons;
        int params; // of the first button, -1 when there is none
    } cases[] = {
        {"no file", QString(), 0, {}, -1},
        {"no GroupNum", QStringLiteral("[ArrangePalette]\r\nOther=1\r\n"), 0, {}, -1},
        {"missing group sections", QStringLiteral("[ArrangePalette]\r\nGroupNum=2\r\n"), 2, {0, 0},
         -1},
        {"counts beyond the keys",
         QStringLiteral("[ArrangePalette]\r\nGroupNum=1\r\n[Group1]\r\nCaption=輪郭線\r\n"
                        "ArrangeNum=3\r\n[Button11]\r\nCommand=OUTLINE\r\nType=1\r\nParamNum=4\r\n"
                        "Param1=1\r\n"),
         1, {3}, 4},
        {"a huge count", QStringLiteral("[ArrangePalette]\r\nGroupNum=99999999\r\n"), 1000, {}, -1},
        {"a negative count", QStringLiteral("[ArrangePalette]\r\nGroupNum=-5\r\n"), 0, {}, -1},
        {"a 600-character caption",
         QStringLiteral("[ArrangePalette]\r\nGroupNum=1\r\n[Group1]\r\nCaption=") + QString(600, u'x') +
             QStringLiteral("\r\nArrangeNum=0\r\n"),
         1, {0}, -1},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.what) + QStringLiteral(".ini"));
        // A null text, unlike an empty one, means that no file is written, so the load below meets
        // a path that does not exist.
        if (!c.text.isNull())
            WriteCp932(path, c.text);
        palette.LoadArrangeIni(path);
        // This has to be an ASSERT, since the lines below index into Groups and would read out of
        // bounds if the count were wrong.
        ASSERT_EQ(palette.Groups.size(), c.groups) << c.what;
        for (size_t g = 0; g < c.buttons.size(); ++g)
            EXPECT_EQ(palette.Groups[g].Buttons.size(), c.buttons[g]) << c.what;
        if (c.params >= 0) {
            const ArrangeButton& b = palette.Groups[0].Buttons[0];
            EXPECT_EQ(b.Params.size(), c.params) << c.what;
            EXPECT_EQ(b.Params.value(0), QStringLiteral("1"));
            EXPECT_EQ(b.Params.value(3), QString()) << "a missing key reads empty";
            EXPECT_EQ(b.Kind, 1);
        }
        // "a 6" matches the caption case alone; the other names beginning with "a " go on with
        // "huge" and "negative".
        if (QString::fromLatin1(c.what).startsWith(u"a 6")) {
            // The 600 one-byte characters are cut at 511, the same byte limit that leaves 255
            // two-byte characters in the reader's test.
            EXPECT_EQ(palette.Groups[0].Caption.size(), 511);
        }
    }
}

TEST(ArrangeIni, TheShippedDefinitionsHoldEveryEntryThePaletteLooksUp) {
    ArrangePaletteControl palette;
    // TL_SOURCE_DATA must be a string literal, as it is joined with the rest of the path at
    // compile time.
    palette.LoadArrangeIni(QStringLiteral(TL_SOURCE_DATA "Arrange/arrange.ini"));
    ArrangeButton b;
    // Three art commands at three levels make nine lookups. A definition missing from the shipped
    // file would leave the palette's setting without an entry to pick.
    for (const char* art : {"PAINTS", "COLORPENCIL", "STIPPLE"})
        for (int level = 1; level <= 3; ++level)
            EXPECT_TRUE(palette.FindArrangeButton(QStringLiteral("アート効果"), QString::fromLatin1(art),
                                                  level, b))
                << art << level;
    for (int level = 1; level <= 3; ++level)
        EXPECT_TRUE(palette.FindArrangeButton(QStringLiteral("輪郭線"), QStringLiteral("OUTLINE"),
                                              level, b));
    EXPECT_TRUE(palette.FindArrangeButton(QStringLiteral("コントラスト"), QStringLiteral("CONTRAST"),
                                          1, b));
    EXPECT_FALSE(palette.FindArrangeButton(QStringLiteral("アート効果"), QStringLiteral("paints"), 1, b))
        << "commands compare with their case";
}

// The sliders' tips name the value the thumb stands at; the art sliders start at 1.
TEST(ArrangePalette, SliderTipsNameTheirValues) {
    ArrangePaletteControl palette;
    palette.InitConrol();
    // The contrast sliders run from 0 to 10 with 5 as the neutral middle, and the tip shows the
    // distance from it: 0 reads -5, 4 reads -1 and 10 reads +5. The outline slider does have a 0,
    // which means none.
    struct Case {
        SliderControl* slider;
        int32_t value;
        const char* tip;
    } cases[] = {
        {&palette.ArtEffectSlider(0), 1, "弱"},     {&palette.ArtEffectSlider(1), 2, "中"},
        {&palette.ArtEffectSlider(2), 3, "強"},     {palette.OutlineSlider, 0, "なし"},
        {palette.OutlineSlider, 3, "強"},           {&palette.ContrastSlider(0), 0, "暗い(-5)"},
        {&palette.ContrastSlider(0), 5, "標準"},    {&palette.ContrastSlider(1), 10, "強い(+5)"},
        {&palette.ContrastSlider(1), 4, "弱い(-1)"},
    };
    for (const Case& c : cases) {
        // Setting the value from code must renew the tip as well; no drag or mouse event takes
        // place here.
        c.slider->SetValue(c.value);
        EXPECT_EQ(c.slider->ToolTipText(), QString::fromUtf8(c.tip))
            << c.slider->objectName().toStdString() << " at " << c.value;
    }
}

// The size inputs as a user meets them: the resolution list fills and locks its text, typed
// values outside an input's range are put back to the bound with the range message, the aspect
// lock carries the other side along, the notice names the screen when the output is larger.
// An input the user may type into has the desktop's window background, a locked one the
// palette's grey; the owner may set either colour before InitConrol.
TEST(ArrangePalette, AnEditableInputHasTheDesktopsWindowBackground) {
    // The desktop's palette is put back however the test ends.
    struct DesktopPalette {
        // The member initialiser runs before the constructor's body, so this holds the palette as
        // it was before the change below.
        QPalette before = QApplication::palette();
        DesktopPalette() {
            QPalette desktop = before;
            // Red 10, green 20 and blue 30 are 0x0A, 0x14 and 0x1E. With red in the low byte they
            // make 0x1E140A, the colour the default case expects.
            desktop.setColor(QPalette::Base, QColor(10, 20, 30));
            QApplication::setPalette(desktop);
        }
        // A destructor does the restoring because a failed ASSERT leaves the test early and would
        // skip any statement at its end.
        ~DesktopPalette() { QApplication::setPalette(before); }
    } desktop;
    struct Case {
        const char* name;
        int32_t set; // -1: the default
        int32_t editable;
    };
    const Case cases[] = {{"default", -1, 0x1E140A}, {"set by the owner", 0x00FFFF, 0x00FFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrangePaletteControl palette;
        // The owner's colour has to be set before InitConrol and must survive it; without one, the
        // desktop's Base colour is taken.
        if (c.set >= 0)
            palette.SetTextEnableColor(c.set);
        palette.InitConrol();
        EXPECT_EQ(palette.TextEnableColor(), c.editable);
        // Entry 1 turns to the size in pixels. There entry 8 of the pixel list frees the width for
        // typing, and entry 0 locks it again.
        palette.SizeOptionCombo(0).ChooseEntry(1);
        palette.SizeByPixelCombo->ChooseEntry(8);
        ASSERT_FALSE(palette.WidthText->isReadOnly());
        // name() gives the colour as "#rrggbb" in lower case, the form looked for in the style
        // sheet.
        const QColor shown = rt::ToQColor(c.editable);
        EXPECT_TRUE(palette.WidthText->styleSheet().contains(shown.name())) << palette.WidthText->styleSheet().toStdString();
        palette.SizeByPixelCombo->ChooseEntry(0);
        ASSERT_TRUE(palette.WidthText->isReadOnly());
        EXPECT_TRUE(palette.WidthText->styleSheet().contains(QStringLiteral("#9c9c9c")));
    }
}

TEST(ArrangePalette, TheSizeInputsKeepTheirRangesAndTheNoticeNamesTheScreen) {
    ArrangePaletteControl palette;
    palette.InitConrol();
    // A fixed screen size keeps the notice about larger output independent of the machine the test
    // runs on.
    palette.SetScreenSize(1920, 1080);
    // setText clears the modified mark of a QLineEdit, so it is set again by hand to make the text
    // count as typed. Return then commits it, which sets off the range check.
    auto type = [](QLineEdit* box, const char* text) {
        box->setText(QString::fromUtf8(text));
        box->setModified(true);
        QTest::keyClick(box, Qt::Key_Return);
    };

    // By sheet: A4 portrait, where the top and bottom margins share the sheet's 297 mm.
    palette.SizeOptionCombo(0).ChooseEntry(0);
    EXPECT_TRUE(palette.SizeBase(0).isVisibleTo(&palette));
    EXPECT_FALSE(palette.SizeBase(1).isVisibleTo(&palette));
    EXPECT_EQ(palette.SizeOptionCombo(1).ListIndex(), 0) << "both size lists follow";
    // Entry 4 is A4, and orientation 1 below is portrait, so the height to be shared by the
    // margins is 297 mm.
    palette.SheetSizeCombo->ChooseEntry(4);
    palette.OrientationOption(1).click();
    // Entry 3 leaves the resolution open to typing, the others lock it. Entry 0 is chosen right
    // after entry 2 so that its 125 cannot be text left over from before: the box showed 200.
    const struct {
        int16_t entry;
        const char* text;
        bool locked;
    } resolutions[] = {{3, "125", false}, {1, "72", true}, {2, "200", true}, {0, "125", true}};
    for (const auto& r : resolutions) {
        palette.DPICombo->ChooseEntry(r.entry);
        EXPECT_EQ(palette.DPIText->text(), QString::fromUtf8(r.text)) << r.entry;
        EXPECT_EQ(palette.DPIText->isReadOnly(), r.locked) << r.entry;
    }
    {
        // The script answers the range messages, so no modal box waits for a user. It holds three
        // answers, of which the two wrong inputs below use two.
        tltest::MessageBoxScript boxes({1, 1, 1});
        // The order matters: with margin 1 at 10, margin 0 has 297 - 10 = 287 mm left. The 300
        // typed next is therefore put back to 287, in the box as well as in Size.
        type(&palette.MarginText(1), "10");
        type(&palette.MarginText(0), "300");
        EXPECT_EQ(palette.MarginText(0).text(), QStringLiteral("287"));
        EXPECT_FLOAT_EQ(palette.Size.MarginMM(0), 287.0f);
        // The loop above ended on a locked entry; the resolution must be open again before 601 can
        // be typed into it.
        palette.DPICombo->ChooseEntry(3);
        type(palette.DPIText, "601");
        EXPECT_EQ(palette.Size.DPI(), 600);
        ASSERT_EQ(boxes.requests().size(), 2u);
        EXPECT_EQ(boxes.requests()[0].text, "入力値は 0～287 の範囲で指定してください");
        EXPECT_EQ(boxes.requests()[1].text, "入力値は 1～600 の範囲で指定してください");
    }

    // By pixels, typed, with the aspect lock on a 640 x 480 pane.
    palette.SizeOptionCombo(1).ChooseEntry(1);
    EXPECT_TRUE(palette.SizeBase(1).isVisibleTo(&palette));
    // The pane supplies the proportion the aspect lock keeps, here 640 to 480 or 4 to 3.
    palette.UpdatePersSize(640, 480);
    palette.SizeByPixelCombo->ChooseEntry(8);
    EXPECT_FALSE(palette.WidthText->isReadOnly());
    // click() toggles the box, so it is clicked only when it is off.
    if (!palette.FixedAspectRatioCheck->isChecked())
        palette.FixedAspectRatioCheck->click();
    {
        tltest::MessageBoxScript boxes({1});
        type(palette.WidthText, "5000");
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "入力値は 8～3000 の範囲で指定してください");
    }
    // The 5000 is put back to the upper bound 3000 first, and the locked side follows the
    // corrected value: 3000 x 480 / 640 = 2250, not a height worked out from 5000.
    EXPECT_EQ(palette.WidthText->text(), QStringLiteral("3000"));
    EXPECT_EQ(palette.HeightText->text(), QStringLiteral("2250"));
    // 3000 x 2250 is larger than the 1920 x 1080 screen, so the notice appears and names the
    // screen's size. The 1024 x 768 preset below fits, and the notice goes again.
    EXPECT_TRUE(palette.OpenGLMsgLabel(0).isVisibleTo(&palette));
    EXPECT_EQ(palette.OpenGLMsgLabel(1).text(), QStringLiteral("1920X1080"));
    palette.SizeByPixelCombo->ChooseEntry(5); // 1024 x 768
    EXPECT_TRUE(palette.WidthText->isReadOnly());
    EXPECT_FALSE(palette.OpenGLMsgLabel(0).isVisibleTo(&palette));

    // A pane size changes nothing of a fixed preset.
    palette.UpdatePersSize(400, 300);
    // The pane's new width is remembered beside the preset's, ready for a size that follows the
    // pane, while the output stays at 1024.
    EXPECT_EQ(palette.Size.width(), 1024);
    EXPECT_EQ(palette.Size.PersWidth(), 400);
}

// Leaving an input checks it whether or not it was typed in: a margin that a smaller sheet chosen
// since has made too large is put back within the new sheet, with the range message. A window
// coming up over the palette is no leaving.
TEST(ArrangePalette, LeavingAnInputChecksItEvenUnchanged) {
    ArrangePaletteControl palette;
    palette.InitConrol();
    // The focus events are sent by hand and handled at once, so the test needs no shown or active
    // window. The reason given for the focus going out is what tells a real leaving from a window
    // coming up.
    const auto leave = [](QLineEdit* box, Qt::FocusReason reason) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, reason);
        QApplication::sendEvent(box, &in);
        QApplication::sendEvent(box, &out);
    };
    palette.SizeOptionCombo(0).ChooseEntry(0);
    palette.SheetSizeCombo->ChooseEntry(4); // A4
    palette.OrientationOption(1).click();
    {
        // The script is empty: both values are within range, and no message is expected for them.
        tltest::MessageBoxScript boxes;
        // setText leaves the box unmodified, so the value below is taken over by the check on
        // leaving and not because the box counts as typed in.
        palette.MarginText(1).setText(QStringLiteral("10"));
        leave(&palette.MarginText(1), Qt::TabFocusReason);
        palette.MarginText(0).setText(QStringLiteral("287"));
        leave(&palette.MarginText(0), Qt::TabFocusReason);
        ASSERT_FLOAT_EQ(palette.Size.MarginMM(0), 287.0f);
        EXPECT_TRUE(boxes.requests().empty());
    }
    // Choosing a smaller sheet does not touch the margins by itself: 287 stays in force until the
    // input is left.
    palette.SheetSizeCombo->ChooseEntry(6); // A5, 210 mm high
    tltest::MessageBoxScript boxes({1});
    leave(&palette.MarginText(0), Qt::ActiveWindowFocusReason);
    EXPECT_FLOAT_EQ(palette.Size.MarginMM(0), 287.0f) << "another window came up: nothing left";
    // Now the check runs against the new sheet: 210 - 10 = 200 mm is the most margin 0 may have,
    // so 287 becomes 200.
    leave(&palette.MarginText(0), Qt::MouseFocusReason);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "入力値は 0～200 の範囲で指定してください");
    EXPECT_EQ(palette.MarginText(0).text(), QStringLiteral("200"));
    EXPECT_FLOAT_EQ(palette.Size.MarginMM(0), 200.0f);
}

// The orientation and aspect lock captions are pictures beside small option buttons and a check
// box; a click on a picture acts on its control.
TEST(ArrangePalette, TheCaptionPicturesBesideTheSizeControlsActOnThem) {
    ArrangePaletteControl palette;
    palette.InitConrol();
    // The pictures stand right of their controls without overlapping them: option 0 covers x 68 to
    // 80 and its picture begins at 82. If they overlapped, a click could reach the wrong widget.
    const struct {
        QWidget* control;
        QRect at;
    } places[] = {{&palette.OrientationOption(0), {68, 61, 13, 13}},
                  {&palette.OrientationOption(1), {124, 61, 13, 13}},
                  {&palette.OrientationImage(0), {82, 60, 29, 17}},
                  {&palette.OrientationImage(1), {140, 60, 29, 17}},
                  {palette.FixedAspectRatioCheck, {68, 87, 13, 13}},
                  {palette.FixedAspectRatioImage, {84, 88, 117, 13}}};
    for (const auto& p : places)
        EXPECT_EQ(p.control->geometry(), p.at) << p.control->objectName().toStdString();
    // The controls have no text of their own, as the pictures carry the captions. A picture has an
    // accessible name in its place.
    EXPECT_TRUE(palette.OrientationOption(0).text().isEmpty());
    EXPECT_TRUE(palette.FixedAspectRatioCheck->text().isEmpty());
    EXPECT_EQ(palette.OrientationImage(1).accessibleName(), QStringLiteral("縦"));

    palette.show();
    // Going 1, 0, 1 makes the second and third clicks change the choice, so both pictures are seen
    // to switch it and not merely to confirm it.
    for (int16_t i : {1, 0, 1}) {
        QTest::mouseClick(&palette.OrientationImage(i), Qt::LeftButton);
        EXPECT_TRUE(palette.OrientationOption(i).isChecked()) << i;
        EXPECT_FALSE(palette.OrientationOption(1 - i).isChecked()) << i;
        EXPECT_EQ(palette.Size.Orientation(), i);
    }
    palette.SizeOptionCombo(0).ChooseEntry(1);
    const bool locked = palette.FixedAspectRatioCheck->isChecked();
    // Two clicks turn the lock over and back again, so the check works from either starting state
    // and leaves the lock as it was.
    for (bool expect : {!locked, locked}) {
        QTest::mouseClick(palette.FixedAspectRatioImage, Qt::LeftButton);
        EXPECT_EQ(palette.FixedAspectRatioCheck->isChecked(), expect);
        EXPECT_EQ(palette.Size.FixedAspectRatio(), expect);
    }
}

// The settings are written straight into the palette's fields and InitConrol is not called;
// UpdateSelectedArrange needs just these fields and the loaded definitions. Entries come in a
// fixed order: art effect, outline, contrast.
TEST(ArrangeList, TheSettingsPickTheseEntries) {
    ArrangePaletteControl palette;
    palette.LoadArrangeIni(QStringLiteral(TL_SOURCE_DATA "Arrange/arrange.ini"));
    struct Case {
        const char* what;
        // Art 0 is no effect, 1 picks PAINTS and 3 picks STIPPLE. An outline of 0 adds no entry.
        // Brightness and contrast share one CONTRAST entry, which is there when brightness alone
        // differs from 0.
        int art, artLevel, outline, colour, bright, contrast;
        std::vector<const char*> commands;
    } cases[] = {
        {"nothing", 0, 1, 0, 0, 0, 0, {}},
        {"stipple 2 with a red outline", 3, 2, 1, 0x0000FF, 0, 0, {"STIPPLE", "OUTLINE"}},
        {"brightness only", 0, 1, 0, 0, -3, 0, {"CONTRAST"}},
        {"all three", 1, 3, 2, 0, 2, 5, {"PAINTS", "OUTLINE", "CONTRAST"}},
    };
    for (const Case& c : cases) {
        palette.ArtType = c.art;
        // The level is kept per art effect. All three are set alike here, so the case does not
        // depend on which of them is read.
        palette.ArtLevel = {c.artLevel, c.artLevel, c.artLevel};
        palette.OutlineLevel = c.outline;
        palette.OutlineColor = c.colour;
        palette.ContrastLevel = {c.bright, c.contrast};
        // The call returns the number of entries picked. It is asserted because the loop below
        // indexes the list by the expected length.
        ASSERT_EQ(palette.UpdateSelectedArrange(), int32_t(c.commands.size())) << c.what;
        for (size_t i = 0; i < c.commands.size(); ++i)
            EXPECT_EQ(palette.SelectedArrange[i].Command, QString::fromLatin1(c.commands[i])) << c.what;
    }
    palette.ArtType = 3;
    // The third effect is chosen and its level is 2. Reading the first effect's level by mistake
    // would give type "1" and fail the check below.
    palette.ArtLevel = {1, 2, 2};
    palette.OutlineLevel = 1;
    palette.OutlineColor = 0x0000FF;
    palette.ContrastLevel = {-3, 0};
    ASSERT_EQ(palette.UpdateSelectedArrange(), 3);
    EXPECT_EQ(palette.SelectedArrange[0].Type, QStringLiteral("2"));
    // Colours are held with red in the low byte, so 0x0000FF is pure red and is written "255,0,0".
    // The outline takes it for two of its parameters.
    EXPECT_EQ(palette.SelectedArrange[1].Params.value(2), QStringLiteral("255,0,0"));
    EXPECT_EQ(palette.SelectedArrange[1].Params.value(3), QStringLiteral("255,0,0"));
    // Brightness comes first and contrast second, as signed numbers around 0 and not as slider
    // positions.
    EXPECT_EQ(palette.SelectedArrange[2].Params, (QStringList{QStringLiteral("-3"), QStringLiteral("0")}));
    // The bytes are written from the low end up: 0x56 = 86, 0x34 = 52, 0x12 = 18.
    EXPECT_EQ(ArrangePaletteControl::ColorToRGBText(0x123456), QStringLiteral("86,52,18"));
}

TEST(ArrangeColours, ColourParameters) {
    // The second argument, 77, comes back for text that is no colour: too few parts, words, a
    // negative part or 40000. A part of 300 is lowered to 255 instead, and a fourth part is
    // ignored. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, together 2 + 4 *
    // 256 = 1026.
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {{"255,0,0", 255},     {"300,0,0", 255},        {"0,255,0", 0xFF00},
                 {"1,2,3,4", 0x030201}, {"255,0", 77},           {"red,green,blue", 77},
                 {"-1,0,0", 77},        {"40000,0,0", 77},       {"2.5,3.5,0", 2 + 4 * 256}};
    for (const Case& c : cases)
        EXPECT_EQ(ILUtil::ILUTL_ParseColor(QString::fromLatin1(c.text), 77), c.expected) << c.text;
}

// A recording stand-in of the effects library.
std::vector<std::string>& Calls() {
    // The recorder's lambdas capture nothing and write to this one list, so it is shared by all
    // tests in the process and must be cleared before a run whose calls are compared.
    static std::vector<std::string> calls;
    return calls;
}
// What the recorded save returns. Anything but 0 makes it refuse and write no file; SetUp puts it
// back to 0.
int32_t SaveResult = 0;
void Call(std::string s) { Calls().push_back(std::move(s)); }
ILUtil::EffectsLibrary Recorder() {
    ILUtil::EffectsLibrary l;
    l.BeginFiltering = [](int32_t) { Call("Begin"); return 0; };
    // The slot alone is recorded. The path differs from run to run with the temporary folder and
    // could not be compared with fixed text.
    l.AddImage = [](int32_t slot, const char*) { Call("AddImage " + std::to_string(slot)); return 0; };
    l.Binalize = [](int32_t t, uint32_t a, uint32_t b) {
        Call("Binalize " + std::to_string(t) + " " + std::to_string(a) + " " + std::to_string(b));
        return 0;
    };
    l.DropShadow = [](double angle, int32_t d, int32_t blur, uint32_t c) {
        // The angle is cut to a whole number, so a recorded angle of 45 says nothing about a
        // fraction.
        Call("DropShadow " + std::to_string(int(angle)) + " " + std::to_string(d) + " " +
             std::to_string(blur) + " " + std::to_string(c));
        return 0;
    };
    l.FindContoursLine = [](uint32_t c, int32_t w) {
        Call("Contours " + std::to_string(c) + " " + std::to_string(w));
        return 0;
    };
    l.DrawLineArrange = [](const double*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
        Call("DrawLineArrange");
        return 0;
    };
    // Only the level is recorded; the other two arguments go unseen, so a change in them would not
    // fail a test.
    l.WaterColorPaint = [](int32_t level, int32_t, int32_t) {
        Call("WaterColorPaint " + std::to_string(level));
        return 0;
    };
    l.LineDrawing = [](int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t shade) {
        Call("LineDrawing " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) +
             " " + std::to_string(d) + " " + std::to_string(e) + " " + std::to_string(shade));
        return 0;
    };
    l.SaveFilteringImg = [](const char* path, int32_t) {
        // The call is recorded before the result is looked at, so a refused save appears in the
        // list too.
        Call("Save");
        if (SaveResult != 0)
            return SaveResult;
        // A real picture is written, so the tests can tell by the file itself whether a save took
        // place.
        QImage(4, 4, QImage::Format_RGB888).save(QString::fromUtf8(path), "BMP");
        return 0;
    };
    l.EndFiltering = [] { Call("End"); return 0; };
    l.CompositionImg = [](int32_t) { Call("Composition"); return 0; };
    l.ClearFilter = [](int32_t) { Call("Clear"); return 0; };
    l.GetImage = [](int32_t, const char*) { Call("GetImage"); return 0; };
    l.SetFilterOption = [](int32_t t, int32_t v) {
        Call("Option " + std::to_string(t) + " " + std::to_string(v));
        return 0;
    };
    l.ContrastBrightness = [](int32_t c, int32_t b, float, int32_t) {
        Call("Contrast " + std::to_string(c) + " " + std::to_string(b));
        return 0;
    };
    return l;
}

ArrangeItem Entry(const char* command, QStringList params) {
    ArrangeItem e;
    e.Kind = 1;
    e.Command = QString::fromLatin1(command);
    // The count has to be taken before params is moved from in the next line; afterwards its size
    // could no longer be relied on.
    e.ParamNum = int32_t(params.size());
    e.Params = std::move(params);
    return e;
}

class Pipeline : public ::testing::Test {
protected:
    void SetUp() override {
        library = Recorder();
        // ILUtil is given the address of the fixture's own member, so a test can alter the library
        // afterwards and the next run sees it. For the same reason TearDown must take the pointer
        // back before the member is destroyed.
        ILUtil::SetEffectsLibraryForTests(&library);
        Calls().clear();
        SaveResult = 0;
        // The normal image exists and the result file does not, so a first run has no old picture
        // to remove.
        normal = dir.filePath(QStringLiteral("src.bmp"));
        QImage(4, 4, QImage::Format_RGB888).save(normal, "BMP");
        result = dir.filePath(QStringLiteral("dst.bmp"));
    }
    void TearDown() override { ILUtil::SetEffectsLibraryForTests(nullptr); }
    // Runs a list with default settings on one real normal image and a mask path where no file is
    // ever made. The missing mask is skipped, which is why "AddImage 0" is the one registration
    // the tests expect.
    int32_t Run(const std::vector<ArrangeItem>& list) {
        BinalizeSettings b;
        DropShadowSettings d;
        LineSettings l;
        ArtSettings a;
        return ILUtil::ILUTL_SaveArrangeImage(list, {normal, dir.filePath(QStringLiteral("none.bmp"))},
                                              {result}, b, d, l, a);
    }
    QTemporaryDir dir;
    ILUtil::EffectsLibrary library;
    QString normal, result;
};

// The full call list is compared, so an extra, missing or misplaced call fails. Without an art
// effect a run ends its drawing with Composition; where an art effect runs, that effect comes last
// and there is no Composition.
TEST_F(Pipeline, EntriesBecomeTheseLibraryCalls) {
    // Parameters are translated on the way: BINALIZE turns "junk" into white, 16777215, and
    // "0,0,255" into 255 * 65536 = 16711680. COLORPENCIL's third parameter 3 gives a last argument
    // of 2, and 1 gives 1. PAINTS 3 calls the library with level 4. CONTRAST 5 and 5 arrive as 64
    // and 128, so its two values are scaled differently.
    struct Case {
        const char* what;
        // With two art entries the earlier is dropped: PAINTS, CONTRAST, STIPPLE give no
        // WaterColorPaint, and STIPPLE waits until the contrast is done. An outline of level 0
        // draws no contour but still sets its two options, and an unknown kind of stroke is passed
        // over without failing the run.
        std::vector<ArrangeItem> list;
        std::vector<std::string> calls; // between AddImage 0 and Save
    } cases[] = {
        {"empty list", {}, {"Composition"}},
        {"contrast 5 5", {Entry("CONTRAST", {"5", "5"})}, {"Contrast 64 128", "Composition"}},
        {"binalize", {Entry("BINALIZE", {"100", "junk", "0,0,255"})},
         {"Binalize 100 16777215 16711680", "Composition"}},
        {"pencil P3 3", {Entry("COLORPENCIL", {"45", "12", "3", "8", "4"})},
         {"LineDrawing 45 12 3 8 4 2"}},
        {"pencil P3 1", {Entry("COLORPENCIL", {"45", "12", "1", "8", "4"})},
         {"LineDrawing 45 12 1 8 4 1"}},
        {"paints 3", {Entry("PAINTS", {"3", "3", "3"})}, {"WaterColorPaint 4"}},
        {"two art entries, the later runs last",
         {Entry("PAINTS", {"3", "3", "3"}), Entry("CONTRAST", {"0", "0"}),
          Entry("STIPPLE", {"0", "3", "2", "14", "1"})},
         {"Contrast 0 0", "LineDrawing 0 3 2 14 1 0"}},
        {"outline level 0 sets the options only", {Entry("OUTLINE", {"1", "0", "0,0,0", "0,0,0"})},
         {"Option 2 -1", "Option 1 255", "Composition"}},
        {"line drawing on white", {Entry("LINEDRAW", {"2", "0", "255,0,0", "0,0,0", "1"})},
         {"Contours 255 2", "Option 2 16777215", "Option 1 255", "Composition"}},
        {"strokes of another kind do nothing", {Entry("OUTLINEARRANGE", {"PEN", "1", "0", "0,0,0", "2"})},
         {"Composition"}},
        {"NONE and BLANK", {Entry("NONE", {}), Entry("BLANK", {})}, {"Composition"}},
    };
    for (const Case& c : cases) {
        // The calls of the case before must go, as the lists are compared from their first entry.
        // The result file is left in place, so later cases also overwrite an existing picture.
        Calls().clear();
        EXPECT_EQ(Run(c.list), ILUtil::kArrangeOk) << c.what;
        std::vector<std::string> expected = {"Begin", "AddImage 0"};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        expected.insert(expected.end(), {"Save", "End"});
        EXPECT_EQ(Calls(), expected) << c.what;
    }
}

TEST_F(Pipeline, StepTextsGoToTheApplicationLogInOrder) {
    // Logging is a setting of the shared shell, so it is switched on for these runs and off again
    // below, before the log is read.
    Shell().m_Logging = true;
    const QString log = dir.filePath(QStringLiteral("3dcr.log"));
    QW_MAIN::StartAppLog(log);
    // The shadow's colour is left empty, so the default grey is used: 126 * 65793 is 0x7E7E7E, the
    // value looked for at the end of the test.
    EXPECT_EQ(Run({Entry("DROPSHADOW", {"4", "2", "", "45"})}), 0);
    // The second run finds the first one's picture in its place.
    EXPECT_EQ(Run({}), 0);
    // No output file to save into: the run fails at the overwrite check.
    BinalizeSettings b;
    DropShadowSettings d;
    LineSettings l;
    ArtSettings a;
    // With an empty list of outputs the images are still registered and composed, and the run
    // stops with an error before any save.
    EXPECT_EQ(ILUtil::ILUTL_SaveArrangeImage({}, {normal}, {}, b, d, l, a), ILUtil::kArrangeFailed);
    Shell().m_Logging = false;
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList steps;
    // A log line holds the function's name, the step and, after a comma, further fields. Cutting
    // at the first comma and removing the name leaves the bare step; the empty piece after the
    // last line break is skipped.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            steps << QString::fromStdString(acp::Decode(line.toStdString()))
                         .section(u',', 0, 0)
                         .remove(QStringLiteral("ILUTL_SaveArrangeImage "));
    // All three runs begin with these steps, and the mask and background steps are logged although
    // no such image is registered.
    const QStringList head = {"Start", "フィルタ処理初期化", "通常イメージ登録開始", "通常イメージ登録",
                              "マスクイメージ登録開始", "背景イメージ登録"};
    const QStringList tail = {"ILUTL_SaveFilteringImage", "ILUTL_EndFiltering", "終了"};
    // The runs differ after the head. The first has a shadow step and nothing to remove; the
    // second logs "Kill" as it deletes the first one's picture; the third ends in an error and so
    // has no closing steps.
    const QStringList first = {"ILUTL_DropShadow", "KXIL_CompositionImg", "上書きチェック"};
    const QStringList second = {"KXIL_CompositionImg", "上書きチェック", "Kill"};
    const QStringList third = {"KXIL_CompositionImg", "上書きチェック", "エラー"};
    EXPECT_EQ(steps, head + first + tail + head + second + tail + head + third);
    // The calls of all three runs are in the list, as nothing cleared it in between, so the shadow
    // is searched for and not expected at a fixed place.
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "DropShadow 45 4 2 " + std::to_string(126 * 65793)),
              Calls().end());
}

TEST_F(Pipeline, AFailureBeforeTheSaveKeepsTheOldPictureAFailedSaveLeavesNone) {
    auto writeOld = [](const QString& path) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    };
    writeOld(result);
    // A shadow without its angle fails before the save: the old picture stays.
    EXPECT_EQ(Run({Entry("DROPSHADOW", {"4", "2", "0,0,0"})}), ILUtil::kArrangeFailed);
    QFile kept(result);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old picture"));
    // The file is closed before the next run has to delete it, since an open handle can prevent
    // that on Windows.
    kept.close();
    // A save the library refuses: the old picture went before it, so none is left to pass for
    // this run's result.
    SaveResult = -7;
    EXPECT_EQ(Run({}), ILUtil::kArrangeFailed);
    EXPECT_FALSE(QFileInfo::exists(result));
    // No partly written file may stay behind in the folder after the refused save either.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part*")}, QDir::Files), QStringList());
    // The mask picture of the result goes before the library is asked for the new one, which
    // this stand-in never writes.
    SaveResult = 0;
    const QString mask = dir.filePath(QStringLiteral("dstmask.bmp"));
    writeOld(mask);
    BinalizeSettings b;
    DropShadowSettings d;
    LineSettings l;
    ArtSettings a;
    // The second output path is the mask's. The run counts as good although no mask file comes of
    // it, so a caller has to look for the file itself.
    EXPECT_EQ(ILUtil::ILUTL_SaveArrangeImage({}, {normal}, {result, mask}, b, d, l, a),
              ILUtil::kArrangeOk);
    EXPECT_FALSE(QFileInfo::exists(mask));
    EXPECT_TRUE(QFileInfo::exists(result));
}

// A parameter that is absent or no number where one is needed fails the run, unlike an unknown but
// present stroke kind, which is passed over.
TEST_F(Pipeline, AParameterTheKeywordNeedsEndsTheRunWhenLacking) {
    struct Case {
        const char* what;
        std::vector<ArrangeItem> list;
    } cases[] = {
        {"strokes without their kind", {Entry("OUTLINEARRANGE", {})}},
        {"a custom entry without its step", {Entry("CUSTOM", {})}},
        {"a shadow without its angle", {Entry("DROPSHADOW", {"4", "2", "0,0,0"})}},
        {"a line drawing whose level is no number",
         {Entry("LINEDRAW", {"2", "x", "0,0,0", "0,0,0", "0"})}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        EXPECT_EQ(Run(c.list), ILUtil::kArrangeFailed) << c.what;
        // Other calls may have been made before the fault was met; what counts is that no save was
        // reached, so the output file is not touched.
        EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Save"), 0) << c.what;
    }
}

// Without the effects library (a library lacking one of its calls cannot serve the run) the run
// says so and fails: nothing is drawn, and the old picture stays, never passing for a result.
TEST_F(Pipeline, ALibraryThatCannotBeReachedFailsTheRunWithAMessage) {
    QFile old(result);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old picture");
    // Closing writes the text to disk before the run looks at the file, and lets the same object
    // be opened again for reading afterwards.
    old.close();
    // One lacking call is enough to make the whole library unusable, although the others are still
    // set. The fixture passed the library by address, so the run sees this change.
    library.SaveFilteringImg = nullptr;
    std::vector<std::string> asked;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        asked.push_back(r.text);
        return 1;
    });
    EXPECT_EQ(Run({Entry("CONTRAST", {"5", "5"})}), ILUtil::kArrangeFailed);
    // Comparing the whole list also shows that the message comes once and not once per entry.
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "画像処理ライブラリ（Pictofx）を読み込めないため、アレンジできません。"}));
    // The library is checked before its first use: not even Begin was called.
    EXPECT_EQ(Calls(), std::vector<std::string>{});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old picture"));
}

// The run over the effects library itself: a missing mask is no mask; a missing or unreadable
// normal image, or an unreadable mask, ends the run as failed: an image the library refuses keeps
// the old result; a missing normal image fails only at the save, when the old result has gone.
void WriteFile(const QString& path, const QByteArray& bytes) {
    // WriteOnly empties an existing file, so the helper can also put the old result back before
    // each case.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// This test does not use the Pipeline fixture, so no recorder is set and the calls go to the
// library proper.
TEST(ArrangeImages, MissingOrBadImagesFailTheRun) {
    QTemporaryDir dir;
    auto in = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const QString good = in("good.bmp"), junk = in("junk.bmp"), none = in("none.bmp");
    const QString result = in("result.bmp");
    QImage picture(16, 12, QImage::Format_RGB888);
    picture.fill(QColor(30, 120, 200));
    ASSERT_TRUE(picture.save(good, "BMP"));
    // The bytes open with the "BM" mark of a bitmap file but no valid header follows, so the file
    // has to be read to be refused.
    WriteFile(junk, "BM not a picture");
    struct Case {
        const char* what;
        QString normal, mask;
        int32_t expected;
        // Read for failed runs only: whether the old result must still be there afterwards.
        bool oldKept;
    } cases[] = {
        {"no mask", good, none, ILUtil::kArrangeOk, false},
        {"no normal image", none, none, ILUtil::kArrangeFailed, false},
        {"an unreadable normal image", junk, none, ILUtil::kArrangeFailed, true},
        {"an unreadable mask", good, junk, ILUtil::kArrangeFailed, true},
    };
    for (const Case& c : cases) {
        WriteFile(result, "old result");
        BinalizeSettings b;
        DropShadowSettings d;
        LineSettings l;
        ArtSettings a;
        EXPECT_EQ(ILUtil::ILUTL_SaveArrangeImage({}, {c.normal, c.mask}, {result}, b, d, l, a),
                  c.expected)
            << c.what;
        QFile kept(result);
        if (c.expected == ILUtil::kArrangeOk) {
            // The size of the normal image proves that the text written above was replaced by a
            // picture.
            EXPECT_EQ(QImage(result).size(), QSize(16, 12)) << c.what;
        } else if (c.oldKept) {
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << c.what;
            EXPECT_EQ(kept.readAll(), QByteArray("old result")) << c.what;
        } else {
            // The old result was removed before the save and the save brought nothing, so there
            // must be no file at all.
            EXPECT_FALSE(kept.exists()) << c.what;
        }
    }
}

TEST(ArrangePreview, SavesAsJpegAndPrintsIntoAPdf) {
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("result.bmp"));
    QImage picture(120, 80, QImage::Format_RGB888);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(bmp, "BMP"));
    ILPreviewDialog& d = ILPreviewDialog::Instance();
    d.Load();
    // Execute would block; the preparation is the same as ShowPreview's.
    d.ShowPreview(bmp, QString(), 10, 10, nullptr, false);
    EXPECT_EQ(d.ImagePath(), bmp);
    const QString jpg = dir.filePath(QStringLiteral("out.jpg"));
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    {
        // One responder answers both dialogs. For printing it turns the printer handed over in the
        // request into a PDF writer, so no device is needed; for saving it returns a path.
        ui::ScopedCommonDialogResponder answer([&](const ui::CommonDialogRequest& r) {
            ui::CommonDialogReply reply;
            reply.accepted = true;
            if (r.kind == ui::CommonDialogKind::Print) {
                r.printer->setOutputFormat(QPrinter::PdfFormat);
                r.printer->setOutputFileName(pdf);
            } else {
                reply.paths = {jpg};
            }
            return reply;
        });
        EXPECT_EQ(d.SaveImage(), 0);
        EXPECT_EQ(QImage(jpg).size(), QSize(120, 80));
        // The type follows the extension of the chosen path: ".jpg" makes it 2.
        EXPECT_EQ(d.FilterIndex(), 2);
        EXPECT_EQ(d.PrintImage(), 1);
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    f.close();
    // A header alone proves little: a PDF reader must find one page carrying the picture.
    QProcess info;
    // pdfinfo and pdfimages must be installed and on the search path, otherwise the test fails
    // here.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000)) << "pdfinfo did not run";
    ASSERT_EQ(info.exitCode(), 0) << info.readAllStandardError().toStdString();
    // The word boundary keeps 10 or more pages from passing as 1.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(images.waitForFinished(30000)) << "pdfimages did not run";
    ASSERT_EQ(images.exitCode(), 0);
    // Two header lines, then one line per embedded image.
    const QStringList lines = QString::fromUtf8(images.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_GE(lines.size(), 3);
    // A result that cannot be converted: the save fails and the old file stays.
    QFile junk(bmp);
    // The preview already shows the good picture, yet the save fails once the file is spoilt:
    // SaveImage works from the file on disk, not from what is on screen.
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("BM broken");
    junk.close();
    {
        ui::ScopedCommonDialogResponder answer([&](const ui::CommonDialogRequest&) {
            ui::CommonDialogReply reply;
            reply.accepted = true;
            reply.paths = {jpg};
            return reply;
        });
        // -1 means that the save failed, which callers can tell from 0 for saved and -2 for a
        // cancelled dialog.
        EXPECT_EQ(d.SaveImage(), -1);
        // The save button says so in an information box.
        tltest::MessageBoxScript boxes({1});
        // The button runs a save of its own, so the responder above must still be in place to
        // answer a second save dialog before the message appears.
        d.OutputImageButton_Click();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "画像を保存できませんでした");
        // The mask 0xF0 picks the icon bits out of the style, leaving the button bits aside.
        EXPECT_EQ(boxes.requests()[0].style & 0xF0, platform::MB_ICONINFORMATION);
    }
    // The JPEG from the first save is still whole after two failed saves to the same path.
    EXPECT_EQ(QImage(jpg).size(), QSize(120, 80));
    d.HidePreview();
}

// A result picture of the arrangement, a plain colour, written as the run writes it.
QString ResultPicture(const QTemporaryDir& dir, QSize size, QColor colour) {
    const QString path = dir.filePath(QStringLiteral("result.bmp"));
    QImage picture(size, QImage::Format_RGB888);
    picture.fill(colour);
    // An empty path reports that the picture could not be written; callers assert on it before
    // going on.
    return picture.save(path, "BMP") ? path : QString();
}

// A value the preview keeps under "Environment"; -1 when it is missing.
int32_t EnvironmentValue(const char* name) {
    // The start value is what the caller gets if the read leaves the variable alone, so a missing
    // value shows as -1.
    int32_t value = -1;
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegGetValueLong(key, name, &value);
    Kxi_RegCloseKey(key);
    return value;
}

// A confirmed save remembers the type chosen for the next dialog even when the result cannot be
// converted to it; the save fails and writes no file.
TEST(ArrangePreview, AFailedConversionStillKeepsTheTypeChosen) {
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("result.bmp"));
    QFile junk(bmp);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("BM broken");
    junk.close();
    (void)KxRegist();
    Kxi_RegSetDefaultRoot(1);
    auto stored = [] { return EnvironmentValue("fileFilterInd"); };
    const int32_t key = Kxi_RegOpenKey("Environment");
    ASSERT_NE(key, 0);
    // The stored type starts at 1, and the cases expect 3 and then 2, so each one has to change
    // the value it finds.
    Kxi_RegSetValueLong(key, "fileFilterInd", 1);
    Kxi_RegCloseKey(key);
    struct Case {
        const char* name;
        int32_t index;
    } cases[] = {{"out.png", 3}, {"out.jpg", 2}};
    for (const Case& c : cases) {
        const QString target = dir.filePath(QString::fromLatin1(c.name));
        ui::ScopedCommonDialogResponder answer([&](const ui::CommonDialogRequest&) {
            ui::CommonDialogReply reply;
            reply.accepted = true;
            reply.paths = {target};
            return reply;
        });
        ILPreviewDialog& d = ILPreviewDialog::Instance();
        d.ShowPreview(bmp, QString(), 10, 10, nullptr, false);
        // The dialog was confirmed and the type kept, but the result file is no picture, hence -1
        // and no file at the target.
        EXPECT_EQ(d.SaveImage(), -1) << c.name;
        EXPECT_EQ(d.FilterIndex(), c.index) << c.name;
        EXPECT_EQ(stored(), c.index) << c.name;
        EXPECT_FALSE(QFileInfo::exists(target)) << c.name;
        d.HidePreview();
    }
}

// The preview's window takes the picture's size within the work area, shrinking a larger picture
// with its proportions; a small picture gets a window wide enough for the bar's check box and
// buttons, centred above the bar; a window made lower than the bar gets the bar's height back.
TEST(ArrangePreview, TheWindowFitsThePictureAndKeepsTheBarWhole) {
    QTemporaryDir dir;
    auto picture = [&](int w, int h) {
        // The size is part of the name, so the two pictures do not overwrite each other.
        const QString path = dir.filePath(QStringLiteral("p%1x%2.bmp").arg(w).arg(h));
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    };
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    ILPreviewDialog& big = ILPreviewDialog::Instance();
    // Twice the work area's width is too large on any screen, and three quarters of that as height
    // gives 4 to 3, the proportion checked below.
    const int bigWidth = work.width() * 2;
    big.ShowPreview(picture(bigWidth, bigWidth * 3 / 4), QString(), 10, 10, nullptr, false);
    // frameGeometry includes the title bar and borders, so the whole window has to fit and not
    // just its contents.
    EXPECT_LE(big.frameGeometry().width(), work.width());
    EXPECT_LE(big.frameGeometry().height(), work.height());
    const QSize shown = big.PreviewImage->size();
    EXPECT_LE(shown.height(), big.height() - big.BottomPicture->height());
    EXPECT_LE(shown.width(), big.width());
    // The shown size is in whole pixels, so the proportion can be off by a little; 0.02 allows for
    // that.
    EXPECT_NEAR(double(shown.width()) / shown.height(), 4.0 / 3.0, 0.02);
    big.HidePreview();

    ILPreviewDialog& small = ILPreviewDialog::Instance();
    small.ShowPreview(picture(100, 50), QString(), 10, 10, nullptr, false);
    // The width of both side borders together; half of it, one border, goes into the expected
    // window width.
    const int bw = small.frameGeometry().width() - small.width();
    EXPECT_EQ(small.width(), small.OutputNoteCheck->width() + small.BottomButtons->width() +
                                 bw / 2 + small.OutputNoteCheck->x());
    EXPECT_GE(small.BottomButtons->x(), small.OutputNoteCheck->x() + small.OutputNoteCheck->width());
    EXPECT_EQ(small.PreviewImage->size(), QSize(100, 50));
    // The 100 pixel picture is narrower than the bar needs, so the space left over is divided
    // equally on both sides.
    EXPECT_EQ(small.PreviewImage->x(), (small.width() - 100) / 2);
    const int top = small.y();
    small.resize(small.width(), 10);
    // The height may be put back by a queued event, so pending events are run before it is
    // checked. The top edge must stay where it was: the window grows downwards.
    QApplication::processEvents();
    EXPECT_EQ(small.height(), small.BottomPicture->height());
    EXPECT_EQ(small.y(), top);
    small.HidePreview();
}

// The transparent-background value belongs to the preview without the stereogram option: a save
// with that option shown leaves the stored value alone, one without it writes it.
TEST(ArrangePreview, OnlyASaveWithoutTheStereogramOptionWritesTheTransparentValue) {
    QTemporaryDir dir;
    const QString bmp = ResultPicture(dir, QSize(40, 30), Qt::darkRed);
    ASSERT_FALSE(bmp.isEmpty());
    auto stored = [] { return EnvironmentValue("TransChk"); };
    // The settings object names the product key the dialog's values live under.
    (void)KxRegist();
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    ASSERT_NE(key, 0);
    // 5 is a value a check box would not store, so finding it later proves that nothing was
    // written.
    Kxi_RegSetValueLong(key, "TransChk", 5);
    Kxi_RegCloseKey(key);
    ui::ScopedCommonDialogResponder answer([&](const ui::CommonDialogRequest&) {
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.paths = {dir.filePath(QStringLiteral("out.bmp"))};
        return reply;
    });
    ILPreviewDialog& d = ILPreviewDialog::Instance();
    // The last argument turns the stereogram option on. The save works as usual but must leave the
    // 5 alone.
    d.ShowPreview(bmp, QString(), 10, 10, nullptr, true);
    EXPECT_EQ(d.SaveImage(), 0);
    EXPECT_EQ(stored(), 5);
    d.HidePreview();
    ILPreviewDialog& plain = ILPreviewDialog::Instance();
    plain.ShowPreview(bmp, QString(), 10, 10, nullptr, false);
    EXPECT_EQ(plain.SaveImage(), 0);
    // The plain preview writes its own state, 0, over the 5.
    EXPECT_EQ(stored(), 0);
    plain.HidePreview();
}

// The save dialog opens in the last picture folder on the type last saved, and proposes the
// model's name: "無題" without a model path, nothing for a path whose file is gone. A cancel
// writes nothing.
TEST(ArrangePreview, TheSaveDialogProposesTheModelsNameInTheLastPictureFolder) {
    QTemporaryDir dir;
    const QString bmp = ResultPicture(dir, QSize(30, 20), Qt::darkBlue);
    ASSERT_FALSE(bmp.isEmpty());
    const QString model = dir.filePath(QStringLiteral("居間.k3d"));
    QFile modelFile(model);
    ASSERT_TRUE(modelFile.open(QIODevice::WriteOnly));
    // An empty model file will do: the name proposed depends on the file being there, not on its
    // contents.
    modelFile.close();
    const QString pictures = dir.filePath(QStringLiteral("画像"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    (void)KxRegist();
    Kxi_RegSetDefaultRoot(1);
    MainWindow::RegSetLatestFilePath(QStringLiteral("ImageDir"), pictures);
    const int32_t key = Kxi_RegOpenKey("Environment");
    ASSERT_NE(key, 0);
    // Type 3 is stored so that the dialog's opening type can be told from a default.
    Kxi_RegSetValueLong(key, "fileFilterInd", 3);
    Kxi_RegCloseKey(key);
    const struct {
        QString modelPath;
        QString proposed;
    } cases[] = {
        {QString(), QStringLiteral("無題")},
        {model, QStringLiteral("居間")},
        {dir.filePath(QStringLiteral("消えた.k3d")), QString()},
    };
    // The model path belongs to the shared shell and is put back at the end, so that later tests
    // do not see this one's paths.
    const QString before = Shell().FilePath;
    for (const auto& c : cases) {
        Shell().FilePath = c.modelPath;
        ui::CommonDialogRequest asked;
        ui::ScopedCommonDialogResponder answer([&](const ui::CommonDialogRequest& r) {
            // The request is copied out of the responder so that it can be examined once SaveImage
            // has returned.
            asked = r;
            // A default reply is not accepted, which is how a cancel looks; SaveImage answers it
            // with -2.
            return ui::CommonDialogReply{};
        });
        ILPreviewDialog& d = ILPreviewDialog::Instance();
        d.ShowPreview(bmp, QString(), 10, 10, nullptr, false);
        EXPECT_EQ(d.SaveImage(), -2) << c.modelPath.toStdString();
        EXPECT_EQ(asked.fileName, c.proposed) << c.modelPath.toStdString();
        // Canonical paths are compared, since the temporary folder may be reached through a link;
        // the trailing slash is then checked on the raw text.
        EXPECT_EQ(QDir(asked.initialDir).canonicalPath(), QDir(pictures).canonicalPath());
        EXPECT_TRUE(asked.initialDir.endsWith(u'/'));
        EXPECT_EQ(asked.title, QStringLiteral("画像出力"));
        EXPECT_EQ(asked.filterIndex, 3);
        EXPECT_EQ(asked.defaultExt, QStringLiteral("bmp"));
        EXPECT_EQ(EnvironmentValue("fileFilterInd"), 3) << "a cancel stores no type";
        d.HidePreview();
    }
    Shell().FilePath = before;
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files).size(), 0);
}

TEST(Thumbnails, TheMaskCutsTheBackgroundAndAMissingMaskLeavesNoThumbnail) {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("pic.bmp"));
    const QString mask = dir.filePath(QStringLiteral("mask.bmp"));
    const QString png = dir.filePath(QStringLiteral("thumb.png"));
    QImage p(200, 126, QImage::Format_RGB888);
    p.fill(QColor(200, 40, 40));
    ASSERT_TRUE(p.save(picture, "BMP"));
    QImage m(200, 126, QImage::Format_RGB888);
    // White marks the background to be cut away, and the black rectangle, x 50 to 149 and y 30 to
    // 95, marks what stays.
    m.fill(Qt::white);
    for (int y = 30; y < 96; ++y)
        for (int x = 50; x < 150; ++x)
            m.setPixelColor(x, y, Qt::black);
    ASSERT_TRUE(m.save(mask, "BMP"));
    // The thumbnail is exactly half of 200 x 126, so a thumbnail pixel stands for the picture at
    // twice its coordinates.
    ASSERT_TRUE(QW_Thumb::ComposeThumbnail(picture, mask, png, 100, 63));
    const QImage thumb(png);
    ASSERT_EQ(thumb.size(), QSize(100, 63));
    // Pixel (2, 2) comes from around (4, 4) in the white part and must be fully transparent; (50,
    // 31) comes from around (100, 62), inside the black rectangle, and must be opaque.
    EXPECT_EQ(qAlpha(thumb.pixel(2, 2)), 0) << "the background is cut away";
    EXPECT_EQ(qAlpha(thumb.pixel(50, 31)), 255);
    // The target still holds the good thumbnail from the first call. The failing call must remove
    // it as well, or an outdated thumbnail would pass for the new one.
    EXPECT_FALSE(QW_Thumb::ComposeThumbnail(picture, dir.filePath(QStringLiteral("none.bmp")),
                                            png, 100, 63));
    EXPECT_FALSE(QFile::exists(png));
}

} // namespace
