#include "parts/CurrentSelection.h"
#include "shell/LogStream.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"

#include <kx3d/kx3d.h>
#include <tltest/qt_print.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

using namespace tessaline;

namespace {
class UndoFront : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Kxi_Initialize(), 0);
        ASSERT_TRUE(log_.OpenFile(QDir::temp().filePath(QStringLiteral("undo.log")),
                                  LogStream::OptionDeleteOnClose));
        log_.AddOnPrint([this](const QString& text, LogStream&) { lines_ << text; });
        ASSERT_TRUE(undo_.Initialize(true, 32, &log_));
    }
    void TearDown() override { Kxi_Terminate(); }

    // Whether the engine takes a record now (it refuses while undo is switched off).
    bool EngineRecords() {
        int32_t r = Kxi_BeginRecord(99, "probe");
        if (r < 0)
            return false;
        Kxi_CancelRecord();
        return true;
    }
    static void Change() { Kxi_CreateChildParts(0); }

    LogStream log_;
    QStringList lines_;
    UndoInfo undo_;
};
} // namespace

TEST_F(UndoFront, RecordsCaptionsTypesAndLogLines) {
    EXPECT_TRUE(undo_.BeginRecording(3, QStringLiteral("移動"), QStringLiteral("移動:MainWindow.X")));
    EXPECT_TRUE(undo_.InRecording());
    Change();
    EXPECT_TRUE(undo_.EndRecording());
    EXPECT_FALSE(undo_.InRecording());
    // A record left open is closed by the next one: two records, not one.
    undo_.BeginRecording(6, QStringLiteral("視点変更"), QStringLiteral("a"));
    Change();
    undo_.BeginRecording(7, QStringLiteral("全体表示"), QStringLiteral("b"));
    Change();
    undo_.EndRecording();

    EXPECT_EQ(undo_.UndoLevel(), 3);
    EXPECT_EQ(undo_.UndoCaption(1), QStringLiteral("全体表示"));
    EXPECT_EQ(undo_.UndoType(1), 7);
    EXPECT_EQ(undo_.UndoCaption(3), QStringLiteral("移動"));
    EXPECT_EQ(undo_.UndoType(3), 3);
    EXPECT_EQ(undo_.UndoCaption(4), QString());
    EXPECT_EQ(undo_.UndoType(4), 0);

    CurrentSelection().SelectedPart = 5;
    CurrentSelection().ShapeNumber = 2;
    undo_.Undo(1);
    EXPECT_EQ(CurrentSelection().SelectedPart, -1);
    EXPECT_EQ(CurrentSelection().ShapeNumber, -1);
    EXPECT_EQ(undo_.RedoCaption(1), QStringLiteral("全体表示"));
    EXPECT_EQ(undo_.RedoType(1), 7);
    EXPECT_EQ(undo_.UndoCaption(1), QStringLiteral("視点変更"));
    undo_.Redo(1);

    ASSERT_GE(lines_.size(), 6);
    EXPECT_TRUE(lines_[0].endsWith(QStringLiteral("UndoInfo - 記録開始 :移動:MainWindow.X(1)\r\n")))
        << lines_[0].toStdString();
    EXPECT_TRUE(lines_[1].endsWith(QStringLiteral("UndoInfo - 記録終了 :移動:MainWindow.X(0)\r\n")))
        << lines_[1].toStdString();
    EXPECT_TRUE(lines_[lines_.size() - 2].contains(QStringLiteral("UndoInfo - アンドゥ(1)")));
    EXPECT_TRUE(lines_.last().contains(QStringLiteral("UndoInfo - リドゥ(1)")));
}

TEST_F(UndoFront, CancelDropsTheRecordAndAFailedBeginStillLogsItsText) {
    undo_.BeginRecording(11, QStringLiteral("削除"), QStringLiteral("削除:X"));
    Change();
    EXPECT_TRUE(undo_.CancelRecording());
    EXPECT_FALSE(undo_.InRecording());
    EXPECT_EQ(undo_.UndoLevel(), 0);
    EXPECT_TRUE(lines_.last().contains(QStringLiteral("UndoInfo - 記録中止 :削除:X(0)")));

    undo_.SetEnabled(false, true);
    EXPECT_FALSE(undo_.BeginRecording(1, QStringLiteral("貼り付け"), QStringLiteral("p")));
    EXPECT_FALSE(undo_.InRecording());
    EXPECT_TRUE(lines_.last().contains(QStringLiteral(":p(-")));
    undo_.CancelRecording();
    EXPECT_TRUE(lines_.last().contains(QStringLiteral("UndoInfo - 記録中止 :p(")));
}

