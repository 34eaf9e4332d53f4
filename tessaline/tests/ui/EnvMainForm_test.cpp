// The environment settings dialog on a loaded main window, driven through its controls: what OK
// writes always and what only when its group changed, the unit change, the drawing-mode lists,
// the palette folders, the subdivision and autosave checks.
#include "CloseWithTextTyped.h"
#include "MainWindowFixture.h"

#include "app/Env_MainForm.h"
#include "documents/qw_main_docs.h"
#include "parts/Lev_WindowForm.h"
#include "parts/MainWindow_editcmds.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/ShapesState.h"
#include "ui/DirSelectForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/environment.h"
#include "shell/qw_main/settings.h"
#include "view/ViewState.h"
#include "view/qw_main/view_targets.h"

#include <controls/FolderList.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace tessaline {
namespace {

void DeleteValue(const char* keyName, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(keyName);
    Kxi_RegDeleteValue(key, name);
    Kxi_RegCloseKey(key);
}
bool HasValue(const char* keyName, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(keyName);
    const bool has = Kxi_RegCheckValue(key, name) == 0;
    Kxi_RegCloseKey(key);
    return has;
}
int32_t Long(const char* keyName, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(keyName);
    int32_t v = -12345;
    Kxi_RegGetValueLong(key, name, &v);
    Kxi_RegCloseKey(key);
    return v;
}
void SetLong(const char* keyName, const char* name, int32_t v) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(keyName);
    Kxi_RegSetValueLong(key, name, v);
    Kxi_RegCloseKey(key);
}
std::string Text(const char* keyName, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(keyName);
    char buf[1024] = {};
    Kxi_RegGetValueString(key, name, buf);
    Kxi_RegCloseKey(key);
    return buf;
}
void SetText(const char* keyName, const char* name, const char* v) {
    const int32_t key = Kxi_RegOpenKey(keyName);
    Kxi_RegSetValueString(key, name, v);
    Kxi_RegCloseKey(key);
}

// The dialog's box of that name, made editable (the autosave interval by its switch); none when
// there is no such box or it stays disabled.
QLineEdit* EnabledBox(Env_MainForm& f, const char* name) {
    auto* box = f.findChild<QLineEdit*>(QString::fromLatin1(name));
    if (box && box == f.AutoSaveIntervalText) {
        f.AutoSaveSwitch->setChecked(true);
        f.AutoSaveSwitch_Click();
    }
    // The fixed view range and a fog pattern with a density, as the user chooses them.
    if (box && (box == f.NearText || box == f.FarText)) {
        f.FixOption(0).setChecked(true);
        f.FixOption_Click(0);
    }
    if (box && box == f.FogDensityText) {
        f.FogOption(2).setChecked(true);
        f.FogOption_Click(2);
    }
    return box && box->isEnabled() ? box : nullptr;
}

// The settings dialog when `d` is it; the folder chooser is answered with `chosen`.
Env_MainForm* SettingsOrChooseFolder(QDialog& d, const QString& chosen) {
    if (auto* picker = dynamic_cast<DirSelectForm*>(&d)) {
        picker->DirView->SetPath(chosen);
        picker->OKCmd->click();
    }
    return dynamic_cast<Env_MainForm*>(&d);
}

class EnvMainFormTest : public testing::LoadedMainWindow {
protected:
    // Opens the dialog from its menu, runs `drive` on it and returns the dialog's code.
    int Open(const std::function<void(Env_MainForm&)>& drive) {
        int code = -1;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<Env_MainForm*>(&d);
            EXPECT_NE(f, nullptr);
            QPointer<QDialog> alive(&d);
            if (f)
                drive(*f);
            if (alive)
                code = d.result();
            return code;
        });
        MainWindow::EnvMenu_Click(0);
        return code;
    }
    std::vector<platform::MessageBoxRequest> boxes;
    int32_t answer = 1;
    platform::ScopedMessageBoxResponder msg{[this](const platform::MessageBoxRequest& q) {
        boxes.push_back(q);
        return answer;
    }};
};

TEST_F(EnvMainFormTest, OkWritesTheAlwaysWrittenValuesAndOnlyTheChangedGroups) {
    for (const char* name : {"Unit", "GridInterval", "UnitDegree", "WalkOperateMode", "WalkClickMode",
                             "ShowSectionDialog", "UploadPopularity", "DivideLenMax"})
        DeleteValue("Environment", name);
    Shell().EditFlag = 0;
    Open([](Env_MainForm& f) {
        // Missing values created at open, before anything is chosen.
        EXPECT_TRUE(HasValue("Environment", "UploadPopularity"));
        EXPECT_TRUE(HasValue("Environment", "DivideLenMax"));
        EXPECT_EQ(f.divText->text(), QStringLiteral("1000"));
        EXPECT_TRUE(f.SectionDialogCheck->isChecked()); // default 1, not written
        EXPECT_FALSE(HasValue("Environment", "ShowSectionDialog"));
        f.OKCmd->click();
    });
    EXPECT_FALSE(Env_MainForm::IsLoaded());
    for (const char* name : {"Unit", "GridInterval", "UnitDegree", "WalkOperateMode", "WalkClickMode"})
        EXPECT_FALSE(HasValue("Environment", name)) << name;
    for (const char* name : {"AutoSaveInterval", "LastFolder", "DownloadInterval", "DisplayViewArea",
                             "Shading", "DisableShadowInDragging", "DisableShadowInWalking",
                             "ShowSectionDialog", "ShowWizardDeleteDialog", "AutoDownload",
                             "DrawLinesMode", "ICDiagGuideNoMoreShow"})
        EXPECT_TRUE(HasValue("Environment", name)) << name;
    EXPECT_EQ(Long("Environment", "ShowSectionDialog"), 1);
    // Without a shadow-capable library the shadows stay off.
    EXPECT_EQ(Long("Environment", "DisableShadowInDragging"), 1);
    EXPECT_EQ(Shell().EditFlag, 1);
}

