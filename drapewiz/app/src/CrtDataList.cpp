#include "drapewiz/CrtDataList.h"

#include "drapewiz/AppState.h"
#include "drapewiz/EngineOps.h"

#include "classlib/archive.h"
#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace drapewiz {

namespace {

constexpr double kTolerance = 0.1; // lengths compare within 0.1 mm
constexpr int32_t kArchiveVersion = 1;
constexpr const char* kSelInfoFile = "SelInfo.dat";

void WritePath(classlib::CArchive& ar, const std::string& utf8) {
    std::string cp932;
    if (acp::TryEncode(utf8, cp932))
        ar.WriteAnsiString(cp932);
    else
        ar << utf8; // characters the code page lacks become '?', the file is then not found
}

void CopyWindow(CCrtBaseData& set, const CCrtDataList& r) {
    set.windowPath = r.windowPath;
    set.height = r.height;
    set.width = r.width;
    set.depth = r.depth;
    set.sillHeight = r.sillHeight;
}

} // namespace

int KindIndex(int kindCode) {
    auto it = std::find(kKindCodes.begin(), kKindCodes.end(), kindCode);
    return it == kKindCodes.end() ? -1 : int(it - kKindCodes.begin());
}

int KindCategory(int kindCode) {
    return KindIndex(kindCode) < 0 ? -1 : kindCode / 10;
}

void CCrtBaseData::Clear() {
    previewParts.fill(-1);
    bodyParts.clear();
    box.part = -1;
    box.related = {-1, -1};
    lace.part = -1;
    others.parts.clear();
}

bool CanUndoColor(const CCrtBaseData& set) {
    return !set.colUndo.empty() && set.colUndoPos > 0;
}

bool CanRedoColor(const CCrtBaseData& set) {
    return set.colUndoPos < (int)set.colUndo.size();
}

const classlib::CRuntimeClass CCrtDataList::runtimeClass =
    classlib::CRuntimeClass::Make<CCrtDataList>("CCrtDataList", 1, &classlib::CObject::runtimeClass);

void CCrtDataList::Serialize(classlib::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kArchiveVersion;
        for (int v : {category, curtainVariant, blindVariant, shadeVariant, screenVariant, kindCode})
            ar << int32_t(v);
        WritePath(ar, GetPartsRelativePath(windowPath));
        for (double v : {height, width, depth, sillHeight, ceilingHeight, embedDepth})
            ar << v;
        return;
    }
    int32_t version = 0;
    ar >> version; // not tested: every version so far has the same fields
    int32_t k[6];
    for (int32_t& v : k)
        ar >> v;
    std::string path = acp::Decode(ar.ReadAnsiString());
    double d[6];
    for (double& v : d)
        ar >> v;
    // Fields change only once the whole record was read.
    category = k[0];
    curtainVariant = k[1];
    blindVariant = k[2];
    shadeVariant = k[3];
    screenVariant = k[4];
    kindCode = k[5];
    height = d[0];
    width = d[1];
    depth = d[2];
    sillHeight = d[3];
    ceilingHeight = d[4];
    embedDepth = d[5];
    for (double* v : {&height, &width, &depth, &sillHeight, &ceilingHeight, &embedDepth})
        if (!std::isfinite(*v))
            *v = 0;
    windowPath = EnsureDefaultWindow(GetPartsFilePath(platform::NormalizeForeignPath(path)),
                                     sillHeight);
}

double CeilingFor(double base, double height, double sillHeight) {
    return std::max(base, height + sillHeight);
}

void CCrtDataList::StoreWindow(const std::string& path, double h, double w, double d, double sill,
                               double ceilingBase) {
    windowPath = path;
    height = h;
    width = w;
    depth = d;
    sillHeight = sill;
    ceilingHeight = CeilingFor(ceilingBase, h, sill);
    CCrtBaseData& set = sets[0];
    CopyWindow(set, *this);
    set.ceilingHeight = ceilingHeight;
    set.embedDepth = embedDepth;
}

