// The colour editor on a loaded main window: live edits of an engine colour and their Cancel,
// adding a colour to the model, colour files written and read back, the value fields' rules.
#include "../ui/CloseWithTextTyped.h"
#include "../ui/MainWindowFixture.h"
#include "DialogFit.h"

#include "documents/QW_UTIL_materials.h"
#include "materials/COL_MAIN.h"
#include "materials/Col_MainForm2.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteContextMenu.h"
#include "materials/PartsReNameForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/PaletteKind.h"
#include "shell/UndoInfo.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"
#include "../shell/EngineScene.h"

#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace tessaline;
using tessaline::testing::CloseBy;
using tessaline::testing::CloseByName;
using tessaline::testing::TypeAndClose;
using tessaline::testing::ExpectControlsWhole;
using tessaline::testing::LoadedMainWindow;

namespace {

using tessaline::testing::EngineColour;

bool SameBytes(const KxColorInfo& a, const KxColorInfo& b) {
    return std::memcmp(&a, &b, offsetof(KxColorInfo, pad)) == 0;
}

class ColourEditor : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        colour = Kxi_CreateColor();
        KxColorInfo c{};
        const float base[3] = {0.8f, 0.4f, 0.2f};
        for (int i = 0; i < 3; ++i) {
            c.diffuse[i] = base[i];
            c.ambient[i] = base[i] * 0.5f;
            c.specular[i] = base[i] * 0.25f;
        }
        c.opacity = 1;
        c.refraction = 1;
        c.highlight = 0.5f;
        Kxi_SetColor(colour, &c, "試験色");
        Materials().ColorCount = 0;
        COL_MAIN::LoadUsedColorList();
    }

    static void Commit(Col_MainForm2::Dialog& d, int16_t index, const QString& text) {
        d.ValueText(index).setText(text);
        d.ValueText_LostFocus(index);
    }
    // Chooses a row of the list of colours and types a new name for it, ended by Enter.
    static void RenameInList(Col_MainForm2::Dialog& d, int row, const QString& to) {
        d.ColorName->setCurrentIndex(row);
        d.ColorName_Click(row);
        QLineEdit* edit = d.ColorName->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, to);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    int32_t colour = -1;
};

TEST_F(ColourEditor, LiveEditsReachTheEngineAndCancelGivesTheColourBackExactly) {
    const KxColorInfo before = EngineColour(colour);
    const int steps = Undo().UndoLevel();
    int16_t result = 1;
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("色設定"));
        EXPECT_LE(d.PreviewPicture->width(), 68);
        EXPECT_EQ(d.ColorNameText->text(), QStringLiteral("試験色"));
        EXPECT_FALSE(d.ResetCmd->isEnabled());
        d.ColModelCombo->setCurrentIndex(0);
        d.ColModelCombo_Click();
        Commit(d, 0, QStringLiteral("300"));
        EXPECT_EQ(d.ValueText(0).text(), QStringLiteral("255"));
        EXPECT_EQ(d.ValueSlider(0).value(), 255);
        EXPECT_FLOAT_EQ(EngineColour(colour).diffuse[0], 1.0f) << "applied at once";
        EXPECT_TRUE(d.ResetCmd->isEnabled());
        d.ValueSlider(7).setValue(30);
        EXPECT_FLOAT_EQ(EngineColour(colour).opacity, 0.7f) << "30 % transparency";
        d.CancelCmd->click();
        return 0;
    });
    result = Col_MainForm2::OpenUsingPaletteFromMenu(colour);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(SameBytes(EngineColour(colour), before));
    EXPECT_EQ(Undo().UndoLevel(), steps) << "the record is abandoned";
    EXPECT_EQ(Col_MainForm2::Dialog::InstanceIfLoaded(), nullptr);
}

// The dialog's client area keeps its designed 5175 x 3915 twips, and every control of every
// page, with the red, green and blue rows as well as hue, saturation and value, lies inside it
// at no less than its own size.
TEST_F(ColourEditor, TheDialogHasItsDesignedSizeAndHoldsItsControls) {
    QTemporaryDir dir;
    // The model's colours (without the colour file's page) and a colour file of a palette.
    const std::function<int16_t()> openings[] = {
        [&] { return Col_MainForm2::OpenUsingPaletteFromMenu(colour); },
        [&] { return Col_MainForm2::OpenFilePalette(0, dir.path() + u'/', QString()); }};
    for (const auto& open : openings) {
        int pages = 0;
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
            d.show();
            QApplication::processEvents();
            EXPECT_EQ(d.size(), QSize(5175 / 15, 3915 / 15))
                << "laid out at " << d.minimumSizeHint().width() << " x "
                << d.minimumSizeHint().height();
            pages = d.Col_Tab->count();
            for (int model = 0; model < 2; ++model) {
                d.ColModelCombo->setCurrentIndex(model);
                d.ColModelCombo_Click();
                for (int tab = 0; tab < d.Col_Tab->count(); ++tab) {
                    d.Col_Tab->setCurrentIndex(tab);
                    QApplication::processEvents();
                    ExpectControlsWhole(d, d.windowTitle().toStdString() + " on tab " +
                                               std::to_string(tab) + " with colour model " +
                                               std::to_string(model));
                }
            }
            d.CancelCmd->click();
            return 0;
        });
        EXPECT_EQ(open(), 0);
        EXPECT_GE(pages, 3);
    }
}

QString ColourName(int32_t index) {
    KxColorInfo c{};
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetColor(index, &c, name);
    return QString::fromUtf8(name);
}

