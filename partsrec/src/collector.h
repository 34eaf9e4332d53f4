// Fills parts records from the engine: layouts (in millimetres, with the floor and roof flag
// taken from the floor-plan ids of the ancestors), definitions, 3D data and plan symbols. It
// holds no state; the recorder and the responder make one for each record they fill.
#pragma once

#include "partsrec/records.h"

class CTRZPartsInfoCollector {
public:
    int32_t CollectLayout(int32_t partsIdx, int32_t nwid, CTRZPartsLayout& record);
    int32_t CollectDefine(int32_t partsIdx, CTRZPartsDefine& record);
    int32_t Collect3DData(int32_t partsIdx, CTRZParts3DData& record);
    int32_t CollectSymbol(int32_t partsIdx, int32_t nwid, int32_t reserved, int32_t source,
                          int32_t paramA, int32_t paramB, CTRZPartsSymbol& record);
    int32_t CollectBoxSymbol(int32_t partsIdx, CTRZPartsSymbol& record);
    int32_t CollectOutlineSymbol(int32_t partsIdx, int32_t paramA, int32_t paramB,
                                 CTRZPartsSymbol& record);
    int32_t FindPartsByNWID(int32_t nwid);
    void SumParentHeights(int32_t partsIdx, float& sum);
};

namespace partsrec {
// Engine length unit code to millimetres (inch as 25.3995, as the floor-plan side counts it).
double UnitFactor(int32_t unitCode);
// Where the 3D data of a part is saved before it is read back.
std::string Temp3DDataPath();
} // namespace partsrec
