// The view and the frame as the user meets them: panning with the middle button, the wheel
// zoom about the cursor, where pastes land, the status panes, and dropped files.
#include "polyplugapp/CMainFrame.h"
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CPolyplugView.h"
#include "polyplugapp/CommandIds.h"
#include "polyplugapp/Modes.h"

#include "drawing_helpers.h"
#include "tltest/sandbox.h"

#include <qtforms/CommonDialogs.h>
#include <qtforms/PopupMenu.h>
#include <qtforms/RunModal.h>

#include <polyplug/app.h>
#include <polyplug/dimension.h>
#include <polyplug/mode.h>
#include <polyplug/part.h>
#include <polyplug/part_master.h>
#include <polyplug/polygon.h>
#include <polyplug/text.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QCursor>
#include <QPaintEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace polyplug::app {
namespace {

class ViewFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.CreateMainWindow());
        doc = app.Document();
        frame = app.MainFrame();
        frame->resize(900, 700);
        frame->show();
        QApplication::processEvents();
        view = doc->GetFirstView();
        ASSERT_TRUE(view);
        ASSERT_GT(view->width(), 100);
    }
    mdPolygon* Rect(double x, double y, double w, double h) {
        auto* p =
            new mdPolygon(0, 0, 0, 1, 0, 0, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, 1, 0);
        mdRect r;
        p->CalcBoundRect(r, nullptr);
        p->SetBoundRect(r);
        doc->m_drawing.Append(p);
        return p;
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
    std::vector<mdPoint> Centres() {
        std::vector<mdPoint> out;
        doc->m_drawing.ForEachAlive([&](mdPrimitive& p) {
            mdRect r;
            p.CalcBoundRect(r, nullptr);
            r.Normalize();
            out.push_back(r.CenterPoint());
        });
        return out;
    }

    CPolyplugApp app;
    CPolyplugDoc* doc = nullptr;
    CMainFrame* frame = nullptr;
    CPolyplugView* view = nullptr;
};

