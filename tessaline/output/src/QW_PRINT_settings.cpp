// The plan print settings: the record's defaults and what a run remembers, the detail settings
// under Environment, the dialog call with its pages, and the printer and target checks.
#include "output/QW_PRINT_ortho.h"

#include "channel/CommandForm.h"
#include "channel/CommandForm_pending.h"
#include "output/ArrangePaletteControl.h"
#include "output/OutPutRange.h"
#include "output/OutputState.h"
#include "parts/CurrentSelection.h"
#include "shell/AppInfo.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/QW_UICTL.h"
#include "ui/UiState.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <dodizod/printers.h>
#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>

#include <QFile>

#include <cmath>
#include <cstring>
#include <optional>

namespace tessaline::QW_PRINT {

// The fields a run keeps from one print to the next.
struct RememberedPrintValues {
    // Empty until a load, a store or a reset first fills it with the defaults. After that it holds
    // a whole record, though CopyKept moves only a part of its fields in or out.
    std::optional<OrthoPrintSettings> settings;
};

namespace {

RememberedPrintValues& State() {
    return Made(Output().RememberedPrint);
}

// Serves both directions, from the remembered record and back into it, so a field added here is
// both stored and restored. Title, FileName, Options, Contents, ViewKind and the three block
// pointers stay out: they belong to one print, and a kept pointer could outlive its block.
void CopyKept(const OrthoPrintSettings& from, OrthoPrintSettings& to) {
    to.Value32 = from.Value32;
    to.Value36 = from.Value36;
    to.Scale = from.Scale;
    std::memcpy(to.Value44, from.Value44, sizeof to.Value44);
    to.Value60 = from.Value60;
    to.Value64 = from.Value64;
    to.Value68 = from.Value68;
    to.DocName = from.DocName;
    to.Value76 = from.Value76;
    to.Value92 = from.Value92;
    to.Value120 = from.Value120;
    to.Value124 = from.Value124;
}

// The bound is 32 bytes, the same length SaveDetailSettings allows for when it reads the face name
// back.
void SetFace(uint8_t* faceField, const char* face) {
    CopyUtf8Field(face, reinterpret_cast<char*>(faceField), 32);
}

// A stored value read with its default seeded, and the default again when it lies outside
// what the drawing can take.
int32_t ReadChecked(int32_t key, const char* name, int32_t def, int32_t low, int32_t high) {
    // Both limits are allowed values. A value outside them is not moved to the nearer limit: a
    // thickness stored as -5 with the default 130 comes back as 130, not 0.
    int32_t v = def;
    QW_UTIL::GetRegLong(key, QString::fromLatin1(name), v, def);
    return v < low || v > high ? def : v;
}

constexpr int32_t kMaxColour = dodizod::kMaxDetailColour;
// The limits in the thousandths they are stored in.
constexpr int32_t kMaxThickStored = int32_t(dodizod::kMaxLineThick * 1000);
// The conversion to an integer cuts off the fraction, so the added half rounds to the nearest
// thousandth; without it a float product just below a whole number would lower the limit by one.
constexpr int32_t kMinSizeStored = int32_t(dodizod::kMinCaptionSize * 1000 + 0.5f);
constexpr int32_t kMaxSizeStored = int32_t(dodizod::kMaxCaptionSize * 1000);
// The Japanese face the suite installs (fonts-ipafont-gothic), by the name a Japanese desktop
// lists it under.
constexpr const char* kDefaultFace = "IPAゴシック";

} // namespace

// Views 0 to 4 are the same five numbers that BuildDimensionTable asks for through MapElevation.
// The search stops at the first view that has data.
bool DimensionDataExist() {
    for (int32_t view = 0; view <= 4; ++view)
        if (CommandForm::GetDimensionDataSize(view) > 0)
            return true;
    return false;
}

// The root is set before the key is opened, so the name is looked up under root 1 whatever root an
// earlier call selected. A key that cannot be opened leaves 0, which users of this class test
// before reading or writing.
EnvironmentKey::EnvironmentKey() {
    Kxi_RegSetDefaultRoot(1);
    key = Kxi_RegOpenKey("Environment");
}

EnvironmentKey::~EnvironmentKey() {
    if (key)
        Kxi_RegCloseKey(key);
}

void InitOrthoPrintSettings(OrthoPrintSettings& s) {
    // The three blocks belong to the caller. Their pointers are taken aside because the assignment
    // below overwrites the whole record, and they are put back right after it.
    WireLogFont* font = s.CaptionFont;
    DetailSettings* detail = s.Detail;
    dodizod::PrintRangeBlock* ranges = s.Ranges;
    s = OrthoPrintSettings{};
    s.CaptionFont = font;
    s.Detail = detail;
    s.Ranges = ranges;
    s.Title = QStringLiteral("平面図・立面図を印刷");
    if (CommandForm::FindWizardIndex(2, 0) < 0)
        s.Options |= dodizod::kNoFloorPlan;
    const bool dimensions = DimensionDataExist();
    if (!dimensions)
        s.Options |= dodizod::kNoDimensionData;
    s.Resolution = 72;
    // The denominator of the scale, here 1/100; MakeOutputSpec turns it into a factor through
    // FileScale.
    s.Scale = 100;
    for (int32_t& v : s.Value44)
        v = 10;
    s.Value60 = -1;
    s.Value64 = 5;
    s.Value68 = 3;
    // 26 is 2 + 8 + 16. HideFlags turns it into 0x2A: 2 for the absent bit 1, 8 for the absent bit
    // 32 and 0x20 for the absent bit 4.
    s.Contents = 26;
    // Any value but 0 makes MakeWireKey ask for dimension lines, so they start switched on only
    // when there is data to draw.
    s.DimensionLines = dimensions ? -1 : 0;
    s.Value92 = 1;
    s.Value100 = -1;
    s.Value120 = s.Value124 = -1;
    // The caption font is filled only when the caller supplied a block for it. The detail and
    // range blocks keep their contents.
    if (font) {
        *font = WireLogFont{};
        font->height = 10;
        font->weight = 500;
        font->charSet = 128;
        font->quality = 4;
        SetFace(reinterpret_cast<uint8_t*>(font->faceName), kDefaultFace);
    }
}

// Only the fields of CopyKept are written to the caller's record; the others keep what the caller
// put there. The result is 0 whether or not the stored key could be opened.
int32_t LoadOrthoPrintSettings(OrthoPrintSettings& s) {
    RememberedPrintValues& r = State();
    if (!r.settings)
        ResetOrthoPrintSettings();
    CopyKept(*r.settings, s);
    Kxi_RegSetDefaultRoot(1);
    // Cleared first, so that an absent key or value gives 0 and not the number left by an earlier
    // load. It lives in the output state, where WriteWireFile picks it up.
    Output().DimensionDecimals = 0;
    if (const int32_t key = Kxi_RegOpenKey("Others")) {
        // As stored: the line drawing shows what it can of it.
        int32_t v = 0;
        if (QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("ShowDimensionDecimals"), v))
            Output().DimensionDecimals = v;
        Kxi_RegCloseKey(key);
    }
    return 0;
}