TEST_F(UndoFront, UndoWithoutLevelsDoesNothing) {
    CurrentSelection().SelectedPart = 4;
    int before = lines_.size();
    undo_.Undo(1);
    undo_.Undo(0);
    undo_.Redo(1);
    EXPECT_EQ(lines_.size(), before);
    EXPECT_EQ(CurrentSelection().SelectedPart, 4);
}

TEST_F(UndoFront, NoRecordingSectionsNest) {
    EXPECT_EQ(undo_.EnterNoRecording(), 1);
    EXPECT_EQ(undo_.EnterNoRecording(), 2);
    undo_.SetEnabled(true, false);
    EXPECT_FALSE(EngineRecords());
    EXPECT_EQ(undo_.ExitNoRecording(), 1);
    EXPECT_FALSE(EngineRecords());
    EXPECT_EQ(undo_.ExitNoRecording(), 0);
    EXPECT_TRUE(EngineRecords());
    EXPECT_EQ(undo_.ExitNoRecording(), 0); // unmatched exit changes nothing
    EXPECT_TRUE(EngineRecords());

    // A forced disable inside a section acts at once and sticks after it.
    undo_.EnterNoRecording();
    undo_.SetEnabled(false, true);
    undo_.ExitNoRecording();
    EXPECT_FALSE(EngineRecords());
    EXPECT_FALSE(undo_.Enabled());
}