// A new colour with the values of `like`, named `name`, that a shape of a new part uses; -1 when
// the shape does not take it.
int32_t AddUsedColour(int32_t like, const char* name) {
    const int32_t part = Kxi_CreateChildParts(0), model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    const int32_t shape = Kxi_CreateShape(model, 2);
    const int32_t used = Kxi_CreateColor();
    const KxColorInfo c = EngineColour(like);
    Kxi_SetColor(used, &c, name);
    return Kxi_SetShapeColor(model, shape, used) == 0 ? used : -1;
}

// The "in use" tab lists the first colour and those some shape uses, so its rows are not the
// colour table's positions: the colour of the chosen row is edited under its own name, and
// Delete asks about that colour, never about a neighbour of the table.
TEST_F(ColourEditor, TheInUseTabActsOnTheColourOfTheChosenRow) {
    const int32_t used = AddUsedColour(colour, "使用色");
    ASSERT_GE(used, 0);
    ASSERT_LE(Kxi_GetColorUsed(0, colour), 0) << "the fixture's colour stays unused";
    MainWindow::SelectPaletteMode(PaletteRequest::Colours);
    PaletteClass& m = MainWindow::PaletteModel();
    ASSERT_EQ(m.TabPos(), 1);
    const auto listRow = [&] {
        Materials().ColorCount = 0;
        COL_MAIN::LoadUsedColorList();
        MainWindow::Pal_ListUsingColors();
        int row = -1;
        for (int i = 0; i < m.CurFileNum(); ++i)
            if (m.CurFileLength(i) == -used)
                row = i;
        Materials().PalSelFile = row;
        return row;
    };
    const int row = listRow();
    ASSERT_GE(row, 1);
    ASSERT_GT(COL_MAIN::EntryOfColor(used), row) << "an unused colour lies before it in the table";

    int shown = 0;
    {
        ui::ScopedModalRunner cancel([&](QDialog& dialog) {
            ++shown;
            auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
            EXPECT_EQ(d.ColorNameText->text(), QStringLiteral("使用色"));
            Commit(d, 8, QStringLiteral("40"));
            EXPECT_FLOAT_EQ(EngineColour(used).reflection, 0.4f) << "applied at once";
            EXPECT_EQ(ColourName(used), QStringLiteral("使用色")) << "under its own name";
            d.CancelCmd->click();
            return 0;
        });
        MainWindow::CmdColMak_Click(1);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ColourName(used), QStringLiteral("使用色"));
    EXPECT_EQ(ColourName(colour), QStringLiteral("試験色"));

    ASSERT_EQ(listRow(), row);
    std::vector<std::string> asked;
    platform::ScopedMessageBoxResponder yes([&](const platform::MessageBoxRequest& r) {
        asked.push_back(r.text);
        return platform::IDYES;
    });
    MainWindow::CmdColMak_Click(2);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "この色は使用中なので削除できません。");
    Materials().ColorCount = 0;
    COL_MAIN::LoadUsedColorList();
    EXPECT_GE(COL_MAIN::EntryOfColor(colour), 0) << "the unused neighbour is still there";
    EXPECT_GE(COL_MAIN::EntryOfColor(used), 0);
}

// Two colours in use, "甲" and "乙", listed in the colour table after the fixture's own.
std::pair<int32_t, int32_t> TwoUsedColours(int32_t like) {
    const int32_t first = AddUsedColour(like, "甲"), second = AddUsedColour(like, "乙");
    Materials().ColorCount = 0;
    COL_MAIN::LoadUsedColorList();
    return {first, second};
}

// Opened on the model's colours, choosing another colour after an edit asks about it: Yes
// stores the edit in the colour shown and marks the model changed, No gives the colour back.
TEST_F(ColourEditor, ChoosingAnotherColourAfterAnEditAsksWhetherToUpdateIt) {
    const auto [first, second] = TwoUsedColours(colour);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const float before = EngineColour(first).reflection;
    struct Row {
        int32_t answer;
        float reflection;
        int16_t modified;
    };
    for (const Row& r : {Row{platform::IDYES, 0.4f, 1}, Row{platform::IDNO, before, 0}}) {
        SCOPED_TRACE(r.answer == platform::IDYES ? "yes" : "no");
        Shell().EditFlag = 0;
        std::vector<std::string> asked;
        platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& m) {
            asked.push_back(m.title + ": " + m.text);
            return r.answer;
        });
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
            const int a = d.ColorName->findText(QStringLiteral("甲"));
            const int b = d.ColorName->findText(QStringLiteral("乙"));
            EXPECT_GE(a, 1);
            EXPECT_GE(b, 1);
            d.ColorName->setCurrentIndex(a);
            d.ColorName_Click(a);
            Commit(d, 8, QStringLiteral("40"));
            d.ColorName->setCurrentIndex(b);
            d.ColorName_Click(b);
            EXPECT_EQ(asked, (std::vector<std::string>{
                                 "色の設定: 表示中の色は編集されています。更新しますか？"}));
            EXPECT_FLOAT_EQ(EngineColour(first).reflection, r.reflection);
            EXPECT_EQ(Shell().EditFlag, r.modified);
            EXPECT_EQ(d.ColorName->currentText(), QStringLiteral("乙"));
            d.CancelCmd->click();
            return 0;
        });
        EXPECT_EQ(Col_MainForm2::OpenUsingPaletteFromMenu(-1), 0);
    }
}

