/*
 * Holds the application object and its document, and lets other code reach both through free
 * functions. The first application constructed registers itself in a static pointer, and
 * CurrentDocument, HandleSize and GetLayerDisplayName go through that pointer, falling back when
 * there is no application or document. The document owns the drawing and group layers and shares
 * equal part masters by index. The application keeps the recent-text history, which it loads from
 * and saves to the registry, and the printer settings, which SetPaper can change only after
 * InitPrinterDefaults has created them.
 */
#include "polyplug/app.h"

#include "polyplug/part.h"

#include "polyplug/registry_utils.h"
#include "polyplug/shell_utils.h"

#include <qtforms/CommonDialogs.h>

#include <QPrinterInfo>

#include <cmath>
#include <cstdio>

namespace polyplug {

namespace {
CPolyplugApp*& CurrentApp() {
    static CPolyplugApp* app = nullptr;
    return app;
}

std::function<bool()>& PrinterProbe() {
    static std::function<bool()> probe = [] { return !QPrinterInfo::defaultPrinter().isNull(); };
    return probe;
}

// Indexed by layer number. Each drawing layer needs a name here, since a missing one would hand a
// null pointer to the mdLayer constructor.
const char* const kLayerNames[CPolyplugDoc::kDrawingLayers] = {
    "下絵", "床・壁・柱", "建具", "備品", "小物", "天井", "TEL", "LAN", "電源", "10", "11", "12"};
} // namespace

CPolyplugDoc::CPolyplugDoc() {
    for (int i = 0; i < kDrawingLayers; ++i)
        m_layers[static_cast<std::size_t>(i)] = std::make_unique<mdLayer>(kLayerNames[i], 1, 1, 0);
    for (int i = 0; i < kGroupLayers; ++i) {
        // The first eight group layers are named Group1 to Group8; later ones get an empty name.
        const std::string name = i < 8 ? "Group" + std::to_string(i + 1) : std::string();
        m_groupLayers[static_cast<std::size_t>(i)] = std::make_unique<mdLayer>(name, 1, 1, 0);
    }
    m_lights.ResetToDefault();
}

// Takes ownership of the master. When an equal one is already stored, the argument is deleted and
// the stored index returned, so the caller must continue with the index and not the pointer.
int CPolyplugDoc::AddPartMaster(mdPartMaster* master) {
    const int found = m_partMasters.FindSame(*master);
    if (found >= 0) {
        delete master;
        return found;
    }
    return m_partMasters.Add(master);
}

// Turns the index held by each part into a master pointer, so the master list has to be filled
// first.
void CPolyplugDoc::ResolvePartMasters() {
    m_drawing.ForEach([&](mdPrimitive& p) {
        if (p.IsKindOf(&mdPart::runtimeClass)) {
            auto& part = static_cast<mdPart&>(p);
            part.SetMaster(m_partMasters.GetAt(part.m_masterIndex));
        }
    });
}

CPolyplugDoc::~CPolyplugDoc() {
    // Clears the application's pointer only if it still refers to this document, so
    // CurrentDocument never returns a destroyed one.
    if (CPolyplugApp* app = CPolyplugApp::GetApp(); app && app->GetDocument() == this)
        app->SetDocument(nullptr);
}

mdLayer* CPolyplugDoc::GetLayer(int number) const {
    if (number < 0 || number >= kDrawingLayers)
        return nullptr;
    return m_layers[static_cast<std::size_t>(number)].get();
}

CPolyplugApp::CPolyplugApp() {
    m_colors.ResetToDefault();
    // A second application leaves the first registered; the destructor likewise unregisters only
    // itself.
    if (!CurrentApp())
        CurrentApp() = this;
}

CPolyplugApp::~CPolyplugApp() {
    if (CurrentApp() == this)
        CurrentApp() = nullptr;
}

CPolyplugApp* CPolyplugApp::GetApp() {
    return CurrentApp();
}

// The history counts as ending at its first empty slot, so entries behind a gap are not counted.
int CPolyplugApp::GetStringHistoryCount() const {
    for (int i = 0; i < kHistorySize; ++i)
        if (m_history[static_cast<std::size_t>(i)].empty())
            return i;
    return kHistorySize;
}

std::string CPolyplugApp::GetStringHistory(int index) const {
    if (index < 0 || index >= kHistorySize)
        index = 0;
    return m_history[static_cast<std::size_t>(index)];
}

void CPolyplugApp::SetStringHistoryEntry(int index, std::string text) {
    if (index >= 0 && index < kHistorySize)
        m_history[static_cast<std::size_t>(index)] = std::move(text);
}

// Moves the text to the front without duplicating it. With A, B, C stored, adding C shifts A and B
// down over the old C and gives C, A, B. A new text shifts every slot, and the last entry drops
// out when the history is full.
void CPolyplugApp::AddStringHistory(std::string text) {
    const int n = GetStringHistoryCount();
    int found = -1;
    for (int i = 0; i < n; ++i)
        if (m_history[static_cast<std::size_t>(i)] == text) {
            found = i;
            break;
        }
    if (found == 0)
        return;
    const int from = found > 0 ? found : kHistorySize - 1;
    for (int j = from; j > 0; --j)
        m_history[static_cast<std::size_t>(j)] = m_history[static_cast<std::size_t>(j - 1)];
    m_history[0] = std::move(text);
}

void CPolyplugApp::LoadStringHistory(std::uint32_t appKey) {
    platform::HKEY key = 0;
    const int flag = RegOpenForQuery(appKey, "StringHistory", &key, 1);
    for (int i = 0; i < kHistorySize; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "History%02d", i);
        std::string value;
        RegReadString(key, name, value, "", 260, flag);
        // An absent or empty value keeps the entry already in memory.
        if (!value.empty())
            m_history[static_cast<std::size_t>(i)] = value;
    }
    if (flag)
        platform::RegCloseKey(key);
}

