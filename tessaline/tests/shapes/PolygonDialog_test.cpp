// The polyhedron dialog: only the fields the user changed are read, the two switches, the face
// flip of developer mode, and its Undo button and Cancel going back through the undo record.
#include "KindDialogFixture.h"

#include "shapes/Mdl_PolygonForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include <qtforms/MenuItem.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QTest>
#include <QPushButton>
#include <QSignalSpy>

using namespace tessaline;
using namespace tessaline::testing_shapes;

namespace {

class PolygonDialog : public KindDialog {
protected:
    void SetUp() override {
        KindDialog::SetUp();
        MakeShape(0);
    }
    void TearDown() override {
        CloseIfOpen<Mdl_PolygonForm>();
        Shell().DeveloperMode = false;
        Documents::TearDown();
    }
    static std::array<uint16_t, 3> Face0() {
        const auto& s = CurrentSelection();
        uint16_t idx[3] = {};
        int32_t edges = 0;
        Kxi_Poly2GetFace(s.ShapeModel, s.ShapeNumber, 0, idx, &edges);
        return {idx[0], idx[1], idx[2]};
    }
    // Typed over the field's text.
    static void Type(QLineEdit& box, const char* text) {
        box.selectAll();
        QTest::keyClicks(&box, QString::fromLatin1(text));
    }
    static KxVec3 Position() {
        const auto& s = CurrentSelection();
        KxVec3 p{}, r{}, z{};
        Kxi_GetShapeOffset(s.ShapeModel, s.ShapeNumber, &p, &r, &z);
        return p;
    }
};

TEST_F(PolygonDialog, OnlyTheFieldsTheUserChangedAreTaken) {
    Mdl_PolygonForm& f = Open<Mdl_PolygonForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("多面体プロパティ"));
    EXPECT_EQ(CurrentSelection().OpenShapeDialog, 0);
    EXPECT_FALSE(f.ReversCmd->isVisible()) << "outside developer mode";
    // Text set without an edit (as another program's change would be) is not read...
    f.LocateText(1).setText(QStringLiteral("500"));
    // ...while an edit, typed or pasted, is.
    QApplication::clipboard()->setText(QStringLiteral("250"));
    f.LocateText(0).selectAll();
    f.LocateText(0).paste();
    f.SmoothSwitch->setChecked(true);
    f.PreviewCmd->click();
    EXPECT_FLOAT_EQ(Position().x, 250);
    EXPECT_FLOAT_EQ(Position().y, 0);
    int32_t smooth = 0, cull = 0;
    Kxi_GetPolygonParameter(CurrentSelection().ShapeModel, CurrentSelection().ShapeNumber, &smooth,
                            &cull);
    EXPECT_EQ(smooth, 1);
    EXPECT_EQ(cull, 0);
    // A field out of range is checked only when it was edited.
    tltest::MessageBoxScript boxes({1});
    Type(f.RotateText(0), "400");
    f.OKCmd->click();
    EXPECT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(Mdl_PolygonForm::InstanceIfLoaded(), nullptr);
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption(),
              QStringLiteral("元に戻す(&U) 形状プロパティ設定"));
}

// A field counts as edited when it receives a character key, whether or not the key changed its
// text: a Backspace at its start or a Ctrl+C makes OK take the value as the field shows it (here
// the rotation rounded to two decimals). Keys that carry no character, and Tab, which moves the
// focus on, leave it unread.
TEST_F(PolygonDialog, AFieldThatReceivedACharacterKeyIsTaken) {
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        float rotationAfter;
    };
    const Row rows[] = {
        {"Backspace at the start", Qt::Key_Backspace, Qt::NoModifier, 12.35f},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, 12.35f},
        {"Left arrow", Qt::Key_Left, Qt::NoModifier, 12.3456f},
        {"Home", Qt::Key_Home, Qt::NoModifier, 12.3456f},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 12.3456f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto& s = CurrentSelection();
        const KxVec3 pos{0, 0, 0}, rot{12.3456f, 0, 0}, size{2000, 1000, 1500};
        Kxi_SetShapeOffset(s.ShapeModel, s.ShapeNumber, &pos, &rot, &size);
        Mdl_PolygonForm& f = Open<Mdl_PolygonForm>();
        ASSERT_EQ(f.RotateText(0).text(), QStringLiteral("12.35"));
        f.RotateText(0).setFocus();
        f.RotateText(0).setCursorPosition(0);
        QTest::keyClick(&f.RotateText(0), r.key, r.mods);
        ASSERT_EQ(f.RotateText(0).text(), QStringLiteral("12.35")) << "the key changed nothing";
        f.OKCmd->click();
        ASSERT_EQ(Mdl_PolygonForm::InstanceIfLoaded(), nullptr);
        KxVec3 p{}, turned{}, z{};
        Kxi_GetShapeOffset(s.ShapeModel, s.ShapeNumber, &p, &turned, &z);
        EXPECT_FLOAT_EQ(turned.x, r.rotationAfter);
    }
}

