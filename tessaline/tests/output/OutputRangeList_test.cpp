// The named output ranges on the loaded main window: names, targets, deleting with the files the
// ranges keep, the stored records in the model (also of older versions), preview sizes; the
// range list dialog's buttons and register page; the one-page guide before the range commands.
#include "../ui/MainWindowFixture.h"

#include "output/ArrangePaletteControl.h"
#include "output/MainWindow_print.h"
#include "output/OutPutRange.h"
#include "output/OutputGuideForm.h"
#include "output/OutputRangeAboutForm.h"
#include "output/OutputRangeForm.h"
#include "shell/MainWindow_menus.h"

#include <controls/CMB3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_screen.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstring>
#include <deque>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// Answers the message boxes in order and records their texts; an unexpected box fails.
class Answers {
public:
    explicit Answers(std::deque<int32_t> replies = {})
        : replies_(std::move(replies)), guard_([this](const platform::MessageBoxRequest& r) {
              texts.push_back(QString::fromStdString(r.text));
              if (replies_.empty()) {
                  ADD_FAILURE() << "unexpected box: " << r.text;
                  return platform::IDCANCEL;
              }
              const int32_t a = replies_.front();
              replies_.pop_front();
              return a;
          }) {}
    QStringList texts;

private:
    std::deque<int32_t> replies_;
    platform::ScopedMessageBoxResponder guard_;
};

class NamedRanges : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        Editor().Reset(false);
    }
    void TearDown() override {
        Editor().Reset(false);
        QApplication::processEvents();
        LoadedMainWindow::TearDown();
    }
    static OutPutRange& Editor() { return MainWindow::m_clsOutputRange(); }
    static void Add(const QString& name) { Editor().AddRange(name); }
    static QStringList Names() {
        QStringList n;
        for (int32_t i = 0; i < Editor().GetRangeNum(); ++i)
            n << Editor().GetRangeName(i);
        return n;
    }
};

TEST_F(NamedRanges, NamesTargetsAndDeletingKeepTheFilesOfTheRangesThatMove) {
    OutPutRange& e = Editor();
    EXPECT_EQ(e.CurrentRangeName(), QStringLiteral("範囲名"));
    for (const char* n : {"南面", "北面", "南面", "east"})
        Add(QString::fromUtf8(n));
    EXPECT_EQ(e.TargetRange(), 3) << "the new range is the target";
    EXPECT_TRUE(e.Modified());
    struct Lookup {
        const char* name;
        int32_t index;
    } lookups[] = {{"南面", 0}, {"北面", 1}, {"east", 3}, {"East", -1}, {"", -1}};
    for (const Lookup& l : lookups)
        EXPECT_EQ(e.GetRangeIndex(QString::fromUtf8(l.name)), l.index) << l.name;
    EXPECT_TRUE(e.SetTargetRangeByName(QStringLiteral("南面")));
    EXPECT_EQ(e.TargetRange(), 0) << "the lower of two equal names";
    EXPECT_FALSE(e.SetTargetRangeByName(QStringLiteral("西面")));
    EXPECT_EQ(e.TargetRange(), 0) << "nothing changed";
    EXPECT_FALSE(e.SetTargetRange(4));
    EXPECT_EQ(e.TargetRange(), -1);
    for (int32_t bad : {-1, 4})
        EXPECT_EQ(e.GetRangeName(bad), QString()) << bad;
    EXPECT_EQ(e.GetPrintFileName(1).section(u'/', -1), QStringLiteral("~PrintImage1.bmp"));

    const QString moved = e.GetPrintFileName(1);
    e.DelRange(0);
    e.DelRange(9); // outside: nothing
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("北面"), QStringLiteral("南面"),
                                    QStringLiteral("east")}));
    EXPECT_EQ(e.GetPrintFileName(0), moved) << "a range keeps its file names";
    EXPECT_EQ(e.TargetRange(), -1);
    // A range registered now must not share the files of the range that still uses number 1..3.
    Add(QStringLiteral("新"));
    EXPECT_EQ(e.GetPrintFileName(3).section(u'/', -1), QStringLiteral("~PrintImage0.bmp"));
}

