/*
 * Starts, runs and shuts down the drawing program around one document and one main frame.
 * InitInstance works out the folders, loads the settings and the command line, then builds the
 * document and the frame, in that order because the document's constructor reads the settings and
 * its first reset reads the parameter file. Settings travel through a table of entries bound to
 * the fields of m_settings, so loading and saving share one list. ExitInstance takes the objects
 * down again and empties the work folders.
 */
#include "polyplugapp/CPolyplugApp.h"

#include "polyplugapp/CMainFrame.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CPolyplugView.h"

#include "SettingsTable.h"

#include <polyplug/mode.h>
#include <tlos/msgbox.h>
#include <tlos/name_order.h>
#include <tlos/paths.h>
#include <tlos/registry.h>
#include <tlos/run_folders.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPageSize>
#include <QScreen>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace polyplug::app {

namespace fs = std::filesystem;

// The cast gives null when no application object exists or when it is of another class. Callers in
// the document test for that and then go on without settings or a frame.
CPolyplugApp* TheApp() {
    return dynamic_cast<CPolyplugApp*>(polyplug::CPolyplugApp::GetApp());
}

// Index 0 is the program's own name and is skipped. "-abc" and "/abc" both become "abc", while
// "/home/abc" keeps its slash because a second one follows. A lone "-" stays as it is.
void CMyCommandLineInfo::Parse(const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string a = arguments[i];
        // A switch arrives without its "/" or "-": a whole token that starts with one and holds
        // no further "/" (a Linux path starts with "/" too).
        if (a.size() > 1 && (a[0] == '-' || (a[0] == '/' && a.find('/', 1) == std::string::npos)))
            a.erase(0, 1);
        m_strings.push_back(std::move(a));
    }
}

namespace {
class MessageFilter : public QObject {
public:
    // Installed on the application object, so it sees events before their receivers do and resets
    // the floating-point state ahead of the handlers.
    bool eventFilter(QObject*, QEvent*) override {
        CPolyplugApp::PreTranslateMessage();
        // False lets Qt carry on delivering the event; true would swallow it.
        return false;
    }
};
} // namespace

CPolyplugApp::CPolyplugApp() {
    // Every box of the program carries the application name, the ones without a title too.
    platform::SetProgramTitle(kAppName);
    // The objects are held by pointer, so the addresses AttrDisplay hands out stay valid until
    // ExitInstance clears the list.
    for (int i = 0; i < kAttrDisplayCount; ++i)
        m_attrDisplays.push_back(std::make_unique<mdAttrDisp>());
    // Without a Qt application object there is nothing to filter, and the program runs without the
    // per-event reset.
    if (QCoreApplication* qapp = QCoreApplication::instance()) {
        m_messageFilter = std::make_unique<MessageFilter>();
        qapp->installEventFilter(m_messageFilter.get());
    }
}

// The frame was built on a raw pointer to the document, so it has to go first.
CPolyplugApp::~CPolyplugApp() {
    m_frame.reset();
    m_doc.reset();
}

// Puts back the default rounding mode and exception masks, in case a library or driver changed
// them during the previous event.
void CPolyplugApp::PreTranslateMessage() {
    std::fesetenv(FE_DFL_ENV);
}

// The application keeps ownership. An index out of range gives null instead of reading past the
// list.
mdAttrDisp* CPolyplugApp::AttrDisplay(int index) const {
    return index >= 0 && index < AttrDisplayCount()
               ? m_attrDisplays[static_cast<std::size_t>(index)].get()
               : nullptr;
}

CPolyplugDoc* CPolyplugApp::Document() const {
    return m_doc.get();
}

