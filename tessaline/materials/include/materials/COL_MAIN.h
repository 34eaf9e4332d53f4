// COL_MAIN: the model's used-colour table, each colour the engine enumerates with its name, in
// the engine's order; the parts tree names shape colours from it.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace tessaline::COL_MAIN {

struct UsedColor {
    int32_t Index = -1;
    QString Name;
};
// Sized to positions 0 to the engine's colour count.
inline std::vector<UsedColor> UsedColorList;
// Where the next entry goes; callers that rebuild the table set it to 0 first.
inline int32_t UsedColorFill = 0;

void LoadUsedColorList();
// The name at that position of the table, empty outside it.
QString UsedColorName(int32_t position);

} // namespace tessaline::COL_MAIN
