// The property command on polygons (the dialog that fits the selection, its chamfer and bevel
// limits, a multiple change by its flags) and the distance command's result.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CommandIds.h"
#include "polyplugapp/Dialogs.h"
#include "polyplugapp/Modes.h"
#include "polyplugapp/Properties.h"

#include <polyplug/polygon.h>
#include <qtforms/RunModal.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace polyplug::app {
namespace {

class Properties : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.CreateMainWindow());
        doc = app.Document();
    }
    template <class T> T* Add(T* p) {
        mdRect r;
        p->CalcBoundRect(r, nullptr);
        p->SetBoundRect(r);
        doc->m_drawing.Append(p);
        return p;
    }
    mdPolygon* Polygon(std::vector<mdPoint> pts) {
        return Add(new mdPolygon(0, 0, 0, 1, 0, 0, pts, 1, 0));
    }
    mdPolyline* Line(double length) {
        auto* l = new mdPolyline(0, 0, 0, 1, 0);
        l->AddVertex({0, 0});
        l->AddVertex({length, 0});
        return Add(l);
    }

    CPolyplugApp app;
    CPolyplugDoc* doc = nullptr;
};

TEST_F(Properties, ChamferAndBevelLimitsFollowTheOutline) {
    mdPolygon* square = Polygon({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    EXPECT_NEAR(PolygonChamferLimit(*square), 70.71, 0.01);
    EXPECT_DOUBLE_EQ(PolygonBevelLimit(*square), 499);
    mdPolygon* triangle = Polygon({{0, 0}, {800, 0}, {0, 300}});
    EXPECT_DOUBLE_EQ(GetPolygonThinnestWidth(*triangle), 300);
    // An L of arms 50 wide in a 1000 × 1000 box: the arm, not the box.
    mdPolygon* ell = Polygon({{0, 0}, {1000, 0}, {1000, 50}, {50, 50}, {50, 1000}, {0, 1000}});
    EXPECT_NEAR(GetPolygonThinnestWidth(*ell), 50, 1e-4);
}

TEST_F(Properties, OneSquareOpensTheRectangleDialogWithItsSides) {
    mdPolygon* square = Polygon({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    square->SelectMarked();
    doc->RefreshCommandState();
    PolygonValues seen;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mdSingleBrushRectChangeNKDialog");
        if (auto* f = dynamic_cast<mdPolygonDialogBase*>(&d))
            seen = f->m_values;
        return 2;
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    EXPECT_EQ(seen.sideX, 1000);
    EXPECT_EQ(seen.sideY, 1000);
    EXPECT_NEAR(seen.chamferLimit, 70.71, 0.01);
    EXPECT_EQ(seen.bevelLimit, 499);
    EXPECT_FALSE(doc->m_drawing.CanUndo()); // cancelled: nothing changed
}

TEST_F(Properties, MultipleChangeTouchesOnlyTheFlaggedValues) {
    mdPolygon* a = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    mdPolygon* b = Polygon({{200, 0}, {300, 0}, {250, 100}});
    a->zPosition = 30;
    a->SelectMarked();
    b->Select();
    doc->m_attr.lineColor = 0x123456;
    doc->RefreshCommandState();
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mdMultiBrushChangeNKDialog");
        d.findChild<QCheckBox*>("setThickness")->setChecked(true);
        d.findChild<QLineEdit*>("thickness")->setText("250");
        d.findChild<QLineEdit*>("zPosition")->setText("999");
        d.findChild<QLineEdit*>("lineColor")->setText("255");
        d.findChild<QPushButton*>("1")->click();
        return d.result();
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    std::vector<mdPolygon*> polys;
    doc->m_drawing.ForEachAlive([&](mdPrimitive& p) { polys.push_back(dynamic_cast<mdPolygon*>(&p)); });
    ASSERT_EQ(polys.size(), 2u);
    for (mdPolygon* p : polys) {
        EXPECT_EQ(p->thickness, 250);
        EXPECT_EQ(p->GetLineColor(), 0u);
    }
    EXPECT_EQ(polys[0]->zPosition, 30);
    EXPECT_EQ(doc->m_attr.lineColor, 0x123456u); // the remembered attributes stay
    doc->OnCommand(cmd::Undo);
    polys.clear();
    doc->m_drawing.ForEachAlive([&](mdPrimitive& p) { polys.push_back(dynamic_cast<mdPolygon*>(&p)); });
    EXPECT_EQ(polys[0]->thickness, 100);
}

TEST_F(Properties, DistanceOfSelectedLinesIsShownWithoutMeasuring) {
    Line(1500)->SelectMarked();
    Line(2500)->Select();
    std::string shown;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mdMeasureDialog");
        shown = d.findChild<QLineEdit*>("result")->text().toStdString();
        return 2;
    });
    doc->OnCommand(cmd::MeasureDistance);
    EXPECT_EQ(shown, "4.000 m");
    EXPECT_FALSE(dynamic_cast<mdDistanceMode*>(doc->GetMode()));

    // With nothing selected the command measures; chosen again it returns to selecting.
    doc->m_drawing.DeselectAll(nullptr);
    doc->OnCommand(cmd::MeasureDistance);
    EXPECT_TRUE(dynamic_cast<mdDistanceMode*>(doc->GetMode()));
    doc->OnCommand(cmd::MeasureDistance);
    EXPECT_TRUE(dynamic_cast<mdSelectMode*>(doc->GetMode()));
}

} // namespace
} // namespace polyplug::app
