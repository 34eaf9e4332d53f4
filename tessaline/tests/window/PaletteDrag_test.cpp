// A press on a palette cell starts the drag of the item: the pointer shows the kind carried,
// the pane under the pointer is told of the enter, the moves and the leave with the drag
// picture as the source, and a release over the palette's own cells ends there. A texture whose
// sides are not powers of two is refused with the size message and starts no drag.
#include "PaletteWindow.h"
#include "RealWindowTest.h"

#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteItems.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/UiState.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewState.h"

#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/PictureBox.h>
#include <tlos/msgbox.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <array>
#include <map>

using namespace tessaline;

namespace {

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held,
          Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(w, &e);
}

struct PaneProbe {
    QStringList events;
    QWidget* source = nullptr;
    QPointF dropAt;
};

void ShowKind(int16_t picture) {
    controls::ImageControl& kind = MainWindow::Controls().TabStrip1(picture);
    Send(&kind, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    Send(&kind, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    QTest::qWait(20);
}

using PaletteDrag = e2e::RealWindowTest;

TEST_F(PaletteDrag, CarriesAnItemFromACellOverThePanes) {
    ASSERT_TRUE(StartSample());
    MainWindowForm& w = MainWindow::form();
    MainWindowControls& c = MainWindow::Controls();
    PictureBox& pane = w.DrawAreaPicture(3);
    PaneProbe probe;
    rt::SetDragTarget(
        &pane,
        [&](QWidget* src, float, float, int16_t state) {
            probe.source = src;
            probe.events << QString::number(state);
        },
        [&](QWidget* src, float x, float y) {
            probe.source = src;
            probe.events << QStringLiteral("drop");
            probe.dropAt = QPointF(x, y);
        });

    // The parts palette: a press on the first cell selects it and starts the drag.
    ShowKind(1);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    ASSERT_GT(MainWindow::PaletteModel().CurFileNum(), 0);
    controls::ImageControl& cell = c.Img(0);
    ASSERT_TRUE(cell.isVisible());
    Send(&cell, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton);
    EXPECT_EQ(Materials().PalSelFile, 0);
    EXPECT_TRUE(rt::IsDragging());
    EXPECT_EQ(rt::DragSourceControl(), c.DragImage);
    EXPECT_EQ(View().DragSource, 0);
    EXPECT_TRUE(Materials().PickAtPointer);
    const PaletteClass& m = MainWindow::PaletteModel();
    EXPECT_EQ(Materials().PressedItemPath, m.CurFilePath(0) + u'/' + m.CurFileName(0));
    EXPECT_TRUE(QW_UICTL::StatusPanelText(QStringLiteral("Message"))
                    .endsWith(QStringLiteral(" [") + m.CurFileName(0) + u']'));
    // The drag picture has the item's proportions in the cell's square.
    EXPECT_LE(c.DragImage->width(), Materials().PalImgWidth);
    EXPECT_LE(c.DragImage->height(), Materials().PalImgWidth);
    // The parts pointer is shown while the drag is under way.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    const QCursor partsPointer = *QApplication::overrideCursor();
    EXPECT_EQ(partsPointer.shape(), Qt::BitmapCursor);

    // Over the perspective pane: enter, then over; the cell itself never sees the moves.
    const QPoint inPane = pane.mapTo(&w, pane.rect().center());
    Send(&cell, QEvent::MouseMove, cell.mapFrom(&w, inPane), Qt::LeftButton);
    Send(&cell, QEvent::MouseMove, cell.mapFrom(&w, inPane + QPoint(5, 3)), Qt::LeftButton);
    EXPECT_EQ(probe.events, (QStringList{QStringLiteral("0"), QStringLiteral("2")}));
    EXPECT_EQ(probe.source, c.DragImage);

    // Back over a cell: the pane hears its leave; over the cells the no-drop pointer shows on
    // leaving one and the kind's pointer on entering one.
    Send(&cell, QEvent::MouseMove, QPoint(3, 3), Qt::LeftButton);
    EXPECT_EQ(probe.events.last(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::overrideCursor()->pixmap().toImage(), partsPointer.pixmap().toImage());

    // Released on the palette: the drag ends there, the pointer comes back, the pane gets no
    // drop, and the item stays carried for a click into a pane.
    Send(&cell, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::NoButton);
    EXPECT_FALSE(rt::IsDragging());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(probe.events.contains(QStringLiteral("drop")));
    EXPECT_EQ(View().DragSource, 0);

    // A second drag released over the pane drops there, in the pane's own pixels.
    Send(&cell, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(Materials().PickAtPointer);
    Send(&cell, QEvent::MouseMove, cell.mapFrom(&w, inPane), Qt::LeftButton);
    Send(&cell, QEvent::MouseButtonRelease, cell.mapFrom(&w, inPane), Qt::NoButton);
    EXPECT_EQ(probe.events.last(), QStringLiteral("drop"));
    EXPECT_NEAR(probe.dropAt.x(), pane.rect().center().x(), 1);
    EXPECT_NEAR(probe.dropAt.y(), pane.rect().center().y(), 1);
    rt::ClearDragTarget(&pane);
    e2e::QuitRealWindow();
}

TEST_F(PaletteDrag, TextureSidesMustBePowersOfTwo) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    MainWindowControls& c = MainWindow::Controls();
    ShowKind(2);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    PaletteClass& m = MainWindow::PaletteModel();
    ASSERT_GE(m.CurFileNum(), 2);
    QStringList shown;
    platform::ScopedMessageBoxResponder boxes{[&](const platform::MessageBoxRequest& q) {
        shown << QString::fromStdString(q.title + "|" + q.text);
        EXPECT_EQ(q.style & 0xF0, platform::MB_ICONEXCLAMATION);
        return platform::IDOK;
    }};
    struct Case {
        int32_t width, height;
        bool drags;
    };
    for (const Case k : {Case{256, 128, true}, Case{300, 256, false}, Case{1, 1, true}}) {
        m.SetCurFileWidth(m.CurPopupItemFilePt() + 1, k.width);
        m.SetCurFileHeight(m.CurPopupItemFilePt() + 1, k.height);
        shown.clear();
        // A texture resized after an earlier drop: a press that starts a drag forgets it.
        MainWindow::ResizeDroppedTexture();
        ASSERT_TRUE(Ui().TextureResized);
        Send(&c.Img(1), QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton);
        EXPECT_EQ(rt::IsDragging(), k.drags) << k.width << "x" << k.height;
        EXPECT_EQ(Ui().TextureResized, !k.drags) << k.width << "x" << k.height;
        EXPECT_EQ(Materials().PalSelFile, Materials().PalFilePt + 1);
        if (k.drags) {
            EXPECT_TRUE(shown.isEmpty());
            Send(&c.Img(1), QEvent::MouseButtonRelease, QPoint(4, 4), Qt::NoButton);
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0], QStringLiteral("Tessalux|このイメージのサイズは、300×256です。\n"
                                               "テクスチャは縦及び横のサイズがそれぞれ\n"
                                               "２のべき乗のイメージでないと利用できません。"));
            Send(&c.Img(1), QEvent::MouseButtonRelease, QPoint(4, 4), Qt::NoButton);
        }
        EXPECT_FALSE(rt::IsDragging());
    }
    // A press on a caption acts as a press on its cell.
    m.SetCurFileWidth(Materials().PalFilePt, 64);
    m.SetCurFileHeight(Materials().PalFilePt, 64);
    Send(&c.FName(0), QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
    EXPECT_EQ(Materials().PalSelFile, Materials().PalFilePt);
    EXPECT_TRUE(rt::IsDragging());
    Send(&c.FName(0), QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton);
    EXPECT_FALSE(rt::IsDragging());
    e2e::QuitRealWindow();
}

// Diffuse colours of the engine's lights by name.
std::map<QString, std::array<float, 3>> LightsByName() {
    std::map<QString, std::array<float, 3>> lights;
    char name[1024] = {};
    for (int32_t l = Kxi_GetTopLightIndex(name); l != -1; l = Kxi_GetNextLightIndex(name)) {
        KxLightRecord r{};
        char n[1024] = {};
        if (Kxi_GetLight(l, &r, n) == 0)
            lights[QString::fromUtf8(n)] = {r.diffuse[0], r.diffuse[1], r.diffuse[2]};
    }
    return lights;
}

TEST_F(PaletteDrag, ReleasingAPresetOnThePaletteAppliesIt) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    // "照明と背景" of the navigation panel shows the lights-and-backgrounds palette.
    MainWindow::Mai_SelectNavi(QStringLiteral("IMAG_PERS"), false);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::LightAndBackPack);
    PaletteClass& m = MainWindow::PaletteModel();
    ASSERT_EQ(m.CurFileNum(), 3);
    EXPECT_EQ(e2e::ShownCaptions(), (QStringList{QStringLiteral("昼"), QStringLiteral("夕"),
                                                  QStringLiteral("夜")}));
    const int32_t before = Undo().UndoLevel();
    // Pressed on the evening and released over the night: the pressed item is applied.
    Send(&c.Img(1), QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton);
    ASSERT_TRUE(rt::IsDragging());
    const QPoint overNight = c.Img(1).mapFromGlobal(c.Img(2).mapToGlobal(QPoint(5, 5)));
    Send(&c.Img(1), QEvent::MouseMove, overNight, Qt::LeftButton);
    Send(&c.Img(1), QEvent::MouseButtonRelease, overNight, Qt::NoButton);
    EXPECT_FALSE(rt::IsDragging());
    const auto lights = LightsByName();
    ASSERT_TRUE(lights.count(QStringLiteral("太陽"))) << lights.size();
    const std::array<float, 3> evening{1.0f, 0.6f, 0.35f};
    EXPECT_EQ(lights.at(QStringLiteral("太陽")), evening);
    if (Undo().Enabled()) {
        EXPECT_EQ(Undo().UndoLevel(), before + 1);
        EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("昼夕夜設定"));
    }
    e2e::QuitRealWindow();
}

} // namespace
