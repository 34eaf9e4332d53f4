#include "MainWindowFixture.h"

#include "app/Env_MainForm.h"

#include "shell/AppHooks.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "viewpoints/Viw_SectionForm.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <tltest/qt_print.h>
#include <tlos/msgbox.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// The pointer files the build renders into its data folder.
class PaneCursors : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        Shell().BitmapDir = QStringLiteral(TL_DATA_DIR) + QStringLiteral("bitmap/");
    }
};

// What the edition set-up and the optional items leave once the window has loaded.
TEST_F(LoadedMainWindow, EditionMenusAfterLoad) {
    struct Row {
        const char* name;
        int16_t index;
        bool visible;
    };
    const Row rows[] = {
        {"ImportDataMenu", 3, true},  {"ExportDataMenu", 5, false}, {"ExportDataMenu", 7, false},
        {"LookChangeMenu", 0, false}, {"LookChangeMenu", 1, true},  {"HelpHLPMenu", 1, false},
        {"SplitBMenu", 5, false},     {"SplitBMenu", 6, false},     {"SplitBMenu", 4, true},
        {"DiagMenu", 2, true},        {"ExportDataMenu", 4, false}, // no converter installed
    };
    for (const Row& r : rows)
        EXPECT_EQ(MainWindow::Menu(QString::fromLatin1(r.name), r.index).Visible(), r.visible)
            << r.name << "(" << r.index << ")";
    // Run again by itself, the set-up hides the setback-line check the optional step showed, and
    // shows the SketchUp import itself.
    MainWindow::Menu("ImportDataMenu", 3).SetVisible(false);
    MainWindow::SetupTessaluxMenus();
    EXPECT_FALSE(MainWindow::Menu("DiagMenu", 2).Visible());
    EXPECT_TRUE(MainWindow::Menu("ImportDataMenu", 3).Visible());
}

// The edition's set-up belongs to the window's creation: its load begins with the edition's
// items already shown and hidden.
struct EditionSeen {
    bool sketchUp = false, googleEarth = true, manual = true;
};
class EditionBeforeLoad : public LoadedMainWindow {
protected:
    static inline EditionSeen seen;
    static inline void (*load)(MainWindowForm&) = nullptr;
    void BeforeLoad() override {
        seen = EditionSeen{};
        load = std::exchange(Hooks().FormLoad, [](MainWindowForm& w) {
            seen = {MainWindow::Menu("ImportDataMenu", 3).Visible(),
                    MainWindow::Menu("ExportDataMenu", 7).Visible(),
                    MainWindow::Menu("HelpHLPMenu", 1).Visible()};
            load(w);
        });
    }
    void TearDown() override {
        Hooks().FormLoad = load;
        LoadedMainWindow::TearDown();
    }
};

TEST_F(EditionBeforeLoad, TheLoadFindsTheEditionsItemsSet) {
    EXPECT_TRUE(seen.sketchUp);
    EXPECT_FALSE(seen.googleEarth);
    EXPECT_FALSE(seen.manual);
}

// The CAD export is a submenu and a member of the export items: on a model with nothing drawn it
// is grey with the other outputs of the drawing, which follow the high-quality output.
TEST_F(LoadedMainWindow, ArrayMemberSubmenusTakeTheirMembersState) {
    QW_UICTL::SetCommandMode(CommandMode::Idle);
    ASSERT_FALSE(MainWindow::Menu("RaytraceFileMenu").Enabled()) << "the model has a shape";
    for (int16_t i : {2, 3, 6})
        EXPECT_FALSE(MainWindow::Menu("ExportDataMenu", i).Enabled())
            << "ExportDataMenu(" << i << ")";
    EXPECT_TRUE(MainWindow::Menu("ExportDataMenu", 0).Enabled());
}

