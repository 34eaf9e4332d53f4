// The plan print's drawing: hidden-line drawings of the plan, the elevations and the named
// ranges' views through the host library's line drawings, with prepared view images and the
// floor plan's dimension lines, written as the metafile the print dialog previews and prints.
#include "output/QW_PRINT_ortho.h"

#include "channel/CommandForm.h"
#include "channel/CommandForm_nwid.h"
#include "output/OutPutRange.h"
#include "output/OutputState.h"
#include "output/PrintViewImages.h"
#include "output/QW_PRINT_board.h"
#include "parts/CurrentSelection.h"
#include "shell/HostkitImports.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_view.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"
#include "view/qw_main/view_targets.h"
#include "view/qw_main_lookto.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace tessaline::QW_PRINT {

namespace {

// Bits of WireKey::options that can be combined: lines, image and dimensions together give 1 + 2 +
// 4 = 7.
constexpr int32_t kImageOption = 2, kDimensionOption = 4, kLinesOption = 1;

// The drawing functions of the host library, looked up when the object is built. Any of them can
// be null, so code that makes or writes a drawing asks Ready first, while DeleteWire, GetWireLines
// and FontNumber test just the one pointer they use.
struct Wire {
    decltype(&::CreateWireData) create = HOSTKIT_FN(CreateWireData);
    decltype(&::CreateWireDataInsideBounds) createInside = HOSTKIT_FN(CreateWireDataInsideBounds);
    decltype(&::AttachExtImage) attachImage = HOSTKIT_FN(AttachExtImage);
    decltype(&::AttachAllDimensionData) attachDimensions = HOSTKIT_FN(AttachAllDimensionData);
    decltype(&::SetWireDataMetricsF) metricF = HOSTKIT_FN(SetWireDataMetricsF);
    decltype(&::SetWireDataMetricsI) metricI = HOSTKIT_FN(SetWireDataMetricsI);
    decltype(&::OutputWireDataToFile) output = HOSTKIT_FN(OutputWireDataToFile);
    decltype(&::GetWireDataPtr) pointer = HOSTKIT_FN(GetWireDataPtr);
    decltype(&::DeleteWireData) destroy = HOSTKIT_FN(DeleteWireData);
    decltype(&::RegisterWireFont) registerFont = HOSTKIT_FN(RegisterWireFont);
    bool Ready() const {
        return create && createInside && attachImage && attachDimensions && metricF && metricI &&
               output && pointer && destroy && registerFont;
    }
};
// Built on first use and kept, so the functions are looked up once for the whole run.
const Wire& W() {
    static const Wire w;
    return w;
}

int32_t OptionValue(const WireKey& key) {
    return (key.options & kLinesOption) ? 12 : 1;
}

// One fixed name in the work folder: each callback overwrites the drawing file of the one before.
QString WireFile() {
    return QDir(Shell().TempWorkDir).filePath(QStringLiteral("~wireimg.dat"));
}

} // namespace

// The file name the dialog's record points at while the dialog runs.
struct WireDialogValues {
    std::string callbackFileName;
};

namespace {
// The dialog's record keeps a bare pointer to this text after the callback returns, so the string
// must live outside the callback. Changing it can move its buffer, and the pointer has to be taken
// again after each change.
std::string& CallbackFileName() {
    return Made(Output().WireDialog).callbackFileName;
}

double Dot(const KxVec3& a, const QW_UTIL::Vector3D& b) {
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}
KxVec3 Minus(const KxVec3& a, const KxVec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The range's view as the engine's view record: its camera, the projection and clipping
// switches it keeps (parallel, fixed clips) and its display modes, in the groups of its mask.
QW_MAIN::ViewState RangeViewState(const OutPutRange::RangePrintView& view) {
    QW_MAIN::ViewState state;
    state.mask = view.mask;
    state.eye = view.eye;
    state.direction = view.direction;
    state.fieldOfView = view.fov;
    state.value2 = view.bank;
    state.distance = view.distance;
    state.name = view.name;
    // The names differ between the two records: nameSwitch supplies the projection and roofMode
    // the parts display mode. The extent is not set here; BuildRangeTable adds it together with
    // its mask bit.
    state.projection = view.nameSwitch;
    state.clippingMode = view.clipSwitch;
    state.nearClip = view.nearClip;
    state.farClip = view.farClip;
    state.wallDispMode = view.wallMode;
    state.partsDispMode = view.roofMode;
    return state;
}

// Groups of the view state's mask: BuildRangeTable adds the extent, and CreateRangeWire takes the
// display modes out.
constexpr int32_t kExtentGroup = 4, kDisplayModesGroup = 16;

// The pixel size of a picture file; false when it is missing or cannot be read.
bool GetImageFileSize(const QString& path, int32_t& width, int32_t& height) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    // The reader gets the size from the file's header where the format allows it, without decoding
    // the picture. An unreadable file gives an invalid size, and the caller's numbers stay as they
    // were.
    const QSize size = QImageReader(path).size();
    if (!size.isValid())
        return false;
    width = size.width();
    height = size.height();
    return true;
}

// The walls drawn as the mode says before their lines are taken: a mode other than the current
// one is switched to; the current one is put on the walls again, since a wall built or a floor
// entered since the last switch need not carry it.
void ReapplyWallDisplayMode(int16_t mode) {
    if (mode != View().WallDispMode)
        MainWindow::WallDispModeSelect_CB(mode, 0);
    else
        QW_MAIN::ApplyWallDisplayMode(true);
}

} // namespace

