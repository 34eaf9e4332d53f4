// Registered views and their dialogs: the naming dialog's buttons by the name typed, a new view
// registered from the menu and chosen in the toolbar combo, a cancel that leaves nothing, the
// other-viewpoints list's preview and cancel, the deletion dialog in both modes with the
// circling tour left out, the viewpoint menu's ten entries, and the routes drawn of walk paths.
#include "../ui/MainWindowFixture.h"
#include "PointerRecorder.h"

#include "../shell/EngineScene.h"
#include "animation/AnimationState.h"
#include "animation/WalkState.h"
#include "animation/qw_main/walk_methods.h"
#include "parts/CommandForm_partids.h"
#include "parts/MainWindow_editcmds.h"
#include "parts/PartsState.h"
#include "parts/Viw_EasyForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "ui/CurrentSelection.h"
#include "ui/UiState.h"
#include "view/MainWindow_keys.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_startview.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/qw_main/redraw.h"
#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_NameForm.h"
#include "viewpoints/Viw_NumericForm.h"
#include "viewpoints/Viw_OtherForm.h"
#include "viewpoints/Viw_RemoveForm.h"
#include "viewpoints/Viw_TwoPnt.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/ListIndex.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_format.h>
#include <tltest/responders.h>

#include <QApplication>
#include <vector>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <string>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

int32_t View(const char* name, KxVec3 eye, KxVec3 dir = {0, 1, 0}) {
    const int32_t v = Kxi_CreateView(1);
    Kxi_SetView(1, v, &eye, &dir, 60, 0, 3000, name);
    return v;
}

QStringList Names(int32_t list) {
    QStringList out;
    char name[KX_TEXT_CAPACITY + 4] = {};
    for (int32_t v = Kxi_GetViewNameTop(list, name); v >= 0; v = Kxi_GetViewNameNext(list, name))
        out << QString::fromUtf8(name);
    return out;
}

KxVec3 Eye() { return tessaline::testing::ReadCurrentCamera().eye; }

void SetEye(KxVec3 eye) {
    const KxVec3 dir{0, 1, 0};
    Kxi_SetView(0, 0, &eye, &dir, 60, 0, 3000, "現在の視点");
}

// The numeric dialog shown over a camera at `eye`, its window the active one; null when it did
// not open.
QPointer<Viw_NumericForm> ShownNumericDialog(KxVec3 eye) {
    SetEye(eye);
    Viw_NumericForm::ShowForm();
    QPointer<Viw_NumericForm> numeric = Viw_NumericForm::InstanceIfLoaded();
    if (numeric) {
        numeric->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(numeric));
    }
    return numeric;
}

TEST_F(LoadedMainWindow, FixedPresetsTurnTheCameraAndALockedViewStaysAsItIs) {
    SetEye({0, -8000, 1500});
    auto direction = [] {
        KxVec3 e{}, d{};
        float f = 0, b = 0, dist = 0;
        char name[KX_TEXT_CAPACITY + 4] = {};
        Kxi_GetView(0, 0, &e, &d, &f, &b, &dist, name);
        const float n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        return KxVec3{d.x / n, d.y / n, d.z / n};
    };
    struct Preset {
        int16_t index;
        KxVec3 dir;
    } presets[] = {{2, {0, 0.01f, -0.9f}},          {3, {0, 4.5557f, -1.6581f}},
                   {4, {0, -4.5557f, -1.6581f}},    {5, {4.5557f, 0, -1.6581f}},
                   {6, {-4.5557f, 0, -1.6581f}},    {7, {2.424f, 2.4241f, -3.4281f}},
                   {8, {-2.4241f, 2.424f, -3.4281f}}, {9, {2.424f, 2.4241f, 0}}};
    for (const auto& p : presets) {
        MainWindow::Mai_FixedViewChange(p.index);
        const KxVec3 d = direction();
        const float n = std::sqrt(p.dir.x * p.dir.x + p.dir.y * p.dir.y + p.dir.z * p.dir.z);
        EXPECT_NEAR(d.x, p.dir.x / n, 1e-3) << p.index;
        EXPECT_NEAR(d.y, p.dir.y / n, 1e-3) << p.index;
        EXPECT_NEAR(d.z, p.dir.z / n, 1e-3) << p.index;
    }
    // The 20-degree presets look 20 degrees below the horizon.
    MainWindow::Mai_FixedViewChange(3);
    EXPECT_NEAR(std::asin(-direction().z) * 180 / 3.14159265, 20, 0.1);
    // While the view-change lock is held the presets leave the camera alone.
    const KxVec3 before = direction();
    tessaline::View().g_ViewChengeFlag = true;
    MainWindow::Mai_FixedViewChange(2);
    tessaline::View().g_ViewChengeFlag = false;
    const KxVec3 after = direction();
    EXPECT_FLOAT_EQ(after.z, before.z);
    EXPECT_FLOAT_EQ(after.y, before.y);
}

// The view at saving is the start view, whether the opened model gave it or a peer set it since.
TEST_F(LoadedMainWindow, TheViewAtSavingIsTheStartViewAPeerSets) {
    SetEye({0, -8000, 1500});
    MainWindow::KeepStartView();
    SetEye({500, 500, 900});
    MainWindow::Mai_FixedViewChange(1);
    EXPECT_NEAR(Eye().y, -8000, 1e-3) << "the view kept at the opening";
    MainWindow::SetStartViews(1000, -5000, 1200, 0, 1, 0, 45, 0, 4000);
    SetEye({500, 500, 900});
    MainWindow::Mai_FixedViewChange(1);
    const KxVec3 eye = Eye();
    EXPECT_NEAR(eye.x, 1000, 1e-3);
    EXPECT_NEAR(eye.y, -5000, 1e-3);
    EXPECT_NEAR(eye.z, 1200, 1e-3);
}

TEST_F(LoadedMainWindow, TheNameDialogsButtonsFollowTheNameTyped) {
    View("居間", {0, 0, 1500});
    Viw_NameForm& f = Viw_NameForm::Instance();
    f.Load();
    f.Form_Activate(); // from the menu: "上書き" needs an existing name
    const struct {
        const char* text;
        bool add, overwrite;
    } cases[] = {{"", false, false},          {"現在の視点", false, false},
                 {"正面図.bmp", false, false}, {"居間", false, true},
                 {"居間 ", true, false},       {"寝室", true, false}};
    for (const auto& c : cases) {
        f.NameText->setText(QString::fromUtf8(c.text));
        f.NameText_Change();
        EXPECT_EQ(f.NewCmd->isEnabled(), c.add) << c.text;
        EXPECT_EQ(f.NewCmd->isDefault(), c.add) << c.text;
        EXPECT_EQ(f.OverwriteCmd->isEnabled(), c.overwrite) << c.text;
    }
    f.CancelCmd_Click();
}

TEST_F(LoadedMainWindow, TheNameDialogsEnterIsAddOnlyWhileAddIsTheDefaultAndEscCancels) {
    // Enter in the name box works "追加" only while it is the default button (a new name that
    // is not reserved); with any other name it registers nothing and the dialog stays. Esc is
    // "キャンセル" wherever the focus is.
    View("居間", {0, 0, 1500});
    const struct {
        const char* typed;
        Qt::Key key;
        bool closes;
        QStringList names;
    } cases[] = {{"寝室", Qt::Key_Return, true, {"居間", "寝室"}},
                 {"書斎", Qt::Key_Enter, true, {"居間", "寝室", "書斎"}},
                 {"居間", Qt::Key_Return, false, {"居間", "寝室", "書斎"}},
                 {"", Qt::Key_Return, false, {"居間", "寝室", "書斎"}},
                 {"現在の視点", Qt::Key_Return, false, {"居間", "寝室", "書斎"}},
                 {"台所", Qt::Key_Escape, true, {"居間", "寝室", "書斎"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        bool stayedOpen = false;
        {
            ui::ScopedModalRunner runner([&](QDialog& d) {
                QLineEdit* name = d.findChild<QLineEdit*>("NameText");
                name->setFocus();
                name->insert(QString::fromUtf8(c.typed)); // typed through the input method
                QTest::keyClick(name, c.key);
                QApplication::processEvents();
                stayedOpen = d.isVisible();
                if (stayedOpen)
                    d.findChild<QPushButton*>("CancelCmd")->click();
                return 0;
            });
            MainWindow::RegisterView_Click();
        }
        EXPECT_EQ(stayedOpen, !c.closes);
        EXPECT_EQ(Names(1), c.names);
    }
}

TEST_F(LoadedMainWindow, ANewViewFromTheMenuIsRegisteredAndChosenACancelLeavesNothing) {
    View("居間", {0, 0, 1500});
    SetEye({1200, -3400, 1500});
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("視点登録"));
            EXPECT_FALSE(d.findChild<QPushButton*>("OverwriteCmd")->isEnabled());
            d.findChild<QLineEdit*>("NameText")->setText(QStringLiteral("寝室"));
            d.findChild<QPushButton*>("NewCmd")->click();
            return 1;
        });
        MainWindow::RegisterView_Click();
    }
    EXPECT_EQ(Names(1), (QStringList{"居間", "寝室"}));
    KxVec3 e{}, d{};
    float f = 0, b = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    char text[KX_TEXT_CAPACITY + 4] = {};
    int32_t bedroom = Kxi_GetViewNameTop(1, text);
    bedroom = Kxi_GetViewNameNext(1, text);
    Kxi_GetView(1, bedroom, &e, &d, &f, &b, &dist, name);
    EXPECT_EQ(e.x, 1200);
    EXPECT_EQ(e.y, -3400);
    controls::Bar3DCR3& bar = *MainWindow::Controls().MainToolBar;
    EXPECT_EQ(bar.ComboItemText(MainWindow::kViewComboItem, 10), QStringLiteral("寝室"));
    EXPECT_EQ(bar.ComboListIndex(MainWindow::kViewComboItem), 10) << "the combo shows it";
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("DeleteViewMenu")).Enabled());
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("ViewData"), 2).Caption(), QStringLiteral("寝室"));
    EXPECT_FALSE(tessaline::View().NameForm.bOpened);

    const int32_t level = Undo().UndoLevel();
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            d.findChild<QLineEdit*>("NameText")->setText(QStringLiteral("台所"));
            d.findChild<QPushButton*>("CancelCmd")->click();
            return 0;
        });
        MainWindow::RegisterView_Click();
    }
    EXPECT_EQ(Names(1), (QStringList{"居間", "寝室"}));
    EXPECT_EQ(Undo().UndoLevel(), level);
}

