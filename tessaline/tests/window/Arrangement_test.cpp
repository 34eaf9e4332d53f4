// The image arrangement on the real window: the navigation entry shows the arrangement palette,
// 320 x 240 pixels are typed, the start button renders the sample room and previews it, and the
// preview's save button writes a 320 x 240 PNG through the save dialog; then a timescale path
// made from the path menu is kept by the timeline's OK.
#include "RealWindow.h"

#include "animation/ScheduleForm.h"
#include "materials/NaviModes.h"
#include "shell/MainWindow_menus.h"
#include "output/ArrangePaletteControl.h"
#include "output/ILPreviewDialog.h"
#include "shell/MainWindow_controls.h"
#include "shell/globals.h"
#include "ui/PictureButton.h"

#include <controls/CMB3DCR3.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>

#include <gtest/gtest.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace tessaline;

namespace {

void Type(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setModified(true);
    emit box->editingFinished();
}

TEST(ArrangementWindow, ThePaletteRendersAtTheChosenSizeAndThePreviewSavesAPng) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);

    MainWindow::Mai_SelectNavi(QStringLiteral("IMAG_ARNG"), false);
    QApplication::processEvents();
    EXPECT_EQ(PaletteType, 14);
    ArrangePaletteControl* palette = MainWindow::Controls().ArrangePalette;
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisibleTo(palette->window()));
    ASSERT_FALSE(palette->Groups.empty()) << "arrange.ini is read";

    palette->SizeOptionCombo(0).ChooseEntry(1); // by pixels
    palette->SizeByPixelCombo->ChooseEntry(8);  // typed
    EXPECT_FALSE(palette->WidthText->isReadOnly());
    // The lock of the preset chosen before keeps the pane's ratio; it is taken off.
    if (palette->FixedAspectRatioCheck->isChecked())
        palette->FixedAspectRatioCheck->click();
    EXPECT_FALSE(palette->Size.FixedAspectRatio());
    Type(palette->WidthText, QStringLiteral("320"));
    Type(palette->HeightText, QStringLiteral("240"));
    EXPECT_EQ(palette->Size.PixelX(), 320);
    EXPECT_EQ(palette->Size.PixelY(), 240);

    QTemporaryDir out;
    const QString png = out.filePath(QStringLiteral("arranged.png"));
    int previews = 0;
    QSize shown;
    tltest::MessageBoxScript boxes({1});
    ui::ScopedCommonDialogResponder save([&](const ui::CommonDialogRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("画像出力"));
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.paths = {png};
        reply.filterIndex = 3;
        return reply;
    });
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* preview = dynamic_cast<ILPreviewDialog*>(&d);
        if (!preview)
            return 0;
        ++previews;
        shown = QImage(preview->ImagePath()).size();
        preview->OutputImageButton_Click();
        preview->CancelButton_Click();
        return 0;
    });
    palette->ArrangeStartBtn->ClickOnImage();
    QApplication::processEvents();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(shown, QSize(320, 240));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "画像を保存しました");
    QImageReader reader(png);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    EXPECT_EQ(reader.size(), QSize(320, 240));

    // Then a timescale path from the path menu, kept by the timeline's OK.
    const int32_t paths = Kxi_GetPathNum();
    MenuItem& create = MainWindow::Menu(QStringLiteral("LeadMenu"), 1);
    ASSERT_TRUE(create.Enabled());
    create.Action()->trigger();
    ScheduleForm* timeline = ScheduleForm::InstanceIfLoaded();
    ASSERT_NE(timeline, nullptr);
    timeline->OKCmd->click();
    QApplication::processEvents();
    EXPECT_EQ(Kxi_GetPathNum(), paths + 1);
    e2e::QuitRealWindow();
}

} // namespace