// Turns what to show into what to hide: each absent content bit adds its own hide bits, and the
// positions do not match. Contents 63 hides nothing and contents 0 gives 0x7F. Higher bits, such
// as the dimension bit of the CAD targets, have no effect.
int32_t HideFlags(int32_t contents) {
    int32_t hide = 0;
    if (!(contents & 1))
        hide += 2;
    if (!(contents & 2))
        hide += 1;
    if (!(contents & 16))
        hide += 4;
    if (!(contents & 32))
        hide += 8;
    if (!(contents & 4))
        hide += 0x20;
    // This one content bit governs two hide bits, 0x40 and 0x10. No hide bit is shared between the
    // tests, so adding works like combining bits.
    if (!(contents & 8))
        hide += 0x50;
    return hide;
}

// Turns an elevation of the drawing into the engine's view code and the number of its dimension
// data, allowing for the model's north. At north 0, kind 1 gives code 2 and view 1; at north 90 it
// moves one quarter on, to code 3 and view 3.
void MapElevation(int32_t viewKind, double north, int32_t& engineCode, int32_t& dimensionView) {
    static constexpr int32_t kRow[5] = {-1, 1, 3, 2, 0};
    // Any kind but the four elevations is drawn as view code 6, and its number passes through
    // unchanged for the dimension data. The return also keeps the -1 in the first row from being
    // used.
    if (viewKind < 1 || viewKind > 4) {
        engineCode = 6;
        dimensionView = viewKind;
        return;
    }
    // The quarter that north lies in, for degrees from -180 to 180. The limits -45 and 45 belong
    // to quarter 0 and 135 to quarter 1, while -135 falls to quarter 2 together with 180.
    const int32_t q = north >= -45 && north <= 45    ? 0
                      : north > 45 && north <= 135   ? 1
                      : north > -135 && north < -45 ? 3
                                                     : 2;
    const int32_t k = (kRow[viewKind] + q) % 4;
    static constexpr int32_t kCodes[4] = {4, 2, 3, 1}, kViews[4] = {4, 1, 3, 2};
    engineCode = kCodes[k];
    dimensionView = kViews[k];
}

// The key holds what decides the lines of a drawing, and the callback reuses a drawing while its
// key stays equal. Scale, resolution and detail settings are left out because they are applied
// when the file is written.
WireKey MakeWireKey(int32_t part, int32_t layer, const OrthoPrintSettings& s) {
    WireKey key;
    key.part = part;
    key.layer = layer;
    key.viewKind = s.ViewKind;
    if (s.DrawOptions & 2)
        key.options |= kLinesOption;
    // This bit of DrawOptions works the other way round: when it is set, no prepared picture is
    // used.
    if (!(s.DrawOptions & 1))
        key.options |= kImageOption;
    if (s.DimensionLines != 0)
        key.options |= kDimensionOption;
    key.hideFlags = HideFlags(s.Contents);
    return key;
}

// A denominator of 0 gives 0 instead of a division by zero. 100 gives 0.01001, the small constant
// included.
float FileScale(int32_t denominator) {
    return denominator == 0 ? 0.0f : float(1.0 / denominator + 0.00001);
}

