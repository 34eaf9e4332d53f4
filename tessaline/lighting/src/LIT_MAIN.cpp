/*
 * Keeps a table of the engine's lights for the light dialog and carries changes between that
 * table, the dialog's controls and the engine. Loading walks the engine's lights into LightEntries
 * with a second copy in SavedLightEntries; the show functions then fill the controls from an
 * entry, and mouse drags move the engine's light first and update the entry when they end. Engine
 * records aim by a direction vector while the editors work with elevation and heading, so
 * ReadLight and WriteLight convert on the way through. Lights attached to parts take a separate
 * path, in which the part holds the switch, location and direction and the light is rebuilt from
 * the part's stored information. Colour conversion, the standard light records and dial drawing
 * are helpers for the light forms.
 */
#include "lighting/LIT_MAIN.h"
#include "lighting/LightingState.h"

#include "lighting/LightPaletteHooks.h"
#include "lighting/Lit_MainForm2.h"
#include "lighting/PartsLightForm.h"
#include "shell/DisplayUnits.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/FormPlacement.h"
#include "ui/QW_UICTL_modes.h"
#include "view/QW_UTIL_vectors.h"
#include "view/qw_main/redraw.h"
#include "view/ViewEngine.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPolygon>
#include <QPushButton>
#include <QSlider>

#include <cmath>

