// The texture settings dialog's pages beside the mapping: special material values between the
// fields and the engine's texture records, the refraction presets and the reflection choice,
// the values a picked file brings, and the product information of a texture file.
#include "../ui/CloseWithTextTyped.h"
#include "../ui/MainWindowFixture.h"
#include "BoxShape.h"
#include "DialogFit.h"

#include "documents/QW_UTIL_materials.h"
#include "materials/FileSelectForm.h"
#include "materials/Tex_MainProForm.h"
#include "materials/TextureMapping.h"
#include "parts/MainWindow_parts.h"
#include "parts/CurrentSelection.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"

#include <kx3d/kx3d.h>
#include <qtforms/RunModal.h>
#include <texhandle/ktb_format.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

using namespace tessaline;
using namespace tessaline::Tex_MainProForm;
using tessaline::testing::ExpectControlsWhole;
using tessaline::testing::LoadedMainWindow;

namespace {

QString Bitmap(const QString& path) {
    QImage p(8, 8, QImage::Format_RGB888);
    p.fill(Qt::gray);
    EXPECT_TRUE(p.save(path, "BMP"));
    return path;
}

// A texture file with the given texts, price and records.
QString Texture(const QString& path, const std::vector<std::pair<int, std::string>>& texts,
                int32_t price = 0, const ktb::KtbRefInfo* refl = nullptr,
                const ktb::KtbSpecularInfo* specular = nullptr) {
    QImage p(8, 8, QImage::Format_RGB888);
    p.fill(Qt::gray);
    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    p.save(&bmp, "BMP");
    ktb::VocabularyValues values;
    for (const auto& [field, text] : texts)
        values.textsCp932[size_t(field)] = acp::Encode(text);
    values.price = price;
    if (refl)
        std::memcpy(values.reflection.data(), refl, sizeof *refl);
    if (specular)
        std::memcpy(values.specular.data(), specular, sizeof *specular);
    const std::string block = ktb::BuildVocabularyBlock(values, 1);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bmp.data());
    f.write(block.data(), qint64(block.size()));
    return path;
}

class TextureSpecial : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override {
        if (Dialog* d = Dialog::InstanceIfLoaded())
            d->UnloadWithMode(vbFormCode, false);
        CurrentSelection() = CurrentSelectionState{};
        LoadedMainWindow::TearDown();
    }

    // The dialog with no target: its pages keep the texts the form starts with.
    Dialog& Open() {
        Dialog& d = Dialog::Instance();
        d.Load();
        return d;
    }
    QString File(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    // A box with a texture of its own and another on its first face group, selected; `holdCoords`
    // gives the shape texture coordinates of its own first.
    void SelectBoxWithAFaceGroupTexture(bool holdCoords) {
        const testfiles::BoxShape box = testfiles::MakeBoxShape();
        const int32_t model = box.model, shape = box.shape;
        ASSERT_GE(Kxi_GetPrimitiveListNum(model, shape), 2);
        const int32_t whole = QW_UTIL::CreateTextureFromFile(Bitmap(File("whole.bmp")));
        const int32_t face = QW_UTIL::CreateTextureFromFile(Bitmap(File("face.bmp")));
        ASSERT_GE(std::min(whole, face), 0);
        ASSERT_EQ(Kxi_SetShapeTexture(model, shape, whole), 0);
        if (holdCoords) {
            ASSERT_EQ(Kxi_SetShapeHoldTCoord(model, shape), 0);
        }
        ASSERT_GE(Kxi_SetPrimitiveTexture(model, shape, 0, face), 0);
        if (holdCoords) {
            ASSERT_EQ(Kxi_ChkShapeHoldTCoord(model, shape), 1);
        }
        CurrentSelection().ShapeModel = model;
        CurrentSelection().ShapeNumber = shape;
    }
    QTemporaryDir dir_;
};

// The dialog keeps its designed 6795 x 4725 twips, and every control of every page, the size
// entry's panel as well as the repeat count's, lies inside it at no less than its own size.
TEST_F(TextureSpecial, TheDialogHasItsDesignedSizeAndHoldsItsControls) {
    SelectBoxWithAFaceGroupTexture(false);
    Dialog& d = Open();
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.size(), QSize(6795 / 15, 4725 / 15))
        << "laid out at " << d.minimumSizeHint().width() << " x " << d.minimumSizeHint().height();
    const auto showTab = [&](int tab) {
        d.MainTabStrip->setCurrentIndex(tab);
        Q_EMIT d.MainTabStrip->tabBarClicked(tab);
        QApplication::processEvents();
    };
    for (int sizeMode = 0; sizeMode < 2; ++sizeMode) {
        showTab(0);
        d.SizeModeOption(int16_t(sizeMode)).click();
        ASSERT_EQ(d.SizeEditPanel->isVisible(), sizeMode == 1);
        for (int tab = 0; tab < d.MainTabStrip->count(); ++tab) {
            showTab(tab);
            ExpectControlsWhole(d, "on tab " + std::to_string(tab) + " in size mode " +
                                       std::to_string(sizeMode));
        }
    }
}

