// COL_MAIN: the main program's working copy of the model's colours: a table of colour indexes and
// names in the engine's order, the one colour the colour editor shows, the opening and deleting of
// colours and colour files, and the colour arithmetic the editor uses. Every feature that changes
// the model's colours rebuilds the table (ColorCount = 0, then LoadUsedColorList).
#pragma once

#include <kx3d/kx3d_types.h>

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace tessaline::COL_MAIN {

struct ColorEntry {
    // The entry's Id: the engine's colour index.
    int16_t Index = -1;
    QString Name;
};

// The names the rest of the program has used for the table and its count.
using UsedColor = ColorEntry;

// Rebuilds the table from the engine (appending at ColorCount) and loads entry 0's values.
void LoadUsedColorList();
// Empties the table (ColorCount 0) and rebuilds it: after the model's colours changed.
void ReloadUsedColorList();
// The name at that position of the table, empty outside it.
QString UsedColorName(int32_t position);
// The table position of an engine colour, -1 when the table does not hold it.
int32_t EntryOfColor(int32_t color);
// Appends an entry (the table grows by 10 when full) and the name to the editor's list.
void AddPaletteEntry(int32_t color, const QString& name);
// A new colour of the model from CurrentColor under the name.
void AddNewColor(const QString& name);
// mode 1: the new-colour-name dialog (Col_NewForm), modal; otherwise AddNewColor and
// ShowColorValues.
void CreatePalette(const QString& name, int16_t mode);
// openType 0 new, 1 edit, 2 delete; source 2 the model's colours, else the colour file.
bool OpenColorFile(int16_t openType, int16_t source, int16_t listIndex, const QString& folder,
                   const QString& file);
bool DeleteUsedColor(int16_t listIndex);
bool DeleteColorFile(const QString& path);

// What the colour editor's value fields, sliders and refraction list show for CurrentColor.
struct ColorValues {
    std::array<QString, 14> text;   // ValueText(0) to (13)
    std::array<int32_t, 14> slider; // ValueSlider(i); -1 where no slider follows
    int16_t refraction = 4;         // RefractCombo: 0 1.00, 1 1.33, 2 1.52, 3 2.42, 4 other
};
ColorValues ComputeColorValues(const KxColorInfo& color);
void ShowColorValues();
// Hands CurrentColor, or the colour given, to the colour-sample renderer.
void UpdateColorSample();
void SetColorSample(const KxColorInfo& color);
void MaxComponent(const float (&color)[3], float& out);
void ScaleToBrightness(const float (&in)[3], float brightness, float (&out)[3]);

// Kept in the materials folder's state (materials/MaterialsState.h).
struct ColMainValues {
    // Positions 0 to TableCapacity; entries 0 to ColorCount - 1 are in use.
    std::vector<ColorEntry> ColorTable;
    int32_t TableCapacity = -1;
    int32_t ColorCount = 0;
    // The colour the colour editor shows: its table position and engine index (-1 while the
    // editor works on a colour file), its working values and their backup.
    int32_t CurrentPos = 0;
    int16_t CurrentIndex = -1;
    KxColorInfo CurrentColor{};
    KxColorInfo SavedColor{};
    int16_t ColorEdited = 0;
    int16_t ColorApplied = 0;
    std::vector<ColorEntry>& UsedColorList = ColorTable;
    int32_t& UsedColorFill = ColorCount;
    // The number of the colour the colour and texture dialogs work on is the parts folder's
    // (Parts().CurrentColorNumber): the parts tree sets it too.
};
} // namespace tessaline::COL_MAIN

namespace tessaline::Col_MainForm2 {
// The colour editor ("色設定"), modal; each returns -1 after OK and 0 after Cancel.
// openType 0 adds a colour to the model, 1 edits the colour at that position of the colour
// palette's "in use" tab.
int16_t OpenUsingPalette(int16_t openType, int32_t position);
// openType 0 adds a colour file to the folder, 1 edits the named file.
int16_t OpenFilePalette(int16_t openType, const QString& folder, const QString& file);
// Edits colour `color` of the model, or lets the user choose among the colours in use when it
// is negative.
int16_t OpenUsingPaletteFromMenu(int32_t color);
// Puts the shown colour back as it was at opening (nothing while the editor is closed).
void Col_Reset();
// The editor's name list takes another row (nothing while it is closed).
void AddColorName(const QString& name);
void ShowValues(const COL_MAIN::ColorValues& values);
} // namespace tessaline::Col_MainForm2

namespace tessaline {} // namespace tessaline
