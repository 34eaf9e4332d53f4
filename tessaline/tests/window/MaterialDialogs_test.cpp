// The material dialogs on the real window with the sample room: Ctrl+M on a shape of the room
// opens the colour editor, a changed value reaches the engine colour and the panes at once, and Cancel
// gives the colour back exactly, with no undo step left.
#include "RealWindowTest.h"

#include "../../../platform/unlha32/tests/lha_writer.h"
#include "SampleRoomPicks.h"
#include "shapes/MDL_MAIN.h"

#include "../shell/EngineScene.h"
#include "documents/QW_UTIL_materials.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "materials/Bak_Image.h"
#include "materials/COL_MAIN.h"
#include "materials/Col_MainForm2.h"
#include "materials/DownloadClass.h"
#include "materials/EnvMap.h"
#include "materials/FileSelectForm.h"
#include "materials/MaterialsState.h"
#include "materials/Tex_MainProForm.h"
#include "materials/TextureMapping.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <standins/http_server.h>
#include <tlos/msgbox.h>
#include <tltest/gl.h>
#include <tltest/wait.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace tessaline;

namespace {

using tessaline::testing::EngineColour;

QString UndoCaption() {
    return MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption();
}

using MaterialDialogsWindow = e2e::RealWindowTest;

TEST_F(MaterialDialogsWindow, CtrlMEditsTheColourLiveAndCancelGivesItBack) {
    ASSERT_TRUE(StartSample());
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    MainWindowForm::Instance().activateWindow();
    int32_t room = -1;
    ASSERT_TRUE(e2e::SelectTheDiningRoom(room));
    // Into the room, then a click on one of its own shapes (a wall or the floor).
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(CurrentSelection().LevelPart, room);
    PictureBox* persp = view::Pane(3);
    for (double fy : {0.5, 0.7, 0.3, 0.85}) {
        for (double fx : {0.5, 0.2, 0.8, 0.35, 0.65}) {
            if (Shell().CommandMode != CommandMode::ShapeSelected)
                e2e::Click(persp, QPointF(persp->width() * fx, persp->height() * fy));
        }
    }
    ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeSelected) << "a shape of the room is selected";
    const QString undoBefore = UndoCaption();

    int shown = 0;
    int32_t edited = -1;
    KxColorInfo before{};
    int16_t pendingCreation = 0;
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        ++shown;
        pendingCreation = Shapes().ModelCreateIndex;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("Col_MainForm2"));
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        edited = Materials().CurrentIndex;
        EXPECT_GE(edited, 0);
        before = EngineColour(edited);
        engine.Reset();
        // A transparency of 40 through its field, as a user types it and leaves the field.
        d.Col_Tab->setCurrentIndex(2);
        QLineEdit& field = d.ValueText(7);
        field.setFocus();
        field.setText(QStringLiteral("40"));
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_FLOAT_EQ(EngineColour(edited).opacity, 0.6f) << "applied to the engine at once";
        EXPECT_GT(engine.Draws(), 0) << "the panes were redrawn";
        d.CancelCmd->click();
        return 0;
    });
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("EditAttributeSubMenu"), 2).Enabled());
    // A shape creation chosen before and not placed ends with the colour command.
    SetModelCreateIndex(3);
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(shown, 1) << "Ctrl+M opens the colour editor";
    EXPECT_EQ(pendingCreation, -1);
    EXPECT_EQ(Shapes().ModelCreateIndex, -1);
    ASSERT_GE(edited, 0);
    const KxColorInfo after = EngineColour(edited);
    EXPECT_EQ(std::memcmp(&before, &after, offsetof(KxColorInfo, pad)), 0)
        << "Cancel gives the colour back exactly";
    EXPECT_EQ(UndoCaption(), undoBefore) << "no undo step is left";
    EXPECT_EQ(Col_MainForm2::Dialog::InstanceIfLoaded(), nullptr);
    e2e::QuitRealWindow();
}

std::string Bmp(Qt::GlobalColor colour) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

void DropLink(int16_t pane, const std::string& url) {
    QMimeData link;
    link.setData(QStringLiteral("text/x-moz-url"), QByteArray::fromStdString(url) + "\npack");
    PictureBox* w = view::Pane(pane);
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &link, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &link, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    QTest::qWait(20);
}

