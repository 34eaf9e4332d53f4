// The small part and viewpoint dialogs: the attribute record, the placement base, the
// reference point that keeps the part in place, and the numeric viewpoint with its pickers and
// named views; each takes the parts tree out of the topmost band while it is open.
#include "../documents/DocsFixture.h"
#include "../ui/CloseWithTextTyped.h"

#include "animation/AnimationState.h"
#include "animation/WalkState.h"
#include "parts/AllocateBaseForm.h"
#include "parts/Atr_SetForm.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/MainWindow_editcmds.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/Prt_AllocateForm.h"
#include "parts/Prt_OriginExForm.h"
#include "parts/Viw_EasyForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/qw_main_camera.h"
#include "viewpoints/Viw_OtherForm.h"
#include "viewpoints/Viw_WalkNameForm.h"

#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tltest/responders.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <tltest/default_button.h>

using namespace tessaline;
using namespace tessaline::testing_docs;
using tessaline::testing::CloseBy;
using tessaline::testing::CloseByName;
using tessaline::testing::TypeAndClose;

namespace {

class SmallDialogs : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
    }
    void TearDown() override {
        Viw_EasyForm::CloseWindow();
        Lev_WindowForm::CloseWindow();
        Documents::TearDown();
    }
    // The user is in the box before pressing Enter there.
    static void Enter(QLineEdit& box, const QString& text) {
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(&box, &in);
        box.setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &press);
    }
    static bool TreeTopmost() {
        Lev_WindowForm* t = Lev_WindowForm::InstanceIfLoaded();
        return t && t->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    }
    static void OpenTree() { MainWindow::RunMenuCommand(QStringLiteral("PartsLevelViewMenu")); }
    static QString Record(int32_t part) {
        const int32_t m = Kxi_GetPartsModelIndex(part);
        const int32_t a = m == -1 ? -1 : Kxi_GetAttributeIndex(m);
        char text[4096] = {};
        int32_t flag = 0;
        if (a < 0 || Kxi_GetAttribute(a, text, &flag) == -1)
            return QStringLiteral("<none>");
        return QString::fromUtf8(text) + u'|' + QString::number(flag);
    }
};

TEST_F(SmallDialogs, TheAttributeRecordIsStoredPaddedAndShared) {
    const int32_t bare = Kxi_CreateChildParts(0);
    OpenTree();
    ASSERT_TRUE(TreeTopmost());
    bool treeDuring = true;
    {
        // A part without a model: empty boxes, no delete; OK with all empty makes a model and
        // a record of blanks.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<Atr_SetForm&>(d);
            treeDuring = TreeTopmost();
            EXPECT_TRUE(f.AtrNameText->text().isEmpty());
            EXPECT_FALSE(f.DeleteCmd->isEnabled());
            f.AtrSw->setChecked(true);
            f.OKCmd_Click();
            return 1;
        });
        Atr_SetForm::Mdl_AttrSetLoad(bare);
    }
    EXPECT_FALSE(treeDuring) << "the tree leaves the topmost band while the dialog is open";
    EXPECT_TRUE(TreeTopmost()) << "and comes back after";
    EXPECT_EQ(Record(bare), QString(256, u' ') + QStringLiteral("|1"));
    EXPECT_EQ(Shell().Edit3DFlag, 1);

    // Two parts of one model share it; a name of 48 characters fills its field exactly.
    const int32_t a = AddBoxPart("机");
    const int32_t b = Kxi_CreateChildParts(0);
    Kxi_AddModel(b, Kxi_GetPartsModelIndex(a));
    const QString name48(48, QChar(u'机'));
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<Atr_SetForm&>(d);
            f.AtrNameText->setText(name48);
            f.AtrNoText->setText(QStringLiteral("  T-100  "));
            f.AtrMnyText->setText(QStringLiteral("12,000"));
            f.OKCmd_Click();
            return 1;
        });
        Atr_SetForm::Mdl_AttrSetLoad(a);
    }
    const QString stored = Record(b);
    EXPECT_EQ(stored.left(48), name48);
    EXPECT_EQ(stored.mid(48, 9), QStringLiteral("  T-100  "));
    EXPECT_EQ(stored.mid(96, 6), QStringLiteral("12,000"));
    // Opened on the other part: the same record, trimmed; Restore brings back what was read.
    Shell().Edit3DFlag = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<Atr_SetForm&>(d);
            EXPECT_EQ(f.AtrNameText->text(), name48);
            EXPECT_EQ(f.AtrNoText->text(), QStringLiteral("T-100"));
            EXPECT_TRUE(f.DeleteCmd->isEnabled());
            f.AtrNoText->setText(QStringLiteral("x"));
            f.AtrSw->setChecked(true);
            f.RestoreCmd_Click();
            EXPECT_EQ(f.AtrNoText->text(), QStringLiteral("T-100"));
            EXPECT_FALSE(f.AtrSw->isChecked());
            f.DeleteCmd_Click();
            return 2;
        });
        Atr_SetForm::Mdl_AttrSetLoad(b);
    }
    EXPECT_EQ(Record(a), QStringLiteral("<none>")) << "deleted for both users of the model";
    EXPECT_EQ(Shell().Edit3DFlag, 1) << "the deletion is a change to save";
}