TEST_F(LoadedMainWindow, KeysOfTheKeyHandlersFollowTheirCaptions) {
    struct Row {
        const char* name;
        int16_t index;
        const char16_t* text;
    };
    const Row rows[] = {
        {"AlignModelToMenu", 0, u"奥へ（Ｙ軸＋） \tCtrl+8"},
        {"AlignModelToMenu", 5, u"下へ（Ｚ軸－）\tCtrl+1"},
        {"AllViewMenu", 2, u"三面図(&T)\tShift+Home"},
        {"BothViewChange", 1, u"拡大モード(&I)\tCtrl+＋"},
        {"BothViewChange", 2, u"縮小モード(&O)\tCtrl+－"},
        {"TouchDownMenu", -1, u"*着地(&L)\tEnd"},
        {"MoveUpMenu", 1, u"最上層のパーツ階層へ移る(&T)\tCtrl+Shift+J"},
    };
    for (const Row& r : rows) {
        const MenuItem& m = MainWindow::Menu(QString::fromLatin1(r.name), r.index);
        EXPECT_EQ(m.Action()->text(), QString::fromUtf16(r.text)) << r.name;
        // A text only: the key handlers serve these keys.
        EXPECT_TRUE(m.Action()->shortcut().isEmpty()) << r.name;
    }
    // The quit item carries the product's name by now; its key follows whatever caption it has.
    const MenuItem& quit = MainWindow::Menu("QuitMenu");
    EXPECT_EQ(quit.Action()->text(), quit.Caption() + QStringLiteral("\tAlt+F4"));
    // A caption changed before the call keeps its change; a second call adds nothing.
    MainWindow::Menu("MeasureMenu").SetCaption(QStringLiteral("測る(&M)"));
    QW_MAIN::SetMenuShortcutTexts();
    QW_MAIN::SetMenuShortcutTexts();
    EXPECT_EQ(MainWindow::Menu("MeasureMenu").Action()->text(), u"測る(&M)\tCtrl+Shift+M");
}

TEST_F(PaneCursors, PaneCursorFilesByZoomAndCameraModes) {
    struct Case {
        ZoomCameraMode both;
        OrthogonalCameraMode ortho;
        int16_t pers;
        const char* orthoFile; // "=" keeps the one before
        const char* persFile;
    };
    constexpr ZoomCameraMode kOff = ZoomCameraMode::Off, kIn = ZoomCameraMode::In,
                             kOut = ZoomCameraMode::Out;
    // 3 is no zoom mode: it changes neither file.
    constexpr ZoomCameraMode kNoZoom = static_cast<ZoomCameraMode>(3);
    constexpr OrthogonalCameraMode kScroll = OrthogonalCameraMode::Scroll,
                                   kDrag = OrthogonalCameraMode::CameraDrag,
                                   kSection = OrthogonalCameraMode::SectionRange;
    const Case cases[] = {
        {kOff, kScroll, 0, "scroll.cur", "pscroll.cur"},
        {kOff, kDrag, 1, "camerdrg.cur", "HorzV.cur"},
        {kOff, kScroll, 2, "scroll.cur", "VertV.cur"},
        {kOff, kScroll, 3, "scroll.cur", "Rotate.cur"},
        {kOff, kScroll, 4, "scroll.cur", "Move.cur"},
        {kOff, kScroll, 5, "scroll.cur", "Look.cur"},
        {kOff, kScroll, 6, "scroll.cur", "Zoom.cur"},
        {kOff, kScroll, 7, "scroll.cur", "Bank.cur"},
        {kOff, kScroll, 8, "scroll.cur", "Rotate3.cur"},
        {kOff, kSection, 8, "=", "Rotate3.cur"},
        {kOff, kDrag, 9, "camerdrg.cur", "="},
        {kIn, kDrag, 4, "Zoomin.cur", "Zoomin.cur"},
        {kOut, kSection, 9, "Zoomout.cur", "Zoomout.cur"},
        {kNoZoom, kScroll, 0, "=", "="},
    };
    const QString folder = Shell().BitmapDir;
    ASSERT_FALSE(folder.isEmpty());
    for (const Case& c : cases) {
        Shell().OrthoCursorFile = QStringLiteral("before-ortho");
        Shell().PersCursorFile = QStringLiteral("before-pers");
        Shell().CurrentCursorKind = QStringLiteral("3");
        Shell().BothViewMode = c.both;
        Shell().OrthogonalViewMode = c.ortho;
        Shell().PerspectiveViewMode = c.pers;
        QW_MAIN::UpdateViewCursorFiles();
        auto want = [&](const char* f, const char* before) {
            return QString::fromLatin1(f) == "=" ? QString::fromLatin1(before)
                                                 : folder + QString::fromLatin1(f);
        };
        SCOPED_TRACE(::testing::Message()
                     << StoredNumber(c.both) << "," << StoredNumber(c.ortho) << "," << c.pers);
        EXPECT_EQ(Shell().OrthoCursorFile, want(c.orthoFile, "before-ortho"));
        EXPECT_EQ(Shell().PersCursorFile, want(c.persFile, "before-pers"));
        EXPECT_EQ(Shell().CurrentCursorKind, "-1");
        // Every file the panes can be given is installed and reads as a cursor.
        for (const QString& f : {Shell().OrthoCursorFile, Shell().PersCursorFile}) {
            if (!f.startsWith(folder))
                continue;
            QCursor cursor;
            EXPECT_TRUE(QW_MAIN::LoadCursorFile(f, cursor)) << f.toStdString();
            EXPECT_FALSE(cursor.pixmap().isNull()) << f.toStdString();
        }
    }
    Shell().BothViewMode = ZoomCameraMode::Off;
    Shell().OrthogonalViewMode = OrthogonalCameraMode::Scroll;
    Shell().PerspectiveViewMode = 8;
}

