// The creation defaults dialog from its menu item: fields and options from the settings, range
// checks when a field is left, OK saving to the registry, Cancel putting every setting back.
#include "../documents/DocsFixture.h"
#include "CreationSettings.h"

#include "shapes/MDL_MAIN.h"
#include "shapes/ModelCreateDefaultForm.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <tltest/responders.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <vector>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class CreateDefaults : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        Kxi_SetUnit(0);
        Shell().UnitFormat = QStringLiteral("####0.0");
        Shell().UnitStep = 0.1f;
        testing_shapes::UseStartCreationSettings();
        Shapes().UseDefaultOnPerse = {{1, 1}};
    }
    // Leaves a field after typing into it, answering the range message when one comes.
    static void Leave(QLineEdit& box, const QString& text, bool warned) {
        tltest::MessageBoxScript boxes(warned ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        box.setText(text);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(&box, &out);
        EXPECT_EQ(boxes.requests().size(), warned ? 1u : 0u) << text.toStdString();
    }
};

TEST_F(CreateDefaults, FieldsAreCheckedWhenLeftAndOkSavesThem) {
    bool ran = false;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<ModelCreateDefaultForm&>(d);
            ran = true;
            EXPECT_EQ(f.windowTitle(), QStringLiteral("新規形状作成方法の設定"));
            EXPECT_FALSE(f.CreateMethodFrame->isVisible());
            EXPECT_TRUE(f.DefaultHeightOption(4).isChecked());
            EXPECT_FALSE(f.DefaultHeightText->isEnabled());
            EXPECT_EQ(f.WallDefaultText(0).text(), QStringLiteral("2700.0"));
            EXPECT_EQ(f.UnitLabel(0).text(), QStringLiteral("㎜"));
            f.DefaultHeightOption(0).click();
            EXPECT_TRUE(f.DefaultHeightText->isEnabled());
            Leave(f.WallDefaultText(0), QStringLiteral("200000"), true);
            EXPECT_EQ(f.WallDefaultText(0).text(), QStringLiteral("100000.0"));
            Leave(*f.FloorDefaultText, QStringLiteral("5000"), true);
            EXPECT_EQ(f.FloorDefaultText->text(), QStringLiteral("1000.0"));
            Leave(*f.DefaultHeightText, QStringLiteral("1200"), false);
            f.UseDefaultOnPerseCheck(0).setChecked(false);
            // A text still in its field when OK comes is checked too, never read as 0.
            tltest::MessageBoxScript boxes({1});
            f.WallDefaultText(1).setText(QStringLiteral("abc"));
            f.OKCommand_Click();
            EXPECT_EQ(boxes.requests().size(), 1u);
            return 1;
        });
        MainWindow::Menu(QStringLiteral("ModelCreateDefaultMenu")).Action()->trigger();
    }
    ASSERT_TRUE(ran);
    EXPECT_EQ(Shapes().ModelDefaultHeightSW, 0);
    EXPECT_FLOAT_EQ(Shapes().ModelDefaultHeight, 1200);
    EXPECT_FLOAT_EQ(Shapes().WallDefaultHeight, 100000);
    EXPECT_FLOAT_EQ(Shapes().WallDefaultThickness, 100);
    EXPECT_EQ(Shapes().UseDefaultOnPerse[0], 0);
    EXPECT_EQ(RegText("Environment", "WallDefaultHeight"), "100");
    EXPECT_EQ(RegText("Environment", "FloorDefaultHeight"), "1");
    EXPECT_EQ(RegText("Environment", "ModelDefaultHeight"), "1.2");
    EXPECT_EQ(RegLong("Environment", "ModelDefaultHeightSW"), 0);
    EXPECT_EQ(RegLong("Environment", "ModelCreateMethod"), 1);
}

