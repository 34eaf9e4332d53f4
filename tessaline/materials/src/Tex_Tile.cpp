/*
 * Runs a slider that picks a texture preset size, index 0 to 8, and keeps its thumb, tool tips and
 * floating caption in step. The current index, the drag flag and the grab offset live in
 * Materials().TileSlider. Dragging and the step functions go through ApplySizeIndex, which also
 * hands the size to the palette and refreshes the texture list, while SetSizeIndex changes only
 * the slider's own display. SliderMouseMove has no effect until SliderMouseDown has started a
 * drag, and SliderMouseUp ends it.
 */
#include "materials/Tex_Tile.h"

#include "materials/DropRequests.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/pictures.h"

#include <controls/ImageControl.h>
#include <qtforms/PictureBox.h>

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace tessaline::Tex_Tile {

namespace {
// The screen's twips per pixel across.
constexpr float kTwipsPerPixel = 15.0f;

// Halves to even, as the pointer arithmetic of the control rounds.
int Round(double v) {
    return static_cast<int>(std::nearbyint(v));
}

QString PresetCaption(int16_t index) {
    const QStringList entries = Pal_TexForm::SizeCaptions();
    return index >= 0 && index < entries.size() ? entries[index] : QString();
}

void MoveThumb(int16_t index) {
    if (ImageControl* thumb = MainWindow::Controls().TexSliderImage)
        thumb->move(ThumbLeft(index), thumb->y());
    SetTileToolTips(PresetCaption(index));
    SetTipCaption(PresetCaption(index));
}

void ShowTip(bool on) {
    if (PictureBox* tip = MainWindow::Controls().TexTileTipBase) {
        tip->setVisible(on);
        if (on)
            tip->raise();
    }
}
} // namespace

State& TileState() {
    return Materials().TileSlider;
}

// Turns the thumb's left edge, held to 16..56, into an index, five pixels to a step with the
// highest index at the left. 16 gives 8, 33 gives 8 - 17 / 5 = 5 and 56 gives 0, so the result
// stays within 0..8.
int16_t IndexAtPosition(int position) {
    position = std::clamp(position, 16, 56);
    return static_cast<int16_t>(8 - (position - 16) / 5);
}

// Shows a size without applying it: Pal_SizeIndex and the dropped texture are left alone. The
// controls are shown and enabled even when the index is unchanged. An index above 8 is ignored
// altogether, and a negative one is stored as 0.
void SetSizeIndex(int16_t index) {
    if (index > 8)
        return;
    MainWindowControls& c = MainWindow::Controls();
    if (c.TexTileImage)
        c.TexTileImage->show();
    for (QWidget* w : {static_cast<QWidget*>(c.TexSliderImage), static_cast<QWidget*>(c.TexTileLeftImage),
                       static_cast<QWidget*>(c.TexTileRightImage)})
        if (w)
            w->setEnabled(true);
    State& s = TileState();
    if (index == s.SizeIndex)
        return;
    s.SizeIndex = std::max<int16_t>(index, 0);
    MoveThumb(s.SizeIndex);
}

// There is no lower check, so callers must pass 0 or more; IndexAtPosition and StepSizeDown both
// keep to that.
void ApplySizeIndex(int16_t index) {
    State& s = TileState();
    if (index > 8 || index == s.SizeIndex)
        return;
    s.SizeIndex = index;
    MoveThumb(index);
    // When the palette already holds this size, the resize and the list update are skipped.
    if (Materials().Pal_SizeIndex != index) {
        Materials().Pal_SizeIndex = index;
        if (materials::DropRequestsTable().ResizeDroppedTexture)
            materials::DropRequestsTable().ResizeDroppedTexture();
        MainWindow::Mai_UpdateTexComboList();
    }
}

void StepSizeUp() {
    if (TileState().SizeIndex < 8) {
        ApplySizeIndex(int16_t(TileState().SizeIndex + 1));
        PlaceTip();
    }
}

void StepSizeDown() {
    if (TileState().SizeIndex > 0) {
        ApplySizeIndex(int16_t(TileState().SizeIndex - 1));
        PlaceTip();
    }
}

void SliderMouseDown(float x) {
    State& s = TileState();
    s.Dragging = true;
    s.GrabOffset = static_cast<int16_t>(Round(x / kTwipsPerPixel));
    ShowTip(true);
    PlaceTip();
}

// x is in twips from the thumb's own left edge. With a grab offset of 4 and the thumb at 31, x =
// 135 gives 9 - 4 = 5, so position 36 and index 4.
void SliderMouseMove(float x) {
    State& s = TileState();
    const int delta = Round(x / kTwipsPerPixel - s.GrabOffset);
    if (!s.Dragging)
        return;
    ImageControl* thumb = MainWindow::Controls().TexSliderImage;
    const int position = (thumb ? thumb->x() : ThumbLeft(s.SizeIndex)) + delta;
    ApplySizeIndex(IndexAtPosition(position));
    PlaceTip();
}

void SliderMouseUp() {
    TileState().Dragging = false;
    ShowTip(false);
}

void PlaceTip() {
    MainWindowControls& c = MainWindow::Controls();
    if (!c.TexTileTipBase || !c.TexTilePanel || !c.TexSliderImage)
        return;
    const QWidget* thumb = c.TexSliderImage;
    // The thumb's position is relative to the panel, so the panel's own is added. The tip lands
    // one pixel right of the thumb and two above its top.
    c.TexTileTipBase->move(c.TexTilePanel->x() + thumb->width() + thumb->x() - 1 + 2,
                           c.TexTilePanel->y() + thumb->y() - 2);
}

void SetTileToolTips(const QString& text) {
    MainWindowControls& c = MainWindow::Controls();
    for (QWidget* w : {static_cast<QWidget*>(c.TexSliderImage), static_cast<QWidget*>(c.TexTileLeftImage),
                       static_cast<QWidget*>(c.TexTileRightImage), static_cast<QWidget*>(c.TexTileImage)})
        if (w)
            w->setToolTip(text);
}

void SetTipCaption(const QString& text) {
    MainWindowControls& c = MainWindow::Controls();
    if (!c.TexTileTipLabel)
        return;
    c.TexTileTipLabel->setText(text);
    // The label must take its new size first, because the tip's base is then resized to match it.
    c.TexTileTipLabel->adjustSize();
    if (c.TexTileTipBase)
        c.TexTileTipBase->resize(c.TexTileTipLabel->size());
}

void ShowTileControls(bool visible) {
    MainWindowControls& c = MainWindow::Controls();
    if (c.TexTileImage)
        c.TexTileImage->setPixmap(QW_MAIN::LoadPictureIfExists(
            KxRegist().ProgramDir() +
            (visible ? QStringLiteral("bitmap/tiledef.bmp") : QStringLiteral("bitmap/tiledis.bmp"))));
    for (QWidget* w : {static_cast<QWidget*>(c.TexSliderImage), static_cast<QWidget*>(c.TexTileLeftImage),
                       static_cast<QWidget*>(c.TexTileRightImage)})
        if (w)
            w->setVisible(visible);
}

void ResetTileSlider() {
    TileState().Dragging = false;
    ShowTip(false);
    // The size the thumb stands at, the first preset at start: the tips never tell another.
    SetTileToolTips(PresetCaption(TileState().SizeIndex));
    SetTipCaption(PresetCaption(TileState().SizeIndex));
}

void LayoutTileControls() {}

} // namespace tessaline::Tex_Tile
