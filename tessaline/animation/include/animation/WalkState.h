// The walk-through's shared state and its moving parts: the view warp, the main timer's tick,
// walk steps by code, walk path recording and playback. Everything that moves takes its time
// from the engine clock, never from the number of ticks.
#pragma once

// QW_MAIN::SetWalkMethod with the walk parameters.
#include "shell/qw_main/walk_params.h"
#include "view/MainWindow_view.h"
#include "view/QW_UTIL_vectors.h"

#include <QString>

#include <array>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessaline::MainWindow {

// Asks the engine for a joystick once at start and hands it the stored calibration.
void InitJoystick();
// One joystick step of the walk tick; true when it moved the walker or the look.
bool Mai_DealWithJoystick();
// The joystick may no longer walk; a stick still held lets the engine draw in full again.
void EndJoystickWalk();
// The walk palette's state object: the walking speed (negative, -200 x the level; the start-up
// and a path's replay set -500) and the speed factor of warps.
struct WalkCtlState {
    float WalkingSpeed = -100;
    float WalkingSpeedRatio = 1.0f;
};

// A camera of the engine: view 0 is the perspective pane's, a walk path's keys are its views.
struct WalkCamera {
    QW_UTIL::Vector3D eye, dir;
    float fov = 0, bank = 0, dist = 0;
    std::string name;
};
WalkCamera ReadWalkCamera(int32_t list = 0, int32_t index = 0);

// The engine clock brought to now.
double EngineNow();
// A glide of the camera starts now from the one eye, direction and field of view to the
// others; the main timer's tick moves it.
void StartWarp(const QW_UTIL::Vector3D& fromEye, const QW_UTIL::Vector3D& toEye,
               const QW_UTIL::Vector3D& fromDirection, const QW_UTIL::Vector3D& toDirection,
               float fromFovy, float toFovy);

// Enter and leave (the menu items "開始(&S)" and "終了(&X)").
void StartWalkThrough_Click();
void StopWalkThrough_Click();
void SetTouchDownPosition();
void SetPlayPathIndex(int32_t index);
// The walk method menu "方法(&M)", the speed menu "速度(&V)", "壁を通り抜ける(&C)", the home view.
void MethodCheck_Click(int16_t index);
void SpeedSelectMenu_Click(int16_t index);
void PollingCheck_Click();
void WalkHomeMenu_Click();
// The current camera kept as the home view that "元の視点" and leaving the walk go back to.

// The main timer's tick and the interval it leaves; connected once the timer exists.
void MainTimer_Timer();
// One step of the walk round the outside; its full stop (the marker back at its start).
void ExteriorTurnStep();
void StopExteriorTurn();
void ConnectMainTimer();
// The main timer at 1 ms (ticks as often as the window allows) while something moves.
void RunMainTimerFast();
// One warp step; true when the warp ended at this step.
bool WarpStep();
// What a walk code passes to the engine: mode, sideways and forward distances, and the turn
// made first (0 none).
struct WalkStepCall {
    int32_t Mode = 0;
    float Dx = 0, Dy = 0, Turn = 0;
};
WalkStepCall WalkCodeStep(int16_t code, float speed);
void WalkStepByKey();
void WalkStepByPad();
void RedrawAfterWalkTick();
bool Mai_ChangeFloorTabByHeight(float& z);
void SelectFloorBelowHeight(float& height);

// The double-click of the panes by command mode; the walker's glide to a picked point; a
// warp keeping the direction; the click in the perspective pane while walking.
void Kxb_GoWalk(int16_t pane);
void WarpToPickedPoint();
// The walker approaches a clicked part (stopping short of it, level, toward it) and then turns
// round the part to face it square to the side it was picked on.
void WarpToPickedPart(int32_t part);
void FacePickedPart();
// The turn of a part about the vertical, its parents' turns included, in radians.
void GetPartChainRotation(int32_t part, double& result);
void StartWarp(const QW_UTIL::Vector3D& from, const QW_UTIL::Vector3D& direction,
               const QW_UTIL::Vector3D& to);
void DoWalkClick();

// The walk palette's control pad: the zone of a point on the pad (code and picture), its
// press, move and release (index 0 pad, 1 and 2 the side buttons), the release of a short
// press; the pad and the transport buttons connected to their handlers.
struct WalkPadZone {
    int16_t Code;
    const char* Picture;
};
WalkPadZone WalkPadZoneAt(float x, float y, int width, int height);
void WalkJoyBtn_MouseDown(int16_t index, float x, float y);
void WalkJoyBtn_MouseMove(int16_t index, float x, float y);
void WalkJoyBtn_MouseUp(int16_t index);
void ReleaseWalkPad(int16_t index);
// The video button, while the video command is available: pressed picture, then the command.
void AVCmd_MouseDown(int16_t button, int16_t shift, float x, float y);
void AVCmd_MouseUp(int16_t button, int16_t shift, float x, float y);
void ConnectWalkPalette();

