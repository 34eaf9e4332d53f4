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

} // namespace