// A section line being set shows its own pointer on the plan; once the pointer leaves the plan,
// the pane it moves into shows its navigation pointer again.
TEST_F(PaneCursors, LeavingThePlanWhileASectionLineIsSetBringsThePerspectivePointerBack) {
    using namespace MainWindow;
    Viw_SectionForm::SetShowGuide(false);
    QW_UICTL::SetCommandMode(CommandMode::Idle);
    QW_MAIN::MarkCursorStale();
    PictureBox* perspective = view::Pane(3);
    DrawAreaPicture_MouseMove(3, 0, 0, 100, 100);
    ASSERT_TRUE(perspective->testAttribute(Qt::WA_SetCursor)) << "the navigation pointer";
    const QImage navigation = perspective->cursor().pixmap().toImage();
    RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
    ASSERT_TRUE(View().m_clsSection);
    DrawAreaPicture_MouseMove(2, 0, 0, 100, 100); // the section pointer
    EXPECT_NE(view::Pane(2)->cursor().pixmap().toImage(), navigation);
    DrawAreaPicture_MouseMove(3, 0, 0, 120, 100);
    EXPECT_TRUE(perspective->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(perspective->cursor().pixmap().toImage(), navigation);
    View().m_clsSection.reset();
}

TEST_F(PaneCursors, CursorFilesKeepTheirHotSpotAndBadFilesAreRefused) {
    // The floor tabs' drag pointers and the zoom pointer, named without a folder.
    for (const char* name : {"select2.cur", "nodrop.cur", "Zoomin.cur"}) {
        QCursor cursor;
        ASSERT_TRUE(QW_MAIN::LoadCursorFile(QString::fromLatin1(name), cursor)) << name;
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << name;
        EXPECT_GE(cursor.hotSpot().x(), 0);
        EXPECT_LT(cursor.hotSpot().x(), 32);
    }
    QCursor select;
    ASSERT_TRUE(QW_MAIN::LoadCursorFile(QStringLiteral("select2.cur"), select));
    EXPECT_EQ(select.hotSpot(), QPoint(1, 1)); // the arrow's tip
    QCursor zoom;
    ASSERT_TRUE(QW_MAIN::LoadCursorFile(QStringLiteral("Zoomin.cur"), zoom));
    EXPECT_NE(zoom.hotSpot(), QPoint(1, 1));

    const QString dir = QDir::tempPath() + QStringLiteral("/cursors");
    QDir().mkpath(dir);
    struct Bad {
        const char* name;
        QByteArray bytes;
    };
    const Bad bad[] = {
        {"empty.cur", QByteArray()},
        {"short.cur", QByteArray("\0\0\2\0\1\0", 6)},
        {"icon.cur", QByteArray("\0\0\1\0\1\0", 6) + QByteArray(40, '\0')},
        {"truncated.cur", QByteArray("\0\0\2\0\1\0 \40\0\0\1\0\1\0\0\20\0\0\26\0\0\0", 22) +
                              QByteArray(10, 'x')},
    };
    for (const Bad& b : bad) {
        QFile f(dir + u'/' + QString::fromLatin1(b.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b.bytes);
        f.close();
        QCursor cursor;
        EXPECT_FALSE(QW_MAIN::LoadCursorFile(f.fileName(), cursor)) << b.name;
    }
    QCursor none;
    EXPECT_FALSE(QW_MAIN::LoadCursorFile(dir + QStringLiteral("/missing.cur"), none));
    EXPECT_FALSE(QW_MAIN::LoadCursorFile(QString(), none));
}

} // namespace

// The camera menus one after another: a perspective or plan mode ends a zoom mode; a zoom mode
// keeps both camera modes, which are back, checked, when the zoom mode ends. While a zoom mode
// is on only its own item carries the mark.
TEST_F(LoadedMainWindow, AZoomModeKeepsTheCameraModesAndEndsWithTheNextCameraMode) {
    struct Item {
        const char* name;
        int16_t index;
    };
    constexpr Item kItems[] = {
        {"OrthogonalViewChange", 1}, {"OrthogonalViewChange", 2}, {"PerspectiveViewChange", 0},
        {"PerspectiveViewChange", 5}, {"PerspectiveViewChange", 8}, {"PerspectiveViewChange2", 1},
        {"BothViewChange", 1},       {"BothViewChange", 2},
    };
    struct Step {
        Item chosen;
        ZoomCameraMode both;
        OrthogonalCameraMode ortho;
        int16_t pers;
        std::vector<int> checked; // indexes into kItems
    };
    using enum ZoomCameraMode;
    constexpr OrthogonalCameraMode kScroll = OrthogonalCameraMode::Scroll,
                                   kDrag = OrthogonalCameraMode::CameraDrag;
    const Step steps[] = {
        {{"OrthogonalViewChange", 2}, Off, kDrag, 8, {1, 4}},
        {{"PerspectiveViewChange", 5}, Off, kDrag, 5, {1, 3}},
        {{"BothViewChange", 1}, In, kDrag, 5, {6}},
        {{"BothViewChange", 2}, Out, kDrag, 5, {7}},
        {{"PerspectiveViewChange2", 1}, Off, kDrag, 6, {1, 5}},
        {{"BothViewChange", 1}, In, kDrag, 6, {6}},
        {{"OrthogonalViewChange", 1}, Off, kScroll, 6, {0, 5}},
        {{"PerspectiveViewChange", 0}, Off, kScroll, 0, {0, 2}},
    };
    QW_UICTL::SetCommandMode(CommandMode::Idle);
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.chosen.name << "(" << s.chosen.index << ")");
        MainWindow::Menu(QString::fromLatin1(s.chosen.name), s.chosen.index).Action()->trigger();
        EXPECT_EQ(Shell().BothViewMode, s.both);
        EXPECT_EQ(Shell().OrthogonalViewMode, s.ortho);
        EXPECT_EQ(Shell().PerspectiveViewMode, s.pers);
        for (int i = 0; i < int(std::size(kItems)); ++i)
            EXPECT_EQ(MainWindow::Menu(QString::fromLatin1(kItems[i].name), kItems[i].index)
                          .Checked(),
                      std::find(s.checked.begin(), s.checked.end(), i) != s.checked.end())
                << kItems[i].name << "(" << kItems[i].index << ")";
    }
}