// The grid interval and the rotation step go to the registry as text in the run time's general
// number form: the digits of the single, no trailing zeros, a capital exponent for large values.
TEST_F(EnvMainFormTest, GridIntervalAndRotationStepAreStoredInTheGeneralNumberForm) {
    struct Case {
        const char* interval;
        const char* degree;
        const char* storedInterval;
        const char* storedDegree;
    };
    const Case cases[] = {
        {"1234.5", "7.5", "1234.5", "7.5"},
        {"12345678", "90", "1.234568E+07", "90"},
        {"0.5", "22.5", "0.5", "22.5"},
    };
    Kxi_SetUnit(0);
    Shell().UnitFormat = QStringLiteral("####0.0");
    Shell().UnitStep = 0.1f;
    for (const Case& c : cases) {
        Kxi_SetGridInterval(300);
        Kxi_SetUnitDegree(15);
        Open([&c](Env_MainForm& f) {
            f.IntervalText->setText(QString::fromLatin1(c.interval));
            emit f.IntervalText->editingFinished();
            f.DegreeText->setText(QString::fromLatin1(c.degree));
            emit f.DegreeText->editingFinished();
            f.OKCmd->click();
        });
        EXPECT_EQ(Text("Environment", "GridInterval"), c.storedInterval) << c.interval;
        EXPECT_EQ(Text("Environment", "UnitDegree"), c.storedDegree) << c.degree;
    }
}

TEST_F(EnvMainFormTest, AUnitChangeConvertsTheCreationDefaultsAndCancelConvertsNothing) {
    Kxi_SetUnit(0);
    Shell().UnitFormat = QStringLiteral("####0.0");
    Shapes().WallDefaultHeight = 2700;
    Shapes().WallDefaultThickness = 100;
    Kxi_SetGridInterval(300);
    Open([](Env_MainForm& f) {
        f.UnitOption(9).click();
        EXPECT_EQ(f.IntervalText->text(), QStringLiteral("300.00")); // the number, new format
        f.CancelCmd->click();
    });
    int32_t unit = -1;
    Kxi_GetUnit(&unit);
    EXPECT_EQ(unit, 0);
    EXPECT_FLOAT_EQ(Shapes().WallDefaultHeight, 2700);
    EXPECT_EQ(Shell().UnitFormat, QStringLiteral("####0.0"));

    Open([](Env_MainForm& f) {
        f.UnitOption(10).click(); // metres
        f.OKCmd->click();
    });
    Kxi_GetUnit(&unit);
    EXPECT_EQ(unit, 2);
    EXPECT_FLOAT_EQ(Shapes().WallDefaultHeight, 2.7f);
    EXPECT_FLOAT_EQ(Shapes().WallDefaultThickness, 0.1f);
    EXPECT_EQ(Shell().UnitFormat, QStringLiteral("####0.0000"));
    float interval = 0;
    Kxi_GetGridInterval(&interval);
    EXPECT_FLOAT_EQ(interval, 0.3f); // 300 handed over in millimetres
    EXPECT_EQ(Long("Environment", "Unit"), 2);
    Kxi_SetUnit(0);
}

// A new unit takes the stored grid interval and the size base along: the next start reads
// "GridInterval" in the stored unit, and the size base reaches the engine after the unit.
TEST_F(EnvMainFormTest, AUnitChangeKeepsTheStoredGridIntervalAndTheSizeBaseAsLengths) {
    struct Case {
        int16_t option;      // the unit chosen
        const char* typed;   // the grid interval typed first (millimetres), or none
        int32_t sizeBaseMode;
        float interval;      // in the unit chosen
        const char* stored;  // "GridInterval" afterwards
        float sizeBase;      // in the unit chosen
    } cases[] = {
        {9, nullptr, 1, 100, "100", 100},   // centimetres, the size base following the grid
        {9, nullptr, 0, 100, "100", 50},    // its own size base of 500 mm
        {11, nullptr, 0, 1000 / 25.4f, "39.37008", 500 / 25.4f}, // inches
        {10, "2000", 1, 2, "2", 2},         // metres, with the interval changed as well
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        Kxi_SetUnit(0);
        Shell().UnitFormat = QStringLiteral("####0.0");
        Shell().UnitStep = 0.1f;
        Kxi_SetGridInterval(1000);
        Kxi_SetBaseSize(500);
        Kxi_SetBaseSizeMode(c.sizeBaseMode);
        SetText("Environment", "GridInterval", "1000");
        Open([&c](Env_MainForm& f) {
            if (c.typed) {
                f.IntervalText->setText(QString::fromLatin1(c.typed));
                emit f.IntervalText->editingFinished();
            }
            f.UnitOption(c.option).click();
            f.OKCmd->click();
        });
        float interval = 0, sizeBase = 0;
        Kxi_GetGridInterval(&interval);
        Kxi_GetBaseSize(&sizeBase);
        EXPECT_NEAR(interval, c.interval, 1e-3f);
        EXPECT_EQ(Text("Environment", "GridInterval"), c.stored);
        EXPECT_NEAR(sizeBase, c.sizeBase, 1e-3f);
    }
    Kxi_SetUnit(0);
    Kxi_SetBaseSizeMode(1);
}