namespace tessaline::LIT_MAIN {

namespace {
constexpr double kPi = 3.14159265358979;
constexpr int kNameBytes = 512;

QString Str(const char* s) { return QString::fromUtf8(s); }

// Starts the engine's walk over its lights, which NextLight continues; -1 marks the end. The
// walk's position is not passed in, so a TopLight call in the middle of a loop starts it over.
// Both functions overwrite name on each call.
int32_t TopLight(QString& name) {
    char buf[kNameBytes] = {};
    const int32_t l = Kxi_GetTopLightIndex(buf);
    name = Str(buf);
    return l;
}
int32_t NextLight(QString& name) {
    char buf[kNameBytes] = {};
    const int32_t l = Kxi_GetNextLightIndex(buf);
    name = Str(buf);
    return l;
}

// Allocates one slot more than capacity, so an index equal to capacity is still valid.
// AddLightEntry's test relies on this: with capacity 2 the slots are 0 to 2, and growth comes when
// the count reaches 3. Both vectors must keep the same size because they are indexed together.
void Resize(int32_t capacity) {
    state().LightEntryCapacity = capacity;
    state().LightEntries.resize(static_cast<size_t>(capacity) + 1);
    state().SavedLightEntries.resize(static_cast<size_t>(capacity) + 1);
}

// Null while the dialog is not loaded. Callers test for it, so the table can be filled and used
// without any controls.
Lit_MainForm2* Dialog() { return Lit_MainForm2::InstanceIfLoaded(); }

QString PartName(int32_t part) {
    char buf[kNameBytes] = {};
    Kxi_GetPartsName(part, buf);
    return Str(buf);
}
} // namespace

State& state() {
    return Lighting().Lights;
}
void ResetStateForTests() {
    state() = State{};
}

void AttenuationOfLevel(int32_t level, float (&out)[3]) {
    static const float kLevels[4][3] = {
        {1.0f, 0.0f, 0.0f}, {0.1f, 0.0005f, 0.0000001f}, {0.0f, 0.002f, 0.0f}, {0.0f, 0.0f, 0.00005f}};
    // A level outside 0 to 3 falls back to row 0, so level 7 gives {1, 0, 0}. AttenuationChoice
    // finds the level again by exact float comparison with these rows, so a record holding values
    // from a changed row would no longer match it.
    const int i = level >= 0 && level <= 3 ? level : 0;
    for (int k = 0; k < 3; ++k)
        out[k] = kLevels[i][k];
}

namespace {
KxLightRecord Standard(float diffuse, float ambient, KxVec3 location, float level, float elevation,
                       float heading, int32_t kind) {
    // Zero-initialised because direction is not set here: WriteLight derives it from elevation and
    // heading when the record goes to the engine. Code that hands such a record to the engine
    // directly would pass a zero direction.
    KxLightRecord r{};
    for (int i = 0; i < 3; ++i) {
        r.diffuse[i] = diffuse;
        r.ambient[i] = ambient;
    }
    r.location[0] = location.x;
    r.location[1] = location.y;
    r.location[2] = location.z;
    r.ambientLevel = level;
    r.elevation = elevation;
    r.heading = heading;
    r.spotAngle = 30;
    AttenuationOfLevel(0, r.attenuation);
    r.kind = kind;
    return r;
}
} // namespace

// With both angles at 45 the direction written later is about (-0.5, -0.5, -0.71), the reverse of
// the location given here.
KxLightRecord NewLightRecord() {
    return Standard(0.8f, 0.8f, {0.5f, 0.5f, 0.71f}, 0, 45, 45, kParallelLight);
}
KxLightRecord DefaultLightRecord() {
    return Standard(0.6f, 0.431f, {0, 0, 0}, 0.5f, 35, -65, kParallelLight);
}
KxLightRecord SubLightRecord() {
    return Standard(0.4f, 0.235f, {-0.40558f, -0.579228f, 0.707107f}, 0.07f, -65, 150,
                    kParallelLight);
}
KxLightRecord SubLight2Record() {
    return Standard(0.12f, 0.235f, {315000, -66000, 298700}, 0.05f, -65, 150, kPointLight);
}

// Gives the angles of the reversed direction, that is, of the way back towards the source. A
// direction of (-0.5, -0.5, -0.7071) yields elevation 45 and heading 45, and DirectionFromAngles
// turns these back into the same vector.
void AnglesFromDirection(KxLightRecord& r) {
    const double x = r.direction[0], y = r.direction[1], z = r.direction[2];
    const double len = std::sqrt(x * x + y * y + z * z);
    // A vector of almost no length has no angles, so the record keeps the ones it came with and
    // the divisions below are avoided.
    if (len < 0.0001)
        return;
    const double c = -z / len;
    // This is an arcsine written with atan, which would divide by zero at c = 1 or -1. Close to
    // those values the elevation is taken as c times 90 degrees instead.
    const double elevation = 1 - std::fabs(c) > 0.0001 ? std::atan(c / std::sqrt(1 - c * c))
                                                       : c * kPi / 2;
    const double a = -x / len, b = -y / len;
    double heading = 0;
    if (std::fabs(a) >= 0.0001) {
        // atan covers only -90 to 90 degrees, so a negative a needs half a turn more or less. For
        // a = -0.5, b = 0.5 it gives -45, corrected to 135; for a = -0.5, b = -0.5 it gives 45,
        // corrected to -135.
        heading = std::atan(b / a);
        if (a < 0 && b >= 0)
            heading += kPi;
        else if (a < 0 && b < 0)
            heading -= kPi;
    } else {
        // With a near zero the quotient is unusable and the sign of b decides. A vertical light
        // has b = 0 too and so gets heading -90, whatever heading it was set with.
        heading = b > 0 ? kPi / 2 : -kPi / 2;
    }
    r.elevation = static_cast<float>(elevation * 180 / kPi);
    r.heading = static_cast<float>(heading * 180 / kPi);
}

// Inverse of AnglesFromDirection, giving a unit vector. The minus signs turn the way towards the
// source into the way the light travels: elevation 90 gives (0, 0, -1).
void DirectionFromAngles(KxLightRecord& r) {
    const double e = r.elevation * kPi / 180, h = r.heading * kPi / 180;
    r.direction[0] = static_cast<float>(-std::cos(e) * std::cos(h));
    r.direction[1] = static_cast<float>(-std::cos(e) * std::sin(h));
    r.direction[2] = static_cast<float>(-std::sin(e));
}

// Reads into locals first, so on an engine failure (a negative result) the caller's record and
// name stay as they were. The record's two angles are recomputed from the direction vector.
bool ReadLight(int32_t light, KxLightRecord& record, QString& name) {
    char buf[kNameBytes] = {};
    KxLightRecord r{};
    if (Kxi_GetLight(light, &r, buf) < 0)
        return false;
    AnglesFromDirection(r);
    record = r;
    name = Str(buf);
    return true;
}

void WriteLight(int32_t light, const KxLightRecord& record, const QString& name) {
    // The engine lights along the direction vector; the editors edit the two angles.
    KxLightRecord r = record;
    // Only the copy receives the new direction. The caller's record keeps its old vector next to
    // the edited angles until it is read back with ReadLight.
    DirectionFromAngles(r);
    Kxi_SetLight(light, &r, name.toUtf8().constData());
}

// --- the light entry list -------------------------------------------------------------------

void LoadLightRecords(int32_t levelPart) {
    // While this is nonzero ShowLightInDialog does not change the engine's current light, so
    // filling the list does not select each light in turn.
    state().LightListLoading = -1;
    Lit_MainForm2& d = Lit_MainForm2::Instance();
    d.SetInitProcess(-1);
    state().CurrentLightEntry = 0;
    state().LightEntryCount = 0;
    const bool editing = levelPart < 1;
    // Outside editing at most two entries are loaded, the top light and the auxiliary one, so a
    // capacity of 2 is enough.
    Resize(editing ? Kxi_GetMaxLightNum() : 2);
    for (QWidget* w : {static_cast<QWidget*>(d.DeleteCmd), static_cast<QWidget*>(d.NewCmd),
                       static_cast<QWidget*>(d.RestoreCmd), static_cast<QWidget*>(d.LightType)})
        w->setEnabled(editing);
    // Must come before the walk, since an engine without lights would otherwise leave the list
    // empty.
    EnsureLights();
    d.LightList->clear();
    QString name;
    const int32_t first = TopLight(name);
    if (first != -1) {
        AddLightEntry(first, name);
        // Zero lists each light of the walk. Any other value lists the top light and, if it
        // carries exactly the auxiliary light's name, the one after it.
        if (levelPart == 0) {
            for (int32_t l = NextLight(name); l != -1; l = NextLight(name))
                AddLightEntry(l, name);
        } else {
            const int32_t next = NextLight(name);
            if (next >= 0 && name == QStringLiteral("補助光源"))
                AddLightEntry(next, name);
        }
    }
    // Cleared before ShowLightInDialog below, so that showing entry 0 also makes its light the
    // engine's current one.
    state().LightListLoading = 0;
    d.SetInitProcess(0);
    state().CurrentLightEntry = 0;
    if (state().LightEntryCount > 0) {
        LightEntry& e = state().LightEntries[0];
        ReadLight(first, e.record, e.name);
        // AddLightEntry stored the part's switch for a light attached to a part; for entry 0 the
        // light's own switch replaces it.
        e.lightSwitch = static_cast<int16_t>(Kxi_GetLightSwitch(e.light));
        ShowLightInDialog(0);
        d.LightList->setCurrentRow(0);
    }
}

void AddLightEntry(int32_t light, const QString& name) {
    // Growth has to happen before the reference to the slot is taken, because resizing a vector
    // can move its elements and leave the reference dangling.
    if (state().LightEntryCount > state().LightEntryCapacity)
        Resize(state().LightEntryCapacity + 10);
    const int32_t index = state().LightEntryCount;
    LightEntry& e = state().LightEntries[static_cast<size_t>(index)];
    // The slot may still hold an entry from an earlier load, as a reload resets the count but does
    // not clear the vector.
    e = LightEntry{};
    e.name = name;
    e.light = static_cast<int16_t>(light);
    ReadLight(light, e.record, e.name);
    e.renderShadow = static_cast<int16_t>(GetRenderShadowFlag(light));
    e.partLight = Kxi_GetLightParts(light) >= 0 ? 1 : 0;
    // Looks the light number up in this very slot, so e.light must already be set. The index
    // equals the count at this point, which works because GetListedLightSwitch makes no range
    // test.
    e.lightSwitch = static_cast<int16_t>(GetListedLightSwitch(index));
    // Counted before its item becomes the list's current one: the list's click then shows the
    // new entry and makes it the one the dialog edits (it does nothing while the list loads).
    state().LightEntryCount = index + 1;
    if (Lit_MainForm2* d = Dialog()) {
        // Light 0 is listed under a fixed caption, while its entry keeps the name read from the
        // engine.
        auto* item = new QListWidgetItem(light == 0 ? QStringLiteral("太陽光源") : e.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.lightSwitch == 1 ? Qt::Checked : Qt::Unchecked);
        d->LightList->addItem(item);
        d->LightList->setCurrentItem(item);
    }
    // The saved copy is what RestoreLightRecords goes back to until CommitLightRecords replaces
    // it.
    state().SavedLightEntries[static_cast<size_t>(index)] = state().LightEntries[size_t(index)];
}

void CommitLightRecords() {
    for (int32_t i = 0; i < state().LightEntryCount; ++i)
        state().SavedLightEntries[static_cast<size_t>(i)] =
            state().LightEntries[static_cast<size_t>(i)];
}

// Works on the table alone: the engine's lights and the dialog keep their values until something
// writes or shows the restored entries.
void RestoreLightRecords() {
    for (int32_t i = 0; i < state().LightEntryCount; ++i)
        state().LightEntries[static_cast<size_t>(i)] =
            state().SavedLightEntries[static_cast<size_t>(i)];
}

void ShowLightInDialog(int32_t index) {
    Lit_MainForm2* d = Dialog();
    if (!d || index < 0 || index >= state().LightEntryCount)
        return;
    const LightEntry& e = state().LightEntries[static_cast<size_t>(index)];
    float h = 0, s = 0, v = 0;
    // A diffuse component outside 0 to 1 makes the conversion fail, and the zeros set above are
    // then what the boxes show.
    RgbToHsv(e.record.diffuse[0], e.record.diffuse[1], e.record.diffuse[2], h, s, v);
    float r = 0, gr = 0, b = 0;
    // The swatch is drawn at full value, so it shows hue and saturation but not darkness. Diffuse
    // (0.2, 0.1, 0.1) is hue 0, saturation 50, value 20, and its swatch is (1, 0.5, 0.5).
    HsvToRgb(h, s, 100, r, gr, b);
    d->colorRect->SetBackColor(rt::RGB(rt::CInt(r * 255), rt::CInt(gr * 255), rt::CInt(b * 255)));
    d->colorRect->Cls();
    // The ambient level is held as a fraction and shown as a percentage, 0.5 as 50; EndDragLight
    // divides by 100 to get it back.
    const float values[4] = {h, s, v, e.record.ambientLevel * 100};
    for (int16_t i = 0; i < 4; ++i) {
        d->HSVValue(i).setText(i < 3 ? QString::number(rt::CLng(values[i]))
                                     : rt::Format(values[i]));
        // Signals are held back while the program sets the control, so its change handlers do not
        // take this for an edit by the user. The same goes for the type list and the shadow box
        // below.
        QSignalBlocker block(&d->HSVSlider(i));
        d->HSVSlider(i).setValue(rt::CLng(rt::Val(d->HSVValue(i).text())));
    }
    {
        QSignalBlocker block(d->LightType);
        d->LightType->setCurrentIndex(e.record.kind);
    }
    ShowLightPosition(index);
    {
        QSignalBlocker block(d->render_shade);
        d->render_shade->setChecked(e.renderShadow != 0);
    }
    if (!state().LightListLoading)
        Kxi_SetCurrentLight(e.light);
    // The first entry, and the auxiliary light when it is second, are standard lights: they cannot
    // be deleted, renamed or given another type.
    const bool fixed = index == 0 || (index == 1 && e.name == QStringLiteral("補助光源"));
    if (fixed) {
        d->DeleteCmd->setEnabled(false);
        d->LightType->setEnabled(false);
        d->LightNameChange->setEnabled(false);
        return;
    }
    d->LightType->setEnabled(true);
    // A light attached to a part takes its place and aim from the part, and UpdatePartsLightInfo
    // ignores the entry's own values for them, so those editors are open only to lights without a
    // part.
    const bool own = e.partLight == 0;
    for (QWidget* w :
         {static_cast<QWidget*>(d->DeleteCmd), static_cast<QWidget*>(d->ElevationValue),
          static_cast<QWidget*>(d->ElevationPicture), static_cast<QWidget*>(d->DirectionValue),
          static_cast<QWidget*>(d->DirectionPicture), static_cast<QWidget*>(d->LightNameChange)})
        w->setEnabled(own);
    for (int16_t i = 0; i < 3; ++i)
        d->XYZValue(i).setEnabled(own);
}

// Refreshes the location and angle boxes alone. EndDragLight uses it after a drag so that the
// colour boxes keep what the user has entered.
void ShowLightPosition(int32_t index) {
    Lit_MainForm2* d = Dialog();
    if (!d || index < 0 || index >= state().LightEntryCount)
        return;
    const KxLightRecord& r = state().LightEntries[static_cast<size_t>(index)].record;
    for (int16_t i = 0; i < 3; ++i)
        d->XYZValue(i).setText(FormatLightLocation(r.location[i]));
    d->AngleValue->setText(rt::Format(r.spotAngle, QStringLiteral("###0.00")));
    d->DirectionValue->setText(rt::Format(r.heading, QStringLiteral("####0.00")));
    d->ElevationValue->setText(rt::Format(r.elevation, QStringLiteral("####0.00")));
}

namespace {
// Millimetres per display unit; a unit without a known length shows the kept millimetres.
double MillimetresPerShownUnit() {
    int32_t unit = -1;
    view::Engine().GetUnit(unit);
    const double perUnit = MillimetresPerUnit(unit);
    // The fallback of 1 also keeps FormatLightLocation and TakeLightLocation from dividing by
    // zero.
    return perUnit > 0 ? perUnit : 1.0;
}
} // namespace

QString FormatLightLocation(float millimetres) {
    return rt::Format(static_cast<float>(millimetres / MillimetresPerShownUnit()),
                      Shell().UnitFormat);
}

// The box holds display units, so the previous value is converted before the check and the result
// afterwards. At 1000 mm per unit, a previous 2500 is offered as 2.5 and an entry of 3 returns
// 3000. The limits of plus and minus 1e10 are in display units as well.
float TakeLightLocation(QLineEdit& box, float previousMillimetres) {
    const double perUnit = MillimetresPerShownUnit();
    float previous = static_cast<float>(previousMillimetres / perUnit), minimum = -1e10f,
          maximum = 1e10f;
    QString format = Shell().UnitFormat;
    uint32_t owner = 0;
    return static_cast<float>(
        QW_MAIN::CheckSingleInput(box, previous, minimum, maximum, format, owner) * perUnit);
}

// Sends the switch stored in the entry to the engine, the opposite way from GetListedLightSwitch,
// which asks the engine.
void SwitchListedLight(int32_t index) {
    if (index < 0 || index >= state().LightEntryCount)
        return;
    const LightEntry& e = state().LightEntries[static_cast<size_t>(index)];
    SwitchLight(e.light, e.lightSwitch, true);
}

int32_t GetListedLightSwitch(int32_t index) {
    return GetLightSwitch(state().LightEntries[static_cast<size_t>(index)].light);
}

void ApplyLightRecordAt(int32_t index) {
    if (index >= 0 && index < state().LightEntryCount)
        UpdatePartsLightInfo(state().LightEntries[static_cast<size_t>(index)]);
}

// Stores an entry's settings in the information of the part its light belongs to. Returns false
// for a light without a part, and otherwise true only if the engine reports 0 for the write.
bool UpdatePartsLightInfo(LightEntry& entry) {
    const int32_t part = Kxi_GetLightParts(entry.light);
    if (part < 0)
        return false;
    KxExtendLightInfo info{};
    info.version = 2;
    // The stored information is read first and then changed, so fields that the entry does not
    // carry, such as effectLayer, go back as they were.
    Kxi_GetExtendLightInfoEx(part, &info);
    const KxLightRecord& r = entry.record;
    for (int i = 0; i < 3; ++i) {
        info.light.diffuse[i] = r.diffuse[i];
        info.light.ambient[i] = r.ambient[i];
        info.light.attenuation[i] = r.attenuation[i];
    }
    info.light.ambientLevel = r.ambientLevel;
    info.light.reserved = r.reserved;
    info.light.spotAngle = r.spotAngle;
    info.light.kind = r.kind;
    info.lightSwitch = entry.lightSwitch;
    info.renderShadow = entry.renderShadow;
    Kxi_CalcPartsLightOffsetLocal(part);
    KxVec3 location{}, direction{};
    // Location, direction and both angles are taken from the part, not from entry.record, so an
    // angle edited only in the record is not stored by this call.
    Kxi_GetPartsLightLocation(part, &location);
    Kxi_GetPartsLightDirection(part, &direction);
    double heading = 0, elevation = 0;
    QW_UTIL::DirectionToAngles(QW_UTIL::FromKx(direction), heading, elevation);
    info.light.location[0] = location.x;
    info.light.location[1] = location.y;
    info.light.location[2] = location.z;
    info.light.direction[0] = direction.x;
    info.light.direction[1] = direction.y;
    info.light.direction[2] = direction.z;
    info.light.elevation = static_cast<float>(elevation);
    info.light.heading = static_cast<float>(heading);
    info.version = 2;
    return Kxi_SetExtendLightInfoEx(part, &info) == 0;
}

namespace {
void ShowDialogModeless() {
    Lit_MainForm2& d = Lit_MainForm2::Instance();
    d.Show(MainWindowForm::IsLoaded() ? &MainWindowForm::Instance() : nullptr);
    QW_MAIN::RedrawViewsByKind(5);
    // Has to follow LoadLightRecords, which enables this button when lights are being edited.
    d.RestoreCmd->setEnabled(false);
}
} // namespace

void OpenLightDialog(int32_t levelPart) {
    QW_UICTL::SetCommandMode(CommandMode::LightDialog);
    // The table is filled before the dialog is marked open, because dragging and CreateNewLight
    // turn to the table and the dialog once it counts as open.
    LoadLightRecords(levelPart);
    SetLightDialogOpen(true);
    Lit_MainForm2::Instance().BackupLightFile();
    ShowDialogModeless();
}

void OpenPartsLightDialog(int32_t levelPart, int32_t light) {
    QW_UICTL::SetCommandMode(CommandMode::LightDialog);
    LoadLightRecords(levelPart);
    SetLightDialogOpen(true);
    // If the wanted light is not in the list, which can happen when only the standard lights were
    // loaded, the dialog opens on entry 0.
    state().CurrentLightEntry = 0;
    for (int32_t i = 0; i < state().LightEntryCount; ++i)
        if (state().LightEntries[static_cast<size_t>(i)].light == light) {
            state().CurrentLightEntry = i;
            break;
        }
    ShowLightInDialog(state().CurrentLightEntry);
    Lit_MainForm2::Instance().BackupLightFile();
    ShowDialogModeless();
}

void CloseLightDialog() {
    QW_UICTL::SetCommandMode(CommandMode::Idle);
    // Takes back the selection ShowLightInDialog made in the engine, leaving no light current.
    Kxi_SetCurrentLight(-1);
    if (MainWindowForm::IsLoaded())
        QW_MAIN::SetWindowZOrder(&MainWindowForm::Instance(), QW_MAIN::kHwndNoTopmost);
    if (Lit_MainForm2* d = Dialog()) {
        d->hide();
        d->Unload();
    }
    SetLightDialogOpen(false);
}

namespace {
// The entry a drag moves, or null when the caller's current index is off the list.
LightEntry* DraggedEntry() {
    const int32_t i = state().CurrentLightEntry;
    return i >= 0 && i < state().LightEntryCount ? &state().LightEntries[static_cast<size_t>(i)]
                                                 : nullptr;
}
} // namespace

// A drag goes to the first that applies: the visible parts light form, the light palette if the
// light dialog is closed, or the dialog's current entry. EndDragLight tests in the same order, so
// a change in one must be made in the other or a drag would finish on a different target.
void DragLight(int16_t pane, int32_t x, int32_t y, int32_t prevX, int32_t prevY) {
    if (PartsLightForm::VisibleNow()) {
        PartsLightForm::Instance().MoveLight(pane, x, y, prevX, prevY);
        return;
    }
    if (!Shell().LightDialogOpen) {
        MainWindow::MoveLightWithLightPalette(pane, x, y, prevX, prevY, false);
        return;
    }
    const LightEntry* e = DraggedEntry();
    if (!e)
        return;
    // Both mouse positions are converted to the pane's coordinates, as the engine moves the light
    // by the step between them. The table entry is not touched until EndDragLight reads the light
    // back.
    KxVec3 p1{}, p2{};
    Kxi_GetVirtualCoordinates(pane, float(x), float(y), &p1);
    Kxi_GetVirtualCoordinates(pane, float(prevX), float(prevY), &p2);
    Kxi_MoveLight(pane, e->light, &p1, &p2);
    if (const int32_t part = Kxi_GetLightParts(e->light); part >= 0)
        Kxi_CalcPartsLightOffsetLocal(part);
    QW_MAIN::RedrawViewsByKind(pane);
}

void EndDragLight() {
    if (PartsLightForm::VisibleNow()) {
        PartsLightForm::Instance().UpdateMovedLight();
    } else if (!Shell().LightDialogOpen) {
        MainWindow::UpdateLightPalette(false);
    } else if (Lit_MainForm2* d = Dialog(); d && DraggedEntry()) {
        LightEntry& e = *DraggedEntry();
        // Reading back replaces the whole record, colour included, so the colour and ambient level
        // are then put back from the dialog's boxes, which may hold edits the engine has not been
        // given.
        ReadLight(e.light, e.record, e.name);
        float r = 0, gr = 0, b = 0;
        // Values out of range, such as hue 400, make the conversion fail, and the diffuse colour
        // just read from the engine stays.
        if (HsvToRgb(float(rt::Val(d->HSVValue(0).text())), float(rt::Val(d->HSVValue(1).text())),
                     float(rt::Val(d->HSVValue(2).text())), r, gr, b)) {
            e.record.diffuse[0] = r;
            e.record.diffuse[1] = gr;
            e.record.diffuse[2] = b;
        }
        e.record.ambientLevel = float(rt::Val(d->HSVValue(3).text()) / 100);
        ShowLightPosition(state().CurrentLightEntry);
        d->Lit_Redraw();
        SwitchListedLight(state().CurrentLightEntry);
        d->Lit_SetView();
    }
    QW_MAIN::RedrawViewsByKind(5);
}

// The name goes in as the wish and comes back as the engine holds it, because the light is read
// again after writing. A table entry is added only while the light dialog is open.
int32_t CreateNewLight(QString& name) {
    const int32_t light = Kxi_CreateLight();
    const KxLightRecord r = NewLightRecord();
    WriteLight(light, r, name);
    KxLightRecord back{};
    ReadLight(light, back, name);
    if (Shell().LightDialogOpen)
        AddLightEntry(light, name);
    return light;
}

void EnsureLights() {
    QString name;
    // Two lights are made only when there are none at all; a single existing light is left as it
    // is.
    if (TopLight(name) == -1) {
        Kxi_CreateLight();
        Kxi_CreateLight();
    }
}

// --- part lights ----------------------------------------------------------------------------

void UpdatePartsLightStatus() { Kxi_SetPartsLightStatus(Kxi_GetWizardPartsNumEx(2) == 0 ? 1 : 0); }

// A negative part is replaced by the top part, and the caller sees the new value. SyncPartsLight
// switches lights without an update, so the one status update here serves the whole tree.
void RefreshPartsLights(int32_t& part, bool recurse) {
    if (part < 0)
        part = Kxi_GetTopPartsIndex();
    if (part >= 0)
        SyncPartsLight(part, recurse);
    Kxi_UpdateLightsStatus();
}

void SyncPartsLight(int32_t part, bool recurse) {
    KxExtendLightInfo info{};
    info.version = 2;
    // A part with light information is handled on its own: the function returns without visiting
    // its children.
    if (Kxi_GetExtendLightInfoEx(part, &info) == 0) {
        // An opened or copied part brings its light along: that one is brought up to date, as
        // a second light made from the same information would light the part twice.
        const int32_t own = Kxi_GetPartsLightIndex(part);
        // The link must hold in both directions. If the part names light 3 but light 3 names
        // another part, a new light is made instead of overwriting the other part's. Light 0 is
        // never accepted as a part's light.
        const int32_t light = own > 0 && Kxi_GetLightParts(own) == part
                                  ? WritePartsLight(own, part, info)
                                  : CreatePartsLight(part, info);
        SwitchLight(light, info.lightSwitch, false);
        return;
    }
    if (!recurse)
        return;
    int32_t first = 0, second = 0;
    Kxi_GetWorkPartsID(part, &first, &second);
    // Unless the parts light status is 1, the descent stops at a part whose first number is -1 or
    // whose second has bit 8 set: 12 stops it, 4 does not. Part 0 is exempt, so a walk from there
    // still reaches its children.
    if (part != 0 && Kxi_GetPartsLightStatus() != 1 && (first == -1 || (second & 8) != 0))
        return;
    for (int32_t i = Kxi_GetChildPartsNum(part) - 1; i >= 0; --i)
        SyncPartsLight(Kxi_GetChildPartsIndex(part, i), recurse);
}

int32_t CreatePartsLight(int32_t part, const KxExtendLightInfo& information) {
    return WritePartsLight(Kxi_CreateLight(), part, information);
}

int32_t WritePartsLight(int32_t light, int32_t part, const KxExtendLightInfo& information) {
    // The information's record goes to the engine as it was stored; the part's light direction
    // set below then aims the light by the part's two angles.
    Kxi_SetLight(light, &information.light, PartName(part).toUtf8().constData());
    // The link must exist before SyncPartsLight calls SwitchLight, which finds the part through
    // the light; without it the switch would be handled as that of a light with no part.
    Kxi_SetLightParts(light, part);
    KxVec3 direction{information.light.direction[0], information.light.direction[1],
                     information.light.direction[2]};
    Kxi_SetPartsLightDirection(part, information.light.elevation, information.light.heading,
                               &direction);
    const KxVec3 location{information.light.location[0], information.light.location[1],
                          information.light.location[2]};
    Kxi_SetPartsLightLocation(part, &location);
    Kxi_SetLightPartsSwitch(part, information.lightSwitch);
    Kxi_SetPartsLightEffectLayer(part, information.effectLayer);
    SetLightShadeMode(light, information.light.kind, information.renderShadow);
    return light;
}

void DeletePartsLights(int32_t& part) {
    if (part < 0)
        part = Kxi_GetTopPartsIndex();
    if (part >= 0)
        DeletePartsLightTree(part);
    MainWindow::UpdateLightPalette(true);
}

// Removes the lights of a part and of everything below it. Unlike SyncPartsLight, it goes on to
// the children even when the part has a light of its own.
void DeletePartsLightTree(int32_t part) {
    const int16_t light = static_cast<int16_t>(Kxi_GetPartsLightIndex(part));
    // Light 0 and negative indexes are passed over. The part's link and index are reset before the
    // light is deleted, so the part does not go on naming a light that is gone.
    if (light > 0) {
        Kxi_ClearLightPartsLink(part);
        Kxi_SetPartsLightIndex(part, -1);
        Kxi_DelLight(light);
    }
    for (int32_t i = Kxi_GetChildPartsNum(part) - 1; i >= 0; --i)
        DeletePartsLightTree(Kxi_GetChildPartsIndex(part, i));
}

void NameLightAfterParts(int32_t roomPart, int32_t lightPart) {
    const int32_t light = Kxi_GetPartsLightIndex(lightPart);
    if (light < 0)
        return;
    QString name = PartName(lightPart);
    // With a room part "Hall" and a light part "Lamp" the light is called "Hall Lamp". A negative
    // room part leaves "Lamp" alone, and StoreLightPartsIndex then records nothing.
    if (roomPart >= 0)
        name = EngineRegistry::TrimBlanks(PartName(roomPart)) + u' ' + name;
    Kxi_SetLightName(light, name.toUtf8().constData());
    StoreLightPartsIndex(light, roomPart);
}

void StoreLightPartsIndex(int32_t light, int32_t part) {
    if (part < 0)
        return;
    // Light 3 in part 12 is kept as "L3" with the value "R12"; storing the same light again
    // replaces its part. GetLightPartsIndex reads this format back, so the two must change
    // together.
    state().LightPartsTable[QStringLiteral("L") + QString::number(light)] =
        QStringLiteral("R") + QString::number(part);
}

int32_t GetLightPartsIndex(int32_t light) {
    auto it = state().LightPartsTable.find(QStringLiteral("L") + QString::number(light));
    if (it == state().LightPartsTable.end())
        return -1;
    QString rest = it->second;
    rest.remove(u'R');
    bool ok = false;
    const int32_t part = rest.toInt(&ok);
    // -1 stands both for a light without an entry and for a value that is not a number once the R
    // is removed.
    return ok ? part : -1;
}

void ClearLightPartsTable() {
    state().LightPartsTable.clear();
}

// --- switching and modes --------------------------------------------------------------------

int32_t GetLightSwitch(int32_t light) {
    // A light attached to a part reports the part's switch, which can differ from the light's own:
    // StoreLightSwitch copies it to the light only when the parts light status is 1.
    const int32_t part = Kxi_GetLightParts(light);
    return part < 0 ? Kxi_GetLightSwitch(light) : Kxi_GetLightPartsSwitch(part);
}

bool StoreLightSwitch(int32_t light, int32_t lightSwitch, bool update) {
    try {
        const int32_t part = Kxi_GetLightParts(light);
        if (part < 0) {
            Kxi_SetLightSwitch(light, lightSwitch);
            if (update)
                Kxi_UpdateLightsStatus();
        } else {
            Kxi_SetLightPartsSwitch(part, lightSwitch);
            // With any other status the new setting is kept in the part alone and the light stays
            // as it is, yet the call still counts as a success.
            if (Kxi_GetPartsLightStatus() == 1) {
                Kxi_SetLightSwitch(light, lightSwitch);
                if (update)
                    Kxi_UpdateLightsStatus();
            }
        }
        // False means that an rt::Error was raised on the way, which is SwitchLight's cue to try
        // the simpler on and off calls.
        return true;
    } catch (const rt::Error&) {
        rt::Err.Clear();
        return false;
    }
}

void SwitchLight(int32_t light, int32_t lightSwitch, bool update) {
    if (StoreLightSwitch(light, lightSwitch, update))
        return;
    const int32_t part = Kxi_GetLightParts(light);
    if (part >= 0) {
        Kxi_SetLightPartsSwitch(part, lightSwitch);
        if (Kxi_GetPartsLightStatus() != 1)
            return;
    }
    // Only 1 turns the light on; every other value turns it off.
    if (lightSwitch == 1)
        Kxi_OnLight(light);
    else
        Kxi_OffLight(light);
}

bool SwitchSubLight(int16_t on) {
    QString name;
    // The result is not needed, but the call starts the walk so that NextLight returns the second
    // light. That light is switched only if it bears the auxiliary light's name; otherwise the
    // function returns false.
    TopLight(name);
    const int32_t light = NextLight(name);
    bool done = false;
    if (light != -1 && name == QStringLiteral("補助光源")) {
        if (on == 0)
            Kxi_OffLight(light);
        else
            Kxi_OnLight(light);
        done = true;
    }
    Kxi_SetCurrentLight(-1);
    return done;
}

void SetLightShadeMode(int32_t light, int32_t kind, int32_t renderShadow) {
    // A light that casts shadows gets mode 0; without shadows, kind 0 gets 3 and other kinds get
    // 1. GetRenderShadowFlag reads 0 back as shadows on and the other two as off.
    Kxi_SetShadeModeForRayTrace(light, renderShadow != 0 ? 0 : kind != 0 ? 1 : 3);
}

int32_t GetRenderShadowFlag(int32_t light) {
    return Kxi_GetShadeModeForRayTrace(light) == 0 ? 1 : 0;
}

// Uses the same engine item as GetLightEnvSwitch, so the number has to stay equal in both.
void SetShowLightModels(int32_t on) { Kxi_SetExtEnv(18, on); }

int32_t GetLightEnvSwitch() {
    int32_t v = 0; // an item the engine never had set stays 0
    Kxi_GetExtEnv(18, &v);
    return v;
}

// --- standard lights ------------------------------------------------------------------------

void ResetDefaultLight() { WriteLight(0, DefaultLightRecord(), QStringLiteral("デフォルト光源")); }

int32_t CreateSubLight(int32_t light) {
    if (light == -1)
        light = Kxi_CreateLight();
    // This exact name is how LoadLightRecords, ShowLightInDialog and SwitchSubLight recognise the
    // auxiliary light. The second one's name ends in 2 and so does not match.
    WriteLight(light, SubLightRecord(), QStringLiteral("補助光源"));
    Kxi_SetShadeModeForRayTrace(light, 3);
    // Light 0 is reset to its standard record as well, so any settings the user gave it are lost.
    ResetDefaultLight();
    return light;
}

int32_t CreateSubLight2(int32_t light) {
    if (light == -1)
        light = Kxi_CreateLight();
    WriteLight(light, SubLight2Record(), QStringLiteral("補助光源2"));
    Kxi_SetShadeModeForRayTrace(light, 1);
    return light;
}

// --- colour and dials -----------------------------------------------------------------------

bool RgbToHsv(float red, float green, float blue, float& hue, float& saturation, float& value) {
    // Components must lie in 0 to 1. Otherwise the result is false and the three outputs are left
    // unset, so callers should initialise them.
    for (float c : {red, green, blue})
        if (c < 0 || c > 1)
            return false;
    const float mx = std::max({red, green, blue});
    const float mn = std::min({red, green, blue});
    const float d = mx - mn;
    value = 100 * mx;
    // Black has mx = 0 and so d = 0, which this test keeps out of the division. Greys get
    // saturation 0 and, having no hue, hue 0.
    saturation = d != 0 ? 100 * d / mx : 0;
    if (saturation == 0) {
        hue = 0;
        return true;
    }
    // For (1, 0.5, 0) these are 0, 0.5 and 1, so red being largest gives h = 0.5, or 30 degrees.
    // When two components tie, the later test wins with the same hue: (1, 1, 0) gives 60 from red
    // and from green.
    const float rc = (mx - red) / d, gc = (mx - green) / d, bc = (mx - blue) / d;
    float h = 0;
    if (red == mx)
        h = bc - gc;
    if (green == mx)
        h = 2 + rc - bc;
    if (blue == mx)
        h = 4 + gc - rc;
    h *= 60;
    // Hues between magenta and red come out negative: (1, 0, 1) gives -60 from the red test alone,
    // which corresponds to 300.
    if (h < 0)
        h += 360;
    hue = h;
    return true;
}

// Takes hue 0 to 360 and the other two 0 to 100, limits included. Outside them it returns false
// and leaves the outputs alone, which EndDragLight uses to keep the old colour.
bool HsvToRgb(float hue, float saturation, float value, float& red, float& green, float& blue) {
    if (hue < 0 || hue > 360 || saturation < 0 || saturation > 100 || value < 0 || value > 100)
        return false;
    const float v = value / 100, s = saturation / 100;
    // The 60-degree sector of the hue, with f the position inside it. Hue 30 at full saturation
    // and value gives i = 0, f = 0.5 and the colour (1, 0.5, 0). Hue 360 gives i = 6, f = 0 and
    // shares the default case, so it equals hue 0.
    const int i = static_cast<int>(hue / 60);
    const float f = hue / 60 - static_cast<float>(i);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 1: red = q, green = v, blue = p; break;
    case 2: red = p, green = v, blue = t; break;
    case 3: red = p, green = q, blue = v; break;
    case 4: red = t, green = p, blue = v; break;
    case 5: red = v, green = p, blue = q; break;
    default: red = v, green = t, blue = p; break; // 0 and 6
    }
    return true;
}