// A link to a self-extracting archive dropped on a pane: its pictures come into the user's folder,
// the last one placed made a texture; a member that climbs out is refused and said.
TEST_F(MaterialDialogsWindow, ADroppedArchiveLinkUnpacksIntoTheTextureFolder) {
    ui::ScopedModalRunner dialogs([](QDialog& d) {
        if (d.objectName() == QStringLiteral("CDownloadDialog"))
            return d.exec();
        EXPECT_EQ(d.objectName(), QStringLiteral("mdConfirmUploadDialog"));
        return 0;
    });
    std::vector<std::string> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return platform::IDOK;
    });
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    DownloadSettings::SetAutoDownload(1);
    const QString mine = MainWindow::MyTextureFolder();
    QDir up(mine);
    up.cdUp();
    const QStringList before = QDir(mine).entryList(QDir::Files);
    const QStringList beside = up.entryList(QDir::Files);
    std::string stub = "MZ";
    stub.resize(2048, '\0');
    standins::HttpServer server;
    ASSERT_TRUE(server.ok());
    standins::Reply pack, evil;
    pack.body = stub + lhatest::Archive({{"e2e_pine.bmp", Bmp(Qt::darkGreen)},
                                         {"e2e_ash.bmp", Bmp(Qt::gray)}});
    evil.body = stub + lhatest::Archive({{"e2e_one.bmp", Bmp(Qt::red)},
                                         {"e2e_two.bmp", Bmp(Qt::blue)},
                                         {"../e2e_evil.bmp", Bmp(Qt::black)}});
    server.On("GET", "/dl/pack.exe", pack);
    server.On("GET", "/dl/evil.exe", evil);

    DropLink(3, server.Url("/dl/pack.exe"));
    QStringList made = QDir(mine).entryList(QDir::Files);
    for (const QString& f : before)
        made.removeAll(f);
    made.sort();
    EXPECT_EQ(made, (QStringList{QStringLiteral("e2e_ash.bmp"), QStringLiteral("e2e_pine.ktb")}));
    EXPECT_TRUE(boxes.empty());

    // Two pictures and "../e2e_evil.bmp": the two come, the climbing entry is refused.
    DropLink(3, server.Url("/dl/evil.exe"));
    QStringList after = QDir(mine).entryList(QDir::Files);
    for (const QString& f : before)
        after.removeAll(f);
    after.sort();
    EXPECT_EQ(after, (QStringList{QStringLiteral("e2e_ash.bmp"), QStringLiteral("e2e_one.bmp"),
                                  QStringLiteral("e2e_pine.ktb"), QStringLiteral("e2e_two.ktb")}));
    // Beside the user's favourites stands only the palette's own history of this user, which
    // the drops may write; nothing of the archive.
    QStringList besideNow = up.entryList(QDir::Files);
    besideNow.removeAll(QStringLiteral("HISTORY.DAT"));
    QStringList besideBefore = beside;
    besideBefore.removeAll(QStringLiteral("HISTORY.DAT"));
    EXPECT_EQ(besideNow, besideBefore) << "nothing beside the folder";
    EXPECT_TRUE(up.entryList({QStringLiteral("e2e_*")}, QDir::Files).isEmpty());
    ASSERT_EQ(boxes.size(), 1u) << "the refusal is said";
    EXPECT_EQ(server.RequestCount(), 2u);
    for (const QString& f : after)
        QFile::remove(QDir(mine).filePath(f));
    e2e::QuitRealWindow();
}