TEST_F(ViewFrame, CtrlNAfterASaveStartsAnUntitledDrawing) {
    const std::string path = tltest::SandboxDir() + "/room.b3d";
    ASSERT_TRUE(doc->DoSave(&path, true));
    EXPECT_EQ(doc->GetTitle(), "room.b3d");
    QTest::keyClick(view, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(doc->HeldFile(), nullptr);
    EXPECT_EQ(doc->GetTitle(), "無題");
    // Its save proposes the untitled name, not the last file's.
    ui::CommonDialogRequest asked;
    ui::ScopedCommonDialogResponder cancel([&](const ui::CommonDialogRequest& r) {
        asked = r;
        return ui::CommonDialogReply{};
    });
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(asked.fileName.toStdString(), "無題.b3d");
}

TEST_F(ViewFrame, MiddleButtonPansWithTheGrabbedPointUnderTheCursor) {
    const QPoint down(200, 150), to(320, 90);
    const mdPoint grabbed = view->ClientToWorld(down);
    Mouse(QEvent::MouseButtonPress, down, Qt::MiddleButton, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, QPoint(260, 120), Qt::NoButton, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::MiddleButton);
    const mdPoint under = view->ClientToWorld(to);
    EXPECT_NEAR(under.x, grabbed.x, view->PixelsToWorld(1));
    EXPECT_NEAR(under.y, grabbed.y, view->PixelsToWorld(1));
    // Released outside the window: the first move back without the button ends the panning.
    const mdViewport before = view->Viewport();
    Mouse(QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseMove, QPoint(300, 300), Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(view->Viewport().m_originX, before.m_originX);
    EXPECT_EQ(view->Viewport().m_originY, before.m_originY);
}

TEST_F(ViewFrame, WheelZoomsAboutThePointUnderTheCursor) {
    struct Case {
        int delta;
        bool in;
    };
    for (const Case c : {Case{120, true}, Case{-120, false}, Case{0, true}}) {
        SCOPED_TRACE(c.delta);
        const QPoint at(640, 200);
        const mdPoint before = view->ClientToWorld(at);
        const double scale = view->Viewport().m_scale;
        QCursor::setPos(view->mapToGlobal(at));
        QWheelEvent e(QPointF(at), view->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, c.delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &e);
        // The zoom waits for its posted command.
        EXPECT_EQ(view->Viewport().m_scale, scale);
        QApplication::processEvents();
        EXPECT_EQ(view->Viewport().m_scale < scale, c.in);
        EXPECT_EQ(view->Viewport().m_scale > scale, !c.in);
        const mdPoint after = view->ClientToWorld(at);
        EXPECT_NEAR(after.x, before.x, view->PixelsToWorld(1));
        EXPECT_NEAR(after.y, before.y, view->PixelsToWorld(1));
    }
}

TEST_F(ViewFrame, ASidewaysWheelOrATouchpadLiftingOffDoesNotZoom) {
    const QPoint at(640, 200);
    const double scale = view->Viewport().m_scale;
    const mdPoint centre(view->Viewport().m_originX, view->Viewport().m_originY);
    struct Case {
        QPoint turn;
        Qt::ScrollPhase phase;
    };
    for (const Case c : {Case{QPoint(-120, 0), Qt::NoScrollPhase},
                         Case{QPoint(0, 0), Qt::ScrollBegin}, Case{QPoint(0, 0), Qt::ScrollEnd}}) {
        QWheelEvent e(QPointF(at), view->mapToGlobal(QPointF(at)), QPoint(), c.turn, Qt::NoButton,
                      Qt::NoModifier, c.phase, false);
        QApplication::sendEvent(view, &e);
        QApplication::processEvents();
        EXPECT_EQ(view->Viewport().m_scale, scale) << c.turn.x() << " " << int(c.phase);
        EXPECT_EQ(view->Viewport().m_originX, centre.x);
        EXPECT_EQ(view->Viewport().m_originY, centre.y);
    }
}

// Both scroll bars stand beside the view, range -51 to 51, with the view's place about the paper
// frame; the arrows, the page areas and the ends scroll the view through the document.
TEST_F(ViewFrame, ScrollBarsShowAndScrollTheViewAboutThePaper) {
    auto* hbar = frame->findChild<QScrollBar*>("hscroll");
    auto* vbar = frame->findChild<QScrollBar*>("vscroll");
    ASSERT_TRUE(hbar && vbar);
    EXPECT_TRUE(hbar->isVisible() && vbar->isVisible());
    // The spans and the expected positions, as the document works them out.
    auto spans = [&](mdPoint& c, double& sx, double& sy) {
        const mdRect f = doc->m_paper.GetFrameRect(doc->m_drawingScale);
        const mdViewport& vp = view->Viewport();
        c = f.CenterPoint();
        sx = 1.5 * std::fabs(f.Width());
        sy = 1.5 * std::fabs(f.Height());
        if (vp.m_originX <= c.x - sx || vp.m_originX >= c.x + sx)
            sx = std::fabs(c.x - vp.m_originX);
        if (vp.m_originY <= c.y - sy || vp.m_originY >= c.y + sy)
            sy = std::fabs(c.y - vp.m_originY);
        sx = std::max(sx, 1.0);
        sy = std::max(sy, 1.0);
    };
    auto expectBarsFollow = [&](const char* what) {
        mdPoint c;
        double sx, sy;
        spans(c, sx, sy);
        EXPECT_EQ(hbar->minimum(), -51) << what;
        EXPECT_EQ(vbar->maximum(), 51) << what;
        EXPECT_EQ(hbar->value(), int((view->Viewport().m_originX - c.x) * 50 / sx)) << what;
        EXPECT_EQ(vbar->value(), int((c.y - view->Viewport().m_originY) * 50 / sy)) << what;
    };
    ASSERT_TRUE(frame->RunCommand(cmd::ZoomAll));
    expectBarsFollow("whole drawing");
    Mouse(QEvent::MouseButtonPress, QPoint(200, 150), Qt::MiddleButton, Qt::MiddleButton);
    Mouse(QEvent::MouseMove, QPoint(420, 60), Qt::NoButton, Qt::MiddleButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(420, 60), Qt::MiddleButton, Qt::NoButton);
    expectBarsFollow("panned");
    EXPECT_NE(hbar->value(), 0);

    // A click on the horizontal bar's right arrow: one line, a tenth of the visible width.
    {
        mdPoint c;
        double sx, sy, w, h;
        spans(c, sx, sy);
        view->GetClientWorldSize(w, h);
        const int before = hbar->value();
        const int expected = int(before + w * 5 / sx);
        ASSERT_NE(expected, before) << "a line moves the bar";
        QStyleOptionSlider opt;
        opt.initFrom(hbar);
        opt.orientation = Qt::Horizontal;
        opt.minimum = hbar->minimum();
        opt.maximum = hbar->maximum();
        opt.sliderPosition = opt.sliderValue = hbar->value();
        opt.singleStep = hbar->singleStep();
        opt.pageStep = hbar->pageStep();
        opt.subControls = QStyle::SC_All;
        const QRect arrow = hbar->style()->subControlRect(QStyle::CC_ScrollBar, &opt,
                                                          QStyle::SC_ScrollBarAddLine, hbar);
        ASSERT_TRUE(arrow.isValid());
        QTest::mousePress(hbar, Qt::LeftButton, Qt::NoModifier, arrow.center());
        QTest::mouseRelease(hbar, Qt::LeftButton, Qt::NoModifier, arrow.center());
        EXPECT_EQ(hbar->value(), expected);
        EXPECT_NEAR(view->Viewport().m_originX, expected * sx / 50 + c.x, 1e-6);
        expectBarsFollow("line right");
    }
    // A page up on the vertical bar: nine lines of the visible height; the top end: -50.
    {
        mdPoint c;
        double sx, sy, w, h;
        spans(c, sx, sy);
        view->GetClientWorldSize(w, h);
        const int before = vbar->value();
        const int expected = before < -51 ? -51 : int(before - 9 * (h * 5 / sy));
        ASSERT_NE(expected, before) << "a page moves the bar";
        const double originX = view->Viewport().m_originX;
        vbar->triggerAction(QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(vbar->value(), std::max(expected, -51));
        EXPECT_NEAR(view->Viewport().m_originY, c.y - sy * expected / 50, 1e-6);
        EXPECT_EQ(view->Viewport().m_originX, originX) << "the other direction stays";
    }
    {
        mdPoint c;
        double sx, sy;
        spans(c, sx, sy);
        hbar->triggerAction(QAbstractSlider::SliderToMinimum);
        EXPECT_NEAR(view->Viewport().m_originX, -50 * sx / 50 + c.x, 1e-6);
        expectBarsFollow("left end");
    }
}

TEST_F(ViewFrame, PastesStepByTheGridOrCentreInAMovedView) {
    doc->m_grid.m_pitch = 250;
    Rect(0, 0, 200, 100)->SelectMarked();
    view->OnEditCopy();
    // The office-layout product finds the payload by this clipboard type.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("YB_Native"));
    view->OnEditPaste();
    view->OnEditPaste();
    std::vector<mdPoint> c = Centres();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[1], mdPoint(100 + 250, 50 + 250)) << "one grid step right and up";
    EXPECT_EQ(c[2], mdPoint(100 + 500, 50 + 500)) << "and one more";
    // Another view origin: the pasted figure comes centred in the view.
    view->Viewport().m_originX = 5000;
    view->Viewport().m_originY = 7000;
    view->OnEditPaste();
    c = Centres();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[3], mdPoint(5000, 7000));
    // Paste here: centred where the shortcut menu opened.
    doc->m_clip.menuPoint = mdPoint(-1000, 400);
    view->OnEditPasteHere();
    c = Centres();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[4], mdPoint(-1000, 400));
    // Copy with nothing selected drops the native data: paste does nothing.
    doc->m_drawing.DeselectAll(nullptr);
    view->OnEditCopy();
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(kNativeClipboardFormat));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage()) << "a picture of the view";
    view->OnEditPaste();
    EXPECT_EQ(Centres().size(), 5u);
}