// "上書き" for a name no view has overwrites the view chosen in the numeric dialog's list under
// that name; with the list's first line (the current camera, no registered view) chosen it
// overwrites nothing.
TEST_F(LoadedMainWindow, AnOverwriteByTheNumericDialogsListTakesOnlyARegisteredView) {
    const struct {
        int line;
        QStringList names;
    } cases[] = {{0, {"居間"}}, {1, {"書斎"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        char name[KX_TEXT_CAPACITY + 4] = {};
        for (int32_t v = Kxi_GetViewNameTop(1, name); v >= 0; v = Kxi_GetViewNameTop(1, name))
            Kxi_DeleteView(1, v);
        const int32_t living = View("居間", {0, 0, 1500});
        SetEye({500, 600, 1500});
        Viw_NumericForm::ShowForm();
        Viw_NumericForm* numeric = Viw_NumericForm::InstanceIfLoaded();
        ASSERT_NE(numeric, nullptr);
        ASSERT_EQ(numeric->ViewNameCombo->count(), 2);
        // The current camera's line carries a number that is also a registered view's.
        if (c.line == 0) {
            ASSERT_EQ(numeric->ViewNameCombo->itemData(0).toInt(), living);
        }
        numeric->ViewNameCombo->setCurrentIndex(c.line);
        numeric->ViewNameCombo_Click();
        numeric->ViewNameCombo->setEditText(QStringLiteral("書斎"));
        bool offered = false;
        {
            ui::ScopedModalRunner runner([&](QDialog& d) {
                auto* overwrite = d.findChild<QPushButton*>("OverwriteCmd");
                offered = overwrite->isEnabled();
                overwrite->click();
                QApplication::processEvents();
                if (d.isVisible())
                    d.findChild<QPushButton*>("CancelCmd")->click();
                return 0;
            });
            numeric->RegisterCmd_Click();
        }
        EXPECT_TRUE(offered);
        EXPECT_EQ(Names(1), c.names);
        numeric->CloseWindow();
        QApplication::processEvents();
    }
}

// A camera change brought into the open numeric dialog: the eye, the look-at point the distance
// along the view direction, both in the length format, and the field of view and bank with two
// decimals; each camera in turn.
TEST_F(LoadedMainWindow, TheNumericDialogFollowsTheCameraWithItsLookAtPoint) {
    const QPointer<Viw_NumericForm> numeric = ShownNumericDialog({500, 600, 1500});
    ASSERT_FALSE(numeric.isNull());
    ASSERT_EQ(Parts().OpenViewDialogKind, 1);
    const struct {
        KxVec3 eye, dir;
        float distance, fov, bank;
        float target[3];
        const char *fovText, *bankText;
    } cases[] = {{{1000, 2000, 1500}, {0, 1, 0}, 3000, 45, 5, {1000, 5000, 1500}, "45.00", "5.00"},
                 {{-400, 0, 2500}, {0.6f, 0, -0.8f}, 2000, 30.5f, -12.25f, {800, 0, 900},
                  "30.50", "-12.25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fovText);
        Kxi_SetView(0, 0, &c.eye, &c.dir, c.fov, c.bank, c.distance, "現在の視点");
        VIW_MAIN::RefreshViewpointDialog();
        const float values[6] = {c.eye.x, c.eye.y, c.eye.z, c.target[0], c.target[1], c.target[2]};
        for (int16_t i = 0; i < 6; ++i)
            EXPECT_EQ(numeric->ViewDataText(i).text(), rt::Format(values[i], Shell().UnitFormat))
                << "field " << i;
        EXPECT_EQ(numeric->ViewDataText(6).text(), QString::fromLatin1(c.fovText));
        EXPECT_EQ(numeric->ViewDataText(7).text(), QString::fromLatin1(c.bankText));
    }
    numeric->CancelCmd_Click();
    QApplication::processEvents();
}

// A name typed into the numeric dialog's list is the name to register: finishing it with Enter or
// by leaving the box adds no entry, completes nothing and recalls no view, not even the view of
// that name, so the camera and the registered views stay as they are.
TEST_F(LoadedMainWindow, ANameTypedInTheNumericDialogsListRecallsNoView) {
    const struct {
        const char* typed;
        bool enter;
    } cases[] = {{"Study", true},  {"Study", false},  {"Living", true}, {"Living", false},
                 {"living", true}, {"living", false}, {"Li", true},     {"Li", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enter ? " Enter" : " focus out"));
        char name[KX_TEXT_CAPACITY + 4] = {};
        for (int32_t v = Kxi_GetViewNameTop(1, name); v >= 0; v = Kxi_GetViewNameTop(1, name))
            Kxi_DeleteView(1, v);
        View("Living", {0, 0, 1500});
        const QPointer<Viw_NumericForm> numeric = ShownNumericDialog({500, 600, 1500});
        ASSERT_FALSE(numeric.isNull());
        QLineEdit* edit = numeric->ViewNameCombo->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        if (c.enter)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        if (!c.enter) {
            EXPECT_FALSE(edit->hasFocus());
        }
        EXPECT_FLOAT_EQ(Eye().x, 500);
        EXPECT_FLOAT_EQ(Eye().y, 600);
        EXPECT_EQ(Names(1), QStringList{QStringLiteral("Living")});
        if (numeric && Viw_NumericForm::InstanceIfLoaded()) {
            EXPECT_EQ(numeric->ViewNameCombo->count(), 2);
            EXPECT_EQ(numeric->ViewNameCombo->currentIndex(), 0);
            EXPECT_EQ(numeric->ViewNameCombo->currentText(), QString::fromLatin1(c.typed));
            EXPECT_FALSE(numeric->DeleteCmd->isEnabled());
            numeric->CloseWindow();
        }
        QApplication::processEvents();
    }
}

// A value typed into the numeric dialog and thrown away, by Esc or by the title bar's close box,
// is not checked on the way out: no range message shows, and the camera is the one the dialog
// opened on.
TEST_F(LoadedMainWindow, TheNumericDialogThrowsATypedValueAwayWithoutCheckingIt) {
    const struct {
        const char* how;
        bool escape;
        int16_t field;
        const char* typed;
    } cases[] = {{"Esc, field of view", true, 6, "200"},
                 {"close box, field of view", false, 6, "200"},
                 {"Esc, eye x", true, 0, "abc"},
                 {"close box, bank", false, 7, "-100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const QPointer<Viw_NumericForm> numeric = ShownNumericDialog({500, 600, 1500});
        ASSERT_FALSE(numeric.isNull());
        QLineEdit& field = numeric->ViewDataText(c.field);
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, QString::fromLatin1(c.typed));
        tltest::MessageBoxScript boxes({platform::IDOK, platform::IDOK});
        if (c.escape)
            QTest::keyClick(&field, Qt::Key_Escape);
        else
            numeric->close();
        QApplication::processEvents();
        EXPECT_TRUE(boxes.requests().empty())
            << (boxes.requests().empty() ? std::string() : boxes.requests().front().text);
        EXPECT_FALSE(Viw_NumericForm::IsLoaded());
        EXPECT_EQ(Parts().OpenViewDialogKind, 0);
        EXPECT_FLOAT_EQ(Eye().x, 500);
        EXPECT_FLOAT_EQ(Eye().y, 600);
    }
}

// A view deleted in the simple dialog comes back when the dialog's record is dropped (キャンセル)
// or undone after its OK: the viewpoint menu and the toolbar's list name the views the model
// holds again, each entry applying the view it names.
TEST_F(LoadedMainWindow, AViewDeletedInTheSimpleDialogAndTakenBackIsListedAgain) {
    struct Case {
        const char* name;
        bool undoAfterOk;
    };
    for (const Case c : {Case{"キャンセル", false}, Case{"OK then 元に戻す", true}}) {
        SCOPED_TRACE(c.name);
        for (const char* n : {"居間", "玄関", "庭"})
            View(n, {0, 0, 1500});
        MainWindow::Mai_ViewPointToMenu();
        VIW_MAIN::RebuildViewpointCombo();
        MainWindow::RunMenuCommand(QStringLiteral("ViewEasySetMenu"));
        ASSERT_TRUE(Viw_EasyForm::IsLoaded());
        Viw_EasyForm& easy = Viw_EasyForm::Instance();
        const int hall = easy.ViewNameCombo->findText(QStringLiteral("玄関"));
        ASSERT_GT(hall, 0);
        easy.ViewNameCombo->setCurrentIndex(hall);
        easy.ViewNameCombo_Click();
        easy.DeleteCmd_Click();
        ASSERT_EQ(Names(1), (QStringList{"居間", "庭"}));
        if (c.undoAfterOk) {
            easy.OKCmd_Click();
            MainWindow::UndoMenu_Click(0);
        } else {
            easy.CancelCmd_Click();
        }
        QApplication::processEvents();
        EXPECT_FALSE(Viw_EasyForm::IsLoaded());
        ASSERT_EQ(Names(1), (QStringList{"居間", "玄関", "庭"}));
        // The menu's entries and the toolbar list's last entries, against the engine's views.
        auto* bar = MainWindow::Controls().MainToolBar;
        const int16_t combo = MainWindow::kViewComboItem;
        const int16_t count = bar->ComboListCount(combo);
        const auto& table = tessaline::View().ViewComboTable;
        char name[KX_TEXT_CAPACITY + 4] = {};
        int16_t k = 0;
        for (int32_t v = Kxi_GetViewNameTop(1, name); v >= 0;
             v = Kxi_GetViewNameNext(1, name), ++k) {
            const QString text = QString::fromUtf8(name);
            EXPECT_EQ(MainWindow::Menu(QStringLiteral("ViewData"), int16_t(k + 1)).Caption(), text);
            EXPECT_EQ(tessaline::View().ViewDataTable[size_t(k)], v) << text.toStdString();
            const int16_t entry = int16_t(count - 3 + k);
            EXPECT_EQ(bar->ComboItemText(combo, entry), text);
            ASSERT_LT(size_t(entry), table.size());
            EXPECT_EQ(table[size_t(entry)], v) << text.toStdString();
        }
        EXPECT_EQ(k, 3);
        for (int32_t v = Kxi_GetViewNameTop(1, name); v >= 0; v = Kxi_GetViewNameTop(1, name))
            Kxi_DeleteView(1, v);
    }
}

// A view overwritten from the simple dialog takes that dialog's camera and nothing else of it:
// its projection stays.
TEST_F(LoadedMainWindow, AViewOverwrittenFromTheSimpleDialogKeepsItsProjection) {
    const int32_t v = View("居間", {0, 0, 1500});
    Kxi_SetProjectionMode(1, v, 1);
    ASSERT_EQ(Kxi_GetProjectionMode(1, v), 1);
    MainWindow::RunMenuCommand(QStringLiteral("ViewEasySetMenu"));
    ASSERT_TRUE(Viw_EasyForm::IsLoaded());
    Viw_EasyForm& easy = Viw_EasyForm::Instance();
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            d.findChild<QLineEdit*>("NameText")->setText(QStringLiteral("居間"));
            d.findChild<QPushButton*>("OverwriteCmd")->click();
            return 0;
        });
        easy.ResisterCmd_Click();
    }
    EXPECT_EQ(Names(1), QStringList{"居間"});
    EXPECT_EQ(Kxi_GetProjectionMode(1, v), 1);
    Viw_EasyForm::CloseWindow();
    QApplication::processEvents();
}