// A record open when recording is held off (the walk's) is neither closed nor dropped by the
// records the features try meanwhile; each try is still logged with what the engine answered, and
// the record, ended after the section, takes back every change made inside it.
TEST_F(UndoFront, ARecordOpenBeforeANoRecordingSectionStaysWholeAndEveryTryIsLogged) {
    ASSERT_TRUE(
        undo_.BeginRecording(24, QStringLiteral("ウォークスルー視点変更"), QStringLiteral("walk")));
    const int32_t before = Kxi_GetPartsNum();
    undo_.EnterNoRecording();
    Change();
    lines_.clear();
    EXPECT_FALSE(undo_.BeginRecording(3, QStringLiteral("移動"), QStringLiteral("move:inner")));
    EXPECT_FALSE(undo_.EndRecording());
    EXPECT_FALSE(undo_.InRecording());
    undo_.BeginRecording(11, QStringLiteral("削除"), QStringLiteral("delete:inner"));
    EXPECT_FALSE(undo_.CancelRecording());
    Change();
    const QStringList expected = {
        QStringLiteral("UndoInfo - 記録開始 :move:inner(-1)\r\n"),
        QStringLiteral("UndoInfo - 記録終了 :move:inner(-1)\r\n"),
        QStringLiteral("UndoInfo - 記録開始 :delete:inner(-1)\r\n"),
        QStringLiteral("UndoInfo - 記録中止 :delete:inner(-1)\r\n"),
    };
    ASSERT_EQ(lines_.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(lines_[i].endsWith(expected[i])) << lines_[i].toStdString();
    EXPECT_EQ(Kxi_GetPartsNum(), before + 2);

    undo_.ExitNoRecording();
    EXPECT_TRUE(undo_.EndRecording());
    EXPECT_EQ(undo_.UndoLevel(), 1);
    EXPECT_EQ(undo_.UndoCaption(1), QStringLiteral("ウォークスルー視点変更"));
    undo_.Undo(1);
    EXPECT_EQ(Kxi_GetPartsNum(), before);
}

TEST_F(UndoFront, ClearKeepsLevelsAndWorksWithoutALog) {
    undo_.BeginRecording(3, QStringLiteral("移動"), QStringLiteral("m"));
    Change();
    undo_.EndRecording();
    EXPECT_TRUE(undo_.Clear());
    EXPECT_EQ(undo_.UndoLevel(), 0);
    EXPECT_EQ(undo_.MaxUndoLevel(), 32);
    EXPECT_TRUE(lines_.last().contains(QStringLiteral("UndoInfo - クリア")));

    UndoInfo quiet;
    ASSERT_TRUE(quiet.Initialize(true, -1, nullptr));
    EXPECT_EQ(quiet.MaxUndoLevel(), UndoInfo::kDefaultLevels);
    EXPECT_TRUE(quiet.BeginRecording(3, QStringLiteral("移動"), QStringLiteral("m")));
    EXPECT_TRUE(quiet.EndRecording());
}

// Without undo levels the engine takes no record, but the change a command makes still happens:
// its end marks the model changed, so the quit asks before the work is lost. A record held off
// on purpose (undo switched off, a no-recording section), a cancelled one and a view's own
// record mark nothing.
TEST_F(UndoFront, ARecordTheEngineRefusesStillMarksTheModelChangedAtItsEnd) {
    enum class How { End, Cancel, NextBegin };
    const struct {
        int32_t levels;
        int32_t type;
        bool undoOff, noRecording;
        How how;
        bool marked;
    } rows[] = {
        {0, 3, false, false, How::End, true},        {0, 3, false, false, How::NextBegin, true},
        {0, 3, false, false, How::Cancel, false},    {0, 6, false, false, How::End, false},
        {0, 3, true, false, How::End, false},        {0, 3, false, true, How::End, false},
        {32, 3, false, false, How::End, true},       {32, 3, false, false, How::Cancel, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "levels " << r.levels << " type " << r.type << " off "
                                        << r.undoOff << " held " << r.noRecording << " how "
                                        << int(r.how));
        ASSERT_TRUE(undo_.Initialize(true, r.levels, &log_));
        if (r.undoOff)
            undo_.SetEnabled(false, true);
        if (r.noRecording)
            undo_.EnterNoRecording();
        MarkUnmodified();
        undo_.BeginRecording(r.type, QStringLiteral("移動"), QStringLiteral("x"));
        Change();
        if (r.noRecording)
            undo_.ExitNoRecording();
        if (r.how == How::End)
            undo_.EndRecording();
        else if (r.how == How::Cancel)
            undo_.CancelRecording();
        else
            undo_.BeginRecording(6, QStringLiteral("視点変更"), QStringLiteral("y"));
        EXPECT_EQ(Shell().EditFlag >= 1, r.marked);
        undo_.CancelRecording();
    }
    MarkUnmodified();
}

// A walk keeps one record of the walk's own type open while recording is held off, so a part or
// a texture dropped meanwhile lands in it. The record only says "view", but taking it back or
// doing it again changes the model: after a save, the undo must leave the document changed, as
// the quit asks from that. A view record the model did not change in still marks nothing, also
// when it takes the number of a record that did and was undone before it.
TEST_F(UndoFront, AViewRecordThatHeldAModelChangeMarksTheDocumentOnUndoAndRedo) {
    // One walk: its record open, recording held off, and maybe a texture dropped meanwhile.
    auto walk = [this](bool drop) {
        ASSERT_TRUE(undo_.BeginRecording(24, QStringLiteral("ウォークスルー視点変更"),
                                         QStringLiteral("walk")));
        undo_.EnterNoRecording();
        if (drop) {
            EXPECT_FALSE(undo_.BeginRecording(8, QStringLiteral("テクスチャ設定"),
                                              QStringLiteral("drop")));
            Change();
            undo_.EndRecording();
            MarkModified();
        }
        undo_.ExitNoRecording();
        ASSERT_TRUE(undo_.EndRecording());
    };
    const struct {
        const char* what;
        bool dropInside;
        bool marked;
    } rows[] = {
        {"a drop during the walk", true, true},
        {"a walk that only moved the camera", false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(undo_.Initialize(true, 32, &log_));
        MarkUnmodified();
        walk(r.dropInside);
        EXPECT_EQ(Shell().EditFlag >= 1, r.dropInside);

        MarkUnmodified(); // the save
        undo_.Undo(1);
        EXPECT_EQ(Shell().EditFlag >= 1, r.marked) << "undo";
        MarkUnmodified();
        undo_.Redo(1);
        EXPECT_EQ(Shell().EditFlag >= 1, r.marked) << "redo";
    }

    // The undone walk's number goes to the next record; that one moved only the camera.
    ASSERT_TRUE(undo_.Initialize(true, 32, &log_));
    walk(true);
    undo_.Undo(1);
    undo_.BeginRecording(6, QStringLiteral("視点変更"), QStringLiteral("view"));
    undo_.EndRecording();
    MarkUnmodified();
    undo_.Undo(1);
    EXPECT_EQ(Shell().EditFlag, 0);
}