// "映り込み設定(&R)..." on the selected room: sample 2 clicked and OK attach the strong gloss map
// as one undo step.
TEST_F(MaterialDialogsWindow, TheReflectionMenuAttachesASampleAsOneUndoStep) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    MainWindowForm::Instance().activateWindow();
    int32_t room = -1;
    ASSERT_TRUE(e2e::SelectTheDiningRoom(room));
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("EnvMapForm"));
        auto& w = dynamic_cast<EnvMapForm::Window&>(dialog);
        EXPECT_EQ(w.SelectedSample, 0) << "a room without a map opens on no gloss";
        QWidget& sample = w.SampleImage(2);
        QTest::mouseClick(&sample, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(w.SelectedSample, 2);
        w.OKCmd->click();
        return 0;
    });
    MenuItem& item = MainWindow::Menu(QStringLiteral("EditAttributeSubMenu"), 4);
    ASSERT_TRUE(item.Enabled());
    item.Action()->trigger();
    QTest::qWait(20);
    ASSERT_EQ(shown, 1);
    QString folder, file;
    EXPECT_GE(EnvMap::GetEnvironmentMap(room, folder, file), 0);
    EXPECT_EQ(file, QStringLiteral("光沢_縦02.bmp"));
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 映り込み設定"));
    MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Action()->trigger();
    QTest::qWait(20);
    EXPECT_LT(EnvMap::GetEnvironmentMap(room, folder, file), 0) << "undo takes the map away";
    e2e::QuitRealWindow();
}

void SendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A part dragged in the plan and released over the bottom palette is deleted in one undo step
// "削除"; Undo brings it back.
TEST_F(MaterialDialogsWindow, APartReleasedOverThePaletteIsDeleted) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    MainWindowForm& window = MainWindowForm::Instance();
    window.activateWindow();
    const int32_t room = e2e::ChildNamed(0, "ダイニング");
    ASSERT_GE(room, 0);
    MainWindow::Controls().MainToolBar->PressButton(0);
    QPointF roomAt;
    ASSERT_TRUE(e2e::PlanPoint(room, roomAt));
    PictureBox* plan = view::Pane(2);
    e2e::Click(plan, roomAt);
    ASSERT_EQ(CurrentSelection().SelectedPart, room);
    ASSERT_NE(window.PalettePanel, nullptr);
    ASSERT_TRUE(window.PalettePanel->isVisible());
    const int before = Kxi_GetChildPartsNum(0);
    const QPoint overPalette =
        plan->mapFrom(&window, window.PalettePanel->geometry().center());
    SendMouse(plan, QEvent::MouseButtonPress, roomAt, Qt::LeftButton);
    SendMouse(plan, QEvent::MouseMove, roomAt + QPointF(6, 6), Qt::LeftButton);
    SendMouse(plan, QEvent::MouseMove, overPalette, Qt::LeftButton);
    SendMouse(plan, QEvent::MouseButtonRelease, overPalette, Qt::NoButton);
    QTest::qWait(20);
    EXPECT_EQ(Kxi_GetChildPartsNum(0), before - 1) << "the room is deleted";
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 削除"));
    MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Action()->trigger();
    QTest::qWait(20);
    EXPECT_EQ(Kxi_GetChildPartsNum(0), before);
    e2e::QuitRealWindow();
}

// Ctrl+T on a shape of the room: a texture file typed with its folder, two repeats across, OK:
// the shape has it in one undo step "テクスチャ設定" that Undo takes back; Preview then Cancel
// leaves the shape as it was.
// The sample room in the real window with the dining room selected in the plan.
void SelectDiningRoom(e2e::CountingViewEngine& engine) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    MainWindowForm::Instance().activateWindow();
    int32_t room = -1;
    ASSERT_TRUE(e2e::SelectTheDiningRoom(room));
}

// Ctrl+K into the selected room, then a click in the perspective pane on one of its shapes.
void SelectAShapeOfTheRoom() {
    MainWindowForm::Instance().activateWindow();
    ASSERT_NO_FATAL_FAILURE(e2e::ClickAShapeOfTheRoom());
}

// The sample room in the real window with one of the dining room's shapes selected.
void SelectDiningShape(e2e::CountingViewEngine& engine) {
    SelectDiningRoom(engine);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    SelectAShapeOfTheRoom();
}