TEST_F(EnvMainFormTest, DrawingModeListsWriteTheirBits) {
    struct Case {
        int drag, walk, sync;
        int32_t shading;
        int32_t lod; // -1: not written
    };
    // Five drag entries and two walk entries with a library that draws no shadows.
    const Case cases[] = {
        {0, 0, 0, 4, -1},     // shading and textures, others follow the drag
        {1, 0, 1, 2, -1},     // shading only, others after the drag
        {4, 1, 0, 1 + 4 + 8, 2}, // wire frame leaving parts out, walking as dragging
        {2, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        DeleteValue("Environment", "LODLevel");
        Open([&](Env_MainForm& f) {
            EXPECT_EQ(f.DragPerseModeCombo->count(), 5);
            EXPECT_EQ(f.WalkPersModeCombo->count(), 2);
            EXPECT_TRUE(f.WalkPersModeCombo->itemText(0).endsWith(QStringLiteral("(標準)")));
            EXPECT_TRUE(f.CastInvisShadowCheck->isHidden());
            f.DragPerseModeCombo->setCurrentIndex(c.drag);
            f.WalkPersModeCombo->setCurrentIndex(c.walk);
            f.SyncroDrawModeCombo->setCurrentIndex(c.sync);
            f.OKCmd->click();
        });
        EXPECT_EQ(Long("Environment", "Shading"), c.shading) << c.drag;
        if (c.lod >= 0) {
            EXPECT_EQ(Long("Environment", "LODLevel"), c.lod);
            EXPECT_EQ(Kxi_GetLevelOfDetail(), c.lod);
        } else {
            EXPECT_FALSE(HasValue("Environment", "LODLevel"));
        }
        // Loading again selects what was written.
        Open([&](Env_MainForm& f) {
            EXPECT_EQ(f.DragPerseModeCombo->currentIndex(), c.drag);
            EXPECT_EQ(f.WalkPersModeCombo->currentIndex(), c.walk);
            EXPECT_EQ(f.SyncroDrawModeCombo->currentIndex(), c.sync);
            f.CancelCmd->click();
        });
    }
}

// The walk operation is written only once an entry was chosen, the one already shown included;
// the first entry leaves the click mode as it was.
TEST_F(EnvMainFormTest, AChosenWalkOperationIsWrittenByOk) {
    enum How { None, SameAgain, KeyDown, KeyUp };
    struct Case {
        int16_t operate, click; // run-time values at open
        How how;
        int shown;                        // entry the list shows at open
        int32_t wroteOperate, wroteClick; // -1: not written
    };
    const Case cases[] = {
        {1, 0, None, 0, -1, -1},
        {1, 0, SameAgain, 0, 1, 0},
        {0, 1, SameAgain, 1, 0, 1},
        {0, 1, KeyUp, 1, 1, 1},   // the first entry keeps the click mode
        {0, 1, KeyDown, 1, 0, 0}, // the last entry: double click starts, no warp
    };
    const int16_t savedOperate = Shell().WalkOperateMode, savedClick = Shell().WalkClickMode;
    for (const Case& c : cases) {
        DeleteValue("Environment", "WalkOperateMode");
        DeleteValue("Environment", "WalkClickMode");
        Shell().WalkOperateMode = c.operate;
        Shell().WalkClickMode = c.click;
        Open([&](Env_MainForm& f) {
            EXPECT_EQ(f.WalkOperationCombo->currentIndex(), c.shown);
            if (c.how == SameAgain)
                emit f.WalkOperationCombo->activated(f.WalkOperationCombo->currentIndex());
            else if (c.how != None)
                QTest::keyClick(f.WalkOperationCombo, c.how == KeyDown ? Qt::Key_Down : Qt::Key_Up);
            f.OKCmd->click();
        });
        for (const auto& [name, want] : {std::pair{"WalkOperateMode", c.wroteOperate},
                                         std::pair{"WalkClickMode", c.wroteClick}}) {
            if (want < 0)
                EXPECT_FALSE(HasValue("Environment", name)) << name << " case " << &c - cases;
            else
                EXPECT_EQ(Long("Environment", name), want) << name << " case " << &c - cases;
        }
    }
    Shell().WalkOperateMode = savedOperate;
    Shell().WalkClickMode = savedClick;
}

// Each stored switch of the other-options page ticks its check by its own rule, and OK writes
// it back as 1 or 0 by the same rule.
TEST_F(EnvMainFormTest, OtherOptionSwitchesTickByTheirOwnRule) {
    struct Case {
        const char* name;
        QCheckBox* Env_MainForm::*box;
        int32_t stored;
        bool ticked;
        int32_t written; // by OK with the check left as shown
    };
    const Case cases[] = {
        {"ShowWizardDeleteDialog", &Env_MainForm::WizardDialogCheck, 2, true, 1},
        {"ShowWizardDeleteDialog", &Env_MainForm::WizardDialogCheck, 0, false, 0},
        {"AutoDownload", &Env_MainForm::InetDialogCheck, 1, true, 1},
        {"SLDiagGuideNoMoreShow", &Env_MainForm::SunlightDiagGuideCheck, 0, true, 0},
        {"SLDiagGuideNoMoreShow", &Env_MainForm::SunlightDiagGuideCheck, 2, false, 1},
        {"ICDiagGuideNoMoreShow", &Env_MainForm::InteriorDiagGuideCheck, 1, false, 1},
        {"ShowSectionDialog", &Env_MainForm::SectionDialogCheck, 1, true, 1},
        {"ShowSectionDialog", &Env_MainForm::SectionDialogCheck, 2, false, 0},
        {"ShowSectionDialog", &Env_MainForm::SectionDialogCheck, 0, false, 0},
        {"ShowOutputRangeStepGuide", &Env_MainForm::OutputRangeGuideCheck, 3, true, 1},
        {"ShowOutputRangeStepGuide", &Env_MainForm::OutputRangeGuideCheck, 0, false, 0},
    };
    for (const Case& c : cases) {
        SetLong("Environment", c.name, c.stored);
        Open([&](Env_MainForm& f) {
            EXPECT_EQ((f.*c.box)->isChecked(), c.ticked) << c.name << " stored " << c.stored;
            f.OKCmd->click();
        });
        EXPECT_EQ(Long("Environment", c.name), c.written) << c.name << " stored " << c.stored;
    }
}

TEST_F(EnvMainFormTest, PaletteFolderEditsAreStoredOnlyByOk) {
    Kxi_RegSetDefaultRoot(1);
    for (int i = 0; i < 5; ++i)
        SetText("Directories", ("ColorLibDir" + std::to_string(i)).c_str(),
                ("/lib/colour" + std::to_string(i)).c_str());
    for (int i = 0; i < 9; ++i)
        SetText("Directories", ("PartsLibDir" + std::to_string(i)).c_str(),
                ("/lib/parts" + std::to_string(i)).c_str());
    DeleteValue("Directories", "PartsLibDir9");
    DeleteValue("Directories", "TextureLibDir0");
    // The machine-wide texture folder seeds a user without one.
    Kxi_RegSetDefaultRoot(0);
    SetText("Directories", "TextureLibDir0", "/machine/texture");
    Kxi_RegSetDefaultRoot(1);
    SetLong("Environment", "DownloadInterval", 4);
    int chooser = 0;
    ui::ScopedCommonDialogResponder folders([&](const ui::CommonDialogRequest&) {
        ++chooser;
        ui::CommonDialogReply r;
        r.accepted = true;
        r.paths << QStringLiteral("/lib/new");
        return r;
    });
    Open([&](Env_MainForm& f) {
        EXPECT_EQ(f.PalList(2).count(), 1);
        EXPECT_EQ(f.PalList(2).item(0)->text(), QStringLiteral("/machine/texture"));
        EXPECT_EQ(f.PartsPopDLIntervalList->currentText(), QStringLiteral("2週間"));
        // Nine parts folders: the tenth is refused without a chooser.
        f.PalPathCommand(0).click();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "設定できるフォルダ数は9個です。");
        EXPECT_EQ(chooser, 0);
        // The first folder is fixed; the second cannot move up.
        f.PalList(0).setCurrentRow(0);
        EXPECT_FALSE(f.PalPathCommand(2).isEnabled());
        f.PalList(0).setCurrentRow(1);
        EXPECT_TRUE(f.PalPathCommand(2).isEnabled());
        EXPECT_FALSE(f.PalPathCommand(3).isEnabled());
        // Colours: the popularity settings hide; the last two folders go.
        f.PalCombo->setCurrentIndex(1);
        EXPECT_TRUE(f.PartsPopDLIntervalList->isHidden());
        f.PalList(1).setCurrentRow(4);
        f.PalPathCommand(2).click();
        f.PalList(1).setCurrentRow(3);
        f.PalPathCommand(2).click();
        f.PalList(1).setCurrentRow(1);
        f.PalPathCommand(4).click(); // down
        EXPECT_EQ(f.PalList(1).item(2)->text(), QStringLiteral("/lib/colour1"));
        EXPECT_TRUE(HasValue("Directories", "ColorLibDir4")); // nothing stored before OK
        f.OKCmd->click();
    });
    EXPECT_TRUE(HasValue("Directories", "TextureLibDir0"));
    EXPECT_TRUE(HasValue("Directories", "ColorLibDir2"));
    EXPECT_FALSE(HasValue("Directories", "ColorLibDir3"));
    EXPECT_FALSE(HasValue("Directories", "ColorLibDir4"));
    EXPECT_EQ(Long("Environment", "DownloadInterval"), 4);
}