// A tab chosen with the arrow keys shows the page of its tag, alone enabled, as a click does.
TEST_F(TextureSpecial, ATabChosenByTheKeysShowsItsPage) {
    ASSERT_NO_FATAL_FAILURE(SelectBoxWithAFaceGroupTexture(false));
    Dialog& d = Open();
    d.show();
    QApplication::processEvents();
    const struct {
        Qt::Key key;
        int16_t frame;
    } steps[] = {{Qt::Key_Right, 3}, {Qt::Key_Right, 1}, {Qt::Key_Right, 2},
                 {Qt::Key_Left, 1},  {Qt::Key_Left, 3},  {Qt::Key_Left, 0}};
    for (const auto& step : steps) {
        QTest::keyClick(d.MainTabStrip, step.key);
        EXPECT_EQ(d.TabFrames->currentWidget(), &d.TabFrame(step.frame))
            << "tab " << d.MainTabStrip->currentIndex();
        for (int16_t i : d.TabFrame.Indexes())
            EXPECT_EQ(d.TabFrame(i).isEnabled(), i == step.frame) << "frame " << i;
    }
    d.CancelCmd_Click();
}

// Reading and writing the engine's records: a transparency of 30 is an opacity of 70, a mean
// specular of 0.5 is brightness 50, a power of 0.305 is highlight 30, and a refraction below 1
// reads as 1; writing turns the colours grey.
TEST_F(TextureSpecial, EngineRecordsAndThePercentsOfThePages) {
    const int32_t t = QW_UTIL::CreateTextureFromFile(Bitmap(File("t.bmp")));
    ASSERT_GE(t, 0);
    const float specular[3] = {0.25f, 0.5f, 0.75f}, emission[3] = {0.1f, 0.1f, 0.1f};
    ASSERT_EQ(Kxi_SetTextureSpecularEmission(t, specular, emission, 0.305f), 0);
    ASSERT_EQ(Kxi_SetTextureTransRefInfo(t, 2, 70, 0.5, 15), 0);
    SpecialMaterialValues v = ReadSpecialValues(t);
    EXPECT_EQ((std::array<int32_t, 6>{v.kind, v.opacity, v.reflectance, v.brightness, v.highlight,
                                      v.emission}),
              (std::array<int32_t, 6>{2, 70, 15, 50, 30, 10}));
    EXPECT_DOUBLE_EQ(v.refraction, 1.0);

    v.brightness = 40;
    v.emission = 0;
    v.highlight = 75;
    WriteSpecularEmission(t, v);
    float s[3] = {}, e[3] = {}, power = 0;
    Kxi_GetTextureSpecularEmission(t, s, e, &power);
    EXPECT_EQ((std::array<float, 7>{s[0], s[1], s[2], e[0], e[1], e[2], power}),
              (std::array<float, 7>{0.4f, 0.4f, 0.4f, 0, 0, 0, 0.75f}));

    const struct {
        const char* text;
        int16_t preset;
    } presets[] = {{"1.00", 0}, {"1.33", 1}, {"1.52", 2}, {"2.42", 3}, {"1.5", 4}, {"1.330", 4}, {"", 4}};
    for (const auto& p : presets)
        EXPECT_EQ(GetRefractPresetIndex(QString::fromLatin1(p.text)), p.preset) << p.text;
}

// Every whole percent the pages write comes back as written, though the engine keeps it as a
// single-precision fraction (45 % is 0.449999988); a texture file's values read the same way.
TEST_F(TextureSpecial, EveryWholePercentWrittenReadsBackTheSame) {
    const int32_t t = QW_UTIL::CreateTextureFromFile(Bitmap(File("t.bmp")));
    ASSERT_GE(t, 0);
    std::vector<int> drifted;
    for (int percent = 0; percent <= 100; ++percent) {
        SpecialMaterialValues v;
        v.brightness = v.highlight = v.emission = percent;
        WriteSpecularEmission(t, v);
        const SpecialMaterialValues back = ReadSpecialValues(t);
        if (back.brightness != percent || back.highlight != percent || back.emission != percent)
            drifted.push_back(percent);
    }
    EXPECT_EQ(drifted, std::vector<int>{});

    Dialog& d = Open();
    const ktb::KtbRefInfo refl{1, 0, 1.0f, 0.0f};
    const ktb::KtbSpecularInfo specular{{0.45f, 0.45f, 0.45f}, {0.29f, 0.29f, 0.29f}, 0.57f};
    d.TakeFileSpecialValues(Texture(File("shine.ktb"), {}, 0, &refl, &specular), 2);
    EXPECT_EQ((QStringList{d.RefText(0).text(), d.RefText(1).text(), d.EmitText->text()}),
              (QStringList{"45", "57", "29"}));
}

