// The wizard's data record: the window, the chosen kind and ten curtain parameter sets (the
// working set and one kept per kind code), and its archive "SelInfo.dat".
#pragma once

#include "classlib/object.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace classlib {
class CArchive;
}

namespace drapewiz {

// Kind codes of a window treatment, in the order of the kept parameter sets.
inline constexpr std::array<int, 9> kKindCodes = {0, 1, 2, 10, 11, 20, 21, 30, 31};
// Index of a kind code among kKindCodes, -1 for none.
int KindIndex(int kindCode);
// Category of a kind code: 0 curtain, 1 blind, 2 shade, 3 screen; -1 for none.
int KindCategory(int kindCode);

// Components of the colour undo list.
enum CrtComponent : int {
    kComponentBox = 10,
    kComponentTopDecoration = 11,
    kComponentCurtainBox = 12,
    kComponentLace = 13,
    kComponentOthers = 14,
};

// A material choice: a texture (kind 1) or a colour (kind 0) file.
struct CCrt3DColorData {
    int kind = 0;
    std::string path;
};

struct CCrtColUndo {
    int component = 0;
    int32_t part = -1; // the picked part; the component's own part when it is the whole one
    bool whole = true; // false: each blind vane got the texture on its own
    CCrt3DColorData material;
};

struct CCrtBaseData {
    // Window fields, millimetres.
    std::string windowPath;
    double height = 0, width = 0, depth = 0, sillHeight = 0, ceilingHeight = 0, embedDepth = 0;
    int kindCode = 0;
    int firstChoice = 0, secondChoice = 0; // design step
    int openState = 0;                     // 0 to 3
    int mounting = 0;                      // 0 automatic, 1 ceiling
    // The built sample-room parts; the first is rebuilt when the window sizes change.
    std::array<int32_t, 6> previewParts{-1, -1, -1, -1, -1, -1};
    // The curtain body's parts, built from the kind's template parts.
    std::vector<int32_t> bodyParts;
    struct {
        bool on = false;
        int32_t part = -1;
        std::array<int32_t, 2> related{-1, -1};
        std::string file; // relative to the wizard folder
    } box;
    struct {
        bool on = false;
        int32_t part = -1;
        std::string file;
    } lace;
    struct {
        bool on = false;
        std::vector<int32_t> parts;
        std::string file;
    } others;
    std::vector<CCrtColUndo> colUndo;
    int colUndoPos = 0; // number of applied entries
    // Finish fields of the working set.
    std::string fileName;
    int storageCategory = 0, storageSubcategory = 0;
    std::string makerName, series, productName, modelNumber, colour, price, priceUnit, features,
        material, remarks;

    // Forgets every engine part before a full rebuild; the choices, files and sizes stay.
    void Clear();
};

bool CanUndoColor(const CCrtBaseData& set);
bool CanRedoColor(const CCrtBaseData& set);

// What AnalyseWindowShape finds of the window part.
struct WindowAnalysis {
    double height = 0, width = 0, depth = 0, sillHeight = 0;
    // The box of the part's shapes in its parent's frame, mm; all 0 when unknown.
    double frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;
};

class CCrtDataList : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    int category = 0;       // 0 curtain, 1 blind, 2 shade, 3 screen
    int curtainVariant = 0; // 0 pleated, 1 pleated with tassel, 2 style
    int blindVariant = 0;   // 0 venetian, 1 vertical
    int shadeVariant = 0;   // 0 plain, 1 sharp
    int screenVariant = 0;  // 0 roll, 1 pleated
    int kindCode = 0;
    std::string windowPath;
    double height = 0, width = 0, depth = 0, sillHeight = 0, ceilingHeight = 0, embedDepth = 0;
    WindowAnalysis analysis;
    bool roomShown = false;
    std::array<CCrtBaseData, 10> sets; // [0] working set, [1 + KindIndex(code)] kept per kind

    // The archive form: version, six kind fields, the window path (relative to the data
    // folder's "PARTS" when under it), six sizes. Loading makes the path full again and puts a
    // default window in place of a missing file; a damaged archive raises CArchiveException.
    void Serialize(classlib::CArchive& ar) override;

    // Stores the window fields, applying the ceiling rule to `ceilingBase`, and copies them with
    // the new ceiling height and embed depth into the working set.
    void StoreWindow(const std::string& path, double h, double w, double d, double sill,
                     double ceilingBase);
    // "Next" on the window page: the working set as StoreWindow does, the kept sets each with
    // its own embed depth and the larger of its own ceiling and height plus sill height.
    void StoreWindowAll(const std::string& path, double h, double w, double d, double sill);
};

// The analysis of the window part: starts from the given height and width and refills the
// block from the box the part's shapes fill (x across, z up), read through the engine; the
// given sizes stay, with an empty frame, when the file gives no shapes. The depth and sill
// height beside it are the caller's.
void AnalyseWindowShape(double height, double width, const std::string& path,
                        CCrtDataList& record);

// The ceiling height of a window: the larger of the base and height plus sill height.
double CeilingFor(double base, double height, double sillHeight);

// The default window for a record whose window file does not exist: a floor-level one when the
// sill height is 0 (within 0.1 mm), a waist-high one otherwise. Full paths.
inline constexpr const char* kFloorWindow = "Window/25掃出し窓/01掃出し2枚/掃窓R001.k3d";
inline constexpr const char* kWaistWindow = "Window/26腰窓/01腰窓2枚/腰窓R004.k3d";
std::string EnsureDefaultWindow(const std::string& path, double sillHeight);

// "SelInfo.dat" in the wizard folder: false (record left new) when it is missing or damaged.
bool LoadSelInfo(CCrtDataList& record);
bool StoreSelInfo(CCrtDataList& record);

// The kind operations of the sheet.
void StoreCurtainKindParams(CCrtDataList& record);
void SelectCurtainKindAt(CCrtDataList& record, int kindCode);

} // namespace drapewiz