TEST_F(ViewFrame, ThePointerOverTheViewIsTheOneTheToolNames) {
    // The two-point move and copy name pointers of their own; the selection tool the standard one.
    struct Case {
        int command;
        Qt::CursorShape shape;
    };
    const Case cases[] = {{cmd::MoveTwoPoints, Qt::DragMoveCursor},
                          {cmd::CopyTwoPoints, Qt::DragCopyCursor},
                          {cmd::Select, Qt::ArrowCursor}};
    // Both need a selection to move or copy.
    Rect(0, 0, 200, 100)->SelectMarked();
    for (const Case& c : cases) {
        frame->OnDocumentChanged();
        QAction* item = frame->Action(c.command);
        ASSERT_TRUE(item) << c.command;
        item->trigger();
        Mouse(QEvent::MouseMove, {200, 150}, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(view->cursor().shape(), c.shape) << c.command;
    }
}

TEST_F(ViewFrame, TheRightButtonOverAnOutlineOffersItsVertexCommands) {
    // Large enough that the pick tolerance of a few pixels tells the corners from the edges.
    mdPolygon* quad = Rect(0, 0, 40000, 20000);
    quad->SelectMarked();
    doc->OnCommand(cmd::Select);
    struct Case {
        mdPoint at;       // where the right button goes down
        const char* pick; // the item chosen
        int vertices;     // the outline's vertex count afterwards
        bool offered;     // the item is there and enabled
    };
    const Case cases[] = {
        {{20000, 0}, "頂点の挿入(&I)", 5, true}, // on the bottom edge: a vertex in its middle
        {{20000, 0}, "頂点の削除(&D)", 4, true}, // on that vertex: gone again
        {{40000, 0}, "頂点の削除(&D)", 3, true}, // on a corner: a triangle
        {{0, 0}, "頂点の削除(&D)", 3, false},    // a triangle keeps its three corners
    };
    for (const Case& c : cases) {
        mdPolygon* outline = nullptr;
        doc->m_drawing.ForEachAlive([&](mdPrimitive& p) {
            if (auto* g = dynamic_cast<mdPolygon*>(&p))
                outline = g;
        });
        ASSERT_TRUE(outline);
        outline->SelectMarked();
        const QPoint at = view->WorldToClient(c.at);
        QStringList shown;
        bool offered = false;
        ui::ScopedPopupMenuResponder menu([&](QMenu& m, const QPoint&) -> QAction* {
            QAction* chosen = nullptr;
            for (QAction* a : m.actions()) {
                shown << a->text();
                if (a->text() == QString::fromUtf8(c.pick)) {
                    chosen = a;
                    offered = a->isEnabled();
                }
            }
            return offered ? chosen : nullptr;
        });
        Mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &e);
        Mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        EXPECT_TRUE(shown.contains(QStringLiteral("円弧状に変形(&B)"))) << c.pick;
        EXPECT_EQ(offered, c.offered) << c.pick;
        int vertices = 0;
        doc->m_drawing.ForEachAlive([&](mdPrimitive& p) {
            if (auto* g = dynamic_cast<mdPolygon*>(&p))
                vertices = g->GetVertexCount();
        });
        EXPECT_EQ(vertices, c.vertices) << c.pick;
    }
    // Away from any outline, with a selection: the selection's commands.
    QStringList shown;
    ui::ScopedPopupMenuResponder menu([&](QMenu& m, const QPoint&) -> QAction* {
        for (QAction* a : m.actions())
            shown << a->text();
        return nullptr;
    });
    const QPoint away = view->WorldToClient({200000, 200000});
    Mouse(QEvent::MouseButtonPress, away, Qt::RightButton, Qt::RightButton);
    QContextMenuEvent e(QContextMenuEvent::Mouse, away, view->mapToGlobal(away));
    QApplication::sendEvent(view, &e);
    Mouse(QEvent::MouseButtonRelease, away, Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(shown.contains(QStringLiteral("左を揃える(&L)")));
    EXPECT_TRUE(shown.contains(QStringLiteral("右へコピー(&R)")));
    EXPECT_TRUE(shown.contains(QStringLiteral("プロパティ(&M)...")));
    EXPECT_FALSE(shown.contains(QStringLiteral("頂点の挿入(&I)")));
}

TEST_F(ViewFrame, ToolBarButtonsShowPictures) {
    QToolBar* bar = frame->ToolBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // How wide the drawn picture is: the columns of the button that differ from its face.
    auto drawnWidth = [](QToolButton* b) {
        const QImage img = b->grab().toImage();
        const QColor face = img.pixelColor(0, img.height() / 2);
        int first = img.width(), last = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y) {
                const QColor c = img.pixelColor(x, y);
                if (std::abs(c.red() - face.red()) + std::abs(c.green() - face.green()) +
                        std::abs(c.blue() - face.blue()) >
                    60) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        return last < first ? 0 : last - first + 1;
    };
    int buttons = 0;
    for (QAction* slot : bar->actions()) {
        if (slot->isSeparator())
            continue;
        ++buttons;
        QWidget* widget = bar->widgetForAction(slot);
        auto* button = qobject_cast<QToolButton*>(widget);
        if (!button && widget)
            button = widget->findChild<QToolButton*>();
        ASSERT_TRUE(button);
        QAction* a = button->defaultAction();
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->icon().isNull()) << a->toolTip().toStdString();
        const int id = a->objectName().mid(2).toInt();
        const bool wide = id == ID_SNAP || id == ID_MAKE_SOLID_BUTTON || id == ID_CANCEL_BUTTON;
        if (wide) {
            EXPECT_EQ(widget->width(), 78) << id;
            EXPECT_GE(drawnWidth(button), 60) << "the label picture is drawn whole: " << id;
        } else {
            EXPECT_GE(drawnWidth(button), 8) << id;
        }
    }
    EXPECT_EQ(buttons, 17);
    // The snap button has a picture of its own under the pointer.
    QAction* snapAction = bar->findChild<QAction*>(QStringLiteral("tb%1").arg(ID_SNAP));
    ASSERT_TRUE(snapAction);
    const QIcon snap = snapAction->icon();
    EXPECT_NE(snap.pixmap(QSize(70, 16), QIcon::Normal).toImage(),
              snap.pixmap(QSize(70, 16), QIcon::Active).toImage());
    // The make-solid button's prompt goes to the status line while the pointer is on it.
    QAction* solid = bar->findChild<QAction*>(QStringLiteral("tb%1").arg(ID_MAKE_SOLID_BUTTON));
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->statusTip(), QStringLiteral("立体化する"));
    EXPECT_EQ(solid->toolTip(), QStringLiteral("立体化"));
}

