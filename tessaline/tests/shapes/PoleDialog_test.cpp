// The prism and pyramid dialog: its parameters from the engine, the side count refused below
// three by Preview and OK, the field checks, the slider, and Cancel writing the record back.
#include "../documents/DocsFixture.h"
#include "KindDialogFixture.h"

#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/Mdl_PoleForm.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <tltest/responders.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class PoleDialog : public testing_shapes::KindDialog {
protected:
    void SetUp() override {
        Documents::SetUp();
        Shell().UnitFormat = QStringLiteral("####0.0");
        Shell().UnitStep = 0.1f;
        // An existing prism, selected, with a ratio of a third.
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(0, model);
        const int32_t shape = Kxi_CreateShape(model, 4);
        float ratio = 0.333f;
        Kxi_SetPoleParameter(model, shape, &ratio, 5, 0);
        auto& s = CurrentSelection();
        s.ShapeModel = model;
        s.ShapeNumber = shape;
        s.ShapeKind = 4;
        Kxi_SelectShape(model, shape);
    }
    void TearDown() override {
        if (Mdl_PoleForm* f = Mdl_PoleForm::InstanceIfLoaded())
            f->CloseWindow();
        Documents::TearDown();
    }
    static PoleParameters Engine() {
        const auto& s = CurrentSelection();
        PoleParameters p;
        Kxi_GetPoleParameter(s.ShapeModel, s.ShapeNumber, &p.TopRatio, &p.Sides, &p.Section);
        return p;
    }
    static Mdl_PoleForm& Open() { return KindDialog::Open<Mdl_PoleForm>(); }
};

TEST_F(PoleDialog, OpensOnTheEngineRecordAndReadsWholePercents) {
    Mdl_PoleForm& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("角柱/角錐プロパティ"));
    EXPECT_EQ(f.RadiusValue->text(), QStringLiteral("33.3"));
    EXPECT_EQ(f.RadiusSlider->value(), 33);
    EXPECT_EQ(f.SquareValue->text(), QStringLiteral("5"));
    EXPECT_TRUE(f.SectTypeOption(0).isChecked());
    struct Case {
        const char* typed;
        const char* shown;
        float ratio;
        bool warned;
    };
    const Case cases[] = {{"33.7", "34", 0.34f, false}, {"12.5", "12", 0.12f, false},
                          {"13.5", "14", 0.14f, false}, {"1e9", "100", 1.0f, true},
                          {"-5", "0", 0.0f, true},     {"abc", "0", 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        tltest::MessageBoxScript boxes(c.warned ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        Enter(*f.RadiusValue, QString::fromLatin1(c.typed));
        EXPECT_EQ(f.RadiusValue->text(), QString::fromLatin1(c.shown));
        EXPECT_FLOAT_EQ(f.Working().TopRatio, c.ratio);
        EXPECT_EQ(f.RadiusSlider->value(), int(c.ratio * 100 + 0.5f));
        EXPECT_EQ(boxes.requests().size(), c.warned ? 1u : 0u);
    }
    // The slider writes its value into the field and reads the fields, nothing into the engine.
    f.RadiusSlider->setValue(0);
    EXPECT_EQ(f.RadiusValue->text(), QStringLiteral("0"));
    EXPECT_FLOAT_EQ(f.Working().TopRatio, 0);
    EXPECT_FLOAT_EQ(Engine().TopRatio, 0.333f);
    f.PreviewCmd->click();
    EXPECT_FLOAT_EQ(Engine().TopRatio, 0);
}

TEST_F(PoleDialog, FewerThanThreeSidesAreRefusedAndCancelWritesTheRecordBack) {
    Mdl_PoleForm& f = Open();
    f.SquareValue->setText(QStringLiteral("2"));
    {
        tltest::MessageBoxScript boxes({4});
        f.PreviewCmd->click();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "角数は3以上を指定して下さい");
        EXPECT_EQ(boxes.requests()[0].title, "確認");
        EXPECT_EQ(boxes.requests()[0].style, 0x36);
    }
    EXPECT_EQ(f.SquareValue->selectedText(), QStringLiteral("2"));
    {
        tltest::MessageBoxScript boxes({4});
        f.OKCmd->click();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "角数は３以上を指定して下さい");
    }
    ASSERT_NE(Mdl_PoleForm::InstanceIfLoaded(), nullptr) << "OK refused, the dialog stays";
    EXPECT_EQ(Engine().Sides, 5);
    // "3abc" passes the test, then the field check puts the previous count back.
    {
        tltest::MessageBoxScript boxes({1});
        f.SquareValue->setText(QStringLiteral("3abc"));
        f.PreviewCmd->click();
        EXPECT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(f.SquareValue->text(), QStringLiteral("5"));
    }
    {
        tltest::MessageBoxScript boxes({1});
        f.SquareValue->setText(QStringLiteral("150"));
        f.SectTypeOption(1).setChecked(true);
        f.PreviewCmd->click();
        EXPECT_EQ(f.SquareValue->text(), QStringLiteral("100"));
    }
    EXPECT_EQ(Engine().Sides, 100);
    EXPECT_EQ(Engine().Section, 1);
    f.CancelCmd->click();
    const PoleParameters back = Engine();
    EXPECT_EQ(back.Sides, 5);
    EXPECT_EQ(back.Section, 0);
    EXPECT_FLOAT_EQ(back.TopRatio, 0.333f);
}

} // namespace
