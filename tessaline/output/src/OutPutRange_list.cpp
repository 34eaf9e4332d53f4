// The named output ranges of the model: the in-memory list, its stored records in the model
// (through the host library's section views), the working picture files and the preview capture.
#include "output/OutPutRange.h"

#include "shell/HostkitImports.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "view/QW_GDIPLUS.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <hostkit/Hostkit.h>
#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <tlos/acp.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstring>

namespace tessaline {

namespace {

// The stored record is laid out by fixed byte offsets: floats at 0 to 67, the name length at 68,
// the name in 72 to 331, more floats at 332 to 379, and two integers at 380 and 384, which end
// exactly at 388. Models already saved hold records in this shape, so moving an offset or changing
// a size makes them read back wrong.
constexpr size_t kRecordSize = 388, kNameLengthAt = 68, kNameAt = 72, kNameField = 260;
using StoredRecord = std::array<uint8_t, kRecordSize>;

// The float fields of the stored record, in one table for both directions.
struct FloatField {
    // Byte offset of the first float. The others follow at steps of 4, so an entry {20, 3} fills
    // bytes 20 to 31.
    size_t offset;
    int count;
    // Gives the address of the first float. With a count of 3 the code walks on from x, which
    // relies on x, y and z lying side by side in the vector type.
    float* (*at)(OutPutRange::Range&);
};
// PackRange and UnpackRange both walk this table, so a field entered here is written and read at
// the same place. Entries must not overlap each other or the name block between 68 and 331.
const FloatField kFloatFields[] = {
    {0, 1, [](OutPutRange::Range& r) { return &r.view.nearClip; }},
    {4, 1, [](OutPutRange::Range& r) { return &r.view.farClip; }},
    {8, 1, [](OutPutRange::Range& r) { return &r.view.fov; }},
    {12, 1, [](OutPutRange::Range& r) { return &r.view.bank; }},
    {16, 1, [](OutPutRange::Range& r) { return &r.view.distance; }},
    {20, 3, [](OutPutRange::Range& r) { return &r.view.eye.x; }},
    {32, 3, [](OutPutRange::Range& r) { return &r.view.direction.x; }},
    {44, 3, [](OutPutRange::Range& r) { return &r.trim.corner1.x; }},
    {56, 3, [](OutPutRange::Range& r) { return &r.trim.corner2.x; }},
    {332, 3, [](OutPutRange::Range& r) { return &r.nearWorld[0].x; }},
    {344, 3, [](OutPutRange::Range& r) { return &r.nearWorld[1].x; }},
    {356, 3, [](OutPutRange::Range& r) { return &r.farWorld[0].x; }},
    {368, 3, [](OutPutRange::Range& r) { return &r.farWorld[1].x; }},
};
struct IntField {
    size_t offset;
    int32_t* (*at)(OutPutRange::Range&);
};
const IntField kIntFields[] = {
    {380, [](OutPutRange::Range& r) { return &r.wallMode; }},
    {384, [](OutPutRange::Range& r) { return &r.roofMode; }},
};

// Copies four bytes as they lie in memory, with no demand on the alignment of the target. There is
// no bounds check: the offset plus 4 must stay within the record.
void Put32(StoredRecord& b, size_t at, const void* v) {
    std::memcpy(b.data() + at, v, 4);
}

void RemoveIgnoringErrors(const QString& path) {
    if (!path.isEmpty() && QFileInfo::exists(path))
        QFile::remove(path);
}

} // namespace

// Builds the record from zeroed bytes. The tables hand out non-const pointers, hence the working
// copy of the range. File paths, the file number, the plan points and the trim rectangle's pixel
// edges are not stored; LoadRangeInfo works them out again.
StoredRecord OutPutRange::PackRange(const Range& range) {
    StoredRecord b{};
    Range r = range;
    for (const FloatField& f : kFloatFields) {
        const float* v = f.at(r);
        for (int i = 0; i < f.count; ++i)
            Put32(b, f.offset + size_t(i) * 4, v + i);
    }
    for (const IntField& f : kIntFields)
        Put32(b, f.offset, f.at(r));
    // The name, its NULs up to twice its length and spaces, as the field has always been laid
    // out; the reader takes it up to the first NUL.
    const int32_t length = int32_t(r.name.size()) * 2;
    // The length counts two bytes for each UTF-16 unit, so a three-character name stores 6.
    // UnpackRange does not read it back.
    Put32(b, kNameLengthAt, &length);
    // For a three-character name this adds 260 - 6 = 254 NULs, giving 257 characters, and the next
    // line adds 3 spaces to reach 260. The max keeps the NUL count at zero once the name's doubled
    // length passes the field.
    QString wide = r.name + QString(std::max(0, int(kNameField) - length), QChar(0));
    wide = wide.left(int(kNameField)).leftJustified(int(kNameField), QChar(u' '));
    std::string ansi = acp::Encode(wide.toStdString());
    // Characters may take more than one byte once encoded, so 260 characters can exceed 260 bytes.
    // The cut is what keeps the copy below inside the name field.
    ansi = acp::Truncate(ansi, kNameField);
    std::memset(b.data() + kNameAt, ' ', kNameField);
    std::memcpy(b.data() + kNameAt, ansi.data(), ansi.size());
    return b;
}

// Fills only what the record holds. The caller still has to set the file number, the paths, the
// trim rectangle and the plan points, as LoadRangeInfo does.
OutPutRange::Range OutPutRange::UnpackRange(const StoredRecord& b) {
    Range r;
    for (const FloatField& f : kFloatFields) {
        float* v = f.at(r);
        for (int i = 0; i < f.count; ++i)
            std::memcpy(v + i, b.data() + f.offset + size_t(i) * 4, 4);
    }
    for (const IntField& f : kIntFields)
        std::memcpy(f.at(r), b.data() + f.offset, 4);
    r.name = QString::fromStdString(
        acp::DecodeToNul(reinterpret_cast<const char*>(b.data() + kNameAt), kNameField));
    return r;
}

// --- the list ------------------------------------------------------------------------------

void OutPutRange::InitRangeInfo() {
    ranges_.clear();
    targetRange_ = -1;
    rangeName_ = QStringLiteral("範囲名");
    modified_ = false;
}

bool OutPutRange::LoadRangeInfo() {
    // The host functions are looked up once, at the first call, and kept. If one of them is absent
    // the count stays 0 and the model is treated like one without ranges.
    static auto load = HOSTKIT_FN(HKIT_LoadExtendSectionInfo);
    static auto num = HOSTKIT_FN(HKIT_GetExtendSectionInfoNum);
    static auto get = HOSTKIT_FN(HKIT_GetExtendSectionInfo);
    int32_t count = 0;
    if (load && num && get) {
        load();
        count = num();
    }
    // A model without stored ranges empties the list, so that it never shows ranges the model
    // does not hold; the target and the modified flag stay as they were.
    if (count <= 0) {
        ranges_.clear();
        return false;
    }
    // The ranges are gathered aside and moved in together at the end, so the old list stays whole
    // while the records are being read.
    std::vector<Range> read;
    read.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        StoredRecord b{};
        const QString preview = GetRangePreviewPath(i);
        // The host leaves a file it has no picture for as it finds it: a range stored without
        // one would show, and be saved again with, what an earlier model left under that name.
        RemoveIgnoringErrors(preview);
        get(i, b.data(), QFile::encodeName(preview).constData());
        Range r = UnpackRange(b);
        // After a load the file number equals the position in the list. The two part as soon as a
        // range further up is deleted, so file names must be built from fileIndex and not from the
        // position.
        r.fileIndex = i;
        r.previewFile = preview;
        r.printFile = GetRangePrintPath(i);
        // The record keeps only the world corners, and the rectangle is computed again from them
        // for the current view. The stored corners are then put back over the result, so that a
        // later save writes the same values and does not pick up conversion error.
        const KxVec3 c1 = r.trim.corner1, c2 = r.trim.corner2;
        r.trim = WorldToTrimRange(c1, c2);
        r.trim.corner1 = c1;
        r.trim.corner2 = c2;
        WorldPointsToPlan(r.nearWorld, r.nearPlan);
        WorldPointsToPlan(r.farWorld, r.farPlan);
        read.push_back(std::move(r));
    }
    ranges_ = std::move(read);
    modified_ = false;
    return true;
}