// Only the blanks that pad a field are trimmed: a name that begins and ends with full-width
// spaces (as the floor parts' names do) or carries a tab shows as stored, and OK without an edit
// writes the record back unchanged.
TEST_F(SmallDialogs, TheAttributeFieldsLoseOnlyTheirPaddingBlanks) {
    const int32_t part = AddBoxPart("床");
    const QString name = QStringLiteral("　１階　"), number = QStringLiteral("\tA-1\t");
    const QString record = name.leftJustified(48, u' ') + number.leftJustified(48, u' ') +
                           QString(16, u' ') + QStringLiteral("\u00A0備考").leftJustified(144, u' ');
    const int32_t attribute = Kxi_CreateAttribute();
    ASSERT_GE(attribute, 0);
    Kxi_AddAttribute(Kxi_GetPartsModelIndex(part), attribute);
    Kxi_SetAttribute(attribute, record.toUtf8().constData(), 0);
    QString shownName, shownNumber, shownRemarks;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<Atr_SetForm&>(d);
            shownName = f.AtrNameText->text();
            shownNumber = f.AtrNoText->text();
            shownRemarks = f.AtrBikouText->text();
            f.OKCmd_Click();
            return 1;
        });
        Atr_SetForm::Mdl_AttrSetLoad(part);
    }
    EXPECT_EQ(shownName, name);
    EXPECT_EQ(shownNumber, number);
    EXPECT_EQ(shownRemarks, QStringLiteral("\u00A0備考"));
    EXPECT_EQ(Record(part), record + QStringLiteral("|0"));
}

// Entering a box takes the default role from OK; Enter checks the boxes and gives it back, so the
// next Enter in the same box is OK's.
TEST_F(SmallDialogs, ThePlacementBaseSecondEnterInABoxPressesOk) {
    auto& s = CurrentSelection();
    s.BasePosition = {0, 0, 0};
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto& f = static_cast<AllocateBaseForm&>(d);
        QLineEdit& box = f.BaseText(1);
        Enter(box, QStringLiteral("450"));
        EXPECT_TRUE(f.isVisible()) << "the first Enter checks the boxes";
        EXPECT_FLOAT_EQ(s.BasePosition.y, 450.0f);
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible()) << "the second Enter pressed OK";
        return 1;
    });
    MainWindow::AllocateBaseSet_Click();
    EXPECT_EQ(RegText("Environment", "BasePlaneY").toDouble(), 450.0);
}

// A side stored by hand as another number than 1 or -1 shows as the side it counts as: below 1
// the negative side, else the positive one.
TEST_F(SmallDialogs, ThePlacementBaseShowsEachStoredSideAsTheSideItCountsAs) {
    auto& s = CurrentSelection();
    s.BaseSides = {2, 0, -3};
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto& f = static_cast<AllocateBaseForm&>(d);
        EXPECT_TRUE(f.DirOptionX(1).isChecked());
        EXPECT_TRUE(f.DirOptionY(0).isChecked());
        EXPECT_TRUE(f.DirOptionZ(0).isChecked());
        f.CancelCmd_Click();
        return 2;
    });
    MainWindow::AllocateBaseSet_Click();
    EXPECT_EQ(s.BaseSides, (std::array<int16_t, 3>{2, 0, -3}));
}

TEST_F(SmallDialogs, ThePlacementBaseAppliesAtOnceCancelRestoresOkStores) {
    auto& s = CurrentSelection();
    s.BaseOption = 0;
    s.BasePosition = {0, 0, 0};
    s.BaseSides = {1, 1, 1};
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<AllocateBaseForm&>(d);
            f.AllocateOption(1).click();
            f.DirOptionX(0).click();
            f.DirOptionZ(0).click();
            Enter(f.BaseText(0), QStringLiteral("1200"));
            EXPECT_TRUE(f.isVisible()) << "Enter does not close it";
            EXPECT_FLOAT_EQ(s.BasePosition.x, 1200.0f) << "stored at once";
            EXPECT_EQ(f.BaseText(0).text(), QStringLiteral("1200.0"));
            EXPECT_EQ(s.BaseOption, 1);
            EXPECT_EQ(s.BaseSides[0], -1);
            f.CancelCmd_Click();
            return 2;
        });
        MainWindow::AllocateBaseSet_Click();
    }
    EXPECT_EQ(s.BaseOption, 0);
    EXPECT_FLOAT_EQ(s.BasePosition.x, 0.0f);
    EXPECT_EQ(s.BaseSides, (std::array<int16_t, 3>{1, 1, 1}));
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<AllocateBaseForm&>(d);
            f.AllocateOption(1).click();
            f.DirOptionY(0).click();
            Enter(f.BaseText(2), QStringLiteral("-300"));
            // Enter made OK the default again: Enter on the dialog itself presses it.
            QTest::keyClick(&f, Qt::Key_Return);
            EXPECT_FALSE(f.isVisible());
            return 1;
        });
        MainWindow::AllocateBaseSet_Click();
    }
    EXPECT_EQ(RegLong("Environment", "AllocateType"), 1);
    EXPECT_EQ(RegText("Environment", "BasePlaneZ").toDouble(), -300.0);
    EXPECT_EQ(RegText("Environment", "BaseDir1"), QStringLiteral("-1"));
}

// A part holding one box of 400 x 400 x 1000, the part's origin in the middle of its bottom.
struct BoxPart {
    int32_t part, model, shape;
};
BoxPart PlacedBoxPart(const KxVec3& place, const KxVec3& rotation, const KxVec3& size) {
    BoxPart b{Kxi_CreateChildParts(0), Kxi_CreateModel(), -1};
    Kxi_AddModel(b.part, b.model);
    b.shape = Kxi_CreateShape(b.model, 2);
    const KxVec3 sp{0, 0, 0}, sr{0, 0, 0}, ss{400, 400, 1000};
    Kxi_SetShapeOffset(b.model, b.shape, &sp, &sr, &ss);
    Kxi_FixShape(b.model, b.shape);
    Kxi_SetPartsOffset(b.part, &place, &rotation, &size);
    CurrentSelection().SelectedPart = b.part;
    return b;
}

