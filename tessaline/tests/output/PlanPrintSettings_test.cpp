// The plan print's settings and drawing keys on the loaded main window: the record's defaults
// and what a run keeps, the detail settings under Environment (also out of range), hide flags,
// north angles, file scales, the view images' sizes, the range page's start, the CAD values out
// of range and the printer check.
#include "../ui/MainWindowFixture.h"

#include "channel/CommandForm.h"
#include "documents/MainWindow_docs.h"
#include "output/OutPutRange.h"
#include "output/OutputState.h"
#include "output/PrintViewImages.h"
#include "output/QW_PRINT_cad.h"
#include "output/QW_PRINT_ortho.h"
#include "shell/HostkitImports.h"
#include "shell/ShellState.h"

#include <dodizod/printers.h>
#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>
#include <tltest/wait.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

#include <cstring>
#include <map>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// Drives the plan print code of QW_PRINT on a loaded main window, from stored settings through the
// dialog to the drawing written. A record is first filled by InitPrintSettings, then overlaid by
// LoadPrintSettings with what KeepPrintSettings kept; that kept state lives outside the record, so
// the set-up resets it before a test starts. The helpers go straight to the Environment key, which
// lets a test plant values the settings code itself would not write. Where a dialog opens, a
// scoped runner or responder plays the user and supplies the answer, and what it saw is checked
// once the dialog has returned.
class PlanPrintSettings : public LoadedMainWindow {
protected:
    // The base set-up runs first, so the window is loaded before the print settings are touched.
    // Without the reset, a scale of 50 kept by one test could come back as another test's first
    // scale instead of 100.
    void SetUp() override {
        LoadedMainWindow::SetUp();
        QW_PRINT::ResetOrthoPrintSettings();
    }
    // Writes the number as given, with no range check or scaling, so callers pass thousandths
    // themselves (250 for 0.25) and can store negative or oversized values on purpose.
    static void SetEnv(const char* name, int32_t v) {
        QW_PRINT::EnvironmentKey env;
        Kxi_RegSetValueLong(env.key, name, v);
    }
    static void SetEnvText(const char* name, const char* v) {
        QW_PRINT::EnvironmentKey env;
        Kxi_RegSetValueString(env.key, name, v);
    }
    // The result of the read is not looked at. Instead v starts at -99, which none of the checks
    // expects, so a value that was not read shows up as a mismatch and cannot pass for a stored 0.
    static int32_t GetEnv(const char* name) {
        QW_PRINT::EnvironmentKey env;
        int32_t v = -99;
        Kxi_RegGetValueLong(env.key, name, &v);
        return v;
    }
};

TEST_F(PlanPrintSettings, TheFirstPrintOfARunAndWhatTheNextOneKeeps) {
    QW_PRINT::OrthoPrintSettings s;
    // The record only points at the caption font. The caller supplies the storage before the
    // record is initialised, and the defaults checked below arrive through that pointer, so font
    // has to live as long as s uses it.
    WireLogFont font{};
    s.CaptionFont = &font;
    QW_PRINT::InitPrintSettings(s);
    QW_PRINT::LoadPrintSettings(s);
    EXPECT_EQ(s.Title, QStringLiteral("平面図・立面図を印刷"));
    EXPECT_EQ(s.Scale, 100);
    EXPECT_EQ(s.Resolution, 72);
    EXPECT_EQ(s.DocName, QString());
    EXPECT_EQ(s.Contents, 26);
    EXPECT_EQ(s.Options, 4 | 2) << "no floor-plan part, no dimension data";
    EXPECT_EQ(s.DimensionLines, 0);
    EXPECT_EQ(s.Value60, -1);
    EXPECT_EQ(font.height, 10);
    EXPECT_EQ(font.weight, 500);
    EXPECT_EQ(font.charSet, 128);
    // A face this desktop has, with Japanese glyphs, for the captions and the detail texts; a
    // stored face is read as it was kept.
    EXPECT_STREQ(font.faceName, "IPAゴシック");
    // Qt silently substitutes another family when the named one is not installed, so comparing the
    // name proves little. QFontInfo gives the family really used for drawing, and that one is
    // asked for Japanese.
    const QString face = QString::fromUtf8(font.faceName);
    const QString drawn = QFontInfo(QFont(face)).family();
    EXPECT_TRUE(QFontDatabase::writingSystems(drawn).contains(QFontDatabase::Japanese))
        << "the caption's default face " << face.toStdString() << " is drawn in "
        << drawn.toStdString() << ", which has no Japanese glyphs";
    // The detail settings carry their font as a raw block with the layout of WireLogFont, hence
    // the cast. Its default face has to agree with the caption's.
    QW_PRINT::DetailSettings detail{};
    QW_PRINT::DefaultDetailSettings(detail);
    EXPECT_STREQ(reinterpret_cast<const WireLogFont*>(detail.Font)->faceName, "IPAゴシック");

    // What the user left in the dialog: the kept fields come back, the others do not.
    s.Scale = 50;
    s.Value44[2] = 7;
    s.DocName = QStringLiteral("家");
    s.Resolution = 300;
    s.Contents = 63;
    s.ViewKind = 3;
    s.DrawOptions = 1;
    // Keeping copies the scale, the Value44 numbers and the document name out of the record.
    // Resolution, contents, view kind and draw options were changed too, but the next record has
    // them at their initial 72, 26, 0 and 0.
    QW_PRINT::KeepPrintSettings(s);
    QW_PRINT::OrthoPrintSettings next;
    QW_PRINT::InitPrintSettings(next);
    QW_PRINT::LoadPrintSettings(next);
    EXPECT_EQ(next.Scale, 50);
    EXPECT_EQ(next.Value44[2], 7);
    EXPECT_EQ(next.DocName, QStringLiteral("家"));
    EXPECT_EQ(next.Resolution, 72);
    EXPECT_EQ(next.Contents, 26);
    EXPECT_EQ(next.ViewKind, 0);
    EXPECT_EQ(next.DrawOptions, 0);

    // The reset drops what was kept, so a fresh record is back at scale 100 with no name, although
    // 50 and a name came back just before.
    QW_PRINT::ResetOrthoPrintSettings();
    QW_PRINT::OrthoPrintSettings reset;
    QW_PRINT::InitPrintSettings(reset);
    QW_PRINT::LoadPrintSettings(reset);
    EXPECT_EQ(reset.Scale, 100);
    EXPECT_EQ(reset.DocName, QString());
}

