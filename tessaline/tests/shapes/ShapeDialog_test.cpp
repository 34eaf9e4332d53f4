// The box property dialog on the shared frame: opening through the property command, the field
// checks, Preview, Restore, OK and Cancel against the engine's shape and the undo journal.
#include "../documents/DocsFixture.h"
#include "KindDialogFixture.h"

#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/Mdl_ShapeForm.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

struct Offset {
    KxVec3 p{}, r{}, s{};
    std::string name;
    bool operator==(const Offset& o) const {
        auto eq = [](const KxVec3& a, const KxVec3& b) {
            return a.x == b.x && a.y == b.y && a.z == b.z;
        };
        return eq(p, o.p) && eq(r, o.r) && eq(s, o.s) && name == o.name;
    }
};

class ShapeDialog : public testing_shapes::KindDialog {
protected:
    void SetUp() override {
        Documents::SetUp();
        Shell().UnitFormat = QStringLiteral("####0.0");
        Shell().UnitStep = 0.1f;
        Shapes().ModelDefaultHeightSW = 4;
        Shapes().ModelCreateMethod = 1;
    }
    void TearDown() override {
        if (Mdl_CubeForm* f = Mdl_CubeForm::InstanceIfLoaded())
            f->CloseWindow();
        Documents::TearDown();
    }
    // A box of the level's model made the way a drag makes it, selected.
    static void MakeBox() {
        MainWindow::ModelCreate_Click(4);
        Shapes().CreatePane = 2;
        Shapes().DragVertex[0] = {0, 0, 0};
        Shapes().DragVertex[1] = {2000, 1000, 0};
        Undo().BeginRecording(25, QStringLiteral("形状作成"), QStringLiteral("test"));
        MDL_MAIN::CreateShapeInPane(2);
        Undo().EndRecording();
        MainWindow::Mai_CancelModelCreate(false);
        ASSERT_TRUE(CurrentSelection().HasShape());
    }
    static Offset Read(int32_t model = CurrentSelection().ShapeModel,
                       int32_t shape = CurrentSelection().ShapeNumber) {
        Offset o;
        Kxi_GetShapeOffset(model, shape, &o.p, &o.r, &o.s);
        char name[512] = {};
        Kxi_GetShapeName(model, shape, name);
        o.name = name;
        return o;
    }
    static Mdl_CubeForm& Open() { return KindDialog::Open<Mdl_CubeForm>(); }
};

TEST_F(ShapeDialog, TheCommandOpensTheBoxDialogAndOkWritesOneUndoStep) {
    MakeBox();
    const int32_t model = CurrentSelection().ShapeModel, shape = CurrentSelection().ShapeNumber;
    Mdl_CubeForm& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("直方体プロパティ"));
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDialog);
    EXPECT_EQ(CurrentSelection().OpenShapeDialog, 2);
    EXPECT_EQ(f.SizeText(0).text(), QStringLiteral("2000.0"));
    EXPECT_EQ(f.SizeText(2).text(), QStringLiteral("1500.0"));
    EXPECT_FALSE(f.LockCheck->isChecked());
    Enter(f.SizeText(0), QStringLiteral("3200"));
    f.OKCmd->click();
    EXPECT_EQ(Mdl_CubeForm::InstanceIfLoaded(), nullptr);
    EXPECT_FLOAT_EQ(Read().s.x, 3200);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected);
    EXPECT_EQ(CurrentSelection().OpenShapeDialog, -1);
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption(),
              QStringLiteral("元に戻す(&U) 形状プロパティ設定"));
    MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Action()->trigger();
    EXPECT_FLOAT_EQ(Read(model, shape).s.x, 2000);
}