TEST_F(NamedRanges, TheStoredRecordsComeBackFromTheModelWithTheirPreviews) {
    OutPutRange& e = Editor();
    EXPECT_FALSE(e.SaveRangeInfo()) << "nothing modified";
    Add(QStringLiteral("南面"));
    Add(QStringLiteral("北 面 "));
    ASSERT_TRUE(e.SetTargetRange(0));
    // A preview as a registration leaves it.
    QImage preview(40, 20, QImage::Format_RGB32);
    preview.fill(Qt::red);
    ASSERT_TRUE(preview.save(e.GetRangePreiewTempFileName()));
    ASSERT_TRUE(e.CopyRangePreview());
    EXPECT_FALSE(QFile::exists(e.GetRangePreiewTempFileName()));
    const QString previewFile = e.GetPreviewFileName(0);
    ASSERT_TRUE(e.SaveRangeInfo());
    EXPECT_FALSE(e.Modified());
    QFile::remove(previewFile);

    e.InitRangeInfo();
    EXPECT_EQ(e.GetRangeNum(), 0);
    ASSERT_TRUE(e.LoadRangeInfo());
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("南面"), QStringLiteral("北 面 ")}))
        << "a name comes back up to its first NUL, its own blanks kept";
    EXPECT_EQ(QImage(e.GetPreviewFileName(0)).size(), QSize(40, 20)) << "written from the model";

    // Deleting the last range takes block 309 out of the model.
    e.DelRange(1);
    e.DelRange(0);
    e.InitRangeInfo();
    EXPECT_FALSE(e.LoadRangeInfo());
}

// A model that holds no ranges leaves the list empty, also when ranges registered before were
// never written into it; the target and the modified flag are kept.
TEST_F(NamedRanges, AModelWithoutStoredRangesLeavesTheListEmpty) {
    OutPutRange& e = Editor();
    Add(QStringLiteral("南面"));
    e.DelRange(0); // the last range goes, and the model's block with it
    Add(QStringLiteral("北面"));
    Add(QStringLiteral("東面"));
    ASSERT_TRUE(e.SetTargetRange(1));
    EXPECT_FALSE(e.LoadRangeInfo());
    EXPECT_EQ(e.GetRangeNum(), 0);
    EXPECT_EQ(e.GetRangeName(0), QString());
    EXPECT_EQ(e.TargetRange(), 1);
    EXPECT_TRUE(e.Modified());
}

// Overwriting: the spare place past the list only marks the list changed; a negative index or
// one further out does nothing.
TEST_F(NamedRanges, OverwritingOutsideTheListWritesNoRange) {
    OutPutRange& e = Editor();
    const struct {
        int32_t index;
        bool modified;
    } cases[] = {{-1, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        e.InitRangeInfo();
        Add(QStringLiteral("南面"));
        ASSERT_TRUE(e.SaveRangeInfo());
        ASSERT_FALSE(e.Modified());
        e.UpdateRange(c.index);
        EXPECT_EQ(e.Modified(), c.modified) << c.index;
        EXPECT_EQ(e.GetRangeNum(), 1) << c.index;
    }
}

// The ranges are kept in the model file: a list written into the model leaves the document
// changed, so that the quit asks to save it; a list written as it was read changes nothing.
TEST_F(NamedRanges, WritingAChangedListMarksTheModelChanged) {
    struct Case {
        const char* change;
        void (*act)(OutPutRange&);
        bool marked;
    } cases[] = {
        {"nothing changed", [](OutPutRange& e) { e.SaveRangeInfo(); }, false},
        {"a range registered",
         [](OutPutRange& e) {
             e.AddRange(QStringLiteral("南面"));
             e.SaveRangeInfo();
         },
         true},
        {"a range overwritten",
         [](OutPutRange& e) {
             e.UpdateRange(0);
             e.SaveRangeInfo();
         },
         true},
        {"the last range deleted", [](OutPutRange& e) { e.DelRange(0); }, true},
    };
    for (const Case& c : cases) {
        OutPutRange& e = Editor();
        e.InitRangeInfo();
        Add(QStringLiteral("北面"));
        ASSERT_TRUE(e.SaveRangeInfo()) << c.change;
        e.InitRangeInfo();
        ASSERT_TRUE(e.LoadRangeInfo()) << c.change;
        MarkUnmodified();
        c.act(e);
        EXPECT_EQ(Shell().EditFlag > 0, c.marked) << c.change;
    }
}

TEST_F(NamedRanges, RecordsOfOlderBlocksLoadWithTheDefaultDisplayModes) {
    OutPutRange::Range r;
    r.name = QStringLiteral("旧");
    r.view.fov = 45;
    r.trim.corner1 = {1, 2, 3};
    const auto full = OutPutRange::PackRange(r);
    for (int32_t version : {1, 2}) {
        const size_t size = version == 1 ? 332 : 380;
        std::vector<uint8_t> block(12 + size + 4, 0);
        const int32_t head[3] = {version, int32_t(block.size()), 1};
        std::memcpy(block.data(), head, 12);
        std::memcpy(block.data() + 12, full.data(), size);
        Kxi_SetPartsExtendBlockDataEx(0, 309, block.data(), int32_t(block.size()));
        OutPutRange& e = Editor();
        e.InitRangeInfo();
        ASSERT_TRUE(e.LoadRangeInfo()) << version;
        const OutPutRange::Range* back = e.RangeAt(0);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->name, QStringLiteral("旧"));
        EXPECT_FLOAT_EQ(back->view.fov, 45);
        EXPECT_FLOAT_EQ(back->trim.corner1.z, 3);
        EXPECT_EQ(back->wallMode, 1) << version;
        EXPECT_EQ(back->roofMode, 2) << version;
    }
}