namespace {
// Each entry refers to a field of s, so s must outlive the table. LoadSettings writes through the
// entries and SaveSettings reads through them.
std::vector<SettingEntry> SettingsTable(AppSettings& s) {
    std::vector<SettingEntry> t = {
        Entry("MainFrm", "maximized", s.maximized),
        Entry("MainFrm", "x", s.x),
        Entry("MainFrm", "y", s.y),
        Entry("MainFrm", "cx", s.cx),
        Entry("MainFrm", "cy", s.cy),
        Entry("Dir", "Data", s.dirData, 260, true),
        Entry("Dir", "Raster", s.dirRaster, 260, true),
        Entry("Dir", "DXF", s.dirDxf, 260, true),
        Entry("Dir", "JW_CAD", s.dirJwCad, 260, true),
        Entry("Dir", "Image", s.dirImage, 260, true),
        Entry("Dir", "Table", s.dirTable, 260, true),
        Entry("Dir", "K3D", s.dirK3d, 260, true),
        Entry("Dir", "Parts", s.dirParts, 260, true),
        Entry("Dir", "LastSymbolMerged", s.dirLastSymbolMerged, 260, true),
        Entry("Color", "Back", s.colorBack),
        Entry("Color", "3DBack", s.color3DBack),
        Entry("Color", "Grid", s.colorGrid),
        Entry("Color", "Paper", s.colorPaper),
        Entry("Color", "Print", s.colorPrint),
        Entry("Parameter", "ClickAngle", s.clickAngle),
        Entry("Parameter", "HandleSize", s.handleSize),
        Entry("Parameter", "ContinuousInput", s.continuousInput),
        Entry("Parameter", "ForceTableCopy", s.forceTableCopy),
        Entry("Parameter", "DispPartsString", s.dispPartsString),
        Entry("Parameter", "AmbientBoost", s.ambientBoost),
        Entry("Parameter", "DiffuseBoost", s.diffuseBoost),
        Entry("Parameter", "CursorKeyMoveSpan", s.cursorKeyMoveSpan),
    };
    // The order matches the indices of attrTable, so a name may not be moved without moving its
    // value.
    static const char* const kAttr[15] = {"Division", "Name",     "TelNumber",  "Output", "Section",
                                          "Title",    "Furigana", "Supervisor", "Inner",  "IP",
                                          "Mail",     "Number",   "Remark",     "Watt",   "Cost"};
    for (int i = 0; i < 15; ++i)
        t.push_back(Entry("AttrTable", kAttr[i], s.attrTable[static_cast<std::size_t>(i)]));
    t.push_back(Entry("Prompt", "ViewDir", s.promptViewDir));
    // The "Others" entries must stay together at the end: SaveSettings cuts the table at the first
    // of them and treats everything after it as that group.
    t.push_back(Entry("Others", "FrameSizeRect", s.frameSizeRect));
    t.push_back(Entry("Others", "DXFInputLayer", s.dxfInputLayer));
    t.push_back(Entry("Others", "LastSavedImageType", s.lastSavedImageType, 260, true));
    t.push_back(Entry("Others", "Image3DSize", s.image3DSize));
    return t;
}
} // namespace

// Needs the folders InitInstance has worked out. The directory fields get their defaults before
// the table is read, so that a setting with no stored value keeps a usable folder.
bool CPolyplugApp::LoadSettings() {
    AppSettings& s = m_settings;
    for (std::string* d :
         {&s.dirData, &s.dirRaster, &s.dirDxf, &s.dirJwCad, &s.dirImage, &s.dirTable, &s.dirK3d})
        *d = m_dataDir;
    s.dirLastSymbolMerged = m_programDir;
    LoadSettingsTable(kRegistryKey, SettingsTable(s));
    // The text history lives under the application's key, the user's or else the machine's.
    platform::RegKey key = platform::RegKey::Open(platform::HKEY_CURRENT_USER, kRegistryKey);
    if (!key.ok())
        key = platform::RegKey::Open(platform::HKEY_LOCAL_MACHINE, kRegistryKey);
    if (key.ok())
        LoadStringHistory(key.get());
    // Runs after the load, since it corrects the stored position. With no screen to measure, the
    // position stays as read.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        ClampPlacement(screen->geometry().width(), screen->geometry().height());
    // The working copies are taken last, so they carry the loaded values and not the defaults.
    m_handleSize = s.handleSize;
    m_clickAngle = s.clickAngle;
    m_dispPartsString = s.dispPartsString;
    m_gridColor = s.colorGrid;
    m_textureFolder = m_textureDir;
    m_colorFolder = m_colorDir;
    SetContinuousInputSetting(s.continuousInput != 0);
    return true;
}

// Keeps a corner of the window reachable when the stored position came from a larger screen. On
// 1920 by 1080, x is held to 0..1844 (1920 - 72 - 4) and y to 0..1054 (1080 - 26).
void CPolyplugApp::ClampPlacement(int screenWidth, int screenHeight) {
    // The caption button, sizing frame, caption and border sizes of the system metrics.
    constexpr int kCaptionButton = 36, kSizeFrame = 4, kCaption = 23, kBorder = 1;
    AppSettings& s = m_settings;
    // kDefaultPosition is a marker and not a coordinate, so it must pass unclamped. The inner max
    // keeps the upper bound from dropping below 0 on a tiny screen, which std::clamp does not
    // allow.
    if (s.x != kDefaultPosition)
        s.x = std::clamp(s.x, 0, std::max(0, screenWidth - 2 * kCaptionButton - kSizeFrame));
    if (s.y != kDefaultPosition)
        s.y = std::clamp(s.y, 0, std::max(0, screenHeight - (kCaption + kSizeFrame - kBorder)));
}