// A perspective camera mode counts as a change of the document, so that quitting asks to save.
TEST_F(LoadedMainWindow, APerspectiveCameraModeMarksTheDocumentChanged) {
    for (int16_t mode : {0, 1, 2, 4, 5, 8}) {
        MarkUnmodified();
        MainWindow::Menu(QStringLiteral("PerspectiveViewChange"), mode).Action()->trigger();
        EXPECT_EQ(Shell().EditFlag, 1) << mode;
    }
    // The plan's modes and the zoom modes leave the document as it was.
    MarkUnmodified();
    MainWindow::Menu(QStringLiteral("OrthogonalViewChange"), 2).Action()->trigger();
    MainWindow::Menu(QStringLiteral("BothViewChange"), 1).Action()->trigger();
    EXPECT_EQ(Shell().EditFlag, 0);
}

// The colour-vision simulation item is offered only while the perspective pane draws with
// DirectX 9c and Phong shading; the other panes' drawing does not count.
TEST_F(LoadedMainWindow, TheVisionSimulationItemFollowsThePerspectivePanesDrawing) {
    constexpr int32_t kPhong = 0x200000;
    struct Row {
        int32_t type, flags, otherPaneType, otherPaneFlags;
        bool enabled;
    };
    const Row rows[] = {
        {3, kPhong, 1, 0, true},          {3, kPhong | 0x22 | 0x3000, 1, 0, true},
        {3, 0, 3, kPhong, false},         {3, 0x100000 | 0x400000, 1, 0, false},
        {2, kPhong, 3, kPhong, false},    {1, kPhong, 1, 0, false},
        {0, kPhong, 1, 0, false},
    };
    const QW_MAIN::DrawWindowInfo kept[2] = {Shell().DrawWindows[0], Shell().DrawWindows[3]};
    for (const Row& r : rows) {
        QW_MAIN::SetDrawWindow(3, {r.type, r.flags, true});
        QW_MAIN::SetDrawWindow(0, {r.otherPaneType, r.otherPaneFlags, true});
        // From the opposite state, so that the call is seen to set it either way.
        MainWindow::Menu(QStringLiteral("DispModeMenu"), 6).SetEnabled(!r.enabled);
        MainWindow::UpdateVisionSimMenu();
        EXPECT_EQ(MainWindow::Menu(QStringLiteral("DispModeMenu"), 6).Enabled(), r.enabled)
            << r.type << " " << r.flags;
    }
    QW_MAIN::SetDrawWindow(0, kept[0]);
    QW_MAIN::SetDrawWindow(3, kept[1]);
}