// A box from z 0 to 1000 (its origin on the bottom): the dialog reads the bottom on Z and the
// centre on X; moving the origin to the top keeps the part where it was.
TEST_F(SmallDialogs, TheReferencePointMovesWhileThePartStays) {
    const auto [part, model, shape] = PlacedBoxPart({100, 200, 0}, {0, 0, 0}, {1, 1, 2});
    KxVec3 lo0{}, hi0{};
    Kxi_GetPartsBoundary(part, 2, &lo0);
    Kxi_GetPartsBoundary(part, 3, &hi0);
    ASSERT_NEAR(lo0.z, 0.0f, 0.5f);
    ASSERT_NEAR(hi0.z, 1000.0f, 0.5f);
    int previews = 0;
    auto run = [&](std::function<void(Prt_OriginExForm&)> act) {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            act(static_cast<Prt_OriginExForm&>(d));
            return 1;
        });
        MainWindow::StartPointMenu_Click();
    };
    const int32_t before = Undo().UndoLevel();
    // Preview twice, then Cancel: the model is as it was, and nothing stays in the history.
    run([&](Prt_OriginExForm& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("パーツ配置基準点設定"));
        EXPECT_TRUE(f.Option_X(0).isChecked());
        EXPECT_EQ(f.Text_X->text(), QStringLiteral("0"));
        EXPECT_TRUE(f.Option_Z(2).isChecked());
        EXPECT_EQ(f.Text_Z->text(), QStringLiteral("-500"));
        EXPECT_FALSE(f.Text_Z->isEnabled());
        f.Option_Z(1).click();
        f.PreviewCmd_Click();
        f.PreviewCmd_Click();
        ++previews;
        KxVec3 p{}, r{}, z{};
        Kxi_GetPartsOffset(part, &p, &r, &z);
        EXPECT_NEAR(p.z, 2000.0f, 0.5f) << "preview twice is preview once";
        f.CancelCmd_Click();
    });
    ASSERT_EQ(previews, 1);
    KxVec3 p{}, r{}, z{};
    Kxi_GetPartsOffset(part, &p, &r, &z);
    EXPECT_NEAR(p.z, 0.0f, 0.5f);
    Kxi_GetShapeOffset(model, shape, &p, &r, &z);
    EXPECT_NEAR(p.z, 0.0f, 0.5f);
    EXPECT_EQ(Undo().UndoLevel(), before);
    // The undo of the preview record leaves nothing selected; the part is selected again.
    EXPECT_EQ(CurrentSelection().SelectedPart, -1);
    CurrentSelection().SelectedPart = part;
    // The top as origin: the shape goes down 1000 inside the part, the part up 1000 x 2.
    run([&](Prt_OriginExForm& f) {
        f.Option_Z(1).click();
        f.OKCmd_Click();
    });
    Kxi_GetShapeOffset(model, shape, &p, &r, &z);
    EXPECT_NEAR(p.z, -1000.0f, 0.5f);
    Kxi_GetPartsOffset(part, &p, &r, &z);
    EXPECT_NEAR(p.z, 2000.0f, 0.5f);
    EXPECT_NEAR(p.x, 100.0f, 0.01f);
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(part, 2, &lo);
    Kxi_GetPartsBoundary(part, 3, &hi);
    EXPECT_NEAR(hi.z, 0.0f, 0.5f);
    EXPECT_EQ(Undo().UndoLevel(), before + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("パーツ基準点調整"));
}

// A turned and stretched part: its reference point moves on every axis at once and the part
// keeps its place in the scene, whichever way it is turned and however unevenly it is sized.
TEST_F(SmallDialogs, ATurnedStretchedPartKeepsItsPlaceWhenItsReferencePointMoves) {
    const struct {
        KxVec3 rotation, size;
    } rows[] = {{{0, 0, 0}, {1, 1, 2}},
                {{0, 0, 90}, {1, 2, 1}},
                {{90, 0, 0}, {1, 2, 0.5f}},
                {{30, 45, 60}, {1.5f, 2, 0.5f}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "rotation " << row.rotation.x << ' ' << row.rotation.y
                                        << ' ' << row.rotation.z << ", size " << row.size.x << ' '
                                        << row.size.y << ' ' << row.size.z);
        const auto [part, model, shape] = PlacedBoxPart({100, 200, 300}, row.rotation, row.size);
        KxVec3 lo0{}, hi0{};
        Kxi_GetPartsBoundary(part, 0, &lo0);
        Kxi_GetPartsBoundary(part, 1, &hi0);
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<Prt_OriginExForm&>(d);
            f.Option_X(1).click();
            f.Option_Y(2).click();
            f.Option_Z(1).click();
            f.OKCmd_Click();
            return 1;
        });
        MainWindow::StartPointMenu_Click();
        KxVec3 p{}, r{}, z{};
        Kxi_GetShapeOffset(model, shape, &p, &r, &z);
        EXPECT_NEAR(p.x, -200.0f, 0.5f);
        EXPECT_NEAR(p.y, 200.0f, 0.5f);
        EXPECT_NEAR(p.z, -1000.0f, 0.5f);
        KxVec3 lo{}, hi{};
        Kxi_GetPartsBoundary(part, 0, &lo);
        Kxi_GetPartsBoundary(part, 1, &hi);
        EXPECT_NEAR(lo.x, lo0.x, 0.5f);
        EXPECT_NEAR(lo.y, lo0.y, 0.5f);
        EXPECT_NEAR(lo.z, lo0.z, 0.5f);
        EXPECT_NEAR(hi.x, hi0.x, 0.5f);
        EXPECT_NEAR(hi.y, hi0.y, 0.5f);
        EXPECT_NEAR(hi.z, hi0.z, 0.5f);
        Kxi_DeleteParts(part);
        CurrentSelection().SelectedPart = -1;
    }
}