TEST_F(NamedRanges, PreviewSizesFitTheBox) {
    struct Case {
        int32_t w, h;
        bool fits;
        int32_t fw, fh;
    } cases[] = {{100, 50, true, 200, 100}, {400, 100, true, 200, 50}, {0, 50, false, 0, 0}};
    for (const Case& c : cases) {
        int32_t fw = 0, fh = 0;
        EXPECT_EQ(OutPutRange::FitImageSize(c.w, c.h, 200, 200, fw, fh), c.fits);
        if (c.fits) {
            EXPECT_EQ(fw, c.fw) << c.w;
            EXPECT_EQ(fh, c.fh) << c.w;
        }
    }
}

// A range stored without a picture comes back without one, also where an earlier model left a
// preview under the file name the range is given.
TEST_F(NamedRanges, ARangeStoredWithoutAPictureComesBackWithoutOne) {
    OutPutRange& e = Editor();
    Add(QStringLiteral("南面"));
    ASSERT_EQ(e.GetPreviewFileName(0), QString()) << "no preview taken";
    ASSERT_TRUE(e.SaveRangeInfo());
    QImage earlier(30, 30, QImage::Format_RGB32);
    earlier.fill(Qt::green);
    const QString name = QFileInfo(e.GetRangePreiewTempFileName())
                             .dir()
                             .filePath(QStringLiteral("~PreviewImage0.png"));
    ASSERT_TRUE(earlier.save(name, "PNG"));
    e.InitRangeInfo();
    ASSERT_TRUE(e.LoadRangeInfo());
    EXPECT_TRUE(QImage(e.GetPreviewFileName(0)).isNull());
    QFile::remove(name);
}