TEST_F(LoadedMainWindow, TheOtherViewsListPreviewsWithoutUndoAndCancelReturns) {
    const int32_t hall = View("玄関", {100, 200, 1500});
    View("庭", {-500, -900, 1600});
    SetEye({7, 8, 1500});
    const int32_t level = Undo().UndoLevel();
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& f = static_cast<Viw_OtherForm&>(dialog);
        EXPECT_EQ(f.ItemData(), (QVector<int32_t>{hall, hall + 1, -1, -2, -3, -4, -5, -6, -7, -8}));
        EXPECT_EQ(f.ViewNameList->item(4)->text(), QStringLiteral("正面から20°"));
        f.ViewNameList->setCurrentRow(1);
        f.ViewNameList_Click();
        EXPECT_EQ(Eye().x, -500) << "the click previews the view";
        EXPECT_EQ(Undo().UndoLevel(), level);
        f.CancelCmd->click();
        return 0;
    });
    MainWindow::OtherViewData_Click();
    EXPECT_EQ(Eye().x, 7);
    EXPECT_EQ(Eye().y, 8);
}

// A click previews its line also when that line is already chosen: the one the list opened with,
// and one the arrow keys chose before the camera moved away from it.
TEST_F(LoadedMainWindow, TheOtherViewsListPreviewsTheLineAlreadyChosenOnItsClick) {
    View("玄関", {100, 200, 1500});
    View("庭", {-500, -900, 1600});
    SetEye({7, 8, 1500});
    std::vector<float> seen;
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& f = static_cast<Viw_OtherForm&>(dialog);
        QListWidget& list = *f.ViewNameList;
        const auto click = [&](int row) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                              list.visualItemRect(list.item(row)).center());
            seen.push_back(Eye().x);
        };
        seen.push_back(Eye().x);
        click(0);
        QTest::keyClick(&list, Qt::Key_Down);
        seen.push_back(Eye().x);
        SetEye({7, 8, 1500});
        click(1);
        click(0);
        f.CancelCmd->click();
        return 0;
    });
    MainWindow::OtherViewData_Click();
    EXPECT_EQ(seen, (std::vector<float>{7, 100, -500, -500, 100}));
}

// Without registered views no line of the list is chosen: OK then chooses nothing, and the
// camera stays where it was.
TEST_F(LoadedMainWindow, TheOtherViewsListWithNoLineChosenClosesOnOkAndLeavesTheCamera) {
    SetEye({7, 8, 1500});
    bool nothingChosen = false;
    {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& f = static_cast<Viw_OtherForm&>(dialog);
            nothingChosen = f.ViewNameList->currentItem() == nullptr;
            f.OKCmd->click();
            return 0;
        });
        MainWindow::OtherViewData_Click();
    }
    EXPECT_TRUE(nothingChosen);
    EXPECT_FALSE(Viw_OtherForm::IsLoaded());
    EXPECT_EQ(Eye().x, 7);
    EXPECT_EQ(Eye().y, 8);
}

// Ctrl with a click takes the choice off the line the list opened with and leaves that line
// current: the click previews nothing, and OK chooses nothing, so the camera stays.
TEST_F(LoadedMainWindow, TheOtherViewsListWithItsChoiceTakenOffByCtrlPreviewsAndChoosesNothing) {
    View("玄関", {100, 200, 1500});
    View("庭", {-500, -900, 1600});
    SetEye({7, 8, 1500});
    int chosen = 0, current = -1;
    float previewed = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& f = static_cast<Viw_OtherForm&>(dialog);
            QListWidget& list = *f.ViewNameList;
            QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                              list.visualItemRect(list.item(0)).center());
            chosen = rt::ListIndex(list);
            current = list.currentRow();
            previewed = Eye().x;
            f.OKCmd->click();
            return 0;
        });
        MainWindow::OtherViewData_Click();
    }
    EXPECT_EQ(chosen, -1);
    EXPECT_EQ(current, 0) << "the line stays current";
    EXPECT_EQ(previewed, 7) << "the line the choice was taken off is not previewed";
    EXPECT_FALSE(Viw_OtherForm::IsLoaded());
    EXPECT_EQ(Eye().x, 7) << "OK chose the line only current";
    EXPECT_EQ(Eye().y, 8);
}

TEST_F(LoadedMainWindow, DeletionRemovesTheChosenViewOrPathAndLeavesTheTourOut) {
    View("玄関", {0, 0, 1500});
    View("庭", {0, 0, 1500});
    {
        ui::ScopedModalRunner runner([](QDialog& dialog) {
            auto& f = static_cast<Viw_RemoveForm&>(dialog);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("視点削除"));
            f.WalkNameList->setCurrentRow(1);
            f.RemoveCmd->click();
            return 0;
        });
        MainWindow::DeleteViewMenu_Click();
    }
    EXPECT_EQ(Names(1), QStringList{"玄関"});

    // The circling tour is not offered; with nothing listed "削除" cannot delete anything.
    const int32_t tour = Kxi_CreateLead();
    const KxVec3 eye{0, 0, 1500}, dir{0, 1, 0};
    Kxi_SetViewWithTime(tour, Kxi_CreateView(tour), &eye, &dir, 60, 0, 1000, 1);
    Kxi_SetView(tour, 0, &eye, &dir, 60, 0, 1000, "一周まわす");
    {
        ui::ScopedModalRunner runner([](QDialog& dialog) {
            auto& f = static_cast<Viw_RemoveForm&>(dialog);
            EXPECT_EQ(f.WalkNameList->count(), 0);
            EXPECT_FALSE(f.RemoveCmd->isEnabled());
            f.RemoveCmd_Click();
            f.CloseCmd->click();
            return 0;
        });
        MainWindow::LeadMenu_Click(3);
    }
    EXPECT_EQ(Kxi_GetLeadPointNum(tour), 1) << "the tour stays";
    EXPECT_EQ(tessaline::Parts().PathOverlayMode, 0);
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("LeadMenu"), 3).Enabled());
}