// A new document starts the plan print from its first settings again: the scale and the name
// the last model's print kept are not this one's.
TEST_F(PlanPrintSettings, ANewDocumentForgetsWhatTheLastModelsPrintKept) {
    QW_PRINT::OrthoPrintSettings s;
    QW_PRINT::InitPrintSettings(s);
    QW_PRINT::LoadPrintSettings(s);
    // These three are fields that do survive from one print to the next, each set away from its
    // first value (100, 10 and empty), so a leftover would be seen below.
    s.Scale = 50;
    s.Value44[0] = 7;
    s.DocName = QStringLiteral("住宅A");
    QW_PRINT::KeepPrintSettings(s);
    CommandForm::SetModuleDisabled(3);
    Shell().EditFlag = 0;
    // The menu handler is called directly. It has to bring the first settings back by itself, as
    // no reset is called between keeping and loading here.
    MainWindow::InitMenu_Click();
    QW_PRINT::OrthoPrintSettings next;
    QW_PRINT::InitPrintSettings(next);
    QW_PRINT::LoadPrintSettings(next);
    EXPECT_EQ(next.Scale, 100);
    EXPECT_EQ(next.Value44[0], 10);
    EXPECT_EQ(next.DocName, QString());
}

// The dimension texts' decimals as stored under "Others", 0 when none is stored; the drawing
// library keeps to what it can show.
TEST_F(PlanPrintSettings, TheDimensionDecimalsAreReadAsStored) {
    // Stores the number, or deletes the value when given a null pointer, which is how "none
    // stored" is set up. The root is chosen before the key is opened. An ASSERT inside the lambda
    // leaves only the lambda, not the test.
    auto store = [](const int32_t* v) {
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("Others");
        ASSERT_NE(key, 0);
        if (v)
            Kxi_RegSetValueLong(key, "ShowDimensionDecimals", *v);
        else
            Kxi_RegDeleteValue(key, "ShowDimensionDecimals");
        Kxi_RegCloseKey(key);
    };
    // The decimals do not go into the record: LoadPrintSettings puts them in the shared output
    // state. 7 and 9 come through unchanged, so no limit is applied at this point.
    for (const int32_t stored : {2, 7, 9}) {
        SCOPED_TRACE(stored);
        store(&stored);
        QW_PRINT::OrthoPrintSettings s;
        QW_PRINT::InitPrintSettings(s);
        QW_PRINT::LoadPrintSettings(s);
        EXPECT_EQ(Output().DimensionDecimals, stored);
    }
    // The registry still holds 9 here, so the 0 shows that the reset clears the state without
    // reading the store. Only then is the value deleted and loaded again, to see that a missing
    // one also gives 0.
    QW_PRINT::ResetOrthoPrintSettings();
    EXPECT_EQ(Output().DimensionDecimals, 0);
    store(nullptr);
    QW_PRINT::OrthoPrintSettings s;
    QW_PRINT::LoadPrintSettings(s);
    EXPECT_EQ(Output().DimensionDecimals, 0);
}