// Opened on a part, the pages show no entry's values, and the reflection choice still follows
// what they hold: the standard one, its brightness and highlight fields locked.
TEST_F(TextureSpecial, APartOpensWithTheReflectionChoiceOfThePage) {
    CurrentSelection().SelectedPart = testfiles::MakeBoxShape().part;
    Dialog& d = Open();
    EXPECT_EQ(d.PrimitiveCombo->count(), 0);
    EXPECT_EQ((QStringList{d.RefText(0).text(), d.RefText(1).text()}), (QStringList{"20", "30"}));
    EXPECT_TRUE(d.ReflectOption(0).isChecked());
    EXPECT_FALSE(d.ReflectOption(1).isChecked());
    EXPECT_FALSE(d.RefText(0).isEnabled());
    EXPECT_FALSE(d.RefSlider(1).isEnabled());
    d.CancelCmd_Click();
}

// A shape that keeps texture coordinates of its own opens on its textured face group; its whole
// shape then still offers the special method, chosen, so that OK keeps those coordinates.
TEST_F(TextureSpecial, TheWholeShapeKeepsTheSpecialMethodWhenAFaceGroupOpensFirst) {
    ASSERT_NO_FATAL_FAILURE(SelectBoxWithAFaceGroupTexture(true));

    Dialog& d = Open();
    ASSERT_EQ(d.PrimitiveCombo->currentIndex(), 1) << "the textured face group first";
    EXPECT_EQ(d.filenameText->text(), QStringLiteral("face.bmp"));
    EXPECT_NE(d.MethodCombo->currentText(), QStringLiteral("特殊"));
    EXPECT_TRUE(d.filenameText->isEnabled());
    d.PrimitiveCombo->setCurrentIndex(0);
    d.PrimitiveCombo_Click();
    EXPECT_EQ(d.filenameText->text(), QStringLiteral("whole.bmp"));
    EXPECT_EQ(d.MethodCombo->currentText(), QStringLiteral("特殊"));
    EXPECT_FALSE(d.filenameText->isEnabled()) << "the mapping controls are off";
    EXPECT_FALSE(d.HDivText->isEnabled());
    // Their captions with them; the paste target's and the method's stay.
    const auto caption = [&d](const QWidget* control) {
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->buddy() == control)
                return l;
        return static_cast<QLabel*>(nullptr);
    };
    for (const QWidget* off : {static_cast<QWidget*>(d.filenameText), static_cast<QWidget*>(d.DirectionCombo),
                               static_cast<QWidget*>(d.RotateCombo), static_cast<QWidget*>(d.ReverseCombo),
                               static_cast<QWidget*>(d.HDivText), static_cast<QWidget*>(d.OffsetXText)}) {
        ASSERT_TRUE(caption(off)) << off->objectName().toStdString();
        EXPECT_FALSE(caption(off)->isEnabled()) << off->objectName().toStdString();
    }
    EXPECT_TRUE(caption(d.MethodCombo)->isEnabled());
    EXPECT_TRUE(caption(d.PrimitiveCombo)->isEnabled());
    // Back on the face group, the captions come back; the offsets' follow the size mode.
    d.PrimitiveCombo->setCurrentIndex(1);
    d.PrimitiveCombo_Click();
    EXPECT_TRUE(caption(d.filenameText)->isEnabled());
    d.SizeModeOption(0).click();
    EXPECT_FALSE(caption(d.OffsetYText)->isEnabled());
    d.SizeModeOption(1).click();
    EXPECT_TRUE(caption(d.OffsetYText)->isEnabled());
    d.CancelCmd_Click();
}

// A texture whose picture is gone when the dialog opens comes off its own entry only: the whole
// shape and the other face group keep theirs, the dialog shows the next textured face group, and
// Cancel brings the removed texture back from the opening backup.
TEST_F(TextureSpecial, APictureGoneAtOpeningTakesOffOnlyItsOwnEntrysTexture) {
    const testfiles::BoxShape box = testfiles::MakeBoxShape();
    const int32_t model = box.model, shape = box.shape;
    ASSERT_GE(Kxi_GetPrimitiveListNum(model, shape), 2);
    const int32_t whole = QW_UTIL::CreateTextureFromFile(Bitmap(File("whole.bmp")));
    const QString gonePath = Bitmap(File("gone.bmp"));
    const int32_t gone = QW_UTIL::CreateTextureFromFile(gonePath);
    const int32_t kept = QW_UTIL::CreateTextureFromFile(Bitmap(File("kept.bmp")));
    ASSERT_GE(std::min({whole, gone, kept}), 0);
    ASSERT_EQ(Kxi_SetShapeTexture(model, shape, whole), 0);
    ASSERT_GE(Kxi_SetPrimitiveTexture(model, shape, 0, gone), 0);
    ASSERT_GE(Kxi_SetPrimitiveTexture(model, shape, 1, kept), 0);
    ASSERT_TRUE(QFile::remove(gonePath));
    CurrentSelection().ShapeModel = model;
    CurrentSelection().ShapeNumber = shape;

    Dialog& d = Open();
    EXPECT_EQ(Kxi_GetPrimitiveTexture(model, shape, 0), -1) << "the texture without its picture";
    EXPECT_EQ(Kxi_GetPrimitiveTexture(model, shape, 1), kept);
    EXPECT_EQ(Kxi_GetShapeTexture(model, shape), whole);
    EXPECT_EQ(d.PrimitiveCombo->currentIndex(), 2) << "the next textured face group is shown";
    EXPECT_EQ(d.filenameText->text(), QStringLiteral("kept.bmp"));
    d.CancelCmd_Click();
    EXPECT_EQ(Kxi_GetPrimitiveTexture(model, shape, 0), gone) << "Cancel gives the shape back";
    EXPECT_EQ(Kxi_GetShapeTexture(model, shape), whole);
}