// A rename in the list lets the next choice drop a pending edit without asking; the colour
// chosen then starts unedited, so choosing on from it asks nothing either.
TEST_F(ColourEditor, AnEditDroppedAfterARenameLeavesNothingToAskAbout) {
    const auto [first, second] = TwoUsedColours(colour);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const float before = EngineColour(first).reflection;
    std::vector<std::string> asked;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& m) {
        asked.push_back(m.title + ": " + m.text);
        return platform::IDYES;
    });
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        const int a = d.ColorName->findText(QStringLiteral("甲"));
        const int b = d.ColorName->findText(QStringLiteral("乙"));
        EXPECT_GE(a, 1);
        EXPECT_GE(b, 1);
        RenameInList(d, a, QStringLiteral("Gold"));
        EXPECT_EQ(ColourName(first), QStringLiteral("Gold"));
        Commit(d, 8, QStringLiteral("40"));
        EXPECT_FLOAT_EQ(EngineColour(first).reflection, 0.4f);
        d.ColorName->setCurrentIndex(b);
        d.ColorName_Click(b);
        EXPECT_FLOAT_EQ(EngineColour(first).reflection, before) << "the edit is dropped";
        d.ColorName->setCurrentIndex(0);
        d.ColorName_Click(0);
        EXPECT_TRUE(asked.empty()) << (asked.empty() ? std::string() : asked.front());
        d.CancelCmd->click();
        return 0;
    });
    EXPECT_EQ(Col_MainForm2::OpenUsingPaletteFromMenu(-1), 0);
}

// A colour in use is named in the model, so its name may hold a slash; the item menu's rename
// and properties still act on it, as they do on any other colour in use.
TEST_F(ColourEditor, TheItemMenuRenamesAndEditsAColourInUseWhateverItsName) {
    const int32_t used = AddUsedColour(colour, "使用色");
    ASSERT_GE(used, 0);
    const KxColorInfo c = EngineColour(colour);
    MainWindow::SelectPaletteMode(PaletteRequest::Colours);
    PaletteClass& m = MainWindow::PaletteModel();
    ASSERT_EQ(m.TabPos(), 1);
    const struct Case {
        const char16_t* caption;
        const char16_t* name;
        const char16_t* typed; // into the rename form; nullptr: the colour dialog is cancelled
        const char16_t* after;
    } cases[] = {
        {u"名称変更(&N)...", u"白/黒", u"灰\\青", u"灰\\青"},
        {u"名称変更(&N)...", u"a\\b", u"c/d", u"c/d"},
        {u"プロパティ(&P)...", u"白/黒", nullptr, u"白/黒"},
    };
    for (const Case& k : cases) {
        const QString name = QString::fromUtf16(k.name), caption = QString::fromUtf16(k.caption);
        SCOPED_TRACE((caption + u' ' + name).toStdString());
        Kxi_SetColor(used, &c, name.toUtf8().constData());
        Materials().ColorCount = 0;
        COL_MAIN::LoadUsedColorList();
        MainWindow::Pal_ListUsingColors();
        Materials().PalSelFile = -1;
        for (int i = 0; i < m.CurFileNum(); ++i)
            if (m.CurFileLength(i) == -used)
                Materials().PalSelFile = i;
        ASSERT_GE(Materials().PalSelFile, 0);
        ASSERT_EQ(m.CurFileName(Materials().PalSelFile), name);
        MainWindow::Menu(QStringLiteral("ContSub"), 0).SetCaption(caption);
        int shown = 0;
        {
            ui::ScopedModalRunner answer([&](QDialog& dialog) {
                ++shown;
                if (k.typed) {
                    auto& f = dynamic_cast<PartsReNameForm&>(dialog);
                    EXPECT_EQ(f.FileName(0).text(), name);
                    f.FileName(1).setText(QString::fromUtf16(k.typed));
                    f.OKButton->click();
                } else {
                    auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
                    EXPECT_EQ(d.ColorNameText->text(), name);
                    d.CancelCmd->click();
                }
                return 0;
            });
            MainWindow::ContSub_Click(0);
        }
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(ColourName(used), QString::fromUtf16(k.after));
    }
}

TEST_F(ColourEditor, OkEndsTheEditAsOneUndoStep) {
    const int steps = Undo().UndoLevel();
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        Commit(d, 8, QStringLiteral("40"));
        d.OKCmd->click();
        return 0;
    });
    EXPECT_EQ(Col_MainForm2::OpenUsingPaletteFromMenu(colour), -1);
    const KxColorInfo after = EngineColour(colour);
    EXPECT_FLOAT_EQ(after.reflection, 0.4f);
    EXPECT_EQ(after.mirrorFlag, 1);
    EXPECT_EQ(Undo().UndoLevel(), steps + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("色設定"));
}