TEST_F(PlanPrintSettings, DetailSettingsInThousandthsAndOutOfRangeValues) {
    // Thicknesses and the font size are stored as whole thousandths: 250 is read as 0.25. The
    // other values are planted to be refused, apart from the roof slope's 0 and the face.
    SetEnv("PrnDetailSegThick", 250);
    SetEnv("PrnDetailDimThick", -40);        // negative: the default
    // One more than 0xFFFFFF, the largest 24-bit colour, so it is read as 0.
    SetEnv("PrnDetailSegColor", 0x1000000);  // no colour
    SetEnv("PrnDetailFontItalic", 7);
    // A size of 0 is not usable and is read as the default 3.0, while the 0 for the roof slope on
    // the next line is a valid choice and stays.
    SetEnv("PrnDetailFontSize", 0);
    SetEnv("PrnDetailShowRoofSlope", 0);
    SetEnvText("PrnDetailFontName", "ＭＳ 明朝");
    QW_PRINT::DetailSettings d{};
    ASSERT_TRUE(QW_PRINT::ReadDetailSettings(d));
    EXPECT_FLOAT_EQ(d.SegThick, 0.25f);
    EXPECT_FLOAT_EQ(d.DimThick, 0.13f);
    EXPECT_EQ(d.SegColor, 0);
    const auto* font = reinterpret_cast<const WireLogFont*>(d.Font);
    EXPECT_EQ(font->italic, 0);
    EXPECT_EQ(font->weight, 400);
    EXPECT_STREQ(font->faceName, "ＭＳ 明朝");
    EXPECT_FLOAT_EQ(d.FontSize, 3.0f);
    EXPECT_EQ(d.ShowRoofSlope, 0);
    EXPECT_EQ(GetEnv("PrnDetailFontColor"), 0) << "a missing value is written with its default";

    // 0.3333 times 1000 is 333.3, and the fraction is lost in the store: 333. The font size is
    // written back as 3000, so the default that stood in for the bad 0 now replaces it in the
    // registry.
    d.SegThick = 0.3333f;
    ASSERT_TRUE(QW_PRINT::WriteDetailSettings(d));
    EXPECT_EQ(GetEnv("PrnDetailSegThick"), 333);
    EXPECT_EQ(GetEnv("PrnDetailFontSize"), 3000);
}

// The font of the detail settings reaches every dimension text of the drawing written: the
// metafile's font records carry its face, weight and italic.
TEST_F(PlanPrintSettings, TheDetailFontReachesTheDimensionTexts) {
    SetEnv("PrnDetailFontWeight", 700);
    SetEnv("PrnDetailFontItalic", 1);
    SetEnvText("PrnDetailFontName", "ＭＳ 明朝");
    QW_PRINT::DetailSettings d{};
    ASSERT_TRUE(QW_PRINT::ReadDetailSettings(d));
    // The wire functions come as pointers looked up at run time, so both are checked before either
    // is called.
    const auto create = HOSTKIT_FN(CreateWireData);
    const auto attach = HOSTKIT_FN(AttachDimensionData);
    ASSERT_TRUE(create && attach);
    int32_t handle = 0;
    ASSERT_EQ(create(-1, 0, 6, 0, 0, &handle), 0);
    // The block is four 32-bit counts (16 bytes) followed by the values as doubles (3 x 8 = 24
    // bytes). The first count must match the number of values. The points 0, 600 and 1000 make a
    // chain of two dimensions, 600 and 400, and so two labels.
    const int32_t counts[4] = {3, 0, 0, 0};
    const double values[3] = {0, 600, 1000};
    QByteArray block(reinterpret_cast<const char*>(counts), 16);
    block.append(reinterpret_cast<const char*>(values), 24);
    ASSERT_EQ(attach(handle, 6, block.constData(), int32_t(block.size())), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.emf"));
    WireOutputResult result{};
    const int32_t code = QW_PRINT::WriteWireFile(path, handle, QW_PRINT::DetailMetrics(d),
                                                 WireOutputOptions{}, result);
    // Deleted before the code is checked: a failed ASSERT leaves the test at once and the drawing
    // would stay behind.
    QW_PRINT::DeleteWire(handle);
    ASSERT_EQ(code, 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray emf = f.readAll();
    int fonts = 0;
    // Walks the metafile record by record. Each starts with a 32-bit type and a 32-bit size, and
    // the size covers the whole record including those 8 bytes, so adding it leads to the next
    // one.
    for (qsizetype at = 0; at + 8 <= emf.size();) {
        uint32_t type = 0, size = 0;
        std::memcpy(&type, emf.constData() + at, 4);
        std::memcpy(&size, emf.constData() + at + 4, 4);
        // A size below 8 cannot hold its own header, and a size of 0 would keep the loop on the
        // same record forever. A record reaching past the end would be read outside the buffer.
        if (size < 8 || at + size > emf.size())
            break;
        if (type == 82) { // a font record: LOGFONTW after the handle
            ++fonts;
            int32_t weight = 0;
            // Type, size and handle take 12 bytes, then height, width, escapement and orientation
            // take 16, which puts the weight at 28. The italic byte follows at 32, and after eight
            // single-byte fields the UTF-16 face name starts at 40.
            std::memcpy(&weight, emf.constData() + at + 28, 4);
            EXPECT_EQ(weight, 700);
            EXPECT_EQ(emf[at + 32], 1) << "italic";
            const QString face =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + at + 40));
            EXPECT_EQ(face, QStringLiteral("ＭＳ 明朝"));
        }
        at += size;
    }
    EXPECT_EQ(fonts, 2) << "one for each label of the chain";
}

