// The palette's item context menu on the real window, over a copy of the sample library: a
// right click on a texture, "他の分類へコピー(&C)..." into another category (numbered the second
// time), "削除(&D)" answered Yes (not for a name that climbs out of its folder), and the in-use
// tab's menu.
#include "PaletteWindow.h"
#include "RealWindow.h"

#include "channel/AppState.h"
#include "channel/CommandForm_requests.h"
#include "lighting/Lit_MainForm2.h"
#include "materials/FileSelectForm.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/Pal_NameForm.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/PaletteClass.h"
#include "view/qw_main/redraw.h"

#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/PopupMenu.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>
#include <tltest/responders.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

using namespace tessaline;

namespace {

using e2e::CopyTree;

void RightClick(QWidget* w) { e2e::Press(w, QPoint(5, 5), true, Qt::RightButton); }

int16_t TabOf(const controls::Tab3DCR3& strip, const QString& caption) {
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        if (strip.TabCaption(t) == caption)
            return t;
    return -1;
}

// The cell showing the file of that name, the items' scroll bar moved to its row as a user
// would; -1 when the tab lists no such file.
int16_t CellOf(const QString& name) {
    PaletteClass& m = MainWindow::PaletteModel();
    for (int32_t e = 0; e < m.CurFileNum(); ++e) {
        if (m.CurFileName(e) != name)
            continue;
        const int32_t cols = std::max<int32_t>(1, Materials().PalCols);
        controls::SCL3DCR* bar = MainWindow::Controls().VScroll1;
        const int32_t cell = e - Materials().PalFilePt;
        if ((cell < 0 || cell >= MainWindow::kPaletteCells ||
             !MainWindow::Controls().Img(int16_t(cell)).isVisible()) &&
            bar && bar->isEnabled()) {
            bar->SetValue(e / cols);
            QTest::qWait(10);
        }
        const int32_t shown = e - Materials().PalFilePt;
        return shown >= 0 && shown < MainWindow::kPaletteCells &&
                       MainWindow::Controls().Img(int16_t(shown)).isVisible()
                   ? int16_t(shown)
                   : int16_t(-1);
    }
    return -1;
}

// Right-clicks the cell and picks the element of that caption; the menu's elements with their
// enabled states come back.
std::map<QString, bool> Choose(int16_t cell, const QString& caption) {
    std::map<QString, bool> seen;
    ui::ScopedPopupMenuResponder popup([&](QMenu& menu, const QPoint&) -> QAction* {
        QAction* chosen = nullptr;
        for (QAction* a : menu.actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            seen[a->text()] = a->isEnabled();
            if (a->text() == caption && a->isEnabled())
                chosen = a;
        }
        return chosen;
    });
    RightClick(&MainWindow::Controls().Img(cell));
    return seen;
}

TEST(PaletteContextMenuWindow, CopyToAnotherCategoryDeleteAndTheInUseTab) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString root = data.path() + u'/';
    for (const char* kind : {"PARTS", "TEXTURE", "COLOR"})
        CopyTree(QStringLiteral(TL_DATA_DIR) + QString::fromLatin1(kind),
                 root + QString::fromLatin1(kind));
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, root));
    MainWindowControls& c = MainWindow::Controls();
    PaletteClass& m = MainWindow::PaletteModel();

    e2e::Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    controls::Tab3DCR3& strip = c.TabStrip2(1);
    const int16_t walls = TabOf(strip, QStringLiteral("壁紙"));
    ASSERT_GE(walls, 0);
    e2e::Press(&strip, strip.TabRect(walls).center() - QPoint(10, 0));
    ASSERT_EQ(m.TabPos(), walls);
    int16_t cell = CellOf(QStringLiteral("レンガ.bmp"));
    ASSERT_GE(cell, 0);

    // Copy into 床材 / フローリング, twice: the second copy is numbered.
    const QString floor = root + QStringLiteral("TEXTURE/01床材/01フローリング/");
    int dialogs = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            ++dialogs;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("テクスチャを他の分類へコピー"));
            auto* large = d.findChild<QListWidget*>(QStringLiteral("GroupList(0)"));
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("OKButton"));
            if (!large || !ok)
                return 0;
            const auto found = large->findItems(QStringLiteral("床材"), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            if (!found.isEmpty())
                large->setCurrentItem(found[0]);
            ok->click();
            return 0;
        });
        const auto menu = Choose(cell, QStringLiteral("他の分類へコピー(&C)..."));
        EXPECT_TRUE(menu.at(QStringLiteral("削除(&D)")));
        EXPECT_TRUE(menu.at(QStringLiteral("他の分類へ移動(&M)...")));
        EXPECT_TRUE(QFileInfo::exists(floor + QStringLiteral("レンガ.bmp")));
        cell = CellOf(QStringLiteral("レンガ.bmp"));
        ASSERT_GE(cell, 0);
        Choose(cell, QStringLiteral("他の分類へコピー(&C)..."));
        EXPECT_TRUE(QFileInfo::exists(floor + QStringLiteral("レンガ_00.bmp")));
    }
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("TEXTURE/02壁紙/レンガ.bmp")));

    // Delete, answered Yes: the file is gone and the tab is listed again without it.
    const int32_t before = m.CurFileNum();
    cell = CellOf(QStringLiteral("レンガ.bmp"));
    ASSERT_GE(cell, 0);
    {
        tltest::MessageBoxScript boxes({platform::IDYES});
        Choose(cell, QStringLiteral("削除(&D)"));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].title, "確認");
    }
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("TEXTURE/02壁紙/レンガ.bmp")));
    EXPECT_EQ(m.CurFileNum(), before - 1);
    EXPECT_EQ(CellOf(QStringLiteral("レンガ.bmp")), -1);

    // An entry whose name climbs out of its folder (as a hostile result list could give it)
    // deletes nothing, even answered Yes: the file it points at stays.
    const QString victim = root + QStringLiteral("TEXTURE/outside.bmp");
    ASSERT_TRUE(QFile::copy(root + QStringLiteral("TEXTURE/02壁紙/漆喰.bmp"), victim));
    cell = CellOf(QStringLiteral("漆喰.bmp"));
    ASSERT_GE(cell, 0);
    m.SetCurFileName(Materials().PalFilePt + cell, QStringLiteral("../outside.bmp"));
    {
        tltest::MessageBoxScript boxes({platform::IDYES, platform::IDYES});
        Choose(cell, QStringLiteral("削除(&D)"));
        EXPECT_TRUE(boxes.requests().empty());
    }
    EXPECT_TRUE(QFileInfo::exists(victim));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("TEXTURE/02壁紙/漆喰.bmp")));

    // A right click on the tab: its caption file rewritten through the folder dialog.
    {
        ui::ScopedPopupMenuResponder popup([&](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* a : menu.actions())
                if (a->text() == QStringLiteral("名前の変更(&N)..."))
                    return a;
            return nullptr;
        });
        ui::ScopedModalRunner runner([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("名前の変更"));
            if (auto* tab = d.findChild<QLineEdit*>(QStringLiteral("TabName")))
                tab->setText(QStringLiteral("れんが壁"));
            if (auto* ok = d.findChild<QPushButton*>(QStringLiteral("OKButton")))
                ok->click();
            return 0;
        });
        e2e::Press(&strip, strip.TabRect(walls).center() - QPoint(10, 0), true, Qt::RightButton);
    }
    EXPECT_EQ(Pal_NameForm::GetTabName(root + QStringLiteral("TEXTURE/02壁紙")),
              QStringLiteral("れんが壁"));
    EXPECT_EQ(m.TabPos(), walls);

    // The in-use tab: move, rename and delete disabled, copy enabled.
    const int32_t model = Kxi_GetPartsModelIndex(Kxi_GetTopPartsIndex());
    const QString plaster = root + QStringLiteral("TEXTURE/02壁紙/漆喰.bmp");
    const int32_t texture = Kxi_CreateTexture(plaster.toUtf8().constData());
    ASSERT_GE(texture, 0);
    int32_t shaped = model;
    for (int32_t i = 0; shaped < 0 || Kxi_GetShapeNum(shaped) == 0; ++i) {
        ASSERT_LT(i, Kxi_GetChildPartsNum(Kxi_GetTopPartsIndex()));
        shaped = Kxi_GetPartsModelIndex(Kxi_GetChildPartsIndex(Kxi_GetTopPartsIndex(), i));
    }
    Kxi_SetShapeTexture(shaped, 0, texture);
    const int16_t inUse = int16_t(MainWindow::GetMyTabPos(1) + 1);
    ASSERT_EQ(strip.TabCaption(inUse), QStringLiteral("使用中"));
    e2e::Press(&strip, strip.TabRect(inUse).center() - QPoint(10, 0));
    ASSERT_EQ(m.TabPos(), inUse);
    ASSERT_GE(m.CurFileNum(), 1);
    const auto menu = Choose(0, QStringLiteral("このメニューを閉じる(&X)"));
    EXPECT_FALSE(menu.at(QStringLiteral("他の分類へ移動(&M)...")));
    EXPECT_FALSE(menu.at(QStringLiteral("名称変更(&N)...")));
    EXPECT_FALSE(menu.at(QStringLiteral("削除(&D)")));
    EXPECT_TRUE(menu.at(QStringLiteral("他の分類へコピー(&C)...")));
    e2e::QuitRealWindow();
}

