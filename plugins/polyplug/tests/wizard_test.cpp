// The section shape wizard driven page by page through its buttons: the shape it adds, the
// values kept or lost going back, and a refused entry.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CommandIds.h"

#include "tltest/responders.h"

#include <polyplug/polygon.h>
#include <qtforms/RunModal.h>

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace polyplug::app {
namespace {

using Page = std::function<void(QDialog&)>;

// Finds the button by its object name. ASSERT_TRUE returns only from this helper, so after a miss
// the page's step carries on with the failure recorded. click() runs the connected handlers before
// it returns, so a step can check the dialog's result on its next line.
void Click(QDialog& d, const char* button) {
    QPushButton* b = d.findChild<QPushButton*>(button);
    ASSERT_TRUE(b) << button;
    b->click();
}
void Type(QDialog& d, const char* field, const char* text) {
    QLineEdit* e = d.findChild<QLineEdit*>(field);
    ASSERT_TRUE(e) << field;
    e->setText(text);
}
// A missing field reads as an empty string and records no failure here; the caller's comparison
// with the expected text is what fails.
std::string Field(QDialog& d, const char* field) {
    QLineEdit* e = d.findChild<QLineEdit*>(field);
    return e ? e->text().toStdString() : "";
}

class Wizard : public ::testing::Test {
protected:
    // The document is obtained from the app and is not deleted here. A failed ASSERT in SetUp
    // keeps the test body from running with a null doc.
    void SetUp() override {
        ASSERT_TRUE(app.CreateMainWindow());
        doc = app.Document();
    }
    // Runs the wizard with one step per page shown; the polygon it added, or null.
    mdPolygon* Run(std::deque<std::pair<const char*, Page>> pages) {
        // Called for each dialog while the runner is in scope. The lambda returns a value, so it
        // can use only EXPECT and ADD_FAILURE, not the ASSERT macros, which need a void function.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            if (pages.empty()) {
                ADD_FAILURE() << "an extra page: " << d.objectName().toStdString();
                return 2;
            }
            // Copies the pair before pop_front destroys the original; the step is still needed
            // afterwards.
            auto [name, step] = pages.front();
            pages.pop_front();
            EXPECT_EQ(d.objectName().toStdString(), name);
            step(d);
            return d.result();
        });
        doc->OnCommand(cmd::SectionWizard);
        // Steps left over mean the wizard closed before showing all the expected pages.
        EXPECT_TRUE(pages.empty());
        mdPolygon* found = nullptr;
        // Each figure visited overwrites found, so the last one wins. When the drawing already
        // holds figures, the result relies on the new shape being visited last.
        doc->m_drawing.ForEachAlive([&](mdPrimitive& p) { found = dynamic_cast<mdPolygon*>(&p); });
        return found;
    }

    CPolyplugApp app;
    CPolyplugDoc* doc = nullptr;
};

// The same button goes forward on the first two pages and finishes the wizard on the last.
const Page kNext = [](QDialog& d) { Click(d, "1169"); };