TEST_F(MaterialDialogsWindow, CtrlTLaysATextureWithItsRepeatsAsOneUndoStep) {
    SelectDiningShape(engine);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const CurrentSelectionState& sel = CurrentSelection();
    const int32_t model = sel.ShapeModel, shape = sel.ShapeNumber;
    const auto fileOf = [&] {
        const int32_t t = Kxi_GetShapeTexture(model, shape);
        char path[1024] = {};
        if (t >= 0)
            Kxi_GetTextureFilename(t, path);
        return QString::fromUtf8(path);
    };
    const QString before = fileOf();
    const QString undoBefore = UndoCaption();
    const QString brick = QStringLiteral(TL_DATA_DIR) + QStringLiteral("TEXTURE/02壁紙/レンガ.bmp");
    ASSERT_TRUE(QFile::exists(brick)) << brick.toStdString();

    // Preview, then Cancel: the shape is as it was and no step is left.
    int shown = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            ++shown;
            EXPECT_EQ(dialog.objectName(), QStringLiteral("Tex_MainProForm"));
            auto& d = dynamic_cast<Tex_MainProForm::Dialog&>(dialog);
            d.filenameText->setText(brick);
            d.PreviewCmd->click();
            EXPECT_EQ(fileOf(), brick) << "the preview lays it";
            d.CancelCmd->click();
            return 0;
        });
        QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_T, Qt::ControlModifier);
    }
    ASSERT_EQ(shown, 1) << "Ctrl+T opens the texture settings";
    EXPECT_EQ(fileOf(), before);
    EXPECT_EQ(UndoCaption(), undoBefore);

    {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<Tex_MainProForm::Dialog&>(dialog);
            d.filenameText->setText(brick);
            d.MethodCombo->setCurrentIndex(3);
            d.SizeModeOption(0).click();
            d.HDivText->setText(QStringLiteral("2"));
            d.OKCmd->click();
            return 0;
        });
        QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_T, Qt::ControlModifier);
    }
    EXPECT_EQ(Materials().TexMainProForm.clickOKCmd, 1);
    EXPECT_EQ(fileOf(), brick);
    TextureMapping m;
    QW_MAIN::GetTextureInfoRotated(Kxi_GetShapeTexture(model, shape), m);
    EXPECT_FLOAT_EQ(m.HDiv, 2.0f);
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) テクスチャ設定"));
    MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Action()->trigger();
    QTest::qWait(20);
    EXPECT_EQ(fileOf(), before) << "undo gives the shape its texture back";
    e2e::QuitRealWindow();
}


// The opacity, in percent, of the texture on a shape.
int ShapeTextureOpacity(int32_t model, int32_t shape) {
    int32_t kind = 0, reflect = 0;
    uint8_t level = 0;
    double refraction = 0;
    Kxi_GetTextureTransRefInfo(Kxi_GetShapeTexture(model, shape), &kind, &level, &refraction,
                               &reflect);
    return int(level);
}

// The transparency page of Ctrl+T: 30 percent previewed reaches the shape's texture as opacity
// 70, Cancel gives the texture back as it was, OK keeps it in the dialog's undo step.
TEST_F(MaterialDialogsWindow, TheTransparencyPageWritesTheTexturesOpacity) {
    SelectDiningShape(engine);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const CurrentSelectionState& sel = CurrentSelection();
    const int32_t model = sel.ShapeModel, shape = sel.ShapeNumber;
    const QString brick = QStringLiteral(TL_DATA_DIR) + QStringLiteral("TEXTURE/02壁紙/レンガ.bmp");
    const auto opacity = [&] { return ShapeTextureOpacity(model, shape); };
    const auto run = [&](bool ok) {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<Tex_MainProForm::Dialog&>(dialog);
            if (d.filenameText->text().isEmpty())
                d.filenameText->setText(brick);
            d.MainTabStrip->setCurrentIndex(2);
            d.ShowPage(1);
            EXPECT_TRUE(d.TransText->isEnabled());
            const QString shown = d.TransText->text();
            if (!ok) {
                // Restore puts the entry's values of its first showing back, and writes them.
                d.TransText->setText(QStringLiteral("30"));
                d.PreviewCmd->click();
                d.RestoreCmd->click();
                EXPECT_EQ(d.TransText->text(), shown);
                EXPECT_EQ(opacity(), 100 - shown.toInt());
            }
            d.TransText->setText(QStringLiteral("30"));
            d.PreviewCmd->click();
            EXPECT_EQ(opacity(), 70) << "the preview writes it";
            (ok ? d.OKCmd : d.CancelCmd)->click();
            return 0;
        });
        QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_T, Qt::ControlModifier);
    };
    const int before = opacity();
    run(false);
    EXPECT_EQ(opacity(), before) << "Cancel gives it back";
    run(true);
    EXPECT_EQ(opacity(), 70);
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) テクスチャ設定"));
    e2e::QuitRealWindow();
}