// The preview taken when the register page opened becomes the target range's own; when there is
// none the range is left without a preview, and a file that cannot be replaced ends the copy
// with the range keeping the preview it had.
TEST_F(NamedRanges, TheRegisteredPreviewIsCopiedToTheTargetRangeOrLeftAsItWas) {
    struct Case {
        const char* what;
        bool temporary, target, blocked;
        bool copied;
        bool keepsOld; // else: the range's preview is the copy when copied, "" otherwise
        bool temporaryLeft;
    } cases[] = {
        {"copied", true, true, false, true, false, false},
        {"no preview taken", false, true, false, false, false, false},
        {"no target range", true, false, false, false, true, true},
        {"the range's file cannot be replaced", true, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutPutRange& e = Editor();
        e.InitRangeInfo();
        Add(QStringLiteral("南面"));
        const QString temporary = e.GetRangePreiewTempFileName();
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // A first registration leaves the range with a preview of its own.
        ASSERT_TRUE(picture.save(temporary));
        ASSERT_TRUE(e.CopyRangePreview());
        const QString old = e.GetPreviewFileName(0);
        ASSERT_FALSE(old.isEmpty());
        if (c.blocked) {
            QFile::remove(old);
            ASSERT_TRUE(QDir().mkpath(old));
        }
        if (c.temporary) {
            ASSERT_TRUE(picture.save(temporary));
        }
        if (!c.target)
            e.SetTargetRange(-1);
        EXPECT_EQ(e.CopyRangePreview(), c.copied);
        const QString now = e.GetPreviewFileName(0);
        if (c.keepsOld) {
            EXPECT_EQ(now, old);
        } else if (c.copied) {
            EXPECT_EQ(QImage(now).size(), QSize(40, 20));
        } else {
            EXPECT_EQ(now, QString());
        }
        EXPECT_EQ(QFile::exists(temporary), c.temporaryLeft);
        if (c.blocked)
            QDir(old).removeRecursively();
        QFile::remove(temporary);
    }
}

// On large fonts the list dialog's four labels and the arrangement palette's size notice keep
// to their fixed pixels with a smaller point size: 9 x twips per pixel / 15, 7 at 120 dpi. At
// 96 dpi the labels have 9 points and the notice the palette's own font. The palette measures
// the screen it is made on for the notice.
TEST_F(NamedRanges, TheLabelsOfTheListAndTheArrangementNoticeKeepTheirPixelsOnLargeFonts) {
    const struct {
        double dpi;
        int points; // 0: the palette's own
    } displays[] = {{96, 0}, {120, 7}, {144, 6}};
    for (const auto& d : displays) {
        SCOPED_TRACE(d.dpi);
        rt::ScopedScreenInfo screen(rt::ScreenInfo::AtDpi(d.dpi, {1280, 1024}));
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& f = static_cast<OutputRangeForm&>(dialog);
            for (QLabel* l :
                 {&f.RangeLabel(0), &f.RangeLabel(1), &f.RegistMessage(0), &f.RegistMessage(1)})
                EXPECT_EQ(l->font().pointSize(), d.points ? d.points : 9)
                    << l->text().toStdString();
            f.CancelCmd(2).click();
            return 0;
        });
        EXPECT_EQ(OutputRangeForm::Execute(nullptr, 0, 0), OutPutRange::kListClose);

        ArrangePaletteControl palette;
        const int own = palette.font().pointSize();
        for (int16_t i = 0; i < 4; ++i)
            EXPECT_EQ(palette.OpenGLMsgLabel(i).font().pointSize(), d.points ? d.points : own) << i;
        palette.InitConrol();
        palette.UpdatePersSize(640, 480);
        palette.SizeOptionCombo(1).ChooseEntry(1);
        palette.SizeByPixelCombo->ChooseEntry(5); // 1024 x 768 fits
        EXPECT_FALSE(palette.OpenGLMsgLabel(0).isVisibleTo(&palette));
        palette.SizeByPixelCombo->ChooseEntry(4); // 3000 x 3000 does not
        EXPECT_TRUE(palette.OpenGLMsgLabel(0).isVisibleTo(&palette));
        EXPECT_EQ(palette.OpenGLMsgLabel(1).text(), QStringLiteral("1280X1024"));
    }
}

TEST_F(NamedRanges, TheListPageButtonsFollowTheSelection) {
    Add(QStringLiteral("A"));
    Add(QStringLiteral("B"));
    Add(QStringLiteral("C"));
    int32_t calls = 0;
    Answers yes({platform::IDYES});
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto& f = static_cast<OutputRangeForm&>(d);
        ++calls;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("立面図の出力範囲"));
        EXPECT_EQ(f.RangeNameList->count(), 3);
        EXPECT_FALSE(f.EditCmd->isEnabled());
        EXPECT_FALSE(f.DeleteCmd->isEnabled());
        EXPECT_FALSE(f.OutputCmd->isEnabled());
        f.RangeNameList->item(0)->setSelected(true);
        EXPECT_TRUE(f.EditCmd->isEnabled());
        EXPECT_TRUE(f.OutputCmd->isEnabled());
        f.RangeNameList->item(2)->setSelected(true);
        EXPECT_FALSE(f.EditCmd->isEnabled()) << "two selected";
        EXPECT_TRUE(f.DeleteCmd->isEnabled());
        f.DeleteCmd->click();
        EXPECT_EQ(f.RangeNameList->count(), 1);
        EXPECT_EQ(f.Command(), OutPutRange::kListDelete) << "the dialog stays open";
        f.CancelCmd(2).click();
        return 0;
    });
    EXPECT_EQ(OutputRangeForm::Execute(nullptr, 0, 0), OutPutRange::kListClose);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(yes.texts, QStringList{QStringLiteral("選択中の出力範囲を削除しますか？")});
    EXPECT_EQ(Names(), QStringList{QStringLiteral("B")});
}