// A value typed into a box of the placement base and thrown away by Esc or by the title bar's
// close box is neither checked nor taken on the way out: no range message shows, and the base
// keeps the position it had when the dialog opened.
TEST_F(SmallDialogs, ThePlacementBaseThrowsAValueTypedAndEscapedAway) {
    auto& s = CurrentSelection();
    const struct {
        CloseBy how;
        int16_t box;
        const char* typed;
    } rows[] = {{CloseBy::Escape, 0, "1200"},
                {CloseBy::CloseBox, 1, "450"},
                {CloseBy::Escape, 2, "abc"},
                {CloseBy::CloseBox, 0, "abc"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(CloseByName(row.how)) + ", " + row.typed);
        s.BasePosition = {10, 20, 30};
        tltest::MessageBoxScript boxes({1, 1});
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<AllocateBaseForm&>(d);
            TypeAndClose(f, f.BaseText(row.box), QString::fromLatin1(row.typed), row.how,
                         *f.CancelCmd);
            EXPECT_FALSE(f.isVisible());
            return 2;
        });
        MainWindow::AllocateBaseSet_Click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(boxes.requests().empty())
            << (boxes.requests().empty() ? std::string() : boxes.requests().front().text);
        EXPECT_FLOAT_EQ(s.BasePosition.x, 10.0f);
        EXPECT_FLOAT_EQ(s.BasePosition.y, 20.0f);
        EXPECT_FLOAT_EQ(s.BasePosition.z, 30.0f);
    }
}

// The tree leaves the topmost band while a dialog is over it and comes back as each dialog's
// protocol says: the placement base dialog only takes it out (its menu command puts it back),
// the property sheet and the viewpoint dialog put it back when they close.
TEST_F(SmallDialogs, DialogsOverTheTreeFollowTheTopmostProtocol) {
    const int32_t part = AddBoxPart("棚");
    OpenTree();
    ASSERT_TRUE(TreeTopmost());
    bool during = true;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            during = TreeTopmost();
            static_cast<AllocateBaseForm&>(d).CancelCmd_Click();
            return 2;
        });
        MainWindow::AllocateBaseSet_Click();
    }
    EXPECT_FALSE(during);
    EXPECT_TRUE(TreeTopmost());
    for (const char* which : {"sheet", "viewpoint"}) {
        Lev_WindowForm::Instance().SetWindowPos(-2);
        ASSERT_FALSE(TreeTopmost());
        if (std::string(which) == "sheet") {
            CurrentSelection().SelectedPart = part;
            MainWindow::EditAttributeSubMenu_Click(0);
            ASSERT_TRUE(Prt_AllocateForm::IsLoaded());
            Prt_AllocateForm::Instance().close();
        } else {
            MainWindow::RunMenuCommand(QStringLiteral("ViewEasySetMenu"));
            ASSERT_TRUE(Viw_EasyForm::IsLoaded());
            Viw_EasyForm::Instance().close();
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(TreeTopmost()) << which;
    }
    EXPECT_FALSE(Prt_AllocateForm::IsLoaded()) << "the close box cancels the sheet";
    EXPECT_FALSE(Viw_EasyForm::IsLoaded());
}

class Viewpoint : public SmallDialogs {
protected:
    Viw_EasyForm& Open() {
        MainWindow::RunMenuCommand(QStringLiteral("ViewEasySetMenu"));
        EXPECT_TRUE(Viw_EasyForm::IsLoaded());
        return Viw_EasyForm::Instance();
    }
};

