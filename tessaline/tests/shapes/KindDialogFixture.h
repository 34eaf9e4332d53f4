// A started main program with one shape of a kind, selected in a model of the top part, and the
// ways a user commits a dialog's field.
#pragma once

#include "../documents/DocsFixture.h"

#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <tltest/responders.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>

namespace tessaline::testing_shapes {

class KindDialog : public testing_docs::Documents {
protected:
    void MakeShape(int32_t kind, KxVec3 size = {2000, 1000, 1500}) {
        Shell().UnitFormat = QStringLiteral("####0.0");
        Shell().UnitStep = 0.1f;
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(0, model);
        const int32_t shape = Kxi_CreateShape(model, kind);
        const KxVec3 pos{0, 0, 0}, rot{0, 0, 0};
        Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
        auto& s = CurrentSelection();
        s.ShapeModel = model;
        s.ShapeNumber = shape;
        s.ShapeKind = kind;
        Kxi_SelectShape(model, shape);
    }
    // The property command on the selected shape; the dialog it opened.
    template <class F> static F& Open() {
        MainWindow::StartAllocateSelection();
        F* f = F::InstanceIfLoaded();
        EXPECT_NE(f, nullptr);
        return *f;
    }
    template <class F> static void CloseIfOpen() {
        if (F* f = F::InstanceIfLoaded())
            f->CloseWindow();
    }
    // Laid out as a dialog should be: no control covers another, each stands inside its window,
    // and each caption has the room its text needs.
    static void ExpectLaidOutApart(QWidget& form) {
        const std::string dialog = form.objectName().toStdString() + ": ";
        const QList<QWidget*> all = form.findChildren<QWidget*>();
        auto shown = [&form](const QWidget* w) {
            return w->isVisibleTo(&form) && !w->objectName().startsWith(QLatin1String("qt_"));
        };
        for (QWidget* w : all) {
            if (!shown(w) || !w->parentWidget())
                continue;
            const std::string name = w->objectName().toStdString();
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
                << dialog << name << " leaves its window";
            if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
                EXPECT_LE(w->sizeHint().width(), w->width() + 2) << dialog << name << " cuts its caption";
            }
            for (QWidget* o : all)
                if (o > w && shown(o) && o->parentWidget() == w->parentWidget()) {
                    EXPECT_FALSE(w->geometry().intersects(o->geometry()))
                        << dialog << name << " covers " << o->objectName().toStdString();
                }
        }
    }
    static void Enter(QLineEdit& box, const QString& text) {
        box.setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &press);
    }
    struct FieldCase {
        QLineEdit* box;
        const char* typed;
        const char* shown;
        const char* range; // empty when no message
    };
    // Each text entered with Enter: the text then shown, and the range message when expected.
    static void RunFieldCases(std::initializer_list<FieldCase> cases) {
        for (const FieldCase& c : cases) {
            SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed);
            tltest::MessageBoxScript boxes(*c.range ? std::vector<int32_t>{1}
                                                    : std::vector<int32_t>{});
            Enter(*c.box, QString::fromUtf8(c.typed));
            EXPECT_EQ(c.box->text(), QString::fromUtf8(c.shown));
            ASSERT_EQ(boxes.requests().size(), *c.range ? 1u : 0u);
            if (*c.range) {
                EXPECT_NE(boxes.requests()[0].text.find(c.range), std::string::npos)
                    << boxes.requests()[0].text;
            }
        }
    }
    static void Leave(QLineEdit& box, const QString& text) {
        box.setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&box, &out);
    }
};

} // namespace tessaline::testing_shapes
