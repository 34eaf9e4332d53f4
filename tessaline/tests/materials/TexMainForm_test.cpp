// The texture settings dialog on a loaded main window: a box shape's texture read into the fields
// and written back by Preview and OK, Cancel and the title bar's close giving the shape back from
// its backup, the special method of a shape with its own coordinates, face groups, a part target,
// the product information of a texture file, and the checks of the number fields.
#include "../ui/MainWindowFixture.h"
#include "BoxShape.h"
#include "TextureFiles.h"

#include "channel/CommandForm_pending.h"

#include "materials/KtbFile.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteDropHooks.h"
#include "materials/Tex_MainForm.h"
#include "materials/TextureMapping.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/KxRegistClass.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <tlos/msgbox.h>
#include <tlos/registry.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <tltest/wait.h>

#include <gtest/gtest.h>


using namespace tessaline;
using tessaline::testing::LoadedMainWindow;
using Tex_MainForm::Dialog;
using namespace tessaline::testfiles;

namespace {

// Turns a texture number into its file path. A negative number, or a lookup that fails, gives an
// empty string, so "no texture" can be compared like any other path.
QString TextureFile(int32_t texture) {
    char path[1024] = {};
    if (texture < 0 || Kxi_GetTextureFilename(texture, path) < 0)
        return QString();
    return QString::fromUtf8(path);
}

// Each test gets a loaded main window, two picture files in a temporary folder of its own and one
// box that is already selected as a shape. Tests that need a part target call SelectPart() before
// Open(), because the dialog takes its target from the current selection.
class TextureSettings : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The size fields are written with this format, so the tests can expect exact texts with
        // one decimal, such as "1.0" and "910.0".
        Shell().UnitFormat = QStringLiteral("####0.0");
        Shell().UnitStep = 0.1f;
        brick = dir.filePath(QStringLiteral("brick.bmp"));
        tile = dir.filePath(QStringLiteral("tile.bmp"));
        QFile b(brick), t(tile);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly) && t.open(QIODevice::WriteOnly));
        // The brick is twice as wide as high and the tile twice as high as wide. The test of the
        // preview picture relies on the brick's 2:1 shape.
        b.write(BmpBytes(64, 32, Qt::red));
        t.write(BmpBytes(32, 64, Qt::blue));
        // Closing writes out the buffered bytes; the engine opens the files by path later and must
        // find them complete.
        b.close();
        t.close();
        const testfiles::BoxShape box = testfiles::MakeBoxShape();
        part = box.part;
        model = box.model;
        shape = box.shape;
        // The tests put textures on face groups 0 and 1, so a box with fewer than two groups would
        // make them meaningless.
        ASSERT_GE(Kxi_GetPrimitiveListNum(model, shape), 2);
        SelectShape();
        // Cleared after the window and the box are set up, so a flag of 1 seen later comes from
        // what the test did.
        Shell().EditFlag = 0;
    }
    // A test that stopped at a failed assertion can leave the dialog open. It is unloaded first,
    // while the window and the selection it works on still exist; then the shared selection state
    // is reset so that nothing reaches the next test.
    void TearDown() override {
        if (Dialog* d = Dialog::InstanceIfLoaded())
            d->UnloadWithMode(vbFormCode, false);
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
        LoadedMainWindow::TearDown();
    }
    // A shape target is a model and shape pair with SelectedPart at -1; SelectPart() sets the
    // opposite. Both write all three values, so switching from one to the other leaves no remains
    // of the earlier target.
    void SelectShape() {
        CurrentSelectionState& s = CurrentSelection();
        s.SelectedPart = -1;
        s.ShapeModel = model;
        s.ShapeNumber = shape;
    }
    void SelectPart() {
        CurrentSelectionState& s = CurrentSelection();
        s.SelectedPart = part;
        s.ShapeModel = -1;
        s.ShapeNumber = -1;
    }
    // Gives the shape a texture of the file with the mapping.
    int32_t Texture(const QString& file, const TextureMapping& m) {
        // Returns the texture's number. Each call makes a further texture, even for a file that
        // already has one.
        const int32_t t = Kxi_CreateTexture(QFile::encodeName(file).constData());
        // EXPECT is used because an ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_GE(t, 0);
        // The mapping goes onto the texture before the shape takes it, and the shape is
        // recalculated last, when both are in place.
        QW_MAIN::SetTextureInfoRotated(t, m);
        EXPECT_EQ(Kxi_SetShapeTexture(model, shape, t), 0);
        Kxi_CalcShapeTexture(model, shape);
        return t;
    }
    // Cancel and OK unload the dialog, so a test calls this again for each opening and takes the
    // new reference. The selection and the shape's texture must be set before, as the fields are
    // filled at loading.
    static Dialog& Open() {
        Dialog& d = Dialog::Instance();
        d.Load();
        return d;
    }
    QString ShapeFile() const { return TextureFile(Kxi_GetShapeTexture(model, shape)); }

    QTemporaryDir dir;
    QString brick, tile;
    int32_t part = -1, model = -1, shape = -1;
};

