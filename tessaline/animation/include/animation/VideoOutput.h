// A walk path written as an AVI or WMV video: the camera follows the path from a start to an
// end time, one frame each 1/fps seconds, drawn on the render surface and written by the engine
// into a temporary file in the target's folder that takes the target's name at the end.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline {
class RenderForm;
}

namespace tessaline::MainWindow {

struct VideoOutputJob {
    int32_t Handle = 0;
    QString Target;
    int32_t WalkPath = -1;
    int32_t NextFrame = -1;
    int32_t FrameCount = 0;
    float Start = 0, End = 0;
    int32_t Width = 0, Height = 0;
    int32_t WmvOption = 0;
    int32_t FramesPerSecond = 15;
    int32_t Kind = 0; // 0 AVI, 1 WMV
    int32_t DeviceType = 0, DrawFlags = 0;
    bool Bound = false;
    // The surface could take the drawing (false: nothing was drawn).
    bool Drawn = false;
};
// Kept in the animation folder's state (animation/AnimationState.h).
struct VideoOutputValues {
    // The render surface of the video output while it runs.
    RenderForm* AVIOutputForm = nullptr;
    VideoOutputJob VideoJob;
};

// "動画ファイル出力(&O)...".
void AVIOutputMenu_Click();
// 0 AVI, 1 WMV by the file's extension in any case; -1 for any other.
int32_t VideoKindOf(const QString& file);
// (end - start) x fps rounded to the nearest whole number, halves to even.
int32_t VideoFrameCount(float start, float end, int32_t fps);
int32_t BeginVideoRecording(int32_t kind, const QString& file, int16_t width, int16_t height,
                            int32_t fps, int32_t option, int32_t& handle);
int32_t WriteVideoFrame(int32_t kind, int32_t handle, int16_t pane, int32_t frame);
int32_t EndVideoRecording(int32_t kind, int32_t handle);

} // namespace tessaline::MainWindow
