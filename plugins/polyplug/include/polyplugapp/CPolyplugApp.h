// The polygon plug-in's application: the command line (output script, parameter file), the
// folders, the settings kept in the registry under "Software\Vardello\3D Tessalux\Polyplug",
// the folder tab lists of the colour and texture folders, the start-up and the teardown.
#pragma once

#include <polyplug/app.h>
#include <polyplug/attr_disp.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QObject;

namespace polyplug::app {

class CMainFrame;
class CPolyplugDoc;

inline constexpr const char* kAppName = "３Ｄ多角形プラグイン";
inline constexpr const char* kRegistryKey = "Software\\Vardello\\3D Tessalux\\Polyplug";
inline constexpr std::int32_t kDefaultPosition = static_cast<std::int32_t>(0x80000000u);

// Every argument of the command line in order, switches without their "/" or "-". The
// arguments are the bytes main() has, so that a path which is no UTF-8 still names its file.
struct CMyCommandLineInfo {
    std::vector<std::string> m_strings;
    void Parse(const std::vector<std::string>& arguments);
};

// The settings of the table of the registry layout.
struct AppSettings {
    std::int32_t maximized = 0;
    std::int32_t x = kDefaultPosition, y = kDefaultPosition, cx = kDefaultPosition,
                 cy = kDefaultPosition;
    std::string dirData, dirRaster, dirDxf, dirJwCad, dirImage, dirTable, dirK3d, dirParts,
        dirLastSymbolMerged;
    std::uint32_t colorBack = 0xDDB9B9, color3DBack = 0xFF8080, colorGrid = 0x8C8C8C,
                  colorPaper = 0x884444, colorPrint = 0xB61F62;
    double clickAngle = 15;
    std::int32_t handleSize = 3, continuousInput = 0, forceTableCopy = 1, dispPartsString = 1;
    float ambientBoost = 0, diffuseBoost = 0;
    double cursorKeyMoveSpan = 100;
    std::array<std::int32_t, 15> attrTable{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::int32_t promptViewDir = 1;
    std::int32_t frameSizeRect = 0, dxfInputLayer = 0, image3DSize = 2000;
    std::string lastSavedImageType = "bmp";
};

class CPolyplugApp : public polyplug::CPolyplugApp {
public:
    CPolyplugApp();
    ~CPolyplugApp() override;

    // The start-up steps; false ends the program (still with exit code 0).
    bool InitInstance(const std::vector<std::string>& arguments);
    // A display of fewer than 15 bits a pixel draws wrongly: the user is told and may go on
    // anyway (true) or stop the start-up (false).
    static bool CheckDisplayColours(int bitsPerPixel);
    // Before every event: the floating-point environment back to its defaults (rounding to
    // nearest, exceptions masked and cleared), so that a mode a driver or library left behind
    // never reaches the drawing and conversion arithmetic.
    static void PreTranslateMessage();
    // The teardown after the message loop: the work folders go.
    void ExitInstance();

    bool LoadSettings();
    bool SaveSettings();
    // The screen the window placement is clamped to (tests set one).
    void ClampPlacement(int screenWidth, int screenHeight);

    void BuildColorFolderTabs() override;
    void BuildTextureFolderTabs() override;
    static FolderTabs BuildFolderTabs(const std::string& folder);
    // Width and height in millimetres and the portrait flag; the result is the paper code.
    int GetPrinterPaperSize(double& width, double& height, int& portrait) const;

    CPolyplugDoc* Document() const;
    CMainFrame* MainFrame() const { return m_frame.get(); }
    // Creates the frame, view and document (the new-document shell command).
    bool CreateMainWindow();
    // The new-document command: the document reset and the parameter file read again.
    bool OnFileNew();
    // Opens a dropped ".b3d" as the document.
    bool OpenDocumentFile(const std::string& path);

    std::string m_scriptPath;
    std::string m_paramPath;
    std::string m_programDir, m_colorDir, m_textureDir, m_dataDir, m_workDir, m_extrDir;
    AppSettings m_settings;

    // The application's attribute display settings, made with their defaults at construction
    // and deleted at teardown (none after it).
    static constexpr int kAttrDisplayCount = 20;
    int AttrDisplayCount() const { return static_cast<int>(m_attrDisplays.size()); }
    mdAttrDisp* AttrDisplay(int index) const;

private:
    std::vector<std::unique_ptr<mdAttrDisp>> m_attrDisplays;
    // Sees every event of the program first (PreTranslateMessage).
    std::unique_ptr<QObject> m_messageFilter;
    std::unique_ptr<CPolyplugDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};

// The running application of the program, or null.
CPolyplugApp* TheApp();

} // namespace polyplug::app
