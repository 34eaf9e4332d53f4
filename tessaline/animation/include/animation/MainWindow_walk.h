// The main window's walk-through: entering and leaving it, playing walk paths back, the walk
// round the outside and the walk palette's pictures. What start-up, quit and the document
// commands call of it.
#pragma once

#include "ui/UiState.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace tessaline::MainWindow {

// The walk values the load sets before the walk parameters are read.
struct WalkDefaults {
    int16_t ReplayIndex = 0;
    int16_t g_WalkTestMode = 0; // the approach distance: 0 fixed, 1 by the field of view, 2 by the eye height
    float g_WalkTestRange1 = 600.0f;
    float g_WalkTestRange2 = 500.0f;
    QString TurnCaption = QStringLiteral("一周まわす");
    // The walk sub-palette shown (its pictures follow the choice).
    int16_t SubPalette = 2;
};

// The load's walk values back to their defaults, before the walk parameters are read.
void ResetWalkDefaults();
// The walk sub-palette shown (2 the control pad).
void SetWalkSubPalette(int16_t subPalette);
// The walk-through's benchmark: a full turn timed from now; stopped (none running).
void StartBenchmark();
void StopBenchmark();
// The walking speed the walk control starts with.
void SetWalkingSpeed(float speed);
// The speed menu's caption for the walking speed in force: the level of the speed menu when
// the speed is one of its levels, else the speed in hundreds (the start's speed reads 5).
void ShowWalkingSpeed();

// Enters walk-through; flag true when a file was given at start.
void WalkThrough_Click(bool& flag);
// Leaves walk-through mode.
void ExitWalkThrough_Click();
// The palette mode's way into the walk-through from another palette (the view and floor tabs
// made ready, the walk begun) and its way out to another palette.
void BeginWalkThrough();
void EndWalkThrough();
// Stops a walk playback.
void ExitPlay_Click();
// The walk round the outside: 0 one turn, 4 continuous, 2 and 3 left or right, 1 and 5 stop.
void Mai_ControlExteriorTurn(int16_t mode);
// A running or paused walk round the outside stops altogether: its control, the turn point
// back at its start, the turn off.
void EndExteriorTurn();
// The exterior panel's buttons: 再生 starts (or resumes) one round, 停止 pauses it.
void ExterPlayBtn_Click();
void ExterStopBtn_Click();
// Leaves the walk methods that follow a drawn path (2 and 3) for the plain walk, touching down
// at the floor under the camera.
void EndPathWalkMethod();
// Loads the walk palette's base pictures (the control pad or the notes by the sub-palette
// choice) and the pad's normal pictures.
void InitWalkPalettePictures();
// The switch between the control pad and the operating notes: its press, release and click.
void WalkSubPalSelect_MouseDown();
void WalkSubPalSelect_MouseUp();
void WalkSubPalSelect_Click();
void ConnectWalkPalettePictures();
// The walk slider's travel: upper end 100 less the first slider image's height, lower end 26
// below it.
void SetWalkSliderTravel();

// A right drag of the click walk: once the drag reaches 10 pixels the view turns one step toward
// it; 0 then, else -1.
int32_t Mai_LookDirection(float x, float y, float pressX, float pressY);
// Quarter turns left (0) and right (1), 30-degree tilts down (2) and up (3), as a warp.
void Mai_LookSelectDirection(int16_t direction);
// A click in the walk: a part with motions starts or stops them, a link opens, else the walker
// goes to the point.
void WalkClickAction(int16_t pane, float x, float y, int16_t shift);
// The walk sliders follow the camera.
void Mai_SetSlider();
// The value a walk palette text stands for, its leading number limited to the slider's range:
// 0 the eye height in mm (the text shows cm; 0 to 99990), 1 the tilt (-90 to 90), 2 the field
// of view (30 to 120), 3 the step threshold in cm (0 to 100); 0 for other indexes.
float GetWalkSliderVlaue(int16_t index);
// Applies the palette's texts (one by index, -1 all): the eye height, tilt and field of view
// glide there as a view warp in the walk-through, the step threshold is set at once; each text
// shows its limited value, and the custom method (5) keeps the four values.
void WalkSliderTextChange(int16_t index);
// One step of the held walk slider step button or key (PressedArrowButton, even up and odd
// down: 0/1 eye height, 2/3 tilt, 4/5 field of view, 6/7 step threshold) per tick of the
// slider timer.
void SliderTimer_Timer();
void ConnectSliderTimer();
// Lays the walk palette out across the bottom palette's width: the left part stays, the right
// part is right-aligned; shown only in the walk palette kind.
void Pal_ResizeWalkPalette();

// The walk palette's pass-through check and walk method follow the engine's walk mode.
void SyncWalkOptions();
// The walk method picker of the palette: a press shows the pressed item's picture, a move to
// another item clears every picture but the chosen method's, a release applies the method and
// settles the walker at the new eye height.
void MethodCombo_MouseDown(int16_t index);
void MethodCombo_MouseMove(int16_t index);
void MethodCombo_MouseUp(int16_t index);
// The method picker, the pass-through check and the exterior turn's play and stop buttons.
void ConnectWalkOptions();
// The floors the walker can stand on, in the order of the floor tabs: the absolute height of
// each floor's part and its entry in the floor list. Empty without a house from the floor plan.
struct WalkFloor {
    float Height = 0;
    int16_t ComboIndex = 0;
};
// Kept in the animation folder's state (animation/AnimationState.h).
struct WalkMenuValues {
    WalkDefaults Walk;
    // -1 while a walk path is being recorded; kept with the palette mode, which refuses every
    // change of palette while it is (ui/MainWindow_palette_mode.h).
    int16_t& WalkRecording = Ui().WalkRecording;
    // The points of the walk path being drawn on the plan.
    std::vector<std::array<float, 3>> WalkPathPoints;
    // The walk round the outside is running.
    bool ExteriorTurnActive = false;
    // The head panning of a walk playback is the view's (View().PanTilt, View().PanTurn).
    std::vector<WalkFloor> WalkFloors;
};
// Builds the floor table from the floor tabs of the storeys, the basement and the whole house.
void BuildFloorHeightTable();
// A floor tab picked while walking: the walker touches down on that floor.
void WalkFloorTabPicked();
// "少し前の視点に戻す(&U)": the walk's step back.
void WalkUndoMenu_Click();
// Binds the walk menu commands to their items.
void ConnectWalkCommands();
// The walk's timers, palette, path selector, sliders, options and the form's key preview.
void ConnectWalkControls();
// Gives the palette mode the walk-through's way in and out and the floor tabs the walker's
// floor; called once by the start-up, before any window exists.
void ConnectAnimationServices();
// The animation folder's menu commands: the walk-through and the timeline; called once by the
// start-up.
void InstallAnimationCommands();
// What the folders below ask of the animation (the view's glides and walk methods), filled once
// by the start-up's list before any window exists.
void ConnectAnimationServices();
// The walk palette's stop button: stops a walk playback or ends a recording.
void StopCmd_Click();

} // namespace tessaline::MainWindow

// The mid-way motion display that walk-throughs switch off and on again.
#include "parts/ActionView.h"

namespace tessaline::QW_UICTL {
// The walk palette's command pictures from their enabled states.
void RefreshWalkCommandImages();
// Shows or hides the walk palette's controls; the base pictures turn grey while they are hidden.
void ShowWalkPaletteControls(bool visible);
} // namespace tessaline::QW_UICTL