// Ctrl with a click takes the selection off the entry the dialog chose: nothing is then chosen,
// and "削除" deletes nothing, neither the view nor the path whose row is left current.
TEST_F(LoadedMainWindow, DeletionWithTheChoiceTakenOffByCtrlDeletesNothing) {
    View("玄関", {0, 0, 1500});
    View("庭", {0, 0, 1500});
    for (const char* name : {"散歩", "一回り"}) {
        const int32_t lead = Kxi_CreateLead();
        for (int k = 0; k < 2; ++k) {
            const KxVec3 eye{0, float(k) * 1000, 1500}, dir{0, 1, 0};
            Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &dir, 60, 0, 1000, 1);
        }
        const KxVec3 eye{0, 0, 1500}, dir{0, 1, 0};
        Kxi_SetView(lead, 0, &eye, &dir, 60, 0, 1000, name);
    }
    const struct {
        int32_t list;
        void (*open)();
    } cases[] = {{1, [] { MainWindow::DeleteViewMenu_Click(); }},
                 {2, [] { MainWindow::LeadMenu_Click(3); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const QStringList before = Names(c.list);
        bool offered = true;
        {
            ui::ScopedModalRunner runner([&](QDialog& dialog) {
                auto& f = static_cast<Viw_RemoveForm&>(dialog);
                QListWidget* list = f.WalkNameList;
                const QRect row = list->visualItemRect(list->item(0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  row.center());
                EXPECT_FALSE(list->item(0)->isSelected());
                EXPECT_EQ(list->currentRow(), 0);
                offered = f.RemoveCmd->isEnabled();
                f.RemoveCmd_Click();
                if (f.isVisible())
                    f.CloseCmd->click();
                return 0;
            });
            c.open();
        }
        EXPECT_FALSE(offered) << "削除 offered with nothing chosen";
        EXPECT_EQ(Names(c.list), before);
    }
}

// Deleting the walk path chosen for the walk-through leaves the walk-path lists with no
// selection, and their refresh then chooses the last path left (the lists hold the model's
// circling tour too).
TEST_F(LoadedMainWindow, DeletingTheChosenWalkPathWhileWalkingChoosesTheLastLeft) {
    auto path = [](const char* name, float x) {
        const int32_t lead = Kxi_CreateLead();
        for (int k = 0; k < 2; ++k) {
            const KxVec3 eye{x, float(k) * 1000, 1500}, dir{0, 1, 0};
            Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &dir, 60, 0, 1000, 1);
        }
        const KxVec3 eye{x, 0, 1500}, dir{0, 1, 0};
        Kxi_SetView(lead, 0, &eye, &dir, 60, 0, 1000, name);
        return lead;
    };
    path("玄関", 100);
    const int32_t hall = path("廊下", 200);
    const int32_t garden = path("庭", 300);
    MainWindow::ReplaceCombBox(hall);
    QComboBox* hidden = MainWindowForm::Instance().WalkNameCombo;
    ASSERT_NE(hidden, nullptr);
    ASSERT_EQ(hidden->currentData().toInt(), hall);
    const CommandMode mode = Shell().CommandMode;
    Shell().CommandMode = CommandMode::WalkThrough;
    {
        ui::ScopedModalRunner runner([](QDialog& dialog) {
            auto& f = static_cast<Viw_RemoveForm&>(dialog);
            f.WalkNameList->setCurrentRow(1);
            f.RemoveCmd->click();
            return 0;
        });
        MainWindow::LeadMenu_Click(3);
    }
    Shell().CommandMode = mode;
    QStringList listed;
    for (int i = 0; i < hidden->count(); ++i)
        listed << hidden->itemText(i);
    EXPECT_EQ(listed, (QStringList{"一周まわす", "玄関", "庭"}));
    EXPECT_EQ(hidden->currentData().toInt(), garden);
    EXPECT_EQ(Animation().PlayPathIndex, garden);
}

TEST_F(LoadedMainWindow, TheViewpointMenuListsTenViewsAndOffersTheRest) {
    for (int i = 1; i <= 11; ++i)
        View(QStringLiteral("視点%1").arg(i).toUtf8().constData(), {0, 0, 1500});
    MainWindow::Mai_ViewPointToMenu();
    for (int16_t i = 1; i <= 10; ++i) {
        EXPECT_EQ(MainWindow::Menu(QStringLiteral("ViewData"), i).Caption(),
                  QStringLiteral("視点%1").arg(i));
        EXPECT_TRUE(MainWindow::Menu(QStringLiteral("ViewData"), i).Visible());
    }
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("OtherViewData")).Visible());
    // Each entry keeps the engine index of its view.
    char name[KX_TEXT_CAPACITY + 4] = {};
    size_t k = 0;
    for (int32_t v = Kxi_GetViewNameTop(1, name); v >= 0 && k < 10;
         v = Kxi_GetViewNameNext(1, name))
        EXPECT_EQ(tessaline::View().ViewDataTable[k++], v) << "entry " << k;
    VIW_MAIN::RebuildViewpointCombo();
    MainWindow::ViewData_Click(3);
    EXPECT_EQ(MainWindow::Controls().MainToolBar->ComboListIndex(MainWindow::kViewComboItem), 11);
}

TEST_F(LoadedMainWindow, TheViewpointMenuOffersNoViewOnceTheLastIsDeleted) {
    const auto entry = [](int16_t i) -> decltype(auto) {
        return MainWindow::Menu(QStringLiteral("ViewData"), i);
    };
    View("玄関", {0, 0, 1500});
    View("庭", {0, 0, 1500});
    MainWindow::Mai_ViewPointToMenu();
    ASSERT_TRUE(entry(2).Visible());
    for (int left = 1; left >= 0; --left) {
        ui::ScopedModalRunner runner([](QDialog& dialog) {
            auto& f = static_cast<Viw_RemoveForm&>(dialog);
            f.WalkNameList->setCurrentRow(0);
            f.RemoveCmd->click();
            return 0;
        });
        MainWindow::DeleteViewMenu_Click();
        EXPECT_EQ(Names(1).size(), left);
        EXPECT_EQ(entry(1).Visible(), left == 1) << left << " views left";
        EXPECT_EQ(tessaline::View().ViewDataTable[0] >= 0, left == 1) << left << " views left";
        if (left == 1) {
            EXPECT_EQ(entry(1).Caption(), QStringLiteral("庭"));
        }
        EXPECT_FALSE(entry(2).Visible()) << left << " views left";
        EXPECT_EQ(MainWindow::Menu(QStringLiteral("Separator521")).Visible(), left == 1);
        EXPECT_EQ(MainWindow::Menu(QStringLiteral("DeleteViewMenu")).Enabled(), left == 1);
    }
}

// While the deletion dialog shows a walk path, its route goes over the plan in XOR: drawn
// once it is there, drawn again it is gone.
TEST_F(LoadedMainWindow, TheChosenWalkPathIsDrawnOverThePlanAndTakenOffByASecondDrawing) {
    KxVec3 c{};
    Kxi_GetTheCenter(&c);
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 dir{0, 1, 0};
    for (const float dx : {-500.0f, 500.0f}) {
        const KxVec3 eye{c.x + dx, c.y, 1500};
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &dir, 60, 0, 1000, 1);
    }
    Kxi_SetView(lead, 0, &c, &dir, 60, 0, 1000, "廊下");
    bool drawn = false, takenOff = false;
    size_t keys = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& f = static_cast<Viw_RemoveForm&>(dialog);
            keys = f.RouteKeys().size();
            PictureBox* plan = view::Pane(2);
            const QImage before = plan->Image().copy();
            f.drawRoute(2);
            drawn = plan->Image() != before;
            f.drawRoute(2);
            takenOff = plan->Image() == before;
            f.CloseCmd->click();
            return 0;
        });
        MainWindow::LeadMenu_Click(3);
    }
    EXPECT_EQ(keys, 2u) << "the keys are read when the path is chosen";
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(takenOff);
}

// A deletion sets the command mode again with the toolbars held back from following the menus,
// and lets them follow again afterwards, in either mode of the dialog, whatever the flag was.
TEST_F(LoadedMainWindow, ADeletionLetsTheToolbarsFollowTheMenusAgain) {
    View("玄関", {0, 0, 1500});
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 eye{0, 0, 1500}, dir{0, 1, 0};
    for (int k = 0; k < 2; ++k)
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &dir, 60, 0, 1000, 1);
    Kxi_SetView(lead, 0, &eye, &dir, 60, 0, 1000, "廊下");
    struct Row {
        const char* what;
        void (*command)();
    };
    const Row rows[] = {{"a view", [] { MainWindow::DeleteViewMenu_Click(); }},
                        {"a walk path", [] { MainWindow::LeadMenu_Click(3); }}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Ui().ToolbarSyncEnabled = 0;
        int listed = 0;
        {
            ui::ScopedModalRunner runner([&](QDialog& dialog) {
                auto& f = static_cast<Viw_RemoveForm&>(dialog);
                listed = f.WalkNameList->count();
                f.RemoveCmd->click();
                return 0;
            });
            r.command();
        }
        EXPECT_EQ(listed, 1);
        EXPECT_NE(Ui().ToolbarSyncEnabled, 0);
    }
    EXPECT_TRUE(Names(1).isEmpty());
    EXPECT_LE(Kxi_GetLeadPointNum(lead), 0) << "the path is gone";
}

// A front pane that shows the back view shows the model mirrored: the chosen route is drawn
// mirrored with it, over the path it marks.
TEST_F(LoadedMainWindow, TheChosenRouteFollowsTheBackViewOfTheFrontPane) {
    MainWindow::SplitMenu_Click(SplitLayout::FourPanes, 0);
    QApplication::processEvents();
    PictureBox* front = view::Pane(0);
    ASSERT_NE(front, nullptr);
    ASSERT_GT(front->width(), 10);
    Kxi_SetScreenSize(0, front->width(), front->height());
    KxVec3 c{};
    Kxi_GetTheCenter(&c);
    float vw = 0, vh = 0;
    Kxi_GetVirtualWindowSize(0, &vw, &vh);
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 dir{0, 1, 0};
    // Both keys right of the centre, a fifth and two fifths of the shown width away.
    for (const float dx : {0.1f * vw, 0.4f * vw}) {
        const KxVec3 eye{c.x + dx, c.y, c.z};
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &dir, 60, 0, 1000, 1);
    }
    Kxi_SetView(lead, 0, &c, &dir, 60, 0, 1000, "廊下");
    Kxi_SetLeadType(lead, 1);
    for (const int16_t back : {int16_t(0), int16_t(1)}) {
        SCOPED_TRACE(back ? "back view" : "front view");
        tessaline::View().FrontOrBack = back;
        Kxi_SetOtherSideViewFlag(0, back);
        // Where the pane shows the middle of the path, and where the mirror image of that lies.
        const KxVec3 mid{c.x + 0.25f * vw, c.y, c.z};
        float mx = 0, my = 0;
        Kxi_GetPosInWindow(0, &mid, &mx, &my);
        const QPoint on(int(std::lround(mx)), int(std::lround(my)));
        const QPoint mirror(front->width() - 1 - on.x(), on.y());
        bool drawnOn = false, drawnMirror = true;
        {
            ui::ScopedModalRunner runner([&](QDialog& dialog) {
                auto& f = static_cast<Viw_RemoveForm&>(dialog);
                const QImage before = front->Image().copy();
                f.drawRoute(0);
                const QImage& after = front->Image();
                drawnOn = after.pixel(on) != before.pixel(on);
                drawnMirror = after.pixel(mirror) != before.pixel(mirror);
                f.drawRoute(0);
                f.CloseCmd->click();
                return 0;
            });
            MainWindow::LeadMenu_Click(3);
        }
        EXPECT_TRUE(drawnOn);
        EXPECT_FALSE(drawnMirror);
    }
    tessaline::View().FrontOrBack = 0;
    Kxi_SetOtherSideViewFlag(0, 0);
    MainWindow::SplitMenu_Click(SplitLayout::PlanAndPerspective, 0);
}