// A length of the model in millimetres as the drawing carries it (the display unit), or with
// back the display unit's length in millimetres; a unit of no known length leaves it as it is.
float DrawingLength(float length, bool back) {
    // In metres a length of 300 becomes 0.3, and with back a length of 1 becomes 1000. A converted
    // value of 0 or less is taken to mean an unknown unit, so only positive lengths are converted.
    const float converted = back ? QW_MAIN::FromDisplayUnit(length) : QW_MAIN::ToDisplayUnit(length);
    return converted > 0 ? converted : length;
}

MetricEntry MakeMetricEntry(int32_t id, int32_t type, double value) {
    // A value beyond 32 bits leaves the rounded field 0; the writer reads the double.
    const bool fits = std::fabs(value) < 2147483647.0;
    // The same value is carried twice, as a double and as a rounded integer. The range test comes
    // before the rounding, and a value that is not a number fails it as well.
    return {id, type, value, fits ? rt::CLng(value) : 0};
}

namespace {
int32_t FontNumber(const DetailSettings& d) {
    return W().registerFont ? W().registerFont(reinterpret_cast<const WireLogFont*>(d.Font)) : 0;
}
} // namespace

// Lists the detail settings as numbered values for the writer. A font size of 3.0 becomes a length
// of 300 mm, which is 0.3 when the display unit is the metre. Number 23, the dimension decimals,
// is missing here because WriteWireFile sends it through the integer call.
std::vector<MetricEntry> DetailMetrics(const DetailSettings& d) {
    return {
        MakeMetricEntry(1, 0x1000002, double(d.SegThick)),
        MakeMetricEntry(2, 0x2000001, double(d.SegColor)),
        MakeMetricEntry(10, 0x1000002, double(d.DimThick)),
        MakeMetricEntry(11, 0x2000001, double(d.DimColor)),
        // The font block goes by the number the drawing library gave its copy: an address
        // does not survive the metric's 32-bit field.
        MakeMetricEntry(20, 0x3000000, double(FontNumber(d))),
        MakeMetricEntry(21, 0x2000001, double(d.FontColor)),
        // The text height is a length of the drawing, which comes in the display unit.
        MakeMetricEntry(22, 0x1000003, double(DrawingLength(d.FontSize * 100))),
        MakeMetricEntry(30, 0x1000003, d.ShowRoofSlope ? 1000.0 : 0.0),
    };
}

// Fills five entries, the four elevations and then the plan, each with the engine's code for the
// current north. The entries point into the table's own byte arrays, so the table must stay alive
// and unchanged while they are used. The any flag is only ever raised, so it needs a fresh table.
void BuildDimensionTable(DimensionTable& table) {
    static constexpr int32_t kKinds[5] = {1, 2, 3, 4, 0};
    const double north = MainWindow::GetDirection();
    for (size_t i = 0; i < 5; ++i) {
        int32_t code = 0, view = 0;
        MapElevation(kKinds[i], north, code, view);
        int32_t size = 0;
        table.bytes[i].clear();
        CommandForm::GetDimensionData(view, size, table.bytes[i]);
        // A reported size that is negative or larger than the buffer is replaced by the buffer's
        // real length, so nobody reads past the bytes. An entry of size 0 gets a null pointer.
        if (size < 0 || size > table.bytes[i].size())
            size = int32_t(table.bytes[i].size());
        table.entries[i] = {code, size, size > 0 ? table.bytes[i].constData() : nullptr, 0};
        table.any = table.any || size > 0;
    }
}

WireOutputOptions MakeOutputSpec(const OrthoPrintSettings& s) {
    WireOutputOptions o;
    o.size = 32;
    o.resolution = s.Resolution;
    // The scale counts paper millimetres per millimetre of the model; the drawing's lines come
    // in the display unit, so in centimetres or metres a 1/100 plan is as large as in millimetres.
    o.scale = FileScale(s.Scale) * DrawingLength(1.0f, true);
    return o;
}