// Search path edits reach the engine's list at once, in the dialog's order: a folder added with
// a path selected comes in front of it and is selected. Cancel takes the stored list back; OK
// stores the engine's list, in lower case.
TEST_F(EnvMainFormTest, SearchPathEditsReachTheEngineAtOnceAndOnlyOkStoresThem) {
    Kxi_RegSetDefaultRoot(1);
    SetLong("Directories", "SearchPathNum", 3);
    for (int i = 0; i < 3; ++i)
        SetText("Directories", ("SearchPath" + std::to_string(i)).c_str(),
                ("/lib/path" + std::to_string(i)).c_str());
    QW_MAIN::LoadSearchPaths();
    // The folder the chooser gives, with capitals in its name.
    QTemporaryDir top;
    const QString chosen = top.path() + QStringLiteral("/NewPath");
    ASSERT_TRUE(QDir().mkpath(chosen));
    const std::string picked = chosen.toStdString(), lower = chosen.toLower().toStdString();
    auto engine = [] {
        std::vector<std::string> paths;
        for (int32_t i = 0, n = Kxi_GetSearchPathNum(1); i < n; ++i) {
            char buf[1024] = {};
            Kxi_GetSearchPath(1, i, buf);
            paths.emplace_back(buf);
        }
        return paths;
    };
    auto listed = [](Env_MainForm& f) {
        std::vector<std::string> rows;
        for (int i = 0; i < f.PathList->count(); ++i)
            rows.push_back(f.PathList->item(i)->text().toStdString());
        return rows;
    };
    const std::vector<std::string> stored{"/lib/path0", "/lib/path1", "/lib/path2"};
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        bool drove = false;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* form = SettingsOrChooseFolder(d, chosen);
            if (!form)
                return 0;
            Env_MainForm& f = *form;
            drove = true;
            f.PathList->setCurrentRow(1);
            f.PathCommand(0).click();
            const std::vector<std::string> added{"/lib/path0", picked, "/lib/path1", "/lib/path2"};
            EXPECT_EQ(listed(f), added);
            EXPECT_EQ(f.PathList->currentRow(), 1);
            EXPECT_EQ(engine(), added);
            if (!ok) {
                // The first path changed in place, then the dialog cancelled.
                f.PathList->setCurrentRow(0);
                f.PathCommand(1).click();
                EXPECT_EQ(engine()[0], picked);
                f.CancelCmd->click();
            } else {
                f.OKCmd->click();
            }
            return d.result();
        });
        MainWindow::EnvMenu_Click(0);
        EXPECT_TRUE(drove);
        if (!ok) {
            EXPECT_EQ(engine(), stored);
            EXPECT_EQ(Long("Directories", "SearchPathNum"), 3);
        } else {
            EXPECT_EQ(Long("Directories", "SearchPathNum"), 4);
            EXPECT_EQ(Text("Directories", "SearchPath1"), lower);
            EXPECT_EQ(Text("Directories", "SearchPath3"), "/lib/path2");
        }
    }
}