bool OutPutRange::SaveRangeInfo() {
    // Nothing is written unless a change was noted, so false can mean that there was nothing to
    // save as well as that saving failed.
    if (!modified_)
        return false;
    static auto clear = HOSTKIT_FN(HKIT_ClearExtendSectionInfo);
    static auto set = HOSTKIT_FN(HKIT_SetExtendSectionInfo);
    static auto save = HOSTKIT_FN(HKIT_SaveExtendSectionInfo);
    if (!clear || !set || !save)
        return false;
    // The stored block is emptied and then rebuilt from the whole list. A deleted range disappears
    // from the model simply by not being handed over again.
    clear();
    for (const Range& r : ranges_) {
        const StoredRecord b = PackRange(r);
        set(-1, b.data(), QFile::encodeName(r.previewFile).constData());
    }
    modified_ = false;
    const bool written = save() != 0;
    // The ranges live in the model file: the model now differs from it, also when the last
    // range went and the block with it.
    MarkModified();
    return written;
}

QString OutPutRange::GetRangeName(int32_t index) const {
    const Range* r = RangeAt(index);
    return r ? r->name : QString();
}

// Compares names exactly, including case, and returns the first match when several ranges share a
// name; -1 when none does.
int32_t OutPutRange::GetRangeIndex(const QString& name) const {
    for (size_t i = 0; i < ranges_.size(); ++i)
        if (ranges_[i].name == name)
            return int32_t(i);
    return -1;
}