void StoreOrthoPrintSettings(const OrthoPrintSettings& s) {
    RememberedPrintValues& r = State();
    // CopyKept replaces only some fields, so a first store needs a record of defaults underneath
    // it.
    if (!r.settings)
        ResetOrthoPrintSettings();
    CopyKept(s, *r.settings);
}

void ResetOrthoPrintSettings() {
    OrthoPrintSettings defaults;
    InitOrthoPrintSettings(defaults);
    State().settings = defaults;
    Output().DimensionDecimals = 0;
}

// The same defaults stand in LoadDetailSettings as thousandths: 0.13 here is 130 there, and 3.0 is
// 3000. Change both together, or the result will depend on whether the Environment key could be
// opened.
void DefaultDetailSettings(DetailSettings& d) {
    d = DetailSettings{};
    d.SegThick = 0.13f;
    d.DimThick = 0.13f;
    auto* font = reinterpret_cast<WireLogFont*>(d.Font);
    *font = WireLogFont{};
    font->weight = 400;
    SetFace(reinterpret_cast<uint8_t*>(font->faceName), kDefaultFace);
    d.FontSize = 3.0f;
    d.ShowRoofSlope = 1;
}

bool LoadDetailSettings(DetailSettings& d) {
    DefaultDetailSettings(d);
    EnvironmentKey env;
    // Without the key the defaults set above stand, and this still counts as a successful load.
    if (!env.key)
        return true;
    const int32_t k = env.key;
    // Lengths are stored as whole thousandths and divided on reading, so 130 becomes 0.13.
    // SaveDetailSettings multiplies by the same 1000.
    d.SegThick = float(ReadChecked(k, "PrnDetailSegThick", 130, 0, kMaxThickStored)) / 1000.0f;
    d.SegColor = ReadChecked(k, "PrnDetailSegColor", 0, 0, kMaxColour);
    d.DimThick = float(ReadChecked(k, "PrnDetailDimThick", 130, 0, kMaxThickStored)) / 1000.0f;
    d.DimColor = ReadChecked(k, "PrnDetailDimColor", 0, 0, kMaxColour);
    auto* font = reinterpret_cast<WireLogFont*>(d.Font);
    font->weight = ReadChecked(k, "PrnDetailFontWeight", 400, 0, dodizod::kMaxFontWeight);
    font->italic = uint8_t(ReadChecked(k, "PrnDetailFontItalic", 0, 0, 1));
    const QString face = QW_UTIL::GetRegString(k, QStringLiteral("PrnDetailFontName"),
                                               QString::fromUtf8(kDefaultFace), true);
    // A stored but empty name also falls back to the default face. The temporary string lives
    // until the end of this statement, so its text is valid for the whole call.
    SetFace(reinterpret_cast<uint8_t*>(font->faceName),
            face.isEmpty() ? kDefaultFace : face.toStdString().c_str());
    d.FontSize = float(ReadChecked(k, "PrnDetailFontSize", 3000, kMinSizeStored, kMaxSizeStored)) / 1000.0f;
    d.FontColor = ReadChecked(k, "PrnDetailFontColor", 0, 0, kMaxColour);
    d.ShowRoofSlope = ReadChecked(k, "PrnDetailShowRoofSlope", 1, 0, 1);
    return true;
}