// A row that only has the keyboard's focus, its selection taken off with Ctrl and a click, is no
// selected folder: the buttons that act on one are off, and 削除 removes nothing.
TEST_F(EnvMainFormTest, AFolderRowWithOnlyTheFocusIsNotSelected) {
    Kxi_RegSetDefaultRoot(1);
    for (int i = 0; i < 3; ++i)
        SetText("Directories", ("ColorLibDir" + std::to_string(i)).c_str(),
                ("/lib/colour" + std::to_string(i)).c_str());
    SetLong("Directories", "SearchPathNum", 3);
    for (int i = 0; i < 3; ++i)
        SetText("Directories", ("SearchPath" + std::to_string(i)).c_str(),
                ("/lib/path" + std::to_string(i)).c_str());
    QW_MAIN::LoadSearchPaths();
    ASSERT_EQ(Kxi_GetSearchPathNum(1), 3);
    struct Row {
        const char* list;
        QListWidget* (*of)(Env_MainForm&);
        QPushButton& (*button)(Env_MainForm&, int16_t);
    };
    const Row rows[] = {
        {"palette folders", [](Env_MainForm& f) { return &f.PalList(1); },
         [](Env_MainForm& f, int16_t i) -> QPushButton& { return f.PalPathCommand(i); }},
        {"search paths", [](Env_MainForm& f) { return f.PathList; },
         [](Env_MainForm& f, int16_t i) -> QPushButton& { return f.PathCommand(i); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.list);
        int counted = -1, engineCount = -1;
        Open([&](Env_MainForm& f) {
            f.PalCombo->setCurrentIndex(1);
            QListWidget* list = r.of(f);
            ASSERT_EQ(list->count(), 3);
            list->setCurrentRow(1);
            ASSERT_TRUE(r.button(f, 2).isEnabled());
            list->item(1)->setSelected(false);
            for (int16_t i = 1; i <= 4; ++i)
                EXPECT_FALSE(r.button(f, i).isEnabled()) << i;
            r.button(f, 2).setEnabled(true);
            r.button(f, 2).click();
            counted = list->count();
            engineCount = Kxi_GetSearchPathNum(1);
            f.CancelCmd->click();
        });
        EXPECT_EQ(counted, 3);
        EXPECT_EQ(engineCount, 3);
    }
}

// Every step that fills or rewrites a folder list makes all its rows as wide as its widest
// entry, so that the list scrolls far enough sideways to show a long path in full.
TEST_F(EnvMainFormTest, FolderListsScrollAsFarAsTheirWidestEntry) {
    Kxi_RegSetDefaultRoot(1);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        SetText("Directories", ("PartsLibDir" + n).c_str(), ("/lib/parts" + n).c_str());
        SetText("Directories", ("ColorLibDir" + n).c_str(), ("/lib/colour" + n).c_str());
        SetText("Directories", ("TextureLibDir" + n).c_str(), ("/lib/texture" + n).c_str());
    }
    SetText("Directories", "TextureLibDir1", "/lib/a/much/longer/folder/of/textures/than/others");
    SetLong("Directories", "SearchPathNum", 2);
    SetText("Directories", "SearchPath0", "/lib/path0");
    SetText("Directories", "SearchPath1", "/lib/a/much/longer/search/path/than/the/first/one");
    // The folder the chooser gives: longer than every listed one.
    QTemporaryDir top;
    const QString chosen = top.path() + QStringLiteral("/the-chosen-folder-is-longer-than-every-other-one");
    ASSERT_TRUE(QDir().mkpath(chosen));
    struct Row {
        const char* step;
        QListWidget* (*act)(Env_MainForm&); // does the step, gives the list it changed
    };
    const Row rows[] = {
        {"parts folders loaded", [](Env_MainForm& f) { return &f.PalList(0); }},
        {"texture kind chosen",
         [](Env_MainForm& f) {
             f.PalCombo->setCurrentIndex(2);
             return &f.PalList(2);
         }},
        {"colour folder added",
         [](Env_MainForm& f) {
             f.PalCombo->setCurrentIndex(1);
             f.PalPathCommand(0).click();
             return &f.PalList(1);
         }},
        {"colour folder changed",
         [](Env_MainForm& f) {
             f.PalCombo->setCurrentIndex(1);
             f.PalList(1).setCurrentRow(2);
             f.PalPathCommand(1).click();
             return &f.PalList(1);
         }},
        {"search paths loaded", [](Env_MainForm& f) { return f.PathList; }},
        {"search path added",
         [](Env_MainForm& f) {
             f.PathList->setCurrentRow(0);
             f.PathCommand(0).click();
             return f.PathList;
         }},
        {"search path changed",
         [](Env_MainForm& f) {
             f.PathList->setCurrentRow(0);
             f.PathCommand(1).click();
             return f.PathList;
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        QW_MAIN::LoadSearchPaths();
        bool checked = false;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = SettingsOrChooseFolder(d, chosen);
            if (!f)
                return 0;
            const QListWidget* list = r.act(*f);
            EXPECT_GE(list->count(), 2);
            const QFontMetrics metrics(list->font());
            int widest = 0;
            for (int i = 0; i < list->count(); ++i)
                widest = std::max(widest, metrics.horizontalAdvance(list->item(i)->text()));
            for (int i = 0; i < list->count(); ++i) {
                EXPECT_GT(list->item(i)->sizeHint().width(), widest)
                    << list->item(i)->text().toStdString();
                EXPECT_EQ(list->item(i)->sizeHint().width(), list->item(0)->sizeHint().width());
            }
            checked = true;
            f->CancelCmd->click();
            return d.result();
        });
        MainWindow::EnvMenu_Click(0);
        EXPECT_TRUE(checked);
    }
}