// Pictures are fitted into the preview's whole box by their own proportions, also after an
// entry without a texture has reset the page: a wide picture, the whole shape without one, then
// a tall picture fills the box's height.
TEST_F(TextureSpecial, ThePreviewBoxStaysWholeAfterAReset) {
    const auto picture = [this](const char* name, int w, int h) {
        QImage p(w, h, QImage::Format_RGB888);
        p.fill(Qt::gray);
        const QString path = File(name);
        EXPECT_TRUE(p.save(path, "BMP"));
        return QW_UTIL::CreateTextureFromFile(path);
    };
    const testfiles::BoxShape box = testfiles::MakeBoxShape();
    const int32_t model = box.model, shape = box.shape;
    ASSERT_GE(Kxi_GetPrimitiveListNum(model, shape), 2);
    const int32_t wide = picture("wide.bmp", 64, 32), tall = picture("tall.bmp", 32, 64);
    ASSERT_GE(std::min(wide, tall), 0);
    ASSERT_GE(Kxi_SetPrimitiveTexture(model, shape, 0, wide), 0);
    ASSERT_GE(Kxi_SetPrimitiveTexture(model, shape, 1, tall), 0);
    CurrentSelection().ShapeModel = model;
    CurrentSelection().ShapeNumber = shape;

    Dialog& d = Open();
    const QRect frame = d.TextureImage->parentWidget()->rect();
    ASSERT_EQ(d.PrimitiveCombo->currentIndex(), 1);
    EXPECT_EQ(d.TextureImage->geometry(),
              QRect(0, frame.height() / 4, frame.width(), frame.height() / 2));
    const auto choose = [&d](int entry) {
        d.PrimitiveCombo->setCurrentIndex(entry);
        d.PrimitiveCombo_Click();
        return d.TextureImage->geometry();
    };
    choose(0); // the whole shape has no texture: the page is reset
    EXPECT_EQ(choose(2), QRect(frame.width() / 4, 0, frame.width() / 2, frame.height()));
    EXPECT_EQ(choose(1), QRect(0, frame.height() / 4, frame.width(), frame.height() / 2));
    d.CancelCmd_Click();
}

// OK checks the size fields and leaves them holding the plain number it takes; a texture file
// that is not there then stops it with the file's path on the message's second line.
TEST_F(TextureSpecial, OkLeavesTheSizesAsPlainNumbersAndStopsOnAMissingFile) {
    Shell().UnitFormat = QStringLiteral("####0.0");
    Shell().UnitStep = 0.1f;
    const testfiles::BoxShape box = testfiles::MakeBoxShape();
    const int32_t texture = QW_UTIL::CreateTextureFromFile(Bitmap(File("brick.bmp")));
    ASSERT_GE(texture, 0);
    ASSERT_EQ(Kxi_SetShapeTexture(box.model, box.shape, texture), 0);
    CurrentSelection().ShapeModel = box.model;
    CurrentSelection().ShapeNumber = box.shape;
    std::vector<std::string> asked;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        asked.push_back(r.text);
        return platform::IDOK;
    });
    Dialog& d = Open();
    ASSERT_EQ(d.PrimitiveCombo->currentIndex(), 0);
    d.SizeModeOption(1).setChecked(true);
    d.SizeModeOption_Click(1);
    d.WidthText->setText(QStringLiteral("300"));
    d.HeightText->setText(QStringLiteral("250.5"));
    d.filenameText->setText(QStringLiteral("gone.bmp"));
    d.OKCmd_Click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "テクスチャファイルが見つかりません。[参照]を押して選択し直してください。\n" +
                            File("gone.bmp").toStdString());
    EXPECT_EQ((QStringList{d.WidthText->text(), d.HeightText->text()}),
              (QStringList{"300", "250.5"}));
    EXPECT_TRUE(Dialog::InstanceIfLoaded()) << "the dialog stays open";
    d.CancelCmd_Click();
}