bool CPolyplugApp::SaveSettings() {
    // Group by group in the table's order, the text history before the "Others" group.
    std::vector<SettingEntry> table = SettingsTable(m_settings);
    // The string_view compares the text of the group name and not its address.
    const auto others = std::find_if(table.begin(), table.end(), [](const SettingEntry& e) {
        return std::string_view(e.group) == "Others";
    });
    // Copied before the erase, which destroys these entries and invalidates the iterator.
    const std::vector<SettingEntry> last(others, table.end());
    table.erase(others, table.end());
    SaveSettingsTable(kRegistryKey, table);
    if (platform::RegKey key = platform::RegKey::Create(platform::HKEY_CURRENT_USER, kRegistryKey);
        key.ok())
        SaveStringHistory(key.get());
    SaveSettingsTable(kRegistryKey, last);
    return true;
}

// Pairs each subfolder's name with its tab label. The label is the first line of the subfolder's
// tabname.txt, or the folder name when that file cannot be opened. A folder that cannot be read
// gives an empty list, because the error code overload does not throw.
FolderTabs CPolyplugApp::BuildFolderTabs(const std::string& folder) {
    FolderTabs tabs;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_directory(ec))
            continue;
        const std::string name = e.path().filename().string();
        std::string tab = name;
        std::ifstream f(e.path() / "tabname.txt", std::ios::binary);
        if (f) {
            char buf[64] = {};
            // A file shorter than 63 bytes puts the stream in a failed state, but gcount still
            // tells how many bytes arrived.
            f.read(buf, 63);
            std::string line(buf, static_cast<std::size_t>(f.gcount()));
            // Binary mode keeps the carriage return, so both line ends are looked for:
            // "Wood\r\nOak" gives "Wood". An empty file gives an empty label.
            const auto cut = line.find_first_of("\r\n");
            if (cut != std::string::npos)
                line.resize(cut);
            tab = line;
        }
        tabs.emplace_back(name, tab);
    }
    // Sorted by folder name, not by the label shown.
    platform::SortFolderEntries(tabs, [](const auto& t) -> const std::string& { return t.first; });
    return tabs;
}

void CPolyplugApp::BuildColorFolderTabs() {
    m_colorTabs = BuildFolderTabs(m_colorDir);
}
void CPolyplugApp::BuildTextureFolderTabs() {
    m_textureTabs = BuildFolderTabs(m_textureDir);
}

// Sizes are in millimetres. The result is the paper code, so 0 stands both for a sheet given by
// its own measures and for one that could not be measured; the caller tells them apart by its
// paper type.
int CPolyplugApp::GetPrinterPaperSize(double& width, double& height, int& portrait) const {
    width = 297;
    height = 210;
    portrait = 1;
    const auto& dm = GetDevMode();
    if (!dm)
        return 0;
    portrait = dm->paperSize == 0 ? 1 : dm->orientation == PrinterDevMode::DMORIENT_PORTRAIT;
    // The printer's physical page is the sheet its settings name, turned by the orientation; a
    // paper code no page size knows is a printer that cannot be measured, so the defaults stay.
    double w = 0, h = 0;
    if (dm->paperSize == 0) {
        // The settings hold tenths of a millimetre: 2100 becomes 210.
        w = dm->paperWidth / 10.0;
        h = dm->paperLength / 10.0;
    } else {
        const QPageSize::PageSizeId id = QPageSize::id(dm->paperSize);
        if (id == QPageSize::Custom)
            return 0;
        const QSizeF size = QPageSize(id).size(QPageSize::Millimeter);
        w = size.width();
        h = size.height();
    }
    if (w <= 0 || h <= 0)
        return 0;
    // Turned only if the sheet is still upright: 210 x 297 becomes 297 x 210, while a sheet
    // already wider than tall stays as it is.
    if (dm->orientation == PrinterDevMode::DMORIENT_LANDSCAPE && w < h)
        std::swap(w, h);
    width = w;
    height = h;
    return dm->paperSize;
}

// The document comes first because the frame is built on it, and the frame comes before
// OnNewDocument, which notifies the frame if there is one.
bool CPolyplugApp::CreateMainWindow() {
    m_doc = std::make_unique<CPolyplugDoc>();
    SetDocument(m_doc.get());
    m_frame = std::make_unique<CMainFrame>(m_doc.get());
    return m_doc->OnNewDocument();
}

