// The product information of a model file read through the engine (sizes, mounting height,
// name, maker, price and texts) with its display captions, and the number fields of the pages.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class QLineEdit;
class QWidget;

namespace drapewiz {

struct PartsInfoRecord {
    // 0 the file's descriptive text; 1 to 15 the texts of extension block 321.
    std::array<std::string, 16> texts;
    double extent[3] = {0, 0, 0};
    double minCorner[3] = {0, 0, 0}, maxCorner[3] = {0, 0, 0};
    double ownMin[3] = {0, 0, 0}, ownMax[3] = {0, 0, 0};
    double mountingHeight = 0; // millimetres
    std::string title, priceText, sizeText, infoText, noteText;
    // Extension block 322.
    int32_t value322 = 0;
    double doubles322[3] = {0, 0, 0};
    std::string text322a;
    double double322 = 0;
    std::string text322b;
    uint8_t head323[8] = {};
};

// Millimetres per unit of a parts-definition unit code (1 for unknown codes).
double UnitFactor(int unitCode);

// Reads the record through the engine's check functions; false when the file cannot be opened
// for its extension blocks (the box stays) or the functions are not bound.
bool LoadPartsInfo(const std::string& path, PartsInfoRecord& record);
// The fifteen texts of a block 321; false (texts untouched) when it is no such block.
bool ParseTextBlock321(const uint8_t* data, size_t size, std::array<std::string, 16>& texts);
// 48, 48 and 16 characters and the rest, each without trailing blanks.
std::array<std::string, 4> SplitAttributeText(const std::string& text);
void BuildPartsCaptions(PartsInfoRecord& record);
std::string FormatPriceText(const std::string& price, const std::string& unit);
std::string FormatWholeNumber(double value);
void SetWindowTextIfChanged(QLineEdit* edit, const std::string& text);
// Leading blanks and tabs skipped; a 0 counts only when the text starts with "0".
bool ParseNumberText(const std::string& text, double& value);
// Reads (save) or shows (!save) a number field; a bad number shows "数字を入力してください。",
// puts the focus on the field and answers false.
bool ExchangeNumberField(QLineEdit* edit, bool save, double& value);

} // namespace drapewiz