TEST_F(TextureSettings, AShapeWithoutATextureStartsDisabledAndOkWithNoFileOnlyMarksTheChange) {
    Dialog& d = Open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("テクスチャ設定"));
    for (QPushButton* b : {d.OKCmd, d.PreviewCmd, d.RemoveCmd, d.GoCGICmd})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(d.SealCheck->isEnabled());
    EXPECT_TRUE(d.SizeModeOption(0).isChecked());
    // With nothing to read, the fields start from defaults: repeat counts show as whole numbers,
    // sizes in the unit format.
    EXPECT_EQ(d.HDivText->text(), QStringLiteral("1"));
    EXPECT_EQ(d.WidthText->text(), QStringLiteral("1.0"));
    EXPECT_EQ(d.MethodCombo->count(), 4);
    EXPECT_EQ(d.PrimitiveCombo->count(), Kxi_GetPrimitiveListNum(model, shape));
    EXPECT_FALSE(d.PrimitiveCombo->isEnabled());
    d.filenameText->setText(brick);
    EXPECT_TRUE(d.OKCmd->isEnabled());
    EXPECT_TRUE(d.PreviewCmd->isEnabled());
    // The handler is called directly below, so the test does not depend on whether the button is
    // enabled while the field is empty.
    d.filenameText->clear();
    d.OKCmd_Click();
    EXPECT_EQ(Dialog::InstanceIfLoaded(), nullptr);
    EXPECT_TRUE(Materials().TexMainForm.clickOKCmd);
    EXPECT_EQ(Kxi_GetShapeTexture(model, shape), -1) << "nothing applied";
    EXPECT_EQ(Shell().EditFlag, 1) << "still marked changed";
}

TEST_F(TextureSettings, ALoadedTextureShowsItsMappingAndOkWritesTheFieldsBack) {
    TextureMapping m;
    m.method = 4; // parallel, in sizes
    m.direction = 1;
    m.HDiv = 910;
    m.VDiv = 455;
    // Two flags in one number: 1 ticks ModulationCheck and 2 ticks TransparencyCheck. Unticking
    // the second further down leaves 1 to be written back.
    m.modulation = 1 + 2;
    m.reverse = 2;
    // A quarter turn is chosen on purpose for the extents: the engine holds 455 by 910 here, while
    // the fields must show 910 by 455.
    m.rotate = 90;
    Texture(brick, m);
    Dialog& d = Open();
    EXPECT_EQ(d.filenameText->text(), brick);
    EXPECT_TRUE(d.SizeModeOption(1).isChecked());
    // The reader swaps a quarter turn's extents back.
    EXPECT_EQ(d.WidthText->text(), QStringLiteral("910.0"));
    EXPECT_EQ(d.HeightText->text(), QStringLiteral("455.0"));
    EXPECT_FALSE(d.HDivText->isEnabled());
    EXPECT_TRUE(d.WidthText->isEnabled());
    EXPECT_EQ(d.RotateCombo->currentIndex(), 1);
    EXPECT_EQ(d.ReverseCombo->currentIndex(), 2);
    EXPECT_EQ(d.DirectionCombo->currentIndex(), 1);
    EXPECT_TRUE(d.ModulationCheck->isChecked());
    EXPECT_TRUE(d.TransparencyCheck->isChecked());
    EXPECT_TRUE(d.SealCheck->isEnabled()) << "the sticker box follows black-is-transparent";
    EXPECT_FALSE(d.SealCheck->isChecked());
    for (QPushButton* b : {d.OKCmd, d.PreviewCmd, d.RemoveCmd})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(d.WholeSnapshot().saved);
    // A wide picture takes the frame's width and sits in its middle.
    const QRect f = d.PreviewFrame();
    // The brick is 64 by 32, so at the frame's full width its height is half that width, and the
    // height left over is split evenly above and below.
    EXPECT_EQ(d.TextureImage->width(), f.width());
    EXPECT_EQ(d.TextureImage->height(), f.width() / 2);
    EXPECT_EQ(d.TextureImage->y(), f.top() + (f.height() - f.width() / 2) / 2);

    d.filenameText->setText(tile);
    d.MethodCombo->setCurrentIndex(3);
    // The quarter turn is taken out while the size fields stay as they are. OK must then hand the
    // extents over unexchanged; going by the old angle would leave 455 by 910 to be read back.
    d.RotateCombo->setCurrentIndex(0);
    d.TransparencyCheck->setChecked(false);
    EXPECT_FALSE(d.SealCheck->isEnabled());
    d.OKCmd_Click();
    // The number is asked for again, as OK may have given the shape another texture than the one
    // made above.
    const int32_t now = Kxi_GetShapeTexture(model, shape);
    EXPECT_EQ(TextureFile(now), tile);
    TextureMapping back;
    QW_MAIN::GetTextureInfoRotated(now, back);
    // The engine's method is the list entry plus 4 when the mapping is in sizes: entry 3 gives 7,
    // just as entry 0 gave the 4 at the start.
    EXPECT_EQ(back.method, 3 + 4);
    // The box method switches the direction list off, but the entry it holds is still written
    // back.
    EXPECT_EQ(back.direction, 1);
    EXPECT_FLOAT_EQ(back.HDiv, 910);
    EXPECT_FLOAT_EQ(back.VDiv, 455);
    EXPECT_EQ(back.modulation, 1);
    EXPECT_EQ(back.reverse, 2);
    EXPECT_FLOAT_EQ(back.rotate, 0);
}