// A value typed into a field and thrown away by Esc or by the title bar's close box is neither
// checked nor taken on the way out: no message shows (a distance of 0 is refused when a field is
// left), and the camera keeps what it had before the dialog opened.
TEST_F(Viewpoint, EscAndTheCloseBoxThrowATypedValueAway) {
    QW_MAIN::CameraAngles start;
    QW_MAIN::GetCameraState(0, 0, start);
    const struct {
        CloseBy how;
        QLineEdit* (*box)(Viw_EasyForm&);
        const char* typed;
    } rows[] = {
        {CloseBy::Escape, [](Viw_EasyForm& f) { return &f.ViewDataText(3); }, "0"},
        {CloseBy::CloseBox, [](Viw_EasyForm& f) { return &f.ViewDataText(3); }, "0"},
        {CloseBy::Escape, [](Viw_EasyForm& f) { return f.ElevationText; }, "20"},
        {CloseBy::CloseBox, [](Viw_EasyForm& f) { return &f.ViewDataText(0); }, "5000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(CloseByName(row.how)) + ", " + row.typed);
        Viw_EasyForm& f = Open();
        // What the window system still has to deliver (a main window given back after an
        // earlier minimise) comes before the dialog is made the active window.
        QApplication::processEvents();
        QApplication::setActiveWindow(&f);
        tltest::MessageBoxScript boxes({1, 1});
        TypeAndClose(f, *row.box(f), QString::fromLatin1(row.typed), row.how, *f.CancelCmd);
        EXPECT_FALSE(Viw_EasyForm::IsLoaded() && Viw_EasyForm::Instance().isVisible());
        EXPECT_TRUE(boxes.requests().empty())
            << (boxes.requests().empty() ? std::string() : boxes.requests().front().text);
        QW_MAIN::CameraAngles after;
        QW_MAIN::GetCameraState(0, 0, after);
        EXPECT_NEAR(after.Elevation, start.Elevation, 0.01f);
        EXPECT_NEAR(after.Direction, start.Direction, 0.01f);
        EXPECT_NEAR(after.Distance, start.Distance, 0.01f);
        EXPECT_NEAR(after.Target.x, start.Target.x, 0.01f);
        EXPECT_NEAR(after.Target.y, start.Target.y, 0.01f);
        EXPECT_NEAR(after.Target.z, start.Target.z, 0.01f);
    }
}

TEST_F(Viewpoint, AnglesPlaceTheEyeAndThePickersReadTheirAngles) {
    Viw_EasyForm& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("視点数値設定"));
    // The button drawn as the default is OK, the one Enter presses, not the first (登録).
    EXPECT_EQ(f.DefaultButton(), f.OKCmd);
    EXPECT_EQ(tltest::DrawnDefaultButton(f), f.OKCmd);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ViewpointDialog);
    struct Angles {
        float elevation, direction, tx, ty, tz, distance;
        float x, y, z;
    } angles[] = {{30, 90, 0, 0, 0, 1000, 0, 866.03f, 500},
                  {0, 0, 100, 200, 300, 500, 600, 200, 300},
                  {90, 45, 0, 0, 0, 1000, 0, 0, 1000},
                  {-45, 180, 0, 0, 1000, 1414.2136f, -1000, 0, 0}};
    for (const Angles& a : angles) {
        f.setViewData(a.elevation, a.direction, a.tx, a.ty, a.tz, 45, 0, a.distance);
        EXPECT_NEAR(f.Eye().x, a.x, 0.02f) << a.elevation << "/" << a.direction;
        EXPECT_NEAR(f.Eye().y, a.y, 0.02f) << a.elevation << "/" << a.direction;
        EXPECT_NEAR(f.Eye().z, a.z, 0.02f) << a.elevation << "/" << a.direction;
    }
    const float cx = std::nearbyint(f.DirectionPicture->width() / 2.0f);
    const float cy = std::nearbyint(f.DirectionPicture->height() / 2.0f);
    struct Pick {
        int16_t picker;
        float x, y;
        double lo, hi;
    } picks[] = {{2, cx, cy - 20, 89.99, 90.01},  {2, cx - 20, cy, 179.99, 180.01},
                 {2, cx - 20, cy + 5, -180, -90}, {1, cx - 10, cy - 5, 89.99, 90.01},
                 {1, cx - 10, cy + 5, -90.01, -89.99}};
    for (const Pick& p : picks) {
        f.PickerAt(p.picker, p.x, p.y);
        const double got = (p.picker == 1 ? f.ElevationText : f.DirectionText)->text().toDouble();
        EXPECT_GE(got, p.lo) << p.picker << " at " << p.x << "," << p.y;
        EXPECT_LE(got, p.hi) << p.picker << " at " << p.x << "," << p.y;
    }
    struct Typed {
        const char* text;
        const char* shown;
    } typed[] = {{"540", "180.00"},        {"-200", "160.00"},        {"360", "0.00"},
                 {"1000000000", "-80.00"}, {"9000000000", "-152.00"}, {"1000.25", "-79.75"}};
    for (const Typed& t : typed) {
        Enter(*f.DirectionText, QString::fromLatin1(t.text));
        EXPECT_EQ(f.DirectionText->text(), QString::fromLatin1(t.shown)) << t.text;
    }
    // A distance of 0 is refused and the eye stays.
    const auto eye = f.Eye();
    tltest::MessageBoxScript boxes({1});
    Enter(f.ViewDataText(3), QStringLiteral("0"));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text),
              QStringLiteral("距離を0にすることはできません。"));
    EXPECT_EQ(f.Eye(), eye);
}

// A typed angle is taken as the field shows it after the check, to its two decimals: the
// camera gets the angle the user reads.
TEST_F(Viewpoint, TypedAnglesAreTheNumbersTheFieldsShow) {
    Viw_EasyForm& f = Open();
    f.setViewData(10, 20, 0, 0, 0, 45, 0, 1000);
    const struct {
        bool elevation;
        const char *typed, *shown;
        float angle;
    } cases[] = {{true, "30.456", "30.46", 30.46f},
                 {true, "-12.344", "-12.34", -12.34f},
                 {false, "100.004", "100.00", 100.0f},
                 {false, "-200.456", "159.54", 159.54f}};
    for (const auto& c : cases) {
        Enter(c.elevation ? *f.ElevationText : *f.DirectionText, QString::fromLatin1(c.typed));
        float e = 0, a = 0, x = 0, y = 0, z = 0, fov = 0, bank = 0, d = 0;
        f.getViewData(e, a, x, y, z, fov, bank, d);
        EXPECT_EQ((c.elevation ? f.ElevationText : f.DirectionText)->text(),
                  QString::fromLatin1(c.shown))
            << c.typed;
        EXPECT_FLOAT_EQ(c.elevation ? e : a, c.angle) << c.typed;
    }
    f.CancelCmd_Click();
}