bool SaveDetailSettings(const DetailSettings& d) {
    EnvironmentKey env;
    if (!env.key)
        return false;
    const int32_t k = env.key;
    // Rounding matters here: 0.13f is slightly less than 0.13, so the product is about 129.999995.
    // It is stored as 130, where cutting off the fraction would store 129 and lose a thousandth.
    auto thousandths = [](float v) { return rt::CLng(double(v) * 1000.0); };
    const auto* font = reinterpret_cast<const WireLogFont*>(d.Font);
    Kxi_RegSetValueLong(k, "PrnDetailSegThick", thousandths(d.SegThick));
    Kxi_RegSetValueLong(k, "PrnDetailSegColor", d.SegColor);
    Kxi_RegSetValueLong(k, "PrnDetailDimThick", thousandths(d.DimThick));
    Kxi_RegSetValueLong(k, "PrnDetailDimColor", d.DimColor);
    Kxi_RegSetValueLong(k, "PrnDetailFontWeight", font->weight);
    // Reduced to 0 or 1, since LoadDetailSettings accepts nothing else and would return to the
    // default.
    Kxi_RegSetValueLong(k, "PrnDetailFontItalic", font->italic ? 1 : 0);
    // A name that fills all 32 bytes has no closing zero, so the length is bounded before the
    // string is built.
    Kxi_RegSetValueString(k, "PrnDetailFontName",
                          std::string(font->faceName, strnlen(font->faceName, 32)).c_str());
    Kxi_RegSetValueLong(k, "PrnDetailFontSize", thousandths(d.FontSize));
    Kxi_RegSetValueLong(k, "PrnDetailFontColor", d.FontColor);
    Kxi_RegSetValueLong(k, "PrnDetailShowRoofSlope", d.ShowRoofSlope);
    return true;
}