// Edit and Output act on the one selected line, also when the focus stays on another line:
// Ctrl with a click takes the selection off the line it clicks and leaves the focus there.
TEST_F(NamedRanges, EditAndOutputTakeTheSelectedLineNotTheFocusLine) {
    struct Row {
        const char* button;
        int32_t command;
    } rows[] = {{"EditCmd", OutPutRange::kListEdit}, {"OutputCmd", OutPutRange::kListOutput}};
    for (const Row& row : rows) {
        Editor().Reset(false);
        for (const char* n : {"A", "B", "C"})
            Add(QString::fromLatin1(n));
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<OutputRangeForm&>(d);
            QListWidget& list = *f.RangeNameList;
            list.setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
            list.setCurrentRow(2, QItemSelectionModel::Select);
            list.setCurrentRow(2, QItemSelectionModel::Deselect);
            EXPECT_EQ(list.currentRow(), 2);
            EXPECT_EQ(list.selectedItems().size(), 1);
            auto* b = f.findChild<QPushButton*>(QString::fromLatin1(row.button));
            EXPECT_TRUE(b && b->isEnabled()) << row.button;
            if (b)
                b->click();
            return 0;
        });
        EXPECT_EQ(OutputRangeForm::Execute(nullptr, 0, 0), row.command) << row.button;
        EXPECT_EQ(Editor().TargetRange(), 0) << row.button << ": the selected range, A";
    }
}

// Each page shows its own buttons only: the list page's 印刷・出力 and キャンセル do not show
// through the register page's row, where a click could reach them.
TEST_F(NamedRanges, EachPageShowsItsOwnButtons) {
    for (const int32_t page : {1, 0}) {
        QStringList shown;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            for (const QPushButton* b : d.findChildren<QPushButton*>())
                if (b->isVisibleTo(&d))
                    shown << b->text();
            d.close();
            return 0;
        });
        OutputRangeForm::Execute(nullptr, page, 0);
        EXPECT_EQ(shown.count(QStringLiteral("キャンセル")), 1) << page << " " << shown.join(u' ').toStdString();
        EXPECT_EQ(shown.contains(QStringLiteral("印刷・出力(&P)")), page == 0) << page;
        EXPECT_EQ(shown.contains(QStringLiteral("登録(&E)")), page == 1) << page;
    }
}

TEST_F(NamedRanges, TheRegisterPageAddsOverwritesAndRefuses) {
    Add(QStringLiteral("south"));
    OutPutRange& e = Editor();
    e.SetTargetRange(-1);
    struct Step {
        const char* name;
        std::deque<int32_t> answers;
        int32_t count;
        int32_t page;
        const char* box;
    } steps[] = {
        {"", {platform::IDOK}, 1, 1, "名前を入力してください"},
        {"South", {}, 2, 0, nullptr}, // another letter case is another name
        {"south", {platform::IDNO}, 2, 1, "上書きしますか？"},
        {"south", {platform::IDYES}, 2, 0, "上書きしますか？"},
    };
    for (const Step& s : steps) {
        Answers answers(s.answers);
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<OutputRangeForm&>(d);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("出力範囲登録"));
            f.RangeNameText->setText(QString::fromUtf8(s.name));
            f.RegistCmd->click();
            EXPECT_EQ(f.Page(), s.page) << s.name;
            EXPECT_EQ(f.Command(), OutPutRange::kListRegister);
            if (s.page == 0) {
                EXPECT_EQ(f.RangeNameList->currentItem()->text(), QString::fromUtf8(s.name))
                    << "the registered range is selected";
            }
            f.CancelCmd(2).click();
            return 0;
        });
        OutputRangeForm::Execute(nullptr, 1, 0);
        EXPECT_EQ(e.GetRangeNum(), s.count) << s.name;
        EXPECT_EQ(answers.texts,
                  s.box ? QStringList{QString::fromUtf8(s.box)} : QStringList()) << s.name;
    }
    // A name longer than the stored record keeps is refused.
    Answers refused({platform::IDOK});
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto& f = static_cast<OutputRangeForm&>(d);
        f.RangeNameText->setText(QString(OutPutRange::kMaxRangeNameLength + 1, QChar(u'名')));
        f.RegistCmd->click();
        EXPECT_EQ(f.Page(), 1);
        f.close(); // the close box: command 7 without a question
        return 0;
    });
    EXPECT_EQ(OutputRangeForm::Execute(nullptr, 1, 0), OutPutRange::kListClose);
    EXPECT_EQ(e.GetRangeNum(), 2);
    EXPECT_EQ(refused.texts.size(), 1);
}