// The engine holds the extents as the image lies: a quarter turn hands them over exchanged and
// reads them back exchanged again, any other angle as they are.
TEST_F(TextureSettings, AQuarterTurnReachesTheEngineWithTheExtentsExchanged) {
    const int32_t t = Kxi_CreateTexture(QFile::encodeName(brick).constData());
    ASSERT_GE(t, 0);
    // The exchange goes by the angle's value: 90 and 270 get it, while 89.9 does not count as near
    // enough and -90 is left alone although it lies like 270.
    const struct {
        float rotate;
        bool exchanged;
    } cases[] = {{270, true}, {90, true}, {89.9f, false}, {180, false}, {-90, false}, {0, false}};
    for (const auto& c : cases) {
        TextureMapping m;
        m.method = 4;
        m.HDiv = 300;
        m.VDiv = 200;
        m.rotate = c.rotate;
        QW_MAIN::SetTextureInfoRotated(t, m);
        int32_t method = 0, direction = 0, modulation = 0, reverse = 0;
        float h = 0, v = 0, rotate = 0;
        // This reads the engine directly, without the exchanging reader, and so shows what is
        // really stored: 300 by 200 at 90 degrees is held as 200 by 300.
        ASSERT_GE(Kxi_GetTextureInfo(t, &method, &direction, &h, &v, &modulation, &reverse, &rotate),
                  0);
        EXPECT_FLOAT_EQ(h, c.exchanged ? 200 : 300) << c.rotate;
        EXPECT_FLOAT_EQ(v, c.exchanged ? 300 : 200) << c.rotate;
        // Through the matching reader the same texture gives 300 by 200 at each angle. Writer and
        // reader must agree on which angles count as quarter turns, or a mapping would come back
        // turned round.
        TextureMapping back;
        QW_MAIN::GetTextureInfoRotated(t, back);
        EXPECT_FLOAT_EQ(back.HDiv, 300) << c.rotate;
        EXPECT_FLOAT_EQ(back.VDiv, 200) << c.rotate;
    }
}

TEST_F(TextureSettings, RotationsShowTheirEntryAndOddAnglesShowNone) {
    // 45 degrees has no entry of its own and shows entry 0, the same as no rotation.
    const std::pair<float, int> cases[] = {{0, 0}, {90, 1}, {180, 2}, {270, 3}, {45, 0}};
    for (const auto& [angle, entry] : cases) {
        TextureMapping m;
        m.HDiv = 2;
        m.VDiv = 3;
        m.rotate = angle;
        Texture(brick, m);
        Dialog& d = Open();
        EXPECT_EQ(d.RotateCombo->currentIndex(), entry) << angle;
        // At 90 and 270 the engine holds these counts as 3 and 2. Fields that still show 2 and 3
        // mean that repeat counts go through the same exchange as sizes.
        EXPECT_EQ(d.HDivText->text(), QStringLiteral("2")) << angle;
        EXPECT_EQ(d.VDivText->text(), QStringLiteral("3")) << angle;
        // Closes the dialog, so the next round's Open() reads the new texture instead of showing
        // the fields of this one.
        d.CancelCmd_Click();
    }
}

TEST_F(TextureSettings, PreviewChangesTheShapeAndCancelOrTheTitleBarGiveItBack) {
    // Laid once for both rounds: the second starts from the brick that Cancel gave back in the
    // first.
    Texture(brick, TextureMapping{});
    for (bool titleBar : {false, true}) {
        Dialog& d = Open();
        d.filenameText->setText(tile);
        d.PreviewCmd_Click();
        EXPECT_EQ(ShapeFile(), tile) << "previewed on the model";
        EXPECT_NE(Dialog::InstanceIfLoaded(), nullptr);
        // Goes through the window's own close handling, as the title bar's button does, and has to
        // end in the same restore as Cancel.
        if (titleBar)
            d.close();
        else
            d.CancelCmd_Click();
        EXPECT_EQ(Dialog::InstanceIfLoaded(), nullptr);
        EXPECT_FALSE(Materials().TexMainForm.clickOKCmd);
        EXPECT_EQ(ShapeFile(), brick) << (titleBar ? "title bar" : "Cancel");
    }
}