// The dialog's detail page shows every detail value as read, clamps what is typed into its
// range (a text that is no number keeps the value) and the settings go back to the registry.
TEST_F(PlanPrintSettings, TheDetailPageShowsClampsAndStoresEveryValue) {
    // Each value differs from what is typed or chosen later, so the checks can tell a value that
    // was shown from one that was changed.
    SetEnv("PrnDetailSegThick", 250);
    SetEnv("PrnDetailSegColor", 0x0000FF);
    SetEnv("PrnDetailDimThick", 180);
    SetEnv("PrnDetailDimColor", 0x00FF00);
    SetEnv("PrnDetailFontWeight", 700);
    SetEnv("PrnDetailFontItalic", 1);
    SetEnvText("PrnDetailFontName", "ＭＳ 明朝");
    SetEnv("PrnDetailFontSize", 4500);
    SetEnv("PrnDetailFontColor", 0xFF0000);
    SetEnv("PrnDetailShowRoofSlope", 1);
    QW_PRINT::OrthoPrintSettings s;
    QW_PRINT::InitPrintSettings(s);
    s.Options |= 16;
    // Each text lies outside its field's range and must come to the nearer limit: 25 to 10, -1 to
    // 0, 1500 to 1000, and a size of 0 to 0.001.
    struct Typed {
        const char* name;
        const char* text;
        const char* shown;
    } typed[] = {{"SegThickText", "25", "10"},     {"DimThickText", "-1", "0"},
                 {"FontWeightText", "1500", "1000"}, {"FontSizeText", "0", "0.001"}};
    std::map<QString, QString> shown;
    QStringList colourAsked;
    // Answers the colour dialog in the user's place and notes which colour it was opened with, in
    // hexadecimal. Exactly one entry is expected later, so a second colour dialog would be
    // noticed.
    ui::ScopedCommonDialogResponder colours([&](const ui::CommonDialogRequest& r) {
        EXPECT_EQ(r.kind, ui::CommonDialogKind::Colour);
        colourAsked << QString::number(r.colour, 16);
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.colour = 0x123456;
        return reply;
    });
    // Stands in for the user while the dialog is open. The fields are read before anything is
    // typed, and copied into shown because the widgets are not available after the call. The value
    // returned here is what ShowPlanPrintDialog answers.
    ui::ScopedModalRunner runner([&](QDialog& d) {
        for (const char* name : {"SegThickText", "DimThickText", "FontWeightText", "FontSizeText"})
            shown[QString::fromLatin1(name)] =
                d.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        shown[QStringLiteral("face")] =
            d.findChild<QComboBox*>(QStringLiteral("FontNameCombo"))->currentText();
        auto* italic = d.findChild<QCheckBox*>(QStringLiteral("FontItalicCheck"));
        auto* roof = d.findChild<QCheckBox*>(QStringLiteral("RoofSlopeCheck"));
        EXPECT_TRUE(italic->isChecked());
        EXPECT_TRUE(roof->isChecked());
        for (const Typed& t : typed)
            d.findChild<QLineEdit*>(QString::fromLatin1(t.name))->setText(QString::fromLatin1(t.text));
        d.findChild<QLineEdit*>(QStringLiteral("ScaleText"))->setText(QStringLiteral("x"));
        d.findChild<QPushButton*>(QStringLiteral("FontColorCmd"))->click();
        d.findChild<QComboBox*>(QStringLiteral("FontNameCombo"))->setCurrentText(QStringLiteral("Sans"));
        italic->setChecked(false);
        roof->setChecked(false);
        d.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
        // Read after the click on Cancel, so the fields themselves must show the limits by then,
        // not only the stored values.
        for (const Typed& t : typed)
            EXPECT_EQ(d.findChild<QLineEdit*>(QString::fromLatin1(t.name))->text(),
                      QString::fromLatin1(t.shown)) << t.name;
        return 2;
    });
    EXPECT_EQ(QW_PRINT::ShowPlanPrintDialog(nullptr, 0, 0, s, nullptr, 1), 2);
    EXPECT_EQ(shown[QStringLiteral("SegThickText")], QStringLiteral("0.25"));
    EXPECT_EQ(shown[QStringLiteral("DimThickText")], QStringLiteral("0.18"));
    EXPECT_EQ(shown[QStringLiteral("FontWeightText")], QStringLiteral("700"));
    EXPECT_EQ(shown[QStringLiteral("FontSizeText")], QStringLiteral("4.5"));
    EXPECT_EQ(shown[QStringLiteral("face")], QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(colourAsked, QStringList{QStringLiteral("ff0000")}) << "the caption colour offered";
    EXPECT_EQ(s.Scale, 100) << "a scale that is no number keeps the record's";
    // Cancelled, the page's values are kept all the same.
    EXPECT_EQ(GetEnv("PrnDetailSegThick"), 10000);
    // The line colours were not touched on the page, so they must come back exactly as planted.
    // Only the caption colour takes the responder's 0x123456.
    EXPECT_EQ(GetEnv("PrnDetailSegColor"), 0x0000FF);
    EXPECT_EQ(GetEnv("PrnDetailDimThick"), 0);
    EXPECT_EQ(GetEnv("PrnDetailDimColor"), 0x00FF00);
    EXPECT_EQ(GetEnv("PrnDetailFontWeight"), 1000);
    EXPECT_EQ(GetEnv("PrnDetailFontItalic"), 0);
    // The smallest size, 0.001, is stored as 1. That is why the limit is not 0: a stored 0 would
    // be read as the default size of 3.0.
    EXPECT_EQ(GetEnv("PrnDetailFontSize"), 1);
    EXPECT_EQ(GetEnv("PrnDetailFontColor"), 0x123456);
    EXPECT_EQ(GetEnv("PrnDetailShowRoofSlope"), 0);
    QW_PRINT::DetailSettings d{};
    ASSERT_TRUE(QW_PRINT::ReadDetailSettings(d));
    EXPECT_EQ(dodizod::FontFace(d), "Sans");
    EXPECT_FLOAT_EQ(d.FontSize, 0.001f) << "the smallest caption reads back as stored";
}

// Checks the small conversions between the print record and the drawing library: contents to hide
// flags, elevation and north angle to a view, scale, and the key and output options made from a
// record.
TEST_F(PlanPrintSettings, KeysHideFlagsNorthAnglesAndScales) {
    struct Hide {
        int32_t contents, hide;
    } hides[] = {{26, 0x2A}, {63, 0}, {0, 0x7F}};
    // Contents 63 hides nothing and 0 sets all seven flags. The flags are not simply the missing
    // bits of contents: for 26 that would give 0x65, but the result is 0x2A, because the bits are
    // ordered differently on the two sides.
    for (const Hide& h : hides)
        EXPECT_EQ(QW_PRINT::HideFlags(h.contents), h.hide) << h.contents;

    // North turns the elevations in quarter steps: kind 1 at 90 gives what kind 3 gives at 0. An
    // angle halfway between two steps goes to the lower one, so 45 counts as 0, 135 as 90 and -135
    // as -180. Kind 0 has no side to turn and gives code 6 and view 0 even at 30 degrees.
    struct Map {
        int32_t kind;
        double north;
        int32_t code, view;
    } maps[] = {
        {1, 0, 2, 1},   {2, 0, 1, 2},   {3, 0, 3, 3},   {4, 0, 4, 4},   {1, 90, 3, 3},
        {2, 90, 4, 4},  {3, 90, 1, 2},  {4, 90, 2, 1},  {1, 45, 2, 1},  {1, 135, 3, 3},
        {1, -135, 1, 2}, {1, -90, 4, 4}, {0, 30, 6, 0},
    };
    for (const Map& m : maps) {
        int32_t code = 0, view = 0;
        QW_PRINT::MapElevation(m.kind, m.north, code, view);
        EXPECT_EQ(code, m.code) << m.kind << " at " << m.north;
        EXPECT_EQ(view, m.view) << m.kind << " at " << m.north;
    }
    // The factor is one over the scale plus 0.00001: 1/50 gives 0.02001, and 1/100 gives the
    // 0.01001 expected further down. Scale 0 gives 0 and is not divided by.
    EXPECT_FLOAT_EQ(QW_PRINT::FileScale(50), 0.02001f);
    EXPECT_FLOAT_EQ(QW_PRINT::FileScale(0), 0.0f);

    QW_PRINT::OrthoPrintSettings s;
    QW_PRINT::InitPrintSettings(s);
    s.ViewKind = 2;
    s.DrawOptions = 2;
    s.DimensionLines = -1;
    // The contents are still the initial 26, hence the same 0x2A as in the table above. Moving
    // from draw option 2 with dimension lines at -1 to draw option 1 with lines at 0 clears all
    // three option bits, while the view kind stays 2.
    const QW_PRINT::WireKey key = QW_PRINT::MakeWireKey(5, 6, s);
    EXPECT_EQ(key.options, 1 | 2 | 4);
    EXPECT_EQ(key.hideFlags, 0x2A);
    s.DrawOptions = 1;
    s.DimensionLines = 0;
    EXPECT_EQ(QW_PRINT::MakeWireKey(5, 6, s).options, 0) << "lines where images exist";
    const auto options = QW_PRINT::MakeOutputSpec(s);
    EXPECT_EQ(options.resolution, 72);
    EXPECT_FLOAT_EQ(options.scale, 0.01001f);
}

// What the dialog's callback leaves in the record on an empty model: nothing to draw is no
// failure (an empty file and a 1000 x 1000 drawing), a range that does not exist fails and
// leaves the record as it was; a drawing made without a state is not kept.
TEST_F(PlanPrintSettings, TheCallbackOnAnEmptyModelAndAMissingRange) {
    // With no ranges left, the view kinds 11 and 13 in the table name ranges that do not exist.
    // Event 4 is answered with 0 and leaves the record alone even for an ordinary view.
    MainWindow::m_clsOutputRange().Reset(false);
    struct Case {
        int32_t event, viewKind;
        bool withState;
        int32_t answer;
        bool recordKept;
    } cases[] = {
        {2, 0, true, 1, false},  {3, 1, false, 1, false}, {2, 11, true, 0, true},
        {3, 13, false, 0, true}, {4, 0, true, 0, true},
    };
    for (const Case& c : cases) {
        QW_PRINT::OrthoPrintSettings s;
        QW_PRINT::InitPrintSettings(s);
        QW_PRINT::DialogRecordTexts texts;
        dodizod::PrintRecord record = QW_PRINT::ToDialogRecord(s, texts);
        record.ViewKind = c.viewKind;
        // The later check compares the pointer, not the text, so even an equal name put in its
        // place would count as a change. The sizes 7 and 3.0 likewise match neither outcome of a
        // drawing call.
        const char* const before = "before.dat";
        record.FileName = before;
        record.DrawingSize[0] = record.DrawingSize[1] = 7;
        record.DrawingWidth = record.DrawingHeight = 3.0f;
        QW_PRINT::CallbackState state;
        SCOPED_TRACE(::testing::Message() << c.event << " " << c.viewKind << " " << c.withState);
        EXPECT_EQ(QW_PRINT::WireImageCallback(c.event, c.withState ? &state : nullptr, &record),
                  c.answer);
        if (c.recordKept) {
            EXPECT_EQ(record.FileName, before);
            EXPECT_EQ(record.DrawingSize[0], 7);
            EXPECT_EQ(record.DrawingSize[1], 7);
            EXPECT_FLOAT_EQ(record.DrawingWidth, 3.0f);
            EXPECT_FLOAT_EQ(record.DrawingHeight, 3.0f);
        } else {
            // An empty drawing sets the name to an empty string and not to null, and the check for
            // null has to come before the text is compared.
            ASSERT_NE(record.FileName, nullptr);
            EXPECT_STREQ(record.FileName, "");
            EXPECT_EQ(record.DrawingSize[0], 0);
            EXPECT_EQ(record.DrawingSize[1], 0);
            EXPECT_FLOAT_EQ(record.DrawingWidth, 1000.0f);
            EXPECT_FLOAT_EQ(record.DrawingHeight, 1000.0f);
        }
        // This holds for a failed call too: view kind 11 is answered with 0, yet the state's key
        // already names it.
        if (c.withState && c.event != 4) {
            EXPECT_EQ(state.key.viewKind, c.viewKind) << "the state keeps the last call's key";
        }
        // The drawing left in the state is the caller's to delete. This also runs for the cases
        // where the state was not passed on and still has the handle it was built with.
        QW_PRINT::DeleteWire(state.handle);
    }
}

// The longest side, 10000, comes to 2000 pixels, which gives the scale 0.2. The depth of 8000 is
// then 1600 and the height of 3000 is 600: two views show depth by height, two width by height,
// and the last one width by depth.
TEST_F(PlanPrintSettings, ViewImageSizesFromTheBoundingBox) {
    QW_UICTL::PrintViewImages set;
    const float lower[3] = {0, 0, 0}, upper[3] = {10000, 8000, 3000};
    QW_UICTL::ComputePrintViewSizes(lower, upper, set);
    EXPECT_FLOAT_EQ(set.scale, 0.2f);
    const int32_t w[5] = {1600, 1600, 2000, 2000, 2000}, h[5] = {600, 600, 600, 600, 1600};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(set.pixelWidth[i], w[i]) << i;
        EXPECT_EQ(set.pixelHeight[i], h[i]) << i;
    }
    EXPECT_FLOAT_EQ(set.originY[4], 1600);
    // A box without extent gives no scale, so nothing of it is placed on paper.
    const float point[3] = {5, 5, 5};
    // The set from the first box is used again, so the scale of 0.2 and the old sizes must be
    // overwritten, not merely left unset.
    QW_UICTL::ComputePrintViewSizes(point, point, set);
    EXPECT_EQ(set.scale, 0.0f);
    EXPECT_EQ(set.pixelWidth[0], 0);
    QString file;
    WireImagePlacement placement{};
    // GetViewImage takes no set as an argument and reads the shared one, so the set without a
    // scale has to be put there first.
    QW_UICTL::PrintViewImageSet() = set;
    EXPECT_FALSE(QW_PRINT::GetViewImage(6, file, placement));
    EXPECT_FALSE(QW_PRINT::GetViewImage(5, file, placement)) << "no image for other codes";
}