TEST_F(NamedRanges, TheStepGuideBeforeTheRangeCommandsCanBeSwitchedOff) {
    UseBuildPictures();
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegDeleteValue(key, "ShowOutputRangeStepGuide");
    int shown = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<OutputRangeAboutForm&>(d);
            ++shown;
            EXPECT_EQ(f.windowTitle(), QStringLiteral("範囲指定立面図出力"));
            EXPECT_FALSE(f.HideCheck->isChecked());
            EXPECT_EQ(f.AboutImage->pixmap().size(), QSize(477, 190)) << "its picture";
            f.HideCheck->click();
            f.CancelCmd->click();
            return 0;
        });
        EXPECT_EQ(OutputRangeAboutForm::Execute(nullptr), 0);
    }
    int32_t value = -5;
    Kxi_RegGetValueLong(key, "ShowOutputRangeStepGuide", &value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(OutputRangeAboutForm::Execute(nullptr), -1) << "skipped, and goes on";
    Kxi_RegSetValueLong(key, "ShowOutputRangeStepGuide", 2);
    EXPECT_EQ(OutputRangeAboutForm::Execute(nullptr), -1) << "2 counts as off";
    Kxi_RegSetValueLong(key, "ShowOutputRangeStepGuide", 1);
    ui::ScopedModalRunner next([&](QDialog& d) {
        ++shown;
        static_cast<OutputRangeAboutForm&>(d).NextCmd->click();
        return 0;
    });
    EXPECT_EQ(OutputRangeAboutForm::Execute(nullptr), -1);
    EXPECT_EQ(shown, 2);
    Kxi_RegGetValueLong(key, "ShowOutputRangeStepGuide", &value);
    EXPECT_EQ(value, 1);
    Kxi_RegCloseKey(key);
}

TEST_F(NamedRanges, ClosingTheListWithoutAPrintChoicePrintsNothing) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "ShowOutputRangeStepGuide", 0);
    Kxi_RegCloseKey(key);
    int lists = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("OutputRangeForm")) << "no print dialog";
        ++lists;
        static_cast<OutputRangeForm&>(d).CancelCmd(2).click();
        return 0;
    });
    MainWindow::Kxb_ExecOutputRange(2);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(Editor().mode(), 0);
}

// The list's print choice hands over to the print; by its answer the editor sets a new range,
// opens the list again or ends. A print cancelled in its dialog ends it too, so that the panes'
// mouse goes back to the parts.
TEST_F(NamedRanges, TheListsPrintChoiceEndsByThePrintDialogsAnswer) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "ShowOutputRangeStepGuide", 0);
    Kxi_RegCloseKey(key);
    struct Case {
        int32_t answer; // the plan print dialog's button
        int32_t mode;   // the editor's afterwards
        int lists, prints;
    } cases[] = {{2, 0, 1, 1}, {3, 3, 1, 1}, {4, 0, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        OutPutRange& e = Editor();
        e.Reset(false);
        e.AddRange(QStringLiteral("A"));
        ASSERT_TRUE(e.SaveRangeInfo()) << "registered ranges are in the model the list reads";
        int lists = 0, prints = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            if (auto* list = dynamic_cast<OutputRangeForm*>(&d)) {
                if (++lists == 1) {
                    list->RangeNameList->setCurrentRow(0);
                    list->OutputCmd->click();
                } else {
                    list->CancelCmd(2).click();
                }
                return 0;
            }
            EXPECT_EQ(d.objectName(), QStringLiteral("PlanPrintDialog"));
            // The list opened again for editing goes back to the print; that one is cancelled.
            const int32_t answer = prints++ == 0 ? c.answer : 2;
            const char* button = answer == 3   ? "RangeNewCmd"
                                 : answer == 4 ? "RangeEditCmd"
                                               : "CancelCmd";
            d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return answer;
        });
        MainWindow::Kxb_ExecOutputRange(2);
        EXPECT_EQ(prints, c.prints);
        EXPECT_EQ(lists, c.lists);
        EXPECT_EQ(e.mode(), c.mode);
        if (OutputGuideForm::InstanceIfLoaded())
            OutputGuideForm::OnCancel(false, 0);
        e.Reset(false);
    }
}

} // namespace