// A camera change redraws both dials of the open dialog: the elevation dial is the right half
// of the circle with its vertical and its right axis, the direction dial the whole circle with
// both axes, and each red hand points to its angle (a direction past 180 shown as negative).
TEST_F(Viewpoint, ACameraChangeRedrawsBothDialsWithTheirHands) {
    Viw_EasyForm& f = Open();
    const int w = static_cast<int>(std::nearbyint(f.DirectionPicture->width() / 2.0f));
    const int h = static_cast<int>(std::nearbyint(f.DirectionPicture->height() / 2.0f));
    // What is drawn near a point (antialiased lines spread over the neighbouring pixels).
    enum class Ink { None, Red, Dark };
    auto inkAt = [](PictureBox* p, double x, double y) {
        const QImage& image = p->Image();
        Ink got = Ink::None;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QPoint at(static_cast<int>(std::lround(x)) + dx,
                                static_cast<int>(std::lround(y)) + dy);
                if (!image.rect().contains(at))
                    continue;
                const QColor c = image.pixelColor(at);
                if (c.red() > c.green() + 80)
                    return Ink::Red;
                if (c.lightness() < 200)
                    got = Ink::Dark;
            }
        return got;
    };
    struct Case {
        float elevation, direction;
        const char *elevationText, *directionText;
    } cases[] = {{30, 270, "30.00", "-90.00"}, {-60, 135, "-60.00", "135.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directionText);
        QW_MAIN::CameraAngles s;
        QW_MAIN::GetCameraState(0, 0, s);
        s.Elevation = c.elevation;
        s.Direction = c.direction;
        s.Distance = 5000;
        QW_MAIN::SetCameraState(0, 0, s);
        VIW_MAIN::RefreshViewpointDialog();
        EXPECT_EQ(f.ElevationText->text(), QString::fromLatin1(c.elevationText));
        EXPECT_EQ(f.DirectionText->text(), QString::fromLatin1(c.directionText));
        const double rad = 4 * std::atan(1.0) / 180;
        for (auto [p, angle] : {std::pair{f.ElevationPicture, c.elevation},
                                std::pair{f.DirectionPicture, c.direction}}) {
            const double t = angle * rad;
            EXPECT_EQ(inkAt(p, w + 0.6 * w * std::cos(t), h - 0.6 * h * std::sin(t)), Ink::Red)
                << "the hand at " << angle;
            // Off the hand: the circle's right point and the vertical's ends.
            EXPECT_EQ(inkAt(p, w + 0.8 * w, h - 0.05 * h), Ink::Dark);
            EXPECT_EQ(inkAt(p, w, 2), Ink::Dark);
        }
        EXPECT_EQ(inkAt(f.ElevationPicture, w - 0.8 * w, h - 0.2 * h), Ink::None)
            << "no left half on the elevation dial";
        EXPECT_EQ(inkAt(f.ElevationPicture, w * 0.4, h), Ink::None) << "nor a left axis";
        EXPECT_EQ(inkAt(f.DirectionPicture, w * 0.4, h), Ink::Dark);
        EXPECT_EQ(inkAt(f.DirectionPicture, w - 0.8 * w, h - 0.05 * h), Ink::Dark);
    }
    f.CancelCmd_Click();
}

// A camera change brought into the open dialog shows no field of view for a parallel camera
// and the camera's own for a perspective one; the other fields follow the camera either way.
TEST_F(Viewpoint, ARefreshShowsNoFieldOfViewForAParallelCamera) {
    Viw_EasyForm& f = Open();
    const struct {
        int32_t projection;
        const char* fov;
    } cases[] = {{1, "0.00"}, {0, "40.00"}, {1, "0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projection);
        QW_MAIN::CameraAngles s;
        QW_MAIN::GetCameraState(0, 0, s);
        s.Fov = 40;
        s.Bank = 5;
        s.Projection = c.projection;
        s.Extent = 3000;
        QW_MAIN::SetCameraState(0, 0, s);
        VIW_MAIN::RefreshViewpointDialog();
        EXPECT_EQ(f.ViewDataText(4).text(), QString::fromLatin1(c.fov));
        EXPECT_EQ(f.ViewDataText(5).text(), QStringLiteral("5.00"));
    }
    f.CancelCmd_Click();
}

TEST_F(Viewpoint, PreviewOkAndCancelAndNamedViews) {
    QW_MAIN::CameraAngles start;
    QW_MAIN::GetCameraState(0, 0, start);
    Viw_EasyForm& f = Open();
    const int32_t before = Undo().UndoLevel();
    // A field of view of 0 previews a parallel view; Cancel gives the camera back.
    Enter(f.ViewDataText(4), QStringLiteral("0"));
    f.PreviewCmd_Click();
    EXPECT_EQ(Kxi_GetProjectionMode(0, 0), 1);
    f.CancelCmd_Click();
    QCoreApplication::processEvents();
    QW_MAIN::CameraAngles back;
    QW_MAIN::GetCameraState(0, 0, back);
    EXPECT_EQ(back.Projection, start.Projection);
    EXPECT_NEAR(back.Elevation, start.Elevation, 0.01f);
    EXPECT_NEAR(back.Distance, start.Distance, 0.01f);
    EXPECT_EQ(Undo().UndoLevel(), before);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Idle);

    // Register the view at 20 degrees, move away, recall it, delete it.
    Viw_EasyForm& g = Open();
    Enter(*g.ElevationText, QStringLiteral("20"));
    {
        // The naming dialog takes the name of the view to register.
        ui::ScopedModalRunner naming([](QDialog& d) {
            d.findChild<QLineEdit*>("NameText")->setText(QStringLiteral("20度"));
            d.findChild<QPushButton*>("NewCmd")->click();
            return 1;
        });
        g.ResisterCmd_Click();
    }
    ASSERT_EQ(g.ViewNameCombo->count(), 2);
    Enter(*g.ElevationText, QStringLiteral("45"));
    g.PreviewCmd_Click();
    g.ViewNameCombo->setCurrentIndex(1);
    g.ViewNameCombo_Click();
    EXPECT_NEAR(g.ElevationText->text().toDouble(), 20.0, 0.01);
    {
        // The recalled view lends the current view its name until OK names it again.
        char recalled[KX_TEXT_CAPACITY] = {};
        Kxi_GetViewNameTop(0, recalled);
        EXPECT_STREQ(recalled, "20度");
    }
    EXPECT_TRUE(g.DeleteCmd->isEnabled());
    g.DeleteCmd_Click();
    EXPECT_EQ(g.ViewNameCombo->count(), 1);
    EXPECT_FALSE(g.DeleteCmd->isEnabled());
    EXPECT_EQ(Shell().Edit3DFlag, 1);
    g.OKCmd_Click();
    // The naming dialog's own record closed the dialog's record when it opened; the choice of
    // the registered view in the toolbar combo is the last step.
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("視点変更"));
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetViewNameTop(0, name);
    EXPECT_STREQ(name, "現在の視点");
}