TEST_F(Wizard, DefaultRectangleOnAnEmptyDrawing) {
    mdPolygon* p = Run({{"mdSectWizardDialog0", kNext},
                        {"mdSectWizardNKDialog1", kNext},
                        {"mdSectWizardDialog2", kNext}});
    ASSERT_TRUE(p);
    // A 1000 × 500 rectangle about the origin, so x is ±500 and y is ±250. The vertex order
    // matters, because the loop compares index by index.
    const std::vector<mdPoint> expected = {{-500, -250}, {-500, 250}, {500, 250}, {500, -250}};
    ASSERT_EQ(p->Vertices().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(p->Vertices()[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(p->Vertices()[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(p->thickness, 100);
    EXPECT_EQ(p->zPosition, 0);
    EXPECT_EQ(p->GetLayer(), 1); // the section layer
}

// The new shape goes beside what the drawing shows: the centre of the visible figures plus
// (100, 100), unless they are no more than 10 wide or high.
TEST_F(Wizard, NewShapeIsPlacedBesideTheVisibleDrawing) {
    struct Case {
        const char* what;
        std::vector<mdRect> figures; // left, top, right, bottom
        bool hideLayer;
        mdPoint centre;
    };
    // First case: the centre (3000, 1500) plus 100 each way gives (3100, 1600). Second: the common
    // bounds run from 0 to 1000 and 0 to 700, so the centre (500, 350) becomes (600, 450). The
    // last two fall back to the origin.
    const Case cases[] = {
        {"2000 × 1000 about (3000, 1500)", {{2000, 1000, 4000, 2000}}, false, {3100, 1600}},
        {"two figures: their common bounds", {{0, 0, 100, 100}, {900, 500, 1000, 700}}, false,
         {600, 450}},
        {"10 wide", {{0, 0, 10, 500}}, false, {0, 0}},
        {"only on a hidden layer", {{2000, 1000, 4000, 2000}}, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one document, so figures left from the case before would widen the
        // bounds that the placement is computed from.
        doc->m_drawing.DeleteAll();
        for (auto& l : doc->m_layers)
            if (l)
                l->m_shown = 1;
        for (const mdRect& r : c.figures) {
            auto* p = new mdPolygon(0, 0, 0, 1, 0, 0,
                                    {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom},
                                     {r.left, r.bottom}},
                                    2, 0);
            mdRect b;
            p->CalcBoundRect(b, nullptr);
            p->SetBoundRect(b);
            doc->m_drawing.Append(p);
        }
        if (c.hideLayer)
            doc->m_layers[2]->m_shown = doc->m_layers[2]->m_shown2 = 0;
        mdPolygon* p = Run({{"mdSectWizardDialog0", kNext},
                            {"mdSectWizardNKDialog1", kNext},
                            {"mdSectWizardDialog2", kNext}});
        ASSERT_TRUE(p);
        mdRect b;
        p->CalcBoundRect(b, nullptr);
        b.Normalize();
        EXPECT_NEAR((b.left + b.right) / 2, c.centre.x, 1e-9);
        EXPECT_NEAR((b.top + b.bottom) / 2, c.centre.y, 1e-9);
        EXPECT_NEAR(b.right - b.left, 1000, 1e-9) << "the default rectangle";
    }
}

// Each page shows its picture: the shape page's follows the choice, the size page shows the
// chosen shape.
TEST_F(Wizard, ThePagesShowTheChosenShapesPicture) {
    // Converted to QImage because QPixmap has no comparison by content. A missing label gives a
    // null image, which the isNull checks below also catch.
    auto picture = [](QDialog& d, const char* name) {
        QLabel* l = d.findChild<QLabel*>(name);
        EXPECT_TRUE(l) << name;
        return l ? l->pixmap().toImage() : QImage();
    };
    std::vector<QImage> shapes, sizes;
    for (const char* choice : {"1434", "1435", "1436", "1437"}) {
        Run({{"mdSectWizardDialog0",
              [&](QDialog& d) {
                  // click() emits clicked as well as toggled, as a user's choice would; setChecked
                  // emits only toggled.
                  d.findChild<QRadioButton*>(choice)->click();
                  shapes.push_back(picture(d, "shapePicture"));
                  Click(d, "1169");
              }},
             {"mdSectWizardNKDialog1",
              [&](QDialog& d) {
                  sizes.push_back(picture(d, "sizePicture"));
                  // Leaves the wizard from the size page, so no third step is listed and Run would
                  // report a further page as extra.
                  Click(d, "2");
              }}});
    }
    // Failures inside Run don't stop this test, so the counts are checked before the loop indexes
    // both lists.
    ASSERT_EQ(shapes.size(), 4u);
    ASSERT_EQ(sizes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(shapes[i].isNull()) << i;
        EXPECT_FALSE(sizes[i].isNull()) << i;
        EXPECT_NE(shapes[i], sizes[i]) << "the size page names the sizes: " << i;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(shapes[i], shapes[j]) << i << " " << j;
            EXPECT_NE(sizes[i], sizes[j]) << i << " " << j;
        }
    }
}

TEST_F(Wizard, GoingBackKeepsAcceptedValuesOnly) {
    mdPolygon* p = Run({
        {"mdSectWizardDialog0", kNext},
        {"mdSectWizardNKDialog1", [](QDialog& d) { Type(d, "W1", "2000"); Click(d, "1169"); }},
        {"mdSectWizardDialog2", [](QDialog& d) { Click(d, "1170"); }},
        {"mdSectWizardNKDialog1",
         [](QDialog& d) {
             EXPECT_EQ(Field(d, "W1"), "2000"); // accepted on the way forward
             Type(d, "W1", "3000");
             Click(d, "1170");
         }},
        {"mdSectWizardDialog0", kNext},
        {"mdSectWizardNKDialog1",
         [](QDialog& d) {
             EXPECT_EQ(Field(d, "W1"), "2000"); // typed and left by going back: lost
             Click(d, "1169");
         }},
        {"mdSectWizardDialog2", kNext},
    });
    ASSERT_TRUE(p);
    // Half of the accepted width 2000. The default width would give 500 here, and the dropped 3000
    // would give 1500.
    EXPECT_DOUBLE_EQ(p->Vertices()[2].x, 1000);
}

TEST_F(Wizard, PentagonIsCentredOnItsAveragePointAndThicknessZeroIsRefused) {
    // Set up before Run, because the refused thickness raises its message box while the wizard is
    // running.
    tltest::MessageBoxScript boxes({1});
    mdPolygon* p = Run({
        {"mdSectWizardDialog0",
         [](QDialog& d) {
             d.findChild<QRadioButton*>("1437")->setChecked(true);
             Click(d, "1169");
         }},
        {"mdSectWizardNKDialog1",
         [](QDialog& d) {
             Type(d, "W1", "1000");
             Type(d, "H1", "500");
             Type(d, "H2", "500");
             Type(d, "thickness", "0");
             Click(d, "1169"); // refused: the range message, the page stays
             EXPECT_EQ(d.result(), 0);
             Type(d, "thickness", "100");
             // Still the same step: a refusal keeps the dialog open, so the page is listed once
             // and its second click moves on.
             Click(d, "1169");
         }},
        {"mdSectWizardDialog2", kNext},
    });
    ASSERT_EQ(boxes.requests().size(), 1u);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->Vertices().size(), 5u);
    // With the base at y 0, the shoulders at 500 and the tip at 1000, the average y is (0 + 0 +
    // 500 + 500 + 1000) / 5 = 400, which puts the tip at 600. Centring on the bounds would give
    // 500.
    EXPECT_NEAR(p->Vertices()[0].x, 0, 1e-9);
    EXPECT_NEAR(p->Vertices()[0].y, 600, 1e-9);
}

} // namespace
} // namespace polyplug::app