void ReplaceCombBox(int32_t id);
// Refills the path lists keeping the path selected (the first path when fewer than two are
// listed, the last when none is selected).
void RefreshCombBox();
// The entry shown in the path lists (-1 none), and choosing an entry of both lists for playing
// as the user's choice does; an entry the lists do not hold chooses nothing.
int WalkPathEntry();
void SelectWalkPathEntry(int entry);
void WalkNameCombo_Click();
void SetPlayWalkIndex(int32_t index, int16_t repeat);
void RepeatImage_Click();
void SetPlaySliderPosition(double t);
double PlaySliderTime();
void WalkPlaySlider_MouseDown(float x);
void WalkPlaySlider_MouseMove(float x);
void WalkPlaySlider_MouseUp();
bool ScrubThumbHeld();
void ConnectWalkPathSelector();
// The slider and scrub travel from the walk palette's controls.
void UpdateWalkPaletteGeometry();

// Kept in the animation folder's state (animation/AnimationState.h).
struct WalkThroughValues {
    // The view warp: the camera glides from the From values to the To values in one second of
    // engine time (divided by the walking speed ratio unless it is a touch-down).
    int32_t WarpInProgress = 0; // 0 none, above 0 running, -1 drop at the next tick
    int32_t WarpInProgressCnt = 0;
    int32_t WarpInProgressNum = 0;
    QW_UTIL::Vector3D WarpFromEye, WarpToEye, WarpFromDirection, WarpToDirection;
    float WarpFromFovy = 0, WarpToFovy = 0;
    double WarpStartTime = 0;
    int32_t TouchDownWarp = 0;
    // ActionInProgress (the part motions running) is the pane redraw's, in view/MainWindow_view.h.
    bool PlayPauseMode = false;
    // The walk code of the held walk key is the view's (View().WalkKeyCode).
    int16_t WalkPadCode = -1;
    double WalkPadPressTime = 0;
    int16_t WalkPadShortPress = 0;
    // A pad click shorter than this still walks this long (seconds of the engine clock).
    double WalkPadMinHold = 0.1;
    double WalkFloorLevel = 0;
    int32_t SensorReset = 0;
    // The joystick: 1 while it may walk; 0 none, 1 present, 2 calibrated from the registry; the
    // button numbers Button1, Button2, ButtonUp, ButtonDown, ButtonLeft, ButtonRight; the hat
    // switch kept; whether it moved the walker at the last tick (the engine draws fast meanwhile).
    int16_t JoystickWalk = 0;
    int32_t JoystickState = 0;
    std::array<int32_t, 6> JoystickButtons{1, 2, 15, 7, 3, 11};
    int32_t JoystickHatSwitch = 0;
    bool JoystickMoving = false;
    int16_t BenchmarkStep = -1;
    double BenchmarkStartTime = 0;
    int16_t ExteriorTurnState = 0;
    int16_t FacePartPending = 0;
    // The part walk's turn: the point on the part at the target's eye height, the side of its box
    // the pick ray met (engine side code) and the part's turn about the vertical, in radians.
    QW_UTIL::Vector3D FacePartPoint;
    int16_t FacePartSide = 0;
    double FacePartRotation = 0;
    // The shift state of the last walk click in the perspective pane.
    int16_t ClickShift = 0;
    // Whether a two-point viewpoint's glide is still to close its undo record is the view's
    // (View().TwoPointViewPending).
    // 0 walk, 1 barrier-free, 2 fly, 3 bird view, 4 child, 5 custom.
    int16_t SelectedWalkMethod = 0, CurrentWalkMethod = 0;
    // The walk method picker's item last under the pointer, -1 none yet.
    int16_t MethodHoverIndex = -1;
    WalkCtlState WalkCtlClass;
    // Recording: the path being written, the clock at its start, the next key's due time.
    int32_t RecordingLead = -1;
    double PlayStartTime = 0;
    double TickMark = 0;
    double LastKeyTime = 0;
    int32_t ClickedActionPart = -1;
    bool PartActionClicked = false;
    // Playback: the selected path, its length, the speed mode (0 normal, 1/3 fast-forward, 2/4
    // rewind), repeat, the paused position and whether a playback is open.
    int32_t PlayPathIndex = -1;
    // The floor chosen in the floor list when the path was selected: its keys are read again when
    // the walk comes back to that floor, dropped on another.
    int32_t PathFloor = 0;
    double PathTotalTime = 0;
    int16_t PlaySpeedMode = 0;
    bool PlayRepeat = false;
    double PausedPosition = 0;
    bool PlaybackOpen = false;
    double PlayPosition = 0;
    int32_t PathPointCount = 0;
    // The selected path's engine type (1: drawn on the plan) and the eye point of each of its keys.
    int32_t PathType = 0;
    std::vector<QW_UTIL::Vector3D> PathPoints;
    // The engine clock as the tick advances it. A test replaces it to drive the clock itself.
    std::function<void()> AdvanceEngineClock;
    // The path lists, the path chosen for playing (repeat 0 off, 1 on, -1 kept), the repeat
    // switch and the scrub thumb: its travel, its place for a time and the time under it.
    float PlaySliderLeft = 206, PlaySliderRight = 300, PlaySliderSpan = 94;
    float WalkSliderTop = 26, WalkSliderBottom = 80, WalkSliderSpan = 54;
    // The thumb held: 0 none, a walk slider's index + 1, or 4 for the scrub thumb (the step
    // threshold's thumb shares the 4, so holding it pauses a playback tick as the scrub does); the
    // pointer's distance from the thumb's top (left for the scrub) at the press.
    int16_t SliderDrag = 0;
    float SliderGrabOffset = 0;
    // 1 while a walk slider's text box has the focus: walk keys are then typing.
    int16_t SliderTextFocus = 0;
};