// Looks up the prepared picture for an engine code; codes without one give false. The file name
// can be set even then, when the scale is not positive, so callers go by the result and not by the
// name.
bool GetViewImage(int32_t code, QString& file, WireImagePlacement& placement) {
    int row = -1;
    switch (code) {
    case 1: row = 1; break;
    case 2: row = 0; break;
    case 3: row = 3; break;
    case 4: row = 2; break;
    case 6: row = 4; break;
    default: return false;
    }
    const QW_UICTL::PrintViewImages& set = QW_UICTL::PrintViewImageSet();
    file = set.fileName[size_t(row)];
    if (file.isEmpty() || set.scale <= 0)
        return false;
    const float w = float(set.pixelWidth[size_t(row)]), h = float(set.pixelHeight[size_t(row)]);
    // The vertical origin is turned over: in a picture 600 pixels high, an origin at 150 becomes
    // 450. The last two values are the picture's size in the drawing, so 800 pixels at a scale of
    // 2 cover a length of 400.
    placement = {32, 0, set.originX[size_t(row)], h - set.originY[size_t(row)], w, h,
                 w / set.scale, h / set.scale};
    return true;
}

// Draws the plan or an elevation, then attaches the picture and the dimension lines the key asks
// for. A failed attachment leaves the new handle set, so the caller has to delete it after an
// error too.
int32_t CreateStandardViewWire(const WireKey& key, int32_t& handle) {
    handle = 0;
    if (!W().Ready())
        return kWireDataUnavailable;
    int32_t code = 0, view = 0;
    MapElevation(key.viewKind, MainWindow::GetDirection(), code, view);
    QString image;
    WireImagePlacement placement{};
    // The option only asks for a picture. If none was prepared for this view, the part and layer
    // of the key are drawn as lines instead.
    const bool withImage = (key.options & kImageOption) && GetViewImage(code, image, placement);
    const int32_t part = withImage ? -1 : key.part, layer = withImage ? -1 : key.layer;
    int32_t result = W().create(part, layer, code, key.hideFlags, OptionValue(key), &handle);
    if (result != 0)
        return result;
    if (withImage)
        result = W().attachImage(handle, QFile::encodeName(image).constData(), &placement);
    if (key.options & kDimensionOption) {
        DimensionTable table;
        BuildDimensionTable(table);
        result = W().attachDimensions(handle, table.entries.data(), 5, 0);
    }
    return result;
}

// Draws one named range, whose index from 0 stands in key.viewKind. The live view is switched to
// the range's view for the length of the drawing and put back afterwards. The returns before the
// switch have nothing to restore.
int32_t CreateRangeWire(const WireKey& key, int32_t& handle, bool print) {
    handle = 0;
    if (!W().Ready())
        return kWireDataUnavailable;
    OutPutRange& ranges = MainWindow::m_clsOutputRange();
    OutPutRange::RangePrintView view;
    KxVec3 p1{}, p2{};
    if (!ranges.GetRangePrintView(key.viewKind, view, p1, p2))
        return -1;
    QW_UTIL::Vector3D X, Y, Z;
    if (!QW_MAIN::MakeViewBasis({view.direction.x, view.direction.y, view.direction.z}, X, Y, Z))
        return -1;
    const KxVec3 o = view.eye;
    // The range's two corners are measured across and up from the eye, the same point that is
    // passed below as the origin.
    double x1 = Dot(Minus(p1, o), X), x2 = Dot(Minus(p2, o), X);
    double y1 = Dot(Minus(p1, o), Y), y2 = Dot(Minus(p2, o), Y);
    // After the swaps x1 and y1 are the larger values, whichever way round the corners were given.
    // The bounds then run larger x, smaller y, smaller x, larger y, near and far: corners at -2000
    // and 3000 across put 3000 first and -2000 third.
    if (x1 < x2)
        std::swap(x1, x2);
    if (y1 < y2)
        std::swap(y1, y2);
    const double bounds[6] = {x1, y2, x2, y1, double(view.nearClip), double(view.farClip)};

    // Taken before anything is switched. The wall display mode is kept apart because it is also
    // restored by a call of its own.
    QW_MAIN::ViewState saved;
    QW_MAIN::CaptureViewState(0, 0, saved);
    const int16_t wallMode = View().WallDispMode;
    // The wall display mode follows below, as the range keeps it.
    QW_MAIN::ViewState rangeState = RangeViewState(view);
    rangeState.mask &= ~kDisplayModesGroup;
    QW_MAIN::ApplyViewState(0, 0, rangeState);
    ReapplyWallDisplayMode(int16_t(view.wallMode));

    int32_t part = key.part, layer = key.layer;
    QString image;
    WireImagePlacement placement{};
    bool withImage = false;
    if (key.options & kImageOption) {
        image = print ? ranges.GetPrintFileName(key.viewKind) : ranges.GetPreviewFileName(key.viewKind);
        int32_t pw = 0, ph = 0;
        // Here the corners are measured from the model's origin, not from the eye, since the
        // placement says where that origin lies in the picture.
        const double ax = std::max(Dot(p1, X), Dot(p2, X)), ay = std::max(Dot(p1, Y), Dot(p2, Y));
        const double ex = std::fabs(Dot(p1, X) - Dot(p2, X)), ey = std::fabs(Dot(p1, Y) - Dot(p2, Y));
        // An extent of 0 would divide by zero in the placement. In that case, or without a
        // readable picture, the range is drawn as lines.
        if (GetImageFileSize(image, pw, ph) && ex > 0 && ey > 0) {
            const float w = float(pw), h = float(ph);
            // With 2000 pixels for a width of 5000 and the larger x at 1000, the horizontal origin
            // is -400. A range that starts at height 0 has ay equal to ey, which makes the
            // vertical origin 0.
            placement = {32, 0, float(-w * ax / ex), float(h - h * ay / ey), w, h, float(ex),
                         float(ey)};
            withImage = true;
            part = layer = -1;
        }
    }
    const double origin[3] = {o.x, o.y, o.z};
    const double direction[3] = {Z.x, Z.y, Z.z}, up[3] = {Y.x, Y.y, Y.z};
    int32_t result = W().createInside(part, layer, origin, direction, up, bounds, key.hideFlags,
                                      OptionValue(key) + 0x480, &handle);
    if (result == 0 && withImage)
        W().attachImage(handle, QFile::encodeName(image).constData(), &placement);
    // A failed drawing comes through here as well. A return added between the switch above and
    // this point would leave the user's window in the range's view.
    QW_MAIN::ApplyViewState(0, 0, saved);
    MainWindow::WallDispModeSelect_CB(wallMode, 0);
    return result;
}