TEST_F(TextureSettings, AMissingFileIsRefusedOnPreviewAndATextureWhosePictureIsGoneComesOff) {
    Texture(brick, TextureMapping{});
    std::vector<std::string> boxes;
    // Answers message boxes for as long as it is in scope, so the test does not wait for a user,
    // and notes title and text for the checks below.
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.title + "|" + r.text);
        return platform::IDOK;
    });
    Dialog& d = Open();
    const QString gone = dir.filePath(QStringLiteral("gone.bmp"));
    d.filenameText->setText(gone);
    d.PreviewCmd_Click();
    // An ASSERT, because the next line reads the first element and would run past an empty list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "確認|テクスチャファイルが見つかりません。[参照]を押して選択し直してください。\n" +
                            gone.toStdString());
    EXPECT_EQ(ShapeFile(), brick) << "nothing applied";
    d.CancelCmd_Click();

    // The shape's picture is deleted: opening takes the shape's texture off, the face group
    // whose picture is still there keeps its own; Cancel brings the shape's back.
    const int32_t faceTexture = Kxi_CreateTexture(QFile::encodeName(tile).constData());
    // The tile goes on face group 1 alone, so the opening below has one texture with its picture
    // missing and one with its picture present on the same shape.
    ASSERT_GE(Kxi_SetPrimitiveTexture(model, shape, 1, faceTexture), 0);
    // Renamed before the dialog opens, since the missing picture is noticed at loading. Renaming
    // keeps the file for putting it back at the end.
    ASSERT_TRUE(QFile::rename(brick, brick + ".kept"));
    Dialog& again = Open();
    EXPECT_EQ(Kxi_GetShapeTexture(model, shape), -1);
    EXPECT_EQ(TextureFile(Kxi_GetPrimitiveTexture(model, shape, 1)), tile);
    EXPECT_TRUE(again.filenameText->text().isEmpty());
    EXPECT_FALSE(again.RemoveCmd->isEnabled());
    again.CancelCmd_Click();
    // The picture is still away under its other name at this point. The backup brings back the
    // texture with its file name, whether or not the picture can be found.
    EXPECT_EQ(ShapeFile(), brick);
    QFile::rename(brick + ".kept", brick);
}

TEST_F(TextureSettings, TheSpecialMethodRestoresTheShapeAndLeavesTheListForAFaceGroup) {
    TextureMapping m;
    m.HDiv = 4;
    Texture(brick, m);
    // Set after Texture() has laid its mapping. A shape that holds its own coordinates gets a
    // fifth entry in the method list.
    ASSERT_EQ(Kxi_SetShapeHoldTCoord(model, shape), 0);
    Dialog& d = Open();
    ASSERT_EQ(d.MethodCombo->count(), 5);
    EXPECT_EQ(d.MethodCombo->currentText(), QStringLiteral("特殊"));
    EXPECT_FALSE(d.filenameText->isEnabled()) << "the mapping controls are off";
    EXPECT_FALSE(d.HDivText->isEnabled());
    EXPECT_TRUE(d.MethodCombo->isEnabled());
    // This 4 is the place of "特殊" in the list, entries 0 to 4. It is not the 4 of the engine's
    // methods, which stands for entry 0 in sizes.
    EXPECT_EQ(d.WholeSnapshot().method, 4);
    // Preview gives the shape its backup instead of laying a new texture.
    d.PreviewCmd_Click();
    EXPECT_EQ(ShapeFile(), brick);
    EXPECT_EQ(Kxi_ChkShapeHoldTCoord(model, shape), 1);
    // Back to a plain method, then to one face group: "特殊" goes; the whole shape brings it back.
    d.MethodCombo->setCurrentIndex(0);
    EXPECT_TRUE(d.PrimitiveCheck->isEnabled());
    d.PrimitiveCheck->setChecked(true);
    EXPECT_EQ(d.MethodCombo->count(), 4);
    EXPECT_TRUE(d.PrimitiveCombo->isEnabled());
    EXPECT_EQ(d.PrimitiveCombo->currentIndex(), 0);
    d.PrimitiveCheck->setChecked(false);
    EXPECT_EQ(d.MethodCombo->count(), 5);
    // The entry comes back as 4 and not as the 0 picked just before: returning to the whole shape
    // shows the state kept at the opening, not the last choice.
    EXPECT_EQ(d.MethodCombo->currentIndex(), 4);
    d.CancelCmd_Click();
}

// Follows the enabled fields through the method entries in one dialog. The order matters, because
// the size mode left behind by one method is what the next one starts from.
TEST_F(TextureSettings, MethodRules) {
    Dialog& d = Open();
    d.SizeModeOption(1).setChecked(true);
    // setChecked() does not send the button's clicked signal, so the click handler is called by
    // hand to bring the dependent fields in line.
    d.SizeModeOption_Click(1);
    // Cylinder and sphere take repeat counts only; the box has no direction.
    for (int method : {1, 2}) {
        d.MethodCombo->setCurrentIndex(method);
        EXPECT_TRUE(d.SizeModeOption(0).isChecked()) << method;
        EXPECT_FALSE(d.SizeModeOption(1).isEnabled()) << method;
        EXPECT_TRUE(d.HDivText->isEnabled()) << method;
        EXPECT_FALSE(d.WidthText->isEnabled()) << method;
    }
    d.MethodCombo->setCurrentIndex(3);
    // The size option can be chosen again, but the mode that the cylinder and sphere forced to
    // counts does not go back by itself.
    EXPECT_TRUE(d.SizeModeOption(1).isEnabled());
    EXPECT_FALSE(d.DirectionCombo->isEnabled());
    EXPECT_TRUE(d.HDivText->isEnabled()) << "the count fields stay those of the mode";
    EXPECT_FALSE(d.WidthText->isEnabled());
    d.MethodCombo->setCurrentIndex(0);
    EXPECT_TRUE(d.DirectionCombo->isEnabled());
}