// The fields fill from the offset buffer as the dialog reads them back: the name, the three
// positions, the three rotations, then the three sizes.
TEST_F(ShapeDialog, TheFieldsFillPositionsThenRotationsThenSizes) {
    MakeBox();
    Mdl_CubeForm& f = Open();
    QStringList filled;
    std::vector<QMetaObject::Connection> watch;
    const auto follow = [&](QLineEdit& box, const QString& name) {
        watch.push_back(QObject::connect(&box, &QLineEdit::textChanged,
                                         [&filled, name] { filled << name; }));
    };
    follow(*f.NameText, QStringLiteral("name"));
    const std::pair<const char*, ControlArray<QLineEdit>*> groups[3] = {
        {"X", &f.LocateText}, {"RX", &f.RotateText}, {"W", &f.SizeText}};
    for (const auto& group : groups)
        for (int16_t i = 0; i < 3; ++i)
            follow((*group.second)(i), QStringLiteral("%1%2").arg(group.first).arg(i));
    // Each field shows another text than before, so that every one of them changes.
    OffsetTriple o = CurrentSelection().Offset;
    o.Position = {11, 12, 13};
    o.Rotation = {21, 22, 23};
    o.Size = {31, 32, 33};
    SetSelectionOffset(o);
    SetSelectionName(QStringLiteral("箱"));
    f.Mdl_SetData();
    for (const auto& c : watch)
        QObject::disconnect(c);
    EXPECT_EQ(filled.join(u' ').toStdString(), "name X0 X1 X2 RX0 RX1 RX2 W0 W1 W2");
    f.CancelCmd->click();
}

// Enter reads a field and keeps the dialog open; in the name box and on the lock box it does
// nothing, since the frame has no default button; a focused button takes it; Esc is Cancel.
TEST_F(ShapeDialog, EnterReadsAFieldAndClosesNothingElseEscapeCancels) {
    MakeBox();
    Mdl_CubeForm& f = Open();
    struct Row {
        QWidget* focus;
        Qt::Key key;
        bool open;        // the dialog afterwards
        const char* size; // the width field afterwards
    };
    f.SizeText(0).setText(QStringLiteral("2500"));
    // With the focus on no button no button looks like the default, as Enter presses none.
    f.NameText->setFocus();
    EXPECT_EQ(f.DefaultButton(), nullptr);
    for (const QPushButton* b : f.findChildren<QPushButton*>())
        EXPECT_FALSE(b->isVisible() && b->isDefault()) << b->objectName().toStdString();
    const Row rows[] = {
        {f.NameText, Qt::Key_Return, true, "2500"},
        {f.LockCheck, Qt::Key_Enter, true, "2500"},
        {&f.SizeText(0), Qt::Key_Return, true, "2500.0"},
        {f.PreviewCmd, Qt::Key_Return, true, "2500.0"},
        {&f.SizeText(1), Qt::Key_Escape, false, "2500.0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.focus->objectName().toStdString() + " key " + std::to_string(r.key));
        ASSERT_EQ(Mdl_CubeForm::InstanceIfLoaded(), &f);
        r.focus->setFocus();
        QTest::keyClick(r.focus, r.key);
        EXPECT_EQ(Mdl_CubeForm::InstanceIfLoaded() == &f && f.isVisible(), r.open);
        if (r.open) {
            EXPECT_EQ(f.SizeText(0).text(), QString::fromLatin1(r.size));
        }
        if (r.focus == f.PreviewCmd) {
            EXPECT_FLOAT_EQ(Read().s.x, 2500) << "the focused button took Enter";
        }
    }
    EXPECT_FLOAT_EQ(Read().s.x, 2000) << "Cancel took the preview back";
}

// The property command puts the window in the open dialog's mode before the dialog shows, so
// the dialog comes up in that mode and not in the selection's.
TEST_F(ShapeDialog, TheDialogShowsInTheOpenDialogsMode) {
    MakeBox();
    ASSERT_NE(Shell().CommandMode, CommandMode::ShapeDialog);
    struct ShowWatch : QObject {
        CommandMode mode = CommandMode::Startup; // until the dialog shows
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && dynamic_cast<Mdl_CubeForm*>(o))
                mode = Shell().CommandMode;
            return false;
        }
    } watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    Open();
    QCoreApplication::instance()->removeEventFilter(&watch);
    EXPECT_EQ(watch.mode, CommandMode::ShapeDialog);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDialog);
}