// The single bounds check the other methods lean on: null for a negative index or one past the
// end. The pointer goes stale as soon as the list grows, shrinks or is reloaded.
const OutPutRange::Range* OutPutRange::RangeAt(int32_t index) const {
    return index >= 0 && index < GetRangeNum() ? &ranges_[size_t(index)] : nullptr;
}

// An index that names no range clears the target to -1. SetTargetRangeByName differs: an unknown
// name leaves the former target in place.
bool OutPutRange::SetTargetRange(int32_t index) {
    targetRange_ = RangeAt(index) ? index : -1;
    return targetRange_ >= 0;
}

bool OutPutRange::SetTargetRangeByName(const QString& name) {
    const int32_t index = GetRangeIndex(name);
    if (index < 0)
        return false;
    targetRange_ = index;
    rangeName_ = name;
    return true;
}

// Returns the lowest number no range uses. With files 0 and 2 in use after a deletion it gives 1,
// while the count, 2, would hit an existing range's files. The search ends because n ranges can
// occupy at most n numbers.
int32_t OutPutRange::FreeFileIndex() const {
    // A range keeps its file number when ranges before it go, so the count may already name
    // another range's files.
    for (int32_t n = 0;; ++n) {
        bool used = false;
        for (const Range& r : ranges_)
            used = used || r.fileIndex == n;
        if (!used)
            return n;
    }
}

void OutPutRange::AddRange(const QString& name) {
    Range fresh;
    fresh.fileIndex = FreeFileIndex();
    // Taken before the push, the count is the index the new entry is about to get. UpdateRange
    // then fills that entry from the working state, including the name set here.
    targetRange_ = GetRangeNum();
    rangeName_ = name;
    ranges_.push_back(std::move(fresh));
    UpdateRange(targetRange_);
}

// Copies the working state, meaning the name, view, trim and corner points, into the entry;
// LoadRange goes the other way. The preview path is left alone and is set by SaveRangePreview or
// CopyRangePreview.
void OutPutRange::UpdateRange(int32_t index) {
    // The place just past the list is the spare entry, which nothing reads: writing it only
    // marks the list changed. Further out there is no entry to write.
    if (index == GetRangeNum())
        modified_ = true;
    if (index < 0 || index >= GetRangeNum())
        return;
    Range& r = ranges_[size_t(index)];
    r.name = rangeName_;
    r.view = rangeView_;
    r.trim = trim_;
    r.nearPlan = nearPlan_;
    r.farPlan = farPlan_;
    r.nearWorld = nearWorld_;
    r.farWorld = farWorld_;
    // The display modes come from the live view state, not from the wallMode_ and roofMode_ that
    // LoadRange fills.
    r.wallMode = View().WallDispMode;
    r.roofMode = StoredNumber(View().PartsDispMode);
    if (r.printFile.isEmpty())
        r.printFile = GetRangePrintPath(r.fileIndex);
    // The print picture shows the range as it was before, so it is removed. The path was settled
    // just above, so a file left under a reused number goes too.
    ClearPrintFiles(index);
    modified_ = true;
}