TEST_F(LoadedMainWindow, ARouteIsStraightForADrawnPathAndACurveThroughTheKeysOtherwise) {
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 dir{0, 1, 0};
    const KxVec3 keys[] = {{0, 0, 1500}, {1000, 0, 1500}, {1000, 2000, 1500}};
    for (const KxVec3& k : keys)
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &k, &dir, 60, 0, 1000, 1);
    Kxi_SetLeadType(lead, 1);
    auto straight = Viw_RemoveForm::RoutePoints(lead);
    ASSERT_EQ(straight.size(), 3u);
    EXPECT_EQ(straight[1][0], 1000);
    Kxi_SetLeadType(lead, 0);
    auto curve = Viw_RemoveForm::RoutePoints(lead);
    ASSERT_EQ(curve.size(), 11u) << "five pieces per segment";
    EXPECT_NEAR(curve[5][0], 1000, 1e-3);
    EXPECT_NEAR(curve[10][1], 2000, 1e-3);
    const int32_t single = Kxi_CreateLead();
    Kxi_SetViewWithTime(single, Kxi_CreateView(single), &keys[0], &dir, 60, 0, 1000, 1);
    EXPECT_TRUE(Viw_RemoveForm::RoutePoints(single).empty()) << "one key draws nothing";
}

} // namespace

namespace {

// The plan pane at a known scale; pixels of model points come from the engine itself.
struct PlanPane {
    PlanPane() { Kxi_SetScreenSize(2, 400, 300); }
    static QPointF At(float x, float y) {
        const KxVec3 p{x, y, 0};
        float px = 0, py = 0;
        Kxi_GetPosInWindow(2, &p, &px, &py);
        return {px, py};
    }
};

class TwoPointTest : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        Kxi_SetDisplayTime(now);
        Animation().AdvanceEngineClock = [this] { Kxi_SetDisplayTime(now); };
        // A floor slab 200 high under the eye's spot.
        const int32_t part = Kxi_CreateChildParts(0);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
        const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{6000, 6000, 200};
        Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
        float tall = 1500;
        Kxi_SetTall(&tall);
        Viw_TwoPnt::SetShowGuide(false);
        SetEye({0, -9000, 5000});
    }
    void TearDown() override {
        Viw_TwoPnt::CancelTwoPointMode();
        Animation().AdvanceEngineClock = nullptr;
        Animation().WarpInProgress = 0;
        tessaline::View().TwoPointViewPending = false;
        LoadedMainWindow::TearDown();
    }
    void RunWarp() {
        for (int i = 0; i < 100 && Animation().WarpInProgress != 0; ++i) {
            now += 0.1;
            MainWindow::MainTimer_Timer();
        }
    }
    double now = 50;
    PlanPane plan;
};

KxVec3 Dir() {
    KxVec3 e{}, d{};
    float f = 0, b = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &e, &d, &f, &b, &dist, name);
    return d;
}

TEST_F(TwoPointTest, TwoClicksOnThePlanGlideTheEyeThereLookingLevelAsOneUndoStep) {
    ASSERT_TRUE(Viw_TwoPnt::SetTwoPointMode(true));
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("ViewTwoPointMenu")).Checked());
    float top = 0, d = 0;
    {
        // Where the slab's top lies: straight down from high above.
        const KxVec3 o{500, 500, 10000}, down{0, 0, -1};
        int32_t p = -1, m = -1, s = -1, a = 0, b = 0, c = 0;
        ASSERT_EQ(Kxi_Select(0, &o, &down, 0, &p, &m, &s, &a, &b, &c, &d), 0);
        top = 10000 - d;
    }
    const QPointF eye = PlanPane::At(500, 500), target = PlanPane::At(2500, 500);
    Viw_TwoPnt::OnMouseDown(float(eye.x()), float(eye.y()));
    Viw_TwoPnt::OnMouseMove(float(eye.x()) + 3, float(eye.y()) + 3); // inside the dead zone
    Viw_TwoPnt::OnMouseUp(float(eye.x()) + 3, float(eye.y()) + 3);
    EXPECT_TRUE(tessaline::View().TwoPnt.TwoPointActive)
        << "a click within 7 pixels waits for the second";
    EXPECT_TRUE(tessaline::View().TwoPnt.GuideLineShown);
    Viw_TwoPnt::OnMouseDown(float(target.x()), float(target.y()));
    Viw_TwoPnt::OnMouseUp(float(target.x()), float(target.y()));
    EXPECT_FALSE(tessaline::View().TwoPnt.TwoPointActive);
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("ViewTwoPointMenu")).Checked());
    ASSERT_TRUE(tessaline::View().TwoPointViewPending);
    RunWarp();
    EXPECT_FALSE(tessaline::View().TwoPointViewPending);
    const KxVec3 at = Eye(), look = Dir();
    EXPECT_NEAR(at.x, 500, 15);
    EXPECT_NEAR(at.y, 500, 15);
    EXPECT_NEAR(at.z, top + 1500, 1) << "the eye height over the floor found";
    EXPECT_NEAR(look.x, 1, 1e-4);
    EXPECT_NEAR(look.z, 0, 1e-6) << "level";
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("２点指示視点設定"));
}

// The plan pane gives the two-point view its clicks whichever button makes them: a middle
// click is a point of the view like a left one, not a scroll of the plan.
TEST_F(TwoPointTest, MiddleClicksOnThePlanGiveTheTwoPointsToo) {
    ASSERT_TRUE(Viw_TwoPnt::SetTwoPointMode(true));
    const QPointF eye = PlanPane::At(500, 500), target = PlanPane::At(2500, 500);
    constexpr int16_t kMiddle = 4;
    MainWindow::DrawAreaPicture_MouseDown(2, kMiddle, 0, float(eye.x()), float(eye.y()));
    MainWindow::DrawAreaPicture_MouseUp(2, kMiddle, 0, float(eye.x()), float(eye.y()));
    EXPECT_TRUE(tessaline::View().TwoPnt.TwoPointActive) << "the eye given, the target awaited";
    EXPECT_TRUE(tessaline::View().TwoPnt.GuideLineShown);
    MainWindow::DrawAreaPicture_MouseDown(2, kMiddle, 0, float(target.x()), float(target.y()));
    MainWindow::DrawAreaPicture_MouseUp(2, kMiddle, 0, float(target.x()), float(target.y()));
    EXPECT_FALSE(tessaline::View().TwoPnt.TwoPointActive);
    ASSERT_TRUE(tessaline::View().TwoPointViewPending);
    RunWarp();
    const KxVec3 at = Eye();
    EXPECT_NEAR(at.x, 500, 15);
    EXPECT_NEAR(at.y, 500, 15);
    EXPECT_EQ(tessaline::View().MouseDragState, 0);
}

TEST_F(TwoPointTest, APressDraggedPastTheDeadZoneGivesTheViewAtOnceAndOneSpotLooksAtTheMiddle) {
    ASSERT_TRUE(Viw_TwoPnt::SetTwoPointMode(true));
    const QPointF eye = PlanPane::At(-1000, 0), target = PlanPane::At(-1000, 2000);
    Viw_TwoPnt::OnMouseDown(float(eye.x()), float(eye.y()));
    Viw_TwoPnt::OnMouseMove(float(target.x()), float(target.y()));
    EXPECT_TRUE(tessaline::View().TwoPnt.DragStarted);
    Viw_TwoPnt::OnMouseUp(float(target.x()), float(target.y()));
    EXPECT_FALSE(tessaline::View().TwoPnt.TwoPointActive);
    RunWarp();
    EXPECT_NEAR(Dir().y, 1, 1e-4);

    // Both clicks on one spot: the look goes toward the model's middle.
    tessaline::View().TwoPnt.EyeClick[0] = tessaline::View().TwoPnt.TargetClick[0] = float(eye.x());
    tessaline::View().TwoPnt.EyeClick[1] = tessaline::View().TwoPnt.TargetClick[1] = float(eye.y());
    QW_UTIL::Vector3D e, d;
    Viw_TwoPnt::SetViewFromPoints(e, d);
    EXPECT_GT(d.x, 0);
    EXPECT_EQ(d.z, 0);
}