// "拡大" (the zoom rectangle) is the Space key, and a full-width space committed by the input
// method is the same key; other committed text is not a command.
TEST_F(ViewFrame, AFullWidthSpaceFromTheInputMethodIsTheSpaceKey) {
    auto zoomRect = [&] {
        bool enabled = true, checked = false;
        frame->CommandState(cmd::Expand, enabled, checked);
        return checked;
    };
    auto commit = [&](const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(view, &e);
    };
    struct Case {
        const char* what;
        std::function<void()> input;
        bool zoom;
    };
    const Case cases[] = {
        {"the Space key", [&] { QTest::keyClick(view, Qt::Key_Space); }, true},
        {"a full-width space", [&] { commit(QStringLiteral("\u3000")); }, true},
        {"other text", [&] { commit(QStringLiteral("あ")); }, false},
        {"a plain space", [&] { commit(QStringLiteral(" ")); }, false},
    };
    for (const Case& c : cases) {
        doc->EnterSelectMode();
        ASSERT_FALSE(zoomRect());
        c.input();
        EXPECT_EQ(zoomRect(), c.zoom) << c.what;
    }
}

// A key of a disabled command is used up by its command, and a key held with Alt is the
// system's: neither reaches the polygon input, which keeps its three points to the plain Enter.
TEST_F(ViewFrame, KeysOfDisabledCommandsAndAltKeysLeaveTheToolAlone) {
    const struct {
        const char* what;
        Qt::Key key;
    } cases[] = {{"Alt+Enter, properties with nothing selected", Qt::Key_Return},
                 {"Alt+Backspace, undo with nothing to undo", Qt::Key_Backspace},
                 {"Alt+Escape, no command", Qt::Key_Escape}};
    for (const auto& c : cases) {
        QTest::keyClick(view, Qt::Key_N, Qt::ControlModifier); // nothing to undo, nothing selected
        doc = app.Document();
        view = doc->GetFirstView();
        ASSERT_TRUE(test::AliveOf<mdPolygon>(doc->m_drawing).empty());
        doc->m_grid.m_visible = 0;
        ASSERT_TRUE(doc->OnCommand(cmd::InputPolygon));
        for (const QPoint p : {QPoint(100, 100), QPoint(300, 100), QPoint(300, 300)}) {
            view->HandleModeResult(doc->GetMode()->OnMouseMove(view, 0, p));
            view->HandleModeResult(doc->GetMode()->OnLButtonDown(view, 0, p));
        }
        QTest::keyClick(view, c.key, Qt::AltModifier);
        EXPECT_TRUE(test::AliveOf<mdPolygon>(doc->m_drawing).empty()) << c.what;
        QTest::keyClick(view, Qt::Key_Return);
        const auto made = test::AliveOf<mdPolygon>(doc->m_drawing);
        ASSERT_EQ(made.size(), 1u) << c.what;
        EXPECT_EQ(made[0]->GetVertexCount(), 3) << c.what;
    }
    // The key is used up where the command's key is looked up, before the view or the frame
    // could pass it on.
    QTest::keyClick(view, Qt::Key_N, Qt::ControlModifier);
    view = app.Document()->GetFirstView();
    for (const auto& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::AltModifier);
        QApplication::sendEvent(view, &press);
        EXPECT_EQ(press.isAccepted(), c.key != Qt::Key_Escape) << c.what;
    }
}