// A parallel view opens with the field of view 0 and its angle kept aside: a field of view above
// 0 previews in perspective, 0 again in parallel with the width the kept angle gives at the
// distance, and Cancel puts the parallel view back with its own width.
TEST_F(Viewpoint, AParallelViewComesBackWithItsWidthAfterPreviews) {
    QW_MAIN::CameraAngles start;
    QW_MAIN::GetCameraState(0, 0, start);
    start.Distance = 5000;
    start.Fov = 40;
    start.Projection = 1;
    start.Extent = 3000;
    QW_MAIN::SetCameraState(0, 0, start);
    QW_MAIN::GetCameraState(0, 0, start);
    ASSERT_EQ(start.Projection, 1);
    Viw_EasyForm& f = Open();
    EXPECT_EQ(f.ViewDataText(4).text(), QStringLiteral("0.00"));
    const double pi = 3.14159265358979;
    const struct {
        const char* fov;
        int32_t projection;
        float shownFov, extent;
    } previews[] = {{"30", 0, 30, 0},
                    {"0", 1, 30, float(2 * 5000 * std::tan(15 * pi / 180))},
                    {"50", 0, 50, 0},
                    {"0", 1, 50, float(2 * 5000 * std::tan(25 * pi / 180))}};
    for (const auto& p : previews) {
        SCOPED_TRACE(p.fov);
        Enter(f.ViewDataText(4), QString::fromLatin1(p.fov));
        f.PreviewCmd_Click();
        QW_MAIN::CameraAngles now;
        QW_MAIN::GetCameraState(0, 0, now);
        EXPECT_EQ(now.Projection, p.projection);
        EXPECT_NEAR(now.Fov, p.shownFov, 0.01f);
        if (p.projection == 1) {
            EXPECT_NEAR(now.Extent, p.extent, 0.5f);
        }
        EXPECT_EQ(now.Name, "現在の視点");
    }
    f.CancelCmd_Click();
    QCoreApplication::processEvents();
    QW_MAIN::CameraAngles back;
    QW_MAIN::GetCameraState(0, 0, back);
    EXPECT_EQ(back.Projection, 1);
    EXPECT_NEAR(back.Extent, start.Extent, 0.5f);
    EXPECT_NEAR(back.Fov, start.Fov, 0.01f);
    EXPECT_NEAR(back.Distance, start.Distance, 0.01f);
}