// The walk sliders (0 eye height in mm, 1 tilt, 2 field of view in degrees, 3 step threshold in
// cm): a thumb's top for a value (the eye height's ends hold beyond its range), the fraction of
// a thumb's top (100 at the top), the value at a thumb's top, and the drag of a thumb.
float WalkSliderThumbTop(int16_t slider, double value);
double WalkSliderFraction(float thumbTop);
double WalkSliderValueAt(int16_t slider, float thumbTop);
void WalkSlider_MouseDown(int16_t index, int16_t button, int16_t shift, float x, float y);
void WalkSlider_MouseMove(int16_t index, int16_t button, int16_t shift, float x, float y);
void WalkSlider_MouseUp();
// The step buttons beside the sliders (even raise, odd lower): a press shows the pressed
// picture and starts the slider timer, a release stops it.
void WalkPaletteBtn_MouseDown(int16_t index, int16_t button, int16_t shift, float x, float y);
void WalkPaletteBtn_MouseUp(int16_t index, int16_t button, int16_t shift, float x, float y);
// The slider texts: the focus marks typing; Enter and the focus leaving apply the value.
void WalkSliderText_GotFocus(int16_t index);
void WalkSliderText_KeyDown(int16_t index, int16_t KeyCode, int16_t Shift);
void WalkSliderText_LostFocus(int16_t index);
void ConnectWalkSliders();
// While the custom method (5) is in force, the four slider values become its parameter set.
void CopySlidersToCustomSet();

// Recording: "記録開始(&R)", the key every 0.2 s, "記録停止(&Q)...", the end trim.
void RegisterWalkThrough_Click();
// The walk palette's record button: starts a recording unless one runs.
void RecCmd_Click();
void Ply_RecordView();
void StopRegister_Click();
void TrimRecordedPathEnd();

// Playback: "再生開始(&P)", play/pause, the tick, start and stop, fast-forward and rewind.
void PlayWalkThrough_Click();
void RePlayWalkThrough();
void PlayCmd_Click();
// A glide's step: the three thumbs and the eye-height and tilt boxes from a direction and field
// of view not yet given to the engine, the eye height raised by settle (engine units), so that a
// touch-down's eye-height thumb follows the eye as it settles.
void SetWalkSlidersFor(const QW_UTIL::Vector3D& dir, float fov, float settle);
// The play and stop buttons' pressed and released pictures.
void PlayCmd_MouseDown();
void PlayCmd_MouseUp();
void StopCmd_MouseDown();
void StopCmd_MouseUp();
bool PlaybackTick();
void StartPathPlayback();
void StopPathPlayback();
void CueCmd_MouseDown();
void CueCmd_MouseUp();
void RewCmd_MouseDown();
void RewCmd_MouseUp();
void Ply_GetPath();

} // namespace tessaline::MainWindow