// The view kind of a range is 11 plus its index: the second range, index 1, starts the list at 12.
// With no range selected the index is -1, which gives 10, the entry for no range.
TEST_F(PlanPrintSettings, TheRangePageStartsAtTheSelectedRange) {
    OutPutRange& ranges = MainWindow::m_clsOutputRange();
    ranges.Reset(false);
    ranges.AddRange(QStringLiteral("A"));
    ranges.AddRange(QStringLiteral("B"));
    struct Case {
        int32_t target, viewKind;
    } cases[] = {{1, 12}, {-1, 10}};
    for (const Case& c : cases) {
        ranges.SetTargetRange(c.target);
        QW_PRINT::OrthoPrintSettings s;
        QW_PRINT::InitPrintSettings(s);
        s.Options |= 16 | 32;
        // Both start at values the checks do not accept, so a dialog that never opened cannot
        // pass.
        int32_t startedAt = -1, listed = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* view = d.findChild<QComboBox*>(QStringLiteral("ViewKindCombo"));
            startedAt = view->currentData().toInt();
            listed = view->count();
            d.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
            return 2;
        });
        EXPECT_EQ(QW_PRINT::ShowPlanPrintDialog(nullptr, 0, 0, s, nullptr, 2), 2);
        EXPECT_EQ(startedAt, c.viewKind) << c.target;
        EXPECT_EQ(listed, 5 + 1 + 2) << "the views, no range and the two ranges";
        EXPECT_EQ(s.Ranges, nullptr) << "the range block lived only during the dialog";
    }
    // The ranges belong to the main window and not to this test, so the two added here are taken
    // out again.
    ranges.Reset(false);
}