// The record the dialog opened for the menu is ended by OK and dropped by Cancel also when the
// timeline asked for the open dialog in between (its own opening makes none); one the timeline
// opened makes no record for a later menu command to end.
TEST_F(Viewpoint, TheRecordOfTheOpeningIsClosedWhoeverAskedForTheOpenDialog) {
    struct Case {
        const char* what;
        bool menuFirst, timelineThen, ok;
        int32_t steps; // undo steps added
    } cases[] = {
        {"menu, OK", true, false, true, 1},
        {"menu, then the timeline, OK", true, true, true, 1},
        {"menu, then the timeline, Cancel", true, true, false, 0},
        {"timeline, then the menu, OK", false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t before = Undo().UndoLevel();
        Viw_EasyForm* f = nullptr;
        if (c.menuFirst) {
            f = &Open();
            if (c.timelineThen)
                Viw_EasyForm::ShowForm(0, 0);
        } else {
            Viw_EasyForm::ShowForm(0, 0);
            f = &Open();
        }
        Enter(*f->ElevationText, QStringLiteral("25"));
        if (c.ok)
            f->OKCmd_Click();
        else
            f->CancelCmd_Click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(Viw_EasyForm::IsLoaded());
        EXPECT_FALSE(Undo().InRecording()) << "a record is left open";
        EXPECT_EQ(Undo().UndoLevel(), before + c.steps);
    }
}

// The simple viewpoint dialog stays on top of the main window; while its "登録(&A)..." asks for
// the name, it steps down so that the naming dialog is not opened underneath it.
TEST_F(Viewpoint, TheNamingDialogComesAboveTheViewpointDialog) {
    Viw_EasyForm& f = Open();
    const auto onTop = [] {
        return Viw_EasyForm::Instance().windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    };
    ASSERT_TRUE(onTop());
    int shown = 0;
    bool during = true;
    {
        ui::ScopedModalRunner naming([&](QDialog& d) {
            ++shown;
            during = onTop();
            d.findChild<QPushButton*>("CancelCmd")->click();
            return 0;
        });
        f.ResisterCmd->click();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(during) << "the viewpoint dialog stepped down while the name was asked";
    EXPECT_TRUE(onTop()) << "and is on top again afterwards";
    f.CancelCmd_Click();
}

// "その他の視点": a line chosen with the arrow keys previews its view as a click does; Cancel
// puts the opening camera back.
TEST_F(Viewpoint, TheOtherViewpointsPreviewFromTheKeyboard) {
    const KxVec3 start{0, -8000, 1500}, ahead{0, 1, 0};
    Kxi_SetView(0, 0, &start, &ahead, 60, 0, 3000, "現在の視点");
    const KxVec3 hall{1000, -3000, 1500}, garden{-2500, 4000, 1200}, dir{1, 0, 0};
    Kxi_SetView(1, Kxi_CreateView(1), &hall, &dir, 60, 0, 3000, "玄関");
    Kxi_SetView(1, Kxi_CreateView(1), &garden, &dir, 60, 0, 3000, "庭");
    const auto eye = [] {
        KxVec3 e{}, d{};
        float fov = 0, bank = 0, dist = 0;
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
        return e;
    };
    KxVec3 previewed{}, untouched{};
    int shown = 0;
    {
        ui::ScopedModalRunner list([&](QDialog& d) {
            ++shown;
            auto* names = d.findChild<QListWidget*>("ViewNameList");
            EXPECT_EQ(names->currentRow(), 0);
            untouched = eye();
            names->setFocus();
            QTest::keyClick(names, Qt::Key_Down);
            EXPECT_EQ(names->currentRow(), 1);
            previewed = eye();
            d.findChild<QPushButton*>("CancelCmd")->click();
            return 0;
        });
        MainWindow::OtherViewData_Click();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(untouched.y, start.y) << "opening the list previews nothing";
    EXPECT_FLOAT_EQ(previewed.x, garden.x);
    EXPECT_FLOAT_EQ(previewed.y, garden.y);
    EXPECT_FLOAT_EQ(eye().y, start.y) << "Cancel gives the opening camera back";
}

// The name of a recorded walk path goes to its first key through the camera setter, which holds
// the key at the tilt limit while the tilt correction is on.
TEST_F(Viewpoint, TheWalkNameIsWrittenToTheFirstKeyWithinTheTiltLimit) {
    Animation().RecordingLead = Kxi_CreateLead();
    ASSERT_GE(Animation().RecordingLead, 0);
    const int32_t key = Kxi_CreateView(Animation().RecordingLead);
    const double down70 = 70 * 3.14159265358979 / 180;
    const KxVec3 eye{0, 0, 1500},
        steep{0, static_cast<float>(std::cos(down70)), static_cast<float>(-std::sin(down70))};
    Kxi_SetView(Animation().RecordingLead, key, &eye, &steep, 60, 0, 1000, "");
    const int32_t was = Kxi_GetDrawOption(51);
    Kxi_SetDrawOption(51, 1);
    {
        ui::ScopedModalRunner naming([&](QDialog& d) {
            d.findChild<QLineEdit*>("NameText")->setText(QStringLiteral("廊下を歩く"));
            d.findChild<QPushButton*>("RegisterCmd")->click();
            return 0;
        });
        EXPECT_TRUE(Viw_WalkNameForm::showViewWalkNameForm());
    }
    Kxi_SetDrawOption(51, was);
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(Animation().RecordingLead, 0, &e, &d, &fov, &bank, &dist, name);
    EXPECT_STREQ(name, "廊下を歩く");
    const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    EXPECT_NEAR(std::asin(-d.z / len) * 180 / 3.14159265358979, 50, 0.1);
    Animation().RecordingLead = -1;
}

// The name of a recorded walk path is asked with the parts tree taken off the top, so the tree
// cannot cover the question; the tree is on top again afterwards.
TEST_F(Viewpoint, TheWalkNameDialogTakesTheTreeOffTheTop) {
    OpenTree();
    ASSERT_TRUE(TreeTopmost());
    Animation().RecordingLead = Kxi_CreateLead();
    ASSERT_GE(Animation().RecordingLead, 0);
    Kxi_CreateView(Animation().RecordingLead);
    const int32_t paths = Kxi_GetPathNum();
    bool during = true;
    int shown = 0;
    {
        ui::ScopedModalRunner naming([&](QDialog& d) {
            ++shown;
            during = TreeTopmost();
            d.findChild<QPushButton*>("CancelCmd")->click();
            return 0;
        });
        EXPECT_FALSE(Viw_WalkNameForm::showViewWalkNameForm());
    }
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(during);
    EXPECT_TRUE(TreeTopmost());
    EXPECT_EQ(Kxi_GetPathNum(), paths - 1) << "the cancelled path is thrown away";
    Animation().RecordingLead = -1;
}

} // namespace

TEST_F(SmallDialogs, TheTreeWindowAndTheViewpointDialogGoWithAMinimisedMainWindow) {
    const struct {
        const char* menu;
        std::function<QWidget*()> window;
    } rows[] = {
        {"PartsLevelViewMenu",
         [] { return static_cast<QWidget*>(Lev_WindowForm::InstanceIfLoaded()); }},
        {"ViewEasySetMenu", [] { return static_cast<QWidget*>(Viw_EasyForm::InstanceIfLoaded()); }},
    };
    for (const auto& row : rows) {
        MainWindow::RunMenuCommand(QString::fromLatin1(row.menu));
        QWidget* w = row.window();
        ASSERT_TRUE(w && w->isVisible()) << row.menu;
        MainWindowForm::Instance().setWindowState(Qt::WindowMinimized);
        EXPECT_FALSE(w->isVisible()) << row.menu;
        MainWindowForm::Instance().setWindowState(Qt::WindowNoState);
        EXPECT_TRUE(w->isVisible()) << row.menu;
    }
    // Closed, they stay closed.
    Viw_EasyForm::CloseWindow();
    Lev_WindowForm::CloseWindow();
    MainWindowForm::Instance().setWindowState(Qt::WindowMinimized);
    MainWindowForm::Instance().setWindowState(Qt::WindowNoState);
    for (const auto& row : rows) {
        QWidget* w = row.window();
        EXPECT_TRUE(!w || !w->isVisible()) << row.menu;
    }
}

TEST_F(SmallDialogs, TheWindowsLayoutShowsAgainTheOpenToolWindowsAndNotTheClosedOnes) {
    const struct {
        const char* menu;
        std::function<QWidget*()> window;
        std::function<void()> close;
    } rows[] = {
        {"PartsLevelViewMenu",
         [] { return static_cast<QWidget*>(Lev_WindowForm::InstanceIfLoaded()); },
         [] { Lev_WindowForm::CloseWindow(); }},
        {"ViewEasySetMenu", [] { return static_cast<QWidget*>(Viw_EasyForm::InstanceIfLoaded()); },
         [] { Viw_EasyForm::CloseWindow(); }},
    };
    for (const auto& row : rows) {
        MainWindow::RunMenuCommand(QString::fromLatin1(row.menu));
        QWidget* w = row.window();
        ASSERT_TRUE(w && w->isVisible()) << row.menu;
        // Open but out of sight: the next layout brings it back.
        w->hide();
        MainWindowForm::Instance().Form_Resize();
        EXPECT_TRUE(w->isVisible()) << row.menu;
        row.close();
        MainWindowForm::Instance().Form_Resize();
        w = row.window();
        EXPECT_TRUE(!w || !w->isVisible()) << row.menu;
    }
}
