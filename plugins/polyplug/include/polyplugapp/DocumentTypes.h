// The value groups of the polygon plug-in document: the paper and its 3D print settings, the
// current drawing attributes, the import settings, the values kept only to be written back,
// the cached command state and what the clipboard commands remember.
#pragma once

#include <polyplug/app.h>
#include <polyplug/geometry.h>
#include <polyplug/primitive_list.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace polyplug::app {

// The paper sheet under the drawing: kind and orientation as the printer's paper code, the
// margins and size in paper millimetres, its world origin, the two outline pens and the frame
// contents (primitives of the drawing frame, never stored).
struct mdPaper {
    std::int32_t paperType = 9;
    std::int32_t portrait = 0;
    double marginLeft = 25, marginTop = 25, marginRight = 25, marginBottom = 25;
    double originX = 0, originY = 0;
    double width = 297, height = 210;
    std::int32_t shown1 = 0, shown2 = 0;
    std::int32_t paperPenStyle = 0, printPenStyle = 3;
    std::uint32_t paperColor = 0x884444, printColor = 0xB61F62;
    std::uint32_t backColor = 0xDDB9B9;
    std::unique_ptr<mdPrimitiveList> frameItems = std::make_unique<mdPrimitiveList>();

    int CountFrameItems() const { return frameItems->CountAlive(); }
    int GetFrameItemsBounds(mdRect& out) const { return frameItems->GetVisibleBounds(out); }
    // The printable size: the paper less its margins.
    mdPoint GetPrintableSize() const {
        return {width - marginLeft - marginRight, height - marginTop - marginBottom};
    }
    // The paper's drawing frame in world coordinates at the scale.
    mdRect GetFrameRect(double scale) const {
        return mdRect(originX, originY, originX + width * scale, originY + height * scale);
    }
    mdPoint GetFrameCenter(double scale) const { return GetFrameRect(scale).CenterPoint(); }
    void ClearFrameItems() { frameItems->DeleteAll(); }
    // Hands the paper kind, its width and length in millimetres and the orientation to the
    // application's printer settings.
    void SetPrinterPaper() const {
        if (polyplug::CPolyplugApp* app = polyplug::CPolyplugApp::GetApp())
            app->SetPaper(paperType, mdPoint(width, height), portrait != 0);
    }
};

// A Windows logical font as the file stores it.
struct LogFontValues {
    std::int32_t height = -9, width = 0, escapement = 0, orientation = 0, weight = 0;
    std::uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 128;
    std::uint8_t outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
    std::string faceName = "ＭＳ Ｐゴシック";
};

struct Print3DValues {
    std::int32_t paperType = 9;
    double width = 0, height = 0;
    std::int32_t portrait = 0;
    double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    double titleX = 0, titleY = 0;
    std::string titleText;
    LogFontValues font;
    std::int32_t titleColor = 0, printOrigin = 0, resolution = 0;
};

// The attributes new primitives get, with the registry defaults.
struct DrawingAttributes {
    // "LineStyle"
    std::uint8_t lineStyle = 0, lineWidth = 0;
    std::uint32_t lineColor = 0, lineColor2 = 4227327;
    // "HatchStyle"
    std::uint8_t hatchStyle = 7, hatchWidth = 0;
    std::uint32_t hatchColor = 0;
    // "StringStyle"
    double textSize = 10, textAngle = 0;
    std::uint8_t textAttr = 0, textAlign = 0;
    std::uint32_t textColor = 0;
    std::string textFont = "ＭＳ 明朝";
    // "DimensionStyle"
    std::uint8_t dimStyle = 0, dimWidth = 0, dimAttr = 0;
    std::uint32_t dimColor = 0, dimStrColor = 0;
    double dimSize = 4;
    std::string dimFont = "ＭＳ 明朝";
    // "WallAndCeiling"
    double thicknessOfWallL = 50, thicknessOfWallR = 50, wallBottom = 0, wallTop = 0;
    std::int32_t wallLineColor = 0, wallHeightMethod = 0, wallColorL = 0, wallColorR = 0;
    // "Floor"
    double floorThick = 100, floorHeight = 0;
    std::int32_t floorColorU = 0, floorColorD = 0;
    std::string floorName, floorName2;
    std::int32_t floorLineStyle = 0, floorLineWidth = 0, floorLineColor = 0;
    std::int32_t floorHatchStyle = 0, floorHatchWidth = 0, floorHatchColor = 12632256;
    // "Ceiling"
    double ceilingThick = 100;
    std::int32_t ceilingColorU = 0, ceilingColorD = 0;
    std::string ceilingName;
    std::int32_t ceilingHeightMethod = 0;
    std::int32_t ceilingLineStyle = 0, ceilingLineWidth = 0, ceilingLineColor = 0;
    std::int32_t ceilingHatchStyle = 0, ceilingHatchWidth = 0, ceilingHatchColor = 12632256;
    // "Pillar"
    std::int32_t pillarLineStyle = 0, pillarLineWidth = 0, pillarLineColor = 0;
    std::int32_t pillarHatchStyle = 1, pillarHatchWidth = 0, pillarHatchColor = 0;
    std::int32_t pillarHeightMethod = 0;
    double pillarBottom = 0, pillarTop = 0;
    std::int32_t pillarColor = 0;
    // "Wiring": style, width, colour of the layers 6 (TEL), 7 (LAN) and 8 (電源).
    std::array<std::array<std::int32_t, 3>, 3> wiring{};
};

// Drawing millimetres per file unit: metre, millimetre, inch, foot.
double DxfUnitRatio(int coordinate);

struct DxfSettings {
    std::int32_t inCoordinate = 1;
    double inRatio = 1.0;
    std::int32_t outCoordinate = 1;
    std::int32_t outLayer = 0;
    double outRatio = 1.0;
};

// Values this program reads and writes back unchanged.
struct KeptDefaults {
    double guideThickness = 100;
    std::array<double, 14> rectSize{};
    std::string csvHeaderFile;
    std::int32_t csvHeader = 1;
};

// What the enable rules read, refreshed when a menu opens and after every frame notification.
struct CommandState {
    unsigned selectionCount = 0;
    unsigned kindMask = 0;
    int canUndo = 0, canRedo = 0;
    int nativeClipboard = 0;
};

// What the clipboard commands remember between copies and pastes.
struct ClipboardMemory {
    mdPoint viewOrigin;
    bool haveOrigin = false;
    mdPoint selectionCentre;
    mdPoint pasteOffset;
    mdPoint menuPoint;
};

} // namespace polyplug::app