// Kinds up to 10 are standard views, with 10 meaning that no range is chosen. Kinds from 11 on are
// ranges, so 13 is the range with index 2.
int32_t CreateViewWire(int32_t part, int32_t layer, const OrthoPrintSettings& s, int32_t& handle,
                       bool preview) {
    WireKey key = MakeWireKey(part, layer, s);
    if (key.viewKind <= 10)
        return CreateStandardViewWire(key, handle);
    key.viewKind -= 11;
    return CreateRangeWire(key, handle, !preview);
}

// A handle of 0 writes nothing and still counts as success, with the result untouched. The metrics
// are set on the drawing again before each write, which lets one drawing be written repeatedly
// with changed detail settings.
int32_t WriteWireFile(const QString& path, int32_t handle, const std::vector<MetricEntry>& metrics,
                      const WireOutputOptions& options, WireOutputResult& result) {
    if (handle == 0)
        return 0;
    if (!W().Ready())
        return kWireDataUnavailable;
    for (const MetricEntry& m : metrics)
        W().metricF(handle, m.id, m.type, m.value);
    // The decimals are sent only along with other metrics, so a drawing written without detail
    // settings does not get them.
    if (!metrics.empty())
        W().metricI(handle, 23, 0x2000000, Output().DimensionDecimals);
    WireOutputOptions o = options;
    // A size below 1 marks the options as not filled in, and the whole block is replaced by the
    // defaults, its scale and resolution included.
    if (o.size < 1)
        o = WireOutputOptions{};
    WireOutputResult out;
    const int32_t code = W().output(handle, QFile::encodeName(path).constData(), &o, &out);
    if (code == 0)
        result = out;
    return code;
}

// Unlike WriteWireFile, this treats a handle of 0 as an error. An empty path means the file named
// in the settings.
int32_t WriteWireImage(const QString& path, int32_t handle, const OrthoPrintSettings& s,
                       WireOutputResult& result) {
    if (handle == 0)
        return -1;
    const std::vector<MetricEntry> metrics = s.Detail ? DetailMetrics(*s.Detail)
                                                      : std::vector<MetricEntry>{};
    return WriteWireFile(path.isEmpty() ? s.FileName : path, handle, metrics, MakeOutputSpec(s),
                         result);
}