// Enter in a value field commits the value and keeps the dialog open; in the refraction list it
// reaches the dialog's default button, OK, which stores the colour.
TEST_F(ColourEditor, EnterCommitsAValueFieldAndIsTheOkOfTheRefractionList) {
    const struct {
        const char* where;
        bool list;
    } rows[] = {{"reflectivity field", false}, {"refraction list", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        bool closedByEnter = false;
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
            d.Col_Tab->setCurrentIndex(2);
            d.ValueText(8).setText(QStringLiteral("40"));
            QWidget* target = &d.ValueText(8);
            if (row.list) {
                d.ValueText_LostFocus(8);
                target = d.RefractCombo;
            }
            QPointer<Col_MainForm2::Dialog> alive = &d;
            QTest::keyClick(target, Qt::Key_Return);
            closedByEnter = !alive || alive->Closed();
            if (!closedByEnter) {
                EXPECT_EQ(d.ValueText(8).text(), QStringLiteral("40"));
                EXPECT_FLOAT_EQ(Materials().CurrentColor.reflection, 0.4f) << "committed";
                d.OKCmd->click();
            }
            return 0;
        });
        EXPECT_EQ(Col_MainForm2::OpenUsingPaletteFromMenu(colour), -1);
        EXPECT_EQ(closedByEnter, row.list);
        EXPECT_FLOAT_EQ(EngineColour(colour).reflection, 0.4f);
        // The next row starts from the colour as it was.
        KxColorInfo c = EngineColour(colour);
        c.reflection = 0;
        c.mirrorFlag = 0;
        Kxi_SetColor(colour, &c, "試験色");
    }
}

// A refraction preset chosen from the list is the colour's at once: OK keeps it, also where OK
// stores nothing itself (the dialog opened on a colour from the menu), and Cancel gives the colour
// its index back.
TEST_F(ColourEditor, ARefractionPresetChosenIsKeptByOkAndTakenBackByCancel) {
    const struct {
        const char* button;
        int16_t result;
        float kept;
    } rows[] = {{"OK", -1, 1.52f}, {"Cancel", 0, 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        ASSERT_FLOAT_EQ(EngineColour(colour).refraction, 1.0f);
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
            d.Col_Tab->setCurrentIndex(2);
            d.RefractCombo->setCurrentIndex(2); // glass
            d.RefractCombo_Click();
            EXPECT_FLOAT_EQ(EngineColour(colour).refraction, 1.52f) << "the view shows it at once";
            (row.result == -1 ? d.OKCmd : d.CancelCmd)->click();
            return 0;
        });
        EXPECT_EQ(Col_MainForm2::OpenUsingPaletteFromMenu(colour), row.result);
        EXPECT_FLOAT_EQ(EngineColour(colour).refraction, row.kept);
        KxColorInfo c = EngineColour(colour);
        c.refraction = 1;
        Kxi_SetColor(colour, &c, "試験色");
    }
}

// The standard dark part chosen on a colour whose dark part has the base colour's brightness but
// another hue: field 3 keeps its number, yet the colour takes the base colour as its dark part at
// once, so OK keeps it where it stores nothing itself; Cancel gives the old dark part back.
TEST_F(ColourEditor, AStandardDarkPartOfTheSameBrightnessIsKeptByOkAndTakenBackByCancel) {
    const float base[3] = {0.8f, 0.4f, 0.2f}, other[3] = {0.2f, 0.8f, 0.4f};
    const struct {
        const char* button;
        const float* kept;
    } rows[] = {{"OK", base}, {"Cancel", other}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        KxColorInfo c = EngineColour(colour);
        std::copy(std::begin(other), std::end(other), std::begin(c.ambient));
        Kxi_SetColor(colour, &c, "試験色");
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
            const QString brightness = d.ValueText(3).text();
            d.BrightOption(1).click();
            d.BrightOption(0).click();
            EXPECT_EQ(d.ValueText(3).text(), brightness) << "the same brightness";
            for (int i = 0; i < 3; ++i)
                EXPECT_FLOAT_EQ(EngineColour(colour).ambient[i], base[i]) << "shown at once " << i;
            EXPECT_TRUE(d.ResetCmd->isEnabled());
            (row.kept == base ? d.OKCmd : d.CancelCmd)->click();
            return 0;
        });
        Col_MainForm2::OpenUsingPaletteFromMenu(colour);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(EngineColour(colour).ambient[i], row.kept[i]) << i;
        const KxColorInfo after = EngineColour(colour);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(after.diffuse[i], base[i]) << "the base colour is untouched " << i;
    }
}

TEST_F(ColourEditor, ValueFieldsClampSilentlyButTheRefractionIndexWarns) {
    struct Case {
        int16_t index;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{0, "300", "255"}, {1, "abc", "0"}, {2, "-5", "0"},
                          {13, "400", "360"}, {5, "55.4", "55"}, {7, "101", "100"}};
    int warnings = 0;
    std::string lastWarning;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        ++warnings;
        lastWarning = r.text;
        return platform::IDOK;
    });
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        for (const Case& c : cases) {
            Commit(d, c.index, QString::fromLatin1(c.typed));
            EXPECT_EQ(d.ValueText(c.index).text(), QString::fromLatin1(c.shown)) << c.typed;
        }
        EXPECT_EQ(warnings, 0) << "no message for the clamped fields";
        // Glass locks the field; other unlocks it and takes a typed value within 0..9999.
        d.RefractCombo->setCurrentIndex(2);
        d.RefractCombo_Click();
        EXPECT_EQ(d.ValueText(9).text(), QStringLiteral("1.52"));
        EXPECT_TRUE(d.ValueText(9).isReadOnly());
        EXPECT_FLOAT_EQ(Materials().CurrentColor.refraction, 1.52f);
        d.RefractCombo->setCurrentIndex(4);
        d.RefractCombo_Click();
        EXPECT_FALSE(d.ValueText(9).isReadOnly());
        Commit(d, 9, QStringLiteral("12345"));
        EXPECT_EQ(d.ValueText(9).text(), QStringLiteral("9999.00"));
        EXPECT_EQ(warnings, 1);
        EXPECT_NE(lastWarning.find("0～9999"), std::string::npos) << lastWarning;
        Commit(d, 9, QStringLiteral("glass"));
        EXPECT_EQ(d.ValueText(9).text(), QStringLiteral("0.00"));
        d.CancelCmd->click();
        return 0;
    });
    Col_MainForm2::OpenUsingPaletteFromMenu(colour);
}