// The program's icon stands on the frame and in the about box beside the version text.
TEST_F(ViewFrame, TheAboutBoxShowsTheProgramIconBesideTheVersion) {
    EXPECT_FALSE(frame->windowIcon().isNull());
    bool shown = false;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        shown = true;
        EXPECT_EQ(d.windowTitle(), "３Ｄ多角形プラグインのバージョン情報");
        bool version = false;
        for (QLabel* l : d.findChildren<QLabel*>())
            version = version || l->text() == "３Ｄ多角形プラグイン　Ver.1.09";
        EXPECT_TRUE(version);
        auto* icon = d.findChild<QLabel*>("icon");
        EXPECT_TRUE(icon);
        if (!icon)
            return 1;
        // Drawn, not an empty place: a good share of the label's pixels differ from its face.
        const QImage img = icon->grab().toImage();
        const QColor face = img.pixelColor(0, 0);
        int drawn = 0;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                drawn += img.pixelColor(x, y) != face;
        EXPECT_GT(drawn, img.width() * img.height() / 5);
        EXPECT_GE(icon->width(), 32);
        return 1;
    });
    QAction* about = frame->Action(ID_APP_ABOUT);
    ASSERT_TRUE(about);
    about->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(ViewFrame, StatusPanesShowTheToolSnapAndGrid) {
    struct Case {
        int pick;
        int gridShown;
        double pitch;
        const char* snap;
        const char* grid;
    };
    const Case cases[] = {
        {0, 1, 1000, "吸着:On", "ｸﾞﾘｯﾄﾞ:1000mm"},
        {3, 1, 12.5, "吸着:On", "ｸﾞﾘｯﾄﾞ:12.5mm"},
        {6, 1, 0.333, "吸着:Off", "ｸﾞﾘｯﾄﾞ:0.333mm"},
        {6, 0, 1000, "吸着:Off", "ｸﾞﾘｯﾄﾞ:Off"},
    };
    for (const Case& c : cases) {
        doc->m_pickType = c.pick;
        doc->m_grid.m_visible = c.gridShown;
        doc->m_grid.m_pitch = c.pitch;
        frame->UpdateStatusPanes();
        EXPECT_EQ(frame->PaneText(2), c.snap) << c.pick;
        EXPECT_EQ(frame->PaneText(3), c.grid) << c.pitch;
    }
    // F8 with snap kind 3 turns it to 0: on before and after; again: off.
    doc->m_pickType = 3;
    frame->RunCommand(ID_SNAP);
    EXPECT_EQ(doc->m_pickType, 0);
    EXPECT_EQ(frame->PaneText(2), "吸着:On");
    frame->RunCommand(ID_SNAP);
    EXPECT_EQ(doc->m_pickType, 6);
    EXPECT_EQ(frame->PaneText(2), "吸着:Off");
    // The tool's prompt fills pane 0.
    doc->OnCommand(cmd::InputPolygon);
    frame->UpdateStatusPanes();
    EXPECT_FALSE(frame->PaneText(0).empty());
}