// Makes, writes and deletes a drawing in one go; the unnamed argument has no effect. With final
// set, a range uses its print picture instead of the preview one. The deletion also covers a
// drawing whose creation or writing failed.
int32_t MakeWireImageFile(const QString& path, int32_t part, int32_t layer, int32_t,
                          OrthoPrintSettings& s, WireOutputResult& result, bool final) {
    int32_t handle = 0;
    int32_t code = CreateViewWire(part, layer, s, handle, !final);
    if (code == 0)
        code = WriteWireImage(path, handle, s, result);
    DeleteWire(handle);
    return code;
}

namespace {
int32_t RunWireImageCallback(int32_t event, void* statePointer, dodizod::PrintRecord* record);
} // namespace

int32_t WireImageCallback(int32_t event, void* statePointer, dodizod::PrintRecord* record) {
    // Called from the dialog library: nothing may unwind through it.
    int32_t answer = 0;
    // An error caught here leaves the answer at 0, which is also the answer to an event that is
    // not handled.
    rt::TrapAndReport([&] { answer = RunWireImageCallback(event, statePointer, record); },
                      [](const rt::Error&) {});
    return answer;
}

namespace {
// Answers the dialog's preview and print events by writing the drawing file and entering its name
// and size in the record. The answer 1 means the record was filled in; after any other failure
// than an empty drawing it is left alone and the answer is 0.
int32_t RunWireImageCallback(int32_t event, void* statePointer, dodizod::PrintRecord* record) {
    if (!record)
        return 0;
    OrthoPrintSettings s;
    // FromDialogRecord does not carry these pointers over, so they are set by hand; without them
    // the detail settings would not reach the writer.
    s.CaptionFont = static_cast<WireLogFont*>(record->CaptionFont);
    s.Detail = record->Detail;
    s.Ranges = record->Ranges;
    FromDialogRecord(*record, s);
    // Has to come before the drawing is made, because CreateRangeWire uses the range's print
    // picture only if the file already exists.
    if (event == dodizod::kEventPrint && (s.Options & dodizod::kRangePage))
        RefreshRangePrintImage(s);
    if (event != dodizod::kEventPreview && event != dodizod::kEventPrint)
        return 0;
    const QString file = WireFile();
    auto* state = static_cast<CallbackState*>(statePointer);
    int32_t handle = state ? state->handle : 0;
    const CurrentSelectionState& sel = CurrentSelection();
    const WireKey key = MakeWireKey(sel.LevelPart, sel.LayerPart, s);
    // A drawing is reused while its key is equal. Changing only the scale writes the file again
    // from the same lines, while another part, view or choice of contents needs a new drawing.
    if (state && handle != 0 && !(state->key == key)) {
        DeleteWire(handle);
        handle = 0;
    }
    int32_t code = 0;
    if (handle == 0)
        code = CreateViewWire(sel.LevelPart, sel.LayerPart, s, handle,
                              event == dodizod::kEventPreview);
    WireOutputResult result;
    if (code == 0)
        code = WriteWireImage(file, handle, s, result);
    int32_t answer = 0;
    // A view with nothing in it is a valid answer: an empty file name, no frame and a nominal size
    // of 1000 by 1000, so neither dimension is 0.
    if (code == WIRE_ERR_EMPTY) {
        CallbackFileName().clear();
        record->FileName = CallbackFileName().c_str();
        record->DrawingSize[0] = record->DrawingSize[1] = 0;
        record->DrawingWidth = record->DrawingHeight = 1000.0f;
        answer = 1;
    } else if (code == 0) {
        CallbackFileName() = file.toStdString();
        record->FileName = CallbackFileName().c_str();
        record->DrawingSize[0] = result.frameWidth;
        record->DrawingSize[1] = result.frameHeight;
        record->DrawingWidth = result.width;
        record->DrawingHeight = result.height;
        answer = 1;
    }
    // With a state, the drawing passes to it for the next event, and ShowOrthoPrintDialog deletes
    // it at the end. Without one nobody else knows the handle, so it is deleted here.
    if (state) {
        state->handle = handle;
        state->key = key;
    } else {
        DeleteWire(handle);
    }
    return answer;
}
} // namespace