TEST_F(ColourEditor, HueSaturationValueAndTheStandardOptions) {
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        const KxColorInfo& c = Materials().CurrentColor;
        // Hue 360 and hue 0 are the same colour.
        Commit(d, 12, QStringLiteral("100"));
        Commit(d, 11, QStringLiteral("100"));
        Commit(d, 13, QStringLiteral("0"));
        const float red0[3] = {c.diffuse[0], c.diffuse[1], c.diffuse[2]};
        Commit(d, 13, QStringLiteral("360"));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(c.diffuse[i], red0[i], 1e-5) << i;
        // No saturation is a grey of the value.
        Commit(d, 12, QStringLiteral("0"));
        Commit(d, 11, QStringLiteral("40"));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(c.diffuse[i], 0.4f, 1e-5) << i;
        // The RGB panel agrees with the HSV values.
        d.ColModelCombo->setCurrentIndex(0);
        d.ColModelCombo_Click();
        EXPECT_EQ(d.ValueText(0).text(), QStringLiteral("102"));
        EXPECT_EQ(d.ValueSlider(1).value(), 102);
        // Standard dark parts follow the base colour.
        d.BrightOption(0).click();
        EXPECT_FALSE(d.ValueText(3).isEnabled());
        Commit(d, 0, QStringLiteral("255"));
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(c.ambient[i], c.diffuse[i]) << i;
        EXPECT_EQ(d.ValueText(3).text(), QStringLiteral("100"));
        // Standard reflection is brightness 20 and highlight 30, applied.
        d.Col_Tab->setCurrentIndex(1);
        d.ReflectOption(0).click();
        EXPECT_EQ(d.ValueText(4).text(), QStringLiteral("20"));
        EXPECT_FLOAT_EQ(EngineColour(colour).highlight, 0.3f);
        float m = 0;
        COL_MAIN::MaxComponent(EngineColour(colour).specular, m);
        EXPECT_FLOAT_EQ(m, 0.2f);
        // A black base colour keeps every derived colour black.
        for (int16_t i = 0; i < 3; ++i)
            Commit(d, i, QStringLiteral("0"));
        d.Col_Tab->setCurrentIndex(0);
        d.BrightOption(1).click();
        Commit(d, 3, QStringLiteral("80"));
        Commit(d, 6, QStringLiteral("50"));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.ambient[i], 0.0f);
            EXPECT_EQ(c.emission[i], 0.0f);
        }
        d.CancelCmd->click();
        return 0;
    });
    Col_MainForm2::OpenUsingPaletteFromMenu(colour);
}

// Red, green and blue typed on the RGB panel are the colour the palette button starts from, and
// stay the colour when the chooser is cancelled (the hidden hue, saturation and value fields
// still hold the colour from before the typing).
TEST_F(ColourEditor, ThePaletteButtonStartsFromTheRedGreenAndBlueTyped) {
    const int typed[3] = {200, 100, 50};
    const int32_t typedColour = typed[0] | typed[1] << 8 | typed[2] << 16;
    const int32_t chosenColour = 16 | 128 << 8 | 240 << 16;
    for (const bool accepted : {false, true}) {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
            d.ColModelCombo->setCurrentIndex(0);
            d.ColModelCombo_Click();
            for (int16_t i = 0; i < 3; ++i)
                Commit(d, i, QString::number(typed[i]));
            std::vector<int32_t> asked;
            ui::ScopedCommonDialogResponder chooser([&](const ui::CommonDialogRequest& q) {
                asked.push_back(q.colour);
                ui::CommonDialogReply reply;
                reply.accepted = accepted;
                reply.colour = chosenColour;
                return reply;
            });
            d.RefCmd->click();
            EXPECT_EQ(asked, std::vector<int32_t>{typedColour}) << accepted;
            const int32_t now = accepted ? chosenColour : typedColour;
            for (int16_t i = 0; i < 3; ++i) {
                const int byte = (now >> (8 * i)) & 0xFF;
                EXPECT_EQ(d.ValueText(i).text(), QString::number(byte)) << accepted << i;
                EXPECT_FLOAT_EQ(EngineColour(colour).diffuse[i], byte / 255.0f) << accepted << i;
            }
            d.CancelCmd->click();
            return 0;
        });
        Col_MainForm2::OpenUsingPaletteFromMenu(colour);
    }
}

TEST_F(ColourEditor, AddingAColourToTheModelAndCancellingLeavesTheColoursAsBefore) {
    const int32_t count = Materials().ColorCount;
    std::vector<int16_t> before;
    for (int32_t i = 0; i < count; ++i)
        before.push_back(Materials().ColorTable[size_t(i)].Index);
    ui::ScopedModalRunner cancel([&](QDialog& dialog) {
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("色編集 - 新しい色を追加"));
        EXPECT_EQ(d.ColorNameText->text(), QStringLiteral("新規色"));
        EXPECT_EQ(d.Col_Tab->count(), 3) << "no colour file page";
        d.CancelCmd->click();
        return 0;
    });
    EXPECT_FALSE(COL_MAIN::OpenColorFile(0, 2, -1, QString(), QString()));
    ASSERT_EQ(Materials().ColorCount, count);
    Materials().ColorCount = 0;
    COL_MAIN::LoadUsedColorList();
    ASSERT_EQ(Materials().ColorCount, count) << "the new colour was deleted";
    for (int32_t i = 0; i < count; ++i)
        EXPECT_EQ(Materials().ColorTable[size_t(i)].Index, before[size_t(i)]);

    ui::ScopedModalRunner ok([&](QDialog& dialog) {
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        d.ColorNameText->setText(QStringLiteral("若草"));
        Commit(d, 13, QStringLiteral("90"));
        d.OKCmd->click();
        return 0;
    });
    EXPECT_TRUE(COL_MAIN::OpenColorFile(0, 2, -1, QString(), QString()));
    EXPECT_EQ(Materials().ColorCount, count + 1);
    EXPECT_EQ(COL_MAIN::UsedColorName(count), QStringLiteral("若草"));
}