// The stored CAD values are read as they stand, also those that none of the dialog's choices
// names: the dialog and the writer take any value (a scale unit outside the four is drawn at
// factor 1). An empty scale value is not read.
TEST_F(PlanPrintSettings, CadValuesAreReadAsTheyAreStored) {
    SetEnv("CAD2DTargets", 0x7FFF);
    SetEnv("CAD2DDimLineOn", 2);
    SetEnv("CAD2DDXF", 3);
    SetEnv("CAD2DScale", 9);
    SetEnv("CAD2DLayerName", -2);
    SetEnvText("CAD2DScaleValue", "-3");
    QW_PRINT::CAD2DSettings s;
    QW_PRINT::InitCAD2DSettings(s);
    QW_PRINT::LoadCAD2DSettings(s);
    EXPECT_EQ(s.Targets, 0x7FFF);
    EXPECT_EQ(s.DimLineOn, 2);
    EXPECT_EQ(s.DXF, 3);
    EXPECT_EQ(s.ScaleUnit, 9);
    EXPECT_EQ(s.LayerName, -2);
    EXPECT_FLOAT_EQ(s.ScaleValue, -3.0f);
    // Unit 9 is none of the known ones and gives factor 1. The DXF value is passed as a yes or no,
    // so the stored 3 counts as yes.
    EXPECT_FLOAT_EQ(QW_PRINT::CAD2DScaleFactor(s.ScaleUnit, s.DXF != 0), 1.0f);
    SetEnv("CAD2DTargets", 63 | 0x1000);
    SetEnvText("CAD2DScaleValue", "2.5");
    QW_PRINT::LoadCAD2DSettings(s);
    EXPECT_EQ(s.Targets, 63 | 0x1000);
    EXPECT_FLOAT_EQ(s.ScaleValue, 2.5f);
    // The record is not initialised again between the loads. The 2.5 is therefore the value from
    // the load before, which an empty text must leave in place.
    SetEnvText("CAD2DScaleValue", "");
    QW_PRINT::LoadCAD2DSettings(s);
    EXPECT_FLOAT_EQ(s.ScaleValue, 2.5f) << "an empty text is not read";
}

