// The property command on polygons (the dialog that fits the selection, its chamfer and bevel
// limits, a multiple change by its flags) and the distance command's result.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CommandIds.h"
#include "polyplugapp/Dialogs.h"
#include "polyplugapp/Modes.h"
#include "polyplugapp/Properties.h"

#include <polyplug/polygon.h>
#include <polyplug/registry_utils.h>
#include <qtforms/RunModal.h>
#include <tlos/registry.h>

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

// The colour given to one line is remembered by the line's layer: the wiring layers keep their
// own, every other layer the auxiliary-line colour; the polygons' outline colour never moves.
TEST_F(Properties, LineColourIsRememberedByItsLayer) {
    struct Case {
        int layer;
        const char* group;
        const char* value;
        bool wiring;
    };
    const Case cases[] = {
        {0, "LineStyle", "Color2", false},     {1, "LineStyle", "Color2", false},
        {6, "Wiring", "TelLineColor", true},   {7, "Wiring", "LanLineColor", true},
        {8, "Wiring", "AcLineColor", true},
    };
    auto stored = [](const char* group, const char* value) {
        platform::HKEY k = 0;
        const std::string path = std::string(kRegistryKey) + "\\" + group;
        if (!RegOpenForQuery(platform::HKEY_CURRENT_USER, path.c_str(), &k, 1))
            return -1;
        const int v = RegReadInt(k, value, -1, 1);
        platform::RegCloseKey(k);
        return v;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        doc->m_drawing.DeleteAll();
        doc->m_attr.lineColor = 111;
        doc->m_attr.lineColor2 = 222;
        for (auto& w : doc->m_attr.wiring)
            w[2] = 333;
        auto* line = new mdPolyline(0, 0, 0, c.layer, 0);
        line->AddVertex({0, 0});
        line->AddVertex({500, 0});
        Add(line)->SelectMarked();
        doc->RefreshCommandState();
        ui::ScopedModalRunner runner([](QDialog& d) {
            d.findChild<QLineEdit*>("color")->setText("65280");
            d.findChild<QPushButton*>("1")->click();
            return d.result();
        });
        ASSERT_TRUE(doc->OnCommand(cmd::Properties));
        std::uint8_t style = 0, width = 0;
        std::uint32_t colour = 0;
        dynamic_cast<mdPolyline*>(doc->m_drawing.GetFirstSelected(mdPrimitiveList::Select::PlainPolyline))
            ->GetLineAttributes(style, width, colour);
        EXPECT_EQ(colour, 65280u);
        ASSERT_EQ(doc->SaveDefaults(), 1);
        EXPECT_EQ(stored(c.group, c.value), 65280);
        EXPECT_EQ(stored("LineStyle", "Color2"), c.wiring ? 222 : 65280);
        EXPECT_EQ(stored("LineStyle", "Color"), 111);
    }

    // Several lines with only the colour box on: each keeps its style and width.
    doc->m_drawing.DeleteAll();
    doc->m_attr.lineStyle = 0;
    doc->m_attr.lineWidth = 0;
    std::vector<mdPolyline*> lines;
    for (int i = 0; i < 2; ++i) {
        auto* l = new mdPolyline(static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i + 2), 0, 1, 0);
        l->AddVertex({0, i * 100.0});
        l->AddVertex({500, i * 100.0});
        Add(l)->Select();
        lines.push_back(l);
    }
    doc->RefreshCommandState();
    ui::ScopedModalRunner runner([](QDialog& d) {
        d.findChild<QCheckBox*>("setColor")->setChecked(true);
        d.findChild<QLineEdit*>("color")->setText("77");
        d.findChild<QPushButton*>("1")->click();
        return d.result();
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    int i = 0;
    doc->m_drawing.ForEachAlive([&](mdPrimitive& p) {
        std::uint8_t style = 0, width = 0;
        std::uint32_t colour = 0;
        static_cast<mdPolyline&>(p).GetLineAttributes(style, width, colour);
        EXPECT_EQ(style, i + 1);
        EXPECT_EQ(width, i + 2);
        EXPECT_EQ(colour, 77u);
        ++i;
    });
    EXPECT_EQ(i, 2);
    EXPECT_EQ(doc->m_attr.lineColor2, 77u);
    EXPECT_EQ(doc->m_attr.lineStyle, 0);
    EXPECT_EQ(doc->m_attr.lineWidth, 0);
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
