// The tile-size control of the texture palette: a thumb dragged along a short track and two step
// images choose the size preset (0 "0.5倍" to 8 "5倍") with which a texture from the palette is
// pasted; larger presets lie to the left. A change made here goes to the paste settings at once
// and is applied again to the texture dropped last.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::Tex_Tile {

struct State {
    // The preset shown, 0 to 8.
    int16_t SizeIndex = 0;
    bool Dragging = false;
    // The pointer's offset inside the thumb when the drag began, pixels.
    int16_t GrabOffset = 0;
};
State& TileState();

// The thumb's left edge in the tile panel for a preset.
inline int ThumbLeft(int16_t index) {
    return 56 - 5 * index;
}
// The preset of a thumb position (kept between 16 and 56).
int16_t IndexAtPosition(int position);

// Shows a preset chosen elsewhere; writes nothing back. 9 (free entry) changes nothing.
void SetSizeIndex(int16_t index);
// The usable (tiling on) or the disabled look.
void ShowTileControls(bool visible);
// Ends a drag and hides the size tip; the tips tell the preset the thumb stands at (the first at
// start).
void ResetTileSlider();
void StepSizeUp();
void StepSizeDown();
// x: the pointer inside the thumb, in twips.
void SliderMouseDown(float x);
void SliderMouseMove(float x);
void SliderMouseUp();
// The controls need no placing of their own.
void LayoutTileControls();

// The path of every change made with the control.
void ApplySizeIndex(int16_t index);
void PlaceTip();
void SetTileToolTips(const QString& text);
void SetTipCaption(const QString& text);

} // namespace tessaline::Tex_Tile
