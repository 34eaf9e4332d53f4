// The last page of the full-screen output and the full-screen run it starts: free viewing with
// the mouse (operation 0) or playback of a walk path (operation 1) on a frameless surface over
// the chosen display, as one picture, two side-by-side halves for 3D televisions or the engine's
// own stereo output. The page shows again after every run; Esc ends a run.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QPointer>
#include <QRect>

#include <cstdint>
#include <memory>

class FormTimer;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;

namespace tessaline {

class PlayCtrl;
class RenderForm;

class DispModeSettingDlg : public Form {
public:
    DispModeSettingDlg();
    ~DispModeSettingDlg() override;

    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool on) { fullScreen_ = on; }
    int32_t Stereogram() const { return stereogram_; }
    void SetStereogram(int32_t mode) { stereogram_ = mode; }
    bool HrizontalCompression() const { return compression_; }
    void SetHrizontalCompression(bool on) { compression_ = on; }
    bool SwapSide() const { return swapSide_; }
    void SetSwapSide(bool on) { swapSide_ = on; }
    int32_t Parallax() const { return parallax_; }
    void SetParallax(int32_t value);
    int32_t depth() const { return depth_; }
    void Setdepth(int32_t value) { depth_ = value; }
    int32_t Operation() const { return operation_; }
    void SetOperation(int32_t op) { operation_ = op; }
    int32_t PathIndex() const { return pathIndex_; }
    void SetPathIndex(int32_t index) { pathIndex_ = index; }

    // Shows the page modally for the display rectangle (screen pixels, right and bottom
    // exclusive) until it ends with 0 (cancelled) or 2 (back); a run shows it again.
    int32_t Execute(QWidget* owner, int32_t left, int32_t top, int32_t right, int32_t bottom);

    // Playback settings as the page holds them.
    bool RepeatOn() const { return repeat_; }
    float SpeedFactor() const { return speed_; }
    float ViewFactor() const { return viewFact_; }
    int32_t QualityOption() const { return quality_; }
    static float SliderPosToSpeed(int32_t position);
    static int32_t SpeedToSliderPos(float speed);
    // True when pane 3 is bound with the features that "なめらかさを優先して再生" switches off.
    static bool IsQualityChoiceAvailable();
    // Smooth drawing on: the simpler device type and flags without the costly features.
    static void SetSmoothDrawing(int32_t& type, int32_t& flags, bool on);

    // The surface's events during a run.
    void FullScreenForm_OnCreate(RenderForm& sender, int32_t& state);
    void FullScreenForm_OnRender(RenderForm& sender, int32_t& state);
    void FullScreenForm_OnClose(RenderForm& sender);
    void FullScreenForm_OnMouseDown(int16_t button, int16_t shift, float x, float y);
    void FullScreenForm_OnMouseMove(int16_t button, int16_t shift, float x, float y);
    void FullScreenForm_OnMouseUp(int16_t button, int16_t shift, float x, float y);
    void FullScreenForm_OnDblClick();
    void FullScreenForm_OnMouseWheel(int16_t delta, float x, float y);
    void FullScreenForm_OnKeyDown(int16_t key, int16_t shift);
    void FullScreenForm_OnKeyUp(int16_t key, int16_t shift);
    void DrawTimer_Timer();
    // Moves pane 3's camera by the drag from the press point to (x, y).
    void MoveView(int16_t pane, float x, float y, float lastX, float lastY, float pressX,
                  float pressY);

    // The run as tests see it.
    RenderForm* Surface() const;
    PlayCtrl& Player();
    int32_t InputState() const { return inputState_; }
    QRect CursorClip() const { return clip_; }
    // The last picture shown on the surface.
    const QImage& SurfaceImage() const;

    QLabel* TitleImage = nullptr;
    QWidget* ViewPicture = nullptr;
    QLabel* ViewImage = nullptr;
    QWidget* PlayPicture = nullptr;
    QGroupBox* PathFrame = nullptr;
    ControlArray<QLabel> PlayLabel{QStringLiteral("PlayLabel")};
    QComboBox* PathCombo = nullptr;
    QSlider* SpeedSlider = nullptr;
    QWidget* OptionPicture = nullptr;
    ControlArray<QRadioButton> GLOption{QStringLiteral("GLOption")};
    QCheckBox* PlayRepeatCheck = nullptr;
    QLabel* PlayImage = nullptr;
    QLabel* EscNoteImage = nullptr;
    QFrame* UnderLine = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    FormTimer* DrawTimer = nullptr;

    void OKButton_Click();
    void BackButton_Click();
    void CancelButton_Click();
    void GLOption_Click(int16_t index);

protected:
    void Form_Initialize() override;
    void CreateControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    class SurfacePicture;
    void LoadSettings();
    void SaveSettings();
    void ShowSettings();
    void ReadSettings();
    void FillPathList();
    void LayoutDialog();
    void RunFullScreen();
    void SuspendPaneMarks();
    void RestorePaneMarks();
    void PlaySelectedPath();
    void ResumePlay();
    void PausePlay();
    void ConfineCursor(bool confine, bool centre);
    void KeepInClip();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Present();
    void UpdateCursor();
    void HandleMouseDown(int16_t button, float x, float y);
    void HandleMouseMove(int16_t button, int16_t shift, float x, float y);
    void HandleMouseUp(int16_t button);
    void HandleMouseWheel(int16_t delta);
    void ZoomView(int32_t step);
    void TurnView(int32_t step);
    void ShowWholeModel();
    void HandleKeyDown(int16_t key, int16_t shift);
    bool HandleStereoKeyDown(int16_t key, int16_t shift);
    void HandleKeyUp();
    bool IsStereoKeyState() const;
    void ApplyKeyAction();
    void AdjustParallax(int32_t delta);
    void AdjustDepth(int32_t delta);
    void AdjustOption(int32_t option, int32_t delta, const QString& caption);
    void ShowSurfaceMessage(const QString& text);
    void StartDrawTimer(int32_t ms);
    void StopDrawTimer();

    bool fullScreen_ = false, compression_ = false, swapSide_ = false;
    int32_t stereogram_ = 0, parallax_ = 65, depth_ = 0, operation_ = 0, pathIndex_ = -1;
    bool repeat_ = false;
    float speed_ = 1.0f, viewFact_ = 0.2f;
    int32_t quality_ = 1;
    QRect display_;
    int32_t result_ = 0;
    std::unique_ptr<PlayCtrl> player_;

    // The run.
    QPointer<RenderForm> surface_;
    SurfacePicture* picture_ = nullptr;
    QLabel* msgLabel_ = nullptr;
    int32_t savedMovePlane_ = 0;
    int16_t savedAxes_ = 1;
    QRect clip_;

    // The input of free viewing.
    int32_t inputState_ = 0;
    int16_t dragPhase_ = 0;
    float pressX_ = 0, pressY_ = 0, lastX_ = 0, lastY_ = 0;
    int32_t savedShading_ = 0, savedTexture_ = 0, savedShadow_ = 0;
    bool keyApplied_ = false;
    int16_t cursorKind_ = 0;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// "フルスクリーン表示／3Dテレビ出力(&F)...": the page sequence of the full-screen output.
void FullScreenMenu_Click();
} // namespace tessaline::MainWindow