namespace {

// The fields the program's record and the dialog's share by name, in either direction.
template <class From, class To> void CopySharedFields(const From& f, To& t) {
    // Texts and block pointers are left to the two converters below. A field new to both records
    // must be added here too, or the dialog would neither receive it nor hand it back.
    t.DrawingSize[0] = f.DrawingSize[0];
    t.DrawingSize[1] = f.DrawingSize[1];
    t.Options = f.Options;
    t.ExistingDrawing = f.ExistingDrawing;
    t.Resolution = f.Resolution;
    t.Value32 = f.Value32;
    t.Value36 = f.Value36;
    t.Scale = f.Scale;
    std::memcpy(t.Value44, f.Value44, sizeof t.Value44);
    t.Value60 = f.Value60;
    t.Value64 = f.Value64;
    t.Value68 = f.Value68;
    t.Value76 = f.Value76;
    t.Contents = f.Contents;
    t.DrawOptions = f.DrawOptions;
    t.DimensionLines = f.DimensionLines;
    t.Value92 = f.Value92;
    t.ViewKind = f.ViewKind;
    t.Value100 = f.Value100;
    t.Value104 = f.Value104;
    t.DrawingWidth = f.DrawingWidth;
    t.DrawingHeight = f.DrawingHeight;
    t.Value120 = f.Value120;
    t.Value124 = f.Value124;
}

} // namespace

// The record only points at the strings in texts, so texts must outlive the record and stay
// unchanged while the dialog uses it.
dodizod::PrintRecord ToDialogRecord(const OrthoPrintSettings& s, DialogRecordTexts& texts) {
    texts.title = s.Title.toStdString();
    texts.file = s.FileName.toStdString();
    texts.docName = s.DocName.toStdString();
    dodizod::PrintRecord r{};
    CopySharedFields(s, r);
    r.Title = texts.title.c_str();
    r.FileName = texts.file.c_str();
    r.DocName = texts.docName.c_str();
    r.CaptionFont = s.CaptionFont;
    r.Detail = s.Detail;
    r.Ranges = s.Ranges;
    return r;
}

// Texts are copied into strings of the record's own, and a null pointer becomes an empty text. The
// caption font, detail and range pointers are not taken over, so a caller that needs them sets
// them itself.
void FromDialogRecord(const dodizod::PrintRecord& r, OrthoPrintSettings& s) {
    CopySharedFields(r, s);
    s.Title = QString::fromUtf8(r.Title ? r.Title : "");
    s.FileName = QString::fromUtf8(r.FileName ? r.FileName : "");
    s.DocName = QString::fromUtf8(r.DocName ? r.DocName : "");
}

namespace {

using ShowDialogFn = decltype(&::Kxi_ShowPrintDialog2);

// The library is loaded once, on the first call, and a failed load is remembered as well. The null
// result then makes ShowOrthoPrintDialog skip the dialog.
ShowDialogFn BindPrintDialog() {
    static platform::HMODULE library = platform::LoadLibrary("dodizOd.dll");
    return library ? platform::GetProc<ShowDialogFn>(library, "Kxi_ShowPrintDialog2") : nullptr;
}

} // namespace