// The pages' fields: stored as the entry's values, refraction formatted and its preset chosen,
// the standard reflection choice putting 20 and 30 back.
TEST_F(TextureSpecial, FieldsChecksPresetsAndTheReflectionChoice) {
    std::vector<std::string> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return platform::IDOK;
    });
    Dialog& d = Open();
    EXPECT_EQ(d.TransText->text(), QStringLiteral("0"));
    EXPECT_EQ(d.RefText(0).text(), QStringLiteral("20"));
    EXPECT_EQ(d.MainTabStrip->count(), 4);
    EXPECT_EQ(d.MainTabStrip->tabText(1), QStringLiteral("反射/発光"));
    d.ShowPage(3);
    EXPECT_TRUE(d.TabFrame(3).isEnabled());
    EXPECT_FALSE(d.TabFrame(0).isEnabled());

    const struct {
        const char* typed;
        const char* shown;
        int preset;
        bool warned;
    } refraction[] = {{"1.333", "1.33", 1, false}, {"0.5", "1.00", 0, true}, {"5", "5.00", 4, false}};
    for (const auto& r : refraction) {
        boxes.clear();
        d.RefractText->setText(QString::fromLatin1(r.typed));
        d.CheckSpecialField(d.RefractText);
        EXPECT_EQ(d.RefractText->text(), QString::fromLatin1(r.shown)) << r.typed;
        EXPECT_EQ(d.RefractCombo->currentIndex(), r.preset) << r.typed;
        EXPECT_EQ(!boxes.empty(), r.warned) << r.typed;
    }
    d.RefractCombo->setCurrentIndex(2);
    d.RefractCombo_Click();
    EXPECT_EQ(d.RefractText->text(), QStringLiteral("1.52"));
    d.RefractCombo->setCurrentIndex(4);
    d.RefractCombo_Click();
    EXPECT_EQ(d.RefractText->text(), QStringLiteral("1.52")) << "その他 leaves the field";

    d.TransText->setText(QStringLiteral("30"));
    d.CheckSpecialField(d.TransText);
    EXPECT_EQ(d.TransSlider->value(), 30);
    d.ReflectText->setText(QStringLiteral("0"));
    d.RefText(0).setText(QStringLiteral("45"));
    d.RefText(1).setText(QStringLiteral("60"));
    d.ReflectOption(0).click();
    EXPECT_EQ(d.RefText(0).text(), QStringLiteral("20"));
    EXPECT_EQ(d.RefText(1).text(), QStringLiteral("30"));
    EXPECT_EQ((std::array<int, 2>{d.RefSlider(0).value(), d.RefSlider(1).value()}),
              (std::array<int, 2>{20, 30}));
    EXPECT_FALSE(d.RefText(0).isEnabled());
    EXPECT_FALSE(d.RefSlider(1).isEnabled());
    d.StoreSpecialValues();
    ASSERT_EQ(d.SpecialValues().size(), 1u);
    const SpecialMaterialValues& v = d.SpecialValues()[0];
    EXPECT_EQ((std::array<int32_t, 4>{v.opacity, v.kind, v.brightness, v.highlight}),
              (std::array<int32_t, 4>{70, 1, 20, 30}));
    EXPECT_DOUBLE_EQ(v.refraction, 1.52);
    d.ReflectText->setText(QStringLiteral("5"));
    d.StoreSpecialValues();
    EXPECT_EQ(d.SpecialValues()[0].kind, 2) << "any mirror reflectance is a mirror";

    d.RefText(1).setText(QStringLiteral("31"));
    d.UpdateReflectOption();
    EXPECT_TRUE(d.ReflectOption(1).isChecked());
    EXPECT_TRUE(d.RefText(0).isEnabled());
    // The user's slider writes its field without a check.
    d.EmitSlider->setValue(42);
    EXPECT_EQ(d.EmitText->text(), QStringLiteral("42"));
}

// A picked file brings its values: a plain picture the defaults, a texture file its records.
TEST_F(TextureSpecial, APickedFileBringsItsValues) {
    Dialog& d = Open();
    d.TransText->setText(QStringLiteral("55"));
    d.TakeFileSpecialValues(Bitmap(File("plain.bmp")), 3);
    EXPECT_EQ((QStringList{d.TransText->text(), d.RefractText->text(), d.ReflectText->text(),
                           d.RefText(0).text(), d.RefText(1).text(), d.EmitText->text()}),
              (QStringList{"0", "1.00", "0", "20", "30", "0"}));
    EXPECT_EQ(d.RefractCombo->currentIndex(), 0);
    EXPECT_TRUE(d.ReflectOption(0).isChecked());

    const ktb::KtbRefInfo refl{2, 40, 1.33f, 25.0f};
    const ktb::KtbSpecularInfo specular{{0.6f, 0.6f, 0.6f}, {0.1f, 0.1f, 0.1f}, 0.5f};
    d.TakeFileSpecialValues(Texture(File("glass.ktb"), {}, 0, &refl, &specular), 2);
    EXPECT_EQ((QStringList{d.TransText->text(), d.RefractText->text(), d.ReflectText->text(),
                           d.RefText(0).text(), d.RefText(1).text(), d.EmitText->text()}),
              (QStringList{"40", "1.33", "25", "60", "50", "10"}));
    EXPECT_EQ(d.RefractCombo->currentIndex(), 1);
    EXPECT_TRUE(d.ReflectOption(1).isChecked());
    EXPECT_EQ(d.TransSlider->value(), 40);
}