// A texture just laid on a shape has the special values of a plain texture: Ctrl+T shows it
// opaque, with the standard reflection (brightness 20, highlight 30) and no mirror or glow.
TEST_F(MaterialDialogsWindow, ANewTextureOpensOpaqueWithTheStandardReflection) {
    SelectDiningShape(engine);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const CurrentSelectionState& sel = CurrentSelection();
    const QString brick = QStringLiteral(TL_DATA_DIR) + QStringLiteral("TEXTURE/02壁紙/レンガ.bmp");
    const int32_t texture = QW_UTIL::CreateTextureFromFile(brick);
    ASSERT_GE(texture, 0);
    ASSERT_GE(Kxi_SetShapeTexture(sel.ShapeModel, sel.ShapeNumber, texture), 0);
    int shown = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            ++shown;
            auto& d = dynamic_cast<Tex_MainProForm::Dialog&>(dialog);
            EXPECT_EQ(d.filenameText->text(), QStringLiteral("レンガ.bmp"));
            EXPECT_EQ(d.TransText->text(), QStringLiteral("0"));
            EXPECT_EQ(d.RefractText->text(), QStringLiteral("1.00"));
            EXPECT_EQ(d.ReflectText->text(), QStringLiteral("0"));
            EXPECT_EQ(d.RefText(0).text(), QStringLiteral("20"));
            EXPECT_EQ(d.RefText(1).text(), QStringLiteral("30"));
            EXPECT_EQ(d.EmitText->text(), QStringLiteral("0"));
            EXPECT_TRUE(d.ReflectOption(0).isChecked()) << "the standard reflection";
            d.CancelCmd->click();
            return 0;
        });
        QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_T, Qt::ControlModifier);
    }
    EXPECT_EQ(shown, 1);
    e2e::QuitRealWindow();
}

// A shape that keeps texture coordinates of its own opens with the special method; OK gives the
// shape back its coordinates and still writes the transparency the user typed on its page.
TEST_F(MaterialDialogsWindow, TheSpecialMethodKeepsTheTransparencyTypedOnItsPage) {
    SelectDiningShape(engine);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const CurrentSelectionState& sel = CurrentSelection();
    const int32_t model = sel.ShapeModel, shape = sel.ShapeNumber;
    const QString brick = QStringLiteral(TL_DATA_DIR) + QStringLiteral("TEXTURE/02壁紙/レンガ.bmp");
    const int32_t texture = QW_UTIL::CreateTextureFromFile(brick);
    ASSERT_GE(texture, 0);
    ASSERT_GE(Kxi_SetShapeTexture(model, shape, texture), 0);
    ASSERT_EQ(Kxi_SetShapeHoldTCoord(model, shape), 0);
    const auto opacity = [&] { return ShapeTextureOpacity(model, shape); };
    int shown = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            ++shown;
            auto& d = dynamic_cast<Tex_MainProForm::Dialog&>(dialog);
            EXPECT_EQ(d.MethodCombo->currentText(), QStringLiteral("特殊"));
            d.MainTabStrip->setCurrentIndex(2);
            d.ShowPage(1);
            d.TransText->setText(QStringLiteral("40"));
            d.OKCmd->click();
            return 0;
        });
        QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_T, Qt::ControlModifier);
    }
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(Materials().TexMainProForm.clickOKCmd, 1);
    EXPECT_EQ(Kxi_ChkShapeHoldTCoord(model, shape), 1) << "the shape keeps its own coordinates";
    EXPECT_EQ(opacity(), 60) << "the typed transparency is written";
    e2e::QuitRealWindow();
}

