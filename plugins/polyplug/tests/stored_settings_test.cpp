// What the program leaves in the registry, read back raw: each value's type and bytes against the
// layout other programs of the suite (and the next start) read. A first run on an empty registry
// writes every default.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"

#include <tlos/registry.h>
#include <tltest/stored.h>

#include <gtest/gtest.h>

#include <string>

namespace polyplug::app {
namespace {

// The path carries no root, so one constant serves the user's and the machine's branch.
// ExpectStored and PutDword append a group to it; the last test deletes the whole tree at it under
// both roots.
constexpr const char* kKey = "Software\\Vardello\\3D Tessalux\\Polyplug";

using Text = tltest::StoredText;
using Stored = tltest::StoredValue;

// One expected registry value: the subkey below kKey, the value's name, and its contents together
// with their type.
struct Row {
    const char* group;
    const char* name;
    // The initializer's own type says which stored type is expected, so the way a row is written
    // matters: 25.0 asks for a floating-point value, 9 for an integer, Text{"bmp"} for a string.
    // Dropping the ".0" from a row would change the check, not just its look.
    Stored expected;
};

// Looks under the user's root alone. A value present only under the machine's root therefore does
// not satisfy a row, which is what lets the last test show that such a value was copied.
void ExpectStored(const Row& row) {
    tltest::ExpectRegistryValue(platform::HKEY_CURRENT_USER, std::string(kKey) + "\\" + row.group,
                                row.name, row.expected);
}

// Plants an integer before the application starts. The root is a parameter because the last test
// has to write under the machine's root. The return type must stay void for ASSERT_EQ, and a
// failure there leaves only this helper: the calling test runs on.
void PutDword(platform::HKEY root, const char* group, const char* name, std::int32_t v) {
    ASSERT_EQ(platform::RegSetDword(root, std::string(kKey) + "\\" + group, name, v),
              platform::ERROR_SUCCESS);
}

// The document's drawing defaults as a first run leaves them.
const Row kDocumentDefaults[] = {
    {"Print", "PaperType", 9},
    {"Print", "Portrait", 0},
    {"Print", "MarginLeft", 25.0},
    {"Print", "MarginTop", 25.0},
    {"Print", "MarginRight", 25.0},
    {"Print", "MarginBottom", 25.0},
    {"Print", "Width", 297.0},
    {"Print", "Height", 210.0},
    {"Print", "3DPaperType", 9},
    {"Print", "3DWidth", 0.0},
    {"Print", "3DHeight", 0.0},
    {"Print", "3DPortrait", 0},
    {"Print", "3DMarginLeft", 0.0},
    {"Print", "3DMarginTop", 0.0},
    {"Print", "3DMarginRight", 0.0},
    {"Print", "3DMarginBottom", 0.0},
    {"Print", "3DTitleX", 0.0},
    {"Print", "3DTitleY", 0.0},
    {"Print", "3DTitleFontHeight", -9},
    {"Print", "3DTitleFontFace", Text{"ＭＳ Ｐゴシック"}},
    {"Print", "3DTitleColor", 0},
    {"Print", "3DPrintOrigin", 0},
    {"Print", "3DResolution", 0},
    {"Guide", "GridSpan", 1000.0},
    {"Guide", "GridShow", 1},
    {"Guide", "PickType", 0},
    {"Guide", "Thickness", 100.0},
    {"LineStyle", "Style", 0},
    {"LineStyle", "Width", 0},
    {"LineStyle", "Color", 0},
    {"LineStyle", "Color2", 4227327},
    {"HatchStyle", "Style", 7},
    {"HatchStyle", "Width", 0},
    {"HatchStyle", "Color", 0},
    {"StringStyle", "Size", 10.0},
    {"StringStyle", "Angle", 0.0},
    {"StringStyle", "Attr", 0},
    {"StringStyle", "Align", 0},
    {"StringStyle", "Color", 0},
    {"StringStyle", "Font", Text{"ＭＳ 明朝"}},
    {"DimensionStyle", "Style", 0},
    {"DimensionStyle", "Width", 0},
    {"DimensionStyle", "DimColor", 0},
    {"DimensionStyle", "Attr", 0},
    {"DimensionStyle", "Size", 4.0},
    {"DimensionStyle", "StrColor", 0},
    {"DimensionStyle", "Font", Text{"ＭＳ 明朝"}},
    {"WallAndCeiling", "HeightOfCeiling", 2500.0},
    {"WallAndCeiling", "ThicknessOfWall_L", 50.0},
    {"WallAndCeiling", "ThicknessOfWall_R", 50.0},
    {"WallAndCeiling", "WallLineColor", 0},
    {"WallAndCeiling", "WallHeightMethod", 0},
    {"WallAndCeiling", "WallBottom", 0.0},
    {"WallAndCeiling", "WallTop", 0.0},
    {"WallAndCeiling", "WallColorL", 0},
    {"WallAndCeiling", "WallColorR", 0},
    {"Floor", "Thick", 100.0},
    {"Floor", "Height", 0.0},
    {"Floor", "ColorU", 0},
    {"Floor", "ColorD", 0},
    {"Floor", "Name", Text{""}},
    {"Floor", "Name2", Text{""}},
    {"Floor", "LineStyle", 0},
    {"Floor", "LineWidth", 0},
    {"Floor", "LineColor", 0},
    {"Floor", "HatchStyle", 0},
    {"Floor", "HatchWidth", 0},
    {"Floor", "HatchColor", 12632256},
    {"Ceiling", "Thick", 100.0},
    {"Ceiling", "ColorU", 0},
    {"Ceiling", "ColorD", 0},
    {"Ceiling", "Name", Text{""}},
    {"Ceiling", "CeilingHeightMethod", 0},
    {"Ceiling", "LineStyle", 0},
    {"Ceiling", "LineWidth", 0},
    {"Ceiling", "LineColor", 0},
    {"Ceiling", "HatchStyle", 0},
    {"Ceiling", "HatchWidth", 0},
    {"Ceiling", "HatchColor", 12632256},
    {"Pillar", "LineStyle", 0},
    {"Pillar", "LineWidth", 0},
    {"Pillar", "LineColor", 0},
    {"Pillar", "HatchStyle", 1},
    {"Pillar", "HatchWidth", 0},
    {"Pillar", "HatchColor", 0},
    {"Pillar", "HeightMethod", 0},
    {"Pillar", "Bottom", 0.0},
    {"Pillar", "Top", 0.0},
    {"Pillar", "Color", 0},
    {"Wiring", "TelLineStyle", 0},
    {"Wiring", "TelLineWidth", 0},
    {"Wiring", "TelLineColor", 0},
    {"Wiring", "LanLineStyle", 0},
    {"Wiring", "LanLineWidth", 0},
    {"Wiring", "LanLineColor", 0},
    {"Wiring", "AcLineStyle", 0},
    {"Wiring", "AcLineWidth", 0},
    {"Wiring", "AcLineColor", 0},
    {"DXF", "DXFInCoordinate", 1},
    {"DXF", "DXFInRatio", 1.0},
    {"DXF", "DXFOutCoordinate", 1},
    {"DXF", "DXFOutLayer", 0},
    {"DXF", "DXFOutRatio", 1.0},
    {"RectSize", "FloorX", 0.0},
    {"RectSize", "FloorY", 0.0},
    {"RectSize", "FloorAngle", 0.0},
    {"RectSize", "CeilingX", 0.0},
    {"RectSize", "CeilingY", 0.0},
    {"RectSize", "CeilingAngle", 0.0},
    {"RectSize", "PillarX", 0.0},
    {"RectSize", "PillarY", 0.0},
    {"RectSize", "PillarAngle", 0.0},
    {"RectSize", "PillarRX", 0.0},
    {"RectSize", "PillarRY", 0.0},
    {"RectSize", "WallX", 0.0},
    {"RectSize", "WallY", 0.0},
    {"RectSize", "WallAngle", 0.0},
    {"CSV", "CSVHeaderFile", Text{""}},
    {"CSV", "CSVHeader", 1},
};

// The application's own settings as a first run leaves them (the folders are checked apart).
const Row kApplicationDefaults[] = {
    {"MainFrm", "maximized", 0},
    {"MainFrm", "x", 0x80000000LL},
    {"MainFrm", "y", 0x80000000LL},
    {"MainFrm", "cx", 0x80000000LL},
    {"MainFrm", "cy", 0x80000000LL},
    {"Dir", "Parts", Text{""}},
    {"Color", "Back", 0xDDB9B9},
    {"Color", "3DBack", 0xFF8080},
    {"Color", "Grid", 0x8C8C8C},
    {"Color", "Paper", 0x884444},
    {"Color", "Print", 0xB61F62},
    {"Parameter", "ClickAngle", 15.0},
    {"Parameter", "HandleSize", 3},
    {"Parameter", "ContinuousInput", 0},
    {"Parameter", "ForceTableCopy", 1},
    {"Parameter", "DispPartsString", 1},
    {"Parameter", "AmbientBoost", 0.0},
    {"Parameter", "DiffuseBoost", 0.0},
    {"Parameter", "CursorKeyMoveSpan", 100.0},
    {"AttrTable", "Division", 1},
    {"AttrTable", "Name", 1},
    {"AttrTable", "TelNumber", 1},
    {"AttrTable", "Output", 1},
    {"AttrTable", "Section", 0},
    {"AttrTable", "Title", 0},
    {"AttrTable", "Furigana", 0},
    {"AttrTable", "Supervisor", 0},
    {"AttrTable", "Inner", 0},
    {"AttrTable", "IP", 0},
    {"AttrTable", "Mail", 0},
    {"AttrTable", "Number", 0},
    {"AttrTable", "Remark", 0},
    {"AttrTable", "Watt", 0},
    {"AttrTable", "Cost", 0},
    {"Prompt", "ViewDir", 1},
    {"Others", "FrameSizeRect", 0},
    {"Others", "DXFInputLayer", 0},
    {"Others", "LastSavedImageType", Text{"bmp"}},
    {"Others", "Image3DSize", 2000},
};

// The rows hold only when no earlier values are stored, because a value found in the registry is
// kept in place of its default.
TEST(StoredSettings, AFirstRunWritesEveryDocumentDefaultInItsType) {
    CPolyplugApp app;
    // The window is created before the document is asked for; the document's values then go out
    // through its own SaveDefaults, which reports success as 1. The application's LoadSettings and
    // SaveSettings take no part here.
    ASSERT_TRUE(app.CreateMainWindow());
    ASSERT_EQ(app.Document()->SaveDefaults(), 1);
    for (const Row& row : kDocumentDefaults)
        ExpectStored(row);
}

// The counterpart for the application's own values: a load straight followed by a save, with no
// main window and no document involved.
TEST(StoredSettings, AFirstRunWritesEveryApplicationSettingInItsType) {
    CPolyplugApp app;
    // Two different made-up folders, set before the load, so that each folder value checked below
    // can be traced to the one it came from.
    app.m_dataDir = "/data/folder";
    app.m_programDir = "/program/folder";
    ASSERT_TRUE(app.LoadSettings());
    ASSERT_TRUE(app.SaveSettings());
    for (const Row& row : kApplicationDefaults)
        ExpectStored(row);
    // These seven folders all fall back to the data folder. "Parts" is not among them: it starts
    // as an empty text and stands in the table above.
    for (const char* name : {"Data", "Raster", "DXF", "JW_CAD", "Image", "Table", "K3D"})
        ExpectStored({"Dir", name, Text{"/data/folder"}});
    // The one folder value here that follows the program's folder instead of the data folder.
    ExpectStored({"Dir", "LastSymbolMerged", Text{"/program/folder"}});
    // The text history: twenty texts, the unused ones empty.
    for (int i = 0; i < 20; ++i) {
        char name[16];
        // Numbers are padded to two digits, so i = 3 gives "History03" and the last, i = 19,
        // "History19". That is nine characters and the terminator, within the 16 of the buffer.
        std::snprintf(name, sizeof name, "History%02d", i);
        ExpectStored({"StringHistory", name, Text{""}});
    }
}

// The two ratios default by the unit each was read with; a value of the machine alone is read
// and then kept under the user.
TEST(StoredSettings, DxfRatiosFollowTheirUnitsAndMachineValuesMoveToTheUser) {
    // Each coordinate code with the ratio expected when no ratio is stored. Code 1 with 1.0 is
    // also the pair a first run writes.
    struct {
        int coordinate;
        double ratio;
    } const units[] = {{0, 1000.0}, {1, 1.0}, {2, 25.3995}, {3, 304.794}};
    for (const auto& u : units) {
        SCOPED_TRACE(u.coordinate);
        // Each round must start empty. The round with code 0 leaves a ratio of 1000.0 under the
        // user; if that were still there, the round with code 1 could read it back instead of
        // arriving at the default 1.0.
        platform::RegDeleteTree(platform::HKEY_CURRENT_USER, kKey);
        platform::RegDeleteTree(platform::HKEY_LOCAL_MACHINE, kKey);
        // Only the codes are planted, never a ratio, so the ratios checked below must have been
        // worked out from them. Input and output get the same code and so share one expected
        // ratio.
        PutDword(platform::HKEY_LOCAL_MACHINE, "DXF", "DXFInCoordinate", u.coordinate);
        PutDword(platform::HKEY_LOCAL_MACHINE, "DXF", "DXFOutCoordinate", u.coordinate);
        // 0 is chosen because the default is 1: finding 0 under the user afterwards proves that
        // the machine's value was read, not the default written.
        PutDword(platform::HKEY_LOCAL_MACHINE, "Guide", "GridShow", 0);
        {
            // The inner block destroys the application before the checks, so they see what
            // outlives it, and the next round's application reads the registry afresh.
            CPolyplugApp app;
            ASSERT_TRUE(app.CreateMainWindow());
            ASSERT_EQ(app.Document()->SaveDefaults(), 1);
        }
        // For code 1 this equals the default and would pass without the machine's value; the
        // rounds with 0, 2 and 3 are the ones that show the copy.
        ExpectStored({"DXF", "DXFInCoordinate", u.coordinate});
        ExpectStored({"DXF", "DXFInRatio", u.ratio});
        ExpectStored({"DXF", "DXFOutRatio", u.ratio});
        ExpectStored({"Guide", "GridShow", 0});
    }
}

} // namespace
} // namespace polyplug::app
