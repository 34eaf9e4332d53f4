/*
 * Holds one drawing with its paper, layers, attributes and current input mode, and keeps the frame
 * and the view in step with it. The constructor loads the stored defaults and the destructor
 * writes them back through the same table of entries. New, open and parameter-file loading all go
 * through ResetContent, and a successful load ends in AfterLoad, which selects a layer and a mode
 * and relinks the groups. Modes are owned by the document and replaced through SwitchMode or
 * EnterBaseMode. Calls to the application, the frame or the view are mostly guarded, because the
 * document is built before the frame exists.
 */
#include "polyplugapp/CPolyplugDoc.h"

#include "polyplugapp/CMainFrame.h"
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugView.h"
#include "polyplugapp/Modes.h"

#include "SettingsTable.h"

#include <classlib/archive.h>
#include <polyplug/group.h>
#include <polyplug/layer.h>
#include <polyplug/mode.h>
#include <polyplug/primitive.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>


#include <cstdio>

namespace polyplug::app {

namespace {
// Shared by the whole program and not kept per document; both new and open set it back to 1.
int g_drawingCounter = 1;

// The entries refer to the fields of d, so the table must not outlive the document. The DXF ratios
// are not in it, because their defaults depend on units that this table loads first.
std::vector<SettingEntry> DefaultsTable(CPolyplugDoc& d) {
    mdPaper& p = d.m_paper;
    Print3DValues& q = d.m_print3D;
    DrawingAttributes& a = d.m_attr;
    KeptDefaults& k = d.m_kept;
    std::vector<SettingEntry> t = {
        Entry("Print", "PaperType", p.paperType),
        Entry("Print", "Portrait", p.portrait),
        Entry("Print", "MarginLeft", p.marginLeft),
        Entry("Print", "MarginTop", p.marginTop),
        Entry("Print", "MarginRight", p.marginRight),
        Entry("Print", "MarginBottom", p.marginBottom),
        Entry("Print", "Width", p.width),
        Entry("Print", "Height", p.height),
        Entry("Print", "3DPaperType", q.paperType),
        Entry("Print", "3DWidth", q.width),
        Entry("Print", "3DHeight", q.height),
        Entry("Print", "3DPortrait", q.portrait),
        Entry("Print", "3DMarginLeft", q.marginLeft),
        Entry("Print", "3DMarginTop", q.marginTop),
        Entry("Print", "3DMarginRight", q.marginRight),
        Entry("Print", "3DMarginBottom", q.marginBottom),
        Entry("Print", "3DTitleX", q.titleX),
        Entry("Print", "3DTitleY", q.titleY),
        Entry("Print", "3DTitleFontHeight", q.font.height),
        Entry("Print", "3DTitleFontFace", q.font.faceName, 128),
        Entry("Print", "3DTitleColor", q.titleColor),
        Entry("Print", "3DPrintOrigin", q.printOrigin),
        Entry("Print", "3DResolution", q.resolution),
        Entry("Guide", "GridSpan", d.m_grid.m_pitch),
        Entry("Guide", "GridShow", d.m_grid.m_visible),
        Entry("Guide", "PickType", d.m_pickType),
        Entry("Guide", "Thickness", k.guideThickness),
        Entry("LineStyle", "Style", a.lineStyle),
        Entry("LineStyle", "Width", a.lineWidth),
        Entry("LineStyle", "Color", a.lineColor),
        Entry("LineStyle", "Color2", a.lineColor2),
        Entry("HatchStyle", "Style", a.hatchStyle),
        Entry("HatchStyle", "Width", a.hatchWidth),
        Entry("HatchStyle", "Color", a.hatchColor),
        Entry("StringStyle", "Size", a.textSize),
        Entry("StringStyle", "Angle", a.textAngle),
        Entry("StringStyle", "Attr", a.textAttr),
        Entry("StringStyle", "Align", a.textAlign),
        Entry("StringStyle", "Color", a.textColor),
        Entry("StringStyle", "Font", a.textFont, 128),
        Entry("DimensionStyle", "Style", a.dimStyle),
        Entry("DimensionStyle", "Width", a.dimWidth),
        Entry("DimensionStyle", "DimColor", a.dimColor),
        Entry("DimensionStyle", "Attr", a.dimAttr),
        Entry("DimensionStyle", "Size", a.dimSize),
        Entry("DimensionStyle", "StrColor", a.dimStrColor),
        Entry("DimensionStyle", "Font", a.dimFont, 128),
        Entry("WallAndCeiling", "HeightOfCeiling", d.m_ceilingHeight),
        Entry("WallAndCeiling", "ThicknessOfWall_L", a.thicknessOfWallL),
        Entry("WallAndCeiling", "ThicknessOfWall_R", a.thicknessOfWallR),
        Entry("WallAndCeiling", "WallLineColor", a.wallLineColor),
        Entry("WallAndCeiling", "WallHeightMethod", a.wallHeightMethod),
        Entry("WallAndCeiling", "WallBottom", a.wallBottom),
        Entry("WallAndCeiling", "WallTop", a.wallTop),
        Entry("WallAndCeiling", "WallColorL", a.wallColorL),
        Entry("WallAndCeiling", "WallColorR", a.wallColorR),
        Entry("Floor", "Thick", a.floorThick),
        Entry("Floor", "Height", a.floorHeight),
        Entry("Floor", "ColorU", a.floorColorU),
        Entry("Floor", "ColorD", a.floorColorD),
        Entry("Floor", "Name", a.floorName, 128),
        Entry("Floor", "Name2", a.floorName2, 128),
        Entry("Floor", "LineStyle", a.floorLineStyle),
        Entry("Floor", "LineWidth", a.floorLineWidth),
        Entry("Floor", "LineColor", a.floorLineColor),
        Entry("Floor", "HatchStyle", a.floorHatchStyle),
        Entry("Floor", "HatchWidth", a.floorHatchWidth),
        Entry("Floor", "HatchColor", a.floorHatchColor),
        Entry("Ceiling", "Thick", a.ceilingThick),
        Entry("Ceiling", "ColorU", a.ceilingColorU),
        Entry("Ceiling", "ColorD", a.ceilingColorD),
        Entry("Ceiling", "Name", a.ceilingName, 128),
        Entry("Ceiling", "CeilingHeightMethod", a.ceilingHeightMethod),
        Entry("Ceiling", "LineStyle", a.ceilingLineStyle),
        Entry("Ceiling", "LineWidth", a.ceilingLineWidth),
        Entry("Ceiling", "LineColor", a.ceilingLineColor),
        Entry("Ceiling", "HatchStyle", a.ceilingHatchStyle),
        Entry("Ceiling", "HatchWidth", a.ceilingHatchWidth),
        Entry("Ceiling", "HatchColor", a.ceilingHatchColor),
        Entry("Pillar", "LineStyle", a.pillarLineStyle),
        Entry("Pillar", "LineWidth", a.pillarLineWidth),
        Entry("Pillar", "LineColor", a.pillarLineColor),
        Entry("Pillar", "HatchStyle", a.pillarHatchStyle),
        Entry("Pillar", "HatchWidth", a.pillarHatchWidth),
        Entry("Pillar", "HatchColor", a.pillarHatchColor),
        Entry("Pillar", "HeightMethod", a.pillarHeightMethod),
        Entry("Pillar", "Bottom", a.pillarBottom),
        Entry("Pillar", "Top", a.pillarTop),
        Entry("Pillar", "Color", a.pillarColor),
    };
    static const char* const kWiring[3] = {"Tel", "Lan", "Ac"};
    // Rows follow the first index of wiring and columns the second: style, width, colour. So
    // [1][2] is "LanLineColor".
    static const char* const kWiringNames[3][3] = {
        {"TelLineStyle", "TelLineWidth", "TelLineColor"},
        {"LanLineStyle", "LanLineWidth", "LanLineColor"},
        {"AcLineStyle", "AcLineWidth", "AcLineColor"}};
    (void)kWiring;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t.push_back(Entry("Wiring", kWiringNames[i][j], a.wiring[i][j]));
    t.push_back(Entry("DXF", "DXFInCoordinate", d.m_dxf.inCoordinate));
    t.push_back(Entry("DXF", "DXFOutCoordinate", d.m_dxf.outCoordinate));
    t.push_back(Entry("DXF", "DXFOutLayer", d.m_dxf.outLayer));
    // The order is that of the rectSize indices: name 0 goes with rectSize[0], name 13 with
    // rectSize[13].
    static const char* const kRect[14] = {"FloorX",   "FloorY",      "FloorAngle", "CeilingX",
                                          "CeilingY", "CeilingAngle", "PillarX",    "PillarY",
                                          "PillarAngle", "PillarRX",  "PillarRY",   "WallX",
                                          "WallY",    "WallAngle"};
    for (int i = 0; i < 14; ++i)
        t.push_back(Entry("RectSize", kRect[i], k.rectSize[static_cast<std::size_t>(i)]));
    t.push_back(Entry("CSV", "CSVHeaderFile", k.csvHeaderFile, 128));
    t.push_back(Entry("CSV", "CSVHeader", k.csvHeader));
    return t;
}
} // namespace

int GetDrawingCounter() { return g_drawingCounter; }
void SetDrawingCounter(int value) { g_drawingCounter = value; }

// Codes 0, 2 and 3 have a ratio of their own. Any other code, 1 included, gives 1.0, so an
// unexpected stored value leaves lengths unscaled.
double DxfUnitRatio(int coordinate) {
    switch (coordinate) {
    case 0:
        return 1000.0;
    case 2:
        return 25.3995;
    case 3:
        return 304.794;
    default:
        return 1.0;
    }
}

// The mode is created before the body runs, so m_mode is set for everything called from here.
CPolyplugDoc::CPolyplugDoc() : m_mode(std::make_unique<mdMode>()) {
    // The colours come from the application's settings and are not part of DefaultsTable, so
    // LoadDefaults does not replace them.
    if (CPolyplugApp* app = TheApp()) {
        m_grid.m_color = app->m_settings.colorGrid;
        m_paper.backColor = app->m_settings.colorBack;
        m_paper.paperColor = app->m_settings.colorPaper;
        m_paper.printColor = app->m_settings.colorPrint;
        m_paper.shown1 = 0;
    }
    m_currentLayer = 1;
    m_fadeOtherLayers = true;
    LoadDefaults();
    // Has to follow LoadDefaults, or the stored width and height would overwrite the measured
    // ones.
    PaperThroughPrinter();
}

// Replaces the paper's width and height with those of the printer's sheet. The orientation from
// the query is not used here.
void CPolyplugDoc::PaperThroughPrinter() {
    CPolyplugApp* app = TheApp();
    // Without printer settings there is no sheet to measure: the query's stand-in A4 size would
    // replace the drawing's own paper, so the paper stays as it is.
    if (!app || !app->GetDevMode())
        return;
    m_paper.SetPrinterPaper();
    double width = 0, height = 0;
    int portrait = 0;
    // A result of 0 is accepted when the paper type is 0 too, since that is a sheet given by its
    // own measures. With any other type it means the size is unknown, and the present one is kept.
    if (app->GetPrinterPaperSize(width, height, portrait) == 0 && m_paper.paperType != 0)
        return; // a paper code no sheet size is known for
    m_paper.width = width;
    m_paper.height = height;
}

// Saving needs the application, so the document must be destroyed before it. The mode goes next,
// while the drawing and buffers it may refer to are still alive.
CPolyplugDoc::~CPolyplugDoc() {
    SaveDefaults();
    m_mode.reset();
}

std::string CPolyplugDoc::BoxTitle() const { return kAppName; }

// Returns 0 and changes nothing without an application. Otherwise it reads in two passes: an input
// unit of 3, say, first sets the ratio to 304.794, and the second pass then looks for a stored
// ratio.
int CPolyplugDoc::LoadDefaults() {
    if (!TheApp())
        return 0;
    LoadSettingsTable(kRegistryKey, DefaultsTable(*this));
    // The ratios default by their units, which are read first.
    m_dxf.inRatio = DxfUnitRatio(m_dxf.inCoordinate);
    m_dxf.outRatio = DxfUnitRatio(m_dxf.outCoordinate);
    LoadSettingsTable(kRegistryKey, {Entry("DXF", "DxfInRatio", m_dxf.inRatio),
                                     Entry("DXF", "DXFOutRatio", m_dxf.outRatio)});
    return 1;
}

// One pass is enough here, because the order of reading matters for defaults but not for writing.
int CPolyplugDoc::SaveDefaults() {
    if (!TheApp())
        return 0;
    std::vector<SettingEntry> t = DefaultsTable(*this);
    t.push_back(Entry("DXF", "DXFInRatio", m_dxf.inRatio));
    t.push_back(Entry("DXF", "DXFOutRatio", m_dxf.outRatio));
    SaveSettingsTable(kRegistryKey, t);
    return 1;
}

// Reads the captions of the file properties, not their values. Each caption is cleared first, so
// one with nothing stored ends up empty and does not keep its old text.
int CPolyplugDoc::LoadFileProperties() {
    std::vector<SettingEntry> t;
    // Every key has its own buffer that lives until the load is done, so an entry may point at it.
    // "FileProperty007" takes 16 bytes with its terminator, which fits in 20.
    char names[kFileProperties][20];
    for (int i = 0; i < kFileProperties; ++i) {
        std::snprintf(names[i], sizeof names[i], "FileProperty%03d", i);
        m_filePropertyCaptions[static_cast<std::size_t>(i)].clear();
        t.push_back(Entry("FileProperty", names[i],
                          m_filePropertyCaptions[static_cast<std::size_t>(i)], 250));
    }
    LoadSettingsTable(kRegistryKey, t);
    return 1;
}

// Brings the drawing back to its empty state, both before a load and after one that failed. It
// does not touch the drawing counter or the group ids; the callers that begin a new document reset
// those themselves.
void CPolyplugDoc::ResetContent() {
    // The mode ends while the primitives still exist, since it may hold on to some of them.
    EnterBaseMode();
    m_drawing.DeleteAll();
    m_drawing.ResetGenerations();
    m_outlineCrosses = false;
    ResetExtras(); // the part masters, viewpoints, lights and the underlay
    // A layer slot may be empty, hence the test. Both lists go back to shown and selectable.
    for (auto& l : m_layers)
        if (l) {
            l->m_shown = 1;
            l->m_selectable = 1;
        }
    for (auto& l : m_groupLayers)
        if (l) {
            l->m_shown = 1;
            l->m_selectable = 1;
        }
    m_drawingScale = 100;
    m_paper.originX = m_paper.originY = 0;
    m_autoScale = 0;
    m_paper.paperPenStyle = 0;
    m_paper.printPenStyle = 3;
    m_print3D.titleText.clear();
    LogFontValues& f = m_print3D.font;
    f.width = f.escapement = f.orientation = f.weight = 0;
    f.italic = f.underline = f.strikeOut = 0;
    f.charSet = 128;
    f.outPrecision = f.clipPrecision = f.quality = f.pitchAndFamily = 0;
    m_fadeOtherLayers = true;
    m_tableA.fill(0);
    m_tableB.fill(0);
    m_tableC.fill(0);
    m_displaySetting = 1;
    m_floorLock = 0;
    m_ceilingLock = 0;
    // Also moves the m_shown2 mark to layer 1 and tells the mode about the change.
    MarkCurrentLayer(1);
    m_currentGroup = 0;
    m_fileProperties.fill({});
    // The values were emptied above; the captions come from the settings and are read again.
    LoadFileProperties();
    // Set by hand, because RefreshCommandState is not called on this path.
    m_state.selectionCount = 0;
    m_state.kindMask = 0;
    ResetAppColors();
}

// The counters restart before anything is created, so numbering begins at 1 again. The parameter
// file is read after the reset and therefore fills an empty drawing.
bool CPolyplugDoc::OnNewDocument() {
    SetDrawingCounter(1);
    m_counter = 1;
    mdGroup::SetNextGroupId(1);
    if (!CSharedDoc::OnNewDocument())
        return false;
    ResetContent();
    ReadParameterFile();
    // During start-up the application may have no frame yet; then there is nothing to notify.
    if (CPolyplugApp* app = TheApp(); app && app->MainFrame()) {
        NotifyFrame();
        UpdateStatusBar();
    }
    return true;
}

// Loads the file named as the second command-line string. With no application, no name or an
// unreadable file it returns quietly, and the new document stays empty.
void CPolyplugDoc::ReadParameterFile() {
    CPolyplugApp* app = TheApp();
    if (!app || app->m_paramPath.empty())
        return;
    std::string bytes;
    if (!platform::ReadFile(app->m_paramPath, bytes))
        return; // no parameter file: the drawing starts empty
    try {
        // Reads from bytes, which is declared outside the try block and so outlives the archive.
        classlib::CArchive ar(bytes);
        Serialize(ar);
    } catch (const classlib::CArchiveException& e) {
        // A damaged or newer file leaves no half-read drawing behind.
        if (e.m_cause != classlib::CArchiveException::badSchema)
            platform::ShowMessageBox("ファイル '" + app->m_paramPath +
                                         "' は壊れているため、読み込めませんでした。",
                                     platform::MB_ICONEXCLAMATION, kAppName);
        // The mode, layers and paper may already hold values from the file, so everything is reset
        // and AfterLoad is skipped.
        ResetContent();
        return;
    } catch (const std::exception&) {
        platform::ShowMessageBox("ファイル '" + app->m_paramPath +
                                     "' は壊れているため、読み込めませんでした。",
                                 platform::MB_ICONEXCLAMATION, kAppName);
        ResetContent();
        return;
    }
    AfterLoad();
}

// The common end of a successful load. The layer is chosen before the select mode starts, and the
// frame is told last, when the groups and scroll range are in order.
void CPolyplugDoc::AfterLoad() {
    SetCurrentLayer(1);
    EnterSelectMode();
    UpdateScrollRange();
    // Must run before anything uses the loaded groups' link to the drawing.
    RelinkGroups();
    NotifyFrame();
    UpdateStatusBar();
}

// The content is reset before the read, so that nothing of the previous drawing mixes with the
// file, and again after a failure, so that no half-read drawing remains. Returns false in that
// case.
bool CPolyplugDoc::OnOpenDocument(const std::string& path) {
    SetDrawingCounter(1);
    m_counter = 1;
    mdGroup::SetNextGroupId(1);
    ResetContent();
    if (!CSharedDoc::OnOpenDocument(path)) {
        ResetContent();
        return false;
    }
    AfterLoad();
    return true;
}

bool CPolyplugDoc::OnSaveDocument(const std::string& path) {
    // Remembers the folder for the next time: "/a/b/plan" stores "/a/b". A path without a slash
    // leaves the setting alone. This happens before the save and does not depend on its result.
    if (CPolyplugApp* app = TheApp()) {
        const auto cut = path.find_last_of('/');
        if (cut != std::string::npos)
            app->m_settings.dirData = path.substr(0, cut);
    }
    return CSharedDoc::OnSaveDocument(path);
}

void CPolyplugDoc::OnCloseDocument() { CSharedDoc::OnCloseDocument(); }

// Removes the drawn content but leaves layers, scale and paper as they are; ResetContent is the
// full reset.
void CPolyplugDoc::DeleteContents() {
    EnterBaseMode();
    m_drawing.DeleteAll();
    ResetExtras();
}

// Modes.

void CPolyplugDoc::SetMode(mdMode* mode) {
    // Takes ownership and deletes the previous mode. Neither End nor Start is called here, so a
    // caller that needs them uses SwitchMode.
    m_mode.reset(mode);
    UpdateStatusBar();
}

// Ends the old mode before starting the new one, and installs the new one only if Start returns 1.
// The caller gives up the pointer in either case.
bool CPolyplugDoc::SwitchMode(mdMode* mode) {
    // Owned from the first line, so a mode that refuses to start is freed on the early return.
    std::unique_ptr<mdMode> fresh(mode);
    if (m_mode)
        m_mode->End(m_view);
    if (fresh->Start() != 1)
        return false;
    // release hands the mode to SetMode; without it the mode would be deleted twice.
    SetMode(fresh.release());
    return true;
}

// The way back to a plain mode that cannot be refused, as no Start is involved. End is called if
// there is a view to pass to it.
void CPolyplugDoc::EnterBaseMode() {
    if (m_mode && m_view)
        m_mode->End(m_view);
    m_mode = std::make_unique<mdMode>();
    UpdateStatusBar();
}

void CPolyplugDoc::EnterSelectMode() { SwitchMode(new mdSelectMode); }

// The mode gets a pointer into the document, which is valid because the destructor drops the mode
// before the members go.
void CPolyplugDoc::EnterPasteMode() { SwitchMode(new mdPasteMode(&m_pasteBuffer)); }

void CPolyplugDoc::EnterTextModeWithText(const std::string& text) {
    const DrawingAttributes& a = m_attr;
    // The selection is cleared only once the mode has started, so a refused switch keeps it.
    if (SwitchMode(new mdStrMode(a.textSize * 100, a.textAngle, a.textAttr, 17, a.textColor,
                                 a.textFont, m_currentLayer, m_currentGroup, text))) {
        mdRect r;
        // DeselectAll fills r with the area the selection covered, and just that area is painted
        // again.
        m_drawing.DeselectAll(&r);
        RepaintRectOnAllViews(r);
    }
}

// Views and the frame.

void CPolyplugDoc::PutCloneInPlace(mdPrimitive* old, mdPrimitive* clone) {
    // The clone gets its bounds and its birth mark before it joins the drawing. The old primitive
    // is not deleted here but tied to the clone through ReplaceWith.
    mdRect r;
    clone->CalcBoundRect(r, nullptr);
    clone->SetBoundRect(r);
    clone->SetBorn(m_drawing);
    old->ReplaceWith(m_drawing, clone);
    m_drawing.Append(clone);
}

// update only schedules a paint, so several calls in a row end in one redraw.
void CPolyplugDoc::RedrawAllViews() {
    if (m_view)
        m_view->update();
}
// Ignores the rectangle and redraws the whole view; RepaintRectOnAllViews is the one that limits
// the area.
void CPolyplugDoc::RedrawRectOnAllViews(const mdRect&) { RedrawAllViews(); }
void CPolyplugDoc::RepaintRectOnAllViews(const mdRect& r) {
    if (m_view)
        m_view->RedrawWorldRect(r);
}
// A view draws in its paint event: the primitive's place is painted again, and only that.
void CPolyplugDoc::DrawPrimitiveOnAllViews(mdPrimitive* p) {
    if (!p)
        return;
    mdRect r;
    p->GetBoundRect(r);
    RepaintRectOnAllViews(r);
}

// The argument is not used. Without a frame the command state is refreshed directly, so m_state
// stays right even when there is no window.
void CPolyplugDoc::NotifyFrame(int) {
    if (CPolyplugApp* app = TheApp(); app && app->MainFrame())
        app->MainFrame()->OnDocumentChanged();
    else
        RefreshCommandState();
}

void CPolyplugDoc::SetStatusPrompt(const std::string& text) {
    if (CPolyplugApp* app = TheApp(); app && app->MainFrame())
        app->MainFrame()->SetPromptText(text);
}

// Does nothing until the frame exists, which lets EnterBaseMode and SetMode call it at any time.
void CPolyplugDoc::UpdateStatusBar() {
    if (CPolyplugApp* app = TheApp(); app && app->MainFrame())
        app->MainFrame()->UpdateStatusPanes();
}

void CPolyplugDoc::HideAlignBar() {
    if (CPolyplugApp* app = TheApp(); app && app->MainFrame())
        app->MainFrame()->HideDropDownBar();
}

// Derives the state from the drawing instead of keeping it up to date step by step, so it has to
// run after a change of selection or undo history.
void CPolyplugDoc::RefreshCommandState() {
    int count = 0;
    // Fills count as well, so it must come before count is read.
    m_state.kindMask = static_cast<unsigned>(m_drawing.GetSelectedKinds(&count));
    m_state.selectionCount = static_cast<unsigned>(count);
    m_state.canUndo = m_drawing.CanUndo() ? 1 : 0;
    m_state.canRedo = m_drawing.CanRedo() ? 1 : 0;
    m_state.nativeClipboard = HasNativeClipboard() ? 1 : 0;
}

// Layers.

void CPolyplugDoc::ApplyLayerState(int layer, bool deselect) {
    // The old selection is dropped before the flags change, so nothing stays selected on a layer
    // that stops being selectable.
    if (deselect)
        m_drawing.DeselectAll(nullptr);
    SetLayerTabFlags(layer);
    MarkCurrentLayer(layer);
}

// Does what ApplyLayerState does and then brings the frame's tab and command state along. Use
// ApplyLayerState when the frame should not be touched.
void CPolyplugDoc::SetCurrentLayer(int layer, bool deselect) {
    ApplyLayerState(layer, deselect);
    if (CPolyplugApp* app = TheApp(); app && app->MainFrame())
        app->MainFrame()->SelectLayerTab(layer);
    NotifyFrame();
}

// Exactly one layer carries m_shown2: for layer 1, m_layers[1] gets 1 and the others 0. A number
// outside the range leaves it at 0 everywhere.
void CPolyplugDoc::MarkCurrentLayer(int layer) {
    m_currentLayer = layer;
    for (int i = 0; i < kDrawingLayers; ++i)
        if (m_layers[static_cast<std::size_t>(i)])
            m_layers[static_cast<std::size_t>(i)]->m_shown2 = i == layer ? 1 : 0;
    // Told after the marks are set, so the mode sees the new layer as current.
    if (m_mode)
        m_mode->OnLayerChanged(this, 0);
}

// Tab 0 makes layer 0 selectable and layer 1 not; tab 1 does the reverse, and any other tab turns
// both off. Layers from 2 upwards are not touched.
void CPolyplugDoc::SetLayerTabFlags(int tab) {
    const int a = tab == 0 ? 1 : 0, b = tab == 1 ? 1 : 0;
    if (m_layers[0])
        m_layers[0]->m_selectable = a;
    if (m_layers[1])
        m_layers[1]->m_selectable = b;
}

// The underlay is layer 0. It counts as shown when it is switched on, or when it is the current
// layer even though switched off. An empty slot gives false.
bool CPolyplugDoc::IsUnderlayShown() const {
    return m_layers[0] && (m_layers[0]->m_shown != 0 || m_layers[0]->m_shown2 != 0);
}

// Points every live group at this document's drawing, which a group fresh from a file needs. Other
// primitives fail the cast and are passed over.
void CPolyplugDoc::RelinkGroups() {
    m_drawing.ForEachAlive([&](mdPrimitive& p) {
        if (auto* g = dynamic_cast<mdGroup*>(&p))
            g->SetList(&m_drawing);
    });
}

} // namespace polyplug::app