// While the dimension tool works the view shows, in the dimension colour, a dotted guide from
// the first point to the pointer and then the whole dimension at the pointer, its text in the
// text colour; the value pane follows the pointer with the length.
TEST_F(ViewFrame, TheDimensionToolShowsItsWorkingDimensionGuidesAndLength) {
    doc->m_grid.m_visible = 0;
    doc->m_attr.dimColor = 0x0000FF;    // red
    doc->m_attr.dimStrColor = 0x00FF00; // green
    view->Viewport().m_scale = 10;
    ASSERT_TRUE(doc->OnCommand(cmd::InputDimension));
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0);
    const int cx = view->width() / 2, cy = view->height() / 2;
    const QPoint a(cx - 100, cy + 50), b(cx + 100, cy + 50), at(cx, cy - 50);
    auto countRow = [&](const QImage& img, int y, int x0, int x1, QRgb colour) {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += img.pixel(x, y) == colour;
        return n;
    };
    auto click = [&](QPoint p) {
        Mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    };
    click(a);
    Mouse(QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);
    QImage img = view->RenderPicture();
    const int guide = countRow(img, a.y(), a.x() + 3, b.x() - 3, red);
    EXPECT_GT(guide, 40);  // drawn all along,
    EXPECT_LT(guide, 160); // but dotted
    EXPECT_EQ(frame->PaneText(1), "2000");

    click(b);
    Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    img = view->RenderPicture();
    // The dimension line at the pointer's height, whole; the extension lines from 25 pixels
    // off the points to 25 past the line; the guide still along the points.
    EXPECT_EQ(countRow(img, at.y(), a.x() + 3, b.x() - 3, red), b.x() - a.x() - 5);
    for (int x : {a.x(), b.x()})
        for (int y = at.y() - 24; y <= a.y() - 26; ++y)
            EXPECT_EQ(img.pixel(x, y), red) << x << "," << y;
    EXPECT_GT(countRow(img, a.y(), a.x() + 3, b.x() - 3, red), 40);
    int text = 0;
    for (int y = at.y() - 40; y < at.y(); ++y)
        text += countRow(img, y, a.x(), b.x(), green);
    EXPECT_GT(text, 10);
    EXPECT_EQ(frame->PaneText(1), "2000");
    EXPECT_TRUE(test::AliveOf<mdDimension>(doc->m_drawing).empty());

    // The third click adds the dimension shown.
    click(at);
    const auto dims = test::AliveOf<mdDimension>(doc->m_drawing);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0]->m_points[7], view->ClientToWorld({a.x(), at.y()}));
    EXPECT_EQ(dims[0]->m_points[9], view->ClientToWorld({b.x(), at.y()}));
    EXPECT_EQ(dims[0]->m_lineColor, 0x0000FFu);
}

// The text tool asks for its text in the text dialog, filled with the document's text
// attributes; OK puts it in the history and the tool places it where the user clicks, its
// outline following the pointer first; Cancel starts no tool.
TEST_F(ViewFrame, TheTextToolAsksForItsTextAndPlacesItAtTheClick) {
    doc->m_attr.textSize = 10;
    doc->m_attr.textColor = 0x0000FF;
    int dialogs = 0;
    auto answer = [&](const char* text, const char* size, bool ok) {
        return [&dialogs, text, size, ok](QDialog& d) {
            ++dialogs;
            auto* textBox = d.findChild<QComboBox*>("1004");
            auto* sizeBox = d.findChild<QComboBox*>("1005");
            EXPECT_TRUE(textBox && sizeBox);
            if (!textBox || !sizeBox)
                return 0;
            EXPECT_EQ(sizeBox->currentText().toDouble(), 10.0);
            textBox->setEditText(QString::fromUtf8(text));
            sizeBox->setEditText(size);
            d.findChild<QPushButton*>(ok ? "1" : "2")->click();
            return d.result();
        };
    };
    {
        ui::ScopedModalRunner runner(answer("廊下", "5", false));
        doc->OnCommand(cmd::InputText);
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(dynamic_cast<mdStrMode*>(doc->GetMode()), nullptr);
    {
        ui::ScopedModalRunner runner(answer("廊下", "5", true));
        doc->OnCommand(cmd::InputText);
    }
    EXPECT_EQ(dialogs, 2);
    ASSERT_NE(dynamic_cast<mdStrMode*>(doc->GetMode()), nullptr);
    auto* app = polyplug::CPolyplugApp::GetApp();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->GetStringHistory(0), "廊下");

    const QPoint at(view->width() / 2 + 40, view->height() / 2 - 30);
    Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    const QImage img = view->RenderPicture();
    int outline = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            outline += img.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(outline, 10);
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    const auto texts = test::AliveOf<mdString>(doc->m_drawing);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->m_text, "廊下");
    EXPECT_EQ(texts[0]->m_height, 500);
    EXPECT_EQ(texts[0]->m_alignment, mdString::kCentreMiddle);
    EXPECT_EQ(texts[0]->m_color, 0x0000FFu);
    EXPECT_EQ(texts[0]->m_position, view->ClientToWorld(at));
    EXPECT_EQ(doc->m_attr.textSize, 5);
}