// Lists the ranges by name and index and, unless called for preview, renders their print pictures,
// either the one at rangeIndex or all of them. It returns the number of ranges, or 0 when there
// are none or too few pictures were made.
int32_t BuildRangeTable(OutPutRange& ranges, std::vector<dodizod::PrintRangeEntry>& table,
                        bool preview, int32_t rangeIndex) {
    table.clear();
    const int32_t n = ranges.GetRangeNum();
    if (n <= 0)
        return 0;
    // The ranges show the whole model, whatever part or layer is being worked on.
    const CurrentSelectionState& sel = CurrentSelection();
    // The current part, layer and display modes are noted here and restored at the end, so no
    // return may be added in between.
    const int32_t levelPart = sel.LevelPart, layerPart = sel.LayerPart;
    const int16_t wallMode = View().WallDispMode;
    const RoofDisplay partsMode = View().PartsDispMode;
    Kxi_SetCurrentParts(0);
    Kxi_SetAllocateLayer(-1);
    QStringList paths;
    std::vector<QW_MAIN::ViewState> states;
    std::vector<QW_MAIN::ViewImageSize> sizes;
    for (int32_t i = 0; i < n; ++i) {
        OutPutRange::RangePrintView view;
        KxVec3 p1{}, p2{};
        ranges.GetRangePrintView(i, view, p1, p2);
        dodizod::PrintRangeEntry e{};
        CopyUtf8Field(ranges.GetRangeName(i).toStdString(), e.Name, sizeof e.Name);
        e.Index = i;
        table.push_back(e);
        // The view adjusted for rendering: the range's width and height as the view's extent,
        // the camera moved across and up onto the range's centre.
        const KxVec3 h{p2.x - p1.x, p2.y - p1.y, 0}, v{0, 0, p2.z - p1.z};
        // The width is measured in the ground plane: corners 3000 apart in x and 4000 in y give
        // 5000.
        const double width = std::hypot(h.x, h.y), height = std::fabs(v.z);
        const KxVec3 m{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2};
        QW_MAIN::ViewState state = RangeViewState(view);
        state.mask |= kExtentGroup;
        state.extentX = float(width);
        state.extentY = float(height);
        for (const auto& [axis, length] : {std::pair{h, width}, std::pair{v, height}}) {
            // A range without width or height has no direction on that axis, and dividing by its
            // length would fail, so the camera is not moved along it.
            if (length <= 0)
                continue;
            const QW_UTIL::Vector3D unit{float(axis.x / length), float(axis.y / length),
                                         float(axis.z / length)};
            // The distance from the eye to the range's centre along this axis. With the eye at
            // 1000 and the centre at 2500, it moves by 1500.
            const double t = Dot(Minus(m, state.eye), unit);
            state.eye.x += float(t * unit.x);
            state.eye.y += float(t * unit.y);
            state.eye.z += float(t * unit.z);
        }
        states.push_back(state);
        // The longer side of the picture gets 2000 pixels: 5000 by 2500 gives 2000 by 1000, and
        // 2500 by 5000 gives 1000 by 2000. A height of 0 gives a square.
        const double ratio = height > 0 ? width / height : 1.0;
        sizes.push_back(ratio >= 1 ? QW_MAIN::ViewImageSize{2000, rt::CLng(2000 / ratio)}
                                   : QW_MAIN::ViewImageSize{rt::CLng(ratio * 2000), 2000});
        paths << (preview ? ranges.GetPreviewFileName(i) : ranges.GetPrintFileName(i));
    }
    int32_t count = n;
    if (!preview) {
        // A valid index asks for one picture and any other index for all of them. If fewer are
        // made, the table is emptied and the result is 0, which RefreshRangePrintImage reads as
        // failure.
        const int32_t wanted = rangeIndex >= 0 && rangeIndex < n ? 1 : n;
        QPointer<QWidget> owner;
        const int32_t made = QW_MAIN::RenderViewsToFiles(paths, states, sizes, n, owner, true,
                                                         rangeIndex, -1);
        if (made < wanted) {
            table.clear();
            count = 0;
        }
    }
    Kxi_SetCurrentParts(levelPart);
    Kxi_SetAllocateLayer(layerPart);
    MainWindow::WallDispModeSelect_CB(wallMode, 0);
    MainWindow::PartsDispModeSelect_CB(partsMode, 0);
    return count;
}