TEST_F(TextureSettings, AFaceGroupGetsItsOwnTextureAndRestoreGivesItsFieldsBack) {
    Dialog& d = Open();
    d.PrimitiveCheck->setChecked(true);
    // Choosing another face group reloads the fields from that group and keeps a snapshot of them
    // for Restore.
    d.PrimitiveCombo->setCurrentIndex(1);
    ASSERT_EQ(d.FaceGroupSnapshots().size(), size_t(Kxi_GetPrimitiveListNum(model, shape)));
    // The flag says that a snapshot was taken, not that a texture was there: the group has none,
    // so the kept file name is empty.
    EXPECT_TRUE(d.FaceGroupSnapshots()[1].saved);
    EXPECT_TRUE(d.FaceGroupSnapshots()[1].fileName.isEmpty());
    d.filenameText->setText(tile);
    // Differs from the default of 1, so the field check after Restore can tell that the count was
    // really put back.
    d.HDivText->setText(QStringLiteral("3"));
    d.PreviewCmd_Click();
    EXPECT_EQ(TextureFile(Kxi_GetPrimitiveTexture(model, shape, 1)), tile);
    EXPECT_EQ(Kxi_GetPrimitiveTexture(model, shape, 0), -1);
    EXPECT_EQ(Kxi_GetShapeTexture(model, shape), -1) << "only the face group";
    d.RestoreCmd_Click();
    EXPECT_TRUE(d.filenameText->text().isEmpty()) << "the face group's fields as first shown";
    EXPECT_EQ(d.HDivText->text(), QStringLiteral("1"));
    EXPECT_EQ(TextureFile(Kxi_GetPrimitiveTexture(model, shape, 1)), tile)
        << "Restore writes nothing to the engine";
    // Remove acts on the engine at once and on the chosen face group, even though Restore has just
    // emptied the file field.
    d.RemoveCmd_Click();
    EXPECT_EQ(Kxi_GetPrimitiveTexture(model, shape, 1), -1);
    // Read after both Preview and Remove, so it shows that the model is marked as changed but not
    // by which of the two.
    EXPECT_EQ(Shell().EditFlag, 1);
    d.CancelCmd_Click();
}

// Showing a texture file whose information can be read makes Remove available, also on a face
// group of a shape without a texture of its own; nothing shown takes it away again.
TEST_F(TextureSettings, AFaceGroupsTextureFileCanBeTakenOffOnAShapeWithoutATexture) {
    const QString info = dir.filePath(QStringLiteral("info.ktb"));
    WriteKtb(info, {"Vardello", "Brick", "Red wall", "RW-1", "", "", 0});
    const int32_t faceTexture = Kxi_CreateTexture(QFile::encodeName(info).constData());
    ASSERT_GE(Kxi_SetPrimitiveTexture(model, shape, 0, faceTexture), 0);
    Dialog& d = Open();
    EXPECT_FALSE(d.RemoveCmd->isEnabled()) << "the shape has no texture of its own";
    d.PrimitiveCheck->setChecked(true);
    ASSERT_EQ(d.filenameText->text(), info);
    EXPECT_TRUE(d.RemoveCmd->isEnabled());
    d.RemoveCmd_Click();
    EXPECT_EQ(Kxi_GetPrimitiveTexture(model, shape, 0), -1);
    EXPECT_FALSE(d.RemoveCmd->isEnabled());
    // Restore fills the fields from the snapshot, and the file shown again is enough to enable
    // Remove, although the face group's texture is already off in the engine.
    d.RestoreCmd_Click();
    EXPECT_EQ(d.filenameText->text(), info);
    EXPECT_TRUE(d.RemoveCmd->isEnabled());
    d.CancelCmd_Click();
    // The same texture number comes back, not just a texture of the same file.
    EXPECT_EQ(Kxi_GetPrimitiveTexture(model, shape, 0), faceTexture);
}

TEST_F(TextureSettings, APartTargetHasNoFaceGroupsAndOkTexturesTheWholePart) {
    SelectPart();
    Dialog& d = Open();
    EXPECT_FALSE(d.PrimitiveCheck->isEnabled());
    // A method change works out anew which controls are enabled, and must not switch the face
    // group box on for a part.
    d.MethodCombo->setCurrentIndex(3);
    EXPECT_FALSE(d.PrimitiveCheck->isEnabled()) << "also after a method rule";
    d.filenameText->setText(brick);
    d.OKCmd_Click();
    // The box's shape belongs to the selected part, so reading the shape shows that the texture
    // reached it through the part.
    EXPECT_EQ(ShapeFile(), brick);
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected) << "the part stays selected";
    // Cancel gives the part the texture it had at the opening.
    Dialog& again = Open();
    again.filenameText->setText(tile);
    again.PreviewCmd_Click();
    EXPECT_EQ(ShapeFile(), tile);
    again.CancelCmd_Click();
    EXPECT_EQ(ShapeFile(), brick);
}

