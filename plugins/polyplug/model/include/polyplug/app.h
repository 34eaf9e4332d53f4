// What the drawing model needs of the plug-in's application object and of its one open
// document. The program's application and document derive from these classes; the model
// reaches them through CPolyplugApp::GetApp() and answers "nothing" when there is none.
#pragma once

#include "polyplug/color.h"
#include "polyplug/grid.h"
#include "polyplug/layer.h"
#include "polyplug/lights.h"
#include "polyplug/part_master.h"
#include "polyplug/primitive_list.h"
#include "polyplug/raster.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace polyplug {

class CPolyplugDoc {
public:
    static constexpr int kDrawingLayers = 12;
    static constexpr int kGroupLayers = 16;

    // The twelve named drawing layers and sixteen group layers, all shown and selectable.
    CPolyplugDoc();
    virtual ~CPolyplugDoc();
    CPolyplugDoc(const CPolyplugDoc&) = delete;
    CPolyplugDoc& operator=(const CPolyplugDoc&) = delete;

    // The layer entry of a drawing layer number, or null (outside 0 to 11, or missing).
    mdLayer* GetLayer(int number) const;

    // A master handed over by a paste: the index of an equal master already in the table (the
    // handed one is deleted), or the index it is appended at.
    int AddPartMaster(mdPartMaster* master);
    // Points every part of the drawing at the master its index names.
    void ResolvePartMasters();

    mdPrimitiveList m_drawing;
    mdPrimitiveList m_pasteBuffer;
    std::array<std::unique_ptr<mdLayer>, kDrawingLayers> m_layers;
    std::array<std::unique_ptr<mdLayer>, kGroupLayers> m_groupLayers;
    std::int32_t m_floorLock = 0;
    std::int32_t m_ceilingLock = 0;
    int m_currentLayer = 0;
    bool m_fadeOtherLayers = false;
    bool m_showLayerNumbers = false;
    double m_ceilingHeight = 2500.0;
    mdGrid m_grid;
    mdPartMasterArray m_partMasters;
    md3DViewPointArray m_viewPoints;
    md3DLightArray m_lights;
    mdRaster m_raster;
};

// The printer settings block the paper settings drive (fields mask, paper, orientation and the
// custom size in tenths of a millimetre).
struct PrinterDevMode {
    static constexpr std::uint32_t DM_ORIENTATION = 0x1;
    static constexpr std::uint32_t DM_PAPERSIZE = 0x2;
    static constexpr std::uint32_t DM_PAPERLENGTH = 0x4;
    static constexpr std::uint32_t DM_PAPERWIDTH = 0x8;
    static constexpr int DMPAPER_A4 = 9;
    static constexpr int DMORIENT_PORTRAIT = 1;
    static constexpr int DMORIENT_LANDSCAPE = 2;

    std::uint32_t fields = 0;
    int paperSize = 0;
    int orientation = DMORIENT_PORTRAIT;
    int paperWidth = 0;
    int paperLength = 0;
};

// (folder name, tab name) pairs of a folder's sub-folders.
using FolderTabs = std::vector<std::pair<std::string, std::string>>;

class CPolyplugApp {
public:
    static constexpr int kHistorySize = 20;

    // The first application made becomes the current one until it is destroyed.
    CPolyplugApp();
    virtual ~CPolyplugApp();
    CPolyplugApp(const CPolyplugApp&) = delete;
    CPolyplugApp& operator=(const CPolyplugApp&) = delete;

    // The framework's current-application pointer.
    static CPolyplugApp* GetApp();

    // The open drawing document, or null.
    CPolyplugDoc* GetDocument() const { return m_document; }
    void SetDocument(CPolyplugDoc* doc) { m_document = doc; }

    // The text input history, entry 0 the most recent.
    int GetStringHistoryCount() const;
    std::string GetStringHistory(int index) const;
    void AddStringHistory(std::string text);
    void SetStringHistoryEntry(int index, std::string text);
    // "StringHistory"/"History%02d" under the application's key: non-empty values replace their
    // entries; saving writes all twenty.
    void LoadStringHistory(std::uint32_t appKey);
    void SaveStringHistory(std::uint32_t appKey) const;

    // Takes the default printer's settings (A4, landscape); nothing without a printer.
    void InitPrinterDefaults();
    void SetPaper(int kind, const mdPoint& size, bool portrait);
    const std::optional<PrinterDevMode>& GetDevMode() const { return m_devMode; }
    // Whether a default printer exists; tests replace the probe.
    static void SetPrinterProbe(std::function<bool()> probe);

    // The file dialog for drawing documents: path in/out, the dialog's title, the extra
    // open-file flags (kFileMustExist, kHideReadOnly), open or save, the initial folder and the
    // folder store. Answers IDOK (1) when confirmed, else 0.
    static constexpr std::uint32_t kHideReadOnly = 0x4;
    static constexpr std::uint32_t kFileMustExist = 0x1000;
    int PromptForDocumentFile(std::string& path, const std::string& title, std::uint32_t flags,
                              bool open, const std::string& initialFolder,
                              std::string& folderStore);

    // The 3D colour list, held for the whole run; reset to its default entry when made.
    mdColorArray& GetColorArray() { return m_colors; }

    // Settings the model reads.
    int m_handleSize = 3;
    double m_clickAngle = 15.0;
    std::int32_t m_dispPartsString = 1;
    std::uint32_t m_gridColor = 0x8C8C8C;
    std::string m_textureFolder;
    std::string m_colorFolder;

    // The tab lists of the colour and texture folders, which the colour dialog offers as its
    // categories; the program's application rebuilds them from its folders.
    virtual void BuildColorFolderTabs() {}
    virtual void BuildTextureFolderTabs() {}
    FolderTabs m_colorTabs, m_textureTabs;

private:
    CPolyplugDoc* m_document = nullptr;
    mdColorArray m_colors;
    std::array<std::string, kHistorySize> m_history;
    std::optional<PrinterDevMode> m_devMode;
};

// The application's handle-size setting, 3 without an application.
int HandleSize();
// The open document, or null without an application or a document.
CPolyplugDoc* CurrentDocument();
// The layer's number ("%d") when the open document shows layer numbers, else its name;
// unchanged without an application or a document.
void GetLayerDisplayName(int layer, std::string& out);

} // namespace polyplug
