// The common dialog wrappers over the dialog seam: buffer sizes and cuts, filters, multiple
// selections, cancel with and without CancelError, the colour, font and printer dialogs' values.
#include "shell/clsCommonDialog.h"

#include <qtforms/CommonDialogs.h>
#include <qtforms/rt_error.h>
#include <tlos/msgbox.h>

#include <gtest/gtest.h>

#include <optional>

namespace tessaline {
namespace {

struct Answer {
    std::optional<ui::CommonDialogRequest> seen;
    ui::CommonDialogReply reply;
    ui::ScopedCommonDialogResponder r{[this](const ui::CommonDialogRequest& q) {
        seen = q;
        return reply;
    }};
};

TEST(clsGetOpenFile, FileBufferIsAtLeast260AndCutsTheInitialName) {
    const struct {
        int32_t maxFileSize, buffer;
    } cases[] = {{0, 260}, {100, 260}, {260, 260}, {1000, 1000}};
    for (const auto& c : cases) {
        clsGetOpenFile f;
        f.MaxFileSize = c.maxFileSize;
        f.FileName = QString(1200, u'n');
        Answer a;
        f.ShowOpen();
        ASSERT_TRUE(a.seen);
        EXPECT_EQ(a.seen->fileName.size(), c.buffer - 1) << c.maxFileSize;
        EXPECT_EQ(f.FileName.size(), 1200) << "a cancel leaves the properties";
    }
}

TEST(clsGetOpenFile, ChosenFileFillsNameAndTitleAndFlagsReachTheDialog) {
    clsGetOpenFile f;
    f.flags = 0x28192C;
    f.Filter = QStringLiteral("モデル (*.k3d)|*.k3d");
    f.FilterIndex = 1;
    f.DialogTitle = QStringLiteral("開く");
    f.InitDir = QStringLiteral("/data");
    f.DefaultExt = QStringLiteral("k3d");
    f.CancelError = true;
    Answer a;
    a.reply.accepted = true;
    a.reply.paths = {QStringLiteral("/data/room.k3d")};
    rt::Err.Clear();
    f.ShowOpen();
    EXPECT_EQ(rt::Err.Number, 0);
    EXPECT_EQ(f.FileName, QStringLiteral("/data/room.k3d"));
    EXPECT_EQ(f.FileTitle, QStringLiteral("room.k3d"));
    ASSERT_TRUE(a.seen);
    EXPECT_EQ(a.seen->kind, ui::CommonDialogKind::Open);
    EXPECT_FALSE(a.seen->fileMustExist) << "a name not validated need not exist";
    EXPECT_FALSE(a.seen->multiSelect);
    EXPECT_EQ(a.seen->title, QStringLiteral("開く"));
    EXPECT_EQ(a.seen->initialDir, QStringLiteral("/data"));
    // The description and the pattern reach the dialog each ended by a NUL, the text's own
    // terminator the second NUL after the last.
    EXPECT_EQ(a.seen->filter, QStringLiteral("モデル (*.k3d)") + QChar(0) + QStringLiteral("*.k3d") +
                                  QChar(0));

    f.flags = 0xA8082A;
    f.ShowSave();
    EXPECT_EQ(a.seen->kind, ui::CommonDialogKind::Save);
    EXPECT_TRUE(a.seen->overwritePrompt);

    // A chosen path the buffer cannot hold fails as a cancel does, with the extended error;
    // nothing is stored.
    a.reply.paths = {QLatin1Char('/') + QString(300, u'p')};
    f.ShowOpen();
    EXPECT_EQ(f.ExtendedError(), clsGetOpenFile::kBufferTooSmall);
    EXPECT_EQ(rt::Err.Number, clsGetOpenFile::kCancelErrorNumber);
    EXPECT_EQ(f.FileName, QStringLiteral("/data/room.k3d"));
    rt::Err.Clear();
}

TEST(clsGetOpenFile, OnlyAFileMustExistWithoutNoValidateAndTheHookOnlyWithEnableHook) {
    const struct {
        int32_t flags;
        bool mustExist, hooked;
    } cases[] = {
        {0x28182C, true, true},   // must exist
        {0x28192C, false, true},  // not validated
        {0xA8082A, false, true},  // save
        {0x1000, true, false},    // no OFN_ENABLEHOOK: the hook is left out
    };
    for (const auto& c : cases) {
        clsGetOpenFile f;
        f.flags = c.flags;
        f.lpHook = [](QWidget&) {};
        Answer a;
        f.ShowOpen();
        ASSERT_TRUE(a.seen);
        EXPECT_EQ(a.seen->fileMustExist, c.mustExist) << c.flags;
        EXPECT_EQ(static_cast<bool>(a.seen->shownHook), c.hooked) << c.flags;
    }
}

TEST(clsGetOpenFile, MultipleSelectionGivesFolderAndNamesOnlyInTheExplorerStyle) {
    Answer a;
    a.reply.accepted = true;
    a.reply.paths = {QStringLiteral("/d/a.bmp"), QStringLiteral("/d/b.bmp")};
    clsGetOpenFile f;
    f.flags = clsGetOpenFile::OFN_ALLOWMULTISELECT | clsGetOpenFile::OFN_EXPLORER;
    f.ShowOpen();
    EXPECT_TRUE(a.seen->multiSelect);
    EXPECT_EQ(f.FileName, QStringLiteral("/d") + QChar(0) + QStringLiteral("a.bmp") + QChar(0) +
                              QStringLiteral("b.bmp"));
    EXPECT_EQ(f.DirectoryName(), QStringLiteral("/d"));

    clsGetOpenFile old;
    old.FileName = QStringLiteral("keep");
    old.flags = clsGetOpenFile::OFN_ALLOWMULTISELECT;
    old.ShowOpen();
    EXPECT_EQ(old.FileName, QStringLiteral("keep"));
    EXPECT_TRUE(old.DirectoryName().isEmpty());
}

TEST(clsGetOpenFile, CancelLeavesTheErrorNumberOnlyWithCancelError) {
    for (bool cancelError : {true, false}) {
        Answer a; // not accepted
        clsGetOpenFile f;
        f.CancelError = cancelError;
        f.FileName = QStringLiteral("/x/y.k3d");
        rt::Err.Clear();
        f.ShowSave();
        EXPECT_EQ(rt::Err.Number, cancelError ? clsGetOpenFile::kCancelErrorNumber : 0);
        EXPECT_EQ(f.FileName, QStringLiteral("/x/y.k3d"));
    }
}

TEST(clsCommonDialog, ConvertFilterEndsInTwoNulsWithTheTerminator) {
    const QString nul(QChar(0));
    // The text's own terminator is the second NUL the dialog reads.
    EXPECT_EQ(clsGetOpenFile::ConvertFilter(QStringLiteral("Pictures|*.bmp")),
              QStringLiteral("Pictures") + nul + QStringLiteral("*.bmp") + nul);
    EXPECT_EQ(clsCommonDialog::TrimAtNull(QStringLiteral("ab") + nul + QStringLiteral("c")),
              QStringLiteral("ab"));
    EXPECT_EQ(clsCommonDialog::BytesToString(QByteArray("xy\0z", 4)), QStringLiteral("xy"));
}

TEST(clsCommonDialog, ColourStartsWithWhiteCustomColoursAndKeepsTheColourOnCancel) {
    clsCommonDialog d;
    d.color = 0x123456;
    d.flags = 3;
    Answer a;
    a.reply.accepted = true;
    a.reply.colour = 0x00FF00;
    EXPECT_TRUE(d.ShowColor());
    EXPECT_EQ(d.Action(), clsCommonDialog::kColor);
    EXPECT_EQ(d.color, 0x00FF00);
    ASSERT_TRUE(a.seen);
    EXPECT_EQ(a.seen->colour, 0x123456);
    EXPECT_EQ(a.seen->customColours, std::vector<int32_t>(16, 0xFFFFFF));
    a.reply.accepted = false;
    EXPECT_FALSE(d.ShowColor());
    EXPECT_EQ(d.color, 0x00FF00);
    EXPECT_EQ(d.ExtendedError(), 0);
}

// The initial colour reaches the dialog only with CC_RGBINIT in the flags; without it the dialog
// starts on black, and a cancel still leaves the colour as it was.
TEST(clsCommonDialog, ColourDialogStartsOnTheColourOnlyWithRgbInit) {
    const struct {
        int32_t flags, start;
    } cases[] = {{3, 0x123456}, {1, 0x123456}, {2, 0}, {0, 0}};
    for (const auto& c : cases) {
        clsCommonDialog d;
        d.color = 0x123456;
        d.flags = c.flags;
        Answer a;
        EXPECT_FALSE(d.ShowColor());
        ASSERT_TRUE(a.seen);
        EXPECT_EQ(a.seen->colour, c.start) << c.flags;
        EXPECT_EQ(d.color, 0x123456) << c.flags;
    }
}

// The font chooser goes through the engine to the program's font dialog: the current values in,
// the chosen ones back; a cancel keeps them; a long name comes back cut at a whole character.
TEST(clsCommonDialog, FontChooserTakesTheCurrentFontAndGivesTheChosenOne) {
    clsCommonDialog d;
    d.FontName = QStringLiteral("ＭＳ ゴシック");
    d.FontSize = 9;
    d.FontItalic = true;
    Answer a;
    a.reply.accepted = true;
    a.reply.fontName = QStringLiteral("明朝");
    a.reply.fontSize = 14;
    a.reply.bold = true;
    a.reply.underline = true;
    EXPECT_TRUE(d.ShowFont());
    EXPECT_EQ(d.Action(), clsCommonDialog::kFont);
    ASSERT_TRUE(a.seen);
    EXPECT_EQ(a.seen->kind, ui::CommonDialogKind::Font);
    EXPECT_EQ(a.seen->fontName, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(a.seen->fontSize, 9);
    EXPECT_TRUE(a.seen->italic);
    EXPECT_FALSE(a.seen->bold);
    EXPECT_EQ(d.FontName, QStringLiteral("明朝"));
    EXPECT_EQ(d.FontSize, 14);
    EXPECT_TRUE(d.FontBold);
    EXPECT_FALSE(d.FontItalic);
    EXPECT_TRUE(d.FontUnderline);
    EXPECT_FALSE(d.FontStrikethru);

    a.reply.accepted = false;
    EXPECT_FALSE(d.ShowFont());
    EXPECT_EQ(d.FontName, QStringLiteral("明朝"));
    EXPECT_EQ(d.FontSize, 14);

    a.reply.accepted = true;
    a.reply.fontName = QString(100, QChar(0x3042)); // 300 bytes of three-byte characters
    EXPECT_TRUE(d.ShowFont());
    EXPECT_EQ(d.FontName, QString(86, QChar(0x3042)));
}

TEST(clsCommonDialog, PrinterValuesRoundTripAndTooManyCopiesNeverOpenIt) {
    clsCommonDialog d;
    d.FromPage = 1;
    d.ToPage = 3;
    d.min = 1;
    d.max = 9;
    d.Copies = 2;
    d.flags = 0x12;
    Answer a;
    a.reply.accepted = true;
    a.reply.fromPage = 2;
    a.reply.toPage = 4;
    a.reply.minPage = 2;
    a.reply.maxPage = 8;
    a.reply.copies = 5;
    EXPECT_TRUE(d.ShowPrinter());
    EXPECT_EQ(d.Action(), clsCommonDialog::kPrinter);
    EXPECT_EQ(a.seen->maxPage, 9);
    EXPECT_EQ(a.seen->printFlags, 0x12);
    EXPECT_EQ(d.FromPage, 2);
    EXPECT_EQ(d.ToPage, 4);
    EXPECT_EQ(d.min, 2);
    EXPECT_EQ(d.max, 8);
    EXPECT_EQ(d.Copies, 5);

    a.seen.reset();
    d.Copies = 40000;
    EXPECT_FALSE(d.ShowPrinter());
    EXPECT_FALSE(a.seen) << "the dialog never opened";
}

} // namespace
} // namespace tessaline