// A name typed into the list of the model's colours and finished by Enter renames the colour shown
// to the name as typed: nothing completes it from a colour's name, and the other colour keeps its
// own.
TEST_F(ColourEditor, ARenameInTheListOfColoursTakesTheNameAsTyped) {
    const char* typed[] = {"Bl", "bla", "blu", "Gold"};
    const tessaline::testing::ShapePart part =
        tessaline::testing::AddShapePart({0, 0, 0}, {100, 100, 100});
    Kxi_SetShapeColor(part.model, part.shape, colour);
    Materials().ColorCount = 0;
    COL_MAIN::LoadUsedColorList();
    const int32_t first = Materials().ColorTable[0].Index;
    ASSERT_NE(first, colour);
    const auto nameOf = [](int32_t index) {
        KxColorInfo info{};
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetColor(index, &info, name);
        return QString::fromUtf8(name);
    };
    const auto rename = [](int32_t index, const char* to) {
        KxColorInfo info{};
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetColor(index, &info, name);
        Kxi_SetColor(index, &info, to);
    };
    for (const char* word : typed) {
        SCOPED_TRACE(word);
        rename(first, "Blue");
        rename(colour, "Black");
        Materials().ColorCount = 0;
        COL_MAIN::LoadUsedColorList();
        QString renamed, kept;
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            EXPECT_EQ(d.ColorName->count(), 2);
            QLineEdit* edit = d.ColorName->lineEdit();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(word));
            QTest::keyClick(edit, Qt::Key_Return);
            QApplication::processEvents();
            renamed = nameOf(first);
            kept = nameOf(colour);
            EXPECT_EQ(d.ColorName->count(), 2);
            EXPECT_EQ(d.ColorName->currentIndex(), 0);
            d.OKCmd->click();
            return 0;
        });
        Col_MainForm2::OpenUsingPaletteFromMenu(-1);
        EXPECT_EQ(renamed, QString::fromLatin1(word));
        EXPECT_EQ(kept, QStringLiteral("Black"));
    }
}

// A rename in the list of colours ends with the dialog: OK keeps it in the model and the colour
// table alike; Cancel drops the record that took it, and the table, which the tree's colour nodes
// and the next edit of that colour read, names the colour as the model does again.
TEST_F(ColourEditor, TheColourTableNamesAColourAsTheModelDoesAfterARenameEnds) {
    const tessaline::testing::ShapePart part =
        tessaline::testing::AddShapePart({0, 0, 0}, {100, 100, 100});
    Kxi_SetShapeColor(part.model, part.shape, colour);
    const auto nameOf = [](int32_t index) {
        KxColorInfo info{};
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetColor(index, &info, name);
        return QString::fromUtf8(name);
    };
    const auto tableName = [](int32_t index) {
        for (int32_t i = 0; i < Materials().ColorCount; ++i)
            if (Materials().ColorTable[static_cast<size_t>(i)].Index == index)
                return COL_MAIN::UsedColorName(i);
        return QStringLiteral("(none)");
    };
    const struct {
        bool ok;
        const char* model; // the colour's name in the model afterwards
    } cases[] = {{true, "Gold"}, {false, "試験色"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ok ? "OK" : "Cancel");
        KxColorInfo info{};
        char held[KX_TEXT_CAPACITY] = {};
        Kxi_GetColor(colour, &info, held);
        Kxi_SetColor(colour, &info, "試験色");
        Materials().ColorCount = 0;
        COL_MAIN::LoadUsedColorList();
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            int row = -1;
            for (int r = 0; r < d.ColorName->count(); ++r)
                if (d.ColorName->itemText(r) == QStringLiteral("試験色"))
                    row = r;
            EXPECT_GE(row, 0);
            RenameInList(d, row, QStringLiteral("Gold"));
            EXPECT_EQ(nameOf(colour), QStringLiteral("Gold"));
            (c.ok ? d.OKCmd : d.CancelCmd)->click();
            return 0;
        });
        Col_MainForm2::OpenUsingPaletteFromMenu(-1);
        EXPECT_EQ(nameOf(colour), QString::fromUtf8(c.model));
        EXPECT_EQ(tableName(colour), QString::fromUtf8(c.model));
    }
}