// A handle of a selected outline dragged with the selection tool shows the rubber band while it
// moves and, on release, moves that vertex in one undo step; a click on it in place changes
// nothing.
TEST_F(ViewFrame, DraggingAHandleOfASelectedOutlineMovesThatVertex) {
    doc->m_grid.m_visible = 0;
    view->Viewport().m_scale = 10;
    mdPolygon* square = Rect(0, 0, 1000, 1000);
    square->SelectMarked();
    ASSERT_TRUE(doc->OnCommand(cmd::Select));
    const QPoint corner = view->WorldToClient({1000, 1000});
    const QPoint to = corner + QPoint(50, -20);
    Mouse(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, corner, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(doc->m_drawing.CanUndo());

    Mouse(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    const QImage img = view->RenderPicture();
    int band = 0;
    for (int y = to.y() - 2; y <= to.y() + 2; ++y)
        for (int x = to.x() - 2; x <= to.x() + 2; ++x)
            band += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(band, 0);
    Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    const auto polygons = test::AliveOf<mdPolygon>(doc->m_drawing);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->GetVertex(2), view->ClientToWorld(to));
    EXPECT_EQ(polygons[0]->GetVertex(1), mdPoint(1000, 0));
    EXPECT_TRUE(polygons[0]->IsSelected());
    doc->OnCommand(cmd::Undo);
    EXPECT_EQ(test::AliveOf<mdPolygon>(doc->m_drawing).at(0)->GetVertex(2), mdPoint(1000, 1000));
}

// Highlighting the grid settings in its menu shows the command's prompt in the status bar.
TEST_F(ViewFrame, TheGridSettingsItemShowsItsPrompt) {
    QAction* item = frame->findChild<QAction*>(QString::number(cmd::GridSettings));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), "グリッド設定(&G)...");
    // Highlight it in its open menu, as the keyboard or the mouse does.
    auto* menu = qobject_cast<QMenu*>(item->parent());
    ASSERT_TRUE(menu);
    frame->menuBar()->setActiveAction(menu->menuAction());
    QApplication::processEvents();
    ASSERT_TRUE(menu->isVisible());
    menu->setActiveAction(item);
    QApplication::processEvents();
    EXPECT_EQ(frame->statusBar()->currentMessage(), "グリッドの表示・非表示、グリッド幅を設定する");
    EXPECT_EQ(item->toolTip(), "グリッド設定");
    menu->close();
}

// A click that selects one part symbol shows its product's name in the prompt pane: the mirrored
// variant's name for a mirrored part.
TEST_F(ViewFrame, OneSelectedPartNamesItsProduct) {
    auto* master = new mdPartMaster;
    master->m_frame = mdRect(0, 0, 600, 300);
    master->m_productName[0] = "片袖机";
    master->m_productName[1] = "片袖机（左）";
    master->m_drawing.push_back(
        new mdPolygon(0, 0, 0, 1, 0, 0, {{0, 0}, {600, 0}, {600, 300}, {0, 300}}, 1, 0));
    doc->m_partMasters.Add(master);
    auto* part = new mdPart;
    part->SetMaster(master);
    part->SetLayer(doc->m_currentLayer);
    mdRect r;
    part->CalcBoundRect(r, nullptr);
    part->SetBoundRect(r);
    doc->m_drawing.Append(part);
    doc->OnCommand(cmd::ZoomAll);
    frame->RunCommand(cmd::Select); // the selection tool
    QApplication::processEvents();
    for (int mirrored : {0, 1}) {
        part->m_mirrored = mirrored;
        doc->m_drawing.DeselectAll(nullptr);
        const QPoint at = view->WorldToClient({300, 150});
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        ASSERT_TRUE(part->IsSelected()) << mirrored;
        EXPECT_EQ(frame->PaneText(0), master->m_productName[mirrored]);
    }
    doc->m_drawing.DeselectAll(nullptr);
    frame->UpdateStatusPanes();
    EXPECT_NE(frame->PaneText(0), master->m_productName[1]);
}

// The scroll bars measure the view's origin from the paper frame's centre on -51 .. 51, one and
// a half frame sizes to 50 (or as far as the origin lies beyond); a line is a tenth of the
// visible width, a page nine lines, and a page from past -51 stops at -51.
// The layer tabs: "下絵" and "断面形状", each item 64 by 16 pixels.
// A drawing area's redraw paints the view at once, over the area widened by its margins.
TEST_F(ViewFrame, AnAreasRedrawPaintsTheViewAtOnce) {
    struct PaintWatch : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } watch;
    QApplication::processEvents();
    view->installEventFilter(&watch);
    const QPoint a = view->WorldToClient({0, 0}), b = view->WorldToClient({2000, 1000});
    view->RedrawWorldRect(mdRect(0, 0, 2000, 1000));
    view->removeEventFilter(&watch);
    const QRect expected = QRect(a, b).normalized().adjusted(-5, -6, 6, 5) & view->rect();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_FALSE(watch.painted.isEmpty());
    EXPECT_TRUE(QRegion(expected).subtracted(watch.painted).isEmpty());
}