// The version item with Ctrl, Shift and Alt held at the last key press switches the developer
// menu on and off, and shows no about box; the work-menu item stores its choice in the hand-off
// flag.
TEST_F(LoadedMainWindow, TheVersionItemSwitchesTheDeveloperMenuAndTheWorkMenuItemItsFlag) {
    platform::ScopedMessageBoxResponder noBox{[](const platform::MessageBoxRequest& q) {
        ADD_FAILURE() << "unexpected box: " << q.text;
        return 1;
    }};
    const char* const developerItems[] = {"StartPointMenu", "ThumbnailMenu", "RootPropertyMenu"};
    for (const char* item : developerItems)
        MainWindow::Menu(QString::fromLatin1(item)).SetEnabled(false);
    ASSERT_FALSE(MainWindow::Menu(QStringLiteral("ContentsMenu")).Visible());
    for (bool shown : {true, false}) {
        Shell().LastKeyCtrlShiftAlt = true;
        MainWindow::Menu(QStringLiteral("VersionInfoMenu")).Action()->trigger();
        EXPECT_EQ(Shell().DeveloperMode, shown);
        EXPECT_EQ(MainWindow::Menu(QStringLiteral("ContentsMenu")).Visible(), shown);
        for (const char* item : developerItems)
            EXPECT_TRUE(MainWindow::Menu(QString::fromLatin1(item)).Enabled()) << item;
    }
    Shell().LastKeyCtrlShiftAlt = false;

    MenuItem& work = MainWindow::Menu(QStringLiteral("ShowWorkMenu"));
    ASSERT_TRUE(work.Checked()) << "a fresh user starts from the work menu";
    for (bool checked : {false, true, false}) {
        work.Action()->trigger();
        EXPECT_EQ(work.Checked(), checked);
        EXPECT_EQ(Shell().Exchange.HideWorkMenu, checked ? 0 : 1);
    }
}