TEST_F(TextureSettings, ProductInformationOfTheTextureFile) {
    // One texture file's content, the five texts expected in the information fields, and whether
    // there is a product page for it.
    struct Case {
        KtbContent content;
        QStringList fields;
        bool page;
    };
    // The second field joins series and name with a blank, or shows the one that is there. A price
    // of 12800 without a currency text becomes "12,800円", 5 with "ドル" becomes "5ドル", and 0 shows
    // nothing. The page needs no product number, as the second case shows; the third, without a
    // maker, has no page.
    const Case cases[] = {
        {{"Vardello", "Brick", "Red wall", "RW-1", "indoor", "", 12800},
         {"Vardello", "Brick Red wall", "RW-1", "12,800円", "indoor"}, true},
        {{"Vardello", "", "Oak", "", "", "ドル", 5}, {"Vardello", "Oak", "", "5ドル", ""}, true},
        {{"", "Plain", "", "", "", "", 0}, {"", "Plain", "", "", ""}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter moves on here, so the first file is product0 while n is already 1. That is
        // why the address below is compared with n - 1.
        const QString path = dir.filePath(QStringLiteral("product%1.ktb").arg(n++));
        WriteKtb(path, c.content);
        TextureMapping m;
        Texture(path, m);
        Dialog& d = Open();
        for (int16_t i = 0; i < 5; ++i)
            EXPECT_EQ(d.AttrText(i).text(), c.fields[i]) << n << " field " << i;
        EXPECT_EQ(d.GoCGICmd->isEnabled(), c.page) << n;
        if (c.page)
            EXPECT_TRUE(d.ProductPageAddress().endsWith(
                QStringLiteral("&pg=Tessaline_3d&pn=product%1").arg(n - 1)))
                << d.ProductPageAddress().toStdString();
        else
            EXPECT_TRUE(d.ProductPageAddress().isEmpty());
        // Remove empties the information and the page button.
        d.RemoveCmd_Click();
        for (int16_t i = 0; i < 5; ++i)
            EXPECT_TRUE(d.AttrText(i).text().isEmpty());
        EXPECT_FALSE(d.GoCGICmd->isEnabled());
        EXPECT_EQ(Kxi_GetShapeTexture(model, shape), -1);
        d.CancelCmd_Click();
    }
}

TEST_F(TextureSettings, TheProductPageGoesToTheBrowserWithTheFilesValues) {
    // The install folder, where the address base is kept, is this test's own.
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, "Software\\Vardello\\3D Tessalux\\Directories",
                           "InstallDir", QFile::encodeName(dir.path() + u'/').toStdString());
    const QString folder = KxRegist().InstallDir();
    // Stops the test if the folder read back is not the temporary one, before a file named Product
    // is written into it.
    ASSERT_EQ(folder, dir.path() + u'/');
    {
        QFile product(QDir(folder).filePath(QStringLiteral("Product")));
        ASSERT_TRUE(product.open(QIODevice::WriteOnly));
        // The base address is the first quoted value of the line; the text after the comma does
        // not appear in the address.
        product.write("\"http://127.0.0.1/page.cgi\",other\r\n");
    }
    // The browser stands in as a script first on the path that notes its argument.
    const QString opened = dir.filePath(QStringLiteral("opened.txt"));
    {
        // The inner block closes the script at its end, so it is completely written before
        // anything tries to run it.
        QFile script(dir.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.toStdString() + "'\n").c_str());
        // Without the execute permission the search along the path would pass over the script.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    // The temporary folder goes in front so that its xdg-open is found first; the old path stays
    // behind it because the script still needs the system's programs and shell.
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + oldPath);
    const QString path = dir.filePath(QStringLiteral("red wall.ktb"));
    WriteKtb(path, {"Vardello", " Brick ", "Red wall", "RW-1", "", "", 100});
    Texture(path, TextureMapping{});
    Dialog& d = Open();
    // The blanks around " Brick " are dropped, the one inside "Red wall" becomes %20 and the
    // hyphen of "RW-1" becomes %2D. The last value is the file's name without its extension,
    // encoded in the same way.
    const QString wanted = QStringLiteral("http://127.0.0.1/page.cgi?maker=Vardello&number=RW%2D1&"
                                          "series=Brick&name=Red%20wall&pg=Tessaline_3d&pn=red%20wall");
    EXPECT_EQ(d.ProductPageAddress(), wanted);
    d.GoCGICmd->click();
    QFile noted(opened);
    // The browser runs as a process of its own, so the note appears some time after the click.
    // Waiting for a size above zero avoids reading the file between its creation and the write.
    ASSERT_TRUE(tltest::WaitUntil([&] { return noted.exists() && noted.size() > 0; }));
    ASSERT_TRUE(noted.open(QIODevice::ReadOnly));
    // The script ends its note with a line break, which trimmed() takes off before the comparison.
    EXPECT_EQ(QString::fromUtf8(noted.readAll()).trimmed(), wanted);
    qputenv("PATH", oldPath);
    d.CancelCmd_Click();
    // Only the blanks around a value go: a full-width space or a tab belongs to it.
    const QString padded = dir.filePath(QStringLiteral("padded.ktb"));
    WriteKtb(padded, {" \u3000Vardello ", "Brick\t", "Red wall", " RW-1\u3000", "", "", 100});
    Texture(padded, TextureMapping{});
    Dialog& e = Open();
    // The expected address is built with UrlEncode itself, so this checks which characters survive
    // the trimming and leaves their encoding aside.
    EXPECT_EQ(e.ProductPageAddress(),
              QStringLiteral("http://127.0.0.1/page.cgi?maker=") +
                  QW_UTIL::UrlEncode(QStringLiteral("\u3000Vardello")) +
                  QStringLiteral("&number=") + QW_UTIL::UrlEncode(QStringLiteral("RW-1\u3000")) +
                  QStringLiteral("&series=") + QW_UTIL::UrlEncode(QStringLiteral("Brick\t")) +
                  QStringLiteral("&name=Red%20wall&pg=Tessaline_3d&pn=padded"));
    e.CancelCmd_Click();
}

