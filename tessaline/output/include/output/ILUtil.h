// ILUtil: the image arrangement's helpers: readers of private-profile settings files, the
// pipeline that runs the image effects library over the rendered perspective, and the rendering
// of the perspective at an output size into the images the pipeline reads.
#pragma once

#include "shell/ILUtil_ini.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QWidget;

namespace tessaline {

// One arrangement entry: a button section of "arrange.ini" (kind 1 ordinary, 2 "CUSTOM",
// 3 "NONE", 4 "BLANK").
struct ArrangeButton {
    int32_t Kind = 0;
    int32_t GroupNo = 0;
    QString Caption, Bitmap, Command, Type;
    QStringList Params; // Param1 first
    int32_t ParamNum = 0;
};
using ArrangeItem = ArrangeButton;

struct BinalizeSettings {
    int32_t Enable = 0, Reserved = 0, Threshold = 0, BrightColor = 0, DarkColor = 0;
};
struct DropShadowSettings {
    int32_t Enable = 0, Angle = 0, Color = 0, Distance = 0, Blur = 0;
};
struct LineSettings {
    int32_t Kind = 0, OutlineContourWidth = 0, OutlineInsideLevel = 0, LineContourWidth = 0,
            LineInsideLevel = 0, StrokeMode = 0, StrokeWidth = 0, OutlineContourColor = 0,
            OutlineInsideColor = 0, LineContourColor = 0, LineInsideColor = 0, StrokeColor = 0,
            StrokeStrength = 0, WhiteBackground = 0;
};
struct ArtSettings {
    int32_t Kind = 0, PaintLevel = 0, Line3 = 0, Line3b = 0, Unused1 = 0, Unused2 = 0,
            Unused3 = 0, Line1 = 0, Line2 = 0, Line4 = 0, Line5 = 0, Paint2 = 0, Paint3 = 0;
};

} // namespace tessaline

namespace tessaline::ILUtil {

constexpr int32_t kArrangeOk = 0, kArrangeFailed = -1, kArrangeCancelled = -8;

// Red + green x 256 + blue x 65536 from "r,g,b"; the default for anything unusable.
int32_t ILUTL_ParseColor(const QString& text, int32_t def);
void ILUTL_SetCustomArtDefaults(ArtSettings& s);

// The image effects library's exports as the pipeline calls them.
struct EffectsLibrary {
    int32_t (*BeginFiltering)(int32_t) = nullptr;
    int32_t (*AddImage)(int32_t, const char*) = nullptr;
    int32_t (*Binalize)(int32_t, uint32_t, uint32_t) = nullptr;
    int32_t (*DropShadow)(double, int32_t, int32_t, uint32_t) = nullptr;
    int32_t (*FindContoursLine)(uint32_t, int32_t) = nullptr;
    int32_t (*DrawLineArrange)(const double*, int32_t, int32_t, int32_t, int32_t, int32_t,
                               int32_t) = nullptr;
    int32_t (*WaterColorPaint)(int32_t, int32_t, int32_t) = nullptr;
    int32_t (*LineDrawing)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) = nullptr;
    int32_t (*SaveFilteringImg)(const char*, int32_t) = nullptr;
    int32_t (*EndFiltering)() = nullptr;
    int32_t (*CompositionImg)(int32_t) = nullptr;
    int32_t (*ClearFilter)(int32_t) = nullptr;
    int32_t (*GetImage)(int32_t, const char*) = nullptr;
    int32_t (*SetFilterOption)(int32_t, int32_t) = nullptr;
    int32_t (*ContrastBrightness)(int32_t, int32_t, float, int32_t) = nullptr;
};
// A stand-in for the library (tests); null goes back to the loaded Pictofx. A stand-in that
// lacks a call is a library the run cannot reach.
void SetEffectsLibraryForTests(const EffectsLibrary* library);

// The pipeline: 0 saved, -1 failed, -8 cancelled in the line computation. Pictofx is loaded at
// run time; when it cannot be loaded the run fails with a message.
int32_t ILUTL_SaveArrangeImage(const std::vector<ArrangeItem>& list, const QStringList& inputs,
                               const QStringList& outputs, BinalizeSettings& customBinalize,
                               DropShadowSettings& customShadow, LineSettings& customLine,
                               ArtSettings& customArt);

// Renders the perspective at width x height (0: the pane's size) into the image files (0 the
// normal image, 1 the mask image, 2 the background image; an empty path makes none).
void ILUTL_SaveArrengePersImage(const QStringList& images, const std::vector<ArrangeItem>& list,
                                int32_t binalizeFirst, const LineSettings& customLine,
                                QWidget* owner, bool redraw, int32_t width, int32_t height);
void ILUTL_SavePersImage(const QStringList& images, QWidget* owner, bool redraw, int32_t width,
                         int32_t height);
void ILUTL_GetPersScreenPos(int32_t& x, int32_t& y);

} // namespace tessaline::ILUtil

namespace tessaline::MainWindow {
int32_t GetReCalcWireFlag();
void SetReCalcWireFlag(int32_t flag);
} // namespace tessaline::MainWindow