void CCrtDataList::StoreWindowAll(const std::string& path, double h, double w, double d,
                                  double sill) {
    StoreWindow(path, h, w, d, sill, ceilingHeight);
    for (size_t i = 1; i < sets.size(); ++i) {
        CopyWindow(sets[i], *this);
        // A kind never chosen has no ceiling of its own yet: it starts from the room's, not
        // from the window's top.
        const double own = sets[i].ceilingHeight > 0 ? sets[i].ceilingHeight : ceilingHeight;
        sets[i].ceilingHeight = CeilingFor(own, h, sill);
    }
}

std::string EnsureDefaultWindow(const std::string& path, double sillHeight) {
    if (!path.empty() && platform::FileExists(platform::ResolveCase(path)))
        return path;
    return GetPartsFilePath(std::fabs(sillHeight) <= kTolerance ? kFloorWindow : kWaistWindow);
}

bool LoadSelInfo(CCrtDataList& record) {
    const std::string shared = GetWizardPath(kSelInfoFile);
    // The user's own record, else the one the folder was installed with.
    std::string file = UserCopyPath(shared);
    if (!platform::FileExists(platform::ResolveCase(file)))
        file = shared;
    std::string bytes;
    if (file.empty() || !platform::ReadFile(platform::ResolveCase(file), bytes))
        return false;
    // Only the archived fields come from the file; the parameter sets stay as they are.
    CCrtDataList loaded = record;
    try {
        classlib::CArchive ar(bytes);
        loaded.Serialize(ar);
    } catch (const classlib::CArchiveException&) {
        return false;
    }
    record = std::move(loaded);
    return true;
}

bool StoreSelInfo(CCrtDataList& record) {
    const std::string file = UserCopyPath(GetWizardPath(kSelInfoFile));
    if (file.empty() || !platform::MakeDirs(platform::DirPart(file)))
        return false;
    classlib::CArchive ar;
    record.Serialize(ar);
    return platform::WriteFileAtomic(file, ar.Data());
}

void AnalyseWindowShape(double height, double width, const std::string& path,
                        CCrtDataList& record) {
    WindowAnalysis& a = record.analysis;
    a.height = height;
    a.width = width;
    // A window whose shapes cannot be read leaves no frame of the window before it.
    a.frameLeft = a.frameRight = a.frameTop = a.frameBottom = 0;
    if (path.empty() || !BindEngineCheckFunctions())
        return;
    KxVec3 lo{}, hi{}, ownLo{}, ownHi{};
    if (CheckFunctions().Kxi_GetBoundaryFromFileEx(path.c_str(), &lo, &hi, &ownLo, &ownHi) < 0)
        return;
    // The part's shapes, unrounded: the given sizes are whole millimetres, the blind
    // suggestion and the curtain's fit go by the frame the shapes really fill.
    const double w = double(hi.x) - double(lo.x), h = double(hi.z) - double(lo.z);
    if (!(w > 0) || !(h > 0))
        return;
    a.frameLeft = lo.x;
    a.frameRight = hi.x;
    a.frameBottom = lo.z;
    a.frameTop = hi.z;
    a.width = w;
    a.height = h;
}

void StoreCurtainKindParams(CCrtDataList& record) {
    const int index = KindIndex(record.kindCode);
    if (index < 0)
        return;
    // A kept set holds parameters only: the built parts belong to the scene on show.
    record.sets[1 + index] = record.sets[0];
    record.sets[1 + index].Clear();
}

void SelectCurtainKindAt(CCrtDataList& record, int kindCode) {
    const int index = KindIndex(kindCode);
    if (index < 0)
        return;
    const int category = KindCategory(kindCode);
    record.category = category;
    const int variant = kindCode % 10;
    switch (category) {
    case 0: record.curtainVariant = variant; break;
    case 1: record.blindVariant = variant; break;
    case 2: record.shadeVariant = variant; break;
    default: record.screenVariant = variant; break;
    }
    // The parts on show stay known, so that the next build replaces them instead of leaving
    // them behind.
    const CCrtBaseData live = record.sets[0];
    CCrtBaseData& set = record.sets[0];
    set = record.sets[1 + index];
    set.previewParts = live.previewParts;
    set.bodyParts = live.bodyParts;
    set.box.part = live.box.part;
    set.box.related = live.box.related;
    set.lace.part = live.lace.part;
    set.others.parts = live.others.parts;
}

} // namespace drapewiz