// Makes the range the target and copies it into the working state. A bad index returns false with
// the target cleared but the rest of the working state untouched.
bool OutPutRange::LoadRange(int32_t index) {
    if (!SetTargetRange(index))
        return false;
    const Range& r = ranges_[size_t(index)];
    rangeName_ = r.name;
    rangeView_ = r.view;
    trim_ = r.trim;
    nearPlan_ = r.nearPlan;
    farPlan_ = r.farPlan;
    nearWorld_ = r.nearWorld;
    farWorld_ = r.farWorld;
    wallMode_ = r.wallMode;
    roofMode_ = r.roofMode;
    return true;
}

void OutPutRange::DelRange(int32_t index) {
    if (index < 0 || index >= GetRangeNum())
        return;
    // Removes the print pictures of all ranges, not just of the deleted one.
    ClearPrintFiles(-1);
    ranges_.erase(ranges_.begin() + index);
    // Later ranges have moved down by one, so an old target index could now point at a different
    // range.
    targetRange_ = -1;
    // Must come before the save, which returns at once when no change is noted.
    modified_ = true;
    SaveRangeInfo();
}

QString OutPutRange::GetPreviewFileName(int32_t index) const {
    const Range* r = RangeAt(index);
    return r ? r->previewFile : QString();
}

QString OutPutRange::GetPrintFileName(int32_t index) const {
    const Range* r = RangeAt(index);
    return r ? r->printFile : QString();
}

// An index of -1 clears by file name pattern and so also catches files no range refers to. Other
// indexes without a range do nothing. The pattern has to match the names GetRangePrintPath builds.
void OutPutRange::ClearPrintFiles(int32_t index) {
    if (index == -1) {
        const QDir folder(GetRangeFileFolder());
        for (const QString& f :
             folder.entryList({QStringLiteral("~PrintImage*.bmp")}, QDir::Files))
            QFile::remove(folder.filePath(f));
        return;
    }
    if (const Range* r = RangeAt(index))
        RemoveIgnoringErrors(r->printFile);
}

// Fills the view and the two trim corners from the stored range. When the index names no range it
// returns false and leaves the output arguments as they were.
bool OutPutRange::GetRangePrintView(int32_t index, RangePrintView& view, KxVec3& corner1,
                                    KxVec3& corner2) const {
    const Range* r = RangeAt(index);
    if (!r)
        return false;
    view.mask = 27;
    view.eye = r->view.eye;
    view.direction = r->view.direction;
    view.fov = r->view.fov;
    view.bank = r->view.bank;
    view.distance = r->view.distance;
    view.name = r->view.name;
    view.nameSwitch = 1;
    view.clipSwitch = 1;
    view.nearClip = r->view.nearClip;
    view.farClip = r->view.farClip;
    view.wallMode = r->wallMode;
    view.roofMode = r->roofMode;
    corner1 = r->trim.corner1;
    corner2 = r->trim.corner2;
    return true;
}

// --- the working files and the previews ----------------------------------------------------

QString OutPutRange::GetRangeFileFolder() {
    const QString folder = QDir(Shell().TempWorkDir).filePath(QStringLiteral("RangePreview"));
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return folder;
}

QString OutPutRange::GetRangePreviewPath(int32_t fileIndex) {
    return GetRangeFileFolder() + QStringLiteral("/~PreviewImage%1.png").arg(fileIndex);
}

QString OutPutRange::GetRangePrintPath(int32_t fileIndex) {
    return GetRangeFileFolder() + QStringLiteral("/~PrintImage%1.bmp").arg(fileIndex);
}

// There is a single temporary preview with no file number in its name, so each new capture
// replaces the one before.
QString OutPutRange::GetRangePreiewTempFileName() const {
    return GetRangeFileFolder() + QStringLiteral("/~PreviewTempImage.png");
}