TEST_F(ColourEditor, ColourFilesAreWrittenWholeAndReadBack) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    ui::ScopedModalRunner add([&](QDialog& dialog) {
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("色編集 - パレットに色を追加する"));
        d.ColorNameText->setText(QStringLiteral("空色"));
        Commit(d, 13, QStringLiteral("200"));
        d.OKCmd->click();
        return 0;
    });
    EXPECT_EQ(Col_MainForm2::OpenFilePalette(0, folder, QString()), -1);
    const QString path = folder + QStringLiteral("空色.qwc");
    ASSERT_TRUE(QFile::exists(path)) << "the file name follows the colour name";
    const KxColorInfo written = Materials().CurrentColor;
    KxColorInfo read{};
    QString name;
    intptr_t block = -1;
    QW_UTIL::LoadColorFromImageFile(path, read, name, block);
    EXPECT_EQ(name, QStringLiteral("空色"));
    EXPECT_TRUE(SameBytes(read, written));
    int32_t w = 0, h = 0, bits = 0, length = 0;
    EXPECT_EQ(Kxi_GetBmpSize(QFile::encodeName(path).constData(), &w, &h, &bits, &length), 0);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << "nothing else left behind";

    // Adding under a name that exists asks; No keeps the dialog on the file name.
    int asked = 0;
    platform::ScopedMessageBoxResponder no([&](const platform::MessageBoxRequest& r) {
        ++asked;
        EXPECT_EQ(r.title, "確認");
        EXPECT_NE(r.text.find("同名の色ファイル[空色.qwc]"), std::string::npos) << r.text;
        return platform::IDNO;
    });
    ui::ScopedModalRunner again([&](QDialog& dialog) {
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        d.ColorNameText->setText(QStringLiteral("空色"));
        d.OKCmd->click();
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(d.Closed());
        d.SaveFileName->setText(QStringLiteral("別の空"));
        d.OKCmd->click();
        return 0;
    });
    EXPECT_EQ(Col_MainForm2::OpenFilePalette(0, folder, QString()), -1);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("別の空.qwc")));

    // Editing a file never asks and keeps its name.
    ui::ScopedModalRunner edit([&](QDialog& dialog) {
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        EXPECT_EQ(d.ColorNameText->text(), QStringLiteral("空色"));
        Commit(d, 7, QStringLiteral("50"));
        d.OKCmd->click();
        return 0;
    });
    EXPECT_EQ(Col_MainForm2::OpenFilePalette(1, folder, QStringLiteral("空色.qwc")), -1);
    EXPECT_EQ(asked, 1);
    QW_UTIL::LoadColorFromImageFile(path, read, name, block);
    EXPECT_FLOAT_EQ(read.opacity, 0.5f);

    // A name typed without its extension, or with another, and OK pressed (by Enter in the
    // field, which goes on to OK) before the field put it right, names the same file: it asks
    // too, and No leaves that file as it was.
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    const QByteArray held = existing.readAll();
    existing.close();
    struct Typed {
        const char* typed;
        bool byEnter;
    };
    for (const auto& [typed, byEnter] : {Typed{"空色", false}, Typed{"空色.bmp", true}}) {
        const int before = asked;
        ui::ScopedModalRunner typedName([&](QDialog& dialog) {
            auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
            d.ColorNameText->setText(QStringLiteral("青空"));
            Commit(d, 13, QStringLiteral("120"));
            // A key typed in the field: the file name no longer follows the colour name.
            QTest::keyClick(d.SaveFileName, Qt::Key_A);
            d.SaveFileName->setText(QString::fromUtf8(typed));
            if (byEnter)
                QTest::keyClick(d.SaveFileName, Qt::Key_Return);
            else
                d.OKCmd->click();
            EXPECT_EQ(asked, before + 1) << typed;
            EXPECT_FALSE(d.Closed()) << typed;
            d.CancelCmd->click();
            return 0;
        });
        EXPECT_EQ(Col_MainForm2::OpenFilePalette(0, folder, QString()), 0) << typed;
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(existing.readAll(), held) << typed << ": the colour file was overwritten";
        existing.close();
    }
}

TEST(ColourFileNames, TheExtensionRule) {
    struct Case {
        const char* typed;
        bool adding;
        const char* result;
    };
    const Case cases[] = {
        {"若草", true, "若草.qwc"},         {"若草.bmp", true, "若草.qwc"},
        {"a.b.c", false, "a.b.qwc"},         {".qwc", true, "元.qwc"},
        {"", false, "元.qwc"},               {"Wood.KTM", false, "Wood.KTM"},
        {"Wood.KTM", true, "Wood.qwc"},   {"Beige.QWC", false, "Beige.QWC"},
        {"Beige.Qwc", true, "Beige.Qwc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Col_MainForm2::Dialog::NormaliseFileName(QString::fromUtf8(c.typed),
                                                           QStringLiteral("元.qwc"), c.adding),
                  QString::fromUtf8(c.result))
            << c.typed;
}

} // namespace

// Every opening starts with the checker behind the sample; the box switches it and draws again.
TEST_F(ColourEditor, TheCheckerBoxSwitchesTheSampleBackground) {
    Kxi_SetCheckerMode(0);
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        EXPECT_TRUE(d.CheckerModeCheck->isChecked());
        EXPECT_EQ(Kxi_GetCheckerMode(), 1);
        Commit(d, 7, QStringLiteral("60"));
        const QImage checkered = d.PreviewPicture->Image();
        d.CheckerModeCheck->click();
        EXPECT_EQ(Kxi_GetCheckerMode(), 0);
        EXPECT_NE(d.PreviewPicture->Image(), checkered) << "drawn again on the plain background";
        d.CheckerModeCheck->click();
        EXPECT_EQ(Kxi_GetCheckerMode(), 1);
        EXPECT_EQ(d.PreviewPicture->Image(), checkered);
        d.CancelCmd->click();
        return 0;
    });
    EXPECT_EQ(Col_MainForm2::OpenUsingPaletteFromMenu(colour), 0);
}