// The product page: names and remarks appended with a blank, the price with thousands
// separators and its unit, the sizes joined as the catalogue writes them.
TEST_F(TextureSpecial, ProductInformationOfATextureFile) {
    Dialog& d = Open();
    d.ShowPage(2);
    const struct {
        const char* file;
        std::vector<std::pair<int, std::string>> texts;
        int32_t price;
        const char* name;
        const char* remarks;
        const char* size;
        const char* price_;
    } cases[] = {
        {"a.ktb", {{ktb::kTextSeries, "ABC"}, {ktb::kTextProductName, "XYZ"}, {ktb::kTextFeatures, "F"},
                   {ktb::kTextRemarks, "R"}, {ktb::kTextSizeD, "12"}, {ktb::kTextSizeT, "1820"},
                   {ktb::kTextSizeW, "303"}, {ktb::kTextMaker, " Acme "}},
         12000, "ABC XYZ", "F R", "厚さ12×縦1820×横303", "12,000円"},
        {"b.ktb", {{ktb::kTextSeries, "ABC"}, {ktb::kTextSizeD, "12"}}, 0, "ABC", "", "厚さ12×", "円"},
        {"c.ktb", {{ktb::kTextProductName, "XYZ"}, {ktb::kTextSizeW, "303"}, {ktb::kTextPriceUnit, "ドル"}},
         5, "XYZ", "", "横303", "5ドル"},
        {"d.ktb", {{ktb::kTextSizeT, "1820"}, {ktb::kTextSizeW, "303"}}, 0, "", "", "縦1820×横303", "円"},
    };
    for (const auto& c : cases) {
        d.ShowProductInfo(Texture(File(c.file), c.texts, c.price));
        EXPECT_EQ(d.product.name, QString::fromUtf8(c.name)) << c.file;
        EXPECT_EQ(d.product.remarks, QString::fromUtf8(c.remarks)) << c.file;
        EXPECT_EQ(d.product.size, QString::fromUtf8(c.size)) << c.file;
        EXPECT_EQ(d.product.price + d.product.priceUnit, QString::fromUtf8(c.price_)) << c.file;
        EXPECT_TRUE(d.RemoveCmd->isEnabled());
    }
    d.ShowProductInfo(File("a.ktb"));
    EXPECT_TRUE(d.GoCGICmd->isEnabled());
    EXPECT_TRUE(d.AttrList->toPlainText().startsWith(QStringLiteral("メーカー名：\n　 Acme \n名称：\n　ABC XYZ")));
    d.filenameText->setText(QStringLiteral("a.ktb"));
    d.product.modelNumber = QStringLiteral(" N1 ");
    EXPECT_EQ(ProductPageAddress(QStringLiteral("http://127.0.0.1/p"), d.product, d.filenameText->text()),
              QStringLiteral("http://127.0.0.1/p?maker=Acme&number=N1&pg=Tessaline_3d&pn=a"));
    // Only blanks are trimmed: a full-width space around the maker is part of its name.
    TextureProductInfo kept = d.product;
    kept.maker = QStringLiteral(" 　Acme ");
    EXPECT_EQ(ProductPageAddress(QString(), kept, QStringLiteral("a.ktb")),
              QStringLiteral("?maker=") + QW_UTIL::UrlEncode(QStringLiteral("　Acme")) +
                  QStringLiteral("&number=N1&pg=Tessaline_3d&pn=a"));

    // An empty path empties everything but the unit; a file that is no texture shows empty labels.
    d.ShowProductInfo(File("c.ktb"));
    d.ShowProductInfo(QString());
    EXPECT_EQ(d.product.priceUnit, QStringLiteral("ドル"));
    EXPECT_TRUE(d.product.maker.isEmpty() && d.product.name.isEmpty() && d.product.size.isEmpty());
    EXPECT_FALSE(d.RemoveCmd->isEnabled());
    EXPECT_FALSE(d.GoCGICmd->isEnabled());
    d.ShowProductInfo(Bitmap(File("plain.bmp")));
    EXPECT_TRUE(d.RemoveCmd->isEnabled());
    EXPECT_FALSE(d.GoCGICmd->isEnabled());
    EXPECT_EQ(ProductText(d.product),
              QStringLiteral("メーカー名：\r\n　\r\n名称：\r\n　\r\n型番：\r\n　\r\n色：\r\n　\r\n価格：\r\n"
                             "　ドル\r\nサイズ：\r\n　\r\n備考：\r\n　"));
}

// Choosing another entry forgets the product of the one shown before, all but its unit: a
// texture whose file is gone leaves no maker behind for the product page.
TEST_F(TextureSpecial, AnotherEntryForgetsTheProductShownBefore) {
    const testfiles::BoxShape box = testfiles::MakeBoxShape();
    const QString gone = Texture(File("gone.ktb"), {{ktb::kTextMaker, "Gone"}});
    const int32_t whole = QW_UTIL::CreateTextureFromFile(gone);
    const int32_t face = QW_UTIL::CreateTextureFromFile(
        Texture(File("face.ktb"), {{ktb::kTextMaker, "Acme"}, {ktb::kTextPriceUnit, "ドル"}}));
    ASSERT_GE(std::min(whole, face), 0);
    ASSERT_EQ(Kxi_SetShapeTexture(box.model, box.shape, whole), 0);
    ASSERT_GE(Kxi_SetPrimitiveTexture(box.model, box.shape, 0, face), 0);
    CurrentSelection().ShapeModel = box.model;
    CurrentSelection().ShapeNumber = box.shape;
    ASSERT_TRUE(QFile::remove(gone));

    Dialog& d = Open();
    ASSERT_EQ(d.PrimitiveCombo->currentIndex(), 1);
    ASSERT_EQ(d.product.maker, QStringLiteral("Acme"));
    d.PrimitiveCombo->setCurrentIndex(0);
    d.PrimitiveCombo_Click();
    EXPECT_TRUE(d.filenameText->text().isEmpty()) << "the whole shape's file is gone";
    EXPECT_TRUE(d.product.maker.isEmpty()) << "the face group's maker outlived the entry";
    EXPECT_EQ(d.product.priceUnit, QStringLiteral("ドル"));
    d.CancelCmd_Click();
}

