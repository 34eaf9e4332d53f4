// Dialog data exchange, combo box and owner-draw helpers shared by the plug-in's change
// dialogs: numbers with units, the height-mode and line-style combos, the fixed choices of the
// model, the text history, the face of the colour and material buttons, and the reading of
// bitmap files into packed device-independent bitmaps for the swatches.
#pragma once

#include "polyplug/shell_utils.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QPainter;
class QWidget;

namespace polyplug {

// The framework's standard prompts of a failed exchange.
extern const char* const kPromptNumber;
extern const char* const kPromptRange;

// The control of the exchange (text of an edit or combo box, check state) by id.
void DDX_Text(CDataExchange& dx, int id, std::string& value);
void DDX_CBString(CDataExchange& dx, int id, std::string& value);
void DDX_Check(CDataExchange& dx, int id, std::int32_t& value);
// A number as the exchange writes it into its field: up to 15 significant digits, so a value
// typed with up to 15 digits reads back unchanged.
std::string ExchangeText(double value);
// A decimal number; saving fails with the range message outside min … max.
void DDX_TextRange(CDataExchange& dx, int id, double& value, double min, double max);

void DDX_TextScaled(CDataExchange& dx, int id, double& value, double scale, int minDecimals);
void DDX_TextNumber(CDataExchange& dx, int id, double& out, double value, int digits,
                    const char* unit);
void DDX_TextWithUnit(CDataExchange& dx, int id, double& value, const char* unit);
void DDX_TextAngle(CDataExchange& dx, int id, double& value);
void DDX_TextDouble(CDataExchange& dx, int id, double& value);
void DDX_HeightMode(CDataExchange& dx, int id, std::int32_t& value);
void DDX_LineStyle(CDataExchange& dx, int id, std::uint8_t& style, std::uint8_t& width);

void FillHeightModeCombo(QComboBox* combo);
void FillCeilingHeightModeCombo(QComboBox* combo);
void FillAngleCombo(QComboBox* combo);
void FillLineTypeCombo(QComboBox* combo);
void FillHatchCombo(QComboBox* combo);
void FillTextSizeCombo(QComboBox* combo);
// The installed font families that hold Japanese, each once.
void FillFontCombo(QWidget* window, QComboBox* combo);
void FillTextHistoryCombo(QComboBox* combo);

int MeasureComboItemHeight(int n);
// The face of an owner-drawn colour or material button for a colour-list index (−1 none).
enum ItemState : unsigned { kItemSelected = 1, kItemFocus = 0x10 };
void DrawFillPatternItem(QPainter* dc, const QRect& item, unsigned state, int colorIndex);

// Whether the text is a number (non-zero, or starting with the digit 0) and its value.
bool ParseDouble(const std::string& text, double& out);
void SetWindowTextIfChanged(QWidget* window, const QString& text);

// A packed DIB: the bitmap file without its 14-byte file header.
using PackedDib = std::string;
std::optional<PackedDib> ReadDibFile(const std::string& path);
int DibWidth(const PackedDib& dib);
int DibHeight(const PackedDib& dib);
int DibNumColors(const PackedDib& dib);
int DibPaletteSize(const PackedDib& dib);
// The offset of the pixel bits in the block.
std::size_t DibBits(const PackedDib& dib);
// The colour table; empty without one.
std::vector<QRgb> CreateDibPalette(const PackedDib& dib);
// The picture stretched into w × h keeping its aspect at the top-left, the rest white; a null
// image when the bitmap announces more than the block holds or is not one this can draw.
QImage DibToBitmap(const PackedDib& dib, int w, int h);

} // namespace polyplug