TEST_F(PolygonDialog, TheFaceFlipIsTakenBackByTheUndoButtonAndCancel) {
    Shell().DeveloperMode = true;
    const auto faces = Face0();
    Mdl_PolygonForm& f = Open<Mdl_PolygonForm>();
    EXPECT_FALSE(f.ReversCmd->isHidden());
    f.ReversCmd->click();
    f.ReversCmd->click();
    EXPECT_EQ(Face0(), faces);
    EXPECT_FALSE(f.FacesFlipped());
    f.ReversCmd->click();
    EXPECT_NE(Face0(), faces);
    EXPECT_TRUE(f.FacesFlipped());
    Type(f.LocateText(2), "900");
    f.PreviewCmd->click();
    ASSERT_FLOAT_EQ(Position().z, 900);
    // Undo: faces back, the record dropped and begun again, the fields at their opening values.
    f.RestoreCmd->click();
    EXPECT_EQ(Face0(), faces);
    EXPECT_FALSE(f.FacesFlipped());
    EXPECT_EQ(f.LocateText(2).text(), QStringLiteral("0.0"));
    EXPECT_FLOAT_EQ(Position().z, 0) << "the cancelled record took the preview back";
    EXPECT_TRUE(Undo().InRecording());
    // After a new flip and preview, Cancel relies on the record alone.
    f.ReversCmd->click();
    Type(f.LocateText(2), "700");
    f.PreviewCmd->click();
    f.CancelCmd->click();
    EXPECT_EQ(Mdl_PolygonForm::InstanceIfLoaded(), nullptr);
    EXPECT_FLOAT_EQ(Position().z, 0);
    EXPECT_EQ(Face0(), faces);
    EXPECT_TRUE(CurrentSelection().HasShape()) << "an existing polyhedron is never deleted";
}

// The P and U keys move the focus to "プレビュー(&P)" and "元に戻す(&U)" from every control; in a
// text box, where the letters are typed, the move takes Ctrl. Alt is the buttons' access key.
TEST_F(PolygonDialog, ThePAndUKeysMoveTheFocusToPreviewAndUndo) {
    Mdl_PolygonForm& f = Open<Mdl_PolygonForm>();
    QApplication::setActiveWindow(&f);
    struct Row {
        const char* focus;
        char key;
        Qt::KeyboardModifiers mods;
        const char* focusAfter;
        const char* nameAfter;
    };
    const Row rows[] = {
        {"NameText", 'p', Qt::NoModifier, "NameText", "Cubep"},
        {"NameText", 'U', Qt::ShiftModifier, "NameText", "CubeU"},
        {"NameText", 'p', Qt::ControlModifier, "PreviewCmd", "Cube"},
        {"NameText", 'u', Qt::ControlModifier, "RestoreCmd", "Cube"},
        {"SmoothSwitch", 'p', Qt::NoModifier, "PreviewCmd", "Cube"},
        {"BackcullingSwitch", 'U', Qt::ShiftModifier, "RestoreCmd", "Cube"},
        {"LockCheck", 'p', Qt::ControlModifier, "PreviewCmd", "Cube"},
        {"OKCmd", 'u', Qt::NoModifier, "RestoreCmd", "Cube"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.focus) + " key " + r.key + " mods " +
                     std::to_string(int(r.mods)));
        f.NameText->setText(QStringLiteral("Cube"));
        auto* w = f.findChild<QWidget*>(QString::fromLatin1(r.focus));
        ASSERT_NE(w, nullptr);
        w->setFocus();
        QTest::keyClick(w, r.key, r.mods);
        ASSERT_NE(f.focusWidget(), nullptr);
        EXPECT_EQ(f.focusWidget()->objectName(), QString::fromLatin1(r.focusAfter));
        EXPECT_EQ(f.NameText->text(), QString::fromLatin1(r.nameAfter));
    }
    EXPECT_EQ(Mdl_PolygonForm::InstanceIfLoaded(), &f) << "no key closed the dialog";

    // Leaving a position field by the key reads it.
    f.LocateText(0).setFocus();
    Type(f.LocateText(0), "750");
    QTest::keyClick(&f.LocateText(0), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(f.focusWidget(), f.PreviewCmd);
    EXPECT_EQ(f.LocateText(0).text(), QStringLiteral("750.0"));

    // Alt+P presses Preview itself.
    Type(f.LocateText(1), "320");
    QSignalSpy pressed(f.PreviewCmd, &QPushButton::clicked);
    QTest::keyClick(&f.LocateText(1), Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(pressed.count() == 1 || pressed.wait(2000));
    EXPECT_FLOAT_EQ(Position().y, 320);
}

} // namespace