int GreenPixels() {
    PictureBox& box = MainWindowForm::Instance().DrawAreaPicture(3);
    const QImage image = box.Image().copy(0, 0, box.width(), box.height());
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            n += c.green() > 150 && c.red() < 90 && c.blue() < 90 ? 1 : 0;
        }
    return n;
}

// The background picture, the light dialog and the setback-line check from the window's menus.
TEST(PaletteContextMenuWindow, MbpBackgroundSurvivesSaveAndReopenLightDialogAndSetbackCheck) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    // The data folder of its own holds the background pictures: an ".mbp" picture holding JPEG
    // data among them.
    const QString data = dir.filePath(QStringLiteral("data")) + u'/';
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("back")));
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor(20, 220, 30));
    const QString mbp = data + QStringLiteral("back/garden.mbp");
    ASSERT_TRUE(picture.save(mbp, "JPG"));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, data));
    e2e::Settle(engine);
    ASSERT_GT(engine.Draws(), 0) << "the engine drew nothing";
    const int before = GreenPixels();

    // "背景設定(&B)...": the picture chosen in the browser's background page, then OK.
    {
        int shown = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            ++shown;
            auto& b = dynamic_cast<FileSelectForm::Window&>(d);
            EXPECT_EQ(b.windowTitle(), QStringLiteral("背景設定"));
            int16_t cell = -1;
            for (int16_t i = 0; i < b.FileCount(); ++i)
                if (b.Files[size_t(i)].name == QStringLiteral("garden.mbp"))
                    cell = static_cast<int16_t>(i - b.TopIndex);
            EXPECT_GE(cell, 0);
            b.Img_MouseDown(cell);
            EXPECT_TRUE(b.OKCommand->isEnabled());
            b.OKCommand->click();
            return 0;
        });
        MainWindow::Menu(QStringLiteral("BackImageMenu")).Action()->trigger();
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption(),
              QStringLiteral("元に戻す(&U) 背景設定"));
    e2e::Settle(engine);
    const int shown = GreenPixels();
    EXPECT_GT(shown, before + 100);

    // Saved and opened again: the model carries the picture, not the work folder's bitmap.
    const QString model = dir.filePath(QStringLiteral("garden_room.k3d"));
    ASSERT_TRUE(CommandForm::FileSave3D(0, model, QString(), QString()));
    QFile saved(model);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_FALSE(saved.readAll().contains("_mbp_.bmp"));
    saved.close();
    ASSERT_TRUE(AppState::SetBGInfo(0, 0xFFFFFF, 0, QString()));
    QW_MAIN::RedrawAllViews();
    e2e::Settle(engine);
    EXPECT_LT(GreenPixels(), shown / 2);
    ASSERT_TRUE(CommandForm::OpenFile(model));
    QW_MAIN::RedrawAllViews();
    e2e::Settle(engine);
    EXPECT_GT(GreenPixels(), before + 100);
    int32_t type = 0, mode = 0;
    char path[1024] = {};
    Kxi_GetBackInfo(&type, &mode, path);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(mode, 3);

    // "光源設定(&L)..." opens the light dialog.
    MainWindow::Menu(QStringLiteral("LightMenu")).Action()->trigger();
    Lit_MainForm2* lights = Lit_MainForm2::InstanceIfLoaded();
    ASSERT_NE(lights, nullptr);
    EXPECT_TRUE(lights->isVisible());
    lights->CancelCmd->click();
    e2e::Settle(engine);

    // "斜線チェック(&U)" on a model whose floor plan sets no zoning: the three-line notice.
    {
        tltest::MessageBoxScript boxes({platform::IDOK});
        MainWindow::Menu(QStringLiteral("DiagMenu"), 2).Action()->trigger();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].title, "斜線チェック");
        EXPECT_EQ(boxes.requests()[0].text,
                  "用途地域が設定されていないため､斜線チェックが行えません｡\r\n"
                  "間取りに戻り、[敷地作成]-[敷地条件]ナビに切り替えて、\r\n"
                  "[用途地域]、[斜線]の設定をしてください。");
    }
    // The display object stays, without a part; a second start only announces it again.
    EXPECT_TRUE(MainWindow::ShasenCheckShown());
    int32_t announced = 0;
    Kxi_GetExtEnv(100, &announced);
    EXPECT_EQ(announced, -1);
    {
        tltest::MessageBoxScript none;
        MainWindow::SwitchShasenCheck(0);
        EXPECT_TRUE(none.requests().empty());
    }
    // Values other than 0 and -1 neither start nor end the display.
    for (int32_t other : {1, -2, 65535, -65537}) {
        MainWindow::SwitchShasenCheck(other);
        EXPECT_TRUE(MainWindow::ShasenCheckShown()) << other;
    }
    Kxi_SetExtEnv(100, 77);
    MainWindow::SwitchShasenCheck(-1);
    EXPECT_FALSE(MainWindow::ShasenCheckShown());
    Kxi_GetExtEnv(100, &announced);
    EXPECT_EQ(announced, -1);
    // Without a display, ending it does not even reach the engine.
    Kxi_SetExtEnv(100, 77);
    MainWindow::SwitchShasenCheck(-1);
    Kxi_GetExtEnv(100, &announced);
    EXPECT_EQ(announced, 77);
    Kxi_SetExtEnv(100, -1);
    e2e::QuitRealWindow();
}

} // namespace