TEST_F(ViewFrame, TheLayerTabsAreItemsOfSixtyFourBySixteenPixels) {
    QTabBar* tabs = frame->LayerTabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "下絵");
    EXPECT_EQ(tabs->tabText(1), "断面形状");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(tabs->tabRect(i).size(), QSize(64, 16)) << i;
}

TEST_F(ViewFrame, ScrollBarsStepTheViewAboutThePaperFrame) {
    doc->OnZoomAll();
    const mdRect frameRect = doc->m_paper.GetFrameRect(doc->m_drawingScale);
    const mdPoint c = frameRect.CenterPoint();
    const double fw = std::fabs(frameRect.Width()), fh = std::fabs(frameRect.Height());
    QScrollBar* h = view->ScrollBar(false);
    QScrollBar* v = view->ScrollBar(true);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(h->minimum(), -51);
    EXPECT_EQ(h->maximum(), 51);
    EXPECT_EQ(v->minimum(), -51);
    EXPECT_EQ(v->maximum(), 51);
    mdViewport& vp = view->Viewport();

    // To the left end: the origin one and a half frame widths left of the centre.
    doc->OnScroll(0, 6, 0);
    EXPECT_NEAR(vp.m_originX, c.x - 1.5 * fw, 1e-6);
    EXPECT_EQ(h->value(), -50);
    // A page back from -50: nine lines of a tenth of the visible width each.
    double w = 0, hgt = 0;
    view->GetClientWorldSize(w, hgt);
    const double line = w * 5 / (1.5 * fw);
    const int paged = static_cast<int>(-50 - 9 * line);
    ASSERT_LT(paged, -51);
    doc->OnScroll(0, 2, 0);
    EXPECT_NEAR(vp.m_originX, c.x + paged * 1.5 * fw / 50, 1e-6);
    // Beyond the one and a half widths the span is how far the origin lies: the bar is at -50.
    EXPECT_EQ(h->value(), -50);
    const double span = std::fabs(c.x - vp.m_originX);
    // A page back from -50 again moves on by nine lines of the wider span.
    doc->OnScroll(0, 2, 0);
    EXPECT_NEAR(vp.m_originX, c.x + static_cast<int>(-50 - 9 * (w * 5 / span)) * span / 50, 1e-6);

    // The thumb puts the origin where its position says, and vertically downwards is positive.
    const double oxBefore = vp.m_originX;
    doc->OnScroll(1, 7, 0);
    EXPECT_NEAR(vp.m_originY, c.y - 1.5 * fh, 1e-6);
    EXPECT_EQ(v->value(), 50);
    EXPECT_EQ(vp.m_originX, oxBefore);
    doc->OnScroll(1, 5, 10);
    const double sy = std::fabs(c.y - (c.y - 1.5 * fh));
    EXPECT_NEAR(vp.m_originY, c.y - sy * 10 / 50, 1e-6);
    EXPECT_EQ(v->value(), static_cast<int>((c.y - vp.m_originY) * 50 / (1.5 * fh)));
    // An unknown code changes nothing.
    const double oyBefore = vp.m_originY;
    doc->OnScroll(1, 8, 40);
    EXPECT_EQ(vp.m_originY, oyBefore);
}

TEST_F(ViewFrame, DroppedFilesOpenTheFirstDrawing) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(tltest::SandboxDir()) / "drop";
    fs::create_directories(dir);
    // Drawings told apart by their figure counts.
    auto save = [&](const char* name, int figures) {
        doc->m_drawing.DeleteAll();
        for (int i = 0; i < figures; ++i)
            Rect(i * 300.0, 0, 200, 100);
        const std::string path = (dir / name).string();
        EXPECT_TRUE(doc->OnSaveDocument(path));
        return path;
    };
    const std::string one = save("ONE.B3D", 1), two = save("two.b3d", 2),
                      three = save("three.b3d", 3);
    const std::string text = (dir / "notes.TXT").string();
    std::FILE* f = std::fopen(text.c_str(), "w");
    std::fputs("text", f);
    std::fclose(f);
    doc->m_drawing.DeleteAll();

    struct Case {
        std::vector<std::string> dropped;
        std::size_t figures;
    };
    const Case cases[] = {{{text, one}, 1}, {{two, three}, 2}, {{text}, 2}};
    for (const Case& c : cases) {
        frame->OnDropFiles(c.dropped);
        EXPECT_EQ(Centres().size(), c.figures) << c.dropped.front();
    }
    // Through the window's own drop: the drawing of the dropped file comes in.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(three))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    EXPECT_EQ(Centres().size(), 3u);
}

} // namespace
} // namespace polyplug::app