// Restore puts the product information of the first showing back with the mapping, after a
// Preview of another file had shown that file's.
TEST_F(TextureSpecial, RestoreBringsBackTheProductShownFirst) {
    const testfiles::BoxShape box = testfiles::MakeBoxShape();
    const int32_t face = QW_UTIL::CreateTextureFromFile(Texture(File("first.ktb"), {{ktb::kTextMaker, "Acme"}}));
    ASSERT_GE(face, 0);
    ASSERT_GE(Kxi_SetPrimitiveTexture(box.model, box.shape, 0, face), 0);
    Texture(File("other.ktb"), {{ktb::kTextMaker, "Other"}});
    CurrentSelection().ShapeModel = box.model;
    CurrentSelection().ShapeNumber = box.shape;

    Dialog& d = Open();
    ASSERT_EQ(d.PrimitiveCombo->currentIndex(), 1);
    const QString first = d.AttrList->toPlainText();
    ASSERT_TRUE(first.contains(QStringLiteral("Acme"))) << first.toStdString();
    d.filenameText->setText(File("other.ktb"));
    d.PreviewCmd->click();
    ASSERT_TRUE(d.AttrList->toPlainText().contains(QStringLiteral("Other")));
    d.RestoreCmd->click();
    EXPECT_EQ(d.filenameText->text(), QStringLiteral("first.ktb"));
    EXPECT_EQ(d.AttrList->toPlainText(), first);
    d.CancelCmd_Click();
}

// The name label shows a texture's name without its extension, cut to its first 14 characters
// followed by "..." when longer; a character beyond the basic plane counts as one and stays whole.
TEST_F(TextureSpecial, TheNameLabelKeepsFourteenWholeCharacters) {
    const QString thirteen = QStringLiteral("あいうえおかきくけこさしす");
    const QString rare = QString::fromUcs4(U"\U00020BB7", 1);
    const struct {
        QString name, shown;
    } rows[] = {
        {thirteen + u'せ', thirteen + u'せ'},
        {thirteen + QStringLiteral("せそ"), thirteen + QStringLiteral("せ...")},
        {thirteen + rare, thirteen + rare},
        {thirteen + rare + u'そ', thirteen + rare + QStringLiteral("...")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const testfiles::BoxShape box = testfiles::MakeBoxShape();
        const int32_t face =
            QW_UTIL::CreateTextureFromFile(Bitmap(dir_.filePath(row.name + QStringLiteral(".bmp"))));
        ASSERT_GE(face, 0);
        ASSERT_GE(Kxi_SetPrimitiveTexture(box.model, box.shape, 0, face), 0);
        CurrentSelection() = CurrentSelectionState{};
        CurrentSelection().ShapeModel = box.model;
        CurrentSelection().ShapeNumber = box.shape;
        Dialog& d = Open();
        ASSERT_EQ(d.PrimitiveCombo->currentIndex(), 1);
        EXPECT_EQ(d.TexNameLabel->text(), row.shown);
        d.CancelCmd_Click();
    }
}

// Restore shows the special-material values an entry was first shown with; where the pages never
// showed an entry's values (a part, or nothing selected) they keep what was typed on them.
TEST_F(TextureSpecial, RestoreShowsTheFirstShownSpecialValuesOrKeepsThePages) {
    enum class Target { None, Part, Shape };
    const struct {
        Target target;
        bool keepsTyped;
    } rows[] = {{Target::None, true}, {Target::Part, true}, {Target::Shape, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.target));
        CurrentSelection() = CurrentSelectionState{};
        if (row.target == Target::Part)
            CurrentSelection().SelectedPart = testfiles::MakeBoxShape().part;
        if (row.target == Target::Shape)
            SelectBoxWithAFaceGroupTexture(false);
        Dialog& d = Open();
        QLineEdit* const fields[] = {d.TransText, d.RefractText, d.ReflectText, d.EmitText};
        const QStringList typed = {QStringLiteral("40"), QStringLiteral("2.00"),
                                   QStringLiteral("25"), QStringLiteral("15")};
        QStringList opening;
        for (QLineEdit* f : fields)
            opening << f->text();
        ASSERT_NE(opening, typed);
        for (qsizetype i = 0; i < typed.size(); ++i)
            fields[i]->setText(typed[i]);
        d.RestoreCmd_Click();
        QStringList shown;
        for (QLineEdit* f : fields)
            shown << f->text();
        EXPECT_EQ(shown, row.keepsTyped ? typed : opening);
        d.CancelCmd_Click();
    }
}