// The look offsets a walk path's views take: the two-point view clears them whether the two
// clicks fall on one spot or apart; working out the view from one spot alone keeps them.
TEST_F(TwoPointTest, TheTwoPointViewResetsThePanningWhereverTheClicksFall) {
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 keyEye{0, 0, 1500}, keyDir{0, 1, 0};
    Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &keyEye, &keyDir, 60, 0, 2000, 1);
    const auto lookY = [lead] {
        KxVec3 e{}, d{};
        Kxi_GetViewByTime(lead, 0, &e, &d, nullptr, nullptr, nullptr);
        return d.y;
    };
    for (const double targetX : {-1000.0, 1500.0}) {
        SCOPED_TRACE(targetX);
        Kxi_SetPanning(0, 30);
        ASSERT_NEAR(lookY(), 0.8660254f, 1e-4);
        ASSERT_TRUE(Viw_TwoPnt::SetTwoPointMode(true));
        const QPointF eye = PlanPane::At(-1000, 0), target = PlanPane::At(targetX, 0);
        Viw_TwoPnt::OnMouseDown(float(eye.x()), float(eye.y()));
        Viw_TwoPnt::OnMouseUp(float(eye.x()), float(eye.y()));
        Viw_TwoPnt::OnMouseDown(float(target.x()), float(target.y()));
        Viw_TwoPnt::OnMouseUp(float(target.x()), float(target.y()));
        ASSERT_FALSE(tessaline::View().TwoPnt.TwoPointActive);
        RunWarp();
        EXPECT_NEAR(lookY(), 1, 1e-4);
    }
    Kxi_SetPanning(0, 30);
    const QPointF spot = PlanPane::At(-1000, 0);
    tessaline::View().TwoPnt.EyeClick[0] = tessaline::View().TwoPnt.TargetClick[0] =
        float(spot.x());
    tessaline::View().TwoPnt.EyeClick[1] = tessaline::View().TwoPnt.TargetClick[1] =
        float(spot.y());
    QW_UTIL::Vector3D e, d;
    Viw_TwoPnt::SetViewFromPoints(e, d);
    EXPECT_NEAR(lookY(), 0.8660254f, 1e-4);
    Kxi_SetPanning(0, 0);
}

// Drawn in XOR on the plan's picture, the guide line stays on the pane after the look-at press
// and goes on following the pointer while that button is held, also for a move of a pixel.
TEST_F(TwoPointTest, TheXorGuideLineFollowsThePointerWhileTheLookAtButtonIsHeld) {
    const auto linesMode = tessaline::View().DrawLinesMode;
    tessaline::View().DrawLinesMode = 0;
    PictureBox* box = view::Pane(2);
    ASSERT_NE(box, nullptr);
    ASSERT_GE(box->Image().width(), 120);
    ASSERT_GE(box->Image().height(), 120);
    ASSERT_TRUE(Viw_TwoPnt::SetTwoPointMode(true));
    Viw_TwoPnt::OnMouseDown(10, 100);
    // The plan as it stands before any guide line is drawn on it.
    const QImage blank = box->Image().copy();
    Viw_TwoPnt::OnMouseUp(10, 100);
    Viw_TwoPnt::OnMouseMove(110, 100);
    const QPoint onFirst(108, 100), onSecond(108, 101);
    ASSERT_NE(box->Image().pixel(onFirst), blank.pixel(onFirst)) << "the line to the pointer";
    ASSERT_EQ(box->Image().pixel(onSecond), blank.pixel(onSecond));
    Viw_TwoPnt::OnMouseDown(110, 100);
    Viw_TwoPnt::OnMouseMove(111, 101);
    EXPECT_EQ(box->Image().pixel(onFirst), blank.pixel(onFirst)) << "the old line is gone";
    EXPECT_NE(box->Image().pixel(onSecond), blank.pixel(onSecond)) << "the new one is drawn";
    Viw_TwoPnt::CancelTwoPointMode();
    tessaline::View().DrawLinesMode = linesMode;
}

// Where the eye stands over the first click. Drawing into a layer, only the floor plan's own
// building elements below the eye height count as floor, found however many parts lie over
// them, the farthest hit too; otherwise the nearest part under the camera counts, whatever it
// is; over nothing the eye stands at the eye height itself.
TEST_F(TwoPointTest, TheEyeStandsOverTheFloorTheLayerModeCountsUnderTheFirstClick) {
    const float x = -5000, y = -5000, inside = x + 1500; // clear of the fixture's slab
    // The clicks fall off the parts' middles, where the faces' own edges run.
    const float dx = 230, dy = 170;
    const int32_t room = Kxi_CreateChildParts(0);
    Kxi_SetWorkPartsID(room, CommandForm::kWorkInterior | CommandForm::kWorkPartBit, 0);
    struct Piece {
        int32_t id, flags;
        float x, z, height;
    };
    // At x: a raised floor, two fittings over it and a building element above the eye height.
    // At inside: an element the eye height lies in, met only by its underside, with a fitting
    // inside it.
    std::vector<int32_t> parts;
    for (const Piece& p : {Piece{3, 0, x, 300, 40}, Piece{21, 8, x, 800, 60},
                           Piece{22, 8, x, 1000, 60}, Piece{5, 0, x, 2600, 100},
                           Piece{6, 0, inside, 1000, 1000}, Piece{23, 8, inside, 1100, 100}}) {
        const int32_t part = Kxi_CreateChildParts(room);
        Kxi_SetWorkPartsID(part, p.id | CommandForm::kWorkPartBit, p.flags);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
        const KxVec3 pos{p.x, y, p.z}, rot{0, 0, 0}, size{1000, 1000, p.height};
        Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
        Kxi_FixShape(model, shape);
        parts.push_back(part);
    }
    // The height where a ray from far above (or below) meets a part first.
    const auto face = [&](int32_t part, float from, float at) {
        const KxVec3 o{at + dx, y + dy, from};
        const KxVec3 dir{0, 0, from > 0 ? -1.0f : 1.0f};
        int32_t p = -1, m = -1, s = -1, a = 0, b = 0, c = 0;
        float d = 0;
        EXPECT_EQ(Kxi_Select(part, &o, &dir, 0, &p, &m, &s, &a, &b, &c, &d), 0) << part;
        return from > 0 ? from - d : from + d;
    };
    const float floorTop = face(parts[0], 20000, x), highTop = face(parts[3], 20000, x);
    const float underside = face(parts[4], -20000, inside);
    ASSERT_LT(floorTop, face(parts[1], 20000, x));
    ASSERT_LT(highTop - 100, 5000) << "under the camera";
    ASSERT_GT(highTop - 100, 1500) << "above the eye height";
    ASSERT_LT(underside, 1500);
    ASSERT_GT(face(parts[4], 20000, inside), 1500) << "the eye height lies in it";
    ASSERT_GT(face(parts[5], -20000, inside), underside) << "the fitting inside it";
    ASSERT_LT(face(parts[5], 20000, inside), 1500);

    const struct {
        const char* what;
        int16_t layerMode;
        float clickX, expected;
    } cases[] = {
        {"a layer: the floor under the fittings", 1, x, floorTop + 1500},
        {"a layer: the element's underside past a fitting", 1, inside, underside + 1500},
        {"no layer mode: the nearest part", 0, x, highTop + 1500},
        {"over nothing", 1, x + 3000, 1500},
    };
    const int16_t layerMode = Ui().PartsLayerMode;
    const int32_t layer = CurrentSelection().LayerPart;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ui().PartsLayerMode = c.layerMode;
        CurrentSelection().LayerPart = room;
        const QPointF at = PlanPane::At(c.clickX + dx, y + dy);
        tessaline::View().TwoPnt.EyeClick[0] = float(at.x());
        tessaline::View().TwoPnt.EyeClick[1] = float(at.y());
        tessaline::View().TwoPnt.TargetClick[0] = float(at.x()) + 50;
        tessaline::View().TwoPnt.TargetClick[1] = float(at.y());
        QW_UTIL::Vector3D e, d;
        Viw_TwoPnt::SetViewFromPoints(e, d);
        EXPECT_NEAR(e.z, c.expected, 1);
    }
    Ui().PartsLayerMode = layerMode;
    CurrentSelection().LayerPart = layer;
}

// The XOR guide line is drawn only once it shows: the first move past the dead zone that lands
// next to where the last setting's line ended draws nothing there, and the line that then
// follows the pointer is the only one on the pane.
TEST_F(TwoPointTest, AnXorGuideLineNotYetShownLeavesNoStrayLineBehind) {
    const auto linesMode = tessaline::View().DrawLinesMode;
    tessaline::View().DrawLinesMode = 0;
    PictureBox* box = view::Pane(2);
    ASSERT_NE(box, nullptr);
    ASSERT_GE(box->Image().width(), 140);
    ASSERT_GE(box->Image().height(), 140);
    // A setting given up with its line ending at (110, 100).
    ASSERT_TRUE(Viw_TwoPnt::SetTwoPointMode(true));
    Viw_TwoPnt::OnMouseDown(10, 100);
    Viw_TwoPnt::OnMouseUp(10, 100);
    Viw_TwoPnt::OnMouseMove(110, 100);
    Viw_TwoPnt::CancelTwoPointMode();
    const QImage blank = box->Image().copy();

    ASSERT_TRUE(Viw_TwoPnt::SetTwoPointMode(true));
    Viw_TwoPnt::OnMouseDown(100, 100);
    Viw_TwoPnt::OnMouseMove(111, 101); // past the dead zone, a pixel from the old line's end
    EXPECT_EQ(box->Image(), blank) << "no line while none is shown";
    Viw_TwoPnt::OnMouseMove(100, 130);
    EXPECT_TRUE(tessaline::View().TwoPnt.GuideLineShown);
    EXPECT_NE(box->Image().pixel(100, 120), blank.pixel(100, 120)) << "the line to the pointer";
    for (int y = 98; y <= 103; ++y)
        for (int x = 103; x <= 112; ++x)
            ASSERT_EQ(box->Image().pixel(x, y), blank.pixel(x, y)) << x << "," << y;
    Viw_TwoPnt::CancelTwoPointMode();
    tessaline::View().DrawLinesMode = linesMode;
}