void CPolyplugApp::SaveStringHistory(std::uint32_t appKey) const {
    platform::HKEY key = 0;
    const int flag = RegCreateForWrite(appKey, "StringHistory", &key, 1);
    for (int i = 0; i < kHistorySize; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "History%02d", i);
        RegWriteString(key, name, m_history[static_cast<std::size_t>(i)], flag);
    }
    if (flag)
        platform::RegCloseKey(key);
}

void CPolyplugApp::SetPrinterProbe(std::function<bool()> probe) {
    PrinterProbe() = std::move(probe);
}

void CPolyplugApp::InitPrinterDefaults() {
    // The probe is tested for being empty first, because calling an empty std::function throws.
    if (!PrinterProbe() || !PrinterProbe()())
        return;
    PrinterDevMode dm;
    dm.fields = PrinterDevMode::DM_ORIENTATION | PrinterDevMode::DM_PAPERSIZE;
    dm.paperSize = PrinterDevMode::DMPAPER_A4;
    dm.orientation = PrinterDevMode::DMORIENT_LANDSCAPE;
    m_devMode = dm;
}

void CPolyplugApp::SetPaper(int kind, const mdPoint& size, bool portrait) {
    if (!m_devMode)
        return;
    PrinterDevMode& dm = *m_devMode;
    if (kind != 0) {
        dm.fields = PrinterDevMode::DM_ORIENTATION | PrinterDevMode::DM_PAPERSIZE;
        dm.paperSize = kind;
        dm.orientation =
            portrait ? PrinterDevMode::DMORIENT_PORTRAIT : PrinterDevMode::DMORIENT_LANDSCAPE;
        return;
    }
    dm.fields = PrinterDevMode::DM_ORIENTATION | PrinterDevMode::DM_PAPERLENGTH |
                PrinterDevMode::DM_PAPERWIDTH;
    dm.paperSize = 0;
    dm.orientation = PrinterDevMode::DMORIENT_PORTRAIT;
    // Custom sizes are stored in tenths of a millimetre, as DEVMODE expects. Adding 0.45 before
    // truncation absorbs floating-point error: 210 gives 2100.45 and so 2100.
    dm.paperWidth = static_cast<int>(size.x * 10 + 0.45);
    dm.paperLength = static_cast<int>(size.y * 10 + 0.45);
}

// On cancel, returns 0 with path and folderStore untouched.
int CPolyplugApp::PromptForDocumentFile(std::string& path, const std::string& title,
                                        std::uint32_t flags, bool open,
                                        const std::string& initialFolder,
                                        std::string& folderStore) {
    ui::CommonDialogRequest request;
    request.kind = open ? ui::CommonDialogKind::Open : ui::CommonDialogKind::Save;
    request.title = QString::fromStdString(title);
    request.fileName = QString::fromStdString(path);
    request.filter = QStringLiteral("Brevaneファイル(*.b3d)|*.b3d||");
    request.overwritePrompt = true;
    request.fileMustExist = (flags & kFileMustExist) != 0;
    if (!initialFolder.empty())
        request.initialDir = QString::fromStdString(initialFolder);
    const ui::CommonDialogReply reply = ui::ShowCommonDialog(request);
    if (!reply.accepted || reply.paths.isEmpty())
        return 0;
    path = reply.paths.front().toStdString();
    const std::size_t slash = path.find_last_of("/\\");
    // The offset is where the file name starts: 9 for C:\plans\a.b3d. Without a separator it is 0,
    // which leaves folderStore unchanged.
    const unsigned offset = slash == std::string::npos ? 0u : static_cast<unsigned>(slash + 1);
    SetFolderPart(folderStore, path.c_str(), static_cast<std::uint16_t>(offset));
    return 1;
}

int HandleSize() {
    const CPolyplugApp* app = CPolyplugApp::GetApp();
    return app ? app->m_handleSize : 3;
}

CPolyplugDoc* CurrentDocument() {
    const CPolyplugApp* app = CPolyplugApp::GetApp();
    return app ? app->GetDocument() : nullptr;
}

// Leaves out unchanged when there is no document or the number has no layer.
void GetLayerDisplayName(int layer, std::string& out) {
    const CPolyplugDoc* doc = CurrentDocument();
    if (!doc)
        return;
    if (doc->m_showLayerNumbers) {
        out = std::to_string(layer);
        return;
    }
    if (const mdLayer* entry = doc->GetLayer(layer))
        out = entry->m_name;
}

} // namespace polyplug