TEST_F(TextureSettings, NumberChecksPutValidValuesBackAndOkStopsAtTheFirstBadField) {
    std::vector<std::string> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return platform::IDOK;
    });
    Dialog& d = Open();
    // One above the upper limit: the check shows a message and puts the limit, 30, in the field.
    d.HDivText->setText(QStringLiteral("31"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(d.HDivText, &enter);
    EXPECT_EQ(d.HDivText->text(), QStringLiteral("30"));
    EXPECT_EQ(boxes.size(), 1u) << "the range message";
    EXPECT_NE(Dialog::InstanceIfLoaded(), nullptr) << "Enter is not OK";
    // Leaving a field checks it as well: a text that is no number takes the default back.
    d.WidthText->setText(QStringLiteral("abc"));
    // The event is sent by hand, so the field does not need the real keyboard focus, and
    // sendEvent() has run the check by the time it returns.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(d.WidthText, &leave);
    bool number = false;
    // Compared as a number, so the check holds whichever way the default is formatted.
    EXPECT_FLOAT_EQ(d.WidthText->text().toFloat(&number), 1.0f) << d.WidthText->text().toStdString();
    EXPECT_TRUE(number);
    // No event follows this change, so the bad text is still in the field when OK runs its own
    // check.
    d.VDivText->setText(QStringLiteral("abc"));
    // With an existing file named, the bad count is what keeps OK from applying the texture.
    d.filenameText->setText(brick);
    d.OKCmd_Click();
    EXPECT_EQ(d.VDivText->text(), QStringLiteral("1"));
    EXPECT_NE(Dialog::InstanceIfLoaded(), nullptr) << "OK stops at the bad field";
    EXPECT_EQ(Kxi_GetShapeTexture(model, shape), -1);
    d.CancelCmd_Click();
}

// The tile texture's paste record: its settings read once per file, and the repeat counts that
// keep the real size of the texture it replaces.
TEST_F(TextureSettings, TilePasteRecordAndRepeatCountsFromRealSizes) {
    const QString tileKtb = dir.filePath(QStringLiteral("tile910.ktb"));
    const QString previous = dir.filePath(QStringLiteral("floor1820.ktb"));
    const QString counts = dir.filePath(QStringLiteral("counts.ktb"));
    // The first value tells how the other two are meant: 1 for a real size, 0 for repeat counts.
    WriteKtb(tileKtb, SizeRecord(1, 910, 455));
    WriteKtb(previous, SizeRecord(1, 1820, 455));
    WriteKtb(counts, SizeRecord(0, 2, 2));
    // The tile file is shared state that outlasts a test, so it is emptied here at the start and
    // again at the end.
    QW_UICTL::SetTileTextureFile(QString());
    float h = -1, v = -1;
    EXPECT_FALSE(QW_UICTL::GetTileRepeat(previous, h, v)) << "no tile file";
    EXPECT_FALSE(QW_UICTL::TilePasteSettings().known);

    QW_UICTL::SetTileTextureFile(tileKtb);
    // The record keeps its real size in millimetres; the settings hand it on in the display unit,
    // and the repeat counts, a ratio of two real sizes, are the same in every unit.
    const struct {
        int32_t unit;
        float width, height;
    } units[] = {{KX_UNIT_MM, 910, 455}, {KX_UNIT_CM, 91, 45.5f}};
    // A failed ASSERT leaves the test in the middle of the loop. The destructor still runs then
    // and sets the unit back, so later tests do not find centimetres.
    struct BackToMillimetres {
        ~BackToMillimetres() { Kxi_SetUnit(KX_UNIT_MM); }
    } backToMillimetres;
    for (const auto& u : units) {
        SCOPED_TRACE(u.unit);
        ASSERT_EQ(Kxi_SetUnit(u.unit), 0);
        // Asked for again after each change of unit, as the values follow the unit: 910 by 455 mm
        // become 91 by 45.5 cm.
        const Pal_TexForm::KtbPasteSettings& s = QW_UICTL::TilePasteSettings();
        EXPECT_TRUE(s.known);
        EXPECT_EQ(s.sizeEntry, 1);
        EXPECT_FLOAT_EQ(s.hValue, u.width);
        EXPECT_FLOAT_EQ(s.vValue, u.height);
        h = v = -1;
        ASSERT_TRUE(QW_UICTL::GetTileRepeat(previous, h, v));
        // The replaced texture's size divided by the tile's: 1820 / 910 = 2 across and 455 / 455 =
        // 1 down.
        EXPECT_FLOAT_EQ(h, 2);
        EXPECT_FLOAT_EQ(v, 1);
    }
    EXPECT_FALSE(QW_UICTL::GetTileRepeat(counts, h, v)) << "repeat counts are no real size";
    EXPECT_FALSE(QW_UICTL::GetTileRepeat(brick, h, v)) << "no texture file";
    EXPECT_FALSE(QW_UICTL::GetTileRepeat(dir.filePath("gone.ktb"), h, v));
    // A plain picture as the tile file carries no settings.
    QW_UICTL::SetTileTextureFile(brick);
    EXPECT_FALSE(QW_UICTL::TilePasteSettings().known);
    EXPECT_FALSE(QW_UICTL::GetTileRepeat(previous, h, v));
    QW_UICTL::SetTileTextureFile(QString());
}

} // namespace

