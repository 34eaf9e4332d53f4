// Buffer items of the channel: builders, readers, the texture table and the dimension records
// kept for plan and elevation printing.
#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_pending.h"
#include "shell/ShellState.h"
#include "view/MainWindow_view.h"

#include <relaybus/relaybus.h>
#include <tlos/atomic_file.h>

#include <QFile>

#include <array>
#include <cstring>

namespace tessaline::CommandForm {

namespace {
// One dimension item as received: size is the byte length of data, infoSize the value the analyzer
// gave along with it, view the print view it was read for. A default record, with size 0 and no
// bytes, means that nothing is held for the view.
struct DimensionRecord {
    int32_t size = 0, infoSize = 0, view = 0;
    QByteArray data;
};
} // namespace

// The place in the array is the print view number, 0 to 4, as RecordOfView checks it.
struct ItemValues {
    std::array<DimensionRecord, 5> dimensions;
};

namespace {
ItemValues& Items() {
    return Made(Channel().CommandItems);
}

relaybus::DataAnalyzer& A() {
    return Analyzer();
}
} // namespace

// Starts a message; the other Make functions add their items to the same analyzer, and
// SendBuiltCommand then sends it.
void MakeCommand(int32_t cmdtype, int32_t dwResult) {
    A().SetCommand(cmdtype, kPeerSelf, dwResult);
}

void MakeWndPlace(int32_t Show, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t Active) {
    int32_t r = 0;
    A().AddWndPlace(Show, x, y, width, height, Active, r);
}

void MakeVidivi(const void* pVidiviData, int32_t VidiviSize) {
    int32_t r = 0;
    A().AddVidivi(VidiviSize, pVidiviData, r);
}

void MakeString(const QString& str) {
    int32_t r = 0;
    A().AddString(str, r);
}

void MakePartsrec(const void* pTRZData, int32_t TRZSize) {
    int32_t r = 0;
    A().AddPartsRecord(TRZSize, pTRZData, r);
}

// The analyzer takes a double as two 32-bit halves, the low one first. For 1.0 the bits are
// 0x3FF0000000000000, so it gets 0 and then 0x3FF00000. The memcpy reads the bits without breaking
// the aliasing rules.
void MakeCommon(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    int32_t r = 0;
    A().AddCommon(static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32), r);
}

void MakeTexture(const QString& TexName) {
    int32_t r = 0;
    A().AddTexture(TexName, r);
}

void MakeTextureTable() {
    // The announced count and the entries come from one and the same list, so they cannot differ
    // even if the textures in use change later.
    const std::vector<UsedTexture> files = CollectUsedTextureFiles();
    int32_t r = 0;
    A().BeginTextureTable(QStringLiteral("全体"), 0, static_cast<int32_t>(files.size()), r);
    if (r == 1)
        for (const UsedTexture& f : files)
            MakeTexture(f.Path);
    A().EndTextureTable(r);
}

bool ReadWndPlace() {
    int32_t r = 0;
    // Read into locals first: a failed read leaves the placement in the channel as it was.
    int32_t show = 0, x = 0, y = 0, w = 0, h = 0, active = 0;
    A().GetWndPlace(show, x, y, w, h, active, r);
    if (r != 1)
        return false;
    Channel().m_WpShow = show;
    Channel().m_WpX = x;
    Channel().m_WpY = y;
    Channel().m_WpWidth = w;
    Channel().m_WpHeight = h;
    Channel().m_WpActive = active;
    return true;
}

bool ReadString(QString& text) {
    int32_t r = 0;
    A().GetString(text, r);
    return r == 1;
}

bool ReadCommon(double& value) {
    int32_t r = 0;
    A().GetCommon(value, r);
    return r == 1;
}

bool ReadPartsRecord(QByteArray& data, int32_t& size) {
    int32_t r = 0;
    A().GetPartsRecord(size, data, r);
    return r == 1;
}

bool ReadImageToFile(const QString& path) {
    int32_t r = 0, size = 0;
    QByteArray data;
    A().GetImage(size, data, r);
    // The file is not touched unless the image was read, since the write stands behind the &&
    // test.
    return r == 1 && WriteBlockToFile(path, data.constData(), size);
}

// A part of -1 asks for the part to be looked up by GetVidiviPartsIndex. The lookup comes after
// the read, so a failed read changes nothing, and the index found is not handed back because part
// is passed by value.
bool ReadVidivi(int32_t part) {
    int32_t r = 0, size = 0;
    QByteArray data;
    A().GetVidivi(size, data, r);
    if (r != 1)
        return false;
    if (part == -1)
        GetVidiviPartsIndex(part);
    SetVidiviData(part, size, data.constData());
    return true;
}

