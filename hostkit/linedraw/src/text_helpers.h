// What captions, dimension texts and the metafile share: text boxes, fonts, the clipboard and
// the number formats of dimension labels.
#pragma once

#include "wiredata.h"

#include <emf/EmfWriter.h>

#include <string>

// The box of a text at the given height; false for an empty text or a size factor of 0.
bool CaptionTextBounds(const WireText& text, double height, double min[2], double max[2]);
// The font of dimension texts: the face, weight and styles of the block (if any), the height and
// the direction's angle as escapement.
emf::Font CreateCaptionFont(const WireLogFont* block, double height, const double direction[2]);
emf::Font CreateScaledFont(const WireLogFont& block, double scale);
emf::Font FontFromBlock(const WireLogFont& block);
// Puts the metafile's bytes on the suite's clipboard in the enhanced-metafile format.
bool PutMetafileOnClipboard(const std::string& metafile);
// The clipboard format the metafile goes under.
extern const char* const kMetafileMimeType;

std::string FormatInteger(int32_t value, bool grouping);
std::string FormatRoundedNumber(double value, bool grouping);
std::string FormatDecimal(double value, int32_t decimals, bool grouping, bool keep);

// "ＭＳ ゴシック", the face of dimension texts.
extern const char* const kDimensionFace;
