// A model dragged out of the thumbnail browser of the parts import onto the perspective pane of
// the real window with the sample room: the browser hides when the drag reaches the pane, and
// the model is loaded at the release, placed and selected in one undo step, the browser gone.
#include "../documents/DocsFixture.h"
#include "RealWindow.h"

#include "dragdrop/DropState.h"
#include "materials/FileSelectForm.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"

#include <kx3d/kx3d.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace tessaline;

namespace {

void Send(QWidget* w, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

int32_t ChildCount(int32_t part) {
    return Kxi_GetChildPartsNum(part);
}

TEST(BrowserDrop, AModelDraggedOutOfThePartsBrowserIsPlacedWhereReleased) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    // The quit asks whether to send the catalogue's use counts that the drop counted: no.
    ui::ScopedModalRunner upload([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("mdConfirmUploadDialog"));
        return 0;
    });
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    // A small model of a box in a folder of its own, saved and taken out of the room again.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Stool.k3d"));
    {
        const int32_t part = testing_docs::AddBoxPart("Stool");
        ASSERT_EQ(Kxi_SaveFile(part, QFile::encodeName(file).constData(), "", 0, 0), 0);
        Kxi_DeleteParts(part);
    }
    const int32_t level = CurrentSelection().LevelPart;
    const int32_t before = ChildCount(level);

    MainWindow::Menu(QStringLiteral("ImportDataMenu"), 0).Action()->trigger();
    FileSelectForm::Window* b = FileSelectForm::Window::InstanceIfLoaded();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->DragEnabled, 1) << "open beside the window as a drag source";
    // Away from the panes, so the pointer over the pane finds the pane.
    b->move(MainWindowForm::Instance().frameGeometry().right() + 40, 0);
    QString folder = dir.path() + u'/';
    b->SetFolder(folder);
    int16_t entry = -1;
    for (int16_t i = 0; i < b->FileCount(); ++i)
        if (b->Files[size_t(i)].name == QStringLiteral("Stool.k3d"))
            entry = i;
    ASSERT_GE(entry, 0);
    QWidget* cell = &b->Img(static_cast<int16_t>(entry - b->TopIndex));

    // Pressed on its thumbnail, carried over the perspective pane and released there.
    Send(cell, QEvent::MouseButtonPress, QPoint(3, 3));
    ASSERT_TRUE(rt::IsDragging());
    PictureBox* pane = view::Pane(3);
    const QPoint over = pane->mapToGlobal(pane->rect().center());
    Send(cell, QEvent::MouseMove, cell->mapFromGlobal(over));
    EXPECT_FALSE(b->isVisible()) << "the browser hides when the drag reaches the pane";
    EXPECT_EQ(View().DragSource, 1) << "the drag counts as the browser's own";
    Send(cell, QEvent::MouseMove, cell->mapFromGlobal(over + QPoint(4, 2)));
    EXPECT_EQ(ChildCount(level), before) << "a browser file is loaded only at the drop";
    Send(cell, QEvent::MouseButtonRelease, cell->mapFromGlobal(over + QPoint(4, 2)));
    EXPECT_FALSE(rt::IsDragging());

    ASSERT_EQ(ChildCount(level), before + 1);
    const int32_t placed = CurrentSelection().SelectedPart;
    EXPECT_EQ(placed, Kxi_GetChildPartsIndex(level, before));
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption(),
              QStringLiteral("元に戻す(&U) パーツ配置"));
    EXPECT_EQ(FileSelectForm::Window::InstanceIfLoaded(), nullptr) << "the drop ends the browser";
    EXPECT_EQ(View().DragSource, -1);
    e2e::QuitRealWindow();
}

} // namespace
