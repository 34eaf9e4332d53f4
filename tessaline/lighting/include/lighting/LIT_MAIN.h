// LIT_MAIN: what the light editors share. The light entry list is the light dialog's working
// copy of the scene's lights with a saved copy for Cancel; part lights are the lights the engine
// keeps for parts that carry light information; the standard lights of a new scene; switching
// rules for lights of parts; RGB/HSV conversion and the dial pointer.
#pragma once

#include <kx3d/kx3d_types.h>

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class PictureBox;
class QLineEdit;

namespace tessaline {

// One light as the light editors hold it.
struct LightEntry {
    int16_t light = -1;
    int16_t lightSwitch = 0; // 1 on, 0 off
    QString name;
    KxLightRecord record{};
    int16_t changed = 0;      // 1 after the light dialog touched the entry
    int16_t renderShadow = 0; // 1 when the light casts shadows in rendering
    int16_t partLight = 0;    // 1 when the light belongs to a part
};

namespace LIT_MAIN {

// Light kinds and attenuation levels of the engine's light record.
constexpr int32_t kParallelLight = 0, kPointLight = 1, kSpotLight = 2;
// The coefficients of attenuation levels 0 off to 3 strong.
void AttenuationOfLevel(int32_t level, float (&out)[3]);

struct State {
    std::vector<LightEntry> LightEntries;      // bounds 0 to LightEntryCapacity
    std::vector<LightEntry> SavedLightEntries; // the same bounds
    int32_t LightEntryCount = 0;
    int32_t LightEntryCapacity = 0;
    int32_t CurrentLightEntry = 0;
    // -1 while LoadLightRecords fills the list.
    int16_t LightListLoading = 0;
    // "L<light>" → "R<part>": the room a part light lights.
    std::map<QString, QString> LightPartsTable;
};
State& state();
void ResetStateForTests();

// The standard records; every field not named is 0 and attenuation is off.
KxLightRecord NewLightRecord();
KxLightRecord DefaultLightRecord();
KxLightRecord SubLightRecord();
KxLightRecord SubLight2Record();

// Light entry list and the light dialog.
void LoadLightRecords(int32_t levelPart);
void AddLightEntry(int32_t light, const QString& name);
void CommitLightRecords();
void RestoreLightRecords();
void ShowLightInDialog(int32_t index);
void ShowLightPosition(int32_t index);
// A light's location is kept in millimetres in its record; its fields show and take it in the
// display unit, in that unit's length format.
QString FormatLightLocation(float millimetres);
// The checked field as millimetres; the previous value is given and returned in millimetres.
float TakeLightLocation(QLineEdit& box, float previousMillimetres);
void SwitchListedLight(int32_t index);
int32_t GetListedLightSwitch(int32_t index);
void ApplyLightRecordAt(int32_t index);
bool UpdatePartsLightInfo(LightEntry& entry);
void OpenLightDialog(int32_t levelPart);
void OpenPartsLightDialog(int32_t levelPart, int32_t light);
void CloseLightDialog();
void DragLight(int16_t pane, int32_t x, int32_t y, int32_t prevX, int32_t prevY);
void EndDragLight();
int32_t CreateNewLight(QString& name);
void EnsureLights();

// Part lights.
void UpdatePartsLightStatus();
void RefreshPartsLights(int32_t& part, bool recurse);
void SyncPartsLight(int32_t part, bool recurse);
int32_t CreatePartsLight(int32_t part, const KxExtendLightInfo& information);
// The same for a light the part already has.
int32_t WritePartsLight(int32_t light, int32_t part, const KxExtendLightInfo& information);
void DeletePartsLights(int32_t& part);
void DeletePartsLightTree(int32_t part);
void NameLightAfterParts(int32_t roomPart, int32_t lightPart);
void StoreLightPartsIndex(int32_t light, int32_t part);
int32_t GetLightPartsIndex(int32_t light);
void ClearLightPartsTable();

// Switching and modes.
int32_t GetLightSwitch(int32_t light);
bool StoreLightSwitch(int32_t light, int32_t lightSwitch, bool update);
void SwitchLight(int32_t light, int32_t lightSwitch, bool update);
bool SwitchSubLight(int16_t on);
void SetLightShadeMode(int32_t light, int32_t kind, int32_t renderShadow);
int32_t GetRenderShadowFlag(int32_t light);
void SetShowLightModels(int32_t on);
int32_t GetLightEnvSwitch();

// Standard lights.
void ResetDefaultLight();
// Makes the sub light (and the second sub light) again; the light's index.
int32_t CreateSubLight(int32_t light);
int32_t CreateSubLight2(int32_t light);

// Colour: components 0..1, hue 0..360, saturation and value 0..100.
bool RgbToHsv(float red, float green, float blue, float& hue, float& saturation, float& value);
bool HsvToRgb(float hue, float saturation, float value, float& red, float& green, float& blue);

// The red wedge of the direction and elevation dials, from the centre to the rim.
void DrawAnglePointer(PictureBox& picture, float cx, float cy, float angle);
// Paints the polygon of the flat list x0, y0, x1, y1, ... with the picture's current brush.
void FillPolygon(PictureBox& picture, const std::vector<float>& points);

// The engine's name and record of a light, its angles taken from its direction vector; false
// when the engine has no such light.
bool ReadLight(int32_t light, KxLightRecord& record, QString& name);
// Writes a light with its direction vector following its angles.
void WriteLight(int32_t light, const KxLightRecord& record, const QString& name);
// The angles toward the light from the direction the light travels (degrees), and back.
void AnglesFromDirection(KxLightRecord& record);
void DirectionFromAngles(KxLightRecord& record);

} // namespace LIT_MAIN
} // namespace tessaline

namespace tessaline::MainWindow {
// Puts the daylight palette back to its start (false: a new model or a committed change of the
// sun or a sub light; true: a model opened through the command channel).
void ResetSunnyPalette(int16_t mode);
} // namespace tessaline::MainWindow