// Lends the dialog the detail and range blocks the caller did not supply, runs it on a converted
// record, then copies the answers back and saves them. The callback draws into the shared state
// during the call, and its last drawing is deleted here at the end.
int32_t ShowOrthoPrintDialog(QWidget* owner, int32_t x, int32_t y, OrthoPrintSettings& s,
                             PrintCallback callback, int32_t dialogType) {
    DetailSettings detail{};
    dodizod::PrintRangeBlock rangeBlock{};
    std::vector<dodizod::PrintRangeEntry> table;
    const bool edition = App().IsTessaform() && dialogType > 0;
    if (edition && (s.Options & dodizod::kDetailPage) && !s.Detail) {
        LoadDetailSettings(detail);
        s.Detail = &detail;
    }
    OutPutRange& ranges = MainWindow::m_clsOutputRange();
    if (edition && (s.Options & dodizod::kRangePage) && !s.Ranges) {
        if (ranges.GetRangeNum() == 0)
            ranges.LoadRangeInfo();
        // Called for preview, so it only lists the ranges and renders no picture. The block points
        // into the table, which therefore has to stay unchanged until the dialog returns.
        rangeBlock.Count = BuildRangeTable(ranges, table, true, -1);
        rangeBlock.Table = table.empty() ? nullptr : table.data();
        // Chosen counts from 1, with 0 for no range: target range 2 gives Chosen 3 and view kind
        // 13. After the dialog, 1 is taken off again before the target is set.
        if (ranges.TargetRange() >= 0)
            rangeBlock.Chosen = ranges.TargetRange() + 1;
        // The dialog opens at the chosen range (11 + its index), or at "no range" (10).
        if (s.ViewKind < 10)
            s.ViewKind = rangeBlock.Chosen + 10;
        s.Ranges = &rangeBlock;
    }
    CallbackState state{};
    // Stays 2 when the dialog cannot be bound, and then takes the same path below as a dialog that
    // answered 2.
    int32_t result = 2;
    if (ShowDialogFn show = BindPrintDialog()) {
        DialogRecordTexts texts;
        dodizod::PrintRecord record = ToDialogRecord(s, texts);
        result = show(owner, x, y, &record, callback, &state);
        // Copied back while texts is still alive, and before the options and view kind are tested
        // below.
        FromDialogRecord(record, s);
    }
    if ((result == 1 || result == 2) && App().IsTessaform()) {
        if ((s.Options & dodizod::kDetailPage) && s.Detail)
            SaveDetailSettings(*s.Detail);
        if ((s.Options & dodizod::kRangePage) && s.Ranges && s.Ranges->Chosen > 0)
            ranges.SetTargetRange(s.Ranges->Chosen - 1);
        RefreshRangePrintImage(s);
    }
    // The callback keeps its drawing between calls so it can be reused, which leaves the last one
    // to be deleted here. A handle of 0 is ignored.
    DeleteWire(state.handle);
    // The blocks lived on this call's stack.
    if (s.Detail == &detail)
        s.Detail = nullptr;
    if (s.Ranges == &rangeBlock)
        s.Ranges = nullptr;
    return result;
}

bool CheckPrinterInstalled() {
    if (!dodizod::PrinterNames().isEmpty())
        return true;
    const QString text =
        QStringLiteral("印刷に関連した作業（ページ設定やドキュメントの印刷など）を実行する前に、"
                       "プリンタをインストールする必要があります。") +
        QChar(13) + QStringLiteral("今すぐプリンタをインストールしますか？");
    if (rt::MsgBox(text, platform::MB_YESNO, Shell().AppProductName) == platform::IDYES)
        dodizod::StartPrinterSetup();
    // The answer is false even when the setup has just been started, so the caller gives up this
    // print and the user starts it again.
    return false;
}

int16_t PrintTargetMode() {
    return Ui().PartsLayerMode;
}

bool CheckPrintTarget() {
    const CurrentSelectionState& sel = CurrentSelection();
    const int16_t mode = PrintTargetMode();
    // Mode 0 prints the level part and mode 1 the layer part. Any other mode gives -1 and ends in
    // the message below, as does a part without shapes.
    const int32_t source = mode == 0 ? sel.LevelPart : mode == 1 ? sel.LayerPart : -1;
    if (source >= 0 && QW_MAIN::PartHasShapes(source))
        return true;
    rt::MsgBox(QStringLiteral("印刷対象がありません"),
               platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
    QW_UICTL::SetStatusMessage(QStringLiteral("印刷をキャンセルしました"));
    return false;
}

} // namespace tessaline::QW_PRINT

// The type is defined only in this source file, so the deletion has to be compiled here, where the
// type is complete.
template <>
void tessaline::StateDeleter<tessaline::QW_PRINT::RememberedPrintValues>::operator()(
    tessaline::QW_PRINT::RememberedPrintValues* p) const {
    delete p;
}