// Renders the print picture of the chosen range if its file does not exist yet, and returns true
// only when it did so. An existing file is kept as it is, and nothing is rendered when DrawOptions
// turns pictures off.
bool RefreshRangePrintImage(const OrthoPrintSettings& s) {
    if (!(s.Options & dodizod::kRangePage) || (s.DrawOptions & 1))
        return false;
    OutPutRange& ranges = MainWindow::m_clsOutputRange();
    // The reverse of the dialog's numbering: 11 is the first range, and 10, no range, gives -1 and
    // ends here.
    const int32_t index = s.ViewKind - 11;
    if (index < 0 || index >= ranges.GetRangeNum() ||
        QFileInfo::exists(ranges.GetPrintFileName(index)))
        return false;
    std::vector<dodizod::PrintRangeEntry> table;
    return BuildRangeTable(ranges, table, false, index) > 0;
}

// Unlike CreateRangeWire, this leaves the live view as it stands and only puts the wall display
// mode on the walls again before the lines are taken.
int32_t CreatePerspectiveWire(int32_t part, int32_t layer, int32_t& handle, int32_t hideFlags) {
    handle = 0;
    if (!W().Ready())
        return kWireDataUnavailable;
    ReapplyWallDisplayMode(View().WallDispMode);
    // The sum is 0xD8C when draw option 51 is set and 0x78C when it is not.
    const int32_t option = 0x58C + (Kxi_GetDrawOption(51) != 0 ? 2048 : 512);
    return W().create(part, layer, 0x10000, hideFlags, option, &handle);
}

// 0 stands for no drawing, so cleanup code can call this without a test. The caller's own variable
// keeps its old number and must not be used again.
void DeleteWire(int32_t handle) {
    if (handle != 0 && W().destroy)
        W().destroy(handle);
}

// Hands on the drawing's segments as a plain run of doubles without copying them. The count stays
// as the library gave it with the segments and is not a number of doubles. On failure points is
// null.
int32_t GetWireLines(int32_t handle, const double*& points, int32_t& count) {
    points = nullptr;
    count = 0;
    if (!W().pointer)
        return kWireDataUnavailable;
    const WireSegment* segments = nullptr;
    const int32_t code = W().pointer(handle, &segments, &count);
    if (code == 0)
        points = reinterpret_cast<const double*>(segments);
    return code;
}

// Writes a view without a print settings record. The kind goes straight to CreateStandardViewWire,
// so range numbers from 11 on are not resolved to ranges here. No metrics are sent.
int32_t WriteViewToFile(const QString& path, int32_t part, int32_t layer, int32_t viewKind,
                        int32_t hideFlags, bool optionBit1, bool dimensions, bool linesOnly,
                        const WireOutputOptions& options, WireOutputResult& result) {
    WireKey key;
    key.part = part;
    key.layer = layer;
    key.viewKind = viewKind;
    key.hideFlags = hideFlags;
    key.options = (optionBit1 ? kLinesOption : 0) | (dimensions ? kDimensionOption : 0) |
                  (linesOnly ? 0 : kImageOption);
    int32_t handle = 0;
    int32_t code = CreateStandardViewWire(key, handle);
    if (code == 0)
        code = WriteWireFile(path, handle, {}, options, result);
    DeleteWire(handle);
    return code;
}

int32_t WriteBoardDrawing(const QString& path, int32_t part, int32_t layer, int32_t kind,
                          int32_t flags, bool first, bool dimensions, bool third,
                          const BoardDrawingSettings& settings) {
    // The size is passed on as given: below 1 it makes WriteWireFile drop this whole block, the
    // header and scale included, and use its defaults.
    WireOutputOptions options;
    options.size = settings.Size;
    options.header = settings.BoardHeader;
    options.resolution = settings.Resolution;
    // As the print's: the scale counts model millimetres, the lines come in the display unit.
    options.scale = settings.Scale * DrawingLength(1.0f, true);
    WireOutputResult result;
    // The flags go by position: first selects the line option, and third suppresses the prepared
    // picture. The output result is not handed back, only the code.
    return WriteViewToFile(path, part, layer, kind, flags, first, dimensions, third, options, result);
}

} // namespace tessaline::QW_PRINT

// Stands in this source file because the type is complete only here.
template <>
void tessaline::StateDeleter<tessaline::QW_PRINT::WireDialogValues>::operator()(
    tessaline::QW_PRINT::WireDialogValues* p) const {
    delete p;
}
