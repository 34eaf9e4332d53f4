// dodizOd's plan print dialog: it takes the print settings record, asks the caller's drawing
// callback for a preview (event 2) and the print (event 3), lets the user choose the printer,
// the view, the scale and the detail settings, and answers 1 print, 2 cancelled, 3 set a new
// output range, 4 edit or delete output ranges. Kxi_ExecutePrint then plays the drawing file at
// the scale of the last dialog onto its printer. The main program binds these by name.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

class QWidget;

namespace dodizod {

// One output range of the range page (140 bytes); the name is UTF-8, NUL-terminated.
struct PrintRangeEntry {
    char Name[128];
    int32_t Index;
    int32_t Reserved[2];
};
static_assert(sizeof(PrintRangeEntry) == 140);

struct PrintRangeBlock {
    int32_t Count;
    PrintRangeEntry* Table;
    int32_t Chosen; // range + 1, 0 none
    int32_t Reserved;
};

// The detail settings block (96 bytes); the caption font is a LOGFONT with a UTF-8 face name.
struct PrintDetailBlock {
    float SegThick;
    int32_t SegColor;
    float DimThick;
    int32_t DimColor;
    uint8_t Font[60];
    float FontSize;
    int32_t FontColor;
    int32_t ShowRoofSlope;
    int32_t Reserved[2];
};
static_assert(sizeof(PrintDetailBlock) == 96);

// What each detail value may be. The dialog clamps a typed value into its range; a stored value
// outside it is read as its default.
constexpr float kMaxLineThick = 10.0f; // millimetres
constexpr float kMinCaptionSize = 0.001f, kMaxCaptionSize = 100.0f;
constexpr int32_t kMaxDetailColour = 0xFFFFFF, kMaxFontWeight = 1000;

// The caption font's fields the program sets, at their places in the LOGFONT.
constexpr size_t kFontWeightAt = 16, kFontItalicAt = 20, kFontFaceAt = 28, kFontFaceSize = 32;
inline int32_t FontWeight(const PrintDetailBlock& d) {
    int32_t w = 0;
    std::memcpy(&w, d.Font + kFontWeightAt, sizeof w);
    return w;
}
inline void SetFontWeight(PrintDetailBlock& d, int32_t w) {
    std::memcpy(d.Font + kFontWeightAt, &w, sizeof w);
}
inline std::string FontFace(const PrintDetailBlock& d) {
    const char* face = reinterpret_cast<const char*>(d.Font + kFontFaceAt);
    return std::string(face, strnlen(face, kFontFaceSize));
}

// The text in a NUL-padded field, cut before a character that does not fit with its NUL.
inline void CopyUtf8Field(const std::string& text, char* field, size_t capacity) {
    if (capacity == 0)
        return;
    std::memset(field, 0, capacity);
    size_t n = std::min(text.size(), capacity - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(field, text.data(), n);
}
inline void SetFontFace(PrintDetailBlock& d, const std::string& face) {
    CopyUtf8Field(face, reinterpret_cast<char*>(d.Font + kFontFaceAt), kFontFaceSize);
}

// Dialog options (the Options field).
constexpr int32_t kNoDimensionData = 2, kNoFloorPlan = 4, kDetailPage = 16, kRangePage = 32;

// The print settings record in the order of its fields; texts UTF-8, addresses pointer-sized.
struct PrintRecord {
    const char* Title;
    const char* FileName;
    int32_t DrawingSize[2];
    int32_t Options;
    int32_t ExistingDrawing; // low byte set: FileName is a drawing the dialog made itself
    int32_t Unused;
    int32_t Resolution;
    int32_t Value32, Value36;
    int32_t Scale; // the drawing is written at 1 : Scale
    int32_t Value44[4];
    int32_t Value60, Value64, Value68;
    const char* DocName;
    int32_t Value76;
    int32_t Contents;
    int32_t DrawOptions;
    int32_t DimensionLines;
    int32_t Value92;
    int32_t ViewKind; // 0 plan, 1-4 elevations, 10 no range, 11 + n range n
    int32_t Value100, Value104;
    void* CaptionFont;
    float DrawingWidth, DrawingHeight;
    int32_t Value120, Value124;
    PrintDetailBlock* Detail;
    PrintRangeBlock* Ranges;
};

// Events of the callback.
constexpr int32_t kEventPreview = 2, kEventPrint = 3;
using WireCallback = int32_t (*)(int32_t event, void* state, PrintRecord* record);

} // namespace dodizod

extern "C" {
int32_t Kxi_ShowPrintDialog2(QWidget* owner, int32_t x, int32_t y, dodizod::PrintRecord* record,
                             dodizod::WireCallback callback, void* state);
// 0 when the drawing file was printed.
int32_t Kxi_ExecutePrint(const char* file, const char* title, int32_t, int32_t);
int32_t Kxi_TerminatePrintDialog();
}