bool CPolyplugApp::OnFileNew() {
    if (!m_doc)
        return false;
    m_doc->DeleteContents();
    const bool ok = m_doc->OnNewDocument();
    m_doc->OnZoomAll();
    return ok;
}

bool CPolyplugApp::OpenDocumentFile(const std::string& path) {
    return m_doc && m_doc->OnOpenDocument(path);
}

bool CPolyplugApp::InitInstance(const std::vector<std::string>& arguments) {
    m_programDir = platform::ExecutableDir();
    // The size test leaves a bare "/" alone.
    while (m_programDir.size() > 1 && m_programDir.back() == '/')
        m_programDir.pop_back();
    m_colorDir = m_programDir + "/color";
    m_textureDir = m_programDir + "/texture";
    m_dataDir = m_programDir + "/data";
    // Below the run's own folder, which only its user may enter and which goes with the run.
    m_workDir = platform::RunFolder("~polyplug") + "/~ybtmp";
    m_extrDir = m_workDir + "/~extr";
    std::error_code ec;
    // Creates m_workDir on the way, as it is the parent.
    fs::create_directories(m_extrDir, ec);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        if (!CheckDisplayColours(screen->depth()))
            return false;
    InitPrinterDefaults();
    // Must precede CreateMainWindow: the document's constructor copies colours from the settings
    // and looks at the printer settings.
    LoadSettings();
    GetColorArray().ResetToDefault();

    CMyCommandLineInfo cmd;
    cmd.Parse(arguments);
    // The first string is the script and the second the parameter file, which OnNewDocument reads
    // inside CreateMainWindow. Parsing later would leave the drawing empty.
    if (!cmd.m_strings.empty())
        m_scriptPath = cmd.m_strings[0];
    if (cmd.m_strings.size() > 1)
        m_paramPath = cmd.m_strings[1];

    if (!CreateMainWindow())
        return false;
    // The frame takes no input until the layer tab, the command state and the status panes agree
    // with the document.
    m_frame->setEnabled(false);
    m_doc->OnZoomAll();
    if (m_settings.maximized)
        m_frame->showMaximized();
    else
        m_frame->show();
    m_frame->SelectLayerTab(m_doc->m_currentLayer);
    m_frame->OnDocumentChanged();
    m_frame->UpdateStatusPanes();
    m_frame->setEnabled(true);
    m_frame->View()->setFocus();
    return true;
}

// Returns true when the program may start. At low depth that takes an explicit Yes, and No is the
// preselected button.
bool CPolyplugApp::CheckDisplayColours(int bits) {
    // Planes times bits a pixel of 15 or less with at most 31999 colours: 14 bits or fewer.
    if (bits > 14)
        return true;
    // 8 bits give 256 colours. A negative depth is raised to 0, as a shift by a negative count is
    // undefined.
    const long colours = 1L << std::max(0, bits);
    char text[1024];
    std::snprintf(text, sizeof text,
                  "%ld色モードになっています。32000色以上に設定し直してください。\r\n"
                  "%ld色モードでは、表示が正常に行われません。\r\n\r\n"
                  "%ld色モードで強行するには、下の[はい]を押してください。\r\n\r\n"
                  "画面の色数を変更するには、下の[いいえ]を押したのち、\r\n"
                  "デスクトップの画面の設定で\r\n"
                  "32000色以上（High Color 16ビットなど）に設定してください。",
                  colours, colours, colours);
    return platform::ShowMessageBox(
               text, platform::MB_YESNO | platform::MB_DEFBUTTON2 | platform::MB_ICONQUESTION,
               "３Ｄ多角形プラグインの起動を強行しますか") == platform::IDYES;
}

// The document's destructor stores its defaults through the application, so it is released here
// while the application still exists.
void CPolyplugApp::ExitInstance() {
    m_frame.reset();
    m_doc.reset();
    m_attrDisplays.clear();
    for (int i = 0; i < kHistorySize; ++i)
        SetStringHistoryEntry(i, {});
    std::error_code ec;
    // The inner folder comes first, because remove does not delete a folder that still has
    // something in it. Errors are ignored, so a file that cannot be removed does not stop the
    // shutdown.
    for (const std::string& dir : {m_extrDir, m_workDir}) {
        if (dir.empty())
            continue;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (!e.is_directory(ec)) {
                // Some platforms refuse to delete a read-only file, so write permission is given
                // first.
                fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write, ec);
                fs::remove(e.path(), ec);
            }
        fs::remove(dir, ec);
    }
}

} // namespace polyplug::app