// Draws a thin triangle from the centre to two points 5 degrees either side of the angle. The
// centre coordinates also serve as radii, so the tip side reaches the picture's edge when the
// centre is half its size: at 23, 23 and angle 0 the far corners are near (45.9, 25) and (45.9,
// 21).
void DrawAnglePointer(PictureBox& picture, float cx, float cy, float angle) {
    std::vector<float> points{cx, cy};
    for (double a : {angle - 5.0, angle + 5.0}) {
        const double r = a * kPi / 180;
        points.push_back(static_cast<float>(cx + cx * std::cos(r)));
        // Subtracted because picture rows count downwards while the angle grows upwards.
        points.push_back(static_cast<float>(cy - cy * std::sin(r)));
    }
    picture.SetFillColor(rt::RGB(255, 0, 0));
    picture.SetFillStyle(PictureBox::vbFSSolid);
    FillPolygon(picture, points);
    // Put back to transparent so that shapes drawn on this picture later are not filled.
    picture.SetFillStyle(PictureBox::vbFSTransparent);
}

void FillPolygon(PictureBox& picture, const std::vector<float>& points) {
    QPolygon poly;
    // The list holds x and y in turn; an unpaired last value is dropped.
    const size_t count = points.size() / 2;
    for (size_t i = 0; i < count; ++i)
        poly << QPoint(rt::CLng(points[2 * i]), rt::CLng(points[2 * i + 1]));
    picture.PaintPolygon(poly);
}

} // namespace tessaline::LIT_MAIN

// Defined where LightingState is a complete type, so that delete runs its destructor; other code
// can hold the pointer knowing only the declaration.
template <>
void tessaline::StateDeleter<tessaline::LightingState>::operator()(
    tessaline::LightingState* p) const {
    delete p;
}