// "背景設定(&B)...": the chooser lists the program's backgrounds; a picture clicked with the stretch
// box and OK becomes the perspective's background as one undo step.
TEST_F(MaterialDialogsWindow, TheBackgroundMenuSetsAPictureAsOneUndoStep) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    const auto background = [] {
        char name[1024] = {};
        int32_t kind = 0, fit = 0;
        Kxi_GetBackInfo(&kind, &fit, name);
        return std::make_pair(kind, QString::fromUtf8(name));
    };
    const auto colours = [] {
        std::vector<int32_t> all;
        for (int32_t pane = 0; pane <= 3; ++pane) {
            int32_t c = -1;
            Kxi_GetBackColor(pane, &c);
            all.push_back(c);
        }
        return all;
    };
    const auto before = background();
    const std::vector<int32_t> coloursBefore = colours();
    int shown = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            ++shown;
            auto& b = dynamic_cast<FileSelectForm::Window&>(d);
            EXPECT_EQ(b.windowTitle(), QStringLiteral("背景設定"));
            int16_t found = -1;
            for (int16_t i = 0; i < b.FileCount(); ++i)
                if (b.Files[size_t(i)].name == QStringLiteral("夕焼け.bmp"))
                    found = i;
            EXPECT_GE(found, 0) << "the program's backgrounds are listed";
            if (found >= 0) {
                b.TopIndex = found;
                b.Img_MouseDown(0);
            }
            b.BackImageStrechCheck->setChecked(true);
            b.OKCommand->click();
            return 0;
        });
        MainWindow::Menu(QStringLiteral("BackImageMenu")).Action()->trigger();
    }
    EXPECT_EQ(shown, 1);
    const auto after = background();
    EXPECT_NE(after.first, 0);
    EXPECT_TRUE(after.second.endsWith(QStringLiteral("夕焼け.bmp"))) << after.second.toStdString();
    EXPECT_NE(after, before);
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 背景設定"));
    // The Edit menu's undo gives back the background that was shown before, in every pane.
    MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Action()->trigger();
    EXPECT_EQ(background(), before);
    EXPECT_EQ(colours(), coloursBefore);
    e2e::QuitRealWindow();
}

// "参照(&E)..." in the texture settings opens the thumbnail browser; the picture chosen there
// becomes the dialog's file, and OK lays it on the shape.
TEST_F(MaterialDialogsWindow, TheTextureDialogTakesAFileChosenInTheThumbnailBrowser) {
    SelectDiningShape(engine);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const CurrentSelectionState& sel = CurrentSelection();
    const int32_t model = sel.ShapeModel, shape = sel.ShapeNumber;
    QString walls = QStringLiteral(TL_DATA_DIR) + QStringLiteral("TEXTURE/02壁紙");
    const QString plaster = walls + QStringLiteral("/漆喰.bmp");
    int browsed = 0;
    QString chosenName;
    {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            if (dialog.objectName() == QStringLiteral("FileSelectForm")) {
                ++browsed;
                auto& b = dynamic_cast<FileSelectForm::Window&>(dialog);
                EXPECT_TRUE(Materials().BrowserLoaded);
                EXPECT_EQ(b.Combo1->count(), 3);
                EXPECT_TRUE(b.SizeOption(1).isChecked()) << "medium thumbnails for images";
                b.SetFolder(walls);
                EXPECT_EQ(b.FileCount(), 2) << "brick and plaster, not tabname.txt";
                EXPECT_FALSE(b.OKCommand->isEnabled());
                for (int16_t i = 0; i < b.FileCount(); ++i)
                    if (b.Files[size_t(i)].name == QStringLiteral("漆喰.bmp"))
                        QTest::mouseClick(&b.Img(i), Qt::LeftButton);
                EXPECT_TRUE(b.OKCommand->isEnabled());
                EXPECT_TRUE(b.FileNameLabel->text().endsWith(QStringLiteral("漆喰.bmp")));
                b.OKCommand->click();
                return 0;
            }
            auto& d = dynamic_cast<Tex_MainProForm::Dialog&>(dialog);
            d.ReferenceCmd->click();
            chosenName = d.filenameText->text();
            d.OKCmd->click();
            return 0;
        });
        QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_T, Qt::ControlModifier);
    }
    EXPECT_EQ(browsed, 1);
    EXPECT_FALSE(Materials().BrowserLoaded);
    EXPECT_EQ(chosenName, QStringLiteral("漆喰.bmp"));
    char path[1024] = {};
    Kxi_GetTextureFilename(Kxi_GetShapeTexture(model, shape), path);
    EXPECT_EQ(QDir::cleanPath(QString::fromUtf8(path)), QDir::cleanPath(plaster));
    e2e::QuitRealWindow();
}