TEST_F(EnvMainFormTest, SubdivisionAndAutosaveBoxesAreChecked) {
    SetLong("Environment", "DivideLenMax", 1000);
    struct Case {
        const char* typed;
        int32_t answer;      // to the slow-subdivision question
        size_t boxes;        // messages shown
        bool closed;
        int32_t stored;
    };
    const Case cases[] = {
        {"200", 6, 1, false, 1000},  // range message, the length at open back, dialog open
        {"400", 7, 1, false, 1000},  // the question, No
        {"400", 6, 1, true, 400},    // the question, Yes
        {"600", 6, 0, true, 600},    // no question
    };
    for (const Case& c : cases) {
        SetLong("Environment", "DivideLenMax", c.stored == 600 ? 400 : 1000);
        boxes.clear();
        answer = c.answer;
        bool stillOpen = false;
        QString shownText;
        Open([&](Env_MainForm& f) {
            if (!f.divText->isEnabled()) {
                f.CancelCmd->click();
                return;
            }
            f.divText->setText(QString::fromLatin1(c.typed));
            f.OKCmd->click();
            stillOpen = f.isVisible() || f.result() == 0;
            shownText = f.divText->text();
            if (stillOpen)
                f.CancelCmd->click();
        });
        EXPECT_EQ(boxes.size(), c.boxes) << c.typed;
        EXPECT_EQ(stillOpen, !c.closed) << c.typed;
        if (!c.closed) {
            EXPECT_EQ(shownText, QStringLiteral("1000")) << c.typed;
        }
        EXPECT_EQ(Long("Environment", "DivideLenMax"), c.stored) << c.typed;
    }

    // Leaving the box checks it at once: the range message, and the length at open is back
    // before OK is pressed.
    SetLong("Environment", "DivideLenMax", 1000);
    boxes.clear();
    answer = 1;
    bool enabled = false;
    QString afterLeaving;
    Open([&](Env_MainForm& f) {
        enabled = f.divText->isEnabled();
        f.divText->selectAll();
        QTest::keyClicks(f.divText, QStringLiteral("200"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f.divText, &out);
        afterLeaving = f.divText->text();
        f.CancelCmd->click();
    });
    ASSERT_TRUE(enabled);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "入力値は 300～100000 の範囲で指定してください");
    EXPECT_EQ(afterLeaving, QStringLiteral("1000"));

    boxes.clear();
    answer = 1;
    Open([](Env_MainForm& f) {
        f.AutoSaveSwitch->setChecked(true);
        f.AutoSaveSwitch_Click();
        f.AutoSaveIntervalText->setText(QStringLiteral("75"));
        f.AutoSaveIntervalText_LostFocus();
        EXPECT_EQ(f.AutoSaveIntervalText->text(), QStringLiteral("60"));
        f.OKCmd->click();
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "入力値は 1～60 の範囲で指定してください");
    EXPECT_EQ(Long("Environment", "AutoSaveInterval"), 60);
    Open([](Env_MainForm& f) {
        f.AutoSaveSwitch->setChecked(false);
        f.OKCmd->click();
    });
    EXPECT_EQ(Long("Environment", "AutoSaveInterval"), 0);
    EXPECT_EQ(Shell().AutoSaveInterval, 0);
}

// A box's check runs when the user leaves the box, not when the dialog goes with the text in
// it: closing by the close box or Escape takes no typed autosave interval and shows no range
// message, for the length and fog boxes as well; a click on Cancel leaves the box first, and
// the interval is the program's at once.
TEST_F(EnvMainFormTest, ClosingTheDialogIsNoLeavingOfABox) {
    using testing::CloseBy;
    constexpr CloseBy CloseBox = CloseBy::CloseBox, Escape = CloseBy::Escape,
                      CancelClick = CloseBy::CancelClick;
    struct Row {
        const char* box;
        const char* typed;
        CloseBy how;
        size_t boxes;      // messages shown
        int32_t interval;  // the program's autosave interval afterwards
    };
    const Row rows[] = {
        {"AutoSaveIntervalText", "5", CloseBox, 0, 10},
        {"AutoSaveIntervalText", "75", CloseBox, 0, 10},
        {"AutoSaveIntervalText", "5", Escape, 0, 10},
        {"AutoSaveIntervalText", "5", CancelClick, 0, 5},
        {"AutoSaveIntervalText", "75", CancelClick, 1, 60},
        {"divText", "200", CloseBox, 0, 10},
        {"divText", "200", Escape, 0, 10},
        {"divText", "200", CancelClick, 1, 10},
        {"IntervalText", "0", CloseBox, 0, 10},
        {"IntervalText", "0", Escape, 0, 10},
        {"DegreeText", "0", CloseBox, 0, 10},
        {"NearText", "0", Escape, 0, 10},
        {"FarText", "0", CloseBox, 0, 10},
        {"LowerText", "0", CloseBox, 0, 10},
        {"FogDensityText", "5", Escape, 0, 10},
        {"IntervalText", "0", CancelClick, 1, 10},
    };
    const int32_t saved = Shell().AutoSaveInterval;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.box) + " " + r.typed + " " + testing::CloseByName(r.how));
        SetLong("Environment", "DivideLenMax", 1000);
        SetAutoSaveInterval(10);
        boxes.clear();
        answer = 1;
        Open([&](Env_MainForm& f) {
            QLineEdit* box = EnabledBox(f, r.box);
            ASSERT_NE(box, nullptr);
            for (int t = 0; t < f.Env_Tab->count() && !box->isVisible(); ++t)
                f.Env_Tab->setCurrentIndex(t);
            // Closed by its close box or Escape, the dialog unloads and may be deleted while
            // the closing events are handled: it is looked at only while it still exists.
            QPointer<Env_MainForm> alive(&f);
            testing::TypeAndClose(f, *box, QString::fromLatin1(r.typed), r.how, *f.CancelCmd);
            EXPECT_TRUE(!alive || !alive->isVisible());
        });
        EXPECT_EQ(boxes.size(), r.boxes);
        EXPECT_EQ(Shell().AutoSaveInterval, r.interval);
        EXPECT_EQ(Long("Environment", "DivideLenMax"), 1000);
    }
    SetAutoSaveInterval(saved);
}