// The whole shape without a texture of its own resets the mapping page, and the reset runs the
// rules of the method it sets: the sticker box follows a black-is-transparent box that a face
// group's texture left ticked.
TEST_F(TextureSpecial, TheResetOfTheMappingPageRunsTheMethodRules) {
    const testfiles::BoxShape box = testfiles::MakeBoxShape();
    const int32_t face = QW_UTIL::CreateTextureFromFile(Bitmap(File("face.bmp")));
    ASSERT_GE(face, 0);
    TextureMapping black;
    black.modulation = 1 + 2;
    QW_MAIN::SetTextureInfoRotated(face, black);
    ASSERT_GE(Kxi_SetPrimitiveTexture(box.model, box.shape, 0, face), 0);
    ASSERT_LT(Kxi_GetShapeTexture(box.model, box.shape), 0);
    CurrentSelection().ShapeModel = box.model;
    CurrentSelection().ShapeNumber = box.shape;

    Dialog& d = Open();
    ASSERT_EQ(d.PrimitiveCombo->currentIndex(), 1);
    ASSERT_TRUE(d.TransparencyCheck->isChecked());
    ASSERT_TRUE(d.SealCheck->isEnabled());
    d.PrimitiveCombo->setCurrentIndex(0);
    d.PrimitiveCombo_Click();
    EXPECT_TRUE(d.filenameText->text().isEmpty()) << "the whole shape has no texture";
    EXPECT_TRUE(d.TransparencyCheck->isChecked()) << "the reset keeps the check boxes";
    EXPECT_TRUE(d.SealCheck->isEnabled());
    EXPECT_TRUE(d.DirectionCombo->isEnabled());
    EXPECT_TRUE(d.SizeModeOption(1).isEnabled());
    d.CancelCmd_Click();
}

// The texture settings of the attribute menu end a shape creation chosen from the menu and not
// yet placed, as the colour and property settings beside it do.
TEST_F(TextureSpecial, TheAttributeMenuEndsAPendingShapeCreation) {
    const testfiles::BoxShape box = testfiles::MakeBoxShape();
    CurrentSelection().ShapeModel = box.model;
    CurrentSelection().ShapeNumber = box.shape;
    SetModelCreateIndex(3);
    int shown = 0;
    ui::ScopedModalRunner cancel([&](QDialog& dialog) {
        ++shown;
        dynamic_cast<Dialog&>(dialog).CancelCmd->click();
        return 0;
    });
    MainWindow::EditAttributeSubMenu_Click(1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(CurrentSelection().ModelCreateIndex, -1);
}

// The note of the transparency page is its three lines joined by CR LF.
TEST_F(TextureSpecial, TheTransparencyPageCarriesItsNote) {
    Dialog& d = Open();
    EXPECT_EQ(d.ReflectCommentLabel->text(),
              QStringLiteral("※透明の設定は、レンダリング時のみ有効です。\r\n"
                             "※鏡面の設定は、フォンシェーディングを有効に\r\n"
                             "　している時と、レンダリング時のみ有効です。"));
    d.CancelCmd_Click();
}

// A field's check runs when the user leaves the field, not when the dialog goes with the text in
// it: the close box and Escape warn of nothing; a click on Cancel leaves the field first.
TEST_F(TextureSpecial, ClosingTheDialogIsNoLeavingOfAField) {
    using tessaline::testing::CloseBy;
    struct Row {
        const char* field;
        const char* typed;
        CloseBy how;
        size_t warnings;
    };
    const Row rows[] = {
        {"TransText", "150", CloseBy::CloseBox, 0},    {"TransText", "150", CloseBy::Escape, 0},
        {"TransText", "150", CloseBy::CancelClick, 1}, {"RefractText", "0.5", CloseBy::CloseBox, 0},
        {"RefractText", "0.5", CloseBy::Escape, 0},    {"HDivText", "abc", CloseBy::CloseBox, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + r.typed + " " + CloseByName(r.how));
        ASSERT_NO_FATAL_FAILURE(SelectBoxWithAFaceGroupTexture(false));
        size_t warnings = 0;
        platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest&) {
            ++warnings;
            return platform::IDOK;
        });
        Dialog& d = Open();
        auto* box = d.findChild<QLineEdit*>(QString::fromLatin1(r.field));
        ASSERT_NE(box, nullptr);
        for (int16_t page : d.TabFrame.Indexes())
            if (d.TabFrame(page).isAncestorOf(box))
                d.ShowPage(page);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        tessaline::testing::TypeAndClose(d, *box, QString::fromLatin1(r.typed), r.how, *d.CancelCmd);
        EXPECT_EQ(Dialog::InstanceIfLoaded(), nullptr);
        EXPECT_EQ(warnings, r.warnings);
    }
}

} // namespace