// Whether the engine offers the selection's size handle on the + side of its first axis: a ray
// along that axis through the box's centre meets the handle before the box.
bool SizeHandleShown() {
    KxVec3 lo{}, hi{}, a0{}, a1{}, a2{};
    if (Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2) != 0)
        return false;
    const KxVec3 from{(lo.x + hi.x) / 2 + a0.x * 100000, (lo.y + hi.y) / 2 + a0.y * 100000,
                      (lo.z + hi.z) / 2 + a0.z * 100000};
    const KxVec3 towards{-a0.x, -a0.y, -a0.z};
    int32_t kind = -1, number = -1;
    return Kxi_SelectHandle(&from, &towards, 0, &kind, &number) == 0 && kind == 1;
}

// Cancel on a part and the close box on a shape leave the target with the handles of its own
// switches, whatever the engine showed while the dialog was open: the part drags without a size
// handle (sizes by mouse are off), the shape with the switches stored on it.
TEST_F(MaterialDialogsWindow, CancelAndTheCloseBoxGiveTheTargetItsOwnHandles) {
    SelectDiningRoom(engine);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(CurrentSelection().SizeTiltByMouse, 0);
    EXPECT_FALSE(SizeHandleShown()) << "a selected part has no size handle";

    int shown = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            ++shown;
            Kxi_SetHandleControlSW(7, 7, 7);
            EXPECT_TRUE(SizeHandleShown());
            dynamic_cast<Tex_MainProForm::Dialog&>(dialog).CancelCmd->click();
            return 0;
        });
        // The menus offer the texture item only for a shape; the opener takes a part as well.
        MainWindow::EditSelectionTexture();
    }
    ASSERT_EQ(shown, 1) << "the texture settings of the part";
    EXPECT_FALSE(SizeHandleShown()) << "Cancel gives the part its own handles";

    SelectAShapeOfTheRoom();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(MainWindow::Menu(QStringLiteral("EditAttributeSubMenu"), 1).Enabled());
    const CurrentSelectionState& sel = CurrentSelection();
    Kxi_SetShapeHandleControlSW(sel.ShapeModel, sel.ShapeNumber, 7, 7, 0);
    {
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            ++shown;
            Kxi_SetHandleControlSW(7, 7, 7);
            EXPECT_TRUE(SizeHandleShown());
            dialog.close();
            return 0;
        });
        QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_T, Qt::ControlModifier);
    }
    ASSERT_EQ(shown, 2) << "Ctrl+T opens the texture settings of the shape";
    EXPECT_EQ(Materials().TexMainProForm.clickOKCmd, 0);
    EXPECT_FALSE(SizeHandleShown()) << "the close box gives the shape its own handles";
    e2e::QuitRealWindow();
}

} // namespace

// The background picture with the view fitted to it: alone, the perspective takes the picture's
// size, the window growing or shrinking around it; beside the plan it takes the picture's width
// from the plan and its height from the window; in four panes the splitters move only while the
// panes hold the picture.
TEST_F(MaterialDialogsWindow, AViewFittedToTheBackgroundPictureTakesItsSize) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    QTemporaryDir dir;
    const struct {
        const char* what;
        SplitLayout layout;
        QSize picture, pane; // the pane's size after the fit
    } cases[] = {
        {"the perspective alone", SplitLayout::Perspective, {900, 640}, {900, 640}},
        {"the perspective shrunk", SplitLayout::Perspective, {820, 560}, {820, 560}},
        {"beside the plan", SplitLayout::PlanAndPerspective, {380, 620}, {380, 620}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow::SplitMenu_Click(c.layout, 1);
        e2e::Settle(engine);
        const QString bmp = dir.filePath(QStringLiteral("fit.bmp"));
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(bmp, "BMP"));
        ASSERT_TRUE(Bak_Image::SetBackground(1, -1, bmp, 2, false));
        const auto pane = [] { return QSize(view::PaneWidth(3), view::PaneHeight(3)); };
        EXPECT_TRUE(tltest::WaitUntil([&] { return pane() == c.pane; }, 10000))
            << pane().width() << " x " << pane().height();
    }
}