// A new texture file keeps the old texture's mapping; a target that does not exist or has no
// texture is refused and left as it was.
TEST_F(TextureSettings, ReplacingATextureFileKeepsTheMappingAndRefusesTargetsWithout) {
    // Groups count from 0, so the number of groups is itself the first invalid index; the shape
    // count serves the same way below. A face of -1 means the whole shape.
    const int32_t faces = Kxi_GetPrimitiveListNum(model, shape);
    struct Refused {
        const char* what;
        int32_t model, shape, face;
    } refused[] = {
        {"no model", -1, shape, -1},
        {"a shape past the last", model, Kxi_GetShapeNum(model), -1},
        {"a face past the last", model, shape, faces},
        {"a shape without a texture", model, shape, -1},
        {"a face without a texture", model, shape, 0},
    };
    // Compared after the loop: a refusal that came only after the new texture was made would raise
    // this number.
    const int32_t before = Kxi_GetMaxTextureNum();
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QW_MAIN::ReplaceShapeTexture(c.model, c.shape, c.face, tile), -1);
        EXPECT_LT(Kxi_GetShapeTexture(model, shape), 0);
        EXPECT_LT(Kxi_GetPrimitiveTexture(model, shape, 0), 0);
    }
    EXPECT_EQ(Kxi_GetMaxTextureNum(), before) << "no texture made for a refused target";

    TextureMapping m;
    m.method = 1;
    m.HDiv = 3;
    m.VDiv = 2;
    m.rotate = 0;
    Texture(brick, m);
    // The file changes and the mapping stays: method 1 with 3 by 2 repeats is read back below from
    // whichever texture the shape then has.
    EXPECT_GE(QW_MAIN::ReplaceShapeTexture(model, shape, -1, tile), 0);
    EXPECT_EQ(ShapeFile(), tile);
    TextureMapping now;
    QW_MAIN::GetTextureInfoRotated(Kxi_GetShapeTexture(model, shape), now);
    EXPECT_EQ(now.method, 1);
    EXPECT_FLOAT_EQ(now.HDiv, 3);
    EXPECT_FLOAT_EQ(now.VDiv, 2);
}

// The texture table handed to the floor plan lists each used file once, by its lowest texture;
// on this file system names that differ only in case are two files and both are listed.
TEST_F(TextureSettings, TheUsedTextureFilesListEachFileOnceAndKeepCaseApart) {
    const QString upper = dir.filePath(QStringLiteral("Brick.bmp"));
    // Brick.bmp holds the tile's picture under a name that differs from brick.bmp in one capital
    // letter.
    ASSERT_TRUE(QFile::copy(tile, upper));
    auto make = [](const QString& file) {
        return Kxi_CreateTexture(QFile::encodeName(file).constData());
    };
    // The variables are set from left to right, so a is made before again. Both are textures of
    // brick.bmp with numbers of their own, which gives the list a duplicate to merge.
    const int32_t a = make(brick), b = make(upper), again = make(brick), unused = make(tile);
    // This texture is put on no shape or face group, so its file must be missing from the list.
    ASSERT_GE(unused, 0);
    ASSERT_EQ(Kxi_SetShapeTexture(model, shape, a), 0);
    ASSERT_EQ(Kxi_SetPrimitiveTexture(model, shape, 0, b), 0);
    ASSERT_EQ(Kxi_SetPrimitiveTexture(model, shape, 1, again), 0);
    QStringList ours; // the window's own model may use textures of its own
    std::vector<int16_t> indexes;
    for (const CommandForm::UsedTexture& f : CommandForm::CollectUsedTextureFiles())
        if (f.Path.startsWith(dir.path())) {
            ours << f.Path;
            indexes.push_back(f.Index);
        }
    EXPECT_EQ(ours, (QStringList{brick, upper}));
    // A file two textures use is listed with the lower index.
    EXPECT_EQ(indexes, (std::vector<int16_t>{int16_t(a), int16_t(b)}));
}