// With the engine drawing the guide line, a press on the look-at point and a move away from
// the first click's release show the line again: the pointer is the look-at one while the
// button is held, as it is while the line follows the pointer before the press.
TEST_F(TwoPointTest, TheHeldLookAtPressKeepsTheLookAtPointerWithTheEngineLine) {
    const auto linesMode = tessaline::View().DrawLinesMode;
    tessaline::View().DrawLinesMode = 1;
    tessaline::testing::PointerRecorder recorder;
    ASSERT_TRUE(Viw_TwoPnt::SetTwoPointMode(true));
    Viw_TwoPnt::OnMouseDown(10, 100);
    Viw_TwoPnt::OnMouseUp(10, 100);
    Viw_TwoPnt::OnMouseMove(110, 100);
    ASSERT_FALSE(recorder.files.isEmpty());
    EXPECT_EQ(recorder.files.last(), QStringLiteral("sc2pnt2.cur")) << "the line follows";
    Viw_TwoPnt::OnMouseDown(110, 100);
    Viw_TwoPnt::OnMouseMove(111, 101);
    EXPECT_EQ(recorder.files.last(), QStringLiteral("sc2pnt2.cur")) << "held on the look-at point";
    Viw_TwoPnt::CancelTwoPointMode();
    tessaline::View().DrawLinesMode = linesMode;
}

// The camera the glide leaves is the walk's home view, and the sensor check at the new eye
// uses up a pending reset.
// A move over a pane other than the plan lets each running plan tool forget the pointer it
// showed there, the two-point view and the walk-path drawing alike.
TEST_F(TwoPointTest, AMoveOffThePlanResetsThePointerOfEachPlanTool) {
    struct {
        const char* what;
        bool twoPoint, linePath;
        int16_t pane;
    } cases[] = {
        {"two-point view", true, false, 3},
        {"walk path", false, true, 1},
        {"both", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tessaline::View().TwoPnt.TwoPointActive = c.twoPoint;
        tessaline::View().LinePathEditing = c.linePath;
        tessaline::View().TwoPnt.TwoPointCursor = 1;
        tessaline::View().LinePath.CursorState = 1;
        MainWindow::DrawAreaPicture_MouseMove(c.pane, 0, 0, 20, 20);
        tessaline::View().TwoPnt.TwoPointActive = false;
        tessaline::View().LinePathEditing = false;
        EXPECT_EQ(tessaline::View().TwoPnt.TwoPointCursor, c.twoPoint ? -1 : 1);
        EXPECT_EQ(tessaline::View().LinePath.CursorState, c.linePath ? -1 : 1);
    }
}

TEST_F(TwoPointTest, TheCameraBeforeTheGlideIsTheHomeView) {
    tessaline::View().HomeView = {};
    float home[6] = {1, 1, 1, 1, 1, 1};
    VIW_MAIN::GetHomeView(home[0], home[1], home[2], home[3], home[4], home[5]);
    EXPECT_EQ(std::vector<float>(home, home + 6), std::vector<float>(6, 0.0f))
        << "no home view before one is kept";
    Animation().SensorReset = 1;
    ASSERT_TRUE(Viw_TwoPnt::SetTwoPointMode(true));
    const QPointF eye = PlanPane::At(-1000, 0), target = PlanPane::At(-1000, 2000);
    Viw_TwoPnt::OnMouseDown(float(eye.x()), float(eye.y()));
    Viw_TwoPnt::OnMouseUp(float(eye.x()), float(eye.y()));
    Viw_TwoPnt::OnMouseDown(float(target.x()), float(target.y()));
    Viw_TwoPnt::OnMouseUp(float(target.x()), float(target.y()));
    EXPECT_EQ(Animation().SensorReset, 0);
    VIW_MAIN::GetHomeView(home[0], home[1], home[2], home[3], home[4], home[5]);
    EXPECT_NEAR(home[0], 0, 1e-3);
    EXPECT_NEAR(home[1], -9000, 1e-3);
    EXPECT_NEAR(home[2], 5000, 1e-3);
    RunWarp();
    MainWindow::WalkHomeMenu_Click();
    KxVec3 e{}, d{};
    float f = 0, b = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &e, &d, &f, &b, &dist, name);
    EXPECT_NEAR(e.y, -9000, 1e-2) << "back to where the glide began";
}

TEST_F(TwoPointTest, TheGuideStoresItsSwitchOnOkAndCancelAndEscEndsTheMode) {
    Viw_TwoPnt::SetShowGuide(true);
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("２点指示視点設定"));
            EXPECT_EQ(d.findChild<QLabel*>("Label1(1)")->text(),
                      QStringLiteral("１．視点位置（どこから見るか）を上面図でクリック。"));
            d.findChild<QCheckBox*>("HideCheck")->setChecked(true);
            d.findChild<QPushButton*>("CancelCmd")->click();
            return 0;
        });
        EXPECT_FALSE(Viw_TwoPnt::SetTwoPointMode(true));
    }
    EXPECT_FALSE(tessaline::View().TwoPnt.TwoPointActive);
    EXPECT_FALSE(Viw_TwoPnt::GetShowGuide()) << "a cancel stores the switch too";
    Viw_TwoPnt::SetShowGuide(true);
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            d.close(); // the title bar stores nothing and stops
            return 0;
        });
        EXPECT_FALSE(Viw_TwoPnt::SetTwoPointMode(true));
    }
    EXPECT_TRUE(Viw_TwoPnt::GetShowGuide());
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            d.findChild<QPushButton*>("OKCmd")->click();
            return 1;
        });
        EXPECT_TRUE(Viw_TwoPnt::SetTwoPointMode(true));
    }
    const KxVec3 before = Eye();
    int16_t esc = 27;
    MainWindow::Form_KeyUp(esc, 0);
    EXPECT_EQ(esc, 0) << "Esc went no further";
    EXPECT_FALSE(tessaline::View().TwoPnt.TwoPointActive);
    EXPECT_EQ(Eye().z, before.z);
}

} // namespace

namespace {

TEST_F(TwoPointTest, ClicksOnThePlanMakeAWalkPathTimedForHalfAMetreASecond) {
    Viw_LinePath::SetShowGuide(false);
    ASSERT_TRUE(Viw_LinePath::SetLinePathMode(true));
    EXPECT_TRUE(tessaline::View().LinePathEditing);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("LeadMenu"), 0).Checked());
    const QPointF p[] = {PlanPane::At(0, 0), PlanPane::At(1000, 0), PlanPane::At(1000, 2000),
                         PlanPane::At(2000, 2000), PlanPane::At(2500, 2500)};
    auto click = [](QPointF at) {
        Viw_LinePath::OnMouseDown(float(at.x()), float(at.y()));
        Viw_LinePath::OnMouseUp(float(at.x()), float(at.y()));
    };
    click(p[0]);
    EXPECT_EQ(tessaline::View().LinePath.PointCount, 1) << "a click without moving gives one point";
    for (int i = 1; i < 5; ++i)
        click(p[i]);
    Viw_LinePath::OnKeyUp(); // BackSpace takes the fifth back
    EXPECT_EQ(tessaline::View().LinePath.PointCount, 4);
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("軌跡の再生"));
            d.findChild<QCheckBox*>("PlayNowCheck")->setChecked(false);
            d.findChild<QCheckBox*>("PlayNowCheck")->click(); // ticked, then back off
            d.findChild<QCheckBox*>("PlayNowCheck")->click();
            d.findChild<QPushButton*>("OKCmd")->click();
            return 1;
        });
        EXPECT_TRUE(Viw_LinePath::FinishLinePath());
    }
    EXPECT_FALSE(tessaline::View().LinePathEditing);
    const int32_t lead = tessaline::View().LinePath.NewPathLead;
    ASSERT_GE(lead, 2);
    EXPECT_EQ(Names(2).last(), QStringLiteral("軌跡01"));
    ASSERT_EQ(Kxi_GetLeadPointNum(lead), 4);
    EXPECT_EQ(Kxi_GetLeadType(lead), 1);
    const double times[] = {2.0, 4.0, 2.0, 1.0};
    for (int32_t i = 0; i < 4; ++i) {
        KxVec3 e{}, d{};
        float fov = 0, bank = 0, dist = 0;
        double t = 0;
        Kxi_GetViewWithTime(lead, i, &e, &d, &fov, &bank, &dist, &t);
        EXPECT_NEAR(t, times[i], 0.02) << i;
        EXPECT_EQ(d.z, 0) << "level " << i;
    }
    // The next drawn path takes the next name.
    EXPECT_EQ(Viw_LinePath::MakePathName(), QStringLiteral("軌跡02"));
}