namespace {
int32_t RecordOfView(int32_t view) {
    return view >= 0 && view <= 4 ? view : -1;
}
} // namespace

// Reads one dimension item into the record of the view. A kind of -1 takes any item between
// kDimensionFirst and kDimensionLast; another value must match the item's own kind.
bool ReadDimensionData(int32_t kind, int32_t view) {
    const int32_t at = RecordOfView(view);
    if (at < 0)
        return false;
    DimensionRecord& rec = Items().dimensions[static_cast<size_t>(at)];
    // Emptied before anything is read, so a failure further down leaves an empty record and not
    // the data of an earlier drawing. With kind 14 asked for view 3 and an item of kind 13 in the
    // buffer, the answer is false and view 3 holds nothing.
    rec = DimensionRecord{};
    rec.view = view;
    int32_t size = 0, itemKind = 0, r = 0;
    A().GetItemHeader(size, itemKind, r);
    if (r != 1 || (kind != -1 && kind != itemKind) || itemKind < relaybus::kDimensionFirst ||
        itemKind > relaybus::kDimensionLast)
        return false;
    // The buffer is sized from the header because GetDimensionItem writes into memory the caller
    // provides.
    QByteArray data(size, '\0');
    int32_t info = 0;
    A().GetDimensionItem(itemKind, info, reinterpret_cast<uint8_t*>(data.data()), size, r);
    if (r != 1)
        return false;
    rec.size = size;
    rec.infoSize = info;
    rec.data = data;
    return true;
}

void ReadAllDimensionData() {
    // Kind and print view go together: 13 view 0, 14 view 3, 15 view 4, 16 view 1, 17 view 2.
    static constexpr std::pair<int32_t, int32_t> kinds[] = {{13, 0}, {14, 3}, {15, 4}, {16, 1},
                                                            {17, 2}};
    for (const auto& [kind, view] : kinds)
        ReadDimensionData(kind, view);
}

// Here -1 means the sum over the five views: records of 100 and 40 bytes with the rest empty give
// 140. Another number outside 0 to 4 gives 0, the same as an empty view.
int32_t GetDimensionDataSize(int32_t nPrintViewType) {
    if (nPrintViewType == -1) {
        int32_t sum = 0;
        for (const DimensionRecord& r : Items().dimensions)
            sum += r.size;
        return sum;
    }
    const int32_t at = RecordOfView(nPrintViewType);
    return at < 0 ? 0 : Items().dimensions[static_cast<size_t>(at)].size;
}

// An unknown view gives false and leaves both outputs alone. A valid view without data still gives
// true, with size 0 and an empty block, so true does not mean that there is something to print.
bool GetDimensionData(int32_t nPrintViewType, int32_t& nInfoSize, QByteArray& pDataBlock) {
    const int32_t at = RecordOfView(nPrintViewType);
    if (at < 0)
        return false;
    nInfoSize = Items().dimensions[static_cast<size_t>(at)].size;
    pDataBlock = Items().dimensions[static_cast<size_t>(at)].data;
    return true;
}

bool ClearDimensionData(int32_t nPrintViewType) {
    if (nPrintViewType == -1) {
        Items().dimensions.fill(DimensionRecord{});
        return true;
    }
    const int32_t at = RecordOfView(nPrintViewType);
    if (at < 0)
        return false;
    Items().dimensions[static_cast<size_t>(at)] = DimensionRecord{};
    return true;
}

double GetDirectionPair() {
    return MainWindow::GetDirection();
}

QString GetLastFileComment() {
    return Shell().Comment;
}

bool WriteBlockToFile(const QString& path, const void* data, int32_t size) {
    // A negative size would turn into a huge length in the cast below. Size 0 is allowed even with
    // a null pointer and stands for an empty file.
    if (size < 0 || (size > 0 && !data))
        return false;
    return platform::WriteFileAtomic(
        QFile::encodeName(path).toStdString(),
        std::string_view(static_cast<const char*>(data), static_cast<size_t>(size)));
}

// Keeps the last separator, whichever of the two kinds comes later: "C:\plans/a.png" gives
// "C:\plans/". A bare file name gives an empty string.
QString CutDirectory(const QString& fullpath) {
    const qsizetype at = std::max(fullpath.lastIndexOf(u'\\'), fullpath.lastIndexOf(u'/'));
    return at < 0 ? QString() : fullpath.left(at + 1);
}

} // namespace tessaline::CommandForm

// Defined here because ItemValues is complete in this file: delete needs the full type to run the
// destructors of the records and free their data.
template <>
void tessaline::StateDeleter<tessaline::CommandForm::ItemValues>::operator()(
    tessaline::CommandForm::ItemValues* p) const {
    delete p;
}