TEST_F(CreateDefaults, CancelPutsBackWhatLeavingTheFieldsStored) {
    SetRegText("Environment", "WallDefaultHeight", QStringLiteral("2.7"));
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<ModelCreateDefaultForm&>(d);
            Leave(f.WallDefaultText(0), QStringLiteral("3000"), false);
            EXPECT_FLOAT_EQ(Shapes().WallDefaultHeight, 3000);
            f.DefaultHeightOption(2).click();
            f.CancelCommand_Click();
            return 0;
        });
        MainWindow::ModelCreateDefaultMenu_Click();
    }
    EXPECT_FLOAT_EQ(Shapes().WallDefaultHeight, 2700);
    EXPECT_EQ(Shapes().ModelDefaultHeightSW, 4);
    EXPECT_EQ(RegText("Environment", "WallDefaultHeight"), "2.7");
}

// The four unit labels name the length unit the fields are in, shaku included: a length in
// shaku is not labelled "inch".
TEST_F(CreateDefaults, TheUnitLabelsNameTheDisplayUnit) {
    const struct Row {
        int32_t unit;
        const char16_t* label;
    } rows[] = {{0, u"㎜"}, {1, u"cm"}, {2, u"m"}, {3, u"inch"}, {4, u"尺"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.unit);
        ASSERT_EQ(Kxi_SetUnit(r.unit), 0);
        std::vector<QString> labels;
        {
            ui::ScopedModalRunner runner([&](QDialog& d) {
                auto& f = static_cast<ModelCreateDefaultForm&>(d);
                for (int16_t i = 0; i < 4; ++i)
                    labels.push_back(f.UnitLabel(i).text());
                f.CancelCommand_Click();
                return 0;
            });
            MainWindow::ModelCreateDefaultMenu_Click();
        }
        EXPECT_EQ(labels, std::vector<QString>(4, QString::fromUtf16(r.label)));
    }
}

// The close box is Cancel: what leaving a field stored goes back, and a length still being typed
// into the field that has the focus is not taken.
TEST_F(CreateDefaults, TheCloseBoxTakesNoTypedLength) {
    bool hidden = false;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<ModelCreateDefaultForm&>(d);
            Leave(*f.FloorDefaultText, QStringLiteral("200"), false);
            EXPECT_FLOAT_EQ(Shapes().FloorDefaultHeight, 200);
            QLineEdit& box = f.WallDefaultText(0);
            box.setFocus();
            box.selectAll();
            QTest::keyClicks(&box, QStringLiteral("3000"));
            // The form unloaded by its close box may be gone after the events.
            const QPointer<QDialog> form(&f);
            f.close();
            QCoreApplication::processEvents();
            hidden = !form || !form->isVisible();
            return 0;
        });
        MainWindow::ModelCreateDefaultMenu_Click();
    }
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(Shapes().WallDefaultHeight, 2700);
    EXPECT_FLOAT_EQ(Shapes().FloorDefaultHeight, 100);
}

// Enter in a field is OK, the default button, which takes the field's text; Esc is Cancel.
TEST_F(CreateDefaults, EnterInAFieldIsOkEscapeIsCancel) {
    struct Row {
        Qt::Key key;
        const char* typed;
        float saved; // the wall height afterwards
    };
    for (const Row& r : {Row{Qt::Key_Return, "3000", 3000}, Row{Qt::Key_Enter, "3100", 3100},
                         Row{Qt::Key_Escape, "900", 3100}}) {
        SCOPED_TRACE(std::to_string(r.key));
        bool closed = false;
        {
            ui::ScopedModalRunner runner([&](QDialog& d) {
                auto& f = static_cast<ModelCreateDefaultForm&>(d);
                QLineEdit& box = f.WallDefaultText(0);
                box.setFocus();
                box.selectAll();
                QTest::keyClicks(&box, QString::fromLatin1(r.typed));
                QTest::keyClick(&box, r.key);
                closed = !f.isVisible();
                return 0;
            });
            MainWindow::Menu(QStringLiteral("ModelCreateDefaultMenu")).Action()->trigger();
        }
        EXPECT_TRUE(closed);
        EXPECT_FLOAT_EQ(Shapes().WallDefaultHeight, r.saved);
    }
    EXPECT_EQ(RegText("Environment", "WallDefaultHeight"), "3.1");
}

} // namespace