// Points are fixed by the press of the first and the releases after it; a release within seven
// pixels of a lone first point, a later press and a pointer inside the box change nothing.
TEST_F(TwoPointTest, WalkPathPointsFollowTheSevenPixelBoxAndBackSpace) {
    Viw_LinePath::SetShowGuide(false);
    struct Event {
        char kind; // d press, u release, m move, b BackSpace
        float x, y;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        int32_t points;
        int16_t state;
        float anchorX, anchorY, rubberX, rubberY;
    };
    const Case cases[] = {
        {"a click without moving", {{'d', 100, 100}, {'u', 100, 100}}, 1, 1, 100, 100, 100, 100},
        {"a release seven pixels off both ways",
         {{'d', 100, 100}, {'u', 107, 93}}, 1, 1, 100, 100, 100, 100},
        {"a drag past the box", {{'d', 100, 100}, {'u', 108, 100}}, 2, 1, 108, 100, 108, 100},
        {"a later press, then two releases on one pixel",
         {{'d', 100, 100}, {'u', 100, 100}, {'d', 150, 100}, {'u', 150, 100}, {'u', 150, 100}},
         3, 1, 150, 100, 150, 100},
        {"BackSpace on the only point, and once more",
         {{'d', 100, 100}, {'u', 100, 100}, {'b', 0, 0}, {'b', 0, 0}}, 0, 0, 100, 100, 100, 100},
        {"BackSpace anchors on the point before",
         {{'d', 100, 100}, {'u', 100, 100}, {'u', 150, 120}, {'b', 0, 0}}, 1, 1, 100, 100, 100,
         100},
        {"a move inside the box", {{'d', 100, 100}, {'u', 100, 100}, {'m', 107, 107}}, 1, 1, 100,
         100, 100, 100},
        {"a move past the box", {{'d', 100, 100}, {'u', 100, 100}, {'m', 100, 92}}, 1, 1, 100, 100,
         100, 92},
        {"a move before any point", {{'m', 130, 130}}, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Viw_LinePath::SetLinePathMode(true)) << c.what;
        tessaline::View().LinePath.AnchorPoint[0] = tessaline::View().LinePath.AnchorPoint[1] = 0;
        tessaline::View().LinePath.RubberEnd[0] = tessaline::View().LinePath.RubberEnd[1] = 0;
        for (const Event& e : c.events) {
            if (e.kind == 'd')
                Viw_LinePath::OnMouseDown(e.x, e.y);
            else if (e.kind == 'u')
                Viw_LinePath::OnMouseUp(e.x, e.y);
            else if (e.kind == 'm')
                Viw_LinePath::OnMouseMove(e.x, e.y);
            else
                Viw_LinePath::OnKeyUp();
        }
        const auto& s = tessaline::View().LinePath;
        EXPECT_EQ(s.PointCount, c.points) << c.what;
        EXPECT_EQ(s.PointState, c.state) << c.what;
        EXPECT_EQ(s.AnchorPoint[0], c.anchorX) << c.what;
        EXPECT_EQ(s.AnchorPoint[1], c.anchorY) << c.what;
        EXPECT_EQ(s.RubberEnd[0], c.rubberX) << c.what;
        EXPECT_EQ(s.RubberEnd[1], c.rubberY) << c.what;
        // Left this way, the mode makes no path.
        const int32_t pathsBefore = int32_t(Names(2).size());
        Viw_LinePath::SetLinePathMode(false);
        EXPECT_EQ(int32_t(Names(2).size()), pathsBefore) << c.what;
    }
}

// Each key looks along its segment and level; two points on one spot look at the middle of the
// model instead, and the last key repeats the direction before it.
TEST_F(TwoPointTest, WalkPathKeysLookAlongTheirSegmentsOrToTheModelsMiddle) {
    Viw_LinePath::SetShowGuide(false);
    ASSERT_TRUE(Viw_LinePath::SetLinePathMode(true));
    const QPointF a = PlanPane::At(-2000, -2000), b = PlanPane::At(1000, -1000);
    Viw_LinePath::OnMouseDown(float(a.x()), float(a.y()));
    Viw_LinePath::OnMouseUp(float(a.x()), float(a.y()));
    Viw_LinePath::OnMouseUp(float(b.x()), float(b.y()));
    Viw_LinePath::OnMouseUp(float(b.x()), float(b.y()));
    const auto& s = tessaline::View().LinePath;
    ASSERT_EQ(s.PointCount, 3);
    const auto& e0 = s.EyePoints[0];
    const auto& e1 = s.EyePoints[1];
    const float len = std::hypot(e1.x - e0.x, e1.y - e0.y);
    ASSERT_GT(len, 100);
    KxVec3 lo{}, hi{};
    Kxi_GetCurrentBoundary(&lo, &hi);
    const float mx = (lo.x + hi.x) / 2 - e1.x, my = (lo.y + hi.y) / 2 - e1.y;
    ASSERT_GT(std::hypot(mx, my), 1) << "the middle lies off the second point";
    struct Want {
        float x, y;
    };
    const Want want[3] = {{(e1.x - e0.x) / len, (e1.y - e0.y) / len}, {mx, my}, {mx, my}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(s.WalkDirections[size_t(i)].x, want[i].x, 1e-3) << i;
        EXPECT_NEAR(s.WalkDirections[size_t(i)].y, want[i].y, 1e-3) << i;
        EXPECT_EQ(s.WalkDirections[size_t(i)].z, 0) << i;
    }
    // Ended by another command: the path is made without the play offer.
    EXPECT_TRUE(Viw_LinePath::EndLinePathMode());
    const int32_t lead = s.NewPathLead;
    ASSERT_GE(lead, 0);
    ASSERT_EQ(Kxi_GetLeadPointNum(lead), 3);
    for (int32_t i = 0; i < 3; ++i) {
        KxVec3 e{}, d{};
        float fov = 0, bank = 0, dist = 0;
        double t = 0;
        Kxi_GetViewWithTime(lead, i, &e, &d, &fov, &bank, &dist, &t);
        const float dl = std::hypot(d.x, d.y), wl = std::hypot(want[i].x, want[i].y);
        ASSERT_GT(dl, 0) << i;
        EXPECT_NEAR(d.x / dl, want[i].x / wl, 1e-3) << i;
        EXPECT_NEAR(d.y / dl, want[i].y / wl, 1e-3) << i;
        EXPECT_NEAR(d.z, 0, 1e-6) << i;
        if (i == 2) {
            EXPECT_EQ(t, 1.0) << "the last key";
        }
    }
}

// A downward pick passes through walls and a balcony's other shapes; a ceiling's name wins over
// a wall's, and everything else is floor.
TEST_F(TwoPointTest, TheFloorSearchPassesThroughWallsAndBalconyShapesOnly) {
    struct Case {
        const char* part;
        const char* shape;
        int16_t kind;
    };
    const Case cases[] = {
        {"天井A", "", 0},        {"", "天井板", 0},       {"天井壁", "", 0},
        {"外壁", "", 2},          {"机", "内壁", 2},       {"バルコニー", "手すり", 3},
        {"バルコニー", "床板", 0}, {"机", "天板", 0},      {"", "", 0},
    };
    for (const Case& c : cases) {
        const int32_t part = Kxi_CreateChildParts(0);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
        Kxi_SetPartsName(part, c.part);
        Kxi_SetShapeName(model, shape, c.shape);
        EXPECT_EQ(Viw_LinePath::ClassifyHit(part, model, shape), c.kind) << c.part << "/" << c.shape;
    }
    EXPECT_EQ(Viw_LinePath::ClassifyHit(-1, -1, -1), 0) << "nothing named";
}

// Drawing starts on foot: flying or the bird's view is given up, other ways of walking stay.
TEST_F(TwoPointTest, DrawingAWalkPathStartsOnFoot) {
    Viw_LinePath::SetShowGuide(false);
    const struct {
        int16_t chosen, after;
    } cases[] = {{2, 0}, {3, 0}, {1, 1}, {4, 4}, {0, 0}};
    for (const auto& c : cases) {
        QW_MAIN::SetWalkMethod(c.chosen);
        Animation().SelectedWalkMethod = c.chosen;
        ASSERT_TRUE(Viw_LinePath::SetLinePathMode(true));
        EXPECT_EQ(Animation().SelectedWalkMethod, c.after) << c.chosen;
        EXPECT_EQ(Animation().CurrentWalkMethod, c.after) << c.chosen;
        Viw_LinePath::SetLinePathMode(false);
    }
}

} // namespace

namespace {

TEST_F(TwoPointTest, TheChosenPathIsDrawnOverThePlanAndADrawAgainTakesItOff) {
    PictureBox* plan = view::Pane(2);
    ASSERT_NE(plan, nullptr);
    plan->resize(200, 150);
    plan->Image() = QImage(200, 150, QImage::Format_RGB32);
    Kxi_SetScreenSize(2, 200, 150);
    // Keys under three pixels of the pane.
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 dir{0, 1, 0};
    for (const QPointF px : {QPointF(50, 40), QPointF(150, 40), QPointF(150, 110)}) {
        KxVec3 k{};
        Kxi_GetVirtualCoordinates(2, float(px.x()), float(px.y()), &k);
        k.z = 1500;
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &k, &dir, 60, 0, 1000, 1);
    }
    Animation().PlayPathIndex = lead;
    MainWindow::Ply_GetPath();
    tessaline::View().DrawLinesMode = 0;
    plan->Image().fill(Qt::black);
    const QImage before = plan->Image().copy();
    MainWindow::Ply_DrawPath(2);
    EXPECT_NE(plan->Image(), before) << "the route is drawn";
    MainWindow::Ply_DrawPath(2);
    EXPECT_EQ(plan->Image(), before) << "drawn again in XOR it is gone";
    tessaline::View().DrawLinesMode = 1;
    MainWindow::Ply_DrawPath(2);
    EXPECT_EQ(plan->Image(), before) << "engine diagrams draw it themselves";
    tessaline::View().DrawLinesMode = 0;
    // A floor tab away from the path's floor forgets the keys read: the path is not drawn
    // there until its keys are read again.
    Animation().PathPointCount = 0;
    MainWindow::Ply_DrawPath(2);
    EXPECT_EQ(plan->Image(), before) << "no keys read, no route";
    MainWindow::Ply_GetPath();
    MainWindow::Ply_DrawPath(2);
    EXPECT_NE(plan->Image(), before) << "read again, drawn again";
    MainWindow::Ply_DrawPath(2);
    // The path let go in the walk palette: its keys, still read, draw nothing.
    Animation().PlayPathIndex = -1;
    MainWindow::Ply_DrawPath(2);
    EXPECT_EQ(plan->Image(), before) << "no path chosen, no route";
    Animation().PathPointCount = 0;
}

} // namespace