bool OutPutRange::FitImageSize(int32_t width, int32_t height, int32_t maxWidth, int32_t maxHeight,
                               int32_t& fittedWidth, int32_t& fittedHeight) {
    if (width == 0 || height == 0)
        return false;
    // The smaller ratio makes both sides fit and keeps the proportions: 800 x 600 into 200 x 200
    // gives min(0.25, 0.33) = 0.25, so 200 x 150. Small pictures are enlarged: 100 x 50 becomes
    // 200 x 100.
    const float ratio =
        std::min(float(maxWidth) / float(width), float(maxHeight) / float(height));
    fittedWidth = rt::CLng(double(float(width) * ratio));
    fittedHeight = rt::CLng(double(float(height) * ratio));
    return true;
}

// Draws the view into a bitmap beside the target path, then cuts out the given region and scales
// it to fit the maximum size. Returns the size in bytes of the written file, or 0 when no picture
// came out.
int64_t OutPutRange::CaptureRangeImage(const QString& path, int32_t left, int32_t top,
                                       int32_t width, int32_t height, int32_t maxWidth,
                                       int32_t maxHeight) {
    // The axes are switched off so that they do not appear in the picture. The former setting is
    // put back whether or not drawing could begin.
    const int16_t axis = View().AxisDisplay;
    SetAxisDisplay(0);
    const QString temporary = path + QStringLiteral("_temp.bmp");
    if (QW_MAIN::BeginViewDrawTarget(3, 0, 0, true, false)) {
        QW_MAIN::RedrawView(3, false);
        QW_MAIN::SaveViewImageToFile(3, temporary, 0, 0, 0);
        QW_MAIN::EndViewDrawTarget(3);
    }
    SetAxisDisplay(axis);
    // The old picture goes before the new one is made, so a failed capture does not leave an
    // outdated image under this name.
    RemoveIgnoringErrors(path);
    int64_t written = 0;
    if (QFileInfo::exists(temporary)) {
        int32_t w = 0, h = 0;
        const int32_t format = path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)
                                   ? QW_GDIPLUS::kBmp
                                   : QW_GDIPLUS::kPng;
        if (FitImageSize(width, height, maxWidth, maxHeight, w, h) &&
            QW_GDIPLUS::SaveImageRegion(temporary, path, left, top, width, height, w, h, format))
            written = QFileInfo(path).size();
        QFile::remove(temporary);
    }
    return written;
}

void OutPutRange::SaveRangePreview() {
    if (!RangeAt(targetRange_))
        return;
    Range& r = ranges_[size_t(targetRange_)];
    const QString path = GetRangePreviewPath(r.fileIndex);
    const TrimRect& t = r.trim;
    // Only a capture that wrote bytes sets the path. Otherwise it is emptied, so the range does
    // not name a picture that was not made.
    r.previewFile = CaptureRangeImage(path, t.left, t.top, t.right - t.left, t.bottom - t.top,
                                      200, 200) > 0
                        ? path
                        : QString();
}

// Uses the working trim rather than a stored range, so a preview can be taken before the range is
// added. CopyRangePreview later hands the picture to the target range.
void OutPutRange::SaveRangePreviewTemp() {
    CaptureRangeImage(GetRangePreiewTempFileName(), trim_.left, trim_.top,
                      trim_.right - trim_.left, trim_.bottom - trim_.top, 200, 200);
}

void OutPutRange::ClearRangePreviewTemp() {
    RemoveIgnoringErrors(GetRangePreiewTempFileName());
}

// Moves the temporary preview to the target range's own file, so the target must be set first, for
// instance by AddRange. Without a temporary picture, the target range loses its preview path.
bool OutPutRange::CopyRangePreview() {
    const QString temporary = GetRangePreiewTempFileName();
    if (!QFileInfo::exists(temporary) || !RangeAt(targetRange_)) {
        if (RangeAt(targetRange_))
            ranges_[size_t(targetRange_)].previewFile.clear();
        return false;
    }
    Range& r = ranges_[size_t(targetRange_)];
    // QFile::copy does not overwrite, so an existing file under this name has to be removed before
    // the copy.
    const QString target = GetRangePreviewPath(r.fileIndex);
    // A file that cannot be replaced, copied or taken away ends it here: the range keeps the
    // preview it had.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    if (!QFile::copy(temporary, target) || !QFile::remove(temporary))
        return false;
    if (!QFileInfo::exists(target)) {
        r.previewFile.clear();
        return false;
    }
    r.previewFile = target;
    return true;
}

} // namespace tessaline