// Ctrl, Shift and Alt held as a keyboard reports them: the key that completes the three counts
// itself as held (an X server gives each modifier key the state from before it went down), so
// the version item then switches the developer menu instead of showing the about box.
TEST_F(LoadedMainWindow, CtrlShiftAltHeldOnTheKeyboardArmTheVersionItem) {
    platform::ScopedMessageBoxResponder noBox{[](const platform::MessageBoxRequest& q) {
        ADD_FAILURE() << "unexpected box: " << q.text;
        return 1;
    }};
    using M = Qt::KeyboardModifiers;
    struct Key {
        int key;
        M carried;          // the modifiers the event carries
        quint32 keysym = 0; // the name the display server gives the key
    };
    const M ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
    const M ctrlShift = ctrl | Qt::ShiftModifier;
    const struct Case {
        const char* what;
        std::vector<Key> keys;
        bool armed;
    } cases[] = {
        {"Ctrl, Shift, Alt, each without its own modifier",
         {{Qt::Key_Control, {}}, {Qt::Key_Shift, ctrl}, {Qt::Key_Alt, ctrlShift}},
         true},
        {"Ctrl, Shift, Alt, each with its own modifier",
         {{Qt::Key_Control, ctrl}, {Qt::Key_Shift, ctrlShift}, {Qt::Key_Alt, ctrlShift | alt}},
         true},
        {"Alt, Ctrl, Shift",
         {{Qt::Key_Alt, {}}, {Qt::Key_Control, alt}, {Qt::Key_Shift, ctrl | alt}},
         true},
        {"Ctrl, Shift, then Alt named Meta_L, as an X server names it with Shift held",
         {{Qt::Key_Control, {}}, {Qt::Key_Shift, ctrl}, {Qt::Key_Meta, ctrlShift, 0xffe7}},
         true},
        {"Ctrl and Shift only", {{Qt::Key_Control, {}}, {Qt::Key_Shift, ctrl}}, false},
        {"the three, then a key without them",
         {{Qt::Key_Control, {}}, {Qt::Key_Shift, ctrl}, {Qt::Key_Alt, ctrlShift}, {Qt::Key_A, {}}},
         false},
    };
    QWidget& window = MainWindowForm::Instance();
    for (const Case& c : cases) {
        for (const Key& k : c.keys) {
            QKeyEvent press(QEvent::KeyPress, k.key, k.carried, 0, k.keysym, 0);
            QApplication::sendEvent(&window, &press);
            QKeyEvent release(QEvent::KeyRelease, k.key, k.carried, 0, k.keysym, 0);
            QApplication::sendEvent(&window, &release);
        }
        EXPECT_EQ(Shell().LastKeyCtrlShiftAlt, c.armed) << c.what;
        if (!c.armed)
            continue;
        const bool before = Shell().DeveloperMode;
        MainWindow::Menu(QStringLiteral("VersionInfoMenu")).Action()->trigger();
        EXPECT_NE(Shell().DeveloperMode, before) << c.what;
        EXPECT_EQ(MainWindow::Menu(QStringLiteral("ContentsMenu")).Visible(), Shell().DeveloperMode)
            << c.what;
    }
}

// Switching the perspective correction on holds the line of sight within 50 degrees of the
// horizontal at once, without a camera move; a tilt inside the limit stays as it was.
TEST_F(LoadedMainWindow, ThePerspectiveCorrectionHoldsTheTiltOfTheViewAtOnce) {
    const double rad = 3.14159265358979 / 180;
    struct Row {
        double tilt, shown;
    };
    for (const Row& r : {Row{-80, -50}, Row{-40, -40}, Row{70, 50}, Row{0, 0}}) {
        MainWindow::PersModeChange(0, 0);
        QW_UTIL::Vector3D eye{0, -5000, 1500},
            dir{0, float(std::cos(r.tilt * rad)), float(std::sin(r.tilt * rad))};
        float dist = 1000;
        QW_UTIL::SetViewByDirection(0, 0, eye, dir, 45, 0, dist, "現在の視点");
        MainWindow::Menu(QStringLiteral("PersModeMenu")).Action()->trigger();
        ASSERT_EQ(View().PersCorrectMode, 1);
        KxVec3 e{}, d{};
        float fov = 0, bank = 0, distance = 0;
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetView(0, 0, &e, &d, &fov, &bank, &distance, name);
        const double len = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
        EXPECT_NEAR(std::asin(d.z / len) / rad, r.shown, 0.01) << r.tilt;
        EXPECT_GT(d.y, 0) << "still looking the same way round";
    }
    MainWindow::PersModeChange(0, 0);
}