TEST_F(ShapeDialog, PreviewThenCancelLeavesTheShapeExactlyAsBefore) {
    MakeBox();
    const Offset before = Read();
    Mdl_CubeForm& f = Open();
    f.NameText->setText(QStringLiteral("棚板"));
    f.LocateText(1).setText(QStringLiteral("-750"));
    f.RotateText(2).setText(QStringLiteral("30"));
    f.SizeText(1).setText(QStringLiteral("450"));
    f.PreviewCmd->click();
    const Offset previewed = Read();
    EXPECT_EQ(previewed.name, "棚板");
    EXPECT_FLOAT_EQ(previewed.p.y, -750);
    EXPECT_FLOAT_EQ(previewed.r.z, 30);
    EXPECT_FLOAT_EQ(previewed.s.y, 450);
    // Restore shows the opening values again but leaves the engine previewed.
    f.RestoreCmd->click();
    EXPECT_EQ(f.SizeText(1).text(), QStringLiteral("1000.0"));
    EXPECT_EQ(Read(), previewed);
    f.CancelCmd->click();
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected);
    EXPECT_TRUE(CurrentSelection().HasShape());
}

TEST_F(ShapeDialog, CancelOfANewShapeDeletesItAndTheModelMadeForIt) {
    MakeBox();
    const int32_t model = CurrentSelection().ShapeModel;
    ASSERT_EQ(Kxi_GetShapeNum(model), 1);
    // Opened straight after creation, the dialog still finds the shape new.
    ASSERT_TRUE(Mdl_Forms::ShowShapeDialog(2));
    Mdl_CubeForm::InstanceIfLoaded()->CancelCmd->click();
    EXPECT_FALSE(CurrentSelection().HasShape());
    EXPECT_EQ(Kxi_GetPartsModelIndex(CurrentSelection().LevelPart), -1);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
}

TEST_F(ShapeDialog, BadFieldsAreClampedOrRestoredWithTheRangeMessage) {
    MakeBox();
    Mdl_CubeForm& f = Open();
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* shown;
        const char* range; // empty when no message
    };
    const Case cases[] = {
        {&f.LocateText(0), "abc", nullptr, "-10000000000～10000000000"},
        {&f.LocateText(2), "123456789012", nullptr, "-10000000000～10000000000"},
        {&f.RotateText(0), "400", "360.00", "-360～360"},
        {&f.RotateText(1), "-361", "-360.00", "-360～360"},
        {&f.SizeText(0), "0", "0.1", "0.1～10000000000"},
        {&f.SizeText(2), "250.25", "250.3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString before = c.box->text();
        tltest::MessageBoxScript boxes(*c.range ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        Enter(*c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.box->text(), c.shown ? QString::fromUtf8(c.shown) : before);
        ASSERT_EQ(boxes.requests().size(), *c.range ? 1u : 0u);
        if (*c.range) {
            EXPECT_EQ(boxes.requests()[0].title, "入力値範囲オーバー");
            EXPECT_NE(boxes.requests()[0].text.find(c.range), std::string::npos)
                << boxes.requests()[0].text;
        }
    }
}

TEST_F(ShapeDialog, TheLockBoxLocksTheShapeAtOnceAndCancelKeepsIt) {
    MakeBox();
    Mdl_CubeForm& f = Open();
    f.LockCheck->click();
    EXPECT_TRUE(MDL_MAIN::IsCurrentShapeLocked());
    f.CancelCmd->click();
    EXPECT_TRUE(MDL_MAIN::IsCurrentShapeLocked());
    Mdl_CubeForm& g = Open();
    EXPECT_TRUE(g.LockCheck->isChecked());
    g.LockCheck->click();
    EXPECT_FALSE(MDL_MAIN::IsCurrentShapeLocked());
    g.OKCmd->click();
}

TEST_F(ShapeDialog, MinimisingTheMainWindowHidesTheOpenDialogAndRestoringShowsIt) {
    MakeBox();
    Mdl_CubeForm& f = Open();
    f.SizeText(0).setText(QStringLiteral("777"));
    ASSERT_TRUE(f.isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(f.isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.SizeText(0).text(), QStringLiteral("777"));
}

} // namespace

TEST_F(ShapeDialog, EveryKindsDialogStandsItsControlsApartWithTheirCaptionsWhole) {
    for (int32_t kind = 0; kind <= 10; ++kind) {
        SCOPED_TRACE(kind);
        MakeShape(kind);
        MainWindow::StartAllocateSelection();
        Mdl_ShapeForm* open = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<Mdl_ShapeForm*>(w); f && f->isVisible())
                open = f;
        ASSERT_NE(open, nullptr) << "the property command opened no dialog";
        ExpectLaidOutApart(*open);
        open->CloseWindow();
    }
}