// Enter in the subdivision box is OK's, which checks the box first and stays open when the
// check corrected it; Enter in the other checked boxes only checks them.
TEST_F(EnvMainFormTest, EnterInTheSubdivisionBoxPressesOkElsewhereItChecks) {
    Kxi_SetUnit(0);
    Kxi_SetClippingMode(1);
    struct Row {
        const char* box;
        const char* typed;
        size_t boxes;  // messages shown
        bool closed;
        const char* shown;  // the box afterwards, when the dialog stayed open
    };
    const Row rows[] = {
        {"divText", "600", 0, true, ""},
        {"divText", "200", 1, false, "1000"},
        {"divText", "600.4", 0, false, "600"},  // the check rewrote the text: open, shown
        {"IntervalText", "250", 0, false, "250.0"},
        {"AutoSaveIntervalText", "75", 1, false, "60"},
        {"NearText", "300", 0, false, "300.0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.box) + " " + r.typed);
        SetLong("Environment", "DivideLenMax", 1000);
        boxes.clear();
        answer = 1;
        bool stillOpen = false;
        QString shown;
        Open([&](Env_MainForm& f) {
            QLineEdit* box = EnabledBox(f, r.box);
            ASSERT_NE(box, nullptr);
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(r.typed));
            QTest::keyClick(box, Qt::Key_Return);
            stillOpen = f.isVisible() || f.result() == 0;
            shown = box->text();
            if (stillOpen)
                f.CancelCmd->click();
        });
        EXPECT_EQ(boxes.size(), r.boxes);
        EXPECT_EQ(stillOpen, !r.closed);
        if (r.closed) {
            EXPECT_EQ(Long("Environment", "DivideLenMax"), 600);
        } else {
            EXPECT_EQ(shown, QString::fromLatin1(r.shown));
        }
    }
}

// Typing in a length box takes the default role from OK; checking the box (Enter here) gives it
// back, except the rotation step's check. Enter in the subdivision box presses the default
// button, so it closes the dialog only while OK holds that role.
TEST_F(EnvMainFormTest, TypingInALengthBoxTakesOkDefaultRoleUntilItsCheck) {
    Kxi_SetUnit(0);
    SetLong("Environment", "DivideLenMax", 1000);
    const struct Row {
        const char* box;
        int32_t clipping; // the engine's clipping mode, which enables the near/far or lower box
        bool okAgain;
    } rows[] = {
        {"IntervalText", 1, true}, {"DegreeText", 1, false}, {"NearText", 1, true},
        {"FarText", 1, true},      {"LowerText", 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.box);
        Kxi_SetClippingMode(r.clipping);
        bool closed = false;
        Open([&](Env_MainForm& f) {
            auto* box = f.findChild<QLineEdit*>(QString::fromLatin1(r.box));
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isEnabled());
            EXPECT_EQ(f.DefaultButton(), f.OKCmd);
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("5"));
            EXPECT_EQ(f.DefaultButton(), nullptr) << "typing took the role";
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(f.isVisible()) << "Enter in a length box only checks it";
            EXPECT_EQ(f.DefaultButton() == f.OKCmd, r.okAgain);
            QTest::keyClick(f.divText, Qt::Key_Return);
            closed = !f.isVisible();
            if (!closed)
                f.CancelCmd->click();
        });
        EXPECT_EQ(closed, r.okAgain);
    }
}

// The view range and fog pages as the user edits them: a far distance below the near one
// becomes the near one, the automatic range hands over only its lower limit, and the fog
// density box and slider follow each other.
// The close box acts as Cancel: the search paths come back from the registry and every view is
// drawn again (held here by the redraw lock, so the pending refresh shows the request).
TEST_F(EnvMainFormTest, TheCloseBoxRedrawsTheViewsAsCancelDoes) {
    for (const bool byCloseBox : {false, true}) {
        View().RefreshPending = 0;
        QW_MAIN::SetRedrawLocked(true);
        Open([&](Env_MainForm& f) {
            if (byCloseBox)
                f.close();
            else
                f.CancelCmd->click();
        });
        QW_MAIN::SetRedrawLocked(false);
        EXPECT_EQ(View().RefreshPending, 1) << (byCloseBox ? "close box" : "Cancel");
    }
}

// The parts tree stands aside while the dialog is open, by its own rule: a maximised tree keeps
// its place in the window order.
TEST_F(EnvMainFormTest, TheOpenPartsTreeLeavesTheTopmostBandOnlyInItsNormalState) {
    MainWindow::PartsLevelViewMenu_Click();
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    ASSERT_TRUE(tree.Topmost());
    Open([&](Env_MainForm& f) {
        EXPECT_FALSE(tree.Topmost()) << "a normal tree stands aside";
        f.CancelCmd->click();
    });
    EXPECT_TRUE(tree.Topmost()) << "and comes back";
    tree.showMaximized();
    Open([&](Env_MainForm& f) {
        EXPECT_TRUE(tree.Topmost()) << "a maximised tree keeps its place";
        f.CancelCmd->click();
    });
    EXPECT_TRUE(tree.Topmost());
    tree.showNormal();
    Lev_WindowForm::CloseWindow();
    QCoreApplication::processEvents();
}

