// QW_PRINT: the plan and the elevations printed as line drawings. The print settings record the
// program and the plan print dialog exchange (its defaults, what a run remembers, the detail
// settings under Environment), the dialog call with its detail and output-range pages, the
// printer and print-target checks; and the drawing: the hidden-line drawing of the plan, an
// elevation or a named range's view, with prepared view images and the floor plan's dimension
// lines, written as the metafile "~wireimg.dat" that the dialog previews and prints.
#pragma once

#include "output/OutputState.h"

#include <dodizod/plan_print.h>
#include <hostkit/HostkitWire.h>

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QWidget;

namespace tessaline {
class OutPutRange;
}

namespace tessaline::QW_PRINT {

// The source of the plan print: 0 the current part, 1 the current layer part. It follows the
// parts layer mode: a floor-plan model worked on by floors prints the placement layer.
int16_t PrintTargetMode();
using DetailSettings = dodizod::PrintDetailBlock;

// The text in a NUL-padded field of the dialog's records.
using dodizod::CopyUtf8Field;
// The floor plan sent dimension data for some view.
bool DimensionDataExist();
// The current user's Environment key, open for the scope (0 when it cannot be opened).
struct EnvironmentKey {
    int32_t key = 0;
    EnvironmentKey();
    ~EnvironmentKey();
    EnvironmentKey(const EnvironmentKey&) = delete;
    EnvironmentKey& operator=(const EnvironmentKey&) = delete;
};

// The print settings record in the order of the dialog's record; texts as QString here.
struct OrthoPrintSettings {
    QString Title;
    QString FileName;
    int32_t DrawingSize[2] = {0, 0};
    int32_t Options = 0;
    // The dialog made the drawing it names in FileName itself (low byte set): the print takes
    // that file as it is instead of writing the drawing again.
    int32_t ExistingDrawing = 0;
    int32_t Unused = 0;
    int32_t Resolution = 0;
    int32_t Value32 = 0, Value36 = 0;
    int32_t Scale = 0;
    int32_t Value44[4] = {0, 0, 0, 0};
    int32_t Value60 = 0, Value64 = 0, Value68 = 0;
    QString DocName;
    int32_t Value76 = 0;
    int32_t Contents = 0;
    int32_t DrawOptions = 0;
    int32_t DimensionLines = 0;
    int32_t Value92 = 0;
    int32_t ViewKind = 0;
    int32_t Value100 = 0, Value104 = 0;
    WireLogFont* CaptionFont = nullptr;
    float DrawingWidth = 0, DrawingHeight = 0;
    int32_t Value120 = 0, Value124 = 0;
    DetailSettings* Detail = nullptr;
    dodizod::PrintRangeBlock* Ranges = nullptr;
};

// The record's defaults (and the caption font when the record points at one).
void InitOrthoPrintSettings(OrthoPrintSettings& s);
inline void InitPrintSettings(OrthoPrintSettings& s) { InitOrthoPrintSettings(s); }
// The remembered fields into the record (defaults on the first call of a run); 0.
int32_t LoadOrthoPrintSettings(OrthoPrintSettings& s);
inline int32_t LoadPrintSettings(OrthoPrintSettings& s) { return LoadOrthoPrintSettings(s); }
// Remembers the kept fields of the record for the next print of the run.
void StoreOrthoPrintSettings(const OrthoPrintSettings& s);
inline void KeepPrintSettings(const OrthoPrintSettings& s) { StoreOrthoPrintSettings(s); }
// ResetOrthoPrintSettings: output/OutputState.h.

void DefaultDetailSettings(DetailSettings& d);
// The ten "PrnDetail..." values; a value out of its range takes its default. True.
bool LoadDetailSettings(DetailSettings& d);
inline bool ReadDetailSettings(DetailSettings& d) { return LoadDetailSettings(d); }
// False when the Environment key cannot be opened.
bool SaveDetailSettings(const DetailSettings& d);
inline bool WriteDetailSettings(const DetailSettings& d) { return SaveDetailSettings(d); }

using PrintCallback = dodizod::WireCallback;
// The plan print dialog with its pages (dialog type above 0: detail page; 2: range page too);
// 1 print, 2 cancelled, 3 set a new range, 4 edit or delete ranges.
int32_t ShowOrthoPrintDialog(QWidget* owner, int32_t x, int32_t y, OrthoPrintSettings& s,
                             PrintCallback callback, int32_t dialogType);
inline int32_t ShowPlanPrintDialog(QWidget* owner, int32_t x, int32_t y, OrthoPrintSettings& s,
                                   PrintCallback callback, int32_t dialogType) {
    return ShowOrthoPrintDialog(owner, x, y, s, callback, dialogType);
}

// The record in the dialog's form and back (texts are held by `texts` while the dialog runs).
struct DialogRecordTexts {
    std::string title, file, docName;
};
dodizod::PrintRecord ToDialogRecord(const OrthoPrintSettings& s, DialogRecordTexts& texts);
void FromDialogRecord(const dodizod::PrintRecord& r, OrthoPrintSettings& s);

// ---- the drawing ----

// What a drawing was made for; equal keys reuse the drawing.
struct WireKey {
    int32_t part = 0, layer = 0, viewKind = 0, hideFlags = 0, options = 0;
    bool operator==(const WireKey&) const = default;
};
// The 24-byte state of the dialog's callback: the last drawing and its key.
struct CallbackState {
    int32_t handle = 0;
    WireKey key;
};
static_assert(sizeof(CallbackState) == 24);

// Each content left out of the drawing (content flags, bits 0-5) hides its lines.
int32_t HideFlags(int32_t contents);
WireKey MakeWireKey(int32_t part, int32_t layer, const OrthoPrintSettings& s);
// The engine's view code of a view kind (0 plan, 1-4 the house's elevations) for the house's
// north angle in degrees, and the view its dimension data are kept under.
void MapElevation(int32_t viewKind, double north, int32_t& engineCode, int32_t& dimensionView);
// The file scale of a 1 : n drawing.
float FileScale(int32_t denominator);

// A 20-byte drawing metric (id, type, value, the value rounded).
struct MetricEntry {
    int32_t id = 0, type = 0;
    double value = 0;
    int32_t rounded = 0;
};
MetricEntry MakeMetricEntry(int32_t id, int32_t type, double value);
// A model length in millimetres in the drawing's unit (the display unit), or back: the display
// unit's length in millimetres.
float DrawingLength(float length, bool back = false);
std::vector<MetricEntry> DetailMetrics(const DetailSettings& d);

// The dimension lines the floor plan sent, for all five views (elevations 1-4, the plan).
struct DimensionTable {
    std::array<WireDimensionEntry, 5> entries{};
    std::array<QByteArray, 5> bytes;
    bool any = false;
};
void BuildDimensionTable(DimensionTable& table);

// The callback the plan print dialog calls: events 2 (preview) and 3 (print).
int32_t WireImageCallback(int32_t event, void* state, dodizod::PrintRecord* record);
// Draws and writes the drawing file; 0, -2 nothing to draw, or the failing code.
int32_t MakeWireImageFile(const QString& path, int32_t part, int32_t layer, int32_t mode,
                          OrthoPrintSettings& s, WireOutputResult& result, bool final);
inline int32_t MakeWireImage(const QString& path, int32_t part, int32_t layer, int32_t mode,
                             OrthoPrintSettings& s, WireOutputResult& result, bool final) {
    return MakeWireImageFile(path, part, layer, mode, s, result, final);
}
int32_t CreateViewWire(int32_t part, int32_t layer, const OrthoPrintSettings& s, int32_t& handle,
                       bool preview);
int32_t CreateStandardViewWire(const WireKey& key, int32_t& handle);
int32_t CreateRangeWire(const WireKey& key, int32_t& handle, bool print);
int32_t WriteWireImage(const QString& path, int32_t handle, const OrthoPrintSettings& s,
                       WireOutputResult& result);
int32_t WriteWireFile(const QString& path, int32_t handle, const std::vector<MetricEntry>& metrics,
                      const WireOutputOptions& options, WireOutputResult& result);
// The print record's output options (resolution and 1 : n scale).
WireOutputOptions MakeOutputSpec(const OrthoPrintSettings& s);
// The range table of the dialog's range page; with print images rendered unless preview.
int32_t BuildRangeTable(OutPutRange& ranges, std::vector<dodizod::PrintRangeEntry>& table,
                        bool preview, int32_t rangeIndex);
bool RefreshRangePrintImage(const OrthoPrintSettings& s);
// The image placement of a prepared view image for the engine code; false for other codes.
bool GetViewImage(int32_t code, QString& file, WireImagePlacement& placement);
// The current view's line drawing for the image arrangement.
int32_t CreatePerspectiveWire(int32_t part, int32_t layer, int32_t& handle, int32_t hideFlags);
void DeleteWire(int32_t handle);
constexpr int32_t kWireDataCancelled = -10, kWireDataUnavailable = -1;
inline int32_t CreateViewWireData(int32_t levelPart, int32_t layer, int32_t& handle,
                                  int32_t hideFlags) {
    return CreatePerspectiveWire(levelPart, layer, handle, hideFlags);
}
inline void FreeWireData(int32_t handle) { DeleteWire(handle); }
// 0 with the drawing's segments (x1, y1, x2, y2 each) and their number of points (two per
// segment); nonzero on failure.
int32_t GetWireLines(int32_t handle, const double*& points, int32_t& count);

// The presentation board's drawings: a standard view written with the given options, no metrics.
int32_t WriteViewToFile(const QString& path, int32_t part, int32_t layer, int32_t viewKind,
                        int32_t hideFlags, bool optionBit1, bool dimensions, bool linesOnly,
                        const WireOutputOptions& options, WireOutputResult& result);

// ---- checks ----
bool CheckPrinterInstalled();
bool CheckPrintTarget();

} // namespace tessaline::QW_PRINT
