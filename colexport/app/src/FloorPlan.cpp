// Floor-plan pictures and floor levels from the host's running floor-plan editor: one plan
// picture per floor that holds plan objects, drawn by the editor as a BMP and kept as a 32-bit
// PNG, and the levels of the floors from its storey heights.
#include "colexport/EngineOps.h"
#include "colexport/PathHelpers.h"
#include "colexport/VO3d2UZIZur.h"

#include <automation/automation.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <set>

namespace colexport {

using namespace platform::automation;

namespace {

constexpr const char* kProgId = "CasarelDesignerVidivi.VidiviDoc";
constexpr const char* kDocumentGuid = "{A8D71DD9-86A8-4569-A63B-73779FE986E4}";

// One late-bound call; a reply of another variant type than the member gives reads as 0.
int64_t Call(const Dispatch& doc, int32_t member, std::vector<Variant> args, uint16_t resultType,
             int flags = DISPATCH_METHOD) {
    Variant result;
    if (doc.Invoke(member, flags, args, &result) != S_OK)
        return 0;
    if (resultType == VT_EMPTY || result.vt != resultType)
        return 0;
    return result.integer;
}

// Display options: reading member, writing member.
const int kOptions[17][2] = {{125, 124}, {135, 134}, {117, 116}, {119, 118}, {133, 132},
                             {131, 130}, {103, 102}, {107, 106}, {109, 108}, {113, 112},
                             {115, 114}, {105, 104}, {111, 110}, {121, 120}, {123, 122},
                             {127, 126}, {129, 128}};
// The order in which they are restored.
const int kRestoreOrder[17] = {124, 134, 132, 130, 102, 106, 108, 112, 114,
                               104, 110, 116, 118, 120, 122, 126, 128};

bool ConnectFloorPlanDocument(Dispatch& doc) {
    std::string clsid;
    if (CLSIDFromProgID(kProgId, clsid) != S_OK) {
        // The floor-plan editor registers its document when it is installed; this suite does
        // not bring it, and the run goes on without its pictures.
        platform::ShowMessageBox("VidiviDoc が未登録です。\n間取り編集プログラムがインストールされていない"
                                 "ため、間取り図なしで続けます。",
                                 platform::MB_OK, App() ? App()->appName : "COLEXPORT");
        return false;
    }
    return Dispatch::GetActiveObject(clsid, doc) == S_OK;
}

std::set<int16_t> CollectPlanFloors(const Dispatch& doc) {
    std::set<int16_t> floors;
    for (int64_t more = Call(doc, 62, {}, VT_I4); more != 0; more = Call(doc, 63, {}, VT_I4)) {
        const uint16_t kind = static_cast<uint16_t>(Call(doc, 64, {}, VT_UI4));
        if (kind == 5 || (kind >= 12 && kind <= 20))
            floors.insert(static_cast<int16_t>(Call(doc, 65, {}, VT_I2)));
    }
    return floors;
}

void ReadModelExtent(const std::string& modelPath, const std::string& workFolder, double out[4]) {
    out[0] = out[1] = out[2] = out[3] = 0;
    const EngineOps* e = Engine();
    if (!e)
        return;
    e->StartAndLoad(workFolder, modelPath);
    KxVec3 lo{}, hi{};
    e->GetPartsBoundary(0, 0, &lo);
    e->GetPartsBoundary(0, 1, &hi);
    out[0] = lo.x, out[1] = lo.y, out[2] = hi.x, out[3] = hi.y;
    e->Release();
}

// The editor's BMP as a 32-bit PNG; false when it is no picture or cannot be saved.
bool SavePng(const QString& bmp, const std::string& png) {
    QImageReader reader(bmp);
    reader.setDecideFormatFromContent(true);
    if (reader.format() != "bmp")
        return false;
    QImage in = reader.read();
    if (in.isNull())
        return false;
    // Qt widens 24-bit pictures to 32 bits in memory; the file's own bit count decides.
    QFile file(bmp);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(30);
    const int bits = head.size() >= 30 ? (uint8_t(head[28]) | uint8_t(head[29]) << 8) : 0;
    QImage out;
    if (bits >= 32) {
        out = in;
    } else {
        out = QImage(in.size(), QImage::Format_ARGB32);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.setOpacity(1.0);
        p.drawImage(0, 0, in);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "PNG"))
        return false;
    return platform::WriteFileAtomic(png, std::string_view(bytes.constData(), bytes.size()));
}

void ExportFloorPlanPictures(VO3d2UZIZur& app, const Dispatch& doc, const std::string& modelPath) {
    // The engine is given its work folder, so "~qwtmp" keeps its name inside the run's own.
    const std::string temp = WorkRoot();
    if (temp.empty())
        return;
    const std::string data = platform::JoinPath(temp, "colexportData");
    platform::MakeDirs(data);
    const std::string work = platform::JoinPath(temp, "~qwtmp");
    const std::set<int16_t> floors = CollectPlanFloors(doc);
    if (floors.empty())
        return;
    platform::MakeDirs(work);
    double ext[4];
    ReadModelExtent(modelPath, work, ext);

    Call(doc, 179, {}, VT_EMPTY, DISPATCH_PROPERTYGET);
    Call(doc, 33, {}, VT_EMPTY);
    const std::vector<double> rect{ext[0], ext[1], ext[2], ext[1], ext[2], ext[3], ext[0], ext[3]};
    Call(doc, 79,
         {Variant::Reals(rect), Variant::UI1(5), Variant::UI1(0), Variant::UI4(16777215),
          Variant::UI1(0), Variant::UI4(16777215), Variant::UI4(16777215), Variant::I4(0)},
         VT_EMPTY);
    Call(doc, 161, {}, VT_EMPTY);

    std::map<int, uint16_t> saved; // writing member -> value read
    for (const auto& o : kOptions) {
        const uint16_t v = static_cast<uint16_t>(Call(doc, o[0], {}, VT_UI2));
        saved[o[1]] = v;
        const int write = o[1];
        if (write == 124 || write == 134)
            Call(doc, write, {Variant::UI2(1)}, VT_EMPTY);
        else if (write == 116 || write == 118) {
            if (v == 1)
                Call(doc, write, {Variant::UI2(1)}, VT_EMPTY);
        } else if (v == 1) {
            Call(doc, write, {Variant::UI2(0)}, VT_EMPTY);
        }
    }
    const int16_t shown = static_cast<int16_t>(Call(doc, 38, {}, VT_I2));
    for (int16_t f : floors) {
        Call(doc, 39, {Variant::I2(1)}, VT_EMPTY);
        Call(doc, 39, {Variant::I2(2)}, VT_EMPTY);
        Call(doc, 39, {Variant::I2(f)}, VT_EMPTY);
        const std::string bmp = platform::JoinPath(data, "Vidivi_" + std::to_string(f) + ".bmp");
        const std::string png = platform::JoinPath(data, "Vidivi_" + std::to_string(f) + ".png");
        if (Call(doc, 7, {Variant::Bstr(bmp), Variant::UI2(1024), Variant::UI2(768)}, VT_I4) == 0)
            continue;
        // A PNG that cannot be made keeps its entry; the package copy then finds no file.
        SavePng(QString::fromStdString(bmp), png);
        QFile::remove(QString::fromStdString(bmp));
        app.floorPlanPictures[f] = png;
    }
    Call(doc, 39, {Variant::I2(shown)}, VT_EMPTY);
    Call(doc, 153, {}, VT_EMPTY);
    for (int write : kRestoreOrder)
        Call(doc, write, {Variant::UI2(saved[write])}, VT_EMPTY);
}

void ReadFloorLevels(VO3d2UZIZur& app, const Dispatch* doc) {
    app.floorLevels.clear();
    if (!doc)
        return;
    std::vector<Variant> args(14, Variant::ByRef(VT_UI2));
    if (doc->Invoke(172, DISPATCH_METHOD, args, nullptr) != S_OK)
        return;
    int p[15] = {};
    for (int i = 0; i < 14; ++i)
        p[i + 1] = args[i].BaseType() == VT_UI2 ? static_cast<uint16_t>(args[i].integer) : 0;
    app.floorLevels[0] = p[11] - p[10];
    app.floorLevels[1] = p[11];
    app.floorLevels[2] = p[11] + p[9];
    app.floorLevels[3] = p[11] + p[9] + p[8];
    app.floorLevels[4] = p[11] + p[9] + p[8] + p[7];
    app.floorLevels[5] = p[11] + p[9] + p[8] + p[7] + p[6];
}

} // namespace

int VO3d2UZIZur::CountRunningFloorPlanDocuments() const {
    int n = 0;
    for (const RunningEntry& e : RunningObjects())
        if (e.displayName.find(kDocumentGuid) != std::string::npos)
            ++n;
    return n;
}

void VO3d2UZIZur::PrepareFloorPlanData(const std::string& modelPath) {
    Dispatch doc;
    if (!ConnectFloorPlanDocument(doc))
        return;
    ExportFloorPlanPictures(*this, doc, modelPath);
    ReadFloorLevels(*this, &doc);
    doc.Release();
}

void VO3d2UZIZur::DeleteFloorPlanPictures() {
    for (const auto& [floor, path] : floorPlanPictures)
        QFile::remove(QString::fromStdString(path));
    floorPlanPictures.clear();
}

} // namespace colexport