// The slider takes the density in hundredths, halves rounded to the even whole number.
TEST_F(EnvMainFormTest, TheFogSliderRoundsHalvesToEven) {
    const struct {
        float density;
        int slider;
    } cases[] = {{0.125f, 12}, {0.375f, 38}, {0.5f, 50}, {0.37f, 37}};
    for (const auto& c : cases) {
        Kxi_SetFogMode(2);
        Kxi_SetFogDensity(c.density);
        int slider = -1;
        Open([&](Env_MainForm& f) {
            slider = f.FogSlider->value();
            f.CancelCmd->click();
        });
        EXPECT_EQ(slider, c.slider) << c.density;
    }
}

// The fog page shows the illustration of the chosen pattern in front of the other three: when
// the tab is chosen, and with each pattern the user picks.
TEST_F(EnvMainFormTest, TheChosenFogPatternShowsItsIllustrationInFront) {
    UseBuildPictures();
    Kxi_SetFogMode(3);
    struct Shown {
        const char* when;
        int front = -1;
    };
    std::vector<Shown> shown;
    std::vector<QImage> pictures;
    Open([&](Env_MainForm& f) {
        for (int16_t i = 0; i < 4; ++i)
            pictures.push_back(f.FogPicture(i).pixmap().toImage());
        const auto front = [&](const char* when) {
            QApplication::processEvents();
            QWidget* page = f.FogPicture(0).parentWidget();
            QWidget* top = page->childAt(f.FogPicture(0).geometry().center());
            Shown s{when};
            for (int16_t i = 0; i < 4; ++i)
                if (top == &f.FogPicture(i))
                    s.front = i;
            shown.push_back(s);
        };
        for (int t = 0; t < f.Env_Tab->count(); ++t)
            if (f.Env_Tab->tabText(t) == QStringLiteral("フォグ"))
                f.Env_Tab->setCurrentIndex(t);
        front("the tab chosen with pattern 3 stored");
        for (int16_t i : {1, 0, 2}) {
            f.FogOption(i).click();
            front("a pattern clicked");
        }
        f.CancelCmd->click();
    });
    const int want[] = {3, 1, 0, 2};
    ASSERT_EQ(shown.size(), std::size(want));
    for (size_t k = 0; k < shown.size(); ++k)
        EXPECT_EQ(shown[k].front, want[k]) << shown[k].when << ", step " << k;
    // Each pattern has a picture of its own from the program folder.
    ASSERT_EQ(pictures.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(pictures[i].isNull()) << "bitmap/fog" << i << ".bmp";
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(pictures[i], pictures[j]) << "patterns " << j << " and " << i;
    }
}

TEST_F(EnvMainFormTest, TheViewRangeAndFogBoxesCheckAndFollowEachOther) {
    Kxi_SetUnit(0);
    Kxi_SetFixedFarClip(90000);
    Kxi_SetFixedNearClip(100);
    Kxi_SetClippingMode(1);
    Kxi_SetFogMode(0);
    const auto type = [](QLineEdit* box, const char* text) {
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_Return);
    };
    QString far, slider37, box80;
    Open([&](Env_MainForm& f) {
        EXPECT_TRUE(f.FixOption(0).isChecked());
        EXPECT_FALSE(f.LowerText->isEnabled());
        type(f.NearText, "500");
        type(f.FarText, "200");
        far = f.FarText->text();
        f.FogOption(2).click();
        EXPECT_TRUE(f.FogSlider->isEnabled());
        type(f.FogDensityText, "0.37");
        slider37 = QString::number(f.FogSlider->value());
        // Dragged as the slider's own mouse handling moves it: down, a new position, released.
        f.FogSlider->setSliderDown(true);
        f.FogSlider->setSliderPosition(80);
        f.FogSlider->setSliderDown(false);
        box80 = f.FogDensityText->text();

        f.OKCmd->click();
    });
    ASSERT_EQ(boxes.size(), 1u) << "the far distance's range message";
    EXPECT_TRUE(QString::fromStdString(boxes[0].text).startsWith(QStringLiteral("入力値は 500")))
        << boxes[0].text;
    EXPECT_EQ(far, QStringLiteral("500.0"));
    EXPECT_EQ(slider37, QStringLiteral("37"));
    EXPECT_EQ(box80, QStringLiteral("0.80"));
    float value = 0;
    Kxi_GetFarClip(1, &value);
    EXPECT_FLOAT_EQ(value, 500);
    Kxi_GetNearClip(1, &value);
    EXPECT_FLOAT_EQ(value, 500);
    EXPECT_EQ(Kxi_GetClippingMode(), 1);
    EXPECT_EQ(Kxi_GetFogMode(), 2);
    Kxi_GetFogDensity(&value);
    EXPECT_FLOAT_EQ(value, 0.8f);

    boxes.clear();
    Open([&](Env_MainForm& f) {
        f.FixOption(1).click();
        EXPECT_FALSE(f.NearText->isEnabled());
        EXPECT_TRUE(f.LowerText->isEnabled());
        type(f.LowerText, "50");
        f.OKCmd->click();
    });
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Kxi_GetClippingMode(), 0);
    Kxi_GetNearClip(1, &value);
    EXPECT_FLOAT_EQ(value, 50);
    Kxi_GetFarClip(1, &value);
    EXPECT_FLOAT_EQ(value, 500) << "the automatic range leaves the fixed far distance";
}

} // namespace
} // namespace tessaline