// Qt's PDF output is a printer every machine has: without any printer set up the prints go
// there, so nobody is asked to install one first.
TEST_F(PlanPrintSettings, WithoutAPrinterThePdfFileIsThePrinterAndNothingIsOffered) {
    // A PDF path set in the environment counts as a printer, so it has to go before the case
    // without one can be checked.
    qunsetenv("TL_PRINTER_PDF");
    EXPECT_TRUE(QW_PRINT::CheckPrinterInstalled()) << "no question: the strict responder fails it";
    EXPECT_EQ(dodizod::PrinterNames().last(), dodizod::kPdfFilePrinter);
    // The PDF entry is added to the system's printers, after them, so the count is one more
    // whether or not the machine has any.
    EXPECT_EQ(dodizod::PrinterNames().size(), QPrinterInfo::availablePrinterNames().size() + 1);
    QPrinter printer;
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // The folder does not exist yet; only the temporary one above it does.
    const QString file = out.filePath(QStringLiteral("new folder/room.pdf"));
    {
        // Answers the print dialog and checks that the suggested file is named after the document.
        // It lasts only for this block, so the later call for another printer has no answer
        // prepared for it.
        ui::ScopedCommonDialogResponder print([&](const ui::CommonDialogRequest& r) {
            EXPECT_EQ(r.kind, ui::CommonDialogKind::Print);
            EXPECT_TRUE(r.fileName.endsWith(QStringLiteral("/パース図.pdf"))) << r.fileName.toStdString();
            ui::CommonDialogReply reply;
            reply.accepted = true;
            reply.paths << file;
            return reply;
        });
        EXPECT_TRUE(dodizod::ChooseOutput(nullptr, dodizod::kPdfFilePrinter.toString(),
                                          QStringLiteral("パース図")));
    }
    // The chosen path is not passed in here. ChooseOutput remembered it, so it has to run before
    // the printer is selected.
    ASSERT_TRUE(dodizod::SelectPrinter(printer, dodizod::kPdfFilePrinter.toString()));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), file);
    EXPECT_TRUE(QDir(out.filePath(QStringLiteral("new folder"))).exists()) << "made for the file";
    // Any other printer needs no choice.
    EXPECT_TRUE(dodizod::ChooseOutput(nullptr, QStringLiteral("office"), QStringLiteral("x")));
}

TEST_F(PlanPrintSettings, ThePrinterToolIsStartedWithoutAShell) {
    // It starts the system's printer tool itself, not through a shell.
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    const QString marker = tools.filePath(QStringLiteral("started"));
    const QString tool = tools.filePath(QStringLiteral("system-config-printer"));
    {
        // The block closes the script before it is started: its text must be on disk by then, and
        // Linux refuses to execute a file that is still open for writing.
        QFile script(tool);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\necho \"$@\" > '" + marker.toUtf8() + "'\n"));
    }
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools.path()) + ':' + path);
    EXPECT_TRUE(dodizod::StartPrinterSetup());
    // Restored before the wait, as a failed ASSERT there would leave the test with the changed
    // path still set for those that follow.
    qputenv("PATH", path);
    // The tool runs as a process of its own, so the marker can appear some time after the start
    // has returned.
    ASSERT_TRUE(tltest::WaitUntil([&] { return QFile::exists(marker); }));
    qputenv("TL_PRINTER_PDF", "/nonexistent-folder/x.pdf");
    EXPECT_TRUE(QW_PRINT::CheckPrinterInstalled()) << "the test printer counts";
    qunsetenv("TL_PRINTER_PDF");
}

} // namespace