// Escape presses Cancel also while the colour sample has the focus.
TEST_F(ColourEditor, EscapeOnTheSampleCancels) {
    const KxColorInfo before = EngineColour(colour);
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        Commit(d, 8, QStringLiteral("40"));
        d.PreviewPicture->setFocus();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d.PreviewPicture, &escape);
        EXPECT_TRUE(d.Closed());
        return 0;
    });
    EXPECT_EQ(Col_MainForm2::OpenUsingPaletteFromMenu(colour), 0);
    EXPECT_TRUE(SameBytes(EngineColour(colour), before));
}

// A value typed and thrown away by Esc or by the title bar's close box is neither checked nor
// given to the colour on the way out: no message shows, and the colour keeps its values.
TEST_F(ColourEditor, EscAndTheCloseBoxThrowATypedValueAway) {
    const KxColorInfo before = EngineColour(colour);
    const struct {
        CloseBy how;
        int16_t index;
        const char* typed;
    } rows[] = {{CloseBy::Escape, 0, "100"},
                {CloseBy::CloseBox, 7, "50"},
                {CloseBy::Escape, 9, "12345"},
                {CloseBy::CloseBox, 9, "12345"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(CloseByName(row.how)) + ", " + row.typed);
        tltest::MessageBoxScript boxes({1, 1});
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
            d.ColModelCombo->setCurrentIndex(0); // red, green and blue
            d.ColModelCombo_Click();
            d.Col_Tab->setCurrentIndex(row.index == 0 ? 0 : 2);
            if (row.index == 9) { // the refraction index is typed with 他 chosen
                d.RefractCombo->setCurrentIndex(4);
                d.RefractCombo_Click();
            }
            // The close box unloads the dialog, which may be gone once the close is handled.
            QPointer<Col_MainForm2::Dialog> alive = &d;
            TypeAndClose(d, d.ValueText(row.index), QString::fromLatin1(row.typed), row.how,
                         *d.CancelCmd);
            EXPECT_TRUE(!alive || alive->Closed());
            return 0;
        });
        EXPECT_EQ(Col_MainForm2::OpenUsingPaletteFromMenu(colour), 0);
        QApplication::processEvents();
        EXPECT_TRUE(boxes.requests().empty())
            << (boxes.requests().empty() ? std::string() : boxes.requests().front().text);
        EXPECT_TRUE(SameBytes(EngineColour(colour), before));
    }
}

// The callers that changed the model's colours rebuild the table: a reload lists each colour
// once however often it runs, where a plain load appends behind what the table holds.
// Deleting a colour of the model from the colours in use: the question comes first, and only a
// Yes on an entry of the table deletes; a position past the table fails after the question.
TEST_F(ColourEditor, DeletingAColourAsksFirstAndDeletesOnlyATableEntryOnYes) {
    struct Case {
        bool pastTheTable;
        int answer;
        bool deleted;
    };
    for (const Case k : {Case{true, platform::IDYES, false}, Case{false, platform::IDNO, false},
                         Case{false, platform::IDYES, true}}) {
        const int32_t victim = Kxi_CreateColor();
        KxColorInfo c = EngineColour(colour);
        Kxi_SetColor(victim, &c, "消す色");
        Materials().ColorCount = 0;
        COL_MAIN::LoadUsedColorList();
        const int32_t count = Materials().ColorCount;
        const int32_t entry = COL_MAIN::EntryOfColor(victim);
        ASSERT_GE(entry, 0);
        std::vector<std::string> asked;
        platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
            asked.push_back(r.text);
            return k.answer;
        });
        const int16_t index = int16_t(k.pastTheTable ? count : entry);
        EXPECT_EQ(COL_MAIN::OpenColorFile(2, 2, index, QString(), QString()), k.deleted)
            << k.pastTheTable << " " << k.answer;
        EXPECT_EQ(asked, std::vector<std::string>{"この色を削除します。よろしいですか？"})
            << k.pastTheTable << " " << k.answer;
        EXPECT_EQ(Materials().ColorCount, k.deleted ? count - 1 : count);
        Materials().ColorCount = 0;
        COL_MAIN::LoadUsedColorList();
        EXPECT_EQ(COL_MAIN::EntryOfColor(victim) >= 0, !k.deleted) << k.pastTheTable << " " << k.answer;
        if (!k.deleted)
            Kxi_DelColor(victim);
    }
}

TEST_F(ColourEditor, AReloadListsEveryColourOnceWhereALoadAppends) {
    const int32_t count = Materials().ColorCount;
    ASSERT_GT(count, 0);
    std::vector<int16_t> listed;
    for (int32_t i = 0; i < count; ++i)
        listed.push_back(Materials().ColorTable[size_t(i)].Index);
    EXPECT_EQ(Materials().ColorTable[size_t(count - 1)].Index, colour);
    COL_MAIN::LoadUsedColorList();
    ASSERT_EQ(Materials().ColorCount, 2 * count);
    for (const int pass : {1, 2}) {
        COL_MAIN::ReloadUsedColorList();
        ASSERT_EQ(Materials().ColorCount, count) << pass;
        for (int32_t i = 0; i < count; ++i)
            EXPECT_EQ(Materials().ColorTable[size_t(i)].Index, listed[size_t(i)]) << pass;
        EXPECT_EQ(COL_MAIN::UsedColorName(count - 1), QStringLiteral("試験色")) << pass;
    }
}
